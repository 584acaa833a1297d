#pragma once
// A label whose colour is given as a hexadecimal text.
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Graphic.h"

/// Colours its label from texts such as "FF000080" (red, green, blue, alpha).
class ChangeTxtColour : public engine::Component {
 public:
  /// A colour text that is too short or holds a pair that is not hexadecimal.
  class FormatError : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };

  engine::Handle<engine::ui::Text> txt;  // the label

  /// Sets the label's colour to FromHex(hex); passes its FormatError on.
  void ChangeColour(const std::string& hex);

  /// The colour of "RRGGBB" or "RRGGBBAA" (pairs of hexadecimal digits in either case; alpha
  /// is opaque unless eight characters or more are given; characters past the eighth are
  /// ignored). Throws FormatError "Needs a string with a length of at least 6" for a shorter
  /// text, and a FormatError naming the pair for a pair that is not two hexadecimal digits (so
  /// a leading "#" or "0x" is refused).
  static engine::Color FromHex(std::string_view hex);
};
