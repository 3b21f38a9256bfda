/*
 * Checks what the replay, battle notify, defence and level tester setups answer, both when built
 * directly and when reached through the GamePlays entry points. The fixture loads the board
 * sample, gives the character level rows known step values and registers three star rates, so that
 * expected numbers can be worked out by hand. GamePlays and BoardServices keep their state in
 * statics, so the fixture resets them between tests, and a test that needs a player save installs
 * its own data cache. The failure tests check the exception type and, at the entry points, that
 * the setup in place before the call stays there.
 */
#include "game/board/setups/replay_setups.h"

#include "game/board/setups/debug_setup.h"

#include "framework/foundation/seeded_random.h"
#include "game/board/board_services.h"
#include "game/board/board_test_support.h"
#include "game/board/game_plays.h"
#include "model/battle/defense_records.h"
#include "model/battle/notify_records.h"
#include "model/battle/replay_records.h"
#include "model/cache/pet_cache_test_support_test.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/player/game_data.h"
#include "model/pets/stick_records.h"
#include "testing/manual_device.h"

namespace Vavovi::GameSetups {
namespace {

using Model::PlayerSides;

class SetupsTest : public Storage::Testing::PetCacheTest {
protected:
  // The base set-up runs first because `player` and `data`, which are filled below, belong to the
  // base fixture.
  void SetUp() override {
    PetCacheTest::SetUp();
    Game::Testing::LoadBoardSample();
    Game::GamePlays::ResetForTests();
    // All rows get the same values, so the steps and shield a test expects do not depend on which
    // character level it plays at.
    for (auto& row : player->CharacterLevelConfigs) {
      row->GameStep = 12;
      row->StepShield = 3;
    }
    auto battle = std::make_shared<Model::BattleConfig>();
    // Only the first entry spells out std::pair: the element type of the list is deduced from it,
    // and the two braced entries then convert to it. Each pair holds a pointer to member, so one
    // loop body can fill all three star slots.
    for (auto [slot, rate] : {std::pair{&Model::BattleConfig::Star1Config, 0.25f},
                              {&Model::BattleConfig::Star2Config, 0.55f},
                              {&Model::BattleConfig::Star3Config, 1.0f}}) {
      (*battle).*slot = std::make_shared<Model::BattleStarConfig>();
      ((*battle).*slot)->ScoreRate = rate;
    }
    data.Add("Battle", battle);
  }
  // The setup and the data cache outlive a test object, so they are dropped here and the next test
  // starts without them.
  void TearDown() override {
    Game::GamePlays::ResetForTests();
    Game::BoardServices::SetDataCache(nullptr);
  }

