/*
 * Checks one DudodBuff at a time against a fake view and a fake board that write to a shared log.
 * NewBuff builds the pair: the view owns the model, while the model does not keep the view alive.
 * A test sets the buff up as a shield or from a pet, makes a call and compares the state and the
 * logged effects. Setup can log effects as well, so the log is cleared before the calls whose
 * effects are compared.
 */
#include "game/skills/buff.h"

#include <gtest/gtest.h>

#include <functional>

#include "framework/foundation/errors.h"
#include "game/skills/buff_test_support.h"
#include "model/pets/pet_info.h"
#include "model/quests/quest_event_objects.h"

namespace Vavovi::Game {
namespace {

using Infos::PieceWrapType;
using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;
using Testing::FakeBuffBoard;
using Testing::FakeBuffView;

class BuffTest : public ::testing::Test, public Testing::BuffFixtureBase {
protected:
  // Replaces the fixture's view, so a buff from an earlier call loses its view and no longer logs
  // effects of its own.
  std::shared_ptr<DudodBuff> NewBuff() {
    view = std::make_shared<FakeBuffView>(log, "b");
    view->Model = std::make_shared<DudodBuff>(view);
    return view->Model;
  }
  // Hp is set after the setup and may lie above hpMax, which the heal and maximise tests rely on.
  std::shared_ptr<DudodBuff> Shield(std::int32_t hpMax, std::int32_t hp) {
    auto buff = NewBuff();
    buff->SetupAsShield(PlayerSides::MySide, hpMax);
    buff->SetHp(hp);
    log->clear();
    return buff;
  }

