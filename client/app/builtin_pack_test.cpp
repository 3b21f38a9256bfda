// The built-in pack as its generator writes it: every record it names reads
// with every field it gives, the configuration the cache's repairs and the
// rank reader ask for resolves, and every fixed client text has its texts.
#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/texts/client_text.h"
#include "client/texts/client_text_keys.h"
#include "client/texts/text_helper.h"
#include "model/core/currency_records.h"
#include "framework/data/data_storage.h"
#include "framework/types/json_data.h"
#include "framework/types/lz4_codec.h"
#include "framework/types/object_type.h"
#include "model/config/activity_configs.h"
#include "model/config/battle_config.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/config/match_config.h"
#include "model/config/pet_config_rules.h"
#include "model/config/player_config.h"
#include "model/config/resource_island.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/ads_config.h"
#include "model/core/model.h"
#include "model/core/model_formatter.h"
#include "model/core/reward_pool.h"
#include "model/pets/level_records.h"
#include "model/pets/level_progress.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/pets/stick_records.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_curve.h"
#include "model/pets/pets_formatter.h"
#include "model/guild/guild_adventure.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_model_formatter.h"
#include "model/guild/guild_protocol.h"
#include "model/guild/guild_records.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "model/player/mail_records.h"
#include "model/player/player_records.h"
#include "model/player/profile_records.h"
#include "model/quests/condition_formatters.h"
#include "model/battle/battle_enums.h"
#include "model/battle/notify_records.h"
#include "model/core/model_status_codes.h"
#include "model/pets/record_enums.h"
#include "model/quests/quest_enums.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/protocol_model_enums.h"
#include "servers/loopback/server_samples.h"

#ifndef DUDOD_BUILTIN_PACK
#define DUDOD_BUILTIN_PACK "data/packs/builtin"
#endif

namespace Vavovi {
namespace {

namespace fs = std::filesystem;
using simdjson::dom::element;
using simdjson::dom::element_type;

const fs::path kBuiltinPack = DUDOD_BUILTIN_PACK;

std::string ReadPackFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of a pack's frame, as the data module decodes it.
std::string Decoded(const fs::path& frame) {
  const std::string bytes = ReadPackFile(frame);
  const auto text = Vessa::LZ4Codec::Unpickle(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  return std::string(text.begin(), text.end());
}

class PackFamilies : public ::testing::Environment {
public:
  void SetUp() override {
    if (!Model::ModelFormatter::IsInitialized()) {
      Model::AddPetsModelTypes();
      Model::ConfigRecords::Register();
      Model::PlayerRecords::Register();
      Model::AddProtocolModelTypes();
    }
    Model::ModelFormatter::Initialize();
    // The reward items the season names live in the quest families, and
    // the guild configuration in the guild's: the start-up registers them
    // after the model's in this order.
    QuestModel::QuestModelFormatter::Initialize();
    GuildModel::GuildModelFormatter::Initialize();
    Model::ModelServerFormatter::Initialize();
    Model::ModelClientFormatter::Initialize();
  }
};
[[maybe_unused]] ::testing::Environment* const kPackFamilies = ::testing::AddGlobalTestEnvironment(new PackFamilies);

// Whether everything `given` states is in `read` (what the record wrote back
// after reading `given`): a field the record does not know, or a value that
// did not survive the read, is named in `why`. Numbers compare as the 32-bit
// floats the records hold.
bool Covers(const element& given, const element& read, const std::string& path, std::string& why) {
  const auto number = [](const element& e, double& out) {
    switch (e.type()) {
      case element_type::INT64: out = static_cast<double>(e.get_int64().value_unsafe()); return true;
      case element_type::UINT64: out = static_cast<double>(e.get_uint64().value_unsafe()); return true;
      case element_type::DOUBLE: out = e.get_double().value_unsafe(); return true;
      default: return false;
    }
  };
  double a = 0, b = 0;
  if (number(given, a)) {
    if (number(read, b) && std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a))) return true;
    why = path + ": " + simdjson::minify(given) + " read back as " + simdjson::minify(read);
    return false;
  }
  if (given.type() == element_type::OBJECT) {
    if (read.type() != element_type::OBJECT) {
      why = path + ": an object read back as " + simdjson::minify(read);
      return false;
    }
    const simdjson::dom::object fields = given.get_object().value_unsafe();
    for (const auto field : fields) {
      const std::string key(field.key);
      if (key == "@type") continue;
      element value;
      if (read.get_object().value_unsafe()[field.key].get(value) != simdjson::SUCCESS) {
        if (field.value.is_null()) continue;
        why = path + "." + key + ": not a field of the record";
        return false;
      }
      if (!Covers(field.value, value, path + "." + key, why)) return false;
    }
    return true;
  }
  if (given.type() == element_type::ARRAY) {
    if (read.type() != element_type::ARRAY) {
      why = path + ": a list read back as " + simdjson::minify(read);
      return false;
    }
    std::vector<element> gotten;
    const simdjson::dom::array readItems = read.get_array().value_unsafe();
    for (const auto e : readItems) gotten.push_back(e);
    std::size_t i = 0;
    const simdjson::dom::array givenItems = given.get_array().value_unsafe();
    for (const auto e : givenItems) {
      if (i >= gotten.size()) {
        why = path + ": the list read back shorter";
        return false;
      }
      if (!Covers(e, gotten[i], path + "[" + std::to_string(i) + "]", why)) return false;
      ++i;
    }
    return true;
  }
  if (simdjson::minify(given) == simdjson::minify(read)) return true;
  why = path + ": " + simdjson::minify(given) + " read back as " + simdjson::minify(read);
  return false;
}

// Each component of each row, read as the data loader reads it (a record
// it cannot read is dropped there without a word) and written back.
TEST(BuiltinPackRecords, EveryComponentReadsWithEveryFieldItGives) {
  for (const char* name : {"data", "en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(name);
    simdjson::dom::parser parser;
    const std::string text = ReadPackFile(kBuiltinPack / (std::string(name) + ".json"));
    element doc;
    ASSERT_EQ(parser.parse(text).get(doc), simdjson::SUCCESS);
    std::size_t components = 0;
    // Each array is held by name: a range over `get_array().value()` would
    // walk a view into a result that ends with the loop's first line.
    const simdjson::dom::array tables = doc["DataCollection"].get_array().value();
    for (const auto tableValue : tables) {
      const std::string tableKey(tableValue["Key"].get_string().value());
      const simdjson::dom::array rows = tableValue["Data"].get_array().value();
      for (const auto rowValue : rows) {
        const std::string rowKey(rowValue["Key"].get_string().value());
        const simdjson::dom::array parts = rowValue["Component"].get_array().value();
        for (const auto component : parts) {
          ++components;
          const std::string where = tableKey + "/" + rowKey + " " + std::string(component["@type"].get_string().value());
          const std::string json = simdjson::minify(component);
          const auto reader = Vessa::JsonDataReader::Create(json);
          Vessa::NullableString typeName;
          Vessa::Boxed obj;
          bool isArray = false;
          ASSERT_TRUE(Vessa::ObjectType::TryReadObject(reader.get(), typeName, obj, isArray)) << where;
          ASSERT_FALSE(obj.IsNull()) << where;
          Vessa::JsonDataWriter writer;
          Vessa::ObjectType::WriteObject(&writer, obj, true);
          const Vessa::NullableString written = writer.ToString();
          ASSERT_TRUE(written.has_value()) << where;
          simdjson::dom::parser back;
          element readBack;
          ASSERT_EQ(back.parse(*written).get(readBack), simdjson::SUCCESS) << where;
          std::string why;
          EXPECT_TRUE(Covers(component, readBack, where, why)) << why;
        }
      }
    }
    EXPECT_GT(components, 0u);
  }
}

// The sample accounts the generator writes beside the pack, read as the
// loopback servers read them: a misspelt field would be dropped there
// without a word.
TEST(BuiltinPackSamples, EverySampleFileReadsWithEveryFieldItGives) {
  Servers::RegisterServerFamilies();
  struct File {
    const char* Name;
    const Vessa::Type& Type;
  };
  const File files[] = {{"new_player.json", Vessa::TypeOf<Model::GameData>()},
                        {"seasoned_player.json", Vessa::TypeOf<Model::GameData>()},
                        {"second_player.json", Vessa::TypeOf<Model::PlayerPublicInfo>()},
                        {"guild.json", Vessa::TypeOf<GuildModel::GuildData>()},
                        {"guild_messages.json", Vessa::TypeOf<GuildProtocol::GuildLoginResult>()},
                        {"tv_replays.json", Vessa::TypeOf<Protocol::GetTVReplaysResult>()},
                        {"other_guilds.json", Vessa::TypeOf<Protocol::GetRecommendedGuildsResult>()},
                        {"battle_match.json", Vessa::TypeOf<Model::BattleMatchInfo>()}};
  for (const File& f : files) {
    SCOPED_TRACE(f.Name);
    const std::string text = ReadPackFile(fs::path(Servers::DefaultSamplesFolder()) / f.Name);
    ASSERT_FALSE(text.empty());
    Vessa::JsonDataReader reader(text);
    const Vessa::Boxed obj = Vessa::ObjectType::GetClassTypeInfo(&f.Type)->Read(&reader);
    ASSERT_FALSE(obj.IsNull());
    Vessa::JsonDataWriter writer;
    Vessa::ObjectType::WriteObject(&writer, obj, false);
    const Vessa::NullableString written = writer.ToString();
    ASSERT_TRUE(written.has_value());
    simdjson::dom::parser givenParser, backParser;
    element given, readBack;
    ASSERT_EQ(givenParser.parse(text).get(given), simdjson::SUCCESS);
    ASSERT_EQ(backParser.parse(*written).get(readBack), simdjson::SUCCESS);
    std::string why;
    EXPECT_TRUE(Covers(given, readBack, f.Name, why)) << why;
  }
}

class BuiltinPackConfiguration : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / "data.lz4"), Vessa::DataConflictMode::Override);
    // As the data module does after a read: the singletons found afresh and
    // the rank bands built.
    Model::Model::CreateCache();
  }
  void TearDown() override {
    Vessa::DataStorage::Clear(true);
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Model::MatchConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    Model::ResourceIslandConfig::SetDefault(nullptr);
    Model::SoloAdventureConfig::SetDefault(nullptr);
    Model::ShopConfig::SetDefault(nullptr);
    Model::SeasonConfig::SetDefault(nullptr);
    GuildModel::GuildConfig::SetDefault(nullptr);
  }
};

