#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCover.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"

namespace gh {

namespace {
constexpr float kTau = 6.28318530718f;
constexpr float kLineSpacing = 1.2f;
// A sliced sprite's border shows at half its atlas size, in reference units.
constexpr float kSliceScale = 0.5f;
constexpr float kFocusRingOutset = 7;  // reference units
const Vec4 kFocusRingColour{1, 0.85f, 0.2f, 1};
// Pixels: below this a sprite's quad is drawn whole rather than in the parts that show.
constexpr float kLeastSplitQuad = 256;
// What the rasteriser spends on a block of pixels drawn with the atlas, and on setting up a quad,
// in plain blocks' worth.
constexpr float kBlock = 4;
constexpr float kAtlasBlockCost = 1.5f;
constexpr float kQuadCost = 4;

UiRect scaled(const UiRect& r, float scale) { return {r.min * scale, r.max * scale}; }
}  // namespace

void spriteUv(const SpriteInfo* sprite, Vec2& uvMin, Vec2& uvMax) {
  const float a = float(kAtlasSize);
  if (!sprite || sprite->slot == 0) {
    // One texel in the middle of the white slot: exact white wherever it is sampled.
    uvMin = uvMax = Vec2(float(slotX(0) + kSpriteSlot / 2), float(slotY(0) + kSpriteSlot / 2)) / a;
    return;
  }
  uvMin = (Vec2(float(slotX(sprite->slot)), float(slotY(sprite->slot))) + 0.5f) / a;
  uvMax = (Vec2(float(slotX(sprite->slot) + kSpriteSlot), float(slotY(sprite->slot) + kSpriteSlot)) - 0.5f) / a;
}

bool UiMesh::composedOntoLast(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c) {
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  if (uvA != white || uvB != white || vertices_.size() < 6) return false;
  UiVertex* last = &vertices_[vertices_.size() - 6];
  const Vec2 corners[6] = {a, {b.x, a.y}, b, a, b, {a.x, b.y}};
  for (int i = 0; i < 6; ++i)
    if (last[i].position != corners[i] || last[i].uv != white || !(last[i].colour == last[0].colour)) return false;
  // Source over: the upper colour over the lower, which lies over whatever is behind.
  const Vec4 below = last[0].colour.toVec4(), above = c.toVec4();
  const float alpha = above.w + below.w * (1 - above.w);
  if (alpha <= 0) return true;
  const Vec3 colour = (Vec3(above) * above.w + Vec3(below) * below.w * (1 - above.w)) / alpha;
  const Rgba composed = Rgba::of(Vec4(colour, alpha));
  for (int i = 0; i < 6; ++i) last[i].colour = composed;
  return true;
}

void UiMesh::quad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c) {
  if (composedOntoLast(a, b, uvA, uvB, c)) {
    ++composed_;
    return;
  }
  rawQuad(a, b, uvA, uvB, c);
}

void UiMesh::cutOut(const UiRect& hole, size_t from) {
  const std::vector<UiVertex> quads(vertices_.begin() + ptrdiff_t(from), vertices_.end());
  vertices_.resize(from);
  for (size_t q = 0; q + 5 < quads.size(); q += 6) {
    const Vec2 a = quads[q].position, b = quads[q + 2].position, uvA = quads[q].uv, uvB = quads[q + 2].uv;
    const Rgba c = quads[q].colour;
    auto uvAt = [&](Vec2 p) { return uvA + (p - a) / (b - a) * (uvB - uvA); };
    auto keep = [&](Vec2 lo, Vec2 hi) {
      if (hi.x > lo.x && hi.y > lo.y) rawQuad(lo, hi, uvAt(lo), uvAt(hi), c);
    };
    if (hole.max.x <= a.x || hole.min.x >= b.x || hole.max.y <= a.y || hole.min.y >= b.y) {
      rawQuad(a, b, uvA, uvB, c);
      continue;
    }
    // Below and above the hole the whole width, beside it the height between.
    const float low = std::max(a.y, hole.min.y), high = std::min(b.y, hole.max.y);
    keep(a, {b.x, low});
    keep({a.x, high}, b);
    keep({a.x, low}, {std::min(b.x, hole.min.x), high});
    keep({std::max(a.x, hole.max.x), low}, {b.x, high});
  }
}

