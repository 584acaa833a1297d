#include "scenes/ConnectionScreenSetup.h"

#include "art/Art.h"
#include "battle/GameManager.h"
#include "core/ConstantRotation.h"
#include "core/LoadingScreen.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "engine/World.h"
#include "multiplayer/ConnectionLinks.h"
#include "multiplayer/LastPlayersSave.h"
#include "multiplayer/Matchmaking.h"
#include "multiplayer/NetworkManagerUI.h"
#include "multiplayer/Relay.h"
#include "platform/NetworkManager.h"
#include "scenes/BackKey.h"
#include "scenes/Scenes.h"
#include "scenes/Widgets.h"
#include "social/ServiceAuthenticator.h"
#include "social/SocialServices.h"

namespace scenes {

namespace {

using engine::GameObject;
using namespace engine::ui;

constexpr int kConnectionCanvasOrder = 30;  // over the networked battle's screens until it begins
constexpr engine::Color kBackdrop = engine::Color::Rgb(38, 34, 58);
const engine::Rect kFriendsPlace{860, 170, 1000, 850};  // the friends list, right of the buttons

// The dark full-screen backing of a screen.
GameObject* Screen(engine::World& w, GameObject* parent, const char* name) {
  GameObject* screen = CreateWidget(w, name, parent);
  RectOf(*screen)->Stretch();
  Box(w, screen, {0, 0, 1920, 1080}, art::kWhite, ImageType::Simple)->color = kBackdrop;
  return screen;
}

GameObject* Group(engine::World& w, GameObject* parent, const char* name, engine::Rect r) {
  GameObject* group = CreateWidget(w, name, parent);
  RectOf(*group)->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
  return group;
}

// Leaves scene 3 for the start menu; leaving it also ends the lobby and the networked game.
void BackToMenu() {
  if (LoadingScreen::Instance) LoadingScreen::Instance->levelLoad(kStart);
  else engine::Debug::LogError("Connection screen: no loading screen leads back to the menu");
}

// The quick-match button, the way back and the line that a failed attempt leaves.
GameObject* BuildButtons(engine::World& w, GameObject* parent, Matchmaking& matchmaking) {
  GameObject* buttons = Group(w, parent, "ConnectionButtons", {60, 170, 760, 850});
  Button* quick = MenuButton(w, buttons, {80, 120, 600, 130}, "Quick Match");
  engine::Handle<Matchmaking> match(&matchmaking);
  quick->onClick.AddListener([match] {
    if (match) match->CreateOrJoinLobby();
  });
  Label(w, buttons, {40, 270, 680, 120}, "Play against the next player who is looking for a battle.", 34,
        TextAnchor::MiddleCenter, kPaper);
  MenuButton(w, buttons, {80, 700, 600, 110}, "Back to Menu")->onClick.AddListener(BackToMenu);
  return buttons;
}

// "Connecting..." with a turning mark, in the middle of the screen.
GameObject* BuildConnecting(engine::World& w, GameObject* parent) {
  GameObject* connecting = Group(w, parent, "Connecting", {560, 400, 800, 280});
  Box(w, connecting, {0, 0, 800, 280}, art::kPanel);
  Image* mark = Box(w, connecting, {350, 40, 100, 100}, art::kKnob, ImageType::Simple);
  mark->gameObject().AddComponent<ConstantRotation>()->speed = {0, 0, -180};
  Label(w, connecting, {40, 160, 720, 90}, "Connecting...", 48, TextAnchor::MiddleCenter, kPaper);
  connecting->SetActive(false);
  return connecting;
}

// A failed attempt brings the buttons back with a line that says so; a new attempt takes it away.
void BuildFailureLine(engine::World& w, GameObject* buttons, GameObject* connecting) {
  Text* line = Label(w, buttons, {40, 420, 680, 120}, "No connection could be made. Try again.", 34,
                     TextAnchor::MiddleCenter, engine::Color::Rgb(240, 120, 110));
  GameObject* failure = &line->gameObject();
  failure->SetActive(false);
  connecting->AddComponent<OnShown>()->shown = [failure] { failure->SetActive(false); };
  connecting->AddComponent<OnHidden>()->hidden = [failure] { failure->SetActive(true); };
}

// The wait screen: the game waits for the opponent; a challenger also sees the join code. Its
// panel holds the title and the way back, with the join code between them when there is one.
GameObject* BuildWaitScreen(engine::World& w, GameObject* root, Relay& relay) {
  GameObject* wait = Screen(w, root, "WaitScreen");
  GameObject* panel = &Box(w, wait, {460, 340, 1000, 400}, art::kPanel)->gameObject();
  Label(w, panel, {40, 40, 920, 140}, "Waiting for your opponent...", 56, TextAnchor::MiddleCenter, kPaper)
      ->fontStyle = FontStyle::Bold;
  GameObject* code = Group(w, panel, "JoinCode", {40, 200, 920, 190});
  Label(w, code, {0, 0, 920, 80}, "Join code", 36, TextAnchor::MiddleCenter, kPaper);
  relay.text = Number(w, code, {0, 80, 920, 110}, 72, TextAnchor::MiddleCenter);
  relay.text->color = kGold;
  Button* back = MenuButton(w, panel, {200, 230, 600, 110}, "Back to Menu");
  back->onClick.AddListener(BackToMenu);
  engine::Handle<Text> codeText = relay.text.get();
  RectTransform* panelRect = RectOf(*panel);
  RectTransform* backRect = RectOf(back->gameObject());
  wait->AddComponent<OnShown>()->shown = [code, codeText, panelRect, backRect] {
    const bool showsCode = codeText && !codeText->text.empty();
    code->SetActive(showsCode);
    const float codeHeight = showsCode ? 200 : 0;
    panelRect->Place({0, 0}, {460, 340 - codeHeight / 2}, {1000, 400 + codeHeight});
    backRect->Place({0, 0}, {200, 230 + codeHeight}, {600, 110});
  };
  wait->SetActive(false);
  return wait;
}

// The back key on the wait screen leads back to the menu as its button does.
void BuildWaitBackKey(engine::World& w, GameObject* wait) {
  auto* key = w.CreateObject("ConnectionBackKey")->AddComponent<BackKey>();
  key->Add(wait, BackToMenu);
}

void LinkServices() {
  ConnectionLinks& links = ConnectionLinks::links();
  links.services = [] { return SocialServices::Auth(); };
  links.signIn = [] { return ServiceAuthenticator::SignIn(); };
}

}  // namespace

GameObject* BuildConnectionScreen(engine::World& w, platform::NetworkManager& net) {
  LinkServices();
  GameObject* root = CreateWidget(w, "ConnectionScreen", nullptr);
  root->AddComponent<Canvas>()->sortingOrder = kConnectionCanvasOrder;

  // The connecting components stand apart from the screen, which the battle's countdown hides:
  // the lobby's heartbeat goes on through the battle.
  GameObject* connection = w.CreateObject("Connection");
  auto* ui = connection->AddComponent<NetworkManagerUI>();
  auto* matchmaking = connection->AddComponent<Matchmaking>();
  auto* relay = connection->AddComponent<Relay>();
  connection->AddComponent<LastPlayersSave>();
  matchmaking->network = &net;
  relay->network = &net;
  engine::Handle<Matchmaking> match(matchmaking);
  GameManager::links().playerInLobby = [match] { return match ? match->GetPlayerInLobby() : std::nullopt; };

  GameObject* connectingScreen = Screen(w, root, "ConnectingScreen");
  Label(w, connectingScreen, {460, 40, 1000, 110}, "Multiplayer", 64, TextAnchor::MiddleCenter, kPaper)->fontStyle =
      FontStyle::Bold;
  GameObject* buttons = BuildButtons(w, connectingScreen, *matchmaking);
  GameObject* friends = Group(w, connectingScreen, "Friends", kFriendsPlace);
  GameObject* connecting = BuildConnecting(w, connectingScreen);
  BuildFailureLine(w, buttons, connecting);

  ui->_buttons = buttons;
  ui->friends = friends;
  ui->connecting = connecting;
  ui->connectingScreen = connectingScreen;
  ui->WaitScreen = BuildWaitScreen(w, root, *relay);
  BuildWaitBackKey(w, ui->WaitScreen.get());
  return friends;
}

}  // namespace scenes
