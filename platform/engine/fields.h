#pragma once
// A component's scene keys declared once. One table beside the members
// gives, per key, the member it fills, its kind, whether the scene must give
// it and, as the member's initial value, its default. From the table come
// the settings load (typed reads whose wrong kinds, unlisted names and
// malformed colours the load names), the keys the contract requires, the
// copy a clone makes of the declared fields when the component cannot be
// copied whole, the remap of every declared reference into the clone (lists
// included), and the schema the scene generators check their output against.
//
//   const Engine::FieldTable& Image::Fields() {
//     static const Engine::FieldTable table(Graphic::Fields(), {
//         Engine::Field("sprite", &Image::sprite_).Optional(),
//         Engine::Field("imageType", &Image::Type, {{"Simple", ImageType::Simple}, ...}),
//     });
//     return table;
//   }
//
// A row may also fill a member of a member (`Field("Title", &Window::Win,
// &WinParts::Title)`) or one item of an array (`Field("Star2", &Window::Win,
// &WinParts::Stars, 1)`), so references kept in a struct of their own are
// loaded, copied and remapped like any other.
//
// ComponentBase finds `Derived::Fields()` by name and loads its rows before
// the component's own LoadProperties runs, so LoadProperties is left with
// what no row can say (a clamp, a fallback, a value that depends on another).
// A row made by `Key` only declares a key that LoadProperties reads by hand,
// so the schema still lists it.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/sprite.h"

namespace Engine {

// What a key holds; the schema writes these names (FieldKindName).
enum class FieldKind {
  Bool,
  Integer,
  Float,
  Vector,
  Text,
  Colour,
  Enumeration,
  Object,
  Component,
  Sprite,
  List,
  Template,
  // A group of keys in an object of its own, read by hand.
  Settings,
};
std::string_view FieldKindName(FieldKind kind);

// One key as the schema gives it.
struct FieldInfo {
  std::string Key;
  FieldKind Kind = FieldKind::Text;
  // For a list: the kind of its items.
  FieldKind Item = FieldKind::Object;
  // For an enumeration: the names it may take, in the order of its values.
  std::vector<std::string_view> Names;
  // Whether a scene that leaves it out breaks the contract. References and
  // sprites are required unless declared optional; other kinds keep their
  // default unless declared required.
  bool Required = false;
  // Required only when this other key is left out (either one will do).
  std::string Or;
  // False for a member no key of this component sets (another component's
  // `Into` row fills it, or code does): the clone copies and remaps it, and
  // neither the load nor the schema knows it.
  bool Keyed = true;
};

// One row: what the schema says of a key and what the load, the clone and
// the remap do with its member.
class FieldRow {
public:
  using Load = std::function<void(Component&, const SceneValue&, SceneLoadContext&)>;
  using Remap = std::function<void(Component&, const CloneMap&)>;
  using Copy = std::function<void(Component&, const Component&)>;
  // Calls `seen` with what each reference of the row points at now (the
  // object or the component, as a clone map keys them), null for none.
  using Targets = std::function<void(const Component&, const std::function<void(const void*)>& seen)>;

  FieldRow(FieldInfo info, Load load, Remap remap, Copy copy, Targets targets = nullptr)
      : info_(std::move(info)),
        load_(std::move(load)),
        remap_(std::move(remap)),
        copy_(std::move(copy)),
        targets_(std::move(targets)) {}

  // A reference or sprite the scene may leave out; one given must resolve.
  FieldRow&& Optional() && {
    info_.Required = false;
    return std::move(*this);
  }
  // A value the scene must give: left out, the load names it.
  FieldRow&& Required() && {
    info_.Required = true;
    return std::move(*this);
  }
  // Required unless the scene gives `other` instead.
  FieldRow&& Or(std::string other) && {
    info_.Required = true;
    info_.Or = std::move(other);
    return std::move(*this);
  }

