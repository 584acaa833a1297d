#include "scenes/TutorialSetup.h"

#include <array>
#include <string>

#include "art/Art.h"
#include "battle/CharacterSpwnBtn.h"
#include "core/LocalizedText.h"
#include "economy/PointManager.h"
#include "economy/SkillManager.h"
#include "economy/TroopAddButton.h"
#include "economy/Tutorial.h"
#include "economy/TutorialMap.h"
#include "economy/UpdateButton.h"
#include "economy/UpdateCharacterButton.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "scenes/AudioSetup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using namespace engine::ui;

constexpr int kGuideSortingOrder = 950;          // over the menu, the battle and the notices; under the loading screen
constexpr Vec2 kArrowSize{88, 112};              // the pointer, tip down when unturned
constexpr Vec2 kPanelSize{540, 200};             // the text panel
constexpr int kGuideFontSize = 34;
constexpr int kPromptSortingOrder = -1;          // under the menu: its panels cover the prompt
constexpr Vec2 kPromptSize{500, 400};            // the start prompt, right of the menu
constexpr Vec2 kPromptAt{1640, 650};             // its middle, below the link rewards

// Where each step of the start scene points: the arrow beside the control (unturned it points
// down; 90 points right, -90 left, 180 up), the text panel where it hides nothing the step
// needs, and the button over the control, of the control's size.
constexpr Vec2 kBesideMenu{1640, 720};  // the text panel right of the menu
const std::array<TutorialData, Tutorial::kSteps> kStartSteps{{
    // 0: the menu's "Battle"
    {{555, 240}, 90, kBesideMenu, {780, 240}, "Monsters are coming! Tap Battle to defend your wall.", {320, 100}},
    // 1: the swordsman's deploy button
    {{1075, 868}, 0, {1075, 700}, {1075, 995}, "You have mana now. Send a swordsman into the fight!", {170, 130}},
    // 2: the mana level-up beside the bar
    {{814, 868}, 0, {814, 700}, {814, 995}, "Level up your mana: it fills faster and holds more.", {300, 130}},
    // 3: the wall card's "Upgrade" in the building upgrades
    {{455, 882}, 180, {1300, 965}, {455, 770}, "Well fought! Spend your coins on a stronger wall.", {250, 100}},
    // 4: the menu's "Units"
    {{555, 630}, 90, kBesideMenu, {780, 630}, "Your fighters can grow too. Open the unit upgrades.", {320, 100}},
    // 5: the swordsman's card in the unit upgrades
    {{255, 640}, 180, {1250, 965}, {255, 548}, "Train this unit: more health and more damage.", {250, 60}},
    // 6: the unit upgrades' "Back"
    {{1540, 195}, 90, kBesideMenu, {1710, 195}, "Close the panel.", {220, 90}},
    // 7: the menu's "Skills"
    {{1360, 500}, -90, kBesideMenu, {1140, 500}, "Each player level brings skill points. Open the skills.", {320, 100}},
    // 8: the skill panel's "Upgrade"
    {{720, 880}, 90, {1420, 880}, {960, 880}, "Spend your skill point on this skill.", {360, 100}},
    // 9: the skill panel's "Back"
    {{1440, 195}, 90, kBesideMenu, {1610, 195}, "Close the skills.", {220, 90}},
    // 10: the menu's "World Map"
    {{1360, 240}, -90, kBesideMenu, {1140, 240}, "Now open the world map: cities wait to be taken.", {320, 100}},
}};

// The map's steps 11 to 14: point 1, the swordsmen's "+" in the troop panel, "Invade", point 1
// again. The arrow and the button of point 1 are placed where the map shows it as it opens.
const std::array<TutorialData, TutorialMap::kSteps> kMapSteps{{
    {{}, 0, {1580, 900}, {}, "Tap city 1 to plan your attack."},
    {{870, 230}, 0, {1500, 500}, {870, 338}, "Add a pack of swordsmen to your troop.", {120, 80}},
    {{1490, 790}, 0, {1450, 600}, {1490, 900}, "Ready? Invade the city!", {300, 100}},
    {{}, 0, {1580, 900}, {}, "City 1 is your colony now: it pays coins into your bank. Tap it to upgrade it."},
}};
constexpr float kArrowAbove = 66;  // from the arrow's middle to the top of what it points down at

