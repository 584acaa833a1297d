/*
 * Draws the figures of the animation strips, one layer and one frame at a time. A pose gives four
 * stances; each stance then goes to DrawPart or DrawWeapon, which paint upright on a full-size
 * frame and pass the result to Finish for rim, tilt and fade. Layers drawn from the same stance
 * line up without offsets, because they share the frame size, the shoulder and the hand.
 */
#include "Body.h"

#include <cmath>

namespace art::body {

namespace {

// Tinted multiplies these greys, so white becomes exactly the tint and the others a darker version
// of it. kDark stays dark under every tint.
constexpr Rgba kLight{255, 255, 255, 255};
constexpr Rgba kBase{222, 222, 222, 255};
constexpr Rgba kShadow{168, 168, 168, 255};
constexpr Rgba kDark{60, 60, 70, 255};

struct Point {
  int x, y;
};

// The point `length` pixels from `from`, with 0 degrees straight down, 90 to the right and 180 up,
// since y grows downwards. Each axis is rounded by itself: 22 degrees and length 6 give 2 right
// and 6 down.
Point Along(Point from, float degrees, float length) {
  float r = degrees * 3.14159265f / 180.0f;
  return {from.x + static_cast<int>(std::lround(std::sin(r) * length)),
          from.y + static_cast<int>(std::lround(std::cos(r) * length))};
}

// Includes the bob, so the arm, the hand and any held weapon move with the torso.
Point Shoulder(const Stance& s) { return {kCx + 1, 17 + s.bob}; }
Point Hand(const Stance& s) { return Along(Shoulder(s), s.arm, 6); }

// The second line lies one pixel to the right, so steep lines become two pixels wide while level
// ones only grow longer.
void ThickLine(Canvas& c, Point a, Point b, Rgba col) {
  c.Line(a.x, a.y, b.x, b.y, col);
  c.Line(a.x + 1, a.y, b.x + 1, b.y, col);
}

// Legs: the back one then the front one, each as [x0, x0 + 2] from `top` to `bottom` minus its lift.
template <class Fn>
void EachLeg(const Stance& s, Fn fn) {
  // The back leg comes first so that the front one covers it where they cross.
  fn(kCx - 3 + s.backFoot, s.backLift, true);
  fn(kCx + 1 + s.frontFoot, s.frontLift, false);
}

void DrawUpright(Canvas& c, BodyPart part, const Stance& s) {
  const int b = s.bob;
  switch (part) {
    case BodyPart::Back:  // a short cape behind the shoulders
      c.Fill(kCx - 5, 17 + b, kCx - 3, 25 + b, kBase);
      c.Fill(kCx - 6, 23 + b, kCx - 6, 26 + b, kShadow);
      break;
    case BodyPart::Shoes:
      EachLeg(s, [&](int x, int lift, bool back) {
        c.Fill(x, 30 - lift, x + 3, 31 - lift, back ? kShadow : kBase);
      });
      break;
    case BodyPart::Socks:
      EachLeg(s, [&](int x, int lift, bool back) { c.Fill(x, 28 - lift, x + 2, 29 - lift, back ? kShadow : kBase); });
      break;
    case BodyPart::Pants:
      c.Fill(kCx - 3, 24 + b, kCx + 3, 25 + b, kBase);
      // The top follows the bob but the bottom does not, so the feet keep their place while the
      // body sinks: a bob of 1 with no lift leaves rows 26 to 27 of 25 to 27.
      EachLeg(s, [&](int x, int lift, bool back) { c.Fill(x, 25 + b, x + 2, 27 - lift, back ? kShadow : kBase); });
      break;
    case BodyPart::Cloth: {
      ThickLine(c, {kCx - 2, 17 + b}, {kCx - 3, 22 + b}, kShadow);  // back arm
      c.Fill(kCx - 3, 16 + b, kCx + 3, 23 + b, kBase);
      c.Fill(kCx - 3, 16 + b, kCx - 2, 23 + b, kShadow);
      c.Fill(kCx - 3, 23 + b, kCx + 3, 23 + b, kDark);  // belt
      c.Set(kCx + 1, 23 + b, kLight);                   // buckle
      ThickLine(c, Shoulder(s), Along(Shoulder(s), s.arm, 4), kLight);
      break;
    }
    case BodyPart::Head: {
      c.Fill(kCx - 3, 8 + b, kCx + 3, 15 + b, kBase);
      c.Fill(kCx - 2, 8 + b, kCx + 2, 8 + b, kLight);
      c.Fill(kCx + 2, 11 + b, kCx + 2, 12 + b, kDark);  // eye, looking forward
      c.Set(kCx + 3, 14 + b, kShadow);                  // chin
      // The hand belongs to the head's layer so that it takes the same tint as the face. It sits 6
      // pixels from the shoulder, beyond the 4-pixel sleeve drawn with the cloth.
      Point h = Hand(s);
      c.Fill(h.x, h.y, h.x + 1, h.y + 1, kBase);
      break;
    }
    case BodyPart::Hair:
      c.Fill(kCx - 4, 6 + b, kCx + 3, 8 + b, kBase);
      c.Fill(kCx - 4, 9 + b, kCx - 2, 13 + b, kShadow);
      c.Set(kCx + 3, 9 + b, kBase);
      c.Fill(kCx - 2, 6 + b, kCx + 1, 6 + b, kLight);
      break;
    case BodyPart::Hat:  // a round helmet with a brim
      c.Fill(kCx - 4, 3 + b, kCx + 3, 7 + b, kBase);
      c.Fill(kCx - 3, 3 + b, kCx, 4 + b, kLight);
      c.Fill(kCx - 5, 8 + b, kCx + 4, 8 + b, kShadow);
      break;
    case BodyPart::Weapon:
      break;  // weapons have strips of their own
  }
}

Canvas Finish(Canvas c, const Stance& s) {
  // The rim is added first so that it turns and fades together with the shape.
  c.Outline();
  // Lying down, the body is longer than half the frame: it slides right as it tips over.
  if (s.fall != 0) c = c.Rotated(s.fall, static_cast<float>(kCx - 2), static_cast<float>(kFrameH), s.fall / 90.0f * 9.0f);
  if (s.fade < 1) c.Fade(s.fade);
  return c;
}

}  // namespace

std::array<Stance, kPoseFrames> FighterStances(Pose pose) {
  std::array<Stance, kPoseFrames> f{};
  switch (pose) {
    case Pose::Idle:
      // A bob of 1 lowers the body by one pixel. The arm changes a frame earlier than the bob, so
      // the two overlap only in frame 2.
      f[2].bob = f[3].bob = 1;
      f[1].arm = f[2].arm = 22;
      break;
    case Pose::Walk:
      f[0] = {0, 2, -2, 0, 0, 35, 115};
      f[1] = {1, 0, 0, 1, 0, 25, 115};
      f[2] = {0, -2, 2, 0, 0, 15, 115};
      f[3] = {1, 0, 0, 0, 1, 25, 115};
      break;
    case Pose::Attack:
      f[0] = {0, 1, -1, 0, 0, 165, 200};
      f[1] = {0, 2, -1, 0, 0, 125, 160};
      f[2] = {1, 3, -1, 0, 0, 75, 95};
      f[3] = {1, 2, -1, 0, 0, 45, 70};
      break;
    case Pose::Death:
      for (int i = 0; i < kPoseFrames; ++i) {
        // The frames fall by 0, 30, 60 and 90 degrees, while the arm goes through 20, 60, 100 and
        // 140. Arm and weapon angles are relative to the upright body, because Finish tilts the
        // finished drawing.
        f[static_cast<std::size_t>(i)].arm = 20.0f + 40.0f * static_cast<float>(i);
        f[static_cast<std::size_t>(i)].weapon = 100;
        f[static_cast<std::size_t>(i)].fall = 30.0f * static_cast<float>(i);
      }
      f[3].fade = 0.75f;
      break;
  }
  return f;
}

// Starts from the fighter's stances and replaces only the arm and the walking bob; feet, weapon
// angle, fall and fade carry over.
std::array<Stance, kPoseFrames> ZombieStances(Pose pose) {
  std::array<Stance, kPoseFrames> f = FighterStances(pose);
  for (std::size_t i = 0; i < f.size(); ++i) {
    // The attack swings the arm down through 130, 105, 80 and 55 degrees. Idle and walk hold it
    // nearly level, alternating 85 and 91, and death keeps the fighter's angles.
    if (pose == Pose::Attack) f[i].arm = 130.0f - 25.0f * static_cast<float>(i);
    else if (pose != Pose::Death) f[i].arm = 85.0f + static_cast<float>(i % 2) * 6.0f;
    f[i].bob = pose == Pose::Walk ? static_cast<int>(i % 2) + 1 : f[i].bob;
  }
  return f;
}

Canvas DrawPart(BodyPart part, const Stance& s) {
  Canvas c(kFrameW, kFrameH);
  DrawUpright(c, part, s);
  return Finish(c, s);
}

Canvas DrawWeapon(Weapon weapon, const Stance& s) {
  Canvas c(kFrameW, kFrameH);
  Point h = Hand(s);
  switch (weapon) {
    case Weapon::Sword: {
      Point tip = Along(h, s.weapon, 10);
      Point pommel = Along(h, s.weapon + 180, 2);
      c.Line(pommel.x, pommel.y, h.x, h.y, kDark);
      Point g0 = Along(h, s.weapon + 90, 2), g1 = Along(h, s.weapon - 90, 2);
      c.Line(g0.x, g0.y, g1.x, g1.y, kShadow);
      Point start = Along(h, s.weapon, 1);
      // The blade is laid down two pixels wide, then its left column is painted over as the lit
      // edge, so this order matters.
      ThickLine(c, start, tip, kBase);
      c.Line(start.x, start.y, tip.x, tip.y, kLight);
      break;
    }
    case Weapon::Spear: {
      Point back = Along(h, s.weapon + 180, 5), tip = Along(h, s.weapon, 11);
      c.Line(back.x, back.y, tip.x, tip.y, kShadow);
      Point head = Along(h, s.weapon, 8);
      ThickLine(c, head, tip, kLight);
      break;
    }
    case Weapon::Bow: {
      // An arc held upright in front of the hand, with its string.
      for (int dy = -6; dy <= 6; ++dy) {
        // Whole-number division shapes the arc: the bulge is 3 for dy up to 3 either way, then 2,
        // 1 and 0 at 4, 5 and 6, where the tips meet the string. The bow ignores the stance's
        // weapon angle.
        int bulge = 3 - (dy * dy) / 12;
        c.Set(h.x + 1 + bulge, h.y + dy, kBase);
        c.Set(h.x + 2 + bulge, h.y + dy, kShadow);
      }
      c.Line(h.x + 1, h.y - 6, h.x + 1, h.y + 6, kLight);
      break;
    }
    case Weapon::Staff: {
      Point foot = Along(h, s.weapon + 180, 4), top = Along(h, s.weapon, 8);
      ThickLine(c, foot, top, kShadow);
      c.Ellipse(static_cast<float>(top.x) + 1.0f, static_cast<float>(top.y), 2.2f, 2.2f, kLight);
      break;
    }
  }
  return Finish(c, s);
}

Canvas Tinted(const Canvas& c, Rgba tint) {
  Canvas out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      Rgba p = c.At(x, y);
      // The product is formed as int before dividing, so it cannot overflow a byte; 222 under a
      // tint of 200 gives 174. Alpha comes from the source alone, which keeps clear pixels clear
      // and ignores the tint's own alpha.
      out.Set(x, y, {static_cast<std::uint8_t>(p.r * tint.r / 255), static_cast<std::uint8_t>(p.g * tint.g / 255),
                     static_cast<std::uint8_t>(p.b * tint.b / 255), p.a});
    }
  return out;
}

}  // namespace art::body
