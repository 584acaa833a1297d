/*
 * Turns one archer level into a level for each archer of a wall. Once the progress store exists,
 * the manager subscribes to upgrades and battle starts and makes a first local layout. Later
 * events come through init(sender), which lays out locally or, in a networked battle, sends the
 * level through the links. Every layout ends in Spread, which takes each archer's share from
 * ArcherLevel.
 */
#include "battle/ArcherManager.h"

#include <algorithm>

#include "battle/Archer.h"
#include "battle/GameManager.h"
#include "core/SaveSerial.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneLocal.h"

namespace {

bool IsMul() { return GameManager::instance && GameManager::instance->IsGameTypeMul(); }

// Until the progress store exists, the caller's fallback stands in, here the level last laid out.
int SavedArcherLevel(int fallback) { return SaveSerial::Instance ? SaveSerial::Instance->GetArcherLevel() : fallback; }

}  // namespace

ArcherManager::Links::Links()
    : isHost(engine::UnsetLink<bool()>("ArcherManager::links().isHost (the networked game)")),
      connectedClients(engine::UnsetLink<std::vector<unsigned long long>()>("ArcherManager::links().connectedClients")),
      changeOwnership(engine::UnsetLink<void(ArcherManager&, unsigned long long)>("ArcherManager::links().changeOwnership")),
      sendInitServerRpc(engine::UnsetLink<void(ArcherManager&, int)>("ArcherManager::links().sendInitServerRpc")),
      sendInitClientRpc(engine::UnsetLink<void(ArcherManager&, int)>("ArcherManager::links().sendInitClientRpc")) {}

ArcherManager::Links& ArcherManager::links() { return engine::SceneLocal<Links>(); }

// ---- life ----

void ArcherManager::OnEnable() { waiting_ = StartCoroutine(Subscribe()); }

// Stopping the wait keeps a manager disabled before the store appears from subscribing later.
void ArcherManager::OnDisable() { StopCoroutine(waiting_); }

engine::Routine ArcherManager::Subscribe() {
  SaveSerial& save = co_await engine::WaitForInstance(SaveSerial::Instance);
  // Must be read before the layout below, because init() picks the source of the level by it.
  isInvade = GameManager::instance && GameManager::instance->isInvade;
  whileEnabled().Add(save.ChangedArcherLevel, [this](engine::Object* sender) { init(sender); });
  if (GameManager* gm = GameManager::instance)
    whileEnabled().Add(gm->BattleStart, [this](engine::Object* sender) { init(sender); });
  // This first layout is local even in a networked battle; the shared level arrives with a later
  // event.
  init();
}

// ---- layouts ----

int ArcherManager::ArcherLevel(int l, int i, int count) {
  // Taking the smaller of `l` and `count` hides the archers the level does not reach, and all of
  // them when `l` is zero or negative.
  if (count <= 0 || i < 0 || i >= std::min(l, count)) return 0;
  // Level 7 over 3 archers gives q = 2 and remainder 1, so levels 3, 2, 2. Level 2 over 3 gives q
  // = 0: the first two get 1 and the third was already hidden above.
  const int q = l / count;
  if (q <= 0) return 1;
  return i < l % count ? q + 1 : q;
}

void ArcherManager::Spread(int l) {
  level = l;
  const int count = static_cast<int>(archers.size());
  for (int i = 0; i < count; ++i) {
    Archer* archer = archers[i].get();
    if (!archer) {
      engine::Debug::LogError("ArcherManager: archer {} of {} is gone; the archers after it keep their level", i, count);
      return;
    }
    const int k = ArcherLevel(l, i, count);
    archer->gameObject().SetActive(k > 0);
    if (k == 0) continue;
    archer->ActivateCheck();
    archer->SetLevel(k);
  }
}

void ArcherManager::init() {
  const int l = isInvade ? GameManager::links().invadeLevel() : SavedArcherLevel(level);
  Spread(l);
}

void ArcherManager::init(int l) { Spread(l); }

void ArcherManager::init(engine::Object*) {
  if (!IsMul()) {
    init();
    return;
  }
  const bool host = links().isHost();
  const int saved = SavedArcherLevel(level);
  // The two remaining combinations send nothing, since those archers belong to the other device.
  if (host && !isOther)
    links().sendInitClientRpc(*this, saved);
  else if (!host && isOther)
    links().sendInitServerRpc(*this, saved);
}

// ---- networked battles ----

void ArcherManager::SetOwnership() {
  if (!links().isHost() || !isOther) return;
  const std::vector<unsigned long long> clients = links().connectedClients();
  const unsigned long long self = GameManager::links().localClientId();
  // The host may stand anywhere in the list. With host 0, {0, 1} picks index 1 and {1, 0} picks
  // index 0; {0} alone gives index 1, which the size check rejects.
  const std::size_t pick = !clients.empty() && clients.front() == self ? 1 : 0;
  if (pick < clients.size()) links().changeOwnership(*this, clients[pick]);
}

void ArcherManager::initServerRpc(int l) {
  // The host lays nothing out here: its own archers follow when the message to every device
  // reaches it too.
  if (links().isHost()) links().sendInitClientRpc(*this, l);
}
