/*
 * Tests the ability box by drawing one on a test world and reading back its texts, colours, icons,
 * arrow height and the number of running tweens. A test edits the shared pet record, makes a card
 * of some level and card count, calls one display mode and checks the parts. Because a box keeps
 * what it last formatted, resolved and drew, several tests run one box through a list of steps and
 * compare it after each with a box made for that step, which has nothing kept. Time moves only
 * through world->Step, so bounce checks depend on the seconds stepped before them.
 */
#include "client/ui/dialogs/ability_boxes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tooltip_trigger.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/client_text_info.h"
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

// Reads the object's own active flag, not that of its parents. A null part counts as not shown, so
// a destroyed part can be asked about too.
bool AbilityBoxActive(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }

// A Normal pet with a three-row table (two cards per level) and a box.
class AbilityBoxTest : public CardDialogsFixture {
protected:
  // The table's three rows make level 3 the highest level, and two cards are needed for a step. A
  // card of level 1 with count 2 can therefore level up, while count 1 or level 3 cannot; the
  // cases below are built on these limits.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Table(RareValue::Normal, {{2, 100, 0, 10}, {2, 200, 0, 20}, {2, 300, 0, 30}});
    info = Pet("Pet_Box");
    box = MakeBox(nullptr, "Box");
    world->Step(0.02);
  }
  // The readers from here on dereference their part, apart from the two that go through
  // AbilityBoxActive. A test that destroys a part must not call its reader afterwards.
  std::string Description() const { return box->AbilityDescriptionText.Get()->GetText(); }
  bool AdditionalShown() const { return AbilityBoxActive(box->AdditionalLevelUpText.Get()); }
  // Gives the text even while its object is hidden, so a check of what the player sees needs
  // AdditionalShown as well.
  std::string Additional() const { return box->AdditionalLevelUpText.Get()->GetText(); }
  bool ArrowShown() const { return AbilityBoxActive(box->LevelUpArrow.Get()); }
  int IconIndex() const { return box->AbilityIcon.Get()->currentSprite; }
  Engine::Color Background() const { return box->GetComponent<Engine::Image>()->GetColor(); }
  Engine::Color DescriptionColour() const { return box->AbilityDescriptionText.Get()->GetColor(); }
  // Local height of the arrow. It rests at 0 unless a test moves it, and a bounce lifts it by up
  // to ArrowBounce, which is 10.
  float ArrowY() const { return box->LevelUpArrow.Get()->GetTransform().LocalPosition().y; }
  int BackgroundLook() const { return box->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()->currentSprite; }

  // The record behind "Pet_Box", shared with the configuration data. Tests change it in place
  // after SetUp, and a later display of a card of this pet works from the changed record.
  std::shared_ptr<Model::PetInfo> info;
  AdditionBoxComponent* box = nullptr;
};

