/*
 * Runs an ENet host on one thread that forwards sealed datagrams between the members of an
 * allocation. A new connection stays unbound until a Hello opens under the claimed member's key
 * and the allocations accept it; OnHello then records it in bindings_ and peers_, and from there
 * on only Data is taken from it. OnData picks the receivers and Send seals a separate copy for
 * each. Both maps are used by the relay thread alone and must change together.
 */
#include "server/relay/RelayServer.h"

#include <stdexcept>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/EnetLibrary.h"

namespace services {

RelayServer::RelayServer(RelayAllocations& allocations, const std::string& bindAddress, std::uint16_t port,
                         std::size_t maxPeers)
    : allocations_(allocations) {
  platform::EnetLibrary::Start();
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
    throw std::runtime_error("the relay's address is not an IP address: " + bindAddress);
  }
  address.port = port;
  host_ = enet_host_create(&address, maxPeers, Datagram::kChannels, 0, 0);
  if (host_ == nullptr) throw std::runtime_error("the relay cannot listen on UDP port " + std::to_string(port));
  ENetAddress bound{};
  if (enet_socket_get_address(host_->socket, &bound) != 0) {
    enet_host_destroy(host_);
    throw std::runtime_error("the relay cannot read its own port");
  }
  port_ = bound.port;
  host_->maximumPacketSize = Datagram::kMaxDatagramBytes;  // ENet drops anything larger unread
  thread_ = std::thread([this] { Run(); });
  spdlog::debug("Relay listens on UDP {}:{}", bindAddress, port_);
}

RelayServer::~RelayServer() {
  // An ENet host is not thread-safe, so the thread must have ended before the peers are touched
  // here. Run waits at most 5 ms per service call, so it notices the flag soon.
  stopping_ = true;
  thread_.join();
  for (std::size_t i = 0; i < host_->peerCount; ++i) enet_peer_disconnect_now(&host_->peers[i], 0);
  enet_host_destroy(host_);
}

RelayServer::Counters RelayServer::counters() const {
  return {relayed_.load(), unauthenticated_.load(), refused_.load()};
}

