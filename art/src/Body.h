#pragma once
// The fighter body, drawn part by part for one frame of a pose.
#include <array>

#include "art/Art.h"
#include "art/Canvas.h"

namespace art::body {

constexpr int kFrameW = 48;  // frame size of every fighter strip
constexpr int kFrameH = 32;
constexpr int kCx = 24;      // the body's centre column; the feet stand on the bottom row

/// Where the limbs are in one frame.
struct Stance {
  int bob = 0;                  // body lowered by this many pixels
  int frontFoot = 1, backFoot = -1;  // feet moved forward (+) or back (-)
  int frontLift = 0, backLift = 0;   // feet lifted off the ground
  float arm = 25;               // front arm, degrees: 0 hangs down, 90 points forward, 180 up
  float weapon = 120;           // held weapon, same measure
  float fall = 0;               // the whole body tipped backwards, degrees (death)
  float fade = 1;               // opacity of the frame
};

/// The four frames of a pose of the player's fighters.
std::array<Stance, kPoseFrames> FighterStances(Pose pose);
/// The four frames of a pose of the zombie: arms held forward, a shamble.
std::array<Stance, kPoseFrames> ZombieStances(Pose pose);
/// One part in light greys (ready to be tinted), outlined, tipped and faded as the stance says.
Canvas DrawPart(BodyPart part, const Stance& s);
/// One weapon in the front hand.
Canvas DrawWeapon(Weapon weapon, const Stance& s);
/// `c` multiplied by the tint (outlines stay dark).
Canvas Tinted(const Canvas& c, Rgba tint);

}  // namespace art::body
