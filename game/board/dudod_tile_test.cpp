/*
 * Checks a board piece through its public calls, with the board, view and device replaced by test
 * doubles that record what reaches them. The first suite covers the rules a piece answers from its
 * row and wrap, and its matching, dishes, hits and upgrades. The second covers which behaviours a
 * piece gets on creation, in what order they hear events, and how later ones are added. Pieces
 * come from Put, which places them on a cell, or from CreatePiece, which leaves them off the
 * board. Work that a piece queues shows up once the test runs the device's queue. The last part
 * checks the Int2 cell value without a board.
 */
#include "game/board/dudod_tile.h"

#include "game/board/board_test_support.h"
#include "game/board/game_play_ability.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/pets/profession_records.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Infos::PieceWrapType;
using K = PieceLogicKind;

// Adds nothing to BoardTest; it gives these cases their own suite name.
class PieceTest : public BoardTest {};

// The rule properties over the six wraps, read from the row and the wrap on
// each call: the same piece is re-wrapped between cases.
TEST_F(PieceTest, RulePropertiesFollowTheWrapOnEveryRead) {
  // One wrap and the answers expected under it. StickTouchPop is read from the stake and the other
  // columns from the food; IsInvicible is read from both.
  struct Row {
    PieceWrapType Wrap;
    bool CanPutInStick, IsObstacle, IsInvicible, StickTouchPop, IsAttackableFood;
    std::int32_t TotalStackCount;
  };
  const Row rows[] = {
      {PieceWrapType::None, true, false, false, false, true, 2},
      {PieceWrapType::Ice, false, true, false, true, true, 1},
      {PieceWrapType::SleepOneStep, false, false, false, false, false, 2},
      {PieceWrapType::Jam, false, true, false, false, true, 2},
      {PieceWrapType::Light, true, false, false, false, true, 2},
      {PieceWrapType::Dark, false, false, true, false, false, 2},
  };
  PiecePtr food = Put("Apple", 0, 0);
  PiecePtr stake = Put("SpecialStake", 1, 0);  // a row without StickTouchPop
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.Wrap));
    food->SetWrap(r.Wrap, false);
    stake->SetWrap(r.Wrap, false);
    EXPECT_EQ(food->CanPutInStick(), r.CanPutInStick);
    EXPECT_EQ(food->IsObstacle(), r.IsObstacle);
    EXPECT_EQ(food->IsInvicible(), r.IsInvicible);
    EXPECT_EQ(stake->IsInvicible(), r.IsInvicible) << "Dark makes any piece invincible";
    EXPECT_EQ(stake->StickTouchPop(), r.StickTouchPop) << "Ice makes any kind touch-pop";
    EXPECT_EQ(food->IsAttackableFood(), r.IsAttackableFood);
    EXPECT_EQ(food->TotalStackCount(), r.TotalStackCount);
    // The flag overrides the wrap, so None and Light, which otherwise allow the stick, must answer
    // false too.
    food->IsOperating = true;
    EXPECT_FALSE(food->CanPutInStick()) << "never while operating";
    // The food is shared by all rows: left operating, it would fail the Light row, which expects
    // true.
    food->IsOperating = false;
  }
}

// CreatePiece does not place the piece, so both coordinates are -1 until a layer takes it, and
// ToString prints them as they are.
TEST_F(PieceTest, NewPieceIsOffTheBoard) {
  PiecePtr p = board->CreatePiece("Apple");
  EXPECT_EQ(p->U(), -1);
  EXPECT_EQ(p->V(), -1);
  EXPECT_EQ(p->Layer(), Infos::LayerId::None);
  EXPECT_FALSE(p->IsInBoard());
  EXPECT_EQ(p->ToString(), "Piece[-1,-1][Apple]");
}

