// The play modes' answers as one table per operation group, their worked
// examples, their entry points and their failures.
#include "game/board/game_modes.h"

#include <pugixml.hpp>

#include <functional>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_services.h"
#include "game/board/board_test_support.h"
#include "game/board/game_plays.h"
#include "game/board/zozad_entries.h"
#include "game/rules/rule_tables.h"
#include "model/battle/match_records.h"
#include "model/cache/pet_cache_test_support_test.h"
#include "model/config/battle_config.h"
#include "model/config/monster_config.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_adventure_config.h"
#include "model/guild/map_record.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/player/state_records.h"

namespace Vavovi::GameSetups {
namespace {

using Model::CardProfession;
using Model::CharacterAbilities;
using Model::GameModeEnum;
using Model::PlayerSides;
using QuestModel::GameModeConditions;

constexpr PlayerSides kMe = PlayerSides::MySide;
constexpr PlayerSides kThem = PlayerSides::DefenderSide;

// Flattens a boxed statistics value so that whole log lines can be compared as strings. A value
// that is neither bool nor string becomes "?", which makes an unexpected type fail the comparison
// instead of going unnoticed.
std::string Text(const Vessa::Boxed& v) {
  if (const bool* b = v.TryGet<bool>()) return *b ? "True" : "False";
  if (const std::string* t = v.TryGet<std::string>()) return *t;
  return "?";
}

// Fixture for all the mode tests. It puts one known player, battle configuration and rule sample
// into the global stores that the setups read, and the helpers below add the records a single test
// needs. Because those stores outlive a test, whatever is registered globally here has to be
// undone in TearDown.
class ModesTest : public Storage::Testing::PetCacheTest {
protected:
  void SetUp() override {
    PetCacheTest::SetUp();
    // The remembered configurations are dropped before any data is added, so a default left by an
    // earlier test cannot hide the records registered below.
    ResetModeDefaults();
    Game::Testing::LoadBoardSample();
    Game::GamePlays::ResetForTests();
    // Every character level row gets the same numbers, so the expected 12 steps and shield of 3 do
    // not depend on which row the player's level selects.
    for (auto& row : player->CharacterLevelConfigs) {
      row->GameStep = 12;
      row->StepShield = 3;
    }
    battle = std::make_shared<Model::BattleConfig>();
    // The star rates turn a three-star score into the lower thresholds. A base of 1000 gives 250,
    // 550 and 1000; a base of 400 gives 100 for one star; a base of 2000 gives 500 and 1100. The
    // expected star scores in the tests come from these products.
    for (auto [slot, rate] : {std::pair{&Model::BattleConfig::Star1Config, 0.25f},
                              {&Model::BattleConfig::Star2Config, 0.55f},
                              {&Model::BattleConfig::Star3Config, 1.0f}}) {
      (*battle).*slot = std::make_shared<Model::BattleStarConfig>();
      ((*battle).*slot)->ScoreRate = rate;
    }
    // This is the battle time, in seconds, that the challenge and island rows expect.
    battle->GamePlayTimeInitial = 90;
    // Six bands a hundred points apart. A rank of 250 has reached the bands at 0, 100 and 200 and
    // counts as level 3, while 520 has reached all six and counts as level 6.
    for (int rank : {0, 100, 200, 300, 400, 500}) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = rank;
      battle->RankConfigs.push_back(band);
    }
    // The cache is built after the stars and bands are filled in; entries pushed later would not
    // be part of what it was built from.
    battle->CreateCache();
    data.Add("Battle", battle);

    // Warrior: DishLength 2 (slot of the player), Energy2EachStep 3.
    auto warrior = std::make_shared<Model::ProfessionInfo>();
    warrior->Profession = CardProfession::Warrior;
    // The two abilities have different values, and neither equals the answer given without the
    // ability (1 for the dish length, 0 for the energy), so a test can tell a granted ability from
    // a missing one.
    for (auto [ability, value] : {std::pair{CharacterAbilities::DishLength, 2},
                                  {CharacterAbilities::Energy2EachStep, 3}}) {
      auto a = std::make_shared<Model::ProfessionAbilityInfo>();
      a->Ability = ability;
      a->Value = value;
      warrior->Abilities.push_back(a);
    }
    // The second profession is the one the sample opponents play. It differs from the player's
    // Warrior, so an answer taken from the wrong side shows up.
    auto energy = std::make_shared<Model::ProfessionInfo>();
    energy->Profession = CardProfession::Energy;
    auto e = std::make_shared<Model::ProfessionAbilityInfo>();
    e->Ability = CharacterAbilities::EnergyEachStep;
    e->Value = 1;
    energy->Abilities.push_back(e);
    Model::ProfessionInfo::CreateCache({warrior, energy});

    AddPetInfo("PetA");
    AddPetInfo("PetB");
    // The 7 comes back as the player's character level in the mode table, and in the solo
    // adventure row as the defender's level too.
    save = SaveWith({"PetA", "PetB"}, 2, 7);
    // The island tests use this id to place the player: Island(501, 77) makes the player side A,
    // Island(77, 501) side B, and Island(3, 4) neither.
    save->Id = 501;
    save->PlayerName = "Me";
    save->BattleRank = 250;  // rank level 3
    // Solo adventures derive their tower count from the mean of these two bounds, (3 + 6) x 0.5 =
    // 4.5, times the level's tower rate.
    save->DefendTowerMin = 3;
    save->DefendTowerMax = 6;
    auto deck = std::make_shared<Model::PlayerCardDeck>();
    deck->Profession = CardProfession::Warrior;
    // The order matters: the tests expect PetA at index 0 and PetB at index 1.
    deck->Cards = {"PetA", "PetB"};
    save->CardDecks = {deck};
    save->SelectedAttackCardDeck = Model::CardDeckTypes::A;
    cache = Storage::GameDataCache::Create<Storage::GameDataCache>(save);
    // The save's repair keeps only unlocked professions; the tests play a Warrior deck.
    cache->GetAttackCardDeck()->Profession = CardProfession::Warrior;
    Game::BoardServices::SetDataCache(cache);

