#include "engine/render/SpriteRenderer.h"

#include "engine/Animator.h"

namespace engine {

float SpriteRenderer::depth() const { return transform().position().z; }

namespace {
// The clip that chooses what `r` draws, or nullptr.
const AnimationClip* DrivingClip(const SpriteRenderer& r) {
  const Animator* a = r.animator.get();
  if (!a) return nullptr;
  const AnimationClip* clip = a->currentClip();
  return clip && !clip->spriteSheet.empty() ? clip : nullptr;
}
}  // namespace

const std::string& SpriteRenderer::drawnSprite() const {
  const AnimationClip* clip = DrivingClip(*this);
  if (!clip) return sprite;
  if (namedClip_ != clip) {  // the name is built when the clip changes, not every frame
    namedClip_ = clip;
    namedSheet_ = sheetPrefix + clip->spriteSheet;
  }
  return namedSheet_;
}

int SpriteRenderer::drawnFrame() const { return DrivingClip(*this) ? animator->currentFrame() : frame; }

}  // namespace engine
