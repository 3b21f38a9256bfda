// The sample configuration document the setups read (data/rules/
// BoardSetups.json), loaded into the data store as the client loads its
// data, and the setups' answers over it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "framework/data/data_storage.h"
#include "game/board/board_services.h"
#include "game/board/board_test_support.h"
#include "game/board/game_modes.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "model/battle/match_records.h"
#include "model/cache/game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_records.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "model/player/state_records.h"
#include "model/quests/quest_model_formatter.h"
#include "testing/manual_device.h"

namespace Vavovi::GameSetups {
namespace {

using Model::CardProfession;
using Model::PlayerSides;

// Reads a whole file as text. The check is an EXPECT because ASSERT returns without a value and
// works only in void functions; a missing file is therefore reported with its path, and the caller
// goes on with an empty text.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Loads the sample document and a player save afresh for each test. The data store, the profession
// cache, the configuration defaults and the data cache are shared by the whole process, so SetUp
// clears what an earlier test may have left and TearDown empties them again.
class SampleSetupData : public ::testing::Test {
protected:
  // Runs once, ahead of the first SetUp, so that the record types and formatters are registered
  // before a document is loaded.
  static void SetUpTestSuite() {
    Model::PlayerRecords::Register();
    Model::ConfigRecords::Register();
    Model::ModelFormatter();
    QuestModel::QuestModelFormatter();
  }
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Game::Testing::LoadBoardSample();
    Game::GamePlays::ResetForTests();
    // The defaults are set to null before the load, so that the battle configuration read below is
    // the one from this document and not one kept from before.
    ResetDefaults();
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::Load(ReadText(std::filesystem::path(DUDOD_BOARD_SAMPLE).parent_path() / "BoardSetups.json"),
                             Vessa::DataConflictMode::Override);
    // The caches are built from the loaded records, so this has to follow the load.
    Model::ProfessionInfo::CreateCache();
    // Stops the set-up here if the document gave no battle configuration, since the next line
    // dereferences it.
    ASSERT_TRUE(Model::BattleConfig::Default());
    Model::BattleConfig::Default()->CreateCache();

    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 3;
    save->BattleRank = 150;  // rank level 2
    save->PlayerName = "Tester";
    save->CharacterAbility = std::make_shared<Model::CharacterAbilityInfo>();
    save->CharacterAbility->Enabled = true;
    // Dish length is the only ability unlocked, so one test can see both an unlocked answer (2)
    // and a locked one (0 energy balls).
    save->CharacterAbility->Abilities = {Model::CharacterAbilities::DishLength};
    save->CardDecks = {std::make_shared<Model::PlayerCardDeck>()};
    cache = Storage::GameDataCache::Create<Storage::GameDataCache>(save);
    // Energy is the profession a level falls back to: BoardNone reports it for both sides, while
    // BoardIce names Warrior for its defender.
    cache->GetAttackCardDeck()->Profession = CardProfession::Energy;
    Game::BoardServices::SetDataCache(cache);
  }
  void TearDown() override {
    Game::BoardServices::SetDataCache(nullptr);
    Game::GamePlays::ResetForTests();
    Vessa::DataStorage::Clear(true);
    // The profession cache is overwritten with an empty one, so that no later test reaches the
    // sample's records through it after the store is cleared.
    Model::ProfessionInfo::CreateCache({});
    ResetDefaults();
  }
  static void ResetDefaults() {
    Model::PlayerConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Model::DudodGameConfig::SetDefault(nullptr);
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::shared_ptr<Storage::GameDataCache> cache;
};

// Turns pets into keys that compare and print easily. A null pet becomes "null" and a pet without
// a key "-", so a failed comparison keeps the positions and shows which of the two it met.
std::vector<std::string> Keys(const PetList& pets) {
  std::vector<std::string> out;
  for (const auto& p : pets) out.push_back(p ? p->Pet.value_or("-") : "null");
  return out;
}

TEST_F(SampleSetupData, LevelsReadTheirBasicAndPetSetupRecords) {
  GameSetupLevel plain("BoardNone", Model::LevelHeroMode::Normal, 1);
  EXPECT_EQ(plain.Seed(), 7);
  EXPECT_EQ(plain.StepCount(), 22) << "the step row of character level 3";
  EXPECT_EQ(plain.StepShield(), 3);
  EXPECT_TRUE(plain.StepShieldEnabled());
  EXPECT_EQ(plain.GetStarScore(1), 250);
  EXPECT_EQ(plain.GetStarScore(2), 550);
  EXPECT_EQ(plain.GetStarScore(3), 1000);
  EXPECT_EQ(plain.GetCardDeckProfession(PlayerSides::MySide), CardProfession::Energy);
  EXPECT_EQ(plain.GetCardDeckProfession(PlayerSides::DefenderSide), CardProfession::Energy);
  EXPECT_EQ(Keys(plain.GetPets(PlayerSides::DefenderSide)), (std::vector<std::string>{"Bean"}));
  EXPECT_TRUE(plain.ShowDefenderCards());
  EXPECT_EQ(plain.MonsterLevelIndex(), 1);
  EXPECT_EQ(GameSetupLevel("BoardNone", Model::LevelHeroMode::Hero, 1).MonsterLevelIndex(), 8) << "1 + 2 + 5";
  EXPECT_EQ(plain.AttackerDishLength(), 2) << "unlocked on the character";
  EXPECT_EQ(plain.AttackerEnergyBallEachStep(), 0) << "not unlocked";

  // BoardIce sets values of its own where BoardNone takes the general ones: its second star needs
  // 330 and not 550, its step shield is off and its defender's cards are hidden.
  GameSetupLevel overriding("BoardIce", Model::LevelHeroMode::Normal, 2);
  EXPECT_FALSE(overriding.StepShieldEnabled());
  EXPECT_EQ(overriding.GetStarScore(2), 330);
  EXPECT_EQ(overriding.GetCardDeckProfession(PlayerSides::DefenderSide), CardProfession::Warrior);
  EXPECT_EQ(Keys(overriding.GetPets(PlayerSides::MySide)), (std::vector<std::string>{"Apple"}));
  EXPECT_EQ(overriding.GetPet(PlayerSides::MySide, 0)->Level, 3);
  EXPECT_EQ(overriding.DefenderEnergyBallEachStep(), 0);
  EXPECT_FALSE(overriding.ShowDefenderCards());
}

TEST_F(SampleSetupData, ChallengeFindsItsLevelByTheRecordsDataId) {
  const auto record = Vessa::DataStorage::GetObject<Model::LevelChallengeInfo>("Challenge_Board");
  ASSERT_TRUE(record);
  const auto id = Vessa::DataStorage::GetDataId(Vessa::Boxed(record));
  ASSERT_EQ(id, std::string("BSC.1"));
  // Gives the level manager a bare level whose key is the record's data id. The match names only
  // Challenge_Board, so the setup has to go from that name to the record, and from the record's id
  // to this level.
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>BSC.1</Key></LevelInfo></Levels>"));
  Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);

