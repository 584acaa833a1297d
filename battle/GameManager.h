#pragma once
// The controller of a battle scene: its mode, the battle's start and end, the wall's second
// chance and the scene commands of its buttons.
#include <functional>
#include <optional>
#include <string>

#include "battle/ArcherManager.h"
#include "battle/NetworkPlayerBase.h"
#include "battle/WallManager.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"

namespace platform {
class NetworkManager;
}

/// The battle controller of one battle scene (the wave battle of the start scene, the invade
/// battle, the networked battle); one per scene, not kept across scene loads. Every battle
/// component subscribes to BattleStart and BattleEnd.
class GameManager : public engine::Component {
 public:
  /// Where the battle reaches the wallet, the rewarded videos, the invade troop and the networked
  /// game; the scene's build fills what it needs. Unset links log an error when called.
  struct Links {
    Links();
    /// Pays a won wave's gems through the wallet of the scene.
    std::function<void(int gems)> addGem;
    /// Asks for the rewarded video of the wall's second chance.
    std::function<void()> showWallVideo;
    /// The number of the map point attacked in an invade battle (0 when unset).
    std::function<int()> invadeLevel;
    /// The opponent's player id from the quick-match lobby (none when unset).
    std::function<std::optional<std::string>()> playerInLobby;
    /// This device's client id in the networked game (0 when unset).
    std::function<unsigned long long()> localClientId;
  };
  /// The links of the loaded scene.
  static Links& links();

  /// The controller of the loaded scene; set when it is created.
  static inline GameManager* instance = nullptr;

  bool isInvade = false;                             // the scene is an invade battle
  bool isMul = false;                                // the scene is a networked battle
  engine::Handle<engine::GameObject> buyPanel;       // shown by BuyPanel from wave 5 on
  engine::Handle<WallManager> wallManager;           // handed over at a networked battle's start
  engine::Handle<ArcherManager> archerManager;       // handed over at a networked battle's start
  engine::Event<bool> BattleEnd;                     // a battle ended (true: won)
  engine::Event<> BattleStart;                       // a battle started
  bool btnClick = false;                             // the start button started this battle; cleared by EnableButton
  bool ismenu = true;                                // a menu shows (no battle started from it yet)
  bool isShowBuyPanel = false;                       // flips on every BuyPanel
  bool isStart = false;                              // a battle is running
  engine::Handle<NetworkPlayerBase> networkPlayer;   // this device's networked player
  engine::Handle<platform::NetworkManager> networkManager;  // the networked battle's game; its departures win
  engine::Handle<engine::GameObject> loseUi;         // the second-chance panel
  bool isShowWallFullVideo = false;                  // the second chance was given: the next fall is final
  engine::RoutineHandle co;                          // the second-chance countdown while it runs
  engine::Handle<engine::ui::Text> wallVideoTxt;     // the countdown text of the second-chance panel

  /// The start button: logs "start_battle" with the wave on every press; the first press of a
  /// battle raises BattleStart (its subscribers still see isStart false), then marks it running.
  void BattleBtnClick();
  /// Every device, when the host announces a networked battle: records the opponent, hands the
  /// joining player's archers and wall over, plays the 3-2-1 countdown and counts the PvP
  /// mission. Raises nothing.
  void BattleBtnClickMul();
  /// The battle is won: "win", then by mode the win's analytics, gems, stored wave level and
  /// missions, then BattleEnd(true). Nothing while no battle runs.
  void WinBattle();
  /// The battle is lost: "lose_battle" with the wave, "defeat", BattleEnd(false). Nothing while no
  /// battle runs.
  void LoseBattle();
  /// The player's wall fell: the first time shows the second-chance panel and starts its
  /// five-second real-time countdown, which ends in the video request and the wall refilled;
  /// the next time ends the battle (CancelFullWallHealth). Nothing while no battle runs.
  void LoseBattleWave();
  /// Ends the battle as lost: "lose_battle", the panel hidden, the countdown stopped, "defeat",
  /// BattleEnd(false). Nothing while no battle runs.
  void CancelFullWallHealth();

  /// Time scale 0.
  void PauseGame();
  /// Time scale back to the game speed.
  void ResumeGame();
  /// Time scale back to the game speed, then the battle is lost.
  void QuitWave();
  /// Quits the app as closing the window does: every component hears the quit, then the loop ends.
  void ExitGame();
  /// Time scale back to the game speed, then scene `i` loads behind the loading screen.
  void LoadScene(int i);
  /// The next battle can be started.
  void EnableButton();
  /// A menu shows again.
  void Menuset();
  /// Flips isShowBuyPanel; from wave 5 on, shows the buy panel when it is now set.
  void BuyPanel();

  bool GetIsStart() const { return isStart; }
  /// A battle runs: the wave or networked battle from its start to its end, the invade battle
  /// from the scene's start to its end. A win or a loss counts only then.
  bool IsBattleRunning() const { return isStart || (isInvade && !ended_); }
  bool getIsMenu() const { return ismenu; }
  bool GetGameType() const { return isInvade; }
  bool IsGameTypeMul() const { return isMul; }
  void SetNetworkPlayer(NetworkPlayerBase* player) { networkPlayer = player; }
  NetworkPlayerBase* GetNetworkPlayer() const { return networkPlayer.get(); }

  /// A networked client left: a win whenever it is not this device.
  void OnClientDisconnectCallback(unsigned long long clientId);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  /// The second chance's countdown: five real-time seconds, then the video and the full wall.
  engine::Routine WallVideoCountdown();
  /// The stored wave level (1 without a progress store).
  static int WaveLevel();
  static void LogWave(std::string_view event);
  static void Play(const char* sound);
  void SetLoseUiShown(bool shown);
  /// The running battle is over: no win or loss counts until the next one starts.
  void StopBattle();

  bool ended_ = false;  // a battle of this scene has ended (an invade battle runs until then)
};
