/*
 * Builds the two halves of the daily missions: the manager object with its link pages, and the tab
 * whose widgets display them. BuildDailyMissions turns each configured link setting into an entry
 * of the manager's urlEvnts. BuildMissionsPanel lays out rows and day markers, storing their
 * texts, images and buttons in the DailyEventButton and DailyEventDatButton components. Texts
 * start out empty and the marks hidden, and the panel hands back the components in slot order.
 */
#include "scenes/MissionsSetup.h"

#include <string>

#include "art/Art.h"
#include "rewards/DailyEventManager.h"
#include "rewards/EventUrlImage.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "platform/Settings.h"
#include "rewards/DailyEventButton.h"
#include "rewards/DailyEventDatButton.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using namespace engine::ui;

// With the row's left edge at 40 this leaves 40 px on both sides of a 1520 px tab.
constexpr float kRowWidth = 1440;                           // a mission row across the tab
constexpr Color kBarFill = Color::Rgb(110, 190, 90);         // progress of a mission
constexpr Color kLinkTint = Color::Rgb(200, 60, 60);         // the link buttons' picture
constexpr Color kDayMark = Color::Rgb(230, 200, 120);        // a day reached

struct LinkMission {
  DailyEventManager::DailyEvent kind;  // which mission
  const char* setting;                 // the settings key of its page
};

constexpr LinkMission kLinks[] = {
    {DailyEventManager::DailyEvent::visitYoutube, "youtubeUrl"},
    {DailyEventManager::DailyEvent::visitInstagram, "instagramUrl"},
    {DailyEventManager::DailyEvent::rateGame, "storeUrl"},
    {DailyEventManager::DailyEvent::visitDiscord, "discordUrl"},
};

Text* PlainText(engine::World& w, GameObject* parent, engine::Rect r, int size, TextAnchor align, Color color) {
  return Label(w, parent, r, "", size, align, color);  // no key: the row writes it
}

DailyEventButton* BuildRow(engine::World& w, GameObject* tab, int index) {
  // Rows are 130 high with 15 px between them: the third starts at 300 and ends at 430, just above
  // the day markers at 450.
  const float y = 10.0f + 145.0f * static_cast<float>(index);
  GameObject* box = &Box(w, tab, {40, y, kRowWidth, 130}, art::kField)->gameObject();
  box->SetName("Mission " + std::to_string(index + 1));
  auto* row = box->AddComponent<DailyEventButton>();
  // The slot, counted from 0, while the object's name counts from 1: index 0 is "Mission 1".
  row->index = index;
  row->description = PlainText(w, box, {20, 10, 820, 60}, 34, TextAnchor::MiddleLeft, kInk);

  GameObject* bar = CreateWidget(w, "Progress", box);
  RectOf(*bar)->Place({0, 0}, {20, 80}, {600, 36});
  bar->AddComponent<Image>()->sprite = art::kSliderTrack;
  auto* slider = bar->AddComponent<Slider>();
  slider->interactable = false;  // progress, not a control
  GameObject* fill = CreateWidget(w, "Fill", bar);
  RectOf(*fill)->Stretch();
  fill->AddComponent<Image>()->color = kBarFill;
  // The slider drives this rectangle to show progress, so the fill has to be a child of the bar.
  slider->fillRect = RectOf(*fill);
  row->slider = slider;
  row->completeBarText = PlainText(w, bar, {}, 28, TextAnchor::MiddleCenter, kInk);

  Button* link = MenuButton(w, box, {660, 70, 180, 54}, "Visit");
  auto* picture = &Box(w, &link->gameObject(), {8, 8, 40, 38}, art::kWhite, ImageType::Simple)->gameObject();
  row->urlImage = picture->GetComponent<Image>();
  row->urlImage->color = kLinkTint;
  row->urlClickBtn = link;

  Box(w, box, {880, 35, 60, 60}, art::kCoin, ImageType::Simple);
  row->coinTxt = PlainText(w, box, {950, 35, 160, 60}, 36, TextAnchor::MiddleLeft, kInk);
  row->button = MenuButton(w, box, {1130, 20, 250, 90}, "Claim");
  auto* ready = Box(w, box, {1360, 10, 24, 24}, art::kWhite, ImageType::Simple);
  ready->color = kDayMark;
  row->completeimage = &ready->gameObject();
  // The ready mark starts hidden; the row holds it in completeimage so that it can be shown later.
  ready->gameObject().SetActive(false);
  return row;
}

DailyEventDatButton* BuildDayMarker(engine::World& w, GameObject* tab, int day) {
  // Markers stand 180 px apart: day 0 starts at 140 and day 6 at 1220, ending at 1370.
  const float x = 140.0f + 180.0f * static_cast<float>(day);
  GameObject* box = &Box(w, tab, {x, 450, 150, 120}, art::kField)->gameObject();
  box->SetName("Day " + std::to_string(day + 1));
  auto* marker = box->AddComponent<DailyEventDatButton>();
  // The loop index is cast straight to the enum, so the values 0 to 6 must stand for the streak's
  // days in order.
  marker->dayType = static_cast<DailyEventManager::dayType>(day);
  marker->text = PlainText(w, box, {0, 10, 150, 50}, 30, TextAnchor::MiddleCenter, kInk);
  Image* mark = Box(w, box, {55, 65, 40, 40}, art::kWhite, ImageType::Simple);
  mark->color = kDayMark;
  marker->collectImage = &mark->gameObject();
  mark->gameObject().SetActive(false);
  return marker;
}

}  // namespace

DailyEventManager* BuildDailyMissions(engine::World& world) {
  auto* missions = world.CreateObject("DailyEventManager")->AddComponent<DailyEventManager>();
  for (const LinkMission& link : kLinks) {
    // A missing setting reads as an empty string, so it is treated like one left blank: no entry
    // is added.
    std::string url = platform::Settings::Current().GetString(link.setting, "");
    if (!url.empty()) missions->urlEvnts.push_back(EventUrlImage{link.kind, url, art::kWhite});
  }
  return missions;
}

MissionsPanel BuildMissionsPanel(engine::World& w, GameObject* parent) {
  MissionsPanel panel;
  panel.tab = CreateWidget(w, "Missions", parent);
  RectOf(*panel.tab)->Stretch();
  // Slots are built in ascending order, so rows[i] has index i, and likewise days[d] has the day
  // type d.
  for (int i = 0; i < 3; ++i) panel.rows.push_back(BuildRow(w, panel.tab, i));
  for (int d = 0; d < 7; ++d) panel.days.push_back(BuildDayMarker(w, panel.tab, d));
  return panel;
}

}  // namespace scenes
