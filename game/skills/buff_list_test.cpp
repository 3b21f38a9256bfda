/*
 * Drives DudodBuffList through its public calls and checks the row's slot order, the state of its
 * buffs and the effects they cause. The fake view and the fake board append to one shared log, so
 * the order of row, buff and board effects can be compared line by line. A typical test sets the
 * Config switches, builds a row with MakeRow, adds pets, shields or weapons, clears the log and
 * then makes the call it checks. MakeRow empties the pet store, so pets are made after it;
 * creating a buff logs effects too, hence the clearing.
 */
#include "game/skills/buff_list.h"
#include "game/skills/buff_reads.h"

#include <gtest/gtest.h>

#include "framework/foundation/errors.h"
#include "game/skills/buff_test_support.h"

namespace Vavovi::Game {
namespace {

using Infos::PieceWrapType;
using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;
using Testing::FakeBuffBoard;
using Testing::FakeBuffListView;
using Strings = std::vector<std::string>;

// The fixture owns the view, because the row does not keep its view alive: dropping or replacing
// it cuts the row off. MakeRow can be called again within a test and leaves Config as it was set.
class BuffListTest : public ::testing::Test, public Testing::BuffFixtureBase {
protected:
  void SetUp() override { MakeRow(PlayerSides::MySide); }
  // A fresh row, and a fresh pet store, so each case of a table defines its own pets.
  void MakeRow(PlayerSides side) {
    ClearPets();
    view = std::make_shared<FakeBuffListView>(log, side, &board);
    list = std::make_shared<DudodBuffList>(view);
    list->Side = side;
  }

  std::shared_ptr<Model::PlayerPetItem> Plain(const std::string& key, std::int32_t duration = 3) {
    return Pet(PetTraits(key).WithDuration(duration));
  }
  std::shared_ptr<Model::PlayerPetItem> WithAbility(const std::string& key) {
    // Both settings are needed: on my side a buff ability counts only with the CreateBuff skill
    // and a buff other than None.
    return Pet(
        PetTraits(key).WithAttackSkill(Model::AttackSkillTypes::CreateBuff).WithAttackBuff(AttackAbilities::AddEnergy));
  }
  std::shared_ptr<Model::PlayerPetItem> Weapon(const std::string& key) {
    return Pet(PetTraits(key).WithWeapon(true).WithAttackSkill(Model::AttackSkillTypes::CreateWeapon));
  }

  // The row's names in slot order, each checked against its slot.
  std::string Row() const {
    // EXPECT lets the text be built even when a slot is wrong. The shield is asked for first
    // because it has no pet key; a shield, B and weapon W read "shield,B,W".
    std::string text;
    for (std::size_t i = 0; i < list->BuffModels().size(); ++i) {
      const auto& buff = list->BuffModels()[i];
      EXPECT_EQ(buff->Index(), static_cast<std::int32_t>(i));
      EXPECT_EQ(buff->PositionType(), DudodBuff::GetPositionType(static_cast<std::int32_t>(i)));
      if (!text.empty()) text += ",";
      text += buff->IsShield() ? "shield" : buff->PetKey().value_or("?");
    }
    return text;
  }
  bool Logged(const std::string& line) const { return std::find(log->begin(), log->end(), line) != log->end(); }

