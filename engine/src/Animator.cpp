/*
 * Turns a line-based text description into a shared table of states, parameters and transitions,
 * and plays such a table on a component. Parse builds the controller by name; SetController then
 * resolves its transitions to indices and Restart fills the parameter values and enters the first
 * state. From then on Advance does the work of a frame: it moves the state's time, sends the clip
 * events passed on the way to the object's components, then takes at most one transition. The
 * setters and getters only read or write parameter values, which transitions look at on the next
 * Advance. Controllers are shared and constant, while the time, the values and the current state
 * belong to each animator.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

// ---- controller ----

const AnimatorState* AnimatorController::FindState(std::string_view n) const {
  for (const AnimatorState& s : states)
    if (s.name == n) return &s;
  return nullptr;
}

namespace {

// Accepts the text only when strtof consumed all of it, so "0.5" is read and "0.5s" is refused. On
// failure *out keeps its old value; Parse relies on this to leave a setting at its default after a
// bad number.
bool ParseNumber(const std::string& s, float* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  *out = v;
  return true;
}

// Splits at whitespace only, so names cannot hold blanks and an operator counts as a word only
// when it has blanks around it.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string t;
  while (in >> t) out.push_back(t);
  return out;
}

// Index of the first state with this name, or -1. Indices stay valid for an animator because it
// holds its controller as const.
int IndexOfState(const AnimatorController& c, std::string_view n) {
  for (std::size_t i = 0; i < c.states.size(); ++i)
    if (c.states[i].name == n) return static_cast<int>(i);
  return -1;
}

const AnimatorParameter* FindParameter(const AnimatorController& c, std::string_view n) {
  for (const AnimatorParameter& p : c.parameters)
    if (p.name == n) return &p;
  return nullptr;
}

}  // namespace

// Reads one statement per line and returns a controller, never nullptr: a bad statement is logged
// with its line number and the reading goes on. Names used by transitions and by "default" are
// checked only after the last line, so a transition may stand above the states it joins.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view name, std::string_view text) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::string(name);
  int lineNo = 0;
  // Captures lineNo by reference, so the checks after the main loop can set it back to the line
  // they are about.
  auto fail = [&](const std::string& why) {
    Debug::LogError("Animator controller '{}' line {}: {}", c->name, lineNo, why);
  };
  // Runs parallel to c->transitions: both get one entry for the same accepted line, and the check
  // at the end reads them by the same index.
  std::vector<int> transitionLines;  // line of each transition, for the checks at the end
  std::size_t pos = 0;
  // The bound is <= because pos may equal the size, which gives a last, empty line that is skipped
  // below. For "a\n" (size 2) the second pass starts at 2, and then pos becomes 3 and the loop
  // ends.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    // A '#' starts a comment anywhere in the line, even inside a word, so no name can contain one.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string> t = Tokens(line);
    if (t.empty()) continue;
    const std::string& head = t[0];
    // The keywords are tested before the "->" form, so a line that starts with one of them is
    // never read as a transition.
    if (head == "bool" || head == "float" || head == "int" || head == "trigger") {
      if (t.size() < 2) {
        fail("a parameter needs a name, as in \"float Speed = 0\"");
        continue;
      }
      AnimatorParameter p;
      p.type = head == "bool" ? AnimatorParameterType::Bool
               : head == "float" ? AnimatorParameterType::Float
               : head == "int" ? AnimatorParameterType::Int
                               : AnimatorParameterType::Trigger;
      p.name = t[1];
      // The default is optional. When it cannot be read the error is logged, but the parameter is
      // still declared with its initial default, so transitions that use it stay valid.
      if (t.size() >= 4 && t[2] == "=") {
        if (t[3] == "true") p.defaultValue = 1.0f;
        else if (t[3] == "false") p.defaultValue = 0.0f;
        else if (!ParseNumber(t[3], &p.defaultValue)) fail("the default value '" + t[3] + "' is not a number");
      }
      // The first declaration wins; the later one is dropped.
      if (FindParameter(*c, p.name)) {
        fail("the parameter '" + p.name + "' is declared twice");
        continue;
      }
      c->parameters.push_back(std::move(p));
    } else if (head == "state") {
      if (t.size() < 2) {
        fail("a state needs a name, as in \"state Idle length=1 loop\"");
        continue;
      }
      AnimatorState s;
      s.name = t[1];
      // The clip takes the state's name unless a clip= setting further on replaces it.
      s.clip.name = s.name;
      bool ok = true;
      for (std::size_t i = 2; i < t.size() && ok; ++i) {
        const std::string& item = t[i];
        if (item == "loop") { s.clip.loop = true; continue; }
        if (item == "once") { s.clip.loop = false; continue; }
        auto eq = item.find('=');
        if (eq == std::string::npos) {
          fail("unknown state setting '" + item + "'");
          ok = false;
          break;
        }
        // Splits at the first '=', so the value itself may contain more of them.
        std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        float num = 0.0f;
        // Each test joins the key with the validity of its value, so a known key with a bad value,
        // such as length=0, falls through to the last else and is reported there. A fractional
        // frame count is cut: frames=2.7 gives 2.
        if (key == "length" && ParseNumber(value, &num) && num > 0.0f) s.clip.length = num;
        else if (key == "speed" && ParseNumber(value, &num)) s.speed = num;
        else if (key == "frames" && ParseNumber(value, &num) && num >= 0.0f) s.clip.frameCount = static_cast<int>(num);
        else if (key == "clip") s.clip.name = value;
        else if (key == "sheet") s.clip.spriteSheet = value;
        else if (key == "event") {
          // For event=0.3:step the value is "0.3:step": the text before the first colon gives the
          // time 0.3 and the rest gives the name "step". A missing colon, a bad number or an empty
          // name rejects the event.
          auto colon = value.find(':');
          float at = 0.0f;
          if (colon == std::string::npos || !ParseNumber(value.substr(0, colon), &at) || colon + 1 >= value.size()) {
            fail("an event is written event=SECONDS:NAME, not '" + value + "'");
            ok = false;
          } else {
            s.clip.events.push_back({at, value.substr(colon + 1)});
          }
        } else {
          fail("cannot read the state setting '" + item + "'");
          ok = false;
        }
      }
      // One bad setting drops the whole state, and the check at the end then also drops the
      // transitions that name it.
      if (!ok) continue;
      if (c->FindState(s.name)) {
        fail("the state '" + s.name + "' is declared twice");
        continue;
      }
      c->states.push_back(std::move(s));
    } else if (head == "default") {
      if (t.size() != 2) fail("write \"default STATE\"");
      else c->defaultState = t[1];
    } else if (t.size() >= 3 && t[1] == "->") {
      AnimatorTransition tr;
      // An empty `from` stands for "any state"; the word "any" is therefore taken as a source and
      // never looked up as a state name.
      tr.from = head == "any" ? std::string() : head;
      tr.to = t[2];
      bool ok = true;
      std::size_t i = 3;
      // Each branch moves i past the words it used, so "exit", "self" and conditions may come in
      // any order. "when" and "and" are treated alike: each introduces one condition.
      while (i < t.size() && ok) {
        if (t[i] == "exit" && i + 1 < t.size() && ParseNumber(t[i + 1], &tr.exitTime)) {
          tr.hasExitTime = true;
          i += 2;
        } else if (t[i] == "self") {
          tr.canTransitionToSelf = true;
          ++i;
        } else if (t[i] == "when" || t[i] == "and") {
          ++i;
          if (i >= t.size()) {
            fail("a condition is missing after 'when' / 'and'");
            ok = false;
            break;
          }
          AnimatorCondition cond;
          // The forms are tried in order: "not X", "!X", "X > 1" (also <, == and !=), and last a
          // bare "X". An operator without blanks is not split: "Speed>0" becomes a bare parameter
          // of that name, which the check at the end rejects as unknown.
          if (t[i] == "not" && i + 1 < t.size()) {
            cond.mode = AnimatorConditionMode::IfNot;
            cond.parameter = t[i + 1];
            i += 2;
          } else if (t[i].size() > 1 && t[i][0] == '!') {
            cond.mode = AnimatorConditionMode::IfNot;
            cond.parameter = t[i].substr(1);
            ++i;
          } else if (i + 2 < t.size() && (t[i + 1] == ">" || t[i + 1] == "<" || t[i + 1] == "==" || t[i + 1] == "!=")) {
            cond.parameter = t[i];
            const std::string& op = t[i + 1];
            cond.mode = op == ">" ? AnimatorConditionMode::Greater
                        : op == "<" ? AnimatorConditionMode::Less
                        : op == "==" ? AnimatorConditionMode::Equals
                                     : AnimatorConditionMode::NotEqual;
            if (!ParseNumber(t[i + 2], &cond.threshold)) {
              fail("'" + t[i + 2] + "' is not a number");
              ok = false;
            }
            i += 3;
          } else {
            cond.mode = AnimatorConditionMode::If;
            cond.parameter = t[i];
            ++i;
          }
          tr.conditions.push_back(std::move(cond));
        } else {
          fail("cannot read '" + t[i] + "' in a transition (FROM -> TO [when COND [and COND]] [exit T] [self])");
          ok = false;
        }
      }
      if (!ok) continue;
      c->transitions.push_back(std::move(tr));
      transitionLines.push_back(lineNo);
    } else {
      fail("cannot read '" + std::string(line) + "'");
    }
  }
  // Transitions that name unknown states or parameters are left out.
  std::vector<AnimatorTransition> kept;
  // Does not stop at the first problem of a transition, so each unknown name in it is reported
  // before it is dropped.
  for (std::size_t i = 0; i < c->transitions.size(); ++i) {
    AnimatorTransition& tr = c->transitions[i];
    lineNo = transitionLines[i];
    bool ok = true;
    if (!tr.from.empty() && !c->FindState(tr.from)) {
      fail("no state '" + tr.from + "'");
      ok = false;
    }
    if (!c->FindState(tr.to)) {
      fail("no state '" + tr.to + "'");
      ok = false;
    }
    for (const AnimatorCondition& cond : tr.conditions) {
      if (!FindParameter(*c, cond.parameter)) {
        fail("no parameter '" + cond.parameter + "'");
        ok = false;
      }
    }
    if (ok) kept.push_back(std::move(tr));
  }
  c->transitions = std::move(kept);
  if (!c->defaultState.empty() && !c->FindState(c->defaultState)) {
    lineNo = 0;
    fail("the default state '" + c->defaultState + "' does not exist; the first state is used");
    c->defaultState.clear();
  }
  return c;
}

// ---- animator ----

void Animator::Awake() { world().RegisterAnimator(*this); }

// Pairs with the registration in Awake.
void Animator::OnDestroy() { world().UnregisterAnimator(*this); }

void Animator::OnReuse() { Restart(); }

// Puts the parameters back to their defaults and enters the start state, keeping the controller
// and its resolved transitions. With no controller, or one without states, state_ stays -1, which
// Advance and the state queries treat as "nothing playing".
void Animator::Restart() {
  state_ = -1;
  moreValues_.clear();
  values_ = keptValues_.data();
  if (!controller_) return;
  const AnimatorController& ctl = *controller_;
  // values_ points at the built-in array while the parameters fit there and at the heap vector
  // otherwise. It has to be set again after the vector is resized, since resizing may move the
  // storage.
  if (ctl.parameters.size() > kKeptValues) {
    moreValues_.resize(ctl.parameters.size());
    values_ = moreValues_.data();
  }
  for (std::size_t i = 0; i < ctl.parameters.size(); ++i) {
    const AnimatorParameter& p = ctl.parameters[i];
    float v = p.defaultValue;
    // Brings defaults into the form the setters write: a Bool becomes 0 or 1, an Int default of
    // 2.6 becomes 3, and a Trigger starts unset whatever its declared default.
    if (p.type == AnimatorParameterType::Bool) v = v != 0.0f ? 1.0f : 0.0f;
    if (p.type == AnimatorParameterType::Trigger) v = 0.0f;
    if (p.type == AnimatorParameterType::Int) v = std::round(v);
    values_[i] = {p.type, v};
  }
  int start = ctl.defaultState.empty() ? 0 : IndexOfState(ctl, ctl.defaultState);
  // A controller that names a default state it does not have starts in its first state.
  if (start < 0) start = 0;
  if (!ctl.states.empty()) Enter(start, 0.0f);
}

// Replaces the names in a controller's transitions by indices once, and shares the result among
// the animators that play the same controller object. Advance can then test transitions without
// comparing strings.
std::shared_ptr<const std::vector<Animator::Transition>> Animator::Resolve(
    const std::shared_ptr<const AnimatorController>& controller) {
  const AnimatorController& ctl = *controller;
  // The controllers played so far, each with its resolved transitions, while both live.
  struct Made {
    // Weak pointers, so the cache keeps neither controllers nor transition lists alive. Once the
    // last animator lets go of a list, the next request for it builds a new one.
    std::weak_ptr<const AnimatorController> controller;
    std::weak_ptr<const std::vector<Transition>> transitions;
  };
  static std::vector<Made> made;
  for (const Made& m : made)
    if (m.controller.lock() == controller)
      if (auto t = m.transitions.lock()) return t;
  auto out = std::make_shared<std::vector<Transition>>();
  // Must pick the same entry as IndexOf does for a repeated name; otherwise a setter would write
  // one value and the conditions would read another.
  auto parameterIndex = [&ctl](std::string_view n) {
    for (std::size_t i = ctl.parameters.size(); i-- > 0;)  // of two with one name, the later counts
      if (ctl.parameters[i].name == n) return static_cast<int>(i);
    return -1;
  };
  auto stateIndex = [&ctl](std::string_view n) { return IndexOfState(ctl, n); };
  // Advance takes the first transition that holds, so this order gives any-state transitions
  // precedence over those of the current state. Within each group the controller's order is kept.
  for (int pass = 0; pass < 2; ++pass) {  // any-state transitions first
    for (const AnimatorTransition& t : ctl.transitions) {
      if ((pass == 0) != t.from.empty()) continue;
      Transition r{t.from.empty() ? -1 : stateIndex(t.from), stateIndex(t.to), {}, t.hasExitTime, t.exitTime,
                   t.canTransitionToSelf};
      // An index of -1 in r.from means "any state", so an unknown source name, which also gives
      // -1, has to be told apart by looking at the name.
      bool ok = r.to >= 0 && (t.from.empty() || r.from >= 0);
      for (const AnimatorCondition& cond : t.conditions) {
        const int parameter = parameterIndex(cond.parameter);
        if (parameter < 0) {
          ok = false;
          break;
        }
        r.conditions.push_back({cond.mode, parameter, cond.threshold});
      }
      if (ok) out->push_back(std::move(r));
      else Debug::LogError("Animator controller '{}': a transition to '{}' names an unknown state or parameter",
                           ctl.name, t.to);
    }
  }
  // Drops dead entries before adding one, so the list does not grow with controllers that are
  // gone.
  std::erase_if(made, [](const Made& m) { return m.controller.expired() || m.transitions.expired(); });
  made.push_back({controller, out});
  return out;
}

// Swapping the controller discards the current state and all parameter values, even when the same
// controller is set again. Nothing carries over by name.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller_ = std::move(c);
  transitions_.reset();
  if (controller_) transitions_ = Resolve(controller_);
  Restart();
}

// Logs a given name once per animator, since the setters and getters may run every frame with the
// same wrong name.
void Animator::Warn(std::string_view n) const {
  if (std::find(warned_.begin(), warned_.end(), n) != warned_.end()) return;
  warned_.emplace_back(n);
  Debug::LogWarning("Animator on '{}': parameter '{}' does not exist (or is of another kind)", gameObject().name(), n);
}

int Animator::IndexOf(std::string_view n) const {
  // A controller has a handful of parameters, asked for every frame: a walk over their names is
  // quicker than any lookup table. Of two with one name, the later counts.
  if (!controller_) return -1;
  const auto& parameters = controller_->parameters;
  for (std::size_t i = parameters.size(); i-- > 0;)
    if (parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// The gate for the typed setters and getters: an unknown name or a parameter of another type gives
// a warning and -1. Setters then do nothing and getters return false or 0. The index fits values_
// because Restart fills it in the controller's parameter order.
int Animator::Find(std::string_view n, AnimatorParameterType type) const {
  const int i = IndexOf(n);
  if (i < 0 || values_[static_cast<std::size_t>(i)].type != type) {
    Warn(n);
    return -1;
  }
  return i;
}

void Animator::SetBool(std::string_view n, bool v) {
  if (int i = Find(n, AnimatorParameterType::Bool); i >= 0) values_[static_cast<std::size_t>(i)].number = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view n) const {
  int i = Find(n, AnimatorParameterType::Bool);
  return i >= 0 && values_[static_cast<std::size_t>(i)].number != 0.0f;
}
void Animator::SetFloat(std::string_view n, float v) {
  if (int i = Find(n, AnimatorParameterType::Float); i >= 0) values_[static_cast<std::size_t>(i)].number = v;
}
float Animator::GetFloat(std::string_view n) const {
  int i = Find(n, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}
// The number is stored as a float, which holds whole numbers exactly up to 16,777,216.
void Animator::SetInteger(std::string_view n, int v) {
  if (int i = Find(n, AnimatorParameterType::Int); i >= 0) values_[static_cast<std::size_t>(i)].number = static_cast<float>(v);
}
int Animator::GetInteger(std::string_view n) const {
  int i = Find(n, AnimatorParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)].number) : 0;
}
// The trigger stays set until a transition that asks for it is taken, or until ResetTrigger or
// Restart clears it. Setting it twice before that counts as once.
void Animator::SetTrigger(std::string_view n) {
  if (int i = Find(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].number = 1.0f;
}
void Animator::ResetTrigger(std::string_view n) {
  if (int i = Find(n, AnimatorParameterType::Trigger); i >= 0) values_[static_cast<std::size_t>(i)].number = 0.0f;
}
bool Animator::IsTriggerSet(std::string_view n) const {
  int i = Find(n, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)].number != 0.0f;
}
// Asks for the name in any type and does not warn, so it suits probing for optional parameters.
bool Animator::HasParameter(std::string_view n) const { return IndexOf(n) >= 0; }

// Returns a reference, so the empty answer has to be a static string that outlives the call.
const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return controller_ && state_ >= 0 ? controller_->states[static_cast<std::size_t>(state_)].name : kNone;
}

// Points into the controller and is valid only while that controller lives. FireEvents compares
// this address to notice that a hook changed the state.
const AnimationClip* Animator::currentClip() const {
  return controller_ && state_ >= 0 ? &controller_->states[static_cast<std::size_t>(state_)].clip : nullptr;
}

// Time since the start of the state, counting whole passes: with a loop of length 2, three passes
// and time_ 0.5 it is 6.5. For a clip that does not loop, time_ itself runs on past the length.
float Animator::stateTime() const {
  const AnimationClip* c = currentClip();
  if (!c) return 0.0f;
  return c->loop ? static_cast<float>(passes_) * c->length + time_ : time_;
}

// Time in clip lengths, with the finished passes in the whole part: a loop of length 0.5 with two
// passes and time_ 0.25 gives 2.5. A clip that does not loop also goes above 1, which lets exit
// times beyond its end work.
float Animator::normalizedTime() const {
  const AnimationClip* c = currentClip();
  if (!c || c->length <= 0.0f) return 0.0f;
  return c->loop ? static_cast<float>(passes_) + time_ / c->length : time_ / c->length;
}

// With 4 frames and length 1, time 0.6 gives frame 2. At or past the end the fraction is held at
// 1, which would give frame 4, so the clamp keeps the last frame, 3.
int Animator::currentFrame() const {
  const AnimationClip* c = currentClip();
  if (!c || c->frameCount <= 0 || c->length <= 0.0f) return 0;
  float f = std::min(time_ / c->length, 1.0f);
  return std::clamp(static_cast<int>(f * static_cast<float>(c->frameCount)), 0, c->frameCount - 1);
}

// Jumps at once, without looking at transitions or conditions, and leaves the parameters and
// triggers as they are. Naming the current state starts it again at the given point.
void Animator::Play(std::string_view n, float normalized) {
  if (!controller_) return;
  for (std::size_t i = 0; i < controller_->states.size(); ++i)
    if (controller_->states[i].name == n) {
      Enter(static_cast<int>(i), normalized);
      return;
    }
  Debug::LogWarning("Animator on '{}': no state '{}' to play", gameObject().name(), n);
}

// Sets the state and its clock together. A start of 1.25 in a loop means one pass done and a
// quarter into the next; in a clip that does not loop it means a quarter of a length past the end.
// Negative starts count as 0.
void Animator::Enter(int s, float normalized) {
  state_ = s;
  const AnimationClip& c = controller_->states[static_cast<std::size_t>(s)].clip;
  normalized = std::max(0.0f, normalized);
  passes_ = c.loop ? static_cast<int>(std::floor(normalized)) : 0;
  float within = c.loop ? normalized - std::floor(normalized) : normalized;
  time_ = within * c.length;
  // A start further in leaves fresh_ false, so an event exactly at that starting point does not
  // fire.
  fresh_ = normalized == 0.0f;  // events at time 0 fire on the first advance
}

namespace {

/// An occurrence of a clip's event in the time an animator advanced.
struct EventHit {
  float at;           // unwrapped time of the occurrence
  std::size_t event;  // index into the clip's events
};

/// What one sending of a clip's events works in. Kept from frame to frame, one set for each
/// depth of sendings inside sendings (a hook may advance another animator), and not owned by
/// the animator: a hook may destroy the animator that is sending.
struct EventScratch {
  std::vector<EventHit> hits;
  std::vector<Handle<Component>> hearers;
  std::string name;
};

// Borrows the scratch set of the current nesting depth for one scope. The destructor gives it back
// on every return path; copying is forbidden because a copy would lower depth_ twice.
class EventScratchLease {
 public:
  EventScratchLease() {
    if (depth_ == pool_.size()) pool_.push_back(std::make_unique<EventScratch>());
    scratch_ = pool_[depth_++].get();
  }
  ~EventScratchLease() { --depth_; }
  EventScratchLease(const EventScratchLease&) = delete;
  EventScratchLease& operator=(const EventScratchLease&) = delete;
  EventScratch& operator*() const { return *scratch_; }

 private:
  // Holds pointers rather than the sets themselves: a nested sending may grow the vector, and the
  // outer sending still uses a reference to its own set.
  static inline thread_local std::vector<std::unique_ptr<EventScratch>> pool_;
  static inline thread_local std::size_t depth_ = 0;
  EventScratch* scratch_;
};

}  // namespace

// Collects the occurrences first and sends them afterwards. `from` and `to` count from the start
// of the pass in which the step began, so `to` may lie several lengths ahead. With length 1, from
// 0.8 and to 1.3, an event at 0.9 fires in pass 0 and one at 0.1 fires at 1.1 in pass 1, in that
// order.
void Animator::FireEvents(const AnimationClip& c, float from, float to, bool includeFrom) {
  if (c.events.empty()) return;
  // Occurrences in (from, to] of the state's unwrapped time ([from, to] at the state's start).
  EventScratchLease lease;
  EventScratch& scratch = *lease;
  std::vector<EventHit>& hits = scratch.hits;
  hits.clear();
  int lastPass = c.loop && c.length > 0.0f ? static_cast<int>(std::floor(to / c.length)) : 0;
  for (std::size_t i = 0; i < c.events.size(); ++i) {
    float et = c.events[i].time;
    // An event placed outside the clip never fires, even when a clip that does not loop runs on
    // past its end.
    if (et < 0.0f || et > c.length) continue;
    for (int k = 0; k <= lastPass; ++k) {
      float at = static_cast<float>(k) * c.length + et;
      // The start is left out because the step before already fired what lay exactly on it; only a
      // freshly entered state includes it, for events at time 0.
      bool after = includeFrom ? at >= from : at > from;
      if (after && at <= to) hits.push_back({at, i});
    }
  }
  if (hits.empty()) return;
  // In time order, events at the same time in the clip's order (a stable insertion sort: the
  // hits are few, and the library's stable sort asks for a buffer).
  for (std::size_t i = 1; i < hits.size(); ++i)
    for (std::size_t j = i; j > 0 && hits[j].at < hits[j - 1].at; --j) std::swap(hits[j], hits[j - 1]);
  Handle<Component> self(this);
  for (const EventHit& hit : hits) {
    scratch.name = c.events[hit.event].name;  // copied: a hook may change the controller
    std::vector<Handle<Component>>& comps = scratch.hearers;
    comps.clear();
    // Takes handles to the components before calling any hook, since a hook may add or remove
    // components while the event is being sent. Those that are gone by their turn are skipped.
    for (const auto& comp : gameObject().components()) comps.emplace_back(comp.get());
    for (auto& hc : comps)
      if (Component* comp = hc.get()) comp->OnAnimationEvent(scratch.name);
    // Checked after each event, not after each component: the remaining hearers still get the
    // current event, and only the later events are dropped. It also has to come before the next
    // read of c.events, as a hook may have replaced the controller.
    if (!self || !isActiveAndEnabled() || currentClip() != &c) return;  // stopped by a hook
  }
}

// Tells whether a transition may be taken now: its source matches, its exit time is reached and
// all its conditions hold. prevNormalized is the normalised time before this step, needed to see
// whether an exit point was passed within it.
bool Animator::Holds(const Transition& t, float prevNormalized) const {
  if (t.from >= 0 && t.from != state_) return false;
  // Without this an any-state transition whose condition stays true would restart its own target
  // on each Advance.
  if (t.from < 0 && t.to == state_ && !t.toSelf) return false;
  if (t.hasExitTime) {
    float now = normalizedTime();
    const AnimationClip& c = controller_->states[static_cast<std::size_t>(state_)].clip;
    // In a loop an exit time below 1 comes round once per pass and counts only in the step that
    // passes it. With exit 0.9 and now 2.95 the latest point is floor(2.05) + 0.9 = 2.9: it holds
    // if the step began at 2.85, but not if it began at 2.92. Other exit times are met once and
    // stay met.
    if (c.loop && t.exitTime < 1.0f) {
      float point = std::floor(now - t.exitTime) + t.exitTime;  // the latest exit point reached
      if (!(point > prevNormalized && point <= now)) return false;
    } else if (now < t.exitTime) {
      return false;
    }
  }
  // A transition without conditions passes here, so with no exit time either it is taken on the
  // first Advance in its source state.
  for (const Condition& cond : t.conditions) {
    float v = values_[static_cast<std::size_t>(cond.parameter)].number;
    bool ok = false;
    switch (cond.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > cond.threshold; break;
      case AnimatorConditionMode::Less: ok = v < cond.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == cond.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != cond.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// One step of play. The order matters: the clock moves first, so hooks already see the new time;
// events go out next; transitions are tested last, against parameters the hooks may just have set.
void Animator::Advance(float gameSeconds) {
  if (!controller_ || state_ < 0) return;
  const AnimatorState& st = controller_->states[static_cast<std::size_t>(state_)];
  float d = gameSeconds * speed * st.speed;
  if (!(d > 0.0f)) return;  // frozen (time scale 0 or speed 0): no time, no events, no transitions
  const AnimationClip& c = st.clip;
  float prevNormalized = normalizedTime();
  float from = time_, to = time_ + d;
  // Read and cleared before the hooks run, because a hook that calls Play may set fresh_ again for
  // the state it enters.
  bool includeFrom = fresh_;
  fresh_ = false;
  if (c.loop && c.length > 0.0f) {
    // One step may cover several passes: with length 1, time 0.8 and a step of 1.5, `to` is 2.3,
    // so two passes are added and time_ becomes 0.3. FireEvents still gets the unwrapped 2.3 and
    // thus finds the events of each pass.
    float wraps = std::floor(to / c.length);
    passes_ += static_cast<int>(wraps);
    time_ = to - wraps * c.length;
  } else {
    time_ = to;
  }
  int stateBefore = state_;
  FireEvents(c, from, to, includeFrom);
  // An animator destroyed by a hook is released only at the end of the frame: asking is safe.
  if (!IsAlive() || !isActiveAndEnabled() || state_ != stateBefore) return;
  if (!transitions_) return;
  for (const Transition& t : *transitions_) {
    if (!Holds(t, prevNormalized)) continue;
    // Only triggers that the taken transition requires are cleared; others stay set for a later
    // step. This comes after the whole test, so a transition that fails on another condition does
    // not use up its trigger.
    for (const Condition& cond : t.conditions)
      if (values_[static_cast<std::size_t>(cond.parameter)].type == AnimatorParameterType::Trigger &&
          cond.mode == AnimatorConditionMode::If)
        values_[static_cast<std::size_t>(cond.parameter)].number = 0.0f;  // the trigger is used up
    // The new state starts at 0: time left over from this step is not carried into it, and its
    // events at time 0 fire on the next Advance. Stopping here limits a step to one transition.
    Enter(t.to, 0.0f);
    break;
  }
}

}  // namespace engine