void UiMesh::rawQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c) {
  vertex(a, uvA, c);
  vertex({b.x, a.y}, {uvB.x, uvA.y}, c);
  vertex(b, uvB, c);
  vertex(a, uvA, c);
  vertex(b, uvB, c);
  vertex({a.x, b.y}, {uvA.x, uvB.y}, c);
}

namespace {

// How one axis of a quad meets the atlas: the pixel edges a to b show texel coordinates ta to tb
// (texels, not 0..1), each pixel the texel under its centre, as nearest sampling picks it.
struct TexelAxis {
  float a, b, ta, tb;
  float texelAt(float pixel) const { return ta + (pixel - a) * (tb - ta) / (b - a); }
  // The texels the pixel centres from a to b sample, as a half-open range (a centre on either
  // edge counted, whichever way the rasteriser rounds it).
  std::pair<int, int> sampled() const {
    const float first = std::ceil(a - 0.5f) + 0.5f, last = std::floor(b - 0.5f) + 0.5f;
    if (first > last) return {0, 0};
    const float t0 = texelAt(first), t1 = texelAt(last);
    const int lo = int(std::floor(std::min(t0, t1))), hi = int(std::floor(std::max(t0, t1)));
    return {std::clamp(lo, 0, kAtlasSize - 1), std::clamp(hi, 0, kAtlasSize - 1) + 1};
  }
  // Whether every pixel centre samples well inside a texel. One that falls on the border of two
  // is fetched as the rasteriser's rounding goes, and the parts of a quad, interpolated from
  // corners of their own, may round the other way than the whole quad did.
  bool centresWellInside() const {
    constexpr float kMargin = 2e-3f;  // texels: far more than the rounding of an interpolation
    const float first = std::ceil(a - 0.5f) + 0.5f;
    for (float centre = first; centre <= b; centre += 1) {
      const float t = texelAt(centre), f = t - std::floor(t);
      if (f < kMargin || f > 1 - kMargin) return false;
    }
    return true;
  }
  // Every texel between the edges' texel coordinates: the same for each quad of one piece of a
  // sprite, wherever and however large it is drawn.
  std::pair<int, int> spanned() const {
    const int lo = int(std::floor(std::min(ta, tb))), hi = int(std::floor(std::max(ta, tb)));
    return {std::clamp(lo, 0, kAtlasSize - 1), std::clamp(hi, 0, kAtlasSize - 1) + 1};
  }
  // The pixel edges between which the centres sample texels [u0, u1): whole pixels inside, the
  // quad's own edges where the range reaches them.
  std::pair<float, float> pixelsOf(int u0, int u1) const {
    const float k = (tb - ta) / (b - a);
    const float p0 = (float(u0) - ta) / k + a, p1 = (float(u1) - ta) / k + a;
    float lo = k > 0 ? std::ceil(p0 - 0.5f) : std::floor(p1 - 0.5f) + 1;
    float hi = k > 0 ? std::ceil(p1 - 0.5f) : std::floor(p0 - 0.5f) + 1;
    const auto [first, end] = sampled();
    if (u0 <= first && k > 0) lo = a;
    if (u1 >= end && k > 0) hi = b;
    if (u0 <= first && k < 0) hi = b;
    if (u1 >= end && k < 0) lo = a;
    return {std::max(lo, a), std::min(hi, b)};
  }
};

}  // namespace

