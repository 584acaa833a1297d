/*
 * Switches a static speed between 1 and 2 and hands it to the engine's time scale; without a label
 * or button the speed still applies.
 */
#include "battle/SpeedManager.h"

#include <spdlog/fmt/fmt.h>

#include "engine/Time.h"

void SpeedManager::ChangeSpeed() {
  speed = speed == 1 ? 2 : 1;
  engine::Time::SetTimeScale(static_cast<float>(speed));
  Draw();
}

void SpeedManager::Start() {
  engine::Time::SetTimeScale(static_cast<float>(speed));
  Draw();
  if (button) whileAlive().Add(button->onClick, [this] { ChangeSpeed(); });
}

void SpeedManager::Draw() {
  if (engine::ui::Text* t = text.get()) t->text = fmt::format("X{0}", speed);
}