// The curves the slot repairs count: present and with a slot each.
TEST_F(BuiltinPackConfiguration, TheGameConfigurationNamesOnlyRecordsThatExist) {
  const auto game = Model::DudodGameConfig::Default();
  ASSERT_NE(game, nullptr);
  struct Curve {
    const char* name;
    std::shared_ptr<Model::ValueLevelUpInfo> curve;
  };
  for (const Curve& c : {Curve{"CoreRate", game->GetCoreRateObject()},
                         Curve{"OpenEquipPetSlotLevel", game->GetOpenEquipPetSlotLevelObject()},
                         Curve{"OpenEquipPetSlotPrices", game->GetOpenEquipPetSlotPricesObject()},
                         Curve{"HotpotSlotOpenLevels", game->GetHotpotSlotOpenLevelsObject()},
                         Curve{"HotpotSlotOpenPrices", game->GetHotpotSlotOpenPricesObject()},
                         Curve{"CookingSlotOpenLevels", game->GetCookingSlotOpenLevelsObject()},
                         Curve{"CookingSlotOpenPrices", game->GetCookingSlotOpenPricesObject()}}) {
    ASSERT_NE(c.curve, nullptr) << c.name;
    EXPECT_GE(c.curve->GetValueCount(), 1) << c.name;
  }
  // Each slot's price list has the length of its level list.
  EXPECT_EQ(game->GetHotpotSlotOpenLevelsObject()->GetValueCount(),
            game->GetHotpotSlotOpenPricesObject()->GetValueCount());
  EXPECT_EQ(game->GetCookingSlotOpenLevelsObject()->GetValueCount(),
            game->GetCookingSlotOpenPricesObject()->GetValueCount());
  EXPECT_EQ(game->GetOpenEquipPetSlotLevelObject()->GetValueCount(),
            game->GetOpenEquipPetSlotPricesObject()->GetValueCount());

  for (const auto& table : {game->GetCardLevelUpNormalObject(), game->GetCardLevelUpRareObject(),
                            game->GetCardLevelUpEpicObject(), game->GetCardLevelUpLegendObject()}) {
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->LevelUps.empty());
  }
  EXPECT_EQ(game->GetCardLevelUpNormalObject()->Rare, Model::RareValue::Normal);
  EXPECT_EQ(game->GetCardLevelUpLegendObject()->Rare, Model::RareValue::Legend);
  for (const auto& pool : {game->GetChallengeChestRewardObject(), game->GetTimerChestRewardObject(),
                           game->GetGoldChestRewardObject(), game->GetLevelChestRewardObject()}) {
    ASSERT_NE(pool, nullptr);
    EXPECT_FALSE(pool->PoolItems.empty());
  }
  for (std::int32_t level = 1; level <= 10; ++level)
    EXPECT_NE(game->GetRingChestRewardPool(level), nullptr) << "character level " << level;
  EXPECT_NE(game->GetDefaultStickObject(), nullptr);
  EXPECT_NE(Vessa::DataStorage::GetObject<Model::StickInfo>(*game->Lv0BranchStick), nullptr);
}