TEST_F(PieceTest, InitialisationRefusesMisuse) {
  auto v = std::make_shared<FakePieceView>(view->Log);
  auto p = std::make_shared<DudodPiece>(v);
  // The refused null does not use up the single initialisation: the valid call below still
  // succeeds.
  EXPECT_THROW(p->InitializePieceInfo(nullptr), Vessa::ArgumentNullException);
  auto info = Infos::PieceInfoManager::Global().GetInfo("Apple", true);
  p->InitializePieceInfo(info);
  // A second call is refused even with the very same info.
  EXPECT_THROW(p->InitializePieceInfo(info), Vessa::InvalidOperationException);
  // A view that exists but is no longer alive counts as null, so both constructions below throw
  // the same exception.
  v->Alive = false;
  EXPECT_THROW(DudodPiece{v}, Vessa::ArgumentNullException);
  EXPECT_THROW(DudodPiece{nullptr}, Vessa::ArgumentNullException);
}

// Given a piece, MatchTo wants CanMatch on both sides; given a type id it skips that test. The
// stake, with CanMatch false, shows the difference: it fails against itself as a piece but matches
// its own id.
TEST_F(PieceTest, TheTwoMatchToOverloadsFollowDifferentRules) {
  PiecePtr apple = board->CreatePiece("Apple");
  PiecePtr apple2 = board->CreatePiece("Apple");
  PiecePtr bean = board->CreatePiece("Bean");
  PiecePtr rainbow = board->CreatePiece("SpecialRainBow");
  PiecePtr stake = board->CreatePiece("SpecialStake");  // CanMatch false
  EXPECT_TRUE(apple->MatchTo(apple2.get()));
  EXPECT_FALSE(apple->MatchTo(bean.get()));
  EXPECT_TRUE(apple->MatchTo(rainbow.get()));
  EXPECT_TRUE(rainbow->MatchTo(bean.get()));
  // The cast selects the piece overload; a null piece answers false and does not throw.
  EXPECT_FALSE(apple->MatchTo(static_cast<const DudodPiece*>(nullptr)));
  EXPECT_FALSE(stake->MatchTo(stake.get())) << "CanMatch is needed on both sides";
  // By type id: no CanMatch test, rainbow key and match-all rows answer true.
  EXPECT_TRUE(stake->MatchTo("SpecialStake"));
  EXPECT_TRUE(apple->MatchTo("SpecialRainBow"));
  EXPECT_TRUE(rainbow->MatchTo("Bean"));
  EXPECT_FALSE(apple->MatchTo("Bean"));
  apple->SetWrap(PieceWrapType::Ice, false);
  apple->MakeCompondDish_Cross();
  EXPECT_TRUE(apple->MatchTo(apple2.get())) << "neither overload looks at the wrap or the dish";
  EXPECT_TRUE(apple->MatchTo("Apple"));
}

// Line is a request that ends up stored as Horizontal or Vertical. The stored dish therefore never
// equals Line, and asking again draws again.
TEST_F(PieceTest, CompoundDishLineDrawsOnceAndSameDishDoesNothing) {
  PiecePtr p = Put("Apple", 0, 0);
  view->Log->Clear();
  p->MakeCompondDish(*board, DishTypes::Line, false);
  EXPECT_EQ(Draws(), 1);
  EXPECT_TRUE(p->CompondDishType() == DishTypes::Horizontal || p->CompondDishType() == DishTypes::Vertical);
  p->MakeCompondDish(*board, DishTypes::Line, false);
  EXPECT_EQ(Draws(), 2) << "Line differs from the stored dish: it draws again";
  // Either direction may have come out, so the test reads it back instead of naming one.
  const auto stored = p->CompondDishType();
  view->Log->Clear();
  p->MakeCompondDish(*board, stored, true);
  EXPECT_TRUE(view->Log->Calls.empty()) << "the dish it carries: no effect";
  // None does not clear a dish: the stored one stays.
  p->MakeCompondDish(*board, DishTypes::None, true);
  EXPECT_EQ(p->CompondDishType(), stored);
  p->MakeCompondDish(*board, DishTypes::Cross, true);
  EXPECT_EQ(view->Log->Count("StartEffectActor(EffectActor.CombineDishCross)"), 1u);
  // Still the two draws of the Line requests: Cross leaves nothing to choose. Clearing the log did
  // not reset this count.
  EXPECT_EQ(Draws(), 2);
}

