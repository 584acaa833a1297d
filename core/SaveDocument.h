#pragma once
// The XML document of the progress record.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/SaveData.h"

/// An XML document that does not read as a progress record, with the place of the fault.
class SaveXmlError : public std::runtime_error {
 public:
  SaveXmlError(int line, int column, const std::string& what);
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  int line_;    // 1-based line of the fault
  int column_;  // 1-based column of the fault
};

/// Writes and reads the XML form of SaveData: a declaration, the root `SaveData` with the xsi
/// and xsd namespace declarations, one element per stored field in field order.
class SaveDocument {
 public:
  /// The indented document of `data`. Throws std::invalid_argument when a mission slot holds a
  /// kind without a name.
  static std::string Write(const SaveData& data);
  /// The record in `text` (UTF-8, or the encoding its byte-order mark names), starting from a
  /// new player's record; nothing when the root is marked nil. Elements match by name in any
  /// order; unknown elements and attributes are skipped. Throws SaveXmlError.
  static std::optional<SaveData> Read(std::string_view text);
};