TEST_F(BuiltinPackConfiguration, ThePlayerBattleAndActivityConfigurationsAreWhole) {
  const auto player = Model::PlayerConfig::Default();
  ASSERT_NE(player, nullptr);
  EXPECT_GE(player->MaxCardCeckCount, 1);
  EXPECT_FALSE(player->CardDeckProfessions.empty());
  EXPECT_GT(player->VitalityRecoverTime, 0);
  EXPECT_GT(player->CurrencyBankingMax, 0);
  EXPECT_GT(player->CurrencyBankingStorageMax, 0);
  ASSERT_GE(player->CharacterLevelMax(), 2);
  for (std::int32_t level = 1; level < player->CharacterLevelMax(); ++level) {
    const auto here = player->GetCharLevelConfig(level);
    const auto next = player->GetCharLevelConfig(level + 1);
    ASSERT_NE(here, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_LT(here->LevelUpExp, next->LevelUpExp) << "level " << level;
    EXPECT_GT(here->VitalityMax, 0) << "level " << level;
  }

  const auto battle = Model::BattleConfig::Default();
  ASSERT_NE(battle, nullptr);
  ASSERT_FALSE(battle->RankConfigs.empty());
  // The bands rise, and a new player (rank 0) and one past the top both have one.
  for (std::size_t i = 1; i < battle->RankConfigs.size(); ++i)
    EXPECT_LT(battle->RankConfigs[i - 1]->Rank, battle->RankConfigs[i]->Rank);
  EXPECT_EQ(battle->GetRankIndex(0), 0);
  EXPECT_EQ(battle->GetRankIndex(battle->MaxRank), static_cast<std::int32_t>(battle->RankConfigs.size()) - 1);
  float last = 0;
  for (std::int32_t stars = 1; stars <= 3; ++stars) {
    const auto rates = battle->GetStarConfig(stars);
    ASSERT_NE(rates, nullptr) << stars;
    EXPECT_GT(rates->ScoreRate, last) << stars;
    EXPECT_LT(rates->ScoreRate, 1.0f) << stars;
    last = rates->ScoreRate;
  }

  const auto island = Model::ResourceIslandConfig::Default();
  ASSERT_NE(island, nullptr);
  EXPECT_GE(island->MaxCount, 1);
  const auto solo = Model::SoloAdventureConfig::Default();
  ASSERT_NE(solo, nullptr);
  EXPECT_GE(solo->MaxCount, 1);
  for (const auto& level : solo->Levels) {
    ASSERT_TRUE(level.has_value());
    EXPECT_NE(Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(*level), nullptr) << *level;
  }
}

TEST_F(BuiltinPackConfiguration, TheShopAndTheHotpotsNameOnlyWhatExists) {
  const auto shop = Model::ShopConfig::Default();
  ASSERT_NE(shop, nullptr);
  // The exchange rates the "gems instead" dialogs divide by.
  EXPECT_GT(shop->DiamondGoldRate, 0.0f);
  EXPECT_GT(shop->DiamondRingRate, 0.0f);
  EXPECT_GT(shop->DiamondVitialityRate, 0.0f);
  EXPECT_GT(shop->DiamondTimeRate, 0.0f);
  ASSERT_FALSE(shop->ShopChests.empty());
  for (const auto& chest : shop->ShopChests) {
    ASSERT_NE(chest, nullptr);
    EXPECT_NE(chest->GetRewardObject(), nullptr) << chest->Name.value_or("?");
    EXPECT_GT(chest->Value, 0) << chest->Name.value_or("?");
  }
  ASSERT_FALSE(shop->InAppPurchaseItems.empty());
  bool firstCharge = false;
  for (const auto& item : shop->InAppPurchaseItems) {
    ASSERT_NE(item, nullptr);
    EXPECT_GT(item->Amount, 0) << item->Name.value_or("?");
    // The local store shows this text as the product's price: it names its
    // currency before the amount ("$0.99"), never a bare number.
    const std::string price = item->DefaultPriceText.value_or("");
    EXPECT_TRUE(!price.empty() && price[0] == '$' && price.size() > 1 && std::isdigit(static_cast<unsigned char>(price[1])))
        << item->Name.value_or("?") << ": \"" << price << "\"";
    firstCharge = firstCharge || item->Name == shop->FirstChargeProductName;
  }
  EXPECT_TRUE(firstCharge) << "the first-purchase product is one of the offers";

  std::vector<Model::RareValue> rarities;
  for (const auto& hotpot : Vessa::DataStorage::GetObjects<Model::HotpotInfo>()) {
    EXPECT_GT(hotpot->CookingDuration, 0) << hotpot->Name.value_or("?");
    rarities.push_back(hotpot->Rare);
  }
  for (const Model::RareValue rare :
       {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic, Model::RareValue::Legend})
    EXPECT_NE(std::find(rarities.begin(), rarities.end(), rare), rarities.end()) << static_cast<int>(rare);
}

TEST_F(BuiltinPackConfiguration, EverySeasonLevelHasItsRewardsAndThePassIsOnSale) {
  const auto season = Model::SeasonConfig::Default();
  ASSERT_NE(season, nullptr);
  ASSERT_FALSE(season->ExpRewards.empty());
  std::int32_t experience = 0;
  for (std::int32_t level = 1; level <= static_cast<std::int32_t>(season->ExpRewards.size()); ++level) {
    EXPECT_NE(season->GetRewardItem(level), nullptr) << "level " << level;
    EXPECT_NE(season->GetRewardItemEx(level), nullptr) << "level " << level;
    EXPECT_GT(season->ExpRewards[static_cast<std::size_t>(level - 1)]->Experience, experience) << "level " << level;
    experience = season->ExpRewards[static_cast<std::size_t>(level - 1)]->Experience;
  }
  EXPECT_NE(season->GetChestCardCountLvUpObject(), nullptr);
  for (const auto& pet : season->ChestPets) {
    ASSERT_TRUE(pet.has_value());
    EXPECT_NE(Vessa::DataStorage::GetObject<Model::PetInfo>(*pet), nullptr) << *pet;
  }
  EXPECT_NE(season->GetSeasonPassProduct(Model::ShopConfig::Default().get()), nullptr);
}

TEST_F(BuiltinPackConfiguration, TheGuildConfigurationIsWhole) {
  const auto guild = GuildModel::GuildConfig::Default();
  ASSERT_NE(guild, nullptr);
  EXPECT_GT(guild->MaxMember, 1);
  EXPECT_GE(guild->GuildNameLengthMin, 1);
  EXPECT_LE(guild->GuildNameLengthMin, guild->GuildNameLengthMax);
  EXPECT_GT(guild->MaxPoint, 0);
  ASSERT_GE(guild->GuildLevelConfigs.size(), 2u);
  for (std::size_t i = 1; i < guild->GuildLevelConfigs.size(); ++i)
    EXPECT_LT(guild->GuildLevelConfigs[i - 1]->Experience, guild->GuildLevelConfigs[i]->Experience) << "level " << i;
  EXPECT_FALSE(guild->GuildFlags.empty());
}

// The model's adventure table lists a level under each difficulty, the
// level's basic record of that difficulty, and its board is in the rule
// document the battle lays it out from.
TEST_F(BuiltinPackConfiguration, EachDifficultyHasAGuildAdventureLevelWithItsBoard) {
  std::ifstream in(kBuiltinPack / "DudodDirro.xml", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string rules{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  using D = Model::LevelDifficulty;
  for (const D difficulty : {D::Easy, D::Normal, D::Hard, D::VeryHard}) {
    SCOPED_TRACE(static_cast<int>(difficulty));
    const auto* levels = GuildModel::GuildAdventureLevelInfo::GetLevels(difficulty);
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->empty());
    for (const std::string& id : *levels) {
      const auto basic = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(id);
      ASSERT_NE(basic, nullptr) << id;
      EXPECT_EQ(basic->Diffculty, difficulty) << id;
      const auto adventure = Vessa::DataStorage::GetObject<GuildModel::GuildAdventureLevelInfo>(id);
      ASSERT_NE(adventure, nullptr) << id;
      EXPECT_GT(adventure->TowerCount, 0) << id;
      EXPECT_NE(rules.find("<LevelInfo><Key>" + id + "</Key>"), std::string::npos) << id;
    }
  }
}

// Each daily task counts some game event and pays something.
TEST_F(BuiltinPackConfiguration, EveryDailyTaskHasAKindAGoalAndAReward) {
  std::size_t tasks = 0;
  for (const auto& task : Vessa::DataStorage::GetObjects<Model::DailyTaskInfo>()) {
    ++tasks;
    ASSERT_NE(task->Type, nullptr);
    EXPECT_NE(task->Type->EventKey(), nullptr);
    EXPECT_GT(task->MaxValue, 0);
    EXPECT_NE(task->RewardType, Model::CurrencyTypes::None);
    EXPECT_GT(task->RewardValue, 0);
  }
  EXPECT_GT(tasks, 0u);
}

// Each main level of the three series has its entry condition record; some
// ask for something and one pays gold.
TEST_F(BuiltinPackConfiguration, EveryMainLevelHasItsConditionRecord) {
  const auto game = Model::DudodGameConfig::Default();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->MainLevelMax, 30);
  std::int32_t asks = 0, pays = 0, cards = 0, hotpots = 0;
  std::vector<std::string> series;
  for (std::int32_t n = 1; n <= game->MainLevelMax; ++n) {
    const std::string id = "M." + std::to_string(n);
    const auto condition = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(id);
    const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>("Main" + std::to_string(n));
    ASSERT_NE(condition, nullptr) << id;
    ASSERT_NE(level, nullptr) << id;
    EXPECT_EQ(level->LevelType, Model::LevelTypes::Main) << id;
    if (series.empty() || series.back() != level->Series.value_or("")) series.push_back(level->Series.value_or(""));
    // A win draws from the level's pool: gold each time, at times a card
    // or a hotpot.
    const auto pool = Vessa::DataStorage::GetObject<Model::RewardPool>(level->Rewards.value_or(""));
    EXPECT_NE(pool, nullptr) << id << ": reward pool \"" << level->Rewards.value_or("") << "\"";
    float rates = 0;
    for (const auto& item : pool ? pool->PoolItems : std::vector<std::shared_ptr<Model::RewardPoolItem>>{}) {
      ASSERT_NE(item, nullptr) << id;
      rates += item->PoolRate;
      EXPECT_GT(item->GoldMin, 0) << id;
      EXPECT_LE(item->GoldMin, item->GoldMax) << id;
      cards += item->Cards.empty() ? 0 : 1;
      hotpots += item->HotpotMax > 0 ? 1 : 0;
    }
    EXPECT_GT(rates, 0.0f) << id;
    asks += condition->HasCondition() ? 1 : 0;
    pays += condition->RewardType == Model::CurrencyTypes::Gold && condition->RewardValue > 0 ? 1 : 0;
  }
  EXPECT_GE(asks, 2);
  EXPECT_EQ(pays, 1);
  EXPECT_GT(cards, 0);
  EXPECT_GT(hotpots, 0);
  EXPECT_EQ(series, (std::vector<std::string>{"S.1", "S.2", "S.3"})) << "three series of ten, in order";
}

// The pets span the four rarities and every enabled one plays a skill on
// each side.
TEST_F(BuiltinPackConfiguration, ThePetsSpanEveryRarityWithSkillsOfBothSides) {
  std::vector<Model::RareValue> rarities;
  std::size_t enabled = 0;
  for (const auto& pet : Vessa::DataStorage::GetObjects<Model::PetInfo>()) {
    if (!pet->Enabled) continue;
    ++enabled;
    rarities.push_back(pet->Rare);
    EXPECT_NE(pet->AttackSkill, Model::AttackSkillTypes::None) << static_cast<int>(pet->Rare);
    EXPECT_NE(pet->DefendSkill, Model::DefendSkillTypes::None) << static_cast<int>(pet->Rare);
    // A buff skill's buff grants an ability, from the card's first level.
    if (pet->AttackSkill == Model::AttackSkillTypes::CreateBuff) {
      const auto key = Vessa::DataStorage::GetKey(Vessa::Boxed(pet));
      EXPECT_NE(pet->AttackBuff, Model::AttackAbilities::None) << key.value_or("");
      auto card = std::make_shared<Model::PlayerPetItem>();
      card->Pet = key;
      card->Level = 1;
      EXPECT_GE(card->GetBuffValue(pet->AttackBuff).value_or(0.0f), 1.0f) << key.value_or("");
    }
  }
  EXPECT_GE(enabled, 12u);
  for (const Model::RareValue rare :
       {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic, Model::RareValue::Legend})
    EXPECT_NE(std::find(rarities.begin(), rarities.end(), rare), rarities.end()) << static_cast<int>(rare);
}

// Each quest kind has quests, each step counts something, and a quest's
// site is a site of the pack.
TEST_F(BuiltinPackConfiguration, EveryQuestKindHasQuestsWithStepsAndRewards) {
  using QuestModel::QuestTypes;
  std::vector<QuestTypes> kinds;
  for (const auto& quest : Vessa::DataStorage::GetObjects<QuestModel::QuestInfo>()) {
    kinds.push_back(quest->Type);
    EXPECT_FALSE(quest->Items.empty());
    for (const auto& item : quest->Items) {
      ASSERT_NE(item, nullptr);
      EXPECT_GT(item->ValueMax, 0);
      EXPECT_FALSE(item->ServerConditions.empty());
    }
    EXPECT_NE(quest->Reward, nullptr);
    if (!Vessa::IsNullOrEmpty(quest->OwnerSite)) {
      EXPECT_NE(Vessa::DataStorage::GetObject<QuestModel::SiteInfo>(*quest->OwnerSite), nullptr) << *quest->OwnerSite;
    }
  }
  for (const QuestTypes kind : {QuestTypes::MainQuest, QuestTypes::SideQuest, QuestTypes::DailyOffer,
                                QuestTypes::WeeklyOffer, QuestTypes::AchivementQuest})
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << static_cast<int>(kind);
  for (const auto& site : Vessa::DataStorage::GetObjects<QuestModel::SiteInfo>()) {
    ASSERT_TRUE(site->SiteNpc.has_value());
    EXPECT_NE(Vessa::DataStorage::GetObject<QuestModel::NpcInfo>(*site->SiteNpc), nullptr) << *site->SiteNpc;
    for (const auto& pet : site->PreviewPets)
      EXPECT_NE(Vessa::DataStorage::GetObject<Model::PetInfo>(pet.value_or("")), nullptr) << pet.value_or("");
  }
}

// Every key the sample accounts name is a record of the pack: each save's
// pets, decks, levels, pots, tasks, quests, sites, stick and replays, the
// second player's attack cards and the TV's replays. A card without its
// record is dropped by the client and refused by the server.
TEST_F(BuiltinPackConfiguration, EveryKeyTheSampleAccountsNameIsARecordOfThePack) {
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.NewPlayer, nullptr);
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  ASSERT_NE(samples.SecondPlayer, nullptr);
  std::vector<std::string> missing;
  std::string account;
  const auto need = [&missing, &account]<class T>(const char* what, const Vessa::NullableString& key) {
    if (Vessa::IsNullOrEmpty(key) || Vessa::DataStorage::GetObject<T>(*key) == nullptr)
      missing.push_back(account + ": " + what + " \"" + key.value_or("") + "\"");
  };
  const auto pet = [&](const Vessa::NullableString& key) { need.operator()<Model::PetInfo>("pet", key); };
  const auto level = [&](const Vessa::NullableString& key) {
    need.operator()<Model::LevelBasicInfo>("level", key);
  };
  const auto quest = [&](const Vessa::NullableString& key) {
    need.operator()<QuestModel::QuestInfo>("quest", key);
  };
  const auto site = [&](const Vessa::NullableString& key) { need.operator()<QuestModel::SiteInfo>("site", key); };
  const auto replays = [&](const std::vector<std::shared_ptr<Model::BattleNotifyItem>>& items) {
    for (const auto& n : items) {
      level(n->Level);
      for (const auto& p : n->OnStageAttackPets) pet(p);
      for (const auto& p : n->OnStageDefendPets) pet(p);
      if (!n->Replay) continue;
      for (const auto& p : n->Replay->PlayerPets) pet(p->Pet);
      for (const auto& p : n->Replay->DefenderPets) pet(p->Pet);
    }
  };
  const auto save = [&](const Model::GameData& save) {
    for (const auto& p : save.Pets) pet(p->Pet);
    for (const auto& deck : save.CardDecks)
      for (const auto& card : deck->Cards) pet(card);
    for (const auto& l : save.MainLevels) {
      level(l->Level);
      need.operator()<Model::LevelConditionInfo>("level condition", l->Level);
    }
    if (!Vessa::IsNullOrEmpty(save.CurrentLevel)) level(save.CurrentLevel);
    if (!Vessa::IsNullOrEmpty(save.TopMainLevel)) level(save.TopMainLevel);
    for (const auto& slot : save.HotpotSlots)
      if (!Vessa::IsNullOrEmpty(slot->Hotpot)) need.operator()<Model::HotpotInfo>("hotpot", slot->Hotpot);
    for (const auto& slot : save.CookingSlots)
      if (!Vessa::IsNullOrEmpty(slot->Hotpot)) need.operator()<Model::HotpotInfo>("hotpot", slot->Hotpot);
    for (const auto& task : save.DailyTaskSlots) need.operator()<Model::DailyTaskInfo>("daily task", task->DailyTask);
    for (const auto& q : save.Quests) quest(q->Quest);
    for (const auto& q : save.DailyQuestsOffer) quest(q);
    for (const auto& q : save.WeeklyQuestsOffer) quest(q);
    for (const auto& s : save.OpenedSites) site(s);
    for (const auto& s : save.Sites) site(s->Site);
    if (save.CharacterAbility == nullptr) missing.push_back(account + ": no character ability");
    else need.operator()<Model::StickInfo>("stick", save.CharacterAbility->BaseStick);
    replays(save.BattleNotifyItems);
  };
  account = "new player";
  save(*samples.NewPlayer);
  account = "seasoned player";
  save(*samples.SeasonedPlayer);
  account = "second player";
  for (const auto& p : samples.SecondPlayer->AttackPets) pet(p->Pet);
  account = "TV";
  replays(samples.TVReplays);
  account = "sample match";
  if (samples.SampleMatch == nullptr) {
    missing.push_back("no sample match");
  } else {
    level(samples.SampleMatch->Level);
    for (const auto& p : samples.SampleMatch->PlayerPets) pet(p->Pet);
    for (const auto& h : samples.SampleMatch->Hotpots) need.operator()<Model::HotpotInfo>("hotpot", h->Hotpot);
  }
  std::string listed;
  for (const auto& m : missing) listed += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " keys without a record:" << listed;
  EXPECT_FALSE(samples.NewPlayer->Pets.empty());
  EXPECT_FALSE(samples.SecondPlayer->AttackPets.empty());

  // The seasoned player's season is the pack's, and each deck is one of a
  // profession the player configuration lists.
  const Model::GameData& seasoned = *samples.SeasonedPlayer;
  ASSERT_NE(seasoned.SeasonData, nullptr);
  EXPECT_EQ(seasoned.SeasonData->SeasonId, Model::SeasonConfig::Default()->SeasonId);
  const auto& professions = Model::PlayerConfig::Default()->CardDeckProfessions;
  ASSERT_EQ(seasoned.CardDecks.size(), professions.size());
  for (std::size_t i = 0; i < professions.size(); ++i) EXPECT_EQ(seasoned.CardDecks[i]->Profession, professions[i]);
}

