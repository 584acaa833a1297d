#pragma once
// The rig of every fighter: body, kind, weapon, damage, sounds and the buffs of abilities.
#include <array>

#include "battle/Material.h"
#include "battle/PixelMonster.h"
#include "battle/HeroManager.h"
#include "core/FighterKind.h"
#include "engine/Math.h"
#include "engine/render/SpriteRenderer.h"

class PlayerState;
namespace Pelmar::CreatureRig {
class MonsterFlyingController;
}

namespace Pelmar::FigureRig {

/// The rig of every fighter. It holds two bodies and keeps one once the kind is set: [0] the
/// human body dressed by the part materials, [1] the giant's body or a monster or hero body
/// swapped in from a look asset.
class PixelCharacter : public CreatureRig::PixelMonster {
 public:
  /// The ten kinds of fighter: the player's five unit types, then the five monster kinds.
  using CharacterType = FighterKind;
  /// The attack poses of the human body.
  enum class AttackActionType : int { Swipe = 0, Stab = 1, Bow = 2, Summon = 3, Point = 4 };
  /// The faces of the human body.
  enum class ExpressionType : int { Normal = 0, Injured = 1, Dead = 2, Shocked = 3, Happy = 4, Sad = 5, Shy = 6, Sick = 7, CatFace = 8 };
  using Renderer = engine::Handle<engine::SpriteRenderer>;

  std::array<engine::Handle<engine::Animator>, 2> animators;  // [0] human body, [1] giant or swapped-in body
  engine::Handle<CreatureRig::MonsterFlyingController> monsterFlyingController;  // the mover, found on creation
  Renderer hat, hair, hairClipped, eye, eyeBase, facewear, cloth, skirt, pants, socks, shoes, back, expression,
      body;                                              // the human body's parts
  engine::Handle<engine::GameObject> weaponSlot;       // parent of the held weapon and of "MUZZLE"
  float damageAbility = 1.0f;                          // damage factor of the damage abilities
  engine::Handle<engine::GameObject> abilityParticle;  // shown while any ability buff is on
  engine::Handle<PlayerState> playerState;             // the behaviour; hears swapped-in attack frames
  int activeAbility = 0;                               // ability buffs on the fighter now, never below 0
  ExpressionType _expression = ExpressionType::Normal; // the face shown
  AttackActionType attackAction = AttackActionType::Swipe;  // the attack pose
  CharacterType type = CharacterType::Sword;           // the fighter's kind
  bool isBlink = false;                                // the idle blink runs
  int damage = 0;                                      // base damage of one hit
  engine::Vec2 blinkInterval{0.5f, 5.0f};              // shortest and longest seconds between blinks
  float blinkTimer = 0.0f;                             // seconds to the next blink

  /// Sets the kind and keeps its body: an enemy outside a networked battle gets a monster look
  /// of its kind (no weapon, no blink); everyone else the human body, the giant its own body.
  /// Kinds 0 to 4 also take their attack pose.
  void ChangeCharacterType(CharacterType characterType, bool isEnemy);
  /// Gives the rig the hero's body (no weapon, no blink); the kind stays as it was.
  void ChangeCharacterType(HeroManager::HeroTypes characterType);
  /// Keeps body `index` (0 or 1) as the animator and destroys the other; the weapon slot becomes
  /// the kept body's "WeaponSlot" (none when the slot went with the other body).
  void SetAnimater(int index);

  CharacterType GetCharacterType() const { return type; }
  void SetDamage(int e) { damage = e; }
  /// The damage of one hit: the base times the ability factor, truncated.
  int GetDamage() const;
  /// As GetDamage, with the damage skill's bonus (4 thousandths of the base per level) added to
  /// the base before the factor.
  int GetDamageWithSkill() const;
  /// Plays the kind's attack sound.
  void PlaySound() const;

  // Ability buffs: each increase or decrease counts one buff on, each return to normal one off.
  void inCreaseSpeed();
  void decreseSpeed();
  void setNormalSpeed();
  void inCreaseDamage();
  void decreseDamage();
  void setNormalDamage();

  /// Puts a new weapon in the slot (after clearing the old one when `clearOld`).
  void AddWeapon(const engine::ObjectTemplate& weaponTemplate, bool clearOld);
  /// Destroys every weapon in the slot; the "MUZZLE" marker stays.
  void ClearWeapon();
  /// The "MUZZLE" marker in the weapon slot, where shots leave from, or nullptr.
  engine::GameObject* Muzzle() const;
  /// The held weapon, or nullptr.
  engine::GameObject* Weapon() const;

  // Part materials; a missing renderer is skipped.
  void HatMaterial(const Material& m);
  /// Sets hair and clipped hair, only when both exist.
  void HairMaterial(const Material& m);
  void ClothMaterial(const Material& m);
  /// Sets the pants and then the skirt.
  void PantsMaterial(const Material& m);
  void SocksMaterial(const Material& m);
  void ShoesMaterial(const Material& m);
  void BackMaterial(const Material& m);

  AttackActionType AttackAction() const { return attackAction; }
  /// Stores the pose and sends it as "AttackAction".
  void AttackAction(AttackActionType value);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void SetSpeed(float animatorSpeed, void (CreatureRig::MonsterFlyingController::*mover)());
  void CountBuff(int change);
  void HideWeaponSlot();
  void RedrawBlinkTimer();
};

}  // namespace Pelmar::FigureRig
