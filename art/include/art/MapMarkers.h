#pragma once
// The markers of the world map's points: a city's flag, with room for its number on the cloth,
// and a colony's house over a plate of five stars, one lit for every colony level.
#include <string>

namespace art {

inline constexpr const char* kCityFlag = "map/city_flag";
/// Where the number sits on the city flag, in parts of the sprite (x, y from the top-left, width,
/// height).
inline constexpr float kCityFlagCloth[4] = {8.0f / 36, 3.0f / 40, 27.0f / 36, 12.0f / 40};
std::string MapColonySheet(int level);  // "map/colony<1..5>", limited to the colony levels

}  // namespace art
