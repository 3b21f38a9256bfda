#pragma once
// The board catalogue's binding, shared by its two source files: how script
// values become the parameters of one typed C++ function per script
// function, how its result goes back, and how each row publishes its
// signature from the same parameter list. Not for other users.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/entry/scripts/game_function.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/js_interpreter.h"
#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/text.h"
#include "framework/types/object_type.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"

namespace VavoviScripts::Functions::GameBinding {

using Vessa::Boxed;
using Vessa::FunctionContextPtr;
using Vessa::NullableString;
using Vessa::Extensions::Js::ScriptArgs;

// A script array of texts; null counts as empty.
struct StringArray {
  std::vector<NullableString> Items;
};

// A cell as scripts pass it: U the column, V the row.
struct Cell {
  std::int32_t U = 0;
  std::int32_t V = 0;
  bool operator==(const Cell&) const = default;
};
using CellArray = std::vector<Cell>;

[[noreturn]] inline void WrongKind(std::size_t index, std::string_view expected) {
  throw Vessa::InvalidCastException("Argument " + std::to_string(index) + " of a board function must be " +
                                    std::string(expected) + ".");
}

// A number argument; null or a missing argument is 0.
inline double NumberOf(const Boxed& v, std::size_t index, std::string_view expected) {
  if (v.IsNull()) return 0;
  if (const double* d = v.TryGet<double>()) return *d;
  WrongKind(index, expected);
}

// Script numbers to 32 bits: truncated toward zero; NaN, infinities and
// values past the range fail rather than wrap into something else.
inline std::int32_t IntOf(const Boxed& v, std::size_t index, std::string_view expected) {
  const double d = std::trunc(NumberOf(v, index, expected));
  constexpr double upper = 2147483648.0;
  if (!(d >= -upper && d < upper)) {
    throw Vessa::OverflowException("Argument " + std::to_string(index) + " of a board function is out of the range of " +
                                   std::string(expected) + ".");
  }
  return static_cast<std::int32_t>(d);
}

// "u,v" with optional blanks; false for anything else.
inline bool ParseCell(std::string_view text, Cell& out) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view parts[2] = {trim(text.substr(0, comma)), trim(text.substr(comma + 1))};
  std::int32_t values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const char* first = parts[i].data();
    const char* last = first + parts[i].size();
    auto [end, ec] = std::from_chars(first, last, values[i]);
    if (ec != std::errc() || end != last || parts[i].empty()) return false;
  }
  out = {values[0], values[1]};
  return true;
}

template <class T>
struct Arg;

template <>
struct Arg<FunctionContextPtr> {
  static constexpr std::string_view Name = "ctx";
  static FunctionContextPtr Read(const Boxed& v, std::size_t i) {
    if (v.IsNull()) return nullptr;
    if (auto ctx = v.TryGetRef<Vessa::FunctionContext>()) return ctx;
    WrongKind(i, "a call context");
  }
};
template <>
struct Arg<bool> {
  static constexpr std::string_view Name = "bool";
  static bool Read(const Boxed& v, std::size_t i) {
    if (v.IsNull()) return false;
    if (const bool* b = v.TryGet<bool>()) return *b;
    WrongKind(i, "a boolean");
  }
};
template <>
struct Arg<std::int32_t> {
  static constexpr std::string_view Name = "int";
  static std::int32_t Read(const Boxed& v, std::size_t i) { return IntOf(v, i, "int"); }
};
template <>
struct Arg<float> {
  static constexpr std::string_view Name = "float";
  static float Read(const Boxed& v, std::size_t i) {
    const double d = NumberOf(v, i, "a number");
    // Past the float range a double becomes an infinity, as the script's
    // own arithmetic would show it, instead of an undefined conversion.
    constexpr double max = std::numeric_limits<float>::max();
    if (d > max) return std::numeric_limits<float>::infinity();
    if (d < -max) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);
  }
};
template <>
struct Arg<NullableString> {
  static constexpr std::string_view Name = "string";
  static NullableString Read(const Boxed& v, std::size_t i) {
    if (v.IsNull()) return std::nullopt;
    if (const std::string* s = v.TryGet<std::string>()) return *s;
    WrongKind(i, "a string");
  }
};
template <>
struct Arg<StringArray> {
  static constexpr std::string_view Name = "string[]";
  static StringArray Read(const Boxed& v, std::size_t i) {
    StringArray out;
    if (v.IsNull()) return out;
    auto list = v.TryGetRef<Vessa::ObjectList>();
    if (!list) WrongKind(i, "an array of strings");
    out.Items.reserve(list->Items.size());
    for (const Boxed& item : list->Items) out.Items.push_back(Arg<NullableString>::Read(item, i));
    return out;
  }
};
template <>
struct Arg<Cell> {
  static constexpr std::string_view Name = "UVPosition";
  static Cell Read(const Boxed& v, std::size_t i) {
    if (v.IsNull()) return {};
    if (auto pos = v.TryGetRef<Vavovi::Functions::UVPosition>()) return {pos->U, pos->V};
    Cell cell;
    if (const std::string* s = v.TryGet<std::string>()) {
      if (ParseCell(*s, cell)) return cell;
      WrongKind(i, "a position [u, v]");
    }
    auto list = v.TryGetRef<Vessa::ObjectList>();
    if (!list || list->Items.size() != 2) WrongKind(i, "a position [u, v]");
    return {IntOf(list->Items[0], i, "int"), IntOf(list->Items[1], i, "int")};
  }
};
template <>
struct Arg<CellArray> {
  static constexpr std::string_view Name = "UVPosition[]";
  static CellArray Read(const Boxed& v, std::size_t i) {
    CellArray out;
    if (v.IsNull()) return out;
    auto list = v.TryGetRef<Vessa::ObjectList>();
    if (!list) WrongKind(i, "an array of positions");
    out.reserve(list->Items.size());
    for (const Boxed& item : list->Items) {
      if (item.IsNull()) WrongKind(i, "an array of positions");
      out.push_back(Arg<Cell>::Read(item, i));
    }
    return out;
  }
};

