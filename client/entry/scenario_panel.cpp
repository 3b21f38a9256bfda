/*
 * Shows one sprite of a configured list on the object's own image and lets the GUI scripts drive
 * it. OnCreate publishes a service under the script interface, then hides the panel. A script's
 * call goes through that service to the panel, which looks up the name, activates its object and
 * swaps the sprite. The service holds an engine reference rather than the panel itself, so it may
 * outlive it.
 */
#include "client/entry/scenario_panel.h"

#include <memory>

#include "client/entry/scripts/gui_targets.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"

namespace Vavovi {

namespace {

using ScriptScenarioPanel = VavoviScripts::Functions::IScenarioPanel;

// What the GUI scripts find in the mapper; does nothing once the engine has
// destroyed the panel.
class ScenarioPanelService final : public Vessa::RootObject, public ScriptScenarioPanel {
public:
  explicit ScenarioPanelService(ScenarioPanel& c) : c_(c.GetRefAs<ScenarioPanel>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&ScriptScenarioPanel::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.ScenarioPanelService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void SetImage(std::string_view name) override {
    if (auto* c = c_.Get()) c->SetImage(name);
  }
  void CloseImage() override {
    if (auto* c = c_.Get()) c->CloseImage();
  }

private:
  Engine::Ref<ScenarioPanel> c_;
};

}  // namespace

void ScenarioPanel::OnCreate() {
  RezBehaviour::OnCreate();
  Provide<ScriptScenarioPanel>(std::make_shared<ScenarioPanelService>(*this));
  // With the widget enabled once, visibility depends on the object's active flag alone.
  if (auto* image = GetComponent<Engine::Image>()) image->SetEnabled(true);
  GetSceneObject().SetActive(false);
}

void ScenarioPanel::SetImage(std::string_view name) {
  for (const auto& s : Sprites) {
    // Empty list entries are skipped, and the first of several equal names wins.
    if (!s || s->Name != name) continue;
    GetSceneObject().SetActive(true);
    if (auto* image = GetComponent<Engine::Image>()) image->SetSprite(s);
    return;
  }
}

void ScenarioPanel::CloseImage() { GetSceneObject().SetActive(false); }

const Engine::FieldTable& ScenarioPanel::Fields() {
  static const Engine::FieldTable table({Engine::Field("sprites", &ScenarioPanel::Sprites)});
  return table;
}

}  // namespace Vavovi