struct GuideOverlay {
  GameObject* root = nullptr;   // the canvas of the guide
  GameObject* guide = nullptr;  // the visible root of the arrow, the panel and the button
};

// A widget under `parent` placed by its middle from the parent's top-left corner.
GameObject* Placed(engine::World& w, GameObject* parent, const char* name, Vec2 size) {
  GameObject* o = CreateWidget(w, name, parent);
  RectOf(*o)->Place({0, 0}, {0, 0}, size);
  RectOf(*o)->pivot = {0.5f, 0.5f};
  return o;
}

// The guide's canvas with the arrow, the text panel and the transparent button, linked to `guide`.
GuideOverlay BuildOverlay(engine::World& w, const char* name, TutorialGuide& guide) {
  GuideOverlay made;
  made.root = &guide.gameObject();
  RectOf(*made.root)->Stretch();
  made.root->AddComponent<Canvas>()->sortingOrder = kGuideSortingOrder;
  made.guide = CreateWidget(w, name, made.root);
  RectOf(*made.guide)->Stretch();

  GameObject* panel = Placed(w, made.guide, "GuidePanel", kPanelSize);
  auto* frame = panel->AddComponent<Image>();
  frame->sprite = art::kPanel;
  frame->type = ImageType::Sliced;
  frame->raycastTarget = false;  // it hides no control from the finger
  guide.panel = RectOf(*panel);
  Text* text = Label(w, panel, {}, "", kGuideFontSize, TextAnchor::MiddleCenter, kPaper);
  text->gameObject().AddComponent<LocalizedText>();
  guide.text = text;

  GameObject* arrow = Placed(w, made.guide, "GuideArrow", kArrowSize);
  auto* pointer = arrow->AddComponent<Image>();
  pointer->sprite = art::kGuideArrow;
  pointer->raycastTarget = false;
  guide.arrow = RectOf(*arrow);

  GameObject* over = Placed(w, made.guide, "GuideButton", {200, 100});
  auto* hit = over->AddComponent<Image>();
  hit->sprite = art::kWhite;
  hit->color = Color::Rgb(255, 255, 255, 0);
  auto* button = over->AddComponent<Button>();
  button->transition = Transition::None;
  BindClickSound(*button);
  guide.button = button;
  return made;
}

// The start prompt: a short welcome with "Start" and "Skip".
GameObject* BuildPrompt(engine::World& w, GameObject* root, Tutorial& tutorial) {
  GameObject* layer = CreateWidget(w, "StartTutorial", root);
  RectOf(*layer)->Stretch();
  auto* under = layer->AddComponent<Canvas>();
  under->overrideSorting = true;
  under->sortingOrder = kPromptSortingOrder;
  GameObject* prompt = Placed(w, layer, "Prompt", kPromptSize);
  RectOf(*prompt)->anchoredPosition = kPromptAt;
  Box(w, prompt, {0, 0, kPromptSize.x, kPromptSize.y}, art::kPanel);
  Label(w, prompt, {30, 30, kPromptSize.x - 60, 200}, "New here? Let me show you how to hold the wall.", 40,
        TextAnchor::MiddleCenter, kPaper);
  engine::Handle<Tutorial> guide(&tutorial);
  MenuButton(w, prompt, {30, 270, 210, 100}, "Start")->onClick.AddListener([guide] {
    if (guide) guide->StratTutorial();
  });
  MenuButton(w, prompt, {kPromptSize.x - 240, 270, 210, 100}, "Skip")->onClick.AddListener([guide] {
    if (guide) guide->SkipTutorial();
  });
  layer->SetActive(false);
  return layer;
}

