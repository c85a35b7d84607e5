// Texts through SDL_ttf: UTF-8 decoded, each character given to the first font that has it (the
// main CJK font, then the fallback), lines broken between words or at any CJK character, and the
// result rendered once into a white texture that is tinted when drawn.
#include <SDL_ttf.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/resource_read.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr const char* kFallbackFont = "Fonts/Fallback";
// Frames are counted by end_frame, so this is about two seconds at 60 frames a second.
constexpr long kKeepFrames = 120;  // a text unused this long is freed

// One character ready to measure or draw. The font index is 0 for the font asked for and 1 for the
// fallback, the same numbering as in Fonts and Run.
struct Glyph {
  uint32_t cp;
  int font;
  std::string utf8;
};

// One code point from `s` at `i` (advancing `i`); 0xFFFFFFFF for a malformed sequence.
uint32_t next_code_point(const std::string& s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  // The lead byte's top bits give the length: 0xE4 >> 4 is 14, so three bytes. A stray
  // continuation byte gives 0, and so does anything from 0xF8 up.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    // Skipping a single byte lets decoding pick up again at the next valid lead byte, and
    // guarantees that the loop in layout moves on.
    ++i;
    return 0xFFFFFFFFu;
  }
  // Keeps the lead byte's payload bits; each continuation byte then adds six more. E4 B8 AD goes
  // 0x4, 0x138, 0x4E2D.
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    if ((b(i + k) & 0xc0) != 0x80) {
      ++i;
      return 0xFFFFFFFFu;
    }
    cp = (cp << 6) | (b(i + k) & 0x3f);
  }
  i += len;
  return cp;
}

// Blocks where a line may break beside any character. Korean syllables are among them, so Korean
// text can also break inside a word.
bool is_cjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not begin a line, and that which must not end one.
bool is_closing(uint32_t c) {
  static const uint32_t list[] = {',',    '.',    '!',    '?',    ';',    ':',    ')',
                                  ']',    '}',    '%',    0x3001, 0x3002, 0xFF0C, 0xFF0E,
                                  0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09, 0x300D, 0x300F,
                                  0x3011, 0x300B, 0x3009, 0x2026, 0x00B7, 0x30FC, 0xFF05};
  return std::find(std::begin(list), std::end(list), c) != std::end(list);
}
bool is_opening(uint32_t c) {
  static const uint32_t list[] = {'(', '[', '{', 0xFF08, 0x300C, 0x300E, 0x3010, 0x300A, 0x3008};
  return std::find(std::begin(list), std::end(list), c) != std::end(list);
}
// The ideographic space 0x3000 also falls within is_cjk, so layout tests for spaces first. The
// no-break space 0xA0 is left out and therefore holds its neighbours together.
bool is_space(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

std::string encode(uint32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3f));
    s += char(0x80 | (cp & 0x3f));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3f));
    s += char(0x80 | ((cp >> 6) & 0x3f));
    s += char(0x80 | (cp & 0x3f));
  }
  return s;
}

}  // namespace

struct TextCache::Fonts {
  TTF_Font* face[2] = {nullptr, nullptr};
  std::shared_ptr<std::string> data[2];  // fonts read whole stay alive as long as their faces
  int pixel_size = 0;                    // the size both faces are set to
  // The body runs before the members are destroyed, so faces opened from memory are closed while
  // their bytes still exist.
  ~Fonts() {
    for (TTF_Font* f : face)
      if (f) TTF_CloseFont(f);
  }
  TTF_Font* of(int i) const { return face[i] ? face[i] : face[1 - i]; }
  int ascent() const {
    int a = 0;
    for (TTF_Font* f : face)
      if (f) a = std::max(a, TTF_FontAscent(f));
    return a;
  }
  // SDL_ttf gives descents as negative numbers, so the minimum is the deepest. With an ascent of
  // 24 and a descent of -6, a line is 24 - (-6) = 30 pixels tall.
  int descent() const {
    int d = 0;
    for (TTF_Font* f : face)
      if (f) d = std::min(d, TTF_FontDescent(f));
    return d;
  }
  // Measures the half-open range [from, to) as stretches of one font, not character by character,
  // so that kerning counts. render draws by the same stretches, which keeps the measured and drawn
  // widths in step.
  int width(const std::vector<Glyph>& glyphs, size_t from, size_t to) const {
    int total = 0;
    size_t i = from;
    while (i < to) {
      size_t j = i;
      std::string run;
      while (j < to && glyphs[j].font == glyphs[i].font) run += glyphs[j++].utf8;
      int w = 0, h = 0;
      TTF_SizeUTF8(of(glyphs[i].font), run.c_str(), &w, &h);
      total += w;
      i = j;
    }
    return total;
  }
};

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (!TTF_WasInit()) TTF_Init();
}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.clear();
  motion_.clear();
  fonts_.clear();
}

