#pragma once
// The board script catalogue: the battle functions that level and tutorial
// scripts call by name, as static members of the type
// "VavoviScripts.Functions.GameFunction" (GetType in any controller). The
// environment registration of the controller module is the scripts' route.
//
// Names, parameter order and parameter types are what the game's scripts
// are written against: never rename one, misspellings included
// (HighlightMoveAera).
//
// Calling convention: the script call context comes first and is never
// read; the board is asked of its service at every call, and without one an
// action does nothing and a query answers false, 0, null, -1, an empty array
// or (-1, -1). GetPlayingLevelKey, IsInTutorial, LastEnterLevelIs, the two
// "last level" queries and PlaySound need no board. Chance comes only from
// the board's seeded generator, so a replay draws what the game drew.
//
// Script values: numbers become int, float or enumeration values (one
// outside its list passes on unchanged); a script array of texts a string
// array; a position is [u, v], the text "u,v" (what a position inside an
// array of positions arrives as) or a position object; null or undefined
// is a null string, an empty array or (0, 0). A value of the wrong kind
// fails the call with an invalid-cast error, which reaches the script.
// Positions go back to the script as [u, v], arrays of them as [[u, v], ...].
//
// Main thread only.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "client/entry/scripts/function_signature.h"
#include "framework/foundation/type.h"

namespace Vessa::Extensions::Js {
class JsType;
}

namespace VavoviScripts::Functions {

class GameFunction final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  GameFunction() = delete;

  static constexpr std::string_view FullName = "VavoviScripts.Functions.GameFunction";

  // One function of the table: its name, its parameter types in order
  // ("ctx" for the context, then bool, int, float, string, string[],
  // UVPosition, UVPosition[] or an enumeration's short name) and its result
  // type ("void", bool, int, string, UVPosition, UVPosition[]).
  using Signature = FunctionSignature;
  // In table order.
  static std::span<const Signature> Signatures();

  // The script type with every function; made once.
  static const std::shared_ptr<Vessa::Extensions::Js::JsType>& ScriptType();
};

}  // namespace VavoviScripts::Functions
