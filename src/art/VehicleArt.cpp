// The five drivable vehicles, traffic cars and wheels. A body sits on its object's origin at
// ground level with its nose along +z; wheels and flashing lights are child objects of their
// own, so that the vehicle can turn and spin them and the lights can blink.
//
//   ambulance(l, w, h)       white van, red stripes and crosses
//   boxambulance(l, w, h)    cab with a box body in yellow and green squares
//   rescuesuv(l, w, h)       white SUV with a red band
//   rapidresponse(l, w, h)   yellow estate with blue squares
//   rescuetruck(l, w, h)     red heavy truck with equipment lockers
//   car(style)               a civilian car for traffic and cutscenes
//   wheel(radius, width)     tyre and hub, turning about x
//   beacon()                 one light of a light bar (tint it blue or red)
#include <cmath>

#include "art/ArtPalette.h"
#include "art/ArtMeshes.h"

namespace gh {

namespace {

using namespace palette;
using Args = std::vector<float>;

constexpr float kClearance = 0.35f;

struct Span {
  float zBack, zFront, yLow, yHigh;
};

// A dark window on a side (x = side * halfWidth) between two z and two y values.
void sideWindow(MeshBuilder& b, float side, float halfWidth, Span s, Rgba c = kGlassDark) {
  const float x = side * (halfWidth + 0.02f);
  const Vec3 p0(x, s.yLow, s.zBack), p1(x, s.yHigh, s.zBack), p2(x, s.yHigh, s.zFront), p3(x, s.yLow, s.zFront);
  if (side > 0)
    b.quad(p0, p1, p2, p3, c);
  else
    b.quad(p3, p2, p1, p0, c);
}

// A flat panel on a face at z = z (facing +z when front, else -z).
void endPanel(MeshBuilder& b, bool front, float z, float x0, float x1, float y0, float y1, Rgba c) {
  const float zz = z + (front ? 0.02f : -0.02f);
  if (front)
    b.quad({x1, y0, zz}, {x1, y1, zz}, {x0, y1, zz}, {x0, y0, zz}, c);
  else
    b.quad({x0, y0, zz}, {x0, y1, zz}, {x1, y1, zz}, {x1, y0, zz}, c);
}

// A band along both sides, from zBack to zFront.
void band(MeshBuilder& b, float halfWidth, Span s, Rgba c) {
  for (float side : {-1.0f, 1.0f}) sideWindow(b, side, halfWidth + 0.005f, s, c);
}

// Squares in two colours along both sides (the battenburg of rescue vehicles).
void squares(MeshBuilder& b, float halfWidth, Span s, Rgba a, Rgba c) {
  const float h = s.yHigh - s.yLow;
  const int n = std::max(1, int((s.zFront - s.zBack) / h));
  const float step = (s.zFront - s.zBack) / float(n);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < n; ++i) {
      const Span cell{s.zBack + float(i) * step, s.zBack + float(i + 1) * step, s.yLow + float(row) * h / 2,
                      s.yLow + float(row + 1) * h / 2};
      band(b, halfWidth, cell, (i + row) % 2 ? a : c);
    }
}

void sideCross(MeshBuilder& b, float halfWidth, float z, float y, float size) {
  const float t = size / 3;
  band(b, halfWidth + 0.01f, {z - size / 2, z + size / 2, y - t / 2, y + t / 2}, kRed);
  band(b, halfWidth + 0.01f, {z - t / 2, z + t / 2, y - size / 2, y + size / 2}, kRed);
}

void lightsFrontAndBack(MeshBuilder& b, float l, float w, float y) {
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (w / 2 - 0.3f);
    endPanel(b, true, l / 2, x - 0.18f, x + 0.18f, y, y + 0.2f, kLitWindow);
    endPanel(b, false, -l / 2, x - 0.15f, x + 0.15f, y, y + 0.25f, kRed);
  }
  // Bumpers.
  b.box({0, kClearance + 0.1f, l / 2 + 0.05f}, {w, 0.22f, 0.14f}, kMetal);
  b.box({0, kClearance + 0.1f, -l / 2 - 0.05f}, {w, 0.22f, 0.14f}, kMetal);
}

void lightBarBase(MeshBuilder& b, float w, float y, float z) { b.box({0, y + 0.06f, z}, {w * 0.7f, 0.12f, 0.35f}, kMetal); }

