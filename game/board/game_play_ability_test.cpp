/*
 * Checks the ability calculation with hand-made cards, and then the static state that GamePlays
 * keeps about the current game. AbilityTest builds pets with one chosen ability each in the pet
 * cache and reads the resulting fields. GamePlaysTest enters, replaces and leaves levels and looks
 * at what stays current. Both rely on SetupStub, whose fixed answers supply many of the expected
 * numbers.
 */
#include "game/board/game_play_ability.h"

#include "game/board/board_test_support.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "model/cache/pet_cache_test_support_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/skill_records.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::AttackAbilities;
using Model::DefendAbilities;
using PetList = GamePlayAbility::PetList;

// A setup over one level, with a fixed mode.
class SetupStub final : public GameSetups::DudodGameSetup {
public:
  // The default level key leads to the level whose limit of 20 steps the ability tests expect.
  explicit SetupStub(Model::GameModeEnum mode = Model::GameModeEnum::Level, std::string level = "BoardNone")
      : mode_(mode), level_(std::move(level)) {}
  Model::GameModeEnum GameMode() const override { return mode_; }
  // Looks the level up by its key at each call and keeps no pointer, so the level data has to be
  // loaded before a calculation asks for it.
  std::shared_ptr<Infos::LevelInfo> PlayingLevel() const override {
    return Infos::LevelInfoManager::Global().GetInfo(level_, false);
  }
  // Differs from the level's limit of 20 on purpose of no field here: the expected Attack_Step of
  // 20 shows that the calculation reads UserStepLimit and not this count.
  std::int32_t StepCount() const override { return 10; }
  std::int32_t StepShield() const override { return 0; }
  // Gives thresholds of 100, 200 and 300 for stars 1 to 3, which the star test uses.
  std::int32_t GetStarScore(std::int32_t star) const override { return star * 100; }
  std::string GetDisplayName(Model::PlayerSides) const override { return ""; }
  std::int32_t GetCharacterLevel(Model::PlayerSides) const override { return 1; }
  Model::CardProfession GetCardDeckProfession(Model::PlayerSides) const override {
    return Model::CardProfession::Neutral;
  }
  // The setup offers no pets, so an ability seen in a test can only come from the lists handed to
  // the calculation.
  GameSetups::PetPtr GetPet(Model::PlayerSides, std::int32_t) const override { return nullptr; }
  GameSetups::PetList GetPets(Model::PlayerSides) const override { return {}; }

private:
  Model::GameModeEnum mode_;
  std::string level_;
};

// Gives each test a pet cache to fill and the board sample that holds the stub's level.
class AbilityTest : public Storage::Testing::PetCacheTest {
protected:
  void SetUp() override {
    // This override hides the base version, so it must be called by hand for the cache fixture to
    // be prepared.
    PetCacheTest::SetUp();
    LoadBoardSample();
  }
  // Registers a pet under the key, gives it the one attack ability and returns a card of it. The
  // examples use a different key for each card, so no pet serves in two of them.
  std::shared_ptr<Model::PlayerPetItem> AttackCard(const std::string& key, AttackAbilities a, float value) {
    AddAttack(*AddPetInfo(key), a, true, value);
    return Card(key);
  }
  // The defend counterpart. The ability type does not tie the card to a side; the list it is
  // passed in does.
  std::shared_ptr<Model::PlayerPetItem> DefendCard(const std::string& key, DefendAbilities a, float value) {
    AddDefend(*AddPetInfo(key), a, true, value);
    return Card(key);
  }
};

// No calculation is called here: the values come from the one the constructor makes with empty
// lists.
TEST_F(AbilityTest, WithoutCardsTheConstructorGivesTheBaseValues) {
  GamePlayAbility ability(std::make_shared<SetupStub>());
  EXPECT_EQ(ability.Attack_StickFoodCount, 5);
  EXPECT_EQ(ability.Attack_DishLength, 1) << "AttackerDishLength without the ability";
  EXPECT_EQ(ability.Attack_Step, 20) << "the level's UserStepLimit";
  EXPECT_EQ(ability.Defend_DishLength, 1);
  EXPECT_EQ(ability.Defend_DishPower, 1);
  EXPECT_EQ(ability.Attack_ScoreRate, 1.0f);
  EXPECT_EQ(ability.Attack_ScoreMultiplier, 1.0f);
  EXPECT_EQ(ability.ScoreMultiplier, 1.0f);
  EXPECT_FALSE(ability.Attack_MoveDish);
  // Holds its initial 0, as no step of the calculation assigns it.
  EXPECT_EQ(ability.Attack_StickMatchBlastDish, 0);
}

