/*
 * Drives one typed test over each enumeration's own name table, so a value added to a table is
 * covered without editing the test. Two plain tests add what the tables cannot supply: a value
 * without a name, and script text that has to match exactly. Documents are built inside the tests,
 * so no state passes between them.
 */
#include "game/rules/enum_formatters.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <type_traits>

namespace Vavovi::Infos {
namespace {

// Raw format with an empty indent adds no whitespace or line breaks, so the expected markup can be
// compared as one plain string.
std::string Markup(pugi::xml_node node) {
  std::ostringstream out;
  node.print(out, "", pugi::format_raw);
  return out.str();
}

// Every formatter over every value of its enumeration: names are unique,
// each value is written as its name and read back, arrays keep their order
// and name their items after the enumeration.
template <class Formatter>
class EnumFormatterTest : public ::testing::Test {};

using Formatters = ::testing::Types<
    AbilityTypesFormatter, BuffAutoAttackLevelsFormatter, ChestTypesFormatter, MagicItemTypesFormatter,
    UVModeFormatter, SpecialPieceTypeFormatter, DirectionTypeFormatter, LayerIdFormatter, CrystalColorFormatter,
    PieceCloneModesFormatter, PieceSidesFormatter, DishBlockModeFormatter, ReplacementLevelsFormatter,
    PopStylesFormatter, DishTypesFormatter, SizerTypesFormatter, PieceEnterEffectFormatter, BombTypesFormatter,
    SpawnLibraryTypeFormatter, PieceWrapTypeFormatter, RowLogicTypesFormatter, BoardFillOptionFormatter,
    LevelIconTypeFormatter, RotationModesFormatter, SceneColorModeFormatter>;
// Instantiates the typed test once per listed formatter; a new formatter is covered only after it
// joins the list.
TYPED_TEST_SUITE(EnumFormatterTest, Formatters);

// Takes the enumeration from the return type of CloneString without calling it, which also works
// for PieceWrapTypeFormatter, where the function is inherited.
template <class F>
using EnumOf = std::remove_cv_t<decltype(F::CloneString({}))>;

TYPED_TEST(EnumFormatterTest, EveryValueRoundTripsByItsName) {
  using E = EnumOf<TypeParam>;
  std::set<std::string_view> names;
  std::set<std::int32_t> values;
  std::vector<E> all;
  for (const auto& [name, value] : EnumInfo<E>::Values) {
    EXPECT_TRUE(names.insert(name).second) << name;
    // Two names for one number would make the written name ambiguous, so the numbers must be
    // distinct as well as the names.
    EXPECT_TRUE(values.insert(static_cast<std::int32_t>(value)).second) << name;
    all.push_back(value);

    pugi::xml_document doc;
    pugi::xml_node element = doc.append_child("F");
    TypeParam::XmlWriteString(element, value);
    EXPECT_EQ(std::string_view(element.text().get()), name);
    // A default that is no value of the enumeration shows that the value came from the text.
    EXPECT_EQ(TypeParam::XmlReadString(element, static_cast<E>(-7)), value) << name;
    EXPECT_EQ(TypeParam::CloneString(value), value);
  }

  pugi::xml_document doc;
  pugi::xml_node array = doc.append_child("A");
  TypeParam::XmlWriteStringArray(array, all);
  const std::string item(EnumInfo<E>::TypeName);
  std::size_t count = 0;
  for (pugi::xml_node child : array.children()) {
    EXPECT_EQ(child.name(), item);
    ++count;
  }
  EXPECT_EQ(count, all.size());
  EXPECT_EQ(TypeParam::XmlReadStringArray(array, {}), all);
  EXPECT_EQ(TypeParam::CloneArray(all), all);
  // The filled default shows that it is ignored: a null node gives an empty array, not a copy of
  // `all`.
  EXPECT_TRUE(TypeParam::XmlReadStringArray(pugi::xml_node(), all).empty());
}

TEST(EnumFormattersTest, ValuesWithoutANameAreNotWritten) {
  pugi::xml_document doc;
  pugi::xml_node element = doc.append_child("PopStyle");
  // Relies on 0 naming no PopStyles value: the element stays empty, so the read below falls back
  // to Standard.
  PopStylesFormatter::XmlWriteString(element, static_cast<PopStyles>(0));
  EXPECT_EQ(Markup(element), "<PopStyle/>");
  EXPECT_EQ(PopStylesFormatter::XmlReadString(element, PopStyles::Standard), PopStyles::Standard);

  pugi::xml_node array = doc.append_child("Levels");
  // The item element is appended before its value is written, so the unnamed second value still
  // leaves an empty element and the array keeps two items.
  BuffAutoAttackLevelsFormatter::XmlWriteStringArray(
      array, {BuffAutoAttackLevels::Tower, static_cast<BuffAutoAttackLevels>(0)});
  EXPECT_EQ(Markup(array), "<Levels><BuffAutoAttackLevels>Tower</BuffAutoAttackLevels><BuffAutoAttackLevels/></Levels>");
}

TEST(EnumFormattersTest, ScriptWrapNamesAreExact) {
  EXPECT_EQ(PieceWrapTypeFormatter::GetPieceWrapType("Jam"), PieceWrapType::Jam);
  EXPECT_EQ(PieceWrapTypeFormatter::GetPieceWrapType("jam"), PieceWrapType::None);
  EXPECT_EQ(PieceWrapTypeFormatter::GetPieceWrapType("3"), PieceWrapType::None);
  EXPECT_EQ(PieceWrapTypeFormatter::GetPieceWrapType(""), PieceWrapType::None);
}

}  // namespace
}  // namespace Vavovi::Infos