// The seasoned save shows what the screens can show: every slot state of
// both kinds of slot, pets of each rarity, claimed and claimable season
// rewards, mails in two languages with one claimed, and battles both ways.
TEST_F(BuiltinPackConfiguration, TheSeasonedSaveHoldsEveryStateTheScreensShow) {
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  const Model::GameData& save = *samples.SeasonedPlayer;
  std::set<int> hotpotStates, cookingStates, rarities, notifyKinds;
  std::set<std::string> languages;
  for (const auto& slot : save.HotpotSlots) hotpotStates.insert(static_cast<int>(slot->State));
  for (const auto& slot : save.CookingSlots) cookingStates.insert(static_cast<int>(slot->State));
  EXPECT_EQ(hotpotStates.size(), 4u);
  EXPECT_EQ(cookingStates.size(), 4u);
  for (const auto& p : save.Pets) {
    const auto info = Vessa::DataStorage::GetObject<Model::PetInfo>(p->Pet.value_or(""));
    if (info) rarities.insert(static_cast<int>(info->Rare));
  }
  EXPECT_EQ(rarities.size(), 4u);
  bool claimed = false;
  for (const auto& mail : save.Mails) {
    languages.insert(mail->Language.value_or(""));
    claimed = claimed || mail->RewardClaimed;
  }
  EXPECT_EQ(languages.size(), 2u);
  EXPECT_TRUE(claimed);
  for (const auto& n : save.BattleNotifyItems) {
    notifyKinds.insert(static_cast<int>(n->BattleType));
    EXPECT_NE(n->Replay, nullptr) << n->StorageId.value_or("");
  }
  EXPECT_TRUE(notifyKinds.contains(static_cast<int>(Model::BattleNotifyTypes::Attack)));
  EXPECT_TRUE(notifyKinds.contains(static_cast<int>(Model::BattleNotifyTypes::Defend)));
  ASSERT_NE(save.SeasonData, nullptr);
  EXPECT_GT(save.SeasonData->ClaimedLevel, 0);
  EXPECT_LT(save.SeasonData->ClaimedLevel, save.SeasonData->Level);
  EXPECT_LT(save.SeasonData->ClaimedLevelEx, save.SeasonData->Level);
  EXPECT_FALSE(samples.TVReplays.empty());
  // The ring chest is ready: the rings held reach the banking mark.
  ASSERT_NE(Model::PlayerConfig::Default(), nullptr);
  EXPECT_GE(save.Ring, Model::PlayerConfig::Default()->CurrencyBankingMax);
}

// A save read as the level conditions read a player: what a cleared level
// asked must hold for the player who cleared it, and what a level still
// asks must not hold yet.
class BuiltinSaveConditions final : public Model::ILevelConditionData {
public:
  explicit BuiltinSaveConditions(const Model::GameData& save) : save_(save) {}
  std::int32_t CharacterLevel() const override { return save_.CharacterLevel; }
  std::int32_t BattleRank() const override { return save_.BattleRank; }
  std::int32_t GetRankLevel() const override { return Model::BattleConfig::GetDefaultRankLevel(save_.BattleRank); }
  bool IsGameSystemOpened(Model::GameSystemEnum system) const override {
    return std::find(save_.OpenedGameSystem.begin(), save_.OpenedGameSystem.end(), system) !=
           save_.OpenedGameSystem.end();
  }
  std::shared_ptr<Model::PlayerPetItem> GetPetItem(std::string_view key) const override {
    for (const auto& pet : save_.Pets)
      if (pet && !key.empty() && pet->Pet == key) return pet;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Model::PlayerPetItem>>& Pets() const override { return save_.Pets; }
  bool IsPetEquiped(std::string_view) const override { return false; }
  Model::LevelConditionStats Stats() const override { return {}; }

private:
  const Model::GameData& save_;
};

// The pots cook by rarity, each with its picture's key, and the slots each
// save holds are slots its character level has opened (a save holding a
// slot past the curves would show a stove the client cannot price).
TEST_F(BuiltinPackConfiguration, TheHotpotsCookByRarityAndTheSavesHoldOnlyOpenedSlots) {
  struct Pot {
    Model::RareValue Rare;
    std::int32_t Seconds;
    const char* Image;
  };
  for (const Pot& want : {Pot{Model::RareValue::Normal, 60, "1"}, Pot{Model::RareValue::Rare, 300, "2"},
                          Pot{Model::RareValue::Epic, 1800, "3"}, Pot{Model::RareValue::Legend, 3600, "4"}}) {
    // The pots a draw deals; a legendary feast's courses, which only its
    // preview sums, have no weight.
    std::vector<std::shared_ptr<Model::HotpotInfo>> found;
    for (const auto& hotpot : Vessa::DataStorage::GetObjects<Model::HotpotInfo>())
      if (hotpot->Rare == want.Rare && hotpot->RandomWeight > 0) found.push_back(hotpot);
    ASSERT_EQ(found.size(), 1u) << static_cast<int>(want.Rare);
    EXPECT_EQ(found[0]->CookingDuration, want.Seconds) << static_cast<int>(want.Rare);
    EXPECT_EQ(found[0]->ImageKey.value_or(""), want.Image) << static_cast<int>(want.Rare);
  }

  const auto game = Model::DudodGameConfig::Default();
  ASSERT_NE(game, nullptr);
  const auto cookingLevels = game->GetCookingSlotOpenLevelsObject();
  const auto hotpotLevels = game->GetHotpotSlotOpenLevelsObject();
  ASSERT_NE(cookingLevels, nullptr);
  ASSERT_NE(hotpotLevels, nullptr);
  EXPECT_EQ(cookingLevels->GetValueCount(), 4);
  EXPECT_EQ(hotpotLevels->GetValueCount(), 8);

  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  struct Account {
    const char* Name;
    const Model::GameData* Save;
  };
  for (const Account& a : {Account{"new player", samples.NewPlayer.get()},
                           Account{"seasoned player", samples.SeasonedPlayer.get()}}) {
    SCOPED_TRACE(a.Name);
    ASSERT_NE(a.Save, nullptr);
    const Model::GameData& save = *a.Save;
    ASSERT_LE(static_cast<std::int32_t>(save.CookingSlots.size()), cookingLevels->GetValueCount());
    ASSERT_LE(static_cast<std::int32_t>(save.HotpotSlots.size()), hotpotLevels->GetValueCount());
    for (std::size_t i = 0; i < save.CookingSlots.size(); ++i)
      EXPECT_LE(cookingLevels->GetValue(static_cast<std::int32_t>(i)), static_cast<float>(save.CharacterLevel))
          << "stove " << i;
    for (std::size_t i = 0; i < save.HotpotSlots.size(); ++i) {
      EXPECT_LE(hotpotLevels->GetValue(static_cast<std::int32_t>(i)), static_cast<float>(save.CharacterLevel))
          << "hotpot slot " << i;
      // The tile shows the pot's own cooking time.
      const auto& slot = save.HotpotSlots[i];
      const auto info = Vessa::DataStorage::GetObject<Model::HotpotInfo>(slot->Hotpot.value_or(""));
      if (info) {
        EXPECT_EQ(slot->Duration, info->CookingDuration) << "hotpot slot " << i;
      }
    }
  }
}

// The castle's twelve bands a hundred points apart, the season's twelve
// levels and the matching record: a new player stands in the first band,
// and no save holds more battle rows, or a later season level, than these
// allow.
TEST_F(BuiltinPackConfiguration, TheRankBandsTheSeasonAndTheMatchingFitTheSaves) {
  const auto battle = Model::BattleConfig::Default();
  ASSERT_NE(battle, nullptr);
  ASSERT_EQ(battle->RankConfigs.size(), 12u);
  for (std::size_t i = 0; i < battle->RankConfigs.size(); ++i)
    EXPECT_EQ(battle->RankConfigs[i]->Rank, static_cast<std::int32_t>(100 * i)) << "band " << i;

  const auto season = Model::SeasonConfig::Default();
  ASSERT_NE(season, nullptr);
  EXPECT_EQ(season->ExpRewards.size(), 12u);
  const auto match = Model::MatchConfig::Default();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->NotifyItemMax, 20);
  EXPECT_NE(match->GetRefreshingBattlePricesObject(), nullptr);

  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.NewPlayer, nullptr);
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  EXPECT_EQ(Model::BattleConfig::GetDefaultRankLevel(samples.NewPlayer->BattleRank), 1);
  EXPECT_GT(Model::BattleConfig::GetDefaultRankLevel(samples.SeasonedPlayer->BattleRank), 1);
  for (const Model::GameData* save : {samples.NewPlayer.get(), samples.SeasonedPlayer.get()})
    EXPECT_LE(static_cast<std::int32_t>(save->BattleNotifyItems.size()), match->NotifyItemMax) << save->Id;
  ASSERT_NE(samples.SeasonedPlayer->SeasonData, nullptr);
  EXPECT_LE(samples.SeasonedPlayer->SeasonData->Level, static_cast<std::int32_t>(season->ExpRewards.size()));
}

