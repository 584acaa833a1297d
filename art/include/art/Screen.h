#pragma once
// The art of the battle screen, drawn by code at start-up: the two sceneries of the battle field
// and the icons of the sound and music switches.
namespace art {

// The normal scenery: a blue sky, green hills, leafy trees and grass.
inline constexpr const char* kSky = "scenery/sky";                  // a tall gradient, stretched over the view
inline constexpr const char* kHills = "scenery/hills";
inline constexpr const char* kTree = "scenery/tree";
inline constexpr const char* kGrass = "scenery/grass";              // the ground band
// The winter scenery: a grey sky, snowy hills, bare trees and snow on the ground.
inline constexpr const char* kWinterSky = "scenery/winter_sky";
inline constexpr const char* kSnowHills = "scenery/snow_hills";
inline constexpr const char* kBareTree = "scenery/bare_tree";
inline constexpr const char* kSnowGround = "scenery/snow_ground";

// The switch icons: a speaker for the sound effects, a note for the music, each on and off.
inline constexpr const char* kSoundOn = "icon/sound_on";
inline constexpr const char* kSoundOff = "icon/sound_off";
inline constexpr const char* kMusicOn = "icon/music_on";
inline constexpr const char* kMusicOff = "icon/music_off";

}  // namespace art
