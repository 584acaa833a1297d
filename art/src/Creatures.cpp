// The fighter strips and the five monsters.
#include <cmath>
#include <functional>

#include "Body.h"
#include "Generators.h"

namespace art {

namespace {

constexpr int kM = 32;  // monster frame size

// Steps a sine by quarter turns: frames 0 to 3 give about 0, +amount, 0, -amount, so the
// four-frame loop closes smoothly. Callers that take fabs get two equal bumps per loop.
float Wave(int frame, float amount) {
  return std::sin(static_cast<float>(frame) * 3.14159265f / 2.0f) * amount;
}

// Death of a monster: frames tip over and fade.
Canvas Dying(Canvas c, int frame, float pivotX) {
  if (frame == 0) return c;
  // The negative angle turns clockwise about the bottom edge, so the creature topples to the
  // right. Frame 3 lies at 90 degrees with 0.4 of its alpha.
  c = c.Rotated(-30.0f * static_cast<float>(frame), pivotX, static_cast<float>(kM));
  c.Fade(1.0f - 0.2f * static_cast<float>(frame));
  return c;
}

// The pose becomes three offsets (squash, hop, lunge), of which at most one is active, and all the
// drawing follows from the ellipse they shape.
Canvas Slime(Pose pose, int f) {
  Canvas c(kM, kM);
  constexpr Rgba body{90, 200, 90, 255};
  float squash = pose == Pose::Idle ? Wave(f, 1.2f) : 0.0f;
  // fabs makes it leave the ground twice per loop, 5 pixels up on frames 1 and 3.
  float hop = pose == Pose::Walk ? std::fabs(Wave(f, 5.0f)) : 0.0f;
  float lunge = pose == Pose::Attack ? (f == 1 ? 3.0f : f == 2 ? 6.0f : 1.0f) : 0.0f;
  // What the height loses the width gains: on idle frame 1 the radii are 10.2 and 5.8 instead of 9
  // and 7.
  float rx = 9.0f + squash + lunge * 0.5f, ry = 7.0f - squash;
  // Death replaces the radii to melt the body into a puddle, ending at 15 by 2.2 on frame 3. The
  // height must stay above zero, or Ellipse draws nothing.
  if (pose == Pose::Death) { rx = 9.0f + 2.0f * static_cast<float>(f); ry = 7.0f - 1.6f * static_cast<float>(f); }
  // The centre is worked out from the height, so the underside stays at row 31 however flat the
  // body gets; only a hop lifts it.
  float cy = 31.0f - ry - hop, cx = 16.0f + lunge;
  c.Ellipse(cx, cy, rx, ry, body);
  c.Ellipse(cx - rx * 0.3f, cy - ry * 0.4f, rx * 0.35f, ry * 0.3f, Shade(body, 0.5f));
  c.Fill(static_cast<int>(cx) - rx < 0 ? 0 : static_cast<int>(cx - rx) + 2, static_cast<int>(cy + ry) - 1,
         static_cast<int>(cx + rx) - 2, static_cast<int>(cy + ry) - 1, Shade(body, -0.35f));
  int ey = static_cast<int>(cy) - 1;
  // On the last two death frames the eyes become a cross.
  if (pose == Pose::Death && f > 1) {
    c.Line(static_cast<int>(cx) + 1, ey, static_cast<int>(cx) + 3, ey + 2, kOutline);
    c.Line(static_cast<int>(cx) + 3, ey, static_cast<int>(cx) + 1, ey + 2, kOutline);
  } else {
    c.Fill(static_cast<int>(cx) + 2, ey, static_cast<int>(cx) + 2, ey + 1, kOutline);
    c.Fill(static_cast<int>(cx) + 5, ey, static_cast<int>(cx) + 5, ey + 1, kOutline);
  }
  if (pose == Pose::Attack && f == 2) c.Fill(static_cast<int>(cx) + 2, ey + 3, static_cast<int>(cx) + 5, ey + 4, kOutline);
  c.Outline();
  // Fading comes after the outline so that the outline fades with the body.
  if (pose == Pose::Death) c.Fade(1.0f - 0.2f * static_cast<float>(f));
  return c;
}

Canvas Bat(Pose pose, int f) {
  Canvas c(kM, kM);
  constexpr Rgba body{120, 70, 160, 255};
  constexpr Rgba wing{90, 50, 130, 255};
  // In the attack it dives 2 pixels per frame while moving forward 0, 2, 4 and then back to 2;
  // other poses bob by 1.5.
  float cx = 16, cy = 14 + (pose == Pose::Attack ? static_cast<float>(f) * 2.0f : Wave(f, 1.5f));
  if (pose == Pose::Attack) cx += static_cast<float>(f == 3 ? 2 : f * 2);
  int flap = (pose == Pose::Death) ? 2 : f % 4;  // 0 up .. 2 down
  int tipY = flap == 0 ? -7 : flap == 1 ? -2 : flap == 2 ? 4 : -2;
  // Replaces the four-step flap with full up and full down on alternate frames.
  if (pose == Pose::Walk) tipY = (f % 2 == 0) ? -7 : 4;  // flies faster when moving
  for (int side : {-1, 1}) {
    int sx = static_cast<int>(cx), sy = static_cast<int>(cy);
    int tx = sx + side * 12, ty = sy + tipY;
    // Each wing is a fan of lines from the body to the tip. The second line of each pair ends 3
    // pixels further in and 3 lower, which gives the wing its breadth.
    for (int k = 0; k <= 3; ++k) {
      c.Line(sx, sy + k - 1, tx, ty + k / 2, wing);
      c.Line(sx, sy + k, tx - side * 3, ty + 3 + k / 2, wing);
    }
  }
  c.Ellipse(cx, cy, 4.5f, 5.0f, body);
  c.Set(static_cast<int>(cx) - 2, static_cast<int>(cy) - 6, body);  // ears
  c.Set(static_cast<int>(cx) + 2, static_cast<int>(cy) - 6, body);
  c.Set(static_cast<int>(cx) + 1, static_cast<int>(cy) - 1, Rgba{255, 230, 80, 255});
  c.Set(static_cast<int>(cx) + 3, static_cast<int>(cy) - 1, Rgba{255, 230, 80, 255});
  c.Set(static_cast<int>(cx) + 2, static_cast<int>(cy) + 2, Rgba{250, 250, 250, 255});  // fang
  c.Outline();
  if (pose == Pose::Death) {
    // Falls to the ground, tipping over.
    Canvas fallen(kM, kM);
    // Lowered 4 rows per frame before Dying turns it, because the turn is about the bottom edge
    // and the drop has to be straight down.
    fallen.Paste(c, 0, f * 4);
    return Dying(fallen, f, 16);
  }
  return c;
}

Canvas Spider(Pose pose, int f) {
  Canvas c(kM, kM);
  constexpr Rgba body{70, 60, 70, 255};
  constexpr Rgba leg{45, 38, 45, 255};
  float rear = pose == Pose::Attack ? (f == 1 ? 3.0f : f == 2 ? 5.0f : 1.0f) : 0.0f;
  // Only the body rises when it rears or breathes. The feet are fixed at row 31, so the legs
  // stretch to follow.
  float cx = 15, cy = 23 - rear - (pose == Pose::Idle ? std::fabs(Wave(f, 1.0f)) : 0.0f);
  for (int k = 0; k < 4; ++k) {
    // Neighbouring legs swing opposite ways, and each one reverses on the next frame. Leg 0 goes
    // +2 on frame 0 and -2 on frame 1; the second set of legs uses the negated value.
    int swing = (pose == Pose::Walk) ? ((k + f) % 2 == 0 ? 2 : -2) : 0;
    int kx = static_cast<int>(cx) - 6 + k * 4;
    int knee = static_cast<int>(cy) - 4;
    c.Line(static_cast<int>(cx), static_cast<int>(cy), kx - 2, knee, leg);
    c.Line(kx - 2, knee, kx - 3 + swing, 31, leg);
    c.Line(static_cast<int>(cx) + 1, static_cast<int>(cy), kx + 2, knee, leg);
    c.Line(kx + 2, knee, kx + 3 - swing, 31, leg);
  }
  c.Ellipse(cx - 3, cy - 1, 6.0f, 4.5f, body);                 // abdomen
  c.Ellipse(cx - 4, cy - 3, 2.0f, 1.2f, Rgba{190, 40, 40, 255});  // mark
  c.Ellipse(cx + 4, cy, 3.5f, 3.0f, Shade(body, 0.15f));      // head
  c.Set(static_cast<int>(cx) + 5, static_cast<int>(cy) - 1, Rgba{255, 60, 60, 255});
  c.Set(static_cast<int>(cx) + 6, static_cast<int>(cy) - 1, Rgba{255, 60, 60, 255});
  if (pose == Pose::Attack && f >= 1) c.Line(static_cast<int>(cx) + 7, static_cast<int>(cy) + 1, static_cast<int>(cx) + 8, static_cast<int>(cy) + 3, Rgba{240, 240, 240, 255});
  c.Outline();
  if (pose == Pose::Death) {
    Canvas flipped(kM, kM);  // rolls over onto its back
    for (int y = 0; y < kM; ++y)
      for (int x = 0; x < kM; ++x) flipped.Set(x, y, c.At(x, f >= 2 ? 31 - y + 12 : y));
    flipped.Fade(1.0f - 0.2f * static_cast<float>(f));
    return flipped;
  }
  return c;
}

Canvas Mimic(Pose pose, int f) {
  Canvas c(kM, kM);
  constexpr Rgba wood{150, 95, 45, 255};
  constexpr Rgba gold{240, 200, 70, 255};
  int hop = pose == Pose::Walk ? (f % 2) * 3 : 0;
  // Gap in pixels between lid and base for frames 0 to 3: idle 0, 1, 0, 1; walk 1, 2, 1, 2; attack
  // 2, 7, 7, 3. It stays shut in death.
  int open = pose == Pose::Idle ? (f % 2) : pose == Pose::Walk ? 1 + (f % 2) : pose == Pose::Attack ? (f == 0 ? 2 : f == 3 ? 3 : 7) : 0;
  int lunge = pose == Pose::Attack ? (f == 2 ? 4 : f == 1 ? 2 : 0) : 0;
  // With the largest lunge of 4 the box ends at column 29 and the tongue at 31, the last column of
  // the frame, so a longer lunge would be cropped.
  int x0 = 6 + lunge, x1 = 25 + lunge, bottom = 31 - hop;
  // The base starts at bottom - 9, so a gap of 0 rests the lid right on it. With bottom 31 and a
  // gap of 7 the lid ends at row 14 and the mouth fills rows 15 to 21.
  int lidBottom = bottom - 10 - open;
  c.Fill(x0, bottom - 9, x1, bottom, wood);              // base box
  c.Fill(x0, bottom - 9, x1, bottom - 8, Shade(wood, -0.3f));
  c.Fill(x0 + 8, bottom - 7, x0 + 11, bottom - 4, gold);  // lock
  // The check is needed because Fill swaps reversed corners: with no gap the mouth would still
  // paint two rows.
  if (open > 0) {                                         // mouth with teeth and tongue
    c.Fill(x0 + 1, lidBottom + 1, x1 - 1, bottom - 10, Rgba{90, 20, 30, 255});
    // Upper teeth sit at x and lower ones at x + 1, so they interlock even when the gap is one
    // row.
    for (int x = x0 + 1; x <= x1 - 1; x += 3) {
      c.Set(x, lidBottom + 1, Rgba{250, 250, 240, 255});
      c.Set(x + 1, bottom - 10, Rgba{250, 250, 240, 255});
    }
    if (open > 3) c.Fill(x1 - 6, bottom - 11, x1 + 2, bottom - 10, Rgba{230, 90, 120, 255});
  }
  c.Fill(x0 - 1, lidBottom - 6, x1 + 1, lidBottom, wood);  // lid
  c.Fill(x0 - 1, lidBottom - 6, x1 + 1, lidBottom - 6, Shade(wood, 0.3f));
  c.Fill(x0 + 3, lidBottom - 6, x0 + 4, lidBottom, gold);
  c.Fill(x1 - 4, lidBottom - 6, x1 - 3, lidBottom, gold);
  if (open > 0) {
    c.Set(x1 - 6, lidBottom - 3, Rgba{255, 240, 60, 255});  // eyes under the lid
    c.Set(x1 - 2, lidBottom - 3, Rgba{255, 240, 60, 255});
  }
  c.Outline();
  return pose == Pose::Death ? Dying(c, f, 16) : c;
}

Canvas Zombie(Pose pose, int f) {
  auto stance = body::ZombieStances(pose)[static_cast<std::size_t>(f)];
  Canvas c(body::kFrameW, body::kFrameH);
  // The order is the paint order: each part is pasted over those before it, so moving an entry
  // changes what covers what.
  const std::array<std::pair<BodyPart, Rgba>, 6> look{{{BodyPart::Shoes, {70, 60, 50, 255}},
                                                       {BodyPart::Pants, {80, 70, 100, 255}},
                                                       {BodyPart::Cloth, {120, 100, 70, 255}},
                                                       {BodyPart::Head, {140, 190, 110, 255}},
                                                       {BodyPart::Hair, {60, 70, 50, 255}},
                                                       {BodyPart::Socks, {140, 190, 110, 255}}}};
  for (const auto& [part, tint] : look) c.Paste(body::Tinted(body::DrawPart(part, stance), tint), 0, 0);
  return c;
}

// Calls draw for every pose and for frames 0 to kPoseFrames - 1, and registers one strip per pose.
// The frames of a pose must share one size, since AddSheet takes it from the first.
void AddAnimated(std::string_view kind, const std::function<Canvas(Pose, int)>& draw) {
  for (Pose pose : kPoses) {
    std::vector<Canvas> frames;
    for (int f = 0; f < kPoseFrames; ++f) frames.push_back(draw(pose, f));
    AddSheet(MonsterSheet(kind, pose).c_str(), frames);
  }
}

}  // namespace

// Parts and weapons are drawn from the same stances into separate strips, so equal frames line up
// when layered. Parts are stored untinted.
void GenerateFighter() {
  for (Pose pose : kPoses) {
    auto stances = body::FighterStances(pose);
    for (BodyPart part : kBodyParts) {
      std::vector<Canvas> frames;
      for (const auto& s : stances) frames.push_back(body::DrawPart(part, s));
      AddSheet(FighterSheet(part, pose).c_str(), frames);
    }
    for (Weapon w : {Weapon::Sword, Weapon::Spear, Weapon::Bow, Weapon::Staff}) {
      std::vector<Canvas> frames;
      for (const auto& s : stances) frames.push_back(body::DrawWeapon(w, s));
      AddSheet(WeaponSheet(w, pose).c_str(), frames);
    }
  }
  // The plain "weapon" part is the sword, so every part has a strip of its own name.
  for (Pose pose : kPoses) {
    // Relies on the loop above having already registered the sword strip for this pose.
    const engine::SpriteSheet* sword = engine::SpriteLibrary::Find(WeaponSheet(Weapon::Sword, pose));
    // Copied rather than moved out, so the sword also stays available under its own name.
    engine::SpriteSheet copy = *sword;
    copy.name = FighterSheet(BodyPart::Weapon, pose);
    engine::SpriteLibrary::Add(std::move(copy));
  }
}

void GenerateMonsters() {
  AddAnimated("slime", Slime);
  AddAnimated("bat", Bat);
  AddAnimated("spider", Spider);
  AddAnimated("mimic", Mimic);
  AddAnimated("zombie", Zombie);
}

}  // namespace art