void UiMesh::spriteQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Rgba c) {
  if (b.x <= a.x || b.y <= a.y) return;
  const float size = float(kAtlasSize);
  const TexelAxis x{a.x, b.x, uvA.x * size, uvB.x * size}, y{a.y, b.y, uvA.y * size, uvB.y * size};
  // A small quad is not worth the triangles of its parts, and one whose pixels sample texel
  // borders must stay whole to look the same.
  if (x.ta == x.tb || y.ta == y.tb || (b.x - a.x) * (b.y - a.y) < kLeastSplitQuad || !x.centresWellInside() ||
      !y.centresWellInside())
    return quad(a, b, uvA, uvB, c);
  if (x.sampled().second <= x.sampled().first || y.sampled().second <= y.sampled().first) return;  // no pixel centre
  const auto [u0, u1] = x.spanned();
  const auto [v0, v1] = y.spanned();
  // The way of coming apart that costs the rasteriser least. It shades blocks of 4 x 4 pixels,
  // a block that a triangle only touches as dearly as a whole one, and the blocks along a quad's
  // diagonal twice; a block fetched from the atlas costs about half as much again as a plain one,
  // and setting up a quad about as much as a few blocks.
  const CoverChoices& choices = coversOf(u0, v0, u1, v1);
  const std::vector<TexelRect>* cheapest = &choices[0];
  float least = 0;
  for (const std::vector<TexelRect>& parts : choices) {
    float cost = 0;
    for (const TexelRect& part : parts) {
      const auto [px0, px1] = x.pixelsOf(part.x0, part.x1);
      const auto [py0, py1] = y.pixelsOf(part.y0, part.y1);
      if (px1 <= px0 || py1 <= py0) continue;
      const float across = std::ceil(px1 / kBlock) - std::floor(px0 / kBlock), up = std::ceil(py1 / kBlock) - std::floor(py0 / kBlock);
      cost += (across * up + std::max(across, up)) * (part.cover == Cover::Solid ? 1 : kAtlasBlockCost) + kQuadCost;
    }
    if (&parts == &choices[0] || cost < least) cheapest = &parts, least = cost;
  }
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  for (const TexelRect& part : *cheapest) {
    const auto [px0, px1] = x.pixelsOf(part.x0, part.x1);
    const auto [py0, py1] = y.pixelsOf(part.y0, part.y1);
    if (px1 <= px0 || py1 <= py0) continue;
    if (part.cover == Cover::Solid) {
      quad({px0, py0}, {px1, py1}, white, white, c);
      continue;
    }
    const Vec2 uv0(x.texelAt(px0) / size, y.texelAt(py0) / size), uv1(x.texelAt(px1) / size, y.texelAt(py1) / size);
    quad({px0, py0}, {px1, py1}, uv0, uv1, c);
  }
}

void UiMesh::addRect(const UiRect& r, const SpriteInfo* sprite, Rgba colour, float scale) {
  if (sprite && sprite->border > 0) return sliced(r, *sprite, colour, scale, !sprite->hollow);
  Vec2 uvMin, uvMax;
  spriteUv(sprite, uvMin, uvMax);
  // The rectangle's bottom left takes the sprite's bottom left, which is uv (min.x, max.y).
  if (sprite) return spriteQuad(r.min, r.max, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y}, colour);
  quad(r.min, r.max, {uvMin.x, uvMax.y}, {uvMax.x, uvMin.y}, colour);
}

void UiMesh::addTurnedRect(const UiRect& r, const SpriteInfo* sprite, Rgba colour, float radians) {
  Vec2 uvMin, uvMax;
  spriteUv(sprite, uvMin, uvMax);
  const Vec2 c = r.centre(), h = r.size() * 0.5f;
  const float cs = std::cos(radians), sn = std::sin(radians);
  auto turn = [&](Vec2 d) { return c + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs); };
  const Vec2 p[4] = {turn({-h.x, -h.y}), turn({h.x, -h.y}), turn({h.x, h.y}), turn({-h.x, h.y})};
  const Vec2 uv[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
  for (int i : {0, 1, 2, 0, 2, 3}) vertex(p[i], uv[i], colour);
}

