#pragma once
// Challenge invitations by push message: the device listens on a topic named after the player
// while the player accepts challenges, and a message there opens the invitation popup.
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Task.h"
#include "social/User.h"

class SamplePlayerProfileService;

/// Long-lived component of the start scene: built once for the run, so that an invitation
/// reaches the player in every scene.
class PushMessaging : public engine::Component {
 public:
  static PushMessaging* Instance;

  PushMessaging();
  ~PushMessaging() override;

  void Awake() override;
  void Start() override;

  /// Subscribes this device to `topic` when the stored challenge switch is 1 and the topic is
  /// not blank; a refusal is swallowed. The blocking call runs off the main thread.
  static engine::Task<> SubscribeTopic(std::string topic);
  /// Stores the challenge switch as 0 at once, then unsubscribes from `topic` unless it is blank;
  /// a refusal is swallowed.
  static engine::Task<> UnSubscribeTopic(std::string topic);

  /// A push message on the main thread: "room_id" and "opponent_id" look up the challenger and
  /// show the invitation. An empty message is ignored; a broken one is an error in the log.
  void OnMessageReceived(const std::string& topic, const std::map<std::string, std::string>& data);
  /// A new device token: the services' push needs none.
  void OnTokenReceived(const std::string& token);
  /// Waits until the invitation popup exists, then shows `user`'s challenge to join `joinCode`.
  engine::Routine wait(std::string joinCode, User user);

  /// True once the start's steps have run (or stopped at an error) and its subscription answered.
  bool startDone() const { return startDone_ && subscription_.IsDone(); }

  /// The profile store of the last lookup.
  std::unique_ptr<SamplePlayerProfileService> m_SamplePlayerProfileService;

 private:
  engine::Routine Run();
  engine::Task<> Lookup(std::map<std::string, std::string> data);

  bool startDone_ = false;         // the start's steps have run
  int listener_ = 0;               // this component's handlers on the player's event stream
  engine::Task<> subscription_;    // the start's subscription
  engine::Task<> lookup_;          // the last message's profile lookup
};
