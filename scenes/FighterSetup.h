#pragma once
// The fighter of every battle as scene data: one template carrying the rig with its two bodies
// (the human body dressed by tinted parts and the giant's body), and the held weapons.
#include <functional>
#include <string>

#include "art/Art.h"
#include "engine/Math.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
}

namespace scenes {

// The field fighters walk on and choose their targets in: the ground band, from the foot of the
// wall at its back down to just above the battle screen's bottom row of controls (whose top
// edge lies at y -3.61), so that no fight goes on in the sky or behind the deploy row.
inline constexpr float kFieldLeft = -9.0f;
inline constexpr float kFieldRight = 9.5f;
inline constexpr float kFieldBottom = -3.45f;
inline constexpr float kFieldTop = -2.6f;
/// The attack bands (near and far edge) of melee and ranged fighters.
inline constexpr engine::Vec2 kMeleeBand{0.5f, 1.0f};
inline constexpr engine::Vec2 kRangedBand{3.0f, 9.0f};

/// How much taller the giant's body stands than the human body.
inline constexpr float kGiantScale = 1.4f;

/// The player side's fighter, which faces right (toward the monsters) when it stands at home: a
/// root "Fighter" with a kinematic physics body, the rig
/// (Pelmar::FigureRig::PixelCharacter), its mover, its behaviour and its projectile launcher; body [0] "HumanBody" (animator, event relay, the part renderers, a weapon slot
/// "WeaponSlot" holding the "MUZZLE" marker and a sword); body [1] "GiantBody" (its own parts and
/// club in a weapon slot with its own "MUZZLE"); a hidden "AbilityParticle" sparkle; the death
/// puff (DeathPuffTemplate) that the rig makes on the death strip's "OnDieFx" event. Both bodies play FigureController and relay their
/// attack frame to the behaviour; its health with a bar and its set-up (scenes/LookSetup.h). The
/// kind, set right after creation, keeps one body.
const engine::ObjectTemplate& FighterTemplate();
/// The enemy side's fighter: the same fighter, facing left (toward the wall) at home.
const engine::ObjectTemplate& EnemyFighterTemplate();
/// A fighter template "name" of the player side (`playerSide`) or the enemy side, walking up to
/// `rightLimit`, dressed in its side's `cloth` (every human kind and the giant), which `more`
/// completes (a networked battle adds its networked parts).
engine::ObjectTemplate FighterTemplateWith(std::string name, bool playerSide, float rightLimit, engine::Color cloth,
                                           std::function<void(engine::GameObject& root)> more);
/// The puff of smoke left where a fighter falls; it clears itself away.
const engine::ObjectTemplate& DeathPuffTemplate();
/// A weapon slot "WeaponSlot" in front of `body`'s parts, holding the "MUZZLE" marker that shots
/// leave from; the rig takes the slot of the body it keeps.
engine::GameObject* AddWeaponSlot(engine::GameObject& body);
/// A held weapon: one renderer that draws the strips of the body it is held by.
const engine::ObjectTemplate& WeaponTemplate(art::Weapon weapon);

}  // namespace scenes
