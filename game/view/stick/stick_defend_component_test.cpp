// The defender's stick on a headless battle: the strike's frames, the
// slots it damages and in which order, the extra power of a turn's first
// strike, strikes on the steps, and sticks that never strike.
#include "game/view/stick/stick_defend_component.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/indexed_image.h"
#include "game/board/game_play_ability.h"
#include "game/board/game_plays.h"
#include "game/skills/buff_test_support.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/pets/pets_test_support.h"
#include "model/config/effect_config.h"
#include "model/config/game_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "testing/board/attacks_doubles.h"

namespace Vavovi::Game::Testing {
namespace {

class StickDefendTest : public PetViewTest {
protected:
  void SetUp() override {
    PetViewTest::SetUp();
    buffLog = std::make_shared<CallLog>();
    buffs = std::make_shared<FakeBuffHost>(buffLog);
    battle->Board->BuffHost = buffs;
    Engine::SceneObject* obj = world->CreateObject("StickDefend", host->board);
    obj->GetTransform().SetLocalPosition({0, 4, -2});
    stick = obj->AddComponent<StickDefendComponent>();
    stick->Board = host;
    stick->Shape = obj->AddComponent<StickDefendComponent::IndexedImage>()->GetRefAs<StickDefendComponent::IndexedImage>();
    stick->TargetXBuff = 3;
    stick->TargetXStep = 6;
    stick->ReadyTargetY = 8;
    stick->TargetY = -1;
    Frames(1);
  }
  void TearDown() override {
    battle->Board->BuffHost = nullptr;
    if (auto ability = GamePlays::Ability()) ability->Defend_AdditionalStickAttackPower = 0;
    PetViewTest::TearDown();
  }
  // A weapon card of attack `attack` whose stick hits `siblings` extra slots.
  std::shared_ptr<Model::PlayerPetItem> Weapon(std::int32_t attack, std::int32_t siblings) {
    auto item = pets.Pet(BuffFixtureBase::PetTraits("W" + std::to_string(++made)).WithAttack(attack).WithWeapon(true));
    auto info = item->GetPetObject();
    info->DefendBuff = Model::DefendAbilities::StickAttackSibling;
    info->DefendUpgrades = std::make_shared<Model::SkillUpgradeInfo>();
    info->DefendUpgrades->SkillValue = siblings;
    pets.Sticks.back()->ImageIndex = 6;
    return item;
  }
  void AddBuff(const std::string& name, bool weapon, std::int32_t hp = 100) {
    auto buff = std::make_shared<FakeBuff>(buffLog, name, Model::PlayerSides::MySide);
    buff->Weapon = weapon;
    buff->HpValue = hp;
    buffs->Mine->Row.push_back(buff);
  }
  std::vector<std::string> Hits() const {
    std::vector<std::string> out;
    for (const auto& c : buffLog->Calls)
      if (c.rfind("HandleBuffDamage", 0) == 0) out.push_back(c);
    return out;
  }
  float Y() const { return stick->GetTransform().LocalPosition().y; }

