#pragma once
// Shoots a fighter's arrows and magic bolts.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Template.h"

class Health;
namespace Pelmar::FigureRig {
class PixelCharacter;
}

namespace Pelmar::CreatureRig {

/// Shoots at a target from the fighter's muzzle: an arrow for an Archer (aimed to arc onto the
/// target under the world's gravity), a magic bolt for a Witch (straight, with a muzzle flash);
/// other kinds do not shoot. The projectile decides the hit.
class ProjectileLauncher : public engine::Component {
 public:
  std::array<engine::ObjectTemplate, 2> projectileTemplates;  // [0] the arrow, [1] the magic bolt
  engine::ObjectTemplate launchFxTemplate;                    // flash at the muzzle of a bolt
  engine::Handle<engine::GameObject> muzzle;                  // launch point: "MUZZLE" in the rig's weapon slot
  float speed = 8.0f;                                         // launch speed, units per second
  float zPos = -80.0f;                                        // drawing depth of a new projectile
  std::vector<engine::Vec2> muzzlePosition;                   // local muzzle point: [0] arrow, [1] bolt
  engine::Handle<FigureRig::PixelCharacter> fx;               // the shooter's rig: kind and facing
  engine::Handle<engine::GameObject> enemy;                   // the last target

  /// One shot at `e` that deals `damage` when it hits. Nothing without a rig or template, or
  /// for a kind that does not shoot.
  void Launch(Health& e, int damage);
  /// The launch angle in degrees above the horizontal that lands a projectile of `speed` on a
  /// target `d` away under the world's gravity (the lower of the two arcs); 45 when out of reach.
  float CalculateAngle(engine::Vec2 d) const;

  void Awake() override;

 private:
  bool reportedNoMuzzle_ = false;  // the log has heard that this shooter has no muzzle
};

}  // namespace Pelmar::CreatureRig
