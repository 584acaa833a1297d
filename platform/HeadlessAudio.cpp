/*
 * Records sound starts instead of making sound. The output and its players share one Books object
 * through shared pointers, so a player can still record and deregister after the output is gone.
 * Each player enters itself in the live list when made and leaves it when destroyed.
 */
#include "platform/HeadlessAudio.h"

#include <algorithm>

namespace platform {

struct HeadlessAudioPlayer::Books {
  std::deque<PlayRecord> plays;                  // the latest starts, oldest first
  std::vector<const HeadlessAudioPlayer*> live;  // players not yet destroyed, in order made
};

HeadlessAudioPlayer::HeadlessAudioPlayer(std::shared_ptr<Books> books) : books_(std::move(books)) {
  books_->live.push_back(this);
}

HeadlessAudioPlayer::~HeadlessAudioPlayer() { std::erase(books_->live, this); }

void HeadlessAudioPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void HeadlessAudioPlayer::Play() {
  // Cleared first, so that Play without a clip also ends an earlier play, and records nothing.
  playing_ = false;
  if (!clip_) return;
  playing_ = true;
  auto& plays = books_->plays;
  plays.push_back(PlayRecord{this, clip_->name, volume_, pitch_, loop_});
  // One record is added at a time, so dropping one is enough: 4097 become 4096.
  if (plays.size() > HeadlessAudioOutput::kKeptPlays) plays.pop_front();
}

HeadlessAudioOutput::HeadlessAudioOutput() : books_(std::make_shared<HeadlessAudioPlayer::Books>()) {}

std::unique_ptr<AudioPlayer> HeadlessAudioOutput::CreatePlayer() {
  return std::make_unique<HeadlessAudioPlayer>(books_);
}

const std::deque<PlayRecord>& HeadlessAudioOutput::plays() const { return books_->plays; }

void HeadlessAudioOutput::ClearPlays() { books_->plays.clear(); }

const HeadlessAudioPlayer* HeadlessAudioOutput::PlayerOf(std::string_view clip) const {
  // The list is in order of creation, so the first match is the oldest live player with that clip.
  for (const HeadlessAudioPlayer* p : books_->live)
    if (p->clip() && p->clip()->name == clip) return p;
  return nullptr;
}

}  // namespace platform
