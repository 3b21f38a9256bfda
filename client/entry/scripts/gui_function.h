#pragma once
// The GUI script catalogue: the screen functions that tutorial, menu and
// level scripts call by name, as static members of the type
// "VavoviScripts.Functions.GuiFunction" (GetType in any controller).
//
// Names, parameter order and parameter types are what the game's scripts
// are written against: never rename one, misspellings included
// (UnLockButton, PressMenuDiamonOpenHotpot, GetIsTriggeringDialogSequance,
// SetManualSkilkSettingEnabled, RestoreButtonStateByClass1).
//
// Calling convention: the script call context comes first (all but
// TrimPrefix); targets are looked up at every call and a missing one makes
// the call do nothing or answer false, 0, null or (0, 0, 0); nothing waits;
// ids and classes lose a leading "RezId." or "RezClass.". Script values:
// numbers become int, long, float or enumeration values (an enumeration
// value outside its list passes on unchanged), a script array a string
// array, null or undefined a null string; a value of the wrong kind fails
// the call with an invalid-cast error, which reaches the script.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "client/entry/scripts/function_signature.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"

namespace Engine {
class Preferences;
}
namespace Vessa::Extensions::Js {
class JsType;
}

namespace VavoviScripts::Functions {

class GuiFunction final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  GuiFunction() = delete;

  static constexpr std::string_view FullName = "VavoviScripts.Functions.GuiFunction";

  // One function of the table: its name, its parameter types in order
  // ("ctx" for the context, then bool, int, long, float, string, string[],
  // Vector3 or an enumeration's short name) and its result type ("void",
  // bool, int, string, Vector3).
  using Signature = FunctionSignature;
  // In table order.
  static std::span<const Signature> Signatures();

  // The script type with every function; made once.
  static const std::shared_ptr<Vessa::Extensions::Js::JsType>& ScriptType();

  // `str` without a leading `prefix`; null stays null.
  static Vessa::NullableString TrimPrefix(const Vessa::NullableString& str, const Vessa::NullableString& prefix);

  // The hint-finger mark of the hotpot hints: -1 when no hint finger shows.
  // It lives for the process.
  static std::int32_t FingerIndex();
  // The hotpot whose end of cooking a script waits for; the cooking slots
  // read it. Set by ListenHotpotCanChest, never cleared.
  static const Vessa::NullableString& ListenningHotpot();

  // Where the once-only analytics marks ("stat_" + name) are kept (not
  // owned). Null: the program's preferences (AppPrefs) keep them; with none
  // there either, nothing is remembered and every event is sent.
  static void SetPreferences(Engine::Preferences* preferences);
};

}  // namespace VavoviScripts::Functions
