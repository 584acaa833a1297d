// The world map through its real components: colony yields and upgrades paid through the
// wallet, the points by wave and colony level, and the camera dragged by a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "art/Art.h"
#include "art/MapMarkers.h"
#include "art/MapTerrain.h"
#include "core/AudioManager.h"
#include "core/ProgressFixture.h"
#include "economy/CameraMovement.h"
#include "economy/CoinManager.h"
#include "economy/ColonyManager.h"
#include "economy/PointManager.h"
#include "economy/TroopManager.h"
#include "battle/UIManager.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "platform/HeadlessAudio.h"
#include "platform/Localization.h"
#include "scenes/AudioSetup.h"
#include "scenes/LocaleSetup.h"
#include "scenes/Scenes.h"
#include "scenes/WorldMapScene.h"

namespace {

using engine::Input;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// The world map scene on a player's progress, with the store, the sounds and the languages.
class WorldMapTest : public wgtest::ProgressTest {
 protected:
  WorldMapTest() {
    // Art, sounds and languages are put in place before any scene exists, since the scenes built
    // later depend on them.
    art::GenerateAll();
    platform::AudioOutput::SetCurrent(&output);
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
  }
  ~WorldMapTest() override {
    // The world is torn down while the sound output is still installed, and `output` itself
    // outlives both steps because members are destroyed after this body.
    h.reset();
    platform::AudioOutput::SetCurrent(nullptr);
    platform::Localization::SetCurrent(platform::Localization());
  }

  /// Builds the map, first letting `prepare` change the stored progress (as earlier play did).
  void OpenMap(const std::function<void(SaveSerial&)>& prepare = {}) {
    h = std::make_unique<wgtest::Harness>();
    // A first scene holds just the store, the sounds and the languages. The map comes second, so
    // that `prepare` can change the progress before the points and panels read it.
    h->LoadScene([](engine::World& w) {
      w.CreateObject("SaveSerial")->AddComponent<SaveSerial>();
      scenes::BuildAudio(w);
      scenes::BuildLocale(w);
    });
    if (prepare) prepare(store());
    h->world().scenes().Register(scenes::kWorldMap, "WorldMap", scenes::BuildWorldMapScene);
    h->world().scenes().LoadSceneNow(scenes::kWorldMap);
    h->Step(3);
    // Sounds from loading are dropped, so a test counts what its own actions play.
    output.ClearPlays();
  }

  static SaveSerial& store() { return *SaveSerial::Instance; }
  static ColonyManager& colonies() { return *ColonyManager::Instance; }
  static CameraMovement& camera() { return *CameraMovement::Instance; }
  float CameraX() const { return camera().transform().position().x; }
  static void SetCoins(int coins) { store().AddCoin(coins - store().GetCoin()); }
  static void MakeColony(int p, int level) {
    while (store().GetPointLevel(p) < level) store().AddPointLevel(p);
  }
  int Played(const std::string& name) const {
    int n = 0;
    for (const auto& p : output.plays()) n += p.clip == name;
    return n;
  }
  // The search also reaches points that are hidden, which the tests on visibility rely on. An
  // unknown number throws instead of returning nothing.
  PointManager& Point(int p) const {
    for (PointManager* point : h->world().FindObjectsOfType<PointManager>())
      if (point->level == p) return *point;
    throw std::out_of_range("no point " + std::to_string(p));
  }
  engine::GameObject& Panel(const char* name) const { return *h->world().FindObject(name); }

