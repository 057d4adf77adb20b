#pragma once
// Puts the drawing components into the registry so content can create them:
//   Camera         orthographicSize, rect [x, y, w, h], depth, backgroundColor,
//                  clearFlags ("SolidColor" | "Depth" | "Nothing"), cullingMask (layer names,
//                  "Everything", "Nothing" or a bit mask)
//   SpriteRenderer sprite ("sheet/name"), color, flipX, flipY, sortingLayer, order, material
//   TextMesh       text, fontSize, color, anchor ("MiddleCenter" ...), alignment
//                  ("Left" | "Center" | "Right"), characterSize, lineSpacing, sortingLayer, order
//   LineRenderer   points, width, startWidth, endWidth, color, startColor, endColor,
//                  useWorldSpace, loop, sortingLayer, order
//   ParticleSystem startSize, startSpeed, startLifetime (a number or [min, max]), startColor,
//                  rateOverTime, bursts [{"time", "count"}], duration, loop, playOnAwake,
//                  gravityModifier, shape ("Cone" | "Circle"), angle, arc, radius,
//                  simulationSpace ("Local" | "World"), useUnscaledTime, maxParticles,
//                  colorOverLifetime, endColor, sprite, sortingLayer, order
//   QuadRenderer   sortingLayer, order, material (its "_MainTex" is the picture)
// A material is {"color", "texture" (the main one), "offset", "scale", "floats": {name: value},
//                "textures": {name: "picture path under sprites/"}}.
namespace halvion {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace halvion
