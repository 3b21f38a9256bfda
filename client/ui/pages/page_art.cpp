#include "client/ui/pages/page_art.h"

#include "framework/engine/progress_bar_component.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

void PageArtPack::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  Pack = props["Pack"].AsString(Pack);
  Probe = props["Probe"].AsString(Probe);
  auto& world = ctx.GetWorld();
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

void ProgressBarParts::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  ctx.Optional({"PercentTxt", "FullSlider"});  // a bar may show no caption, or never be full
  if (ctx.Given(props, "Slider"))
    if (auto* image = ctx.ResolveComponent<Engine::Image>(props["Slider"])) Slider = image->GetRefAs<Engine::Image>();
  if (ctx.Given(props, "FullSlider"))
    if (auto* full = ctx.ResolveObject(props["FullSlider"])) FullSlider = full->GetRef();
  if (ctx.Given(props, "PercentTxt"))
    if (auto* text = ctx.ResolveComponent<Engine::Text>(props["PercentTxt"])) PercentTxt = text->GetRefAs<Engine::Text>();
}

void ProgressBarParts::RemapReferences(const Engine::CloneMap& map) {
  Slider = map.Remap(Slider);
  FullSlider = map.Remap(FullSlider);
  PercentTxt = map.Remap(PercentTxt);
}

void ProgressBarParts::OnCreate() {
  auto* bar = GetSceneObject().GetComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
  if (!bar) return;
  if (Slider.Get()) bar->Slider = Slider;
  if (FullSlider.Get()) bar->FullSlider = FullSlider;
  if (PercentTxt.Get()) bar->PercentTxt = PercentTxt;
}

}  // namespace VavoviScripts::GuiComponent