template <class T, class Pick>
T* Find(engine::World& w, const char* what, Pick pick) {
  for (T* c : w.FindObjectsOfType<T>())
    if (pick(*c)) return c;
  engine::Debug::LogError("Tutorial: the scene has no {} to point at", what);
  return nullptr;
}

// The nearest object named `name` at or above `o`.
GameObject* Above(GameObject* o, const std::string& name) {
  for (; o; o = o->parent())
    if (o->name() == name) return o;
  return nullptr;
}

}  // namespace

Tutorial* BuildTutorial(engine::World& w) {
  GameObject* root = CreateWidget(w, "Tutorial", nullptr);
  auto* tutorial = root->AddComponent<Tutorial>();
  GuideOverlay made = BuildOverlay(w, "Guide", *tutorial);
  tutorial->tutorial = made.guide;
  tutorial->stTutorial = BuildPrompt(w, root, *tutorial);
  tutorial->tutorialData = kStartSteps;

  tutorial->CharacterSpwnBtn = Find<CharacterSpwnBtn>(w, "swordsman's deploy button", [](CharacterSpwnBtn& b) {
    return b.characterType == CharacterSpwnBtn::CharacterType::Sword;
  });
  if (UpdateButton* wall = Find<UpdateButton>(w, "wall card", [](UpdateButton& b) { return b.type == UpgradeKind::wall; })) {
    tutorial->wallUpdate = wall;
    tutorial->wallPanel = Above(&wall->gameObject(), "Upgrades");
  }
  if (UpdateCharacterButton* card = Find<UpdateCharacterButton>(w, "swordsman's unit card", [](UpdateCharacterButton& c) {
        return c.characterType == UpdateCharacterButton::CharacterType::Sword;
      })) {
    tutorial->characterButton = card;
    tutorial->unitUpdate = Above(&card->gameObject(), "Unit Upgrades");
  }
  if (SkillManager* skills = Find<SkillManager>(w, "skill panel", [](SkillManager&) { return true; })) {
    for (GameObject* child : skills->gameObject().children())
      if (child->name() == "Skills") tutorial->skillUpdate = child;
  }
  return tutorial;
}

TutorialMap* BuildTutorialMap(engine::World& w, TroopAddButton* swordAdd) {
  GameObject* root = CreateWidget(w, "TutorialMap", nullptr);
  auto* guide = root->AddComponent<TutorialMap>();
  BuildOverlay(w, "Guide", *guide);
  guide->tutorialData = kMapSteps;
  // The points are made in order: the first is point 1.
  PointManager* first = Find<PointManager>(w, "point 1", [](PointManager&) { return true; });
  guide->point = first;
  const engine::Camera* camera = engine::Camera::main();
  if (first && camera) {
    // The points' layer follows the camera, which starts where the map opens.
    Rect at = RectOf(first->gameObject())->rect();
    Rect layer = RectOf(*first->gameObject().parent())->rect();
    Vec2 shift = camera->WorldToScreen({0, 0, 0}) - Vec2{layer.x, layer.y};
    Vec2 middle{at.x + at.width / 2 + shift.x, at.y + at.height / 2 + shift.y};
    for (std::size_t step : {std::size_t{0}, std::size_t{3}}) {
      guide->tutorialData[step].ButtonPos = middle;
      guide->tutorialData[step].ButtonSize = {at.width, at.height};
      guide->tutorialData[step].AroowPos = {middle.x, middle.y - at.height / 2 - kArrowAbove};
    }
  } else {
    engine::Debug::LogError("Tutorial: no camera shows where point 1 lies on the map");
  }
  if (swordAdd) guide->troop = swordAdd;
  else engine::Debug::LogError("Tutorial: the troop panel has no swordsmen to add");
  return guide;
}

}  // namespace scenes
