/*
 * Checks the expression evaluator at its edges: very long texts, deep nesting, operands that must
 * be skipped, and logical not. The table tests for runs and for logical not send each text through
 * both Interpret and Compile, so the two ways in must agree. Host functions are small lambdas with
 * plain answers or a call counter, and each test makes its own engine, so no function leaks from
 * one test into another.
 */
#include "framework/engine/expression_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace Vessa::Extensions::Tessel {
namespace {

std::string Repeat(std::string_view part, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += part;
  return s;
}

// Regression: the value form recursed once per term: about 50,000 "+1"
// terms, or a long ?: chain, ran the stack out while parsing or evaluating.
TEST(ExpressionEngineValueForm, LongRunsOfOneLevelCostNoDepth) {
  // The two texts that crashed, evaluated once.
  constexpr int crashed = 50000;
  ExpressionEngine e;
  EXPECT_EQ(e.Interpret("1" + Repeat("+1", crashed), ExpressionKind::Value), Boxed(static_cast<double>(crashed + 1)));
  EXPECT_EQ(e.Interpret(Repeat("0 ? 'no' : ", crashed) + "'last'", ExpressionKind::Value), Boxed(std::string("last")));

  // Every kind of run, and precedence across levels, both ways in.
  constexpr int n = 2000;
  struct Case {
    std::string Text;
    Boxed Expected;
  };
  // By hand, 1 + 2 * 3 - 8 / 2 % 3 is 1 + 6 - (4 % 3) = 6, with / and % on one level taken left to
  // right. The 150 parentheses are under the limit of 200, so they must still parse.
  const Case cases[] = {
      {"100" + Repeat(" - 1", n), Boxed(100.0 - n)},
      {"2" + Repeat("*1", n), Boxed(2.0)},
      {"true" + Repeat(" && true", n), Boxed(true)},
      {"false" + Repeat(" || false", n) + " || 1", Boxed(true)},
      {Repeat("0 ? 'no' : ", n) + "1 ? 'yes' : 'no'", Boxed(std::string("yes"))},
      {"'a'" + Repeat(" + 'b'", 3) + " + 1", Boxed(std::string("abbb1"))},
      {"1 + 2 * 3 - 8 / 2 % 3", Boxed(6.0)},
      {"1 < 2 && 2 < 1 || 3 == 3", Boxed(true)},
      {"0 ? 1 : 2 ? 3 : 4", Boxed(3.0)},
      {"1 ? 0 ? 'a' : 'b' : 'c'", Boxed(std::string("b"))},
      {Repeat("(", 150) + "7" + Repeat(")", 150), Boxed(7.0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.Interpret(c.Text, ExpressionKind::Value), c.Expected) << c.Text.substr(0, 60);
    EXPECT_EQ(e.Compile(c.Text, ExpressionKind::Value)(), c.Expected) << c.Text.substr(0, 60);
  }
}

TEST(ExpressionEngineValueForm, NestingPastTheLimitIsRefused) {
  constexpr int n = 50000;
  // Each kind of nesting has its own text: parentheses, !, unary minus, call arguments and the
  // middle branch of ?:. The last text has 201 parentheses, just past the limit.
  const std::string cases[] = {
      Repeat("(", n) + "1" + Repeat(")", n),
      Repeat("!", n) + "1",
      Repeat("-", n) + "1",
      Repeat("f(", n) + "1" + Repeat(")", n),
      Repeat("1 ? ", n) + "1" + Repeat(" : 0", n),
      Repeat("(", 201) + "1" + Repeat(")", 201),
  };
  ExpressionEngine e;
  // Registered so that the "f(" text is refused for its depth and not for an unknown function.
  e.SetFunction("f", [](std::span<const Boxed> a) { return a.empty() ? Boxed() : a[0]; });
  for (const auto& text : cases) {
    try {
      e.Interpret(text, ExpressionKind::Value);
      ADD_FAILURE() << text.substr(0, 60) << " was not refused";
    } catch (const ExpressionException& ex) {
      // The message is checked too, since an ExpressionException for another reason would
      // otherwise pass.
      EXPECT_NE(std::string(ex.what()).find("nested more than 200 levels"), std::string::npos) << ex.what();
    }
  }
}

TEST(ExpressionEngineValueForm, AndOrRunsStopAtTheDecidingOperand) {
  ExpressionEngine e;
  int calls = 0;
  e.SetFunction("get", [&](std::span<const Boxed>) {
    ++calls;
    return Boxed(true);
  });
  // The results would be the same if get ran, so only the call count of 0 shows that it was
  // skipped.
  EXPECT_EQ(e.Interpret("true && false && get('x')", ExpressionKind::Value), Boxed(false));
  EXPECT_EQ(e.Interpret("false || true || get('x')", ExpressionKind::Value), Boxed(true));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.Interpret("true && get('x') && 1", ExpressionKind::Value), Boxed(true));
  EXPECT_EQ(calls, 1);
}

// Regression: "!" was documented for the numeric form, but muparser has no
// such operator and refused every text with it.
TEST(ExpressionEngineNumberForm, LogicalNot) {
  struct Case {
    const char* Text;
    double Expected;
  };
  // With the stubs below, !getBool("Flag", false) negates the default and gives 1, while
  // !get("On") negates true and gives 0. The last case makes sure that != is not split into a "!"
  // and a "=".
  const Case cases[] = {
      {"!0", 1},
      {"!5", 0},
      {"!(2 > 1)", 0},
      {"!getBool(\"Flag\", false)", 1},
      {"!get(\"On\")", 0},
      {"!0 && 1", 1},
      {"!1 || 0", 0},
      {"!0 ? 3 : 4", 3},
      {"2 * !0", 2},
      {"!(!7)", 1},
      {"1 != 0", 1},
  };
  ExpressionEngine e;
  e.SetFunction("get", [](std::span<const Boxed>) { return Boxed(true); });
  e.SetFunction("getBool", [](std::span<const Boxed> a) { return a[1]; });
  for (const auto& c : cases) {
    EXPECT_EQ(e.Interpret(c.Text, ExpressionKind::Number), Boxed(c.Expected)) << c.Text;
    EXPECT_EQ(e.Compile(c.Text, ExpressionKind::Number)(), Boxed(c.Expected)) << c.Text;
  }
}

// muparser refuses long texts itself: a huge one is an error, not a crash.
TEST(ExpressionEngineNumberForm, HugeTextsAreRefused) {
  ExpressionEngine e;
  for (const std::string& text :
       {"1" + Repeat("+1", 50000), Repeat("(", 50000) + "1" + Repeat(")", 50000), Repeat("0?1:", 50000) + "2"}) {
    EXPECT_THROW(e.Interpret(text, ExpressionKind::Number), ExpressionException);
    // Compile itself has to throw: the callable is not run here, so an error put off until the
    // call would fail the test.
    EXPECT_THROW(e.Compile(text, ExpressionKind::Number), ExpressionException);
  }
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
