/*
 * Play hides the connection screen and starts the coroutine Count, which steps the number and then
 * hands over to the battle controller; the handle in running_ is how a second Play knows to
 * return.
 */
#include "scenes/Countdown321.h"

#include "battle/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace scenes {

void Countdown321::Play() {
  if (IsRunning()) return;
  // A missing screen is logged, yet the count goes on.
  if (engine::GameObject* connection = world().FindObject(kConnectionScreen)) connection->SetActive(false);
  else engine::Debug::LogError("Countdown: no \"{}\" to hide", kConnectionScreen);
  running_ = StartCoroutine(Count());
}

engine::Routine Countdown321::Count() {
  if (panel) panel->SetActive(true);
  for (const char* n : {"3", "2", "1"}) {
    if (number) number->text = n;
    co_await engine::WaitForSecondsRealtime{1.0};
  }
  if (panel) panel->SetActive(false);
  if (GameManager::instance) GameManager::instance->BattleBtnClick();
  else engine::Debug::LogError("Countdown: no battle controller to start");
}

}  // namespace scenes
