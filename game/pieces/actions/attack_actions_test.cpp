/*
 * Tests the attack and heal actions by building them through the PopperExtension factories and
 * checking what they launch, whom they hit and when they finish. The actions hand their flights to
 * a view double that holds each landing callback until the test releases it, so launch and landing
 * can be checked apart, with the board or the rows changed in between. The first fixture uses fake
 * buffs whose rows write their damage calls to a shared log. The second derives from it, swaps in
 * the real buff rows and reads, and checks the resulting Hp. Both work on the shared game
 * configuration, which the teardown restores. Tests with a case table call TearDown and SetUp
 * before each case, so no board, row or switch carries over.
 */
#include "game/pieces/actions/attack_actions.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/foundation/errors.h"
#include "game/pieces/actions/actions_test_support.h"
#include "game/rules/game_config_info.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_reads.h"
#include "game/skills/buff_test_support.h"
#include "model/config/effect_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "testing/board/attacks_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

using namespace PieceActions;
using Model::PlayerSides;

// A boss that answers an attack, beside the sample's rows.
constexpr std::string_view kAttackRows =
    "<PieceInfo><Key>Guard</Key><Name>Guard</Name><Layer>Main</Layer><IsBoss>True</IsBoss><HpMax>9</HpMax>"
    "<Attack>2</Attack><CanAttack>True</CanAttack><CanCounterAttack>True</CanCounterAttack><CanPop>True</CanPop>"
    "</PieceInfo>\n"
    "<PieceInfo><Key>Striker</Key><Name>Striker</Name><Layer>Main</Layer><Attack>1</Attack>"
    "<GroupAttack>2</GroupAttack><CanAttack>True</CanAttack><CanPop>True</CanPop></PieceInfo>\n";

// Only FakeBuff carries a name to print, so a buff of any other type comes out as "?". That keeps
// the wind-up record usable on the real rows too.
std::string NameOf(const IBoardBuff& buff) {
  auto* fake = dynamic_cast<const FakeBuff*>(&buff);
  return fake ? fake->Name : "?";
}

// Turns one end of a flight into the short text the expected lists are written in. Slots are
// printed from 1, so the slot with index 2 reads "B3@def", while a cell reads "(3,3)" and a
// board-local point "L(0.5,-0.5)".
std::string Describe(const AttackFlightEnd& end) {
  std::ostringstream out;
  switch (end.Kind) {
    case AttackFlightEnd::Kinds::Anchor: {
      const auto o = static_cast<std::int32_t>(end.Origin);
      const auto buff1 = static_cast<std::int32_t>(OriginPositionTypes::Buff1);
      // Whatever lies at or above Buff1 is printed as a slot, which relies on the slot values
      // being consecutive and on Step and SkillFocus lying below them.
      if (o >= buff1) out << "B" << (o - buff1 + 1);
      else if (end.Origin == OriginPositionTypes::Step) out << "Step";
      else if (end.Origin == OriginPositionTypes::SkillFocus) out << "Focus";
      else out << "O" << o;
      out << (end.Side == PlayerSides::MySide ? "@me" : "@def");
      break;
    }
    // Streamed floats drop trailing zeros, so a local point of 4.0 and 0.0 reads "L(4,0)" in the
    // expected strings.
    case AttackFlightEnd::Kinds::Local: out << "L(" << end.Local.x << "," << end.Local.y << ")"; break;
    case AttackFlightEnd::Kinds::Cell: out << "(" << end.Cell.x << "," << end.Cell.y << ")"; break;
  }
  return out.str();
}

// Flights wait for the test: each lands once the summed steps reach its
// duration, in launch order within a step.
class AttackView final : public IAttackActionView {
public:
  // One projectile in the air. It owns its landing callback, so whatever that callback captured
  // lives until the flight is erased and the callback has run.
  struct Flight {
    std::string Description;
    float Duration;
    float Elapsed = 0;
    std::function<void()> Landed;
  };
  // The full launch history of the case; landing a flight takes nothing out of it. Pending below
  // holds just the flights that have not landed yet.
  std::vector<std::string> Launched;
  std::vector<Flight> Pending;
  std::vector<std::string> WindUps;
  std::vector<std::shared_ptr<RecordingEffect>> Effects;

