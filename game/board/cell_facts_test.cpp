// The board keeps each cell's query answers until something they are
// computed from changes. Every change below comes after the answers of the
// whole board were read (so every cell holds kept facts): the answers read
// afterwards must follow the change, and the kept facts must equal the live
// computations everywhere.
#include <functional>
#include <tuple>

#include "game/board/board_test_support.h"
#include "game/rules/game_config_info.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::PieceWrapType;

class CellFactsTest : public BoardTest {
protected:
  std::vector<std::int32_t> Answers(std::int32_t u, std::int32_t v) const { return Answers(*board, u, v); }
  // Every answer the board keeps for a cell, as the queries give them.
  static std::vector<std::int32_t> Answers(const DudodBoard& b, std::int32_t u, std::int32_t v) {
    return {b.GetIsInvincible(u, v), b.GetIsTarget(u, v),         b.GetIsFood(u, v),
            b.GetIsObstacle(u, v),   b.GetIsAnyObstacle(u, v),    b.GetIsLandscape(u, v),
            b.GetIsEmptyOrSimpleFood(u, v), b.GetIsLocked(u, v),  b.GetBlockPiece(u, v),
            b.GetIsBoss(u, v),       b.GetTotalStackCount(u, v),  b.GetIsInDefendArea(u, v),
            b.GetIsBesideObstacle(u, v), b.ContainsPiece(u, v)};
  }
  static void ReadAll(const DudodBoard& b) {
    for (std::int32_t u = -1; u <= 8; ++u)
      for (std::int32_t v = -1; v <= 8; ++v) Answers(b, u, v);
  }
  void ReadAll() { ReadAll(*board); }
  // A second board over its own view, its facts all read; the test's
  // board is left as it is.
  DudodBoard& Other() {
    other = std::make_unique<DudodBoard>(std::make_shared<FakeBoardView>());
    other->InitializeLayer();
    ReadAll(*other);
    return *other;
  }
  static void Set(DudodBoard& b, const PiecePtr& piece, std::int32_t u, std::int32_t v) {
    b.GetLayer(piece->Info().Layer)->SetPiece(u, v, piece, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
  }
  void TearDown() override {
    other.reset();
    BoardTest::TearDown();
  }
  // A little of everything: foods, a tower, a boss, a rock, locks, grass, a
  // stake and an attack-area half.
  void Layout() {
    const char* mains[] = {"Apple", "Bean", "Rock1", "Cherry", "SpecialTianGou", "Date", "Tower1", "SpecialStake"};
    for (std::int32_t u = 0; u < 8; ++u)
      for (std::int32_t v = 0; v < 8; ++v) {
        Put(mains[(u * 3 + v) % 8], u, v);
        if ((u + v) % 5 == 0) Put("Chain1", u, v);
        if ((u + v) % 7 == 3) Put("IronLock", u, v);
        if ((u * v) % 4 == 1) Put("Grass", u, v);
        if (v >= 4) Put("AttackArea", u, v);
      }
  }
  DudodPiece& Main(std::int32_t u, std::int32_t v) { return *board->LayerMain().GetPiece(u, v); }
  std::unique_ptr<DudodBoard> other;
};

struct Change {
  const char* Name;
  std::int32_t U, V;  // the cell whose answers must move
  std::function<void(DudodBoard&)> Apply;
};

TEST_F(CellFactsTest, KeptAnswersFollowEveryChangeOfWhatTheyAreMadeOf) {
  // Cells of the layout: (0,0) an Apple under a poppable lock, (0,1) a
  // Bean, (0,2) a rock, (0,4) a Cherry in the attack area, (1,0) a Cherry,
  // (1,1) the boss, (2,0) a tower, (2,1) a stake under a lock that cannot
  // pop. Each change names a cell whose answers it moves; the board's
  // writes age only the cells they feed, so the changes of a neighbour and
  // of a piece on its way between boards name a cell the write is not at.
  const Change changes[] = {
      {"a dark wrap makes the food invincible", 0, 1,
       [this](DudodBoard&) { Main(0, 1).SetWrap(PieceWrapType::Dark, false); }},
      {"ice makes the food an obstacle and takes one from its stack", 0, 1,
       [this](DudodBoard&) { Main(0, 1).SetWrap(PieceWrapType::Ice, false); }},
      {"hit points count in the stack", 2, 0, [this](DudodBoard&) { Main(2, 0).SetHp(7); }},
      {"a hit takes from the stack", 2, 0,
       [this](DudodBoard& b) { Main(2, 0).ReduceHp(b, 2); }},
      {"an upgrade adds to the stack", 2, 0, [this](DudodBoard& b) { Main(2, 0).Upgrade(b, 2); }},
      {"a power piece is no simple food", 0, 1, [this](DudodBoard&) { Main(0, 1).MakePowerPiece(); }},
      {"the power flag alone", 0, 1, [this](DudodBoard&) { Main(0, 1).SetIsPowerPiece(true); }},
      {"a dish is no simple food", 0, 1,
       [this](DudodBoard&) { Main(0, 1).MakeCompondDish_Hori(); }},
      {"a rainbow takes another row", 0, 1,
       [this](DudodBoard&) { Main(0, 1).MakeRainbowPiece(); }},
      {"a lock that cannot pop makes the cell invincible", 0, 1,
       [this](DudodBoard&) { Put("IronLock", 0, 1); }},
      {"the Up piece picked off", 0, 0, [](DudodBoard& b) { b.LayerUp().PickPiece(0, 0); }},
      {"the Main piece destroyed", 0, 2,
       [](DudodBoard& b) { b.DestroyPiece(b.LayerMain().GetPieceShared(0, 2)); }},
      {"a piece set over another", 0, 1, [this](DudodBoard&) { Put("Rock1", 0, 1); }},
      {"two pieces swapped", 0, 1,
       [](DudodBoard& b) { b.LayerMain().SwapPiece(0, 1, 0, 2, Engine::Ease::Linear, 0); }},
      {"a rock moved away leaves its neighbours", 0, 1,
       [](DudodBoard& b) {
         b.LayerMain().UnsafeMovePiece(b.LayerMain().GetPieceShared(0, 2), 7, 7, Engine::Ease::Linear, 0);
       }},
      {"a layer cleared", 0, 0, [](DudodBoard& b) { b.LayerMain().Clear(); }},
      {"an operating boss is no boss", 1, 1,
       [this](DudodBoard&) { Main(1, 1).IsOperating = true; }},
      {"a stake's behaviour blocks", 2, 1,
       [this](DudodBoard&) { Main(2, 1).GetLogic<StakeStandIn>()->Blocks = true; }},
      {"the attack-area key of the configuration", 0, 4,
       [](DudodBoard&) { Infos::GameConfigInfo::Default()->AttackAreaPiece = "Nothing"; }},
      {"a goal decides the targets", 0, 1,
       [](DudodBoard& b) {
         struct AllTargets final : ILevelGoal {
           bool IsTargetPiece(const DudodPiece&) const override { return true; }
           bool IsTargetPieceType(std::string_view, bool) const override { return true; }
           std::int32_t RestTargetCount() const override { return 1; }
         };
         b.LevelGoal = std::make_shared<AllTargets>();
       }},
      {"the layers made again", 0, 1, [](DudodBoard& b) { b.InitializeLayer(); }},
      {"ice on a neighbour puts the cell beside an obstacle", 0, 0,
       [this](DudodBoard&) { Main(0, 1).SetWrap(PieceWrapType::Ice, false); }},
      {"a rock set beside the cell", 0, 0, [this](DudodBoard&) { Put("Rock1", 1, 0); }},
      {"a rock beside the cell set, taken off and set again", 0, 0,
       [this](DudodBoard& b) {
         Put("Rock1", 1, 0);
         ReadAll();
         const PiecePtr rock = b.LayerMain().PickPiece(1, 0);
         ReadAll();
         Set(b, rock, 1, 0);
       }},
      {"a lock that cannot pop over the rock beside: no obstacle beside", 0, 1,
       [this](DudodBoard&) { Put("IronLock", 0, 2); }},
      {"a piece taken to another board, then iced there", 0, 1,
       [this](DudodBoard& b) {
         DudodBoard& to = Other();
         const PiecePtr bean = b.LayerMain().PickPiece(0, 1);
         Set(to, bean, 3, 3);
         ReadAll(to);
         bean->SetWrap(PieceWrapType::Ice, false);
         EXPECT_TRUE(to.GetIsObstacle(3, 3));
         EXPECT_TRUE(to.GetIsBesideObstacle(3, 2));
       }},
      {"a piece set on another board straight from this one leaves it", 0, 1,
       [this](DudodBoard& b) {
         DudodBoard& to = Other();
         const PiecePtr bean = b.LayerMain().GetPieceShared(0, 1);
         Set(to, bean, 3, 3);
         EXPECT_EQ(b.LayerMain().GetPiece(0, 1), nullptr);
         ReadAll(to);
         bean->SetWrap(PieceWrapType::Ice, false);
         EXPECT_TRUE(to.GetIsBesideObstacle(3, 2));
       }},
      {"a piece that outlived its board, written, then set here", 0, 1,
       [this](DudodBoard& b) {
         PiecePtr rock = Other().CreatePiece("Rock1");
         Set(*other, rock, 3, 3);
         ReadAll(*other);
         other.reset();
         rock->SetWrap(PieceWrapType::Ice, false);
         rock->SetHp(3);
         Set(b, rock, 0, 1);
       }},
  };
  const std::string attackKey = Infos::GameConfigInfo::Default()->AttackAreaPiece;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    Layout();
    ASSERT_EQ(Main(2, 1).TypeId(), "SpecialStake");
    ASSERT_EQ(Main(1, 1).TypeId(), "SpecialTianGou");
    ASSERT_EQ(Main(2, 0).TypeId(), "Tower1");
    ReadAll();
    const auto before = Answers(c.U, c.V);
    c.Apply(*board);
    EXPECT_EQ(board->CellFactsDiffer(), "");
    if (other) {
      EXPECT_EQ(other->CellFactsDiffer(), "") << "the other board";
    }
    EXPECT_NE(Answers(c.U, c.V), before) << "the change moves the cell's answers";
    Infos::GameConfigInfo::Default()->AttackAreaPiece = attackKey;
  }
}

