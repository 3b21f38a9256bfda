/*
 * Compiles expression texts into callables, in two forms that share one table of host functions.
 * The number form goes through muparser, which reaches only get and getBool; the value form goes
 * through a recursive descent parser whose tree Evaluate walks, and it can call a host function of
 * any name. Compiled expressions share ownership of the table, so they may outlive the engine and
 * they see functions set or removed later. Parse errors of both forms surface as
 * ExpressionException.
 */
#include "framework/engine/expression_engine.h"

#include <muParser.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace Vessa::Extensions::Tessel {

struct ExpressionEngine::State {
  std::map<std::string, Function, std::less<>> Functions;
};

namespace {

// Null, texts and other kinds count as 0, so in the value form "5" - 2 gives -2: a text is never
// parsed as a number.
double AsNumber(const Boxed& v) {
  if (const auto* d = v.TryGet<double>()) return *d;
  if (const auto* b = v.TryGet<bool>()) return *b ? 1 : 0;
  if (const auto* f = v.TryGet<float>()) return *f;
  if (const auto* i = v.TryGet<std::int32_t>()) return *i;
  if (const auto* l = v.TryGet<std::int64_t>()) return static_cast<double>(*l);
  if (const auto* u = v.TryGet<std::uint32_t>()) return *u;
  return 0;
}

// A bool is left out on purpose of the rules for ==: true == 1 is compared as two boxed values,
// not as 1 and 1.
bool IsNumber(const Boxed& v) {
  return v.TryGet<double>() || v.TryGet<float>() || v.TryGet<std::int32_t>() || v.TryGet<std::int64_t>() ||
         v.TryGet<std::uint32_t>();
}

// Null, false, zero and the empty text are false and everything else is true, including the text
// "0".
bool Truthy(const Boxed& v) {
  if (v.IsNull()) return false;
  if (const auto* b = v.TryGet<bool>()) return *b;
  if (IsNumber(v)) return AsNumber(v) != 0;
  if (const auto* s = v.TryGet<std::string>()) return !s->empty();
  return true;
}

std::string Text(const Boxed& v) {
  if (v.IsNull()) return {};
  if (const auto* s = v.TryGet<std::string>()) return *s;
  if (const auto* d = v.TryGet<double>()) {
    // Whole doubles print without a fraction, so "n" + 3 gives n3. The bounds also keep the cast
    // within the range of long long; infinities, NaN and larger values take the debug form.
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15) return std::to_string(static_cast<long long>(*d));
  }
  return v.ToDebugString();
}

// ---- the numeric form (muparser) ----------------------------------------------

// muparser's text-argument callbacks carry no user data: the state being
// evaluated is set around each evaluation (main thread only).
thread_local ExpressionEngine::State* g_current = nullptr;

// The lookup happens on each evaluation, so a function replaced after the compile is the one that
// runs.
Boxed Call(const char* name, std::span<const Boxed> args) {
  if (!g_current) throw ExpressionException("no expression is being evaluated");
  auto it = g_current->Functions.find(name);
  if (it == g_current->Functions.end()) throw ExpressionException(std::string("unknown function ") + name);
  return it->second(args);
}

double MuGet(const char* path) {
  const Boxed arg{std::string(path ? path : "")};
  return AsNumber(Call("get", {&arg, 1}));
}

double MuGetBool(const char* path, double fallback) {
  // muparser knows only numbers, so the fallback arrives as 0 or 1 and is turned back into a bool
  // for the host function.
  const Boxed args[] = {Boxed(std::string(path ? path : "")), Boxed(fallback != 0)};
  return Truthy(Call("getBool", args)) ? 1 : 0;
}

// Restores the previous state and does not just clear it, so a host function may evaluate another
// expression in the middle of this one. The destructor does it also when the evaluation throws.
class Scope {
public:
  explicit Scope(ExpressionEngine::State* s) : previous_(g_current) { g_current = s; }
  ~Scope() { g_current = previous_; }

private:
  ExpressionEngine::State* previous_;
};

double MuNot(double v) { return v == 0 ? 1 : 0; }

// A numeric parser with the host functions, the constants and `!` (muparser
// has no logical not of its own). muparser refuses texts past its length
// limit, so no text can make it nest deeply.
std::shared_ptr<mu::Parser> NumberParser(std::string_view text) {
  auto parser = std::make_shared<mu::Parser>();
  // Not optimised: get("...") has a constant argument but not a constant value.
  parser->DefineFun("get", &MuGet, false);
  parser->DefineFun("getBool", &MuGetBool, false);
  parser->DefineInfixOprt("!", &MuNot);
  parser->DefineConst("true", 1);
  parser->DefineConst("false", 0);
  parser->SetExpr(std::string(text));
  return parser;
}

