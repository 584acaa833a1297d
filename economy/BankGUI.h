#pragma once
// The bank panel: what the bank holds, its capacity, the collect buttons and the reminder switch.
#include <functional>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

/// The bank panel of a scene. Once the bank exists it redraws the content on every
/// recomputation and the capacity on changes of coins, bank level and language.
class BankGUI : public engine::Component {
 public:
  /// The panel most recently created (a later one takes over); the bank's video reaches it here.
  static inline BankGUI* Instance = nullptr;
  /// Where the bank panel reaches the rewarded videos; the scene's build fills it, and an unset
  /// link logs an error when called.
  struct Links {
    Links();
    /// Asks for the rewarded video "Bank10"; once it has been watched, the video's requester
    /// calls `BankGUI::Instance->AdCollect()`.
    std::function<void()> showRewarded;
  };
  /// The links of the loaded scene.
  static Links& links();

  engine::Handle<engine::GameObject> panel;           // the panel, closed after a collection with the video
  engine::Handle<engine::GameObject> nocon;           // the other view of the panel; every draw hides it
  engine::Handle<engine::GameObject> con;             // the normal view; every draw shows it
  engine::Handle<engine::ui::Text> coinTxt;           // the content, "+{0}" (optional)
  engine::Handle<engine::ui::Text> capasityTxt;       // "BANK CAPACITY" and the capacity
  engine::Handle<engine::ui::Button> button;          // collect
  engine::Handle<engine::ui::Button> Panelbutton;     // opens the panel (optional: with it, a full
                                                      // draw also sets the availability and capacity)
  engine::Handle<engine::ui::Button> adButton;        // collect with the video
  engine::Handle<engine::Animator> btnAnimator;       // its bool "isAvailable": something to collect
  engine::Handle<engine::ui::Toggle> notificationToggle;  // the reminder switch

  /// Full draw: content, views, and with Panelbutton the availability and the capacity.
  void init();
  /// Content redraw (on the bank's recomputation).
  void init(engine::Object* sender);
  /// Capacity redraw.
  void TxtUpdate(engine::Object* sender);
  /// Shows `con` and hides `nocon` for true, the reverse for false.
  void SetCon(bool isCon);
  /// Collects the content, clears the availability and redraws.
  void Colect();
  /// Asks for the bank's video when there is something to collect; nothing otherwise. With no
  /// video linked it logs an error.
  void ShowAd();
  /// After the video: collects with the bonus, clears the availability, closes the panel and
  /// lets the map camera move again.
  void AdCollect();
  /// Writes the reminder switch from the toggle.
  void ToggleValueChanged(engine::ui::Toggle& toggle);
  /// Sets the toggle from the reminder switch.
  void setBankNotification();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Connect();
  void SetAvailable(bool available);
  void ShowContent();
};
