/*
 * Checks at load that Key names a built-in caption, then looks the caption up again on creation
 * and writes it to the Text on the same object.
 */
#include "client/ui/dialogs/built_in_text_component.h"

#include "client/texts/internal_localization.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {

const Engine::FieldTable& BuiltInTextComponent::Fields() {
  using C = BuiltInTextComponent;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("Key", &C::Key).Required(),
  });
  return table;
}

void BuiltInTextComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  // A key left out the table has named already.
  if (props.Has("Key") && !Client::InternalLocalization::WindowCaption(Key))
    ctx.Warnings.push_back("BuiltInTextComponent: Key \"" + Key + "\" names no built-in text");
}

void BuiltInTextComponent::OnCreate() {
  auto* label = GetComponent<Engine::Text>();
  // Without a Text there is nothing to write to; like a Key without a caption, this passes
  // silently here, as only LoadProperties warns.
  if (!label) return;
  if (auto text = Client::InternalLocalization::WindowCaption(Key)) label->SetText(std::move(*text));
}

}  // namespace Vavovi