  // Names the effect after its key and its start, such as "Bolt:B1@me". CurveMove later appends
  // the target to that name, so one string tells the whole flight. An empty key is written as "-".
  std::shared_ptr<IFlyingEffect> CreateProjectile(std::string_view key, const AttackFlightEnd& from) override {
    auto effect = std::make_shared<RecordingEffect>((key.empty() ? std::string("-") : std::string(key)) + ":" +
                                                    Describe(from));
    Effects.push_back(effect);
    return effect;
  }
  void CurveMove(const std::shared_ptr<IFlyingEffect>& effect, const AttackFlightEnd& to, float duration,
                 std::function<void()> landed) override {
    auto* e = dynamic_cast<RecordingEffect*>(effect.get());
    const std::string d = (e ? e->Name : std::string("?")) + "->" + Describe(to);
    Launched.push_back(d);
    Pending.push_back({d, duration, 0, std::move(landed)});
  }
  // Encodes the request in the answer: x is the origin's number, y the side's, and a board-local
  // request adds 100 to x. A test can thus tell which space was asked for: the player's step
  // anchor is (4,0) in the scene and (104,0) on the board.
  Engine::Vector3 GetOriginPosition(OriginPositionTypes origin, PlayerSides side, bool local) override {
    return {static_cast<float>(origin) + (local ? 100.0f : 0.0f), static_cast<float>(side), 0};
  }
  Engine::Vector3 GetPiecePosition(Int2 cell) override {
    return {static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
  }
  // Records the wind-up as name, scale and duration, cutting both numbers to three characters: a
  // duration of 0.6 becomes "0.600000" and then "0.6".
  void ReadyAttackEffect(IBoardBuff& buff, float scale, float duration) override {
    WindUps.push_back(NameOf(buff) + "x" + std::to_string(scale).substr(0, 3) + "/" +
                      std::to_string(duration).substr(0, 3));
  }

  // Collects the arrived callbacks first and runs them after the loop. A landing may launch
  // another flight, and that push into Pending would invalidate the iterator if it happened inside
  // the loop. A flight launched by a landing starts its count at the next step.
  void Step(float delta) {
    std::vector<std::function<void()>> arrived;
    for (auto it = Pending.begin(); it != Pending.end();) {
      it->Elapsed += delta;
      if (it->Elapsed >= it->Duration) {
        arrived.push_back(std::move(it->Landed));
        it = Pending.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& land : arrived) land();
  }
  // Lands the oldest flight whatever its duration. The callback is moved out and its entry erased
  // before it runs, so it may launch flights of its own. Pending must not be empty.
  void LandFirst() {
    auto land = std::move(Pending.front().Landed);
    Pending.erase(Pending.begin());
    land();
  }
  // Steps by whole seconds until nothing is in the air, so a flight of 0.6 lands in the first
  // step. The limit of 100 steps ends the loop even if landings keep launching new flights.
  void LandAll() {
    for (int guard = 0; guard < 100 && !Pending.empty(); ++guard) Step(1.0f);
  }
};

class TestReads final : public IAttackBuffReads {
public:
  // Keyed by the buff's address, so a test has to keep the buff alive while its entry is in use. A
  // buff without an entry has group attack 0, which still means one hit, on slot 0.
  std::map<const IBoardBuff*, std::int32_t> Groups;
  std::set<const IBoardBuff*> Shields;
  // The factor that appears as the last argument in the expected "HandleBuffDamage(...,0.5)" calls
  // of a buff's own attack.
  float Rate = 0.5f;
  std::vector<std::string> Heals, Holy;

  std::int32_t GroupAttack(const IBoardBuff& b) const override {
    auto it = Groups.find(&b);
    return it == Groups.end() ? 0 : it->second;
  }
  float ShieldAttackRate(const IBoardBuff&, PlayerSides) const override { return Rate; }
  bool IsShield(const IBoardBuff& b) const override { return Shields.count(&b) > 0; }
  // Differs from the fixture's common pop key on purpose of the checks: the prefix of a flight
  // shows whether its effect came from the buff's own read or from the effect configuration.
  std::string AttackEffectActor(const IBoardBuff&) const override { return "Bolt"; }
  std::string PetKey(const IBoardBuff& b) const override { return NameOf(b); }
  // Just writes the call down, such as "p0+4 max"; the fake buff's Hp does not change, so these
  // tests check whom a heal reaches and with what, not the sum.
  void HandleBuffHeal(IBoardBuffList&, const BoardBuffPtr& b, std::int32_t power, bool maxLimit) override {
    Heals.push_back(NameOf(*b) + "+" + std::to_string(power) + (maxLimit ? " max" : ""));
  }
  void SetHolyShield(IBoardBuff& b, bool value) override {
    if (value) Holy.push_back(NameOf(b));
  }
};

class AttackTest : public ActionsTest {
protected:
  // The base fixture is set up first because the board and the log used below come from it. The
  // doubles are then hung on the board and on the attack actions, which must be done before a test
  // creates an action.
  void SetUp() override {
    ActionsTest::SetUp();
    std::ifstream in(DUDOD_BOARD_SAMPLE);
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // The search ends on the newline before the closing tag and the + 1 steps past it, so the
    // extra rows go in as the last lines inside the Piece table.
    doc.insert(doc.find("\n  </Piece>") + 1, std::string(kReplacementRows) + std::string(kAttackRows));
    Infos::LoadRuleTables(doc);
    board->SetPlayingLevel(Infos::LevelInfoManager::Global().GetInfo("BoardNone", true));
    host = std::make_shared<FakeBuffHost>(log);
    board->BuffHost = host;
    attacks = std::make_shared<BoardAttackActions>();
    view = std::make_shared<AttackView>();
    reads = std::make_shared<TestReads>();
    attacks->View = view;
    attacks->Buffs = reads;
    board->AttackActions = attacks;
    // This is the shared default object, not a copy: a test flips a switch through this pointer
    // and the actions then see it. The copy taken below is what lets the teardown undo that.
    config = Infos::GameConfigInfo::Default();
    ASSERT_NE(config, nullptr);
    saved = *config;
    auto effects = Model::ClientEffectConfig::Default();
    // A key that is not configured becomes "-", the same text CreateProjectile writes for an empty
    // key, so expected strings built with this prefix hold in either setup.
    pop = effects && effects->PopFoodEachStep ? *effects->PopFoodEachStep : "-";
    flt = effects && effects->FloatFoodEachStep ? *effects->FloatFoodEachStep : "-";
  }
  // Writes the saved switches back before the base teardown. Test bodies call this between cases
  // as well, so it has to leave things ready for another SetUp.
  void TearDown() override {
    *config = saved;
    ActionsTest::TearDown();
  }

  // A buff in the next slot of the side's row, anchored at that slot.
  std::shared_ptr<FakeBuff> AddBuff(PlayerSides side, const std::string& name, std::int32_t attack = 1,
                                    std::int32_t hp = 5) {
    auto& row = side == PlayerSides::MySide ? host->Mine->Row : host->Theirs->Row;
    auto buff = std::make_shared<FakeBuff>(log, name, side);
    buff->AttackValue = attack;
    buff->HpValue = hp;
    // Read before the push, so the row's size is the new buff's own index: the first buff gets
    // index 0, which is Buff1. The position is set once and does not follow later changes to the
    // row.
    buff->Position = AttackHelper::GetPositionType(static_cast<std::int32_t>(row.size()));
    row.push_back(buff);
    return buff;
  }
  // The calls of the rows' damage, in order.
  std::vector<std::string> Damage() const {
    std::vector<std::string> out;
    // A search from the end limited to position 0 can match only at the start of the string, so
    // this keeps the calls that begin with the damage call's name and leaves their order as
    // logged.
    for (const auto& c : log->Calls)
      if (c.rfind("HandleBuffDamage", 0) == 0) out.push_back(c);
    return out;
  }

  std::shared_ptr<FakeBuffHost> host;
  std::shared_ptr<BoardAttackActions> attacks;
  std::shared_ptr<AttackView> view;
  std::shared_ptr<TestReads> reads;
  std::shared_ptr<Infos::GameConfigInfo> config;
  Infos::GameConfigInfo saved;
  std::string pop, flt;
};

// ---- buff attacks ----

TEST_F(AttackTest, ABuffHitsSlotsFromItsGroupAttackDownToZeroAndCountsTheRest) {
  // The slots are walked from the group attack down to 0. With group 2 on "bwb", slot 2 is hit,
  // the weapon in slot 1 is passed over and counted, and slot 0 is hit; the one counted hit then
  // goes to the tower, last in the list. A group of -1 leaves no slot to visit, hence no flight.
  struct Case {
    const char* name;
    std::int32_t group;
    std::string row;  // b buff, w weapon, . empty
    std::vector<std::string> flights;
  } cases[] = {
      {"group 0", 0, "bb", {"Bolt:B1@me->B1@def"}},
      {"weapon between", 2, "bwb", {"Bolt:B1@me->B3@def", "Bolt:B1@me->B1@def", "Bolt:B1@me->(3,3)"}},
      {"empty slot above the row", 1, "b", {"Bolt:B1@me->B1@def", "Bolt:B1@me->(3,3)"}},
      {"negative", -1, "bbb", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts the case from scratch. The framework has already run SetUp for the first case, so the
    // pair is called as teardown first, then setup, and the last case is left to the framework's
    // own teardown.
    TearDown();
    SetUp();
    // Sends the hits that found no ordinary buff on to a boss. The single boss placed below makes
    // its cell the one possible target.
    config->BuffRestAttackTower = true;
    config->BuffAttackLevel = Infos::BuffAutoAttackLevels::None;
    Put("TowerBoss", 3, 3);
    auto me = AddBuff(PlayerSides::MySide, "me", 2);
    reads->Groups[me.get()] = c.group;
    std::int32_t i = 0;
    for (char k : c.row) {
      auto b = AddBuff(PlayerSides::DefenderSide, "d" + std::to_string(i++));
      b->Weapon = k == 'w';
    }
    // A delay of 0 launches the flights inside this call, which is why the list can be read on the
    // next line without stepping time.
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    EXPECT_EQ(view->Launched, c.flights);
    EXPECT_EQ(view->WindUps.size(), c.flights.size()) << "one wind-up before each own projectile";
    // With no flight to wait for, the action is finished as soon as it is created; otherwise it
    // stays open until its flights land.
    EXPECT_EQ(attack->IsFinished(), c.flights.empty());
    view->LandAll();
    EXPECT_TRUE(attack->IsFinished());
    for (const auto& e : view->Effects) {
      // A landed projectile gets exactly one message and is then left 2 seconds before its
      // removal, so that the impact can still play.
      EXPECT_EQ(e->Messages, std::vector<std::string>{"Impact"});
      EXPECT_EQ(e->DestroyedAfter, 2.0f);
    }
  }
}

// Group 2 makes three hits on three slots, with the shield in the middle one. With the switch all
// three fly to the shield's slot; without it the shield is hit once, in its turn between slots 3
// and 1.
TEST_F(AttackTest, AShieldTakesTheWholeGroupOnlyWithTheSwitch) {
  struct Case {
    bool absorb;
    std::vector<std::string> flights;
  } cases[] = {
      {true, {"Bolt:B1@me->B2@def", "Bolt:B1@me->B2@def", "Bolt:B1@me->B2@def"}},
      {false, {"Bolt:B1@me->B3@def", "Bolt:B1@me->B2@def", "Bolt:B1@me->B1@def"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.absorb);
    TearDown();
    SetUp();
    config->ShieldAbsorbGroupAttack = c.absorb;
    auto me = AddBuff(PlayerSides::MySide, "me", 2);
    reads->Groups[me.get()] = 2;
    AddBuff(PlayerSides::DefenderSide, "d0");
    // The Hp of 20 outlasts three hits of 2. A defeated buff leaves its row, and later hits would
    // then find the slot empty.
    auto shield = AddBuff(PlayerSides::DefenderSide, "shield", 0, 20);
    reads->Shields.insert(shield.get());
    AddBuff(PlayerSides::DefenderSide, "d2");
    PopperExtension::CreateBuffAttack(*board, me, 0);
    EXPECT_EQ(view->Launched, c.flights);
    view->LandAll();
    const std::vector<std::string> absorbed(3, "HandleBuffDamage(shield,2,0.5)");
    const std::vector<std::string> oneByOne{"HandleBuffDamage(d2,2,0.5)", "HandleBuffDamage(shield,2,0.5)",
                                            "HandleBuffDamage(d0,2,0.5)"};
    // The same factor is passed along for ordinary buffs and for the shield; the action does not
    // decide to whom it applies.
    EXPECT_EQ(Damage(), c.absorb ? absorbed : oneByOne) << "the row applies the factor to its shield";
  }
}

// A group of 2 makes three hits, and none finds an ordinary buff, since a weapon does not count as
// one. They are merged into one flight at the player's steps, and one answer flies back. The
// answer's damage is the weapon's attack, raised to 1 when that is 0 or when there is no weapon.
TEST_F(AttackTest, TheDefendersRestHitsAreOneStepAttackAnsweredByThePlayersWeapon) {
  struct Case {
    const char* name;
    bool weapon;
    std::int32_t weaponAttack;
    std::int32_t counter;
  } cases[] = {{"weapon 3", true, 3, 3}, {"weapon 0", true, 0, 1}, {"no weapon", false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->BuffRestAttackStep = true;
    board->StepRest = 10;
    auto def = AddBuff(PlayerSides::DefenderSide, "def", 2);
    reads->Groups[def.get()] = 2;
    if (c.weapon) AddBuff(PlayerSides::MySide, "w", c.weaponAttack)->Weapon = true;
    PopperExtension::CreateBuffAttack(*board, def, 0);
    // Step anchor of the player in the scene: (Step, MySide) = (4, 0).
    EXPECT_EQ(view->Launched, (std::vector<std::string>{"Bolt:B1@def->Step@me", pop + ":L(4,0)->B1@def"}));
    view->LandAll();
    // The attack value is taken off once for all three rest hits: 10 - 2 = 8, not 10 - 6 = 4.
    EXPECT_EQ(board->StepRest, 8);
    EXPECT_EQ(Damage(), std::vector<std::string>{"HandleBuffDamage(def," + std::to_string(c.counter) + ",1)"});
  }
}

// Four rest hits, from group 3, still make one flight. The piece on the board takes it instead of
// the steps: it is popped, the step count stays at 10, and no answer is launched.
TEST_F(AttackTest, TheDefendersRestHitGoesToAnEnergyPieceFirst) {
  config->BuffRestAttackStep = true;
  board->StepRest = 10;
  Put("BombAttack", 2, 4);
  auto def = AddBuff(PlayerSides::DefenderSide, "def", 1);
  reads->Groups[def.get()] = 3;
  PopperExtension::CreateBuffAttack(*board, def, 0);
  EXPECT_EQ(view->Launched, std::vector<std::string>{"Bolt:B1@def->(2,4)"});
  view->LandAll();
  EXPECT_EQ(board->StepRest, 10);
  EXPECT_EQ(At(2, 4), nullptr);
}

TEST_F(AttackTest, ThePlayersRestHitsEachMakeTheirOwnPickAtLaunch) {
  // On the player's side rest hits are not merged: group 1 against an empty row gives two, each
  // with its own flight and its own random draw, even when one boss is the only choice. With no
  // boss, or with a level outside the enumeration, there is neither a flight nor a draw.
  struct Case {
    const char* name;
    Infos::BuffAutoAttackLevels level;
    bool boss;
    std::vector<std::string> flights;
    std::int32_t draws;
  } cases[] = {
      {"two rests, one boss", Infos::BuffAutoAttackLevels::None, true,
       {"Bolt:B1@me->(5,1)", "Bolt:B1@me->(5,1)"}, 2},
      {"nothing to hit", Infos::BuffAutoAttackLevels::None, false, {}, 0},
      {"unknown level", static_cast<Infos::BuffAutoAttackLevels>(7), true, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->BuffRestAttackTower = true;
    config->BuffAttackLevel = c.level;
    if (c.boss) Put("TowerBoss", 5, 1);
    auto me = AddBuff(PlayerSides::MySide, "me", 1);
    reads->Groups[me.get()] = 1;
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    EXPECT_EQ(view->Launched, c.flights);
    // Counting draws guards the random sequence: an extra or missing draw would shift the results
    // of whatever uses it next.
    EXPECT_EQ(Draws(), c.draws);
    EXPECT_EQ(attack->IsFinished(), c.flights.empty());
  }
}

// Halving is integer division, so 3 gives 1 and 4 gives 2. The lower bound comes after it: 1 / 2
// is 0 and is raised to 1, and an attack of 0 without halving is raised to 1 too.
TEST_F(AttackTest, ACounterHitIsTheCounterAttackersAttackHalvedWithTheSwitchAndAtLeastOne) {
  struct Case {
    bool half;
    std::int32_t attack;
    std::int32_t damage;
  } cases[] = {{true, 1, 1}, {true, 3, 1}, {true, 4, 2}, {false, 3, 3}, {false, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.half) + " " + std::to_string(c.attack));
    TearDown();
    SetUp();
    config->BuffHalfAttackCounter = c.half;
    auto me = AddBuff(PlayerSides::MySide, "me", 1);
    auto counter = AddBuff(PlayerSides::DefenderSide, "c", c.attack, 9);
    // The 1 only marks the ability as present. The size of the answer comes from AttackValue, as
    // the damages in the table show.
    counter->AttackValues[Model::AttackAbilities::CounterAttack] = 1;
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    EXPECT_EQ(view->Launched, (std::vector<std::string>{"Bolt:B1@me->B1@def", pop + ":B1@def->B1@me"}))
        << "the counter flies with the attack";
    // Lands the attack alone, because it was launched first. The action is finished at that point
    // although the counter is still in the air.
    view->LandFirst();
    EXPECT_TRUE(attack->IsFinished()) << "the counter is not counted";
    view->LandFirst();
    // The attack carries the shield factor 0.5 from the reads, while the counter is passed on with
    // a factor of 1.
    EXPECT_EQ(Damage(), (std::vector<std::string>{"HandleBuffDamage(c,1,0.5)",
                                                  "HandleBuffDamage(me," + std::to_string(c.damage) + ",1)"}));
  }
}

// A card has no slot and no buff behind it, so the flight starts at the side's skill focus,
// nothing winds up, and the shield factor is the card's own 0.25 rather than the one from the
// reads.
TEST_F(AttackTest, ACardsAttackStartsAtTheSkillFocusAndHitsWithTheGivenDamage) {
  auto card = std::make_shared<AttackPetCard>();
  card->ShieldAttackRate = 0.25f;
  AddBuff(PlayerSides::DefenderSide, "d0");
  AddBuff(PlayerSides::DefenderSide, "d1");
  // The 3 is the damage and the 1 the group attack, so slot 1 is hit first and slot 0 after it.
  auto attack = PopperExtension::CreateBuffAttack(*board, PlayerSides::MySide, card, 3, 1, 0);
  EXPECT_EQ(attack->Request().OriginPosition, OriginPositionTypes::SkillFocus);
  EXPECT_EQ(view->Launched, (std::vector<std::string>{pop + ":Focus@me->B2@def", pop + ":Focus@me->B1@def"}));
  EXPECT_TRUE(view->WindUps.empty()) << "no buff winds up";
  view->LandAll();
  EXPECT_EQ(Damage(), (std::vector<std::string>{"HandleBuffDamage(d1,3,0.25)", "HandleBuffDamage(d0,3,0.25)"}));
}

TEST_F(AttackTest, ALandingHitsWhatSitsInTheSlotThen) {
  auto me = AddBuff(PlayerSides::MySide, "me", 9);
  auto gone = AddBuff(PlayerSides::DefenderSide, "gone", 1, 5);
  auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
  // Empties the row while the flight is in the air. The landing looks up the slot's buff anew,
  // finds none and deals no damage, but it still counts towards finishing the action.
  host->Theirs->Row.clear();
  view->LandAll();
  EXPECT_TRUE(Damage().empty());
  EXPECT_TRUE(attack->IsFinished());

  // A defeated buff: damaged and defeated once, with the board told in order.
  auto next = AddBuff(PlayerSides::DefenderSide, "next", 1, 2);
  next->Position = OriginPositionTypes::Buff1;
  // Both attacks are launched while the buff still stands. The first landing takes it from 2 to -7
  // and out of the row, so the second has nothing to damage.
  PopperExtension::CreateBuffAttack(*board, me, 0);
  PopperExtension::CreateBuffAttack(*board, me, 0);
  view->LandAll();
  EXPECT_EQ(Damage(), std::vector<std::string>{"HandleBuffDamage(next,9,0.5)"}) << "the second finds the slot empty";
  EXPECT_EQ(next->HpValue, -7);
}

TEST_F(AttackTest, TheAttackWaitsItsDelayOnUnscaledTimeAndFliesOnScaledTime) {
  // Without a view, flights are waits on scaled time.
  attacks->View = nullptr;
  // Half speed makes the two clocks differ, so the frame count below shows which part of the
  // attack runs on which clock.
  World().GetTime().SetTimeScale(0.5f);
  auto me = AddBuff(PlayerSides::MySide, "me", 1);
  AddBuff(PlayerSides::DefenderSide, "d0", 1, 9);
  auto attack = PopperExtension::CreateBuffAttack(*board, me, 0.5f);
  std::int32_t landed = 0;
  // A frame is 0.25 s unscaled but 0.125 s scaled. The flight of 0.6 s therefore needs 4.8 frames
  // and lands in the fifth, after two frames of delay. If nothing lands within 12 frames, the
  // variable stays 0 and the check fails.
  for (std::int32_t i = 1; i <= 12 && !landed; ++i) {
    Step(0.25f);
    if (!Damage().empty()) landed = i;
  }
  // 0.5 s unscaled for the delay (two frames), then 0.6 s scaled at half
  // speed: five frames more.
  EXPECT_EQ(landed, 7);
  EXPECT_TRUE(attack->IsFinished());
}

// ---- piece attacks ----

TEST_F(AttackTest, APieceAttacksTheNearestOpponentBossAfterShufflingThemAll) {
  // The boss at (2,0) is two cells away and the one at (0,3) three, so the first is chosen. The
  // one at (1,1) is nearer still, but stands on the striker's side. A flight from a piece starts
  // at its board-local point, half a cell right and half a cell down in y: (0,0) becomes
  // (0.5,-0.5).
  struct Case {
    const char* name;
    const char* boss;
    std::vector<std::string> flights;
  } cases[] = {
      {"plain boss", "TowerBoss", {pop + ":L(0.5,-0.5)->(2,0)"}},
      {"boss that answers", "Guard", {pop + ":L(0.5,-0.5)->(2,0)", pop + ":L(2.5,-0.5)->(0,0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    PiecePtr striker = Put("Striker", 0, 0);
    striker->Attack = 2;
    Put(c.boss, 2, 0)->PieceSide = Infos::PieceSides::Defender;
    Put(c.boss, 0, 3)->PieceSide = Infos::PieceSides::Defender;
    Put(c.boss, 1, 1)->PieceSide = Infos::PieceSides::Attacker;  // own side: never a target
    auto attack = PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 0);
    EXPECT_EQ(attack->Request().OriginPosition, OriginPositionTypes::None);
    EXPECT_EQ(view->Launched, c.flights);
    // The opponent bosses are shuffled before the nearest is taken, so both cost a draw although
    // the distance decides here.
    EXPECT_EQ(Draws(), 2) << "one draw per opponent boss";
    // Just the striker's own hit is landed, and that finishes the action; the answer of the Guard
    // comes down afterwards.
    view->LandFirst();
    EXPECT_TRUE(attack->IsFinished());
    view->LandAll();
  }
}

// The answer is launched right after the hit that provokes it, so it stands between the two hits
// in the launch order. It is aimed at the attacker's cell rather than at a slot, and it uses the
// buff's own effect.
TEST_F(AttackTest, APieceWithoutABossHitsBuffsAndAnsweringBuffsPopItsCell) {
  PiecePtr striker = Put("Striker", 4, 4);
  striker->Attack = 0;
  AddBuff(PlayerSides::DefenderSide, "d0");
  auto answering = AddBuff(PlayerSides::DefenderSide, "d1", 1);
  answering->AttackValues[Model::AttackAbilities::CounterAttack] = 1;
  auto attack = PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 0);
  // Group attack 2 (the piece's row): slot 2 is empty, slots 1 and 0 are hit.
  EXPECT_EQ(view->Launched, (std::vector<std::string>{pop + ":L(4.5,3.5)->B2@def", "Bolt:B2@def->(4,4)",
                                                      pop + ":L(4.5,3.5)->B1@def"}));
  view->LandAll();
  EXPECT_EQ(Damage(), (std::vector<std::string>{"HandleBuffDamage(d1,1,1)", "HandleBuffDamage(d0,1,1)"}))
      << "an attack value below 1 hits with 1";
  EXPECT_EQ(At(4, 4), nullptr) << "the answering buff popped the attacker";
  EXPECT_TRUE(attack->IsFinished());
}

// The steps lose the piece's attack, 10 - 3 = 7, and the weapon's answer pops the piece, whatever
// the weapon's own attack is worth.
TEST_F(AttackTest, ADefendersPieceHitsTheStepsAndThePlayersWeaponPopsIt) {
  config->BuffRestAttackStep = true;
  board->StepRest = 10;
  PiecePtr striker = Put("Striker", 1, 2);
  striker->Attack = 3;
  AddBuff(PlayerSides::MySide, "w", 2)->Weapon = true;
  PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::DefenderSide, 0);
  // The weapon's answer starts at the board-local step anchor: (104, 0).
  EXPECT_EQ(view->Launched, (std::vector<std::string>{pop + ":L(1.5,1.5)->Step@me", pop + ":L(104,0)->(1,2)"}));
  view->LandAll();
  EXPECT_EQ(board->StepRest, 7);
  EXPECT_EQ(At(1, 2), nullptr);
}

// ---- heals ----

TEST_F(AttackTest, AHealFliesToTheFirstCountPetBuffsInSlotOrder) {
  // The count applies to pet buffs, not to slots: with 3, the buff in slot index 2 is skipped and
  // "p3" is the third. A count of 9 ends with the four pets there are, and a count of 0 finishes
  // the heal at once.
  struct Case {
    std::int32_t count;
    std::vector<std::string> heals;
  } cases[] = {{3, {"p0+4 max", "p1+4 max", "p3+4 max"}}, {0, {}}, {9, {"p0+4 max", "p1+4 max", "p3+4 max", "p4+4 max"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    TearDown();
    SetUp();
    AddBuff(PlayerSides::MySide, "p0");
    AddBuff(PlayerSides::MySide, "p1");
    // Clearing the flag makes the heal pass this buff over, while it still occupies its slot and
    // so moves "p3" and "p4" one further.
    AddBuff(PlayerSides::MySide, "plain shield")->PetItem = false;
    AddBuff(PlayerSides::MySide, "p3");
    AddBuff(PlayerSides::MySide, "p4");
    // After the side come the count, the power per buff, the limit flag, the holy shield flag and
    // the delay.
    auto heal = PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, c.count, 4, true, true, 0);
    EXPECT_EQ(heal->Request().OriginPosition, OriginPositionTypes::SkillFocus);
    EXPECT_EQ(view->Launched.size(), c.heals.size());
    if (!view->Launched.empty()) {
      EXPECT_EQ(view->Launched.front(), flt + ":Focus@me->B1@me");
    }
    EXPECT_EQ(heal->IsFinished(), c.heals.empty());
    view->LandAll();
    EXPECT_EQ(reads->Heals, c.heals);
    std::vector<std::string> holy;
    // Cuts "p0+4 max" down to "p0", which works as long as the healed buffs have names of two
    // characters.
    for (const auto& h : c.heals) holy.push_back(h.substr(0, 2));
    EXPECT_EQ(reads->Holy, holy);
    EXPECT_TRUE(heal->IsFinished());
  }
}

TEST_F(AttackTest, AHealOfABuffThatMovedHealsNothingButStillShields) {
  auto first = AddBuff(PlayerSides::MySide, "p0");
  auto heal = PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, 1, 2, false, true, 0);
  // Moves "p0" from index 0 to index 1 while its heal flies to index 0. The landing heals only if
  // the slot still holds the buff it was sent to, but the holy shield goes to the buff itself,
  // wherever it now stands.
  host->Mine->Row.insert(host->Mine->Row.begin(), std::make_shared<FakeBuff>(log, "new", PlayerSides::MySide));
  view->LandAll();
  EXPECT_TRUE(reads->Heals.empty());
  EXPECT_EQ(reads->Holy, std::vector<std::string>{"p0"});
  EXPECT_TRUE(heal->IsFinished());
}

// ---- lifetime and errors ----

TEST_F(AttackTest, FlightsLandingAfterTheirTargetsOrBoardAreGoneDoNothing) {
  PiecePtr striker = Put("Striker", 0, 0);
  striker->Attack = 1;
  PiecePtr boss = Put("Guard", 0, 2);
  boss->PieceSide = Infos::PieceSides::Defender;
  auto me = AddBuff(PlayerSides::MySide, "me", 1);
  AddBuff(PlayerSides::DefenderSide, "d0", 1)->AttackValues[Model::AttackAbilities::CounterAttack] = 1;
  auto pieceAttack = PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 0);
  auto buffAttack = PopperExtension::CreateBuffAttack(*board, me, 0);
  // The four flights, in launch order, are the striker's hit, the Guard's answer, the buff's hit
  // and the answer of "d0". The first two landings below thus belong to the piece attack.
  ASSERT_EQ(view->Pending.size(), 4u);
  // Every target and both attackers leave before anything lands.
  board->PopPiece(boss, Model::PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
  board->PopPiece(striker, Model::PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
  host->Theirs->Row.clear();
  host->Mine->Row.clear();
  // Killing the action does not take its flights back: their callbacks still run, and must cope
  // with pieces that have been popped.
  pieceAttack->Kill();
  view->LandFirst();
  view->LandFirst();
  EXPECT_TRUE(pieceAttack->IsFinished());
  // The board goes with two flights still in the air.
  pieceAttack.reset();
  buffAttack.reset();
  // The fixture has its own reference to the view, so the flights outlast the board, and their
  // callbacks run with no board to act on.
  board.reset();
  view->LandAll();
  EXPECT_TRUE(view->Pending.empty());
}

// Kill cancels no attack already scheduled: an attack killed during its
// delay, let go by its queue and by its maker, still flies and hits.
TEST_F(AttackTest, AnAttackKilledDuringItsDelayStillAttacks) {
  auto me = AddBuff(PlayerSides::MySide, "me", 1);
  AddBuff(PlayerSides::DefenderSide, "d0", 1, 9);
  std::weak_ptr<PieceAction> weak;
  {
    // The inner block ends the test's own reference to the attack. Once the queue has dropped it
    // as well, the weak pointer shows whether something else still holds it.
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0.5f);
    weak = attack;
    attack->Kill();
  }
  board->UpdatePoppers();
  EXPECT_EQ(board->PopperCount(), 0u) << "the queue drops the killed attack";
  EXPECT_FALSE(weak.expired()) << "the delayed call holds it";
  // Two frames of 0.25 s make up the delay of 0.5 s.
  StepFrames(2, 0.25f);
  EXPECT_EQ(view->Launched, std::vector<std::string>{"Bolt:B1@me->B1@def"});
  view->LandAll();
  EXPECT_EQ(Damage().size(), 1u);
  // When the last landing has run, nothing refers to the action any more, so the callbacks leave
  // no cycle that would keep it alive.
  EXPECT_TRUE(weak.expired());
}

// A group attack of more than 64 makes 64 hits and logs one error line.
TEST_F(AttackTest, AGroupAttackOfMoreThanSixtyFourMakesSixtyFourHits) {
  // The limit itself logs nothing and one above it logs one line. The last case is the largest
  // 32-bit value, where adding 1 would overflow. Both cases above the limit must launch exactly
  // what the limit launches.
  struct Case {
    std::int32_t group;
    std::size_t errors;
  } cases[] = {{AttackHelper::MaxHits, 0}, {AttackHelper::MaxHits + 1, 1}, {2147483647, 1}};
  std::vector<std::vector<std::string>> launched;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.group);
    TearDown();
    SetUp();
    config->BuffRestAttackTower = true;
    config->BuffAttackLevel = Infos::BuffAutoAttackLevels::None;
    Put("TowerBoss", 3, 3);
    auto me = AddBuff(PlayerSides::MySide, "me", 2);
    reads->Groups[me.get()] = c.group;
    AddBuff(PlayerSides::DefenderSide, "d0");
    // The lines are compared as a difference, so errors logged before this point in the case do
    // not count.
    const std::size_t before = ErrorLines();
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    EXPECT_EQ(ErrorLines(), before + c.errors);
    launched.push_back(view->Launched);
    view->LandAll();
    EXPECT_TRUE(attack->IsFinished());
  }
  // Makes sure there is something to compare: three empty lists would be equal as well.
  ASSERT_GT(launched[0].size(), 1u);
  EXPECT_EQ(launched[1], launched[0]);
  EXPECT_EQ(launched[2], launched[0]);
}

// The attacker is looked at again when the delay ends. Since it has left the board, the attack
// finishes without picking a target, which the draw count of 0 confirms.
TEST_F(AttackTest, AnAttackerPoppedDuringTheDelayAttacksNothing) {
  PiecePtr striker = Put("Striker", 0, 0);
  Put("TowerBoss", 3, 3)->PieceSide = Infos::PieceSides::Defender;
  auto attack = PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 0.25f);
  board->PopPiece(striker, Model::PopIntent::Normal, PopSiblingMode::None, false, false, true, false);
  Step(0.25f);
  EXPECT_TRUE(view->Launched.empty());
  EXPECT_TRUE(attack->IsFinished());
  EXPECT_EQ(Draws(), 0);
}

TEST_F(AttackTest, NullArgumentsAreRefusedByName) {
  auto request = std::make_shared<PieceActionRequest>();
  // Runs the constructor and reports the name the exception carries, so one string tells both that
  // the argument was refused and which one it was. Another kind of exception would pass through
  // and fail the test.
  auto param = [](const std::function<void()>& make) {
    try {
      make();
    } catch (const Vessa::ArgumentNullException& e) {
      return "null:" + e.ParamName();
    }
    return std::string("none");
  };
  DudodBoard* b = board.get();
  EXPECT_EQ(param([&] { BuffAttacker a(b, request, BoardBuffPtr()); }), "null:buff");
  EXPECT_EQ(param([&] { BuffAttacker a(b, request, std::shared_ptr<const AttackPetCard>(), 1, 0); }), "null:");
  EXPECT_EQ(param([&] { PieceAttacker a(b, request, PiecePtr()); }), "null:piece");
  // With all arguments null the board is the one reported, so it is checked ahead of the request
  // and the buff.
  EXPECT_EQ(param([&] { BuffAttacker a(nullptr, nullptr, BoardBuffPtr()); }), "null:board");
  EXPECT_EQ(board->PopperCount(), 0u);
  // Through the board's seam, a null buff is one error line.
  attacks->CreateBuffAttack(*board, nullptr, 0);
  EXPECT_EQ(ErrorLines(), 1u);
}

TEST_F(AttackTest, TheFactoryRowsQueueStartedActionsWithTheirRequests) {
  auto me = AddBuff(PlayerSides::DefenderSide, "me", 1);
  // The buff sits at index 0 of its row but claims the third slot, so the origin checked below can
  // only come from its Position.
  me->Position = OriginPositionTypes::Buff3;
  PiecePtr striker = Put("Striker", 0, 0);
  struct Row {
    const char* name;
    std::shared_ptr<PieceAction> action;
    OriginPositionTypes origin;
    PlayerSides side;
  } rows[] = {
      {"buff", PopperExtension::CreateBuffAttack(*board, me, 2.0f), OriginPositionTypes::Buff3,
       PlayerSides::DefenderSide},
      {"card", PopperExtension::CreateBuffAttack(*board, PlayerSides::DefenderSide,
                                                 std::make_shared<AttackPetCard>(), 1, 0, 2.0f),
       OriginPositionTypes::SkillFocus, PlayerSides::DefenderSide},
      {"piece", PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 2.0f),
       OriginPositionTypes::None, PlayerSides::MySide},
      {"heal", PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, 2, 3, false, false, 2.0f),
       OriginPositionTypes::SkillFocus, PlayerSides::MySide},
  };
  EXPECT_EQ(board->PopperCount(), 4u);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_TRUE(r.action->IsStarted());
    EXPECT_FALSE(r.action->IsFinished()) << "waiting for its delay";
    EXPECT_EQ(r.action->Request().OriginPosition, r.origin);
    EXPECT_EQ(r.action->Request().Side, r.side);
    // The flight time is the same for all four kinds; it is the 0.6 s that the timing test above
    // counts in frames.
    EXPECT_EQ(r.action->Request().Duration, 0.6f);
    EXPECT_EQ(r.action->Request().Delay, 2.0f);
  }
  EXPECT_EQ(rows[3].action->Request().Count, 2);
  EXPECT_EQ(rows[3].action->Request().Power, 3);
  // The seam's heal builds the same action.
  board->PieceActions->CreateBuffHeal(*board, PlayerSides::MySide, 1, 1, false, false, 0);
  // The heal is queued even though this side has no buff to heal.
  EXPECT_EQ(board->PopperCount(), 5u);
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(AttackTest, TheBoardsAttacksReachTheActionsThroughItsSeam) {
  auto me = AddBuff(PlayerSides::MySide, "me", 1);
  AddBuff(PlayerSides::DefenderSide, "d0");
  // Goes through the board's own method and its AttackActions, not through the factory, and has to
  // end in the same flight.
  EXPECT_TRUE(board->BuffAttackOne(me, 0));
  EXPECT_EQ(view->Launched, std::vector<std::string>{"Bolt:B1@me->B1@def"});
  PiecePtr striker = Put("Striker", 0, 0);
  Put("TowerBoss", 2, 2)->PieceSide = Infos::PieceSides::Defender;
  attacks->CreatePieceAttack(*board, *striker, PlayerSides::MySide, 0);
  EXPECT_EQ(view->Launched.back(), pop + ":L(0.5,-0.5)->(2,2)");
  EXPECT_EQ(board->PopperCount(), 2u);
  view->LandAll();
  // The piece's hit goes to the boss, so it adds no damage call on the rows.
  EXPECT_EQ(Damage(), std::vector<std::string>{"HandleBuffDamage(d0,1,0.5)"});
}

