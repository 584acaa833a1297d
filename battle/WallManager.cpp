/*
 * Turns a wall level into segment sprites and a maximum health. Subscribe waits for the progress
 * store, binds the upgrade and battle events and lays the wall out once. In single-player these
 * events lead straight to init(), which reads the saved level. In a networked battle an upgrade or
 * a battle start sends the level through the links, and it arrives as init(l), which uses the
 * linear health formula. Both paths end in Layout, which sets level, sprites and maximum together.
 */
#include "battle/WallManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/GameManager.h"
#include "battle/Health.h"
#include "core/SaveSerial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"
#include "engine/render/SpriteRenderer.h"

namespace {

bool IsMul() { return GameManager::instance && GameManager::instance->IsGameTypeMul(); }

const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

WallManager::Links::Links()
    : isHost(engine::UnsetLink<bool()>("WallManager::links().isHost (the networked game)")),
      connectedClients(engine::UnsetLink<std::vector<unsigned long long>()>("WallManager::links().connectedClients")),
      changeOwnership(engine::UnsetLink<void(WallManager&, unsigned long long)>("WallManager::links().changeOwnership")),
      sendInitServerRpc(engine::UnsetLink<void(WallManager&, int)>("WallManager::links().sendInitServerRpc")),
      sendInitClientRpc(engine::UnsetLink<void(WallManager&, int)>("WallManager::links().sendInitClientRpc")) {}

WallManager::Links& WallManager::links() { return engine::SceneLocal<Links>(); }

// ---- life ----

void WallManager::Awake() { engine::PublishInstance(Instance, this); }

void WallManager::OnEnable() { waiting_ = StartCoroutine(Subscribe()); }

// Ends a wait still in progress, so a wall disabled early does not subscribe later.
void WallManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine WallManager::Subscribe() {
  SaveSerial& save = co_await engine::WaitForInstance(SaveSerial::Instance);
  whileEnabled().Add(save.ChangedWallLevel, [this](engine::Object* sender) { init(sender); });
  if (GameManager* gm = GameManager::instance) {
    whileEnabled().Add(gm->BattleStart, [this](engine::Object* sender) { init(sender); });
    whileEnabled().Add(gm->BattleEnd, [this](engine::Object* sender, bool won) { ResetValue(sender, won); });
  }
  init();
}

// ---- layouts ----

int WallManager::MaxHealth(int l) const {
  // The cube is taken in 64 bits so that very high levels keep growing instead of wrapping.
  const std::int64_t cube = static_cast<std::int64_t>(l) * l * l;
  // The root is truncated before it is multiplied: level 27 gives the cube 19683, root 140.3 and
  // factor 140, so the default amounts yield 400 + 100 × 140 = 14400.
  const auto factor = static_cast<std::int64_t>(std::sqrt(static_cast<float>(cube)));
  return static_cast<int>(initHealthAmount + addHealthAmount * factor);
}

int WallManager::SegmentTier(int l, int i, int count, int tiers) {
  // Upgrades go round the segments one at a time, starting with the first. Level 6 with 4 segments
  // has 5 upgrades: q = 1 and r = 1, so segment 0 shows tier 2 and the others tier 1. The count
  // must not be zero.
  const int q = (l - 1) / count;
  const int r = (l - 1) % count;
  const int tier = i < r ? q + 1 : q;
  return std::clamp(tier, 0, std::max(tiers - 1, 0));
}

void WallManager::ShowSegments(engine::GameObject& wall, const std::vector<std::string>& wallImages, int l) {
  std::vector<engine::SpriteRenderer*> segments;
  for (engine::GameObject* child : wall.children())
    if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) segments.push_back(sprite);
  if (segments.empty())
    if (auto* own = wall.GetComponent<engine::SpriteRenderer>()) segments.push_back(own);
  if (wallImages.empty()) return;
  const int count = static_cast<int>(segments.size());
  for (int i = 0; i < count; ++i)
    segments[i]->sprite = wallImages[SegmentTier(l, i, count, static_cast<int>(wallImages.size()))];
}

void WallManager::Layout(int l, int maxHealth) {
  level = l;
  ShowSegments(gameObject(), wallImages, l);
  SetMax(maxHealth);
}

void WallManager::SetMax(int maxHealth) {
  // Reset with every new maximum, so isDamageWall also answers false for a refilled wall that has
  // no hit points object.
  damaged = false;
  if (Health* h = wall.get()) h->ChangeMaxHealth(static_cast<float>(maxHealth));
}

void WallManager::init() {
  const int l = SaveSerial::Instance ? SaveSerial::Instance->GetWallLevel() : level;
  Layout(l, MaxHealth(l));
}

void WallManager::init(int l) {
  engine::Debug::Log("health set {}", l);
  Layout(l, MulMaxHealth(l));
}

void WallManager::init(engine::Object*) {
  if (!IsMul()) {
    init();
    return;
  }
  const bool host = links().isHost();
  engine::Debug::Log("{} isother {}", Flag(host), Flag(isOther));
  const int saved = SaveSerial::Instance ? SaveSerial::Instance->GetWallLevel() : level;
  // Two of the four cases send: the host for its own wall and the joining device for the other
  // one. In the remaining two the level has to come from the wall's owner, so nothing is laid out
  // here.
  if (host && !isOther)
    links().sendInitClientRpc(*this, saved);
  else if (!host && isOther)
    links().sendInitServerRpc(*this, saved);
}

void WallManager::ResetValue(engine::Object*, bool) { init(); }

void WallManager::setWallFullHealth() { SetMax(MaxHealth(level)); }

bool WallManager::isDamageWall() const {
  if (const Health* h = wall.get()) return h->IsDamage();
  return damaged;
}

// ---- networked battles ----

void WallManager::SetOwnership() {
  if (!links().isHost() || !isOther) return;
  const std::vector<unsigned long long> clients = links().connectedClients();
  const unsigned long long self = GameManager::links().localClientId();
  // Picks the first id that is not the host's, which relies on at most the first entry being
  // skipped. With self 0, the list {0, 1} picks index 1 and {1, 0} picks index 0; {0} alone gives
  // index 1, which is out of range, so nothing is handed over.
  std::size_t pick = !clients.empty() && clients.front() == self ? 1 : 0;
  if (pick < clients.size()) links().changeOwnership(*this, clients[pick]);
}

void WallManager::initServerRpc(int l) {
  if (links().isHost()) links().sendInitClientRpc(*this, l);
}