// Fills the box first, with the gain of 3.4 - 1, the arrow, an icon and the dimmed colours, so
// that each later check has something to clear. The two assertions before the reset prove that the
// arrow and the icon really were on.
TEST_F(AbilityBoxTest, AResetClearsEveryPartOfTheFilledDimmedLook) {
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  box->AttackAbilityDisplay(Card("Pet_Box", 1, 5), 0);
  box->WeakenDislay();
  ASSERT_TRUE(ArrowShown());
  ASSERT_TRUE(AbilityBoxActive(box->AbilityIcon.Get()));
  // Switched on by hand, so that the check after the reset shows the reset turning it off and not
  // merely finding it off.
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

// ValueGrowth is static and needs neither a box nor a world, hence a plain TEST without the
// fixture.
TEST(AbilityBoxGrowth, ShowsWholeUnitsOfAPositiveGrowthOnly) {
  struct Case {
    std::optional<float> now, next;
    std::optional<std::string> text;
  };
  // The growth is rounded to the nearest whole number, not cut: 3.4 - 1 = 2.4 gives "+2" and 3.6 -
  // 1 = 2.6 gives "+3". An equal or falling value, or a missing one on either side, gives no text
  // at all, which differs from an empty text.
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
  // Stays null when the case has no curve values, which makes an ability entry without a curve
  // name. The curve has to be registered before the display, because the box looks it up by name.
  const char* curve = nullptr;
  if (!c.curve.empty()) {
    Curve("Curve_Case", c.curve);
    curve = "Curve_Case";
  }
  // The ability is the enum's zero value for both kinds. Its description is not checked here; only
  // the icon, the gain and the arrow are.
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
  // The guard matters: comparing a std::string with a null char pointer is undefined, so cases
  // without a preview must not reach this comparison.
  if (c.preview) {
    EXPECT_EQ(Additional(), c.preview);
  }
}

// The curve is read by level: at level 1 the first case has 1 now and 3.4 next. The last case has
// a fourth curve value, so the value would grow from 3 to 4; the preview is missing because the
// card is at the top of the three-row table, not because the curve ended. In the case before it
// the single card is what blocks the level-up.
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

// A box keeps what it last formatted; a redraw through changed levels,
// kinds and prefixes must still show what a new box would.
TEST_F(AbilityBoxTest, ARedrawnBoxShowsWhatANewBoxShowsForEachChange) {
  Curve("Curve_Grow", {1, 3.4f, 6, 10});
  Text("AttackDescriptionPrefix", "Attack: ");
  Text("DefendDescriptionPrefix", "Defend: ");
  // Registers the format text of one enum value under the key built from its type and number. The
  // format {0:0} prints no decimals, so the value 3.4 at level 2 reads as 3.
  auto describe = [&](const Vessa::Type& type, std::int64_t value, const std::string& text) {
    auto t = std::make_shared<Model::ClientTextInfo>();
    t->Description = text;
    data.Add(Model::ClientTextInfo::EnumValueKey(type, value), t);
  };
  describe(Vessa::TypeOf<Model::AttackAbilities>(), static_cast<std::int64_t>(Model::AttackAbilities::AddSteps),
           "Steps {0:0}");
  describe(Vessa::TypeOf<Model::DefendAbilities>(), static_cast<std::int64_t>(Model::DefendAbilities::AdditionalHp),
           "Health {0:0}");
  const auto attack = AttackAbility(Model::AttackAbilities::AddSteps, "Curve_Grow", SkillIcons::Bomb);
  const auto defend = DefendAbility(Model::DefendAbilities::AdditionalHp, "Curve_Grow", SkillIcons::Shield);
  info->AttackAbilities = {attack};
  info->DefendAbilities = {defend};
  struct Step {
    const char* what;
    std::int32_t level, count;
    bool defendKind, prefix;
  };
  // Neighbouring steps differ in as little as possible, so that each tests one reason to format
  // again. Level 1 shows "Attack: Steps 1" with "+2"; level 2 shows "Attack: Steps 3" with 6 - 3.4
  // = 2.6 as "+3". The prefix then goes, and the change to the defend kind keeps level, value and
  // prefix, so a kept text that ignored the kind would show up here. The last step returns to a
  // look that was replaced long before.
  const Step steps[] = {
      {"attack at level 1", 1, 5, false, true},   {"the same again", 1, 5, false, true},
      {"the next level", 2, 5, false, true},      {"without the prefix", 2, 5, false, false},
      {"the defend kind", 2, 5, true, false},     {"with the prefix", 2, 5, true, true},
      {"too few cards to level up", 2, 1, true, true}, {"back to attack at level 1", 1, 5, false, true},
  };
  auto draw = [&](AdditionBoxComponent& b, const Step& s) {
    const auto card = Card("Pet_Box", s.level, s.count);
    if (s.defendKind) b.DefendAbilityDisplay(card, defend, s.prefix);
    else b.AttackAbilityDisplay(card, attack, s.prefix);
  };
  std::string last;
  int fresh = 0;
  for (const auto& s : steps) {
    draw(*box, s);
    // Made anew for each step under its own name. It is drawn after the tested box from the same
    // records, so both see the same data and differ only in what the tested box has kept.
    auto* other = MakeBox(nullptr, "Fresh" + std::to_string(fresh++));
    draw(*other, s);
    EXPECT_EQ(Description(), other->AbilityDescriptionText.Get()->GetText()) << s.what;
    EXPECT_EQ(Additional(), other->AdditionalLevelUpText.Get()->GetText()) << s.what;
    EXPECT_EQ(AdditionalShown(), AbilityBoxActive(other->AdditionalLevelUpText.Get())) << s.what;
    // Guards the step list itself: a step that left the texts as they were could not reveal a
    // stale one. The repeated step is meant to change nothing, and the step with too few cards is
    // left out of this check as well.
    if (std::string_view(s.what) != "the same again" && std::string_view(s.what) != "too few cards to level up") {
      EXPECT_NE(Description() + "|" + Additional(), last) << s.what << ": the step changes nothing to catch";
    }
    last = Description() + "|" + Additional();
  }
  // A fixed text at the end, since comparing two boxes alone would also pass if both were wrong in
  // the same way.
  EXPECT_EQ(Description(), "Attack: Steps 1");
}

// A box resolves an ability's curve by name once, and again when the
// ability names another curve, when another ability record is shown, and
// when the window drops what it resolved after data was loaded anew under
// the same name: each redraw shows what a new box shows.
TEST_F(AbilityBoxTest, AnAbilitysCurveIsReadAgainWhenTheAbilityOrTheStoredCurveChanges) {
  // Both curves start with 1, so at level 1 the description cannot tell them apart and the gain
  // has to: Curve_A gives 2 - 1 = "+1" and Curve_B gives 5 - 1 = "+4". The steps alternate between
  // the two, so that each gain differs from the one before.
  Curve("Curve_A", {1, 2, 4, 8});
  Curve("Curve_B", {1, 5, 20, 50});
  const auto attack = AttackAbility(Model::AttackAbilities::AddSteps, "Curve_A", SkillIcons::Bomb);
  const auto other = AttackAbility(Model::AttackAbilities::AddSteps, "Curve_B", SkillIcons::Bomb);
  const auto card = Card("Pet_Box", 1, 5);
  int fresh = 0;
  std::string last;
  auto expectAsNew = [&](const std::shared_ptr<Model::AttackAbilityInfo>& ability, const char* what) {
    box->AttackAbilityDisplay(card, ability, false);
    auto* reference = MakeBox(nullptr, "Fresh" + std::to_string(fresh++));
    reference->AttackAbilityDisplay(card, ability, false);
    EXPECT_EQ(Additional(), reference->AdditionalLevelUpText.Get()->GetText()) << what;
    EXPECT_NE(Additional(), last) << what << ": the step changes nothing to catch";
    last = Additional();
  };
  expectAsNew(attack, "the first curve");
  // The same record object now names another curve. Recognising the record alone would not be
  // enough here; the name has to be compared too.
  attack->LevelUps = std::string("Curve_B");
  expectAsNew(attack, "the ability names another curve");
  other->LevelUps = std::string("Curve_A");
  expectAsNew(other, "another ability record");
  // Clearing drops the pet as well, so it is put back under its key before the box is drawn again.
  // The new Curve_A gives 30 - 1 = "+29" where the old one gave "+1".
  data.Clear();
  data.Add("Pet_Box", info);
  Curve("Curve_A", {1, 30, 60, 90});
  // Neither the ability record nor the curve name has changed, so nothing in the next display
  // would tell the box that the curve was replaced. Without this call it would go on using the
  // curve it still owns.
  box->ForgetResolvedCurve();
  expectAsNew(other, "a new curve under the same name");
}

// The skill modes keep the texts they last made too: a redraw through
// changed levels, sides and records must still show what a new box shows.
TEST_F(AbilityBoxTest, ARedrawnSkillBoxShowsWhatANewBoxShowsForEachChange) {
  Text("AttackDescriptionPrefix", "Attack: ");
  Text("DefendDescriptionPrefix", "Defend: ");
  Text("AdditionBox_LevelUpPreview", "Next: ");
  auto describe = [&](const Vessa::Type& type, std::int64_t value, const std::string& text, const std::string& brief) {
    auto t = std::make_shared<Model::ClientTextInfo>();
    t->Description = text;
    t->Brief = brief;
    data.Add(Model::ClientTextInfo::EnumValueKey(type, value), t);
  };
  using Model::AttackSkillTypes;
  using Model::DefendSkillTypes;
  describe(Vessa::TypeOf<AttackSkillTypes>(), static_cast<std::int64_t>(AttackSkillTypes::Attack), "Hits {0} x{1}",
           "hits {0}");
  describe(Vessa::TypeOf<AttackSkillTypes>(), static_cast<std::int64_t>(AttackSkillTypes::CreateBuff),
           "For {0} turns: ", "buff {1}");
  describe(Vessa::TypeOf<DefendSkillTypes>(), static_cast<std::int64_t>(DefendSkillTypes::Blast), "Blasts {0}",
           "blasts {0}");
  describe(Vessa::TypeOf<Model::AttackAbilities>(), static_cast<std::int64_t>(Model::AttackAbilities::AddSteps),
           "steps {0:0}", "steps +{0:0}");
  describe(Vessa::TypeOf<Model::AttackAbilities>(), static_cast<std::int64_t>(Model::AttackAbilities::ScoreMultiplier),
           "score {0:0}", "score +{0:0}");
  // Each call makes a separate table object. Only SkillValue varies, while the power stays 3, so a
  // changed number in the text comes from the value.
  auto upgrades = [](std::int32_t value) {
    auto table = std::make_shared<Model::SkillUpgradeInfo>();
    table->Items = {Model::SkillUpgradeTypes::Value, Model::SkillUpgradeTypes::Value};
    table->SkillValue = value;
    table->SkillPower = 3;
    return table;
  };
  struct Step {
    const char* what;
    std::int32_t level, count;
    bool defendSide;
    // A null pointer leaves the record as the previous step left it. Changes add up over the
    // steps: the defend step, for example, runs with the attack skill still set by the first one.
    void (*change)(Model::PetInfo&);
    bool newTable = false;
  };
  // "A new upgrade table" returns to level 2 with enough cards but a higher skill value, and
  // "another buff" keeps the skill and swaps only its buff. The second shows that the buff has to
  // be among the facts a kept text is compared by.
  const Step steps[] = {
      {"attack at level 1", 1, 5, false, [](Model::PetInfo& p) { p.AttackSkill = AttackSkillTypes::Attack; }},
      {"the same again", 1, 5, false, nullptr},
      {"the next level", 2, 5, false, nullptr},
      {"too few cards to level up", 2, 1, false, nullptr},
      {"a new upgrade table", 2, 5, false, nullptr, true},
      {"the defend side", 2, 5, true, nullptr},
      {"a buff skill", 1, 5, false,
       [](Model::PetInfo& p) {
         p.AttackSkill = AttackSkillTypes::CreateBuff;
         p.AttackBuff = Model::AttackAbilities::AddSteps;
       }},
      {"another buff", 1, 5, false, [](Model::PetInfo& p) { p.AttackBuff = Model::AttackAbilities::ScoreMultiplier; }},
      {"back to the attack skill", 1, 5, false, [](Model::PetInfo& p) { p.AttackSkill = AttackSkillTypes::Attack; }},
  };
  info->DefendSkill = DefendSkillTypes::Blast;
  info->DefendUpgrades = upgrades(1);
  // Starts at 2 and is raised to 3 by the one step with newTable set. That 3 is still in force at
  // the end, which is why the last text reads "Hits 3 x3": skill value 3, power 3.
  std::int32_t value = 2;
  info->Upgrades = upgrades(value);
  auto draw = [&](AdditionBoxComponent& b, const Step& s) {
    const auto card = Card("Pet_Box", s.level, s.count);
    if (s.defendSide) b.DefendSkillDisplay(card);
    else b.AttackSkillDisplay(card);
  };
  // A hidden preview is written as "-", so that text left on a hidden object does not count, and a
  // preview that disappears is itself a visible change. The step with too few cards relies on
  // this: its level is unchanged and only the preview goes.
  auto look = [](AdditionBoxComponent& b) {
    return b.AbilityDescriptionText.Get()->GetText() + "|" +
           (AbilityBoxActive(b.AbilityLevelUpText.Get()) ? b.AbilityLevelUpText.Get()->GetText() : "-");
  };
  std::string last;
  int fresh = 0;
  for (const auto& s : steps) {
    if (s.change) s.change(*info);
    if (s.newTable) info->Upgrades = upgrades(++value);
    draw(*box, s);
    auto* other = MakeBox(nullptr, "Fresh" + std::to_string(fresh++));
    draw(*other, s);
    EXPECT_EQ(look(*box), look(*other)) << s.what;
    if (std::string_view(s.what) != "the same again") {
      EXPECT_NE(look(*box), last) << s.what << ": the step changes nothing to catch";
    }
    last = look(*box);
  }
  EXPECT_EQ(Description(), "Attack: Hits 3 x3");
}

TEST_F(AbilityBoxTest, GroupAttackDescribesOneMoreAndPreviewsTheNextLevelsGain) {
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  table->Items = {Model::SkillUpgradeTypes::None, Model::SkillUpgradeTypes::GroupAttack, Model::SkillUpgradeTypes::None};
  info->Upgrades = table;
  const auto card = Card("Pet_Box", 1, 2);
  // Checks the premise before the display. The argument is how many levels ahead to look: at level
  // 1 the count is 0, and one level on it is 1 through the table's second item. The box describes
  // 0 + 1 = 1 piece and previews 1 - 0 = "+1".
  ASSERT_EQ(card->GetGroupAttack(0), 0);
  ASSERT_EQ(card->GetGroupAttack(1), 1);

  box->GroupAttackDisplay(card);
  EXPECT_EQ(Description(), "Hits 1 pieces");
  EXPECT_EQ(IconIndex(), static_cast<int>(SkillIcons::MultipleAttack));
  EXPECT_EQ(Additional(), "+1");
  EXPECT_TRUE(ArrowShown());

  card->CardNum = 1;  // can no longer level up
  // The same card object is drawn again after its card count fell below two. The description stays
  // and the gain goes, so whether the card can level up must be worked out anew for this display.
  box->GroupAttackDisplay(card);
  EXPECT_EQ(Description(), "Hits 1 pieces");
  EXPECT_FALSE(AdditionalShown());
  EXPECT_FALSE(ArrowShown());
}

// A count box keeps its texts between redraws: each step shows what a new
// box shows, whichever count it showed before and at whatever level.
TEST_F(AbilityBoxTest, ARedrawnCountBoxShowsWhatANewBoxShowsForEachChange) {
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  using Up = Model::SkillUpgradeTypes;
  // The two kinds are mixed so that their counts part at the same level: from level 1 to 2 the
  // second item raises the group count but not the multiple one. From level 2 to 3 the third item
  // does the reverse, so "group at level 2" has a higher count and no gain.
  table->Items = {Up::None, Up::GroupAttack, Up::Multiple, Up::GroupAttack, Up::GroupAttack, Up::None};
  info->Upgrades = table;
  struct Step {
    const char* what;
    std::int32_t level, count;
    bool group;
  };
  const Step steps[] = {
      {"group at level 1", 1, 5, true},
      {"the same again", 1, 5, true},
      {"multiple at the same level", 1, 5, false},
      {"group at level 2", 2, 5, true},
      {"too few cards to level up", 1, 1, true},
      {"multiple at level 3", 3, 5, false},
      {"group at level 5", 5, 5, true},
      {"back to group at level 1", 1, 5, true},
  };
  auto draw = [&](AdditionBoxComponent& b, const Step& s) {
    const auto card = Card("Pet_Box", s.level, s.count);
    if (s.group) b.GroupAttackDisplay(card);
    else b.MultipleSpawnDisplay(card);
  };
  auto look = [](AdditionBoxComponent& b) {
    return b.AbilityDescriptionText.Get()->GetText() + "|" +
           (AbilityBoxActive(b.AdditionalLevelUpText.Get()) ? b.AdditionalLevelUpText.Get()->GetText() : "-");
  };
  std::string last;
  int fresh = 0;
  for (const auto& s : steps) {
    draw(*box, s);
    auto* other = MakeBox(nullptr, "Fresh" + std::to_string(fresh++));
    draw(*other, s);
    EXPECT_EQ(look(*box), look(*other)) << s.what;
    if (std::string_view(s.what) != "the same again") {
      EXPECT_NE(look(*box), last) << s.what << ": the step changes nothing to catch";
    }
    last = look(*box);
  }
}

// Dimming changes only the opacity, from 1 to 0.3, and leaves the text alone. The second display
// never undoes the dimming explicitly; full opacity comes back because a mode starts from the
// reset look.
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
  // Only the entry at index 3 holds a sprite, so finding it on CustomIcon proves which entry was
  // used. The sprite is set although the object stays hidden; the visible icon is AbilityIcon.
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
  // Placed before the first display, because the box remembers one home for its arrow and returns
  // it there. A height other than 0 shows that the bounce starts from that home and not from the
  // origin.
  box->LevelUpArrow.Get()->GetTransform().SetLocalPosition({5, 7, 0});
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", 1, 2);
  box->AttackAbilityDisplay(card, 0);
  // Half of the 0.3 seconds upward. The limit of 7.5 asks only for clear movement above 7 and does
  // not depend on the exact curve of the motion.
  world->Step(0.15);
  EXPECT_GT(ArrowY(), 7.5f) << "bouncing";
  box->CustomDisplay("No gain", SkillIcons::Stick);
  EXPECT_EQ(ArrowY(), 7.0f) << "a stopped bounce leaves the arrow at its place";
  box->AttackAbilityDisplay(card, 0);
  // The second bounce has to start at 7. Starting from the height where the first was interrupted
  // would move the arrow further up with each redraw. The single active tween shows that the first
  // one did not keep running.
  EXPECT_EQ(ArrowY(), 7.0f);
  EXPECT_EQ(world->Tweens().ActiveCount(), 1);
  world->Step(0.15);
  EXPECT_GT(ArrowY(), 7.5f) << "bouncing again";
}