// ---- the same attacks and heals on the real buff rows ----

// Both sides' rows as the battle plays them (on the buffs' view doubles),
// read through the rows' own reads; the rest of the host answers nothing.
class RealRowsHost final : public IBoardBuffHost {
public:
  // The body runs after the member initializers, so the log and the board double declared further
  // down are ready here. The loop order fixes the indexes that Row relies on: 0 for my side, 1 for
  // the defender's.
  RealRowsHost() {
    for (auto side : {PlayerSides::MySide, PlayerSides::DefenderSide}) {
      auto view = std::make_shared<FakeBuffListView>(BuffLog, side, &Board);
      auto row = std::make_shared<DudodBuffList>(view);
      row->Side = side;
      Views.push_back(view);
      Rows.push_back(row);
    }
  }
  // Has to stay declared before Board, whose initializer reads it: members are initialized in the
  // order of their declaration.
  Testing::Log BuffLog = std::make_shared<std::vector<std::string>>();
  FakeBuffBoard Board{BuffLog};
  std::vector<std::shared_ptr<FakeBuffListView>> Views;
  std::vector<std::shared_ptr<DudodBuffList>> Rows;
  std::shared_ptr<DudodBuffList> Row(PlayerSides side) { return Rows[side == PlayerSides::MySide ? 0 : 1]; }

