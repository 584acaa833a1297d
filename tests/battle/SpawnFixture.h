#pragma once
// The wave battle of the start scene with its fighter registry, the wallet and the player's
// wall, for the tests of spawning and of health.
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/SpawnManager.h"
#include "rewards/DailyEventManager.h"
#include "economy/CoinManager.h"
#include "engine/World.h"
#include "scenes/BattleSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/SpawnSetup.h"

namespace wgtest {

class SpawnTest : public BattleTest {
 protected:
  using Kind = SpawnManager::CharacterType;
  using Mission = DailyEventManager::DailyEvent;

  /// The wave battle at wave `wave`, running, with `enemyCount` monsters to win it; or the invade
  /// battle, which runs from the scene's start without the start button.
  SpawnManager& StartSpawning(int wave = 1, int enemyCount = 0, bool isInvade = false) {
    h.reset();  // one world at a time
    ends.clear();
    StartBattleScene([isInvade](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      scenes::BuildBattleController(w)->isInvade = isInvade;
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
    });
    while (SaveSerial::Instance->GetWaveLevel() < wave) SaveSerial::Instance->AddWaveLevel();
    SpawnManager::links().numOfEnemys = [enemyCount] { return enemyCount; };
    GameManager::instance->BattleEnd.Subscribe([this](engine::Object*, bool won) { ends.push_back(won); });
    if (!isInvade) GameManager::instance->BattleBtnClick();
    output.ClearPlays();
    return *SpawnManager::Instance;
  }

  static SpawnManager& Registry() { return *SpawnManager::Instance; }
  static int Coins() { return SaveSerial::Instance->GetCoin(); }
  static int Count(Mission kind) { return DailyEventManager::GetEventCurrentVal(kind); }
  /// Kills a fighter with one hit of more than its health.
  static void Kill(CustomizeCraracter& c) { c.GetHealth()->Damage(c.GetHealth()->MaxHealthAmount + 1); }

  std::vector<bool> ends;  // the BattleEnd results, in order
};

}  // namespace wgtest