// A van: one tall box with a short bonnet in front of the windscreen.
void ambulance(MeshBuilder& b, float l, float w, float h) {
  const float bonnet = 0.9f, bonnetTop = 1.25f, hw = w / 2;
  const float zCab = l / 2 - bonnet;
  b.box({0, (kClearance + h) / 2, -bonnet / 2}, {w, h - kClearance, l - bonnet}, kWhite);
  b.box({0, (kClearance + bonnetTop) / 2, l / 2 - bonnet / 2}, {w * 0.96f, bonnetTop - kClearance, bonnet}, kWhite);
  endPanel(b, true, zCab, -hw + 0.12f, hw - 0.12f, bonnetTop + 0.05f, h - 0.2f, kGlassDark);
  for (float side : {-1.0f, 1.0f}) sideWindow(b, side, hw, {zCab - 1.1f, zCab - 0.05f, 1.35f, h - 0.25f});
  band(b, hw, {-l / 2, zCab, 0.95f, 1.2f}, kRed);
  band(b, hw * 0.96f, {zCab, l / 2, 0.95f, 1.2f}, kRed);
  sideCross(b, hw, -l / 4, 1.75f, 0.7f);
  endPanel(b, false, -l / 2, -0.35f, 0.35f, 1.55f, 1.8f, kRed);
  endPanel(b, false, -l / 2, -0.12f, 0.12f, 1.32f, 2.03f, kRed);
  lightsFrontAndBack(b, l, w, 0.8f);
  lightBarBase(b, w, h, zCab - 0.3f);
}

void boxAmbulance(MeshBuilder& b, float l, float w, float h) {
  const float cab = 1.7f, cabTop = h - 0.55f, hw = w / 2;
  const float zSplit = l / 2 - cab;
  b.box({0, (kClearance + cabTop) / 2, l / 2 - cab / 2}, {w * 0.95f, cabTop - kClearance, cab}, kWhite);
  b.box({0, (kClearance + h) / 2, (zSplit - l / 2) / 2}, {w, h - kClearance, l - cab - 0.1f}, kWhite);
  endPanel(b, true, l / 2, -hw + 0.15f, hw - 0.15f, 1.3f, cabTop - 0.15f, kGlassDark);
  for (float side : {-1.0f, 1.0f}) sideWindow(b, side, hw * 0.95f, {zSplit + 0.2f, l / 2 - 0.3f, 1.3f, cabTop - 0.15f});
  squares(b, hw, {-l / 2 + 0.1f, zSplit - 0.15f, 0.7f, 1.3f}, Rgba::hex(0xf2d22e), Rgba::hex(0x2e9b4f));
  sideCross(b, hw, (zSplit - l / 2) / 2, 2.0f, 0.7f);
  lightsFrontAndBack(b, l, w, 0.75f);
  lightBarBase(b, w * 0.95f, cabTop, l / 2 - cab / 2);
}

// A car shape: a lower body and a cabin with windows all round.
void carShape(MeshBuilder& b, float l, float w, float h, float waist, Rgba paint, float cabinBack, float cabinFront) {
  const float hw = w / 2;
  b.box({0, (kClearance + waist) / 2, 0}, {w, waist - kClearance, l}, paint);
  b.box({0, (waist + h) / 2, (cabinBack + cabinFront) / 2}, {w * 0.92f, h - waist, cabinFront - cabinBack}, paint);
  endPanel(b, true, cabinFront, -hw * 0.8f, hw * 0.8f, waist + 0.08f, h - 0.08f, kGlassDark);
  endPanel(b, false, cabinBack, -hw * 0.8f, hw * 0.8f, waist + 0.12f, h - 0.1f, kGlassDark);
  for (float side : {-1.0f, 1.0f}) sideWindow(b, side, hw * 0.92f, {cabinBack + 0.15f, cabinFront - 0.15f, waist + 0.1f, h - 0.1f});
  lightsFrontAndBack(b, l, w, waist - 0.3f);
}

void rescueSuv(MeshBuilder& b, float l, float w, float h) {
  carShape(b, l, w, h, 1.15f, kWhite, -l / 2 + 0.25f, l / 2 - 1.2f);
  band(b, w / 2, {-l / 2, l / 2, 0.75f, 0.98f}, kRed);
  lightBarBase(b, w * 0.9f, h, 0.2f);
}

void rapidResponse(MeshBuilder& b, float l, float w, float h) {
  carShape(b, l, w, h, 0.95f, Rgba::hex(0xe9e33a), -l / 2 + 0.15f, l / 2 - 1.35f);
  squares(b, w / 2, {-l / 2 + 0.2f, l / 2 - 0.2f, 0.45f, 0.9f}, Rgba::hex(0x2f5fd0), Rgba::hex(0xe9e33a));
  lightBarBase(b, w * 0.9f, h, 0.0f);
}

