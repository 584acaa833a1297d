#pragma once
// The games-service connection of the battle screen: a stub that never signs in.
#include "engine/Component.h"
#include "engine/Event.h"

/// A component of the start scene (not kept across scenes) that stands for a games-service
/// connection this game does not have: it is never signed in and keeps only the "AutoSave"
/// preference, which nothing else reads.
class PlayGameService : public engine::Component {
 public:
  /// Preferences key of the auto-save switch (1 on, 0 off; on when absent).
  static constexpr const char* kAutoSaveKey = "AutoSave";

  /// The service; set when it is first activated.
  static inline PlayGameService* Instance = nullptr;
  static constexpr bool isSignin = false;  // never signed in
  static inline bool isAutoSave = true;    // the "AutoSave" switch, read at first activation

  engine::Event<> ChangedSignIn;  // the sign-in changed; never raised

  /// Connects to the games service: nothing to do.
  void Init() {}
  /// Always false.
  static bool GetSignIn() { return isSignin; }
  bool GetisAutoSave() const { return isAutoSave; }
  /// Stores "AutoSave" = 1 or 0 and sets isAutoSave.
  void SetisAutoSave(bool b);

  void Start() override;
};
