#pragma once
// Action payloads. A payload's kind is its arity with the exact type
// arguments of the handle that fired it (static types, not the run-time types
// of the values), so `ActionArgument<Base>` and `ActionArgument<Derived>` are
// different kinds, and the empty payload is a kind of its own.
//
// The non-generic `ActionArgument` is `ActionArgument<>` here, and
// its one instance `ActionArgument.Empty` is `ActionArgument<>::Empty()`.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

#include "framework/foundation/boxed.h"
#include "framework/foundation/type.h"
#include "framework/reactive/internal/value_traits.h"

namespace Vessa::Rez {

class ActionArguments : public RootObject {
public:
  // Identifies the payload kind (one address per ActionArgument<Ts...>).
  const void* Kind() const { return kind_; }
  // The log text: "()", "({0})", "({0}, {1})", ...
  virtual std::string ToString() const = 0;
  static const Type& StaticType();

protected:
  explicit ActionArguments(const void* kind) : kind_(kind) {}

private:
  const void* kind_;
};

namespace Internal {
template <class... Ts>
struct PayloadKind {
  static constexpr char Tag = 0;
};

// An argument's text in a payload's log form: enumerations by value name, a
// null reference as empty text.
template <class T>
std::string ArgumentText(const T& v) {
  Boxed b = ValueTraits<T>::ToBoxed(v);
  if (b.IsNull()) return std::string();
  return b.ToDebugString();
}
}  // namespace Internal

template <class... Ts>
class ActionArgument final : public ActionArguments {
  static_assert(sizeof...(Ts) <= 4, "actions carry zero to four arguments");

public:
  explicit ActionArgument(Ts... args)
    requires(sizeof...(Ts) > 0)
      : ActionArguments(KindId()), Args(std::move(args)...) {}

  ActionArgument()
    requires(sizeof...(Ts) == 0)
      : ActionArguments(KindId()) {}

  static const void* KindId() { return &Internal::PayloadKind<Ts...>::Tag; }

  // The payload of every argument-less firing, created on first use.
  static const std::shared_ptr<ActionArgument>& Empty()
    requires(sizeof...(Ts) == 0)
  {
    static const std::shared_ptr<ActionArgument> empty = std::make_shared<ActionArgument>();
    return empty;
  }

  const auto& Arg1() const requires(sizeof...(Ts) >= 1) { return std::get<0>(Args); }
  const auto& Arg2() const requires(sizeof...(Ts) >= 2) { return std::get<1>(Args); }
  const auto& Arg3() const requires(sizeof...(Ts) >= 3) { return std::get<2>(Args); }
  const auto& Arg4() const requires(sizeof...(Ts) >= 4) { return std::get<3>(Args); }

  const Type& GetType() const override {
    static const Type type(Type::Init{"Vessa.Rez.ActionArgument", TypeKind::Class, &ActionArguments::StaticType()});
    return type;
  }

  std::string ToString() const override {
    std::string s = "(";
    std::apply(
        [&s](const auto&... a) {
          bool first = true;
          ((s += (first ? "" : ", "), s += Internal::ArgumentText(a), first = false), ...);
        },
        Args);
    s += ")";
    return s;
  }

  const std::tuple<Ts...> Args;
};

template <class T>
inline constexpr bool IsPayloadPointer = false;
template <class A>
inline constexpr bool IsPayloadPointer<std::shared_ptr<A>> = std::is_base_of_v<ActionArguments, A>;

// A payload kind test without a virtual call. The match falls through: an
// entry of the fired kind is the common case, and a taken branch in every
// listener's call costs a dispatch more than the test itself.
template <class... Ts>
const ActionArgument<Ts...>* AsPayload(const ActionArguments* a) {
  if (a && a->Kind() == ActionArgument<Ts...>::KindId()) [[likely]]
    return static_cast<const ActionArgument<Ts...>*>(a);
  return nullptr;
}

}  // namespace Vessa::Rez