// The first islands: the first two open to all, the third a gold reward
// behind a condition the new player has not met. Each level a save holds
// cleared had its condition met by that player, and each save has exactly
// one level to play next, right after its cleared ones.
TEST_F(BuiltinPackConfiguration, TheFirstMainLevelsOpenAsEachSaveHoldsThem) {
  struct First {
    const char* Id;
    bool Asks;
    bool PaysGold;
  };
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.NewPlayer, nullptr);
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  const BuiltinSaveConditions newcomer(*samples.NewPlayer);
  for (const First& f : {First{"M.1", false, false}, First{"M.2", false, false}, First{"M.3", true, true}}) {
    const auto info = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(f.Id);
    ASSERT_NE(info, nullptr) << f.Id;
    EXPECT_EQ(info->HasCondition(), f.Asks) << f.Id;
    EXPECT_EQ(info->RewardType == Model::CurrencyTypes::Gold && info->RewardValue > 0, f.PaysGold) << f.Id;
    if (f.Asks) {
      ASSERT_NE(info->Condition, nullptr) << f.Id;
      EXPECT_FALSE(info->Condition->TestCondition(newcomer)) << f.Id << ": the new player meets it already";
      EXPECT_LT(info->Condition->GetRate(newcomer), 1.0f) << f.Id;
    }
  }

  struct Account {
    const char* Name;
    const Model::GameData* Save;
    std::int32_t FirstStars;  // of M.1 when cleared
    Model::LevelPlayState FirstState;
  };
  for (const Account& a : {Account{"new player", samples.NewPlayer.get(), 0, Model::LevelPlayState::New},
                           Account{"seasoned player", samples.SeasonedPlayer.get(), 2,
                                   Model::LevelPlayState::Cleared}}) {
    SCOPED_TRACE(a.Name);
    const Model::GameData& save = *a.Save;
    ASSERT_FALSE(save.MainLevels.empty());
    EXPECT_EQ(save.MainLevels[0]->Level.value_or(""), "M.1");
    EXPECT_EQ(save.MainLevels[0]->State, a.FirstState);
    EXPECT_EQ(save.MainLevels[0]->Star, a.FirstStars);
    const BuiltinSaveConditions player(save);
    for (std::size_t i = 0; i < save.MainLevels.size(); ++i) {
      const auto& item = save.MainLevels[i];
      EXPECT_EQ(item->Level.value_or(""), "M." + std::to_string(i + 1)) << "in order, none skipped";
      const bool last = i + 1 == save.MainLevels.size();
      EXPECT_EQ(item->State == Model::LevelPlayState::Cleared, !last) << item->Level.value_or("");
      const auto info = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(item->Level.value_or(""));
      if (!last && info && info->HasCondition()) {
        EXPECT_TRUE(info->Condition->TestCondition(player)) << item->Level.value_or("") << ": cleared unmet";
      }
      if (!last) {
        EXPECT_GE(item->Star, 1) << item->Level.value_or("");
      }
    }
    EXPECT_EQ(save.CurrentLevel.value_or(""), save.MainLevels.back()->Level.value_or(""));
  }
}

// A new player walks the main levels in order: the experience of each
// first clear, added to the new save's own, raises the character (each
// level up taking the next row's LevelUpExp) to every level a later main
// level's condition asks by the time that level is reached. The level
// pools pay no experience, so without the first clears' M.3 stays shut.
TEST_F(BuiltinPackConfiguration, EveryMainLevelsCharacterLevelIsReachedByClearingTheOnesBefore) {
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.NewPlayer, nullptr);
  const auto game = Model::DudodGameConfig::Default();
  const auto player = Model::PlayerConfig::Default();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(player, nullptr);
  std::int32_t level = samples.NewPlayer->CharacterLevel;
  std::int64_t experience = samples.NewPlayer->Experience;
  std::int32_t asked = 0;
  for (std::int32_t n = 1; n <= game->MainLevelMax; ++n) {
    const std::string id = "M." + std::to_string(n);
    const auto condition = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(id);
    ASSERT_NE(condition, nullptr) << id;
    if (const auto* asks = dynamic_cast<const Model::LvCondition_CharacterLevel*>(condition->Condition.get())) {
      ++asked;
      EXPECT_GE(level, asks->Level) << id << " asks character level " << asks->Level << " after "
                                    << experience << " experience";
    }
    const auto basic = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>("Main" + std::to_string(n));
    ASSERT_NE(basic, nullptr) << id;
    experience += basic->FirstTimeRewards ? basic->FirstTimeRewards->Experience : 0;
    for (auto next = player->GetCharLevelConfig(level + 1); next && experience >= next->LevelUpExp;
         next = player->GetCharLevelConfig(level + 1)) {
      experience -= next->LevelUpExp;
      ++level;
    }
  }
  EXPECT_EQ(asked, 3) << "M.3, M.11 and M.21 ask a character level";
}

// The four offers are sold at a site: each names one of the pack, the
// offer pools list them by it, and the seasoned save's offers belong to a
// site of the save that sells offers, so its page shows them to buy.
TEST_F(BuiltinPackConfiguration, EveryOfferIsSoldAtASiteTheSeasonedSaveOpens) {
  using QuestModel::QuestTypes;
  QuestModel::QuestInfo::CreateCache();
  std::size_t offers = 0;
  for (const auto& quest : Vessa::DataStorage::GetObjects<QuestModel::QuestInfo>()) {
    if (quest->Type != QuestTypes::DailyOffer && quest->Type != QuestTypes::WeeklyOffer) continue;
    ++offers;
    const std::string name = quest->Text.value_or("");
    ASSERT_FALSE(Vessa::IsNullOrEmpty(quest->OwnerSite)) << name;
    EXPECT_NE(Vessa::DataStorage::GetObject<QuestModel::SiteInfo>(*quest->OwnerSite), nullptr) << name;
    const auto key = Vessa::DataStorage::GetDataId(Vessa::Boxed(quest));
    ASSERT_TRUE(key.has_value()) << name;
    std::vector<std::string> pool;
    const auto listed = quest->Type == QuestTypes::DailyOffer ? QuestModel::QuestInfo::GetDailyOfferQuests(quest->OwnerSite)
                                                              : QuestModel::QuestInfo::GetWeeklyOfferQuests(quest->OwnerSite);
    for (const std::string& each : listed) pool.push_back(each);
    EXPECT_NE(std::find(pool.begin(), pool.end(), *key), pool.end()) << name << " is not in its site's pool";
  }
  EXPECT_EQ(offers, 4u);

  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  const Model::GameData& save = *samples.SeasonedPlayer;
  std::size_t held = 0;
  for (const auto* keys : {&save.DailyQuestsOffer, &save.WeeklyQuestsOffer})
    for (const auto& key : *keys) {
      ++held;
      const auto quest = Vessa::DataStorage::GetObject<QuestModel::QuestInfo>(key.value_or(""));
      ASSERT_NE(quest, nullptr) << key.value_or("");
      const auto site = std::find_if(save.Sites.begin(), save.Sites.end(),
                                     [&](const auto& s) { return s && s->Site == quest->OwnerSite; });
      ASSERT_NE(site, save.Sites.end()) << key.value_or("") << ": its site is not among the save's";
      EXPECT_TRUE((*site)->OfferEnabled) << key.value_or("");
    }
  EXPECT_EQ(held, offers);
  QuestModel::QuestInfo::CreateCache(std::vector<QuestModel::QuestInfo::PoolEntry>{});
}

