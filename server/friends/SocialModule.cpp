/*
 * Builds the social services around one event hub and one store, then starts the notification
 * relay's listener. Friends and push share both, and the hub's disconnect handler marks a player
 * offline in friends. Stop ends the listener before the event streams; the destructor calls it as
 * well, so it must tolerate a second call.
 */
#include "server/friends/SocialModule.h"

#include <chrono>

#include "server/SelfSignedCertificate.h"
#include "server/ServerOptions.h"
#include "server/auth/AuthService.h"

namespace services {

namespace {

std::int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// context_ is declared first, so it is set before the lambdas that read it can run; later members
// take references to earlier ones, so the declaration order matters.
SocialModule::SocialModule(ServiceContext& context)
    : context_(context),
      hub_(EventHub::Limits{256, context.options.maxEventStreams}),
      store_(context.storage),
      friends_(store_, hub_, [this](const std::string& id) { return AuthService::PlayerExists(context_.storage, id); },
               &UnixSeconds),
      push_(store_, hub_, [this](const std::string& id) { return AuthService::PlayerExists(context_.storage, id); }),
      relay_(push_),
      streams_(hub_, context.options.eventKeepAlive),
      routes_(friends_, push_, streams_),
      listener_(relay_, context.sessions, context.options) {
  hub_.SetDisconnectHandler([this](const std::string& id) { friends_.MarkOffline(id); });
  SelfSignedCertificate certificate = SelfSignedCertificate::Ensure(context.options.dataFolder, context.options.hostName);
  // A throw here skips the destructor, and so Stop; the members already built clean up by
  // themselves.
  context_.ports.notification = listener_.Start(certificate.certificatePath(), certificate.keyPath());
}

SocialModule::~SocialModule() { Stop(); }

void SocialModule::AddRoutes(Router& router) { routes_.Add(router); }

void SocialModule::Stop() {
  listener_.Stop();
  hub_.CloseAll();
}

}  // namespace services
