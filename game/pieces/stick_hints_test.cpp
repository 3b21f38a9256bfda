/*
 * Exercises StickHintCollection on a fixture board that each test fills by hand, with a fake host
 * standing in for the view and the pet lists. A test places pieces on the board or the stick,
 * calls CalculateFood or CalculateTouch, and reads the hint lists back or calls ShowHints. The
 * host writes what it is asked to show into the fixture's call log, which the tests clear just
 * before the calls they check. Setup edits the global piece table, so it has to run before a test
 * creates its pieces. Rows count downward: row 7 is the bottom of a column and row 0 the top.
 */
#include "game/pieces/stick_hints.h"

#include <algorithm>
#include <map>
#include <utility>

#include "framework/foundation/errors.h"
#include "game/rules/rule_tables.h"
#include "testing/board/sides_fixture.h"

namespace Vavovi::Game::Testing {
namespace {

class FakeHintHost final : public IStickHintHost {
public:
  // The log is shared with the fixture, so host calls can be read through the same helpers as the
  // fixture's own.
  explicit FakeHintHost(std::shared_ptr<CallLog> log) : Log(std::move(log)) {}
  std::shared_ptr<CallLog> Log;
  bool SkillPanelOpen = false;
  // Pets feeding on a food, by side and key.
  std::map<std::pair<Model::PlayerSides, std::string>, std::int32_t> EnergyPets;

  std::int32_t GetEnergyMatchedPetCount(Model::PlayerSides side, const Infos::PieceInfo& food) const override {
    // Looked up with find because the method is const and operator[] would insert. A pair that was
    // not set counts as no pets, so a test that sets none gets no energy score.
    auto it = EnergyPets.find({side, food.Key});
    return it == EnergyPets.end() ? 0 : it->second;
  }
  // No cell reports a click piece, so the click positions in these tests come from floating food
  // alone.
  bool HasClickInteractionPiece(std::int32_t, std::int32_t) const override { return false; }
  bool IsSkillPanelOpen() const override { return SkillPanelOpen; }
  std::array<float, 2> GetPiecePositionCenter(std::int32_t u, std::int32_t v) const override {
    // Y falls as the row grows: cell (4,7) has its centre at (4.5, -7.5).
    return {static_cast<float>(u) + 0.5f, -static_cast<float>(v) - 0.5f};
  }
  void ShowFocusShort(DudodPiece& piece, float delay) override {
    // The delay is cut to three characters, not rounded: 0.2 prints as 0.200000 and is logged as
    // 0.2. A delay of 10 or more would lose its decimals.
    Log->Calls.push_back("ShowFocusShort(" + std::to_string(piece.U()) + "," + std::to_string(piece.V()) + "," +
                         std::to_string(delay).substr(0, 3) + ")");
  }
  void ShowStickHintIndicator(float x, float y) override {
    // Y keeps one character more than x to make room for the minus sign, so both show two decimals
    // while the whole part has one digit.
    Log->Calls.push_back("ShowStickHintIndicator(" + std::to_string(x).substr(0, 4) + "," +
                         std::to_string(y).substr(0, 5) + ")");
  }
};

class StickHintsTest : public SidesTest {
protected:
  void SetUp() override {
    // The base setup comes first: the lines below use its stick, log and board.
    SidesTest::SetUp();
    Stick().Initialize();
    Stick().StickSize = 8;
    // Tests load equal pieces onto the stick and expect them to stay there, up to three Apples in
    // a row.
    Stick().AutoMatchPop = false;
    host = std::make_unique<FakeHintHost>(log);
    hints = std::make_unique<StickHintCollection>(board.get(), host.get());
    // Pieces that react to the stick, made from sample rows (the tables are loaded afresh for each test).
    auto& pieces = Infos::PieceInfoManager::Global();
    // The edits go into the shared table's own rows, so pieces looked up by key afterwards carry
    // them. Rock1 is left alone and serves as the blocking piece of the cases.
    auto popper = pieces.GetInfo("Rock2", true);
    popper->IsBlockingStickUp = false;
    popper->StickTouchPop = true;
    auto exact = pieces.GetInfo("Rock3", true);
    exact->IsBlockingStickUp = false;
    exact->StickTouchPopExactly = true;
    pieces.GetInfo("Chain1", true)->StickTouchPop = true;
    pieces.GetInfo("IronLock", true)->IsBlockingStickUp = true;
  }
  void TearDown() override {
    // The collection keeps plain pointers to the board and the host, so it goes before the fixture
    // takes the board down.
    hints.reset();
    SidesTest::TearDown();
  }
  // Fills from row 7 upward: {"Apple", "Bean"} puts the Apple in row 7 and the Bean in row 6. A
  // list longer than eight would run past row 0.
  void Column(std::int32_t u, const std::vector<const char*>& bottomUp) {
    std::int32_t v = 7;
    for (const char* key : bottomUp) Put(key, u, v--);
  }
  void OnStick(std::initializer_list<const char*> bottomUp) {
    // False loads the piece as one from before this step. ShowingTheBestHint passes true to get an
    // entry that keeps the hints from showing.
    for (const char* key : bottomUp) Stick().InternalInsert(board->CreatePiece(key), false);
  }
  // Finds a plan by the first piece it adds, which sits at index OriginPieceCount: with two pieces
  // already on the stick, index 2. A plan that adds nothing is matched by the stick's first entry
  // instead. The result points into FoodHints, so it must be fetched again after each
  // CalculateFood.
  const StickFoodHint* HintFor(const std::string& key) {
    for (const auto& h : hints->FoodHints) {
      const std::size_t from = static_cast<std::size_t>(h.OriginPieceCount);
      if (h.MockStickPieces.size() > from && h.MockStickPieces[from] == key) return &h;
      if (h.MockStickPieces.size() == from && !h.MockStickPieces.empty() && h.MockStickPieces[0] == key) return &h;
    }
    return nullptr;
  }
  // Writes a position as column,row with a trailing c for a click, such as 4,2c, so a failed
  // comparison is readable.
  static std::vector<std::string> Cells(const std::vector<HintPosition>& positions) {
    std::vector<std::string> out;
    for (const auto& p : positions)
      out.push_back(std::to_string(p.U) + "," + std::to_string(p.V) + (p.Click ? "c" : ""));
    return out;
  }

