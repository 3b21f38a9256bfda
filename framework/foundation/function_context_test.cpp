/*
 * Exercises contexts alone and in a chain of three: construction, argument lookup and removal, the
 * text form, and resetting for reuse. Chains are built from shared_ptr contexts, since each
 * context shares ownership of its inner one, while the innermost reader can live on the stack.
 */
#include "framework/foundation/function_context.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

TEST(FunctionContextTest, ConstructorsSetKeyValueAndInner) {
  auto outer = std::make_shared<FunctionContext>();
  EXPECT_EQ(outer->EventKey(), std::nullopt);
  EXPECT_TRUE(outer->Value().IsNull());
  EXPECT_EQ(outer->Inner(), nullptr);

  FunctionContext keyed("Tick", std::int32_t{3});
  EXPECT_EQ(keyed.EventKey(), "Tick");
  EXPECT_EQ(keyed.Value(), Boxed(std::int32_t{3}));

  FunctionContext chained(outer, "Update");
  EXPECT_EQ(chained.Inner(), outer);
  EXPECT_EQ(chained.EventKey(), "Update");

  try {
    // The typed empty pointer selects the chaining constructor, the one that rejects a null inner.
    FunctionContext orphan(std::shared_ptr<FunctionContext>(), "Update");
    FAIL() << "expected an absent-argument error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "inner");
  }
}

TEST(FunctionContextTest, ArgumentsShowThroughFromInnerContextsAndRemovalIsLocal) {
  auto outermost = std::make_shared<FunctionContext>();
  auto middle = std::make_shared<FunctionContext>(outermost);
  FunctionContext ctx(middle, "Event");
  outermost->SetArgument("x", "from outermost");
  // The lookup passes through two contexts without any arguments, ctx and middle, before it finds
  // the value.
  EXPECT_EQ(ctx.GetArgument("x"), Boxed("from outermost"));

  ctx.SetArgument("x", "own");
  EXPECT_EQ(ctx.GetArgument("x"), Boxed("own"));
  ctx.SetArgument("x", "replaced");
  EXPECT_EQ(ctx.GetArgument("x"), Boxed("replaced"));

  ctx.SetArgument("x", nullptr);  // removes only ctx's own entry
  // With ctx's entry gone the outer value shows again, so removal uncovers a name and does not
  // blank it.
  EXPECT_EQ(ctx.GetArgument("x"), Boxed("from outermost"));
  EXPECT_EQ(outermost->GetArgument("x"), Boxed("from outermost"));
  // Removing a name that was never stored must not raise an error.
  ctx.SetArgument("never set", nullptr);

  EXPECT_TRUE(ctx.GetArgument("y").IsNull());
  EXPECT_TRUE(ctx.GetArgument("").IsNull());
  // Names are exact and case-sensitive.
  EXPECT_TRUE(ctx.GetArgument("X").IsNull());
}

TEST(FunctionContextTest, AnEmptyArgumentIdIsRefused) {
  FunctionContext ctx;
  try {
    ctx.SetArgument("", 1.0);
    FAIL() << "expected an absent-argument error";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "id");
  }
}

TEST(FunctionContextTest, TextFormNamesTheEventKey) {
  struct Case {
    NullableString Key;
    const char* Text;
  };
  const Case cases[] = {
      {std::nullopt, "FunctionContext"},
      {"", "FunctionContext"},
      {"Tick", "FunctionContext:Tick"},
  };
  // An empty event key prints like an absent one, without a trailing colon.
  for (const auto& c : cases) EXPECT_EQ(FunctionContext(c.Key).ToString(), c.Text);
}

TEST(FunctionContextTest, ReuseClearsArgumentsAndResetsMembers) {
  auto inner = std::make_shared<FunctionContext>();
  FunctionContext ctx(inner, "A", 1.5);
  ctx.SetArgument("k", true);
  ctx.ClearArguments();
  // Unlike the constructor, the setter accepts null, which unchains the context.
  ctx.SetInner(nullptr);
  ctx.SetValue(nullptr);
  ctx.SetEventKey(std::nullopt);
  // Only ctx ever held "k", so a null here shows that its own arguments were dropped.
  EXPECT_TRUE(ctx.GetArgument("k").IsNull());
  EXPECT_EQ(ctx.Inner(), nullptr);
  EXPECT_EQ(ctx.ToString(), "FunctionContext");
}

}  // namespace
}  // namespace Vessa