  const FieldInfo& Info() const { return info_; }
  void LoadInto(Component& c, const SceneValue& props, SceneLoadContext& ctx) const;
  void RemapIn(Component& c, const CloneMap& map) const {
    if (remap_) remap_(c, map);
  }
  void CopyInto(Component& to, const Component& from) const {
    if (copy_) copy_(to, from);
  }
  void VisitTargets(const Component& c, const std::function<void(const void*)>& seen) const {
    if (targets_) targets_(c, seen);
  }

private:
  friend struct HeldMaker;
  FieldInfo info_;
  Load load_;
  Remap remap_;
  Copy copy_;
  Targets targets_;
};

class FieldTable {
public:
  FieldTable(std::vector<FieldRow> rows) : rows_(std::move(rows)) {}
  // A derived class's table: the base's rows first, as its load ran first.
  FieldTable(const FieldTable& base, std::vector<FieldRow> rows);

  const std::vector<FieldRow>& Rows() const { return rows_; }

  void Load(Component& c, const SceneValue& props, SceneLoadContext& ctx) const {
    for (const auto& r : rows_) r.LoadInto(c, props, ctx);
  }
  void Remap(Component& c, const CloneMap& map) const {
    for (const auto& r : rows_) r.RemapIn(c, map);
  }
  void Copy(Component& to, const Component& from) const {
    for (const auto& r : rows_) r.CopyInto(to, from);
  }
  // What every declared reference of the component points at (lists
  // included), for a check that a clone's reach its own tree.
  void VisitTargets(const Component& c, const std::function<void(const void*)>& seen) const {
    for (const auto& r : rows_) r.VisitTargets(c, seen);
  }

private:
  std::vector<FieldRow> rows_;
};

namespace fields_detail {

template <class T>
struct RefTarget : std::false_type {};
template <class T>
struct RefTarget<Ref<T>> : std::true_type {
  using Type = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Item = T;
};

template <class T, class M>
M& At(Component& c, M T::*member) {
  return static_cast<T&>(c).*member;
}
template <class T, class M>
const M& At(const Component& c, M T::*member) {
  return static_cast<const T&>(c).*member;
}

// The kind a member of this type holds, for the types a row can fill alone.
template <class M>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<M, int>) return FieldKind::Integer;
  else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<M, Vector2> || std::is_same_v<M, Vector3>) return FieldKind::Vector;
  else if constexpr (std::is_same_v<M, std::string>) return FieldKind::Text;
  else if constexpr (std::is_same_v<M, Color>) return FieldKind::Colour;
  else if constexpr (std::is_same_v<M, SpritePtr>) return FieldKind::Sprite;
  else if constexpr (std::is_same_v<M, Ref<SceneObject>>) return FieldKind::Object;
  else if constexpr (RefTarget<M>::value) return FieldKind::Component;
  else if constexpr (IsVector<M>::value) return FieldKind::List;
  else static_assert(sizeof(M) == 0, "no scene kind for this member type");
}

// Reads one item (a member's value or a list's entry) into `out`; false
// when it gives nothing to take (the load has named it where it must).
template <class M>
bool ReadOne(const SceneValue& v, SceneLoadContext& ctx, M& out) {
  if constexpr (std::is_same_v<M, bool>) out = v.AsBool(out);
  else if constexpr (std::is_same_v<M, int>) out = v.AsInt(out);
  else if constexpr (std::is_same_v<M, float>) out = v.AsFloat(out);
  else if constexpr (std::is_same_v<M, Vector2>) out = v.AsVector2(out);
  else if constexpr (std::is_same_v<M, Vector3>) out = v.AsVector3(out);
  else if constexpr (std::is_same_v<M, std::string>) {
    out = v.AsString(out);
    return v.IsString();
  }
  else if constexpr (std::is_same_v<M, Color>) out = v.AsColor(out);
  else if constexpr (std::is_same_v<M, SpritePtr>) {
    auto s = ctx.ResolveSprite(v);
    if (!s) return false;
    out = std::move(s);
  } else if constexpr (std::is_same_v<M, Ref<SceneObject>>) {
    SceneObject* o = ctx.ResolveObject(v);
    if (!o) return false;
    out = o->GetRef();
  } else if constexpr (RefTarget<M>::value) {
    using C = typename RefTarget<M>::Type;
    C* c = ctx.template ResolveComponent<C>(v);
    if (!c) return false;
    out = c->template GetRefAs<C>();
  }
  return true;
}

