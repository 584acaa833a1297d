/*
 * Turns a SaveData record into XML text and back. Both directions run over the same field tables,
 * which pair an element name with a pointer to a member; MakeField picks the matching WriteValue
 * and ReadValue overloads by the member's type, and nested mission days and slots go through
 * tables of their own. Writing follows the table order, while reading matches elements by name and
 * lays them over a freshly constructed record. Unreadable text ends in a SaveXmlError whose line
 * and column come from an offset into ReadContext::text.
 */
#include "core/SaveDocument.h"

#include <pugixml.hpp>
#include <spdlog/fmt/fmt.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <sstream>
#include <type_traits>
#include <vector>

#include "core/XmlOut.h"

namespace {

using EventData = MissionSlot;
using EventSave = MissionDay;

constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// Where reading stands: the text, for turning a node's offset into a line and column.
struct ReadContext {
  std::string_view text;  // the document as parsed

  [[noreturn]] void Fail(std::ptrdiff_t offset, const std::string& what) const {
    int line = 1, column = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
      if (text[static_cast<std::size_t>(i)] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw SaveXmlError(line, column, what);
  }
  [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const {
    Fail(node.offset_debug(), fmt::format("<{}>: {}", node.name(), what));
  }
};

// ---- value texts ----

std::string_view Trimmed(const char* s) {
  std::string_view v(s);
  const char* spaces = " \t\r\n";
  auto first = v.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return v.substr(first, v.find_last_not_of(spaces) - first + 1);
}

// Shortest text that reads back to `value`: fixed notation for decimal exponents from -4 up to
// below `sciFrom`, otherwise "d.dddE+XX".
template <class F>
std::string FormatFloat(F value, int sciFrom) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  char buf[64];
  // to_chars ignores the locale, so the decimal sign is a point on every device. This first pass
  // also supplies the decimal exponent.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  auto e = sci.find('e');
  int exponent = std::stoi(sci.substr(e + 1));
  // With sciFrom 7, 1234567 has exponent 6 and stays in fixed notation, while 10000000 becomes
  // 1E+07 and 0.000015 becomes 1.5E-05. The bounds also keep the fixed form short enough for buf,
  // where 1e300 written out would not fit.
  if (exponent >= -4 && exponent < sciFrom) {
    res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return std::string(buf, res.ptr);
  }
  std::string mantissa = sci.substr(0, e);
  return fmt::format("{}E{}{:02}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
}

template <class F>
bool ParseFloat(std::string_view t, F& out) {
  if (t == "INF" || t == "Infinity") { out = std::numeric_limits<F>::infinity(); return true; }
  if (t == "-INF" || t == "-Infinity") { out = -std::numeric_limits<F>::infinity(); return true; }
  if (t == "NaN") { out = std::numeric_limits<F>::quiet_NaN(); return true; }
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  auto res = std::from_chars(t.data(), t.data() + t.size(), out, std::chars_format::general);
  // The whole text must be consumed: "12abc" stops after 12 and fails, as does a number outside
  // the range of F.
  return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
}

bool ParseInt(std::string_view t, std::int32_t& out) {
  if (!t.empty() && t[0] == '+') t.remove_prefix(1);
  // A value outside int32, such as 2147483648, is reported as an error instead of wrapping.
  auto res = std::from_chars(t.data(), t.data() + t.size(), out);
  return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
}

// True when `node` carries xsi:nil="true" under whatever prefix names the instance namespace.
bool IsNil(const pugi::xml_node& node) {
  for (const pugi::xml_attribute& a : node.attributes()) {
    const char* name = a.name();
    const char* colon = std::strchr(name, ':');
    // An attribute without a prefix belongs to no namespace, so a plain nil does not count.
    if (!colon || std::strcmp(colon + 1, "nil") != 0) continue;
    std::string declaration = "xmlns:" + std::string(name, colon);
    // The nearest declaration of the prefix decides: for i:nil, xmlns:i is looked up on the node
    // first, then on each ancestor. If it names another namespace, the search ends and the next
    // attribute is tried.
    for (pugi::xml_node n = node; n; n = n.parent()) {
      pugi::xml_attribute ns = n.attribute(declaration.c_str());
      if (!ns) continue;
      if (std::strcmp(ns.value(), kXsiNamespace) == 0) {
        std::string_view v = Trimmed(a.value());
        return v == "true" || v == "1";
      }
      break;
    }
  }
  return false;
}

// ---- writing and reading one value ----

void WriteValue(XmlOut& w, std::string_view name, std::int32_t v) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  w.Leaf(name, std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}
void WriteValue(XmlOut& w, std::string_view name, float v) { w.Leaf(name, FormatFloat(v, 7)); }
void WriteValue(XmlOut& w, std::string_view name, double v) { w.Leaf(name, FormatFloat(v, 15)); }
void WriteValue(XmlOut& w, std::string_view name, const std::string& v) { w.Leaf(name, v); }
void WriteValue(XmlOut& w, std::string_view name, const DateTime& v) { w.Leaf(name, v.ToRoundTripString()); }
void WriteValue(XmlOut& w, std::string_view name, MissionKind v) {
  std::string_view kind = MissionName(v);
  if (kind.empty()) throw std::invalid_argument(fmt::format("mission kind {} has no name", static_cast<int>(v)));
  w.Leaf(name, kind);
}
// Declared ahead because the vector template below calls them, while their bodies need the field
// tables, whose entries call WriteValue again.
void WriteValue(XmlOut& w, std::string_view name, const EventData& v);
void WriteValue(XmlOut& w, std::string_view name, const EventSave& v);

// Array items are named by their type. A type without a specialisation falls back to "int", so a
// new item type needs its own entry or it would be written under the wrong name.
template <class T> constexpr std::string_view kItemName = "int";
template <> constexpr std::string_view kItemName<std::optional<std::string>> = "string";
template <> constexpr std::string_view kItemName<std::optional<EventData>> = "EventData";

template <class T>
void WriteValue(XmlOut& w, std::string_view name, const std::vector<T>& items) {
  // The element is opened even for an empty vector, which keeps it apart from a missing array,
  // whose field writes nothing.
  w.Open(name);
  if constexpr (std::is_same_v<T, std::int32_t>) {
    w.Numbers(kItemName<T>, items);
  } else {
    for (const T& item : items) {
      if (item) {
        WriteValue(w, kItemName<T>, *item);
      } else {
        // An empty item still takes its place, so the items after it keep their index when read
        // back.
        w.Nil(kItemName<T>);
      }
    }
  }
  w.Close(name);
}

void ReadValue(const ReadContext& c, const pugi::xml_node& n, std::int32_t& out) {
  if (!ParseInt(Trimmed(n.child_value()), out)) c.Fail(n, fmt::format("\"{}\" is not an int32", n.child_value()));
}
void ReadValue(const ReadContext& c, const pugi::xml_node& n, float& out) {
  if (!ParseFloat(Trimmed(n.child_value()), out)) c.Fail(n, fmt::format("\"{}\" is not a number", n.child_value()));
}
void ReadValue(const ReadContext& c, const pugi::xml_node& n, double& out) {
  if (!ParseFloat(Trimmed(n.child_value()), out)) c.Fail(n, fmt::format("\"{}\" is not a number", n.child_value()));
}
// Strings are taken untrimmed, unlike the other values, so blanks in an id or description survive.
void ReadValue(const ReadContext&, const pugi::xml_node& n, std::string& out) { out = n.child_value(); }
void ReadValue(const ReadContext& c, const pugi::xml_node& n, DateTime& out) {
  try {
    out = DateTime::ParseRoundTrip(Trimmed(n.child_value()));
  } catch (const std::invalid_argument& e) {
    c.Fail(n, e.what());
  }
}
void ReadValue(const ReadContext& c, const pugi::xml_node& n, MissionKind& out) {
  auto kind = MissionFromName(Trimmed(n.child_value()));
  if (!kind) c.Fail(n, fmt::format("\"{}\" is not a mission kind", n.child_value()));
  out = *kind;
}
void ReadValue(const ReadContext& c, const pugi::xml_node& n, EventData& out);
void ReadValue(const ReadContext& c, const pugi::xml_node& n, EventSave& out);

template <class T>
void ReadValue(const ReadContext& c, const pugi::xml_node& n, std::vector<T>& out) {
  // The stored list replaces the previous one whole: its length is the number of matching
  // children, even when that is below the default length, and children with other names are
  // skipped.
  out.clear();
  for (const pugi::xml_node& child : n.children(kItemName<T>.data())) {
    T& item = out.emplace_back();
    if constexpr (std::is_same_v<T, std::int32_t>) {
      ReadValue(c, child, item);
    } else {
      if (!IsNil(child)) {
        item.emplace();
        ReadValue(c, child, *item);
      }
    }
  }
}

// ---- fields of a record ----

// One stored field of record R: its element name, how to write it and how to read it.
template <class R>
struct Field {
  const char* name;                                                             // element name
  std::function<void(XmlOut& out, const R& record)> write;                      // appends the element
  std::function<void(const ReadContext&, const pugi::xml_node&, R& record)> read;  // reads the element
};

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class R, class V>
Field<R> MakeField(const char* name, V R::*member) {
  Field<R> f;
  f.name = name;
  // The lambda keeps a view of `name`, not a copy, so the name must outlive the table; the string
  // literals passed below do.
  f.write = [tag = std::string_view(name), member](XmlOut& out, const R& record) {
    const V& value = record.*member;
    if constexpr (IsOptional<V>::value) {
      if (value) WriteValue(out, tag, *value);
    } else {
      WriteValue(out, tag, value);
    }
  };
  f.read = [member](const ReadContext& c, const pugi::xml_node& node, R& record) {
    V& value = record.*member;
    if constexpr (IsOptional<V>::value) {
      if (IsNil(node)) {
        // A nil element clears even a value the constructor had filled in, whereas an absent
        // element leaves it alone.
        value.reset();
      } else {
        // Starting from a fresh value keeps fields absent from a nested record at their defaults
        // instead of at older contents.
        value.emplace();
        ReadValue(c, node, *value);
      }
    } else {
      ReadValue(c, node, value);
    }
  };
  return f;
}

// Fixes what is stored and in which order: a new field of SaveData is neither written nor read
// until it has an entry here. The private fill values have none. Changing an entry's name makes
// existing records lose that value on reading.
const std::vector<Field<SaveData>>& SaveDataFields() {
  static const std::vector<Field<SaveData>> fields = {
      MakeField("waveLevel", &SaveData::waveLevel),
      MakeField("wallLevel", &SaveData::wallLevel),
      MakeField("ArchersLevel", &SaveData::ArchersLevel),
      MakeField("BankLevel", &SaveData::BankLevel),
      MakeField("coin", &SaveData::coin),
      MakeField("gem", &SaveData::gem),
      MakeField("Xp", &SaveData::Xp),
      MakeField("Exp", &SaveData::Exp),
      MakeField("level", &SaveData::level),
      MakeField("maxTroop", &SaveData::maxTroop),
      MakeField("characters", &SaveData::characters),
      MakeField("points", &SaveData::points),
      MakeField("heroes", &SaveData::heroes),
      MakeField("abilitys", &SaveData::abilitys),
      MakeField("skills", &SaveData::skills),
      MakeField("lastTime", &SaveData::lastTime),
      MakeField("AdlastTime", &SaveData::AdlastTime),
      MakeField("rewardType1", &SaveData::rewardType1),
      MakeField("rewardType2", &SaveData::rewardType2),
      MakeField("lastPlayersIds", &SaveData::lastPlayersIds),
      MakeField("allowChallages", &SaveData::allowChallages),
      MakeField("rewardCollectDays", &SaveData::rewardCollectDays),
      MakeField("eventRewardCollectDays", &SaveData::eventRewardCollectDays),
      MakeField("lastEventRewadCollectStartDate", &SaveData::lastEventRewadCollectStartDate),
      MakeField("lastRewadCollectStartDate", &SaveData::lastRewadCollectStartDate),
  };
  return fields;
}

const std::vector<Field<EventSave>>& EventSaveFields() {
  static const std::vector<Field<EventSave>> fields = {
      MakeField("day", &EventSave::day),
      MakeField("dailyEvent", &EventSave::dailyEvent),
      MakeField("dateTime", &EventSave::dateTime),
  };
  return fields;
}

const std::vector<Field<EventData>>& EventDataFields() {
  static const std::vector<Field<EventData>> fields = {
      MakeField("dailyEvent", &EventData::dailyEvent),
      MakeField("inComplete", &EventData::inComplete),
      MakeField("amount", &EventData::amount),
      MakeField("completeCount", &EventData::completeCount),
      MakeField("description", &EventData::description),
  };
  return fields;
}

template <class R>
void WriteFields(XmlOut& out, const R& record, const std::vector<Field<R>>& fields) {
  for (const Field<R>& f : fields) f.write(out, record);
}

// Element order does not matter, unknown elements are skipped, and of two with the same name the
// later one wins, since each read overwrites the member.
template <class R>
void ReadFields(const ReadContext& c, const pugi::xml_node& parent, R& record, const std::vector<Field<R>>& fields) {
  for (const pugi::xml_node& child : parent.children()) {
    if (child.type() != pugi::node_element) continue;
    for (const Field<R>& f : fields) {
      if (std::strcmp(f.name, child.name()) == 0) {
        f.read(c, child, record);
        break;
      }
    }
  }
}

template <class R>
void WriteRecord(XmlOut& w, std::string_view name, const R& v, const std::vector<Field<R>>& fields) {
  w.Open(name);
  WriteFields(w, v, fields);
  w.Close(name);
}
void WriteValue(XmlOut& w, std::string_view name, const EventData& v) { WriteRecord(w, name, v, EventDataFields()); }
void WriteValue(XmlOut& w, std::string_view name, const EventSave& v) { WriteRecord(w, name, v, EventSaveFields()); }
void ReadValue(const ReadContext& c, const pugi::xml_node& n, EventData& out) { ReadFields(c, n, out, EventDataFields()); }
void ReadValue(const ReadContext& c, const pugi::xml_node& n, EventSave& out) { ReadFields(c, n, out, EventSaveFields()); }

struct StringWriter : pugi::xml_writer {
  std::string out;  // what pugixml wrote
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

SaveXmlError::SaveXmlError(int line, int column, const std::string& what)
    : std::runtime_error(fmt::format("save record XML, line {}, column {}: {}", line, column, what)),
      line_(line),
      column_(column) {}

std::string SaveDocument::Write(const SaveData& data) {
  XmlOut out(8192);
  // Read does not consult the encoding named here: it goes by a byte order mark and otherwise
  // takes the text as UTF-8.
  out.Raw("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n");
  static const std::string rootAttributes =
      fmt::format(" xmlns:xsi=\"{}\" xmlns:xsd=\"{}\"", kXsiNamespace, kXsdNamespace);
  out.Open("SaveData", rootAttributes);
  WriteFields(out, data, SaveDataFields());
  out.Close("SaveData");
  return out.Take();
}

std::optional<SaveData> SaveDocument::Read(std::string_view text) {
  pugi::xml_encoding encoding = pugi::encoding_utf8;
  auto starts = [&](const char* bom, std::size_t n) { return text.size() >= n && std::memcmp(text.data(), bom, n) == 0; };
  if (starts("\xEF\xBB\xBF", 3)) {
    // Removing the mark here keeps parser offsets and context.text aligned, since both then begin
    // at the first character after it.
    text.remove_prefix(3);
  } else if (starts("\xFF\xFE", 2) || starts("\xFE\xFF", 2)) {
    encoding = pugi::encoding_auto;  // the mark selects UTF-16 and is dropped
  }
  pugi::xml_document doc;
  // Text made only of blanks is kept when it is an element's sole content, so a stored string of
  // one space does not come back empty.
  unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, encoding);
  // Positions of a converted document count in its UTF-8 form, which is what pugixml holds.
  std::string converted;
  ReadContext context{text};
  if (encoding == pugi::encoding_auto && parsed) {
    StringWriter w;
    doc.save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    converted = std::move(w.out);
    // The tree is parsed anew from the converted text so that node offsets index the same bytes as
    // context.text. The root must be fetched after this, because loading discards the earlier
    // nodes.
    doc.load_buffer(converted.data(), converted.size(), options, pugi::encoding_utf8);
    context.text = converted;
  }
  if (!parsed) context.Fail(parsed.offset, fmt::format("not an XML document ({})", parsed.description()));
  pugi::xml_node root = doc.document_element();
  if (!root) context.Fail(0, "the document has no root element");
  pugi::xml_attribute defaultNamespace = root.attribute("xmlns");
  // An explicitly empty xmlns still means no namespace and passes; a prefixed name such as
  // x:SaveData does not match.
  if (std::strcmp(root.name(), "SaveData") != 0 || (defaultNamespace && *defaultNamespace.value()))
    context.Fail(root, "the root element is not SaveData in no namespace");
  if (IsNil(root)) return std::nullopt;
  // Starts as a new player's record, so an element absent from the text keeps that default; an
  // absent lastTime becomes the present time.
  SaveData data;
  ReadFields(context, root, data, SaveDataFields());
  return data;
}