void rescueTruck(MeshBuilder& b, float l, float w, float h) {
  const float cab = 2.2f, hw = w / 2;
  const Rgba red = Rgba::hex(0xc8242b);
  b.box({0, (kClearance + h) / 2, l / 2 - cab / 2}, {w, h - kClearance, cab}, red);
  b.box({0, (kClearance + h - 0.2f) / 2, (-l / 2 + l / 2 - cab) / 2}, {w, h - 0.2f - kClearance, l - cab - 0.1f}, red);
  endPanel(b, true, l / 2, -hw + 0.15f, hw - 0.15f, h * 0.55f, h - 0.2f, kGlassDark);
  for (float side : {-1.0f, 1.0f}) sideWindow(b, side, hw, {l / 2 - cab + 0.3f, l / 2 - 0.2f, h * 0.55f, h - 0.25f});
  band(b, hw, {-l / 2, l / 2, 1.0f, 1.2f}, kWhite);
  // Locker doors along the body.
  const float zEnd = l / 2 - cab - 0.2f;
  for (float z = -l / 2 + 0.3f; z + 1.2f < zEnd; z += 1.4f) band(b, hw + 0.01f, {z, z + 1.2f, 1.35f, h - 0.5f}, Rgba::hex(0xb3b8bf));
  lightsFrontAndBack(b, l, w, 0.8f);
  lightBarBase(b, w * 0.9f, h, l / 2 - cab / 2);
}

void car(MeshBuilder& b, int style) {
  const Rgba paints[6] = {Rgba::hex(0x3b7dd8), Rgba::hex(0xd84b3b), Rgba::hex(0x3bb273), Rgba::hex(0xe8e8e8),
                          Rgba::hex(0x4a4a52), Rgba::hex(0xf0a830)};
  carShape(b, 4.2f, 1.8f, 1.45f, 0.9f, paints[((style % 6) + 6) % 6], -1.4f, 0.9f);
}

void wheel(MeshBuilder& b, float radius, float width) {
  b.cylinderX({0, 0, 0}, radius, width, 12, kTyre);
  // The hub and a bar across it on each side, so that the wheel is seen to roll.
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (width / 2 + 0.01f);
    b.cylinderX({x, 0, 0}, radius * 0.55f, 0.02f, 8, Rgba::hex(0xc9ccd1));
    b.box({x + side * 0.015f, 0, 0}, {0.02f, radius * 0.95f, radius * 0.18f}, kMetal);
  }
}

}  // namespace

void addVehicleMeshes(MeshCatalogue& c) {
  c["ambulance"] = meshGenerator({{"length", 5.4f, 1, 20}, {"width", 2.1f, 0.5f, 6}, {"height", 2.45f, 0.5f, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { ambulance(b, a[0], a[1], a[2]); });
  c["boxambulance"] = meshGenerator({{"length", 6.2f, 1, 20}, {"width", 2.2f, 0.5f, 6}, {"height", 2.9f, 0.5f, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { boxAmbulance(b, a[0], a[1], a[2]); });
  c["rescuesuv"] = meshGenerator({{"length", 4.8f, 1, 20}, {"width", 2.0f, 0.5f, 6}, {"height", 1.9f, 0.5f, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { rescueSuv(b, a[0], a[1], a[2]); });
  c["rapidresponse"] = meshGenerator({{"length", 4.7f, 1, 20}, {"width", 1.85f, 0.5f, 6}, {"height", 1.5f, 0.5f, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { rapidResponse(b, a[0], a[1], a[2]); });
  c["rescuetruck"] = meshGenerator({{"length", 7.8f, 1, 20}, {"width", 2.5f, 0.5f, 6}, {"height", 3.2f, 0.5f, 8}}, [](MeshBuilder& b, const Args& a, MeshDetail) { rescueTruck(b, a[0], a[1], a[2]); });
  c["car"] = meshGenerator({{"style", 0, 0, 1000}}, [](MeshBuilder& b, const Args& a, MeshDetail) { car(b, int(a[0])); });
  c["wheel"] = meshGenerator({{"radius", 0.4f, 0.05f, 3}, {"width", 0.3f, 0.05f, 3}}, [](MeshBuilder& b, const Args& a, MeshDetail) { wheel(b, a[0], a[1]); });
  c["beacon"] = meshGenerator({}, [](MeshBuilder& b, const Args&, MeshDetail) { b.box({0, 0.09f, 0}, {0.32f, 0.18f, 0.26f}, Rgba{}); });
}

}  // namespace gh
