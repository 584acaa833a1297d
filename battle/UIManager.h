#pragma once
// The screen controller of a battle scene: the main screen animator that switches between the
// menu, the battle and the end of a battle, the ability drawer, the sound and music icons and the
// opening of the shop on a tab.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Selection.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"

/// The screen controller of a battle scene. The main animator's parameters: "gamestart" (bool, a
/// battle runs), "gamestart321" (trigger, the 3-2-1 countdown of a networked battle), "Win" (bool,
/// the battle was won), "End" (trigger, a battle ended) and "10gem" (bool, the won wave paid ten
/// gems). The drawer's animator has "isAbilityOpen" (bool).
class UIManager : public engine::Component {
 public:
  /// What the screen reaches that the battle layer does not own; the scene fills what it has.
  /// Unset links log an error when called.
  struct Links {
    Links();
    /// Plays the 3-2-1 countdown of a networked battle.
    std::function<void()> countdown321;
    /// Loads and shows the leaderboard's scores.
    std::function<void()> showLeaderboard;
  };
  /// The links of the loaded scene.
  static Links& links();

  /// The controller of the current scene: set on creation, cleared when it goes.
  static inline UIManager* Instance = nullptr;

  engine::Handle<engine::Animator> animator;         // the main screen animator
  engine::Handle<engine::Animator> abilityAnimator;  // the ability drawer; may be absent
  engine::Handle<Selection> selection;               // the shop's tab group
  engine::Handle<engine::GameObject> shopPanel;      // the shop panel
  std::vector<engine::Handle<engine::GameObject>> panels;  // the panels the shop hides when it opens
  std::function<void(engine::GameObject& panel)> openMenu;  // shows the shop as the scene's open menu; unset: just shows it
  engine::Handle<engine::ui::Image> sound;           // the effects switch's icon
  engine::Handle<engine::ui::Image> music;           // the music switch's icon
  std::array<std::string, 2> soundImage;             // sprites: [0] on, [1] off
  std::array<std::string, 2> musicImage;             // sprites: [0] on, [1] off
  bool isAbilityOpen = false;                        // the ability drawer is open

  /// A battle started: "gamestart" = true.
  void GameStart();
  /// The 3-2-1 countdown of a networked battle: trigger "gamestart321".
  void GameStart321();
  /// A battle ended: the drawer closes, then "Win" = won, trigger "End", "gamestart" = false.
  void EndGame(bool won);
  /// Opens the closed ability drawer, closes the open one.
  void AbilityOpen();
  /// "10gem" = b: the end panel shows (true) or hides the ten-gem badge.
  void Set10Gem(bool b);
  /// Hides every panel of `panels`, shows the shop and selects the tab of `type`.
  void ActivePanel(Selection::Types type);
  /// The shop on its ability tab.
  void ActiveAbilityPanel() { ActivePanel(Selection::Types::ability); }
  /// Flip the effects switch or the music switch, then redraw both icons.
  void ChangeSound();
  void ChangeMusic();
  /// Each icon shows its on or off sprite by its switch; without sound nothing changes.
  void changeMusicUI();
  void ShowLeaderboardUI() { links().showLeaderboard(); }
  /// The games service's start (the desktop's service has nothing to start).
  void InitPlayService();

  /// Lets the screen animator `a` take the transition that its parameters now call for, in this
  /// frame (also while the game is paused).
  static void TakeTransition(engine::Animator* a);

  void Awake() override;
  void Start() override;

 private:
  bool Have(const char* what) const;
};
