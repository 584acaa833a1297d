/*
 * Runs a battle from the start press to its result and tells the rest of the scene through
 * BattleStart and BattleEnd. Wave, invasion and networked battles share the same end path but pay
 * and count different things. A fallen wall in a wave battle does not lose at once: a countdown
 * offers a second chance first. Rewards and stored progress are written before BattleEnd goes out,
 * so its listeners read the new state. Pause and speed work through the global time scale, which
 * is why the ways out of a battle restore it.
 */
#include "battle/GameManager.h"

#include <spdlog/fmt/fmt.h>

#include "battle/SpawnManager.h"
#include "battle/SpeedManager.h"
#include "battle/UIManager.h"
#include "core/AnalyticsEvents.h"
#include "core/AudioManager.h"
#include "core/MissionCounters.h"
#include "core/LanguageManager.h"
#include "core/LoadingScreen.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/AnalyticsLogger.h"
#include "platform/NetworkManager.h"

namespace {

using Mission = MissionKind;
using Kind = Pelmar::FigureRig::PixelCharacter::CharacterType;

constexpr int kSecondChanceSeconds = 5;  // the countdown before the wall's video
constexpr int kTenthWaveGems = 10;       // paid on every tenth wave won
constexpr int kWaveGems = 1;             // paid on every wave won
constexpr int kBuyPanelFromWave = 5;     // the buy panel shows from this wave on
constexpr int kWidth = 1920;             // the screen the game draws in
constexpr int kHeight = 1080;

}  // namespace

GameManager::Links::Links()
    : addGem(engine::UnsetLink<void(int)>("GameManager::links().addGem (the wallet)")),
      showWallVideo(engine::UnsetLink<void()>("GameManager::links().showWallVideo (the second chance's video)")),
      invadeLevel(engine::UnsetLink<int()>("GameManager::links().invadeLevel (the invaded city)")),
      playerInLobby(engine::UnsetLink<std::optional<std::string>()>("GameManager::links().playerInLobby")),
      localClientId(engine::UnsetLink<unsigned long long()>("GameManager::links().localClientId")) {}

GameManager::Links& GameManager::links() { return engine::SceneLocal<Links>(); }

void GameManager::Awake() { engine::PublishInstance(instance, this); }

void GameManager::OnEnable() {
  if (!isMul) return;
  if (platform::NetworkManager* net = networkManager.get()) {
    // The callback captures this, so OnDisable() has to replace it before the manager goes away.
    net->OnClientDisconnectCallback = [this](std::uint32_t clientId) { OnClientDisconnectCallback(clientId); };
  } else {
    engine::Debug::LogError("GameManager: a networked battle without its network manager hears no departures");
  }
}

void GameManager::OnDisable() {
  platform::NetworkManager* net = networkManager.get();
  if (!isMul || !net) return;
  // The replacement captures nothing of the manager and just logs, so a late departure cannot
  // reach WinBattle().
  net->OnClientDisconnectCallback = [](std::uint32_t clientId) {
    engine::Debug::Log("Network: device {} left after the battle", clientId);
  };
}

void GameManager::Start() {
  // The game draws in 1920x1080. The window mode stays the player's choice (the desktop's
  // --windowed / --fullscreen): a battle scene does not force full screen.
  if (engine::Screen::width() != kWidth || engine::Screen::height() != kHeight)
    engine::Screen::SetResolution(kWidth, kHeight, engine::Screen::fullScreen());
  engine::Application::SetTargetFrameRate(60);
  // The time scale is global, so a speed or pause left by an earlier scene would otherwise carry
  // into the networked battle.
  if (isMul) engine::Time::SetTimeScale(1.0f);
}

int GameManager::WaveLevel() { return SaveSerial::Instance ? SaveSerial::Instance->GetWaveLevel() : 0; }

void GameManager::LogWave(std::string_view event) {
  platform::AnalyticsLogger::Current().LogEvent(event, "wave", WaveLevel());
}

void GameManager::Play(const char* sound) {
  if (AudioManager::instance) AudioManager::instance->play(sound);
}

void GameManager::SetLoseUiShown(bool shown) {
  if (loseUi) loseUi->SetActive(shown);
}

void GameManager::BattleBtnClick() {
  LogWave(AnalyticsEvents::StartBattle);
  if (btnClick) return;
  // Stays set until EnableButton() clears it, so a second press cannot raise BattleStart again and
  // restart the spawning.
  btnClick = true;
  BattleStart.Raise(this);
  ismenu = false;
  isStart = true;
}

void GameManager::BattleBtnClickMul() {
  if (SaveSerial::Instance) {
    // Without a known opponent the previously stored one is kept.
    if (std::optional<std::string> opponent = links().playerInLobby()) SaveSerial::Instance->SetLastPlayer(*opponent);
  }
  if (archerManager) archerManager->SetOwnership();
  if (wallManager) wallManager->SetOwnership();
  // Hands over to the UI's countdown; unlike BattleBtnClick(), nothing here raises BattleStart or
  // sets isStart.
  if (UIManager::Instance) UIManager::Instance->GameStart321();
  MissionCounters::AddEventVal(Mission::playPvP, 1);
}

// Called before BattleEnd is raised on each way out, so listeners already see isStart cleared.
void GameManager::StopBattle() {
  isStart = false;
  ended_ = true;
}

