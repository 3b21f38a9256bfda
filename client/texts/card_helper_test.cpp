// What the card screens show of pet cards: the fixed sets, the skill texts
// of both sides, previews, value names, colours and the level icon through
// the data service.
#include "client/texts/card_helper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "client/texts/app_services.h"
#include "client/texts/client_text.h"
#include "client/texts/texts_test_support_test.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "model/core/card_records.h"
#include "model/pets/level_series.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Client {
namespace {

using namespace Vavovi::Model;
using Side = PlayerSides;

class CardHelperTest : public Testing::TextsTest {
protected:
  // The base fixture is set up first and the sample cards go in after it. Override makes a sample
  // record replace any stored under the same key, so each test starts from these texts and may
  // load further tables on top.
  void SetUp() override {
    TextsTest::SetUp();
    Vessa::DataStorage::Load(Testing::ReadTestData("card_texts.json"), Vessa::DataConflictMode::Override);
  }
  // Fills in only the pet's key and leaves the other fields at their defaults. The key is not
  // checked here, so a test can pass one that names no pet, as "Nobody" does.
  static CardHelper::PetItem Pet(const char* key) {
    auto item = std::make_shared<PlayerPetItem>();
    item->Pet = key;
    return item;
  }
};

// Every value of the enumeration for which the filter answers false.
template <class E, class F>
std::vector<std::int64_t> FalseFor(F filter) {
  // Walks the values that reflection lists rather than a hand-written range, so a value added to
  // the enumeration whose filter answers false turns up in the result and breaks the exact
  // comparison. The result keeps the order of EnumValues.
  std::vector<std::int64_t> out;
  for (const auto& v : Vessa::TypeOf<E>().EnumValues())
    if (!filter(static_cast<E>(v.Value))) out.push_back(v.Value);
  return out;
}

TEST_F(CardHelperTest, TheFourFixedSetsAreExact) {
  using V = std::vector<std::int64_t>;
  // The expected lists hold raw enumeration numbers and are compared whole, so a missing entry, an
  // extra one or a changed order fails. The casts to the lambda's parameter type also choose which
  // overload of the filter is under test.
  EXPECT_EQ(FalseFor<AttackSkillTypes>([](AttackSkillTypes t) { return CardHelper::CanDisplayDescriptionPrefix(t); }),
            (V{2, 3, 4, 63, 64, 65}));
  EXPECT_EQ(FalseFor<AttackAbilities>([](AttackAbilities a) { return CardHelper::CanDisplayDescriptionPrefix(a); }),
            (V{1, 3, 9, 18, 25, 26, 43, 46, 47, 52, 68, 69, 70, 71, 73, 74, 75, 78, 79, 80}));
  // The defend side has lists of its own. The same number can differ between sides: 2 is refused
  // among the attack skills above but not among the defend skills here.
  EXPECT_EQ(FalseFor<DefendSkillTypes>([](DefendSkillTypes t) { return CardHelper::CanDisplay(t); }),
            (V{3, 4, 6, 57, 58, 59}));
  EXPECT_EQ(FalseFor<DefendAbilities>([](DefendAbilities a) { return CardHelper::CanDisplay(a); }),
            (V{1, 3, 9, 11, 13, 27, 28, 34, 37, 56, 57, 58, 59, 60, 62, 63, 64, 65, 66, 68}));
  // CreateBuff defers to its buff.
  EXPECT_FALSE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::CreateBuff, AttackAbilities::ShieldAttackRate));
  // Under CreateBuff the ability alone decides: AddGoldRate is not in the ability list above and
  // gets the prefix, while ShieldAttackRate is in it and does not.
  EXPECT_TRUE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::CreateBuff, AttackAbilities::AddGoldRate));
  // For a skill other than CreateBuff, here Blast, the ability does not count: ShieldAttackRate
  // refuses the prefix under CreateBuff yet leaves Blast's in place.
  EXPECT_TRUE(CardHelper::CanDisplayDescriptionPrefix(AttackSkillTypes::Blast, AttackAbilities::ShieldAttackRate));
  // The defend filter defers to the buff in the same way: CreateBuff itself is displayable, but
  // HolyShield is not, so the pair is not.
  EXPECT_FALSE(CardHelper::CanDisplay(DefendSkillTypes::CreateBuff, DefendAbilities::HolyShield));
  // No item means nothing to display, so callers may ask before a card is chosen.
  EXPECT_FALSE(CardHelper::CanDisplayDefendSkill(nullptr));
}

