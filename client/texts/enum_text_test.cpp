// The enumeration value texts: the classes against the golden table, the
// keys, the fallbacks, and how the plain and formatted operations differ.
#include "client/texts/enum_text_classes.h"

#include <gtest/gtest.h>

#include <sstream>

#include "client/texts/texts_test_support_test.h"

namespace Vavovi::Client {
namespace {

using Model::CurrencyTypes;
using Model::CurrencyTypesText;
using Testing::TextsTest;

// One enumeration in the comparison: its full name and how many values it declares. The defaulted
// equality compares both, so a value added to an enumeration shows up as a changed count.
struct Row {
  std::string FullName;
  std::size_t Values = 0;
  friend bool operator==(const Row&, const Row&) = default;
};

// Reads the expected rows in file order, one per line as full name, tab, count. The order matters,
// because the test compares whole vectors: the file must list the enumerations in the sequence of
// the class-list macro.
std::vector<Row> Golden() {
  std::istringstream in(Testing::ReadTestData("enum_texts.txt"));
  std::vector<Row> rows;
  for (std::string line; std::getline(in, line);) {
    // Blank lines and lines starting with # carry no row; skipping them keeps stoul from throwing
    // on text that has no number.
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    rows.push_back({line.substr(0, tab), std::stoul(line.substr(tab + 1))});
  }
  return rows;
}

class EnumTextTest : public TextsTest {};

// Builds one row per entry of the class list from the live type descriptors, then checks the
// descriptors themselves, since keys and fallbacks are built from their names.
TEST_F(EnumTextTest, ClassesAreTheGoldenTableAndHoldToTheDescriptors) {
  std::vector<Row> ours;
  std::vector<const Vessa::Type*> types;
// Expands once per enumeration. For X(Model, CurrencyTypes) it checks at compile time that
// CurrencyTypesText is the template's instance for that enumeration, then records the descriptor
// and the row "Vavovi.Model.CurrencyTypes" with its value count. A listed enumeration without an
// alias stops the build.
#define DUDOD_ENUM_ROW(Ns, E)                                                                              \
  static_assert(std::is_same_v<Vavovi::Ns::E##Text, EnumText<Vavovi::Ns::E>>);                             \
  types.push_back(&Vessa::TypeOf<Vavovi::Ns::E>());                                                        \
  ours.push_back({"Vavovi." #Ns "." #E, Vessa::TypeOf<Vavovi::Ns::E>().EnumValues().size()});
  DUDOD_ENUM_TEXT_CLASSES(DUDOD_ENUM_ROW)
#undef DUDOD_ENUM_ROW
  EXPECT_EQ(ours, Golden());
  for (const Vessa::Type* type : types) {
    // The full name must be the short name behind one of the two namespaces, because it forms the
    // first part of each key.
    EXPECT_EQ("Vavovi.Model." + std::string(type->ShortName()) == type->FullName() ||
                  "Vavovi.QuestModel." + std::string(type->ShortName()) == type->FullName(),
              true)
        << type->FullName();
    // Values run from 0 without gaps, so every value has one key.
    for (std::size_t i = 0; i < type->EnumValues().size(); ++i)
      EXPECT_NE(type->FindEnumValue(static_cast<std::int64_t>(i)), nullptr) << type->FullName() << " " << i;
  }
}

TEST_F(EnumTextTest, KeysAreTheFullNameAndTheValueName) {
  EXPECT_EQ(CurrencyTypesText::GetKey(CurrencyTypes::Gold), "Vavovi.Model.CurrencyTypes.Gold");
  // 99 has no declared name, so the key ends in its digits.
  EXPECT_EQ(CurrencyTypesText::GetKey(static_cast<CurrencyTypes>(99)), "Vavovi.Model.CurrencyTypes.99");
  EXPECT_EQ(QuestModel::QuestTypesText::GetKey(QuestModel::QuestTypes::MainQuest), "Vavovi.QuestModel.QuestTypes.MainQuest");
  EXPECT_EQ(Model::ChestTypesText::GetKey(Model::ChestTypes::Timer), "Vavovi.Model.ChestTypes.Timer");
  EXPECT_EQ(Model::VavoviStatusCodeText::GetKey(Model::VavoviStatusCode::NotEnoughGold),
            "Vavovi.Model.VavoviStatusCode.NotEnoughGold");
}

// No texts are loaded here, so each lookup finds no record. The arguments of the formatted calls
// then play no part, as there is no pattern to put them in.
TEST_F(EnumTextTest, WithoutARecordEveryOperationAnswersItsFallbackWithTheValueName) {
  const auto gold = CurrencyTypes::Gold;
  const auto undeclared = static_cast<CurrencyTypes>(99);
  struct Case {
    std::string Got, Expected;
  };
  for (const Case& c : {
           Case{CurrencyTypesText::GetText(gold), "miss-text:Gold"},
           Case{CurrencyTypesText::GetTextFormat(gold, {1}), "miss-text:Gold"},
           Case{CurrencyTypesText::GetDescription(gold), "miss-desc:Gold"},
           Case{CurrencyTypesText::GetDescriptionFormat(gold, {1}), "miss-desc:Gold"},
           Case{CurrencyTypesText::GetBrief(gold), "miss-brf:Gold"},
           Case{CurrencyTypesText::GetBriefFormat(gold, {1}), "miss-brf:Gold"},
           Case{CurrencyTypesText::GetText(undeclared), "miss-text:99"},
           Case{CurrencyTypesText::GetBriefFormat(undeclared, {}), "miss-brf:99"},
       })
    EXPECT_EQ(c.Got, c.Expected);
}

// Two records cover the cases: one with an empty brief, and one whose text and brief are absent.
TEST_F(EnumTextTest, AbsentAndEmptyFieldsOfARecord) {
  LoadTexts();
  const auto gold = CurrencyTypes::Gold;  // Text "Gold", Description "{0}/{1}", Brief ""
  const auto ring = CurrencyTypes::Ring;  // only Description "Rings {0}"
  EXPECT_EQ(CurrencyTypesText::GetText(gold), "Gold");
  EXPECT_EQ(CurrencyTypesText::GetDescriptionFormat(gold, {3, 5}), "3/5");
  EXPECT_EQ(CurrencyTypesText::GetTextFormat(gold, {3, 5}), "Gold") << "no placeholder: unchanged";
  // Empty: "" from both forms.
  EXPECT_EQ(CurrencyTypesText::GetBrief(gold), "");
  // The unused argument does no harm: an empty pattern stays empty.
  EXPECT_EQ(CurrencyTypesText::GetBriefFormat(gold, {3}), "");
  // Absent: the plain form falls back, the formatted one answers "".
  EXPECT_EQ(CurrencyTypesText::GetText(ring), "miss-text:Ring");
  // The record exists, so the formatted path never reaches the fallback that the plain call above
  // gives for the same null field.
  EXPECT_EQ(CurrencyTypesText::GetTextFormat(ring, {3}), "");
  EXPECT_EQ(CurrencyTypesText::GetBrief(ring), "miss-brf:Ring");
  EXPECT_EQ(CurrencyTypesText::GetBriefFormat(ring, {3}), "");
  EXPECT_EQ(CurrencyTypesText::GetDescriptionFormat(ring, {7}), "Rings 7");
  EXPECT_EQ(QuestModel::QuestTypesText::GetText(QuestModel::QuestTypes::MainQuest), "Main quest");
}

TEST_F(EnumTextTest, APlaceholderBeyondTheArgumentsIsLoggedAndShownUnformatted) {
  LoadTexts();
  // The pattern needs two arguments and gets one, so {1} has nothing to show and the whole pattern
  // comes back, with {0} left unfilled too.
  EXPECT_EQ(CurrencyTypesText::GetDescriptionFormat(CurrencyTypes::Gold, {3}), "{0}/{1}");
  // An assertion that ends the test, because the next line indexes the first error and needs it to
  // exist.
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("{0}/{1}"), std::string::npos) << Errors()[0];
}

TEST_F(EnumTextTest, AReloadShowsAtTheNextCall) {
  LoadTexts();
  EXPECT_EQ(CurrencyTypesText::GetText(CurrencyTypes::Gold), "Gold");
  // Dropping the stored data turns the next answer into the fallback, which would fail if a text
  // had been cached. The key stays the same because it comes from the descriptor alone.
  Vessa::DataStorage::Clear(true);
  EXPECT_EQ(CurrencyTypesText::GetText(CurrencyTypes::Gold), "miss-text:Gold");
  EXPECT_EQ(CurrencyTypesText::GetKey(CurrencyTypes::Gold), "Vavovi.Model.CurrencyTypes.Gold");
}

}  // namespace
}  // namespace Vavovi::Client
