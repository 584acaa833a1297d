/*
 * Turns a click into a pack of spawned units, followed by a cooldown. Start records how many units
 * were brought, BtnClick spawns and books the pack out of InvadeManager, and Step, run by Update
 * and after a pack, drives the overlay and the button. The units left are read from InvadeManager
 * each time, not stored here.
 */
#include "economy/InvadeSpwnBtn.h"

#include <algorithm>
#include <spdlog/fmt/fmt.h>

#include "battle/SpawnManager.h"
#include "economy/InvadeManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {

constexpr int kPack = 5;  // units are deployed five at a time

}  // namespace

void InvadeSpwnBtn::BtnClick() {
  if (InvadeManager::GetTroopCount(characterType) > 0) {
    SpawnManager* spawner = SpawnManager::Instance;
    InvadeManager* troop = InvadeManager::Instance;
    if (!spawner || !troop) {
      engine::Debug::LogError("InvadeSpwnBtn: no {} to deploy the troop with", !spawner ? "fighter registry" : "invade manager");
      return;
    }
    const int level = SpawnManager::GetLevel(characterType);
    for (int i = 0; i < kPack; ++i) spawner->Spawn(characterType, false, level);
    troop->RemoveTroop(characterType);
    waitTime = waitTimeInit;
    // Running a step at once disables the button within this click instead of at the next Update.
    Step();
  }
  DrawCount();
}

void InvadeSpwnBtn::Start() {
  if (engine::ui::Button* b = button.get()) b->interactable = false;
  if (engine::ui::Image* i = waitImage.get()) i->SetFillAmount(0);
  waitTime = 0;
  // Read once, before this button deploys anything, because DrawCount subtracts the units left
  // from it.
  count = InvadeManager::GetTroopCount(characterType);
  gameObject().SetActive(count > 0);
  DrawCount();
  if (button) whileAlive().Add(button->onClick, [this] { BtnClick(); });
}

void InvadeSpwnBtn::Update() { Step(); }

void InvadeSpwnBtn::Step() {
  engine::ui::Button* b = button.get();
  if (waitTime > 0) {
    waitTime = std::clamp(waitTime - engine::Time::deltaTime(), 0.0f, waitTimeInit);
    // With 1.5 of 3 seconds left the fill is 0.5. The step that reaches zero still disables the
    // button; the next one enables it.
    if (engine::ui::Image* i = waitImage.get()) i->SetFillAmount(waitTimeInit > 0 ? waitTime / waitTimeInit : 0.0f);
    if (b) b->interactable = false;
  } else if (b) {
    b->interactable = InvadeManager::GetTroopCount(characterType) > 0;
  }
}

void InvadeSpwnBtn::DrawCount() {
  if (engine::ui::Text* t = countText.get())
    t->text = fmt::format("{0}/{1}", count - InvadeManager::GetTroopCount(characterType), count);
}