  static Vec2 Middle(const engine::GameObject& o) {
    engine::Rect r = engine::ui::RectOf(o)->rect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Tap(Vec2 at) {
    // Press and release get a frame each, so the widgets see both phases. Taps use finger 1 and
    // drags finger 2.
    Input::FeedTouch({1, TouchPhase::Began, at});
    h->Step();
    Input::FeedTouch({1, TouchPhase::Ended, at});
    h->Step();
  }
  void Tap(const engine::Component& widget) { Tap(Middle(widget.gameObject())); }
  // One finger from `at`, moved by `step` each frame `frames` times, then still held.
  void Drag(Vec2& at, Vec2 step, int frames) {
    // The finger stays down on return, so a test can go on with Move and must end with Lift. `at`
    // is updated in place and remains the finger's position for those calls.
    Input::FeedTouch({2, TouchPhase::Began, at});
    h->Step();
    Move(at, step, frames);
  }
  void Move(Vec2& at, Vec2 step, int frames) {
    for (int i = 0; i < frames; ++i) {
      at = {at.x + step.x, at.y + step.y};
      Input::FeedTouch({2, TouchPhase::Moved, at});
      h->Step();
    }
  }
  void Lift(Vec2 at) {
    Input::FeedTouch({2, TouchPhase::Ended, at});
    h->Step();
  }

  platform::HeadlessAudioOutput output;  // what the sounds play on
};

// The yield is the level, capped at 5, plus (point - 10) / 2 in whole numbers for points above 10.
// Point 100 at level 3 gives 3 + 45 = 48, and point 30 at level 9 gives 5 + 10 = 15. A level of
// zero or below yields nothing, whatever the point.
struct YieldCase {
  int point;   // the point's number
  int level;   // its colony level
  int yield;   // coins per minute
};

TEST_F(WorldMapTest, AColonyYieldsItsLevelAndLaterPointsYieldMore) {
  const std::vector<YieldCase> cases{
      {1, 1, 1},  {11, 1, 1},  {11, 5, 5},  {12, 1, 2},  {20, 1, 6},   {100, 3, 48}, {199, 5, 99},
      {1, 0, 0},  {12, 0, 0},  {11, -1, 0}, {12, -1, 0}, {5, 7, 5},    {30, 9, 15},
  };
  for (const YieldCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " at " + std::to_string(c.level));
    EXPECT_EQ(ColonyManager::GetMine(c.point, c.level), c.yield);
  }
}

TEST_F(WorldMapTest, TheStoredYieldFollowsTheSavedColonyLevel) {
  OpenMap([](SaveSerial&) { MakeColony(12, 3); });
  // This overload takes the level from the store instead of from the caller: level 3 plus (12 -
  // 10) / 2 makes 4.
  EXPECT_EQ(ColonyManager::GetMine(12), 4);
  EXPECT_EQ(ColonyManager::GetMine(13), 0);
  int total = 0;
  // Summing over the whole stored range shows that no other point contributes, index 0 included.
  for (int p = 0; p < store().GetPointCount(); ++p) total += ColonyManager::GetMine(p);
  EXPECT_EQ(total, 4);
}

// The listed prices fit 50 x point x level + 100 x the root of the point, rounded down. Point 12
// at level 2 costs 1200 + 346.4, so 1546.
struct UpgradeCase {
  int point;  // the colony
  int level;  // its level before the upgrade
  int price;  // what the upgrade costs
};

TEST_F(WorldMapTest, AnUpgradeCostsItsPriceAndRaisesTheColonyByOneLevel) {
  // Each colony climbs from level 1 to the top, one upgrade after the other.
  const std::vector<UpgradeCase> cases{
      {1, 1, 150}, {1, 2, 200},   {1, 3, 250},   {1, 4, 300},   {4, 1, 400},
      {4, 2, 600}, {4, 4, 1000}, {12, 1, 946}, {12, 2, 1546}, {12, 4, 2746},
  };
  // The three colonies are taken before the map is built, so they start as colonies and not as
  // flags.
  OpenMap([](SaveSerial&) {
    for (int p : {1, 4, 12}) MakeColony(p, 1);
  });
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.point) + " from " + std::to_string(c.level));
    // Does nothing when the previous row already left the colony at this level. It is needed where
    // a row skips one: point 4 goes from 3 to 4 here. Levels never drop, so the rows of a point
    // must rise.
    MakeColony(c.point, c.level);
    // Seven coins beyond the price must be left over, so that a wrong price or a balance simply
    // set to zero would show.
    SetCoins(c.price + 7);
    output.ClearPlays();
    colonies().ActivePanel(c.point, c.level);
    EXPECT_EQ(colonies().CostTxt->text, std::to_string(c.price));
    EXPECT_EQ(colonies().nextLevelTxt->text, std::to_string(c.level + 1));
    // The preview has to agree with the function that computes the real yield, so the expected
    // text is derived from it.
    EXPECT_EQ(colonies().nextCoinMineTxt->text, std::to_string(ColonyManager::GetMine(c.point, c.level + 1)));

    Tap(*colonies().button);

    EXPECT_EQ(store().GetCoin(), 7);
    EXPECT_EQ(Stored().coin, 7);
    // The saved levels are indexed by the point's own number, without an offset.
    EXPECT_EQ(Stored().Points().at(static_cast<std::size_t>(c.point)), c.level + 1);
    EXPECT_EQ(Played("upgrade"), 1);
    // The panel stays open and moves on to the level just bought, so the next upgrade can be made
    // without reopening it.
    EXPECT_EQ(colonies().curLevelTxt->text, std::to_string(c.level + 1));
    EXPECT_EQ(colonies().curColanyImage->sprite, art::ColonySheet(c.level + 1));
    EXPECT_TRUE(Panel("Colony Panel").activeSelf());
  }
}