TEST_F(CardHelperTest, SkillDescriptionsOfBothSides) {
  struct Case {
    const char* Pet;
    Side On;
    const char* Text;
  };
  // The side picks which of the pet's two skills is described, so Pet_Blast gives an [A] text for
  // MySide and a [D] text for DefenderSide. Pet_BuffGold shows how a buff is put together: the
  // lead "for 0 turns, 0: " comes first and the ability's own "gold rate 0" follows. A pet without
  // a defend skill and a key with no pet both give the empty text rather than an error.
  for (const Case& c : {
           Case{"Pet_BuffShield", Side::MySide, "shield attack 0"},  // an unprefixed buff stands alone
           Case{"Pet_BuffGold", Side::MySide, "for 0 turns, 0: gold rate 0"},
           Case{"Pet_Heal", Side::MySide, "heals 0"},
           Case{"Pet_Blast", Side::MySide, "[A]blasts 0"},
           Case{"Pet_Blast", Side::DefenderSide, "[D]blasts back 0"},
           Case{"Pet_Stick", Side::MySide, "Mine: 0 long"},
           Case{"Pet_Stick", Side::DefenderSide, "Theirs: 0 long"},
           Case{"Pet_Heal", Side::DefenderSide, ""},  // DefendSkill None
           Case{"Nobody", Side::MySide, ""},
       })
    EXPECT_EQ(CardHelper::GetSkillDescription(Pet(c.Pet), c.On), c.Text) << c.Pet << " " << static_cast<int>(c.On);
  // A null item gives the empty text, as an unknown pet does.
  EXPECT_EQ(CardHelper::GetSkillDescription(nullptr, Side::MySide), "");
}

TEST_F(CardHelperTest, LevelUpPreviewsAndNames) {
  // The label "Next: " is put before the skill's own level-up text, "heals 0 more".
  EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Pet("Pet_Heal"), Side::MySide), "Next: heals 0 more");
  // The label is added only when there is something to label; otherwise a card without a preview
  // would show a bare "Next: ".
  EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Pet("Pet_Blast"), Side::MySide), "") << "an empty preview stays empty";
  EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Pet("Pet_Stick"), Side::MySide), "Mine: 0 long")
      << "the stick text never gets the prefix";
  // The pieces nest from the outside in: the label, then the buff's lead, then the ability's
  // level-up text "gold +0", which differs from the "gold rate 0" of its description.
  EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Pet("Pet_BuffGold"), Side::MySide), "Next: for 0 turns, 0: gold +0");
  // A buff skill takes its name from the ability it creates, a stick skill from its stick and
  // other skills from their own text, so the three pets here cover three ways to a name.
  EXPECT_EQ(CardHelper::GetSkillName(Side::MySide, Pet("Pet_BuffShield")), "Shield rate");
  EXPECT_EQ(CardHelper::GetSkillName(Side::MySide, Pet("Pet_Blast")), "Blast 0/0");
  EXPECT_EQ(CardHelper::GetSkillName(Side::MySide, Pet("Pet_Stick")), "Oak stick");
  // This pet has no defend skill, so the name is empty, in line with its empty description on that
  // side.
  EXPECT_EQ(CardHelper::GetSkillName(Side::DefenderSide, Pet("Pet_Heal")), "");
  EXPECT_EQ(CardHelper::GetPetName(nullptr), "");
  // ProtectGold shows a percentage in the name and the defend preview, the
  // raw rate in the level-up preview. The product is single precision
  // (30.000002 for 0.3), so the data's patterns round it.
  EXPECT_EQ(CardHelper::GetAbilityName(DefendAbilities::ProtectGold, 0.3f), "Protect 30%");
  // The rate is multiplied by 100 before it is formatted, so 0.3 reads as 30.
  EXPECT_EQ(CardHelper::GetAbilityPreview(DefendAbilities::ProtectGold, 0.3f), "protect +30");
  // This text gets the rate as it is, so a pattern written for it must not expect a percentage.
  EXPECT_EQ(CardHelper::GetAbilityLevelUpPreview(DefendAbilities::ProtectGold, 0.3f), "protect +0.3");
  // The last argument asks for the prefix, here "[A]".
  EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::AddGoldRate, 2, true), "[A]gold rate 2");
  // Asking for the prefix is not enough: ShieldAttackRate is among the abilities the filter
  // refuses, so the text comes back without it.
  EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::ShieldAttackRate, 2, true), "shield attack 2");
  // None gives an empty text even with the prefix asked for, so no lone "[A]" can appear.
  EXPECT_EQ(CardHelper::GetAbilityDescription(AttackAbilities::None, 2, true), "");
}

