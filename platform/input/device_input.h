#pragma once
// Input from the devices: SDL's keyboard, mouse, touch and game-controller events, with
// window positions turned into frame pixels. Game pads are opened through SDL's
// game-controller API as they are plugged in and closed when they go.
#include <SDL.h>

#include <map>
#include <vector>

#include "platform/input/input_source.h"

namespace halvion {

class DeviceInput : public InputSource {
 public:
  DeviceInput() = default;
  ~DeviceInput() override;
  DeviceInput(const DeviceInput&) = delete;
  DeviceInput& operator=(const DeviceInput&) = delete;

  void Poll(World& world, std::vector<InputEvent>& out) override;

  // One SDL event as the game's events (none for events input does not use).
  void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

// Empties SDL's queue keeping only the request to close the window, for sources that
// replace the devices.
void DrainDeviceEvents(std::vector<InputEvent>& out);

}  // namespace halvion
