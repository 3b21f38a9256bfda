#pragma once
// Scene helpers of the main screen.
//
// PageArtPack: the main screen's icons name sprites of its own pack
// ("packs/mainui" in the data folder), which the program does not load for
// every scene. Placed first in the scene, it loads that pack while the
// scene's properties are read, before the later components resolve their
// sprites by name; a pack already loaded (its probe sprite is there) is not
// read again.
//
// ProgressBarParts: the progress bar takes its slider, its full overlay and
// its caption from code only; this sets them on the bar of its own object
// from the scene. A bar at its goal hides its slider and shows the full
// overlay, so a bar that can be full names one.
#include <string>

#include "platform/engine/component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace VavoviScripts::GuiComponent {

class PageArtPack final : public Engine::ComponentBase<PageArtPack> {
public:
  std::string_view TypeName() const override { return "PageArtPack"; }

  // Relative to the data folder.
  std::string Pack = "packs/mainui";
  std::string Probe;

  static const Engine::FieldTable& Fields();
  // Loads the pack the table's keys name.
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;
};

class ProgressBarParts final : public Engine::ComponentBase<ProgressBarParts> {
public:
  std::string_view TypeName() const override { return "ProgressBarParts"; }

  Engine::Ref<Engine::Image> Slider;
  Engine::Ref<Engine::SceneObject> FullSlider;
  Engine::Ref<Engine::Text> PercentTxt;

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
};

}  // namespace VavoviScripts::GuiComponent
