// Laying texts out: each character in the first font that has it, and lines broken between words,
// between CJK characters, and never before closing punctuation.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/resources.h"
#include "engine/sdl/sdl_draw_internal.h"
#include "engine/ui/text.h"

namespace {

// The renderer draws into a small surface in memory, so no window is created.
class TextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::set_roots({TAILRUN_CONTENT_DIR, TAILRUN_BINARY_DIR "/content"});
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    texts_ = std::make_unique<engine::TextCache>(renderer_);
  }
  // Released in reverse order of creation: the cache was given the renderer, and the renderer
  // draws into the surface, so each goes before what it uses.
  void TearDown() override {
    texts_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  std::vector<engine::TextCache::Line> lay(const std::string& text, int max_width = -1) {
    return texts_->layout("Fonts/Main", text, 32, max_width);
  }
  // Runs split a line wherever the font changes, so they are put back together to compare text
  // alone.
  static std::string joined(const engine::TextCache::Line& l) {
    std::string s;
    for (auto& r : l.runs) s += r.utf8;
    return s;
  }
  std::vector<std::string> lines(const std::string& text, int max_width) {
    std::vector<std::string> out;
    for (auto& l : lay(text, max_width)) out.push_back(joined(l));
    return out;
  }
  // Measures the first line only, so the text must hold no line break. Taking limits from measured
  // text keeps the tests free of pixel counts.
  int width(const std::string& text) {
    auto l = lay(text);
    return l.empty() ? 0 : l[0].width;
  }
  using Lines = std::vector<std::string>;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::TextCache> texts_;
};

TEST_F(TextLayout, EachCharacterComesFromTheFirstFontThatHasIt) {
  auto l = lay("A中⚠B");
  ASSERT_EQ(l.size(), 1u);
  ASSERT_EQ(l[0].runs.size(), 3u);
  EXPECT_EQ(l[0].runs[0].font, 0);
  EXPECT_EQ(l[0].runs[0].utf8, "A中");
  EXPECT_EQ(l[0].runs[1].font, 1) << "the main font has no warning sign";
  EXPECT_EQ(l[0].runs[1].utf8, "⚠");
  EXPECT_EQ(l[0].runs[2].utf8, "B");
  // The literal is split because a hex escape takes in every hex digit after it: "\x01B" would be
  // the one character 0x1B.
  EXPECT_EQ(joined(lay("Aก\x01"
                       "B\xff")[0]),
            "AB")
      << "characters no font has, controls and broken bytes are left out";
  EXPECT_GT(l[0].width, width("AB"));
}

TEST_F(TextLayout, LinesBreakBetweenWordsAndAtAnyCjkCharacter) {
  int two_words = width("aaa bbb");
  // A line exactly as wide as the limit still fits, and the space at the break belongs to neither
  // line.
  EXPECT_EQ(lines("aaa bbb ccc", two_words), (Lines{"aaa bbb", "ccc"}));
  EXPECT_EQ(lines("aaa bbb ccc", -1), (Lines{"aaa bbb ccc"})) << "no wrapping";
  EXPECT_EQ(lines("a\nb\n\nc", -1), (Lines{"a", "b", "", "c"})) << "line breaks and an empty line";
  int three = width("一二三");
  EXPECT_EQ(lines("一二三四五六", three), (Lines{"一二三", "四五六"}));
  EXPECT_EQ(lines("生命 Health 13/20", width("生命 Health")), (Lines{"生命 Health", "13/20"}));
  // The comma stays with the character before it.
  for (auto& line : lines("一二，三四。", width("一二"))) EXPECT_NE(line.rfind("，", 0), 0u) << line;
  // A word wider than the line is broken between its letters.
  auto broken = lines("abcdefghij", width("abcd"));
  // Only the first line is known exactly, since letters differ in width.
  ASSERT_GE(broken.size(), 3u);
  EXPECT_EQ(broken[0], "abcd");
  for (auto& line : lay("abcdefghij", width("abcd"))) EXPECT_LE(line.width, width("abcd"));
}

TEST_F(TextLayout, OneSetOfFacesServesEverySizeAsFreshFacesWould) {
  // A screen growing into place asks for a new size each frame; both the main font and the one it
  // falls back on must be measured at the size asked, whatever size came before.
  const std::string text = "A中⚠B";
  auto measured = [&](engine::TextCache& cache, int size) { return cache.layout("Fonts/Main", text, size, -1)[0].width; };
  std::vector<int> fresh;
  for (int size : {32, 64, 20}) {
    engine::TextCache own(renderer_);
    fresh.push_back(measured(own, size));
  }
  EXPECT_LT(fresh[0], fresh[1]);
  EXPECT_LT(fresh[2], fresh[0]);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(measured(*texts_, 32), fresh[0]);
    EXPECT_EQ(measured(*texts_, 64), fresh[1]);
    EXPECT_EQ(measured(*texts_, 20), fresh[2]);
  }
}

TEST_F(TextLayout, ATextGrowingIntoPlaceIsRenderedWhenItStartsAndOnceItsSizeHolds) {
  engine::Text text;
  text.text = "How to play";
  text.wrap = false;
  const engine::Rect box{0, 0, 60, 20};
  auto frame = [&](float pixels_per_unit) {
    texts_->draw(text, box, pixels_per_unit, {1, 1, 1, 1});
    texts_->end_frame();
  };
  // The sizes a screen popping in passes through, one a frame, then holding.
  for (float k : {0.8f, 0.86f, 0.93f, 1.0f, 1.04f, 1.02f, 1.0f})
    frame(k);
  EXPECT_EQ(texts_->size(), 1u) << "drawn scaled while it moves";
  frame(1.0f);
  EXPECT_EQ(texts_->size(), 2u) << "rendered at its size once it holds";
  frame(1.0f);
  EXPECT_EQ(texts_->size(), 2u);
  text.text = "Paused";
  frame(1.0f);
  EXPECT_EQ(texts_->size(), 3u) << "new characters are rendered, not drawn from the old picture";

  // A wrapping text in a box that overshoots its width and settles: drawn from one picture until
  // the box holds, unless its lines no longer fit.
  text.wrap = true;
  text.text = "Hold Fire to shoot";
  const size_t before = texts_->size();
  auto wide = [&](float width) {
    texts_->draw(text, engine::Rect{0, 0, width, 20}, 1.0f, {1, 1, 1, 1});
    texts_->end_frame();
  };
  for (float width : {300.0f, 310.0f, 305.0f, 302.0f}) wide(width);
  EXPECT_EQ(texts_->size(), before + 1);
  wide(302);
  EXPECT_EQ(texts_->size(), before + 2) << "rendered for its box once the box holds";
  wide(20);
  EXPECT_EQ(texts_->size(), before + 3) << "a box its lines outgrow gets them wrapped at once";
}

}  // namespace