// The pack's own language tables over the sample cards: the next level's
// preview stands apart from its label, the card box's counts show, and no
// English skill text puts a count of one before a plural ("Pops 1 pieces").
TEST_F(CardHelperTest, ThePacksSkillTextsReadWhole) {
  struct Case {
    const char* Table;
    const char* Preview;
  };
  // Each table is loaded over the one before it, so the order matters: the English checks after
  // the loop need en_us.json to be the last one.
  for (const Case& c : {Case{"zh_tw.json", "下一級：爆破0"}, Case{"zh_cn.json", "下一级：爆破0"},
                        Case{"en_us.json", "Next level: Blast 0"}}) {
    // Read as binary so that the table's UTF-8 bytes reach the loader unchanged on every platform.
    // The folder comes from a macro set by the build.
    std::ifstream in(std::string(DUDOD_BUILTIN_PACK) + "/" + c.Table, std::ios::binary);
    // Stops the test at once if a table cannot be opened; otherwise the checks below would run
    // against the previous language.
    ASSERT_TRUE(in) << c.Table;
    std::ostringstream table;
    table << in.rdbuf();
    Vessa::DataStorage::Load(table.str(), Vessa::DataConflictMode::Override);
    // The pet is still the sample one, since only the texts come from the pack. Its preview was
    // empty with the sample texts alone, so what shows here is the pack's wording with its
    // separator after the label.
    EXPECT_EQ(CardHelper::GetSkillLevelUpPreview(Pet("Pet_Blast"), Side::MySide), c.Preview) << c.Table;
    // The card box formats these with the count its pet strikes or places.
    for (const std::string& format : {ClientText::Pet_AbilityDesc_GroupAttack(), ClientText::Pet_AbilityDesc_Multiple()})
      EXPECT_NE(Vessa::Format(format, {7}).find('7'), std::string::npos) << c.Table << ": " << format;
  }
  // The English table was loaded last.
  EXPECT_EQ(CardHelper::GetSkillDescription(AttackSkillTypes::PopFood, 1, 0), "Pops food. Pieces: 1.");
  // Matches a lone 1 followed by a lower-case word ending in s, as in "1 pieces". "11 pieces" does
  // not match, since no word boundary stands before its second 1, and "Pieces: 1." does not
  // because no word follows the number.
  const std::regex onePlural(R"(\b1 [a-z]+s\b)");
  auto readsWhole = [&](const std::string& text) { return !std::regex_search(text, onePlural); };
  // Goes through every skill type by reflection, so a type added later is checked too. A type
  // without a text gives an empty string, which passes.
  for (const auto& v : Vessa::TypeOf<AttackSkillTypes>().EnumValues()) {
    const auto type = static_cast<AttackSkillTypes>(v.Value);
    // Both values are 1, so whichever of them a pattern places before a noun, the count of one is
    // exercised.
    for (const auto& text : {CardHelper::GetSkillDescription(type, 1, 1), CardHelper::GetSkillLevelUpPreview(type, 1, 1)})
      EXPECT_TRUE(readsWhole(text)) << text;
  }
  // The same check for the defend side, whose texts are separate records.
  for (const auto& v : Vessa::TypeOf<DefendSkillTypes>().EnumValues()) {
    const auto type = static_cast<DefendSkillTypes>(v.Value);
    for (const auto& text : {CardHelper::GetSkillDescription(type, 1, 1), CardHelper::GetSkillLevelUpPreview(type, 1, 1)})
      EXPECT_TRUE(readsWhole(text)) << text;
  }
}

