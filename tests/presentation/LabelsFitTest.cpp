// Every label of the start scene and of the world map, with every panel open, fits its rect in
// every language, measured with the fonts the game draws with.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "art/Art.h"
#include "core/LanguageManager.h"
#include "core/ProgressFixture.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "economy/InvadeManager.h"
#include "economy/Tutorial.h"
#include "economy/TutorialMap.h"
#include "scenes/Scenes.h"
#include "social/RelationshipsView.h"
#include "sdl/FontSet.h"

namespace {

using namespace engine;
using namespace engine::ui;

class LabelsFitTest : public wgtest::ProgressTest {
 protected:
  LabelsFitTest() { art::GenerateAll(); }
  ~LabelsFitTest() override { platform::Localization::SetCurrent(platform::Localization()); }

  void StartGame() {
    platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES));
    h = std::make_unique<wgtest::Harness>();
    scenes::RegisterAll(h->world());
    h->world().scenes().LoadSceneNow(scenes::kStart);
    h->Step(3);
  }

  /// Shows every widget of the scene: every panel, prompt and battle control at once.
  void OpenEverything() {
    for (RectTransform* rt : h->world().FindObjectsOfType<RectTransform>())
      if (!rt->gameObject().activeSelf()) rt->gameObject().SetActive(true);
  }

  static std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name() : o.name();
  }

  /// Checks every drawn label of the scene in every language; returns how many were checked.
  int CheckEveryLanguage(const char* scene) {
    int checked = 0;
    int languages = static_cast<int>(platform::Localization::Current().availableLocales().size());
    for (int i = 0; i < languages; ++i) {
      LanguageManager::Instance->LocaleSelected(i);
      OpenEverything();
      h->Step();
      OpenEverything();  // again: what a frame hid (the battle's controls outside a battle)
      const std::string language = platform::Localization::Current().availableLocales()[i].name;
      for (const DrawItem& item : UISystem::DrawList()) {
        const auto* t = dynamic_cast<const Text*>(item.graphic);
        if (item.kind != DrawItem::Kind::Text || !t || t->text.empty()) continue;
        const TextFit& fit = layout.Fit(*t, {item.rect.width, item.rect.height});
        const Rect& e = fit.extent;
        std::ostringstream where;
        where << scene << ", " << language << ": \"" << t->text << "\" in " << PathOf(t->gameObject()) << " ("
              << item.rect.width << " x " << item.rect.height << ") is drawn " << e.width << " x " << e.height
              << " at (" << e.x << ", " << e.y << ") in size " << fit.fontSize;
        EXPECT_TRUE(fit.fits && e.x >= 0 && e.y >= 0 && e.x + e.width <= item.rect.width &&
                    e.y + e.height <= item.rect.height)
            << where.str();
        ++checked;
      }
    }
    return checked;
  }

  /// Starts the game and loads scene 3; returns its friends screen.
  RelationshipsView* OpenSceneThree() {
    StartGame();
    h->world().scenes().LoadSceneNow(scenes::kMultiplayer);
    h->Step(3);
    return h->world().FindObjectOfType<RelationshipsView>();
  }

  platform::sdl::FontSet fonts;   // the fonts the game draws with
  TextLayout layout{fonts};       // the layout the game draws with
};

TEST_F(LabelsFitTest, EveryLabelOfEveryPanelFitsItsRectInEveryLanguage) {
  ASSERT_GE(platform::Localization::Load(WG_SOURCE_LOCALES).availableLocales().size(), 4u);
  int width = 0, height = 0;
  ASSERT_TRUE(fonts.Measure("Wallguard", 40, true, &width, &height)) << "the game's fonts are installed";
  StartGame();
  EXPECT_GT(CheckEveryLanguage("start scene"), 100);
  h->world().scenes().LoadSceneNow(scenes::kWorldMap);
  h->Step(3);
  EXPECT_GT(CheckEveryLanguage("world map"), 20);
  InvadeManager::SetTroop({{FighterKind::Sword, 5}, {FighterKind::Archer, 5}, {FighterKind::Spear, 5},
                           {FighterKind::Witch, 5}, {FighterKind::Gaint, 5}},
                          25, 1);
  h->world().scenes().LoadSceneNow(scenes::kInvade);
  h->Step(3);
  EXPECT_GT(CheckEveryLanguage("invade battle"), 10);
}