TEST_F(WorldMapTest, AnUpgradeTheCoinsDoNotCoverChangesNothingButOpensThePrompt) {
  OpenMap([](SaveSerial&) { MakeColony(4, 2); });
  SetCoins(599);  // one short of 600
  // A copy taken after the coins are set, against which the refused purchase is compared.
  SaveData before = Stored();
  colonies().ActivePanel(4, 2);
  Tap(*colonies().button);

  EXPECT_EQ(Stored().coin, before.coin);
  EXPECT_EQ(Stored().Points(), before.Points());
  EXPECT_EQ(store().GetPointLevel(4), 2);
  EXPECT_EQ(colonies().curLevelTxt->text, "2");
  EXPECT_EQ(colonies().CostTxt->text, "600");
  EXPECT_EQ(Played("upgrade"), 0);
  EXPECT_TRUE(Panel("Not Enough Panel").activeSelf());
  // The prompt counts as an open menu, so the map behind it must not pan.
  EXPECT_TRUE(camera().isMenuOpen);
}

TEST_F(WorldMapTest, AFullColonyShowsMaxAndCannotBeBoughtFurther) {
  OpenMap([](SaveSerial&) { MakeColony(12, 5); });
  // Far more than any price here, so that the top level is the one thing that can refuse the
  // purchase.
  SetCoins(100000);
  colonies().ActivePanel(12, 5);
  EXPECT_EQ(colonies().CostTxt->text, "MAX");
  EXPECT_EQ(colonies().nextLevelTxt->text, "MAX");
  EXPECT_EQ(colonies().nextCoinMineTxt->text, "MAX");
  EXPECT_EQ(colonies().curLevelTxt->text, "5");
  // Level 5 plus the (12 - 10) / 2 that point 12 adds.
  EXPECT_EQ(colonies().curCoinMineTxt->text, "6");
  EXPECT_FALSE(colonies().button->interactable);

  // Neither a full colony nor a city that was never taken can be bought, even when asked directly.
  colonies().UpgradeColony();
  // Turns the panel to a city at level 0, so the second direct call tests the lower end of the
  // range as the first tested the upper.
  colonies().ActivePanel(13, 0);
  colonies().UpgradeColony();
  EXPECT_EQ(store().GetCoin(), 100000);
  EXPECT_EQ(store().GetPointLevel(12), 5);
  EXPECT_EQ(store().GetPointLevel(13), 0);
  EXPECT_EQ(Played("upgrade"), 0);
}

TEST_F(WorldMapTest, ANewPlayerSeesTheFirstTwoPointsWithFlags) {
  OpenMap();
  for (int p = 1; p <= scenes::kMapPoints; ++p) {
    SCOPED_TRACE(p);
    PointManager& point = Point(p);
    EXPECT_EQ(point.gameObject().activeSelf(), p <= 2);
    // Hidden points are checked for nothing but being hidden.
    if (p > 2) continue;
    EXPECT_EQ(point.currentState, PointManager::State::notFinish);
    EXPECT_TRUE(point.initFlag->activeSelf());
    EXPECT_FALSE(point.house->gameObject().activeSelf());
    EXPECT_EQ(point.levelTxt->text, std::to_string(p));
  }
}

struct WaveCase {
  int wave;       // the wave level
  int lastShown;  // the highest point shown
};

// Asking for the last shown point and the one after it pins the exact edge for a wave. The second
// half then builds the map at wave 10 and checks that the scene applies the same rule: points 1 to
// 9 appear and the rest do not.
TEST_F(WorldMapTest, MorePointsAppearAsTheWaveLevelGrows) {
  for (WaveCase c : std::vector<WaveCase>{{1, 2}, {10, 9}, {100, 84}, {4, 4}}) {
    SCOPED_TRACE(c.wave);
    EXPECT_TRUE(PointManager::ShownAtWave(c.lastShown, c.wave));
    EXPECT_FALSE(PointManager::ShownAtWave(c.lastShown + 1, c.wave));
  }
  OpenMap([](SaveSerial& s) {
    while (s.GetWaveLevel() < 10) s.AddWaveLevel();
  });
  for (int p = 1; p <= scenes::kMapPoints; ++p) EXPECT_EQ(Point(p).gameObject().activeSelf(), p <= 9) << p;
}

