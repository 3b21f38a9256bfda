#pragma once
// The evaluator of binding expressions ("@..." values of the declarative
// bindings). Two forms, chosen by what the bound property needs:
//
//  - Number (muparser): arithmetic, comparisons, && || !, the ternary ?:,
//    the constants true (1) and false (0), and the host functions with text
//    arguments in double quotes: get("Path") (the tree value as a number:
//    numbers as they are, a bool as 1 or 0, anything else 0) and
//    getBool("Path", default). The result is a number; "active" and
//    "enabled" read a result other than 0 as true.
//  - Value (our own evaluator): literals (numbers, 'text' or "text", true,
//    false, null), get(path) answering the tree value as it is,
//    getBool(path, default), + (text when either side is text, else
//    numbers), - * / %, comparisons, && || !, ?:, and parentheses. The
//    result is any value; "text" uses this form.
//
// Host functions are set and removed by name. Interpret runs a text once;
// Compile parses it once into a callable. Errors are ExpressionExceptions.
//
// Threads: main thread only.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"

namespace Vessa::Extensions::Tessel {

class ExpressionException : public Exception {
public:
  using Exception::Exception;
};

enum class ExpressionKind { Number, Value };

class ExpressionEngine {
public:
  using Function = std::function<Boxed(std::span<const Boxed> args)>;
  using Compiled = std::function<Boxed()>;

  ExpressionEngine();
  void SetFunction(const std::string& name, Function function);
  void RemoveFunction(const std::string& name);

  Boxed Interpret(std::string_view text, ExpressionKind kind);
  Compiled Compile(std::string_view text, ExpressionKind kind);

  struct State;

private:
  std::shared_ptr<State> state_;
};

}  // namespace Vessa::Extensions::Tessel
