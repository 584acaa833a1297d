#include "scenes/LeaderboardSetup.h"

#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/Widgets.h"

namespace scenes {

engine::GameObject* BuildLeaderboard(engine::World& w, engine::GameObject* canvas, engine::ui::Button& opener) {
  engine::GameObject* panel = engine::ui::CreateWidget(w, "Leaderboard", canvas);
  panel->SetActive(false);
  opener.onClick.AddListener([] { engine::Debug::LogError("Leaderboard: the leaderboard screen is not built"); });
  return panel;
}

}  // namespace scenes
