#pragma once
// The texts of status names: the name of a value of the framework's
// StatusCodes, the game server's VavoviStatusCode, the account server's
// AccountStatusCode or BattlePhase, as a failed request's StatusCode carries
// it. The four enumerations are mapped once, in that order and each in
// ascending number; a name several of them declare keeps the last one
// ("None" is BattlePhase 0, "DataNotFound" VavoviStatusCode 16). Names match
// exactly, case included. Main thread only, like every caller.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/status_codes.h"
#include "framework/foundation/text.h"

namespace Vessa {
struct ErrorResult;
}

namespace Vavovi::Client {

class StatusCodeHelper {
public:
  StatusCodeHelper() = delete;

  // The client text key of a framework status: eleven have keys of their own
  // ("ClientText.StatusCodes_UnLogin" for NotLoggedIn); every other value
  // its bare name, an undeclared number its digits.
  static std::string GetKey(Vessa::StatusCodes status);
  // Fills the maps the first time; does nothing later.
  static void Initialize();
  // The value the name stands for, with its enumeration (an EnumBox value);
  // null for no name or an unmapped one.
  static Vessa::Boxed GetEnumObject(const Vessa::NullableString& code);
  // The text key of the name; null for no name or an unmapped one.
  static Vessa::NullableString GetKey(const Vessa::NullableString& code);
  // TextHelper::GetText of that key: the bare "miss-text:" without one.
  static std::string GetText(const Vessa::NullableString& code);
  // The status in words for a log line, never a marker: the text and the
  // name ("Please sign in (NotLoggedIn)") where the configuration has a
  // text, else the name and the key that has none ("TimeOut (no text for
  // \"TimeOut\")"), and "no status" or "unknown status \"x\"" where no
  // name maps.
  static std::string GetLogText(const Vessa::NullableString& code);
  // A failed request's line for the log: what failed, its status in words
  // (GetLogText) and the error's own message, if any; never a text marker,
  // never empty. A null error reads as "no status".
  static std::string GetFailureLogLine(std::string_view what, const std::shared_ptr<Vessa::ErrorResult>& error);
};

}  // namespace Vavovi::Client
