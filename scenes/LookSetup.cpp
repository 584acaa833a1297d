/*
 * Prepares the looks of the fighters in two ways. The player's four kinds get lists of coloured
 * materials, one entry per tier, plus a weapon template, all made by KindLooks and stored by
 * AddFighterSetUp. Monsters get whole bodies instead: FillMonsterLooks asks for three variants per
 * kind, and each goes through SwappedBody, which returns a template that builds an animated
 * sprite. Monster variants differ in tint, so several kinds share the same strips.
 */
#include "scenes/LookSetup.h"

#include <string>
#include <vector>

#include "art/Art.h"
#include "art/Effects.h"
#include "battle/AnimationEventReceiver.h"
#include "battle/CharacterManager.h"
#include "battle/CustomizeCraracter.h"
#include "battle/Health.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/render/HealthBar.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/FigureAnimation.h"
#include "scenes/FighterSetup.h"

namespace scenes {

namespace {

using Kind = Pelmar::FigureRig::PixelCharacter::CharacterType;
using Pelmar::FigureRig::Material;
using engine::Color;

/// One tier's colours of the parts that change with the level.
struct TierColours {
  Color cloth, hat, back, pants;
};

/// Per tier: plain cloth, then bronze, silver and gold trims over the kind's own colour.
std::vector<TierColours> Tiers(Color kindColour) {
  // Indexed by tier. The first entry is a plain grey-blue, the other three are the metals.
  const Color trims[kLookTiers] = {Color::Rgb(150, 160, 175), Color::Rgb(176, 112, 60), Color::Rgb(200, 205, 215),
                                   Color::Rgb(235, 190, 60)};
  std::vector<TierColours> tiers;
  for (int t = 0; t < kLookTiers; ++t) {
    // Cloth darkens by 12% of the base colour per tier: tier 0 keeps it, and tier 3 multiplies by
    // 0.64, which turns (60, 110, 200) into about (38, 70, 128).
    const float shade = 1.0f - 0.12f * static_cast<float>(t);
    const Color cloth{kindColour.r * shade, kindColour.g * shade, kindColour.b * shade, 1.0f};
    // The back keeps its default tint only at tier 0 and the pants at tiers 0 and 1; above that
    // the back takes the trim and the pants turn dark.
    tiers.push_back({cloth, trims[t], t == 0 ? art::DefaultTint(art::BodyPart::Back) : trims[t],
                     t < 2 ? art::DefaultTint(art::BodyPart::Pants) : Color::Rgb(50, 50, 70)});
  }
  return tiers;
}

Material Named(const std::string& name, Color c) { return Material{name, c}; }

/// Whether a monster body holds a ranged weapon (a weapon slot with its muzzle, where its shots
/// leave from) or strikes with its hands.
enum class Hands { Melee, Ranged };

/// A monster body drawn from the `kind` strips with a tint, scaled by `scale`.
HeroData MonsterBody(std::string_view kind, Color tint, float scale = 1.0f, Hands hands = Hands::Melee) {
  // "zombie" gives a template named "zombieBody" that reads its strips under "zombie/".
  return SwappedBody(std::string(kind) + "Body", std::string(kind) + "/", tint, scale, hands == Hands::Ranged);
}

/// The variants of one monster body: the plain drawing and two tinted ones.
std::vector<HeroData> Variants(std::string_view kind, Color second, Color third, float scale = 1.0f,
                               Hands hands = Hands::Melee) {
  // The untinted body comes first, so index 0 is the plain drawing for each kind.
  return {MonsterBody(kind, Color::White(), scale, hands), MonsterBody(kind, second, scale, hands),
          MonsterBody(kind, third, scale, hands)};
}

}  // namespace

// `cloth` replaces only the kind's own colour; the trims and the weapon stay those of the kind. A
// kind without a case gets empty data, with no materials and no weapon.
CharacterData KindLooks(Kind kind, std::optional<Color> cloth) {
  Color colour;
  art::Weapon weapon = art::Weapon::Sword;
  switch (kind) {
    case Kind::Sword: colour = Color::Rgb(60, 110, 200); break;
    case Kind::Archer: colour = Color::Rgb(70, 150, 70); weapon = art::Weapon::Bow; break;
    case Kind::Spear: colour = Color::Rgb(200, 140, 50); weapon = art::Weapon::Spear; break;
    case Kind::Witch: colour = Color::Rgb(130, 60, 170); weapon = art::Weapon::Staff; break;
    default: return {};
  }
  CharacterData data;
  int t = 0;
  for (const TierColours& tier : Tiers(cloth.value_or(colour))) {
    // The four lists grow together, so one index means the same tier in each. The suffix runs
    // "tier0", "tier1" and so on.
    const std::string suffix = "tier" + std::to_string(t++);
    data.cloth.push_back(Named("cloth/" + suffix, tier.cloth));
    data.hat.push_back(Named("hat/" + suffix, tier.hat));
    data.back.push_back(Named("back/" + suffix, tier.back));
    data.pants.push_back(Named("pants/" + suffix, tier.pants));
  }
  // Parts that don't change with the tier have a single entry, so a tier must not be used as an
  // index here.
  data.hair = {Named("hair", art::DefaultTint(art::BodyPart::Hair))};
  data.socks = {Named("socks", art::DefaultTint(art::BodyPart::Socks))};
  data.shoes = {Named("shoes", art::DefaultTint(art::BodyPart::Shoes))};
  data.weapons = {WeaponTemplate(weapon)};
  return data;
}

// Assigns whole lists, so a second call replaces the looks and doesn't add to them. Archer and
// Witch are marked ranged because their shots need the weapon slot's muzzle; the others strike by
// hand.
void FillMonsterLooks(CharacterManager& m) {
  m.Sword = Variants("zombie", Color::Rgb(200, 255, 200), Color::Rgb(255, 220, 200));
  m.Archer = Variants("zombie", Color::Rgb(170, 230, 150), Color::Rgb(150, 200, 130), 1.0f, Hands::Ranged);
  m.Spear = Variants("zombie", Color::Rgb(230, 210, 150), Color::Rgb(210, 180, 120));
  m.Witch = Variants("zombie", Color::Rgb(210, 170, 240), Color::Rgb(180, 140, 220), 1.0f, Hands::Ranged);
  m.Gaint = Variants("zombie", Color::Rgb(240, 160, 150), Color::Rgb(200, 130, 120), kGiantScale);
  m.Mimic = Variants("mimic", Color::Rgb(255, 210, 160), Color::Rgb(200, 200, 255));
  m.Bat = Variants("bat", Color::Rgb(220, 180, 255), Color::Rgb(255, 180, 180));
  m.Slime = Variants("slime", Color::Rgb(160, 220, 255), Color::Rgb(255, 170, 220));
  m.Spider = Variants("spider", Color::Rgb(255, 200, 150), Color::Rgb(180, 255, 180));
}

HeroData SwappedBody(const std::string& name, const std::string& prefix, Color tint, float scale, bool weaponSlot) {
  HeroData look;
  // Captures by value, because the function runs when a body is made from the template, after the
  // arguments here are gone.
  look.animator = engine::ObjectTemplate(name, [prefix, tint, scale, weaponSlot](engine::GameObject& root) {
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(FigureController());
    // Shares the one animator with the renderer below, so the relayed events and the drawn frames
    // come from the same playback.
    root.AddComponent<Pelmar::CreatureRig::AnimationEventReceiver>()->animator = animator;
    if (weaponSlot) AddWeaponSlot(root);
    auto* r = root.AddComponent<engine::SpriteRenderer>();
    r->animator = animator;
    r->sheetPrefix = prefix;
    r->color = tint;
    root.transform().SetLocalScale({scale, scale, 1});
  });
  return look;
}

CharacterManager* BuildMonsterLooks(engine::World& world) {
  auto* manager = world.CreateObject("CharacterManager")->AddComponent<CharacterManager>();
  FillMonsterLooks(*manager);
  return manager;
}

// Adds the parts a fighter needs to `root` and returns the set-up component. A given `cloth` goes
// to all four kinds, so they then share one base colour and differ by weapon.
CustomizeCraracter* AddFighterSetUp(engine::GameObject& root, std::optional<Color> cloth) {
  auto* bar = root.AddComponent<engine::HealthBar>();
  art::PaintHealthBar(*bar);
  bar->offset = {0.0f, 1.9f};
  // Starts switched off, so no bar is drawn until other code enables it.
  bar->SetEnabled(false);
  root.AddComponent<Health>();
  auto* setUp = root.AddComponent<CustomizeCraracter>();
  setUp->Sword = KindLooks(Kind::Sword, cloth);
  setUp->Archer = KindLooks(Kind::Archer, cloth);
  setUp->Spear = KindLooks(Kind::Spear, cloth);
  setUp->Witch = KindLooks(Kind::Witch, cloth);
  return setUp;
}

}  // namespace scenes