// The trial evaluation really calls the host functions, so those the expression reaches must be
// registered before the compile, and their side effects happen once here.
ExpressionEngine::Compiled CompileNumber(std::shared_ptr<ExpressionEngine::State> state, std::string_view text) {
  std::shared_ptr<mu::Parser> parser;
  try {
    parser = NumberParser(text);
    Scope scope(state.get());
    (void)parser->Eval();  // parses now, so a bad text fails the compile
  } catch (const mu::Parser::exception_type& e) {
    throw ExpressionException(e.GetMsg());
  }
  // The callable owns the parser, and copies of it share that one parser.
  return [state, parser]() -> Boxed {
    Scope scope(state.get());
    try {
      return Boxed(static_cast<double>(parser->Eval()));
    } catch (const mu::Parser::exception_type& e) {
      throw ExpressionException(e.GetMsg());
    }
  };
}

// ---- the value form (our own) ----------------------------------------------------

// Runs of one precedence level (a + b - c, a && b && c, a ? b : c ? d : e)
// are one node with many children, folded in a loop: a long run costs no
// depth, in the parser, the evaluator or the tree's destruction. Depth comes
// only from nesting (parentheses, calls, unary operators, a ?: inside a ?:),
// which the parser refuses past kMaxNesting levels.
constexpr int kMaxNesting = 200;

struct Node {
  // Chain: Kids[0] Ops[0] Kids[1] Ops[1] ... Kids[n]. Choose: Kids holds
  // condition, value pairs and then the value when no condition holds.
  enum class Kind { Literal, Call, Unary, Chain, Choose } K = Kind::Literal;
  Boxed Value;
  std::string Op;  // function name or unary operator
  std::vector<std::string> Ops;
  std::vector<std::unique_ptr<Node>> Kids;
};

