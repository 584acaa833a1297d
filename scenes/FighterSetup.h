#pragma once
// The fighter of every battle as scene data: one template carrying the rig with its two bodies
// (the human body dressed by tinted parts and the giant's body), and the held weapons.
#include "art/Art.h"
#include "engine/Template.h"

namespace scenes {

/// How much taller the giant's body stands than the human body.
inline constexpr float kGiantScale = 1.4f;

/// The fighter: a root "Fighter" with the rig (Pelmar::FigureRig::PixelCharacter), its mover and
/// its behaviour; body [0] "HumanBody" (animator, event relay, the part renderers, a weapon slot
/// "WeaponSlot" holding the "MUZZLE" marker and a sword); body [1] "GiantBody" (its own parts and
/// club); a hidden "AbilityParticle" sparkle. Both bodies play FigureController and relay their
/// attack frame to the behaviour; its health with a bar and its set-up (scenes/LookSetup.h). The
/// kind, set right after creation, keeps one body.
const engine::ObjectTemplate& FighterTemplate();
/// A held weapon: one renderer that draws the strips of the body it is held by.
const engine::ObjectTemplate& WeaponTemplate(art::Weapon weapon);

}  // namespace scenes
