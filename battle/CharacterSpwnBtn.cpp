/*
 * Turns a press into one deployed unit paid with battle mana, then holds the button back for a
 * cooldown. The press sets waitTime and the per-frame update drains it; once it is at zero,
 * pressability follows the mana. Availability is a separate matter: it comes from the progress
 * store and shows or hides the whole object.
 */
#include "battle/CharacterSpwnBtn.h"

#include <algorithm>
#include <spdlog/fmt/fmt.h>

#include "battle/GameManager.h"
#include "battle/MPManager.h"
#include "battle/SpawnManager.h"
#include "core/LanguageManager.h"
#include "core/SaveSerial.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

// A 10 second base at skill level 50 gives 10 - 2 = 8 seconds; level 250 would bring it to zero.
float CharacterSpwnBtn::CoolDown(float waitTimeInit, int skillLevel) {
  return waitTimeInit + waitTimeInit * static_cast<float>(skillLevel) * -4.0f / 1000.0f;
}

void CharacterSpwnBtn::BtnClick() {
  if (!isUnlock) return;
  MPManager* mana = MPManager::instance;
  SpawnManager* spawner = SpawnManager::Instance;
  if (!mana || !spawner) return;  // no battle on this screen: nothing to pay or deploy with
  // Payment is the last check, so a missing spawner costs no mana.
  if (!mana->GetMpAndRemove(Price)) return;
  const int level = SpawnManager::GetLevel(characterType);
  if (GameManager::instance && GameManager::instance->IsGameTypeMul())
    spawner->SpawnMul(characterType, false, level);
  else
    spawner->Spawn(characterType, false, level);
  const int skill = SaveSerial::Instance ? SaveSerial::Instance->GetSkillLevel(SkillKind::UnitCoolDown) : 0;
  // Both take the same value, so the fill ratio in waitImageUpdate() starts from 1 and its divisor
  // is positive while a cooldown runs.
  waitTime = waitTimeWithSkill = CoolDown(waitTimeInit, skill);
  // Called at once so that the button locks within the press instead of at the next Update().
  waitImageUpdate();
}

void CharacterSpwnBtn::CheckUnlock() {
  isUnlock = SaveSerial::Instance && SaveSerial::Instance->GetCharacterUnlock(characterType);
  gameObject().SetActive(isUnlock);
}

void CharacterSpwnBtn::init(engine::Object*) { CheckUnlock(); }

void CharacterSpwnBtn::SetInitState() {
  if (engine::ui::Button* b = button.get()) b->interactable = false;
  if (engine::ui::Image* i = waitImage.get()) i->SetFillAmount(0);
  waitTime = 0;
}

void CharacterSpwnBtn::checkAvailable() {
  const bool covered = MPManager::instance && MPManager::instance->currentMP >= static_cast<float>(Price);
  if (engine::ui::Button* b = button.get()) b->interactable = covered;
}

void CharacterSpwnBtn::waitImageUpdate() {
  if (waitTime <= 0) {
    checkAvailable();
    return;
  }
  // The clamp ends the cooldown on exactly 0, so the overlay is drawn empty. The button stays
  // locked in that call and follows the mana from the next one.
  waitTime = std::clamp(waitTime - engine::Time::deltaTime(), 0.0f, waitTimeWithSkill);
  if (engine::ui::Image* i = waitImage.get()) i->SetFillAmount(waitTime / waitTimeWithSkill);
  if (engine::ui::Button* b = button.get()) b->interactable = false;
}

void CharacterSpwnBtn::Awake() {
  CheckUnlock();
  if (button) whileAlive().Add(button->onClick, [this] { BtnClick(); });
  SetInitState();
  awake_ = true;
  if (engine::ui::Text* t = costText.get()) {
    std::string pattern = LanguageManager::Instance ? LanguageManager::Instance->getText("{0} MP") : "{0} MP";
    // The pattern is translated text, so a bad placeholder shows up only at run time; the English
    // form then stands in. A price of 30 reads "30 MP".
    try {
      t->text = fmt::format(fmt::runtime(pattern), Price);
    } catch (const fmt::format_error&) {
      t->text = fmt::format("{0} MP", Price);
    }
  }
  if (gameObject().activeInHierarchy()) {
    StartCoroutine(WaitForStore());
  } else if (SaveSerial::Instance) {
    Subscribe(*SaveSerial::Instance);
  }
}

void CharacterSpwnBtn::OnEnable() {
  if (awake_) SetInitState();  // enabled again: a running cooldown is cancelled
}

void CharacterSpwnBtn::Update() { waitImageUpdate(); }

engine::Routine CharacterSpwnBtn::WaitForStore() {
  Subscribe(co_await engine::WaitForInstance(SaveSerial::Instance));
}

void CharacterSpwnBtn::Subscribe(SaveSerial& store) {
  // Held for the component's life and not just while it is enabled, so a button hidden by
  // CheckUnlock() still hears the wave change that can show it again.
  whileAlive().Add(store.ChangedWaveNumber, [this](engine::Object* sender) { init(sender); });
}
