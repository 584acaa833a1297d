/*
 * Turns hits into health changes, bar updates and a one-time death for fighters and walls. Damage
 * applies a hit on the spot or, on a networked host, sends it out so that it comes back through
 * DamegeClientRpc; both ways end in Apply. When health reaches 0, Apply calls Dead, which reports
 * a fighter to the SpawnManager and schedules its removal, or passes a wall on to WallFell, where
 * the GameManager learns who won or lost.
 */
#include "battle/Health.h"

#include <algorithm>

#include <spdlog/fmt/fmt.h>

#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/PixelMonster.h"
#include "battle/PlayerState.h"
#include "battle/SpawnManager.h"
#include "core/AudioManager.h"
#include "engine/Routine.h"
#include "engine/SceneLocal.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

constexpr float kRemovalDelay = 2.0f;  // seconds a fallen fighter stays on the field

bool IsMul() { return GameManager::instance && GameManager::instance->IsGameTypeMul(); }

}  // namespace

Health::Links::Links()
    : isHost(engine::UnsetLink<bool()>("Health::links().isHost (the networked game)")),
      sendDamage(engine::UnsetLink<void(Health&, float)>("Health::links().sendDamage (the networked game)")),
      despawn(engine::UnsetLink<void(engine::GameObject&)>("Health::links().despawn (the networked game)")) {}

Health::Links& Health::links() { return engine::SceneLocal<Links>(); }

void Health::Awake() {
  // Handles that are already set are kept; the lookup fills the gaps only. A wall skips the
  // PlayerState lookup, since Dead takes a set playerState as the sign of a fighter to report and
  // remove.
  if (!pm) pm = GetComponent<Pelmar::CreatureRig::PixelMonster>();
  if (!playerState && !isWall) playerState = GetComponent<PlayerState>();
  if (!slider) slider = GetComponent<engine::HealthBar>();
}

void Health::init() {
  currentTime = 0.0f;
  healthamount = MaxHealthAmount;
  isDead = false;
  Redraw();
  ShowBar(isWall);
}

void Health::ChangeMaxHealth(float a) {
  MaxHealthAmount = a;
  init();
}

void Health::Redraw() {
  // A maximum of 0 would divide by zero, so the bar is drawn empty instead.
  if (engine::HealthBar* bar = slider.get()) bar->SetFill(MaxHealthAmount > 0.0f ? healthamount / MaxHealthAmount : 0.0f);
  if (engine::ui::Text* text = amountTxt.get()) text->text = fmt::format("{}", healthamount);
}

void Health::ShowBar(bool shown) {
  if (engine::HealthBar* bar = slider.get()) bar->SetEnabled(shown);
}

void Health::Damage(float amount) {
  if (!IsMul()) {
    Apply(amount);
  } else if (links().isHost()) {
    links().sendDamage(*this, amount);
  }
}

void Health::Apply(float amount) {
  // Healing is a negative amount, so both bounds matter: with a maximum of 10 and 3 left, a hit of
  // 5 gives 0 and a heal of 10 gives 10, not 13. The clamp returns exactly 0 for a fatal hit,
  // which is why the plain comparison below is reliable.
  healthamount = std::clamp(healthamount - amount, 0.0f, MaxHealthAmount);
  Redraw();
  if (healthamount != 0.0f) {
    if (Pelmar::CreatureRig::PixelMonster* body = pm.get()) body->InjuredFront();
  } else {
    Dead();
  }
  currentTime = visibleTime;
  ShowBar(true);
}

void Health::Update() {
  if (isWall) return;
  if (currentTime <= 0.0f) return;
  currentTime = std::clamp(currentTime - engine::Time::deltaTime(), 0.0f, visibleTime);
  if (currentTime <= 0.0f) ShowBar(false);
}

void Health::Dead() {
  if (isDead) return;
  // Set before anything is told of the death: a later hit at 0 health comes through Apply again
  // and must not report or remove the fighter twice.
  isDead = true;
  if (Pelmar::CreatureRig::PixelMonster* body = pm.get()) body->IsDead(true);
  if (PlayerState* state = playerState.get()) {
    state->ChangeState();
    if (SpawnManager* registry = SpawnManager::Instance) {
      if (state->isPlayer)
        registry->PlayerDied(customizeCraracter.get());
      else
        registry->EnemyDied(customizeCraracter.get());
    }
    // A networked client removes nothing itself; the removal is left to the host's routine.
    if (!IsMul())
      engine::Destroy(&gameObject(), kRemovalDelay);
    else if (links().isHost())
      StartCoroutine(RemoveFromNetwork());
  }
  if (isWall) WallFell();
}

engine::Routine Health::RemoveFromNetwork() {
  co_await engine::WaitForSeconds{kRemovalDelay};
  // The despawn link takes the object itself, so it has to run before the object is destroyed.
  links().despawn(gameObject());
  engine::Destroy(&gameObject());
}

void Health::SetCustermizeChr(CustomizeCraracter* ch) { customizeCraracter = ch; }

void Health::WallFell() {
  if (AudioManager::instance) AudioManager::instance->play("wall");
  if (engine::GameObject* fx = wallDestroyParticle.get()) fx->SetActive(true);
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const bool mul = gm->IsGameTypeMul();
  // The link is asked in a networked battle only, because an unset one logs an error.
  const bool host = mul && links().isHost();
  // Whose wall fell, seen from this device: outside a networked battle the player's wall gets the
  // second chance; in one, the host's wall is the player side's on both devices.
  if (!isenemyWall) {
    if (!mul)
      gm->LoseBattleWave();
    else if (host)
      gm->LoseBattle();
    else
      gm->WinBattle();
  } else {
    if (!mul || host)
      gm->WinBattle();
    else
      gm->LoseBattle();
  }
}