template <class M>
void RemapOne(M& m, const CloneMap& map) {
  if constexpr (RefTarget<M>::value) m = map.Remap(m);
  else if constexpr (IsVector<M>::value)
    for (auto& item : m) RemapOne(item, map);
}

template <class M>
void TargetsOf(const M& m, const std::function<void(const void*)>& seen) {
  if constexpr (RefTarget<M>::value) {
    using T = typename RefTarget<M>::Type;
    const T* p = m.Get();
    if constexpr (std::is_base_of_v<Component, T>) seen(static_cast<const Component*>(p));
    else seen(static_cast<const void*>(p));
  } else if constexpr (IsVector<M>::value) {
    for (const auto& item : m) TargetsOf(item, seen);
  }
}

template <class M>
constexpr bool HoldsRefs() {
  if constexpr (RefTarget<M>::value) return true;
  else if constexpr (IsVector<M>::value) return HoldsRefs<typename IsVector<M>::Item>();
  else return false;
}

}  // namespace fields_detail

// The row makers are objects, not functions, so that an unqualified call
// elsewhere (a record's own `Field`) never finds them by its arguments'
// namespace.
struct FieldMaker {
  // A key filling a member of a type the row can read alone: a bool, a
  // whole number, a number, a vector, a text, a colour, a sprite, an object
  // or a component reference, or a list of texts, sprites or references (a
  // given list replaces the member's items with those that resolve).
  template <class T, class M>
  FieldRow operator()(std::string key, M T::*member) const {
    return Make<M>(std::move(key), [member](auto& c) -> auto& { return fields_detail::At(c, member); });
  }
  // The same for a member of one of the component's members (the settings
  // a component keeps together in a struct of its own).
  template <class T, class S, class M>
  FieldRow operator()(std::string key, S T::*group, M S::*member) const {
    return Make<M>(std::move(key),
                   [group, member](auto& c) -> auto& { return fields_detail::At(c, group).*member; });
  }
  // The same for one item of an array, a member of the component or of one
  // of its members, each item a key of its own. An index past the array's
  // end is a fault of the table, refused when the table is made.
  template <class T, class M, std::size_t N>
  FieldRow operator()(std::string key, std::array<M, N> T::*array, std::size_t index) const {
    CheckIndex(key, index, N);
    return Make<M>(std::move(key),
                   [array, index](auto& c) -> auto& { return (fields_detail::At(c, array))[index]; });
  }
  template <class T, class S, class M, std::size_t N>
  FieldRow operator()(std::string key, S T::*group, std::array<M, N> S::*array, std::size_t index) const {
    CheckIndex(key, index, N);
    return Make<M>(std::move(key), [group, array, index](auto& c) -> auto& {
      return (fields_detail::At(c, group).*array)[index];
    });
  }

  // A key naming one of an enumeration's values, given as (name, value)
  // pairs in the order of the values.
  template <class T, class E>
    requires std::is_enum_v<E>
  FieldRow operator()(std::string key, E T::*member, std::vector<std::pair<std::string_view, E>> names) const {
    FieldInfo info;
    info.Key = std::move(key);
    info.Kind = FieldKind::Enumeration;
    std::vector<E> values;
    for (const auto& [n, v] : names) {
      info.Names.push_back(n);
      values.push_back(v);
    }
    const std::string k = info.Key;
    const std::vector<std::string_view> listed = info.Names;
    FieldRow::Load load = [k, member, listed, values](Component& c, const SceneValue& props, SceneLoadContext&) {
      if (auto i = props[k].AsName(listed)) fields_detail::At(c, member) = values[*i];
    };
    FieldRow::Copy copy = [member](Component& to, const Component& from) {
      fields_detail::At(to, member) = fields_detail::At(from, member);
    };
    return FieldRow(std::move(info), std::move(load), nullptr, std::move(copy));
  }

private:
  friend struct PlacesMaker;
  static void CheckIndex(const std::string& key, std::size_t index, std::size_t size);

