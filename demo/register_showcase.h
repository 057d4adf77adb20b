#pragma once
// The showcase scene's own components:
//   {"type": "EffectCycle", "period": 2, "effects": ["BlurEffect", "NoiseEffect", "TwirlEffect", ""]}
//   {"type": "FadeLoop", "restTime": 1.6, "coverTime": 1, "holdTime": 0.4, "uncoverTime": 1,
//    "masks": ["masks/horizontal", "masks/radial"], "fade": {"ref": ""}}
//   {"type": "CountingText", "from": 0, "to": 12345, "time": 2, "easetype": "easeInOutQuad",
//    "looptype": "pingPong", "prefix": "", "suffix": " GOLD"}
namespace halvion {

class ComponentRegistry;

void RegisterShowcaseComponents(ComponentRegistry& registry);

}  // namespace halvion
