/*
 * Runs both ends of a friend challenge as coroutines on top of the relay and notification
 * services. The challenger's path is CreateRelay, Create, Allocate, StartHost and then
 * SendChallenge; the invited device's path is JoinRelay, Join, Allocate and StartClient. Blocking
 * requests go to a worker thread while the coroutine waits for the task. The static joinCode
 * passes a code across scene loads: when it is set, FirstActive joins with it once the sign-in has
 * finished, whether or not that succeeded.
 */
#include "multiplayer/Relay.h"

#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/UI.h"
#include "multiplayer/Background.h"
#include "multiplayer/ClientView.h"
#include "multiplayer/ConnectionLinks.h"
#include "multiplayer/NetworkManagerUI.h"
#include "platform/ChallengeClient.h"
#include "platform/NetworkManager.h"
#include "platform/RelayClient.h"
#include "platform/ServicesAuth.h"
#include "platform/Settings.h"

namespace {


NetworkManagerUI* Screen() {
  // Callers test the result and carry on without a screen, so a missing one does not stop a
  // connection attempt.
  if (!NetworkManagerUI::Instance) engine::Debug::LogError("Relay: the connection screen is missing");
  return NetworkManagerUI::Instance;
}

// The allocation of `joinCode` (or a new one for one opponent when it is empty), on a worker thread.
engine::Task<platform::RelayAllocation> AllocateInBackground(std::shared_ptr<platform::ServicesAuth> auth,
                                                             std::string joinCode) {
  // The captures are copies because the work runs on another thread and must not depend on the
  // caller's variables.
  return multiplayer::InBackground([auth, joinCode] {
    // Both failures leave as exceptions, which Allocate catches around work.Get().
    if (!auth) throw std::runtime_error("the game has no online services");
    platform::RelayClient relay(auth->connection());
    platform::ServicesResult result;
    std::optional<platform::RelayAllocation> a =
        joinCode.empty() ? relay.CreateAllocation(1, &result) : relay.JoinAllocation(joinCode, &result);
    if (!a) throw std::runtime_error(result.error);
    return *a;
  });
}

}  // namespace

platform::ServicesResult Relay::ChallengeCertificateCheck::Send(platform::ChallengeClient& client,
                                                                const std::string& topic, const std::string& roomId,
                                                                const std::string& opponentId) {
  // The services connection under the client checks peer and host name on every request.
  return client.Send(topic, roomId, opponentId);
}

void Relay::SetJoinCode(std::string s) { joinCode = std::move(s); }

void Relay::Awake() {
  engine::PublishInstance(Instance, this);
  // A missing handle is only reported here. Later, an attempt without a network manager ends in
  // Failed, while one without a label just does not show its code.
  if (!network) engine::Debug::LogError("Relay: the scene gave it no network manager");
  if (!text) engine::Debug::LogError("Relay: the scene gave it no label for the join code");
  if (std::shared_ptr<platform::ServicesAuth> auth = ConnectionLinks::links().services()) {
    platform::ChallengeClient client = platform::ChallengeClient::FromSettings(auth->connection(), platform::Settings::Current());
    std::string full = client.Url("", "", "");
    // Keeps what stands before the query, so "res?a=&b=" becomes "res". With no '?' find returns
    // npos and substr keeps the whole string.
    url = full.substr(0, full.find('?'));
  }
}

void Relay::Start() { StartCoroutine(FirstActive()); }

engine::Routine Relay::FirstActive() {
  engine::Task<> signIn = ConnectionLinks::links().signIn();
  co_await engine::WaitUntilHolds{[&signIn] { return signIn.IsDone(); }};
  try {
    signIn.Get();
  } catch (const std::exception&) {
    // The join goes on with whatever sign-in the services hold.
  }
  if (!joinCode.empty()) JoinRelay(joinCode);
}

void Relay::CreateRelay(std::string oppenentId) { StartCoroutine(Create(std::move(oppenentId))); }