    // Listens on the global action tree and records each statistic as one line, the name followed
    // by " key=value" for every parameter, for example "LevelFinish Key=BoardNone Win=True". The
    // lambda holds a raw pointer to the fixture, so the subscription must be disposed before the
    // fixture goes away.
    stats = Vessa::Rez::RezAction<Vessa::NullableString, Game::StatParameters>(Vessa::Rez::RezTree::Global(),
                                                                              "Stat.AddStat")
                .AddActionListener([this](const Vessa::NullableString& name, const Game::StatParameters& p) {
                  std::string line = name.value_or("-");
                  for (const auto& [k, v] : p) line += " " + k + "=" + Text(v);
                  statLog.push_back(line);
                });
  }
  // The singletons these modes read, besides those the cache tests reset.
  static void ResetModeDefaults() {
    Model::BattleConfig::SetDefault(nullptr);
    Model::BlackIronConfig::SetDefault(nullptr);
    GuildModel::GuildAdventureConfig::SetDefault(nullptr);
  }
  // Undoes the global state before the base fixture tears down its own. The level controller is a
  // value in the global tree and not a member, so it has to be set back to null explicitly or the
  // next test would start with a level already entered.
  void TearDown() override {
    ResetModeDefaults();
    stats->Dispose();
    Game::GamePlays::ResetForTests();
    Game::BoardServices::SetDataCache(nullptr);
    Vessa::DataStorage::Clear(true);
    Vessa::Rez::RezTree::Global()->SetData<Vessa::NullableString>(Game::BoardZozad::LevelControllerPath, std::nullopt);
    PetCacheTest::TearDown();
  }

  // The switch and the list are set independently, because a disabled record that still lists
  // abilities is a case of its own: it must unlock nothing.
  void SetCharacterAbilities(bool enabled, std::vector<CharacterAbilities> abilities) {
    save->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
    save->CharacterAbility->Enabled = enabled;
    save->CharacterAbility->Abilities = std::move(abilities);
  }
  // Registers an empty record first and returns the same object, so a test can fill in fields
  // afterwards and the setups will see them.
  std::shared_ptr<Model::LevelBasicInfo> Basic(const std::string& key) {
    auto basic = std::make_shared<Model::LevelBasicInfo>();
    data.Add(key, basic);
    return basic;
  }
  // Works like Basic: the returned record is the registered one, and changes made to it later
  // reach even a setup that already exists.
  std::shared_ptr<Model::LevelPetSetupInfo> PetSetup(const std::string& key) {
    auto info = std::make_shared<Model::LevelPetSetupInfo>();
    data.Add(key, info);
    return info;
  }
  // A challenge record in the data store; its data id keys the level.
  std::string ChallengeRecord(const std::string& key, const std::string& chapter = "") {
    // The record is loaded through the data store as JSON, not just constructed, because the level
    // key of a challenge is the data id the store assigns to a loaded record.
    std::string component = R"({"@type":"Vavovi.Model.LevelChallengeInfo")";
    if (!chapter.empty()) component += R"(,"Chapter":")" + chapter + "\"";
    component += "}";
    // Each call gets its own table name and table id. The local id inside the table is the
    // constant 1, so a second record in the same test is told apart by its table.
    const std::string table = std::to_string(++tables_);
    Vessa::DataStorage::Load(R"({"DataCollection":[{"Key":"Challenges)" + table + R"(","TableId":"C)" + table +
                                 R"(","Data":[{"Key":")" + key +
                                 R"(","LocalId":"1","Component":[)" + component + "]}]}]}",
                             Vessa::DataConflictMode::Override);
    auto record = Vessa::DataStorage::GetObject<Model::LevelChallengeInfo>(key);
    EXPECT_TRUE(record);
    // The fallback "?" keeps the helper running when the store has no id for the record, and the
    // test then fails on a recognisable key.
    const std::string id = Vessa::DataStorage::GetDataId(Vessa::Boxed(record)).value_or("?");
    // The record is registered twice: under the plain key, which a match names as its level, and
    // under its data id, which becomes the playing level's key. The level row added next uses the
    // id for the same reason.
    data.Add(key, record);
    data.Add(id, record);
    AddLevel(id);
    return id;
  }
  // A level row appended to the rule tables.
  static void AddLevel(const std::string& key, int sceneId = 0) {
    pugi::xml_document doc;
    const std::string xml = "<Levels><LevelInfo><Key>" + key + "</Key><SceneId>" + std::to_string(sceneId) +
                            "</SceneId><WinStarThree>800</WinStarThree></LevelInfo></Levels>";
    // A failed ASSERT leaves this helper but not the calling test, which would carry on without
    // the level row.
    ASSERT_TRUE(doc.load_string(xml.c_str()));
    Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  }
  // An opponent's match with a different number in each field, so a swapped field is visible: 8
  // towers, character level 12, seed 77, defend score 40. The score of 1000 gives a one-star
  // threshold of 250. An id of 0 marks a computer opponent, which changes how the name is shown.
  static std::shared_ptr<Model::BattleMatchInfo> Match(const std::string& level, std::int64_t id,
                                                       const std::string& name) {
    auto match = std::make_shared<Model::BattleMatchInfo>();
    match->Level = level;
    match->PlayerId = id;
    match->PlayerName = name;
    match->Score = 1000;
    match->Seed = 77;
    match->TowerCount = 8;
    match->PlayerCharLevel = 12;
    match->Profession = CardProfession::Energy;
    match->MyDefendScore = 40;
    match->PlayerPets = {Card("Foe")};
    return match;
  }
  std::shared_ptr<Model::ResourceIslandBattleData> Island(std::int64_t a, std::int64_t b) {
    auto island = std::make_shared<Model::ResourceIslandBattleData>();
    island->Level = "BoardIce";
    island->Score = 2000;
    island->TowerCount = 5;
    island->BattleRound = 2;
    island->PlayerIdA = a;
    island->PlayerIdB = b;
    island->PlayerSetupA = std::make_shared<Model::PlayerBattleSetupInfo>();
    island->PlayerSetupB = std::make_shared<Model::PlayerBattleSetupInfo>();
    // Only the opponent's side is filled in; the player's own side stays an empty setup. If
    // neither id is the player's, side A is filled, which is enough for the case where the
    // constructor must fail.
    auto& other = a == save->Id ? island->PlayerSetupB : island->PlayerSetupA;
    other->PlayerName = "Islander";
    other->CharacterLevel = 9;
    other->Profession = CardProfession::Energy;
    other->Cards = {Card("Crab")};
    return island;
  }
  // Registers the adventure record for BoardDark and returns an item pointing at it. The base
  // score of 400 gives star scores of 100 for one star and 400 for three. The tower rate is a
  // parameter because the tower count is rounded down from its product.
  std::shared_ptr<Model::PlayerSoloAdventureItem> Solo(float towerRate) {
    auto adv = std::make_shared<Model::AdventureLevelInfo>();
    adv->ScoreBase = 400;
    adv->TowerRate = towerRate;
    data.Add("BoardDark", adv);
    auto item = std::make_shared<Model::PlayerSoloAdventureItem>();
    item->Level = "BoardDark";
    return item;
  }
  // The seed and the remaining towers sit in the nested record, so a test can remove that record
  // and check what the setup does without it.
  std::shared_ptr<GuildModel::GuildAdventureInfo> Guild() {
    auto info = std::make_shared<GuildModel::GuildAdventureInfo>();
    info->Level = "BoardLight";
    info->Record = std::make_shared<GuildModel::MapRecordInfo>();
    info->Record->Seed = 31;
    info->Record->TowerRest = 6;
    info->Pets = {Card("Guard")};
    return info;
  }

  std::shared_ptr<Model::BattleConfig> battle;
  // Shared with the cache, so a test can change the player's rank or abilities here and an
  // existing setup sees the change at its next call.
  std::shared_ptr<Model::GameData> save;
  std::shared_ptr<Storage::GameDataCache> cache;
  std::shared_ptr<Vessa::IDisposable> stats;
  std::vector<std::string> statLog;

