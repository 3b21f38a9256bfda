/*
 * Builds listeners from widget events, and does the widget write behind the ApplyEnabled operator.
 * Each AsRezListener overload checks its widget and passes it to a Create function, which
 * constructs the listener and then subscribes it through Attach. That order is needed because
 * Attach takes a weak pointer from the finished shared one.
 */
#include "framework/engine/tessel_rez_extensions.h"

namespace Vavovi::Helpers {

void ButtonHelper::SetEnabledWithEffect(Engine::Selectable* control, bool enabled) {
  if (!control) return;
  control->SetInteractable(enabled);
  Engine::Image* image = control->GetTargetImage();
  if (image && image->GetSprite()) {
    // Overwrites the whole colour, alpha included, so a tint or transparency set on the image
    // earlier is lost.
    const float v = enabled ? 1.0f : 0.5f;
    image->SetColor(Engine::Color(v, v, v, 1));
  }
}

}  // namespace Vavovi::Helpers

namespace Vessa::Extensions::Tessel {

Engine::Color ColorFromInt(std::int32_t value) {
  const auto u = static_cast<std::uint32_t>(value);
  // 0xFF800040 gives about (1.0, 0.502, 0.0, 0.251). Such a value is negative as a signed integer;
  // the unsigned copy keeps its bits.
  auto byte = [u](int shift) { return static_cast<float>((u >> shift) & 0xFFu) / 255.0f; };
  return Engine::Color(byte(24), byte(16), byte(8), byte(0));
}

std::shared_ptr<ButtonClick> ButtonClick::Create(Engine::Button* button) {
  auto self = std::shared_ptr<ButtonClick>(new ButtonClick(button));
  // The event holds only a weak pointer, so whoever keeps the returned listener decides how long
  // it lives; dropping it unsubscribes.
  Attach(self, [](ButtonClick& s) {
    Engine::Button* b = s.Widget().Get();
    // Read at each click, so a renamed object delivers its new name; a widget already gone
    // delivers null.
    return b ? Boxed(b->GetSceneObject().Name()) : Boxed();
  });
  return self;
}

std::shared_ptr<ToggleClick> ToggleClick::Create(Engine::Toggle* toggle) {
  auto self = std::shared_ptr<ToggleClick>(new ToggleClick(toggle));
  Attach(self, [](ToggleClick&, bool on) { return on; });
  return self;
}

std::shared_ptr<DropdownChanged> DropdownChanged::Create(Engine::Dropdown* dropdown) {
  auto self = std::shared_ptr<DropdownChanged>(new DropdownChanged(dropdown));
  Attach(self, [](DropdownChanged&, int index) { return static_cast<std::int32_t>(index); });
  return self;
}

std::shared_ptr<Rez::IRezListener<Boxed>> TesselRezExtensions::AsRezListener(Engine::Button* button) {
  // Checked ahead of the constructor, which would report an empty handle as a plain
  // ArgumentException.
  if (!button || button->IsDestroyed()) throw ArgumentNullException();
  return ButtonClick::Create(button);
}
std::shared_ptr<Rez::IRezListener<bool>> TesselRezExtensions::AsRezListener(Engine::Toggle* toggle) {
  if (!toggle || toggle->IsDestroyed()) throw ArgumentNullException();
  return ToggleClick::Create(toggle);
}
std::shared_ptr<Rez::IRezListener<std::int32_t>> TesselRezExtensions::AsRezListener(Engine::Dropdown* dropdown) {
  if (!dropdown || dropdown->IsDestroyed()) throw ArgumentNullException();
  return DropdownChanged::Create(dropdown);
}

std::shared_ptr<Rez::IRezListener<Boxed>> TesselRezExtensions::ButtonClickAsRezListener(Engine::SceneObject* obj) {
  if (obj)
    if (auto* b = obj->GetComponent<Engine::Button>()) return AsRezListener(b);
  return Rez::EmptyRezListener<Boxed>::Empty();
}

Engine::SceneObject* TesselRezExtensions::FindChild(Engine::SceneObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  // "Panel/Ok" is looked up as a path, "Ok" by name among the descendants.
  if (name.find('/') != std::string_view::npos) return obj->Find(name);
  return obj->FindDescendant(name);
}

}  // namespace Vessa::Extensions::Tessel