  // Builds a replay with just enough to construct a setup: a record with a level and a seed, and a
  // defender. ScoreMax is 1000 so that a star's score reads as its rate times 1000.
  std::shared_ptr<Model::PlayerReplayItem> Replay(const std::string& defenderName, std::int64_t defenderId) {
    auto replay = std::make_shared<Model::PlayerReplayItem>();
    replay->Record = std::make_shared<Model::ReplayInfo>();
    replay->Record->Level = "BoardIce";
    replay->Record->Seed = 4242;
    replay->DefenderName = defenderName;
    replay->DefenderId = defenderId;
    replay->PlayerCharLevel = 5;
    replay->ScoreMax = 1000;
    return replay;
  }
};

TEST_F(SetupsTest, ReplayAnswersFromTheRecord) {
  auto replay = Replay("Rival", 9);
  // The bonus is 2.5 and not a whole number so that the dropped fraction shows: 12 steps from the
  // level row plus 2 gives 14, where rounding up would give 15.
  AddAttack(*AddPetInfo("Stepper"), Model::AttackAbilities::AddSteps, true, 2.5f);
  replay->PlayerPets = {Card("Stepper")};
  GameSetupReplay setup(replay);
  EXPECT_EQ(setup.GameMode(), Model::GameModeEnum::None);
  EXPECT_EQ(setup.Seed(), 4242);
  EXPECT_EQ(setup.Seed(), 4242) << "the same on every read";
  EXPECT_EQ(setup.StepCount(), 14) << "the record's level limit plus the integer part of its cards' AddSteps";
  EXPECT_EQ(setup.StepShield(), 3);
  EXPECT_EQ(setup.GetStarScore(2), 550) << "0.55 x 1000 in single precision";
  EXPECT_EQ(setup.GetStarScore(0), 1);
  EXPECT_EQ(setup.GetDisplayName(PlayerSides::DefenderSide), "Rival");
  EXPECT_EQ(setup.PlayingLevelKey(), std::string("BoardIce"));
  EXPECT_TRUE(setup.ShowDisplayName(PlayerSides::MySide));
}

TEST_F(SetupsTest, ReplayTriesTheNumberParseWhateverTheDefenderId) {
  // No NPC table rows: a number names itself.
  EXPECT_EQ(GameSetupReplay(Replay("12", 77)).GetDisplayName(PlayerSides::DefenderSide), "12");
  // An empty name is not left blank on the plate; with a defender id of 0 the fixed name System
  // stands in.
  EXPECT_EQ(GameSetupReplay(Replay("", 0)).GetDisplayName(PlayerSides::DefenderSide), "System");
}

TEST_F(SetupsTest, ReplayFailuresAreExceptions) {
  EXPECT_THROW(GameSetupReplay(nullptr), Vessa::ArgumentNullException);
  // Here the item exists and only its Record is null. That is a failure of its own, with a
  // different exception type from a null item and a message that is compared as well.
  auto noRecord = std::make_shared<Model::PlayerReplayItem>();
  try {
    GameSetupReplay setup(noRecord);
    // Reached only when the constructor returns; without it a constructor that stopped throwing
    // would pass unnoticed.
    FAIL();
  } catch (const Vessa::NullReferenceException& e) {
    EXPECT_STREQ(e.what(), "ReplayItem record == null");
  }
  EXPECT_THROW(GameSetupBattleNotify(nullptr), Vessa::ArgumentNullException);
  // A notify without a replay gets past the check on the notify itself, and the null replay is
  // then refused by the base setup with the same exception type.
  EXPECT_THROW(GameSetupBattleNotify(std::make_shared<Model::BattleNotifyItem>()), Vessa::ArgumentNullException);
}

TEST_F(SetupsTest, ReplayEntryKeepsTheLastLevelAndMakesItReplaying) {
  // Set by hand to a level other than the replay's BoardIce, so that an entry point that overwrote
  // it would be caught.
  Game::GamePlays::LastEnterLevel = std::string("L1");
  Game::GamePlays::SetupReplay(Replay("Rival", 9));
  EXPECT_TRUE(Game::GamePlays::IsReplaying());
  EXPECT_EQ(Game::GamePlays::LastEnterLevel, std::string("L1"));
  // The pointer itself is compared afterwards: a refused replay must leave the very same setup
  // object in place, not an equal new one.
  auto before = Game::GamePlays::Setup();
  EXPECT_THROW(Game::GamePlays::SetupReplay(std::make_shared<Model::PlayerReplayItem>()), Vessa::NullReferenceException);
  EXPECT_EQ(Game::GamePlays::Setup(), before);
}

// Regression: the rank bands' level caches are never filled in the client,
// so the random defence level was null and the board failed later on it.
// The editor's plate names the player by the display name: a player not
// named yet once stood there as an empty name before the level.
TEST_F(SetupsTest, DefenseSetupNamesThePlayerByTheDisplayName) {
  struct Row {
    Vessa::NullableString name;
    std::int64_t id;
    std::int32_t level;
    std::string shown;
  };
  // An empty name and an absent one both fall back to "ID:" and the save's id, so id 42 is shown
  // as ID:42. The levels 6, 1 and 3 differ so that the character level is seen to come from the
  // save too.
  for (const Row& row : {Row{std::string("Old Ladle"), 42, 6, "Old Ladle"}, Row{std::string(""), 42, 1, "ID:42"},
                         Row{std::nullopt, 7001, 3, "ID:7001"}}) {
    SCOPED_TRACE(row.shown);
    auto save = std::make_shared<Model::GameData>();
    save->PlayerName = row.name;
    save->Id = row.id;
    save->CharacterLevel = row.level;
    auto cache = std::make_shared<Storage::GameDataCache>();
    cache->SetData(save);
    Game::BoardServices::SetDataCache(cache);
    Game::GamePlays::SetupDefenseSetup("BoardDark", 3);
    const auto& setup = *Game::GamePlays::Setup();
    EXPECT_EQ(setup.GetDisplayName(PlayerSides::DefenderSide), row.shown);
    EXPECT_EQ(setup.GetCharacterLevel(PlayerSides::DefenderSide), row.level);
    // The editor has no opponent, so the other side's name stays empty whatever the save holds.
    EXPECT_EQ(setup.GetDisplayName(PlayerSides::MySide), "");
  }
}

// The editor's own level is drawn by a fresh unseeded generator, never the
// board's: the only time it reads is the device's, so a run whose device
// clock is held opens the editor on one level however often it is opened.
TEST_F(SetupsTest, DefenseSetupDrawsItsLevelFromTheDevicesTimeOnly) {
  const std::vector<std::string> keys = {"BoardNone", "BoardDark", "BoardIce", "BoardLight"};
  auto battle = std::make_shared<Model::BattleConfig>();
  for (int rank : {0, 1000}) {
    auto band = std::make_shared<Model::RankConfig>();
    band->Rank = rank;
    battle->RankConfigs.push_back(band);
  }
  battle->CreateCache();
  // The draw reads these caches, so they are filled by hand. The band at 1000 gets four levels,
  // which gives the player's rank of 1200 a real choice.
  battle->RankConfigs[0]->LevelCaches = {"BoardNone"};
  battle->RankConfigs[1]->LevelCaches = keys;
  // Puts the previous default back when the test ends, also when a failed ASSERT returns early. It
  // must be built before SetDefault below, since it reads the default to keep at construction.
  struct KeptDefault {
    std::shared_ptr<Model::BattleConfig> before = Model::BattleConfig::Default();
    ~KeptDefault() { Model::BattleConfig::SetDefault(before); }
  } kept;
  Model::BattleConfig::SetDefault(battle);
  auto save = std::make_shared<Model::GameData>();
  save->BattleRank = 1200;
  auto cache = std::make_shared<Storage::GameDataCache>();
  cache->SetData(save);
  Game::BoardServices::SetDataCache(cache);
  auto clock = Vessa::Testing::ManualDevice::Install();

  const auto start = Vessa::Testing::ManualDevice::InitialUtc();
  const Vessa::TimeSpan offsets[] = {Vessa::TimeSpan(0), Vessa::TimeSpan(1), Vessa::TimeSpan::FromMilliseconds(3),
                                     Vessa::TimeSpan::FromSeconds(1), Vessa::TimeSpan::FromMinutes(7),
                                     Vessa::TimeSpan::FromHours(5), Vessa::TimeSpan::FromDays(400)};
  for (const auto& offset : offsets) {
    SCOPED_TRACE(offset.Ticks);
    clock->SetUtcNow(start + offset);
    // Built while the clock stands at the same time as for the entry point below, so both
    // generators should draw alike. A draw from another source would part from it at some of the
    // offsets.
    Vessa::Helpers::SeededRandom fresh;
    const auto expected = Model::BattleConfig::Default()->GetRandomLevel(1200, fresh);
    ASSERT_TRUE(expected);
    // Opened repeatedly without moving the clock: a generator kept between openings would go on to
    // its next number and could give another level.
    for (int opening = 0; opening < 3; ++opening) {
      SCOPED_TRACE(opening);
      Game::GamePlays::SetupDefenseSetup();
      const auto& setup = Game::GamePlays::Setup();
      ASSERT_TRUE(std::dynamic_pointer_cast<GameSetupDefenseSetup>(setup));
      EXPECT_EQ(setup->PlayingLevelKey(), *expected) << "a level of the player's band, drawn at the device's time";
      EXPECT_EQ(setup->DefenseTowerCount(), 0);
      EXPECT_TRUE(setup->DefenseTowers().empty());
    }
  }
}

TEST_F(SetupsTest, DefenseSetupWithoutALevelIsRefusedAtTheEntryPoint) {
  // The fixture's battle configuration has no rank bands, so there is no level to draw. A known
  // setup is put in place first, to show that the refusal does not replace it.
  auto before = std::make_shared<GameSetupReplay>(Replay("Rival", 9));
  Game::GamePlays::SetupLevel(before);
  EXPECT_THROW(Game::GamePlays::SetupDefenseSetup(), Vessa::InvalidOperationException);
  EXPECT_EQ(Game::GamePlays::Setup(), before);
}

TEST_F(SetupsTest, DefenseSetupAnswers) {
  Game::GamePlays::SetupDefenseSetup("BoardDark", 3);
  const auto& setup = *Game::GamePlays::Setup();
  EXPECT_TRUE(setup.IsDefenseSetup());
  EXPECT_EQ(setup.Seed(), 0);
  EXPECT_EQ(setup.StepCount(), 0);
  // The attacking side is empty in the editor. It answers with null, an empty list, an empty name
  // and level 0 instead of throwing, so callers need no special case for it.
  EXPECT_EQ(setup.GetPet(PlayerSides::MySide, 0), nullptr);
  EXPECT_TRUE(setup.GetPets(PlayerSides::MySide).empty());
  EXPECT_EQ(setup.GetDisplayName(PlayerSides::MySide), "");
  EXPECT_EQ(setup.GetCharacterLevel(PlayerSides::MySide), 0);
  EXPECT_EQ(setup.DefenseTowerCount(), 3);
  EXPECT_EQ(setup.DefenseTowerStackMax(), 4) << "no chapter";
  EXPECT_EQ(setup.PlayingLevelKey(), std::string("BoardDark"));
  EXPECT_THROW(GameSetupDefenseSetup(nullptr), Vessa::ArgumentNullException);
}

TEST_F(SetupsTest, DefenseLandingAnswersFromTheGameUnderIt) {
  auto replay = Replay("Rival", 9);
  // The base game and the defence differ on purpose, 6 towers against 2 and BoardIce against
  // BoardDark, so each answer shows which of them it came from. The list holds one tower while the
  // count says 6, which keeps those two answers apart as well.
  replay->TowerCount = 6;
  replay->Towers = {std::make_shared<Model::PlayerDefenseTowerItem>()};
  auto base = std::make_shared<GameSetupReplay>(replay);
  auto defense = std::make_shared<Model::PlayerDefenseInfo>();
  defense->Level = "BoardDark";
  // A score above zero, so that the star scores of 0 below cannot come from an empty score.
  defense->Score = 1000;
  defense->TowerCount = 2;
  GameSetupDefenseLanding landing(base, defense);
  EXPECT_EQ(landing.GameMode(), Model::GameModeEnum::None);
  EXPECT_EQ(landing.PlayingLevelKey(), std::string("BoardIce")) << "the base game's level, not the defence's";
  EXPECT_EQ(landing.Seed(), 0);
  EXPECT_EQ(landing.StepCount(), 0);
  EXPECT_EQ(landing.StepShield(), 0);
  for (int star : {0, 1, 2, 3, 4}) EXPECT_EQ(landing.GetStarScore(star), 0) << star;
  EXPECT_EQ(landing.DefenseTowers().size(), 1u);
  EXPECT_EQ(landing.DefenseTowerCount(), 6);
  EXPECT_EQ(landing.DefenseTowerStackMax(), 4);
  EXPECT_TRUE(landing.IsDefenseSetup());
  EXPECT_TRUE(landing.IsDefenseLanding());
  // Both setups answer true to IsDefenseSetup; only IsDefenseLanding tells them apart.
  EXPECT_FALSE(GameSetupDefenseSetup(defense).IsDefenseLanding());
  EXPECT_TRUE(landing.ShowDisplayName(PlayerSides::DefenderSide));
  EXPECT_FALSE(landing.ShowDisplayName(PlayerSides::MySide));
  EXPECT_EQ(landing.GetDisplayName(PlayerSides::MySide), "");
  EXPECT_THROW(GameSetupDefenseLanding(nullptr, defense), Vessa::ArgumentNullException);
  EXPECT_THROW(GameSetupDefenseLanding(base, nullptr), Vessa::ArgumentNullException);
}

// Without a data cache nothing names a stick; the tester's battle would
// otherwise stop in its first frame ("Default stick not found.").
TEST_F(SetupsTest, LevelTesterWithoutAConfiguredStickPlaysOnAStartupStick) {
  LevelTestSettings test;
  test.DebugLevel = "BoardLight";
  GameSetupDebug setup(&test);
  // The qualified call skips the tester's override and asks the base class, which shows that the
  // stick below really is the fallback.
  ASSERT_EQ(setup.DudodGameSetup::GetDefaultStick(), nullptr) << "the fixture configures no stick";
  const auto stick = setup.GetDefaultStick();
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->StickLength, GameSetupDebug::FallbackStickLength);
  EXPECT_TRUE(stick->IsStartupStick);
  EXPECT_EQ(stick->MatchPopMode, Model::StickMatchPopMode::Normal);
  // Compares pointers, so a stick made anew on each call would fail here.
  EXPECT_EQ(setup.GetDefaultStick(), stick) << "one stick for the whole game";
}

TEST_F(SetupsTest, LevelTesterAnswersFromItsSettings) {
  LevelTestSettings test;
  test.DebugLevel = "BoardLight";
  test.TargetScore = 1000;
  test.StepLimit = 15;
  test.MyProfession = Model::CardProfession::Warrior;
  test.DefenderProfession = Model::CardProfession::Energy;
  test.MyCharacterLevel = 4;
  test.DefenderCharacterLevel = 8;
  test.MyPetEnabled = true;
  // Slots 1 and 4 are filled, slot 2 holds an empty key and the others stay untouched. The setup
  // packs them, so slot 1 becomes index 0, slot 4 becomes index 1 and index 2 is null.
  test.MyPet[1] = "Two";
  test.MyPetLevel[1] = 3;
  test.MyPet[4] = "Five";
  test.MyPetLevel[4] = 6;
  test.MyPet[2] = "";
  test.DefenderPet[0] = "Ignored";  // the defender's slots are off
  GameSetupDebug setup(&test);
  EXPECT_EQ(setup.GameMode(), Model::GameModeEnum::None);
  EXPECT_TRUE(setup.IsDebuging());
  EXPECT_EQ(setup.PlayingLevelKey(), std::string("BoardLight"));
  EXPECT_EQ(setup.StepCount(), 15);
  // The tester has no shield setting of its own: the step limit of 15 serves as both the step
  // count and the shield.
  EXPECT_EQ(setup.StepShield(), 15);
  EXPECT_EQ(setup.GetStarScore(2), 550);
  EXPECT_EQ(setup.GetStarScore(0), 1);
  EXPECT_EQ(setup.GetDisplayName(PlayerSides::MySide), "Debug");
  EXPECT_EQ(setup.GetDisplayName(PlayerSides::DefenderSide), "Debug");
  EXPECT_EQ(setup.GetCharacterLevel(PlayerSides::DefenderSide), 8);
  EXPECT_EQ(setup.GetCardDeckProfession(PlayerSides::MySide), Model::CardProfession::Warrior);
  EXPECT_EQ(setup.DefenderEnergyBallEachStep(), 1);
  EXPECT_TRUE(setup.ShowDefenderCards());
  // Filled slots in slot order, without gaps.
  const auto pets = setup.GetPets(PlayerSides::MySide);
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0]->Pet, "Two");
  EXPECT_EQ(pets[0]->Level, 3);
  EXPECT_EQ(pets[1]->Pet, "Five");
  EXPECT_EQ(setup.GetPet(PlayerSides::MySide, 1), pets[1]);
  EXPECT_EQ(setup.GetPet(PlayerSides::MySide, 2), nullptr);
  EXPECT_TRUE(setup.GetPets(PlayerSides::DefenderSide).empty());
  test.MyPet[0] = "Later";
  EXPECT_EQ(setup.GetPets(PlayerSides::MySide).size(), 2u) << "read once, at construction";

  EXPECT_THROW(GameSetupDebug(nullptr), Vessa::ArgumentNullException);
  test.DebugLevel = "";
  // The braces matter: with parentheses the statement would be read as the declaration of a
  // reference named test. An empty level key is refused with the same exception as null settings.
  EXPECT_THROW(GameSetupDebug{&test}, Vessa::ArgumentNullException);
}

}  // namespace
}  // namespace Vavovi::GameSetups