private:
  // Number of challenge tables loaded by this test, used to keep their names and ids distinct.
  int tables_ = 0;
};

// Reduces a deck to its pet names in order. A null card and a card without a name get different
// markers, so a hole in a deck shows up as a readable difference instead of a crash.
std::vector<std::string> Keys(const PetList& pets) {
  std::vector<std::string> out;
  for (const auto& p : pets) out.push_back(p ? p->Pet.value_or("-") : "null");
  return out;
}

// Every mode over the operations whose answers are plain values.
TEST_F(ModesTest, AnswersOfEveryMode) {
  Basic("BoardNone")->ScoreStar3 = 1000;
  const std::string challengeLevel = ChallengeRecord("Ch");
  auto guildConfig = std::make_shared<GuildModel::GuildAdventureConfig>();
  // The durations and step counts set here, 45, 25 and 18, all differ from the shared 12 steps and
  // 90 seconds. Each expected value therefore shows which configuration the mode read.
  guildConfig->OneActionDurationS = 45;
  data.Add("Guild", guildConfig);
  auto blackIron = std::make_shared<Model::BlackIronConfig>();
  blackIron->StepCount = 25;
  data.Add("BlackIron", blackIron);
  solo->StepCount = 18;

  // One line of expectations per mode. The setup is made by a function, so it is constructed
  // inside the loop, after all records are registered and while the row's name is on the failure
  // trace.
  struct Row {
    const char* name;
    std::function<std::shared_ptr<DudodGameSetup>()> make;
    GameModeEnum mode;
    std::int32_t steps, star1, star0, defenderLevel;
    CardProfession defender;
    bool assessment, stepTime, prolong, adRespawn;
    std::int64_t battleSeconds;
    std::vector<GameModeConditions> supported;
    std::vector<std::string> defenderPets;
    std::int32_t defenderEnergy;
    bool showDefenderName;
  };
  const std::vector<Row> rows = {
      {"level", [] { return std::make_shared<GameSetupLevel>("BoardNone", Model::LevelHeroMode::Normal, 3); },
       GameModeEnum::Level, 12, 250, 1, 1, CardProfession::Neutral, false, false, false, true, 0,
       {GameModeConditions::Any, GameModeConditions::Level}, {}, 1, false},
      {"custom", [] { return std::make_shared<GameSetupLevelCustom>("BoardNone", Model::LevelHeroMode::Normal, 3); },
       GameModeEnum::Custom, 12, 250, 1, 1, CardProfession::Neutral, false, false, false, true, 0,
       {GameModeConditions::Any, GameModeConditions::Level}, {}, 1, false},
      {"black iron", [] { return std::make_shared<GameSetupBlackIronActivity>("BoardIce"); },
       GameModeEnum::BlackIronActivity, 25, 1, 1, 1, CardProfession::Neutral, false, false, false, false, 0, {}, {},
       0, false},
      {"solo", [this] { return std::make_shared<GameSetupSoloAdventure>(2, Solo(1.5f)); },
       GameModeEnum::SoloAdventure, 18, 100, 0, 7, CardProfession::Neutral, false, false, false, false, 0, {}, {}, 0,
       false},
      {"challenge", [&] { return std::make_shared<GameSetupChallenge>(Match("Ch", 9, "Rival")); },
       GameModeEnum::ChallengeBattle, 12, 250, 0, 12, CardProfession::Energy, true, true, true, false, 90,
       {GameModeConditions::Any, GameModeConditions::AnyBattle, GameModeConditions::Challenge}, {"Foe"}, 1, true},
      {"island", [this] { return std::make_shared<GameSetupResourceIsland>(Island(501, 77)); },
       GameModeEnum::ResourceIsland, 12, 500, 0, 9, CardProfession::Energy, true, true, true, false, 90,
       {GameModeConditions::Any, GameModeConditions::AnyBattle, GameModeConditions::ResourceIsland}, {"Crab"}, 1,
       true},
      {"guild", [this] { return std::make_shared<GameSetupGuildAdventure>(Guild()); }, GameModeEnum::GuildAdventure,
       12, 1, 1, 1, CardProfession::Neutral, true, true, false, false, 45,
       {GameModeConditions::Any, GameModeConditions::GuildAdventure}, {"Guard"}, 0, false},
  };
  // Every condition in this list is asked of every mode, so a row also proves the refusals:
  // whatever its supported list leaves out must be answered with false.
  const GameModeConditions allConditions[] = {
      GameModeConditions::Any,          GameModeConditions::AnyBattle,         GameModeConditions::Level,
      GameModeConditions::Challenge,    GameModeConditions::ResourceIsland,    GameModeConditions::BlackIronActivity,
      GameModeConditions::SoloAdventure, GameModeConditions::GuildAdventure};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto setup = row.make();
    EXPECT_EQ(setup->GameMode(), row.mode);
    EXPECT_EQ(setup->StepCount(), row.steps);
    EXPECT_EQ(setup->StepShield(), 3) << "the player's step shield in every mode";
    EXPECT_EQ(setup->GetStarScore(1), row.star1);
    // Star numbers outside one to three share one fallback, checked at 0 and at 4. It is 1 for
    // levels, custom levels, black iron and guild adventures, and 0 for solo adventures,
    // challenges and islands.
    EXPECT_EQ(setup->GetStarScore(0), row.star0);
    EXPECT_EQ(setup->GetStarScore(4), row.star0);
    EXPECT_EQ(setup->GetCharacterLevel(kMe), 7);
    EXPECT_EQ(setup->GetCharacterLevel(kThem), row.defenderLevel);
    EXPECT_EQ(setup->GetCardDeckProfession(kMe), CardProfession::Warrior);
    EXPECT_EQ(setup->GetCardDeckProfession(kThem), row.defender);
    EXPECT_EQ(setup->GetDisplayName(kMe), "Me");
    EXPECT_EQ(setup->RequireAssessment(), row.assessment);
    EXPECT_EQ(setup->RequireStepTime(), row.stepTime);
    EXPECT_EQ(setup->CanProlongBattleTime(), row.prolong);
    EXPECT_EQ(setup->SupportAdRespawn(), row.adRespawn);
    EXPECT_EQ(setup->BattleTimeSpan(), Vessa::TimeSpan::FromSeconds(row.battleSeconds));
    for (const auto c : allConditions)
      EXPECT_EQ(setup->SupportGameMode(c),
                std::find(row.supported.begin(), row.supported.end(), c) != row.supported.end())
          << static_cast<int>(c);
    EXPECT_EQ(Keys(setup->GetPets(kThem)), row.defenderPets);
    EXPECT_EQ(Keys(setup->GetPets(kMe)), (std::vector<std::string>{"PetA", "PetB"}));
    // An index past the end or below zero answers null instead of throwing. The player's deck has
    // two cards, so 2 is the first index past its end.
    EXPECT_EQ(setup->GetPet(kMe, 1)->Pet, "PetB");
    EXPECT_EQ(setup->GetPet(kMe, 2), nullptr);
    EXPECT_EQ(setup->GetPet(kThem, -1), nullptr);
    EXPECT_EQ(setup->DefenderEnergyBallEachStep(), row.defenderEnergy);
    EXPECT_EQ(setup->ShowDisplayName(kThem), row.showDefenderName);
    EXPECT_FALSE(setup->ShowDisplayName(kMe));
    EXPECT_EQ(setup->Replay(), nullptr);
    EXPECT_FALSE(setup->IsDebuging());
    EXPECT_FALSE(setup->IsDefenseSetup());
    EXPECT_NE(setup->PlayingLevel(), nullptr);
  }
  EXPECT_EQ(GameSetupChallenge(Match("Ch", 9, "Rival")).PlayingLevelKey(), challengeLevel)
      << "the level of a challenge is keyed by the record's data id";
}

