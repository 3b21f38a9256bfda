/*
 * Turns script values into typed C++ parameters through Arg<T> and typed results back into script
 * values through Result<T>. Make hands both templates, together with the function itself, to the
 * shared Binding::Make, which yields one table row. Types without a specialisation here fall back
 * to the shared basic conversions; positions, position arrays and three enumerations get their
 * own. Input that cannot be read ends in Values::WrongKind, which carries the argument's index.
 */
#pragma once
// The board catalogue's binding, shared by its two source files: how script
// values become the parameters of one typed C++ function per script
// function, how its result goes back, and how each row publishes its
// signature from the same parameter list. Not for other users.
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/entry/scripts/function_binding.h"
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

using Binding::StringArray;

// A cell as scripts pass it: U the column, V the row.
struct Cell {
  // The zero defaults are relied on: a null position argument is read as an empty Cell, so it
  // becomes (0, 0).
  std::int32_t U = 0;
  std::int32_t V = 0;
  bool operator==(const Cell&) const = default;
};
using CellArray = std::vector<Cell>;

// A named array rather than a literal, because its address serves as a template argument and a
// string literal cannot be one.
inline constexpr char kCatalogue[] = "GameFunction";
using Values = Binding::Values<kCatalogue>;

// "u,v" with optional blanks; false for anything else.
inline bool ParseCell(std::string_view text, Cell& out) {
  // Strips the space character only. A tab stays in the part and makes the number parse fail.
  auto trim = [](std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  };
  // The split is at the first comma. For "1,2,3" the second part is "2,3", where parsing stops
  // early, so the text is refused.
  const auto comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view parts[2] = {trim(text.substr(0, comma)), trim(text.substr(comma + 1))};
  std::int32_t values[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const char* first = parts[i].data();
    const char* last = first + parts[i].size();
    auto [end, ec] = std::from_chars(first, last, values[i]);
    // The whole part must be one int32: "4x" leaves characters over and an overflowing number sets
    // ec. A minus sign is accepted, so "-3,9" gives (-3, 9); board limits are not tested here. out
    // is written only after both parts pass.
    if (ec != std::errc() || end != last || parts[i].empty()) return false;
  }
  out = {values[0], values[1]};
  return true;
}

template <class T>
struct Arg : Binding::BasicArg<T, kCatalogue> {};

template <>
struct Arg<Cell> {
  static constexpr std::string_view Name = "UVPosition";
  static Cell Read(const Boxed& v, std::size_t i) {
    if (v.IsNull()) return {};
    if (auto pos = v.TryGetRef<Vavovi::Functions::UVPosition>()) return {pos->U, pos->V};
    Cell cell;
    if (const std::string* s = v.TryGet<std::string>()) {
      if (ParseCell(*s, cell)) return cell;
      Values::WrongKind(i, "a position [u, v]");
    }
    auto list = v.TryGetRef<Vessa::ObjectList>();
    // WrongKind must not return, since list is dereferenced right below. [2, 3] passes; [2] and
    // [2, 3, 4] do not.
    if (!list || list->Items.size() != 2) Values::WrongKind(i, "a position [u, v]");
    return {Values::IntegerOf<std::int32_t>(list->Items[0], i, "int"),
            Values::IntegerOf<std::int32_t>(list->Items[1], i, "int")};
  }
};
template <>
struct Arg<CellArray> {
  static constexpr std::string_view Name = "UVPosition[]";
  static CellArray Read(const Boxed& v, std::size_t i) {
    CellArray out;
    if (v.IsNull()) return out;
    auto list = v.TryGetRef<Vessa::ObjectList>();
    if (!list) Values::WrongKind(i, "an array of positions");
    out.reserve(list->Items.size());
    for (const Boxed& item : list->Items) {
      // A null element is refused here, because the single-cell reader would quietly turn it into
      // (0, 0).
      if (item.IsNull()) Values::WrongKind(i, "an array of positions");
      // One array may mix [2, 3] and "4,5". The index passed on is the argument's, not the
      // element's.
      out.push_back(Arg<Cell>::Read(item, i));
    }
    return out;
  }
};

template <class E, const char* N>
using EnumArg = Binding::EnumArg<E, N, kCatalogue>;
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
struct Result : Binding::BasicResult<T> {};
template <>
struct Result<Cell> {
  static constexpr std::string_view Name = "UVPosition";
  static Boxed Write(const Cell& c) {
    // The coordinates are boxed as double, the form in which numbers are read back from a script
    // list.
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

using Row = Binding::Row<GameFunction::Signature>;

template <auto Fn>
Row Make(std::string_view name) {
  // Fn is a template argument, so the parameter types are taken from the function itself at
  // compile time.
  return Binding::Make<GameFunction::Signature, Arg, Result, Fn>(kCatalogue, name);
}

using Ctx = const FunctionContextPtr&;
using Str = const NullableString&;

// The board's state, screen, step and goal functions, and its piece, pet
// and stick functions, in the catalogue's order.
void AddBoardRows(std::vector<Row>& rows);
void AddPieceRows(std::vector<Row>& rows);

}  // namespace VavoviScripts::Functions::GameBinding