  // The row of a member of type M that `at` finds in a component (a
  // callable taking the component, const or not, and giving the member).
  // A list that keeps its places holds an empty item where an entry
  // resolves to nothing, so every later item keeps its position.
  template <class M, bool KeepPlaces = false, class Access>
  static FieldRow Make(std::string key, Access at) {
    using namespace fields_detail;
    FieldInfo info;
    info.Key = std::move(key);
    info.Kind = KindOf<M>();
    if constexpr (IsVector<M>::value) info.Item = KindOf<typename IsVector<M>::Item>();
    // What the contract has always asked: a reference or sprite is needed
    // unless declared optional.
    info.Required = info.Kind == FieldKind::Sprite || info.Kind == FieldKind::Object ||
                    info.Kind == FieldKind::Component;
    const std::string k = info.Key;
    FieldRow::Load load = [k, at](Component& c, const SceneValue& props, SceneLoadContext& ctx) {
      M& m = at(c);
      if constexpr (IsVector<M>::value) {
        if (!props.Has(k)) return;
        const SceneValue& list = props[k];
        if (!list.IsArray()) {
          ctx.Refuse(list, "is no list");
          return;
        }
        M items;
        for (const SceneValue& item : list.Items()) {
          typename IsVector<M>::Item one{};
          if constexpr (KeepPlaces) {
            // A null entry is a place left empty on purpose; any other
            // that resolves to nothing is named by the load.
            if (!item.IsNull()) ReadOne(item, ctx, one);
            items.push_back(std::move(one));
          } else if (ReadOne(item, ctx, one)) {
            items.push_back(std::move(one));
          }
        }
        m = std::move(items);
      } else {
        ReadOne(props[k], ctx, m);
      }
    };
    FieldRow::Remap remap;
    FieldRow::Targets targets;
    if constexpr (HoldsRefs<M>()) {
      remap = [at](Component& c, const CloneMap& map) { RemapOne(at(c), map); };
      targets = [at](const Component& c, const std::function<void(const void*)>& seen) { TargetsOf(at(c), seen); };
    }
    FieldRow::Copy copy = [at](Component& to, const Component& from) { at(to) = at(from); };
    return FieldRow(std::move(info), std::move(load), std::move(remap), std::move(copy), std::move(targets));
  }
};
inline constexpr FieldMaker Field{};

// A list whose positions mean something (a strip's pages, a row of stars,
// one button per profession): read as `Field` reads a list, except that an
// entry naming nothing keeps its place, empty, instead of closing the gap.
struct PlacesMaker {
  template <class T, class M>
    requires fields_detail::IsVector<M>::value
  FieldRow operator()(std::string key, M T::*member) const {
    return FieldMaker::Make<M, true>(std::move(key),
                                     [member](auto& c) -> auto& { return fields_detail::At(c, member); });
  }
};
inline constexpr PlacesMaker Places{};

// A reference (or list of them) that no key of this component sets: the
// parts of a bar that the component holding the bar names through its
// `Into` rows, or handles code sets. Declared so that a clone copies it
// and remaps it into its own tree; the load reads nothing for it and the
// schema leaves it out. `name` names the member in the table only.
struct HeldMaker {
  template <class T, class M>
    requires(fields_detail::HoldsRefs<M>())
  FieldRow operator()(std::string name, M T::*member) const {
    FieldRow row = Field(std::move(name), member);
    row.info_.Keyed = false;
    row.info_.Required = false;
    row.load_ = nullptr;
    return row;
  }
};
inline constexpr HeldMaker Held{};

namespace fields_detail {
// What a template row's entry names: an object of the scene being built or
// a template of the world's resources by that name, in the row's order of
// the two; null for neither (the load has named it).
SceneObject* ObjectOrTemplate(const SceneValue& v, SceneLoadContext& ctx, bool templateFirst);
}  // namespace fields_detail

