#pragma once
// The one fade camera of the run: a camera object that survives scene changes and draws a
// masked fade (platform MaskedFade) over everything. FadeOut covers the screen over a time,
// FadeIn uncovers it; each then runs its callback once. The wipe follows the grey levels of
// the mask picture ("_MaskTex"); the cover is the picture "_MainTex". Between fades it rests
// with its component off: after an uncovering its camera is off too, after a covering the
// cover stays on screen. Scene changes go through ClassTool::LoadLevel, which uses it.
// A scene that brings its own copy keeps the first one; the copy removes itself.
//   {"template": "FadeCamera"}
// Fades run on unscaled time, so a fade started while the game is paused or in slow motion
// still takes its time and ends.
#include <functional>
#include <memory>
#include <string_view>

#include "platform/scene/ref.h"
#include "ui/singleton_component.h"

namespace halvion {

class Camera;
class Material;
class MaskedFade;
class Texture;

class FadeCamera : public SingletonComponent<FadeCamera> {
 public:
  static constexpr std::string_view kTypeName = "FadeCamera";
  static constexpr const char* cutoff = "_Cutoff";
  static constexpr const char* mainTex = "_MainTex";
  static constexpr const char* maskTex = "_MaskTex";

  Ref<MaskedFade> targetRender;  // the full-screen cover; the one on this object when unset
  double goalTime = 0;           // when the running fade ends (unscaled seconds)
  float time = 0;                // length of the running fade
  std::shared_ptr<Material> material;
  bool fadein = true;            // covering; false while uncovering
  std::function<void()> action;  // run once when the fade ends

  // Covers the screen over `requestTime` seconds, then runs `act`.
  void FadeOut(float requestTime, std::function<void()> act = nullptr);
  // Uncovers it over `requestTime` seconds, then runs `act`.
  void FadeIn(float requestTime, std::function<void()> act = nullptr);
  // The running fade's end lies ahead.
  bool fading() const;
  // The cover picture and the mask.
  void UpdateTexture(std::shared_ptr<Texture> texture);
  void UpdateMaskTexture(std::shared_ptr<Texture> texture);
  // The cover is on screen (fully or partly).
  bool covered() const;
  // The fade camera kept across scene changes, or null; unlike Instance, quiet when there is none.
  static const FadeCamera* Kept(World& world);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Begin(bool covering, float requestTime, std::function<void()> act);
  void SetCover(bool on);
  Camera* OwnCamera() const;
  bool instance_ = false;
};

}  // namespace halvion
