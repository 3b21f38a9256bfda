// The level list's grid model: where rows lie, how items fill and move
// between cells, and misuse refused without a change.
#include "client/ui/pages/card_pages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "framework/foundation/errors.h"

namespace Vavovi::CardPages {
namespace {

// Holds no cells, so a cast to the container type gives null; the tests use it where a row must
// take up a place without holding items.
struct CardPagesTitleRow final : CardPageRow {};

std::vector<std::shared_ptr<CardPageItem>> CardPagesMakeItems(int n) {
  std::vector<std::shared_ptr<CardPageItem>> out;
  for (int i = 0; i < n; ++i) out.push_back(std::make_shared<CardPageItem>());
  return out;
}

// Null for a title row as well as for an index outside the list, so a test dereferences the result
// only where it has put a cell row.
std::shared_ptr<CardPageRowContainer> CardPagesContainer(const CardPageList& list, int v) {
  return std::dynamic_pointer_cast<CardPageRowContainer>(list.GetRow(v));
}

TEST(CardPageListTest, RowsAtPositionsOfTheLevelList) {
  const CardPageList list(4, 100.0f, 250.0f);
  struct Case {
    float y;
    int v;
  };
  // The row is (250 - y) / 100 with the fraction cut off: y 150.5 gives 0.995 and row 0, y 150
  // gives exactly 1. The cut goes toward zero, so y 300 gives -0.5 and still row 0, while y 351
  // gives -1.01 and row -1. The two huge values and the NaN take the early returns in GetV,
  // because converting them to int would be undefined.
  for (const Case c : {Case{250.0f, 0}, Case{150.0f, 1}, Case{150.5f, 0}, Case{300.0f, 0}, Case{351.0f, -1},
                       Case{-750.0f, 10}, Case{1e30f, -1000000000}, Case{-1e30f, 1000000000},
                       Case{std::numeric_limits<float>::quiet_NaN(), 0}})
    EXPECT_EQ(list.GetV(c.y), c.v) << "y " << c.y;
  EXPECT_FLOAT_EQ(list.GetY(2), 50.0f);
  // y 120 gives 1.3, so row 1, and that row starts at 250 - 100 = 150.
  EXPECT_FLOAT_EQ(list.GetSnapY(120.0f), 150.0f);
  EXPECT_EQ(list.GetRowAt(351.0f), nullptr);
  // y 250 does give row 0, but with a count of 0 even index 0 is out of range.
  EXPECT_FALSE(list.IsInListAt(250.0f)) << "an empty list holds no row";
}

TEST(CardPageListTest, NineItemsFillTwoRowsAndStartAThird) {
  CardPageList list(4, 100.0f, 250.0f);
  auto items = CardPagesMakeItems(9);
  // With four cells a row, item i lands in row i / 4, cell i % 4: item 5 in row 1, cell 1, and
  // item 8 alone in row 2, cell 0.
  for (auto& item : items) list.AutoAppend(item);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(items[8]->U(), 0);
  EXPECT_EQ(items[8]->V(), 2);
  EXPECT_EQ(items[5]->U(), 1);
  EXPECT_EQ(items[5]->V(), 1);
  EXPECT_EQ(items[8]->Row(), CardPagesContainer(list, 2));
  // MaxY reckons with one row more than the list holds: 250 + 100 * (3 + 1) = 650.
  EXPECT_FLOAT_EQ(list.MaxY(), 650.0f);
  EXPECT_EQ(list.AllItems(), items);
}

TEST(CardPageListTest, AnItemAfterATitleStartsANewRowEvenWithFreeCellsAbove) {
  CardPageList list(4, 100.0f, 250.0f);
  auto items = CardPagesMakeItems(2);
  list.AutoAppend(items[0]);
  auto title = std::make_shared<CardPagesTitleRow>();
  list.AddRow(title);
  // The last row is now a title, so the item opens row 2 instead of going back to the three free
  // cells of row 0.
  list.AutoAppend(items[1]);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(title->V(), 1);
  EXPECT_EQ(items[1]->V(), 2);
  EXPECT_EQ(items[1]->U(), 0);
  EXPECT_EQ(CardPagesContainer(list, 0)->AllItems().size(), 1u) << "the first row keeps its free cells";
}

TEST(CardPageListTest, MovingRowsBetweenListsRelinksAndReindexesThem) {
  for (const bool revert : {false, true}) {
    CardPageList from(4, 100.0f, 250.0f);
    // Two cells a row against the source's four, so a move has to resize the rows as well as
    // renumber them.
    CardPageList to(2, 100.0f, 250.0f);
    auto items = CardPagesMakeItems(12);
    for (auto& item : items) from.AutoAppend(item);
    // A copy, since Rows() returns a reference to the list's own vector, which the move empties.
    std::vector<std::shared_ptr<CardPageRow>> rows = from.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The title takes place 0, so the moved rows must become 1 to 3 and cannot pass by keeping
    // their old 0 to 2.
    to.AddRow(std::make_shared<CardPagesTitleRow>());
    if (revert)
      to.MoveRevertFrom(from);
    else
      to.MoveFrom(from);
    EXPECT_EQ(from.Count(), 0);
    ASSERT_EQ(to.Count(), 4);
    for (int i = 0; i < 3; ++i) {
      // Reverted, the source's last row comes first: place 1 holds rows[2] and place 3 holds
      // rows[0], which is why items[0] ends in row 3 below.
      const auto& row = rows[static_cast<std::size_t>(revert ? 2 - i : i)];
      EXPECT_EQ(to[i + 1], row) << "revert " << revert << " place " << i + 1;
      EXPECT_EQ(row->V(), i + 1);
      EXPECT_EQ(row->List(), &to);
    }
    // The target's two cells a row: the tail cells let their items go.
    const auto first = std::dynamic_pointer_cast<CardPageRowContainer>(rows[0]);
    EXPECT_EQ(first->Length(), 2);
    EXPECT_EQ(items[0]->V(), revert ? 3 : 1);
    EXPECT_EQ(items[3]->Row(), nullptr);
  }
}

TEST(CardPageListTest, ClearUnlinksRowsWhichKeepTheirItems) {
  auto list = std::make_unique<CardPageList>(4, 100.0f, 250.0f);
  auto items = CardPagesMakeItems(5);
  for (auto& item : items) list->AutoAppend(item);
  // Sharing ownership keeps the row alive past Clear. It is the second row, holding just the fifth
  // item.
  auto row = list->Rows()[1];
  list->Clear();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(row->List(), nullptr);
  EXPECT_EQ(row->V(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<CardPageRowContainer>(row)->AllItems().size(), 1u);
  // A cleared row can join another list, and a dying list leaves no row a
  // link to it.
  CardPageList other(4, 100.0f, 250.0f);
  // AddRow refuses a row that still belongs to a list, so this works only because Clear has set
  // the row's link to null.
  other.AddRow(row);
  auto kept = std::make_shared<CardPagesTitleRow>();
  list->AddRow(kept);
  list.reset();
  EXPECT_EQ(kept->List(), nullptr);
}

TEST(CardPageRowContainerTest, CellWritesMoveItemsAndSetTheNextAdd) {
  CardPageList list(4, 100.0f, 250.0f);
  auto a = std::make_shared<CardPageRowContainer>();
  auto b = std::make_shared<CardPageRowContainer>();
  list.AddRow(a);
  list.AddRow(b);
  auto items = CardPagesMakeItems(5);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(a->Add(items[static_cast<std::size_t>(i)]));

  b->Set(2, items[1]);  // moves from row a, cell 1
  EXPECT_EQ((*a)[1], nullptr);
  EXPECT_EQ(a->NextIndex(), 3) << "the row it left keeps its place";
  EXPECT_EQ(items[1]->V(), 1);
  EXPECT_EQ(items[1]->U(), 2);
  EXPECT_EQ(items[1]->Row(), b);
  // The next index is still 3 although cell 1 is empty: Add goes on from the index and does not
  // look for gaps, so this fills the last cell.
  EXPECT_TRUE(a->Add(items[3]));
  EXPECT_EQ((*a)[3], items[3]);
  EXPECT_FALSE(a->Add(items[4])) << "the row is full";

  // Writing cell 1 pulls the next index back from 4 to 2, even though cell 2 is still taken by
  // items[2].
  a->Set(1, items[4]);
  EXPECT_EQ(a->NextIndex(), 2);
  a->Set(1, items[0]);  // replaces items[4], moves items[0] from cell 0
  EXPECT_EQ(items[4]->Row(), nullptr);
  EXPECT_EQ((*a)[0], nullptr);
  EXPECT_EQ((*a)[1], items[0]);

  a->Clear();
  EXPECT_EQ(a->NextIndex(), 0);
  EXPECT_EQ(items[0]->Row(), a) << "a cleared cell leaves the item its old place";
  b->Set(0, items[0]);  // the stale place is not a cell to empty
  EXPECT_EQ((*b)[0], items[0]);
  EXPECT_EQ((*b)[2], items[1]);
}

TEST(CardPageListTest, MisuseIsRefusedAndChangesNothing) {
  EXPECT_THROW(CardPageList(0, 100.0f, 0.0f), Vessa::ArgumentException);
  EXPECT_THROW(CardPageList(4, 0.0f, 0.0f), Vessa::ArgumentException);
  EXPECT_THROW(CardPageList(4, -1.0f, 0.0f), Vessa::ArgumentException);
  CardPageList list(4, 100.0f, 250.0f);
  CardPageList other(4, 100.0f, 250.0f);
  auto item = std::make_shared<CardPageItem>();
  list.AutoAppend(item);
  EXPECT_THROW(list.AddRow(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(list.AutoAppend(nullptr), Vessa::ArgumentNullException);
  // The row still belongs to the first list, and a row can be in one list at a time.
  EXPECT_THROW(other.AddRow(list.Rows()[0]), Vessa::ArgumentException);
  const auto row = CardPagesContainer(list, 0);
  EXPECT_THROW(row->Set(4, item), Vessa::ArgumentException);
  EXPECT_THROW(row->Set(-1, item), Vessa::ArgumentException);
  EXPECT_THROW((void)(*row)[4], Vessa::ArgumentException);
  EXPECT_THROW(row->Add(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW((void)list[1], Vessa::ArgumentException);
  // Checked after all the refusals together: the row was not taken over, its link still names the
  // first list, and neither the bad cell indexes nor the null Add moved its next index from 1.
  EXPECT_EQ(other.Count(), 0);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(row->List(), &list);
  EXPECT_EQ(row->NextIndex(), 1);
  // Unlike operator[], GetRow answers an index outside the list with null instead of an exception.
  EXPECT_EQ(list.GetRow(-1), nullptr);
}

}  // namespace
}  // namespace Vavovi::CardPages