// Checks the score arithmetic of a level with concrete numbers. Reaching a star takes more than
// its threshold: with 1000 as the three-star score, 250 earns nothing and 251 earns one star.
TEST_F(ModesTest, LevelWorkedExamples) {
  auto basic = Basic("BoardNone");
  basic->ScoreStar3 = 1000;
  GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 3);
  EXPECT_EQ(level.GetStarScore(2), 550) << "0.55 x 1000 in single precision";
  EXPECT_EQ(level.GetStarScore(0), 1);
  EXPECT_EQ(level.GetStarByScore(250), 0) << "a score equal to the one-star score earns nothing";
  EXPECT_EQ(level.GetStarByScore(251), 1);
  EXPECT_EQ(level.LevelNumber(), 3);
  // Without its basic record a level scores against its own three-star score.
  EXPECT_EQ(GameSetupLevel("BoardIce", Model::LevelHeroMode::Normal, 1).GetStarScore(3), 1000);
  // The same question a level answers with 1 is answered with 0 here, so the fallback belongs to
  // the mode and is not shared.
  EXPECT_EQ(GameSetupSoloAdventure(0, Solo(1)).GetStarScore(0), 0);
}

TEST_F(ModesTest, LevelSeedIsFixedFromOne) {
  auto basic = Basic("BoardNone");
  // A fixed seed counts only when it is positive. Zero and negative values both mean a random
  // seed, so both sides of the boundary are tried.
  for (auto [fixed, reproducible] : {std::pair{7, true}, {0, false}, {-3, false}}) {
    basic->FixedSeed = fixed;
    GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
    if (reproducible) {
      EXPECT_EQ(level.Seed(), 7);
      EXPECT_EQ(level.Seed(), 7);
    } else {
      // The effects random: two reads differ (with overwhelming odds) and lie in range.
      const auto a = level.Seed(), b = level.Seed();
      EXPECT_GE(a, 0);
      // The third draw happens only if the first two are equal, so the check fails only when three
      // draws in a row give the same number.
      EXPECT_TRUE(a != b || level.Seed() != a) << fixed;
    }
  }
}