// The seasoned save fills the home page's groups: the cats open, a stove
// cooking beside a free one, a pot waiting beside a lost one, a raid the
// attacker won, an attack on a computer opponent, and mails that list in
// each language (a mail lists only with content in the client's language),
// among them one to claim in each. The new player's save holds none of
// what only play brings.
TEST_F(BuiltinPackConfiguration, EachSaveFillsTheHomePagesGroups) {
  using Model::BattleNotifyTypes;
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  struct Account {
    const char* Name;
    const Model::GameData* Save;
    std::size_t English, Chinese;
  };
  for (const Account& a : {Account{"seasoned player", samples.SeasonedPlayer.get(), 3, 1}}) {
    SCOPED_TRACE(a.Name);
    ASSERT_NE(a.Save, nullptr);
    const Model::GameData& save = *a.Save;
    for (const Model::GameSystemEnum cat : {Model::GameSystemEnum::GoldCat, Model::GameSystemEnum::RingCat,
                                            Model::GameSystemEnum::ChallengeCat, Model::GameSystemEnum::ProtectCat})
      EXPECT_TRUE(BuiltinSaveConditions(save).IsGameSystemOpened(cat)) << static_cast<int>(cat);
    const auto hasStove = [&save](Model::CookingSlotStates state) {
      return std::any_of(save.CookingSlots.begin(), save.CookingSlots.end(),
                         [state](const auto& s) { return s && s->State == state; });
    };
    const auto hasSlot = [&save](Model::HotpotSlotStates state) {
      return std::any_of(save.HotpotSlots.begin(), save.HotpotSlots.end(),
                         [state](const auto& s) { return s && s->State == state; });
    };
    EXPECT_TRUE(hasStove(Model::CookingSlotStates::HasHotPot));
    EXPECT_TRUE(hasStove(Model::CookingSlotStates::Empty));
    EXPECT_TRUE(hasSlot(Model::HotpotSlotStates::HasHotpot));
    EXPECT_TRUE(hasSlot(Model::HotpotSlotStates::HotpotLost));
    for (const auto& slot : save.CookingSlots)
      if (slot->State == Model::CookingSlotStates::HasHotPot) {
        EXPECT_NE(Vessa::DataStorage::GetObject<Model::HotpotInfo>(slot->Hotpot.value_or("")), nullptr);
      }

    bool raidLost = false, attack = false;
    for (const auto& n : save.BattleNotifyItems) {
      ASSERT_NE(n->Replay, nullptr) << n->StorageId.value_or("");
      raidLost = raidLost || (n->BattleType == BattleNotifyTypes::Defend && n->AttackerWin);
      attack = attack || n->BattleType == BattleNotifyTypes::Attack;
    }
    EXPECT_TRUE(raidLost);
    EXPECT_TRUE(attack);

    std::size_t english = 0, chinese = 0;
    bool giftInEnglish = false, giftInChinese = false;
    for (const auto& mail : save.Mails) {
      english += mail->GetContent("en_us") ? 1 : 0;
      chinese += mail->GetContent("zh_cn") ? 1 : 0;
      const bool gift = !mail->MailChecked && (mail->RewardGolds > 0 || mail->RewardDiamonds > 0);
      giftInEnglish = giftInEnglish || (gift && mail->GetContent("en_us"));
      giftInChinese = giftInChinese || (gift && mail->GetContent("zh_cn"));
    }
    EXPECT_EQ(english, a.English);
    EXPECT_EQ(chinese, a.Chinese);
    EXPECT_TRUE(giftInEnglish) << "a client in either language has a mail to claim";
    EXPECT_TRUE(giftInChinese);
  }

  // The new player has played nothing yet: no battle rows, no mails, no pot
  // lost to a raid.
  const Model::GameData& fresh = *samples.NewPlayer;
  EXPECT_TRUE(fresh.BattleNotifyItems.empty());
  EXPECT_TRUE(fresh.Mails.empty());
  for (const auto& slot : fresh.HotpotSlots) EXPECT_NE(slot->State, Model::HotpotSlotStates::HotpotLost);
}

// The shop the card and shop pages show: a gold chest, a gem chest and one
// an advert opens (else 50 gems, three a day); each save's state of every
// chest, its card offers and strengthening offers naming cards of the pack;
// a strengthening price row and a card price row for each rarity.
TEST_F(BuiltinPackConfiguration, TheShopsOffersAndEachSavesShopStateMatch) {
  const auto shop = Model::ShopConfig::Default();
  ASSERT_NE(shop, nullptr);
  struct Chest {
    Model::CurrencyTypes Currency;
    bool Ads;
  };
  const Chest chests[] = {{Model::CurrencyTypes::Gold, false}, {Model::CurrencyTypes::Diamond, false},
                          {Model::CurrencyTypes::Diamond, true}};
  ASSERT_EQ(shop->ShopChests.size(), std::size(chests));
  for (std::size_t i = 0; i < std::size(chests); ++i) {
    EXPECT_EQ(shop->ShopChests[i]->Currency, chests[i].Currency) << "chest " << i;
    EXPECT_EQ(shop->ShopChests[i]->RequireAds, chests[i].Ads) << "chest " << i;
    EXPECT_GT(shop->ShopChests[i]->DailyCountLimit, 0) << "chest " << i;
  }
  EXPECT_EQ(shop->ShopChests[2]->Value, 50);
  EXPECT_EQ(shop->ShopChests[2]->DailyCountLimit, 3);
  const auto ads = Model::AdsConfig::Default();
  ASSERT_NE(ads, nullptr);
  EXPECT_TRUE(ads->AdShopChestEnabled) << "the advert chest needs its advert";
  for (const Model::RareValue rare :
       {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic, Model::RareValue::Legend}) {
    const auto hasRare = [rare](const auto& rows) {
      return std::any_of(rows.begin(), rows.end(), [rare](const auto& r) { return r && r->Rare == rare; });
    };
    EXPECT_TRUE(hasRare(shop->ShopCardPrices)) << static_cast<int>(rare);
    EXPECT_TRUE(hasRare(shop->ShopStrengthenPrices)) << static_cast<int>(rare);
  }

  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  for (const Model::GameData* save : {samples.NewPlayer.get(), samples.SeasonedPlayer.get()}) {
    SCOPED_TRACE(save->Id);
    EXPECT_TRUE(BuiltinSaveConditions(*save).IsGameSystemOpened(Model::GameSystemEnum::ShopCard));
    EXPECT_EQ(save->ShopChests.size(), shop->ShopChests.size()) << "a state for each chest";
    for (std::size_t i = 0; i < save->ShopChests.size() && i < shop->ShopChests.size(); ++i)
      EXPECT_LE(save->ShopChests[i]->BuyCount, shop->ShopChests[i]->DailyCountLimit) << "chest " << i;
    EXPECT_EQ(save->ShopCardItems.size(), 2u);
    for (const auto& list : {save->ShopCardItems, save->ShopCardStrengthen})
      for (const auto& offer : list) {
        ASSERT_NE(offer, nullptr);
        EXPECT_NE(offer->GetCardObject(), nullptr) << offer->Card.value_or("");
      }
  }
}

// The castle's ladder: every card in play opens at a level of its twelve,
// at three levels in all; every card a save owns, or is offered in the
// shop, is open at that player's character level.
TEST_F(BuiltinPackConfiguration, EveryCardOpensOnTheCastlesLadderAndTheSavesHoldOnlyOpenCards) {
  const auto battle = Model::BattleConfig::Default();
  ASSERT_NE(battle, nullptr);
  std::set<const Model::PetInfo*> onTheLadder;
  std::set<std::int32_t> levels;
  for (std::int32_t level = 1; level <= static_cast<std::int32_t>(battle->RankConfigs.size()); ++level)
    for (const std::string& key : Model::PetInfo::GetPetsInCharacterLevel(level)) {
      onTheLadder.insert(Vessa::DataStorage::GetObject<Model::PetInfo>(key).get());
      levels.insert(level);
    }
  for (const auto& pet : Vessa::DataStorage::GetObjects<Model::PetInfo>())
    if (pet->IsEnabled()) {
      EXPECT_TRUE(onTheLadder.contains(pet.get())) << "a card that opens at " << pet->UnlockCharacterLevel;
    }
  EXPECT_EQ(levels.size(), 3u);

  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  for (const Model::GameData* save : {samples.NewPlayer.get(), samples.SeasonedPlayer.get()}) {
    SCOPED_TRACE(save->Id);
    std::vector<std::string> cards;
    for (const auto& p : save->Pets) cards.push_back(p->Pet.value_or(""));
    for (const auto& offer : save->ShopCardItems) cards.push_back(offer->Card.value_or(""));
    for (const std::string& key : cards) {
      const auto info = Vessa::DataStorage::GetObject<Model::PetInfo>(key);
      ASSERT_NE(info, nullptr) << key;
      EXPECT_TRUE(info->MatchCharacterLevel(save->CharacterLevel)) << key << " opens at "
                                                                   << info->UnlockCharacterLevel;
    }
  }
}

