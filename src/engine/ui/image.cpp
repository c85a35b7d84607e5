/*
 * Builds the triangles for the visible part of an image. A straight fill cuts the rectangle down
 * to a part, which is then drawn plain or as nine slices; a radial fill builds a fan round the
 * centre instead. Texture coordinates are taken from the whole rectangle, so a partial fill crops
 * the art rather than squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Positions run up while v runs down, so v is flipped. A side of zero length gives 0 instead of a
// division by zero.
UIVertex vertex(const Rect& r, Vec2 p) {
  float w = r.width(), h = r.height();
  return {p, {w > 0 ? (p.x - r.x0) / w : 0, h > 0 ? 1 - (p.y - r.y0) / h : 0}};
}

void add_rect(std::vector<UIVertex>& out, const Rect& full, const Rect& part) {
  UIVertex bl = vertex(full, {part.x0, part.y0}), br = vertex(full, {part.x1, part.y0});
  UIVertex tr = vertex(full, {part.x1, part.y1}), tl = vertex(full, {part.x0, part.y1});
  out.insert(out.end(), {bl, br, tr, bl, tr, tl});
}

// The nine cells of a sliced rectangle, each cut to the part a fill shows.
void add_sliced(std::vector<UIVertex>& out, const Rect& r, const Rect& part, const Slice& s) {
  float l = s.units[0], b = s.units[1], rt = s.units[2], t = s.units[3];
  if (l + rt > r.width() && l + rt > 0) {
    // Both borders shrink by one factor, keeping their ratio: 30 and 30 in a width of 40 become 20
    // and 20, leaving no middle.
    float k = r.width() / (l + rt);
    l *= k;
    rt *= k;
  }
  if (b + t > r.height() && b + t > 0) {
    float k = r.height() / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {r.x0, r.x0 + l, r.x1 - rt, r.x1};
  const float us[4] = {0, s.uv[0], 1 - s.uv[2], 1};
  const float ys[4] = {r.y0, r.y0 + b, r.y1 - t, r.y1};
  // Runs from the bottom edge to the top like ys, so v falls from 1 to 0.
  const float vs[4] = {1, 1 - s.uv[1], s.uv[3], 0};
  auto lerp = [](float a0, float a1, float b0, float b1, float a) {
    return a1 - a0 > 1e-9f ? b0 + (b1 - b0) * (a - a0) / (a1 - a0) : b0;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      float x0 = std::max(xs[i], part.x0), x1 = std::min(xs[i + 1], part.x1);
      float y0 = std::max(ys[j], part.y0), y1 = std::min(ys[j + 1], part.y1);
      // Drops cells outside the filled part as well as borders of zero width.
      if (x1 - x0 <= 1e-6f || y1 - y0 <= 1e-6f) continue;
      float u0 = lerp(xs[i], xs[i + 1], us[i], us[i + 1], x0),
            u1 = lerp(xs[i], xs[i + 1], us[i], us[i + 1], x1);
      float v0 = lerp(ys[j], ys[j + 1], vs[j], vs[j + 1], y0),
            v1 = lerp(ys[j], ys[j + 1], vs[j], vs[j + 1], y1);
      UIVertex bl{{x0, y0}, {u0, v0}}, br{{x1, y0}, {u1, v0}}, tr{{x1, y1}, {u1, v1}}, tl{{x0, y1}, {u0, v1}};
      out.insert(out.end(), {bl, br, tr, bl, tr, tl});
    }
}

// Where a ray from the centre at `angle` (radians, 0 along +x, counter-clockwise) leaves the rectangle.
Vec2 edge_point(const Rect& r, float angle) {
  Vec2 c = r.center();
  float hw = r.width() * 0.5f, hh = r.height() * 0.5f;
  float dx = std::cos(angle), dy = std::sin(angle);
  // The ray leaves through whichever side it meets first, so the smaller distance wins. A
  // direction almost parallel to a side is skipped to avoid dividing by nearly zero.
  float t = 1e30f;
  if (std::fabs(dx) > 1e-7f) t = std::min(t, hw / std::fabs(dx));
  if (std::fabs(dy) > 1e-7f) t = std::min(t, hh / std::fabs(dy));
  return {c.x + dx * t, c.y + dy * t};
}

// Builds a rim from the start point, over the corners the sweep passes, to the end point, and
// joins each pair of neighbours to the centre. On a square, origin 0, amount 0.25 and clockwise
// run from the middle of the bottom edge over the bottom-left corner to the middle of the left
// edge: two triangles.
void add_radial(std::vector<UIVertex>& out, const Rect& r, int origin, float amount, bool clockwise) {
  static const float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
  float hw = r.width() * 0.5f, hh = r.height() * 0.5f;
  // The corners, as angles measured along the sweep from its start (0 to 2 pi).
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 d : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
    float a = std::atan2(d.y, d.x) - start;
    // Negating makes angles grow in the direction of the sweep, so sorting and the range test
    // below work for both directions.
    if (clockwise) a = -a;
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    corners.push_back({a, r.center() + d});
  }
  std::sort(corners.begin(), corners.end(), [](auto& x, auto& y) { return x.first < y.first; });
  std::vector<Vec2> rim{edge_point(r, start)};
  // A corner lying exactly at the start or end is left out, since the edge points already supply
  // it.
  for (auto& [a, p] : corners)
    if (a > 1e-6f && a < std::fabs(sweep)) rim.push_back(p);
  rim.push_back(edge_point(r, start + sweep));
  UIVertex centre = vertex(r, r.center());
  for (size_t i = 0; i + 1 < rim.size(); ++i)
    out.insert(out.end(), {centre, vertex(r, rim[i]), vertex(r, rim[i + 1])});
}

}  // namespace

void Image::set_fill_amount(float amount) { fill_amount = std::clamp(amount, 0.0f, 1.0f); }

float Image::fill() const { return std::clamp(fill_amount, 0.0f, 1.0f); }

std::vector<UIVertex> fill_geometry(const Rect& rect, FillMethod method, int origin, float amount,
                                    bool clockwise, const Slice* slice) {
  std::vector<UIVertex> out;
  // Without a fill method the amount is ignored, so even 0 shows the whole image.
  if (method == FillMethod::None) amount = 1;
  if (!(amount > 0)) return out;  // NaN shows nothing as well
  amount = std::min(amount, 1.0f);
  Rect part = rect;
  switch (method) {
    case FillMethod::None:
      break;
    case FillMethod::Horizontal:
      if (origin == 1)
        part.x0 = rect.x1 - rect.width() * amount;
      else
        part.x1 = rect.x0 + rect.width() * amount;
      break;
    case FillMethod::Vertical:
      if (origin == 1)
        part.y0 = rect.y1 - rect.height() * amount;
      else
        part.y1 = rect.y0 + rect.height() * amount;
      break;
    case FillMethod::Radial:
      add_radial(out, rect, origin, amount, clockwise);
      return out;
  }
  if (slice) {
    add_sliced(out, rect, part, *slice);
  } else {
    add_rect(out, rect, part);
  }
  return out;
}

}  // namespace engine
