#pragma once
// For readers of a singleton configuration that must not fail when the data
// lacks it: the Default, or null with a warning naming the type and what
// the reader falls back to.
#include <memory>
#include <string_view>

#include "framework/foundation/type.h"

namespace Vavovi::Model {

void ReportMissingConfiguration(const Vessa::Type& type, std::string_view fallback);

template <class Config>
std::shared_ptr<Config> DefaultOrWarn(std::string_view fallback) {
  auto config = Config::Default();
  if (!config) ReportMissingConfiguration(Vessa::TypeOf<Config>(), fallback);
  return config;
}

}  // namespace Vavovi::Model
