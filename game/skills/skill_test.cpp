/*
 * Checks the steps that the skill base class puts around a kind's own hooks: reseeding, undoing
 * the stick, state changes, events and the end of a cast. The fixture gives a scripted kind, a
 * recording view and two event handlers one shared log, so a test compares a whole order of calls
 * at once. Actions queued on the device wait until a test drains them, which separates what a cast
 * does at once from what it leaves for later. The remaining tests check the base class's defaults
 * and what it reads from a pet.
 */
#include "game/skills/skill.h"

#include <gtest/gtest.h>

#include <iterator>

#include "framework/foundation/errors.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/dudod_board.h"
#include "game/skills/skill_test_support.h"
#include "model/config/effect_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "testing/board/board_doubles.h"
#include "testing/manual_device.h"

namespace Vavovi::Game {
namespace {

using Model::SkillStatusCode;
using Testing::CallList;
using Testing::ScriptedSkill;

class SkillFrameTest : public ::testing::Test {
protected:
  // Some tests call this again inside a loop to get a fresh skill. The log and the board are made
  // once per test and carry over, so the log has to be cleared before each comparison.
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    // Queued actions are held until RunQueuedActions, so a test can look at the skill between a
    // failed cast and its finish.
    device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Queued);
    skill = std::make_shared<ScriptedSkill>(log);
    skill->SkillView = std::make_shared<Testing::RecordingSkillView>(log);
    skill->SkillStarted.Add([this]() { log->push_back("SkillStarted"); });
    skill->SkillFinished.Add([this]() { log->push_back("SkillFinished"); });
  }
  void TearDown() override { device->SetQueueMode(Vessa::Testing::ManualDevice::QueueModes::Immediate); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<CallList> log = std::make_shared<CallList>();
  DudodBoard board{std::make_shared<Testing::FakeBoardView>()};
  std::shared_ptr<ScriptedSkill> skill;
};

// Every status code a kind can answer, through the three entry points, with
// the stick undone or kept and with the kind ending its cast itself or not.
// Each entry point runs on the skill's sequence from its seed, whatever was
// drawn before.
TEST_F(SkillFrameTest, EveryCodeThroughEveryEntryPoint) {
  // Refused starts no cast. Cast stays in Casting until something finishes it. CastFailure starts
  // a cast too, but its finish is queued and ends it at the drain.
  enum class Outcome { Refused, Cast, CastFailure };
  struct Row {
    SkillStatusCode Code;
    Outcome Out;
  };
  using enum SkillStatusCode;
  // Listed in the numeric order of the codes, because the loop asserts that each code equals its
  // index: None is 0, Success 1, BuffIsFull 26. BuffIsFull is refused although it follows the
  // failures, so no single range holds the refusals.
  const Row rows[] = {
      {None, Outcome::Refused},
      {Success, Outcome::Cast},
      {CanNotUse, Outcome::Refused},
      {InCD, Outcome::Refused},
      {SkillCasting, Outcome::Refused},
      {SkillDisabled, Outcome::Refused},
      {SkillNotExsit, Outcome::Refused},
      {NotInIdleState, Outcome::Refused},
      {OtherSkillCasting, Outcome::Refused},
      {AtLeastOneFoodOnStick, Outcome::CastFailure},
      {ValueNotValid, Outcome::CastFailure},
      {OpponentNotFound, Outcome::CastFailure},
      {TopPieceCannotBeRainbow, Outcome::CastFailure},
      {NoDish, Outcome::CastFailure},
      {NoObstacle, Outcome::CastFailure},
      {NoEmptyPlace, Outcome::CastFailure},
      {NoFood, Outcome::CastFailure},
      {NoButtomRow, Outcome::CastFailure},
      {NoTopRow, Outcome::CastFailure},
      {NoTarget, Outcome::CastFailure},
      {NoTargetOnAttackArea, Outcome::CastFailure},
      {NoMatchedPieceInBoard, Outcome::CastFailure},
      {NoLastSkill, Outcome::CastFailure},
      {PlaceNotFound, Outcome::CastFailure},
      {AllPetEnergyMax, Outcome::CastFailure},
      {StickIsEmpty, Outcome::CastFailure},
      {BuffIsFull, Outcome::Refused},
  };
  ASSERT_EQ(std::size(rows), 27u);
  struct Stick {
    const char* Name;
    bool Undo, MatchPop;
  };
  const Stick sticks[] = {{"stick undone", true, true}, {"stick kept, auto pop", false, true},
                          {"stick kept, no pop", false, false}};
  constexpr std::int32_t kSeed = 4242;
  const std::int32_t first = Vessa::Helpers::SeededRandom(kSeed).NextInt();

  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    ASSERT_EQ(static_cast<std::size_t>(row.Code), i);
    EXPECT_EQ(SkillExtensions::CanSkillCast(row.Code), row.Out != Outcome::Refused) << "code " << i;
    for (const Stick& stick : sticks) {
      // Nine refused codes run one way and eighteen run both ways, over three sticks: 9 * 3 + 18 *
      // 3 * 2 = 135 passes.
      for (const bool finishInside : {false, true}) {
        // A kind that refuses does not end a cast it never started.
        if (finishInside && row.Out == Outcome::Refused) continue;
        SCOPED_TRACE(::testing::Message() << "code " << i << ", " << stick.Name
                                        << (finishInside ? ", finished inside the kind" : ""));
        // Each pass needs a fresh skill: a successful cast that nothing finishes leaves the old
        // one in Casting.
        SetUp();
        skill->UpdateSeed(kSeed);
        skill->CheckAnswer = row.Code;
        skill->DoAnswer = row.Code;
        skill->FinishInsideDo = finishInside;
        skill->UndoStick = stick.Undo;
        skill->MatchPopStick = stick.MatchPop;

        log->clear();
        // Seed 99 plays the part of earlier draws: the hook can draw `first` only if the entry
        // point itself reseeds with 4242.
        skill->Random.SetSeed(99);
        EXPECT_EQ(skill->CheckSkill(&board), row.Code);
        EXPECT_EQ(*log, CallList{"OnCheckSkill"});
        EXPECT_EQ(skill->Draws.back(), first);
        // States holds what the hook saw while it ran, State() what is left after the call.
        EXPECT_EQ(skill->States.back(), DudodSkillState::None);
        EXPECT_EQ(skill->State(), DudodSkillState::None);

        log->clear();
        skill->Random.SetSeed(99);
        skill->ShowSkillAiming(&board);
        CallList aiming = {"ClearSkillAiming"};
        if (stick.Undo) aiming.push_back("UndoStickActions");
        aiming.insert(aiming.end(), {"OnShowSkillAiming", "HideUnaimedFoodsAndObstacles"});
        EXPECT_EQ(*log, aiming);
        EXPECT_EQ(skill->Draws.back(), first);
        EXPECT_EQ(skill->States.back(), DudodSkillState::None);
        EXPECT_EQ(skill->State(), DudodSkillState::None);

        log->clear();
        skill->Random.SetSeed(99);
        EXPECT_EQ(skill->CastSkill(&board), row.Code);
        CallList during;
        if (stick.Undo) during.push_back("UndoStickActions");  // and stays undone on a refusal
        during.push_back("OnDoSkill");
        if (row.Out != Outcome::Refused) {
          // With finishInside the kind calls FinishSkill before OnDoSkill returns, yet
          // SkillFinished is expected after SkillStarted, so listeners see the start first. The
          // auto pop comes last, even for a cast that has already finished.
          during.push_back("SkillStarted");
          if (finishInside) during.push_back("SkillFinished");
          if (!stick.Undo && stick.MatchPop) during.push_back("UnsafeMatchPop");
        }
        EXPECT_EQ(*log, during);
        EXPECT_EQ(skill->Draws.back(), first);
        EXPECT_EQ(skill->States.back(), DudodSkillState::CastInitialize) << "the kind runs before the cast starts";
        // A failed cast still counts as Casting here, since its finish is waiting on the device.
        const bool casting = row.Out != Outcome::Refused && !finishInside;
        EXPECT_EQ(skill->State(), casting ? DudodSkillState::Casting : DudodSkillState::None);

        log->clear();
        device->RunQueuedActions();
        // NoTarget without finishInside, for example, reads Casting before the drain, then raises
        // SkillFinished and drops to None. Success stays in Casting, and a kind that ended its own
        // cast gets no second event.
        const bool endsAtDrain = row.Out == Outcome::CastFailure && !finishInside;
        EXPECT_EQ(*log, endsAtDrain ? CallList{"SkillFinished"} : CallList{});
        EXPECT_EQ(skill->State(), row.Out == Outcome::Cast && !finishInside ? DudodSkillState::Casting
                                                                            : DudodSkillState::None);
      }
    }
  }
}