void UiMesh::addRim(const UiRect& r, const SpriteInfo& sprite, Rgba colour, float scale) {
  sliced(r, sprite, colour, scale, false);
}

void UiMesh::sliced(const UiRect& r, const SpriteInfo& s, Rgba c, float scale, bool withCentre) {
  Vec2 uvMin, uvMax;
  spriteUv(&s, uvMin, uvMax);
  const float b = std::min({s.border * kSliceScale * scale, r.size().x * 0.5f, r.size().y * 0.5f});
  const float ub = s.border / float(kAtlasSize);
  const float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
  const float ys[4] = {r.min.y, r.min.y + b, r.max.y - b, r.max.y};
  // v runs down the atlas while y runs up the screen.
  const float us[4] = {uvMin.x, uvMin.x + ub, uvMax.x - ub, uvMax.x};
  const float vs[4] = {uvMax.y, uvMax.y - ub, uvMin.y + ub, uvMin.y};
  Vec2 white, unused;
  spriteUv(nullptr, white, unused);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      const bool centre = i == 1 && j == 1;
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j] || (centre && !withCentre)) continue;
      if (centre && s.solid)
        quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, white, white, c);
      else
        spriteQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
    }
}

void UiMesh::radial(const UiRect& r, Vec2 uv0, Vec2 uv1, Rgba c, float amount, int origin, bool clockwise) {
  const Vec2 centre = r.centre(), half = r.size() * 0.5f;
  // Origins: 0 bottom, 1 right, 2 top, 3 left (angles measured anticlockwise from +x).
  const float startAngles[4] = {-kTau / 4, 0, kTau / 4, kTau / 2};
  const float from = startAngles[((origin % 4) + 4) % 4];
  const float sweep = (clockwise ? -1.0f : 1.0f) * kTau * amount;
  const int steps = std::max(2, int(std::ceil(64 * amount)));
  auto edge = [&](float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return centre + d * std::min(tx, ty);
  };
  auto uvAt = [&](Vec2 p) {
    const Vec2 f = (p - r.min) / glm::max(r.size(), Vec2(1e-6f));
    return Vec2(uv0.x + (uv1.x - uv0.x) * f.x, uv0.y + (uv1.y - uv0.y) * f.y);
  };
  Vec2 previous = edge(from);
  for (int i = 1; i <= steps; ++i) {
    const Vec2 next = edge(from + sweep * float(i) / float(steps));
    vertex(centre, uvAt(centre), c);
    vertex(previous, uvAt(previous), c);
    vertex(next, uvAt(next), c);
    previous = next;
  }
}

void UiMesh::addImage(const Image& image, const UiRect& px, Vec4 colour, float scale) {
  const SpriteInfo* sprite = image.sprite.empty() ? nullptr : findSprite(image.sprite);
  const Rgba c = Rgba::of(colour);
  // An invisible image (a touch area, a fade at rest) would still cost its blended pixels.
  if (c.a == 0) return;
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const FillMethod method = image.method();
  if (image.turn != 0 && (method == FillMethod::None || amount >= 1))
    return addTurnedRect(px, sprite, c, -image.turn * 3.14159265f / 180.0f);
  if (method == FillMethod::None || amount >= 1) return addRect(px, sprite, c, scale);
  if (amount <= 0) return;
  Vec2 uvMin, uvMax;
  spriteUv(sprite, uvMin, uvMax);
  const Vec2 uv0(uvMin.x, uvMax.y), uv1(uvMax.x, uvMin.y);  // at the rectangle's bottom left, top right
  UiRect r = px;
  Vec2 a = uv0, b = uv1;
  const bool fromFar = image.fillOrigin == 1;
  if (method == FillMethod::Horizontal) {
    const float w = px.size().x * amount, du = (uv1.x - uv0.x) * amount;
    if (fromFar) r.min.x = px.max.x - w, a.x = uv1.x - du;
    else r.max.x = px.min.x + w, b.x = uv0.x + du;
  } else if (method == FillMethod::Vertical) {
    const float h = px.size().y * amount, dv = (uv1.y - uv0.y) * amount;
    if (fromFar) r.min.y = px.max.y - h, a.y = uv1.y - dv;
    else r.max.y = px.min.y + h, b.y = uv0.y + dv;
  } else {
    radial(px, uv0, uv1, c, amount, image.fillOrigin, image.fillClockwise);
    return;
  }
  quad(r.min, r.max, a, b, c);
}

