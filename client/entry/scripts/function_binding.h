#pragma once
// How a script catalogue binds one typed C++ function per script function:
// the arguments are read through the catalogue's Arg<T>, the result goes
// back through its Result<T>, and each row publishes its signature from the
// same parameter list, so the published text cannot drift from the code.
// The kinds every catalogue reads and writes alike are here too; a
// catalogue's Arg and Result derive from them and add their own kinds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/engine/js_interpreter.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/types/object_type.h"

namespace VavoviScripts::Functions::Binding {

// The reading of script values every catalogue shares; `Catalogue` is the
// catalogue's script name ("GuiFunction"), which its rows (Make) put in
// front of the errors. An argument's error here says only which argument and
// what it must be ("argument 1 must be a number"); the row adds the function
// ("`GuiFunction.SetX`: "), and the interpreter the script's file and line.
template <const char* Catalogue>
struct Values {
  [[noreturn]] static void WrongKind(std::size_t index, std::string_view expected) {
    throw Vessa::InvalidCastException("argument " + std::to_string(index) + " must be " + std::string(expected));
  }

  // A number argument; null or a missing argument is 0. Every numeric kind
  // is "a number" to the script, whatever the host makes of it.
  static double NumberOf(const Vessa::Boxed& v, std::size_t index, std::string_view) {
    if (v.IsNull()) return 0;
    if (const double* d = v.TryGet<double>()) return *d;
    WrongKind(index, "a number");
  }

  // Script numbers to 32 or 64 bits: truncated toward zero; NaN, infinities
  // and values past the range fail rather than wrap into something else.
  template <class I>
  static I IntegerOf(const Vessa::Boxed& v, std::size_t index, std::string_view expected) {
    const double d = std::trunc(NumberOf(v, index, expected));
    // The upper bound as a power of two: max() itself is not exact in a double.
    constexpr double upper = -static_cast<double>(std::numeric_limits<I>::min());
    if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) && d < upper)) {
      throw Vessa::OverflowException("argument " + std::to_string(index) + " is out of the range of " +
                                     std::string(expected));
    }
    return static_cast<I>(d);
  }
};

// The argument kinds every catalogue reads alike. A catalogue's own Arg<T>
// derives from this and adds its other kinds as specializations.
template <class T, const char* Catalogue>
struct BasicArg;

template <const char* Catalogue>
struct BasicArg<Vessa::FunctionContextPtr, Catalogue> {
  static constexpr std::string_view Name = "ctx";
  static Vessa::FunctionContextPtr Read(const Vessa::Boxed& v, std::size_t i) {
    if (v.IsNull()) return nullptr;
    if (auto ctx = v.TryGetRef<Vessa::FunctionContext>()) return ctx;
    Values<Catalogue>::WrongKind(i, "a call context");
  }
};
template <const char* Catalogue>
struct BasicArg<bool, Catalogue> {
  static constexpr std::string_view Name = "bool";
  static bool Read(const Vessa::Boxed& v, std::size_t i) {
    if (v.IsNull()) return false;
    if (const bool* b = v.TryGet<bool>()) return *b;
    Values<Catalogue>::WrongKind(i, "a boolean");
  }
};
template <const char* Catalogue>
struct BasicArg<std::int32_t, Catalogue> {
  static constexpr std::string_view Name = "int";
  static std::int32_t Read(const Vessa::Boxed& v, std::size_t i) {
    return Values<Catalogue>::template IntegerOf<std::int32_t>(v, i, "int");
  }
};
template <const char* Catalogue>
struct BasicArg<std::int64_t, Catalogue> {
  static constexpr std::string_view Name = "long";
  static std::int64_t Read(const Vessa::Boxed& v, std::size_t i) {
    return Values<Catalogue>::template IntegerOf<std::int64_t>(v, i, "long");
  }
};
template <const char* Catalogue>
struct BasicArg<float, Catalogue> {
  static constexpr std::string_view Name = "float";
  static float Read(const Vessa::Boxed& v, std::size_t i) {
    const double d = Values<Catalogue>::NumberOf(v, i, "a number");
    // Past the float range a double becomes an infinity, as the script's
    // own arithmetic would show it, instead of an undefined conversion.
    constexpr double max = std::numeric_limits<float>::max();
    if (d > max) return std::numeric_limits<float>::infinity();
    if (d < -max) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
  }
};
template <const char* Catalogue>
struct BasicArg<Vessa::NullableString, Catalogue> {
  static constexpr std::string_view Name = "string";
  static Vessa::NullableString Read(const Vessa::Boxed& v, std::size_t i) {
    if (v.IsNull()) return std::nullopt;
    if (const std::string* s = v.TryGet<std::string>()) return *s;
    Values<Catalogue>::WrongKind(i, "a string");
  }
};

