#pragma once
// The troop panel of the world map, where the player picks the troop that attacks a city.
// For now it only opens on the chosen city; the selection of units, their prices and the
// start of the invade battle join it with the troop selection.
#include "engine/Component.h"
#include "engine/GameObject.h"

/// Opens the troop panel for a city of the map that has not been taken.
class TroopManager : public engine::Component {
 public:
  /// The panel of the current scene: set on creation (a later one takes over), cleared when it goes.
  static inline TroopManager* Instance = nullptr;

  engine::Handle<engine::GameObject> panel;  // the troop panel
  int level = 1;                             // number of the city whose panel was opened last

  /// Remembers city `l` and shows the panel.
  void ActivePanel(int l);

  void Awake() override;
};
