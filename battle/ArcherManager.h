#pragma once
// The archers of one wall and the archer level they share.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Archer;

/// One wall's archers. The archer level is spread over them: below their number the first ones
/// are shown at level 1 and the rest hidden; from their number on all are shown and their levels
/// add up to the archer level, the first ones one higher. It lays them out from the saved archer
/// level (or, in an invade battle, the invaded city's number) once the progress store exists,
/// again on every archer upgrade and at every battle start; a networked battle's start sends the
/// owner's level to every device instead. The battle's end leaves them as they are.
class ArcherManager : public engine::Component {
 public:
  /// Where a networked battle joins in. Outside one, none is asked.
  struct Links {
    Links();
    /// This device is the host of the networked battle (false when unset).
    std::function<bool()> isHost;
    /// The connected devices' ids, the host's among them.
    std::function<std::vector<unsigned long long>()> connectedClients;
    /// Hands the archers' networked object to the device `clientId`.
    std::function<void(ArcherManager& archers, unsigned long long clientId)> changeOwnership;
    /// From the archers' owner to the host: the archer level (answered by initServerRpc there).
    std::function<void(ArcherManager& archers, int level)> sendInitServerRpc;
    /// From the host to every device, itself included: the archer level (initClientRpc there).
    std::function<void(ArcherManager& archers, int level)> sendInitClientRpc;
  };
  /// The links of the loaded scene (a networked battle fills them); an unset link logs an error
  /// when called.
  static Links& links();

  std::vector<engine::Handle<Archer>> archers;  // the wall's archers in order
  bool isOther = false;                          // the joining player's archers of a networked battle
  bool isInvade = false;                         // an invade battle: the city's archers
  int level = 0;                                 // the archer level last laid out

  /// Local layout: the invaded city's number in an invade battle, else the saved archer level.
  void init();
  /// Networked layout: spreads level `l`.
  void init(int l);
  /// On an archer upgrade and at battle start: in a networked battle the owner of these archers
  /// sends its saved level (the host to every device, the client through the host); else init().
  void init(engine::Object* sender);
  /// On the host only, for the joining player's archers: hands them to the connected device that
  /// is not the host.
  void SetOwnership();
  /// On the host, from the archers' owner: sends level `l` to every device.
  void initServerRpc(int l);
  /// On every device, from the host: lays the archers out at level `l`.
  void initClientRpc(int l) { init(l); }

  /// The level archer `i` of `count` gets at archer level `l`; 0 when it is hidden.
  static int ArcherLevel(int l, int i, int count);

  void OnEnable() override;
  void OnDisable() override;

 private:
  /// Waits for the progress store, then subscribes and lays the archers out.
  engine::Routine Subscribe();
  /// Shows, wakes and levels the archers that level `l` reaches and hides the others; stops at
  /// an archer that is gone, leaving the ones after it as they were.
  void Spread(int l);

  engine::RoutineHandle waiting_;  // the routine that waits for the progress store
};
