/*
 * Assembles the start scene: a backdrop with a parade of fighters and monsters, the battle
 * systems, the menu with its panels, and the overlays above them. The battle controller is made
 * early and handed to the builders that react to a running battle, while the menu's buttons look
 * up the GameManager or UIManager at the click. The build order carries meaning: later steps
 * search for objects that earlier ones made, and what registers later with the back key closes
 * first.
 */
#include "scenes/StartScene.h"

#include <string>

#include "art/Art.h"
#include "art/Effects.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HealthBar.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "battle/GameManager.h"
#include "core/Selection.h"
#include "battle/UIManager.h"
#include "engine/Log.h"
#include "scenes/AbilitySetup.h"
#include "scenes/AdsSetup.h"
#include "scenes/ArcherSetup.h"
#include "scenes/BackKey.h"
#include "scenes/BankSetup.h"
#include "scenes/BattleScreenSetup.h"
#include "scenes/BattleSetup.h"
#include "scenes/CoinShopSetup.h"
#include "scenes/DeploySetup.h"
#include "scenes/EndPanel.h"
#include "scenes/EconomySetup.h"
#include "scenes/Figures.h"
#include "scenes/LeaderboardSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/ManaSetup.h"
#include "scenes/MenuPanels.h"
#include "scenes/MissionsSetup.h"
#include "scenes/RewardMenuSetup.h"
#include "rewards/RewardMenu.h"
#include "scenes/NoticeSetup.h"
#include "engine/Animator.h"
#include "scenes/FigureAnimation.h"
#include "scenes/HeroSetup.h"
#include "scenes/Scenes.h"
#include "scenes/ScreenPanel.h"
#include "scenes/ScenerySetup.h"
#include "scenes/SpawnSetup.h"
#include "scenes/SkillsSetup.h"
#include "scenes/UnitUpgradeSetup.h"
#include "scenes/TutorialSetup.h"
#include "scenes/WaveSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

constexpr int kBattleLayerOrder = 10;  // the battle's widgets, over the start menu

engine::SpriteRenderer* Sprite(engine::World& w, const char* sheet, Vec3 at, Vec2 scale = {1, 1},
                               Color tint = Color::White()) {
  GameObject* o = w.CreateObject(sheet);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale({scale.x, scale.y, 1});
  return o->AddComponent<engine::SpriteRenderer>(sheet, tint);
}