// An object of the scene being built, or else a template of the world's
// resources by that name (a pack's template kept across loads).
struct TemplateMaker {
  template <class T>
  FieldRow operator()(std::string key, Ref<SceneObject> T::*member) const {
    return Make(std::move(key), member, false);
  }

protected:
  template <class T>
  static FieldRow Make(std::string key, Ref<SceneObject> T::*member, bool templateFirst) {
    FieldInfo info;
    info.Key = std::move(key);
    info.Kind = FieldKind::Template;
    info.Required = true;
    const std::string k = info.Key;
    FieldRow::Load load = [k, member, templateFirst](Component& c, const SceneValue& props, SceneLoadContext& ctx) {
      if (!ctx.Given(props, k)) return;
      if (SceneObject* o = fields_detail::ObjectOrTemplate(props[k], ctx, templateFirst))
        fields_detail::At(c, member) = o->GetRef();
    };
    return Finish(std::move(info), std::move(load), member);
  }
  // A list of them: an entry that names neither is left out.
  template <class T>
  static FieldRow Make(std::string key, std::vector<Ref<SceneObject>> T::*member, bool templateFirst) {
    FieldInfo info;
    info.Key = std::move(key);
    info.Kind = FieldKind::List;
    info.Item = FieldKind::Template;
    const std::string k = info.Key;
    FieldRow::Load load = [k, member, templateFirst](Component& c, const SceneValue& props, SceneLoadContext& ctx) {
      if (!props.Has(k)) return;
      const SceneValue& list = props[k];
      if (!list.IsArray()) {
        ctx.Refuse(list, "is no list");
        return;
      }
      std::vector<Ref<SceneObject>> items;
      for (const SceneValue& item : list.Items())
        if (SceneObject* o = fields_detail::ObjectOrTemplate(item, ctx, templateFirst)) items.push_back(o->GetRef());
      fields_detail::At(c, member) = std::move(items);
    };
    return Finish(std::move(info), std::move(load), member);
  }

private:
  template <class T, class M>
  static FieldRow Finish(FieldInfo info, FieldRow::Load load, M T::*member) {
    FieldRow::Remap remap = [member](Component& c, const CloneMap& map) {
      fields_detail::RemapOne(fields_detail::At(c, member), map);
    };
    FieldRow::Copy copy = [member](Component& to, const Component& from) {
      fields_detail::At(to, member) = fields_detail::At(from, member);
    };
    FieldRow::Targets targets = [member](const Component& c, const std::function<void(const void*)>& seen) {
      fields_detail::TargetsOf(fields_detail::At(c, member), seen);
    };
    return FieldRow(std::move(info), std::move(load), std::move(remap), std::move(copy), std::move(targets));
  }
};
inline constexpr TemplateMaker Template{};

// The same the other way round: a template of the world's resources by
// that name first, else an object of the scene (an effect a pack gives
// under the name the scene writes); for one reference or a list of them.
struct TemplateFirstMaker : TemplateMaker {
  template <class T>
  FieldRow operator()(std::string key, Ref<SceneObject> T::*member) const {
    return Make(std::move(key), member, true);
  }
  template <class T>
  FieldRow operator()(std::string key, std::vector<Ref<SceneObject>> T::*member) const {
    return Make(std::move(key), member, true);
  }
};
inline constexpr TemplateFirstMaker TemplateFirst{};

// A key that fills a member of another component this one references (a
// bar's parts given on the card that holds the bar, the bar reading no
// settings of its own): read, as `Field` would read it, once the row of
// `via` has named that component; a scene that names none leaves the key
// unread. The other component copies and remaps its own member.
struct IntoMaker {
  template <class T, class C, class M>
  FieldRow operator()(std::string key, Ref<C> T::*via, M C::*member) const {
    FieldRow inner = Field(std::move(key), member);
    FieldInfo info = inner.Info();
    FieldRow::Load load = [inner, via](Component& c, const SceneValue& props, SceneLoadContext& ctx) {
      if (C* other = fields_detail::At(c, via).Get()) inner.LoadInto(*other, props, ctx);
    };
    return FieldRow(std::move(info), std::move(load), nullptr, nullptr);
  }
};
inline constexpr IntoMaker Into{};

// A key the component's own LoadProperties reads: declared for the schema
// and the contract only; an enumeration's with its names. A class cloned
// from its table copies what it read so in its CopyRunState.
struct KeyMaker {
  FieldRow operator()(std::string key, FieldKind kind, FieldKind item = FieldKind::Object) const;
  FieldRow operator()(std::string key, std::vector<std::string_view> names) const;
};
inline constexpr KeyMaker Key{};

// The tables of every registered type that declares one, as the schema file
// the scene generators check against: per type (by name), per key its kind,
// the kind of a list's items, an enumeration's names, and whether the scene
// must give it. Sorted, so the text changes only when a table does.
std::string FieldSchemaJson(const ComponentRegistry& registry);

}  // namespace Engine
