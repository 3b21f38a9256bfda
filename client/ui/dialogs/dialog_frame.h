#pragma once
// The frame every dialog with a pop-up window shares: the record handler
// that forwards to a live component, the button subscription that names the
// missing reference, the process-wide "a dialog was shown" signal, and the
// few steps of opening and answering.
//
// Lifetime: a forwarding handler and a button subscription hold a handle to
// the component, never the component: a record or a click that arrives once
// it is destroyed reaches nothing. Both go into the component's Listeners,
// so its destruction withdraws them.
//
// Threads: main thread only.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Vavovi {

// What one shown dialog said: its component's class name, its message with
// the rich-text tags taken out, and the captions of its visible buttons in
// their order.
struct ShownDialog {
  std::string Kind;
  std::string Text;
  std::vector<std::string> Captions;
};

namespace Dialogs {
// Raised by each dialog as it shows a record. Made on first use and kept
// for the process.
Engine::Event<const ShownDialog&>& Shown();
// The one line a console prints for it: "<text> [<caption>] [<caption>]",
// line breaks as spaces.
std::string ConsoleLine(const ShownDialog& shown);
}  // namespace Dialogs

namespace DialogFrame {

// Forwards the records of type T that the mapper hands over to the dialog's
// `Handle`, while the dialog lives.
template <class T, class D>
class Handler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  explicit Handler(D& dialog) : dialog_(dialog.template GetRefAs<D>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DialogHandler"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& value) override {
    if (auto* d = dialog_.Get()) d->Handle(value);
  }

private:
  Engine::Ref<D> dialog_;
};

// Registers the dialog as the handler of T, kept in its Listeners.
template <class T, class D>
void ProvideHandler(D& dialog) {
  dialog.Listeners += Vessa::Rez::RezMapper::Global()->template ProvideHandler<T>(std::make_shared<Handler<T, D>>(dialog));
}

// Subscribes `onClick` to the button's clicks and keeps the subscription in
// the dialog's Listeners. A missing button is an absent-argument error whose
// parameter (and message) is the field's name, so a scene that forgot one
// says which; nothing after it in the start is subscribed.
void ListenButton(Vessa::Rez::RezBehaviour& dialog, Engine::Button* button, std::string_view field,
                  std::function<void()> onClick);

// A component's scene reference: the component of type T on the object the
// description names under `key`; the kept one when the key is absent.
template <class T>
Engine::Ref<T> Resolve(const Engine::SceneValue& props, const char* key, Engine::SceneLoadContext& ctx,
                       const Engine::Ref<T>& kept) {
  if (!ctx.Given(props, key)) return kept;
  auto* c = ctx.ResolveComponent<T>(props[key]);
  return c ? c->template GetRefAs<T>() : Engine::Ref<T>();
}
Engine::Ref<Engine::SceneObject> ResolveObject(const Engine::SceneValue& props, const char* key,
                                               Engine::SceneLoadContext& ctx, const Engine::Ref<Engine::SceneObject>& kept);

void SetText(const Engine::Ref<Engine::Text>& label, const Vessa::NullableString& text);
// A list whose rows stack in a layout group on `area` and scroll in the
// scroll area of its parent: sizes `area` to the rows shown, so the scroll
// ends at the last, and brings the first row to the top (unless `toTop` is
// false: a redraw of the list leaves it where the player scrolled it).
// Does nothing when the scene gives the rows no layout group.
void FitRowsArea(Engine::SceneObject* area, bool toTop = true);
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown);
// The caption of a button: the text of the first label under it.
std::string CaptionOf(const Engine::Button* button);
// Raises Dialogs::Shown with the label's text and the captions of the given
// buttons that are shown, in that order.
void RaiseShown(std::string_view kind, const Engine::Text* message, std::initializer_list<const Engine::Button*> buttons);

}  // namespace DialogFrame

}  // namespace Vavovi
