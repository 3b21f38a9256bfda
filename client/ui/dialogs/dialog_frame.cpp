/*
 * Holds the small steps dialogs share: binding clicks, loading object references, fitting scrolled
 * rows, setting labels and announcing a dialog. RaiseShown packs a dialog's text and captions into
 * a record and sends it through the one Shown event, and ConsoleLine flattens such a record for
 * printing. Most helpers pass over a missing object quietly, but ListenButton throws.
 */
#include "client/ui/dialogs/dialog_frame.h"

#include <utility>

#include "framework/engine/tessel_rez_extensions.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"

namespace Vavovi {

namespace Dialogs {

// The local static is built on first use, so subscribers and raisers share one event whichever
// comes first.
Engine::Event<const ShownDialog&>& Shown() {
  static Engine::Event<const ShownDialog&> shown;
  return shown;
}

std::string ConsoleLine(const ShownDialog& shown) {
  std::string line = shown.Text;
  for (const auto& caption : shown.Captions) line += " [" + caption + "]";
  // Runs after the captions are added, so breaks inside them go too: "Quit?\nNow" with Yes and No
  // gives "Quit? Now [Yes] [No]".
  for (auto& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace Dialogs

namespace DialogFrame {

void ListenButton(Vessa::Rez::RezBehaviour& dialog, Engine::Button* button, std::string_view field,
                  std::function<void()> onClick) {
  if (!button || button->IsDestroyed()) {
    const std::string name(field);
    throw Vessa::ArgumentNullException(name, std::string(Vessa::ErrorMessages::ArgumentNull) + " (Parameter '" +
                                                 name + "')");
  }
  auto clicks = Vessa::Extensions::Tessel::TesselRezExtensions::AsRezListener(button);
  clicks->Subscribe(Vessa::Callback<void(const Vessa::Boxed&)>(
      [onClick = std::move(onClick)](const Vessa::Boxed&) { onClick(); }));
  // The dialog's Listeners hold the subscription, tying the click handler to the dialog.
  dialog.Listeners += clicks;
}

Engine::Ref<Engine::SceneObject> ResolveObject(const Engine::SceneValue& props, const char* key,
                                               Engine::SceneLoadContext& ctx,
                                               const Engine::Ref<Engine::SceneObject>& kept) {
  // An absent key keeps the current reference, while a key that is given but resolves to nothing
  // clears it.
  if (!ctx.Given(props, key)) return kept;
  auto* o = ctx.ResolveObject(props[key]);
  return o ? o->GetRef() : Engine::Ref<Engine::SceneObject>();
}

void FitRowsArea(Engine::SceneObject* area, bool toTop) {
  auto* layout = area ? area->GetComponent<Engine::LayoutGroup>() : nullptr;
  auto* rect = area ? area->GetRectTransform() : nullptr;
  if (!layout || !rect) return;
  // The height must be set before the rebuild, which lays the rows out in it, and before the
  // scroll position, which depends on it.
  rect->SetSizeDelta({rect->SizeDelta().x, layout->PreferredSize()});
  layout->Rebuild();
  if (!toTop) return;
  if (auto* parent = area->Parent())
    if (auto* scroll = parent->GetComponent<Engine::ScrollArea>()) scroll->SetVerticalNormalizedPosition(1);
}

void SetText(const Engine::Ref<Engine::Text>& label, const Vessa::NullableString& text) {
  // A null text empties the label instead of leaving the old words.
  if (auto* t = label.Get()) t->SetText(text.value_or(std::string()));
}

void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->GetSceneObject().SetActive(shown);
}

std::string CaptionOf(const Engine::Button* button) {
  if (!button) return {};
  const auto* label = button->GetSceneObject().GetComponentInChildren<Engine::Text>(true);
  return label ? label->DisplayedText() : std::string();
}

void RaiseShown(std::string_view kind, const Engine::Text* message,
                std::initializer_list<const Engine::Button*> buttons) {
  ShownDialog shown;
  shown.Kind = std::string(kind);
  if (message) shown.Text = Engine::StripRichText(message->GetText());
  // Captions follow the order given and skip inactive buttons, so callers must set button
  // visibility before raising.
  for (const auto* b : buttons)
    if (b && b->GetSceneObject().ActiveSelf()) shown.Captions.push_back(CaptionOf(b));
  Dialogs::Shown().Invoke(shown);
}

}  // namespace DialogFrame

}  // namespace Vavovi