TEST_F(WorldMapTest, AColonyShowsTheHouseOfItsLevelAndRedrawsWhenUpgraded) {
  OpenMap([](SaveSerial&) { MakeColony(2, 3); });
  PointManager& point = Point(2);
  EXPECT_EQ(point.currentState, PointManager::State::Finish);
  EXPECT_FALSE(point.initFlag->activeSelf());
  EXPECT_TRUE(point.house->gameObject().activeSelf());
  EXPECT_EQ(point.house->sprite, art::MapColonySheet(3));

  // The level is changed in the store, not through the panel, and no frame is stepped. The point
  // must therefore redraw from the store's own notification.
  store().AddPointLevel(2);
  EXPECT_EQ(point.coinlevel, 4);
  EXPECT_EQ(point.house->sprite, art::MapColonySheet(4));

  // A city won in battle turns from a flag into a colony of level 1.
  PointManager& city = Point(1);
  // Makes sure that the city starts as a flag; otherwise the change to a colony below would prove
  // nothing.
  ASSERT_EQ(city.currentState, PointManager::State::notFinish);
  store().AddPointLevel(1);
  EXPECT_EQ(city.currentState, PointManager::State::Finish);
  EXPECT_FALSE(city.initFlag->activeSelf());
  EXPECT_TRUE(city.house->gameObject().activeSelf());
  EXPECT_EQ(city.house->sprite, art::MapColonySheet(1));
}

TEST_F(WorldMapTest, TappingAColonyOpensItsPanelAndTappingAFlagOpensTheTroopPanel) {
  OpenMap([](SaveSerial&) { MakeColony(1, 2); });
  Tap(Point(1));
  ASSERT_TRUE(Panel("Colony Panel").activeSelf());
  // `level` holds the number of the point here, while the text below shows the colony's level,
  // which is 2.
  EXPECT_EQ(colonies().level, 1);
  EXPECT_EQ(colonies().curLevelTxt->text, "2");
  Panel("Colony Panel").SetActive(false);

  // Point 2 was never taken, so the same kind of tap leads to the troops instead of the colony
  // panel.
  Tap(Point(2));
  EXPECT_TRUE(Panel("Troop Panel").activeSelf());
  EXPECT_EQ(TroopManager::Instance->level, 2);
}

TEST_F(WorldMapTest, TheMapFollowsTheFingerAndStopsAtItsLimits) {
  OpenMap();
  // The scene's own limits are replaced and the camera is centred, so that the expected positions
  // follow from the drag alone.
  camera().limits = {-3.0f, 3.0f};
  camera().transform().SetPosition({0, 0, 0});
  // The view is 10 world units high on 1080 pixels, which makes 108 pixels per unit. Four steps of
  // 27 pixels thus move the map by one unit.
  float ppu = 1080.0f / 10.0f;
  Vec2 at{960, 600};
  Drag(at, {-ppu / 4, 0}, 4);  // one world unit to the left: the map follows, the camera goes right
  EXPECT_NEAR(CameraX(), 1.0f, 1e-3f);
  // Ten steps of 54 pixels are five units, which would take the camera from 1 to 6.
  Move(at, {-ppu / 2, 0}, 10);  // five more units would pass the upper limit
  EXPECT_FLOAT_EQ(CameraX(), 3.0f);
  Lift(at);

  // The new drag has to begin on bare map, since one that starts on a point or a menu does not
  // pan. Twelve units to the right would lead from 3 to -9 without the limit.
  at = {300, 870};  // below the points
  Drag(at, {ppu, 0}, 12);
  // far to the right: the camera stops at the lower limit
  EXPECT_FLOAT_EQ(CameraX(), -3.0f);
  Lift(at);
  EXPECT_FALSE(camera().ismouseTouch);
}