TEST_F(PieceTest, ReduceHpSumsHitsIntoOneQueuedDamageNumber) {
  PiecePtr boss = Put("SpecialTianGou", 2, 3);
  boss->SetHp(2);
  // A hit of 3 on 2 hp: the hp stops at 0, but the number shown is the full 3.
  boss->ReduceHp(*board, 3);
  EXPECT_EQ(boss->Hp(), 0) << "never below 0";
  // ReduceHp leaves the number in the device's queue, so the view has it after this run.
  device->RunQueuedActions();
  ASSERT_EQ(view->DamageNumbers.size(), 1u);
  EXPECT_EQ(view->DamageNumbers[0].Amount, 3);
  EXPECT_EQ(view->DamageNumbers[0].U, 2);
  EXPECT_EQ(view->DamageNumbers[0].V, 3);

  // Two hits of 1 before the queue runs: the first queued action shows the sum, 2, and leaves
  // nothing for the second. The list grows from one entry to two, not three.
  boss->SetHp(5);
  boss->ReduceHp(*board, 1);
  boss->ReduceHp(*board, 1);
  device->RunQueuedActions();
  ASSERT_EQ(view->DamageNumbers.size(), 2u) << "the later queued action finds 0 and shows nothing";
  EXPECT_EQ(view->DamageNumbers[1].Amount, 2);
}

TEST_F(PieceTest, InvinciblePieceKeepsHpAndStillTellsItsBehaviours) {
  PiecePtr boss = Put("SpecialTianGou", 0, 0);
  boss->SetWrap(PieceWrapType::Dark, false);
  // Read after the wrap is set, so the comparison below covers the hit alone.
  const auto hp = boss->Hp();
  boss->ReduceHp(*board, 2);
  EXPECT_EQ(boss->Hp(), hp);
  auto* logic = boss->GetLogic<StandInLogic>();
  ASSERT_NE(logic, nullptr);
  // The hit costs no hp, yet the event still goes out, so a behaviour cannot take OnReduceHp as
  // proof that hp fell.
  EXPECT_EQ(logic->Events.back(), "OnReduceHp");
}

// Regression: the queued damage number used to reach the piece and the
// board view after both were gone.
TEST_F(PieceTest, QueuedDamageNumberAfterPieceViewAndBoardAreGone) {
  PiecePtr boss = Put("SpecialTianGou", 0, 0);
  boss->ReduceHp(*board, 1);
  // The layer's piece goes first, then the test's own reference, then board and view, all while
  // the action is still queued.
  board->LayerMain().DestroyPiece(0, 0);
  boss.reset();
  board.reset();
  view.reset();
  device->RunQueuedActions();  // under ASan: nothing freed is touched
  SUCCEED();
}

// Upgrading a piece without hp puts another piece in its cell and marks the old one Popped. The
// test's own reference keeps the old one readable afterwards.
TEST_F(PieceTest, UpgradeWithoutHpTakesTheClampedGroupKey) {
  PiecePtr rock = Put("Rock1", 4, 4);
  // Five steps up from Rock1 overshoot the group, so the result stops at Rock3.
  rock->Upgrade(*board, 5);
  DudodPiece* now = board->LayerMain().GetPiece(4, 4);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->TypeId(), "Rock3") << "beyond the group's range: its last piece";
  EXPECT_TRUE(rock->Popped);

  PiecePtr apple = Put("Apple", 5, 5);
  view->Log->Clear();
  apple->Upgrade(*board, 1);
  EXPECT_EQ(board->LayerMain().GetPiece(5, 5), apple.get()) << "no group: nothing happens";
  EXPECT_EQ(view->Log->Count("ScaleUpDownEffect"), 0u);

  PiecePtr offBoard = board->CreatePiece("Rock1");
  offBoard->Upgrade(*board, 1);
  EXPECT_FALSE(offBoard->Popped) << "off the board: nothing happens";

  PiecePtr tower = Put("Tower1", 6, 6);
  tower->Upgrade(*board, 2);
  // Read from the tower itself, where the rock's result had to be read from the cell.
  EXPECT_EQ(tower->Hp(), 5);
}