// Loads one of the pack's files over the data already stored. Records with the same key are
// replaced, so of several language tables the one loaded last decides the texts.
void LoadPackTable(const char* name) {
  std::ifstream in(std::string(DUDOD_BUILTIN_PACK) + "/" + name, std::ios::binary);
  std::ostringstream table;
  table << in.rdbuf();
  Vessa::DataStorage::Load(table.str(), Vessa::DataConflictMode::Override);
}

// The pack's buff pet describes the buff its cheer leaves in the row, with
// the card's value, in each language.
TEST_F(CardHelperTest, ThePacksBuffPetDescribesItsBuff) {
  const auto load = LoadPackTable;
  // The pet and its values come from data.json, so it is loaded before the language tables that
  // word them.
  load("data.json");
  auto saffron = Pet("Saffron");
  // The values shown depend on the level. At level 1 the texts below read 2 for the moves and 1
  // for the multiplier.
  saffron->Level = 1;
  struct Case {
    const char* Table;
    const char* Text;
  };
  // One item serves all three languages: the description is built anew at each call, so only the
  // table loaded last changes the wording. The numbers stay the same, 2 moves and +1, while each
  // language places them in its own sentence.
  for (const Case& c : {Case{"zh_cn.json", "鼓舞队伍2步。得分倍率+1。"}, Case{"zh_tw.json", "鼓舞隊伍2步。得分倍率+1。"},
                        Case{"en_us.json", "Cheers the team on. Moves: 2. Score multiplier +1."}}) {
    load(c.Table);
    EXPECT_EQ(CardHelper::GetSkillDescription(saffron, Side::MySide), c.Text) << c.Table;
  }
}

TEST_F(CardHelperTest, MultiLineDescriptionsAreIndependent) {
  // This is the stored record itself and not a copy, so the change to its abilities below is seen
  // by the later lookups through the key "Pet_Blast".
  auto pet = Vessa::DataStorage::GetObject<PetInfo>("Pet_Blast");
  // Only the kind of ability is set; the value stays at its default, which is why the line reads
  // "Gold x0".
  auto gold = std::make_shared<AttackAbilityInfo>();
  gold->Ability = AttackAbilities::AddGoldRate;
  pet->AttackAbilities = {gold};
  const std::string first = CardHelper::GetSkillDescriptions(Side::MySide, Pet("Pet_Blast"));
  // The skill's description comes first, then an empty line, then one line per ability, marked
  // with a star and closed by a line break.
  EXPECT_EQ(first, "[A]blasts 0\n\n*Gold x0\n");
  // A second call must give the same text. If the builder kept its lines between calls, the
  // ability would be listed twice here.
  EXPECT_EQ(CardHelper::GetSkillDescriptions(Side::MySide, Pet("Pet_Blast")), first);
  // The abilities alone come without the star and without the empty line that sets them apart from
  // the description.
  EXPECT_EQ(CardHelper::GetAbilityDescriptions(Side::MySide, Pet("Pet_Blast")), "Gold x0\n");
}