void UiMesh::addText(const Text& text, const UiRect& px, Vec4 colour, float scale) {
  if (!font_ || text.text.empty()) return;
  const float size = text.fontSize * scale;
  if (size <= 0.5f) return;
  const float maxWidth = text.wrap ? px.size().x / size : 0;
  const std::vector<TextLine> lines = font_->layout(toLatin1(text.text), maxWidth);
  const float lineHeight = size * kLineSpacing;
  const float cap = font_->capHeight() * size;
  const float block = float(lines.size() - 1) * lineHeight + cap;
  float baseline = 0;
  switch (text.valign()) {
    case TextVAlign::Top: baseline = px.max.y - size * 0.95f; break;
    case TextVAlign::Middle: baseline = px.centre().y + block * 0.5f - cap; break;
    case TextVAlign::Bottom: baseline = px.min.y + block - cap + size * 0.25f; break;
  }
  const Rgba c = Rgba::of(colour);
  for (const TextLine& line : lines) {
    const float width = line.width * size;
    float x = px.min.x;
    if (text.align() == TextAlign::Center) x = px.centre().x - width * 0.5f;
    if (text.align() == TextAlign::Right) x = px.max.x - width;
    float pen = 0;
    for (unsigned char ch : line.text) {
      GlyphQuad g;
      if (font_->glyph(ch, pen, g)) {
        // Whole pixels keep small text crisp.
        const Vec2 origin(std::round(x), std::round(baseline));
        quad(origin + g.min * size, origin + g.max * size, {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, c);
      }
      pen += font_->advance(ch);
    }
    baseline -= lineHeight;
  }
}

void UiMesh::addCanvas(const CanvasLayout& layout) {
  for (const UiNode& n : layout.nodes) {
    if (n.alpha <= 0) continue;
    const UiRect px = scaled(n.rect, layout.scale);
    const Button* button = n.object->getComponent<Button>();
    const Vec4 tint = button && button->isActiveAndEnabled() ? button->tint() : Vec4(1);
    for (const Image* image : n.object->getComponents<Image>()) {
      if (!image->isActiveAndEnabled()) continue;
      const size_t begin = vertices_.size(), composed = composed_;
      addImage(*image, px, image->color * tint * Vec4(1, 1, 1, n.alpha), layout.scale);
      // One composed onto the dim before it adds no triangles of its own, but holds that quad.
      if (!image->freezesBehind) continue;
      if (vertices_.size() > begin)
        backdrop_ = {image, begin, vertices_.size()};
      else if (composed_ > composed)
        backdrop_ = {image, begin - 6, begin};
    }
    for (const Text* text : n.object->getComponents<Text>())
      if (text->isActiveAndEnabled()) addText(*text, px, text->color * Vec4(1, 1, 1, n.alpha), layout.scale);
    // The keyboard's and gamepad's focus: a bright ring just outside the button.
    if (button && button->focused && button->isActiveAndEnabled()) {
      const float grow = kFocusRingOutset * layout.scale;
      addRect({px.min - grow, px.max + grow}, findSprite("frame"), Rgba::of(kFocusRingColour * Vec4(1, 1, 1, n.alpha)), layout.scale);
    }
  }
}

}  // namespace gh
