#pragma once
// What a script catalogue publishes of one function: its name, its
// parameter types in order, and its result type.
#include <string>
#include <string_view>

namespace VavoviScripts::Functions {

struct FunctionSignature {
  std::string_view Name;
  std::string Parameters;
  std::string_view Result;
};

}  // namespace VavoviScripts::Functions
