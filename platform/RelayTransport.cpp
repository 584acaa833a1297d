/*
 * Keeps one ENet connection to the relay and drives it from Poll. Connect only starts the attempt:
 * once ENet reports the link, Poll sends a sealed Hello, and Send works after the relay's Welcome
 * has come in through OnReceive. SendMessage numbers and seals what goes out; OnReceive checks
 * what comes in before it raises an event. Handlers may disconnect, so Poll tests host_ again
 * after each one.
 */
#include "platform/RelayTransport.h"

#include <stdexcept>

#include <enet/enet.h>

#include "engine/Log.h"
#include "engine/SceneLocal.h"
#include "platform/EnetLibrary.h"

namespace platform {

// Fills each event, so that the code raising it need not test for an empty function.
RelayTransport::RelayTransport() {
  events_.connected = engine::UnsetLink<void()>("Relay transport: connected");
  events_.memberJoined = engine::UnsetLink<void(std::uint32_t)>("Relay transport: memberJoined");
  events_.memberLeft = engine::UnsetLink<void(std::uint32_t)>("Relay transport: memberLeft");
  events_.datagram = engine::UnsetLink<void(std::uint32_t, std::uint8_t, const std::vector<std::uint8_t>&)>(
      "Relay transport: datagram");
  events_.disconnected = engine::UnsetLink<void()>("Relay transport: disconnected");
}

RelayTransport::~RelayTransport() { Disconnect(); }

bool RelayTransport::Connect(const RelayEndpoint& endpoint) {
  EnetLibrary::Start();
  // Ends a running connection first, even if the new endpoint then proves malformed.
  Disconnect();
  const auto allocation = RelayDatagram::ParseAllocationId(endpoint.allocationId);
  const auto key = RelayDatagram::ParseKey(endpoint.key);
  if (!allocation || !key || endpoint.memberId == 0 || endpoint.port == 0) {
    engine::Debug::LogError("Relay transport: the relay data is malformed");
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, endpoint.host.c_str()) != 0) {
    engine::Debug::LogError("Relay transport: cannot resolve the relay host {}", endpoint.host);
    return false;
  }
  address.port = endpoint.port;
  host_ = enet_host_create(nullptr, 1, RelayDatagram::kChannels, 0, 0);
  if (host_ == nullptr) {
    engine::Debug::LogError("Relay transport: cannot open a UDP socket");
    return false;
  }
  // ENet refuses larger packets; 28 + 16 + 5 + 65536 = 65585 bytes just fits the largest payload
  // Send takes.
  host_->maximumPacketSize = RelayDatagram::kMaxDatagramBytes;
  peer_ = enet_host_connect(host_, &address, RelayDatagram::kChannels, 0);
  if (peer_ == nullptr) {
    engine::Debug::LogError("Relay transport: cannot start a connection to {}:{}", endpoint.host, endpoint.port);
    Close();
    return false;
  }
  self_ = {*allocation, endpoint.memberId, 0};
  key_ = *key;
  lastOut_ = {};
  lastIn_ = {};
  rejected_ = 0;
  return true;
}

bool RelayTransport::Send(std::uint32_t toMember, std::uint8_t channel, std::span<const std::uint8_t> payload) {
  if (!connected_ || channel >= RelayDatagram::kChannels || payload.size() > RelayDatagram::kMaxPayloadBytes) {
    return false;
  }
  SendMessage(channel, {RelayDatagram::Kind::Data, toMember, {payload.begin(), payload.end()}});
  return true;
}

