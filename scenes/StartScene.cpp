#include "scenes/StartScene.h"

#include <string>

#include "art/Art.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HealthBar.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/Figures.h"
#include "scenes/PoseLoop.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

constexpr Color kInk = Color::Rgb(40, 30, 45);
constexpr Color kPaper = Color::Rgb(250, 245, 230);

engine::SpriteRenderer* Sprite(engine::World& w, const char* sheet, Vec3 at, Vec2 scale = {1, 1},
                               Color tint = Color::White()) {
  GameObject* o = w.CreateObject(sheet);
  o->transform().SetPosition(at);
  o->transform().SetLocalScale({scale.x, scale.y, 1});
  return o->AddComponent<engine::SpriteRenderer>(sheet, tint);
}

Image* Box(engine::World& w, GameObject* parent, Rect r, const char* sprite, ImageType type = ImageType::Sliced) {
  GameObject* o = CreateWidget(w, sprite, parent);
  RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  auto* img = o->AddComponent<Image>();
  img->sprite = sprite;
  img->type = type;
  return img;
}

Text* Label(engine::World& w, GameObject* parent, Rect r, const std::string& text, int size,
            TextAnchor align = TextAnchor::MiddleCenter, Color color = kInk) {
  GameObject* o = CreateWidget(w, "Label", parent);
  if (r.width > 0) RectOf(*o)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  else RectOf(*o)->Stretch(12, 0, 12, 0);
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

Button* MenuButton(engine::World& w, GameObject* parent, Rect r, const std::string& caption, bool enabled) {
  GameObject* o = &Box(w, parent, r, art::kButton)->gameObject();
  auto* b = o->AddComponent<Button>();
  b->transition = Transition::SpriteSwap;
  b->spriteState.pressedSprite = art::kButtonPressed;
  b->spriteState.disabledSprite = art::kButtonDisabled;
  b->interactable = enabled;
  Label(w, o, {}, caption, 40)->fontStyle = FontStyle::Bold;
  return b;
}

void BuildMenu(engine::World& w) {
  GameObject* canvas = CreateWidget(w, "Menu", nullptr);
  canvas->AddComponent<Canvas>();

  // Wallet at the top-left.
  Box(w, canvas, {30, 24, 360, 80}, art::kPanel);
  Box(w, canvas, {48, 36, 56, 56}, art::kCoin, ImageType::Simple);
  Label(w, canvas, {112, 36, 100, 56}, "500", 36, TextAnchor::MiddleLeft, kPaper);
  Box(w, canvas, {220, 36, 56, 56}, art::kGem, ImageType::Simple);
  Label(w, canvas, {284, 36, 100, 56}, "20", 36, TextAnchor::MiddleLeft, kPaper);

  GameObject* panel = &Box(w, canvas, {560, 60, 800, 500}, art::kPanel)->gameObject();
  Label(w, panel, {0, 16, 800, 90}, "Wallguard", 72, TextAnchor::MiddleCenter, kPaper)->fontStyle = FontStyle::Bold;
  MenuButton(w, panel, {60, 120, 320, 100}, "Battle", true);
  MenuButton(w, panel, {420, 120, 320, 100}, "Invade", false);

  // Sound switch.
  GameObject* toggleObj = CreateWidget(w, "Sound", panel);
  RectOf(*toggleObj)->Place({0, 0}, {60, 250}, {320, 60});
  auto* toggle = toggleObj->AddComponent<Toggle>();
  Image* box = Box(w, toggleObj, {0, 0, 60, 60}, art::kToggleOff, ImageType::Simple);
  Image* check = Box(w, toggleObj, {0, 0, 60, 60}, art::kToggleOn, ImageType::Simple);
  check->raycastTarget = false;
  toggle->targetGraphic = box;
  toggle->graphic = check;
  toggle->SetIsOn(true);
  Label(w, toggleObj, {76, 0, 240, 60}, "Sound", 34, TextAnchor::MiddleLeft, kPaper);

  // Music volume.
  Label(w, panel, {420, 250, 320, 28}, "Music", 28, TextAnchor::MiddleLeft, kPaper);
  GameObject* sliderObj = CreateWidget(w, "Music", panel);
  RectOf(*sliderObj)->Place({0, 0}, {420, 284}, {320, 36});
  auto* slider = sliderObj->AddComponent<Slider>();
  Box(w, sliderObj, {0, 6, 320, 24}, art::kSliderTrack);
  GameObject* fillArea = CreateWidget(w, "Fill Area", sliderObj);
  RectOf(*fillArea)->Stretch(4, 10, 4, 10);
  GameObject* fill = CreateWidget(w, "Fill", fillArea);
  RectOf(*fill)->Stretch();  // the slider moves its anchors; no size of its own
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->color = Color::Rgb(240, 170, 50);
  GameObject* handleArea = CreateWidget(w, "Handle Area", sliderObj);
  RectOf(*handleArea)->Stretch(18, 0, 18, 0);
  GameObject* handle = CreateWidget(w, "Handle", handleArea);
  RectOf(*handle)->SetSize({40, 40});
  auto* knob = handle->AddComponent<Image>();
  knob->sprite = art::kKnob;
  slider->fillRect = RectOf(*fill);
  slider->handleRect = RectOf(*handle);
  slider->targetGraphic = knob;
  slider->SetValue(0.7f);

  // Language and name.
  GameObject* ddObj = &Box(w, panel, {60, 340, 320, 70}, art::kField)->gameObject();
  auto* dd = ddObj->AddComponent<Dropdown>();
  dd->captionText = Label(w, ddObj, {20, 0, 240, 70}, "", 30, TextAnchor::MiddleLeft);
  Box(w, ddObj, {270, 27, 28, 16}, art::kArrowDown, ImageType::Simple)->raycastTarget = false;
  dd->AddOptions({"English", "Deutsch", "Español", "Français"});
  dd->RefreshShownValue();

  GameObject* fieldObj = &Box(w, panel, {420, 340, 320, 70}, art::kField)->gameObject();
  auto* field = fieldObj->AddComponent<InputField>();
  field->characterLimit = 16;
  Text* placeholder = Label(w, fieldObj, {20, 0, 280, 70}, "Player name", 30, TextAnchor::MiddleLeft,
                            Color::Rgb(150, 140, 130));
  field->placeholder = placeholder;
  field->textComponent = Label(w, fieldObj, {20, 0, 280, 70}, "", 30, TextAnchor::MiddleLeft);

  Label(w, panel, {0, 430, 800, 50}, "Hold the wall!", 30, TextAnchor::MiddleCenter, Color::Rgb(230, 200, 120));
}

void BuildField(engine::World& w) {
  GameObject* camera = w.CreateObject("Main Camera");
  auto* cam = camera->AddComponent<engine::Camera>();
  cam->orthographicSize = 5.0f;
  cam->backgroundColor = Color::Rgb(120, 180, 230);

  // Ground and a far hill line.
  Sprite(w, art::kWhite, {0, -4.0f, 60}, {18 * 16, 3.0f * 16}, Color::Rgb(90, 160, 70));
  Sprite(w, art::kWhite, {0, -2.5f, 59}, {18 * 16, 0.25f * 16}, Color::Rgb(70, 135, 60));

  for (int tier = 0; tier < art::kWallTiers; ++tier)
    Sprite(w, art::WallSheet(tier).c_str(), {-7.9f + 1.6f * static_cast<float>(tier), -2.6f, 20}, {0.6f, 0.6f});
  engine::SpriteRenderer* flag = Sprite(w, art::kFlag, {-3.4f, -2.6f, 19}, {1.2f, 1.2f});
  flag->gameObject().AddComponent<PoseLoop>()->AddStrip(flag, art::kFlag);
  Sprite(w, art::kHouse, {7.2f, -2.8f, 25}, {1.4f, 1.4f});

  // The player's five kinds, then the five monsters, each starting in a different pose.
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
  float x = -6.6f;
  int n = 0;
  for (const Kind& k : kinds) {
    FighterLook look = DefaultLook();
    look[static_cast<std::size_t>(art::BodyPart::Cloth)] = k.cloth;
    GameObject* f = MakeFighter(w, {x, -4.6f, 10.0f * -4.6f - 30.0f}, k.weapon, look);
    f->transform().SetLocalScale({k.scale, k.scale, 1});
    if (auto* loop = f->GetComponent<PoseLoop>()) loop->firstPose = art::kPoses[static_cast<std::size_t>(n % 3)];
    ++n;
    x += 1.35f;
  }
  if (GameObject* healed = w.FindObject("Fighter")) {
    GameObject* sparkle = w.CreateObject("Heal", healed);
    sparkle->transform().SetLocalPosition({0, 0.9f, -0.5f});
    sparkle->AddComponent<engine::ParticleEmitter>(engine::ParticleEffect::HealSparkle)->settings.duration = 0;
  }
  x += 0.4f;
  for (std::string_view m : art::kMonsters) {
    GameObject* o = MakeMonster(w, m, {x, -4.6f, 10.0f * -4.6f - 30.0f});
    o->transform().SetLocalScale({-1.2f, 1.2f, 1});  // monsters walk in from the right, facing left
    if (auto* loop = o->GetComponent<PoseLoop>()) loop->firstPose = art::kPoses[static_cast<std::size_t>(n % 3)];
    ++n;
    auto* bar = o->AddComponent<engine::HealthBar>();
    bar->offset = {0, 1.9f};
    bar->SetFill(0.3f + 0.15f * static_cast<float>(n % 5));
    x += 1.35f;
  }
  GameObject* rain = w.CreateObject("Rain");
  rain->transform().SetPosition({0, 5.5f, -80});
  auto* drops = rain->AddComponent<engine::ParticleEmitter>(engine::ParticleEffect::Rain);
  drops->settings.rate = 50;
}

}  // namespace

void BuildStartScene(engine::World& w) {
  BuildField(w);
  BuildMenu(w);
}

}  // namespace scenes