TEST_F(WorldMapTest, AnOpenMenuFreezesADragUntilItCloses) {
  OpenMap();
  // Wide limits keep the clamp out of play, so a camera that stands still can be explained by the
  // menu alone.
  camera().limits = {-20.0f, 20.0f};
  camera().transform().SetPosition({0, 0, 0});
  Vec2 at{960, 600};
  // Two steps of 54 pixels come to about one unit. The finger is not lifted until the end of the
  // test.
  Drag(at, {-54, 0}, 2);
  float before = CameraX();
  ASSERT_GT(before, 0.5f);

  UIManager::Instance->ActivePanel(Selection::Types::coin);  // the shop opens during the drag
  ASSERT_TRUE(camera().isMenuOpen);
  // The finger travels about two more units while the shop is open, and the camera must ignore
  // them.
  Move(at, {-54, 0}, 4);
  EXPECT_FLOAT_EQ(CameraX(), before);

  UIManager::Instance->shopPanel->SetActive(false);  // the shop closes
  EXPECT_FALSE(camera().isMenuOpen);
  // The same finger pans again without a new touch, so the drag was paused by the menu and not
  // ended.
  Move(at, {-54, 0}, 2);
  EXPECT_GT(CameraX(), before + 0.5f);
}

TEST_F(WorldMapTest, ADragThatStartsOnTheMenusLeavesTheMapWhereItIs) {
  OpenMap();
  camera().limits = {-20.0f, 20.0f};
  const float start = CameraX();
  const std::vector<Vec2> starts{
      {200, 70},                                                   // the wallet bar
      Middle(Point(1).gameObject()),                               // a point of the map
      Middle(*h->world().FindObject("Map UI")->GetChild(1)),       // the title
  };
  // `at` is a copy on purpose: Drag moves it along, and the list must keep its starting places.
  for (Vec2 at : starts) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    // Six steps of 60 pixels would shift an unprotected map by more than three units.
    Drag(at, {-60, 0}, 6);
    EXPECT_FLOAT_EQ(CameraX(), start);
    Lift(at);
  }
}

TEST_F(WorldMapTest, TheCameraShowsTheFirstAndLastPointAndNothingBeyondTheDrawnMap) {
  OpenMap();
  const std::array<float, 2> limits = camera().limits;
  EXPECT_FLOAT_EQ(CameraX(), limits[0]) << "the map opens at its western end";
  ASSERT_LT(limits[0], limits[1]);
  // The camera's position is the middle of the view, so half the view's size leads from it to the
  // edges.
  const float halfWidth = art::MapTerrain::kViewWidth / 2, halfHeight = art::MapTerrain::kViewHeight / 2;
  auto inView = [&](float cameraX, engine::Rect r) {
    return r.x >= cameraX - halfWidth && r.x + r.width <= cameraX + halfWidth && r.y >= -halfHeight &&
           r.y + r.height <= halfHeight;
  };
  EXPECT_TRUE(inView(limits[0], art::MapTerrain::MarkerBox(1)));
  EXPECT_TRUE(inView(limits[1], art::MapTerrain::MarkerBox(scenes::kMapPoints)));

  // The terrain tiles of the scene, as drawn: side by side without a gap, from the west edge of
  // the view at the lower limit to the east edge at the upper one, from the view's foot to its top.
  std::vector<engine::Rect> tiles;
  for (engine::SpriteRenderer* r : h->world().FindObjectsOfType<engine::SpriteRenderer>()) {
    // rfind with position 0 tests for a prefix: sprites whose name does not begin with
    // "map/terrain" are skipped.
    if (r->sprite.rfind("map/terrain", 0) != 0) continue;
    const engine::SpriteSheet* sheet = engine::SpriteLibrary::Find(r->sprite);
    ASSERT_NE(sheet, nullptr) << r->sprite;
    engine::Vec3 at = r->transform().position();
    engine::Vec2 size = sheet->worldSize();
    // An object's position marks the sprite's pivot, so the lower left corner lies a fraction of
    // the size back. With a pivot of 0.5 and a width of 10, a tile at x = 20 starts at 15.
    tiles.push_back({at.x - sheet->pivot.x * size.x, at.y - sheet->pivot.y * size.y, size.x, size.y});
  }
  ASSERT_FALSE(tiles.empty());
  // Tiles are found in no promised order, and the checks on both ends and on neighbours below need
  // them from west to east.
  std::sort(tiles.begin(), tiles.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.x < b.x; });
  EXPECT_LE(tiles.front().x, limits[0] - halfWidth);
  EXPECT_GE(tiles.back().x + tiles.back().width, limits[1] + halfWidth);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_LE(tiles[i].y, -halfHeight);
    EXPECT_GE(tiles[i].y + tiles[i].height, halfHeight);
    // Each tile must start where the one before it ends; the small tolerance absorbs float
    // rounding. The first tile has no neighbour to its west.
    if (i > 0) EXPECT_NEAR(tiles[i].x, tiles[i - 1].x + tiles[i - 1].width, 1e-3f) << "between tiles " << i - 1 << " and " << i;
  }

  // At either limit the view reaches past the land's end: the sea shows beyond the coast.
  art::MapTerrain terrain;
  // Samples a column just inside each edge of the view, every half unit from foot to top, so that
  // land reaching the edge at any sampled height is reported with its y.
  for (float y = -halfHeight; y < halfHeight; y += 0.5f) {
    EXPECT_EQ(terrain.GroundAt({limits[0] - halfWidth + 0.05f, y}), art::MapTerrain::Ground::Sea) << y;
    EXPECT_EQ(terrain.GroundAt({limits[1] + halfWidth - 0.05f, y}), art::MapTerrain::Ground::Sea) << y;
  }
}

