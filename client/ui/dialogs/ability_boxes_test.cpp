#include "client/ui/dialogs/ability_boxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Model::RareValue;
using Model::SkillIcons;

bool AbilityBoxActive(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }

// A Normal pet with a three-row table (two cards per level) and a box.
class AbilityBoxTest : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Table(RareValue::Normal, {{2, 100, 0, 10}, {2, 200, 0, 20}, {2, 300, 0, 30}});
    info = Pet("Pet_Box");
    box = MakeBox(nullptr, "Box");
    world->Step(0.02);
  }
  std::string Description() const { return box->AbilityDescriptionText.Get()->GetText(); }
  bool AdditionalShown() const { return AbilityBoxActive(box->AdditionalLevelUpText.Get()); }
  std::string Additional() const { return box->AdditionalLevelUpText.Get()->GetText(); }
  bool ArrowShown() const { return AbilityBoxActive(box->LevelUpArrow.Get()); }
  int IconIndex() const { return box->AbilityIcon.Get()->currentSprite; }
  Engine::Color Background() const { return box->GetComponent<Engine::Image>()->GetColor(); }
  Engine::Color DescriptionColour() const { return box->AbilityDescriptionText.Get()->GetColor(); }

  std::shared_ptr<Model::PetInfo> info;
  AdditionBoxComponent* box = nullptr;
};

