// The sample pets (data/rules/PetSamples.json), loaded into the data store
// as the client loads its data: a pet for every skill kind of both sides,
// each rarity, a weapon pet, a potion pet and a pet for each after-cast
// ability, with level curves the cases read.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/data/data_storage.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game {
namespace {

using Model::AttackAbilities;
using Model::DefendAbilities;
using Model::PlayerSides;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SamplePetsTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Model::AddPetsModelTypes();
    Model::ModelFormatter();
  }
  void SetUp() override {
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::Load(ReadText(std::filesystem::path(DUDOD_BOARD_SAMPLE).parent_path() / "PetSamples.json"),
                             Vessa::DataConflictMode::Override);
    for (const std::string& key : Vessa::DataStorage::GetKeys<Model::PetInfo>()) keys.push_back(key);
  }
  void TearDown() override { Vessa::DataStorage::Clear(true); }

  static std::shared_ptr<Model::PlayerPetItem> Card(const std::string& key, std::int32_t level) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = level;
    return item;
  }
  static std::shared_ptr<Model::PetInfo> Info(const std::string& key) {
    return Vessa::DataStorage::GetObject<Model::PetInfo>(key);
  }

  std::vector<std::string> keys;
};

// Every value of a side's kind list: the values with a class have a sample
// pet whose card builds exactly that class; no sample card builds a skill
// for a value without one.
TEST_F(SamplePetsTest, EveryKindOfBothSidesHasAPetThatBuildsItsClass) {
  ASSERT_FALSE(keys.empty());
  struct Side {
    PlayerSides side;
    std::span<const SkillKindRow> rows;
  };
  for (const Side& s : {Side{PlayerSides::MySide, SkillManager::AttackKinds()},
                        Side{PlayerSides::DefenderSide, SkillManager::DefendKinds()}}) {
    const bool my = s.side == PlayerSides::MySide;
    for (const SkillKindRow& row : s.rows) {
      SCOPED_TRACE((my ? "attack " : "defend ") + std::to_string(row.Value) + " " + std::string(row.Class));
      const std::shared_ptr<DudodSkill> reference =
          my ? SkillManager::CreateSkill(static_cast<Model::AttackSkillTypes>(row.Value))
             : SkillManager::CreateSkill(static_cast<Model::DefendSkillTypes>(row.Value));
      std::int32_t pets = 0;
      for (const std::string& key : keys) {
        const auto info = Info(key);
        ASSERT_NE(info, nullptr) << key;
        const std::int32_t kind =
            my ? static_cast<std::int32_t>(info->AttackSkill) : static_cast<std::int32_t>(info->DefendSkill);
        if (kind != row.Value) continue;
        ++pets;
        const auto built = SkillManager::CreateSkill(s.side, Card(key, 1));
        if (row.Class.empty()) {
          EXPECT_EQ(built, nullptr) << key;
          continue;
        }
        ASSERT_NE(built, nullptr) << key;
        ASSERT_NE(reference, nullptr);
        const DudodSkill& builtSkill = *built;
        const DudodSkill& referenceSkill = *reference;
        EXPECT_EQ(typeid(builtSkill), typeid(referenceSkill)) << key;
      }
      if (!row.Class.empty()) {
        EXPECT_GE(pets, 1);
      }
    }
  }
}

// The energy, value and power a card of each level gives, and the skill's
// value and power built from it. Each kind pet's curve raises the value at
// level 2 and lowers the energy at level 3.
TEST_F(SamplePetsTest, LevelCurvesGiveTheNumbersOfEachLevel) {
  struct Row {
    const char* key;
    PlayerSides side;
    std::int32_t level, energy, value, power;
  };
  const Row rows[] = {
      {"Pet_Kind05", PlayerSides::MySide, 1, 6, 3, 2},       {"Pet_Kind05", PlayerSides::MySide, 2, 6, 4, 2},
      {"Pet_Kind05", PlayerSides::MySide, 3, 5, 4, 2},       {"Pet_Kind05", PlayerSides::MySide, 9, 5, 4, 2},
      {"Pet_Kind33", PlayerSides::MySide, 1, 4, 3, 2},       {"Pet_Kind05", PlayerSides::DefenderSide, 1, 6, 2, 1},
      {"Pet_Kind05", PlayerSides::DefenderSide, 2, 6, 3, 1}, {"Pet_Kind05", PlayerSides::DefenderSide, 3, 5, 3, 1},
      {"Pet_Kind30", PlayerSides::DefenderSide, 1, 5, 2, 1}, {"Pet_Potion", PlayerSides::MySide, 1, 3, 6, 1},
      {"Pet_Weapon", PlayerSides::DefenderSide, 2, 5, 2, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.key) + " level " + std::to_string(r.level));
    const auto card = Card(r.key, r.level);
    EXPECT_EQ(card->GetSkillEnergy(r.side, 0), r.energy);
    EXPECT_EQ(card->GetSkillValue(r.side, 0), r.value);
    EXPECT_EQ(card->GetSkillPower(r.side, 0), r.power);
    const auto skill = SkillManager::CreateSkill(r.side, card);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->SkillValue, r.value);
    EXPECT_EQ(skill->SkillPower, r.power);
  }
}