void RelayServer::Run() {
  ENetEvent event;
  while (!stopping_) {
    int got = enet_host_service(host_, &event, 5);
    while (got > 0) {
      switch (event.type) {
        case ENET_EVENT_TYPE_RECEIVE:
          OnReceive(event.peer, event.channelID, {event.packet->data, event.packet->dataLength});
          // The span given to OnReceive points into this packet, so it can be freed only after the
          // call.
          enet_packet_destroy(event.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          OnDisconnect(event.peer);
          break;
        default:
          break;
      }
      got = enet_host_check_events(host_, &event);
    }
    // Sends what the handlers have queued now, instead of leaving it to the next service call.
    enet_host_flush(host_);
  }
}

void RelayServer::OnReceive(ENetPeer* peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
  const auto header = Datagram::ReadHeader(bytes);
  if (!header || channel >= Datagram::kChannels) {
    ++unauthenticated_;
    return;
  }
  const MemberRef claimed{header->allocationId, header->memberId};
  const auto bound = bindings_.find(peer);
  if (bound != bindings_.end() && bound->second.member != claimed) {
    ++refused_;  // a connection speaks only for the member it was bound to
    return;
  }
  // A bound connection uses the key kept in its binding; only an unbound one needs a lookup in the
  // shared allocations.
  const auto key = bound != bindings_.end() ? std::optional(bound->second.key)
                                            : allocations_.MemberKey(claimed.allocation, claimed.memberId);
  const auto message = key ? Datagram::Open(bytes, Datagram::Direction::ToRelay, channel, *key) : std::nullopt;
  if (!message) {
    ++unauthenticated_;
    spdlog::debug("Relay dropped a datagram that failed authentication");
    return;
  }
  if (bound == bindings_.end()) {
    if (message->kind != Datagram::Kind::Hello) {
      ++refused_;
      return;
    }
    OnHello(peer, claimed, *key, channel, header->counter);
    return;
  }
  Binding& binding = bound->second;
  // Counters must rise strictly within a channel, though gaps are fine: after 7, a 7 or a 5 is
  // refused and a 9 is taken. lastIn starts at 0, so a channel's first Data needs at least 1, or
  // more than the Hello's counter on the channel that carried it. A second Hello is refused here
  // too.
  if (header->counter <= binding.lastIn[channel] || message->kind != Datagram::Kind::Data) {
    ++refused_;
    return;
  }
  binding.lastIn[channel] = header->counter;
  OnData(binding, channel, *message);
}

void RelayServer::OnHello(ENetPeer* peer, const MemberRef& member, const Datagram::Key& key, std::uint8_t channel,
                          std::uint64_t counter) {
  if (!allocations_.Bind(member.allocation, member.memberId)) {
    ++refused_;  // already connected elsewhere, or the allocation is gone
    return;
  }
  Binding binding;
  binding.member = member;
  binding.key = key;
  binding.lastIn[channel] = counter;
  bindings_.emplace(peer, binding);
  peers_[member] = peer;
  // Send finds the key through bindings_.at(), which throws for an unbound peer, so the binding
  // has to be stored first.
  Send(peer, 0, {Datagram::Kind::Welcome, member.memberId, {}});
  // The map sorts by allocation, then member id, and ids start at 1, so the members of one
  // allocation lie together from {allocation, 0} onwards. If 3 joins 1 and 2, it hears Joined 1
  // and Joined 2, and both of them hear Joined 3.
  for (auto it = peers_.lower_bound({member.allocation, 0}); it != peers_.end() && it->first.allocation == member.allocation;
       ++it) {
    if (it->first.memberId == member.memberId) continue;
    Send(peer, 0, {Datagram::Kind::Joined, it->first.memberId, {}});
    Send(it->second, 0, {Datagram::Kind::Joined, member.memberId, {}});
  }
}

// In an incoming message memberId names the receiver, with 0 for everyone else; in the outgoing
// one it names the sender, taken from the binding. relayed_ counts copies, so a message to 0 among
// four connected members adds 3.
void RelayServer::OnData(const Binding& from, std::uint8_t channel, const Datagram::Message& message) {
  const Datagram::Message out{Datagram::Kind::Data, from.member.memberId, message.payload};
  if (message.memberId != 0) {
    const auto to = peers_.find({from.member.allocation, message.memberId});
    if (to == peers_.end() || message.memberId == from.member.memberId) {
      ++refused_;
      return;
    }
    Send(to->second, channel, out);
    ++relayed_;
    return;
  }
  for (auto it = peers_.lower_bound({from.member.allocation, 0});
       it != peers_.end() && it->first.allocation == from.member.allocation; ++it) {
    if (it->first.memberId == from.member.memberId) continue;
    Send(it->second, channel, out);
    ++relayed_;
  }
}

void RelayServer::OnDisconnect(ENetPeer* peer) {
  const auto bound = bindings_.find(peer);
  if (bound == bindings_.end()) return;
  // Copied, because the erase below destroys the binding that holds it.
  const MemberRef member = bound->second.member;
  bindings_.erase(bound);
  peers_.erase(member);
  const bool ended = allocations_.Release(member.allocation, member.memberId);
  std::vector<ENetPeer*> others;
  for (auto it = peers_.lower_bound({member.allocation, 0}); it != peers_.end() && it->first.allocation == member.allocation;
       ++it) {
    others.push_back(it->second);
  }
  for (ENetPeer* other : others) {
    Send(other, 0, {Datagram::Kind::Left, member.memberId, {}});
    // The later form of disconnect lets the queued Left go out before the connection closes.
    if (ended) enet_peer_disconnect_later(other, 0);
  }
}

void RelayServer::Send(ENetPeer* peer, std::uint8_t channel, const Datagram::Message& message) {
  Binding& binding = bindings_.at(peer);
  // The header and key are the receiver's, not the sender's. The counter is raised before use, so
  // each channel's first datagram carries 1 and no number repeats within a binding.
  const Datagram::Header header{binding.member.allocation, binding.member.memberId, ++binding.lastOut[channel]};
  const auto sealed = Datagram::Seal(header, Datagram::Direction::FromRelay, channel, message, binding.key);
  ENetPacket* packet = enet_packet_create(sealed.data(), sealed.size(), ENET_PACKET_FLAG_RELIABLE);
  // ENet owns the packet only once it is queued; after a failed send it is still ours to free.
  if (enet_peer_send(peer, channel, packet) != 0) enet_packet_destroy(packet);
}

}  // namespace services