// What each display mode shows of the level-up look, whatever the box
// showed before: the arrow and the highlighted background exactly with a
// preview, the arrow bouncing while shown and still at its place while not.
struct LookCase {
  const char* name;
  // Makes the pet's feature grow at the next level.
  void (*grow)(Model::PetInfo&);
  void (*fill)(AdditionBoxComponent&, const AdditionBoxComponent::Pet&);
  bool previews;  // the mode has a preview at all
};

std::shared_ptr<Model::SkillUpgradeInfo> LookUpgrades(std::vector<Model::SkillUpgradeTypes> items) {
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  table->Items = std::move(items);
  return table;
}

// One row per display mode, each with the smallest change that makes its feature grow from level 1
// to 2. The skill rows grow through the first item of their table, the count rows through the
// second, so the leading None there is needed. The last two modes have no preview, and their empty
// grow functions keep the test body free of null checks.
const LookCase kLookCases[] = {
    {"AttackSkill",
     [](Model::PetInfo& p) { p.Upgrades = LookUpgrades({Model::SkillUpgradeTypes::Value}); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.AttackSkillDisplay(c); }, true},
    {"DefendSkill",
     [](Model::PetInfo& p) { p.DefendUpgrades = LookUpgrades({Model::SkillUpgradeTypes::Power}); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.DefendSkillDisplay(c); }, true},
    {"AttackAbility",
     [](Model::PetInfo& p) { p.AttackAbilities[0]->LevelUps = std::string("Curve_Grow"); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.AttackAbilityDisplay(c, 0); }, true},
    {"DefendAbility",
     [](Model::PetInfo& p) { p.DefendAbilities[0]->LevelUps = std::string("Curve_Grow"); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.DefendAblityDisplay(c, 0); }, true},
    {"GroupAttack",
     [](Model::PetInfo& p) { p.Upgrades = LookUpgrades({Model::SkillUpgradeTypes::None, Model::SkillUpgradeTypes::GroupAttack}); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.GroupAttackDisplay(c); }, true},
    {"MultipleSpawn",
     [](Model::PetInfo& p) { p.Upgrades = LookUpgrades({Model::SkillUpgradeTypes::None, Model::SkillUpgradeTypes::Multiple}); },
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) { b.MultipleSpawnDisplay(c); }, true},
    {"StickMatchPopMode", [](Model::PetInfo&) {},
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet& c) {
       b.StickMatchPopModeDisplay(c, Model::StickMatchPopMode::ManualPop);
     },
     false},
    {"Custom", [](Model::PetInfo&) {},
     [](AdditionBoxComponent& b, const AdditionBoxComponent::Pet&) { b.CustomDisplay("Any text", SkillIcons::EnergyGreen); },
     false},
};