void Relay::JoinRelay(std::string code) { StartCoroutine(Join(std::move(code))); }

// The result goes into the caller's `allocation`, which must live until this routine ends; Create
// and Join ensure that by awaiting it. It stays empty on failure, and that is the only sign of
// failure they get.
engine::Routine Relay::Allocate(std::shared_ptr<platform::ServicesAuth> auth, std::string code,
                                std::optional<platform::RelayAllocation>& allocation) {
  engine::Task<platform::RelayAllocation> work = AllocateInBackground(std::move(auth), std::move(code));
  // The task is held by reference, which works because `work` lives in the coroutine's frame
  // across the wait.
  co_await engine::WaitUntil{[&work] { return work.IsDone(); }};
  try {
    allocation = work.Get();
  } catch (const std::exception&) {
    // The connection screen shows the failure; nothing is logged.
  }
}

void Relay::Failed() {
  if (NetworkManagerUI* screen = Screen()) screen->ConnectionFailed();
}

engine::Routine Relay::Create(std::string oppenentId) {
  if (NetworkManagerUI* screen = Screen()) screen->init();
  std::shared_ptr<platform::ServicesAuth> auth = ConnectionLinks::links().services();
  std::optional<platform::RelayAllocation> found;
  co_await Allocate(auth, "", found);
  if (!found) co_return Failed();
  const platform::RelayAllocation& allocation = *found;
  joinCode = allocation.joinCode;
  if (text) text->text = allocation.joinCode;
  // The relay's secured datagrams ("dtls"): RelayTransport seals each one with the member's key.
  if (!network || !network->StartHost(allocation.endpoint)) {
    Failed();
    co_return;
  }
  // Sent only after the host has started, so the friend is not invited to a game that failed to
  // start. It is not awaited, so the wait screen does not depend on the request. The topic is the
  // friend's id, the room is the join code, and the opponent named to the friend is this player.
  StartCoroutine(SendChallenge(oppenentId, allocation.joinCode, auth ? auth->PlayerId() : std::string()));
  if (NetworkManagerUI* screen = Screen()) screen->Connected();
  // The static code outlives the scene, and a Relay starting later would try to join with it.
  // SendChallenge has its own copy.
  joinCode.clear();
}

engine::Routine Relay::SendChallenge(std::string topic, std::string roomId, std::string opponentId) {
  std::shared_ptr<platform::ServicesAuth> auth = ConnectionLinks::links().services();
  if (!auth) co_return;
  // Shared ownership keeps the client alive for the worker thread even if this routine is dropped
  // before the request ends.
  auto client = std::make_shared<platform::ChallengeClient>(
      platform::ChallengeClient::FromSettings(auth->connection(), platform::Settings::Current()));
  engine::Debug::Log("{}", client->Url(topic, roomId, opponentId));
  // The answer is not read: the challenger waits on the wait screen either way.
  engine::Task<platform::ServicesResult> request = multiplayer::InBackground(
      [auth, client, topic, roomId, opponentId] { return ChallengeCertificateCheck::Send(*client, topic, roomId, opponentId); });
  co_await engine::WaitUntil{[&request] { return request.IsDone(); }};
}

engine::Routine Relay::Join(std::string code) {
  // Cleared before the attempt, so a failed join is not repeated by the next Relay that starts.
  // `code` is a separate copy and keeps its value.
  joinCode.clear();
  if (NetworkManagerUI* screen = Screen()) screen->init();
  std::optional<platform::RelayAllocation> found;
  co_await Allocate(ConnectionLinks::links().services(), code, found);
  if (!found) co_return Failed();
  const platform::RelayAllocation& allocation = *found;
  if (!network || !network->StartClient(allocation.endpoint, allocation.hostMemberId)) {
    Failed();
    co_return;
  }
  if (NetworkManagerUI* screen = Screen()) screen->Connected();
  // Reached only once the client has started, so a failed attempt leaves the view unchanged.
  multiplayer::LookFromClientSide();
}
