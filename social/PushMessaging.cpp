#include "social/PushMessaging.h"

#include <stdexcept>

#include "core/SaveSerial.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/World.h"
#include "multiplayer/MultiPlayerManagerUI.h"
#include "platform/PushClient.h"
#include "platform/ServicesAuth.h"
#include "social/SamplePlayerProfileService.h"
#include "social/ServiceAuthenticator.h"
#include "social/SocialEventStream.h"
#include "social/SocialServices.h"
#include "social/StartupSignIn.h"

PushMessaging* PushMessaging::Instance = nullptr;

namespace {

constexpr double kStreamCheckSeconds = 5;  // how often the stream is looked at

bool Blank(const std::string& topic) { return topic.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

// Runs one topic call off the main thread; a refusal is swallowed.
engine::Task<> TopicCall(std::string topic, bool subscribe) {
  std::shared_ptr<platform::ServicesAuth> auth = SocialServices::Auth();
  if (!auth) co_return;
  auto work = engine::RunInBackground([auth, topic, subscribe] {
    platform::PushClient push(auth->connection());
    return subscribe ? push.SubscribeTopic(topic) : push.UnsubscribeTopic(topic);
  });
  co_await work;
}

}  // namespace

PushMessaging::PushMessaging() = default;
PushMessaging::~PushMessaging() = default;

void PushMessaging::Awake() {
  if (!engine::ClaimLongLivedInstance(Instance, this)) return;
  // The push handlers stay for this component's life.
  whileAlive().AddForever([this] {
    if (listener_) SocialEventStream::Unlisten(listener_);
  });
}

void PushMessaging::Start() {
  if (Instance != this) return;
  StartCoroutine(Run());
}

engine::Routine PushMessaging::Run() {
  // The start scene's own sign-in initialises the services and signs in: it ends first, so that
  // the calls below find the player signed in and the topic is that player's id.
  co_await engine::WaitUntilHolds{[this] { return StartupSignIn::Finished(world()); }};
  try {
    engine::Task<bool> init = ServiceAuthenticator::InitServices(std::nullopt);
    co_await engine::WaitUntilHolds{[&init] { return init.IsDone(); }};
    init.Get();
    if (!SocialServices::Backend()) throw std::runtime_error("the game has no backend");
    engine::Task<> signIn = ServiceAuthenticator::SignIn();
    co_await engine::WaitUntilHolds{[&signIn] { return signIn.IsDone(); }};
    signIn.Get();

    platform::ServicesEventHandlers handlers;
    std::weak_ptr<engine::MainThreadQueue> mainThread = world().mainThreadShared();
    engine::Handle<PushMessaging> self(this);
    handlers.pushMessage = [mainThread, self](const std::string& topic, const std::map<std::string, std::string>& data) {
      if (auto queue = mainThread.lock())
        queue->Post([self, topic, data] {
          if (PushMessaging* me = self.get()) me->OnMessageReceived(topic, data);
        });
    };
    listener_ = SocialEventStream::Listen(std::move(handlers));
    std::shared_ptr<platform::ServicesAuth> auth = SocialServices::Auth();
    if (!auth || !SocialEventStream::Open()) throw std::runtime_error("the push messages' event stream did not open");

    subscription_ = SubscribeTopic(auth->PlayerId());
    m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
  } catch (const std::exception& e) {
    engine::Debug::LogError("Push messages: {}", e.what());
    startDone_ = true;
    co_return;
  }
  startDone_ = true;
  // The services end a player's stream when it falls silent, when they restart or when another
  // copy opens one: open it again, or the invitations stop for the rest of the run.
  for (;;) {
    co_await engine::WaitForSecondsRealtime{kStreamCheckSeconds};
    if (SocialEventStream::IsOpen()) continue;
    engine::Debug::LogWarning("Push messages: the event stream ended; opening it again");
    SocialEventStream::Open();
  }
}

engine::Task<> PushMessaging::SubscribeTopic(std::string topic) {
  if (!SaveSerial::Instance) {
    engine::Debug::LogError("Push messages: no progress store; the challenge switch cannot be read");
    co_return;
  }
  if (SaveSerial::Instance->GetAllowChallages() != 1) co_return;
  if (Blank(topic)) co_return;
  co_await TopicCall(std::move(topic), true);
}

engine::Task<> PushMessaging::UnSubscribeTopic(std::string topic) {
  if (SaveSerial::Instance)
    SaveSerial::Instance->SetAllowChallenges(0);
  else
    engine::Debug::LogError("Push messages: no progress store; the challenge switch cannot be stored");
  if (Blank(topic)) co_return;
  co_await TopicCall(std::move(topic), false);
}

void PushMessaging::OnMessageReceived(const std::string& /*topic*/, const std::map<std::string, std::string>& data) {
  if (data.empty()) return;
  lookup_ = Lookup(data);
}

engine::Task<> PushMessaging::Lookup(std::map<std::string, std::string> data) {
  try {
    auto room = data.find("room_id");
    auto opponent = data.find("opponent_id");
    if (room == data.end()) throw std::runtime_error("the message has no \"room_id\"");
    if (opponent == data.end()) throw std::runtime_error("the message has no \"opponent_id\"");
    std::string joinCode = room->second;
    engine::Handle<PushMessaging> self(this);  // the lookup may outlive this component
    m_SamplePlayerProfileService = std::make_unique<SamplePlayerProfileService>();
    std::optional<User> user = co_await m_SamplePlayerProfileService->GetUserAsync(opponent->second);
    if (!user) throw std::runtime_error("the challenger " + opponent->second + " has no profile");
    if (PushMessaging* me = self.get()) me->StartCoroutine(me->wait(joinCode, *user));
  } catch (const std::exception& e) {
    engine::Debug::LogError("Push messages: no invitation shown: {}", e.what());
  }
}

void PushMessaging::OnTokenReceived(const std::string& /*token*/) {}

engine::Routine PushMessaging::wait(std::string joinCode, User user) {
  // A message may come before the popup exists.
  MultiPlayerManagerUI& popup = co_await engine::WaitForInstance(MultiPlayerManagerUI::Instance);
  popup.EnableUI(joinCode, user.name);
}
