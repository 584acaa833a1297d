// One player of a quick match, as a process of its own: signs in, quick-joins an open lobby or
// creates one with a relay allocation, and exchanges datagrams with the opponent through the
// relay. It reports each step on stdout, one line each; the exit status is 0 when all went well.
//
//   relay_peer <services url> <trusted certificate> <data folder> <datagrams>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/LobbyClient.h"
#include "platform/RelayClient.h"
#include "platform/RelayTransport.h"
#include "platform/ServicesAuth.h"

namespace {

// The flush is needed because stdout is usually block-buffered when it is a pipe, and a parent
// waiting for a line would not see it in time.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Returns the exit status, so main can report and leave in one statement. Wrong usage gives 2
// instead.
int Fail(const std::string& why) {
  Say("failed: " + why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: relay_peer <services url> <trusted certificate> <data folder> <datagrams>\n");
    return 2;
  }
  // Both peers need the same number, since each waits for exactly as many datagrams as it sends.
  const int count = std::atoi(argv[4]);
  auto connection = std::make_shared<platform::ServicesConnection>(argv[1], argv[2]);
  platform::ServicesAuth auth(connection, argv[3]);
  std::string error;
  if (!auth.Initialize("", &error)) return Fail("initialise: " + error);
  if (auto signIn = auth.SignInAnonymously(); !signIn.ok) return Fail("sign in: " + signIn.error);
  Say("signed in as " + auth.PlayerId());

  platform::LobbyClient lobbies(auth.connection());
  platform::RelayClient relays(auth.connection());
  platform::ServicesResult result;
  std::optional<platform::RelayAllocation> allocation;
  // The outcome decides the role: with a lobby this process is the client, without one it becomes
  // the host.
  std::optional<platform::LobbyInfo> lobby = lobbies.QuickJoin(&result);
  const bool host = !lobby;
  if (lobby) {
    // The host stores the relay join code under "j" when it creates the lobby below, and the
    // client has no other way to the same allocation.
    const auto code = lobby->data.find("j");
    if (code == lobby->data.end()) return Fail("the lobby has no join code");
    allocation = relays.JoinAllocation(code->second.value, &result);
    if (!allocation) return Fail("join the relay: " + result.error);
    Say("client of lobby " + lobby->id + " hosted by " + lobby->hostId);
  } else {
    // The allocation comes before the lobby because the lobby has to carry its join code from the
    // start.
    allocation = relays.CreateAllocation(1, &result);
    if (!allocation) return Fail("create an allocation: " + result.error);
    platform::LobbyOptions options;
    options.name = "Useless Lobby Name";
    options.maxPlayers = 2;
    options.data["j"] = {allocation->joinCode, "public"};
    lobby = lobbies.Create(options, &result);
    if (!lobby) return Fail("create a lobby: " + result.error);
    Say("host of lobby " + lobby->id);
  }

  platform::RelayTransport transport;
  // Zero means that no opponent has joined yet, and the loop sends nothing until this changes.
  std::uint32_t opponent = 0;
  int received = 0;
  bool opponentDone = false;
  bool lost = false;
  auto& events = transport.events();
  // The handlers are set before Connect so that no early event is missed. They capture locals of
  // main by reference.
  events.connected = [&] { Say(host ? "waiting for an opponent" : "connected to the relay"); };
  events.memberJoined = [&](std::uint32_t member) { opponent = member; };
  // An opponent who has said "done" may leave at once, as the faster peer does. Leaving before
  // that counts as a loss and ends the loop.
  events.memberLeft = [&](std::uint32_t) { lost = !opponentDone; };
  events.disconnected = [&] { lost = !opponentDone; };
  events.datagram = [&](std::uint32_t, std::uint8_t, const std::vector<std::uint8_t>& payload) {
    const std::string text(payload.begin(), payload.end());
    // The closing message is not counted as a datagram, so received can be compared with count
    // directly.
    if (text == "done") {
      opponentDone = true;
      return;
    }
    ++received;
    Say("received " + text);
  };
  if (!transport.Connect(allocation->endpoint)) return Fail("connect to the relay");

  const std::string role = host ? "host" : "client";
  bool sent = false, saidDone = false;
  auto lastHeartbeat = std::chrono::steady_clock::now();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Ends when both sides have said "done", when the opponent or the relay is lost, or after 30
  // seconds. The checks after the loop tell success from failure.
  while (!(saidDone && opponentDone) && !lost && std::chrono::steady_clock::now() < deadline) {
    transport.Poll(std::chrono::milliseconds(5));
    if (host && std::chrono::steady_clock::now() - lastHeartbeat > std::chrono::seconds(15)) {
      lobbies.Heartbeat(lobby->id);
      lastHeartbeat = std::chrono::steady_clock::now();
    }
    if (!sent && opponent != 0) {
      for (int i = 0; i < count; ++i) {
        const std::string text = "datagram " + std::to_string(i) + " from the " + role;
        transport.Send(opponent, 0, std::vector<std::uint8_t>(text.begin(), text.end()));
      }
      sent = true;
    }
    // "done" goes out only once this side has sent its datagrams and received all of the
    // opponent's. With a count of 5, the fifth arrival triggers it, so a peer's "done" also means
    // that it needs nothing more.
    if (sent && !saidDone && received == count) {
      const std::string done = "done";
      transport.Send(opponent, 0, std::vector<std::uint8_t>(done.begin(), done.end()));
      saidDone = true;
    }
  }
  // Twenty polls of 5 milliseconds give about a tenth of a second; disconnecting at once could
  // drop the "done" the opponent waits for.
  for (int i = 0; i < 20; ++i) transport.Poll(std::chrono::milliseconds(5));  // let the last datagram go out
  transport.Disconnect();
  // The host removes the whole lobby and the client only itself. This comes before the result is
  // judged, so a failed exchange cleans up too.
  if (host) {
    lobbies.Delete(lobby->id);
  } else {
    lobbies.RemovePlayer(lobby->id, auth.PlayerId());
  }
  // A timeout or a lost opponent shows up here as a missing datagram or a missing "done".
  if (received != count || !opponentDone) {
    return Fail("received " + std::to_string(received) + " of " + std::to_string(count) + " datagrams");
  }
  Say("done: sent " + std::to_string(count) + ", received " + std::to_string(received));
  return 0;
}