TEST_F(AbilityBoxTest, AResetClearsEveryPartOfTheFilledDimmedLook) {
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  box->AttackAbilityDisplay(Card("Pet_Box", 1, 5), 0);
  box->WeakenDislay();
  ASSERT_TRUE(ArrowShown());
  ASSERT_TRUE(AbilityBoxActive(box->AbilityIcon.Get()));
  box->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>()->SetEnabled(true);

  box->ResetDisplay();
  EXPECT_EQ(Description(), "");
  EXPECT_EQ(Additional(), "");
  EXPECT_FALSE(AdditionalShown());
  EXPECT_FALSE(AbilityBoxActive(box->AbilityLevelUpText.Get()));
  EXPECT_FALSE(AbilityBoxActive(box->AbilityIcon.Get()));
  EXPECT_FALSE(AbilityBoxActive(box->CustomIcon.Get()));
  EXPECT_FALSE(ArrowShown());
  EXPECT_FALSE(box->LevelUpLook());
  EXPECT_EQ(box->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()->currentSprite, 0);
  EXPECT_FALSE(box->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>()->Enabled());
  EXPECT_EQ(Background(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(DescriptionColour(), (Engine::Color{0, 0, 0, 1}));
}

TEST(AbilityBoxGrowth, ShowsWholeUnitsOfAPositiveGrowthOnly) {
  struct Case {
    std::optional<float> now, next;
    std::optional<std::string> text;
  };
  const Case cases[] = {{1.0f, 3.4f, "+2"},  {1.0f, 3.6f, "+3"},       {2.0f, 2.0f, std::nullopt},
                        {3.0f, 1.0f, std::nullopt}, {std::nullopt, 2.0f, std::nullopt}, {1.0f, std::nullopt, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(AdditionBoxComponent::ValueGrowth(c.now, c.next), c.text)
        << c.now.value_or(-1) << " -> " << c.next.value_or(-1);
}

// The value preview of both ability kinds: only while the card can level up.
struct AbilityPreviewCase {
  const char* name;
  bool defendKind;
  std::vector<float> curve;  // empty: the entry names no curve
  std::int32_t level, count;
  const char* preview;  // null: none, no arrow
};

class AbilityPreviewCases : public AbilityBoxTest, public ::testing::WithParamInterface<AbilityPreviewCase> {};

TEST_P(AbilityPreviewCases, ShowTheGainAndTheArrowOnlyForAGrowingValueOfACardThatCanLevelUp) {
  const auto& c = GetParam();
  const char* curve = nullptr;
  if (!c.curve.empty()) {
    Curve("Curve_Case", c.curve);
    curve = "Curve_Case";
  }
  if (c.defendKind) info->DefendAbilities = {DefendAbility(Model::DefendAbilities{}, curve, SkillIcons::Shield)};
  else info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, curve, SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", c.level, c.count);
  if (c.defendKind) box->DefendAblityDisplay(card, 0);
  else box->AttackAbilityDisplay(card, 0);

  EXPECT_TRUE(AbilityBoxActive(box->AbilityIcon.Get()));
  EXPECT_EQ(IconIndex(), static_cast<int>(c.defendKind ? SkillIcons::Shield : SkillIcons::Bomb));
  EXPECT_EQ(AdditionalShown(), c.preview != nullptr);
  EXPECT_EQ(ArrowShown(), c.preview != nullptr);
  EXPECT_EQ(box->LevelUpLook(), c.preview != nullptr);
  if (c.preview) {
    EXPECT_EQ(Additional(), c.preview);
  }
}

const AbilityPreviewCase kAbilityPreviewCases[] = {
    {"AttackGrowthOfTwoPointFourShowsPlusTwo", false, {1, 3.4f, 6}, 1, 2, "+2"},
    {"DefendGrowthReadsTheSameCurve", true, {1, 3.4f, 6}, 1, 2, "+2"},
    {"NoCurveShowsNoPreview", false, {}, 1, 2, nullptr},
    {"AFlatCurveShowsNoPlus", false, {4, 4, 4}, 1, 2, nullptr},
    {"TooFewCardsShowNoPreview", false, {1, 3.4f, 6}, 1, 1, nullptr},
    {"AtTheMaximumLevelNoPreview", true, {1, 2, 3, 4}, 3, 9, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Table, AbilityPreviewCases, ::testing::ValuesIn(kAbilityPreviewCases),
                         [](const ::testing::TestParamInfo<AbilityPreviewCase>& i) { return std::string(i.param.name); });

TEST_F(AbilityBoxTest, GroupAttackDescribesOneMoreAndPreviewsTheNextLevelsGain) {
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  table->Items = {Model::SkillUpgradeTypes::None, Model::SkillUpgradeTypes::GroupAttack, Model::SkillUpgradeTypes::None};
  info->Upgrades = table;
  const auto card = Card("Pet_Box", 1, 2);
  ASSERT_EQ(card->GetGroupAttack(0), 0);
  ASSERT_EQ(card->GetGroupAttack(1), 1);

  box->GroupAttackDisplay(card);
  EXPECT_EQ(Description(), "Hits 1 pieces");
  EXPECT_EQ(IconIndex(), static_cast<int>(SkillIcons::MultipleAttack));
  EXPECT_EQ(Additional(), "+1");
  EXPECT_TRUE(ArrowShown());

  card->CardNum = 1;  // can no longer level up
  box->GroupAttackDisplay(card);
  EXPECT_EQ(Description(), "Hits 1 pieces");
  EXPECT_FALSE(AdditionalShown());
  EXPECT_FALSE(ArrowShown());
}

TEST_F(AbilityBoxTest, ADimmedBoxKeepsItsTextsUntilTheNextModeRestoresFullOpacity) {
  box->CustomDisplay("One energy", SkillIcons::EnergyGreen);
  box->WeakenDislay();
  EXPECT_EQ(Description(), "One energy");
  EXPECT_EQ(Background(), (Engine::Color{1, 1, 1, 0.3f}));
  EXPECT_EQ(DescriptionColour(), (Engine::Color{0, 0, 0, 0.3f}));

  box->StickMatchPopModeDisplay(Card("Pet_Box", 1, 0), Model::StickMatchPopMode::ManualPop);
  EXPECT_EQ(IconIndex(), static_cast<int>(SkillIcons::Stick));
  EXPECT_EQ(Background(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(DescriptionColour(), (Engine::Color{0, 0, 0, 1}));
}

TEST_F(AbilityBoxTest, TheSkillModesPutTheFourthIconOnTheHiddenCustomIcon) {
  auto fourth = std::make_shared<Engine::Sprite>();
  box->Icons = {nullptr, nullptr, nullptr, fourth};
  info->AttackSkillIcon = SkillIcons::Blast;
  info->DefendSkillIcon = SkillIcons::Shield;
  box->AttackSkillDisplay(Card("Pet_Box", 1, 0));
  EXPECT_EQ(IconIndex(), static_cast<int>(SkillIcons::Blast));
  EXPECT_EQ(box->CustomIcon.Get()->GetSprite(), fourth);
  EXPECT_FALSE(AbilityBoxActive(box->CustomIcon.Get()));
  EXPECT_FALSE(AbilityBoxActive(box->AbilityLevelUpText.Get())) << "too few cards: no preview";
  box->DefendSkillDisplay(Card("Pet_Box", 1, 0));
  EXPECT_EQ(IconIndex(), static_cast<int>(SkillIcons::Shield));
}

TEST_F(AbilityBoxTest, TheArrowBouncesFromItsOwnPlaceAfterAnInterruptedBounce) {
  box->LevelUpArrow.Get()->GetTransform().SetLocalPosition({5, 7, 0});
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", 1, 2);
  box->AttackAbilityDisplay(card, 0);
  world->Step(0.15);
  EXPECT_GT(box->LevelUpArrow.Get()->GetTransform().LocalPosition().y, 7.5f) << "bouncing";
  box->AttackAbilityDisplay(card, 0);
  EXPECT_EQ(box->LevelUpArrow.Get()->GetTransform().LocalPosition().y, 7.0f);
  EXPECT_EQ(world->Tweens().ActiveCount(), 1);
}

TEST_F(AbilityBoxTest, TheProducerMakesBoxesFromTheItemTemplateWhileItIsKept) {
  auto producer = ProvideAdditionBoxProducer();
  ASSERT_NE(producer, nullptr);
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt), nullptr) << "no template";

  auto* templ = MakeBox(nullptr, "AdditionBoxTemplate");
  Engine::WorldResources(*world).AddTemplate("GuiItems/AdditionBox", templ->GetSceneObject().GetRef());
  auto made = Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made.get(), templ);
  EXPECT_NE(made->AbilityDescriptionText.Get(), templ->AbilityDescriptionText.Get()) << "its own parts";
  made.reset();

  producer->Dispose();
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt), nullptr);
}

}  // namespace
}  // namespace Vavovi