// ---- behaviour attachment ----

class AttachmentTest : public BoardTest {};

// Whole lists are compared, so a missing, extra or reordered behaviour fails. Tests below rely on
// this order by index: for Apple, 1 is the food behaviour and 2 the floating one.
TEST_F(AttachmentTest, BehavioursAttachInTheirFixedOrder) {
  struct Case {
    const char* Key;
    std::vector<K> Kinds;
  };
  const Case cases[] = {
      {"Apple", {K::PutInStick, K::Food, K::SelfFloating}},
      {"SpecialStake", {K::Stake}},
      {"SpecialMovableBomb", {K::BombBubble, K::StoneHot}},
      {"SpecialRainBow", {K::PutInStick, K::Rainbow}},
      {"SpecialDish", {K::PutInStick, K::EmptyDish}},
      {"SpecialTianGou", {K::BossTianGou}},
      {"SpecialDirectionChain", {K::Direction}},
      {"SpecialCrystalLock", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Key);
    PiecePtr p = board->CreatePiece(c.Key);
    EXPECT_EQ(KindsOf(*p), c.Kinds);
  }
}

TEST_F(AttachmentTest, StakeIsItsOwnDynamicPiece) {
  PiecePtr p = board->CreatePiece("SpecialStake");
  auto* stake = p->GetLogic<StakeStandIn>();
  ASSERT_NE(stake, nullptr);
  EXPECT_EQ(p->DynamicPiece(), static_cast<IDynamicPiece*>(stake));
  EXPECT_TRUE(p->Info().IsBlockingStickUp);
  EXPECT_FALSE(p->IsBlockingStickUp()) << "the dynamic behaviour answers first";
  stake->Blocks = true;
  EXPECT_TRUE(p->BlockPiece());
}

// A setup whose player profession grants dish floating.
class FloatingSetup final : public GameSetups::DudodGameSetup {
public:
  Model::GameModeEnum GameMode() const override { return Model::GameModeEnum::Level; }
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override { return nullptr; }
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  std::int32_t GetStarScore(std::int32_t) const override { return 0; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }
  std::shared_ptr<Model::ProfessionAbilityInfo> GetProfessionAbility(Model::CharacterAbilities a,
                                                                     Model::PlayerSides side) const override {
    // Both conditions must hold; another ability or the other side gets null. The record is left
    // at its defaults, since its presence is enough to grant the ability.
    if (a != Model::CharacterAbilities::DishFloating || side != Model::PlayerSides::MySide) return nullptr;
    return std::make_shared<Model::ProfessionAbilityInfo>();
  }
};

TEST_F(AttachmentTest, RainbowWithDishFloatingGetsASecondFloatingBehaviour) {
  // Must come before CreatePiece, which attaches the behaviours. Without this setup the same key
  // gets just PutInStick and Rainbow.
  GamePlays::SetupLevel(std::make_shared<FloatingSetup>());
  PiecePtr p = board->CreatePiece("SpecialRainBow");
  EXPECT_EQ(KindsOf(*p), (std::vector<K>{K::PutInStick, K::SelfFloating, K::Rainbow}));
  EXPECT_TRUE(static_cast<SelfFloatingStandIn&>(*p->Logics()[1]).SelfFloating) << "already floating";
}

