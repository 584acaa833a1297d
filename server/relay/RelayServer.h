#pragma once
// The relay: members of an allocation reach each other through it over ENet (UDP). Every
// datagram is sealed with the sender's member key; the relay opens it, checks that the sender is
// the member its connection was bound to, and seals it again for each receiver.
#include <atomic>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <thread>
#include <unordered_map>

#include <enet/enet.h>

#include "platform/RelayDatagram.h"
#include "server/relay/RelayAllocations.h"

namespace services {

/// The ENet relay on its own thread.
class RelayServer {
 public:
  /// What the relay did with the datagrams it received.
  struct Counters {
    std::uint64_t relayed = 0;          // copies delivered to members
    std::uint64_t unauthenticated = 0;  // dropped: malformed, unknown member or a seal that does not open
    std::uint64_t refused = 0;          // dropped: authentic but not allowed (replayed, foreign id, unbound, no such receiver)
  };

  /// Listens on UDP `bindAddress`:`port` (0: a free port) for up to `maxPeers` connections,
  /// letting in the members of `allocations`. Throws std::runtime_error when it cannot listen.
  RelayServer(RelayAllocations& allocations, const std::string& bindAddress, std::uint16_t port,
              std::size_t maxPeers = 1024);
  /// Stops the relay's thread and closes every connection.
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  /// The UDP port the relay listens on.
  std::uint16_t port() const { return port_; }
  /// The counters so far.
  Counters counters() const;

 private:
  using Datagram = platform::RelayDatagram;

  struct MemberRef {
    Datagram::AllocationId allocation{};
    std::uint32_t memberId = 0;
    auto operator<=>(const MemberRef&) const = default;
  };
  struct Binding {
    MemberRef member;                                  // who the connection speaks for
    Datagram::Key key{};                               // that member's key
    std::array<std::uint64_t, Datagram::kChannels> lastIn{};  // highest counter accepted, per channel
    std::array<std::uint64_t, Datagram::kChannels> lastOut{};  // highest counter sent, per channel
  };

  void Run();
  void OnReceive(ENetPeer* peer, std::uint8_t channel, std::span<const std::uint8_t> bytes);
  void OnHello(ENetPeer* peer, const MemberRef& member, const Datagram::Key& key, std::uint8_t channel,
               std::uint64_t counter);
  void OnData(const Binding& from, std::uint8_t channel, const Datagram::Message& message);
  void OnDisconnect(ENetPeer* peer);
  /// Seals `message` for the member of `peer` and sends it on `channel`.
  void Send(ENetPeer* peer, std::uint8_t channel, const Datagram::Message& message);

  RelayAllocations& allocations_;
  ENetHost* host_ = nullptr;
  std::uint16_t port_ = 0;
  std::unordered_map<ENetPeer*, Binding> bindings_;  // bound connections (relay thread only)
  std::map<MemberRef, ENetPeer*> peers_;             // the connection of each bound member
  std::atomic<std::uint64_t> relayed_{0};
  std::atomic<std::uint64_t> unauthenticated_{0};
  std::atomic<std::uint64_t> refused_{0};
  std::atomic<bool> stopping_{false};
  std::thread thread_;  // last: starts when everything else is ready
};

}  // namespace services
