/*
 * Keeps a JSON tree as flat storage rows, one for each value that is not an object, keyed by its
 * slash-joined path. A PUT is split into segments, checked against the caller's own id, flattened
 * into leaves and applied as one batch. A GET returns the row at the path or rebuilds an object
 * from the rows below it. Reading relies on Write leaving no row both at a path and below it.
 * Arrays are stored whole, so their elements have no paths of their own.
 */
#include "server/database/RealtimeDatabase.h"

#include "server/ApiError.h"
#include "server/Storage.h"

namespace services {

namespace {

constexpr const char* kCollection = "database";
constexpr std::size_t kMaxSegments = 32;
constexpr std::size_t kMaxSegmentBytes = 128;
constexpr std::size_t kMaxReadLeaves = 10000;

bool ValidSegment(const std::string& segment) {
  if (segment.empty() || segment.size() > kMaxSegmentBytes) return false;
  for (char c : segment) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') return false;
  }
  return true;
}

std::string Join(const std::vector<std::string>& segments, std::size_t count) {
  std::string path;
  for (std::size_t i = 0; i < count; ++i) path += (i ? "/" : "") + segments[i];
  return path;
}

}  // namespace

RealtimeDatabase::RealtimeDatabase(ServiceContext& context) : context_(context) {}

// An empty piece is invalid, so a leading, trailing or doubled slash is refused: "a//b" fails at
// its second piece.
std::vector<std::string> RealtimeDatabase::Segments(const std::string& path) {
  std::vector<std::string> segments;
  std::size_t start = 0;
  for (;;) {
    std::size_t slash = path.find('/', start);
    segments.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (!ValidSegment(segments.back())) throw ApiError::BadRequest("the database path has an invalid segment");
    if (segments.size() > kMaxSegments) throw ApiError::BadRequest("the database path is deeper than 32 segments");
    if (slash == std::string::npos) return segments;
    start = slash + 1;
  }
}

void RealtimeDatabase::AddRoutes(Router& router) {
  router.Get("/api/database/(.+)", Access::Player, [this](const ApiRequest& request) {
    Segments(request.params.at(0));
    return Read(request.params.at(0));
  });
  router.Put("/api/database/(.+)", Access::Player, [this](const ApiRequest& request) {
    std::vector<std::string> segments = Segments(request.params.at(0));
    // The size check comes first: it keeps segments[1] in range and refuses a write to "users" as
    // a whole.
    if (segments.size() < 2 || segments[0] != "users" || segments[1] != request.playerId)
      throw ApiError::Forbidden("a player writes only under users/<own player id>");
    Write(segments, request.body);
    return nlohmann::json{{"ok", true}};
  });
}

nlohmann::json RealtimeDatabase::Read(const std::string& path) {
  if (auto leaf = context_.storage.Get(kCollection, path)) return nlohmann::json::parse(*leaf);
  // The slash keeps siblings out of the prefix: reading "a/b" covers "a/b/c" but not "a/bc".
  const std::string prefix = path + "/";
  // Asking for one row more than the limit tells exactly 10000 leaves, which pass, from too many.
  auto rows = context_.storage.List(kCollection, prefix, kMaxReadLeaves + 1);
  if (rows.size() > kMaxReadLeaves) throw ApiError(413, "too_large", "the value at this path is too large to read at once");
  if (rows.empty()) return nullptr;
  nlohmann::json value = nlohmann::json::object();
  for (const auto& [key, document] : rows) {
    nlohmann::json* node = &value;
    std::size_t start = prefix.size();
    // Walks down from the root, creating an object for each segment before the last: with prefix
    // "a/", the key "a/b/c" sets value["b"]["c"].
    for (std::size_t slash; (slash = key.find('/', start)) != std::string::npos; start = slash + 1)
      node = &(*node)[key.substr(start, slash - start)];
    (*node)[key.substr(start)] = nlohmann::json::parse(document);
  }
  return value;
}

void RealtimeDatabase::Write(const std::vector<std::string>& segments, const nlohmann::json& value) {
  Storage& storage = context_.storage;
  const std::string path = Join(segments, segments.size());
  std::vector<std::pair<std::string, std::string>> leaves;
  Flatten(path, segments.size(), value, leaves);  // checks the whole value before anything changes
  // One batch: a reader or a crash sees the old value or the new one, never a mix.
  StorageBatch batch;
  // A value stored at a parent would hide the children: the new value replaces it.
  for (std::size_t count = 1; count < segments.size(); ++count) batch.removals.push_back({kCollection, Join(segments, count)});
  // These two clear the path and all below it. New leaves can have the same keys, so the removals
  // must take effect before the puts.
  batch.removals.push_back({kCollection, path});
  batch.prefixRemovals.push_back({kCollection, path + "/"});
  for (auto& [key, document] : leaves) batch.puts.push_back({kCollection, std::move(key), std::move(document)});
  storage.Apply(batch);
}

// Recurses into objects and adds one (path, JSON text) pair per leaf; depth is the number of
// segments in path. At "a", {"b": 1, "c": {"d": 2}} gives "a/b" = 1 and "a/c/d" = 2. Nulls and
// empty objects give no leaf, so writing either one only removes what was there.
void RealtimeDatabase::Flatten(const std::string& path, std::size_t depth, const nlohmann::json& value,
                               std::vector<std::pair<std::string, std::string>>& leaves) {
  if (value.is_null()) return;
  if (!value.is_object()) {
    leaves.emplace_back(path, value.dump());
    return;
  }
  // Children would sit at depth + 1, so an object at depth 32 passes only when it is empty.
  if (depth >= kMaxSegments && !value.empty())
    throw ApiError::BadRequest("the value nests deeper than a path may go (32 segments)");
  for (const auto& [key, child] : value.items()) {
    if (!ValidSegment(key)) throw ApiError::BadRequest("a key of the value is not a valid path segment");
    Flatten(path + "/" + key, depth + 1, child, leaves);
  }
}

}  // namespace services
