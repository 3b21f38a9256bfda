#pragma once
// Widgets joined to listener chains. At the input end a button's clicks, a
// toggle's changes and a dropdown's selection become listeners; at the
// output end four apply operators write each value that reaches them into a
// widget (active, interactable, text, colour). Callers keep what they get in
// their Listeners bag.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/errors.h"
#include "framework/reactive/rez_listener.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"

namespace Vavovi::Helpers {

// Interactable flag, and the target image tinted white (enabled) or half
// grey (disabled) when it has a sprite.
struct ButtonHelper {
  static void SetEnabledWithEffect(Engine::Selectable* control, bool enabled);
};

}  // namespace Vavovi::Helpers

namespace Vessa::Extensions::Tessel {

// A colour integer: red, green, blue, alpha bytes from the most significant
// down, each byte / 255.
Engine::Color ColorFromInt(std::int32_t value);

namespace Internal {
// A widget event as a listener source: subscribed to the widget from
// construction until Dispose; Push delivers nothing.
template <class T, class W, class... Args>
class WidgetListener : public Rez::RezListener<T> {
public:
  ~WidgetListener() override { DetachSource(); }

protected:
  using EventOf = Engine::Event<Args...>& (*)(W&);
  WidgetListener(W* widget, EventOf event) : widget_(widget ? widget->template GetRefAs<W>() : Engine::Ref<W>()), event_(event) {
    if (!widget_) throw ArgumentException(std::string());
  }
  template <class Self, class F>
  static void Attach(const std::shared_ptr<Self>& self, F toValue) {
    std::weak_ptr<Self> weak = self;
    self->id_ = self->event_(*self->widget_.Get()).Add([weak, toValue](Args... args) {
      if (auto s = weak.lock()) s->Deliver(toValue(*s, args...));
    });
  }
  void Deliver(const T& v) { this->HandleCallBack(v); }
  void PushSource() override {}
  void DetachSource() override {
    if (id_ != 0)
      if (W* w = widget_.Get()) event_(*w).Remove(id_);
    id_ = 0;
  }

public:
  const Engine::Ref<W>& Widget() const { return widget_; }

private:
  Engine::Ref<W> widget_;
  EventOf event_;
  std::uint64_t id_ = 0;
};
}  // namespace Internal

// Each click delivers the button's object name.
class ButtonClick final : public Internal::WidgetListener<Boxed, Engine::Button> {
public:
  static std::shared_ptr<ButtonClick> Create(Engine::Button* button);

private:
  explicit ButtonClick(Engine::Button* b) : WidgetListener(b, [](Engine::Button& w) -> Engine::Event<>& { return w.OnClick; }) {}
};

// Each change delivers the toggle's new value.
class ToggleClick final : public Internal::WidgetListener<bool, Engine::Toggle, bool> {
public:
  static std::shared_ptr<ToggleClick> Create(Engine::Toggle* toggle);

private:
  explicit ToggleClick(Engine::Toggle* t)
      : WidgetListener(t, [](Engine::Toggle& w) -> Engine::Event<bool>& { return w.OnValueChanged; }) {}
};

// Each change delivers the selected option's index.
class DropdownChanged final : public Internal::WidgetListener<std::int32_t, Engine::Dropdown, int> {
public:
  static std::shared_ptr<DropdownChanged> Create(Engine::Dropdown* dropdown);

private:
  explicit DropdownChanged(Engine::Dropdown* d)
      : WidgetListener(d, [](Engine::Dropdown& w) -> Engine::Event<int>& { return w.OnValueChanged; }) {}
};

// The four apply operators. A missing target or function is an absent-
// argument error; the operator delivers nothing onward.
template <class T, class Target, class R>
class ApplyOperator : public Rez::RezListenerBase<T, T> {
public:
  using Func = std::function<R(const T&)>;
  ~ApplyOperator() override { this->DetachSource(); }

protected:
  ApplyOperator(std::shared_ptr<Rez::IRezListener<T>> source, Target* target, Func fn)
      : Rez::RezListenerBase<T, T>(std::move(source)), fn_(std::move(fn)) {
    if (!target || target->IsDestroyed() || !fn_) throw ArgumentNullException();
    if constexpr (std::is_same_v<Target, Engine::SceneObject>) target_ = target->GetRef();
    else target_ = target->template GetRefAs<Target>();
  }
  template <class, class>
  friend class Rez::RezListenerBase;
  void OnValue(const T& v) {
    if (Target* t = target_.Get()) Apply(*t, fn_(v));
  }
  virtual void Apply(Target& target, const R& value) = 0;

