#include "client/ui/dialogs/built_in_text_component.h"

#include "client/texts/internal_localization.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {

void BuiltInTextComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  Key = props["Key"].AsString(std::string_view());
  if (!Client::InternalLocalization::WindowCaption(Key))
    ctx.Warnings.push_back("BuiltInTextComponent: Key \"" + Key + "\" names no built-in text");
}

void BuiltInTextComponent::OnCreate() {
  auto* label = GetComponent<Engine::Text>();
  if (!label) return;
  if (auto text = Client::InternalLocalization::WindowCaption(Key)) label->SetText(std::move(*text));
}

}  // namespace Vavovi