void TextCache::end_frame() {
  ++frame_;
  for (auto it = motion_.begin(); it != motion_.end();) {
    if (it->second.frame + 1 < frame_)
      it = motion_.erase(it);
    else
      ++it;
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.last_used + kKeepFrames < frame_) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

TextCache::Fonts* TextCache::fonts(const std::string& font, int pixel_size) {
  // One set of faces per font, set to the size asked: a face is a megabyte or two of tables
  // however few glyphs it draws, and a screen that grows into place asks for a size every frame.
  if (auto it = fonts_.find(font); it != fonts_.end()) {
    Fonts* f = it->second.get();
    if (f->pixel_size != pixel_size) {
      for (TTF_Font* face : f->face)
        if (face) TTF_SetFontSize(face, pixel_size);
      f->pixel_size = pixel_size;
    }
    return f;
  }
  auto set = std::make_unique<Fonts>();
  set->pixel_size = pixel_size;
  const std::string paths[2] = {font, kFallbackFont};
  const std::vector<std::string> extensions{".ttc", ".ttf", ".otf"};
  for (int i = 0; i < 2; ++i) {
    // A font on disk is read as its glyphs are needed: the CJK font is megabytes, of which a
    // screen's texts use a sliver.
    if (std::optional<std::string> file = resource_disk_file(paths[i], extensions)) {
      if (SDL_RWops* rw = SDL_RWFromFile(file->c_str(), "rb")) {
        set->face[i] = TTF_OpenFontIndexRW(rw, 1, pixel_size, 0);
        if (set->face[i]) TTF_SetFontHinting(set->face[i], TTF_HINTING_LIGHT);
      }
      continue;
    }
    // The fonts that fall back on one file share its bytes.
    std::shared_ptr<std::string> data;
    for (auto& [name, other] : fonts_)
      if (i == 1 && other->data[i]) data = other->data[i];
    if (!data) {
      std::optional<std::string> bytes = read_resource_once(paths[i], extensions);
      if (!bytes) continue;
      data = std::make_shared<std::string>(std::move(*bytes));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data->data(), int(data->size()));
    set->face[i] = TTF_OpenFontIndexRW(rw, 1, pixel_size, 0);
    if (set->face[i]) {
      TTF_SetFontHinting(set->face[i], TTF_HINTING_LIGHT);
      set->data[i] = data;
    }
  }
  if (!set->face[0] && !set->face[1]) {
    if (!failed_[font])
      std::fprintf(stderr, "tailrun: no font \"%s\" nor \"%s\"\n", font.c_str(), kFallbackFont);
    failed_[font] = true;
    return nullptr;
  }
  Fonts* raw = set.get();
  fonts_[font] = std::move(set);
  return raw;
}

// Splits the text into paragraphs at newlines, then fills lines piece by piece up to max_width
// pixels; a negative max_width turns wrapping off. Empty text still gives one empty line, so an
// empty result means that no font was found.
std::vector<TextCache::Line> TextCache::layout(const std::string& font, const std::string& utf8,
                                               int pixel_size, int max_width) {
  std::vector<Line> lines;
  Fonts* f = fonts(font, pixel_size);
  if (!f) return lines;

  // Paragraphs of glyphs, each character with the first font that has it; others are left out.
  std::vector<std::vector<Glyph>> paragraphs(1);
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = next_code_point(utf8, i);
    if (cp == '\n') {
      paragraphs.emplace_back();
      continue;
    }
    if (cp == 0xFFFFFFFFu || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      // Tabs become plain spaces; other control characters, such as the carriage return of a
      // Windows line ending, are dropped.
      if (cp != '\t') continue;
      cp = ' ';
    }
    int which = -1;
    for (int k = 0; k < 2 && which < 0; ++k)
      if (f->face[k] && TTF_GlyphIsProvided32(f->face[k], cp)) which = k;
    if (which < 0) continue;
    paragraphs.back().push_back({cp, which, encode(cp)});
  }

  auto make_line = [&](const std::vector<Glyph>& g) {
    size_t end = g.size();
    while (end > 0 && is_space(g[end - 1].cp)) --end;  // trailing spaces take no room
    Line line;
    for (size_t i = 0; i < end; ++i) {
      if (line.runs.empty() || line.runs.back().font != g[i].font) line.runs.push_back({g[i].font, ""});
      line.runs.back().utf8 += g[i].utf8;
    }
    line.width = f->width(g, 0, end);
    return line;
  };

  for (auto& para : paragraphs) {
    // An empty paragraph still adds a line, so "a\n\nb" takes up three lines.
    if (max_width < 0 || para.empty()) {
      lines.push_back(make_line(para));
      continue;
    }
    // Pieces that stay together: a word, one CJK character (with the punctuation that clings to it),
    // or a space.
    std::vector<std::pair<size_t, size_t>> pieces;
    for (size_t i = 0; i < para.size(); ++i) {
      // A space is a piece of its own and whatever follows it starts another. The first test also
      // keeps para[i - 1] from being read at i = 0.
      bool start = pieces.empty() || is_space(para[i].cp) || is_space(para[i - 1].cp);
      if (!start) {
        uint32_t a = para[i - 1].cp, b = para[i].cp;
        // For 中文。 the pieces are 中 and 文。, since the full stop may not begin a line. An opening
        // bracket likewise stays with the character after it.
        start = (is_cjk(a) || is_cjk(b)) && !is_closing(b) && !is_opening(a);
      }
      if (start)
        pieces.push_back({i, i + 1});
      else
        pieces.back().second = i + 1;
    }
    std::vector<Glyph> line;
    for (auto [from, to] : pieces) {
      if (is_space(para[from].cp)) {
        // Spaces at the start of a line are dropped, including any indent at the start of a
        // wrapped paragraph.
        if (!line.empty()) line.push_back(para[from]);
        continue;
      }
      std::vector<Glyph> candidate = line;
      candidate.insert(candidate.end(), para.begin() + long(from), para.begin() + long(to));
      size_t used = candidate.size();
      while (used > 0 && is_space(candidate[used - 1].cp)) --used;
      if (f->width(candidate, 0, used) <= max_width) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) {
        lines.push_back(make_line(line));
        line.clear();
      }
      // A piece wider than a whole line is broken between its characters.
      for (size_t k = from; k < to; ++k) {
        line.push_back(para[k]);
        // Requiring more than one character leaves at least one on each line, even when it alone
        // is wider than max_width. Otherwise empty lines would be added.
        if (line.size() > 1 && f->width(line, 0, line.size()) > max_width) {
          Glyph last = line.back();
          line.pop_back();
          lines.push_back(make_line(line));
          line = {last};
        }
      }
    }
    lines.push_back(make_line(line));
  }
  return lines;
}