  Engine::Ref<Target> target_;
  Func fn_;
};

#define DUDOD_APPLY_OPERATOR(Name, Target, R)                                                                \
  template <class T>                                                                                         \
  class Name final : public ApplyOperator<T, Target, R> {                                                    \
  public:                                                                                                    \
    static std::shared_ptr<Name> Create(std::shared_ptr<Rez::IRezListener<T>> source, Target* target,        \
                                        typename ApplyOperator<T, Target, R>::Func fn) {                     \
      auto self = std::shared_ptr<Name>(new Name(std::move(source), target, std::move(fn)));                 \
      Rez::RezListenerBase<T, T>::Attach(self);                                                              \
      return self;                                                                                           \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    template <class, class>                                                                                  \
    friend class Rez::RezListenerBase;                                                                       \
    Name(std::shared_ptr<Rez::IRezListener<T>> s, Target* t, typename ApplyOperator<T, Target, R>::Func f)   \
        : ApplyOperator<T, Target, R>(std::move(s), t, std::move(f)) {}                                      \
    void Apply(Target& target, const R& value) override;                                                     \
  };

DUDOD_APPLY_OPERATOR(ApplyActive, Engine::SceneObject, bool)
DUDOD_APPLY_OPERATOR(ApplyEnabled, Engine::Selectable, bool)
DUDOD_APPLY_OPERATOR(ApplyText, Engine::Text, NullableString)
DUDOD_APPLY_OPERATOR(ApplyColor, Engine::Graphic, Engine::Color)
#undef DUDOD_APPLY_OPERATOR

template <class T>
void ApplyActive<T>::Apply(Engine::SceneObject& o, const bool& v) {
  o.SetActive(v);
}
template <class T>
void ApplyEnabled<T>::Apply(Engine::Selectable& s, const bool& v) {
  Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(&s, v);
}
template <class T>
void ApplyText<T>::Apply(Engine::Text& t, const NullableString& v) {
  t.SetText(v.value_or(""));
}
template <class T>
void ApplyColor<T>::Apply(Engine::Graphic& g, const Engine::Color& c) {
  g.SetColor(c);
}

struct TesselRezExtensions {
  // A null or destroyed widget is an absent-argument error.
  static std::shared_ptr<Rez::IRezListener<Boxed>> AsRezListener(Engine::Button* button);
  static std::shared_ptr<Rez::IRezListener<bool>> AsRezListener(Engine::Toggle* toggle);
  static std::shared_ptr<Rez::IRezListener<std::int32_t>> AsRezListener(Engine::Dropdown* dropdown);
  // The object's button's clicks, or a listener that never delivers.
  static std::shared_ptr<Rez::IRezListener<Boxed>> ButtonClickAsRezListener(Engine::SceneObject* obj);
  // The descendant the engine finds by name (a slash path works too); null when none.
  static Engine::SceneObject* FindChild(Engine::SceneObject* obj, std::string_view name);

  template <class T>
  static std::shared_ptr<Rez::IRezListener<T>> ApplyActive(std::shared_ptr<Rez::IRezListener<T>> source,
                                                           Engine::SceneObject* obj, std::function<bool(const T&)> fn) {
    return Tessel::ApplyActive<T>::Create(std::move(source), obj, std::move(fn));
  }
  // Without an interactable widget on the object: the source, unchanged.
  template <class T>
  static std::shared_ptr<Rez::IRezListener<T>> ApplyEnabled(std::shared_ptr<Rez::IRezListener<T>> source,
                                                            Engine::SceneObject* obj, std::function<bool(const T&)> fn) {
    auto* s = obj ? obj->GetComponent<Engine::Selectable>() : nullptr;
    if (!s) return source;
    return Tessel::ApplyEnabled<T>::Create(std::move(source), s, std::move(fn));
  }
  template <class T>
  static std::shared_ptr<Rez::IRezListener<T>> ApplyText(std::shared_ptr<Rez::IRezListener<T>> source,
                                                         Engine::SceneObject* obj,
                                                         std::function<NullableString(const T&)> fn) {
    auto* t = obj ? obj->GetComponent<Engine::Text>() : nullptr;
    if (!t) return source;
    return Tessel::ApplyText<T>::Create(std::move(source), t, std::move(fn));
  }
  template <class T>
  static std::shared_ptr<Rez::IRezListener<T>> ApplyColor(std::shared_ptr<Rez::IRezListener<T>> source,
                                                          Engine::SceneObject* obj,
                                                          std::function<Engine::Color(const T&)> fn) {
    auto* g = obj ? obj->GetComponent<Engine::Graphic>() : nullptr;
    if (!g) return source;
    return Tessel::ApplyColor<T>::Create(std::move(source), g, std::move(fn));
  }
};

}  // namespace Vessa::Extensions::Tessel
