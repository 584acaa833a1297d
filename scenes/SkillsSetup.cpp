/*
 * Builds the level bar and the skills window and links their texts, cards and buttons to the
 * components that use them. BuildSkills makes the two independently and returns both. For the
 * window, BuildSkillPanel adds the SkillManager first, then the cards from kSkillCards, then the
 * details block, storing widgets in its fields as it goes. The texts made by Plain start empty and
 * are handed to LevelManager, SkillManager and SkillBtn.
 */
#include "scenes/SkillsSetup.h"

#include <array>

#include "art/Art.h"
#include "economy/SkillBtn.h"
#include "economy/LevelManager.h"
#include "economy/SkillManager.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Rect;
using Skilltype = SkillBtn::Skilltype;
using namespace engine::ui;

constexpr Rect kLevelBar{1400, 20, 500, 110};             // top right of the menu
constexpr Color kExperienceFill = Color::Rgb(90, 190, 240);
constexpr engine::Vec2 kSkillsWindow{1600, 820};
constexpr Color kSkillsBacking = Color::Rgb(40, 60, 84);
// Seven cards fit: the last starts at 40 + 6 * 218 = 1348 and ends at 1548 of the window's 1600.
// An eighth would end at 1766 and need a wider window or narrower cards.
constexpr float kCardWidth = 200, kCardGap = 18, kCardTop = 190, kCardHeight = 260;
constexpr Color kGlow = Color::Rgb(255, 220, 90);

struct SkillCard {
  Skilltype type;       // which skill
  const char* title;    // its name
  const char* icon;     // its picture
  const char* details;  // its description
};

// The order here is the order on screen, left to right, and the first entry is the card stored in
// SkillManager's skillBtn. The array has SkillBtn::kCount places: a missing row would still
// compile and leave a card with null texts, so a new skill needs a row here.
constexpr std::array<SkillCard, SkillBtn::kCount> kSkillCards{{
    {Skilltype::DamageInc, "Damage", art::kArrow, "Your units deal more damage."},
    {Skilltype::ExPerKill, "Experience", art::kMagicBolt, "Each killed monster gives more experience."},
    {Skilltype::GoldPerKill, "Gold per Kill", art::kCoin, "Each killed monster gives more coins."},
    {Skilltype::GoldPerColony, "Colony Gold", art::kHouse, "Your colonies fill the bank faster."},
    {Skilltype::MPSpeed, "Mana Speed", art::kGem, "Battle mana fills faster."},
    {Skilltype::MPStorage, "Mana Storage", art::kGem, "You can hold more battle mana."},
    {Skilltype::UnitCoolDown, "Cooldown", art::kFlag, "Units are ready to deploy again sooner."},
}};

Text* Plain(engine::World& w, GameObject* parent, Rect r, int size, TextAnchor align = TextAnchor::MiddleCenter,
            Color color = kPaper) {
  Text* t = Label(w, parent, r, "", size, align, color);
  t->fontStyle = FontStyle::Bold;
  return t;
}

GameObject* BuildLevelBar(engine::World& w, GameObject* canvas) {
  GameObject* bar = &Box(w, canvas, kLevelBar, art::kPanel)->gameObject();
  bar->SetName("Player Level");
  auto* levels = bar->AddComponent<LevelManager>();
  levels->levelTxt = Plain(w, bar, {20, 10, kLevelBar.width - 40, 56}, 40);
  levels->slider = ProgressBar(w, bar, {20, 74, kLevelBar.width - 40, 20}, "Experience", kExperienceFill);
  return bar;
}

