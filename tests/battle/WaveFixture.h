#pragma once
// The wave battle of the start scene with its enemy waves and the player's wall laid out by
// level, not yet started.
#include "battle/EnemySpawn.h"
#include "battle/SpawnFixture.h"
#include "battle/WallManager.h"
#include "engine/UI.h"
#include "scenes/WaveSetup.h"

namespace wgtest {

class WaveTest : public SpawnTest {
 protected:
  /// The scene at wave `wave` with wall level `wallLevel`; frames last `frameSeconds`.
  GameManager& OpenWave(int wave = 1, int wallLevel = 1, float frameSeconds = 1.0f / 60.0f) {
    h.reset();
    ends.clear();
    StartBattleScene(
        [](engine::World& w) {
          scenes::BuildLocale(w);
          scenes::BuildLoadingScreen(w);
          scenes::BuildBattleController(w);
          w.CreateObject("Wallet")->AddComponent<CoinManager>();
          SpawnManager* spawn = scenes::BuildSpawning(w);
          scenes::BuildPlayerWallLevels(*spawn);
          engine::GameObject* canvas = engine::ui::CreateWidget(w, "Menu", nullptr);
          canvas->AddComponent<engine::ui::Canvas>();
          scenes::BuildWaves(w, canvas);
        },
        frameSeconds);
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
    while (SaveSerial::Instance->GetWallLevel() < wallLevel) SaveSerial::Instance->AddWallLevel();
    Waves().init();  // the wave as the scene would have computed it for this stored level
    GameManager::instance->BattleEnd.Subscribe([this](engine::Object*, bool won) { ends.push_back(won); });
    output.ClearPlays();
    return *GameManager::instance;
  }

  /// Makes the player's wall outlast any wave, so that a test watches the spawning alone while the
  /// monsters march and strike.
  static void HoldTheWall() {
    WallHealth().ChangeMaxHealth(1e9f);
    WallHealth().IncreseHeathToMaxHealth();
  }

  static EnemySpawn& Waves() { return *EnemySpawn::Instance; }
  static WallManager& Wall() { return *WallManager::Instance; }
  static Health& WallHealth() { return *Registry().GetWall(); }
  /// The living monsters on the field.
  static std::size_t Monsters() { return Registry().enemies.size(); }
};

}  // namespace wgtest