TextCache::Entry* TextCache::render(const Text& text, const std::string& key, int pixel_size, int max_width) {
  Entry& e = entries_[key];
  e.last_used = frame_;
  std::vector<Line> lines = layout(text.font, text.text, pixel_size, max_width);
  Fonts* f = fonts(text.font, pixel_size);
  if (!f || lines.empty()) return &e;
  int ascent = f->ascent(), descent = f->descent();
  int line_height = std::max(TTF_FontLineSkip(f->of(0)), ascent - descent);
  int step = std::max(1, int(std::lround(line_height * text.line_spacing)));
  int w = 1;
  for (auto& l : lines) w = std::max(w, l.width);
  int h = std::max(1, int(lines.size() - 1) * step + ascent - descent);
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return &e;
  // White and fully transparent: the glyphs' edges blend towards their own colour.
  SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
  const SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    int x = text.h_align == HAlign::Left     ? 0
            : text.h_align == HAlign::Center ? (w - line.width) / 2
                                             : w - line.width;
    int top = int(i) * step;
    for (const Run& run : line.runs) {
      TTF_Font* face = f->of(run.font);
      int rw = 0, rh = 0;
      TTF_SizeUTF8(face, run.utf8.c_str(), &rw, &rh);
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(face, run.utf8.c_str(), white)) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect at{x, top + ascent - TTF_FontAscent(face), s->w, s->h};
        SDL_BlitSurface(s, nullptr, canvas, &at);
        SDL_FreeSurface(s);
      }
      x += rw;
    }
  }
  e.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  SDL_FreeSurface(canvas);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeNearest);
    e.w = w;
    e.h = h;
  }
  return &e;
}

