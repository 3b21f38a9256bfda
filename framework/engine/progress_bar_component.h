#pragma once
// A progress bar: a filled slider image, an optional arrow that bobs while
// the bar is full, and a "full" overlay with a flashing light that replaces
// the slider at 100%. The overlay waits at the scene root while the bar is
// not full and is destroyed with the bar.
//
// Threads: main thread only.
#include <memory>
#include <string_view>

#include "framework/engine/digi_image_group.h"
#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/tween.h"

namespace Vessa::Extensions::Tessel {

class ProgressBarComponent : public Engine::ComponentBase<ProgressBarComponent> {
public:
  std::string_view TypeName() const override { return "ProgressBarComponent"; }

  Engine::Ref<Engine::Image> Slider;
  Engine::Ref<Engine::SceneObject> FullSlider;
  Engine::Ref<Engine::SceneObject> BackGround;  // optional
  Engine::Ref<Engine::SceneObject> Arrow;       // optional
  Engine::Ref<Engine::Image> LightImg;
  Engine::Ref<Engine::Text> PercentTxt;          // optional
  Engine::Ref<DigiImageGroup> PercentDigi;       // optional
  bool DisableLightOnFull = false;

  // Seconds of fill animation per whole bar.
  static constexpr float FillSecondsPerBar = 0.4f;

  void UpdateProgress(float value, float max, bool hasArrow);
  void UpdateProgress(float rate, bool hasArrow);
  void UpdateProgressWithState(float rate, bool hasArrow);
  void UpdateProgressAnimate(float from, float to, bool hasArrow);
  void Reset();
  void SetText(const NullableString& text);
  void SetText(const NullableString& text, Engine::Color color);
  void SetTextColor(Engine::Color color);
  void StartFull(bool animate);
  void StopFull();
  void StartArrow();
  void StopArrow();
  void MarkOrigin();

  Engine::Vector3 ArrowOrigin() const { return _arrowOrigin; }
  bool IsFillAnimating() const { return _tween && _tween->IsActive(); }

  // The bar reads no settings of its own: the component holding it names
  // its parts (its `Into` rows). The table says which a clone remaps.
  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void StopArrowMoves();
  bool _originMarked = false;
  Engine::Vector3 _arrowOrigin{0, 0, 0};
  std::shared_ptr<Engine::Tween> _tween;
};

}  // namespace Vessa::Extensions::Tessel
