/*
 * Brings in the main screen's sprite pack while the scene loads, and hands scene references to the
 * progress bar. Neither job stops the scene when something is absent: a pack that can't be loaded
 * is logged, and a missing bar or reference is passed over.
 */
#include "client/ui/pages/page_art.h"

#include "framework/engine/progress_bar_component.h"
#include "platform/engine/application.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

const Engine::FieldTable& PageArtPack::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("Pack", &PageArtPack::Pack),
      Engine::Field("Probe", &PageArtPack::Probe),
  });
  return table;
}

// Works from Pack and Probe, not from the props argument, so both must be filled in before this
// runs.
void PageArtPack::LoadProperties(const Engine::SceneValue&, Engine::SceneLoadContext& ctx) {
  auto& world = ctx.GetWorld();
  // An empty Probe skips this check, and the pack is then loaded at every call.
  if (!Probe.empty() && world.GetResources().FindSprite(Probe)) return;
  const auto folder = world.Application().StreamingAssetsPath / Pack;
  const auto pack = Engine::LoadResourcePack(world, folder);
  if (!pack.Loaded)
    Engine::LogWarning("PageArtPack : no art pack at \"" + folder.string() + "\"; the icons keep their colours");
  // The scene's load speaks for the templates it brings, which its screens
  // clone later.
  if (pack.Loaded)
    for (const auto& w : pack.Warnings) ctx.Warnings.push_back("pack \"" + Pack + "\": " + w);
}

const Engine::FieldTable& ProgressBarParts::Fields() {
  using C = ProgressBarParts;
  static const Engine::FieldTable table({
      Engine::Field("Slider", &C::Slider),
      // A bar may never be full, or show no caption.
      Engine::Field("FullSlider", &C::FullSlider).Optional(),
      Engine::Field("PercentTxt", &C::PercentTxt).Optional(),
  });
  return table;
}

void ProgressBarParts::OnCreate() {
  auto* bar = GetSceneObject().GetComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
  if (!bar) return;
  // Each reference is copied only if set, so an omitted one leaves the bar's present value instead
  // of clearing it.
  if (Slider.Get()) bar->Slider = Slider;
  if (FullSlider.Get()) bar->FullSlider = FullSlider;
  if (PercentTxt.Get()) bar->PercentTxt = PercentTxt;
}

}  // namespace VavoviScripts::GuiComponent