// Two professions, each with an ability in each of its slots and the stick
// it names.
// Every profession a sample save unlocks (the character window shows a
// button for each; the new player's window stays shut) has its record: a stick and one ability a slot, each
// with its title and description in every language, which the ability
// windows show with the ability's numbers filled in.
TEST_F(BuiltinPackConfiguration, EveryProfessionTheSavesUnlockHasItsAbilitiesAndTheirTexts) {
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_NE(samples.NewPlayer, nullptr);
  ASSERT_NE(samples.SeasonedPlayer, nullptr);
  std::vector<Model::CardProfession> unlocked;
  for (const Model::GameData* save : {samples.NewPlayer.get(), samples.SeasonedPlayer.get()})
    // The character window opens only once the abilities are enabled.
    if (save->CharacterAbility && save->CharacterAbility->Enabled)
      for (const auto profession : save->CharacterAbility->Professions)
        if (std::find(unlocked.begin(), unlocked.end(), profession) == unlocked.end()) unlocked.push_back(profession);
  EXPECT_EQ(unlocked.size(), 4u) << "the seasoned player's four decks";
  Model::ProfessionInfo::CreateCache();
  std::vector<Model::CharacterAbilities> abilities;
  for (const Model::CardProfession profession : unlocked) {
    SCOPED_TRACE(static_cast<int>(profession));
    const auto info = Model::ProfessionInfo::GetProfessionInfo(profession);
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->GetStickObject(), nullptr);
    ASSERT_FALSE(info->Abilities.empty());
    std::set<int> slots;
    for (const auto& a : info->Abilities) {
      ASSERT_NE(a, nullptr);
      EXPECT_TRUE(slots.insert(static_cast<int>(a->Slot)).second) << "one ability a slot";
      EXPECT_EQ(Model::ProfessionInfo::GetAbilityInfo(profession, a->Ability), a);
      abilities.push_back(a->Ability);
    }
  }
  Model::ProfessionInfo::CreateCache({});
  // The seasoned player holds every ability its professions grant: an
  // ability it lacks shows its icon disabled.
  ASSERT_NE(samples.SeasonedPlayer->CharacterAbility, nullptr);
  const auto& held = samples.SeasonedPlayer->CharacterAbility->Abilities;
  for (const auto ability : abilities)
    EXPECT_TRUE(std::find(held.begin(), held.end(), ability) != held.end())
        << "ability " << static_cast<int>(ability) << " not held";

  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / (std::string(language) + ".lz4")),
                                             Vessa::DataConflictMode::Override);
    for (const Model::CharacterAbilities ability : abilities) {
      const auto text = Model::ClientTextInfo::GetTextInfoByEnumValue(Vessa::Boxed(ability));
      const std::string key = Model::ClientTextInfo::EnumValueKey(Vessa::TypeOf<Model::CharacterAbilities>(),
                                                                  static_cast<std::int64_t>(ability));
      ASSERT_NE(text, nullptr) << key;
      EXPECT_FALSE(Vessa::IsNullOrEmpty(text->Text)) << key;
      EXPECT_FALSE(Vessa::IsNullOrEmpty(text->Description)) << key;
    }
  }
}

// The TV's games: each names two players with cards, one with a
// strengthened card, each with its stored record;
// the guild lists its captain and the seasoned player among its members.
TEST_F(BuiltinPackConfiguration, TheTVAndTheGuildShowWhatTheirPagesDraw) {
  const auto samples = Servers::LoadSamples(Servers::DefaultSamplesFolder());
  ASSERT_GE(samples.TVReplays.size(), 2u);
  bool strengthened = false;
  for (const auto& n : samples.TVReplays) {
    ASSERT_NE(n->Replay, nullptr);
    EXPECT_FALSE(n->Replay->PlayerPets.empty());
    EXPECT_FALSE(n->Replay->DefenderPets.empty());
    for (const auto& pets : {n->Replay->PlayerPets, n->Replay->DefenderPets})
      for (const auto& p : pets) strengthened = strengthened || p->Strengthen >= 1;
    EXPECT_FALSE(Vessa::IsNullOrEmpty(n->StorageId));
    EXPECT_NE(n->Replay->Record, nullptr) << n->StorageId.value_or("");
  }
  EXPECT_TRUE(strengthened);

  ASSERT_NE(samples.Guild, nullptr);
  ASSERT_NE(samples.SeasonedPlayer->Guild, nullptr);
  EXPECT_EQ(samples.SeasonedPlayer->Guild->GuildId, samples.Guild->Id);
  const auto member = [&samples](std::int64_t id) -> std::shared_ptr<GuildModel::GuildMemberInfo> {
    for (const auto& m : samples.Guild->Members)
      if (m && m->Id == id) return m;
    return nullptr;
  };
  const auto captain = member(samples.SecondPlayer->PlayerId);
  ASSERT_NE(captain, nullptr);
  EXPECT_EQ(captain->Title, GuildModel::GuildMemberTitle::Captain);
  const auto seasoned = member(samples.SeasonedPlayer->Id);
  ASSERT_NE(seasoned, nullptr);
  EXPECT_EQ(seasoned->Title, samples.SeasonedPlayer->Guild->GuildTitle);
  const auto config = GuildModel::GuildConfig::Default();
  ASSERT_NE(config, nullptr);
  EXPECT_LE(static_cast<std::int32_t>(samples.Guild->Members.size()), config->MaxMember);
  // The guild's running adventure is played on an adventure level of its
  // own difficulty.
  const auto& adventure = samples.Guild->GuildAdventure;
  ASSERT_NE(adventure, nullptr);
  const auto* levels = GuildModel::GuildAdventureLevelInfo::GetLevels(adventure->Difficulty);
  ASSERT_NE(levels, nullptr);
  EXPECT_NE(std::find(levels->begin(), levels->end(), adventure->Level.value_or("")), levels->end())
      << adventure->Level.value_or("");
}

// Every fixed client text has a text of its own in each language; the test
// lists the keys that lack one.
// The keys of every value of `E`, as the screens build them.
template <class E>
void AddEnumKeys(std::vector<std::string>& keys) {
  for (const Vessa::EnumValueName& v : Vessa::TypeOf<E>().EnumValues())
    keys.push_back(Model::ClientTextInfo::EnumValueKey(Vessa::TypeOf<E>(), v.Value));
}

TEST(BuiltinPackTexts, EveryClientTextKeyHasATextInEachLanguage) {
  static constexpr std::string_view kKeys[] = {
#define DUDOD_KEY_NAME(K) #K,
      DUDOD_CLIENT_TEXT_KEYS(DUDOD_KEY_NAME)
#undef DUDOD_KEY_NAME
  };
  std::vector<std::string> keys;
  for (const std::string_view key : kKeys) keys.push_back("ClientText." + std::string(key));
  // The keys the screens and the interface pack name beyond the list.
  for (const char* key : {"ClientText.Msg_SetPlayerNameRefused", "ClientText.ButtonText_LogOut"}) keys.push_back(key);
  // The answers' and the battle phase's value texts the status dialogs show.
  AddEnumKeys<Model::VavoviStatusCode>(keys);
  AddEnumKeys<Model::AccountStatusCode>(keys);
  AddEnumKeys<Model::BattlePhase>(keys);
  // The words the quest steps and the cards put into their texts.
  AddEnumKeys<Model::RareValue>(keys);
  AddEnumKeys<Model::PetFoodType>(keys);
  AddEnumKeys<Model::CurrencyTypes>(keys);
  AddEnumKeys<QuestModel::GameModeConditions>(keys);
  AddEnumKeys<Model::CardProfession>(keys);
  // The skill texts of each pet of the pack, for its card.
  Vessa::DataStorage::Clear(true);
  Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / "data.lz4"), Vessa::DataConflictMode::Override);
  for (const auto& pet : Vessa::DataStorage::GetObjects<Model::PetInfo>()) {
    keys.push_back(Model::ClientTextInfo::EnumValueKey(Vessa::TypeOf<Model::AttackSkillTypes>(),
                                                       static_cast<std::int64_t>(pet->AttackSkill)));
    keys.push_back(Model::ClientTextInfo::EnumValueKey(Vessa::TypeOf<Model::DefendSkillTypes>(),
                                                       static_cast<std::int64_t>(pet->DefendSkill)));
  }

  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / (std::string(language) + ".lz4")),
                                             Vessa::DataConflictMode::Override);
    std::vector<std::string> lacking;
    for (const std::string& key : keys) {
      const std::string text = Client::ClientText::TextOf(key);
      // Without a record the client shows the full key; a text may still be
      // the key's own word ("Profile", "Boss").
      if (text.empty() || text == key) lacking.push_back(key);
    }
    std::string listed;
    for (const std::string& key : lacking) listed += " " + key;
    EXPECT_TRUE(lacking.empty()) << lacking.size() << " keys without a text:" << listed;
  }
  Vessa::DataStorage::Clear(true);
}

