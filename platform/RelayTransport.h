#pragma once
// A member's connection to the relay: sealed datagrams to and from the other members of its
// allocation over ENet, reliable and in order on each channel. Not thread-safe: one thread
// connects, sends and polls (the game's frame loop polls without waiting).
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/RelayDatagram.h"

typedef struct _ENetHost ENetHost;
typedef struct _ENetPeer ENetPeer;

namespace platform {

/// Where and as whom a member reaches the relay, as the relay service hands it out.
struct RelayEndpoint {
  std::string host;           // the relay's host name or IP address
  std::uint16_t port = 0;     // its UDP port
  std::string allocationId;   // 32 hex digits
  std::uint32_t memberId = 0; // this member's id in the allocation
  std::string key;            // this member's key, 64 hex digits
};

/// The ENet connection of one member to the relay.
class RelayTransport {
 public:
  /// What the connection reports; each runs inside Poll. An event nobody set logs an error.
  struct Events {
    std::function<void()> connected;                    // the relay has let this member in
    std::function<void(std::uint32_t)> memberJoined;    // another member is connected
    std::function<void(std::uint32_t)> memberLeft;      // another member has left
    std::function<void(std::uint32_t from, std::uint8_t channel, const std::vector<std::uint8_t>& payload)>
        datagram;                                       // a datagram from another member
    std::function<void()> disconnected;                 // the connection is lost or refused
  };

  RelayTransport();
  /// Leaves the relay (without the disconnected event).
  ~RelayTransport();
  RelayTransport(const RelayTransport&) = delete;
  RelayTransport& operator=(const RelayTransport&) = delete;

  /// The events, to be set before Connect.
  Events& events() { return events_; }
  /// Starts connecting to `endpoint`; false (with a log line) when it is malformed or cannot be reached.
  bool Connect(const RelayEndpoint& endpoint);
  /// Queues `payload` for `toMember` (0: every other member) on `channel`, reliably and in order.
  /// False when the relay has not let this member in yet, the channel is out of range or the
  /// payload is over RelayDatagram::kMaxPayloadBytes.
  bool Send(std::uint32_t toMember, std::uint8_t channel, std::span<const std::uint8_t> payload);
  /// Sends what is queued and handles what arrived, waiting up to `wait` for something to arrive.
  void Poll(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
  /// Leaves the relay, waiting briefly for it to take note (without the disconnected event).
  void Disconnect();

  /// True once the relay has let this member in, until the connection ends.
  bool connected() const { return connected_; }
  /// Datagrams from the relay that were dropped: failed authentication, another member's or replayed.
  std::uint64_t rejected() const { return rejected_; }

 private:
  void OnReceive(std::uint8_t channel, std::span<const std::uint8_t> bytes);
  void SendMessage(std::uint8_t channel, const RelayDatagram::Message& message);
  void Close();

  Events events_;
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  RelayDatagram::Header self_{};                                  // our allocation and member id
  RelayDatagram::Key key_{};                                      // our key
  std::array<std::uint64_t, RelayDatagram::kChannels> lastOut_{}; // last counter sent, per channel
  std::array<std::uint64_t, RelayDatagram::kChannels> lastIn_{};  // last counter accepted, per channel
  bool connected_ = false;
  std::uint64_t rejected_ = 0;
};

}  // namespace platform
