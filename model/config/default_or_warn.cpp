/*
 * Writes the warning behind DefaultOrWarn outside the template, so that readers of a configuration
 * need not include the logger.
 */
#include "model/config/default_or_warn.h"

#include <string>

#include "framework/foundation/logs.h"

namespace Vavovi::Model {

// fallback ends the message unchanged, so it should read as a clause after the semicolon.
void ReportMissingConfiguration(const Vessa::Type& type, std::string_view fallback) {
  Vessa::Logs::LogWarning(Vessa::Boxed("The configuration data has no \"" + std::string(type.FullName()) +
                                       "\" record; " + std::string(fallback)));
}

}  // namespace Vavovi::Model
