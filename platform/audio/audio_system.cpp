/*
 * Owns the sound backend, pushes the attached sources' volume, mute and pitch to it in BeginFrame
 * and Render, and moves its clock on by unscaled time. Sources add and remove themselves through
 * Attach and Detach, and the list holds plain pointers it does not own. Clips come from a library
 * made on the first request.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/device_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/content/resources.h"
#include "platform/log.h"
#include "platform/scene/world.h"

namespace halvion {

// A device that cannot be opened does not stop the game: the silent backend takes the same calls.
std::unique_ptr<AudioBackend> AudioSystem::OpenBackend(bool wantDevice) {
  if (wantDevice) {
    std::string error;
    if (auto device = DeviceBackend::Open(error)) return device;
    Log::Warning("no sound device (" + error + "); the game runs silent");
  }
  return std::make_unique<SilentBackend>();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<SilentBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources outliving the system (they normally go first) must not call back into it.
  for (AudioSource* s : sources_) {
    // With system_ null, a later Release or Stop on the source returns at once.
    s->system_ = nullptr;
    s->channel_ = -1;
  }
}

// Settings changed since the last frame count for the time that has passed since.
void AudioSystem::BeginFrame(World& world) {
  PushSettings();
  backend_->Advance(world.time().unscaledDeltaTime);
}

void AudioSystem::Render(World& world) { PushSettings(); }

void AudioSystem::PushSettings() {
  for (AudioSource* s : sources_) {
    backend_->SetVolume(s->channel_, s->mute ? 0.0f : std::clamp(s->volume, 0.0f, 1.0f));
    backend_->SetPitch(s->channel_, s->pitch);
  }
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const World& world, std::string_view contentPath) {
  if (contentPath.empty()) return nullptr;
  // Made once, from the first world asked that has resources; without them nothing is kept, so a
  // later call tries again.
  if (!clips_) {
    if (!world.resources()) {
      Log::Warning("no content folder to read the sound \"" + std::string(contentPath) + "\" from");
      return nullptr;
    }
    clips_.emplace(world.resources()->root());
  }
  return clips_->Get(contentPath);
}

void AudioSystem::Attach(AudioSource& source) { sources_.push_back(&source); }

void AudioSystem::Detach(AudioSource& source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

}  // namespace halvion
