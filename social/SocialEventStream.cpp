/*
 * Shares one event stream between many listeners. Open starts a stream whose handlers are
 * fan-outs: an event arriving on the stream's thread copies the matching handlers out of the
 * registry under its lock, then calls them unlocked. Listen and Unlisten change that registry
 * whether or not a stream is open, so a listener added later still gets later events. Listening
 * does not open the stream, but removing the last listener closes it.
 */
#include "social/SocialEventStream.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "platform/ServicesAuth.h"
#include "social/SocialServices.h"

namespace {

struct Listeners {
  std::mutex mutex;
  std::map<int, platform::ServicesEventHandlers> byId;
  int next = 1;

  // The listeners' handlers picked by `member`, copied so that none runs under the lock.
  template <class F>
  std::vector<F> Pick(F platform::ServicesEventHandlers::*member) {
    std::lock_guard lock(mutex);
    std::vector<F> picked;
    for (auto& [id, handlers] : byId)
      if (handlers.*member) picked.push_back(handlers.*member);
    // A copy taken just before an Unlisten can still run after it, so what a handler captures must
    // outlive that call.
    return picked;
  }
};

struct Stream {
  std::shared_ptr<platform::ServicesAuth> auth;  // keeps the connection alive
  std::unique_ptr<platform::ServicesEventStream> stream;
  std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);  // set by the stream's thread
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

Stream& TheStream() {
  static Stream stream;
  return stream;
}

template <class... A>
auto FanOut(std::function<void(A...)> platform::ServicesEventHandlers::*member) {
  return [member](A... args) {
    for (auto& handler : TheListeners().Pick(member)) handler(args...);
  };
}

}  // namespace

int SocialEventStream::Listen(platform::ServicesEventHandlers handlers) {
  Listeners& l = TheListeners();
  std::lock_guard lock(l.mutex);
  int id = l.next++;
  l.byId.emplace(id, std::move(handlers));
  return id;
}

void SocialEventStream::Unlisten(int id) {
  bool last = false;
  {
    Listeners& l = TheListeners();
    std::lock_guard lock(l.mutex);
    l.byId.erase(id);
    last = l.byId.empty();
  }
  // Outside the lock: Close waits for the stream's thread, which may itself be waiting for this
  // lock in Pick.
  if (last) Close();
}

bool SocialEventStream::Open() {
  Stream& s = TheStream();
  if (IsOpen()) return true;
  Close();
  std::shared_ptr<platform::ServicesAuth> auth = SocialServices::Auth();
  if (!auth || !auth->IsSignedIn()) {
    engine::Debug::LogError("Online services: the event stream needs a signed-in player");
    return false;
  }
  using H = platform::ServicesEventHandlers;
  H fanOut;
  fanOut.opened = FanOut(&H::opened);
  fanOut.relationshipAdded = FanOut(&H::relationshipAdded);
  fanOut.relationshipDeleted = FanOut(&H::relationshipDeleted);
  fanOut.presenceUpdated = FanOut(&H::presenceUpdated);
  fanOut.messageReceived = FanOut(&H::messageReceived);
  fanOut.pushMessage = FanOut(&H::pushMessage);
  // A fresh flag for each stream: the old one stays true after an end, and IsOpen would go on
  // answering false.
  s.ended = std::make_shared<std::atomic<bool>>(false);
  fanOut.ended = [ended = s.ended, listeners = FanOut(&H::ended)](const std::string& reason) {
    *ended = true;
    listeners(reason);
  };
  s.auth = auth;
  s.stream = std::make_unique<platform::ServicesEventStream>(auth->connection(), std::move(fanOut));
  s.stream->Start();
  return true;
}

bool SocialEventStream::IsOpen() { return TheStream().stream != nullptr && !*TheStream().ended; }

void SocialEventStream::Close() {
  Stream& s = TheStream();
  if (s.stream) s.stream->Stop();
  // The stream uses the connection that auth keeps alive, so it goes first.
  s.stream.reset();
  s.auth.reset();
}
