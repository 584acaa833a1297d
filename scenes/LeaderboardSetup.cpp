/*
 * Builds the leaderboard dialog and wires it to the manager that fills it. The manager gets the
 * labels of the player's own row, the container and template for the score rows, the rename field
 * and the error text. Showing the overlay, by whichever way, triggers the load of the scores, so
 * the openers only have to activate it. Two static links let the battle UI open the screen and the
 * save code submit a wave level without knowing this scene. The callbacks hold handles and test
 * them before use, since they can outlive the objects built here.
 */
#include "scenes/LeaderboardSetup.h"

#include <spdlog/fmt/fmt.h>

#include "art/Art.h"
#include "battle/UIManager.h"
#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/MenuPanels.h"
#include "scenes/StackedRows.h"
#include "scenes/Widgets.h"
#include "social/LeaderBoardManager.h"
#include "social/LeaderboardScoreView.h"

namespace scenes {

namespace {

using namespace engine::ui;
using engine::GameObject;
using engine::Handle;

constexpr engine::Vec2 kWindow{1300, 1000};
constexpr float kRowWidth = 1220;
constexpr float kRowHeight = 60;
constexpr float kRowGap = 6;
constexpr int kNameLimit = 16;  // characters of a new name

// One row's three labels; names and numbers are the players' own, shown as they are.
void RowLabels(engine::World& w, GameObject* row, LeaderboardScoreView& view, engine::Color ink) {
  // Shared by the list's rows and the player's own row, so both keep the same columns: rank 20 to
  // 180, name 200 to 960, score 980 to 1200 of the 1220 px width.
  view.rankText = Number(w, row, {20, 0, 160, kRowHeight}, 34, TextAnchor::MiddleCenter);
  view.nameText = Number(w, row, {200, 0, 760, kRowHeight}, 34);
  view.scoreText = Number(w, row, {980, 0, 220, kRowHeight}, 34, TextAnchor::MiddleCenter);
  for (Text* t : {view.rankText.get(), view.nameText.get(), view.scoreText.get()}) t->color = ink;
}

// The template's function builds a whole row from a bare root object, so it adds the RectTransform
// itself. The row's size has to match the rowSize given to StackedRows, or rows would overlap or
// leave gaps.
engine::ObjectTemplate ScoreRow() {
  return engine::ObjectTemplate("Score Row", [](GameObject& root) {
    engine::World& w = root.world();
    root.AddComponent<RectTransform>()->Place({0, 0}, {0, 0}, {kRowWidth, kRowHeight});
    Box(w, &root, {0, 0, kRowWidth, kRowHeight}, art::kField);
    RowLabels(w, &root, *root.AddComponent<LeaderboardScoreView>(), kInk);
  });
}

// "5/16" at the field's end: how much of the name's length is used; red once the field is full.
void NameCounter(engine::World& w, GameObject* field, InputField& input) {
  // Spans 680 to 785 in the 800 px field, clear of the typed text, which ends at 670.
  Text* counter = Number(w, field, {680, 0, 105, 90}, 30, TextAnchor::MiddleRight);
  Handle<Text> shown(counter);
  Handle<InputField> typed(&input);
  // Reads the length from the field and ignores the text passed in, so the same function serves
  // the first call and the change event. With 15 characters it shows "15/16" in grey, with 16
  // "16/16" in red.
  auto count = [shown, typed](const std::string&) {
    if (!shown || !typed) return;
    const int used = typed->length();
    shown->text = fmt::format("{}/{}", used, kNameLimit);
    shown->color = used >= kNameLimit ? engine::Color::Rgb(200, 40, 40) : engine::Color::Rgb(120, 110, 120);
  };
  // Run once by hand so that the counter has its text before the first change.
  count(input.text());
  input.onValueChanged.AddListener(count);
}

// The rename panel: the input field and its button, hidden until "Change Name" opens it.
GameObject* RenamePanel(engine::World& w, GameObject* window, LeaderBoardManager& manager) {
  // Covers y 690 to 830 of the window, which is the lower 140 px of the score list while the panel
  // is open.
  GameObject* panel = &Box(w, window, {30, 690, 1240, 140}, art::kPanel)->gameObject();
  GameObject* field = &Box(w, panel, {30, 25, 800, 90}, art::kField)->gameObject();
  auto* input = field->AddComponent<InputField>();
  input->characterLimit = kNameLimit;
  input->textComponent = Number(w, field, {20, 0, 650, 90}, 38);
  input->textComponent->color = kInk;
  input->placeholder = Label(w, field, {20, 0, 650, 90}, "Enter a new name", 34, TextAnchor::MiddleLeft,
                             engine::Color::Rgb(120, 110, 120));
  manager.nameChangeInput = input;
  NameCounter(w, field, *input);
  // Each opening starts from an empty field.
  Handle<InputField> typed(input);
  // Save doesn't clear the field here; the text is dropped the next time the panel is shown.
  panel->AddComponent<OnShown>()->shown = [typed] {
    if (typed) typed->SetText("");
  };
  Button* save = MenuButton(w, panel, {860, 20, 350, 100}, "Save");
  Handle<LeaderBoardManager> renames(&manager);
  save->onClick.AddListener([renames] {
    if (renames) renames->Changename();
  });
  panel->SetActive(false);
  return panel;
}

}  // namespace

engine::GameObject* BuildLeaderboard(engine::World& w, engine::GameObject* canvas, engine::ui::Button& opener) {
  DialogPanel dialog = BuildDialogPanel(w, canvas, "LeaderBoardManager", "Leaderboard", kWindow, "Leaderboard");
  GameObject* window = dialog.window;
  // The manager sits on the dialog's holder and not on the overlay, which is the object that opens
  // and closes.
  auto* manager = dialog.holder->AddComponent<LeaderBoardManager>();

  Label(w, window, {20, 110, 160, 50}, "Rank", 32, TextAnchor::MiddleCenter, kGold);
  Label(w, window, {230, 110, 760, 50}, "Name", 32, TextAnchor::MiddleLeft, kGold);
  Label(w, window, {1010, 110, 220, 50}, "Wave", 32, TextAnchor::MiddleCenter, kGold);
  // The player's own row, in gold over the list.
  GameObject* own = &Box(w, window, {40, 165, kRowWidth, kRowHeight}, art::kWhite)->gameObject();
  own->GetComponent<Image>()->color = engine::Color::Rgb(90, 70, 40);
  auto* ownView = own->AddComponent<LeaderboardScoreView>();
  RowLabels(w, own, *ownView, kGold);
  // The own row is a fixed object outside the scrolling list, so it stays in view wherever the
  // list is scrolled.
  manager->plaerScoereView = ownView;

  GameObject* viewport = CreateWidget(w, "Scores", window);
  // Nine rows with their gaps need 9 * 60 + 8 * 6 = 588 px, so the 585 px viewport shows just
  // about nine; the mask cuts off the rest.
  RectOf(*viewport)->Place({0, 0}, {40, 245}, {kRowWidth, 585});
  viewport->AddComponent<RectMask2D>();
  auto* scroll = viewport->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->viewport = RectOf(*viewport);
  GameObject* rows = CreateWidget(w, "Rows", viewport);
  RectOf(*rows)->Place({0, 0}, {0, 0}, {kRowWidth, 0});
  auto* stacked = rows->AddComponent<StackedRows>();
  stacked->rowSize = {kRowWidth, kRowHeight};
  stacked->gap = kRowGap;
  scroll->content = RectOf(*rows);
  manager->scoresContainer = rows;
  manager->scoreViewTemplate = ScoreRow();

  // Built after the list so that it is drawn over it, and before the button below, which needs the
  // panel to open.
  manager->changeNamePanel = RenamePanel(w, window, *manager);
  Button* rename = MenuButton(w, window, {40, 860, 440, 100}, "Change Name");
  OpensOverlay(rename, manager->changeNamePanel.get());
  manager->errorTxt = Number(w, window, {500, 860, 400, 100}, 30, TextAnchor::MiddleCenter);
  manager->errorTxt->wrap = true;
  Button* back = MenuButton(w, window, {920, 860, 340, 100}, "Back");
  ClosesOverlay(back, dialog.overlay);

  // Opening the screen, from the menu or the battle screen, loads the scores again.
  Handle<LeaderBoardManager> loads(manager);
  dialog.overlay->AddComponent<OnShown>()->shown = [loads] {
    if (loads) loads->LoadScoresAsync();
  };
  OpensOverlay(&opener, dialog.overlay);
  Handle<GameObject> screen(dialog.overlay);
  // A static link that a later build of this screen replaces. The handle makes a call do nothing
  // once this overlay is gone.
  UIManager::links().showLeaderboard = [screen] {
    if (screen) screen->SetActive(true);
  };
  // Looks up the manager's instance at the time of the call and captures nothing, so the link
  // isn't bound to the manager built here. With no instance the level is logged and not submitted.
  SaveSerial::links().submitWaveLevel = [](double waveLevel) {
    if (LeaderBoardManager::Instance)
      LeaderBoardManager::Instance->SubmitScoreAsync(waveLevel);
    else
      engine::Debug::LogError("Leaderboard: no leaderboard takes the wave level {}", waveLevel);
  };
  return dialog.overlay;
}

}  // namespace scenes