// The guide's text panel shows one step's text at a time: every step's, in every language.
TEST_F(LabelsFitTest, EveryStepOfTheGuideFitsItsPanelInEveryLanguage) {
  StartGame();
  h->world().scenes().LoadSceneNow(scenes::kWorldMap);  // the map's guide, from the start scene
  h->Step(3);
  const TutorialMap* map = h->world().FindObjectOfType<TutorialMap>();
  ASSERT_NE(map, nullptr);
  std::vector<std::string> texts;
  for (const TutorialData& d : map->tutorialData) texts.push_back(d.Txt);
  h.reset();
  StartGame();
  const Tutorial* start = h->world().FindObjectOfType<Tutorial>();
  ASSERT_NE(start, nullptr);
  for (const TutorialData& d : start->tutorialData) texts.push_back(d.Txt);
  Text& label = *start->text;
  const Vec2 size = RectOf(label.gameObject())->size();
  int languages = static_cast<int>(platform::Localization::Current().availableLocales().size());
  for (int i = 0; i < languages; ++i) {
    LanguageManager::Instance->LocaleSelected(i);
    for (const std::string& key : texts) {
      label.text = LanguageManager::Instance->getText(key);
      const TextFit& fit = layout.Fit(label, size);
      EXPECT_TRUE(fit.fits && fit.extent.width <= size.x && fit.extent.height <= size.y)
          << platform::Localization::Current().availableLocales()[i].name << ": \"" << label.text << "\" is drawn "
          << fit.extent.width << " x " << fit.extent.height << " in size " << fit.fontSize;
    }
  }
}

// The friends screen of scene 3 with one row of each of its lists.
TEST_F(LabelsFitTest, TheFriendsScreenAndItsRowsFitInEveryLanguage) {
  RelationshipsView* view = OpenSceneThree();
  ASSERT_NE(view, nullptr);
  view->m_FriendsPanel->m_FriendRowTemplate.InstantiateUnder(view->m_FriendsPanel->m_ParentTransform.get());
  view->m_RequestsPanel->m_RequestRowTemplate.InstantiateUnder(view->m_RequestsPanel->m_ParentTransform.get());
  view->m_BlocksPanel->m_BlockRowTemplate.InstantiateUnder(view->m_BlocksPanel->m_ParentTransform.get());
  view->m_LastPlayersPanel->m_FriendRowTemplate.InstantiateUnder(view->m_LastPlayersPanel->m_ParentTransform.get());
  EXPECT_GT(CheckEveryLanguage("friends screen"), 30);
}

// A request row's three buttons draw their captions at one size in every language.
TEST_F(LabelsFitTest, TheRequestRowsButtonsDrawTheirCaptionsAtOneSizeInEveryLanguage) {
  RelationshipsView* view = OpenSceneThree();
  ASSERT_NE(view, nullptr);
  GameObject* row =
      view->m_RequestsPanel->m_RequestRowTemplate.InstantiateUnder(view->m_RequestsPanel->m_ParentTransform.get());
  ASSERT_NE(row, nullptr);
  int languages = static_cast<int>(platform::Localization::Current().availableLocales().size());
  for (int i = 0; i < languages; ++i) {
    LanguageManager::Instance->LocaleSelected(i);
    OpenEverything();
    h->Step();
    std::vector<int> sizes;
    std::string captions;
    for (const DrawItem& item : UISystem::DrawList()) {
      const auto* t = dynamic_cast<const Text*>(item.graphic);
      if (item.kind != DrawItem::Kind::Text || !t || t->gameObject().parent() == nullptr) continue;
      const GameObject* button = t->gameObject().parent();
      if (button->parent() != row || !button->GetComponent<Button>()) continue;
      sizes.push_back(layout.Fit(*t, {item.rect.width, item.rect.height}).fontSize);
      captions += " \"" + t->text + "\"";
    }
    const std::string language = platform::Localization::Current().availableLocales()[i].name;
    ASSERT_EQ(sizes.size(), 3u) << language;
    EXPECT_TRUE(sizes[0] == sizes[1] && sizes[1] == sizes[2])
        << language << ":" << captions << " in sizes " << sizes[0] << ", " << sizes[1] << ", " << sizes[2];
  }
}

}  // namespace