TEST_F(CellFactsTest, NeighboursOfAChangedCellFollowIt) {
  Layout();
  ReadAll();
  // The Bean at (0,1) turns into an obstacle beside the Apple at (0,0) and
  // the boss at (1,1).
  EXPECT_FALSE(board->GetIsBesideObstacle(0, 0));
  EXPECT_FALSE(board->GetIsBesideObstacle(1, 1));
  board->LayerMain().GetPiece(0, 1)->SetWrap(PieceWrapType::Jam, false);
  EXPECT_EQ(board->CellFactsDiffer(), "");
  EXPECT_TRUE(board->GetIsBesideObstacle(0, 0));
  EXPECT_TRUE(board->GetIsBesideObstacle(1, 1));
}

TEST_F(CellFactsTest, BeforeTheLayersAndOutsideTheStorageEveryCellIsEmpty) {
  DudodBoard bare(view);
  for (auto [u, v] : {std::pair{0, 0}, {-1, 0}, {8, 7}}) {
    EXPECT_FALSE(bare.ContainsPiece(u, v));
    EXPECT_FALSE(bare.GetIsInDefendArea(u, v)) << "no layers: no area at all";
    EXPECT_FALSE(bare.GetIsTarget(u, v));
    EXPECT_EQ(bare.GetTotalStackCount(u, v), 0);
  }
  Layout();
  // Outside: no piece, an empty-or-simple-food cell in the defend area,
  // beside an obstacle when the cell inside is one ((0,2) holds a rock).
  for (auto [u, v, beside] : {std::tuple{-1, 0, 0}, {-1, 2, 1}, {0, -1, 0}, {8, 0, 0}, {0, 8, 0}}) {
    SCOPED_TRACE(std::to_string(u) + "," + std::to_string(v));
    EXPECT_EQ(Answers(u, v), (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, beside, 0}));
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