// One object goes through all the examples, so they also show that a new calculation replaces the
// results of the one before.
TEST_F(AbilityTest, WorkedExamples) {
  GamePlayAbility ability(std::make_shared<SetupStub>());
  // Two cards of 0.6 each: the sum 1.2 truncates to 1.
  ability.CalulateAbility({AttackCard("D1", AttackAbilities::AddDishLength, 0.6f),
                           AttackCard("D2", AttackAbilities::AddDishLength, 0.6f)},
                          {}, nullptr, nullptr);
  // Base 1 plus the truncated 1. Truncating each 0.6 by itself would leave the length at 1.
  EXPECT_EQ(ability.Attack_DishLength, 2);

  // 1.5 / 1.25.
  ability.CalulateAbility({AttackCard("S1", AttackAbilities::ScoreMultiplier, 0.5f)},
                          {DefendCard("S2", DefendAbilities::ScoreMultiplier, 0.25f)}, nullptr, nullptr);
  // Compared as nearly equal floats, because 1.2 has no exact binary form.
  EXPECT_FLOAT_EQ(ability.ScoreMultiplier, 1.2f);

  // The defender reduces 3 of the level's 20 steps.
  ability.CalulateAbility({}, {DefendCard("R", DefendAbilities::ReduceStep, 3.0f)}, nullptr, nullptr);
  EXPECT_EQ(ability.Attack_Step, 17);

  // Defend abilities on the player's cards count for nothing.
  ability.CalulateAbility({DefendCard("P1", DefendAbilities::AddDishPower, 4.0f),
                           DefendCard("P2", DefendAbilities::AnyFavFoodForEnergy, 1.0f)},
                          {}, nullptr, nullptr);
  // The defend sums read the defender's list, which is empty here, so only the base of 1 remains
  // and not 1 + 4.
  EXPECT_EQ(ability.Defend_DishPower, 1);
  EXPECT_FALSE(ability.Defend_AnyFavFoodForEnergy);

  // Each integer field truncates its own sum: 0.9 added and 0.9 reduced change nothing.
  ability.CalulateAbility({AttackCard("A9", AttackAbilities::AddSteps, 0.9f)},
                          {DefendCard("R9", DefendAbilities::ReduceStep, 0.9f)}, nullptr, nullptr);
  // Both sums truncate to 0, giving 20 + 0 - 0. It also shows that the earlier result of 17 has
  // not carried over.
  EXPECT_EQ(ability.Attack_Step, 20);

  // The added dish count joins the dishes created each step.
  ability.CalulateAbility({AttackCard("C1", AttackAbilities::CreateDoubleDish, 2.0f),
                           AttackCard("C2", AttackAbilities::CreateDishEachStep, 1.0f)},
                          {}, nullptr, nullptr);
  // The count keeps its own value after it has been added to the other field.
  EXPECT_EQ(ability.Attack_CreateAdditionalDish, 2);
  EXPECT_EQ(ability.Attack_CreateDishEachStep, 3);
}