// A script array of texts. A null array reads as empty; `IsNull` tells it
// apart for a function that refuses it.
struct StringArray {
  bool IsNull = true;
  std::vector<Vessa::NullableString> Items;
};
template <const char* Catalogue>
struct BasicArg<StringArray, Catalogue> {
  static constexpr std::string_view Name = "string[]";
  static StringArray Read(const Vessa::Boxed& v, std::size_t i) {
    StringArray out;
    if (v.IsNull()) return out;
    auto list = v.TryGetRef<Vessa::ObjectList>();
    if (!list) Values<Catalogue>::WrongKind(i, "an array of strings");
    out.IsNull = false;
    out.Items.reserve(list->Items.size());
    for (const Vessa::Boxed& item : list->Items)
      out.Items.push_back(BasicArg<Vessa::NullableString, Catalogue>::Read(item, i));
    return out;
  }
};

// Enumerations come as their numbers; a number outside the list passes on
// unchanged, for the receiver to decide.
template <class E, const char* N, const char* Catalogue>
struct EnumArg {
  static constexpr std::string_view Name = N;
  static E Read(const Vessa::Boxed& v, std::size_t i) {
    return static_cast<E>(Values<Catalogue>::template IntegerOf<std::int32_t>(v, i, N));
  }
};

// The results every catalogue writes alike; likewise derived from.
template <class T>
struct BasicResult;
template <>
struct BasicResult<void> {
  static constexpr std::string_view Name = "void";
};
template <>
struct BasicResult<bool> {
  static constexpr std::string_view Name = "bool";
  static Vessa::Boxed Write(bool v) { return v; }
};
template <>
struct BasicResult<std::int32_t> {
  static constexpr std::string_view Name = "int";
  static Vessa::Boxed Write(std::int32_t v) { return static_cast<double>(v); }
};
template <>
struct BasicResult<Vessa::NullableString> {
  static constexpr std::string_view Name = "string";
  static Vessa::Boxed Write(const Vessa::NullableString& v) { return v ? Vessa::Boxed(*v) : Vessa::Boxed(); }
};

// One script function: what it publishes and how it is called.
template <class Sig>
struct Row {
  Sig Signature;
  Vessa::Extensions::Js::HostFunction Call;
};

template <class Fn>
struct Traits;
template <class R, class... P>
struct Traits<R (*)(P...)> {
  using ResultType = R;
  using Params = std::tuple<std::decay_t<P>...>;
};

// An argument that cannot be read, with the function's script name in front:
// "`GuiFunction.SetX`: argument 1 must be a number".
template <class E>
[[noreturn]] void RethrowNamed(std::string_view function, const E& e) {
  throw E("`" + std::string(function) + "`: " + e.what());
}

template <template <class> class Arg, template <class> class Result, auto Fn, class R, class... P,
          std::size_t... I>
Vessa::Boxed Invoke(const Vessa::Extensions::Js::ScriptArgs& a, std::string_view function, std::tuple<P...>*,
                    std::index_sequence<I...>) {
  std::optional<std::tuple<P...>> read;
  try {
    // Braces read the arguments left to right, so the first wrong one is
    // the one reported.
    read.emplace(std::tuple<P...>{Arg<P>::Read(a[I], I)...});
  } catch (const Vessa::InvalidCastException& e) {
    RethrowNamed(function, e);
  } catch (const Vessa::OverflowException& e) {
    RethrowNamed(function, e);
  }
  std::tuple<P...>& args = *read;
  if constexpr (std::is_void_v<R>) {
    std::apply(Fn, std::move(args));
    return Vessa::Boxed();
  } else {
    return Result<R>::Write(std::apply(Fn, std::move(args)));
  }
}

template <template <class> class Arg, class... P>
std::string ParameterNames(std::tuple<P...>*) {
  std::string names;
  ((names += names.empty() ? "" : ", ", names += Arg<P>::Name), ...);
  return names;
}

// `catalogue` is the catalogue's script name, which the errors show.
template <class Sig, template <class> class Arg, template <class> class Result, auto Fn>
Row<Sig> Make(std::string_view catalogue, std::string_view name) {
  using T = Traits<decltype(Fn)>;
  using Params = typename T::Params;
  Row<Sig> row{
      {name, ParameterNames<Arg>(static_cast<Params*>(nullptr)), Result<typename T::ResultType>::Name}, nullptr};
  row.Call = [function = std::string(catalogue) + "." + std::string(name)](const Vessa::Extensions::Js::ScriptArgs& a) {
    return Invoke<Arg, Result, Fn, typename T::ResultType>(a, function, static_cast<Params*>(nullptr),
                                                           std::make_index_sequence<std::tuple_size_v<Params>>());
  };
  return row;
}

}  // namespace VavoviScripts::Functions::Binding
