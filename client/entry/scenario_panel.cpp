#include "client/entry/scenario_panel.h"

#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"

namespace Vavovi {

void ScenarioPanel::OnCreate() {
  RezBehaviour::OnCreate();
  if (auto* image = GetComponent<Engine::Image>()) image->SetEnabled(true);
  GetSceneObject().SetActive(false);
}

void ScenarioPanel::SetImage(std::string_view name) {
  for (const auto& s : Sprites) {
    if (!s || s->Name != name) continue;
    GetSceneObject().SetActive(true);
    if (auto* image = GetComponent<Engine::Image>()) image->SetSprite(s);
    return;
  }
}

void ScenarioPanel::CloseImage() { GetSceneObject().SetActive(false); }

void ScenarioPanel::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  for (const auto& item : props["sprites"].Items())
    if (auto s = ctx.ResolveSprite(item)) Sprites.push_back(s);
}

}  // namespace Vavovi