// A level grants an ability when the profession has it and the character has unlocked it. Warrior
// has both DishLength and Energy2EachStep, but only DishLength is unlocked, so the dish length is
// 2 and the energy stays 0.
TEST_F(ModesTest, LevelGrantsOnlyUnlockedAbilitiesAndNoneToTheDefender) {
  auto petSetup = PetSetup("BoardNone");
  petSetup->DefenderProfession = CardProfession::Warrior;
  SetCharacterAbilities(true, {CharacterAbilities::DishLength});
  GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
  EXPECT_EQ(level.AttackerDishLength(), 2) << "unlocked";
  EXPECT_EQ(level.AttackerEnergyBallEachStep(), 0) << "the profession has it, the character has not unlocked it";
  EXPECT_EQ(level.GetCardDeckProfession(kThem), CardProfession::Warrior);
  EXPECT_FALSE(level.ContainsProfessionAbility(CharacterAbilities::DishLength, kThem))
      << "the defender's profession has it, a level grants the defender nothing";
  // Every other mode grants both sides the full abilities.
  GameSetupBlackIronActivity other("BoardIce");
  // No unlock record mentions this ability, yet the full value of 3 is granted, because the unlock
  // rule applies to levels only.
  EXPECT_EQ(other.AttackerEnergyBallEachStep(), 3);

  SetCharacterAbilities(false, {CharacterAbilities::DishLength});
  // Without the ability the dish length falls back to 1, not to 0 as the energy does.
  EXPECT_EQ(GameSetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1).AttackerDishLength(), 1)
      << "a disabled record unlocks nothing";
}

TEST_F(ModesTest, LevelDecksAndProfessionsFromItsPetSetup) {
  // No record: the player's deck and profession, a Neutral defender with no cards.
  {
    GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
    EXPECT_EQ(level.GetCardDeckProfession(kThem), CardProfession::Neutral);
    EXPECT_TRUE(level.GetPets(kThem).empty());
    EXPECT_FALSE(level.ShowDefenderCards());
  }
  auto petSetup = PetSetup("BoardNone");
  petSetup->DefenderProfession = CardProfession::Energy;
  petSetup->MyProfession = CardProfession::Energy;
  // The override takes effect only together with cards. With the flag set and the card list empty,
  // the player keeps both the deck and the Warrior profession, although the record names another
  // one.
  petSetup->MyCardOverride = true;
  petSetup->DefendCards = {Card("Boss")};
  // Overriding with no cards keeps the player's deck and profession; the
  // defender profession still comes from the record.
  {
    GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
    EXPECT_EQ(level.GetCardDeckProfession(kMe), CardProfession::Warrior);
    EXPECT_EQ(level.GetCardDeckProfession(kThem), CardProfession::Energy);
    EXPECT_EQ(Keys(level.GetPets(kMe)), (std::vector<std::string>{"PetA", "PetB"}));
    EXPECT_EQ(Keys(level.GetPets(kThem)), (std::vector<std::string>{"Boss"}));
    EXPECT_TRUE(level.ShowDefenderCards());
  }
  petSetup->MyCards = {Card("Hero")};
  // Hiding wins over having cards: the defender still owns Boss, but the cards are no longer
  // shown.
  petSetup->HideDefenseCards = true;
  GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
  EXPECT_EQ(level.GetCardDeckProfession(kMe), CardProfession::Energy);
  EXPECT_EQ(Keys(level.GetPets(kMe)), (std::vector<std::string>{"Hero"}));
  EXPECT_EQ(level.GetPet(kMe, 0)->Pet, "Hero");
  // The override replaces the whole deck. Index 1 is empty and does not fall back to PetB from the
  // player's own deck.
  EXPECT_EQ(level.GetPet(kMe, 1), nullptr);
  EXPECT_FALSE(level.ShowDefenderCards());
  petSetup->MyCards = {Card("Other")};
  EXPECT_EQ(Keys(level.GetPets(kMe)), (std::vector<std::string>{"Other"})) << "looked up on every call";
}

TEST_F(ModesTest, LevelDefenderEnergyAndMonsterIndex) {
  // BoardNone has no win condition: 1; a disabled record: 0.
  EXPECT_EQ(GameSetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1).DefenderEnergyBallEachStep(), 1);
  PetSetup("BoardNone")->DefenderEnergyBallDisabled = true;
  EXPECT_EQ(GameSetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1).DefenderEnergyBallEachStep(), 0);

  // All five hero modes read the same record with index 2. Normal answers that index, while the
  // harder modes answer 5, 10, 15 and 20.
  Basic("BoardIce")->MonsterLevelIndex = 2;
  const std::pair<Model::LevelHeroMode, std::int32_t> heroes[] = {
      {Model::LevelHeroMode::Normal, 2}, {Model::LevelHeroMode::Warrior, 5}, {Model::LevelHeroMode::Hero, 10},
      {Model::LevelHeroMode::Master, 15}, {Model::LevelHeroMode::God, 20}};
  for (auto [hero, index] : heroes)
    EXPECT_EQ(GameSetupLevel("BoardIce", hero, 1).MonsterLevelIndex(), index) << static_cast<int>(hero);
}

TEST_F(ModesTest, LevelStickAndShieldSwitch) {
  GameSetupLevel level("BoardNone", Model::LevelHeroMode::Normal, 1);
  EXPECT_TRUE(level.StepShieldEnabled()) << "no basic record";
  Basic("BoardNone")->StepShieldDisabled = true;
  EXPECT_FALSE(GameSetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1).StepShieldEnabled());
  auto branch = std::make_shared<Model::StickInfo>();
  data.Add("Stick_Branch", branch);
  // Compared by identity, so it must be the very record registered above. The level was
  // constructed before that record existed, which shows that the stick is looked up at the call.
  EXPECT_EQ(level.GetDefaultStick(), branch) << "no character abilities: the level-0 branch";
  // An enabled record with an empty list is already enough to leave the level-0 branch.
  SetCharacterAbilities(true, {});
  EXPECT_NE(level.GetDefaultStick(), branch);
}