// Returns the menu's panel, which the battle screen slides away while a battle runs.
GameObject* BuildMenu(engine::World& w, BackKey& back) {
  GameObject* canvas = CreateWidget(w, "Menu", nullptr);
  canvas->AddComponent<Canvas>();

  // Button places below count from this panel's corner, but the tutorial's kStartSteps repeat them
  // in canvas pixels. "Battle" has its middle at 560 + 60 + 160 = 780 and 60 + 130 + 50 = 240, the
  // very numbers of step 0. Moving the panel, or "Battle", "Units", "Skills" or "World Map", means
  // changing those steps too.
  GameObject* panel = &Box(w, canvas, {560, 60, 800, 900}, art::kPanel)->gameObject();
  Label(w, panel, {0, 16, 800, 90}, "Wallguard", 72, TextAnchor::MiddleCenter, kPaper)->fontStyle = FontStyle::Bold;
  BindBattleButton(*MenuButton(w, panel, {60, 130, 320, 100}, "Battle"));
  Button* map = MenuButton(w, panel, {420, 130, 320, 100}, "World Map");
  Button* shop = MenuButton(w, panel, {60, 260, 320, 100}, "Shop");
  Button* settings = MenuButton(w, panel, {420, 260, 320, 100}, "Settings");
  Button* upgrades = MenuButton(w, panel, {60, 390, 320, 100}, "Upgrades");
  Button* skills = MenuButton(w, panel, {420, 390, 320, 100}, "Skills");
  Button* units = MenuButton(w, panel, {60, 520, 320, 100}, "Units");
  Button* rewards = MenuButton(w, panel, {420, 520, 320, 100}, "Rewards");
  Button* multiplayer = MenuButton(w, panel, {60, 650, 320, 100}, "Multiplayer");
  Button* leaderboard = MenuButton(w, panel, {420, 650, 320, 100}, "Leaderboard");
  BuildLinkRewards(w, panel, 880, 110);
  Label(w, panel, {0, 790, 800, 60}, "Hold the wall!", 30, TextAnchor::MiddleCenter, kGold);

  // The overlay is made once, and the two shop builders after it fill the same object, so it has
  // to exist before them.
  GameObject* shopPanel = BuildShopPanel(w, canvas);
  BuildAbilityShop(w, *shopPanel);
  BuildCoinShop(w, *shopPanel);
  GameObject* settingsPanel = BuildSettingsPanel(w, canvas);
  SkillsPanels skillPanels = BuildSkills(w, canvas);
  BankPanels bank = BuildBank(w, canvas);
  RewardMenuPanel rewardMenu = BuildRewardMenu(w, canvas, rewards);
  GameObject* missionsPanel = rewardMenu.overlay;
  OpensOverlay(skills, skillPanels.skills);
  UnitUpgradePanels unitUpgrades = BuildUnitUpgrades(w, canvas);
  OpensOverlay(units, unitUpgrades.panel);
  // Last, so that the not-enough prompt stands above the other panels.
  EconomyPanels economy = BuildEconomy(w, canvas, shopPanel);
  OpensOverlay(upgrades, economy.upgrades);
  // The hero cards' way to the shop closes the unit panel.
  if (auto* opener = w.FindObjectOfType<UIManager>()) opener->panels.emplace_back(unitUpgrades.panel);

  map->onClick.AddListener([] {
    // The controller is looked up at the click, so the listener keeps no pointer to it; with none
    // in the scene the click only logs an error.
    if (GameManager::instance) GameManager::instance->LoadScene(kWorldMap);
    else engine::Debug::LogError("Menu: no battle controller loads the world map");
  });
  multiplayer->onClick.AddListener([] {
    if (GameManager::instance) GameManager::instance->LoadScene(kMultiplayer);
    else engine::Debug::LogError("Menu: no battle controller loads the multiplayer scene");
  });
  GameObject* leaderboardPanel = BuildLeaderboard(w, canvas, *leaderboard);
  // Unlike the settings, the shop opens through the UIManager, which takes the section to show:
  // from the menu it is the gems.
  shop->onClick.AddListener([] {
    if (UIManager::Instance) UIManager::Instance->ActivePanel(Selection::Types::gems);
    else engine::Debug::LogError("Menu: no UIManager opens the shop");
  });
  OpensOverlay(settings, settingsPanel);
  // The back key closes the topmost of them first.
  for (GameObject* p : {settingsPanel, shopPanel, economy.upgrades, skillPanels.skills,
                        missionsPanel, bank.bank, unitUpgrades.panel, economy.notEnough, leaderboardPanel})
    back.Add(p);
  // The popup gets its own close action: the back key fires the animator's "close" trigger in
  // place of the plain closing the panels above use. The handle is tested first, so nothing
  // happens once the animator is gone.
  Handle<engine::Animator> popup(rewardMenu.menu->panelAnimator);
  back.Add(rewardMenu.popup, [popup] {
    if (popup) popup->SetTrigger("close");
  });
  return panel;
}