  std::shared_ptr<IBoardBuffList> BuffList(PlayerSides side) override { return Row(side); }
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities, bool) override {
    return OriginPositionTypes::None;
  }
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities) override { return OriginPositionTypes::None; }
  std::optional<Engine::Vector3> FindGamePetPosition(PlayerSides, Model::DefendAbilities) override {
    return std::nullopt;
  }
  void AniFillEnergyForHigherOne(PlayerSides, OriginPositionTypes, std::int32_t, float) override {}
  void FillEnergyAll(PlayerSides, std::int32_t) override {}
  std::vector<std::string> FindFavorateFoods(PlayerSides) override { return {}; }
  std::int32_t EnergyIncrementByFoodCounter(PlayerSides) override { return 0; }
  void HandlePetsNewTurn(PlayerSides) override {}
  void ShowTurnDialog(PlayerSides) override {}
  void DoControllerAction(std::string_view, const BoardBuffPtr&) override {}
  void FlyPieceToPet(DudodPiece&, Engine::Vector3, PlayerSides, std::function<void()>) override {}
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard&) override { return {}; }
};

// A pet of the store as a buff of the row reads it, at level 1.
struct RowPet {
  // The tests fill these fields by position, so their order is part of every table: {"w", 5, 1, 0,
  // true} is a weapon with 5 Hp and attack 1. A bare {"d0"} is an ordinary buff with 5 Hp and
  // attack 1 that hits one slot.
  std::string Key;
  std::int32_t Hp = 5;
  std::int32_t Attack = 1;
  std::int32_t GroupAttack = 0;
  bool Weapon = false;
  // 0: no such ability.
  float CounterAttack = 0;
  float ShieldAttackRate = 0;
};