  // Declared before the collection because members are destroyed in reverse order: the host then
  // outlives the pointer to it.
  std::unique_ptr<FakeHintHost> host;
  std::unique_ptr<StickHintCollection> hints;
};

TEST_F(StickHintsTest, ConstructionNeedsABoardWithALevel) {
  EXPECT_THROW(StickHintCollection(nullptr, host.get()), Vessa::ArgumentNullException);
  board->SetPlayingLevel(nullptr);
  EXPECT_THROW(StickHintCollection(board.get(), host.get()), Vessa::ArgumentException);
  std::vector<std::string> keys;
  // This collection was built during setup, while the level was still set, so its food list is
  // filled although the board has no level now.
  for (const auto& i : hints->FoodTypes()) keys.push_back(i->Key);
  // The level's Default library, then the configured opened egg.
  EXPECT_EQ(keys, (std::vector<std::string>{"Apple", "Bean", "Cherry", "Date", "Egg", "Fig", "SampleEggOpened"}));
}

TEST_F(StickHintsTest, TheLowestTakeablePieceOfAColumn) {
  struct Case {
    const char* name;
    std::vector<const char*> bottomUp;
    bool floatBottom;
    bool markBottom;
    const char* type;  // null: none
    std::int32_t v;
  };
  const Case cases[] = {
      {"an empty column", {}, false, false, nullptr, -1},
      {"a food at the bottom", {"Apple", "Bean"}, false, false, "Apple", 7},
      {"a blocking piece hides the whole column", {"Rock1", "Apple"}, false, false, nullptr, -1},
      {"a piece the touch pops hides it too", {"Rock2", "Apple"}, false, false, nullptr, -1},
      {"a floating food is passed over", {"Apple", "Bean"}, true, false, "Bean", 6},
      {"a marked cell is passed over", {"Apple", "Bean"}, false, true, "Bean", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    // Marks stay in the collection between calls, so a cell marked by one case would hide a piece
    // from the next.
    hints->ClearMask();
    Column(2, c.bottomUp);
    if (c.floatBottom) board->LayerMain().GetPiece(2, 7)->StartFloating();
    if (c.markBottom) hints->MarkPosition(2, 7, true);
    // Starts from a value no row can have, which shows that v is set to -1 when nothing is found
    // and not merely left as it was.
    std::int32_t v = 99;
    const std::string* type = hints->GetUnblockedButtomId(2, v);
    EXPECT_EQ(type ? *type : "", c.type ? c.type : "");
    EXPECT_EQ(v, c.v);
  }
  hints->ClearMask();
  // The cases above use column 2, so column 4 is untouched. The lock covers an empty cell and
  // still hides the Apple above it.
  Put("IronLock", 4, 7);
  Put("Apple", 4, 6);
  std::int32_t v = 0;
  EXPECT_EQ(hints->GetUnblockedButtomId(4, v), nullptr) << "a blocking cover above the bottom cell";
}

TEST_F(StickHintsTest, AColumnOfThreeMakesAPlanOfItsHighestCell) {
  Column(3, {"Apple", "Apple", "Apple", "Bean"});
  hints->CalculateFood(true);
  ASSERT_EQ(hints->FoodHints.size(), 1u);
  const StickFoodHint& h = hints->FoodHints[0];
  // One position is enough: a run up to row 5 passes rows 7, 6 and 5 and takes all three Apples.
  EXPECT_EQ(Cells(h.Positions), (std::vector<std::string>{"3,5"}));
  EXPECT_EQ(h.PopCount, 3);
  EXPECT_EQ(h.MaxMatchCount, 3);
  // Nothing was on the stick to relieve, nothing is redundant and no pet feeds on Apple, so a
  // plain run of three ends at zero.
  EXPECT_FLOAT_EQ(h.Score, 0);
}

TEST_F(StickHintsTest, TwoOnTheStickAndOneOnTheBoard) {
  OnStick({"Bean", "Bean"});
  Put("Bean", 5, 7);
  Put("Apple", 6, 7);
  hints->CalculateFood(true);
  EXPECT_EQ(hints->FoodTypes().front()->Key, "Bean") << "the stick's top type is tried first";
  ASSERT_EQ(hints->FoodHints.size(), 1u);
  const StickFoodHint& h = hints->FoodHints[0];
  EXPECT_EQ(Cells(h.Positions), (std::vector<std::string>{"5,7"}));
  EXPECT_EQ(h.RelievePieceCount, 2);
  EXPECT_EQ(h.PopCount, 3);
  // Two pieces relieved at 5 each; the match of three adds nothing on top.
  EXPECT_FLOAT_EQ(h.Score, 10);

  // Energy is pets times popped pieces: 2 x 3 = 6 for my side at rate 2 gives 12, and 1 x 3 = 3
  // for the defender at rate 1 gives 3. With the 10 for relieving, the score is 25.
  host->EnergyPets[{Model::PlayerSides::MySide, "Bean"}] = 2;
  host->EnergyPets[{Model::PlayerSides::DefenderSide, "Bean"}] = 1;
  hints->CalculateFood(true);
  ASSERT_EQ(hints->FoodHints.size(), 1u);
  EXPECT_EQ(hints->FoodHints[0].EnergyForMe, 6);
  EXPECT_EQ(hints->FoodHints[0].EnergyForDefender, 3);
  EXPECT_FLOAT_EQ(hints->FoodHints[0].Score, 10 + 12 + 3);
}

TEST_F(StickHintsTest, APlanGoesOnWhileMoreThanTwoPlacesAreFree) {
  for (std::int32_t size : {3, 5, 8}) {
    SCOPED_TRACE(size);
    board->LayerMain().Clear();
    Stick().StickSize = size;
    Column(0, {"Apple", "Apple", "Apple"});
    Column(1, {"Bean", "Bean", "Bean"});
    hints->CalculateFood(true);
    // Looked up by its first piece, because a plan that starts with Bean may rank in front. With 8
    // places, three Apples leave five, so the three Beans follow and 6 pieces pop. With 3 places
    // the Apples already fill the stick.
    const StickFoodHint* apple = HintFor("Apple");
    ASSERT_NE(apple, nullptr);
    // Size 5 leaves two places after the first step: the plan stops there.
    EXPECT_EQ(apple->PopCount, size == 8 ? 6 : 3);
    EXPECT_EQ(apple->MaxMatchCount, 3);
  }
}

TEST_F(StickHintsTest, WithoutAnEntryPlanEachColumnsLowestPieceIsTakenFirst) {
  // No food has three pieces within reach: the lowest ones are Apple, Bean and Bean, and the third
  // Bean lies behind the Apple. The fallback takes that Apple first, which frees the Bean at the
  // cost of one redundant piece, hence the score of -5.
  Column(0, {"Apple", "Bean"});
  Put("Bean", 1, 7);
  Put("Bean", 2, 7);
  hints->CalculateFood(true);
  ASSERT_EQ(hints->FoodHints.size(), 1u);
  const StickFoodHint& h = hints->FoodHints[0];
  EXPECT_EQ(h.RedundantCount, 1);
  EXPECT_EQ(h.MockStickPieces.front(), "Apple");
  EXPECT_EQ(Cells(h.Positions), (std::vector<std::string>{"0,6", "1,7", "2,7"}))
      << "the run up column 0 passes the Apple it takes first";
  EXPECT_FLOAT_EQ(h.Score, -5);

  Stick().StickSize = 0;
  hints->CalculateFood(true);
  EXPECT_TRUE(hints->FoodHints.empty()) << "no fallback without a free place";
}

TEST_F(StickHintsTest, PowerPiecesPickUpFloatingFoodAndRainbowsByClick) {
  // Only the Apple in column 2 can be reached by a run. The two floating ones complete the three
  // when clicks are allowed, and the plan lists the clicks before the run.
  Put("Apple", 4, 2)->StartFloating();
  Put("Apple", 6, 3)->StartFloating();
  Put("Apple", 2, 7);
  Put("Bean", 5, 7)->StartFloating();
  hints->CalculateFood(false);
  EXPECT_EQ(HintFor("Apple"), nullptr) << "floating food only goes on by click";
  hints->CalculateFood(true);
  const StickFoodHint* apple = HintFor("Apple");
  ASSERT_NE(apple, nullptr);
  EXPECT_EQ(Cells(apple->Positions), (std::vector<std::string>{"4,2c", "6,3c", "2,7"}));
}

TEST_F(StickHintsTest, ShowingTheBestHint) {
  Column(3, {"Apple", "Bean"});
  Put("Apple", 4, 7);
  Put("Apple", 5, 7);
  hints->CalculateFood(true);
  ASSERT_FALSE(hints->FoodHints.empty());
  // Drops what was logged while the board was filled and the hint computed.
  log->Clear();
  EXPECT_TRUE(hints->ShowHints(true));
  // The cells light up one after another, 0.2 apart. Their centres average (4.5, -7.5), and the
  // indicator is expected half a unit lower, at -8.
  EXPECT_EQ(CallsOf({"ShowFocusShort", "ShowStickHintIndicator"}),
            (std::vector<std::string>{"ShowFocusShort(3,7,0.0)", "ShowFocusShort(4,7,0.2)", "ShowFocusShort(5,7,0.4)",
                                      "ShowStickHintIndicator(4.50,-8.00)"}));
  log->Clear();
  // Without the indicator the cells are still shown, so the result stays true.
  EXPECT_TRUE(hints->ShowHints(false));
  EXPECT_EQ(log->Count("ShowStickHintIndicator"), 0u);

  host->SkillPanelOpen = true;
  EXPECT_FALSE(hints->ShowHints(true));
  // Closed again so that the next refusal can only come from the stick.
  host->SkillPanelOpen = false;
  Stick().InternalInsert(board->CreatePiece("Cherry"), true);
  EXPECT_FALSE(hints->ShowHints(true)) << "the stick has entries of this step";
}

TEST_F(StickHintsTest, AHintWithoutPositionsShowsNoIndicator) {
  // The run is complete before any tap, so the hint has no cells. It still counts as shown, and
  // there is no average to place an indicator at.
  OnStick({"Apple", "Apple", "Apple"});
  hints->CalculateFood(true);
  const StickFoodHint* best = hints->GetBestFoodHint();
  ASSERT_NE(best, nullptr);
  EXPECT_TRUE(best->Positions.empty());
  EXPECT_FALSE(best->GetQtePosition(*host).has_value());
  log->Clear();
  EXPECT_TRUE(hints->ShowHints(true));
  EXPECT_TRUE(CallsOf({"ShowFocusShort", "ShowStickHintIndicator"}).empty());
}

TEST_F(StickHintsTest, TouchScoresByKindRowAndTakenPieces) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(Infos::PieceInfo&);
    std::int32_t v;
    std::int32_t redundent;
    float score;
  };
  // A score is the points for the kind, plus 0.5 per row, minus 5 per taken piece. A tower on its
  // last stack in row 6 gets 7 + 3 = 10. The first matching kind wins, so a tower that is also
  // landscape gets 5 and not 8. A piece of no listed kind gets the row part alone: 7 x 0.5 = 3.5.
  const Case cases[] = {
      {"tower, last stack", [](Infos::PieceInfo& i) { i.IsBattleTower = true; i.StackNum = 1; }, 6, 0, 10},
      {"tower, two stacks", [](Infos::PieceInfo& i) { i.IsBattleTower = true; i.StackNum = 2; }, 6, 0, 8},
      {"tower before landscape", [](Infos::PieceInfo& i) { i.IsBattleTower = true; i.IsLandscape = true; }, 0, 0, 5},
      {"landscape before boss", [](Infos::PieceInfo& i) { i.IsLandscape = true; i.IsBoss = true; }, 0, 0, 3},
      {"boss", [](Infos::PieceInfo& i) { i.IsBoss = true; }, 2, 0, 5},
      {"pops instead", [](Infos::PieceInfo& i) { i.PopInstead = true; i.IsObstacle = true; }, 0, 0, 2},
      {"obstacle", [](Infos::PieceInfo& i) { i.IsObstacle = true; }, 0, 0, 1},
      {"pops on touch, one taken", [](Infos::PieceInfo& i) { i.StickTouchPop = true; }, 4, 1, 0.6f - 5 + 2},
      {"anything else", [](Infos::PieceInfo&) {}, 7, 0, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh info for each case, so flags set by one do not leak into the next.
    auto info = std::make_shared<Infos::PieceInfo>();
    c.set(*info);
    StickTouchHint h;
    h.Info = info;
    h.Position = Int2{0, c.v};
    h.Redundent = c.redundent;
    h.CalculateScore();
    EXPECT_FLOAT_EQ(h.Score, c.score);
  }
  // Without a piece info not even the row counts; row 7 would otherwise give 3.5.
  StickTouchHint none;
  none.Position = Int2{0, 7};
  none.CalculateScore();
  EXPECT_FLOAT_EQ(none.Score, 0);
}

TEST_F(StickHintsTest, TheTouchWalkOfAColumn) {
  struct Case {
    const char* name;
    std::vector<const char*> bottomUp;  // main layer
    std::vector<std::pair<const char*, std::int32_t>> others;  // up or down pieces and rows
    std::int32_t redundent;
    std::vector<std::string> found;  // key@row/taken
  };
  // The budget says how many foods the walk may pass, and each find records how many it had
  // passed. Under Chain1 the Apple is not counted as taken, so Rock2 is reached even with a budget
  // of 0. Rock3 lets the walk go on, while the first Rock2 ends it and the one in row 5 is not
  // reported.
  const Case cases[] = {
      {"a food ends the walk", {"Apple", "Rock2"}, {}, 0, {}},
      {"one taken food, then the touch", {"Apple", "Rock2"}, {}, 1, {"Rock2@6/1"}},
      {"an exact touch goes on, a touch ends", {"Rock3", "Rock2", "Rock2"}, {}, 0, {"Rock3@7/0", "Rock2@6/0"}},
      {"a cover that pops goes on", {"Apple", "Rock2"}, {{"Chain1", 7}}, 0, {"Chain1@7/0", "Rock2@6/0"}},
      {"a blocking cover ends the walk", {"Apple", "Rock2"}, {{"IronLock", 7}}, 0, {}},
      {"a blocking piece ends the walk", {"Rock1", "Rock2"}, {}, 0, {}},
      {"down-layer pieces under empty cells", {}, {{"Jelly", 7}}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All three layers are cleared, since a case may leave a cover or a down piece behind.
    board->LayerMain().Clear();
    board->LayerUp().Clear();
    board->LayerDown().Clear();
    Column(1, c.bottomUp);
    for (const auto& [key, row] : c.others) Put(key, 1, row);
    std::vector<std::string> found;
    for (const auto& r : hints->GetTouchablePiece(1, c.redundent))
      found.push_back(r.Piece->TypeId() + "@" + std::to_string(r.Piece->V()) + "/" + std::to_string(r.Redundent));
    EXPECT_EQ(found, c.found);
  }
}

TEST_F(StickHintsTest, TouchHintsRankAndStopAtAFullStick) {
  // The columns need one, no and two foods taken before their Rock2. A budget of 0 therefore finds
  // column 2 only, and a budget of 1 adds column 1 but not column 3.
  Column(1, {"Apple", "Rock2"});
  Column(2, {"Rock2"});
  Column(3, {"Bean", "Cherry", "Rock2"});
  hints->CalculateTouch(0);
  ASSERT_EQ(hints->TouchHints.size(), 1u);
  EXPECT_EQ(hints->GetBestTouchHint()->Position, (Int2{2, 7}));
  hints->CalculateTouch(1);
  ASSERT_EQ(hints->TouchHints.size(), 2u);
  // Column 2 leads with 1 + 7 x 0.5 = 4.5 against -1 for column 1.
  EXPECT_EQ(hints->TouchHints[0].Position, (Int2{2, 7}));
  EXPECT_EQ(hints->TouchHints[1].Position, (Int2{1, 6}));
  EXPECT_FLOAT_EQ(hints->TouchHints[1].Score, 1 - 5 + 3) << "an obstacle one piece up, one taken";

  // The one Apple of column 1 would fill this stick, so that hint drops out; column 2 takes
  // nothing and stays.
  Stick().StickSize = 1;
  hints->CalculateTouch(1);
  ASSERT_EQ(hints->TouchHints.size(), 1u) << "taken pieces must leave a free place";
  Stick().StickSize = 0;
  hints->CalculateTouch(1);
  EXPECT_TRUE(hints->TouchHints.empty()) << "a full stick touches nothing";
  hints->CalculateFood(true);
  EXPECT_TRUE(hints->TouchHints.empty());
}

// Equal touch hints keep the order their shuffle left them in, and a tap
// on the hint indicator plays the best one: the order must come from the
// effect random a run seeds, so two runs from the same seed give the same
// hints (they once came from the machine's entropy, different each run).
TEST_F(StickHintsTest, TheHintOrderComesFromTheGivenEffectRandom) {
  // Six columns with the same piece in the same row score alike, so ranking cannot separate them
  // and the shuffled order shows through.
  for (std::int32_t u = 0; u < 6; ++u) Column(u, {"Rock2"});
  const auto order = [&](Engine::EffectRandom* random) {
    // A new collection for each call, so nothing carries over except the state of the generator
    // passed in.
    StickHintCollection c(board.get(), host.get(), random);
    c.CalculateTouch(0);
    std::vector<std::int32_t> columns;
    for (const auto& h : c.TouchHints) columns.push_back(h.Position.x);
    return columns;
  };
  Engine::EffectRandom a(11), b(11);
  const std::vector<std::int32_t> first = order(&a);
  ASSERT_EQ(first.size(), 6u);
  EXPECT_EQ(order(&b), first);
  // Equal orders alone would not show that both generators advanced equally far; their next values
  // do.
  EXPECT_EQ(a.NextBits(), b.NextBits()) << "both drew alike";
  // Equal orders would also result if nothing were shuffled. Comparing a used generator with an
  // untouched one of the same seed shows that draws took place.
  Engine::EffectRandom fresh(11);
  Engine::EffectRandom drawn(11);
  order(&drawn);
  EXPECT_NE(drawn.NextBits(), fresh.NextBits()) << "the shuffle drew from the random it was given";
  // Without one, a collection's own generator starts from a fixed seed.
  EXPECT_EQ(order(nullptr), order(nullptr));
}

}  // namespace
}  // namespace Vavovi::Game::Testing
