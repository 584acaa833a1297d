#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/LanguageManager.h"
#include "core/LocaleDropdown.h"
#include "core/LocalizedText.h"
#include "core/ProgressFixture.h"
#include "engine/Input.h"
#include "engine/UI.h"
#include "platform/Localization.h"
#include "scenes/LocaleSetup.h"

namespace {

using engine::Input;
using engine::Rect;
using engine::TouchPhase;
using engine::Vec2;
using namespace engine::ui;

// The game's own locale files, a preferences database of the test's own, and a start scene with
// the language manager, the language drop-down and a label that shows "Battle".
class LanguageTest : public wgtest::ProgressTest {
 protected:
  LanguageTest() { LoadLocales(); }
  ~LanguageTest() override {
    h.reset();
    platform::Localization::SetCurrent(platform::Localization());
  }

  static void LoadLocales() { platform::Localization::SetCurrent(platform::Localization::Load(WG_SOURCE_LOCALES)); }

  // An empty preferences database in place of the current one.
  void FreshPrefs() {
    h.reset();
    platform::Preferences::SetCurrent(nullptr);
    prefs.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(dbPath() + suffix);
    OpenPrefs();
  }

  // A new run of the game: a fresh world on the same preferences.
  void StartGame() {
    h.reset();
    h = std::make_unique<wgtest::Harness>();
    h->LoadScene([this](engine::World& w) {
      scenes::BuildLocale(w);
      engine::GameObject* canvas = CreateWidget(w, "Canvas", nullptr);
      canvas->AddComponent<Canvas>();
      engine::GameObject* ddObj = CreateWidget(w, "Language", canvas);
      RectOf(*ddObj)->Place({0, 0}, {100, 100}, {300, 50});
      ddObj->AddComponent<Image>();
      dropdown = ddObj->AddComponent<Dropdown>();
      dropdown->captionText = CreateWidget(w, "Caption", ddObj)->AddComponent<Text>();
      ddObj->AddComponent<LocaleDropdown>()->dropdown = dropdown;
      label = CreateWidget(w, "Battle", canvas)->AddComponent<Text>();
      label->text = "Battle";
      label->gameObject().AddComponent<LocalizedText>();
    });
    changes = 0;
    LanguageManager::Instance->ChangedLocalization.Subscribe([this](engine::Object*) { ++changes; });
    h->Step();
  }

  void Tap(Vec2 p) {
    Input::FeedTouch({1, TouchPhase::Began, p});
    h->Step();
    Input::FeedTouch({1, TouchPhase::Ended, p});
    h->Step();
  }
  // Opens the drop-down and taps the item called `name`.
  void Choose(const std::string& name) {
    Tap({250, 125});
    ASSERT_TRUE(dropdown->isExpanded());
    auto it = std::find(dropdown->options.begin(), dropdown->options.end(), name);
    ASSERT_NE(it, dropdown->options.end()) << name;
    Rect item = dropdown->ItemRect(static_cast<int>(it - dropdown->options.begin()));
    Tap({item.x + item.width / 2, item.y + item.height / 2});
  }
  std::vector<std::string> LocaleNames() const {
    std::vector<std::string> names;
    for (const auto& l : platform::Localization::Current().availableLocales()) names.push_back(l.name);
    return names;
  }

