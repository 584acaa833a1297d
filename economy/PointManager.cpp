/*
 * Draws a map point from its stored colony level and routes clicks by the resulting state. Start
 * derives the point's number, then Subscribe waits for the store and runs init, now and on colony
 * changes. ClickPoint relies on the state that init last set.
 */
#include "economy/PointManager.h"

#include <algorithm>

#include "core/SaveSerial.h"
#include "economy/ColonyManager.h"
#include "economy/TroopManager.h"

bool PointManager::ShownAtWave(int p, int waveLevel) {
  // Point 3 gives 3.6, so it is hidden at wave level 1 (3) and shown from wave level 2 (4).
  return static_cast<float>(p) * 1.2f < static_cast<float>(waveLevel + 2);
}

void PointManager::ClickPoint() {
  if (currentState == State::Finish) {
    if (ColonyManager::Instance) ColonyManager::Instance->ActivePanel(level, coinlevel);
  } else if (TroopManager::Instance) {
    TroopManager::Instance->ActivePanel(level);
  }
}

void PointManager::init() {
  SaveSerial* store = store_.get();
  if (!store) return;
  coinlevel = store->GetPointLevel(level);
  // Any stored level other than zero counts as a colony.
  currentState = coinlevel != 0 ? State::Finish : State::notFinish;
  if (currentState == State::Finish) {
    if (engine::ui::Image* img = house.get()) {
      if (!houses.empty()) {
        // Levels beyond the list reuse the last sprite: with three sprites, level 5 takes index 2.
        int i = std::clamp(coinlevel - 1, 0, static_cast<int>(houses.size()) - 1);
        img->sprite = houses[static_cast<std::size_t>(i)];
      }
      img->gameObject().SetActive(true);
    }
    if (initFlag) initFlag->SetActive(false);
  } else {
    if (initFlag) initFlag->SetActive(true);
    if (engine::ui::Text* t = levelTxt.get()) t->text = std::to_string(level);
    if (engine::ui::Image* img = house.get()) img->gameObject().SetActive(false);
  }
  gameObject().SetActive(ShownAtWave(level, store->GetWaveLevel()));
}

void PointManager::Start() {
  engine::GameObject* parent = gameObject().parent();
  if (parent) {
    const auto& siblings = parent->children();
    // Reordering the children under the parent renumbers the points, and with that changes which
    // stored colony each one reads. The number has to be set before Subscribe, since init looks it
    // up.
    level = static_cast<int>(std::find(siblings.begin(), siblings.end(), &gameObject()) - siblings.begin()) + 1;
  } else {
    level = 1;
  }
  waiting_ = StartCoroutine(Subscribe());
}

engine::Routine PointManager::Subscribe() {
  store_ = &co_await engine::WaitForInstance(SaveSerial::Instance);
  // Followed until the point is first hidden: it is not followed again in this scene.
  whileEnabled().Add(store_->ChangedPointLevel, [this](engine::Object*) { init(); });
  init();
}

void PointManager::OnDisable() { StopCoroutine(waiting_); }