TEST_F(AttachmentTest, SetStepLifeAppendsOnceAndReuses) {
  PiecePtr p = board->CreatePiece("Apple");
  p->SetStepLife(3);
  p->SetStepLife(5);
  const auto kinds = KindsOf(*p);
  // Apple starts with three behaviours and the two calls add one between them: 3 + 1 = 4. The
  // later value, 5, replaces the 3.
  ASSERT_EQ(kinds.size(), 4u);
  EXPECT_EQ(kinds.back(), K::StepLife);
  EXPECT_EQ(static_cast<StepLifeStandIn&>(*p->Logics().back()).RestSteps, 5);
}

// AddLogic does not look for an existing behaviour of the class, unlike SetStepLife, so the stake
// ends with two. GetLogic keeps answering the earlier one; the added one is reached through the
// returned pointer.
TEST_F(AttachmentTest, AddLogicAttachesASecondOfTheSameClassAndGetLogicFindsTheFirst) {
  PiecePtr p = board->CreatePiece("SpecialStake");
  auto* first = p->GetLogic<StandInLogic>();
  auto* second = p->AddLogic<StakeStandIn>();
  EXPECT_NE(first, second);
  EXPECT_EQ(p->GetLogic<StakeStandIn>(), first) << "first match, derived classes included";
  EXPECT_EQ(p->Logics().size(), 2u);
}

// Behaviours hear the step in list order: index 0 hears it, index 1 throws, index 2 is never
// reached, and the exception passes out to the caller.
TEST_F(AttachmentTest, NewStepEndsSleepFirstAndAThrowingHandlerStopsTheRest) {
  PiecePtr p = board->CreatePiece("Apple");
  p->SetWrap(PieceWrapType::SleepOneStep, false);
  auto& food = static_cast<StandInLogic&>(*p->Logics()[1]);
  // Starts as a wrap the piece never has here, so a hook that did not run would fail the check
  // below.
  PieceWrapType seen = PieceWrapType::Dark;
  food.OnNewStepHook = [&] {
    seen = p->WrapType();
    throw Vessa::InvalidOperationException("handler");
  };
  EXPECT_THROW(p->Send_OnNewStep(*board), Vessa::InvalidOperationException);
  EXPECT_EQ(seen, PieceWrapType::None) << "the sleep ends before the event goes out";
  EXPECT_EQ(static_cast<StandInLogic&>(*p->Logics()[0]).Events.back(), "OnNewStep");
  // Empty is tested first because back() on an empty list is undefined.
  EXPECT_TRUE(static_cast<StandInLogic&>(*p->Logics()[2]).Events.empty() ||
              static_cast<StandInLogic&>(*p->Logics()[2]).Events.back() != "OnNewStep")
      << "behaviours after the throwing one see nothing";
}

}  // namespace
}  // namespace Vavovi::Game::Testing

namespace Vavovi::Game::Testing {
namespace {

TEST(Int2Test, ValueCellAddsHashesAndReads) {
  const Int2 a{3, 5};
  EXPECT_EQ(a, (Int2{3, 5}));
  EXPECT_NE(a, (Int2{5, 3}));
  EXPECT_EQ(Int2::Zero, (Int2{0, 0}));
  const Int2 sum = a.Add({-1, 2});
  EXPECT_EQ(sum, (Int2{2, 7}));
  EXPECT_EQ(a, (Int2{3, 5})) << "Add answers a new cell";
  // INT32_MAX + 1 comes out as INT32_MIN.
  EXPECT_EQ(Int2::Zero.Add({INT32_MAX, 0}).Add({1, 0}).x, INT32_MIN) << "wraps, never undefined";
  // The hash is x ^ y, here 6, so swapped cells share a hash though they are not equal; a lookup
  // must still compare the cells.
  EXPECT_EQ(a.GetHashCode(), 3 ^ 5);
  EXPECT_EQ((Int2{5, 3}).GetHashCode(), a.GetHashCode());
  EXPECT_EQ(a.ToString(), "(3,5)");
  EXPECT_EQ((Int2{-1, 0}).ToString(), "(-1,0)");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