void GameManager::WinBattle() {
  if (!IsBattleRunning()) return;
  StopBattle();
  Play("win");
  if (isMul) {
    MissionCounters::AddEventVal(Mission::winPvp, 1);
    BattleEnd.Raise(this, true);
    return;
  }
  // An invasion returns before the wave rewards: it adds points for the city's level and leaves
  // the stored wave alone.
  if (isInvade) {
    int point = links().invadeLevel();
    platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::WinInvadeBattle, "level", point);
    if (SaveSerial::Instance) SaveSerial::Instance->AddPointLevel(point);
    MissionCounters::AddEventVal(Mission::invade1City, 1);
    BattleEnd.Raise(this, true);
    return;
  }
  // Read once before AddWaveLevel() moves the store on, so the event and the gems belong to the
  // wave just won. Winning wave 20 pays 10 + 1 = 11 gems, wave 21 pays 1.
  const int wave = WaveLevel();
  platform::AnalyticsLogger::Current().LogEvent(AnalyticsEvents::WinBattle, "wave", wave);
  const bool tenth = wave % 10 == 0;
  if (tenth) links().addGem(kTenthWaveGems);
  if (UIManager::Instance) UIManager::Instance->Set10Gem(tenth);
  // Has to come before BattleEnd: EnemySpawn answers that event by reading the stored level again
  // to plan the next wave.
  if (SaveSerial::Instance) SaveSerial::Instance->AddWaveLevel();
  links().addGem(kWaveGems);
  // A scene without a wall manager counts as undamaged.
  if (!WallManager::Instance || !WallManager::Instance->isDamageWall())
    MissionCounters::AddEventVal(Mission::winWaveWithoutDamage, 1);
  if (SpawnManager::Instance) {
    // The map holds a flag per kind; entries whose flag is false earn nothing, and only archers
    // and swordsmen have a mission here.
    for (const auto& [kind, only] : SpawnManager::Instance->GetIsOnlyMap()) {
      if (!only) continue;
      if (kind == Kind::Archer) MissionCounters::AddEventVal(Mission::winwaveUsingOnlyArchers, 1);
      if (kind == Kind::Sword) MissionCounters::AddEventVal(Mission::winWaveUsingOnlySwordman, 1);
    }
  }
  BattleEnd.Raise(this, true);
}

void GameManager::LoseBattle() {
  if (!IsBattleRunning()) return;
  LogWave(AnalyticsEvents::LoseBattle);
  StopBattle();
  Play("defeat");
  BattleEnd.Raise(this, false);
}

void GameManager::LoseBattleWave() {
  if (!IsBattleRunning()) return;
  // The flag flips with each call. The first call opens the offer and starts the countdown; the
  // next one, during the countdown or after the wall was refilled, ends the battle as lost.
  if (isShowWallFullVideo) {
    CancelFullWallHealth();
  } else {
    SetLoseUiShown(true);
    co = StartCoroutine(WallVideoCountdown());
  }
  isShowWallFullVideo = !isShowWallFullVideo;
}

engine::Routine GameManager::WallVideoCountdown() {
  const std::string text = LanguageManager::Instance ? LanguageManager::Instance->getText("Video start in")
                                                     : std::string("Video start in");
  // Shows as many dots as seconds left, such as "Video start in 3...". The wait uses real time, so
  // neither a pause nor the battle speed changes its length.
  for (int n = kSecondChanceSeconds; n >= 1; --n) {
    if (wallVideoTxt) wallVideoTxt->text = fmt::format("{0} {1}{2}", text, n, std::string(static_cast<std::size_t>(n), '.'));
    co_await engine::WaitForSecondsRealtime{1.0};
  }
  LogWave(AnalyticsEvents::ShowBattleLoseAds);
  links().showWallVideo();
  SetLoseUiShown(false);
  // The battle was not stopped during the countdown, so it simply goes on with a full wall.
  // isShowWallFullVideo stays set, which makes the next fall final.
  if (WallManager::Instance) WallManager::Instance->setWallFullHealth();
}

void GameManager::CancelFullWallHealth() {
  if (!IsBattleRunning()) return;
  LogWave(AnalyticsEvents::LoseBattle);
  StopBattle();
  SetLoseUiShown(false);
  // A countdown left running would still show the video and refill the wall after the defeat.
  if (co.IsRunning()) StopCoroutine(co);
  co = {};
  Play("defeat");
  BattleEnd.Raise(this, false);
}

void GameManager::PauseGame() { engine::Time::SetTimeScale(0.0f); }

// Returns to the speed held by SpeedManager, not to 1, so a pause does not lose the chosen speed.
void GameManager::ResumeGame() { engine::Time::SetTimeScale(static_cast<float>(SpeedManager::speed)); }

void GameManager::QuitWave() {
  // Comes first so that the defeat does not play out at a time scale of zero when quitting from a
  // pause.
  ResumeGame();
  LoseBattle();
}

void GameManager::ExitGame() {
  // The same way out as closing the window: every component hears the quit (the last save, the
  // bank's stamp, the reminders), then the main loop ends.
  if (engine::World* world = engine::World::Current()) world->Quit();
  else engine::Debug::LogError("Exit: no world to quit");
}

void GameManager::LoadScene(int i) {
  // Undoes a pause before leaving, since the time scale would stay at zero in the next scene.
  ResumeGame();
  if (LoadingScreen::Instance) LoadingScreen::Instance->levelLoad(i);
  else engine::Debug::LogError("GameManager: no loading screen loads scene {}", i);
}

void GameManager::EnableButton() { btnClick = false; }

void GameManager::Menuset() { ismenu = true; }

void GameManager::BuyPanel() {
  // Flips on each call, below wave 5 too, so from that wave on the panel opens on every second
  // call. Nothing here closes it.
  isShowBuyPanel = !isShowBuyPanel;
  if (WaveLevel() >= kBuyPanelFromWave && isShowBuyPanel && buyPanel) buyPanel->SetActive(true);
}

void GameManager::OnClientDisconnectCallback(unsigned long long clientId) {
  // The local device's own disconnect is no win. Another device leaving is, and WinBattle()
  // ignores it when no battle is running.
  if (clientId != links().localClientId()) WinBattle();
}