void TextCache::draw(const Text& text, const Rect& box, float pixels_per_unit, Color color) {
  if (text.text.empty() || color.a <= 0) return;
  int size = int(std::lround(text.font_size * pixels_per_unit));
  if (size < 2) return;
  int max_width = text.wrap ? std::max(1, int(std::floor(box.width() + 0.5f))) : -1;
  const std::string what = text.font + '\x1f' + std::to_string(int(text.h_align)) + '\x1f' +
                           std::to_string(text.line_spacing) + '\x1f' + text.text;
  const std::string key = std::to_string(size) + '\x1f' + std::to_string(max_width) + '\x1f' + what;
  // A text whose size or box changes from one frame to the next (a screen growing into place) is
  // drawn scaled from the picture it had when it began to move, and rendered anew once both hold:
  // rendering it at every size and width it passes through made a picture a frame.
  Motion& m = motion_[&text];
  Entry* e = nullptr;
  float k = 1;
  if (auto it = entries_.find(key); it != entries_.end()) {
    e = &it->second;
    m.shown = key;
    m.shown_size = size;
  } else if (auto shown = entries_.find(m.shown); m.frame == frame_ - 1 &&
                                                  (m.pixel_size != size || m.max_width != max_width) &&
                                                  m.what == what && shown != entries_.end() && m.shown_size > 0 &&
                                                  // nor while its lines no longer fit the box
                                                  (max_width < 0 || shown->second.w * size <= (max_width + 1) * m.shown_size)) {
    e = &shown->second;
    k = float(size) / float(m.shown_size);
  } else {
    e = render(text, key, size, max_width);
    m.shown = key;
    m.shown_size = size;
  }
  m.what = what;
  m.pixel_size = size;
  m.max_width = max_width;
  m.frame = frame_;
  e->last_used = frame_;
  if (!e->texture) return;
  const int w = k == 1 ? e->w : std::max(1, int(std::lround(e->w * k)));
  const int h = k == 1 ? e->h : std::max(1, int(std::lround(e->h * k)));
  float x = text.h_align == HAlign::Left     ? box.x0
            : text.h_align == HAlign::Center ? (box.x0 + box.x1 - w) * 0.5f
                                             : box.x1 - w;
  float y = text.v_align == VAlign::Top      ? box.y0
            : text.v_align == VAlign::Middle ? (box.y0 + box.y1 - h) * 0.5f
                                             : box.y1 - h;
  // Drawn at its own size a text's pixels land one to one; scaled, they are blended.
  if (k != 1) SDL_SetTextureScaleMode(e->texture, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(e->texture, color_byte(color.r), color_byte(color.g), color_byte(color.b));
  SDL_SetTextureAlphaMod(e->texture, color_byte(color.a));
  SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), w, h};
  SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
}

}  // namespace engine