  Dropdown* dropdown = nullptr;  // the language drop-down of the current run
  Text* label = nullptr;         // shows "Battle" in the selected language
  int changes = 0;               // ChangedLocalization raised since the scene was built
};

TEST_F(LanguageTest, AFirstStartShowsEnglishAndFillingTheDropDownStoresAndRaisesNothing) {
  StartGame();
  EXPECT_EQ(dropdown->options, LocaleNames());
  EXPECT_EQ(dropdown->options.size(), 4u);
  EXPECT_EQ(dropdown->captionText->text, "English");
  EXPECT_EQ(platform::Localization::Current().selectedLocale()->name, "English");
  EXPECT_EQ(label->text, "Battle");
  EXPECT_FALSE(prefs->HasKey("localize"));
  EXPECT_EQ(changes, 0);
}

TEST_F(LanguageTest, ALanguageChosenInTheDropDownIsStoredRedrawnAndSelectedAtTheNextStart) {
  StartGame();
  Choose("Français");
  EXPECT_EQ(prefs->GetString("localize"), "Français");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(label->text, "Bataille");
  EXPECT_EQ(LanguageManager::Instance->getText("Settings"), "Paramètres");

  dropdown->SetValue(0);  // a value set by code goes the same way
  EXPECT_EQ(prefs->GetString("localize"), "Deutsch");
  EXPECT_EQ(label->text, "Schlacht");
  Choose("Français");

  h.reset();
  OpenPrefs();
  LoadLocales();
  StartGame();
  EXPECT_EQ(platform::Localization::Current().selectedLocale()->name, "Français");
  EXPECT_EQ(dropdown->captionText->text, "Français");
  EXPECT_EQ(label->text, "Bataille");
  EXPECT_EQ(changes, 0);
}

TEST_F(LanguageTest, ALabelThatWasHiddenDuringAChangeShowsTheNewLanguageWhenShownAgain) {
  StartGame();
  Text* hidden = CreateWidget(h->world(), "Back", &label->gameObject())->AddComponent<Text>();
  hidden->text = "Back";
  hidden->gameObject().AddComponent<LocalizedText>();
  h->Step();
  hidden->gameObject().SetActive(false);
  Choose("Deutsch");
  EXPECT_EQ(hidden->text, "Back");
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(hidden->text, "Zurück");

  h->world().DestroyImmediate(&hidden->gameObject());
  Choose("English");  // the destroyed label is no longer subscribed
  EXPECT_EQ(label->text, "Battle");
}

// Texts by stored choice: missing entries, unknown keys and unknown locales give the key back.
TEST_F(LanguageTest, TextsWithoutATranslationComeBackAsTheirKey) {
  struct Case {
    const char* stored;    // "localize" at start, nullptr: none stored
    const char* key;       // English text asked for
    const char* expected;  // what the player reads
  };
  const Case cases[] = {
      {nullptr, "Battle", "Battle"},
      {"Deutsch", "Battle", "Schlacht"},
      {"Deutsch", "COINS", "COINS"},  // the currency word of the not-enough prompt stays English
      {"Français", "", ""},
      {"Klingon", "Battle", "Battle"},  // a stored name that matches no locale selects none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "(none)");
    FreshPrefs();
    if (c.stored) prefs->SetString("localize", c.stored);
    LoadLocales();
    StartGame();
    EXPECT_EQ(LanguageManager::Instance->getText(c.key), c.expected);
    EXPECT_EQ(prefs->GetString("localize", "(none)"), c.stored ? c.stored : "(none)") << "a start stores nothing";
  }
}

TEST_F(LanguageTest, TheDropDownWaitsFrameByFrameForTheLocalisationSystem) {
  platform::Localization::SetCurrent(platform::Localization());
  StartGame();
  h->Step(5);
  EXPECT_TRUE(dropdown->options.empty());
  EXPECT_EQ(dropdown->onValueChanged.ListenerCount(), 0u);
  LoadLocales();
  h->Step();
  EXPECT_EQ(dropdown->options, LocaleNames());
  EXPECT_EQ(dropdown->onValueChanged.ListenerCount(), 1u);
  EXPECT_EQ(changes, 0);
}

// Every locale file of the game parses, names a language of its own, and translates only texts
// that the English table lists (a key with a typo would never be looked up).
TEST(LocaleFiles, EveryFileParsesAndTranslatesOnlyEnglishTexts) {
  std::vector<platform::Locale> locales;
  for (const auto& entry : std::filesystem::directory_iterator(WG_SOURCE_LOCALES)) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    ASSERT_NO_THROW(locales.push_back(platform::Localization::ParseLocale(nlohmann::json::parse(in))));
  }
  auto english = std::find_if(locales.begin(), locales.end(), [](const auto& l) { return l.name == "English"; });
  ASSERT_NE(english, locales.end());
  ASSERT_GE(locales.size(), 3u);
  for (const auto& [table, entries] : english->tables)
    for (const auto& [key, text] : entries) EXPECT_EQ(key, text) << "the English text is its own key";

  for (const platform::Locale& locale : locales) {
    EXPECT_EQ(std::count_if(locales.begin(), locales.end(), [&](const auto& l) { return l.name == locale.name; }), 1);
    for (const auto& [table, entries] : locale.tables) {
      auto englishTable = english->tables.find(table);
      ASSERT_NE(englishTable, english->tables.end()) << locale.name << " has a table English lacks: " << table;
      for (const auto& [key, text] : entries)
        EXPECT_TRUE(englishTable->second.count(key)) << locale.name << " translates a text English lacks: " << key;
    }
  }
  engine::LogCapture::Clear();
  platform::Localization all = platform::Localization::Load(WG_SOURCE_LOCALES);
  EXPECT_EQ(all.availableLocales().size(), locales.size());
  EXPECT_FALSE(engine::LogCapture::Contains(engine::LogLevel::Error, "locale"));
}

// A text written twice in one table keeps only its last translation, silently: every text of a
// table appears once in each file (two developers adding the same label is the usual way in).
TEST(LocaleFiles, EachTableListsEveryTextOnce) {
  for (const auto& entry : std::filesystem::directory_iterator(WG_SOURCE_LOCALES)) {
    std::vector<std::set<std::string>> open;  // the keys seen in each object being read
    std::vector<std::string> twice;
    auto watch = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
      using Event = nlohmann::json::parse_event_t;
      if (event == Event::object_start) open.emplace_back();
      if (event == Event::object_end) open.pop_back();
      if (event == Event::key && !open.back().insert(parsed.get<std::string>()).second)
        twice.push_back(parsed.get<std::string>());
      return true;
    };
    std::ifstream in(entry.path(), std::ios::binary);
    ASSERT_NO_THROW(static_cast<void>(nlohmann::json::parse(in, watch)));
    EXPECT_TRUE(twice.empty()) << entry.path().filename() << " lists twice: " << ::testing::PrintToString(twice);
  }
}

TEST(LocaleFiles, AFileThatDoesNotParseIsLeftOutAndReported) {
  auto folder = std::filesystem::temp_directory_path() / ("wallguard-locales-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "en.json") << R"({"name": "English", "code": "en", "tables": {"Game": {"Back": "Back"}}})";
  std::ofstream(folder / "fr.json") << R"({"name": "Français", "code": "fr", "tables": {"Game": {"Back": 3}}})";
  std::ofstream(folder / "xx.json") << "{ not json";
  engine::LogCapture::Clear();
  platform::Localization l = platform::Localization::Load(folder);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(l.initialized());
  ASSERT_EQ(l.availableLocales().size(), 1u);
  EXPECT_EQ(l.availableLocales()[0].name, "English");
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "fr.json"));
  EXPECT_TRUE(engine::LogCapture::Contains(engine::LogLevel::Error, "xx.json"));
}

}  // namespace
