#pragma once
// Animators: state machines of animation clips driven by named parameters. A controller is
// plain data, shared by every animator that plays it; each animator keeps its own parameter
// values, current state and time. Clips carry timed events that call OnAnimationEvent on the
// components of the animator's object, and optionally name a sprite sheet that the
// presentation layer draws frame by frame.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

namespace engine {

/// A named moment of a clip.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the start of the clip (0..length)
  std::string name;   // what OnAnimationEvent hears
};

/// One clip: its length, whether it loops, its events and what the drawing shows.
struct AnimationClip {
  std::string name;                    // for tools and the log
  float length = 1.0f;                 // seconds at speed 1
  bool loop = true;                    // starts again at the end; otherwise holds its last frame
  std::vector<AnimationEvent> events;  // in any order
  std::string spriteSheet;             // sheet the presentation layer draws; empty: none
  int frameCount = 0;                  // frames of the sheet spread evenly over the length
};

/// A state of the machine: the clip it plays.
struct AnimatorState {
  std::string name;      // unique in the controller
  AnimationClip clip;    // what plays
  float speed = 1.0f;    // multiplies the animator's speed in this state
};

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

/// A parameter the game sets and the transitions read.
struct AnimatorParameter {
  std::string name;                                    // unique in the controller
  AnimatorParameterType type = AnimatorParameterType::Bool;  // kind of value
  float defaultValue = 0.0f;                           // start value (bools: nonzero is true)
};

enum class AnimatorConditionMode {
  If,        // bool true, or trigger set
  IfNot,     // bool false
  Greater,   // float / int above the threshold
  Less,      // float / int below the threshold
  Equals,    // float / int equal to the threshold
  NotEqual,  // float / int not equal to the threshold
};

/// One test of a transition.
struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;  // the test
  std::string parameter;                                   // what it reads
  float threshold = 0.0f;                                  // for the comparisons
};

/// A move from one state (or from any state) to another, taken when every condition holds
/// (and, with an exit time, once the state's normalised time has reached it). Transitions are
/// instant: there is no blending.
struct AnimatorTransition {
  std::string from;                          // state name; empty: from any state
  std::string to;                            // target state
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;                  // also wait for exitTime
  float exitTime = 1.0f;                     // normalised time of the source state; below 1 on a
                                             // looping state: that point of every loop
  bool canTransitionToSelf = false;          // any-state transitions: may restart the current state
};

/// The whole machine. Transitions are tried in order, those from any state first; the first
/// that holds is taken (one per frame) and consumes the triggers its conditions used.
struct AnimatorController {
  std::string name;                             // for the log
  std::vector<AnimatorParameter> parameters;    // what the game may set
  std::vector<AnimatorState> states;            // what can play
  std::vector<AnimatorTransition> transitions;  // how states change
  std::string defaultState;                     // where an animator starts; empty: the first state

  /// The state called `name`, or nullptr.
  const AnimatorState* FindState(std::string_view name) const;

  /// Builds a controller from a short text, one item a line ('#' starts a comment):
  ///   trigger Attack                       a parameter: bool / float / int / trigger NAME [= v]
  ///   float MovingBlend = 0
  ///   state Idle length=1 loop sheet=idle frames=4
  ///   state Attack length=0.5 once event=0.25:AttackHit event=0.45:AttackEnd speed=1
  ///   default Idle
  ///   any -> Attack when Attack            FROM -> TO [when COND [and COND]...] [exit T] [self]
  ///   Idle -> Run when MovingBlend > 0.1   COND: NAME | !NAME | NAME > x | < x | == x | != x
  ///   Attack -> Idle exit 1
  /// A state line also takes clip=NAME (default: the state's name). Lines that cannot be read
  /// are logged as errors (with their line number) and left out.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view name, std::string_view text);
};