// The box before the mode and the card it shows.
struct LookRun {
  const char* name;
  bool grows, canLevelUp, lookBefore;
};

// A preview needs both growth and enough cards, so the runs fail one condition at a time. The runs
// that start with an arrow test that it is kept or taken away, the others that it is started or
// stays off.
const LookRun kLookRuns[] = {
    {"GrowsFromNoArrow", true, true, false},
    {"GrowsFromAnArrow", true, true, true},
    {"FlatFromAnArrow", false, true, true},
    {"FlatFromNoArrow", false, true, false},
    {"TooFewCardsFromAnArrow", true, false, true},
};

class LookCases : public AbilityBoxTest, public ::testing::WithParamInterface<std::tuple<LookCase, LookRun>> {
protected:
  void SetUp() override {
    AbilityBoxTest::SetUp();
    Curve("Curve_Grow", {1, 3.4f, 6});
    Curve("Curve_Flat", {4, 4, 4});
    info->AttackSkill = Model::AttackSkillTypes::Attack;
    info->DefendSkill = Model::DefendSkillTypes::Blast;
    info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Flat", SkillIcons::Bomb)};
    info->DefendAbilities = {DefendAbility(Model::DefendAbilities{}, "Curve_Flat", SkillIcons::Shield)};
    // The home is set before any test draws the box, for the box takes its arrow back to the place
    // it remembers.
    box->LevelUpArrow.Get()->GetTransform().SetLocalPosition(arrowHome);
  }
  const Engine::Vector3 arrowHome{3, 4, 0};
};

