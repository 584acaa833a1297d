#pragma once
// The pictures of the six timed abilities, drawn by code at start-up with the rest of the art.
#include <string>

namespace art {

/// How many ability pictures there are: heal, faster units, faster mana, slower monsters,
/// stronger units, weaker monsters, in the order of the abilities.
constexpr int kAbilityIcons = 6;
/// The sheet of ability picture `index`: "icon/ability<0..5>", limited to the six.
std::string AbilityIcon(int index);

}  // namespace art