  auto match = std::make_shared<Model::BattleMatchInfo>();
  match->Level = "Challenge_Board";
  // More towers than the chapter allows, so that its limit of 5 shows in the answer instead of the
  // match's 8.
  match->TowerCount = 8;
  // The second star's rate of 0.55 makes this 2000 x 0.55 = 1100.
  match->Score = 2000;
  GameSetupChallenge challenge(match);
  EXPECT_EQ(challenge.PlayingLevelKey(), std::string("BSC.1"));
  EXPECT_EQ(challenge.DefenseTowerCount(), 5) << "the chapter's limit";
  EXPECT_EQ(challenge.DefenseTowerStackMax(), 6);
  EXPECT_EQ(challenge.BattleTimeSpan(), Vessa::TimeSpan::FromSeconds(120));
  EXPECT_EQ(challenge.GetStarScore(2), 1100);
  // The save has not unlocked this ability, and a plain level answers 0 for it; a challenge goes
  // by the deck's profession instead.
  EXPECT_EQ(challenge.AttackerEnergyBallEachStep(), 1) << "every ability of the deck's profession";
  // Two null pointers would also compare equal, so the next line checks that there is a stick at
  // all.
  EXPECT_EQ(challenge.GetDefaultStick(), Vessa::DataStorage::GetObject<Model::StickInfo>("Stick_Energy"));
  EXPECT_NE(challenge.GetDefaultStick(), nullptr);

  match->Level = "Nowhere";
  // Braces are needed here, because with parentheses the statement would declare a new variable
  // named match.
  EXPECT_ANY_THROW(GameSetupChallenge{match}) << "no challenge record: no level to play";
}

}  // namespace
}  // namespace Vavovi::GameSetups