class AttackOnRealRowsTest : public AttackTest {
protected:
  // Runs the base setup first and then replaces its fake host and fake reads. The fake view stays,
  // so flights are still launched and landed by the test.
  void SetUp() override {
    AttackTest::SetUp();
    store = std::make_unique<Model::Testing::FakeModelData>();
    rows = std::make_shared<RealRowsHost>();
    board->BuffHost = rows;
    attacks->Buffs = std::make_shared<DudodBuffReads>();
    // These four are set by hand so that the rows behave the same whatever the loaded
    // configuration says. The base teardown restores them with the rest.
    config->BuffIsUniqueInBoard = false;
    config->AttackerBuffSleep = false;
    config->DefenderBuffSleep = false;
    config->BuffAbilityOrder = false;
  }
  // Lets go of the rows and the store before the base teardown. A test may have reset the rows
  // already; resetting an empty pointer does nothing.
  void TearDown() override {
    rows.reset();
    store.reset();
    AttackTest::TearDown();
  }

  // Builds the records a real row reads for one pet, puts them into the store, and lets the row
  // create the buff from an item that names the pet by key. Keys must differ within a case, since
  // the stick and curve keys are derived from them.
  std::shared_ptr<DudodBuff> AddPet(PlayerSides side, const RowPet& row) {
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Enabled = true;
    pet->AttackUpgrades = std::make_shared<Model::SkillUpgradeInfo>();
    // At level 1 this value becomes the buff's Hp, as the expected Hp lists show.
    pet->AttackUpgrades->BuffDuration = row.Hp;
    pet->AttackUpgrades->Attack = row.Attack;
    // The group-attack table has one entry per upgrade step: one step that
    // raises nothing gives a level-1 card the base number.
    pet->AttackUpgrades->GroupAttack = row.GroupAttack;
    pet->AttackUpgrades->Items = {Model::SkillUpgradeTypes::None};
    const auto ability = [&](Model::AttackAbilities a, float value) {
      // Leaves the ability out altogether instead of adding it with the value 0, so the reads see
      // a pet without it.
      if (value == 0) return;
      const std::string curveKey = row.Key + "Curve" + std::to_string(static_cast<int>(a));
      auto curve = std::make_shared<Model::ValueLevelUpInfo>();
      // The curve has a single entry, the value at level 1, which is the level given to the item
      // below. The key includes the ability's number, so two abilities of one pet do not share a
      // curve.
      curve->LevelUps = {value};
      store->Add(curveKey, curve);
      auto entry = std::make_shared<Model::AttackAbilityInfo>();
      entry->Ability = a;
      entry->LevelUps = curveKey;
      pet->AttackAbilities.push_back(entry);
    };
    ability(Model::AttackAbilities::CounterAttack, row.CounterAttack);
    ability(Model::AttackAbilities::ShieldAttackRate, row.ShieldAttackRate);
    if (row.Weapon) {
      // A pet counts as a weapon through its reference to a stick record; the record itself can
      // stay at its defaults.
      pet->PetAsStick = row.Key + "Stick";
      store->Add(*pet->PetAsStick, std::make_shared<Model::StickInfo>());
    }
    store->Add(row.Key, pet);
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = row.Key;
    item->Level = 1;
    auto buff = rows->Row(side)->CreateBuff(item, OriginPositionTypes::SkillFocus);
    // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_NE(buff, nullptr) << row.Key;
    return buff;
  }
  // The row gives a shield the first slot even when pets are already there, so adding one moves
  // each of them up by one.
  std::shared_ptr<DudodBuff> AddShield(PlayerSides side, std::int32_t hp) {
    return rows->Row(side)->CreateShield(OriginPositionTypes::SkillFocus, hp, false);
  }
  // The Hp of the side's buffs, in slot order.
  std::vector<std::int32_t> Hp(PlayerSides side) const {
    std::vector<std::int32_t> out;
    for (const auto& b : rows->Row(side)->BuffModels()) out.push_back(b->Hp());
    return out;
  }