// A buff skill's buff grants its pet's buff ability at the pet's skill value
// while it stands in the row; the card in the hand grants nothing of it.
TEST_F(AbilityTest, ABuffInTheRowGrantsItsPetsBuffAbility) {
  // Each case names a buff, a way to read the field it affects, and the values expected with the
  // card in the hand and in the row.
  struct Case {
    const char* Name;
    AttackAbilities Buff;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    // Returning float lets integer and float fields share one table.
    float (*Read)(const GamePlayAbility&);
    float InHand;
    float InRow;
  };
  // With a skill value of 2, the row results are the base plus 2: 0 + 2 for energy, 20 + 2 for
  // steps and 1 + 2 for the multiplier.
  const Case cases[] = {
      {"energy each move", AttackAbilities::AddEnergy,
       [](const GamePlayAbility& a) { return static_cast<float>(a.Attack_AddEnergy); }, 0.0f, 2.0f},
      {"added steps", AttackAbilities::AddSteps,
       [](const GamePlayAbility& a) { return static_cast<float>(a.Attack_Step); }, 20.0f, 22.0f},
      {"a cheer's score multiplier", AttackAbilities::ScoreMultiplier,
       [](const GamePlayAbility& a) { return a.Attack_ScoreMultiplier; }, 1.0f, 3.0f},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new key for each turn gives each case its own pet, so the buff set in one case does not
    // touch another's.
    const std::string key = "Buff" + std::to_string(n++);
    auto info = AddPetInfo(key);
    info->AttackSkill = Model::AttackSkillTypes::CreateBuff;
    info->AttackBuff = c.Buff;
    info->Upgrades = std::make_shared<Model::SkillUpgradeInfo>();
    // This is the amount the buff is expected to grant once it is in the row.
    info->Upgrades->SkillValue = 2;
    const auto card = Card(key);
    GamePlayAbility ability(std::make_shared<SetupStub>());
    // The card is passed as an ordinary pet with no buff list, so the fields must stay at their
    // base values.
    ability.CalulateAbility({card}, {}, nullptr, nullptr);
    EXPECT_FLOAT_EQ(c.Read(ability), c.InHand);
    // The buff parameter is a pointer to a list, so the row needs a named object that lives
    // through the call.
    const PetList row{card};
    // The hand is empty this time, so the gain can only come from the row.
    ability.CalulateAbility({}, {}, &row, nullptr);
    EXPECT_FLOAT_EQ(c.Read(ability), c.InRow);
  }
}

// ---- the current game ----

class GamePlaysTest : public BoardTest {};

// The first check needs a state without a setup, so it has to come before the loop makes one
// current.
TEST_F(GamePlaysTest, OnlyTheThreeBattleModesAreBattles) {
  using M = Model::GameModeEnum;
  EXPECT_FALSE(GamePlays::IsAnyBattle()) << "no setup";
  for (auto [mode, battle] : {std::pair{M::None, false}, {M::Level, false}, {M::ChallengeBattle, true},
                              {M::ResourceIsland, true}, {M::BlackIronActivity, false}, {M::SoloAdventure, false},
                              {M::GuildAdventure, true}, {M::Custom, false}}) {
    // Replaces the setup of the previous turn directly, with no UnsetLevel in between.
    GamePlays::SetupLevel(std::make_shared<SetupStub>(mode));
    EXPECT_EQ(GamePlays::IsAnyBattle(), battle) << static_cast<int>(mode);
  }
}

// A null setup is refused with an exception and nothing becomes current; only then is a real one
// installed.
TEST_F(GamePlaysTest, SetupLevelMakesTheSetupAndAFreshAbilityCurrent) {
  EXPECT_THROW(GamePlays::SetupLevel(nullptr), Vessa::ArgumentNullException);
  EXPECT_EQ(GamePlays::Setup(), nullptr);
  auto setup = std::make_shared<SetupStub>();
  GamePlays::SetupLevel(setup);
  EXPECT_EQ(GamePlays::Setup(), setup);
  ASSERT_NE(GamePlays::Ability(), nullptr);
  // The ability must hold the very setup that is current, or its step limit and dish length would
  // come from another level.
  EXPECT_EQ(GamePlays::Ability()->GameMode, setup);
  EXPECT_TRUE(GamePlays::IsPlayingLevel());
  EXPECT_FALSE(GamePlays::IsReplaying());
}

