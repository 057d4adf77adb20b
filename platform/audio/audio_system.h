#pragma once
// The audio part of the frame loop. It owns the backend and moves its clock on by each
// frame's unscaled time at the start of the frame (sound goes on while the game is paused).
// Every source's volume, mute and pitch reach its channel before the clock moves and again
// after LateUpdate, so a change counts from the moment it was made.
//   world.AddSystem<AudioSystem>(AudioSystem::OpenBackend(!headless));
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/clips.h"
#include "platform/scene/world_system.h"

namespace halvion {

class AudioSource;

class AudioSystem : public WorldSystem {
 public:
  // The sound device when asked for and it opens; otherwise the silent backend (with one log
  // line when the device failed).
  static std::unique_ptr<AudioBackend> OpenBackend(bool wantDevice);

  // Null: the silent backend.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
  ~AudioSystem() override;

  void BeginFrame(World& world) override;
  void Render(World& world) override;

  AudioBackend& backend() { return *backend_; }
  // A clip by content path, read once from the world's content folder; null when the world
  // has no content or the file cannot be decoded (logged).
  std::shared_ptr<const AudioClip> Clip(const World& world, std::string_view contentPath);
  size_t sourceCount() const { return sources_.size(); }

 private:
  friend class AudioSource;
  void Attach(AudioSource& source);
  void Detach(AudioSource& source);
  void PushSettings();

  std::unique_ptr<AudioBackend> backend_;
  std::optional<Clips> clips_;
  std::vector<AudioSource*> sources_;  // every source holding a channel
};

}  // namespace halvion