/// Plays a controller. Each frame (after routines, in game time) the current state's time
/// grows by deltaTime x speed x the state's speed; the clip events passed on the way are sent,
/// each once per pass (also across loop wraps), to every component of this object; then the
/// first transition that holds is taken. Triggers stay set until a transition uses them or
/// ResetTrigger clears them. An inactive object or a disabled animator does not advance and
/// keeps its state and parameters.
class Animator : public Component {
 public:
  float speed = 1.0f;  // playback multiplier (0 freezes, 2 is double speed)

  /// Starts playing `c` from its default state with every parameter at its default.
  void SetController(std::shared_ptr<const AnimatorController> c);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  /// Parameters. Setting or reading a name the controller lacks logs a warning (once per name)
  /// and does nothing / reads false or 0.
  void SetBool(std::string_view name, bool v);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float v);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int v);
  int GetInteger(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  /// True while a trigger is set and not yet consumed.
  bool IsTriggerSet(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  /// The current state's name (empty without a controller).
  const std::string& currentStateName() const;
  bool IsInState(std::string_view name) const { return currentStateName() == name; }
  /// The current state's clip, or nullptr.
  const AnimationClip* currentClip() const;
  /// Seconds played in the current state (at its speed).
  float stateTime() const;
  /// Time in the state over the clip length: 0.5 is half way, 2.25 a quarter into the third pass.
  float normalizedTime() const;
  /// Frame of the clip's sprite sheet to draw now (0 when the clip has no frames).
  int currentFrame() const;
  /// Jumps to a state at once, at a normalised time (events before that point do not fire).
  void Play(std::string_view state, float normalizedTime = 0.0f);

  /// Advances by `gameSeconds` x speed: events, then transitions. Called by the world.
  void Advance(float gameSeconds);

  void Awake() override;
  void OnDestroy() override;
  /// Starts over from the default state with every parameter at its default.
  void OnReuse() override;

 private:
  struct Value {
    AnimatorParameterType type;  // kind
    float number = 0.0f;         // float value, int value, or 0/1 for bools and triggers
  };
  struct Condition {
    AnimatorConditionMode mode;  // the test
    int parameter;               // index into values_
    float threshold;             // for comparisons
  };
  struct Transition {
    int from;                         // state index, -1: any state
    int to;                           // state index
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime;                 // wait for exitTime
    float exitTime;                   // normalised
    bool toSelf;                      // any-state: may restart the current state
  };
  /// The index of the parameter called `name` in values_, or -1.
  int IndexOf(std::string_view name) const;
  int Find(std::string_view name, AnimatorParameterType type) const;
  void Warn(std::string_view name) const;
  void Enter(int state, float normalizedTime);
  /// Every parameter at its default and the default state entered.
  void Restart();
  void FireEvents(const AnimationClip& c, float from, float to, bool includeFrom);
  bool Holds(const Transition& t, float prevNormalized) const;

  std::shared_ptr<const AnimatorController> controller_;  // what plays
  // Parameter values, controller order: inside the animator itself when the controller has up to
  // kKeptValues parameters (a figure's has), where a frame finds them without another fetch.
  static constexpr std::size_t kKeptValues = 8;
  std::array<Value, kKeptValues> keptValues_{};           // the values of a small controller
  std::vector<Value> moreValues_;                         // the values of a larger one
  Value* values_ = keptValues_.data();                    // where the values are
  /// The controller's transitions with states and parameters by index, any-state ones first:
  /// made once for a controller and shared by every animator that plays it.
  static std::shared_ptr<const std::vector<Transition>> Resolve(const std::shared_ptr<const AnimatorController>& c);
  std::shared_ptr<const std::vector<Transition>> transitions_;  // resolved, any-state ones first
  int state_ = -1;                                        // current state index
  float time_ = 0.0f;                                     // seconds into the current pass
  int passes_ = 0;                                        // completed passes of a looping clip
  bool fresh_ = true;                                     // no advance yet in this state
  mutable std::vector<std::string> warned_;               // unknown names already logged
  friend class World;
  std::size_t animatorSlot_ = ~std::size_t{0};            // place in the world's animation step, if listed
};

}  // namespace engine