TEST_F(ModesTest, SoloAdventureTowersAndRank) {
  // This local hides the fixture's member of the same name, which the mode table uses to set the
  // step count.
  GameSetupSoloAdventure solo(4, Solo(1.5f));
  EXPECT_EQ(solo.DefenseTowerCount(), 6) << "(3 + 6) x 0.5 x 1.5 = 6.75, truncated";
  // The 4 is a floor and not the adventure index. The row table below builds an adventure with
  // index 0 at the same rank and expects 4 as well.
  EXPECT_EQ(solo.DefenseTowerStackMax(), 4) << "the larger of rank level 3 and 4";
  // The monster index is one below the rank level: level 3 gives 2, and level 6 gives 5.
  EXPECT_EQ(solo.MonsterLevelIndex(), 2);
  save->BattleRank = 520;  // rank level 6, read again at each call
  EXPECT_EQ(solo.DefenseTowerStackMax(), 6);
  EXPECT_EQ(solo.MonsterLevelIndex(), 5);
  EXPECT_EQ(solo.AdventureIndex, 4);
  EXPECT_EQ(solo.GetStarScore(3), 400) << "the score read once at construction";
}

TEST_F(ModesTest, ChallengeTowersAndNames) {
  ChallengeRecord("NoChapter");
  auto challenge = GameSetupChallenge(Match("NoChapter", 9, "Rival"));
  EXPECT_EQ(challenge.DefenseTowerCount(), 8);
  // Without a chapter the stack limit is 4 and the match's 8 towers are not capped.
  EXPECT_EQ(challenge.DefenseTowerStackMax(), 4);
  EXPECT_EQ(challenge.Seed(), 77);
  EXPECT_EQ(challenge.GetMyDefendScore(), 40);

  auto chapter = std::make_shared<Model::ChallengeChapterInfo>();
  // The chapter caps the tower count, so of the match's 8 towers 5 remain, and it replaces the
  // stack limit of 4 with its own 7.
  chapter->TowerLimit = 5;
  chapter->TowerStackMax = 7;
  data.Add("Chapter5", chapter);
  ChallengeRecord("WithChapter", "Chapter5");
  auto limited = GameSetupChallenge(Match("WithChapter", 9, "Rival"));
  EXPECT_EQ(limited.DefenseTowerCount(), 5);
  EXPECT_EQ(limited.DefenseTowerStackMax(), 7);

  // No NPC table rows in the sample: a computer opponent's number names itself.
  const struct {
    std::int64_t id;
    const char* name;
    const char* shown;
  } names[] = {{0, "12", "12"}, {0, "Bot", "Bot"}, {0, "", "System"}, {9, "12", "12"}, {9, "", "ID:9"}};
  // Id 0 is a computer opponent, whose empty name becomes "System". A player with an empty name is
  // shown by id, as "ID:9", and a player named "12" keeps that text.
  for (const auto& n : names)
    EXPECT_EQ(GameSetupChallenge(Match("NoChapter", n.id, n.name)).GetDisplayName(kThem), n.shown) << n.name;
}

TEST_F(ModesTest, ComputerOpponentShowsItsNpcName) {
  // Thirteen names, so that index 12 is its own row (the index is reduced
  // modulo the table's size).
  std::string xml = "<NPCName>";
  // With only twelve rows, 12 would wrap round to 0 and the test would see "Chef 0".
  for (int i = 0; i <= 12; ++i)
    xml += "<TextInfo><Key>NPC_Name" + std::to_string(i) + "</Key><Text>Chef " + std::to_string(i) + "</Text></TextInfo>";
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string((xml + "</NPCName>").c_str()));
  Infos::TextInfoManager::NpcName().ReadXml(doc.child("NPCName"), true);
  ChallengeRecord("Ch");
  EXPECT_EQ(GameSetupChallenge(Match("Ch", 0, "12")).GetDisplayName(kThem), "Chef 12");
  EXPECT_EQ(GameSetupChallenge(Match("Ch", 4, "12")).GetDisplayName(kThem), "12") << "a player keeps the name";
  // The name table is global. Left filled, it would turn the computer opponent "12" of the
  // previous test into a chef's name whenever that test ran later.
  Infos::TextInfoManager::NpcName().Clear();
}