  // Members are initialised in the order they are declared, so the log must stand before the board
  // built from it. It is shared by pointer: clearing it empties the vector the fakes write to.
  Testing::Log log = std::make_shared<std::vector<std::string>>();
  FakeBuffBoard board{log};
  std::shared_ptr<FakeBuffListView> view;
  std::shared_ptr<DudodBuffList> list;
};

TEST_F(BuffListTest, MissingViewOrItemIsRefused) {
  EXPECT_THROW(DudodBuffList{std::shared_ptr<IBuffListView>()}, Vessa::ArgumentNullException);
  EXPECT_THROW(list->CreateBuff(nullptr, OriginPositionTypes::None), Vessa::ArgumentNullException);
  EXPECT_THROW(list->CreateMultipleBuff(nullptr, OriginPositionTypes::None, 1), Vessa::ArgumentNullException);
}

// The row keeps groups: shield, pets, weapons. With the ability switch on, pets with a buff
// ability stand between plain pets and weapons. A newcomer goes to the end of its group, so in the
// last ability case the row grows as A; B,A; B,A,C; B,D,A,C: D passes both ability buffs but stays
// behind the older B.
TEST_F(BuffListTest, SlotOrder) {
  enum Kind { P, A, W, S };  // plain, with buff ability, weapon, shield
  const struct {
    const char* name;
    bool abilityOrder;
    std::vector<std::pair<Kind, std::string>> adds;
    std::string expected;
  } cases[] = {
      {"a plain buff goes before a weapon", false, {{W, "W"}, {P, "B"}}, "B,W"},
      {"older buffs first", false, {{P, "B"}, {P, "C"}, {W, "W"}, {P, "D"}}, "B,C,D,W"},
      {"the shield goes first", false, {{P, "B"}, {W, "W"}, {S, ""}}, "shield,B,W"},
      {"without ability order", false, {{S, ""}, {A, "A"}, {W, "W"}, {P, "B"}}, "shield,A,B,W"},
      {"with ability order", true, {{S, ""}, {A, "A"}, {W, "W"}, {P, "B"}}, "shield,B,A,W"},
      {"with ability order, no shield", true, {{A, "A"}, {P, "B"}, {A, "C"}, {P, "D"}}, "B,D,A,C"},
      {"weapons keep their order", false, {{W, "W1"}, {W, "W2"}, {P, "B"}}, "B,W1,W2"},
  };
  for (const auto& c : cases) {
    Config().BuffAbilityOrder = c.abilityOrder;
    MakeRow(PlayerSides::MySide);
    for (const auto& [kind, key] : c.adds) {
      switch (kind) {
        case P:
          list->CreateBuff(Plain(key), OriginPositionTypes::None);
          break;
        case A:
          list->CreateBuff(WithAbility(key), OriginPositionTypes::None);
          break;
        case W:
          list->CreateBuff(Weapon(key), OriginPositionTypes::None);
          break;
        case S:
          list->CreateShield(OriginPositionTypes::None, 5, false);
          break;
      }
    }
    EXPECT_EQ(Row(), c.expected) << c.name;
  }
}

TEST_F(BuffListTest, CreationEffectsInOrder) {
  // The whole log is compared, so an extra, missing or moved line fails. The Hp of 2 is the pet's
  // duration; the 2 after "from" is the origin, Stick. The board hears of the new buff only once
  // its abilities are summed and the holy shield is on.
  list->CreateBuff(Pet(PetTraits("H").WithDuration(2).WithAttackBuff(AttackAbilities::HolyShield)),
                   OriginPositionTypes::Stick);
  EXPECT_EQ(*log, (Strings{"H: UpdateHp 2 shake", "row: Positions tween 0 0.8", "row: Enter H from 2",
                           "board: CalculateAbility", "H: SetHolyShield on",
                           "board: Action Vavovi.Functions.AttackerBuffCreated", "H: UpdateHp 2 shake"}));
  EXPECT_TRUE(list->GetBuffAt(0)->HolyShield());

  // The defender's row reads the defend ability and names its own event.
  MakeRow(PlayerSides::DefenderSide);
  log->clear();
  list->CreateBuff(Pet(PetTraits("D").WithDefendBuff(DefendAbilities::HolyShield)), OriginPositionTypes::None);
  EXPECT_TRUE(Logged("board: Action Vavovi.Functions.DefenderBuffCreated"));
  EXPECT_TRUE(list->GetBuffAt(0)->HolyShield());
  // E has the holy shield only as an attack buff, which a defender's row does not read.
  list->CreateBuff(Pet(PetTraits("E").WithAttackBuff(AttackAbilities::HolyShield)), OriginPositionTypes::None);
  EXPECT_FALSE(list->FindBuffModel(Vessa::NullableString("E"))->HolyShield());
}

// A newcomer to a full row pushes out the first buff that is not the shield. With a maximum of 8,
// a shield and P1 to P7 fill the row, so New costs P1 in slot 1. With a maximum of 1 and only a
// shield, nothing can be pushed out: New still enters and the row holds 2.
TEST_F(BuffListTest, EvictionWhenFull) {
  const struct {
    const char* name;
    std::int32_t countMax;
    bool shield;
    int pets;
    std::string expected;
    std::string evicted;
  } cases[] = {
      {"the first buff after the shield", 8, true, 7, "shield,P2,P3,P4,P5,P6,P7,New", "P1"},
      {"the first buff without a shield", 8, false, 8, "P2,P3,P4,P5,P6,P7,P8,New", "P1"},
      {"room left", 8, true, 3, "shield,P1,P2,P3,New", ""},
      {"never the shield", 1, true, 0, "shield,New", ""},
      {"a row of one", 1, false, 1, "New", "P1"},
  };
  for (const auto& c : cases) {
    Config().BuffCountMax = c.countMax;
    MakeRow(PlayerSides::MySide);
    if (c.shield) list->CreateShield(OriginPositionTypes::None, 5, false);
    for (int i = 1; i <= c.pets; ++i) list->CreateBuff(Plain("P" + std::to_string(i)), OriginPositionTypes::None);
    log->clear();
    list->CreateBuff(Plain("New"), OriginPositionTypes::None);
    EXPECT_EQ(Row(), c.expected) << c.name;
    // A buff that is pushed out logs ScaleZeroDestroy, while a killed one logs DamageDestroy.
    EXPECT_EQ(Logged(c.evicted + ": ScaleZeroDestroy 0 0.5"), !c.evicted.empty()) << c.name;
  }
  // A new shield evicts too, but not itself.
  Config().BuffCountMax = 2;
  // P1 and P2 fill the row of 2; the shield takes slot 0 and P1, the first buff behind it, leaves.
  MakeRow(PlayerSides::MySide);
  list->CreateBuff(Plain("P1"), OriginPositionTypes::None);
  list->CreateBuff(Plain("P2"), OriginPositionTypes::None);
  list->CreateShield(OriginPositionTypes::None, 4, false);
  EXPECT_EQ(Row(), "shield,P2");
}

// Playing a pet again gives its old buff back, refilled, where the buff must be unique. That holds
// for a weapon whatever the switch says, and for a plain pet when BuffIsUniqueInBoard is on.
TEST_F(BuffListTest, UniqueOrWeaponPetsReuseTheirBuff) {
  const struct {
    const char* name;
    bool uniqueSwitch;
    bool weapon;
    std::string expected;
  } cases[] = {
      {"plain pet, switch off", false, false, "K,K"},
      {"plain pet, switch on", true, false, "K"},
      {"weapon pet", false, true, "K"},
  };
  for (const auto& c : cases) {
    ClearPets();
    Config().BuffIsUniqueInBoard = c.uniqueSwitch;
    MakeRow(PlayerSides::MySide);
    const std::string key = "K";
    // Made after MakeRow, which would clear it from the pet store.
    auto item = Pet(PetTraits(key).WithDuration(5).WithWeapon(c.weapon));
    auto first = list->CreateBuff(item, OriginPositionTypes::None);
    // Takes the buff from 5 to 2, so that the refill to 5 can be seen.
    list->HandleBuffDamage(first, 3, 1.0f);
    log->clear();
    auto second = list->CreateBuff(item, OriginPositionTypes::None);
    EXPECT_EQ(Row(), c.expected) << c.name;
    EXPECT_EQ(second == first, c.expected == "K") << c.name;
    if (second == first) {
      EXPECT_EQ(first->Hp(), 5) << c.name;
      EXPECT_EQ(*log, (Strings{"row: Replace K", "K: UpdateHp 5 shake"})) << c.name;
    }
  }
}

// A second request changes the shield that is there. By default the larger value wins: 8 against 5
// stays 8, 3 against 5 becomes 5. Add mode and the accumulate switch sum instead: 45 + 10 is 55,
// cut to 50, and 10 + 5 is 15. A new shield takes its value uncut, so 60 stays 60. An effect is
// expected only when the value grows or the shield is new.
TEST_F(BuffListTest, ShieldCreatedOrGrown) {
  const struct {
    const char* name;
    std::int32_t existing;  // 0: none yet
    std::int32_t hp;
    bool addMode, accumulate;
    std::int32_t expected;
    bool shown;  // a replace or an enter effect
  } cases[] = {
      {"the larger stays", 8, 5, false, false, 8, false},
      {"the larger wins", 3, 5, false, false, 5, true},
      {"add mode, capped", 45, 10, true, false, 50, true},
      {"add mode at the cap", 50, 10, true, false, 50, false},
      {"accumulate switch", 10, 5, false, true, 15, true},
      {"a new shield is not capped", 0, 60, false, false, 60, true},
  };
  for (const auto& c : cases) {
    Config().BuffShieldAccumulate = c.accumulate;
    MakeRow(PlayerSides::MySide);
    list->CreateBuff(Plain("P"), OriginPositionTypes::None);
    if (c.existing > 0) list->GetOrCreateShield(OriginPositionTypes::None, c.existing, false);
    log->clear();
    auto shield = list->CreateShield(OriginPositionTypes::Stick, c.hp, c.addMode);
    EXPECT_EQ(shield->Hp(), c.expected) << c.name;
    EXPECT_EQ(list->GetShield(), shield) << c.name;
    EXPECT_EQ(Row(), "shield,P") << c.name;
    EXPECT_EQ(Logged("row: Replace shield") || Logged("row: Enter shield from 2"), c.shown) << c.name;
  }
}

// The rate scales a hit on a shield and the fraction is dropped: 3 x 0.5 is 1.5, so 1 is dealt and
// 10 becomes 9. At the huge rate the product, 1e33, fits a float but no 32-bit integer, so it has
// to be held at 2147483647 before it is converted. A hit of 0, or one absorbed by a holy shield,
// still returns true and shows its number.
TEST_F(BuffListTest, HitsOnOneSlot) {
  const struct {
    const char* name;
    bool onShield;
    std::int32_t hp, amount;
    float rate;
    bool holy;
    bool result;
    std::int32_t hpAfter;
    std::string shown;
  } cases[] = {
      {"shield at half rate", true, 10, 3, 0.5f, false, true, 9, "ShowBuffDamage 1"},
      {"shield at rate 0", true, 10, 3, 0.0f, false, true, 10, "ShowBuffDamage 0"},
      {"float product truncated", true, 10, 7, 0.3f, false, true, 8, "ShowBuffDamage 2"},
      {"the rate is for shields only", false, 10, 3, 0.5f, false, true, 7, "ShowBuffDamage 3"},
      {"holy shield counts as dealt", false, 10, 3, 1.0f, true, true, 10, "ShowBuffDamage 3"},
      {"huge rate", true, 10, 1000, 1e30f, false, true, 0, "ShowBuffDamage 2147483647"},
  };
  for (const auto& c : cases) {
    MakeRow(PlayerSides::MySide);
    auto target = c.onShield ? list->CreateShield(OriginPositionTypes::None, c.hp, false)
                             : list->CreateBuff(Plain("P", c.hp), OriginPositionTypes::None);
    if (c.holy) target->SetHolyShield(true);
    log->clear();
    EXPECT_EQ(list->HandleBuffDamage(0, c.amount, c.rate), c.result) << c.name;
    // The test's own pointer keeps the buff readable even after the hit has ended it.
    EXPECT_EQ(target->Hp(), c.hpAfter) << c.name;
    const std::string name = c.onShield ? "shield" : "P";
    EXPECT_TRUE(Logged(name + ": " + c.shown)) << c.name;
    EXPECT_EQ(list->BuffCount(), c.hpAfter > 0 ? 1 : 0) << c.name;
  }
}

// A hit or heal can name its target by slot or by pointer. An ended buff, a null pointer or a slot
// outside the row, such as 5 or -1, gives false.
TEST_F(BuffListTest, AKilledBuffEndsAndAStaleHitIsRefused) {
  auto a = list->CreateBuff(Plain("A", 2), OriginPositionTypes::None);
  auto b = list->CreateBuff(Plain("B", 2), OriginPositionTypes::None);
  log->clear();
  EXPECT_TRUE(list->HandleBuffDamage(a, 5, 1.0f));
  // The number shown is the full hit of 5, not the 2 Hp that were left. The row closes up last,
  // after the buff's own end.
  EXPECT_EQ(*log, (Strings{"A: UpdateHp 0 shake", "A: ShowBuffDamage 5", "A: DamageDestroy 1",
                           "row: Positions tween 1 0.8"}));
  EXPECT_EQ(Row(), "B");
  // A flight still holding the ended buff reads it safely; its hit lands nowhere.
  EXPECT_EQ(a->Attack(), 1);
  EXPECT_EQ(a->BuffView(), nullptr);
  log->clear();
  EXPECT_FALSE(list->HandleBuffDamage(a, 1, 1.0f));
  EXPECT_FALSE(list->HandleBuffHeal(a, 1, false));
  EXPECT_FALSE(list->HandleBuffDamage(5, 1, 1.0f));
  EXPECT_FALSE(list->HandleBuffDamage(-1, 1, 1.0f));
  EXPECT_FALSE(list->HandleBuffDamage(DudodBuffPtr(), 1, 1.0f));
  EXPECT_FALSE(list->HandleBuffHeal(3, 1, false));
  // B moved to slot 0, so a buff whose Index names another slot is refused.
  auto c = list->CreateBuff(Plain("C", 2), OriginPositionTypes::None);
  // B leaves and C moves from slot 1 to slot 0; an index of 1, set by hand, then points past the
  // row's end.
  list->RemoveBuff(0);
  log->clear();
  c->UpdateIndex(1);
  EXPECT_FALSE(list->HandleBuffDamage(c, 1, 1.0f));
  EXPECT_TRUE(log->empty());
  c->UpdateIndex(0);
  EXPECT_TRUE(list->HandleBuffHeal(0, 1, false));
  // C had 2 of 2, and with the limit flag off the heal may exceed its maximum.
  EXPECT_EQ(list->GetBuffAt(0)->Hp(), 3);
}

// One goes from 1 to 0 and ends, Two from 2 to 1. Sleeper has a single Hp and survives because a
// buff that wakes does not age in the same turn. Of the weapons the newest, W3, stays and ages
// from 10 to 9. The result is true when the turn changed something, as here, and false in the
// second call.
TEST_F(BuffListTest, NewTurn) {
  Config().BuffReduceHpEachStep = true;
  Config().AttackerBuffSleep = false;
  list->CreateShield(OriginPositionTypes::None, 4, false);
  auto one = list->CreateBuff(Plain("One", 1), OriginPositionTypes::None);
  auto two = list->CreateBuff(Plain("Two", 2), OriginPositionTypes::None);
  // Sleep is settled when a buff is created, so One and Two stay awake and Sleeper starts asleep;
  // the weapons do not sleep at all.
  Config().AttackerBuffSleep = true;
  auto sleeper = list->CreateBuff(Plain("Sleeper", 1), OriginPositionTypes::None);
  auto w1 = list->CreateBuff(Weapon("W1"), OriginPositionTypes::None);
  auto w2 = list->CreateBuff(Weapon("W2"), OriginPositionTypes::None);
  auto w3 = list->CreateBuff(Weapon("W3"), OriginPositionTypes::None);
  // High enough that ageing cannot end a weapon, so W1 and W2 end only as extras.
  for (auto& w : {w1, w2, w3}) w->SetHp(10);
  log->clear();
  EXPECT_TRUE(list->HandleNewTurn());
  EXPECT_EQ(Row(), "shield,Two,Sleeper,W3");
  EXPECT_EQ(list->GetShield()->Hp(), 4);  // shields never age
  EXPECT_EQ(two->Hp(), 1);
  EXPECT_EQ(sleeper->Hp(), 1);  // woken this turn, so it lost nothing
  EXPECT_EQ(sleeper->WrapType(), PieceWrapType::None);
  EXPECT_EQ(w3->Hp(), 9);
  EXPECT_TRUE(Logged("One: DamageDestroy 1"));
  // Extra weapons end from the second-to-last back to the first.
  const auto w2At = std::find(log->begin(), log->end(), "W2: DamageDestroy 1");
  const auto w1At = std::find(log->begin(), log->end(), "W1: DamageDestroy 1");
  // Both lines must be found before they are compared: an end iterator for W1 would also count as
  // later than W2.
  ASSERT_NE(w2At, log->end());
  ASSERT_NE(w1At, log->end());
  EXPECT_LT(w2At, w1At);
  EXPECT_EQ(log->back(), "row: Positions tween 1 0.8");

  // Without the age switch and a single weapon, nothing changes.
  Config().BuffReduceHpEachStep = false;
  EXPECT_FALSE(list->HandleNewTurn());
  EXPECT_EQ(two->Hp(), 1);
}

// RemoveWeaponBuff spares the weapon of the pet it is given and ends the other one; null spares
// none. The board carries Sword's stick, so the end of Axe leaves it alone and the end of Sword
// resets it.
TEST_F(BuffListTest, WeaponEndHandsTheStickBack) {
  auto sword = Weapon("Sword");
  list->CreateBuff(sword, OriginPositionTypes::None);
  list->CreateBuff(Weapon("Axe"), OriginPositionTypes::None);
  board.Carried = StickOf(sword);
  EXPECT_TRUE(list->RemoveWeaponBuff(sword->GetPetObject()));
  EXPECT_EQ(Row(), "Sword");
  EXPECT_FALSE(Logged("board: ResetStick"));
  EXPECT_TRUE(list->RemoveWeaponBuff(nullptr));
  EXPECT_TRUE(Logged("board: ResetStick"));
  EXPECT_EQ(Row(), "");
  EXPECT_FALSE(list->RemoveWeaponBuff(nullptr));

  // Clearing the row is no end of a buff: the stick stays.
  list->CreateBuff(sword, OriginPositionTypes::None);
  board.Carried = StickOf(sword);
  log->clear();
  list->Clear();
  // The whole log is compared, so neither a reset of the stick nor a tween of the slots may
  // appear.
  EXPECT_EQ(*log, (Strings{"Sword: ScaleZeroDestroy 0 0.5"}));
  EXPECT_EQ(list->BuffCount(), 0);
  EXPECT_FALSE(list->RemoveBuff(0));
}

// A1 in slot 1 carries Taunt as an ability, A2 in slot 2 as its buff. Here the attack lookup
// answers with the later carrier, Buff3, and the defend lookup with the earlier one, Buff2. The
// flag highlights both carriers, not just the one returned.
TEST_F(BuffListTest, FindPositionAndFindBuff) {
  list->CreateBuff(Plain("Plain"), OriginPositionTypes::None);
  list->CreateBuff(
      Pet(PetTraits("A1").WithAbilities({AttackAbilities::Taunt}).WithDefendAbilities({DefendAbilities::Taunt})),
      OriginPositionTypes::None);
  list->CreateBuff(Pet(PetTraits("A2").WithAttackBuff(AttackAbilities::Taunt).WithDefendBuff(DefendAbilities::Taunt)),
                   OriginPositionTypes::None);
  log->clear();
  EXPECT_EQ(list->FindPosition(AttackAbilities::Taunt, true), OriginPositionTypes::Buff3);
  EXPECT_EQ(*log, (Strings{"A1: Highlight", "A2: Highlight"}));
  log->clear();
  EXPECT_EQ(list->FindPosition(DefendAbilities::Taunt, false), OriginPositionTypes::Buff2);
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(list->FindPosition(AttackAbilities::AddSteps, true), OriginPositionTypes::None);

  // The buff ability wins over an ability, whatever the slots.
  EXPECT_EQ(list->FindBuffModel(AttackAbilities::Taunt)->PetKey(), "A2");
  EXPECT_EQ(list->FindBuffModel(DefendAbilities::Taunt)->PetKey(), "A2");
  EXPECT_EQ(list->FindBuffModel(AttackAbilities::AddSteps), nullptr);
  EXPECT_EQ(list->FindBuffModel(Vessa::NullableString("Plain")), list->GetBuffAt(0));
  EXPECT_EQ(list->FindBuffOfPet("A1"), list->GetBuffAt(1));
  EXPECT_EQ(list->FindBuffOfPet("None"), nullptr);

  // A weapon's stick ability anchors at the stick for attacks, at its slot for defence.
  list->CreateBuff(Pet(PetTraits("W")
                           .WithWeapon(true)
                           .WithWeaponAbilities({AttackAbilities::AddSteps})
                           .WithWeaponDefendAbilities({DefendAbilities::AdditionalHp})),
                   OriginPositionTypes::None);
  EXPECT_EQ(list->FindPosition(AttackAbilities::AddSteps, false), OriginPositionTypes::Stick);
  EXPECT_EQ(list->FindPosition(DefendAbilities::AdditionalHp, false), OriginPositionTypes::Buff4);
  EXPECT_EQ(list->FindBuffModel(AttackAbilities::AddSteps)->PetKey(), "W");
  // A shield has no pet: a null key finds it.
  list->CreateShield(OriginPositionTypes::None, 3, false);
  EXPECT_EQ(list->FindBuffModel(Vessa::NullableString()), list->GetShield());
}

// The call takes 1 Hp, here the buff's last, so the buff leaves the row. The highlight comes
// first, while the buff is still there, and the board sums up the abilities last.
TEST_F(BuffListTest, ReduceHpOfTheBuffThatCarriesAnAbility) {
  list->CreateBuff(Pet(PetTraits("A").WithDuration(1).WithAbilities({AttackAbilities::Taunt})),
                   OriginPositionTypes::None);
  log->clear();
  EXPECT_TRUE(list->HandleReduceBuffHp(AttackAbilities::Taunt));
  EXPECT_EQ(log->front(), "A: Highlight");
  EXPECT_EQ(log->back(), "board: CalculateAbility");
  EXPECT_EQ(list->BuffCount(), 0);
  EXPECT_FALSE(list->HandleReduceBuffHp(AttackAbilities::Taunt));
  EXPECT_FALSE(list->HandleReduceBuffHp(Vessa::NullableString("A")));
}

// The result counts copies made or refilled beside the card's own buff. With three K present and
// two asked for, the two existing copies are refilled and the row stays at 3. With a maximum of 2
// and one present, only one copy fits: the result is 1 and the notice tells of the missing space.
TEST_F(BuffListTest, MultipleCopies) {
  const struct {
    const char* name;
    bool unique;
    std::int32_t countMax;
    int present;
    std::int32_t multiple;
    std::int32_t result;
    std::string notice;
    int rowAfter;
  } cases[] = {
      {"unique, present once", true, 8, 1, 2, 2, "board: Notice CreateMultipleBuff", 3},
      {"unique, copies refilled count", true, 8, 3, 2, 2, "board: Notice CreateMultipleBuff", 3},
      {"row fills after one", true, 2, 1, 2, 1, "board: Notice NotEnoughSpace red", 2},
      {"not unique", false, 8, 1, 2, 2, "board: Notice CreateMultipleBuff", 3},
      {"no room at all", false, 1, 1, 2, 0, "board: Notice NotEnoughSpace red", 1},
      {"none asked", true, 8, 1, 0, 0, "", 1},
  };
  for (const auto& c : cases) {
    Config().BuffCountMax = c.countMax;
    // Off while the row is filled, or a second K would reuse the first and the case with three
    // present could not be set up.
    Config().BuffIsUniqueInBoard = false;
    MakeRow(PlayerSides::MySide);
    auto item = Plain("K", 4);
    for (int i = 0; i < c.present; ++i) list->CreateBuff(item, OriginPositionTypes::None);
    // Lowered to 1 so that a copy refilled to 4 can be told from one left alone.
    for (const auto& buff : list->BuffModels()) buff->SetHp(1);
    Config().BuffIsUniqueInBoard = c.unique;
    log->clear();
    EXPECT_EQ(list->CreateMultipleBuff(item, OriginPositionTypes::None, c.multiple), c.result) << c.name;
    EXPECT_EQ(list->BuffCount(), c.rowAfter) << c.name;
    if (c.notice.empty()) {
      EXPECT_TRUE(log->empty()) << c.name;
    } else {
      EXPECT_EQ(log->back(), c.notice) << c.name;
    }
    // The card's own buff keeps its Hp; every copy is full.
    for (std::int32_t i = 1; i < list->BuffCount() && c.multiple > 0; ++i) {
      EXPECT_EQ(list->GetBuffAt(i)->Hp(), 4) << c.name;
    }
  }
}

// The row holds a shield, an awake pet, a sleeping pet and a weapon, so each filter has something
// to leave out. Only Awake can attack. The effective pets leave out the shield, which has no pet,
// and the sleeper while AbilityBuffSleep is on.
TEST_F(BuffListTest, Queries) {
  Config().AbilityBuffSleep = true;
  list->CreateShield(OriginPositionTypes::None, 3, false);
  auto awake = list->CreateBuff(Plain("Awake"), OriginPositionTypes::None);
  Config().AttackerBuffSleep = true;
  list->CreateBuff(Plain("Asleep"), OriginPositionTypes::None);
  auto w = list->CreateBuff(Weapon("W"), OriginPositionTypes::None);
  std::vector<std::string> effective;
  for (const auto& item : list->GetEffectivePetItems()) effective.push_back(*item->Pet);
  EXPECT_EQ(effective, (Strings{"Awake", "W"}));
  EXPECT_EQ(list->GetAttackableBuffs(), (std::vector<DudodBuffPtr>{awake}));
  EXPECT_TRUE(list->ContainsAttackableBuff());
  // Having attacked spends the buff for this turn, but it can still be hit.
  awake->SetAttackedThisTurn(true);
  EXPECT_FALSE(list->ContainsAttackableBuff());
  EXPECT_TRUE(list->ContainsDamagableBuff());
  EXPECT_EQ(list->GetWeapon(), w);
  EXPECT_EQ(list->WeaponBuffs(), (std::vector<DudodBuffPtr>{w}));
  EXPECT_TRUE(list->HasShield());
  EXPECT_FALSE(list->IsBuffFull());
  EXPECT_EQ(list->Buffs().size(), 4u);

  Config().AbilityBuffSleep = false;
  // With the switch off the sleeper counts too: Awake, Asleep and W.
  EXPECT_EQ(list->GetEffectivePetItems().size(), 3u);
  MakeRow(PlayerSides::MySide);
  list->CreateBuff(Weapon("W"), OriginPositionTypes::None);
  EXPECT_FALSE(list->ContainsDamagableBuff());
  EXPECT_FALSE(list->ContainsAttackableBuff());
}

// Without a view no buff or shield can be made and null is returned, yet a buff already in the row
// stays in play: P goes from 3 to 2 Hp, and Clear still empties the row.
TEST_F(BuffListTest, ARowOutlivingItsViewDoesNothingAndCrashesNot) {
  auto buff = list->CreateBuff(Plain("P"), OriginPositionTypes::None);
  view.reset();  // the scene component and with it the buffs' components
  EXPECT_EQ(list->BuffListView(), nullptr);
  EXPECT_EQ(list->CreateBuff(Plain("Q"), OriginPositionTypes::None), nullptr);
  EXPECT_EQ(list->CreateShield(OriginPositionTypes::None, 3, false), nullptr);
  EXPECT_TRUE(list->HandleBuffDamage(buff, 1, 1.0f));
  EXPECT_FALSE(list->HandleNewTurn());
  list->Clear();
  EXPECT_EQ(list->BuffCount(), 0);
}

// What the board's attacks read of the row's buffs: the shield, the card's
// projectile, key and shield factor, and the heal and holy shield carried
// out on the row.
TEST_F(BuffListTest, TheAttacksReadTheBuffsThroughTheRow) {
  DudodBuffReads reads;
  const auto shield = list->GetOrCreateShield(OriginPositionTypes::Base, 4, false);
  const auto item = Plain("p", 5);
  item->GetPetObject()->AttackEffectActor = "Effect_P";
  const auto buff = list->CreateBuff(item, OriginPositionTypes::Base);
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(buff, nullptr);
  struct Row {
    const char* name;
    DudodBuffPtr buff;
    bool shield;
    const char* key;
    const char* effect;
  };
  const Row rows[] = {{"the shield", shield, true, "", ""}, {"a pet's buff", buff, false, "p", "Effect_P"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(reads.IsShield(*r.buff), r.shield);
    EXPECT_EQ(reads.PetKey(*r.buff), r.key);
    EXPECT_EQ(reads.AttackEffectActor(*r.buff), r.effect);
    // No group attack on the sample cards, and a factor of 1 without the ability.
    EXPECT_EQ(reads.GroupAttack(*r.buff), 0);
    EXPECT_EQ(reads.ShieldAttackRate(*r.buff, PlayerSides::DefenderSide), 1.0f);
  }
  // 5 - 3 leaves 2, and the heal of 2 made through the reads brings it to 4, still below the pet's
  // 5.
  list->HandleBuffDamage(buff, 3, 1.0f);
  ASSERT_EQ(buff->Hp(), 2);
  reads.HandleBuffHeal(*list, buff, 2, false);
  EXPECT_EQ(buff->Hp(), 4);
  reads.SetHolyShield(*buff, true);
  EXPECT_TRUE(buff->HolyShield());
  // A buff that left its row takes no heal.
  list->Clear();
  reads.HandleBuffHeal(*list, buff, 2, false);
  EXPECT_EQ(buff->Hp(), 4);
}

}  // namespace
}  // namespace Vavovi::Game