TEST_P(LookCases, TheArrowShowsAndBouncesExactlyWithAPreview) {
  const auto& [c, r] = GetParam();
  if (r.lookBefore) {
    // Another feature left the arrow bouncing.
    info->AttackAbilities[0]->LevelUps = std::string("Curve_Grow");
    box->AttackAbilityDisplay(Card("Pet_Box", 1, 2), 0);
    // The record is made flat again once the arrow is running, so the next display starts with a
    // bouncing arrow but a feature that does not grow. The curve name changes on the same record,
    // so the box has to look the curve up again.
    info->AttackAbilities[0]->LevelUps = std::string("Curve_Flat");
  } else {
    box->ResetDisplay();
  }
  ASSERT_EQ(ArrowShown(), r.lookBefore);
  // Lets a running bounce leave its home. Otherwise an arrow that was stopped but not put back
  // could not be told from one at rest.
  world->Step(0.05);
  if (r.grows) c.grow(*info);

  c.fill(*box, Card("Pet_Box", 1, r.canLevelUp ? 2 : 1));
  // The whole expectation in one condition. The arrow, the background sprite and the tween count
  // are all checked against it, so none of them can change without the others.
  const bool on = c.previews && r.grows && r.canLevelUp;
  EXPECT_TRUE(AbilityBoxActive(box->AbilityIcon.Get()));
  EXPECT_EQ(ArrowShown(), on);
  EXPECT_EQ(box->LevelUpLook(), on);
  EXPECT_EQ(BackgroundLook(), on ? 1 : 0);
  EXPECT_EQ(world->Tweens().ActiveCount(), on ? 1 : 0);
  // Together with the 0.05 seconds before, a bounce has run for 0.15 seconds at most and is still
  // on its first way up of 0.3 seconds, so it must be above its home. At rest the full position is
  // compared exactly.
  world->Step(0.1);
  if (on) EXPECT_GT(ArrowY(), arrowHome.y) << "the arrow bounces";
  else EXPECT_EQ(box->LevelUpArrow.Get()->GetTransform().LocalPosition(), arrowHome) << "the arrow rests at its place";
}