// The value is truncated except the gold rate's, and each language places
// its own unit; before any text is read the value shows alone.
TEST_F(CardHelperTest, ValueNamesTruncateExceptTheGoldRateAndCarryTheLanguagesUnit) {
  using A = AttackAbilities;
  using D = DefendAbilities;
  // Each row holds one call with its value and the text expected with no table loaded and in the
  // three languages. The lambdas capture nothing, so they convert to plain function pointers.
  // Truncation goes towards zero, so -2.9 gives -2 and not -3, while the gold rate keeps its
  // fraction, 1.5.
  struct Case {
    std::string (*Name)(float);
    float Value;
    const char* Bare;
    const char* Simplified;
    const char* Traditional;
    const char* English;
  } cases[] = {
      {[](float v) { return CardHelper::GetAbilityValueName(A::AddGoldRate, v); }, 1.5f, "1.5", "1.5倍", "1.5倍", "x1.5"},
      {[](float v) { return CardHelper::GetAbilityValueName(A::AddSteps, v); }, 2.9f, "2", "2步", "2步", "Moves: 2"},
      {[](float v) { return CardHelper::GetAbilityValueName(A::AddSteps, v); }, -2.9f, "-2", "-2步", "-2步", "Moves: -2"},
      {[](float v) { return CardHelper::GetAbilityValueName(A::InitialEnergy, v); }, 3, "3", "3能", "3能", "3 energy"},
      {[](float v) { return CardHelper::GetAbilityValueName(A::AddDishLength, v); }, 2, "2", "2格", "2格", "Slots: 2"},
      {[](float v) { return CardHelper::GetAbilityValueName(D::ReduceStep, v); }, 3, "3", "3步", "3步", "Moves: 3"},
      {[](float v) { return CardHelper::GetAbilityValueName(D::CreateDishEachStep, v); }, 4, "4", "4个", "4個", "4"},
  };
  // Builds the expected text where the number leads: the colour tag closes at the first character
  // that is not part of a number. For "1.5倍" only "1.5" is coloured and the unit follows the tag;
  // for a bare "2" the whole text is inside.
  const auto gold = [](const char* shown) {
    std::string text = shown;
    const auto end = text.find_first_not_of("-0123456789.");
    return "<color=#FFA100FF>" + text.substr(0, end) + "</color>" + (end == std::string::npos ? "" : text.substr(end));
  };
  // In English the number may stand after its label, so its start is looked up as well. "Moves:
  // -2" gives "Moves: ", then the coloured "-2"; "3 energy" starts at 0 and leaves " energy"
  // outside. When the number ends the text, the oversized length passed to substr is cut to what
  // remains.
  const auto goldEnglish = [](const char* shown) {
    std::string text = shown;
    const auto start = text.find_first_of("-0123456789");
    const auto end = text.find_first_not_of("-0123456789.", start);
    return text.substr(0, start) + "<color=#FFA100FF>" + text.substr(start, end - start) + "</color>" +
           (end == std::string::npos ? "" : text.substr(end));
  };
  // Has to run before any pack table is loaded, since afterwards the units would be present and
  // the bare numbers no longer expected.
  for (const auto& c : cases) EXPECT_EQ(c.Name(c.Value), gold(c.Bare)) << c.Bare;
  LoadPackTable("data.json");
  for (const char* table : {"zh_cn.json", "zh_tw.json", "en_us.json"}) {
    LoadPackTable(table);
    for (const auto& c : cases) {
      const std::string_view name = table;
      // The two Chinese tables share the number-first builder and differ only in the column they
      // read, as in "4个" against "4個".
      const std::string expected = name == "en_us.json" ? goldEnglish(c.English)
                                   : gold(name == "zh_cn.json" ? c.Simplified : c.Traditional);
      EXPECT_EQ(c.Name(c.Value), expected) << table << " " << c.Bare;
    }
  }
  // Taunt has no value to show, so its name is empty even with a language loaded, and no empty
  // colour tag is left behind.
  EXPECT_EQ(CardHelper::GetAbilityValueName(AttackAbilities::Taunt, 4), "");
}