  std::unique_ptr<Model::Testing::FakeModelData> store;
  std::shared_ptr<RealRowsHost> rows;
};

// My buff's group attack on the defender's row: slots from the group attack
// down to 0, a weapon or an empty slot sent on to the tower, a shield taking
// each hit by the attacker's factor in 32-bit float, truncated, and taking
// the whole group only with the switch.
TEST_F(AttackOnRealRowsTest, ABuffHitsItsGroupOfSlotsOnARealRow) {
  // The attacker's attack is 2. A factor of 0.75 makes 1.5, truncated to 1, so the shield goes
  // from 6 to 5. With the switch both hits of 2 x 0.5 = 1 reach it, leaving 4. With 0.4 the hit is
  // 0.8, truncated to 0, and the shield keeps its 6: there is no lower bound of 1 here. Ordinary
  // buffs take the full 2.
  struct Case {
    const char* name;
    std::int32_t group;
    float rate;  // the attacker's factor on a shield; 0: none (1)
    bool absorb;
    std::int32_t shield;  // the defender's shield; 0: none
    std::vector<RowPet> defenders;
    std::vector<std::string> flights;
    std::vector<std::int32_t> hpAfter;
  } cases[] = {
      {"group 0", 0, 0, false, 0, {{"d0"}, {"d1"}}, {":B1@me->B1@def"}, {3, 5}},
      {"a weapon in the group", 2, 0, false, 0, {{"d0"}, {"d1"}, {"w", 5, 1, 0, true}},
       {":B1@me->B2@def", ":B1@me->B1@def", ":B1@me->(3,3)"}, {3, 3, 5}},
      {"an empty slot in the group", 1, 0, false, 0, {{"d0"}}, {":B1@me->B1@def", ":B1@me->(3,3)"}, {3}},
      {"the shield by the factor, truncated", 1, 0.75f, false, 6, {{"d0"}},
       {":B1@me->B2@def", ":B1@me->B1@def"}, {5, 3}},
      {"the shield takes the group", 1, 0.5f, true, 6, {{"d0"}}, {":B1@me->B1@def", ":B1@me->B1@def"}, {4, 5}},
      {"a half hit on the shield is nothing", 0, 0.4f, false, 6, {}, {":B1@me->B1@def"}, {6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->BuffRestAttackTower = true;
    config->BuffAttackLevel = Infos::BuffAutoAttackLevels::None;
    config->ShieldAbsorbGroupAttack = c.absorb;
    Put("TowerBoss", 3, 3);
    auto me = AddPet(PlayerSides::MySide, {"me", 9, 2, c.group, false, 0, c.rate});
    if (c.shield > 0) AddShield(PlayerSides::DefenderSide, c.shield);
    for (const auto& d : c.defenders) AddPet(PlayerSides::DefenderSide, d);
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    std::vector<std::string> flights;
    // The pets built here bring no projectile of their own, so their flights carry the common pop
    // key, unlike the "Bolt" of the fake reads.
    for (const auto& f : c.flights) flights.push_back(pop + f);
    EXPECT_EQ(view->Launched, flights);
    view->LandAll();
    EXPECT_TRUE(attack->IsFinished());
    EXPECT_EQ(Hp(PlayerSides::DefenderSide), c.hpAfter);
  }
}

// A counter-attacking buff answers every hit it is sent, halved with the
// switch (truncated, at least 1), on the attacker's shield when its side
// has one; a counter already in the air lands with the answering buff's
// attack even when that buff broke under the hit it answers.
TEST_F(AttackOnRealRowsTest, ACounterHitOnARealRow) {
  // The attacker has 5 Hp and attack 3, so the answering buff drops from 9 to 6. In the shield
  // case the answer of 3 takes my shield from 4 to 1 and leaves the attacker at 5. In the last
  // case the buff with 3 Hp is broken and leaves the row, yet its answer of 2 still brings the
  // attacker from 5 to 3.
  struct Case {
    const char* name;
    bool half;
    std::int32_t counterAttack;
    std::int32_t counterHp;
    std::int32_t myShield;  // 0: none
    std::vector<std::int32_t> myHpAfter;
    std::vector<std::int32_t> defenderHpAfter;
  } cases[] = {
      {"half of 1 is 1", true, 1, 9, 0, {4}, {6}},
      {"half of 3 is 1", true, 3, 9, 0, {4}, {6}},
      {"half of 4 is 2", true, 4, 9, 0, {3}, {6}},
      {"whole", false, 3, 9, 0, {2}, {6}},
      {"at least 1", false, 0, 9, 0, {4}, {6}},
      {"on my shield", false, 3, 9, 4, {1, 5}, {6}},
      {"from a buff broken by the hit it answers", false, 2, 3, 0, {3}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->BuffHalfAttackCounter = c.half;
    if (c.myShield > 0) AddShield(PlayerSides::MySide, c.myShield);
    auto me = AddPet(PlayerSides::MySide, {"me", 5, 3});
    // The last 1 gives the buff the counter ability; its attack is the value that decides the size
    // of the answer.
    AddPet(PlayerSides::DefenderSide, {"c", c.counterHp, c.counterAttack, 0, false, 1});
    auto attack = PopperExtension::CreateBuffAttack(*board, me, 0);
    ASSERT_EQ(view->Launched.size(), 2u) << "the counter flies with the attack";
    // My shield, when there is one, holds the first slot.
    EXPECT_EQ(view->Launched[1], pop + ":B1@def->B1@me");
    view->LandFirst();
    EXPECT_TRUE(attack->IsFinished()) << "the counter is not counted";
    EXPECT_EQ(Hp(PlayerSides::DefenderSide), c.defenderHpAfter);
    view->LandFirst();
    EXPECT_EQ(Hp(PlayerSides::MySide), c.myHpAfter);
  }
}

// The defender's rest hits are one step attack, answered by my first
// weapon (at least 1) on the attacker, or on the defender's shield when it
// has one.
TEST_F(AttackOnRealRowsTest, TheDefendersRestHitsAreAnsweredByMyWeaponOnARealRow) {
  // The defender has 5 Hp, so an answer of 3 leaves 2 and the least answer of 1 leaves 4. With a
  // shield of 4 in front, that answer leaves 1 on the shield and the defender untouched.
  struct Case {
    const char* name;
    std::int32_t weaponAttack;  // -1: no weapon
    std::int32_t defenderShield;
    std::vector<std::int32_t> defenderHpAfter;
  } cases[] = {
      {"weapon 3", 3, 0, {2}},
      {"weapon 0", 0, 0, {4}},
      {"no weapon", -1, 0, {4}},
      {"weapon 3 on the defender's shield", 3, 4, {1, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->BuffRestAttackStep = true;
    board->StepRest = 10;
    if (c.defenderShield > 0) AddShield(PlayerSides::DefenderSide, c.defenderShield);
    auto def = AddPet(PlayerSides::DefenderSide, {"def", 5, 2, 2});
    if (c.weaponAttack >= 0) AddPet(PlayerSides::MySide, {"w", 5, c.weaponAttack, 0, true});
    PopperExtension::CreateBuffAttack(*board, def, 0);
    view->LandAll();
    // Group 2 makes three rest hits, which again cost the attack of 2 just once.
    EXPECT_EQ(board->StepRest, 8);
    EXPECT_EQ(Hp(PlayerSides::DefenderSide), c.defenderHpAfter);
    // The weapon that answers loses no Hp itself, so it stays at 5.
    EXPECT_EQ(Hp(PlayerSides::MySide), c.weaponAttack >= 0 ? std::vector<std::int32_t>{5} : std::vector<std::int32_t>{});
  }
}

// A piece's attack without a boss to hit comes down on the real row's
// buffs (at least 1), and a counter-attacking buff pops the attacker; a
// defender's piece hits my steps and my weapon pops it.
TEST_F(AttackOnRealRowsTest, APiecesAttackOnARealRow) {
  {
    SCOPED_TRACE("my piece on the defender's buffs");
    PiecePtr striker = Put("Striker", 4, 4);
    // An attack of 0 still hits with 1, so both buffs go from 5 to 4 below.
    striker->Attack = 0;
    AddPet(PlayerSides::DefenderSide, {"d0"});
    AddPet(PlayerSides::DefenderSide, {"d1", 5, 1, 0, false, 1});
    auto attack = PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::MySide, 0);
    EXPECT_EQ(view->Launched, (std::vector<std::string>{pop + ":L(4.5,3.5)->B2@def", pop + ":B2@def->(4,4)",
                                                        pop + ":L(4.5,3.5)->B1@def"}));
    view->LandAll();
    EXPECT_EQ(Hp(PlayerSides::DefenderSide), (std::vector<std::int32_t>{4, 4}));
    EXPECT_EQ(At(4, 4), nullptr) << "the answering buff popped the attacker";
    EXPECT_TRUE(attack->IsFinished());
  }
  // The first half leaves its pets in the rows, so the second starts from a fresh fixture.
  TearDown();
  SetUp();
  {
    SCOPED_TRACE("the defender's piece on my steps");
    config->BuffRestAttackStep = true;
    board->StepRest = 10;
    PiecePtr striker = Put("Striker", 1, 2);
    striker->Attack = 3;
    AddPet(PlayerSides::MySide, {"w", 5, 2, 0, true});
    PopperExtension::CreatePieceAttack(*board, striker, PlayerSides::DefenderSide, 0);
    EXPECT_EQ(view->Launched, (std::vector<std::string>{pop + ":L(1.5,1.5)->Step@me", pop + ":L(104,0)->(1,2)"}));
    view->LandAll();
    EXPECT_EQ(board->StepRest, 7);
    EXPECT_EQ(At(1, 2), nullptr);
    EXPECT_EQ(Hp(PlayerSides::MySide), std::vector<std::int32_t>{5});
  }
}

// A heal of the first `count` pet buffs in slot order, never the shield:
// up to the buff's full Hp with the limit, never above the configured
// maximum shield either way, and a holy shield on each buff it reaches.
TEST_F(AttackOnRealRowsTest, AHealOnARealRow) {
  // The pets stand at 2, 4 and 1 before a heal of 4. With the limit, 6 and 8 are cut to the full
  // 5. Without it they become 6, 8 and 5, and a maximum shield of 6 cuts the 8 to 6. The shield in
  // the first slot is passed over and does not use up the count.
  struct Case {
    const char* name;
    std::int32_t count;
    bool maxLimit;
    std::int32_t maxShield;
    std::vector<std::int32_t> hpAfter;  // shield, p0, p1, p2
    std::vector<bool> holyAfter;
  } cases[] = {
      {"two, to full Hp", 2, true, 50, {5, 5, 5, 1}, {false, true, true, false}},
      {"all, past full Hp", 9, false, 50, {5, 6, 8, 5}, {false, true, true, true}},
      {"all, capped at the maximum shield", 9, false, 6, {5, 6, 6, 5}, {false, true, true, true}},
      {"none", 0, true, 50, {5, 2, 4, 1}, {false, false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    config->MaxShield = c.maxShield;
    AddShield(PlayerSides::MySide, 5);
    // Takes the three pets from 5 to 2, 4 and 1, so a heal of 4 overshoots the full Hp for two of
    // them and just reaches it for the third.
    const std::int32_t damage[] = {3, 1, 4};
    std::int32_t i = 0;
    for (const char* key : {"p0", "p1", "p2"}) {
      auto buff = AddPet(PlayerSides::MySide, {key, 5});
      rows->Row(PlayerSides::MySide)->HandleBuffDamage(buff, damage[i++], 1.0f);
    }
    ASSERT_EQ(Hp(PlayerSides::MySide), (std::vector<std::int32_t>{5, 2, 4, 1}));
    auto heal = PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, c.count, 4, c.maxLimit, true, 0);
    // A heal of nobody has no flight to wait for and is finished at once.
    EXPECT_EQ(heal->IsFinished(), c.count == 0);
    view->LandAll();
    EXPECT_TRUE(heal->IsFinished());
    EXPECT_EQ(Hp(PlayerSides::MySide), c.hpAfter);
    std::vector<bool> holy;
    for (const auto& b : rows->Row(PlayerSides::MySide)->BuffModels()) holy.push_back(b->HolyShield());
    EXPECT_EQ(holy, c.holyAfter);
  }
}

// A heal aimed at a slot that another buff holds when it lands (a shield
// came in front) heals nobody, but the buff it was sent to still gets its
// holy shield; a holy shield then takes the next hit whole.
TEST_F(AttackOnRealRowsTest, AHealOfABuffThatMovedOnARealRowHealsNothingButStillShields) {
  auto p0 = AddPet(PlayerSides::MySide, {"p0", 5});
  // Leaves "p0" at 2 of 5, so a heal that did arrive would show as 4.
  rows->Row(PlayerSides::MySide)->HandleBuffDamage(p0, 3, 1.0f);
  auto heal = PopperExtension::CreateBuffHeal(*board, PlayerSides::MySide, 1, 2, false, true, 0);
  // Added after the heal was launched at the first slot, which the shield now takes from "p0".
  auto shield = AddShield(PlayerSides::MySide, 4);
  ASSERT_EQ(rows->Row(PlayerSides::MySide)->GetBuffAt(1), p0);
  view->LandAll();
  EXPECT_TRUE(heal->IsFinished());
  EXPECT_EQ(Hp(PlayerSides::MySide), (std::vector<std::int32_t>{4, 2}));
  EXPECT_TRUE(p0->HolyShield());
  EXPECT_FALSE(shield->HolyShield());
  rows->Row(PlayerSides::MySide)->HandleBuffDamage(p0, 9, 1.0f);
  EXPECT_EQ(p0->Hp(), 2) << "the holy shield took the hit";
  EXPECT_FALSE(p0->HolyShield());
}

// Buffs that left their rows, rows cleared and a board gone while attacks,
// counters and heals are in the air: the landings do nothing.
TEST_F(AttackOnRealRowsTest, FlightsOutliveTheRealRowsBuffsAndTheBoard) {
  // Group attack 1 makes the attack hit both defenders, and both answer. The launch order is the
  // hit and the answer of "d1", the hit and the answer of "d0", then the two heals.
  auto me = AddPet(PlayerSides::MySide, {"me", 5, 2, 1});
  AddPet(PlayerSides::DefenderSide, {"d0", 5, 1, 0, false, 1});
  AddPet(PlayerSides::DefenderSide, {"d1", 5, 1, 0, false, 1});
  auto buffAttack = PopperExtension::CreateBuffAttack(*board, me, 0);
  auto heal = PopperExtension::CreateBuffHeal(*board, PlayerSides::DefenderSide, 2, 1, false, true, 0);
  ASSERT_EQ(view->Pending.size(), 6u) << "two hits, two counters, two heals";
  rows->Row(PlayerSides::DefenderSide)->Clear();
  rows->Row(PlayerSides::MySide)->Clear();
  // Both hits and the first counter land on rows that are empty now.
  for (int i = 0; i < 3; ++i) view->LandFirst();
  // The second hit was the third flight to land, and with it the action is finished; the counters
  // are not waited for.
  EXPECT_TRUE(buffAttack->IsFinished());
  EXPECT_EQ(me->Hp(), 5) << "a buff that left its row takes no counter";
  // The board and the rows go with a counter and both heals in the air.
  buffAttack.reset();
  heal.reset();
  // The remaining callbacks sit in the view, which the fixture keeps, so they run after the test
  // has let go of the actions, the board and the rows.
  board.reset();
  rows.reset();
  view->LandAll();
  EXPECT_TRUE(view->Pending.empty());
}

}  // namespace
}  // namespace Vavovi::Game::Testing
