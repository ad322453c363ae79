#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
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
  vertex(a, uvA, c);
  vertex({b.x, a.y}, {uvB.x, uvA.y}, c);
  vertex(b, uvB, c);
  vertex(a, uvA, c);
  vertex(b, uvB, c);
  vertex({a.x, b.y}, {uvA.x, uvB.y}, c);
}

void UiMesh::addRect(const UiRect& r, const SpriteInfo* sprite, Rgba colour, float scale) {
  if (sprite && sprite->border > 0) return sliced(r, *sprite, colour, scale, !sprite->hollow);
  Vec2 uvMin, uvMax;
  spriteUv(sprite, uvMin, uvMax);
  // The rectangle's bottom left takes the sprite's bottom left, which is uv (min.x, max.y).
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
        quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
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