// The visible button whose caption reads `caption` now.
engine::ui::Button* ButtonCaptioned(engine::World& w, const std::string& caption) {
  for (engine::ui::Button* b : w.FindObjectsOfType<engine::ui::Button>()) {
    // Hidden buttons are passed over, because a closed panel may hold one with the same caption.
    // If nothing matches, the result is null and callers must check it before tapping.
    if (!b->isActiveAndEnabled()) continue;
    for (engine::ui::Text* t : b->gameObject().GetComponentsInChildren<engine::ui::Text>())
      if (t->text == caption) return b;
  }
  return nullptr;
}

TEST_F(WorldMapTest, APlayerOpensTheMapFromTheMenuAndUpgradesAColony) {
  // Runs the registered scenes from the start menu on, without OpenMap, so the way between the
  // scenes is tested as well.
  h = std::make_unique<wgtest::Harness>();
  scenes::RegisterAll(h->world());
  h->world().scenes().LoadSceneNow(scenes::kStart);
  h->Step(3);
  // Possible only after the start scene has loaded, since the store is reached through its
  // instance. The map is not open yet and will read the colony when it is.
  MakeColony(1, 1);  // won in an earlier invade battle
  int coins = store().GetCoin();

  engine::ui::Button* map = ButtonCaptioned(h->world(), "World Map");
  ASSERT_NE(map, nullptr);
  Tap(*map);
  // Both managers belong to the map, so their presence shows that it has arrived. Three more
  // frames then let it draw before it is tapped.
  ASSERT_TRUE(h->StepUntil([] { return ColonyManager::Instance != nullptr && CameraMovement::Instance != nullptr; }));
  h->Step(3);
  output.ClearPlays();

  Tap(Point(1));
  ASSERT_TRUE(Panel("Colony Panel").activeSelf());
  engine::ui::Button* upgrade = ButtonCaptioned(h->world(), "Upgrade");
  ASSERT_NE(upgrade, nullptr);
  Tap(*upgrade);
  EXPECT_EQ(store().GetPointLevel(1), 2);
  // Point 1 at level 1 costs 50 + 100 coins. The balance is compared with the one read before, so
  // no starting amount is assumed beyond covering this price.
  EXPECT_EQ(Stored().coin, coins - 150);
  EXPECT_EQ(Played("upgrade"), 1);
  EXPECT_EQ(colonies().CostTxt->text, "200");
  EXPECT_EQ(Point(1).house->sprite, art::MapColonySheet(2));

  // The panel closes, the map pans again, and "Back" leads home.
  Tap(*colonies().panel->GetComponentsInChildren<engine::ui::Button>().back());
  EXPECT_FALSE(Panel("Colony Panel").activeSelf());
  EXPECT_FALSE(camera().isMenuOpen);
  engine::ui::Button* back = ButtonCaptioned(h->world(), "Back");
  ASSERT_NE(back, nullptr);
  Tap(*back);
  // The camera's instance is cleared when the map goes away, which serves as the sign that the
  // player has left it.
  EXPECT_TRUE(h->StepUntil([] { return CameraMovement::Instance == nullptr; }));
}

}  // namespace
