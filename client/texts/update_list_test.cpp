// The update list: safe and checked indexing, marks, lazy walks over the
// live list, and the reuse of child views on a redraw.
#include "client/texts/update_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/texts/math_helper.h"
#include "framework/foundation/errors.h"

namespace Vavovi::Client {
namespace {

using Views = UpdateList<std::shared_ptr<std::string>, bool>;

// Runs the walk to its end and copies the names out, so a comparison sees the marks as they are at
// this call. Items are dereferenced, so the list must hold no null.
std::vector<std::string> Names(const Vessa::Collections::Enumerable<std::shared_ptr<std::string>>& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(*item);
  return out;
}

// Each call makes a new object, and views compare by pointer: two views of the same name are
// different values.
std::shared_ptr<std::string> View(const char* name) { return std::make_shared<std::string>(name); }

TEST(UpdateList, MarksAndWalks) {
  const auto a = View("a"), b = View("b"), c = View("c");
  // Without a state argument each item gets TState{}, which is false for bool, so all three start
  // unmarked.
  Views list(std::vector{a, b, c});
  EXPECT_EQ(list.MarkAndGetItemSafe(-1, true), nullptr);
  EXPECT_EQ(list.MarkAndGetItemSafe(3, true), nullptr);
  EXPECT_EQ(list.GetItemSafe(3), nullptr);
  EXPECT_EQ(list.MarkAndGetItemSafe(1, true), b);
  EXPECT_EQ(Names(list.GetItems(false)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Names(list.GetItems(true)), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Names(list.Items()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_THROW(list[3], Vessa::ArgumentOutOfRangeException);
  EXPECT_THROW(list[-1], Vessa::ArgumentOutOfRangeException);
  // A bool selects the overload that removes by mark. It drops a and c, and b moves from index 1
  // to index 0.
  EXPECT_EQ(list.RemoveAll(false), 2);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], b);

  Views twice;
  twice.Add(a);
  twice.Add(a);
  twice.Add(c, true);
  // Duplicates are kept as separate items, and removal by value takes them all, whatever their
  // marks.
  EXPECT_EQ(twice.RemoveAll(a), 2);
  EXPECT_EQ(twice.Count(), 1);
}

TEST(UpdateList, WalksAreLazyAndFailWhenTheListChanges) {
  Views list(std::vector{View("a"), View("b"), View("c")});
  const auto unmarked = list.GetItems(false);
  // A mark made during the walk is seen when the walk reaches the item.
  std::vector<std::string> seen;
  // At a (index 0) the body marks index 1, so the walk finds b marked when it gets there, skips it
  // and goes on to c.
  for (const auto& item : unmarked) {
    seen.push_back(*item);
    if (*item == "a") list.MarkAndGetItemSafe(1, true);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "c"}));
  // Adding during a walk fails it at its next step.
  EXPECT_THROW(
      {
        for (const auto& item : list.Items()) {
          (void)item;
          // The first item is still delivered and d is added; the exception comes when the loop
          // asks for the second item.
          list.Add(View("d"));
        }
      },
      Vessa::InvalidOperationException);
}

TEST(UpdateList, RedrawReusesChildrenAndDropsTheRest) {
  struct Case {
    int Before, After, Reused, Made, Dropped;
  };
  // Going from 4 children to 2 marks indexes 0 and 1 and leaves two to drop. Going from 2 to 4
  // finds nothing at indexes 2 and 3, so two must be made.
  for (const Case& c : {Case{4, 2, 2, 0, 2}, Case{2, 4, 2, 2, 0}, Case{0, 1, 0, 1, 0}}) {
    std::vector<std::shared_ptr<std::string>> children;
    for (int i = 0; i < c.Before; ++i) children.push_back(View(("old" + std::to_string(i)).c_str()));
    Views reuse(children, false);
    int reused = 0, made = 0;
    // A null answer means there is no old child at this index; the conditional picks which counter
    // to raise.
    for (int i = 0; i < c.After; ++i) (reuse.MarkAndGetItemSafe(i, true) ? reused : made)++;
    EXPECT_EQ(reused, c.Reused);
    EXPECT_EQ(made, c.Made);
    EXPECT_EQ(static_cast<int>(Names(reuse.GetItems(false)).size()), c.Dropped);
  }
}

TEST(MathHelper, InterpolationTrimsOnlyWhenAsked) {
  // Rate 1.5 from 10 to 20 gives 10 + 1.5 * 10 = 25, which trimming cuts to the end value 20.
  EXPECT_EQ(MathHelper::InterpolateTrim(1.5f, 10, 20), 20.0f);
  EXPECT_EQ(MathHelper::Interpolate(1.5f, 10, 20), 25.0f);
  EXPECT_EQ(MathHelper::InterpolateTrim(-1.0f, 10, 20), 10.0f);
  // Here the rate is derived first: 5 lies halfway between 0 and 10, which gives 150 between 100
  // and 200.
  EXPECT_EQ(MathHelper::Interpolate(0, 10, 5, 100, 200), 150.0f);
  EXPECT_EQ(MathHelper::InterpolateTrim(0, 10, 15, 100, 200), 200.0f);
  using V = Engine::Vector3;
  EXPECT_EQ(MathHelper::Interpolate(0.5f, V{0, 0, 0}, V{2, 4, 6}), (V{1, 2, 3}));
  // The rates are 0.5, 2 and -0.5; trimmed to 0.5, 1 and 0 and scaled by 2 they give 1, 2 and 0.
  EXPECT_EQ(MathHelper::InterpolateTrim(V{0, 0, 0}, V{10, 10, 10}, V{5, 20, -5}, V{0, 0, 0}, V{2, 2, 2}), (V{1, 2, 0}))
      << "a rate per component";
  EXPECT_EQ(MathHelper::Add(V{1, 2, 3}, Engine::Vector2{1, 1}), (V{2, 3, 3}));
  EXPECT_EQ(MathHelper::Add(V{1, 2, 3}, 1, 1, 1), (V{2, 3, 4}));
  EXPECT_EQ(MathHelper::AddZ(V{1, 2, 3}, 1), (V{1, 2, 4}));
  EXPECT_EQ(MathHelper::Multiply(V{1, 2, 3}, V{2, 2, 2}), (V{2, 4, 6}));
}

}  // namespace
}  // namespace Vavovi::Client