void BuildField(engine::World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color::Rgb(120, 180, 230);

  BuildScenery(w);  // sky, hills, trees and ground, normal or winter by the wave, with the weather

  engine::SpriteRenderer* flag = Sprite(w, art::kFlag, {-3.4f, -2.6f, 19}, {1.2f, 1.2f});
  auto* waving = flag->gameObject().AddComponent<engine::Animator>();
  waving->SetController(LoopController(art::kFlag, 4, 0.6f));
  flag->animator = waving;
  Sprite(w, art::kHouse, {7.2f, -2.8f, 25}, {1.4f, 1.4f});

  // The menu's parade: the player's five kinds, then the five monsters, each starting in a
  // different pose; it makes room for the battle while one runs.
  GameObject* parade = w.CreateObject("Parade");
  struct Kind {
    art::Weapon weapon;   // what it holds
    Color cloth;          // its tunic
    float scale;          // the giant stands taller
  };
  const Kind kinds[] = {{art::Weapon::Sword, Color::Rgb(60, 110, 200), 1.0f},
                        {art::Weapon::Bow, Color::Rgb(60, 160, 80), 1.0f},
                        {art::Weapon::Spear, Color::Rgb(200, 150, 40), 1.0f},
                        {art::Weapon::Staff, Color::Rgb(130, 60, 170), 1.0f},
                        {art::Weapon::Sword, Color::Rgb(170, 60, 50), 1.4f}};
  // Both rows share `x` and `n`. The fighters stand 1.35 apart from -6.6 to -1.2, the loop leaves
  // `x` at 0.15, and the extra 0.4 below starts the monsters at 0.55.
  float x = -6.6f;
  int n = 0;
  for (const Kind& k : kinds) {
    FighterLook look = DefaultLook();
    look[static_cast<std::size_t>(art::BodyPart::Cloth)] = k.cloth;
    // Depth is worked out from the ground line as 10 * y - 30, which gives -76 at y = -4.6. The
    // monsters use the same formula, so change both together.
    GameObject* f = MakeFighter(w, {x, -4.6f, 10.0f * -4.6f - 30.0f}, k.weapon, look);
    f->SetParent(parade);
    f->transform().SetLocalScale({k.scale, k.scale, 1});
    // `n` runs on into the monsters, so neighbours differ across the gap as well: the fighters
    // start in poses 0, 1, 2, 0, 1 and the first monster in pose 2.
    if (auto* poses = f->GetComponent<FigureParade>()) poses->firstPose = n % 3;
    ++n;
    x += 1.35f;
  }
  // Found by name, so the sparkle depends on MakeFighter calling its objects "Fighter"; without a
  // match the parade simply has no healed unit. The search runs here, before BuildStartScene
  // creates the battle's own objects.
  if (GameObject* healed = w.FindObject("Fighter")) {
    GameObject* sparkle = w.CreateObject("Heal", healed);
    sparkle->transform().SetLocalPosition({0, 0.9f, -0.5f});
    sparkle->AddComponent<engine::ParticleEmitter>(art::Particles(art::ParticleEffect::HealSparkle))->settings.duration = 0;
  }
  x += 0.4f;
  for (std::string_view m : art::kMonsters) {
    GameObject* o = MakeMonster(w, m, {x, -4.6f, 10.0f * -4.6f - 30.0f});
    o->SetParent(parade);
    o->transform().SetLocalScale({-1.2f, 1.2f, 1});  // monsters walk in from the right, facing left
    if (auto* poses = o->GetComponent<FigureParade>()) poses->firstPose = n % 3;
    ++n;
    auto* bar = o->AddComponent<engine::HealthBar>();
    art::PaintHealthBar(*bar);
    bar->offset = {0, 1.9f};
    // Gives the bars different levels: `n` is 5 at the first monster, so the fills go 0.3, 0.45,
    // 0.6, 0.75, 0.9.
    bar->SetFill(0.3f + 0.15f * static_cast<float>(n % 5));
    x += 1.35f;
  }
}

}  // namespace

void BuildStartScene(engine::World& w) {
  // Has to come before FollowBattle, which dereferences the result of looking up "Parade" by name;
  // renaming that object breaks the start of the scene.
  BuildField(w);
  GameManager* battle = BuildBattleController(w);
  // The watcher sits on an object outside the parade, so hiding the parade cannot stop it from
  // bringing the parade back. The `false` ties the parade to the time when no battle runs.
  FollowBattle(*w.CreateObject("ParadeWatch"), *w.FindObject("Parade"), *battle, false);
  // BuildSpawning makes the wall that the wall levels work on, and itself needs the battle
  // controller to exist already.
  BuildPlayerWallLevels(*BuildSpawning(w));
  BuildHeroes(w);
  BuildWallArchers(w);
  BuildMana(w, *battle);
  BuildDeployButtons(w, *battle);
  BuildWaves(w, BattleLayer(w, "Waves", kBattleLayerOrder, *battle));
  // Made before the menu and the battle screen because both take it to register what they can
  // close.
  auto* back = w.CreateObject("BackKey")->AddComponent<BackKey>();
  GameObject* menu = BuildMenu(w, *back);
  EndPanel* end = BuildBattleScreen(w, *battle, *back);
  // BuildMenu returns the panel, so its canvas is reached through the parent. The 900 of the slide
  // is the panel's full height. Without an end panel or its screen, the menu is not tied to any
  // slide.
  if (end && end->screen) SlideWithScreen(*menu->parent(), *end->screen, *menu, {"Menu"}, {0, -900});
  BuildStartupNotices(w);
  BuildLoadingScreen(w);
  // The tutorial searches the finished world for the swordsman's deploy button, the wall card, the
  // swordsman's unit card and the skill panel. Built earlier, it would log an error for each one
  // not yet made and have nothing to point at.
  BuildTutorial(w);
  BuildRewardedVideos(w, *back);  // last: the back key closes a playing video first
}

}  // namespace scenes