// Enter receives a function that makes the setup. When that function throws, the earlier setup,
// ability and last level must all still be current.
TEST_F(GamePlaysTest, AFailingConstructorLeavesEverythingInPlace) {
  auto first = std::make_shared<SetupStub>();
  GamePlays::LastEnterLevel = std::string("L1");
  GamePlays::SetupLevel(first);
  auto ability = GamePlays::Ability();
  // Yields no key, so finding "L1" afterwards shows that this key change was not applied to
  // LastEnterLevel.
  const GamePlays::LevelKeyChange key = [] { return Vessa::NullableString(std::nullopt); };
  EXPECT_THROW(GamePlays::Enter([]() -> std::shared_ptr<GameSetups::DudodGameSetup> {
                 throw Vessa::ArgumentNullException("adventure");
               },
                                &key, &key),
               Vessa::ArgumentNullException);
  EXPECT_EQ(GamePlays::Setup(), first);
  // Compares with the ability fetched before the failed Enter, so a newly made one would not pass.
  EXPECT_EQ(GamePlays::Ability(), ability);
  EXPECT_EQ(GamePlays::LastEnterLevel, std::string("L1"));
}

TEST_F(GamePlaysTest, EnterSetsLastLevelThenControllerAndUnsetEndsOnlyTheController) {
  // Passed for both key arguments, so the last level and the controller should both read
  // "BoardNone".
  const GamePlays::LevelKeyChange level = [] { return Vessa::NullableString("BoardNone"); };
  GamePlays::Enter([] { return std::make_shared<SetupStub>(); }, &level, &level);
  EXPECT_EQ(GamePlays::LastEnterLevel, std::string("BoardNone"));
  EXPECT_EQ(BoardZozad::LevelController(), std::string("BoardNone"));
  // Fetched before UnsetLevel, to show afterwards that the same setup is still current.
  auto setup = GamePlays::Setup();
  GamePlays::UnsetLevel();
  // Only the controller is cleared. The setup and the last level stay readable after the level has
  // been left.
  EXPECT_EQ(BoardZozad::LevelController(), std::nullopt);
  EXPECT_EQ(GamePlays::Setup(), setup);
  EXPECT_EQ(GamePlays::LastEnterLevel, std::string("BoardNone"));
}

// The order of calls is the rule under test: SetupLevel has to come before SetupDefenseLanding,
// which otherwise throws.
TEST_F(GamePlaysTest, DefenseLandingNeedsACurrentSetup) {
  EXPECT_THROW(GamePlays::SetupDefenseLanding(), Vessa::InvalidOperationException);
  GamePlays::SetupLevel(std::make_shared<SetupStub>());
  EXPECT_NO_THROW(GamePlays::SetupDefenseLanding());
}

TEST_F(GamePlaysTest, StarsAreStrictlyAbove) {
  SetupStub setup;  // 100, 200, 300
  // Reaching a threshold is not enough: 100 earns no star and 101 earns the first, just as 300
  // still gives 2 and 301 gives 3.
  EXPECT_EQ(setup.GetStarByScore(100), 0);
  EXPECT_EQ(setup.GetStarByScore(101), 1);
  EXPECT_EQ(setup.GetStarByScore(300), 2);
  EXPECT_EQ(setup.GetStarByScore(301), 3);
  // The stub does not override these three, so the checks show the defaults it inherits. This 1 is
  // also the base dish length in the ability tests.
  EXPECT_EQ(setup.AttackerDishLength(), 1);
  EXPECT_EQ(setup.AttackerEnergyBallEachStep(), 0);
  EXPECT_FALSE(setup.ContainsAttackAbility(Model::CharacterAbilities::StickTouch));
}

// Follows the board's generator with a second one started from kSeed. If Seed drew from the board,
// the two would be out of step at the final comparison.
TEST_F(GamePlaysTest, TheBaseSeedComesFromTheEffectsRandom) {
  SetupStub setup;
  const auto before = board->Random().NextInt();
  Vessa::Helpers::SeededRandom probe(kSeed);
  // Matches the one draw already taken from the board, so both generators stand at the same
  // position before the seeds are made.
  probe.NextInt();
  for (int i = 0; i < 4; ++i) {
    const auto s = setup.Seed();
    EXPECT_GE(s, 0);
    // The upper bound is the largest 32-bit signed value and is itself excluded, so a seed lies
    // between 0 and 2147483646.
    EXPECT_LT(s, 2147483647);
  }
  EXPECT_EQ(board->Random().NextInt(), probe.NextInt()) << "the board's generator is not drawn";
  (void)before;
}

}  // namespace
}  // namespace Vavovi::Game::Testing