void RelayTransport::Poll(std::chrono::milliseconds wait) {
  if (host_ == nullptr) return;
  ENetEvent event;
  // Only this call waits and reads the socket; the loop below drains the events it queued.
  int got = enet_host_service(host_, &event, static_cast<enet_uint32>(wait.count()));
  while (got > 0 && host_ != nullptr) {
    switch (event.type) {
      case ENET_EVENT_TYPE_CONNECT:
        SendMessage(0, {RelayDatagram::Kind::Hello, 0, {}});
        break;
      case ENET_EVENT_TYPE_RECEIVE:
        OnReceive(event.channelID, {event.packet->data, event.packet->dataLength});
        enet_packet_destroy(event.packet);
        break;
      case ENET_EVENT_TYPE_DISCONNECT:
        // Close frees the peer together with the host, so the pointer is dropped first. The return
        // after the handler leaves alone a new host that it may have opened with Connect.
        peer_ = nullptr;
        Close();
        events_.disconnected();
        return;
      default:
        break;
    }
    got = host_ != nullptr ? enet_host_check_events(host_, &event) : 0;
  }
  // Sends what the handlers queued now, not at the next Poll.
  if (host_ != nullptr) enet_host_flush(host_);
}

// Waits about a second at most, in steps of up to 50 ms, for the disconnect to be acknowledged,
// and discards data still arriving. Without an answer the peer is reset on this side alone.
void RelayTransport::Disconnect() {
  if (host_ == nullptr) return;
  if (peer_ != nullptr) {
    enet_peer_disconnect(peer_, 0);
    ENetEvent event;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    bool acknowledged = false;
    while (!acknowledged && std::chrono::steady_clock::now() < deadline && enet_host_service(host_, &event, 50) >= 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      acknowledged = event.type == ENET_EVENT_TYPE_DISCONNECT;
      event.type = ENET_EVENT_TYPE_NONE;
    }
    if (!acknowledged) enet_peer_reset(peer_);
    peer_ = nullptr;
  }
  Close();
}

void RelayTransport::OnReceive(std::uint8_t channel, std::span<const std::uint8_t> bytes) {
  const auto header = RelayDatagram::ReadHeader(bytes);
  // The header checks spare a needless decryption, and the channel is tested before it indexes
  // lastIn_. With the last accepted counter at 7, another 7 is dropped and 9 is taken: gaps are
  // allowed.
  const auto message = header && header->allocationId == self_.allocationId && header->memberId == self_.memberId &&
                               channel < RelayDatagram::kChannels && header->counter > lastIn_[channel]
                           ? RelayDatagram::Open(bytes, RelayDatagram::Direction::FromRelay, channel, key_)
                           : std::nullopt;
  if (!message) {
    ++rejected_;
    return;
  }
  // Raised only after authentication; otherwise a forged header with a huge counter would block
  // the genuine datagrams after it.
  lastIn_[channel] = header->counter;
  switch (message->kind) {
    case RelayDatagram::Kind::Welcome:
      connected_ = true;
      events_.connected();
      break;
    case RelayDatagram::Kind::Joined:
      events_.memberJoined(message->memberId);
      break;
    case RelayDatagram::Kind::Left:
      events_.memberLeft(message->memberId);
      break;
    case RelayDatagram::Kind::Data:
      events_.datagram(message->memberId, channel, message->payload);
      break;
    case RelayDatagram::Kind::Hello:
      ++rejected_;
      break;
  }
}

void RelayTransport::SendMessage(std::uint8_t channel, const RelayDatagram::Message& message) {
  RelayDatagram::Header header = self_;
  // Counted up before use, so a channel starts at 1: a counter of 0 would not be above a fresh
  // mark.
  header.counter = ++lastOut_[channel];
  const auto sealed = RelayDatagram::Seal(header, RelayDatagram::Direction::ToRelay, channel, message, key_);
  ENetPacket* packet = enet_packet_create(sealed.data(), sealed.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet takes over the packet only when the send succeeds.
  if (enet_peer_send(peer_, channel, packet) != 0) enet_packet_destroy(packet);
}

void RelayTransport::Close() {
  connected_ = false;
  if (host_ != nullptr) enet_host_destroy(host_);
  host_ = nullptr;
}

}  // namespace platform