TEST_F(SkillFrameTest, WhileCastingEntryPointsAnswerSkillCastingAndChangeNothing) {
  ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::Success);
  log->clear();
  // Both scripted answers are Success, so SkillCasting comes from the base class before any hook
  // runs. The empty log also shows that this refusal leaves the stick alone, unlike a refusal by
  // the kind.
  EXPECT_EQ(skill->CastSkill(&board), SkillStatusCode::SkillCasting);
  EXPECT_EQ(skill->CheckSkill(&board), SkillStatusCode::SkillCasting);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(skill->IsSkillCasting());

  skill->UpdateSkillCasting(board);
  EXPECT_EQ(*log, (CallList{"OnUpdateSkillCasting"}));
  log->clear();
  skill->Finish();
  skill->Finish();  // idle: nothing more
  skill->UpdateSkillCasting(board);
  EXPECT_EQ(*log, (CallList{"SkillFinished"}));
}

TEST_F(SkillFrameTest, FinishWhileIdleRaisesNothing) {
  skill->Finish();
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(SkillFrameTest, EverySequenceStartsFromTheSeed) {
  skill->UpdateSeed(12345);
  Vessa::Helpers::SeededRandom reference(12345);
  const std::int32_t first = reference.NextInt();

  skill->Random.SetSeed(99);  // whatever was drawn before does not leak in
  skill->CheckSkill(&board);
  skill->ShowSkillAiming(&board);
  skill->CastSkill(&board);
  skill->UpdateSkillCasting(board);
  // The frame's update continues the cast's sequence.
  const std::int32_t second = reference.NextInt();
  EXPECT_EQ(skill->Draws, (std::vector<std::int32_t>{first, first, first, second}));

  // The cast has to end first: while it runs, CastSkill answers SkillCasting without calling
  // OnDoSkill, and Draws.back() would still be the old second number.
  skill->Finish();
  skill->UpdateSeed(7);
  skill->CastSkill(&board);
  EXPECT_EQ(skill->Draws.back(), Vessa::Helpers::SeededRandom(7).NextInt());
}

TEST_F(SkillFrameTest, AimingClearsUndoesThenDimsForMySideOnly) {
  skill->ShowSkillAiming(&board);
  EXPECT_EQ(*log, (CallList{"ClearSkillAiming", "UndoStickActions", "OnShowSkillAiming",
                            "HideUnaimedFoodsAndObstacles"}));
  log->clear();
  skill->Side = Model::PlayerSides::DefenderSide;
  // Switched off together with the side, so the missing undo comes from this flag and only the
  // missing dimming from the side.
  skill->UndoStick = false;
  skill->ShowSkillAiming(&board);
  EXPECT_EQ(*log, (CallList{"ClearSkillAiming", "OnShowSkillAiming"}));
}

TEST_F(SkillFrameTest, NullBoardIsRefused) {
  EXPECT_THROW(skill->CheckSkill(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(skill->CastSkill(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(skill->ShowSkillAiming(nullptr), Vessa::ArgumentNullException);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
}

TEST_F(SkillFrameTest, DelayedFinishRunsFromTheBoardsPopperQueue) {
  // A zero delay is due at the timer's first pass, which keeps the test off the clock.
  for (const bool dropSkill : {false, true}) {
    SCOPED_TRACE(dropSkill ? "skill dropped before the timer" : "skill alive");
    SetUp();
    ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::Success);
    skill->DelayFinish(board, 0.0f);
    // The board is the same in both passes, so a count of 1 in the second also shows that the
    // first pass's popper has gone.
    EXPECT_EQ(board.PopperCount(), 1u);
    log->clear();
    // A popper that kept the skill alive would still log SkillFinished through the handler.
    if (dropSkill) skill.reset();
    board.UpdatePoppers();
    EXPECT_EQ(*log, dropSkill ? CallList{} : CallList{"SkillFinished"});
    if (!dropSkill) {
      EXPECT_EQ(skill->State(), DudodSkillState::None);
    }
  }
}

// A finish queued for one cast once ended whatever cast of the skill was
// running at the drain: a kind that ended its failed cast itself and was cast
// again lost the new cast at once.
TEST_F(SkillFrameTest, QueuedFinishEndsOnlyItsOwnCast) {
  skill->DoAnswer = SkillStatusCode::NoTarget;
  skill->FinishInsideDo = true;
  ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::NoTarget);
  ASSERT_EQ(skill->State(), DudodSkillState::None);
  skill->DoAnswer = SkillStatusCode::Success;
  skill->FinishInsideDo = false;
  ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::Success);
  log->clear();
  // The second cast is in Casting now, so a queued finish that looked only at the state would end
  // it here.
  device->RunQueuedActions();
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(skill->IsSkillCasting());
}

TEST_F(SkillFrameTest, QueuedFinishOfADroppedSkillDoesNothing) {
  skill->DoAnswer = SkillStatusCode::NoTarget;
  ASSERT_EQ(skill->CastSkill(&board), SkillStatusCode::NoTarget);
  // The failed cast left its finish on the device; the drain has to pass over it without reaching
  // the destroyed skill or having kept it alive.
  skill.reset();
  log->clear();
  device->RunQueuedActions();
  EXPECT_TRUE(log->empty());
}

TEST_F(SkillFrameTest, WithoutViewsTheFrameStillRuns) {
  skill->SkillView.reset();
  // Keeping the stick while MatchPopStick is still true takes the cast into the auto pop, so that
  // step too has to cope with an empty view.
  skill->UndoStick = false;
  skill->ShowSkillAiming(&board);
  EXPECT_EQ(skill->CastSkill(&board), SkillStatusCode::Success);
  EXPECT_EQ(*log, (CallList{"OnShowSkillAiming", "OnDoSkill", "SkillStarted"}));
}

TEST(SkillBaseTest, BaseKindNeverCasts) {
  auto device = Vessa::Testing::ManualDevice::Install();
  DudodBoard board{std::make_shared<Testing::FakeBoardView>()};
  auto skill = std::make_shared<Testing::BareSkill>();
  std::int32_t events = 0;
  skill->SkillStarted.Add([&]() { ++events; });
  EXPECT_EQ(skill->CheckSkill(&board), SkillStatusCode::Success);
  // None counts as a refusal, so the base kind raises no SkillStarted although its check passes.
  EXPECT_EQ(skill->CastSkill(&board), SkillStatusCode::None);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_EQ(skill->Intent, Model::PopIntent::Skill);
  EXPECT_EQ(skill->FocusPosition(), OriginPositionTypes::SkillFocus);
}

TEST(SkillBaseTest, InitializeReadsThePetAndItsEffectActor) {
  Model::Testing::FakeModelData data;
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->LifeSpan = 1.5f;
  emitter->CurvePower = 2.0f;
  emitter->DelayTimeSpan = 0.25f;
  auto actor = std::make_shared<Model::EffectActorInfo>();
  actor->Main = emitter;
  // Keys link the objects: the item names pet.a and the pet names actor.defend. Both rows are
  // added before Initialize runs, because it receives only the item and looks up the rest.
  data.Add("actor.defend", actor);
  auto pet = std::make_shared<Model::PetInfo>();
  pet->DefendEffectActor = Vessa::NullableString("actor.defend");
  data.Add("pet.a", pet);
  auto item = std::make_shared<Model::PlayerPetItem>();
  item->Pet = Vessa::NullableString("pet.a");

  auto mine = std::make_shared<Testing::BareSkill>();
  mine->Initialize(item, Model::PlayerSides::MySide, Model::SkillOpenAreaMode::Sibling4, 4, 9);
  EXPECT_EQ(mine->Info, pet);
  EXPECT_EQ(mine->SkillAreaMode, Model::SkillOpenAreaMode::Sibling4);
  EXPECT_EQ(mine->SkillValue, 4);
  EXPECT_EQ(mine->SkillPower, 9);
  // My side reads the attack actor, which this pet has none of.
  EXPECT_EQ(mine->EffectActor, nullptr);
  // With no actor the getters answer defaults, 0.75, 3 and 0, instead of the emitter's 1.5, 2 and
  // 0.25 that the defender's skill reads below.
  EXPECT_FLOAT_EQ(mine->Duration(), 0.75f);
  EXPECT_FLOAT_EQ(mine->CurvePower(), 3.0f);
  EXPECT_FLOAT_EQ(mine->DelayTimeSpan(), 0.0f);

  auto theirs = std::make_shared<Testing::BareSkill>();
  theirs->Initialize(item, Model::PlayerSides::DefenderSide, Model::SkillOpenAreaMode::One, 1, 1);
  EXPECT_EQ(theirs->MainEmitter, emitter);
  EXPECT_FLOAT_EQ(theirs->Duration(), 1.5f);
  EXPECT_FLOAT_EQ(theirs->CurvePower(), 2.0f);
  EXPECT_FLOAT_EQ(theirs->DelayTimeSpan(), 0.25f);
}

TEST(SkillBaseTest, OnlyBuffAndWeaponKindsLeaveTheStepRunning) {
  Model::Testing::FakeModelData data;
  auto pet = std::make_shared<Model::PetInfo>();
  data.Add("pet.a", pet);
  auto item = std::make_shared<Model::PlayerPetItem>();
  item->Pet = Vessa::NullableString("pet.a");
  struct Case {
    Model::PlayerSides Side;
    std::int32_t Attack, Defend;
    bool Consumes;
  };
  // Each side goes by its own column: attack 1 and 2 keep the step on my side, defend 2 and 3 on
  // the defender's. The pair 3/2 on my side consumes the step although defend 2 would not, and 2/1
  // on the defender's side shows the same for attack 2.
  const Case cases[] = {
      {Model::PlayerSides::MySide, 1, 0, false},       {Model::PlayerSides::MySide, 2, 0, false},
      {Model::PlayerSides::MySide, 3, 2, true},        {Model::PlayerSides::MySide, 0, 2, true},
      {Model::PlayerSides::DefenderSide, 1, 2, false}, {Model::PlayerSides::DefenderSide, 1, 3, false},
      {Model::PlayerSides::DefenderSide, 2, 1, true},  {Model::PlayerSides::DefenderSide, 0, 0, true},
  };
  for (const Case& c : cases) {
    // The one pet is changed in place, so this has to come before Initialize, which finds it again
    // under the same key.
    pet->AttackSkill = static_cast<Model::AttackSkillTypes>(c.Attack);
    pet->DefendSkill = static_cast<Model::DefendSkillTypes>(c.Defend);
    auto skill = std::make_shared<Testing::BareSkill>();
    skill->Initialize(item, c.Side, Model::SkillOpenAreaMode::None, 0, 0);
    EXPECT_EQ(skill->ConsumeOneStep(), c.Consumes) << c.Attack << "/" << c.Defend;
  }
}

TEST(SkillBaseTest, PieceCountIsTheSmallerOfValueAndLimit) {
  auto skill = std::make_shared<ScriptedSkill>(std::make_shared<CallList>());
  skill->SkillValue = 5;
  EXPECT_EQ(skill->GetPieceCountMax(3), 3);
  EXPECT_EQ(skill->GetPieceCountMax(8), 5);
}

}  // namespace
}  // namespace Vavovi::Game