// The operations most modes leave at the base answer, row by row.
TEST_F(ModesTest, RemainingAnswersOfEveryMode) {
  AddLevel("Scenic", 3);
  ChallengeRecord("Ch");
  auto monster = std::make_shared<Model::MonsterConfigInfo>();
  data.Add("Monster_1", monster);
  // The same monster record is reachable through the level's basic record and through the solo
  // item. Black iron plays the same level and still reports no monster, so that mode does not
  // consult the basic record for it.
  Basic("Scenic")->MonsterConfig = "Monster_1";
  auto island = Island(501, 77);
  // Island and guild adventure are moved to the level with scene 3 on purpose: both must still
  // answer scene 0. Only level, custom level and black iron report the scene of their level.
  island->Level = "Scenic";
  auto guild = Guild();
  guild->Level = "Scenic";
  auto soloItem = Solo(1);
  soloItem->Monster = "Monster_1";
  auto match = Match("Ch", 9, "Rival");
  // One tower in the list against a tower count of 8 in the match shows that the two answers are
  // independent of each other.
  match->Towers = {std::make_shared<Model::PlayerDefenseTowerItem>()};
  struct Row {
    const char* name;
    std::shared_ptr<DudodGameSetup> setup;
    std::int32_t sceneId, levelNumber;
    bool bonusDish;
    std::string defenderName;
    std::int32_t myDefendScore;
    std::size_t towers;
    std::int32_t towerCount, stackMax, monsterIndex;
    bool monster;
    bool match, island, guild;
  };
  const std::vector<Row> rows = {
      {"level", std::make_shared<GameSetupLevel>("Scenic", Model::LevelHeroMode::Normal, 5), 3, 5, true, "", 0, 0, 0, 4, 0, true,
       false, false, false},
      {"custom", std::make_shared<GameSetupLevelCustom>("Scenic", Model::LevelHeroMode::Normal, 5), 3, 5, false, "", 0,
       0, 0, 4, 0, true, false, false, false},
      {"black iron", std::make_shared<GameSetupBlackIronActivity>("Scenic"), 3, 0, true, "", 0, 0, 0, 4, 0, false, false, false,
       false},
      {"solo", std::make_shared<GameSetupSoloAdventure>(0, soloItem), 0, 0, true, "", 0, 0, 4, 4, 2, true, false, false, false},
      {"challenge", std::make_shared<GameSetupChallenge>(match), 0, 0, true, "Rival", 40, 1, 8, 4, 0, false, true, false, false},
      {"island", std::make_shared<GameSetupResourceIsland>(island), 0, 0, true, "Islander", 0, 0, 5, 6, 0, false, false, true,
       false},
      {"guild", std::make_shared<GameSetupGuildAdventure>(guild), 0, 0, true, "", 0, 0, 6, 4, 0, false, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto& setup = *row.setup;
    EXPECT_EQ(setup.SceneId(), row.sceneId);
    EXPECT_EQ(setup.CreateBonusDish(), row.bonusDish);
    EXPECT_EQ(setup.GetDisplayName(kThem), row.defenderName);
    EXPECT_EQ(setup.GetMyDefendScore(), row.myDefendScore);
    EXPECT_EQ(setup.DefenseTowers().size(), row.towers);
    EXPECT_EQ(setup.DefenseTowerCount(), row.towerCount);
    EXPECT_EQ(setup.DefenseTowerStackMax(), row.stackMax);
    EXPECT_EQ(setup.MonsterLevelIndex(), row.monsterIndex);
    EXPECT_EQ(setup.MonsterConfig() != nullptr, row.monster);
    // Only the mode built from a match, an island or a guild adventure hands that record out;
    // every other mode answers null.
    EXPECT_EQ(setup.BattleMatch() != nullptr, row.match);
    EXPECT_EQ(setup.ResourceIsland() != nullptr, row.island);
    EXPECT_EQ(setup.GuildAdventure() != nullptr, row.guild);
    EXPECT_TRUE(setup.StepShieldEnabled());
    EXPECT_EQ(setup.LevelNumber(), row.levelNumber);
  }
}

TEST_F(ModesTest, IslandOpponentIsTheOtherSide) {
  GameSetupResourceIsland asA(Island(501, 77));
  EXPECT_EQ(asA.GetDisplayName(kThem), "Islander");
  EXPECT_EQ(asA.DefenseTowerCount(), 5);
  EXPECT_EQ(asA.DefenseTowerStackMax(), 6);
  EXPECT_EQ(asA.GetStarScore(2), 1100);
  // With the player on side B the opponent's data sits on side A, so a setup that simply read side
  // B would find an empty deck.
  GameSetupResourceIsland asB(Island(77, 501));
  EXPECT_EQ(Keys(asB.GetPets(kThem)), (std::vector<std::string>{"Crab"}));
}

TEST_F(ModesTest, GuildAdventureReadsItsRecord) {
  auto info = Guild();
  GameSetupGuildAdventure guild(info);
  EXPECT_EQ(guild.Seed(), 31);
  EXPECT_EQ(guild.DefenseTowerCount(), 6);
  EXPECT_EQ(guild.DefenseTowerStackMax(), 4) << "no difficulty configuration";
  auto config = std::make_shared<GuildModel::GuildAdventureConfig>();
  config->ConfigHard = std::make_shared<GuildModel::GuildAdventureDifficultyConfig>();
  config->ConfigHard->MaxTowerStack = 9;
  data.Add("Guild", config);
  // The default has to be dropped here because the stack limit was already read above, before the
  // configuration was added.
  GuildModel::GuildAdventureConfig::SetDefault(nullptr);
  // The difficulty of the level's basic record selects which part of the guild configuration
  // applies; Hard picks ConfigHard and its stack limit of 9.
  Basic("BoardLight")->Diffculty = Model::LevelDifficulty::Hard;
  EXPECT_EQ(GameSetupGuildAdventure(info).DefenseTowerStackMax(), 9);
  // The setup keeps the same adventure object, so removing the record affects it at once. The seed
  // and the tower count are read at each call and throw then, not at construction.
  info->Record = nullptr;
  EXPECT_THROW(guild.Seed(), Vessa::NullReferenceException);
  EXPECT_THROW(guild.DefenseTowerCount(), Vessa::NullReferenceException);
}

TEST_F(ModesTest, AnalyticsOfStartAndFinish) {
  ChallengeRecord("Ch");
  // Expected log lines for a start followed by a won finish. Only the level names its key. Black
  // iron and solo adventure must send nothing, which their empty lists check.
  const std::vector<std::pair<std::shared_ptr<DudodGameSetup>, std::vector<std::string>>> rows = {
      {std::make_shared<GameSetupLevel>("BoardNone", Model::LevelHeroMode::Normal, 1),
       {"LevelStart Key=BoardNone", "LevelFinish Key=BoardNone Win=True"}},
      {std::make_shared<GameSetupChallenge>(Match("Ch", 1, "R")), {"ChallengeStart", "ChallengeFinish Win=True"}},
      {std::make_shared<GameSetupResourceIsland>(Island(501, 2)), {"ResIslandStart", "ResIslandFinish Win=True"}},
      {std::make_shared<GameSetupGuildAdventure>(Guild()), {"GuildAdventureStart", "GuildAdventureFinish Win=True"}},
      {std::make_shared<GameSetupBlackIronActivity>("BoardIce"), {}},
      {std::make_shared<GameSetupSoloAdventure>(0, Solo(1)), {}},
  };
  for (const auto& [setup, expected] : rows) {
    // The log is shared by all rows, so it is emptied first; otherwise the two modes that send
    // nothing would inherit lines from the row before.
    statLog.clear();
    setup->OnGameStart();
    setup->OnGameFinish(true);
    EXPECT_EQ(statLog, expected) << static_cast<int>(setup->GameMode());
  }
}

TEST_F(ModesTest, ConstructorFailuresAreExceptions) {
  EXPECT_THROW(GameSetupLevel(std::nullopt, Model::LevelHeroMode::Normal, 1), Vessa::ArgumentNullException);
  // An empty key is rejected in the same way as a missing one.
  EXPECT_THROW(GameSetupLevelCustom("", Model::LevelHeroMode::Normal, 1), Vessa::ArgumentNullException);
  EXPECT_THROW(GameSetupSoloAdventure(0, nullptr), Vessa::ArgumentNullException);
  auto missing = std::make_shared<Model::PlayerSoloAdventureItem>();
  missing->Level = "BoardJam";  // a level without an adventure record
  // The item itself is valid, so the argument check passes. The failure comes later, when no
  // adventure record is found for its level.
  EXPECT_THROW(GameSetupSoloAdventure(0, missing), Vessa::NullReferenceException);
  EXPECT_THROW(GameSetupChallenge(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(GameSetupResourceIsland(nullptr), Vessa::ArgumentNullException);
  EXPECT_THROW(GameSetupResourceIsland(Island(3, 4)), Vessa::NullReferenceException)
      << "the player is neither side";
  // A missing guild adventure fails as a null dereference, unlike the other modes above, which
  // report a null argument.
  EXPECT_THROW(GameSetupGuildAdventure(nullptr), Vessa::NullReferenceException);
}

// Entry points: what each leaves in LastEnterLevel and the level controller.
TEST_F(ModesTest, EntryPointsSetTheLastLevelAndTheController) {
  ChallengeRecord("Ch");
  using Game::GamePlays;
  const auto controller = [] { return Game::BoardZozad::LevelController(); };
  struct Row {
    const char* name;
    std::function<void()> enter;
    Vessa::NullableString lastEnterLevel;
    Vessa::NullableString controller;
    bool anyBattle;
  };
  // This marker is written to both places before each row, so the test can tell three outcomes
  // apart: replaced by the new level, cleared to null, or left alone. Challenges and islands clear
  // the last level but leave the controller alone.
  const Vessa::NullableString before = std::string("Before");
  const std::vector<Row> rows = {
      {"level", [] { GamePlays::SetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1); }, "BoardNone",
       "BoardNone", false},
      {"custom", [] { GamePlays::SetupLevelCustom("BoardIce", Model::LevelHeroMode::Normal, 1); }, "BoardIce",
       "BoardIce", false},
      {"challenge", [&] { GamePlays::SetupChallengeBattle(Match("Ch", 1, "R")); }, std::nullopt, before, true},
      {"island", [&] { GamePlays::SetupResourceIsland(Island(501, 2)); }, std::nullopt, before, true},
      {"black iron", [] { GamePlays::SetupBlackIronActivity("BoardJam"); }, std::nullopt, "BoardJam", false},
      {"solo", [&] { GamePlays::SetupSoloAdventure(1, Solo(1)); }, std::nullopt, "BoardDark", false},
      {"guild", [&] { GamePlays::SetupGuildAdventure(Guild()); }, std::nullopt, "BoardLight", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    GamePlays::LastEnterLevel = before;
    Game::BoardZozad::SetLevelController(before);
    row.enter();
    EXPECT_EQ(GamePlays::LastEnterLevel, row.lastEnterLevel);
    EXPECT_EQ(controller(), row.controller);
    EXPECT_EQ(GamePlays::IsAnyBattle(), row.anyBattle);
    ASSERT_NE(GamePlays::Ability(), nullptr);
    EXPECT_TRUE(GamePlays::IsPlayingLevel());
    EXPECT_FALSE(GamePlays::IsReplaying());
  }
  // Unset ends the controller only.
  GamePlays::SetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1);
  const auto setup = GamePlays::Setup();
  const auto ability = GamePlays::Ability();
  // Leaving a level clears the controller, while the setup, the abilities and the last entered
  // level stay readable afterwards.
  GamePlays::UnsetLevel();
  EXPECT_EQ(controller(), std::nullopt);
  EXPECT_EQ(GamePlays::Setup(), setup);
  EXPECT_EQ(GamePlays::Ability(), ability);
  EXPECT_EQ(GamePlays::LastEnterLevel, std::string("BoardNone"));
}

TEST_F(ModesTest, FailingEntryLeavesEverythingInPlace) {
  using Game::GamePlays;
  // A successful entry comes first, so there is a known state that the failing entries could
  // damage.
  GamePlays::SetupLevel("BoardNone", Model::LevelHeroMode::Normal, 1);
  const auto setup = GamePlays::Setup();
  const auto ability = GamePlays::Ability();
  // The failures raise different exception types, so the loop accepts any of them; the exact types
  // are checked by the constructor test.
  const std::function<void()> failing[] = {
      [] { GamePlays::SetupLevel(std::nullopt, Model::LevelHeroMode::Normal, 1); },
      [] { GamePlays::SetupSoloAdventure(0, nullptr); },
      [&] { GamePlays::SetupResourceIsland(Island(3, 4)); },
      [] { GamePlays::SetupGuildAdventure(nullptr); },
      [] { GamePlays::SetupChallengeBattle(nullptr); },
  };
  for (const auto& enter : failing) {
    EXPECT_ANY_THROW(enter());
    // Compared by identity after every failure. An entry point has to finish constructing its
    // setup before it writes any shared state; a write made before the constructor throws would
    // show up in one of these four checks.
    EXPECT_EQ(GamePlays::Setup(), setup);
    EXPECT_EQ(GamePlays::Ability(), ability);
    EXPECT_EQ(GamePlays::LastEnterLevel, std::string("BoardNone"));
    EXPECT_EQ(Game::BoardZozad::LevelController(), std::string("BoardNone"));
  }
}

}  // namespace
}  // namespace Vavovi::GameSetups
