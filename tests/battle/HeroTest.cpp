// The heroes of the wave battle: every owned hero stands on the player's side once the scene is
// ready, a living hero takes a new level in place, a fallen one returns at the next battle's
// start, and a hero is bought once for its gem price.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "battle/AnimationEventReceiver.h"
#include "battle/BattleFixture.h"
#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/HeroManager.h"
#include "battle/NetworkPlayerBase.h"
#include "battle/PixelCharacter.h"
#include "battle/PlayerState.h"
#include "battle/SpawnManager.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "engine/SceneLocal.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "scenes/BattleSetup.h"
#include "scenes/HeroSetup.h"
#include "scenes/LoadingSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/SpawnSetup.h"

namespace {

using Hero = HeroManager::HeroTypes;

class HeroTest : public wgtest::BattleTest {
 protected:
  /// A player's earlier progress: the hero levels `levels` stored before the battle scene loads.
  void Owned(std::initializer_list<std::pair<Hero, int>> levels) {
    SaveSerial& store = StartStore();
    for (auto [hero, level] : levels)
      for (int i = 0; i < level; ++i) store.AddHeroLevel(hero);
    h.reset();
    prefs->Flush();
  }
  /// The wave battle with its registry, wallet and heroes (networked when `isMul`), a frame in.
  void StartScene(bool isMul = false) {
    StartBattleScene([isMul](engine::World& w) {
      scenes::BuildLocale(w);
      scenes::BuildLoadingScreen(w);
      scenes::BuildBattleController(w)->isMul = isMul;
      w.CreateObject("Wallet")->AddComponent<CoinManager>();
      scenes::BuildSpawning(w);
      scenes::BuildHeroes(w);
    });
  }
  static SaveSerial& Store() { return *SaveSerial::Instance; }
  static GameManager& Battle() { return *GameManager::instance; }
  /// The fighters on the player's side (only heroes here: no unit is deployed).
  static std::vector<CustomizeCraracter*> PlayerSide() {
    std::vector<CustomizeCraracter*> side;
    for (const auto& c : SpawnManager::Instance->characters)
      if (c) side.push_back(c.get());
    return side;
  }
  /// Whether `unit` wears the body of the hero drawn from the strips `strips` ("whiteghost", ...).
  static bool Wears(const CustomizeCraracter& unit, const std::string& strips) {
    const engine::GameObject* body = unit.gameObject().Find(strips + "Body");
    const auto* drawn = body ? body->GetComponent<engine::SpriteRenderer>() : nullptr;
    return drawn && drawn->drawnSprite().rfind("hero/" + strips + "/", 0) == 0 &&
           engine::SpriteLibrary::Find(drawn->drawnSprite()) != nullptr;
  }
  void Kill(CustomizeCraracter& c) { c.GetHealth()->Damage(c.GetHealth()->MaxHealthAmount + 1); }
};

TEST_F(HeroTest, ANewPlayerHasNoHeroOnTheField) {
  StartScene();
  Battle().BattleBtnClick();
  Store().AddCharacterLevel(SpawnManager::CharacterType::Sword);  // not a hero's level
  h->Step(5);
  EXPECT_TRUE(PlayerSide().empty());
  EXPECT_TRUE(HeroManager::Instance->herolist.empty());
}

TEST_F(HeroTest, OwnedHeroesStandOnThePlayersSideOnceWhenTheSceneIsReadyAndAtTheBattlesStart) {
  Owned({{Hero::WhiteGhost, 3}, {Hero::BlueReaper, 1}});
  StartScene();
  h->Step(10);
  std::vector<CustomizeCraracter*> side = PlayerSide();
  ASSERT_EQ(side.size(), 2u) << "both owned heroes, each once, before any battle";
  EXPECT_TRUE(Wears(*side[0], "whiteghost"));
  EXPECT_TRUE(Wears(*side[1], "bluereaper"));
  EXPECT_FLOAT_EQ(side[0]->GetHealth()->MaxHealthAmount, 130);  // 100 + 3 x 10
  EXPECT_EQ(side[0]->GetPixelCharacter()->damage, 16);          // 10 + 3 x 2
  EXPECT_FLOAT_EQ(side[1]->GetHealth()->MaxHealthAmount, 550);  // 500 + 1 x 50
  EXPECT_TRUE(side[0]->GetPixelCharacter()->playerState->isPlayer);
  EXPECT_EQ(HeroManager::Instance->herolist[Hero::WhiteGhost].get(), side[0]);

  // The battle's start finds them alive: the same two, not two more.
  Battle().BattleBtnClick();
  h->Step();
  EXPECT_EQ(PlayerSide(), side);
  EXPECT_EQ(h->world().FindObjectsOfType<CustomizeCraracter>().size(), 2u);
}

TEST_F(HeroTest, ALevelChangeGivesTheLivingHeroItsNewLevelInPlaceAtFullHealth) {
  Owned({{Hero::WhiteGhost, 3}});
  StartScene();
  Battle().BattleBtnClick();
  CustomizeCraracter* ghost = PlayerSide().at(0);
  ghost->GetHealth()->Damage(50);
  Store().AddHeroLevel(Hero::WhiteGhost);
  h->Step();
  ASSERT_EQ(PlayerSide(), std::vector<CustomizeCraracter*>{ghost}) << "the same unit, no second one";
  EXPECT_FLOAT_EQ(ghost->GetHealth()->MaxHealthAmount, 140);  // 100 + 4 x 10
  EXPECT_FLOAT_EQ(ghost->GetHealth()->GetHealthAmount(), 140);
  EXPECT_EQ(ghost->GetPixelCharacter()->damage, 18);
  EXPECT_TRUE(Wears(*ghost, "whiteghost")) << "a fresh body of its own";
  EXPECT_EQ(ghost->gameObject().GetComponentsInChildren<Pelmar::CreatureRig::AnimationEventReceiver>().size(), 1u);
}

TEST_F(HeroTest, AFallenHeroStaysDownForTheBattleAndReturnsAtTheNextStart) {
  Owned({{Hero::BlueGhost, 2}});
  StartScene();
  Battle().BattleBtnClick();
  CustomizeCraracter* ghost = PlayerSide().at(0);
  Kill(*ghost);
  Store().AddHeroLevel(Hero::BlueGhost);  // an upgrade while it falls does not stand it up
  EXPECT_TRUE(ghost->GetHealth()->isDead);
  EXPECT_TRUE(PlayerSide().empty());
  Battle().BattleBtnClick();  // pressed again during the battle: no new start
  h->Step(180);
  EXPECT_TRUE(h->world().FindObjectsOfType<CustomizeCraracter>().empty()) << "gone after its fall";

  Battle().LoseBattle();
  Battle().EnableButton();
  Battle().BattleBtnClick();
  h->Step();
  std::vector<CustomizeCraracter*> side = PlayerSide();
  ASSERT_EQ(side.size(), 1u);
  EXPECT_FLOAT_EQ(side[0]->GetHealth()->GetHealthAmount(), 186);  // 150 + 3 x 12, full
  EXPECT_TRUE(Wears(*side[0], "blueghost"));
}

TEST_F(HeroTest, AHeroIsBoughtOnceForItsGemPriceAndStandsOnTheFieldAtOnce) {
  struct Case {
    const char* name;
    int gems;         // the balance before the purchase
    bool ownedFirst;  // the hero is owned already
    int gemsLeft;
    int level;        // the stored hero level afterwards
    bool bought;      // "upgrade" played
  };
  const Case cases[] = {
      {"enough gems", 60, false, 10, 1, true},
      {"exactly the price", 50, false, 0, 1, true},
      {"one gem short", 49, false, 49, 0, false},
      {"owned already", 60, true, 60, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshPrefs();
    if (c.ownedFirst) Owned({{Hero::BlueGhost, 1}});
    StartScene();
    Store().AddGem(c.gems - Store().GetGem());
    output.ClearPlays();
    HeroManager::Instance->Buy(Hero::BlueGhost);
    h->Step();
    EXPECT_EQ(Store().GetGem(), c.gemsLeft);
    EXPECT_EQ(Store().GetHeroLevel(Hero::BlueGhost), c.level);
    EXPECT_EQ(Played() == std::vector<std::string>{"upgrade"}, c.bought);
    std::vector<CustomizeCraracter*> side = PlayerSide();
    ASSERT_EQ(side.size(), c.level > 0 ? 1u : 0u) << "a hero owned stands on the field, once";
    if (!side.empty()) EXPECT_TRUE(Wears(*side[0], "blueghost"));
  }
}

// A networked player that no host hears: the hero's way to the host is the link below.
struct SilentPlayer : NetworkPlayerBase {
  bool IsHostDevice() const override { return true; }
  void SpawnServerRpc(FighterKind, bool, int) override {}
  void SpawnServerRpc(HeroKind, int, bool) override {}
};

TEST_F(HeroTest, ANetworkedBattleAsksTheHostOnlyOnceThisDevicesPlayerExists) {
  Owned({{Hero::WhiteReaper, 2}});
  engine::LogCapture::Clear();
  StartScene(true);
  Battle().BattleBtnClick();
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "spawnMul")) << "no networked player yet: nothing is asked";

  // Until the networked game joins, the request says in the log that nobody takes it.
  Battle().SetNetworkPlayer(h->world().CreateObject("NetworkPlayer")->AddComponent<SilentPlayer>());
  Store().AddHeroLevel(Hero::WhiteReaper);
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "HeroManager::links().spawnMul"));

  std::vector<std::pair<Hero, int>> asked;
  HeroManager::links().spawnMul = [&asked](Hero hero, int level, bool isEnymy) {
    EXPECT_FALSE(isEnymy);
    asked.emplace_back(hero, level);
  };
  Store().AddHeroLevel(Hero::WhiteReaper);
  EXPECT_EQ(asked, (std::vector<std::pair<Hero, int>>{{Hero::WhiteReaper, 4}}));
  EXPECT_TRUE(PlayerSide().empty()) << "the host makes it";
}

}  // namespace