// One method per precedence level, loosest first: Ternary, Or, And, Compare, Add, Mul, Unary,
// Primary. Each reads its operands through the next tighter level, and p_ is the first byte not
// yet read.
class Parser {
public:
  explicit Parser(std::string_view text) : s_(text) {}
  std::unique_ptr<Node> Parse() {
    auto n = Ternary();
    Skip();
    // Text left over after a full expression is an error: "1 2" fails at position 3, counted from
    // 1.
    if (p_ != s_.size()) Fail("unexpected '" + std::string(1, s_[p_]) + "'");
    return n;
  }

private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw ExpressionException(what + " at position " + std::to_string(p_ + 1));
  }
  void Skip() {
    while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
  }
  // Skips spaces even when the token does not match. It compares bare prefixes, so where one
  // operator begins another the caller must try the longer one first.
  bool Eat(std::string_view tok) {
    Skip();
    if (s_.substr(p_, tok.size()) == tok) {
      p_ += tok.size();
      return true;
    }
    return false;
  }
  // One more level of nesting while `parse` runs.
  template <class F>
  std::unique_ptr<Node> Nested(F parse) {
    // Each operand passes through Unary and costs a level, so a plain 1 uses one and each pair of
    // parentheses adds one: 199 pairs around it fit, 200 are refused. A throw leaves the counter
    // raised, which does not matter because a Parser reads one text.
    if (++depth_ > kMaxNesting) Fail("expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
    auto n = parse();
    --depth_;
    return n;
  }
  // A run of `next` joined by the operators of `ops` (tried in order).
  template <class Next>
  std::unique_ptr<Node> Chain(std::initializer_list<const char*> ops, Next next) {
    auto first = (this->*next)();
    std::unique_ptr<Node> chain;
    for (;;) {
      const char* found = nullptr;
      for (const char* op : ops)
        if (Eat(op)) {
          found = op;
          break;
        }
      if (!found) break;
      // The node is made at the first operator, so a lone operand is returned without a wrapper.
      // For 10 - 2 - 3 the children are 10, 2 and 3.
      if (!chain) {
        chain = std::make_unique<Node>();
        chain->K = Node::Kind::Chain;
        chain->Kids.push_back(std::move(first));
      }
      chain->Ops.emplace_back(found);
      chain->Kids.push_back((this->*next)());
    }
    return chain ? std::move(chain) : std::move(first);
  }
  std::unique_ptr<Node> Ternary() {
    auto cond = Or();
    if (!Eat("?")) return cond;
    auto choose = std::make_unique<Node>();
    choose->K = Node::Kind::Choose;
    // a ? 1 : b ? 2 : 3 becomes one node with the children a, 1, b, 2, 3. Only the value after ?
    // is parsed as a nested level.
    for (;;) {
      choose->Kids.push_back(std::move(cond));
      choose->Kids.push_back(Nested([this] { return Ternary(); }));
      if (!Eat(":")) Fail("':' expected");
      // c1 ? v1 : c2 ? v2 : ... stays in this node.
      cond = Or();
      if (!Eat("?")) break;
    }
    choose->Kids.push_back(std::move(cond));
    return choose;
  }
  std::unique_ptr<Node> Or() { return Chain({"||"}, &Parser::And); }
  std::unique_ptr<Node> And() { return Chain({"&&"}, &Parser::Compare); }
  std::unique_ptr<Node> Compare() {
    auto l = Add();
    // The two-character operators come first, or < would match the start of <=. There is no loop:
    // in 1 < 2 < 3 the second < stays unread and Parse refuses the text.
    for (const char* op : {"==", "!=", "<=", ">=", "<", ">"})
      if (Eat(op)) {
        auto n = std::make_unique<Node>();
        n->K = Node::Kind::Chain;
        n->Ops.emplace_back(op);
        n->Kids.push_back(std::move(l));
        n->Kids.push_back(Add());
        return n;
      }
    return l;
  }
  std::unique_ptr<Node> Add() { return Chain({"+", "-"}, &Parser::Mul); }
  std::unique_ptr<Node> Mul() { return Chain({"*", "/", "%"}, &Parser::Unary); }
  std::unique_ptr<Node> Unary() {
    // The sign binds tighter than any binary operator, and signs may repeat: --1 is 1. Each one
    // adds a nesting level, so a long run of them is refused as well.
    return Nested([this]() -> std::unique_ptr<Node> {
      for (const char* op : {"!", "-"})
        if (Eat(op)) {
          auto n = std::make_unique<Node>();
          n->K = Node::Kind::Unary;
          n->Op = op;
          n->Kids.push_back(Unary());
          return n;
        }
      return Primary();
    });
  }
  std::unique_ptr<Node> Primary() {
    Skip();
    if (p_ >= s_.size()) Fail("value expected");
    const char c = s_[p_];
    auto lit = std::make_unique<Node>();
    if (c == '(') {
      ++p_;
      auto n = Ternary();
      if (!Eat(")")) Fail("')' expected");
      return n;
    }
    if (c == '\'' || c == '"') {
      ++p_;
      std::string text;
      while (p_ < s_.size() && s_[p_] != c) {
        // A backslash takes the next character as it stands, which allows a quote inside a text;
        // \n gives the letter n, not a line break.
        if (s_[p_] == '\\' && p_ + 1 < s_.size()) ++p_;
        text += s_[p_++];
      }
      if (p_ >= s_.size()) Fail("unterminated text");
      ++p_;
      lit->Value = text;
      return lit;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const std::size_t start = p_;
      while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.')) ++p_;
      const std::string num(s_.substr(start, p_ - start));
      char* end = nullptr;
      const double d = std::strtod(num.c_str(), &end);
      // The loop above takes any run of digits and dots, and strtod must use all of it: 1.2.3
      // stops after 1.2 and is refused, as is a single dot. Exponents are not read, so 1e5 fails
      // at the e.
      if (end != num.c_str() + num.size()) Fail("bad number");
      lit->Value = d;
      return lit;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = p_;
      while (p_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[p_])) || s_[p_] == '_')) ++p_;
      const std::string name(s_.substr(start, p_ - start));
      if (name == "true") lit->Value = true;
      else if (name == "false") lit->Value = false;
      else if (name == "null") lit->Value = nullptr;
      else {
        // There are no variables: apart from true, false and null, a name must be a call.
        if (!Eat("(")) Fail("'(' expected after " + name);
        auto call = std::make_unique<Node>();
        call->K = Node::Kind::Call;
        call->Op = name;
        if (!Eat(")")) {
          do call->Kids.push_back(Ternary());
          while (Eat(","));
          if (!Eat(")")) Fail("')' expected");
        }
        return call;
      }
      return lit;
    }
    Fail("unexpected '" + std::string(1, c) + "'");
  }

  std::string_view s_;
  std::size_t p_ = 0;
  int depth_ = 0;
};

