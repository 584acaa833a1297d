#pragma once
// The friend challenge: the challenger hosts a relay allocation for one opponent and asks the
// notification relay to send the friend its join code; the invited device joins by that code.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine::ui {
class Text;
}
namespace platform {
class ChallengeClient;
class NetworkManager;
class ServicesAuth;
struct RelayAllocation;
struct ServicesResult;
}  // namespace platform

/// One per scene 3. When it first runs it signs in and joins the allocation of `joinCode`, if any.
class Relay : public engine::Component {
 public:
  /// The check of the notification relay's certificate: it is accepted exactly when standard
  /// validation accepts it (a trusted chain, valid dates, the host name of the setting).
  class ChallengeCertificateCheck {
   public:
    /// Sends the challenge with the session's token through a connection that verifies the peer
    /// against the session's trusted certificates ("tlsCaFile" and the system's) and the host name
    /// against "notificationRelayHost"; a certificate that fails is refused and nothing is sent.
    static platform::ServicesResult Send(platform::ChallengeClient& client, const std::string& topic,
                                         const std::string& roomId, const std::string& opponentId);
  };

  /// The challenge resource of the notification relay: https://<host>:<port>/sendnotification/resources
  /// (host and port from the settings; set when the component wakes).
  std::string url;
  /// The component of the current scene 3.
  static inline Relay* Instance = nullptr;
  /// The join code handed from one step to the next; survives scene loads, used once.
  static inline std::string joinCode;
  /// Shows the join code on the challenger's connection screen.
  engine::Handle<engine::ui::Text> text;
  /// The scene's network manager.
  engine::Handle<platform::NetworkManager> network;

  /// Challenges the friend `oppenentId` as host of a new allocation; returns at once.
  void CreateRelay(std::string oppenentId);
  /// Joins the challenger's allocation `joinCode` as client; returns at once.
  void JoinRelay(std::string joinCode);
  /// Sets `joinCode`.
  static void SetJoinCode(std::string s);

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Create(std::string oppenentId);
  engine::Routine Join(std::string code);
  engine::Routine SendChallenge(std::string topic, std::string roomId, std::string opponentId);
  engine::Routine FirstActive();
  engine::Routine Allocate(std::shared_ptr<platform::ServicesAuth> auth, std::string code,
                           std::optional<platform::RelayAllocation>& allocation);
  void Failed();
};