TEST_F(CardHelperTest, ColoursQualitiesAndIcons) {
  // The digits come as red, green, blue and alpha, without the "#"; GetRareColorString adds it
  // when it builds the tag.
  EXPECT_EQ(CardHelper::GetRareHtmlColor(RareValue::Rare), "007DFFFF");
  EXPECT_EQ(CardHelper::GetRareColorString(RareValue::Legend, "x"), "<color=#FF7D00FF>x</color>");
  EXPECT_EQ(CardHelper::GetRareColor(RareValue::Epic), (Engine::Color{1, 0, 1, 1}));
  // A number outside the enumeration falls back to opaque white instead of failing.
  EXPECT_EQ(CardHelper::GetRareColor(static_cast<RareValue>(9)), (Engine::Color{1, 1, 1, 1}));
  // The chest qualities start one step up: the lowest rarity named here gives Quality2 and Legend
  // gives Quality5. Quality1 is left for values that are no known rarity, as the -1 below shows.
  EXPECT_EQ(CardHelper::GetRareChestQuality(RareValue::Normal), ChestQuality::Quality2);
  EXPECT_EQ(CardHelper::GetRareChestQuality(RareValue::Legend), ChestQuality::Quality5);
  EXPECT_EQ(CardHelper::GetRareChestQuality(static_cast<RareValue>(-1)), ChestQuality::Quality1);
  EXPECT_EQ(CardHelper::GetValueLevelQuality(ValueLevelQuality::None), "-");
  EXPECT_EQ(CardHelper::GetValueLevelQuality(ValueLevelQuality::SS), "SS");
  // The first argument may be null for these abilities. The attack and defend enumerations choose
  // separate overloads.
  EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, AttackAbilities::AddStickLength), 0);
  EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, AttackAbilities::AddGoldRate), 6);
  EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, AttackAbilities::Taunt), 4);
  EXPECT_EQ(CardHelper::GetAbilitiesIconIndex(nullptr, DefendAbilities::AddDishLength), 1);
  // The flag chooses the part before the key, "Hotpot_" or "Empty_", and the key is appended as
  // given.
  EXPECT_EQ(CardHelper::GetHotpotRes(true, "k"), "Hotpot.Hotpot_k");
  EXPECT_EQ(CardHelper::GetHotpotRes(false, "k"), "Hotpot.Empty_k");
  EXPECT_EQ(CardHelper::GetHotpotTypeName(HotpotTypes::Experience), "Experience");
  EXPECT_EQ(CardHelper::GetHotpotTypeName(HotpotTypes::Gold), "Gold");
  // All stands for no single type, so it has no name.
  EXPECT_EQ(CardHelper::GetHotpotTypeName(HotpotTypes::All), "");
  EXPECT_TRUE(CardHelper::IsMyCard(ClientModel::CardUseState::UnEquip));
  EXPECT_FALSE(CardHelper::IsMyCard(ClientModel::CardUseState::Game));
  auto item = std::make_shared<CardMagicItem>();
  // The value is looked up by its name through reflection, so the key expected below is the
  // enumeration's own name for it.
  item->MagicItemType = static_cast<MagicItemTypes>(Vessa::TypeOf<MagicItemTypes>().FindEnumName("ClearCross")->Value);
  EXPECT_EQ(CardHelper::GetCardKey(item), "ClearCross");
  EXPECT_EQ(CardHelper::GetCardKey(nullptr), "");
  auto stick = std::make_shared<PlayerStickItem>();
  // A stick item with nothing filled in has no next level, so it cannot be levelled up and the
  // lookup answers null rather than failing.
  EXPECT_FALSE(CardHelper::CanLevelup(stick));
  EXPECT_EQ(CardHelper::GetNextLevel(stick), nullptr);
}

// A stand-in for the data module's service.
class SeriesSource final : public Vessa::RootObject, public ILevelSeriesSource {
public:
  // The type lists the source interface as its base, which ties the class to the interface it is
  // provided under below. Both objects are function statics, so they are built once at the first
  // call and outlive every instance.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const bases[] = {&ILevelSeriesSource::StaticType()};
    static const Vessa::Type type(Vessa::Type::Init{"Testing.SeriesSource", Vessa::TypeKind::Class, nullptr, bases});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Knows a single level and answers null for the rest. The icon "7" differs from the "0" given
  // without a service, so the test can tell which path produced the key.
  std::shared_ptr<LevelSeries> GetLevelSeries(std::string_view levelKey) override {
    if (levelKey != "Level_Side") return nullptr;
    auto series = std::make_shared<LevelSeries>();
    series->Icon = "7";
    return series;
  }
};

TEST_F(CardHelperTest, LevelIconsAskTheDataService) {
  // Level_Main already has its icon without a service, while the chapter level and an unknown key
  // give an empty text.
  EXPECT_EQ(CardHelper::GetLevelResousrceKey("Level_Main"), "0");
  EXPECT_EQ(CardHelper::GetLevelResousrceKey("Level_Side"), "0") << "no service: no series";
  EXPECT_EQ(CardHelper::GetLevelResousrceKey("Level_Chapter"), "");
  EXPECT_EQ(CardHelper::GetLevelResousrceKey("Nowhere"), "");
  // The mapper is global to the process, so the registration is kept in order to be taken back at
  // the end. The pointer is converted to the interface type because that is the type the service
  // is asked for by.
  const auto registration = Vessa::Rez::RezMapper::Global()->Provide<ILevelSeriesSource>(
      std::shared_ptr<ILevelSeriesSource>(std::make_shared<SeriesSource>()));
  // The same key gave "0" a few lines above, so the service is asked at each call and the earlier
  // answer was not kept.
  EXPECT_EQ(CardHelper::GetLevelResousrceKey("Level_Side"), "7");
  // Withdraws the source, so that tests running later in this process do not find it.
  registration->Dispose();
}

}  // namespace
}  // namespace Vavovi::Client
