/*
 * Turns one text command into touches, typed text, frames or a report on the running world, and
 * writes the answer to the output stream. Run splits off the command word and hands the rest to a
 * helper; waiting builds a predicate once and tests it between frames. Frames run here go through
 * Step, which calls Watch after each one so that a battle controller appearing with a new scene is
 * followed before the next frame. Its events set ended_, which the "ended" condition and the state
 * report both read.
 */
#include "support/PeerScript.h"

#include <algorithm>
#include <array>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <tuple>
#include <vector>

#include "battle/CustomizeCraracter.h"
#include "battle/GameManager.h"
#include "battle/Health.h"
#include "battle/PlayerState.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "multiplayer/MultiPlayerManagerUI.h"
#include "multiplayer/Relay.h"
#include "platform/NetworkObject.h"
#include "platform/ServicesAuth.h"
#include "social/SocialServices.h"
#include "support/Touch.h"

namespace wgtest {

namespace {

// KindName uses the numeric value of FighterKind as the index here, so the order must match that
// enum.
constexpr std::array<const char*, 10> kKinds = {"Sword", "Archer", "Spear", "Witch", "Gaint",
                                                "Slime", "Mimic",  "Spider", "Bat",  "Zombie"};

std::string KindName(FighterKind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // A value past the table still prints, as "kind10" for 10, instead of reading out of bounds.
  return i < kKinds.size() ? kKinds[i] : "kind" + std::to_string(i);
}

// The word after the command and the rest of the line.
std::pair<std::string, std::string> Split(const std::string& line) {
  // Cuts at the first space, so later spaces stay in the argument: "60 text Well done" gives "60"
  // and "text Well done", which Condition splits again.
  const auto space = line.find(' ');
  if (space == std::string::npos) return {line, ""};
  return {line.substr(0, space), line.substr(space + 1)};
}

bool Shown(const engine::Component& c) { return c.isActiveAndEnabled(); }

}  // namespace

PeerScript::PeerScript(Harness& h, std::ostream& out) : h_(h), out_(out) {}

bool PeerScript::Run(const std::string& line) {
  // Follows a controller that is already there before the command can run a frame and fire its
  // events.
  Watch();
  const auto [command, rest] = Split(line);
  if (command == "press") {
    Press(rest);
  } else if (command == "frames") {
    // A negative count or a word that is no number becomes 0, which runs no frame but still
    // answers.
    const int n = std::max(0, std::atoi(rest.c_str()));
    for (int i = 0; i < n; ++i) Step();
    out_ << "ok ran " << n << "\n";
  } else if (command == "until") {
    const auto [frames, condition] = Split(rest);
    Until(std::atoi(frames.c_str()), condition);
  } else if (command == "type") {
    engine::Input::FeedText(rest);
    Step();
    out_ << "ok typed\n";
  } else if (command == "challenge") {
    // The friends screen's challenge, without the screen.
    if (Relay::Instance) Relay::Instance->CreateRelay(rest);
    out_ << (Relay::Instance ? "ok challenged\n" : "error no relay in this scene\n");
  } else if (command == "invite") {
    // What a challenge's push message shows.
    const auto [code, name] = Split(rest);
    if (MultiPlayerManagerUI::Instance) MultiPlayerManagerUI::Instance->EnableUI(code, name);
    out_ << (MultiPlayerManagerUI::Instance ? "ok invited\n" : "error no invitation popup\n");
  } else if (command == "state") {
    State();
  } else if (command == "texts") {
    Texts();
  } else if (command == "quit") {
    h_.Quit();
    out_ << "ok quit\n" << std::flush;
    return false;
  } else if (!command.empty()) {
    out_ << "error unknown command " << command << "\n";
  }
  // Flushed after each command so that a reader waiting on a pipe gets the answer before it sends
  // the next line; quit returns early and flushes for itself.
  out_ << std::flush;
  return true;
}

void PeerScript::Step() {
  h_.Step();
  Watch();
}

void PeerScript::Watch() {
  GameManager* now = GameManager::instance;
  // Subscribes once per controller, since this runs after every frame. With no controller present
  // the last result in ended_ stays readable until another battle starts. The handlers capture
  // this, so the script must outlive the events.
  if (!now || watched_.get() == now) return;
  watched_ = now;
  now->BattleStart.Subscribe([this](engine::Object*) { ended_ = 0; });
  now->BattleEnd.Subscribe([this](engine::Object*, bool won) { ended_ = won ? 1 : -1; });
}

engine::GameObject* PeerScript::Control(const std::string& path, bool pressable) {
  // "PANEL/NAME": the control NAME inside an object called PANEL.
  const auto slash = path.rfind('/');
  const std::string within = slash == std::string::npos ? "" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto inside = [&within](engine::GameObject& o) {
    if (within.empty()) return true;
    for (engine::GameObject* up = o.parent(); up; up = up->parent())
      if (up->name() == within) return true;
    return false;
  };
  engine::GameObject* found = nullptr;
  // There is no break, so the last match wins. Captions are tried only when no object name
  // matched, and must equal the name in full.
  for (engine::ui::Selectable* s : h_.world().FindObjectsOfType<engine::ui::Selectable>())
    if (Shown(*s) && s->gameObject().name() == name && inside(s->gameObject())) found = &s->gameObject();
  if (!found)
    for (engine::ui::Selectable* s : h_.world().FindObjectsOfType<engine::ui::Selectable>()) {
      if (!Shown(*s) || !inside(s->gameObject())) continue;
      for (engine::ui::Text* t : s->gameObject().GetComponentsInChildren<engine::ui::Text>())
        if (t->text == name) found = &s->gameObject();
    }
  if (found && pressable) {
    // A disabled control counts as not found for the "button" condition, while Press passes false
    // so it can report disabled and missing controls apart.
    auto* s = found->GetComponent<engine::ui::Selectable>();
    if (!s || !s->IsInteractable()) return nullptr;
  }
  return found;
}

bool PeerScript::Press(const std::string& name) {
  engine::GameObject* control = Control(name, false);
  if (!control) {
    out_ << "error no shown control " << name << "\n";
    return false;
  }
  auto* s = control->GetComponent<engine::ui::Selectable>();
  if (s && !s->IsInteractable()) {
    out_ << "error disabled " << name << "\n";
    return false;
  }
  Tap(h_, *control);
  // Tap steps the harness directly for its two frames, so a controller that appeared during them
  // is picked up here.
  Watch();
  out_ << "ok pressed " << name << "\n";
  return true;
}

std::function<bool()> PeerScript::Condition(const std::string& condition) {
  const auto split = Split(condition);
  // The returned predicates run after this call ends, so they hold arg by copy.
  const std::string kind = split.first, arg = split.second;
  engine::World& w = h_.world();
  if (kind == "not") {
    std::function<bool()> holds = Condition(arg);
    // An unknown inner condition stays null, so Until reports it as unknown rather than as one
    // that holds.
    return holds ? std::function<bool()>([holds] { return !holds(); }) : nullptr;
  }
  if (kind == "scene") return [&w, i = std::atoi(arg.c_str())] { return w.scenes().activeIndex() == i; };
  if (kind == "shown")
    return [&w, arg] {
      engine::GameObject* o = w.FindObject(arg);
      return (o && o->activeInHierarchy()) || ShownButton(w, arg) != nullptr;
    };
  if (kind == "button") return [this, arg] { return Control(arg, true) != nullptr; };
  if (kind == "text")
    return [&w, arg] {
      for (engine::ui::Text* t : w.FindObjectsOfType<engine::ui::Text>())
        if (Shown(*t) && t->text.find(arg) != std::string::npos) return true;
      return false;
    };
  if (kind == "log") return [arg] { return engine::LogCapture::Contains(arg); };
  if (kind == "battle") return [] { return GameManager::instance && GameManager::instance->GetIsStart(); };
  if (kind == "ended") return [this] { return ended_ != 0; };
  if (kind == "fighters")
    return [&w, n = std::atoi(arg.c_str())] {
      int standing = 0;
      for (CustomizeCraracter* c : w.FindObjectsOfType<CustomizeCraracter>())
        if (c->gameObject().activeInHierarchy() && !c->archer && c->GetHealth() && !c->GetHealth()->isDead)
          ++standing;
      return standing >= n;
    };
  return nullptr;
}

bool PeerScript::Until(int frames, const std::string& condition) {
  const std::function<bool()> holds = Condition(condition);
  if (!holds) {
    out_ << "error unknown condition " << condition << "\n";
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + waitLimit;
  // Tests before stepping: a limit of 0 checks the present state once, and a limit of 10 allows
  // eleven tests around ten frames. The clock limit can end the wait sooner.
  for (int i = 0;; ++i) {
    if (holds()) {
      out_ << "ok holds " << condition << " after " << i << "\n";
      return true;
    }
    if (i >= frames || std::chrono::steady_clock::now() > deadline) break;
    Step();
  }
  out_ << "error timeout " << condition << "\n";
  return false;
}

void PeerScript::State() {
  engine::World& w = h_.world();
  out_ << "scene " << w.scenes().activeIndex() << "\n";
  if (auto auth = SocialServices::Auth(); auth && !auth->PlayerId().empty())
    out_ << "player " << auth->PlayerId() << " " << auth->PlayerName() << "\n";
  GameManager* game = GameManager::instance;
  out_ << "battle " << (game && game->GetIsStart() ? "running" : "idle") << "\n";
  out_ << "end " << (ended_ > 0 ? "won" : ended_ < 0 ? "lost" : "none") << "\n";
  // Fighters by their network id (0 outside a networked battle), then side, kind and health.
  std::vector<std::tuple<std::uint32_t, std::string>> fighters;
  for (CustomizeCraracter* c : w.FindObjectsOfType<CustomizeCraracter>()) {
    Health* health = c->GetHealth();
    if (!c->gameObject().activeInHierarchy() || c->archer || !health) continue;
    // Health without a playerState is reported on the player's side.
    const bool player = !health->playerState || health->playerState->GetIsPlayer();
    auto* net = c->GetComponent<platform::NetworkObject>();
    const std::uint32_t id = net ? net->NetworkObjectId() : 0;
    std::ostringstream line;
    // Nine significant digits keep a floating-point 1234.5678 whole, where the stream's default
    // six would print 1234.57.
    line << std::setprecision(9) << "fighter " << id << " " << (player ? "player" : "enemy") << " "
         << (c->GetPixelCharacter() ? KindName(c->GetPixelCharacter()->GetCharacterType()) : "none") << " "
         << health->GetHealthAmount() << "/" << health->MaxHealthAmount << (health->isDead ? " dead" : "");
    fighters.emplace_back(id, line.str());
  }
  // Sorting by id, then by text, makes the order independent of how the world lists its objects,
  // even when every id is 0.
  std::sort(fighters.begin(), fighters.end());
  for (const auto& [id, line] : fighters) out_ << line << "\n";
  for (Health* health : w.FindObjectsOfType<Health>()) {
    if (!health->isWall || !health->gameObject().activeInHierarchy()) continue;
    out_ << std::setprecision(9) << "wall " << (health->isenemyWall ? "enemy" : "player") << " "
         << health->GetHealthAmount() << "/" << health->MaxHealthAmount << "\n";
  }
  out_ << "ok state\n";
}

void PeerScript::Texts() {
  for (engine::ui::Text* t : h_.world().FindObjectsOfType<engine::ui::Text>())
    if (Shown(*t) && !t->text.empty()) {
      std::string text = t->text;
      // Works on a copy, leaving the widget unchanged; a line break inside would split one answer
      // into two.
      std::replace(text.begin(), text.end(), '\n', ' ');
      out_ << "text " << text << "\n";
    }
  out_ << "ok texts\n";
}

}  // namespace wgtest