// Combines eight modes with five runs into 40 tests, named like AttackSkill_GrowsFromNoArrow. The
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, LookCases, ::testing::Combine(::testing::ValuesIn(kLookCases), ::testing::ValuesIn(kLookRuns)),
                         [](const ::testing::TestParamInfo<std::tuple<LookCase, LookRun>>& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

TEST_F(AbilityBoxTest, ARedrawThatKeepsTheArrowKeepsItBouncingAndOneStoppedElsewhereStartsAgain) {
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", 1, 2);
  box->AttackAbilityDisplay(card, 0);
  world->Step(0.15);
  const float mid = ArrowY();
  ASSERT_GT(mid, 0.5f);
  // No time passes between the two displays, so the height must be exactly the same. A redraw that
  // stopped and restarted the bounce would put the arrow back at 0 and make it jerk.
  box->AttackAbilityDisplay(card, 0);
  EXPECT_EQ(ArrowY(), mid) << "not sent back to its place";
  EXPECT_EQ(world->Tweens().ActiveCount(), 1);
  EXPECT_EQ(Additional(), "+2");

  // Ends the bounce without the box taking part. The box still has its level-up look on, so that
  // flag alone is not enough to decide whether to start a bounce; it must also notice that its
  // tween is gone.
  world->Tweens().KillAll();
  box->AttackAbilityDisplay(card, 0);
  EXPECT_EQ(ArrowY(), 0.0f) << "a new bounce from the arrow's place";
  EXPECT_EQ(world->Tweens().ActiveCount(), 1);
  world->Step(0.1);
  EXPECT_GT(ArrowY(), 0.0f);
}

TEST_F(AbilityBoxTest, ABoxWhosePartsAreGoneStillDrawsWhatIsLeft) {
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", 1, 2);
  box->AttackAbilityDisplay(card, 0);
  box->WeakenDislay();
  // Removes the three parts on the box's own object and the whole arrow object, after the box has
  // already looked them up and drawn on them. The texts sit on other objects and remain, so the
  // displays below must still update those.
  world->Destroy(box->GetComponent<Engine::Image>());
  world->Destroy(box->GetComponent<Vessa::Extensions::Tessel::IndexedImage>());
  world->Destroy(box->GetComponent<Vessa::Extensions::Tessel::TooltipTrigger>());
  world->Destroy(&box->LevelUpArrow.Get()->GetSceneObject());
  // The frame lets the destruction take effect, and the assertion confirms it; otherwise the
  // displays below might still find the old parts.
  world->Step(0.02);
  ASSERT_EQ(box->GetComponent<Engine::Image>(), nullptr);

  box->ResetDisplay();
  box->AttackAbilityDisplay(card, 0);
  box->WeakenDislay();
  EXPECT_EQ(Additional(), "+2");
  EXPECT_EQ(DescriptionColour(), (Engine::Color{0, 0, 0, 0.3f}));
}

TEST_F(AbilityBoxTest, ABoxMadeFromADrawnOneDrawsOnItsOwnParts) {
  Curve("Curve_Grow", {1, 3.4f, 6});
  info->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Grow", SkillIcons::Bomb)};
  const auto card = Card("Pet_Box", 1, 2);
  box->AttackAbilityDisplay(card, 0);
  box->WeakenDislay();
  world->Step(0.1);
  ASSERT_GT(ArrowY(), 0.5f);

  // Copied while the arrow is above its home and the box is dimmed. The copy's arrow therefore
  // begins at a raised height, and the copy must not take that height for its home. The remembered
  // home lies outside Drawn, whose copy starts empty, so it comes along with the copy.
  auto* copy = world->Instantiate(&box->GetSceneObject())->GetComponent<AdditionBoxComponent>();
  ASSERT_NE(copy, nullptr);
  world->Step(0.02);
  copy->ResetDisplay();
  EXPECT_EQ(copy->GetComponent<Engine::Image>()->GetColor(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(AbilityBoxActive(copy->LevelUpArrow.Get()));
  EXPECT_EQ(copy->LevelUpArrow.Get()->GetTransform().LocalPosition().y, 0.0f) << "back at the place it bounces from";
  // The copy's reset must not reach the original, which would happen if the copy had taken over
  // the handles to the original's parts.
  EXPECT_EQ(Background(), (Engine::Color{1, 1, 1, 0.3f})) << "the original keeps its look";
  EXPECT_TRUE(ArrowShown());

  copy->AttackAbilityDisplay(card, 0);
  copy->WeakenDislay();
  EXPECT_EQ(copy->GetComponent<Engine::Image>()->GetColor(), (Engine::Color{1, 1, 1, 0.3f}));
  EXPECT_EQ(copy->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()->currentSprite, 1);
  EXPECT_TRUE(AbilityBoxActive(copy->LevelUpArrow.Get()));
  EXPECT_EQ(world->Tweens().ActiveCount(), 2) << "each arrow its own bounce";
  // The same test the other way round: resetting the original must leave the copy's arrow, colour
  // and bounce alone.
  box->ResetDisplay();
  EXPECT_TRUE(AbilityBoxActive(copy->LevelUpArrow.Get()));
  EXPECT_EQ(copy->GetComponent<Engine::Image>()->GetColor(), (Engine::Color{1, 1, 1, 0.3f}));
}

TEST_F(AbilityBoxTest, TheProducerMakesBoxesFromTheItemTemplateWhileItIsKept) {
  auto producer = ProvideAdditionBoxProducer();
  ASSERT_NE(producer, nullptr);
  // The producer is registered but has nothing to copy yet, and in that state it gives null
  // instead of failing.
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt), nullptr) << "no template";

  auto* templ = MakeBox(nullptr, "AdditionBoxTemplate");
  Engine::WorldResources(*world).AddTemplate("GuiItems/AdditionBox", templ->GetSceneObject().GetRef());
  // The template was added after the producer was registered, so the producer has to look it up
  // when a box is asked for and not once at registration.
  auto made = Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made.get(), templ);
  EXPECT_NE(made->AbilityDescriptionText.Get(), templ->AbilityDescriptionText.Get()) << "its own parts";
  made.reset();

  producer->Dispose();
  // The template is still in the resources, so null here comes from the producer being gone.
  // Whoever holds the producer must therefore keep it as long as boxes are needed.
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Produce<AdditionBoxComponent>(std::nullopt), nullptr);
}

}  // namespace
}  // namespace Vavovi