  Testing::Log log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakeBuffView> view;
  FakeBuffBoard board{log};
};

TEST_F(BuffTest, MissingViewOrPetItemIsRefused) {
  EXPECT_THROW(DudodBuff{std::shared_ptr<IBuffView>()}, Vessa::ArgumentNullException);
  auto buff = NewBuff();
  EXPECT_THROW(buff->SetupBuff(PlayerSides::MySide, nullptr), Vessa::ArgumentNullException);
}

// Slots 0 to 11 give Buff1 to Buff12 and the indices outside fall back to Buff1. This is no
// wrap-around, or -1 would give Buff12. Index keeps the number it was given even when the position
// falls back.
TEST_F(BuffTest, PositionTypeOfEachSlot) {
  const struct {
    std::int32_t index;
    OriginPositionTypes expected;
  } cases[] = {{0, OriginPositionTypes::Buff1},        {1, OriginPositionTypes::Buff2},
               {5, OriginPositionTypes::Buff6},        {11, OriginPositionTypes::Buff12},
               {12, OriginPositionTypes::Buff1},       {-1, OriginPositionTypes::Buff1},
               {INT32_MIN, OriginPositionTypes::Buff1}};
  for (const auto& c : cases) {
    EXPECT_EQ(DudodBuff::GetPositionType(c.index), c.expected) << c.index;
    auto buff = NewBuff();
    buff->UpdateIndex(c.index);
    EXPECT_EQ(buff->Index(), c.index);
    EXPECT_EQ(buff->PositionType(), c.expected) << c.index;
  }
}

// Damage respects the holy shield, ReduceHp passes it by. The shield absorbs a hit of 5 whole, is
// spent and leaves the Hp display alone. At 0 Hp both calls return false, and a holy shield stays
// unspent. The new value is held in range: a hit of INT32_MAX on 3 gives 0, and a loss of
// INT32_MIN, which amounts to adding 2^31, stops at INT32_MAX instead of overflowing.
TEST_F(BuffTest, DamageAndLossOfHp) {
  const struct {
    const char* name;
    std::int32_t hp;
    bool holy;
    bool reduce;  // ReduceHp instead of Damage
    std::int32_t amount;
    bool result;
    std::int32_t hpAfter;
    bool holyAfter;
    bool refreshed;
  } cases[] = {
      {"holy shield absorbs the hit", 3, true, false, 5, true, 3, false, false},
      {"plain hit", 3, false, false, 5, true, 0, false, true},
      {"partial hit", 5, false, false, 2, true, 3, false, true},
      {"zero hit refreshes", 4, false, false, 0, true, 4, false, true},
      {"ended buff", 0, true, false, 5, false, 0, true, false},
      {"loss of the last Hp", 1, false, true, 1, true, 0, false, true},
      {"loss on an ended buff", 0, false, true, 1, false, 0, false, false},
      {"loss ignores the holy shield", 3, true, true, 1, true, 2, true, true},
      {"huge hit", 3, false, false, INT32_MAX, true, 0, false, true},
      {"negative hit", 3, false, true, INT32_MIN, true, INT32_MAX, false, true},
  };
  for (const auto& c : cases) {
    auto buff = Shield(5, c.hp);
    if (c.holy) buff->SetHolyShield(true);
    // Setting the holy shield can log an effect too, so the log is cleared after it.
    log->clear();
    const bool result = c.reduce ? buff->ReduceHp(c.amount, true) : buff->Damage(c.amount, true);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(buff->Hp(), c.hpAfter) << c.name;
    EXPECT_EQ(buff->HolyShield(), c.holyAfter) << c.name;
    const bool refreshed =
        std::find(log->begin(), log->end(), "b: UpdateHp " + std::to_string(c.hpAfter) + " shake") != log->end();
    EXPECT_EQ(refreshed, c.refreshed) << c.name;
  }
}

// MaxShield caps the heal in either mode, HpMax only with maxLimit. 45 + 10 stops at 50; 2 + 10
// with the limit stops at 5; 2 + 30 stops at 20 when MaxShield is 20, although HpMax is 30. The
// sum 2 + INT32_MAX does not fit 32 bits and must still end at 50.
TEST_F(BuffTest, HealCaps) {
  const struct {
    std::int32_t hp, hpMax, amount;
    bool maxLimit;
    std::int32_t maxShield, expected;
  } cases[] = {
      {45, 5, 10, false, 50, 50},  // every buff is capped at MaxShield
      {2, 5, 10, true, 50, 5},    {2, 5, 2, false, 50, 4},
      {10, 5, 1, true, 50, 5},  // the limit also brings an overfull buff down
      {2, 30, 30, false, 20, 20}, {2, 5, INT32_MAX, false, 50, 50},
  };
  for (const auto& c : cases) {
    Config().MaxShield = c.maxShield;
    auto buff = Shield(c.hpMax, c.hp);
    buff->Heal(c.amount, c.maxLimit);
    EXPECT_EQ(buff->Hp(), c.expected) << c.hp << "+" << c.amount;
    // The same effects are expected when the limit lowers the Hp, as from 10 to 5.
    EXPECT_EQ(*log, (std::vector<std::string>{"b: UpdateHp " + std::to_string(c.expected) + " shake",
                                              "b: ScaleUpDown 1.6 0.3", "b: Sound Game_PieceReplace"}));
  }
}

// 9 lies above the maximum of 5 and stays; 2 lies below it and is filled to 5.
TEST_F(BuffTest, MaximizeHpNeverLowers) {
  auto buff = Shield(5, 9);
  buff->MaximizeHp();
  EXPECT_EQ(buff->Hp(), 9);
  buff->SetHp(2);
  buff->MaximizeHp();
  EXPECT_EQ(buff->Hp(), 5);
}

// AttackerBuffSleep governs my side and DefenderBuffSleep the defender's. The pet cases set the
// two switches apart, so reading the wrong one fails. A weapon ignores both, cannot attack and has
// no buff ability, even though its card carries the CreateBuff skill and a buff.
TEST_F(BuffTest, SetupByKindSideAndSleepSwitch) {
  const struct {
    const char* name;
    PlayerSides side;
    bool weapon;
    bool attackerSleep, defenderSleep;
    bool hasBuffAbility;
    PieceWrapType wrap;
  } cases[] = {
      {"my pet, awake", PlayerSides::MySide, false, false, true, true, PieceWrapType::None},
      {"my pet, asleep", PlayerSides::MySide, false, true, false, true, PieceWrapType::SleepOneStep},
      {"defender pet, asleep", PlayerSides::DefenderSide, false, false, true, true, PieceWrapType::SleepOneStep},
      {"defender pet, awake", PlayerSides::DefenderSide, false, true, false, true, PieceWrapType::None},
      {"my weapon never sleeps", PlayerSides::MySide, true, true, true, false, PieceWrapType::None},
      {"defender weapon never sleeps", PlayerSides::DefenderSide, true, true, true, false, PieceWrapType::None},
  };
  int n = 0;
  for (const auto& c : cases) {
    Config().AttackerBuffSleep = c.attackerSleep;
    Config().DefenderBuffSleep = c.defenderSleep;
    // One card serves both sides, so it carries an attack and a defend skill. The counter gives
    // each case its own key, because this loop does not clear the pet store.
    auto item = Pet(PetTraits("P" + std::to_string(n++))
                        .WithDuration(4)
                        .WithAttack(2)
                        .WithWeapon(c.weapon)
                        .WithAttackSkill(Model::AttackSkillTypes::CreateBuff)
                        .WithAttackBuff(AttackAbilities::AddEnergy)
                        .WithDefendSkill(Model::DefendSkillTypes::CreateBuff)
                        .WithDefendBuff(DefendAbilities::AddEnergy));
    auto buff = NewBuff();
    buff->SetupBuff(c.side, item);
    EXPECT_EQ(buff->Side(), c.side) << c.name;
    EXPECT_EQ(buff->Hp(), 4) << c.name;
    EXPECT_EQ(buff->HpMax(), 4) << c.name;
    EXPECT_EQ(buff->Attack(), 2) << c.name;
    EXPECT_EQ(buff->IsWeapon(), c.weapon) << c.name;
    EXPECT_EQ(buff->HasBuffAbility(), c.hasBuffAbility) << c.name;
    EXPECT_EQ(buff->WrapType(), c.wrap) << c.name;
    EXPECT_EQ(buff->CanAttack(), !c.weapon && c.wrap == PieceWrapType::None) << c.name;
    EXPECT_EQ(buff->HasStickPetItem(), c.weapon) << c.name;
    EXPECT_EQ(buff->PetKey(), item->Pet) << c.name;
  }
}

// The defend skill and buff are valid in all the cases, yet two of them expect false: on my side
// only the attack pair counts.
TEST_F(BuffTest, BuffAbilityNeedsTheSidesCreateBuffSkillAndABuff) {
  const struct {
    Model::AttackSkillTypes skill;
    AttackAbilities buff;
    bool expected;
  } cases[] = {{Model::AttackSkillTypes::CreateBuff, AttackAbilities::AddEnergy, true},
               {Model::AttackSkillTypes::CreateBuff, AttackAbilities::None, false},
               {Model::AttackSkillTypes::CreateWeapon, AttackAbilities::AddEnergy, false}};
  int n = 0;
  for (const auto& c : cases) {
    auto buff = NewBuff();
    buff->SetupBuff(PlayerSides::MySide, Pet(PetTraits("Q" + std::to_string(n++))
                                                 .WithAttackSkill(c.skill)
                                                 .WithAttackBuff(c.buff)
                                                 .WithDefendSkill(Model::DefendSkillTypes::CreateBuff)
                                                 .WithDefendBuff(DefendAbilities::AddEnergy)));
    EXPECT_EQ(buff->HasBuffAbility(), c.expected);
  }
}

// The log names the new wrap first and then the old one, with SleepOneStep as 2 and None as 0.
// Setting None on a buff that has no wrap must not reach the view.
TEST_F(BuffTest, WrapChangesReachTheViewOnlyWhenTheyChange) {
  auto buff = Shield(3, 3);
  buff->SetWrap(PieceWrapType::None);
  EXPECT_TRUE(log->empty());
  buff->SetWrap(PieceWrapType::SleepOneStep);
  EXPECT_EQ(*log, (std::vector<std::string>{"b: SetWrap 2 from 0"}));
  EXPECT_FALSE(buff->CanAttack());
}

// Waking changes the wrap and makes the board sum up its abilities again. The second turn finds
// the buff awake and skips both, but the sum record is cleared each time.
TEST_F(BuffTest, NewTurnWakesAndClears) {
  auto buff = Shield(3, 3);
  buff->SetWrap(PieceWrapType::SleepOneStep);
  buff->SetAttackedThisTurn(true);
  log->clear();
  buff->HandleNewTurn(&board);
  EXPECT_FALSE(buff->AttackedThisTurn());
  EXPECT_EQ(buff->WrapType(), PieceWrapType::None);
  EXPECT_EQ(*log, (std::vector<std::string>{"b: SetWrap 0 from 2", "board: CalculateAbility", "b: ClearSumRecord"}));
  log->clear();
  buff->HandleNewTurn(&board);
  EXPECT_EQ(*log, (std::vector<std::string>{"b: ClearSumRecord"}));
}

// The stick is reset only when the weapon is on my side and the board still carries that weapon's
// own stick. After the call Carried is null if it was reset or if there was no stick to begin
// with.
TEST_F(BuffTest, EndOfAWeaponHandsBackOnlyTheStickItGave) {
  auto mine = Pet(PetTraits("Sword").WithWeapon(true).WithAttackSkill(Model::AttackSkillTypes::CreateWeapon));
  auto other = Pet(PetTraits("Axe").WithWeapon(true).WithAttackSkill(Model::AttackSkillTypes::CreateWeapon));
  const struct {
    const char* name;
    PlayerSides side;
    std::shared_ptr<Model::StickInfo> carried;
    bool reset;
  } cases[] = {
      {"carried", PlayerSides::MySide, StickOf(mine), true},
      {"another weapon equipped since", PlayerSides::MySide, StickOf(other), false},
      {"no stick", PlayerSides::MySide, nullptr, false},
      {"defender's weapon", PlayerSides::DefenderSide, StickOf(mine), false},
  };
  for (const auto& c : cases) {
    auto buff = NewBuff();
    buff->SetupBuff(c.side, mine);
    board.Carried = c.carried;
    log->clear();
    buff->OnBuffEnd(&board);
    EXPECT_EQ(!log->empty(), c.reset) << c.name;
    EXPECT_EQ(board.Carried == nullptr, c.reset || !c.carried) << c.name;
  }
  // The last case left Sword's stick on the board, so an empty log shows that the end of a shield
  // does not touch it.
  auto shield = Shield(3, 3);
  shield->OnBuffEnd(&board);
  EXPECT_TRUE(log->empty());
}

// A weapon answers for its pet's own abilities and for those of its weapon form, attack and defend
// alike. A shield has no pet and so answers false.
TEST_F(BuffTest, AbilitiesOfThePetOrItsWeaponForm) {
  auto buff = NewBuff();
  buff->SetupBuff(PlayerSides::MySide, Pet(PetTraits("W")
                                               .WithWeapon(true)
                                               .WithAbilities({AttackAbilities::AddEnergy})
                                               .WithWeaponAbilities({AttackAbilities::Taunt})
                                               .WithWeaponDefendAbilities({DefendAbilities::AdditionalHp})));
  EXPECT_TRUE(buff->HasPetAbility(AttackAbilities::AddEnergy));
  EXPECT_TRUE(buff->HasPetAbility(AttackAbilities::Taunt));
  EXPECT_FALSE(buff->HasPetAbility(AttackAbilities::AddSteps));
  EXPECT_TRUE(buff->HasPetAbility(DefendAbilities::AdditionalHp));
  EXPECT_FALSE(buff->HasPetAbility(DefendAbilities::Taunt));
  auto shield = Shield(3, 3);
  EXPECT_FALSE(shield->HasPetAbility(AttackAbilities::AddEnergy));
}

// What the quests read of a buff handed as an event's value: whether its
// pet is one that acts as a stick. A name that finds no stick is no stick.
TEST_F(BuffTest, AsAQuestEventValueItAnswersWhetherItsPetIsAStick) {
  struct Case {
    const char* Name;
    std::function<std::shared_ptr<DudodBuff>()> Make;
    bool Stick;
  };
  // Make builds each buff inside the loop, since every build replaces the fixture's view.
  const Case cases[] = {
      {"shield", [this] { return Shield(3, 3); }, false},
      {"plain pet",
       [this] {
         auto buff = NewBuff();
         buff->SetupBuff(PlayerSides::MySide, Pet(PetTraits("Q1").WithDuration(2)));
         return buff;
       },
       false},
      {"weapon pet",
       [this] {
         auto buff = NewBuff();
         buff->SetupBuff(PlayerSides::DefenderSide, Pet(PetTraits("Q2").WithWeapon(true)));
         return buff;
       },
       true},
      {"stick name that finds nothing",
       [this] {
         auto item = Pet(PetTraits("Q3").WithDuration(2));
         // The pet has a stick name that leads to no stick, so testing only for a name would
         // wrongly answer true.
         item->GetPetObject()->PetAsStick = Vessa::NullableString("Q3MissingStick");
         auto buff = NewBuff();
         buff->SetupBuff(PlayerSides::MySide, item);
         return buff;
       },
       false},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<DudodBuff> buff = c.Make();
    const Model::IQuestEventBuff& event = *buff;
    EXPECT_EQ(event.HasStickPetItem(), c.Stick) << c.Name;
  }
}

// With neither view nor board the calls still change the state: 3 - 1 + 5 gives 7, above the
// maximum of 3 because the limit flag is off. The buff is put to sleep first, so the new turn has
// to wake it with a null board.
TEST_F(BuffTest, AModelOutlivingItsViewStaysUsable) {
  auto buff = Shield(3, 3);
  view->Model.reset();
  view.reset();
  EXPECT_EQ(buff->BuffView(), nullptr);
  EXPECT_TRUE(buff->Damage(1, true));
  buff->Heal(5, false);
  buff->SetWrap(PieceWrapType::SleepOneStep);
  buff->HandleNewTurn(nullptr);
  buff->PlayHighlight();
  EXPECT_EQ(buff->Hp(), 7);
  EXPECT_TRUE(log->empty());
}

}  // namespace
}  // namespace Vavovi::Game
