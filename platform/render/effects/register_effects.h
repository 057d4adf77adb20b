#pragma once
// Makes the camera image effects available to content:
//   {"type": "BlurEffect", "radius": 4, "iterations": 2, "downsample": 1}
//   {"type": "NoiseEffect", "grain": 0.3, "scanlines": 0.2}
//   {"type": "TwirlEffect", "center": [0.5, 0.5], "angle": 50, "radius": 0.3 or [0.3, 0.2]}
//   {"type": "MaskedFade", "cutoff": 1, "cover": "masks/cover", "mask": "masks/radial",
//    "color": "#000000", "softness": 0.04}
// Every one also takes "enabled" and "effectOrder".
namespace halvion {

class ComponentRegistry;

void RegisterEffectComponents(ComponentRegistry& registry);

}  // namespace halvion
