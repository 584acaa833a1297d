#pragma once
// An indented XML document written straight into a string.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Lays a document out as pugixml's indented output does (every element on its own line, two
/// spaces a level, " />" for an empty element), so that the stored record keeps its bytes, at a
/// fraction of the cost of building the tree first. Text is escaped as pugixml escapes it, and a
/// carriage return is written as a reference, which a reader would otherwise turn into a line feed.
class XmlOut {
 public:
  /// An empty document with room for `capacity` bytes.
  explicit XmlOut(std::size_t capacity);

  /// Appends `text` as it is (the declaration).
  void Raw(std::string_view text);
  /// Starts <name attributes>, `attributes` with its leading space; empty until a child follows.
  void Open(std::string_view name, std::string_view attributes = {});
  /// Ends the element that the last unclosed Open started.
  void Close(std::string_view name);
  /// <name>value</name>, the value escaped; a value ends at its first NUL.
  void Leaf(std::string_view name, std::string_view value);
  /// One <name>number</name> element for each of `values`.
  void Numbers(std::string_view name, const std::vector<std::int32_t>& values);
  /// <name xsi:nil="true" />
  void Nil(std::string_view name);
  /// The document; the writer is empty afterwards.
  std::string Take();

 private:
  void EndStartTag();
  void Indent();
  void Escaped(std::string_view value);

  std::string text_;   // the document so far
  int depth_ = 0;      // elements open around the next one
  bool open_ = false;  // the last start tag waits for its ">" or " />"
};