// The shop's asks and its advert text name what each number counts, in the
// order the shop and the advert row pass their numbers (the diamonds, then
// the shortfalls; the videos left, then the reward's place).
TEST(BuiltinPackTexts, TheShopsAsksAndAdvertTextNameWhatTheyCount) {
  using Get = std::shared_ptr<Model::ClientTextInfo> (*)();
  struct Case {
    const char* language;
    Get text;
    std::vector<Vessa::FormatArg> args;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"en_us", &Client::ClientText::GetDesc_Shop_AdsReward, {3, 2}, "Videos to watch for reward 2: 3"},
      {"zh_cn", &Client::ClientText::GetDesc_Shop_AdsReward, {3, 2}, "再看3个视频可领第2份奖励"},
      {"zh_tw", &Client::ClientText::GetDesc_Shop_AdsReward, {3, 2}, "再看3個影片可領第2份獎勵"},
      {"en_us", &Client::ClientText::GetAskDiamondReplaceGold, {65, 1625},
       "Gem cost: 65. Gold missing: 1625. Pay with gems instead?"},
      {"zh_cn", &Client::ClientText::GetAskDiamondReplaceGold, {65, 1625}, "要用65宝石补足缺少的1625金币吗？"},
      {"zh_tw", &Client::ClientText::GetAskDiamondReplaceGold, {65, 1625}, "要用65寶石補足缺少的1625金幣嗎？"},
      {"en_us", &Client::ClientText::GetAskDiamondReplaceRing, {9, 30},
       "Gem cost: 9. Rings missing: 30. Pay with gems instead?"},
      {"en_us", &Client::ClientText::GetAskDiamondReplaceGoldRing, {70, 100, 20},
       "Gem cost: 70. Gold missing: 100. Rings missing: 20. Pay with gems instead?"},
      {"zh_cn", &Client::ClientText::GetAskDiamondReplaceGoldRing, {70, 100, 20},
       "要用70宝石补足缺少的100金币和20指环吗？"},
      {"zh_tw", &Client::ClientText::GetAskDiamondReplaceGoldRing, {70, 100, 20},
       "要用70寶石補足缺少的100金幣和20指環嗎？"},
      {"en_us", &Client::ClientText::GetAskDiamondReplaceVitalityChallenge, {5, 10},
       "Gem cost: 5. Vitality missing: 10. Pay with gems instead?"},
      // The item bar asks the item's gem price the same way.
      {"en_us", &Client::ClientText::GetAskDiamondUseMaigc, {5}, "Gem cost: 5. Use this item?"},
      {"zh_cn", &Client::ClientText::GetAskDiamondUseMaigc, {5}, "要花费5宝石使用这个道具吗？"},
      {"zh_tw", &Client::ClientText::GetAskDiamondUseMaigc, {5}, "要花費5寶石使用這個道具嗎？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + c.expected);
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / (std::string(c.language) + ".lz4")),
                                             Vessa::DataConflictMode::Override);
    const auto info = c.text();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetTextFormat(c.args), c.expected);
  }
  Vessa::DataStorage::Clear(true);
}

// The quest pages' words: each quest's name and each of its steps reads in
// each language (a step's kind keeps its text under its registration key).
TEST(BuiltinPackTexts, EveryQuestAndEveryStepHasItsTextInEachLanguage) {
  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / "data.lz4"), Vessa::DataConflictMode::Override);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / (std::string(language) + ".lz4")),
                                             Vessa::DataConflictMode::Override);
    std::size_t quests = 0;
    for (const auto& quest : Vessa::DataStorage::GetObjects<QuestModel::QuestInfo>()) {
      ++quests;
      const std::string name = quest->GetQuestName();
      EXPECT_FALSE(name.empty() || name == quest->Text.value_or("")) << quest->Text.value_or("");
      for (const auto& item : quest->Items)
        for (const auto& condition : item->ServerConditions) {
          ASSERT_NE(condition, nullptr);
          EXPECT_FALSE(condition->GetText(item->ValueMax).empty()) << name << ": a step without its text";
        }
    }
    EXPECT_GT(quests, 0u);
  }
  Vessa::DataStorage::Clear(true);
}

// The records the screens name by their own key (the chest window's
// hotpot, the site's title and keeper, an inventory tile's tip, a card's
// pet) have their names in each language, never the "miss-text:" marker.
TEST(BuiltinPackTexts, EveryRecordTheScreensNameHasItsTextInEachLanguage) {
  for (const char* language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / "data.lz4"), Vessa::DataConflictMode::Override);
    Vessa::DataStorage::CurrentLayer()->Load(Decoded(kBuiltinPack / (std::string(language) + ".lz4")),
                                             Vessa::DataConflictMode::Override);
    std::vector<std::string> lacking;
    std::size_t named = 0;
    const auto check = [&](const auto& records) {
      for (const auto& record : records) {
        ++named;
        const std::string text = Client::TextHelper::GetText(record);
        if (text.empty() || text.starts_with("miss-text")) lacking.push_back(text);
      }
    };
    check(Vessa::DataStorage::GetObjects<Model::HotpotInfo>());
    check(Vessa::DataStorage::GetObjects<QuestModel::SiteInfo>());
    check(Vessa::DataStorage::GetObjects<Model::InventoryItemInfo>());
    check(Vessa::DataStorage::GetObjects<Model::PetInfo>());
    // A level's unlock condition says what it asks in the condition window.
    Model::InstallPetConfigReaders();
    for (const auto& info : Vessa::DataStorage::GetObjects<Model::LevelConditionInfo>()) {
      if (!info->HasCondition()) continue;
      ++named;
      const std::string text = info->Condition->GetTextDescription("2");
      if (text.empty() || text.find("miss-text") != std::string::npos || text.find('2') == std::string::npos)
        lacking.push_back("condition: " + text);
    }
    std::string listed;
    for (const std::string& text : lacking) listed += " " + text;
    EXPECT_TRUE(lacking.empty()) << lacking.size() << " records without a name:" << listed;
    EXPECT_GT(named, 0u);
  }
  Vessa::DataStorage::Clear(true);
}

// No traditional text holds a simplified-only character (a character OpenCC
// turns into another and never keeps as it is, listed beside the pack): such
// a text is half converted. A character both scripts write alike (吃, 台)
// or the Taiwan form of one (灶) is not listed.
TEST(BuiltinPackTexts, TheTraditionalTableHoldsNoSimplifiedOnlyCharacter) {
  std::set<std::string> simplifiedOnly;
  {
    std::ifstream in(kBuiltinPack / "simplified_only.txt", std::ios::binary);
    ASSERT_TRUE(in) << "the list of simplified-only characters is missing";
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("#")) continue;
      for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        simplifiedOnly.insert(line.substr(i, n));
        i += n;
      }
    }
  }
  ASSERT_GT(simplifiedOnly.size(), 1000u) << "the list of simplified-only characters is cut short";
  for (const char* passes : {"吃", "灶", "台"}) EXPECT_EQ(simplifiedOnly.count(passes), 0u) << passes;
  EXPECT_EQ(simplifiedOnly.count("钟"), 1u);

  simdjson::dom::parser parser;
  const std::string text = ReadPackFile(kBuiltinPack / "zh_tw.json");
  element doc;
  ASSERT_EQ(parser.parse(text).get(doc), simdjson::SUCCESS);
  std::vector<std::string> wrong;
  const simdjson::dom::array tables = doc["DataCollection"].get_array().value();
  for (const auto table : tables) {
    const simdjson::dom::array rows = table["Data"].get_array().value();
    for (const auto row : rows) {
      const simdjson::dom::array parts = row["Component"].get_array().value();
      const std::string_view key = row["Key"].get_string().value();
      for (const auto part : parts)
        for (const char* field : {"Text", "Description", "Brief"}) {
          std::string_view value;
          if (part[field].get(value) != simdjson::SUCCESS) continue;
          // Words whose characters are each fine but whose traditional
          // form is another (一隻 a pet, 本週 this week, 防禦 defence …).
          for (const std::string_view word : {"一只", "本周", "每周", "防御", "制造", "占用", "布置", "復制", "串簽", "簽子"})
            if (value.find(word) != std::string_view::npos)
              wrong.push_back(std::string(key) + ": " + std::string(value) + " (" + std::string(word) + ")");
          for (std::size_t i = 0; i < value.size();) {
            const auto lead = static_cast<unsigned char>(value[i]);
            const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (simplifiedOnly.count(std::string(value.substr(i, n))) != 0) {
              wrong.push_back(std::string(key) + ": " + std::string(value));
              break;
            }
            i += n;
          }
        }
    }
  }
  std::string listed;
  for (const std::string& w : wrong) listed += "\n  " + w;
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " traditional texts with a simplified-only character or word:"
                             << listed;
}

// The traditional table is the simplified one written in traditional
// characters: the same keys in the same order, its own language name, and
// a text that differs only where a character was mapped.
TEST(BuiltinPackTexts, TheTraditionalTableHasTheSimplifiedTablesKeys) {
  const auto keysAndTexts = [](const char* language) {
    std::vector<std::pair<std::string, std::string>> out;
    simdjson::dom::parser parser;
    const std::string text = ReadPackFile(kBuiltinPack / (std::string(language) + ".json"));
    element doc;
    EXPECT_EQ(parser.parse(text).get(doc), simdjson::SUCCESS);
    const simdjson::dom::array tables = doc["DataCollection"].get_array().value();
    for (const auto t : tables) {
      const simdjson::dom::array rows = t["Data"].get_array().value();
      for (const auto r : rows) {
        const simdjson::dom::array parts = r["Component"].get_array().value();
        std::string_view value;
        for (const auto c : parts)
          if (c["Text"].get(value) != simdjson::SUCCESS) value = {};
        out.emplace_back(std::string(r["Key"].get_string().value()), std::string(value));
      }
    }
    return out;
  };
  const auto simplified = keysAndTexts("zh_cn");
  const auto traditional = keysAndTexts("zh_tw");
  ASSERT_EQ(simplified.size(), traditional.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < simplified.size(); ++i) {
    ASSERT_EQ(simplified[i].first, traditional[i].first) << i;
    if (simplified[i].second != traditional[i].second) ++changed;
  }
  EXPECT_GT(changed, simplified.size() / 2) << "most texts hold a simplified character";
  for (const auto& [key, value] : traditional)
    if (key == "ClientText.LanguageName") {
      EXPECT_EQ(value, "繁體中文");
    }
}

}  // namespace
}  // namespace Vavovi