TEST_F(SamplePetsTest, EachRarityAWeaponAndAPotionAreSampled) {
  std::map<Model::RareValue, std::int32_t> rarities;
  std::vector<std::string> weapons, potions;
  for (const std::string& key : keys) {
    const auto info = Info(key);
    ++rarities[info->Rare];
    if (Card(key, 1)->GetIsStick()) weapons.push_back(key);
    if (info->Features && info->Features->IsPotion) potions.push_back(key);
  }
  for (auto rare : {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic, Model::RareValue::Legend})
    EXPECT_GT(rarities[rare], 0) << static_cast<int>(rare);
  // The second strikes twice as the defender's weapon, with extra stick power.
  ASSERT_EQ(weapons, (std::vector<std::string>{"Pet_Weapon", "Pet_WeaponWithPower"}));
  EXPECT_EQ(Info("Pet_Weapon")->AttackSkill, Model::AttackSkillTypes::CreateWeapon);
  EXPECT_EQ(Info("Pet_Weapon")->GetPetAsStickObject()->StickLength, 8);
  // The weapon's buff lasts (it is the card's buff duration that makes a weapon buff).
  EXPECT_EQ(Card("Pet_Weapon", 1)->GetBuffDuration(PlayerSides::MySide, 0), 3);
  ASSERT_EQ(potions, std::vector<std::string>{"Pet_Potion"});
  EXPECT_EQ(Info("Pet_Potion")->AttackSkill, Model::AttackSkillTypes::Heal);
  EXPECT_GT(Card("Pet_Potion", 1)->GetBuffDuration(PlayerSides::MySide, 0), 0);
}

// The after-cast abilities the pet list reads after a cast, each from its
// own curve: level 1 the first entry, level 3 the third, beyond it the last.
TEST_F(SamplePetsTest, AfterCastPetsCarryTheirAbilityCurves) {
  struct Row {
    const char* key;
    AttackAbilities attack;
    DefendAbilities defend;  // None: the pet has no defender ability
    std::array<float, 4> values;  // levels 1, 2, 3, 7
  };
  const Row rows[] = {
      {"Pet_AfterShield", AttackAbilities::SkillCastCreateShield, DefendAbilities::SkillCastCreateShield, {3, 5, 8, 8}},
      {"Pet_AfterClearStick", AttackAbilities::SkillCastClearStick, DefendAbilities::None, {1, 1, 1, 1}},
      {"Pet_AfterAssault", AttackAbilities::SkillCastAttack, DefendAbilities::SkillCastAttack, {1, 1, 1, 1}},
      {"Pet_AfterFillCardAll", AttackAbilities::SkillCastFillCardAll, DefendAbilities::SkillCastFillCardAll,
       {1, 1, 1, 1}},
      {"Pet_AfterFillCardByCost", AttackAbilities::SkillCastFillCardAllByCost,
       DefendAbilities::SkillCastFillCardAllByCost, {4, 5, 6, 6}},
      {"Pet_AfterFillCard1", AttackAbilities::SkillCastFillCard1, DefendAbilities::SkillCastFillCard1, {1, 1, 1, 1}},
      {"Pet_AfterEnergyBall", AttackAbilities::SkillCastFillEnergyBall, DefendAbilities::SkillCastFillEnergyBall,
       {2, 3, 4, 4}},
      {"Pet_AfterTouchTwice", AttackAbilities::StickAttackTwice, DefendAbilities::None, {1, 1, 1, 1}},
  };
  const std::int32_t levels[] = {1, 2, 3, 7};
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(std::string(r.key) + " level " + std::to_string(levels[i]));
      const auto card = Card(r.key, levels[i]);
      EXPECT_TRUE(card->HasPetAbility(r.attack));
      EXPECT_EQ(card->GetAbilityValue(r.attack).value_or(-1), r.values[i]);
      if (r.defend == DefendAbilities::None) {
        EXPECT_TRUE(Info(r.key)->DefendAbilities.empty());
        continue;
      }
      EXPECT_TRUE(card->HasPetAbility(r.defend));
      EXPECT_EQ(card->GetAbilityValue(r.defend).value_or(-1), r.values[i]);
    }
    // Each after-cast pet has a skill to cast on my side.
    EXPECT_NE(SkillManager::CreateSkill(PlayerSides::MySide, Card(r.key, 1)), nullptr) << r.key;
  }
}

}  // namespace
}  // namespace Vavovi::Game
