// The four heroes: two crowned ghosts and two hooded reapers with scythes, a head taller than the
// fighters, each with idle, walk, attack and death strips.
#include <cmath>
#include <vector>

#include "art/Art.h"
#include "art/Canvas.h"
#include "Generators.h"

namespace art {

namespace {

constexpr int kW = 48;   // hero frame size
constexpr int kH = 48;
constexpr int kCx = 22;  // the body's centre column; it faces right
constexpr float kPi = 3.14159265f;

/// The colours of one hero.
struct HeroLook {
  Rgba body;   // the ghost's sheet or the reaper's robe
  Rgba trim;   // crown, robe trim, blade edge
  Rgba eyes;   // the glowing eyes
  Rgba glow;   // the spectral burst of its blow
};

constexpr HeroLook kWhiteGhost{{236, 240, 250, 235}, {245, 200, 60, 255}, {40, 40, 70, 255}, {255, 250, 210, 200}};
constexpr HeroLook kBlueGhost{{120, 170, 255, 235}, {245, 200, 60, 255}, {230, 255, 255, 255}, {150, 230, 255, 200}};
constexpr HeroLook kWhiteReaper{{222, 222, 232, 255}, {245, 200, 60, 255}, {255, 210, 70, 255}, {255, 245, 200, 190}};
constexpr HeroLook kBlueReaper{{46, 66, 150, 255}, {90, 220, 255, 255}, {120, 240, 255, 255}, {140, 225, 255, 190}};

float Wave(int frame, float amount) { return std::sin(static_cast<float>(frame) * kPi / 2.0f) * amount; }

/// A unit step in the limbs' measure: 0 points down, 90 forward, 180 up.
float DirX(float degrees) { return std::sin(degrees * kPi / 180.0f); }
float DirY(float degrees) { return std::cos(degrees * kPi / 180.0f); }

/// A thick line: `width` parallel one-pixel lines, side by side across its direction.
void Thick(Canvas& c, float x0, float y0, float x1, float y1, int width, Rgba colour) {
  const bool flat = std::fabs(x1 - x0) > std::fabs(y1 - y0);
  for (int k = 0; k < width; ++k) {
    const int dx = flat ? 0 : k, dy = flat ? k : 0;
    c.Line(static_cast<int>(x0) + dx, static_cast<int>(y0) + dy, static_cast<int>(x1) + dx, static_cast<int>(y1) + dy,
           colour);
  }
}

/// The faint shadow on the ground under a floating hero.
void Shadow(Canvas& c, float cx) { c.Ellipse(cx, kH - 2, 8.0f, 1.5f, Rgba{20, 20, 40, 90}); }

/// A burst of light at (x, y): the ghosts' blow and the trail of the reapers' swing.
void Burst(Canvas& c, float x, float y, float r, Rgba glow) {
  c.Ellipse(x, y, r, r * 0.8f, glow);
  c.Ellipse(x, y, r * 0.5f, r * 0.4f, Rgba{255, 255, 255, 230});
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 45.0f;
    c.Line(static_cast<int>(x + DirX(a) * r), static_cast<int>(y + DirY(a) * r),
           static_cast<int>(x + DirX(a) * (r + 3)), static_cast<int>(y + DirY(a) * (r + 3)), glow);
  }
}

/// A crown of three points on a head whose top is at (cx, top).
void Crown(Canvas& c, float cx, float top, Rgba gold) {
  const int x = static_cast<int>(cx), y = static_cast<int>(top);
  c.Fill(x - 5, y, x + 5, y + 1, gold);
  for (int dx : {-5, 0, 5}) c.Fill(x + dx - 1, y - 3, x + dx, y - 1, gold);
  c.Set(x, y, Rgba{230, 60, 60, 255});  // its jewel
}

// ---- the ghosts ----

/// One frame of a ghost: a floating sheet with a crown, a round head and small arms.
Canvas Ghost(const HeroLook& look, Pose pose, int f) {
  Canvas c(kW, kH);
  const float bob = pose == Pose::Walk ? Wave(f, 1.0f) : Wave(f, 2.0f);
  const float lunge = pose == Pose::Attack ? (f == 1 ? -2.0f : f == 2 ? 3.0f : f == 3 ? 1.0f : 0.0f) : 0.0f;
  const float lean = pose == Pose::Walk ? 2.0f : 0.0f;  // the tail trails behind it as it goes
  const float cx = kCx + lunge;
  const float headY = 16.0f + bob;
  const float tail = 41.0f + bob;
  const Rgba shade = Shade(look.body, -0.22f);
  Shadow(c, cx);
  // The sheet: wider towards its wavy hem, which ripples frame by frame.
  for (int y = static_cast<int>(headY); y <= static_cast<int>(tail); ++y) {
    const float t = (static_cast<float>(y) - headY) / (tail - headY);
    const float half = 8.5f + 4.0f * t;
    const float sway = -lean * t * t;
    const int x0 = static_cast<int>(cx + sway - half), x1 = static_cast<int>(cx + sway + half);
    c.Fill(x0, y, x1, y, look.body);
    c.Fill(x0, y, x0 + 2, y, shade);
  }
  for (int x = static_cast<int>(cx - 12.5f - lean); x <= static_cast<int>(cx + 12.5f); x += 5) {
    const float ripple = std::sin((static_cast<float>(x) + static_cast<float>(f) * 2.5f) * 0.9f);
    const int depth = 2 + static_cast<int>(ripple * 2.0f);
    c.Fill(x, static_cast<int>(tail) + 1, x + 2, static_cast<int>(tail) + depth, look.body);
  }
  c.Ellipse(cx, headY, 9.0f, 8.5f, look.body);
  c.Ellipse(cx - 3, headY - 3, 3.0f, 2.0f, Shade(look.body, 0.6f));  // sheen
  // Eyes and mouth, looking forward.
  const int ex = static_cast<int>(cx) + 2, ey = static_cast<int>(headY) - 1;
  c.Fill(ex, ey, ex + 1, ey + 2, look.eyes);
  c.Fill(ex + 4, ey, ex + 5, ey + 2, look.eyes);
  if (pose == Pose::Attack && f == 2)
    c.Ellipse(static_cast<float>(ex) + 3.0f, static_cast<float>(ey) + 5.0f, 1.5f, 1.5f, look.eyes);
  // The arms: stubs at rest, thrust forward in the blow.
  const float armY = headY + 11.0f;
  const float reach = pose == Pose::Attack ? (f == 1 ? 3.0f : f == 2 ? 11.0f : 7.0f) : 5.0f + Wave(f, 1.0f);
  const float lift = pose == Pose::Attack && f >= 2 ? -3.0f : 1.0f;
  Thick(c, cx + 7, armY, cx + 7 + reach, armY + lift, 3, look.body);
  c.Ellipse(cx + 7 + reach, armY + lift + 1, 2.0f, 2.0f, look.body);  // the hand
  Thick(c, cx - 8, armY, cx - 11, armY + 3, 2, shade);
  c.Outline();
  Crown(c, cx, headY - 9.0f, look.trim);
  if (pose == Pose::Attack && f == 2) Burst(c, cx + 19, armY - 2, 3.5f, look.glow);
  if (pose == Pose::Attack && f == 3) Burst(c, cx + 18, armY - 2, 2.0f, look.glow);
  if (pose == Pose::Death) {
    // Fades away as it sinks.
    if (f == 0) return c;
    Canvas sunk(kW, kH);
    sunk.Paste(c, 0, f * 3);
    sunk.Fade(1.0f - 0.24f * static_cast<float>(f));
    return sunk;
  }
  return c;
}

// ---- the reapers ----

/// The scythe held at (hx, hy), its shaft pointing `angle` (0 down, 90 forward, 180 up).
void Scythe(Canvas& c, float hx, float hy, float angle, Rgba edge) {
  constexpr Rgba wood{110, 75, 45, 255};
  constexpr Rgba steel{205, 210, 225, 255};
  const float dx = DirX(angle), dy = DirY(angle);
  const float topX = hx + dx * 17.0f, topY = hy + dy * 17.0f;
  Thick(c, hx - dx * 9.0f, hy - dy * 9.0f, topX, topY, 2, wood);
  // The blade leaves the top forward and curves back towards the shaft.
  const float bx = DirX(angle - 90.0f), by = DirY(angle - 90.0f);
  for (int k = 0; k <= 12; ++k) {
    const float t = static_cast<float>(k) / 12.0f;
    const float x = topX + bx * 13.0f * t - dx * 5.0f * t * t;
    const float y = topY + by * 13.0f * t - dy * 5.0f * t * t;
    c.Fill(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1, static_cast<int>(y) + 1, steel);
    c.Set(static_cast<int>(x), static_cast<int>(y) + 2, edge);
  }
}

/// One frame of a reaper: a hooded robe with a ragged hem, a dark face with glowing eyes and a
/// scythe in the front hand.
Canvas Reaper(const HeroLook& look, Pose pose, int f) {
  Canvas c(kW, kH);
  const float bob = pose == Pose::Idle ? Wave(f, 1.0f) : pose == Pose::Walk ? std::fabs(Wave(f, 1.5f)) : 0.0f;
  const float lunge = pose == Pose::Attack ? (f == 2 ? 3.0f : f == 3 ? 1.0f : 0.0f) : 0.0f;
  const float cx = kCx + lunge;
  const float hoodY = 10.0f + bob;
  const float hem = 44.0f;
  const Rgba shade = Shade(look.body, -0.3f);
  Shadow(c, cx);
  // The robe: from the shoulders down to a ragged hem that sways as it walks.
  for (int y = static_cast<int>(hoodY) + 6; y <= static_cast<int>(hem); ++y) {
    const float t = (static_cast<float>(y) - hoodY - 6.0f) / (hem - hoodY - 6.0f);
    const float half = 7.0f + 6.0f * t;
    const float sway = pose == Pose::Walk ? Wave(f + 1, 1.5f) * t : 0.0f;
    const int x0 = static_cast<int>(cx + sway - half), x1 = static_cast<int>(cx + sway + half);
    c.Fill(x0, y, x1, y, look.body);
    c.Fill(x0, y, x0 + 3, y, shade);
  }
  for (int x = static_cast<int>(cx) - 13; x <= static_cast<int>(cx) + 12; x += 4)
    c.Fill(x, static_cast<int>(hem) + 1, x + 1, static_cast<int>(hem) + 1 + ((x / 4 + f) % 2), look.body);
  // Trim down the front and along the hem.
  c.Fill(static_cast<int>(cx) + 2, static_cast<int>(hoodY) + 14, static_cast<int>(cx) + 3, static_cast<int>(hem), look.trim);
  c.Fill(static_cast<int>(cx) - 12, static_cast<int>(hem) - 1, static_cast<int>(cx) + 12, static_cast<int>(hem), look.trim);
  // The hood with its dark opening towards the front and two eyes in it.
  c.Ellipse(cx, hoodY, 7.5f, 8.0f, look.body);
  c.Fill(static_cast<int>(cx) - 7, static_cast<int>(hoodY) + 2, static_cast<int>(cx) - 5, static_cast<int>(hoodY) + 6, shade);
  c.Ellipse(cx + 2.5f, hoodY + 1.5f, 4.0f, 5.0f, Rgba{18, 16, 28, 255});
  const int ex = static_cast<int>(cx) + 2, ey = static_cast<int>(hoodY) + 1;
  c.Set(ex, ey, look.eyes);
  c.Set(ex + 3, ey, look.eyes);
  c.Set(ex, ey + 1, Shade(look.eyes, -0.3f));
  c.Set(ex + 3, ey + 1, Shade(look.eyes, -0.3f));
  // The scythe: held up at rest, raised back, then swung forward and down in the blow.
  float angle = pose == Pose::Walk ? 160.0f : 170.0f + Wave(f, 4.0f);
  if (pose == Pose::Attack) angle = f == 0 ? 190.0f : f == 1 ? 215.0f : f == 2 ? 75.0f : 110.0f;
  const float hx = cx + 9.0f, hy = hoodY + 18.0f;
  c.Outline();
  Scythe(c, hx, hy, angle, look.trim);
  Thick(c, cx + 3, hoodY + 12, hx, hy, 3, shade);  // the arm
  c.Ellipse(hx + 1, hy, 1.5f, 1.5f, Rgba{230, 225, 215, 255});  // the bony hand
  if (pose == Pose::Attack && f == 2) {
    for (int k = 0; k < 6; ++k) {  // the swing's trail
      const float a = 95.0f + static_cast<float>(k) * 18.0f;
      c.Set(static_cast<int>(hx + DirX(a) * 19.0f), static_cast<int>(hy + DirY(a) * 19.0f), look.glow);
      c.Set(static_cast<int>(hx + DirX(a) * 18.0f), static_cast<int>(hy + DirY(a) * 18.0f), look.glow);
    }
    Burst(c, hx + 14, hy + 6, 2.5f, look.glow);
  }
  if (pose == Pose::Death) {
    // The empty robe crumples to the ground and fades.
    if (f == 0) return c;
    const float height = 1.0f - 0.25f * static_cast<float>(f);
    Canvas fallen(kW, kH);
    for (int y = 0; y < kH; ++y) {
      const int from = kH - 1 - static_cast<int>(static_cast<float>(kH - 1 - y) / height);
      for (int x = 0; x < kW; ++x) fallen.Set(x, y, c.At(x, from));
    }
    fallen.Fade(1.0f - 0.22f * static_cast<float>(f));
    return fallen;
  }
  return c;
}

void AddHero(std::string_view hero, const HeroLook& look, Canvas (*draw)(const HeroLook&, Pose, int)) {
  for (Pose pose : kPoses) {
    std::vector<Canvas> frames;
    for (int f = 0; f < kPoseFrames; ++f) frames.push_back(draw(look, pose, f));
    AddSheet(HeroSheet(hero, pose).c_str(), frames);
  }
}

}  // namespace

std::string HeroSheet(std::string_view hero, Pose pose) {
  return "hero/" + std::string(hero) + "/" + std::string(PoseName(pose));
}

void GenerateHeroes() {
  AddHero(kHeroes[0], kWhiteGhost, Ghost);
  AddHero(kHeroes[1], kBlueGhost, Ghost);
  AddHero(kHeroes[2], kWhiteReaper, Reaper);
  AddHero(kHeroes[3], kBlueReaper, Reaper);
}

}  // namespace art