Boxed Apply(const std::string& op, const Boxed& a, const Boxed& b) {
  if (op == "+") {
    // One text operand makes + a join. Runs fold from the left, so 1 + 2 + "a" gives 3a while "a"
    // + 1 + 2 gives a12.
    if (a.TryGet<std::string>() || b.TryGet<std::string>()) return Text(a) + Text(b);
    return AsNumber(a) + AsNumber(b);
  }
  if (op == "==" || op == "!=") {
    // Numbers of different types compare by value, so an int 1 from a host function equals the
    // literal 1, which is a double.
    bool eq = (IsNumber(a) && IsNumber(b)) ? AsNumber(a) == AsNumber(b) : a == b;
    return op == "==" ? eq : !eq;
  }
  const double x = AsNumber(a), y = AsNumber(b);
  if (op == "-") return x - y;
  if (op == "*") return x * y;
  if (op == "/") return x / y;
  // The result takes the sign of the left operand: -7 % 3 is -1.
  if (op == "%") return std::fmod(x, y);
  if (op == "<") return x < y;
  if (op == ">") return x > y;
  if (op == "<=") return x <= y;
  // Only >= can be left, since the parser emits no other operators.
  return x >= y;
}

Boxed Evaluate(const Node& n, const ExpressionEngine::State& st) {
  switch (n.K) {
    case Node::Kind::Literal: return n.Value;
    case Node::Kind::Call: {
      // Looked up before the arguments are evaluated, so an unknown function throws without
      // running them. The parser does not check names, so such a text still compiles.
      auto it = st.Functions.find(n.Op);
      if (it == st.Functions.end()) throw ExpressionException("unknown function " + n.Op);
      std::vector<Boxed> args;
      for (const auto& k : n.Kids) args.push_back(Evaluate(*k, st));
      return it->second(args);
    }
    case Node::Kind::Unary: {
      const Boxed v = Evaluate(*n.Kids[0], st);
      if (n.Op == "!") return !Truthy(v);
      return -AsNumber(v);
    }
    case Node::Kind::Choose: {
      std::size_t i = 0;
      // Steps over condition and value pairs, and only the chosen value is evaluated. With five
      // children i ends at 4, the value for when no condition holds.
      for (; i + 1 < n.Kids.size(); i += 2)
        if (Truthy(Evaluate(*n.Kids[i], st))) return Evaluate(*n.Kids[i + 1], st);
      return Evaluate(*n.Kids[i], st);
    }
    case Node::Kind::Chain: {
      // && and || runs: the first deciding operand ends the run.
      if (n.Ops[0] == "&&" || n.Ops[0] == "||") {
        // Each precedence level has its own node, so a run never mixes && with || and Ops[0]
        // speaks for all of it. The result is a bool, not the deciding operand: 0 || "x" gives
        // true.
        const bool orRun = n.Ops[0] == "||";
        for (const auto& k : n.Kids)
          if (Truthy(Evaluate(*k, st)) == orRun) return orRun;
        return !orRun;
      }
      Boxed acc = Evaluate(*n.Kids[0], st);
      for (std::size_t i = 0; i < n.Ops.size(); ++i) acc = Apply(n.Ops[i], acc, Evaluate(*n.Kids[i + 1], st));
      return acc;
    }
  }
  return nullptr;
}

// Syntax errors are thrown here, but no host function runs until the callable is called. The tree
// holds its own strings, so the text need not outlive this call.
ExpressionEngine::Compiled CompileValue(std::shared_ptr<ExpressionEngine::State> state, std::string_view text) {
  std::shared_ptr<const Node> tree = Parser(text).Parse();
  return [state, tree]() { return Evaluate(*tree, *state); };
}

}  // namespace

ExpressionEngine::ExpressionEngine() : state_(std::make_shared<State>()) {}

// Replaces a function of the same name, also for expressions compiled earlier, because they share
// this table.
void ExpressionEngine::SetFunction(const std::string& name, Function function) {
  if (name.empty()) throw ArgumentNullException("name");
  if (!function) throw ArgumentNullException("function");
  state_->Functions[name] = std::move(function);
}

void ExpressionEngine::RemoveFunction(const std::string& name) { state_->Functions.erase(name); }

ExpressionEngine::Compiled ExpressionEngine::Compile(std::string_view text, ExpressionKind kind) {
  return kind == ExpressionKind::Number ? CompileNumber(state_, text) : CompileValue(state_, text);
}

Boxed ExpressionEngine::Interpret(std::string_view text, ExpressionKind kind) {
  // A numeric Compile followed by a call would evaluate twice and run the host functions twice, so
  // the number form is parsed and evaluated directly below.
  if (kind == ExpressionKind::Value) return Compile(text, kind)();
  // The numeric compile already evaluates once.
  try {
    auto parser = NumberParser(text);
    Scope scope(state_.get());
    return Boxed(static_cast<double>(parser->Eval()));
  } catch (const mu::Parser::exception_type& e) {
    throw ExpressionException(e.GetMsg());
  }
}

}  // namespace Vessa::Extensions::Tessel
