#pragma once
// The game's art, made by code at start-up: sprites and animation strips are drawn into
// engine::SpriteLibrary under the names below. Nothing is read from disk.
#include <array>
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace art {

/// Draws every sprite and strip into the sprite library and synthesises the sounds (art/Audio.h)
/// (once; later calls do nothing).
void GenerateAll();

/// Animation poses of every fighter and monster; each is a strip of `kPoseFrames` frames.
enum class Pose { Idle, Walk, Attack, Death };
constexpr std::array<Pose, 4> kPoses{Pose::Idle, Pose::Walk, Pose::Attack, Pose::Death};
constexpr int kPoseFrames = 4;
/// "idle", "walk", "attack" or "death".
std::string_view PoseName(Pose p);

/// The tintable parts of the fighter body, back to front.
enum class BodyPart { Back, Shoes, Socks, Pants, Cloth, Head, Hair, Hat, Weapon };
constexpr std::array<BodyPart, 9> kBodyParts{BodyPart::Back, BodyPart::Shoes, BodyPart::Socks,
                                             BodyPart::Pants, BodyPart::Cloth, BodyPart::Head,
                                             BodyPart::Hair,  BodyPart::Hat,   BodyPart::Weapon};
/// "back", "shoes", ... "weapon".
std::string_view PartName(BodyPart p);
/// Weapons the fighter can hold; each has its own strips.
enum class Weapon { Sword, Spear, Bow, Staff };
std::string_view WeaponName(Weapon w);

/// Sheet names. Fighter parts are drawn in light greys so that a tint gives them their colour.
std::string FighterSheet(BodyPart part, Pose pose);              // "fighter/<part>/<pose>"
std::string WeaponSheet(Weapon weapon, Pose pose);               // "fighter/weapon/<weapon>/<pose>"
/// Monster strips in their own colours: kind is "slime", "bat", "spider", "mimic" or "zombie".
std::string MonsterSheet(std::string_view kind, Pose pose);      // "<kind>/<pose>"
constexpr std::array<std::string_view, 5> kMonsters{"slime", "bat", "spider", "mimic", "zombie"};
/// The four heroes' strips in their own colours, in the order of the heroes: two crowned ghosts
/// and two reapers, a head taller than the fighters.
constexpr std::array<std::string_view, 4> kHeroes{"whiteghost", "blueghost", "whitereaper", "bluereaper"};
std::string HeroSheet(std::string_view hero, Pose pose);         // "hero/<hero>/<pose>"

// Single sprites and small strips.
constexpr int kWallTiers = 3;
std::string WallSheet(int tier);                                 // "wall/tier<0..2>", limited to the tiers
inline constexpr const char* kArrow = "projectile/arrow";
inline constexpr const char* kMagicBolt = "projectile/bolt";     // 4 frames
inline constexpr const char* kFlag = "prop/flag";                // 4 frames, waving
inline constexpr const char* kHouse = "prop/house";
constexpr int kColonyLevels = 5;
std::string ColonySheet(int level);                              // "prop/colony<1..5>", limited to the levels
/// The pictures of the player's five unit types (sword, archer, spear, witch, giant), each
/// standing in the type's colour with its weapon.
constexpr int kUnitIcons = 5;
std::string UnitIcon(int kind);                                  // "icon/unit/<0..4>", limited to the types
inline constexpr const char* kCoin = "icon/coin";
inline constexpr const char* kGem = "icon/gem";
// Interface frames (nine-slice, see SpriteSheet::sliceBorder) and parts of widgets.
inline constexpr const char* kButton = "ui/button";
inline constexpr const char* kButtonPressed = "ui/button_pressed";
inline constexpr const char* kButtonDisabled = "ui/button_disabled";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kField = "ui/field";                // text input and drop-down box
inline constexpr const char* kSliderTrack = "ui/slider_track";
inline constexpr const char* kKnob = "ui/knob";
inline constexpr const char* kToggleOn = "ui/toggle_on";
inline constexpr const char* kToggleOff = "ui/toggle_off";
inline constexpr const char* kArrowDown = "ui/arrow_down";       // the drop-down's mark
inline constexpr const char* kWhite = "ui/white";                // one white pixel, for plain fills
inline constexpr const char* kGuideArrow = "ui/guide_arrow";     // the guide's pointer, tip down

/// A default look for a fighter's part (skin, hair, cloth colours of a plain sword fighter).
engine::Color DefaultTint(BodyPart part);

}  // namespace art
