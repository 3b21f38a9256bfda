/*
 * Checks that recycled contexts come back empty and in last-in, first-out order, that every Get
 * overload gives the same result from a fresh and a reused context, and that null is refused.
 */
#include "framework/types/function_context_pool.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"

namespace Vessa {
namespace {

TEST(FunctionContextPoolTest, RecycledContextComesBackCleared) {
  FunctionContextPool pool;
  auto outer = std::make_shared<FunctionContext>(NullableString("outer"));
  // Every member and one argument are filled, so that each reset in Recycle has something to
  // clear.
  auto c = pool.Get(outer, "key", Boxed(std::int32_t{7}));
  c->SetArgument("a", Boxed(std::int32_t{1}));
  pool.Recycle(c);

  auto again = pool.Get();
  // The same address proves reuse; without it the checks below would also pass on a newly
  // allocated context.
  EXPECT_EQ(again.get(), c.get());
  EXPECT_FALSE(again->EventKey().has_value());
  EXPECT_TRUE(again->Value().IsNull());
  EXPECT_EQ(again->Inner(), nullptr);
  EXPECT_TRUE(again->GetArgument("a").IsNull());
  EXPECT_EQ(pool.Count(), 0u);
}

TEST(FunctionContextPoolTest, LastRecycledIsHandedOutFirst) {
  FunctionContextPool pool;
  auto a = pool.Get();
  auto b = pool.Get();
  pool.Recycle(a);
  pool.Recycle(b);
  // The context returned here is not recycled, so the next Get reaches the one beneath it.
  EXPECT_EQ(pool.Get().get(), b.get());
  EXPECT_EQ(pool.Get().get(), a.get());
}

TEST(FunctionContextPoolTest, EachOverloadSetsOnlyItsMembers) {
  FunctionContextPool pool;
  auto inner = std::make_shared<FunctionContext>();
  // Fresh and recycled contexts must come out alike.
  for (int round = 0; round < 2; ++round) {
    // In the first round the pool is empty and all five contexts are new. In the second, this call
    // gets the context recycled last, which had held inner, "e" and 3, so the null checks below
    // test the clearing.
    auto k = pool.Get(NullableString("k"));
    EXPECT_EQ(k->EventKey(), "k");
    EXPECT_TRUE(k->Value().IsNull());
    EXPECT_EQ(k->Inner(), nullptr);
    auto kv = pool.Get(NullableString("k"), Boxed(true));
    EXPECT_EQ(kv->Value(), Boxed(true));
    auto i = pool.Get(inner);
    EXPECT_EQ(i->Inner(), inner);
    EXPECT_FALSE(i->EventKey().has_value());
    auto ik = pool.Get(inner, NullableString("e"));
    EXPECT_EQ(ik->Inner(), inner);
    EXPECT_EQ(ik->EventKey(), "e");
    EXPECT_TRUE(ik->Value().IsNull());
    auto ikv = pool.Get(inner, NullableString("e"), Boxed(std::int32_t{3}));
    EXPECT_EQ(ikv->Value(), Boxed(std::int32_t{3}));
    for (auto& c : {k, kv, i, ik, ikv}) pool.Recycle(c);
  }
}

TEST(FunctionContextPoolTest, RecycleOfNullIsRefused) {
  FunctionContextPool pool;
  try {
    pool.Recycle(nullptr);
    // Reached only when Recycle did not throw; FAIL then ends the test at once.
    FAIL();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "context");
  }
  EXPECT_EQ(pool.Count(), 0u);
}

}  // namespace
}  // namespace Vessa