  BuffFixtureBase pets;
  int made = 0;
  std::shared_ptr<CallLog> buffLog;
  std::shared_ptr<FakeBuffHost> buffs;
  StickDefendComponent* stick = nullptr;
};

TEST_F(StickDefendTest, OneStrikeWindsUpThrustsHitsTheSlotsFromTheFarOneAndComesBack) {
  AddBuff("B0", false);
  AddBuff("B1", false);
  AddBuff("B2", false);
  stick->SetupStick(Weapon(3, 2));
  ASSERT_TRUE(stick->CanAttack());
  EXPECT_EQ(stick->AttackSiblingCount(), 2);
  EXPECT_EQ(stick->Shape.Get()->currentSprite, 6);
  stick->DoAttack();
  EXPECT_FLOAT_EQ(stick->GetTransform().LocalPosition().x, 3);
  EXPECT_FLOAT_EQ(Y(), 4) << "the strike starts at the resting height";
  Frames(18);
  EXPECT_FLOAT_EQ(Y(), 8) << "wound up at 0.3 s";
  Frames(17);
  EXPECT_TRUE(Hits().empty()) << "no damage before 0.6 s";
  Frames(1);
  const std::vector<std::string> hits = Hits();
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NE(hits[0].find("B2"), std::string::npos);
  EXPECT_NE(hits[1].find("B1"), std::string::npos);
  EXPECT_NE(hits[2].find("B0"), std::string::npos);
  for (const auto& h : hits) EXPECT_NE(h.find(",3,"), std::string::npos) << h;
  EXPECT_FLOAT_EQ(Y(), -1);
  ASSERT_FALSE(host->Log.empty());
  EXPECT_EQ(host->Log.back(), "StartBatch " + std::string(EffectActorKeys::GetStickTouch(3)));
  Frames(18);
  EXPECT_FLOAT_EQ(Y(), 4) << "back at rest at 0.9 s";
  EXPECT_FLOAT_EQ(stick->GetTransform().LocalPosition().x, 3) << "the stick stays at the strike's x";
  EXPECT_FLOAT_EQ(stick->GetTransform().LocalPosition().z, -2);
}

TEST_F(StickDefendTest, TheExtraPowerGoesIntoTheFirstStrikeOfEachTurnOnly) {
  AddBuff("B0", false);
  stick->SetupStick(Weapon(3, 0));
  struct Case {
    bool newTurn;
    const char* power;
  };
  for (const Case c : {Case{false, ",5,"}, Case{false, ",3,"}, Case{true, ",5,"}}) {
    SCOPED_TRACE(c.power);
    if (c.newTurn) stick->HandleNewTurn();
    buffLog->Clear();
    // The board recomputes its abilities after a hit; the defender's
    // buff that gives the extra power would keep it at 2.
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 2;
    stick->DoAttack();
    Frames(60);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NE(hits[0].find(c.power), std::string::npos) << hits[0];
  }
}

TEST_F(StickDefendTest, WithOnlyWeaponsOnMySideTheStrikeGoesToTheSteps) {
  AddBuff("MyWeapon", true);
  stick->SetupStick(Weapon(2, 1));
  stick->DoAttack();
  Frames(35);
  EXPECT_EQ(Count("event StepAttacked"), 0u);
  Frames(1);
  EXPECT_EQ(Count("event StepAttacked"), 1u);
  EXPECT_TRUE(Hits().empty());
  EXPECT_FLOAT_EQ(stick->GetTransform().LocalPosition().x, 6);
}

TEST_F(StickDefendTest, NoCardKeepsThePictureWithPowerZeroAndAStickOfNoneNeverStrikes) {
  AddBuff("B0", false);
  stick->SetupStick(Weapon(3, 0));
  stick->SetupStick(nullptr);
  EXPECT_EQ(stick->Shape.Get()->currentSprite, 6) << "the picture stays";
  EXPECT_EQ(stick->AttackPower(), 0);
  EXPECT_TRUE(stick->HasEquipedStick());
  stick->DoAttack();
  Frames(40);
  const auto hits = Hits();
  ASSERT_EQ(hits.size(), 1u) << "it still strikes";
  EXPECT_NE(hits[0].find(",0,"), std::string::npos) << hits[0];

  // A card whose pet is no stick gets the default stick, which never
  // strikes; without a default stick in the configuration nothing is
  // equipped at all.
  buffLog->Clear();
  stick->SetupStick(pets.Pet(BuffFixtureBase::PetTraits("Plain")));
  EXPECT_FALSE(stick->HasEquipedStick());
  EXPECT_FALSE(stick->CanAttack());
  EXPECT_EQ(stick->Shape.Get()->currentSprite, 6) << "nothing equipped: the picture is unchanged";
  stick->DoAttack();
  Frames(60);
  EXPECT_TRUE(Hits().empty());
}

// The wind-up eases out quintically and the thrust is linear: halfway
// through each (9 of its 18 frames), the wind-up from 4 to 8 is at
// 4 + 4 (1 - 0.5^5) = 7.875 and the thrust from 8 to -1 at 3.5.
TEST_F(StickDefendTest, TheWindUpEasesOutQuinticallyAndTheThrustIsLinear) {
  AddBuff("B0", false);
  stick->SetupStick(Weapon(3, 0));
  stick->DoAttack();
  Frames(9);
  EXPECT_NEAR(Y(), 7.875f, 1e-3f);
  Frames(9);
  EXPECT_FLOAT_EQ(Y(), 8);
  Frames(9);
  EXPECT_NEAR(Y(), 3.5f, 1e-3f);
}

// The board's abilities are worked out again once a strike has damaged a
// slot, and only then (the row's buffs give no extra power, so the
// recomputed value is 0).
TEST_F(StickDefendTest, AStrikeThatDamagesWorksTheAbilitiesOutAgain) {
  struct Case {
    const char* name;
    std::int32_t hp;
    std::int32_t after;
  };
  for (const Case c : {Case{"a slot damaged", 100, 0}, Case{"no slot with Hp left", 0, 9}}) {
    SCOPED_TRACE(c.name);
    buffs->Mine->Row.clear();
    AddBuff("B0", false, c.hp);
    stick->SetupStick(Weapon(3, 0));
    stick->DoAttack();
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 9;
    Frames(60);
    EXPECT_EQ(GamePlays::Ability()->Defend_AdditionalStickAttackPower, c.after);
  }
}

// The extra power's counter flies from the defender's side in the first
// strike of a turn only, beside the power it adds.
TEST_F(StickDefendTest, TheExtraPowersCounterFliesInTheFirstStrikeOnly) {
  AddBuff("B0", false);
  stick->SetupStick(Weapon(3, 0));
  // The counter's effect comes from the client's effect table; the card is
  // read at set-up, so the table may take the model's place from here on.
  // A table found once stays the default, so one found before is used.
  Model::Testing::FakeModelData data;
  auto effects = Model::ClientEffectConfig::Default();
  if (!effects) {
    data.Add("effects", std::make_shared<Model::ClientEffectConfig>());
    effects = Model::ClientEffectConfig::Default();
  }
  ASSERT_NE(effects, nullptr);
  const auto kept = effects->PopFoodEachStep;
  effects->PopFoodEachStep = std::string("Actor.Counter");
  const auto projectiles = [&] {
    return std::count_if(host->Log.begin(), host->Log.end(),
                         [](const std::string& e) { return e.rfind("Projectile", 0) == 0; });
  };
  std::vector<std::ptrdiff_t> flown;
  for (int strike = 0; strike < 3; ++strike) {
    if (strike == 2) stick->HandleNewTurn();
    GamePlays::Ability()->Defend_AdditionalStickAttackPower = 2;
    const auto before = projectiles();
    stick->DoAttack();
    flown.push_back(projectiles() - before);
    Frames(60);
  }
  EXPECT_EQ(flown, (std::vector<std::ptrdiff_t>{1, 0, 1}));
  EXPECT_EQ(std::count(host->Log.begin(), host->Log.end(), "Projectile Actor.Counter"), 2);
  effects->PopFoodEachStep = kept;
}

// With a default stick in the configuration, a stick of no card shows the
// default's picture and never strikes, even with buffs to hit.
TEST_F(StickDefendTest, AConfiguredDefaultStickShowsItsPictureAndNeverStrikes) {
  AddBuff("B0", false);
  // The configuration found once stays the default, so one found before
  // is used; the stick is looked up by key where the component starts.
  Model::Testing::FakeModelData data;
  auto fallback = std::make_shared<Model::StickInfo>();
  fallback->ImageIndex = 11;
  data.Add("DefaultStick", fallback);
  auto config = Model::DudodGameConfig::Default();
  if (!config) {
    data.Add("config", std::make_shared<Model::DudodGameConfig>());
    config = Model::DudodGameConfig::Default();
  }
  ASSERT_NE(config, nullptr);
  const auto kept = config->DefaultStick;
  config->DefaultStick = std::string("DefaultStick");

  Engine::SceneObject* obj = world->CreateObject("StickDefendWithDefault", host->board);
  auto* withDefault = obj->AddComponent<StickDefendComponent>();
  withDefault->Board = host;
  withDefault->Shape =
      obj->AddComponent<StickDefendComponent::IndexedImage>()->GetRefAs<StickDefendComponent::IndexedImage>();
  withDefault->TargetY = -1;
  Frames(1);
  ASSERT_EQ(withDefault->Info(), fallback);
  withDefault->SetupStick(nullptr);
  EXPECT_EQ(withDefault->Shape.Get()->currentSprite, 11);
  EXPECT_FALSE(withDefault->HasEquipedStick());
  EXPECT_EQ(withDefault->AttackPower(), 0);
  GamePlays::Ability()->Defend_AdditionalStickAttackPower = 2;
  withDefault->DoAttack();
  Frames(60);
  EXPECT_TRUE(Hits().empty()) << "not even the extra power strikes";
  EXPECT_EQ(Count("event StepAttacked"), 0u);
  config->DefaultStick = kept;
}

// A strike on my steps takes the card's shield rate: with 10 shield points a
// strike of 3 at the card's rate 2 takes 6 of them, at the rate of a card
// without one (1) it takes 3.
TEST_F(StickDefendTest, AStepStrikeTakesTheCardsShieldRate) {
  AddBuff("MyWeapon", true);
  struct Case {
    std::int32_t rate;
    std::int32_t shieldLeft;
  };
  for (const Case c : {Case{2, 4}, Case{0, 7}}) {
    SCOPED_TRACE(c.rate);
    auto item = Weapon(3, 0);
    auto info = item->GetPetObject();
    info->DefendBuff = Model::DefendAbilities::ShieldAttackRate;
    info->DefendUpgrades->SkillValue = c.rate;
    stick->SetupStick(item);
    battle->Board->StepShield = 10;
    const std::int32_t damaged = battle->Board->StatsLevel.StepDamaged;
    stick->DoAttack();
    Frames(40);
    EXPECT_EQ(battle->Board->StepShield, c.shieldLeft);
    EXPECT_EQ(battle->Board->StatsLevel.StepDamaged - damaged, 10 - c.shieldLeft);
  }
}

// The stick's own sibling ability reads a value curve, and the count of
// extra slots is that value truncated: 1.7 hits one slot beside slot 0.
TEST_F(StickDefendTest, TheSiblingValueIsTruncatedSo1Point7HitsOneExtraSlot) {
  struct Case {
    float value;
    std::int32_t siblings;
    std::vector<std::string> order;
  };
  for (const Case& c : {Case{1.7f, 1, {"B1", "B0"}}, Case{0.9f, 0, {"B0"}}}) {
    SCOPED_TRACE(c.value);
    buffs->Mine->Row.clear();
    buffLog->Clear();
    AddBuff("B0", false);
    AddBuff("B1", false);
    AddBuff("B2", false);
    // Records of its own: the curve is looked up where the card is set up.
    Model::Testing::FakeModelData siblingData;
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    curve->LevelUps.assign(8, c.value);  // any start index of the rarity reads the value
    siblingData.Add("SiblingCurve", curve);
    auto ability = std::make_shared<Model::DefendAbilityInfo>();
    ability->Ability = Model::DefendAbilities::StickAttackSibling;
    ability->LevelUps = std::string("SiblingCurve");
    auto stickInfo = std::make_shared<Model::StickInfo>();
    stickInfo->ImageIndex = 5;
    stickInfo->DefendAbilities.push_back(ability);
    siblingData.Add("SiblingStick", stickInfo);
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Enabled = true;
    pet->AttackUpgrades = std::make_shared<Model::SkillUpgradeInfo>();
    pet->AttackUpgrades->Attack = 3;
    pet->PetAsStick = std::string("SiblingStick");
    siblingData.Add("SiblingPet", pet);
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = std::string("SiblingPet");
    item->Level = 1;
    ASSERT_EQ(item->GetBuffValue(Model::DefendAbilities::StickAttackSibling), std::optional<float>(c.value));

    stick->SetupStick(item);
    EXPECT_EQ(stick->AttackSiblingCount(), c.siblings);
    stick->DoAttack();
    Frames(60);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), c.order.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
      EXPECT_NE(hits[i].find(c.order[i]), std::string::npos) << hits[i];
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
