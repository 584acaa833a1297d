/*
 * Dresses and runs a fighter's rig. Setting the kind or hero keeps one of two bodies, destroys the
 * other and takes the weapon slot along, so later animator, pose and weapon calls reach the kept
 * body. Speed buffs change the animator and the mover together, damage buffs change a factor read
 * whenever damage is asked for, and both share one counter that drives the particle. Blinking runs
 * on its own timer each frame.
 */
#include "battle/PixelCharacter.h"

#include <algorithm>

#include "battle/CharacterManager.h"
#include "battle/GameManager.h"
#include "battle/MonsterFlyingController.h"
#include "core/AudioManager.h"
#include "core/SaveSerial.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace Pelmar::FigureRig {

using CreatureRig::MonsterFlyingController;

namespace {

constexpr float kShortestBlink = 0.1f;  // a blink timer is never drawn shorter

/// The attack sound of each kind, by kind value.
constexpr std::array<const char*, 10> kSounds{"sword", "arrow", "sword", "arrow", "sword",
                                              "slime", "mimic", "spider", "bat", "zombie"};

/// Whether `o` is `root` or lies below it.
bool IsWithin(const engine::GameObject* o, const engine::GameObject* root) {
  // Climbs the parent chain from `o`, so a null `o` gives false.
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

void Tint(const PixelCharacter::Renderer& r, const Material& m) {
  if (engine::SpriteRenderer* s = r.get()) s->color = m.color;
}

}  // namespace

void PixelCharacter::Awake() { monsterFlyingController = GetComponent<MonsterFlyingController>(); }

void PixelCharacter::Start() { RedrawBlinkTimer(); }

void PixelCharacter::RedrawBlinkTimer() {
  blinkTimer = std::max(kShortestBlink, engine::Random::Range(blinkInterval.x, blinkInterval.y));
}

void PixelCharacter::Update() {
  blinkTimer -= engine::Time::deltaTime();
  if (blinkTimer > 0.0f) return;
  // Redrawn even when no blink follows, so the timer keeps cycling while the face or isBlink holds
  // the blink back.
  RedrawBlinkTimer();
  const bool eyesOpen = _expression == ExpressionType::Normal || _expression == ExpressionType::Shy;
  if (eyesOpen && isBlink)
    if (engine::Animator* a = animator.get()) a->SetTrigger("Blink");
}

void PixelCharacter::HideWeaponSlot() {
  if (weaponSlot) weaponSlot->SetActive(false);
}

void PixelCharacter::ChangeCharacterType(CharacterType characterType, bool isEnemy) {
  type = characterType;
  // In a networked battle an enemy is dressed like a player's unit, so this test comes before the
  // choice of body.
  const bool mul = GameManager::instance && GameManager::instance->IsGameTypeMul();
  if (isEnemy && !mul) {
    isBlink = false;
    // The look goes on before SetAnimater(1), which takes whatever animators[1] holds at that
    // moment.
    if (CharacterManager::Instance)
      if (const HeroData* look = CharacterManager::Instance->GetHeroData(characterType)) look->SetAnimator(*this);
    SetAnimater(1);
    HideWeaponSlot();  // the kept body's: a monster shows no weapon, though it shoots from its muzzle
  } else {
    isBlink = true;
    SetAnimater(characterType == CharacterType::Gaint ? 1 : 0);
  }
  // The pose is sent after the body is chosen, because AttackAction writes to the current
  // animator. Kinds not listed keep the stored pose.
  switch (characterType) {
    case CharacterType::Sword: AttackAction(AttackActionType::Swipe); break;
    case CharacterType::Archer: AttackAction(AttackActionType::Bow); break;
    case CharacterType::Spear: AttackAction(AttackActionType::Stab); break;
    case CharacterType::Witch: AttackAction(AttackActionType::Point); break;
    case CharacterType::Gaint:
      AttackAction(AttackActionType::Swipe);
      isBlink = false;
      break;
    default: break;
  }
}

void PixelCharacter::ChangeCharacterType(HeroManager::HeroTypes characterType) {
  isBlink = false;
  if (HeroManager::Instance)
    if (const HeroData* look = HeroManager::Instance->GetHeroData(characterType)) look->SetAnimator(*this);
  SetAnimater(1);
  // Has to follow SetAnimater, which may just have replaced weaponSlot with the kept body's own.
  HideWeaponSlot();
}

void PixelCharacter::SetAnimater(int index) {
  // Any index other than 1 counts as 0.
  const std::size_t kept = index == 1 ? 1 : 0;
  animator = animators[kept];
  if (engine::Animator* a = animator.get()) a->gameObject().SetActive(true);
  engine::GameObject* dropped = nullptr;
  if (engine::Animator* other = animators[1 - kept].get()) {
    dropped = &other->gameObject();
    engine::Destroy(dropped);
  }
  // Cleared so that the rig no longer refers to the destroyed body. The choice is final for that
  // body: asking for its index later finds no animator there unless a look has filled the entry
  // again.
  animators[1 - kept] = nullptr;
  // The weapon goes with the body: the slot becomes the kept body's own; a slot that went with
  // the dropped body is gone.
  engine::GameObject* keptBody = animator ? &animator->gameObject() : nullptr;
  // A slot outside both bodies survives: it is dropped only if the kept body has none and the old
  // slot lay within the destroyed one.
  if (engine::GameObject* own = keptBody ? keptBody->Find("WeaponSlot") : nullptr) weaponSlot = own;
  else if (dropped && IsWithin(weaponSlot.get(), dropped)) weaponSlot = nullptr;
}

int PixelCharacter::GetDamage() const {
  // With damage 15 and factor 0.5 the product 7.5 gives 7.
  return static_cast<int>(damageAbility * static_cast<float>(damage));
}

int PixelCharacter::GetDamageWithSkill() const {
  const int level = SaveSerial::Instance ? SaveSerial::Instance->GetSkillLevel(SkillKind::DamageInc) : 0;
  const auto base = static_cast<float>(damage);
  // Truncated once, after the factor: damage 15 at level 10 gains 0.6, and factor 2 makes 31.2, so
  // 31. Truncating the bonus first would give 30. Without a save the level is 0 and the result
  // equals GetDamage.
  return static_cast<int>(damageAbility * (base + base * 4.0f * static_cast<float>(level) / 1000.0f));
}

void PixelCharacter::PlaySound() const {
  const auto kind = static_cast<std::size_t>(type);
  // The size check keeps a kind beyond the table silent instead of reading past its end.
  if (kind < kSounds.size() && AudioManager::instance) AudioManager::instance->play(kSounds[kind]);
}

// Both speeds are set outright, not multiplied onto the current ones, so repeating a buff does not
// compound it. The mover works from its unbuffed speed: 2 becomes 4 when raised and 1 when
// lowered.
void PixelCharacter::SetSpeed(float animatorSpeed, void (MonsterFlyingController::*mover)()) {
  if (engine::Animator* a = animator.get()) a->speed = animatorSpeed;
  if (MonsterFlyingController* m = monsterFlyingController.get()) (m->*mover)();
}

void PixelCharacter::CountBuff(int change) {
  // With a speed and a damage buff on, the count is 2; ending one leaves 1 and the particle stays.
  // The floor at 0 absorbs a return to normal that had no buff before it.
  activeAbility = std::max(0, activeAbility + change);
  if (abilityParticle) abilityParticle->SetActive(activeAbility > 0);
}

void PixelCharacter::inCreaseSpeed() {
  SetSpeed(2.0f, &MonsterFlyingController::increseMaxSpeed);
  CountBuff(+1);
}

void PixelCharacter::decreseSpeed() {
  SetSpeed(0.5f, &MonsterFlyingController::decreaseMaxSpeed);
  CountBuff(+1);
}

void PixelCharacter::setNormalSpeed() {
  SetSpeed(1.0f, &MonsterFlyingController::setNormalMaxSpeed);
  CountBuff(-1);
}

void PixelCharacter::inCreaseDamage() {
  damageAbility = 2.0f;
  CountBuff(+1);
}

void PixelCharacter::decreseDamage() {
  damageAbility = 0.5f;
  CountBuff(+1);
}

void PixelCharacter::setNormalDamage() {
  damageAbility = 1.0f;
  CountBuff(-1);
}

void PixelCharacter::AddWeapon(const engine::ObjectTemplate& weaponTemplate, bool clearOld) {
  // Clearing comes before the template check, so an empty template with `clearOld` just empties
  // the hand.
  if (clearOld) ClearWeapon();
  if (!weaponTemplate || !weaponSlot) return;
  engine::GameObject* weapon = weaponTemplate.InstantiateUnder(weaponSlot.get());
  weapon->transform().SetLocalPosition({0, 0, 0});
  weapon->transform().SetLocalRotation(0.0f);
}

void PixelCharacter::ClearWeapon() {
  if (!weaponSlot) return;
  for (engine::GameObject* child : weaponSlot->children())
    if (child->name() != "MUZZLE") engine::Destroy(child);
}

engine::GameObject* PixelCharacter::Muzzle() const {
  engine::GameObject* muzzle = weaponSlot ? weaponSlot->Find("MUZZLE") : nullptr;
  // A marker already due for destruction counts as missing, so no shot starts from it.
  return muzzle && !muzzle->pendingDestroy() ? muzzle : nullptr;
}

engine::GameObject* PixelCharacter::Weapon() const {
  if (!weaponSlot) return nullptr;
  for (engine::GameObject* child : weaponSlot->children())
    if (child->name() != "MUZZLE" && !child->pendingDestroy()) return child;
  return nullptr;
}

void PixelCharacter::HatMaterial(const Material& m) { Tint(hat, m); }

void PixelCharacter::HairMaterial(const Material& m) {
  if (!hair || !hairClipped) return;
  Tint(hair, m);
  Tint(hairClipped, m);
}

void PixelCharacter::ClothMaterial(const Material& m) { Tint(cloth, m); }

void PixelCharacter::PantsMaterial(const Material& m) {
  Tint(pants, m);
  Tint(skirt, m);
}

void PixelCharacter::SocksMaterial(const Material& m) { Tint(socks, m); }
void PixelCharacter::ShoesMaterial(const Material& m) { Tint(shoes, m); }
void PixelCharacter::BackMaterial(const Material& m) { Tint(back, m); }

void PixelCharacter::AttackAction(AttackActionType value) {
  // Kept even without an animator. The enum's numbers are what the controller receives, Bow as 2,
  // so renumbering them would change the poses.
  attackAction = value;
  if (engine::Animator* a = animator.get()) a->SetInteger("AttackAction", static_cast<int>(value));
}

}  // namespace Pelmar::FigureRig
