/*
 * Checks the blast skills on small text boards with seeded random numbers. A typical case lays out
 * pieces, casts, steps frames until the projectiles land, and then reads the board's blast queues.
 * Running the aiming first lets a test learn the goals without repeating the choice itself. Some
 * cases alter the board while projectiles fly, to show that a landing acts on what it finds at
 * that moment. The fixture gives the dish types different piece keys, so a queued blast tells its
 * orientation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/skills/kinds/askill_blast.h"
#include "game/skills/kinds/askill_blast_all.h"
#include "framework/foundation/seeded_random.h"
#include "game/skills/kinds/dish_kinds_test_support.h"
#include "game/skills/skill_manager.h"
#include "model/config/effect_config.h"

namespace Vavovi::Game::Testing {
namespace {

using Infos::DishTypes;
using Model::AttackSkillTypes;
using Model::SkillStatusCode;

// Builds through SkillManager rather than the constructors, so a wrong index in the registration
// shows up as a wrong class, option or flag.
TEST(BlastKindsRegistration, EachValueBuildsItsClassWithItsArguments) {
  struct Case {
    std::int32_t value;
    BlastOptions option;
    bool onePower;
  } cases[] = {{5, BlastOptions::Skill, false},
               {6, BlastOptions::Skill, true},
               {10, BlastOptions::Skill_Penetration, false},
               {11, BlastOptions::Skill_FullPenetration, false},
               {12, BlastOptions::Skill_FullPenetration, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto skill = SkillManager::CreateSkill(static_cast<AttackSkillTypes>(c.value));
    auto* blast = dynamic_cast<ASkill_Blast*>(skill.get());
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->BlastOption(), c.option);
    EXPECT_EQ(blast->NewDishOnePower(), c.onePower);
  }
  EXPECT_NE(dynamic_cast<ASkill_BlastAll*>(SkillManager::CreateSkill(AttackSkillTypes::BlastAll).get()), nullptr);
}

class BlastTest : public DishKindsTest {
protected:
  void SetUp() override {
    DishKindsTest::SetUp();
    // The board's blast queue makes a piece of the dish type's key: each
    // type its own, so the queue shows the orientation.
    config->DishHori = "Apple";
    config->DishVert = "Bean";
    config->DishAutoLine = "Cherry";
    // TypeOfKey has no entry for this key, so such a dish would read back as None.
    config->DishAround = "Date";
  }
  // Turns a queued piece's key back into the dish type set up above; the two lists must be changed
  // together.
  static DishTypes TypeOfKey(const std::string& key) {
    if (key == "Apple") return DishTypes::Horizontal;
    if (key == "Bean") return DishTypes::Vertical;
    if (key == "Cherry") return DishTypes::Cross;
    return DishTypes::None;
  }
  // Gives 8 rows of 8 tokens; filled with "R" it leaves no plain cell, which the NoDish case
  // needs.
  static std::string FullBoard(const char* token) {
    std::string s;
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) s += std::string(token) + " ";
      s += "\n";
    }
    return s;
  }
};

// Each row is aimed, cast and run to its end on one board. The aiming result then serves as the
// expected list of goals, in order: existing dishes first, new ones after them.
TEST_F(BlastTest, BlastsDishesThenMakesNewOnesWhereItAims) {
  struct Case {
    const char* name;
    std::string board;
    std::vector<std::pair<Int2, DishTypes>> dishes;
    BlastOptions option;
    bool onePower;
    // The value limits existing and new dishes together: with value 3 and one dish on the board,
    // two new ones are made.
    std::int32_t value, power;
    bool crossAbility;
    SkillStatusCode check, cast;
    std::size_t existing;    // the first queued blasts are the existing dishes
    std::size_t made;        // then the new dishes
    // In these rows an existing dish costs 1 draw, a new one 2 for its cell and 1 for its
    // orientation. One old and two new dishes give 1 + 4 + 2 = 7; with the cross ability the
    // orientation draws fall away, leaving 4.
    std::int32_t skillDraws;
    bool besideTarget;       // the new dishes stand beside the target
  } cases[] = {
      {"value 3, one cross dish: it blasts, two new dishes beside the target", "E . . . .\n. . . T .\n",
       {{{0, 0}, DishTypes::Cross}}, BlastOptions::Skill, false, 3, 2, false, SkillStatusCode::Success,
       SkillStatusCode::Success, 1, 2, 1 + 4 + 2, true},
      {"current: new dishes blast at Skill and power 1, the old dish at the skill's", "E . . . .\n. . . T .\n",
       {{{0, 0}, DishTypes::Cross}}, BlastOptions::Skill_FullPenetration, true, 3, 2, false,
       SkillStatusCode::Success, SkillStatusCode::Success, 1, 2, 1 + 4 + 2, true},
      {"new dishes on the plain foods beside the target", "E F E\nF T F\nE F E\n", {}, BlastOptions::Skill,
       false, 2, 3, false, SkillStatusCode::Success, SkillStatusCode::Success, 0, 2, 4 + 2, true},
      {"current: a food made a dish blasts at Skill and power 1", "E F E\nF T F\nE F E\n", {},
       BlastOptions::Skill_FullPenetration, true, 2, 3, false, SkillStatusCode::Success, SkillStatusCode::Success, 0,
       2, 4 + 2, true},
      {"cross ability: new dishes are cross, no orientation draw", ". . . .\n. . T .\n", {},
       BlastOptions::Skill_Penetration, false, 2, 1, true, SkillStatusCode::Success, SkillStatusCode::Success, 0,
       2, 4, true},
      {"line dishes before none, cross first", "E F\n", {{{0, 0}, DishTypes::Horizontal}, {{1, 0}, DishTypes::Cross}},
       BlastOptions::Skill, false, 2, 1, false, SkillStatusCode::Success, SkillStatusCode::Success, 2, 0, 1 + 1,
       false},
      {"no dish and no plain cell: NoDish", FullBoard("R"), {}, BlastOptions::Skill, false, 2, 1, false,
       SkillStatusCode::Success, SkillStatusCode::NoDish, 0, 0, 0, false},
      {"value 0", "E\n", {{{0, 0}, DishTypes::Cross}}, BlastOptions::Skill, false, 0, 1, false,
       SkillStatusCode::ValueNotValid, SkillStatusCode::ValueNotValid, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share the board, the aiming record and the ability flag, so each of these is set
    // again before the next layout.
    board->LayerMain().Clear();
    board->CleanPoppedBlasting();
    aim->Reset();
    ability->Attack_CreateCrossDish = c.crossAbility;
    Layout(c.board);
    for (const auto& d : c.dishes) Dish(d.first.x, d.first.y, d.second);
    auto skill = Make<ASkill_Blast>(c.value, c.power, 55, c.option, c.onePower);
    EXPECT_EQ(skill->CheckSkill(board.get()), c.check);
    skill->ShowSkillAiming(board.get());
    const auto marked = aim->Marked;
    const auto shapes = aim->Shapes;
    // The queue is compared from this length on, so entries already there do not count.
    const std::size_t before = board->BlastingDishPieces().size();
    EXPECT_EQ(skill->CastSkill(board.get()), c.cast);
    // Only the cast's draws are expected although the aiming ran first, so the aiming must leave
    // the generator where it was.
    EXPECT_EQ(DrawsSince(55, skill->Random), c.skillDraws);
    EXPECT_EQ(Draws(), 0) << "the board's random is not used";
    if (c.cast == SkillStatusCode::Success) {
      EXPECT_EQ(board->BlastingDishPieces().size(), before) << "nothing blasts before its projectile lands";
      // 14 frames make 0.7 s, so a frame is 0.05 s.
      for (int i = 0; i < 14; ++i) Frame(*skill);
      EXPECT_TRUE(skill->IsSkillCasting()) << "0.7 s: in the air";
    }
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    const auto& queue = board->BlastingDishPieces();
    // For refused casts both numbers are 0, so the queue must not have grown.
    ASSERT_EQ(queue.size(), before + c.existing + c.made);
    ASSERT_EQ(marked.size(), c.existing + c.made) << "the aiming marks every projectile's goal";
    for (std::size_t i = 0; i < c.existing + c.made; ++i) {
      const auto& ref = *queue[before + i];
      SCOPED_TRACE(i);
      EXPECT_EQ((Int2{ref.U, ref.V}), marked[i]) << "aimed where the cast blasts";
      // With one existing dish and two new ones, index 0 is old and 1 and 2 are new.
      const bool isNew = i >= c.existing;
      EXPECT_EQ(ref.BlastOption, isNew && c.onePower ? BlastOptions::Skill : c.option);
      // With the flag set, power 2 stays on the old dish while the new ones get 1.
      EXPECT_EQ(ref.Power, isNew && c.onePower ? 1 : c.power);
      if (isNew) {
        EXPECT_EQ(TypeOfKey(ref.Piece->TypeId()), shapes[i]) << "the orientation the aiming showed";
        if (c.crossAbility) { EXPECT_EQ(shapes[i], DishTypes::Cross); }
        if (c.besideTarget) { EXPECT_TRUE(board->GetIsBesideTarget(ref.U, ref.V)); }
      }
    }
  }
  ability->Attack_CreateCrossDish = false;
}

// A value of 4 with two dishes leaves two projectiles for new cells, so flights with lost targets
// and flights to cells are in the air together.
TEST_F(BlastTest, TargetsTakenOffInFlightAreLeftAloneAndTheSkillEnds) {
  Layout("E F\n");
  Dish(0, 0, DishTypes::Cross);
  Dish(1, 0, DishTypes::Vertical);
  auto skill = Make<ASkill_Blast>(4, 1, 55, BlastOptions::Skill, false);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  At(0, 0)->Destroy(*board);
  At(1, 0)->Destroy(*board);
  // Ends only if a projectile whose dish is gone still counts as landed.
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  // The two new dishes' cells were found before the pops: they may now be
  // anything; only their own projectiles act there.
  for (const auto& ref : board->BlastingDishPieces()) { EXPECT_TRUE(ref->U >= 0 && ref->V >= 0); }
}

// The new dish's orientation: after the cell finder's two draws, a draw
// below 0.5 makes it Horizontal, else Vertical.
TEST_F(BlastTest, ANewDishIsHorizontalWhenItsDrawIsBelowOneHalf) {
  // Seeds are tried until both outcomes have been seen, at most 63 of them.
  bool below = false, above = false;
  for (std::int32_t seed = 1; seed < 64 && !(below && above); ++seed) {
    SCOPED_TRACE(seed);
    board->LayerMain().Clear();
    board->CleanPoppedBlasting();
    Layout("T\n");  // two empty cells beside it: (1, 0) and (0, 1)
    // Repeats the skill's draws on a second generator with the same seed: the two Range calls
    // stand for the cell search, and the next float is the one that picks the orientation.
    Vessa::Helpers::SeededRandom twin(seed);
    twin.Range(0, 2);
    twin.Range(0, 2);
    const float draw = twin.NextFloat();
    (draw < 0.5f ? below : above) = true;
    auto skill = Make<ASkill_Blast>(1, 1, seed, BlastOptions::Skill, false);
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    EXPECT_EQ(DrawsSince(seed, skill->Random), 3);
    RunToEnd(*skill);
    ASSERT_EQ(board->BlastingDishPieces().size(), 1u);
    EXPECT_EQ(TypeOfKey(board->BlastingDishPieces()[0]->Piece->TypeId()),
              draw < 0.5f ? DishTypes::Horizontal : DishTypes::Vertical)
        << draw;
  }
  // Without this the loop could pass having tried only one side of 0.5.
  EXPECT_TRUE(below && above);
}

// A dish's projectile follows the piece and acts on what it has become.
TEST_F(BlastTest, ADishNoLongerADishOnArrivalIsNotSetOff) {
  Layout("E\n");
  Dish(0, 0, DishTypes::Cross);
  // Kept to prove at the end that the very same piece still stands there.
  PiecePtr dish = At(0, 0);
  auto skill = Make<ASkill_Blast>(1, 2, 55, BlastOptions::Skill, false);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  Frame(*skill);
  // Done after one frame, so the projectile was sent to a real dish.
  dish->UnmakeCompondDishPiece();
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_TRUE(board->BlastingDishPieces().empty());
  EXPECT_TRUE(board->BlastingRainbowPieces().empty());
  EXPECT_EQ(At(0, 0), dish);
}

// A new dish's projectile acts on whatever stands on its cell when it
// lands, not on what stood there at the cast.
TEST_F(BlastTest, ANewDishsCellIsHandledByWhatHoldsItOnArrival) {
  struct Case {
    const char* name;
    const char* put;  // placed on the aimed cell while the projectile flies; null: the cell stays empty
    DishTypes dish;   // and made a dish of this type
    bool queued;      // a dish blast is queued there
    BlastOptions option;
    std::int32_t power;
    bool rainbow;     // a rainbow blast is queued instead
  } cases[] = {
      {"still empty: the board makes the new dish", nullptr, DishTypes::None, true, BlastOptions::Skill, 1, false},
      {"a food now: made a dish at the new dish's option", "Fig", DishTypes::None, true, BlastOptions::Skill, 1,
       false},
      {"a dish now: it blasts at the skill's option and power", "Fig", DishTypes::Cross, true,
       BlastOptions::Skill_FullPenetration, 3, false},
      {"a rainbow now: it is queued as a rainbow", "SpecialRainBow", DishTypes::None, false, BlastOptions::None, 0,
       true},
      {"a bomb now: it pops", "BombAttack", DishTypes::None, false, BlastOptions::None, 0, false},
      {"a rock now: nothing", "Rock1", DishTypes::None, false, BlastOptions::None, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    board->LayerMain().Clear();
    board->CleanPoppedBlasting();
    aim->Reset();
    Layout(". . . .\n. . T .\n");
    // The skill's own option and power 3 differ from the Skill and 1 of a new dish, so the queue
    // entry shows which of the two rules was applied.
    auto skill = Make<ASkill_Blast>(1, 3, 55, BlastOptions::Skill_FullPenetration, true);
    skill->ShowSkillAiming(board.get());
    ASSERT_EQ(aim->Marked.size(), 1u);
    // The aiming gives the cell, so the test can fill it without knowing the random choice.
    const Int2 cell = aim->Marked[0];
    const DishTypes aimed = aim->Shapes[0];
    const std::size_t dishes = board->BlastingDishPieces().size();
    const std::size_t rainbows = board->BlastingRainbowPieces().size();
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // The piece is put down only after the flight has begun, so the cast cannot have chosen it as
    // a target.
    Frame(*skill);
    PiecePtr put;
    if (c.put) {
      put = Put(c.put, cell.x, cell.y);
      if (c.dish != DishTypes::None) put->MakeCompondDish(*board, c.dish, false);
    }
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
    if (put && put->BombType() != Infos::BombTypes::None) { EXPECT_TRUE(put->Popped) << "popped by the landing"; }
    if (put && put->IsObstacle()) { EXPECT_EQ(At(cell.x, cell.y), put) << "left standing"; }
    EXPECT_EQ(board->BlastingRainbowPieces().size(), rainbows + (c.rainbow ? 1u : 0u));
    ASSERT_EQ(board->BlastingDishPieces().size(), dishes + (c.queued ? 1u : 0u));
    // With nothing queued, back() would read an older entry or an empty list.
    if (!c.queued) continue;
    const auto& ref = *board->BlastingDishPieces().back();
    EXPECT_EQ((Int2{ref.U, ref.V}), cell);
    EXPECT_EQ(ref.BlastOption, c.option);
    EXPECT_EQ(ref.Power, c.power);
    // A food made a dish by the test keeps its own type, so the aimed orientation is compared only
    // where the landing made the dish.
    if (c.dish == DishTypes::None) { EXPECT_EQ(TypeOfKey(ref.Piece->TypeId()), aimed) << "the aimed orientation"; }
  }
}

// Both kinds' projectiles, to a dish and to a new dish's cell alike, bend by
// the skill's curve power, not the piece actions' 3.
TEST_F(BlastTest, ProjectilesBendByTheSkillsCurvePower) {
  // Differs from 3, so a flight that fell back on the piece actions' value would be noticed.
  constexpr float kBend = 5.5f;
  auto emitter = std::make_shared<Model::EffectEmitterInfo>();
  emitter->LifeSpan = 0.75f;
  emitter->CurvePower = kBend;
  struct Row {
    const char* Name;
    std::function<std::shared_ptr<DudodSkill>()> Make;
    // Flights that follow an existing dish, and flights to a new dish's cell. Value 3 with one
    // dish on the board gives 1 and 2; the BlastAll row expects no cell flights.
    std::size_t ToPieces, ToCells;
  };
  const Row rows[] = {
      {"Blast", [this] { return Make<ASkill_Blast>(3, 2, 55, BlastOptions::Skill, false); }, 1, 2},
      {"BlastAll", [this] { return Make<ASkill_BlastAll>(1, 1, 8); }, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    board->LayerMain().Clear();
    board->CleanPoppedBlasting();
    flights->PieceCurvePowers.clear();
    flights->CellPaths.clear();
    Layout("E . . . .\n. . . T .\n");
    Dish(0, 0, DishTypes::Cross);
    auto skill = r.Make();
    skill->MainEmitter = emitter;
    ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
    // Comparing with a filled vector checks the number of flights and the value of each at once.
    EXPECT_EQ(flights->PieceCurvePowers, std::vector<float>(r.ToPieces, kBend));
    ASSERT_EQ(flights->CellPaths.size(), r.ToCells);
    for (const CellFlightPath& path : flights->CellPaths) {
      EXPECT_EQ(path.CurvePower, kBend);
      EXPECT_EQ(path.Aim, CellAim::PieceCentre);
    }
    RunToEnd(*skill);
    EXPECT_EQ(skill->State(), DudodSkillState::None);
  }
}

TEST_F(BlastTest, BlastAllSetsOffEnergyAndFloatingPiecesAndScoresEachCell) {
  // After the next two lines (1, 0) holds a dish and (2, 2) a floating food, while the food at (0,
  // 0) stays plain.
  Layout("E F . .\n. . . .\n. . E .\n");
  Dish(1, 0, DishTypes::Horizontal);
  At(2, 2)->StartFloating();
  auto skill = Make<ASkill_BlastAll>(1, 1, 8);
  EXPECT_EQ(skill->CheckSkill(board.get()), SkillStatusCode::Success);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // BlastAll takes its targets without a random choice, so neither generator moves.
  EXPECT_EQ(DrawsSince(8, skill->Random), 0);
  EXPECT_EQ(Draws(), 0);
  // Cleared after the cast, so the counts below cover only the flight and the landings.
  log->Clear();
  for (int i = 0; i < 14; ++i) Frame(*skill);
  EXPECT_TRUE(skill->IsSkillCasting()) << "0.7 s: in the air";
  EXPECT_TRUE(board->BlastingDishPieces().empty());
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  ASSERT_EQ(board->BlastingDishPieces().size(), 1u) << "the floating food makes no dish";
  const auto& ref = *board->BlastingDishPieces()[0];
  EXPECT_EQ((Int2{ref.U, ref.V}), (Int2{1, 0}));
  EXPECT_EQ(ref.BlastOption, BlastOptions::Skill);
  EXPECT_EQ(ref.Power, 1);
  EXPECT_EQ(log->Count("CreateAdditionalPopScore(1,0,"), 1u);
  EXPECT_EQ(log->Count("CreateAdditionalPopScore(2,2,"), 1u);
  EXPECT_EQ(log->Count("CreateAdditionalPopScore(0,0,"), 0u);
}

TEST_F(BlastTest, BlastAllWithNothingToSetOffAndWithTargetsGoneInFlight) {
  Layout("E F\n");
  auto idle = Make<ASkill_BlastAll>(1, 1, 8);
  EXPECT_EQ(idle->CastSkill(board.get()), SkillStatusCode::NoDish);
  RunToEnd(*idle);
  EXPECT_EQ(idle->State(), DudodSkillState::None);

  Dish(0, 0, DishTypes::Cross);
  At(1, 0)->StartFloating();
  auto skill = Make<ASkill_BlastAll>(1, 1, 8);
  ASSERT_EQ(skill->CastSkill(board.get()), SkillStatusCode::Success);
  // Both kinds of target, dish and floating piece, vanish before their projectiles arrive; the
  // skill must still end, with no blast and no score.
  At(0, 0)->Destroy(*board);
  At(1, 0)->Destroy(*board);
  log->Clear();
  RunToEnd(*skill);
  EXPECT_EQ(skill->State(), DudodSkillState::None);
  EXPECT_TRUE(board->BlastingDishPieces().empty());
  EXPECT_EQ(log->Count("CreateAdditionalPopScore"), 0u);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
