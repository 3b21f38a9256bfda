#pragma once
// Reading the widgets an item's scene description names, and making items
// from their templates. Shared by the item families. Main thread only.
#include <memory>
#include <string_view>

#include "client/entry/resource_sub_system.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"

namespace VavoviScripts::GuiComponent::ItemRefs {

// The component a property names; `fallback` when the property is absent
// or names nothing of that kind.
template <class C>
Engine::Ref<C> Component(const Engine::SceneValue& props, std::string_view key, Engine::SceneLoadContext& ctx,
                         Engine::Ref<C> fallback) {
  if (!ctx.Given(props, key)) return fallback;
  auto* c = ctx.template ResolveComponent<C>(props[key]);
  return c ? c->template GetRefAs<C>() : fallback;
}

inline Engine::Ref<Engine::SceneObject> Object(const Engine::SceneValue& props, std::string_view key,
                                               Engine::SceneLoadContext& ctx, Engine::Ref<Engine::SceneObject> fallback) {
  if (!ctx.Given(props, key)) return fallback;
  auto* o = ctx.ResolveObject(props[key]);
  return o ? o->GetRef() : fallback;
}

// The binding id of an item (its tree component's Id), "" without one.
inline std::string BindingId(const Engine::SceneObject& obj) {
  auto* tree = obj.GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
  return tree ? tree->Id : std::string();
}

// A new item view from the producer the mapper holds for T, or, when none
// is registered, straight from the view's row of the resource module. Null
// when the template or its view component is missing.
template <class T>
T* ProduceView(std::string_view view, const std::string& name) {
  if (auto product = Vessa::Rez::RezMapper::Global()->Produce<T>(Vessa::NullableString(name))) return product.get();
  const auto* row = Vavovi::FindItemViewRow(view);
  return row ? Vavovi::ResourceSubSystem::ProduceItemView<T>(*row, Vessa::NullableString(name)) : nullptr;
}

// The producer of the view T the resource module's row describes.
template <class T>
std::shared_ptr<Vavovi::ResourceProducer<T>> ViewProducer(std::string_view view) {
  return std::make_shared<Vavovi::ResourceProducer<T>>([view](const Vessa::NullableString& name) -> std::shared_ptr<T> {
    const auto* row = Vavovi::FindItemViewRow(view);
    T* made = row ? Vavovi::ResourceSubSystem::ProduceItemView<T>(*row, name) : nullptr;
    return made ? std::dynamic_pointer_cast<T>(made->shared_from_this()) : nullptr;
  });
}

}  // namespace VavoviScripts::GuiComponent::ItemRefs
