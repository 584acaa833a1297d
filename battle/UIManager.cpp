/*
 * Turns battle events and calls from the screen into animator parameters, icon sprites and panel
 * switches. Start subscribes to the battle controller's events, which lead to GameStart and
 * EndGame. These set their parameters first and then call TakeTransition, so the screen reacts in
 * the same frame. A missing main animator is logged through Have, while an absent drawer, icon or
 * shop is skipped silently.
 */
#include "battle/UIManager.h"

#include "battle/GameManager.h"
#include "core/AudioManager.h"
#include "core/PlayGameService.h"
#include "engine/Log.h"
#include "engine/SceneInstance.h"
#include "engine/SceneLocal.h"

UIManager::Links::Links()
    : countdown321(engine::UnsetLink<void()>("UIManager::links().countdown321 (the networked battle's 3-2-1)")),
      showLeaderboard(engine::UnsetLink<void()>("UIManager::links().showLeaderboard (the leaderboard)")) {}

UIManager::Links& UIManager::links() { return engine::SceneLocal<Links>(); }

bool UIManager::Have(const char* what) const {
  if (animator) return true;
  engine::Debug::LogError("UIManager: no screen animator for {}", what);
  return false;
}

void UIManager::TakeTransition(engine::Animator* a) {
  // A moment of the animator's own time lets it take the transition that its parameters now call
  // for: the screen changes in the frame of the event, also while the game is paused.
  constexpr float kMoment = 1e-4f;
  if (a) a->Advance(kMoment);
}

void UIManager::GameStart() {
  if (!Have("the battle's start")) return;
  animator->SetBool("gamestart", true);
  TakeTransition(animator.get());
}

void UIManager::GameStart321() {
  if (Have("the 3-2-1 countdown")) {
    animator->SetTrigger("gamestart321");
    TakeTransition(animator.get());
  }
  // Called even when the animator is missing, so the countdown itself does not depend on the
  // screen's animation.
  links().countdown321();
}

void UIManager::EndGame(bool won) {
  // The drawer closes before the main animator is checked, so it closes even on a screen that
  // lacks one.
  isAbilityOpen = false;
  if (engine::Animator* drawer = abilityAnimator.get()) {
    drawer->SetBool("isAbilityOpen", false);
    TakeTransition(drawer);
  }
  if (!Have("the battle's end")) return;
  // All three parameters are set before the single advance below, so the transition taken on "End"
  // already sees whether the battle was won.
  animator->SetBool("Win", won);
  animator->SetTrigger("End");
  animator->SetBool("gamestart", false);
  TakeTransition(animator.get());
}

void UIManager::AbilityOpen() {
  isAbilityOpen = !isAbilityOpen;
  if (engine::Animator* drawer = abilityAnimator.get()) {
    drawer->SetBool("isAbilityOpen", isAbilityOpen);
    TakeTransition(drawer);
  }
}

void UIManager::Set10Gem(bool b) {
  if (Have("the ten-gem badge")) animator->SetBool("10gem", b);
}

void UIManager::ActivePanel(Selection::Types type) {
  // Hiding comes first, so a shop that is itself listed in panels still ends up visible.
  for (const engine::Handle<engine::GameObject>& p : panels)
    if (p) p->SetActive(false);
  if (engine::GameObject* shop = shopPanel.get()) {
    if (openMenu) openMenu(*shop);
    else shop->SetActive(true);
  }
  if (Selection* s = selection.get()) s->SetPanel(type);
}

void UIManager::ChangeSound() {
  if (AudioManager::instance) AudioManager::instance->voloumChange();
  changeMusicUI();
}

void UIManager::ChangeMusic() {
  if (AudioManager::instance) AudioManager::instance->MusicVoioumChange();
  changeMusicUI();
}

void UIManager::changeMusicUI() {
  const AudioManager* audio = AudioManager::instance;
  if (!audio) return;  // the icons stay as they were
  auto draw = [](engine::ui::Image* icon, const std::array<std::string, 2>& sprites, bool on) {
    const std::string& sprite = sprites[on ? 0 : 1];
    // A state without a sprite name leaves the icon's current picture in place.
    if (icon && !sprite.empty()) icon->sprite = sprite;
  };
  draw(music.get(), musicImage, audio->isMusic());
  draw(sound.get(), soundImage, audio->isSound());
}

void UIManager::InitPlayService() {
  if (PlayGameService::Instance) PlayGameService::Instance->Init();
}

void UIManager::Awake() { engine::PublishInstance(Instance, this); }

void UIManager::Start() {
  // The battle controller is looked up once, here, so it must already exist for the screen to
  // follow the battle.
  if (GameManager* gm = GameManager::instance) {
    whileEnabled().Add(gm->BattleStart, [this](engine::Object*) { GameStart(); });
    whileEnabled().Add(gm->BattleEnd, [this](engine::Object*, bool won) { EndGame(won); });
  }
  if (PlayGameService::Instance) whileEnabled().Add(PlayGameService::Instance->ChangedSignIn, [](engine::Object*) {});
  changeMusicUI();
}
