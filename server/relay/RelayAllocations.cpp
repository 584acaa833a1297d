/*
 * Hands out relay allocations and keeps their members, keys and connection state in memory under
 * one mutex. Create opens an allocation with its creator as first member, and Join adds others by
 * join code; both return a grant holding the member's id and key. MemberKey, Bind and Release then
 * work on that allocation and member id. Only Create and Join sweep out stale allocations, so one
 * past its time stays usable until the next such call.
 */
#include "server/relay/RelayAllocations.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include <sodium.h>

namespace services {

using platform::RelayDatagram;

RelayAllocations::RelayAllocations(Clock clock) : clock_(std::move(clock)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

RelayOutcome RelayAllocations::Create(const std::string& playerId, int maxConnections) {
  if (maxConnections < 1 || maxConnections > kMaxConnections) {
    return {std::nullopt, RelayRefusal::Invalid, "maxConnections must be 1 to 100"};
  }
  std::lock_guard lock(mutex_);
  DropStale();
  Allocation allocation;
  randombytes_buf(allocation.id.data(), allocation.id.size());
  // Drawn before the allocation joins the list, and under the lock, because NewJoinCode compares
  // with the codes already there.
  allocation.joinCode = NewJoinCode();
  allocation.maxConnections = maxConnections;
  allocation.createdAt = clock_();
  allocations_.push_back(std::move(allocation));
  return {AddMember(allocations_.back(), playerId), std::nullopt, {}};
}

RelayOutcome RelayAllocations::Join(const std::string& playerId, const std::string& joinCode) {
  std::string code = joinCode;
  // Lets players type the code in lower case. It also means kCodeAlphabet must hold no lower-case
  // letters, or such codes could never match. The unsigned char parameter matters: toupper is
  // undefined for negative values.
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
  std::lock_guard lock(mutex_);
  DropStale();
  auto found = std::find_if(allocations_.begin(), allocations_.end(),
                            [&](const Allocation& a) { return a.joinCode == code; });
  if (code.empty() || found == allocations_.end()) {
    return {std::nullopt, RelayRefusal::UnknownCode, "no allocation has that join code"};
  }
  // members includes the creator, whom maxConnections does not count. With maxConnections 1, the
  // creator alone (1 > 1 is false) lets one player in; with two members (2 > 1) the next is
  // refused.
  if (static_cast<int>(found->members.size()) > found->maxConnections) {
    return {std::nullopt, RelayRefusal::Full, "the allocation has no free connection"};
  }
  return {AddMember(*found, playerId), std::nullopt, {}};
}

std::optional<RelayDatagram::Key> RelayAllocations::MemberKey(const RelayDatagram::AllocationId& allocation,
                                                              std::uint32_t memberId) {
  std::lock_guard lock(mutex_);
  const Member* member = FindMember(allocation, memberId);
  if (member == nullptr) return std::nullopt;
  // Returns a copy, so the key stays usable after the lock is released, even if the member is then
  // removed.
  return member->key;
}

bool RelayAllocations::Bind(const RelayDatagram::AllocationId& allocation, std::uint32_t memberId) {
  std::lock_guard lock(mutex_);
  Member* member = FindMember(allocation, memberId);
  // A member binds once: a second call returns false, as for an unknown member. The flag on the
  // creator is also what keeps DropStale from removing the allocation.
  if (member == nullptr || member->connected) return false;
  member->connected = true;
  return true;
}

// True means that the whole allocation is gone, which happens when the creator leaves. An ordinary
// member's departure and an unknown allocation both give false.
bool RelayAllocations::Release(const RelayDatagram::AllocationId& allocation, std::uint32_t memberId) {
  std::lock_guard lock(mutex_);
  Allocation* found = Find(allocation);
  if (found == nullptr) return false;
  if (memberId == kCreatorMemberId) {
    std::erase_if(allocations_, [&](const Allocation& a) { return a.id == allocation; });
    return true;
  }
  std::erase_if(found->members, [&](const Member& m) { return m.id == memberId; });
  return false;
}

void RelayAllocations::DropStale() {
  const auto now = clock_();
  std::erase_if(allocations_, [&](const Allocation& a) {
    // The creator is looked for at the front, which holds because AddMember appends and the
    // creator is added first. Once connected, the creator keeps the allocation alive at any age;
    // other members' connections do not count.
    const bool creatorConnected =
        !a.members.empty() && a.members.front().id == kCreatorMemberId && a.members.front().connected;
    return !creatorConnected && now - a.createdAt >= kConnectTimeout;
  });
}

RelayAllocations::Allocation* RelayAllocations::Find(const RelayDatagram::AllocationId& id) {
  auto found = std::find_if(allocations_.begin(), allocations_.end(), [&](const Allocation& a) { return a.id == id; });
  return found == allocations_.end() ? nullptr : &*found;
}

// The pointer leads into nested vectors, so it holds only under the lock and until members or
// allocations are added or removed.
RelayAllocations::Member* RelayAllocations::FindMember(const RelayDatagram::AllocationId& id,
                                                       std::uint32_t memberId) {
  Allocation* allocation = Find(id);
  if (allocation == nullptr) return nullptr;
  auto found = std::find_if(allocation->members.begin(), allocation->members.end(),
                            [&](const Member& m) { return m.id == memberId; });
  return found == allocation->members.end() ? nullptr : &*found;
}

RelayGrant RelayAllocations::AddMember(Allocation& allocation, const std::string& playerId) {
  Member member;
  // Ids count up and are not handed out again after a release, so an old id cannot reach a newer
  // member's key. The first one must equal kCreatorMemberId, on which Release and DropStale
  // depend.
  member.id = allocation.nextMemberId++;
  member.playerId = playerId;
  crypto_secretbox_keygen(member.key.data());
  allocation.members.push_back(member);
  return {allocation.id, allocation.joinCode, allocation.maxConnections, member.id, kCreatorMemberId, member.key};
}

std::string RelayAllocations::NewJoinCode() const {
  for (;;) {
    std::string code(kCodeLength, ' ');
    // randombytes_uniform picks each letter with equal chance, which a plain remainder would not
    // do for every alphabet size.
    for (char& c : code) c = kCodeAlphabet[randombytes_uniform(static_cast<std::uint32_t>(kCodeAlphabet.size()))];
    const bool taken = std::any_of(allocations_.begin(), allocations_.end(),
                                   [&](const Allocation& a) { return a.joinCode == code; });
    // Only codes of allocations still in the list count as taken; a clash draws a whole new code.
    if (!taken) return code;
  }
}

}  // namespace services
