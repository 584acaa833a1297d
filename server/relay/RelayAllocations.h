#pragma once
// The relay's allocations: who may connect to the relay, under which member id and key.
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/RelayDatagram.h"

namespace services {

/// What a member gets when it creates or joins an allocation: all it needs to reach the relay.
struct RelayGrant {
  platform::RelayDatagram::AllocationId allocationId{};  // the allocation
  std::string joinCode;                                  // what other players join it with
  int maxConnections = 0;                                // members besides the creator
  std::uint32_t memberId = 0;                            // this member's id, bound to `key`
  std::uint32_t hostMemberId = 0;                        // the creator's member id
  platform::RelayDatagram::Key key{};                    // seals this member's datagrams
};

/// Why an allocation request was refused.
enum class RelayRefusal {
  UnknownCode,  // no live allocation has that join code
  Full,         // every connection of the allocation is taken
  Invalid,      // the request's values are out of range
};

/// A grant or a refusal.
struct RelayOutcome {
  std::optional<RelayGrant> grant;      // set on success
  std::optional<RelayRefusal> refusal;  // set on refusal
  std::string message;                  // what was wrong, for the answer and the log

  bool ok() const { return grant.has_value(); }
};

/// A member whose connection the relay has bound.
struct RelayBoundMember {
  std::uint32_t memberId = 0;          // its id within the allocation
  platform::RelayDatagram::Key key{};  // its key
};

/// Allocations in memory. Safe to call from the HTTP threads and the relay's thread at once.
class RelayAllocations {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  /// The creator's member id in every allocation.
  static constexpr std::uint32_t kCreatorMemberId = 1;
  /// The most connections one allocation may ask for.
  static constexpr int kMaxConnections = 100;
  /// An allocation whose creator has not connected to the relay within this time is gone.
  static constexpr std::chrono::seconds kConnectTimeout{60};

  /// Allocations timed by `clock` (the steady clock unless a test drives its own).
  explicit RelayAllocations(Clock clock = std::chrono::steady_clock::now);

  /// A new allocation for `maxConnections` members besides `playerId`, its creator and first member.
  RelayOutcome Create(const std::string& playerId, int maxConnections);
  /// Makes `playerId` a new member of the allocation with `joinCode` (any letter case).
  RelayOutcome Join(const std::string& playerId, const std::string& joinCode);

  /// The key of a member that has joined and not left, or empty.
  std::optional<platform::RelayDatagram::Key> MemberKey(const platform::RelayDatagram::AllocationId& allocation,
                                                        std::uint32_t memberId);
  /// Marks the member connected. False when it is unknown, already connected or has left.
  bool Bind(const platform::RelayDatagram::AllocationId& allocation, std::uint32_t memberId);
  /// The member has left: its id is no longer valid. When the creator leaves, the allocation ends
  /// and its join code is refused from then on. Returns whether the allocation ended.
  bool Release(const platform::RelayDatagram::AllocationId& allocation, std::uint32_t memberId);

  /// The join code's alphabet: capital letters and digits without the look-alikes I, O, 0 and 1.
  static constexpr std::string_view kCodeAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  /// Join codes have this many characters (32^6, about a billion codes).
  static constexpr std::size_t kCodeLength = 6;

 private:
  struct Member {
    std::uint32_t id = 0;                // kCreatorMemberId for the creator, counting up
    std::string playerId;                // the services player who joined
    platform::RelayDatagram::Key key{};  // handed to that player only
    bool connected = false;              // bound to a relay connection
  };
  struct Allocation {
    platform::RelayDatagram::AllocationId id{};
    std::string joinCode;
    int maxConnections = 0;
    std::chrono::steady_clock::time_point createdAt;
    std::vector<Member> members;     // joined and not left
    std::uint32_t nextMemberId = kCreatorMemberId;  // ids are never given twice in one allocation
  };

  /// Drops allocations whose creator did not connect in time. Needs the lock.
  void DropStale();
  Allocation* Find(const platform::RelayDatagram::AllocationId& id);
  Member* FindMember(const platform::RelayDatagram::AllocationId& id, std::uint32_t memberId);
  /// Adds a member for `playerId` and returns its grant. Needs the lock.
  static RelayGrant AddMember(Allocation& allocation, const std::string& playerId);
  std::string NewJoinCode() const;

  Clock clock_;                        // time of the connect deadline
  std::mutex mutex_;                   // guards allocations_
  std::vector<Allocation> allocations_;
};

}  // namespace services