// Enumerations come as their numbers; a number outside the list passes on
// unchanged, for the receiver to decide.
template <class E, const char* N>
struct EnumArg {
  static constexpr std::string_view Name = N;
  static E Read(const Boxed& v, std::size_t i) { return static_cast<E>(IntOf(v, i, N)); }
};
inline constexpr char kPlayerSides[] = "PlayerSides";
inline constexpr char kPieceFindOptions[] = "PieceFindOptions";
inline constexpr char kFingerDir[] = "FingerDir";
template <>
struct Arg<Vavovi::Model::PlayerSides> : EnumArg<Vavovi::Model::PlayerSides, kPlayerSides> {};
template <>
struct Arg<Vavovi::Model::PieceFindOptions> : EnumArg<Vavovi::Model::PieceFindOptions, kPieceFindOptions> {};
template <>
struct Arg<Vavovi::Functions::FingerDir> : EnumArg<Vavovi::Functions::FingerDir, kFingerDir> {};

template <class T>
struct Result;
template <>
struct Result<void> {
  static constexpr std::string_view Name = "void";
};
template <>
struct Result<bool> {
  static constexpr std::string_view Name = "bool";
  static Boxed Write(bool v) { return v; }
};
template <>
struct Result<std::int32_t> {
  static constexpr std::string_view Name = "int";
  static Boxed Write(std::int32_t v) { return static_cast<double>(v); }
};
template <>
struct Result<NullableString> {
  static constexpr std::string_view Name = "string";
  static Boxed Write(const NullableString& v) { return v ? Boxed(*v) : Boxed(); }
};
template <>
struct Result<Cell> {
  static constexpr std::string_view Name = "UVPosition";
  static Boxed Write(const Cell& c) {
    return Boxed(std::make_shared<Vessa::ObjectList>(
        nullptr, std::vector<Boxed>{static_cast<double>(c.U), static_cast<double>(c.V)}));
  }
};
template <>
struct Result<CellArray> {
  static constexpr std::string_view Name = "UVPosition[]";
  static Boxed Write(const CellArray& cells) {
    std::vector<Boxed> items;
    items.reserve(cells.size());
    for (const Cell& c : cells) items.push_back(Result<Cell>::Write(c));
    return Boxed(std::make_shared<Vessa::ObjectList>(nullptr, std::move(items)));
  }
};

struct Row {
  GameFunction::Signature Signature;
  Vessa::Extensions::Js::HostFunction Call;
};

template <class Fn>
struct Traits;
template <class R, class... P>
struct Traits<R (*)(P...)> {
  using ResultType = R;
  using Params = std::tuple<std::decay_t<P>...>;
};

template <auto Fn, class R, class... P, std::size_t... I>
Boxed Invoke(const ScriptArgs& a, std::tuple<P...>*, std::index_sequence<I...>) {
  // Braces read the arguments left to right, so the first wrong one is the
  // one reported.
  std::tuple<P...> args{Arg<P>::Read(a[I], I)...};
  if constexpr (std::is_void_v<R>) {
    std::apply(Fn, std::move(args));
    return Boxed();
  } else {
    return Result<R>::Write(std::apply(Fn, std::move(args)));
  }
}

template <class... P>
std::string ParameterNames(std::tuple<P...>*) {
  std::string names;
  ((names += names.empty() ? "" : ", ", names += Arg<P>::Name), ...);
  return names;
}

template <auto Fn>
Row Make(std::string_view name) {
  using T = Traits<decltype(Fn)>;
  using Params = typename T::Params;
  Row row{{name, ParameterNames(static_cast<Params*>(nullptr)), Result<typename T::ResultType>::Name}, nullptr};
  row.Call = [](const ScriptArgs& a) {
    return Invoke<Fn, typename T::ResultType>(a, static_cast<Params*>(nullptr),
                                              std::make_index_sequence<std::tuple_size_v<Params>>());
  };
  return row;
}

using Ctx = const FunctionContextPtr&;
using Str = const NullableString&;

// The board's state, screen, step and goal functions, and its piece, pet
// and stick functions, in the catalogue's order.
void AddBoardRows(std::vector<Row>& rows);
void AddPieceRows(std::vector<Row>& rows);

}  // namespace VavoviScripts::Functions::GameBinding
