#pragma once
// A line script that plays a running game through its controls and says what it sees, for a
// game played as a process of its own (the game peer). One command a line; every command
// answers with one or more lines, the last one starting with "ok" or "error".
//
//   press NAME         taps the shown control whose object name or caption (a text in it, such
//                      as an empty field's hint) is NAME, the last one made of several;
//                      "PANEL/NAME" one inside an object PANEL
//   frames N           runs N frames
//   until N CONDITION  runs frames until CONDITION holds, at most N frames ("ok holds" or
//                      "error timeout"); conditions:
//                        scene I          the scene with build index I is loaded
//                        shown NAME       an object NAME, or a button captioned NAME, is shown
//                        button NAME      a control NAME is shown and can be pressed
//                        text TEXT        a shown text contains TEXT
//                        log TEXT         a line of the debug log contains TEXT
//                        battle           a battle runs
//                        ended            the battle ended (won or lost)
//                        fighters N       at least N fighters stand on the field
//                        not CONDITION    CONDITION does not hold
//   type TEXT          types TEXT into the focused input field
//   challenge ID       challenges the player ID from the multiplayer scene (the friends
//                      screen's challenge, without the screen)
//   invite CODE NAME   shows the invitation of NAME to the battle CODE (what a challenge's push
//                      message shows)
//   state              the scene, the signed-in player (id and name), the battle, its end,
//                      every fighter (network id, side, kind, health) and every wall
//   texts              every shown text, one "text ..." line each
//   quit               quits the game as closing the window does
#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/Object.h"
#include "support/Harness.h"

class GameManager;

namespace engine {
class GameObject;
}

namespace wgtest {

class PeerScript {
 public:
  /// Plays `h`'s world, writing answers to `out`.
  PeerScript(Harness& h, std::ostream& out);

  /// Runs one command line; false once the script asked to quit.
  bool Run(const std::string& line);

  /// The most real time one `until` may take, whatever its frame limit.
  std::chrono::seconds waitLimit{120};

 private:
  void Step();
  /// Follows the battle controller of the loaded scene: its starts and ends.
  void Watch();
  bool Press(const std::string& name);
  bool Until(int frames, const std::string& condition);
  std::function<bool()> Condition(const std::string& condition);
  void State();
  void Texts();
  engine::GameObject* Control(const std::string& name, bool pressable);

  Harness& h_;
  std::ostream& out_;
  engine::Handle<GameManager> watched_;  // the battle controller followed
  int ended_ = 0;  // 0: no battle ended since the last start; 1 won; -1 lost
};

}  // namespace wgtest
