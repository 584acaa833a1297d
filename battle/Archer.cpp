/*
 * Runs a wall archer as a slow polling loop. Each look asks the registry for the nearest opponent,
 * stores it as the target and hands the mover a yes or no with a point. The release of a shot
 * comes separately and uses the stored target, without searching again.
 */
#include "battle/Archer.h"

#include "battle/CustomizeCraracter.h"
#include "battle/Health.h"
#include "battle/MonsterFlyingController.h"
#include "battle/PixelCharacter.h"
#include "battle/ProjectileLauncher.h"
#include "battle/SpawnManager.h"
#include "engine/GameObject.h"

using Pelmar::CreatureRig::MonsterFlyingController;
using Pelmar::CreatureRig::ProjectileLauncher;
using Pelmar::FigureRig::PixelCharacter;

void Archer::Awake() { FindParts(); }

void Archer::Start() {
  FindParts();
  if (MonsterFlyingController* mover = controllerFlying.get()) mover->setArcher(this);
}

// Runs in both Awake and Start and fills only empty handles: parts assigned beforehand stay, and
// one missing at Awake gets a second chance.
void Archer::FindParts() {
  if (!pixelCharacter) pixelCharacter = GetComponent<PixelCharacter>();
  if (!controllerFlying) controllerFlying = GetComponent<MonsterFlyingController>();
  if (!projectileLauncher) projectileLauncher = GetComponent<ProjectileLauncher>();
  if (!character) character = GetComponent<CustomizeCraracter>();
}

void Archer::SetLevel(int i) {
  // The last argument is the opposite of `isPlayer`, so the side must be set before the level.
  if (CustomizeCraracter* c = character.get()) c->SetCharacterType(PixelCharacter::CharacterType::Archer, i, !isPlayer);
}

void Archer::ActivateCheck() {
  isStartAttack = false;
  // Waking an archer again keeps the running loop and its rhythm; a second loop would double the
  // looks.
  if (!co.IsRunning()) co = StartCoroutine(CheckLoop());
}

engine::Routine Archer::CheckLoop() {
  isStartAttack = false;
  co_await engine::WaitForInstance(SpawnManager::Instance);
  for (;;) {
    Check();
    co_await engine::WaitForSeconds{kCheckSeconds};
  }
}

void Archer::Check() {
  const SpawnManager* registry = SpawnManager::Instance;
  if (!registry) return;
  const engine::Vec2 own = transform().position().xy();
  Health* target = registry->GetNearestPlayer(isPlayer, gameObject());
  // Clearing the target makes a release still to come do nothing; the archer's own position merely
  // fills the point argument.
  if (!target) {
    enemy = nullptr;
    Attack(false, own);
    return;
  }
  // The target is stored even when out of range. The limit is inclusive: with the default 7.0, a
  // distance of 7.0 shoots and 7.1 does not.
  enemy = target;
  const engine::Vec2 at = target->transform().position().xy();
  Attack(engine::Vec2::Distance(at, own) <= offsetHigh, at);
}

void Archer::Attack(bool inputAttack, engine::Vec2 position) {
  if (MonsterFlyingController* mover = controllerFlying.get()) mover->setInputAttack(inputAttack, position);
  isAttck = inputAttack;
}

void Archer::AttackAnimation() {
  Health* target = enemy.get();
  // The target can vanish between the look and the release; then neither sound nor arrow follows.
  if (!target) return;
  if (const PixelCharacter* rig = pixelCharacter.get()) rig->PlaySound();
  if (ProjectileLauncher* launcher = projectileLauncher.get()) launcher->Launch(*target, kArrowDamage);
}