SkillBtn* BuildCard(engine::World& w, GameObject* window, int i, const SkillCard& card) {
  float x = 40 + (kCardWidth + kCardGap) * static_cast<float>(i);
  // The glow is a sibling made before the card, so it lies behind it and shows as an 8 px rim. The
  // 18 px gap leaves 2 px between the rims of neighbours.
  GameObject* glow = &Box(w, window, {x - 8, kCardTop - 8, kCardWidth + 16, kCardHeight + 16}, art::kWhite)->gameObject();
  glow->GetComponent<Image>()->color = kGlow;
  glow->GetComponent<Image>()->raycastTarget = false;
  glow->SetName("Glow");
  glow->SetActive(false);

  GameObject* box = &Box(w, window, {x, kCardTop, kCardWidth, kCardHeight}, art::kField)->gameObject();
  box->SetName(card.title);
  auto* skill = box->AddComponent<SkillBtn>();
  skill->btnType = card.type;
  skill->details = card.details;
  skill->glow = glow;
  // The whole card is the button, so the icon below gives up its raycasts to let clicks reach it.
  skill->button = box->AddComponent<Button>();
  Label(w, box, {0, 10, kCardWidth, 60}, card.title, 24)->fontStyle = FontStyle::Bold;
  Image* icon = Box(w, box, {50, 76, 100, 100}, card.icon, ImageType::Simple);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  skill->levelTxt = Plain(w, box, {0, 190, kCardWidth, 56}, 44, TextAnchor::MiddleCenter, kInk);
  return skill;
}

void BuildDetails(engine::World& w, GameObject* window, SkillManager& panel) {
  // 190 + 260 + 40 = 490; the upgrade button then spans 700 to 800, just inside the 820 px window.
  const float top = kCardTop + kCardHeight + 40;
  panel.detailsTxt = Plain(w, window, {60, top, kSkillsWindow.x - 120, 90}, 40, TextAnchor::MiddleCenter, kGold);
  Label(w, window, {300, top + 110, 200, 70}, "Now", 36, TextAnchor::MiddleRight, kPaper);
  panel.curvalTxt = Plain(w, window, {520, top + 110, 200, 70}, 44, TextAnchor::MiddleLeft);
  Label(w, window, {800, top + 110, 200, 70}, "Next", 36, TextAnchor::MiddleRight, kPaper);
  panel.nexvalTxt = Plain(w, window, {1020, top + 110, 260, 70}, 44, TextAnchor::MiddleLeft);
  panel.upgradeBtn = MenuButton(w, window, {(kSkillsWindow.x - 360) / 2, top + 210, 360, 100}, "Upgrade");
}

GameObject* BuildSkillPanel(engine::World& w, GameObject* canvas) {
  GameObject* holder = CreateWidget(w, "SkillManager", canvas);
  // SkillManager sits on the holder, which stays active when Back hides the overlay.
  RectOf(*holder)->Stretch();
  auto* panel = holder->AddComponent<SkillManager>();

  GameObject* overlay = Overlay(w, holder, "Skills");
  // Centres the window at 160, 130 on a 1920 by 1080 canvas.
  float x = (1920.0f - kSkillsWindow.x) / 2.0f, y = (1080.0f - kSkillsWindow.y) / 2.0f;
  Box(w, overlay, {x + 8, y + 8, kSkillsWindow.x - 16, kSkillsWindow.y - 16}, art::kWhite)->color = kSkillsBacking;
  GameObject* window = &Box(w, overlay, {x, y, kSkillsWindow.x, kSkillsWindow.y}, art::kPanel)->gameObject();
  Label(w, window, {0, 24, kSkillsWindow.x, 80}, "Skills", 56, TextAnchor::MiddleCenter, kGold)->fontStyle =
      FontStyle::Bold;
  Label(w, window, {40, 110, 300, 60}, "Skill Points", 34, TextAnchor::MiddleLeft, kPaper);
  panel->xpAmountTxt = Plain(w, window, {340, 110, 160, 60}, 44, TextAnchor::MiddleLeft, kGold);

  for (std::size_t i = 0; i < kSkillCards.size(); ++i) {
    SkillBtn* card = BuildCard(w, window, static_cast<int>(i), kSkillCards[i]);
    if (i == 0) panel->skillBtn = card;
  }
  BuildDetails(w, window, *panel);

  Button* back = MenuButton(w, window, {kSkillsWindow.x - 260, 20, 220, 90}, "Back");
  // A handle rather than the pointer: it tests false once the overlay is destroyed, and the click
  // is then ignored.
  Handle<GameObject> closes(overlay);
  back->onClick.AddListener([closes] {
    if (closes) closes->SetActive(false);
  });
  return overlay;
}

}  // namespace

SkillsPanels BuildSkills(engine::World& w, GameObject* canvas) {
  SkillsPanels made;
  made.levelBar = BuildLevelBar(w, canvas);
  made.skills = BuildSkillPanel(w, canvas);
  return made;
}

}  // namespace scenes
