/*
 * Gives the enumerations of the rule tables fixed numbers and a name table that translates between
 * document text and those numbers. DUDOD_RULE_ENUM specialises EnumInfo for an enumeration, and
 * EnumFromName and EnumName walk its Values array in opposite directions; the array reader also
 * takes ItemDefault from it for slots it cannot read. An enumeration therefore needs both its
 * declaration and its macro row, and a missing row shows up as a compile error as soon as one of
 * the lookups is used with it.
 */
#pragma once
// The enumerations of the rule tables. Values are explicit: the rule document
// stores value names, but the board compares values, and several enumerations
// have no value 0 (a zero-filled record holds a value without a name).
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace Vavovi::Infos {

// The fixed std::int32_t type makes a cast from any 32-bit number well defined, even one no
// enumerator has. XmlReadEnumArray depends on this when it stores static_cast<E>(0) for a child
// named e; here 0 is a value without a name, since Stick starts at 1.
enum class AbilityTypes : std::int32_t { Stick = 1, Step = 2, Chest = 3, StickItem = 4, PetItem = 5 };
// None is 1 here, as in CrystalColor, PieceCloneModes, BombTypes and RowLogicTypes, while other
// enumerations give None the value 0. A test for "none" must compare with the enumerator, not with
// zero.
enum class BuffAutoAttackLevels : std::int32_t { None = 1, Tower = 2, AllTargets = 3 };
// Not the shared model's ChestTypes / MagicItemTypes: the values differ.
enum class ChestTypes : std::int32_t { Timer = 1, Challenge = 2, Silver = 3 };
enum class MagicItemTypes : std::int32_t {
  ClearStick = 1, ClearRow = 2, ClearColumn = 3, ClearOne = 4, ClearKind = 5, AddStep = 6, AllPieceRandom = 7
};
enum class UVMode : std::int32_t { None = 0, U = 1, V = 2 };

// Values run from 0 to 27 without a gap, and None is what a zero-filled record holds. A new kind
// needs a free number here and a pair in the name table below; without the pair it compiles but
// cannot be read by name.
enum class SpecialPieceType : std::int32_t {
  None = 0, Void = 1, Garbage = 2, RainBow = 3, Power = 4, Dish = 5, Stake = 6, Bubble = 7, Water = 8,
  BombBubble = 9, MovableBomb = 10, FloatButton = 11, PlaceButton = 12, DeliverButton = 13,
  DirectionChain = 14, DirectionSlider = 15, SwapArea = 16, DragArea = 17, LineArea = 18, DefendArea = 19,
  RotationButton = 20, SmallButton = 21, StoneHot = 22, TianGou = 23, Crystal = 24, CrystalLock = 25,
  Seedling = 26, LightTower = 27
};
enum class DirectionType : std::int32_t { None = 0, Dir_Up = 1, Dir_Down = 2, Dir_Left = 3, Dir_Right = 4 };
enum class LayerId : std::int32_t { None = 0, Main = 1, Down = 2, Up = 3, Direction = 4, Area = 5 };
enum class CrystalColor : std::int32_t { None = 1, Red = 2, Blue = 3, Yellow = 4 };
// The spelling Neignbor also stands in the name strings below, and those strings are matched
// exactly. Changing a string there stops documents with the present spelling from being read;
// renaming only the enumerator does not.
enum class PieceCloneModes : std::int32_t {
  None = 1, EmptyNeignborOne = 2, EmptyNeignbor = 3, FoodNeignbor = 4, FoodNeignborOne = 5, EmptyAll4 = 6,
  EmptyAll8 = 7, Random = 8
};
enum class PieceSides : std::int32_t { None = 0, Attacker = 1, Defender = 2 };
enum class DishBlockMode : std::int32_t { None = 0, Full = 1, After = 2 };
enum class ReplacementLevels : std::int32_t { None = 0, Level1 = 1, Level2 = 2, Level3 = 3 };
// There is no None and no 0: Standard, the first value, is 1. A zero-filled field is therefore not
// Standard, and a switch over the named values does not catch it.
enum class PopStyles : std::int32_t {
  Standard = 1, Food = 2, Tower = 3, Garbage = 4, Plant = 5, Gravity = 6, Unlock = 7, Custom = 8
};
enum class DishTypes : std::int32_t { None = 0, Line = 1, Horizontal = 2, Vertical = 3, Cross = 4, Around = 5 };
enum class SizerTypes : std::int32_t { None = 0, Small = 1, Large = 2 };
// Zero is a real effect here, so a zero-filled record means SizeUp and cannot be told from one
// that names it.
enum class PieceEnterEffect : std::int32_t { SizeUp = 0, SizeDown = 1 };
enum class BombTypes : std::int32_t { None = 1, Bomb = 2, GarbageBomb = 3 };
enum class SpawnLibraryType : std::int32_t { None = 0, Default = 1, A = 2, B = 3, C = 4, D = 5 };

enum class PieceWrapType : std::int32_t { None = 0, Ice = 1, SleepOneStep = 2, Jam = 3, Light = 4, Dark = 5 };
enum class RowLogicTypes : std::int32_t { None = 1, WindLeft = 2, WindRight = 3, Small = 4, Large = 5 };
enum class BoardFillOption : std::int32_t { None = 0, PushDown = 1, FillAll = 2, SlideDown = 3 };
enum class LevelIconType : std::int32_t { Normal = 0, Tower = 1, Boss = 2, Flag = 3 };
// InCCOutC and InCOutCC differ only in where the doubled C stands, and the _13 and _31 endings
// separate four more values, 9 to 12. These are distinct modes with their own numbers, and the
// text lookup keeps them apart only when the document spells them exactly.
enum class RotationModes : std::int32_t {
  None = 0, Clockwise = 1, CounterClockwise = 2, InCCOutC = 3, InCOutCC = 4, Clockwise4x4 = 5,
  CounterClockwise4x4 = 6, Clockwise13CounterClockwise24 = 7, Clockwise24CounterClockwise13 = 8,
  Clockwise1CounterClockwise3_13 = 9, CounterClockwise1Clockwise3_13 = 10, Clockwise1CounterClockwise3_31 = 11,
  CounterClockwise1Clockwise3_31 = 12, UpDown = 13, UpDown4 = 14
};
enum class SceneColorMode : std::int32_t { Normal = 0, Dawn = 1, Dark = 2 };

// Name table of one enumeration: its type name (the item element name of its
// arrays), the item default of its array reader, and its (name, value) pairs.
template <class E>
struct EnumInfo;

// Compares the text with the names in table order and returns the value of the first exact match.
// Case and spaces count, and a number is not a name: for BombTypes, "Bomb" passes None and gives
// Bomb (2), while "bomb", "2" and an empty text give nullopt. Callers choose the fallback.
template <class E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& [n, v] : EnumInfo<E>::Values) {
    if (n == name) return v;
  }
  return std::nullopt;
}

// The reverse search. The returned view points into a string literal, so it stays valid for the
// whole program. A value without a pair gives an empty view, for example
// static_cast<BombTypes>(0); XmlWriteEnum then leaves its element as it was.
template <class E>
std::string_view EnumName(E value) {
  for (const auto& [n, v] : EnumInfo<E>::Values) {
    if (v == value) return n;
  }
  return {};
}

// The pairs travel as variadic arguments because the preprocessor splits at the commas inside
// braces; __VA_ARGS__ joins them again. #E takes the type name as written, so rows must pass it
// unqualified for TypeName to hold the bare name. std::to_array counts the pairs, which means a
// forgotten enumerator compiles: it then has no name to read or write. The members are static
// constexpr and thus implicitly inline, so several source files may include this header.
#define DUDOD_RULE_ENUM(E, ItemDefaultValue, ...)                                        \
  template <>                                                                          \
  struct EnumInfo<E> {                                                                 \
    static constexpr std::string_view TypeName = #E;                                   \
    static constexpr E ItemDefault = E::ItemDefaultValue;                              \
    static constexpr auto Values = std::to_array<std::pair<std::string_view, E>>({__VA_ARGS__}); \
  }

// Each row below must list every enumerator of the enumeration above it.
DUDOD_RULE_ENUM(AbilityTypes, Stick, {"Stick", AbilityTypes::Stick}, {"Step", AbilityTypes::Step},
                {"Chest", AbilityTypes::Chest}, {"StickItem", AbilityTypes::StickItem},
                {"PetItem", AbilityTypes::PetItem});
// The item default and the value for an e child differ here. In an array, a child with an unknown
// name becomes None (1), whereas a child named e becomes 0, which has no name.
DUDOD_RULE_ENUM(BuffAutoAttackLevels, None, {"None", BuffAutoAttackLevels::None},
                {"Tower", BuffAutoAttackLevels::Tower}, {"AllTargets", BuffAutoAttackLevels::AllTargets});
DUDOD_RULE_ENUM(ChestTypes, Timer, {"Timer", ChestTypes::Timer}, {"Challenge", ChestTypes::Challenge},
                {"Silver", ChestTypes::Silver});
DUDOD_RULE_ENUM(MagicItemTypes, ClearStick, {"ClearStick", MagicItemTypes::ClearStick},
                {"ClearRow", MagicItemTypes::ClearRow}, {"ClearColumn", MagicItemTypes::ClearColumn},
                {"ClearOne", MagicItemTypes::ClearOne}, {"ClearKind", MagicItemTypes::ClearKind},
                {"AddStep", MagicItemTypes::AddStep}, {"AllPieceRandom", MagicItemTypes::AllPieceRandom});
DUDOD_RULE_ENUM(UVMode, None, {"None", UVMode::None}, {"U", UVMode::U}, {"V", UVMode::V});
DUDOD_RULE_ENUM(SpecialPieceType, None, {"None", SpecialPieceType::None}, {"Void", SpecialPieceType::Void},
                {"Garbage", SpecialPieceType::Garbage}, {"RainBow", SpecialPieceType::RainBow},
                {"Power", SpecialPieceType::Power}, {"Dish", SpecialPieceType::Dish},
                {"Stake", SpecialPieceType::Stake}, {"Bubble", SpecialPieceType::Bubble},
                {"Water", SpecialPieceType::Water}, {"BombBubble", SpecialPieceType::BombBubble},
                {"MovableBomb", SpecialPieceType::MovableBomb}, {"FloatButton", SpecialPieceType::FloatButton},
                {"PlaceButton", SpecialPieceType::PlaceButton},
                {"DeliverButton", SpecialPieceType::DeliverButton},
                {"DirectionChain", SpecialPieceType::DirectionChain},
                {"DirectionSlider", SpecialPieceType::DirectionSlider}, {"SwapArea", SpecialPieceType::SwapArea},
                {"DragArea", SpecialPieceType::DragArea}, {"LineArea", SpecialPieceType::LineArea},
                {"DefendArea", SpecialPieceType::DefendArea},
                {"RotationButton", SpecialPieceType::RotationButton},
                {"SmallButton", SpecialPieceType::SmallButton}, {"StoneHot", SpecialPieceType::StoneHot},
                {"TianGou", SpecialPieceType::TianGou}, {"Crystal", SpecialPieceType::Crystal},
                {"CrystalLock", SpecialPieceType::CrystalLock}, {"Seedling", SpecialPieceType::Seedling},
                {"LightTower", SpecialPieceType::LightTower});
// The Dir_ prefix is part of the text: "Dir_Up" is found, "Up" is not, though "Up" is a name in
// LayerId.
DUDOD_RULE_ENUM(DirectionType, None, {"None", DirectionType::None}, {"Dir_Up", DirectionType::Dir_Up},
                {"Dir_Down", DirectionType::Dir_Down}, {"Dir_Left", DirectionType::Dir_Left},
                {"Dir_Right", DirectionType::Dir_Right});
DUDOD_RULE_ENUM(LayerId, None, {"None", LayerId::None}, {"Main", LayerId::Main}, {"Down", LayerId::Down},
                {"Up", LayerId::Up}, {"Direction", LayerId::Direction}, {"Area", LayerId::Area});
DUDOD_RULE_ENUM(CrystalColor, None, {"None", CrystalColor::None}, {"Red", CrystalColor::Red},
                {"Blue", CrystalColor::Blue}, {"Yellow", CrystalColor::Yellow});
DUDOD_RULE_ENUM(PieceCloneModes, None, {"None", PieceCloneModes::None},
                {"EmptyNeignborOne", PieceCloneModes::EmptyNeignborOne},
                {"EmptyNeignbor", PieceCloneModes::EmptyNeignbor}, {"FoodNeignbor", PieceCloneModes::FoodNeignbor},
                {"FoodNeignborOne", PieceCloneModes::FoodNeignborOne}, {"EmptyAll4", PieceCloneModes::EmptyAll4},
                {"EmptyAll8", PieceCloneModes::EmptyAll8}, {"Random", PieceCloneModes::Random});
DUDOD_RULE_ENUM(PieceSides, None, {"None", PieceSides::None}, {"Attacker", PieceSides::Attacker},
                {"Defender", PieceSides::Defender});
DUDOD_RULE_ENUM(DishBlockMode, None, {"None", DishBlockMode::None}, {"Full", DishBlockMode::Full},
                {"After", DishBlockMode::After});
DUDOD_RULE_ENUM(ReplacementLevels, None, {"None", ReplacementLevels::None}, {"Level1", ReplacementLevels::Level1},
                {"Level2", ReplacementLevels::Level2}, {"Level3", ReplacementLevels::Level3});
DUDOD_RULE_ENUM(PopStyles, Standard, {"Standard", PopStyles::Standard}, {"Food", PopStyles::Food},
                {"Tower", PopStyles::Tower}, {"Garbage", PopStyles::Garbage}, {"Plant", PopStyles::Plant},
                {"Gravity", PopStyles::Gravity}, {"Unlock", PopStyles::Unlock}, {"Custom", PopStyles::Custom});
DUDOD_RULE_ENUM(DishTypes, None, {"None", DishTypes::None}, {"Line", DishTypes::Line},
                {"Horizontal", DishTypes::Horizontal}, {"Vertical", DishTypes::Vertical},
                {"Cross", DishTypes::Cross}, {"Around", DishTypes::Around});
DUDOD_RULE_ENUM(SizerTypes, None, {"None", SizerTypes::None}, {"Small", SizerTypes::Small},
                {"Large", SizerTypes::Large});
DUDOD_RULE_ENUM(PieceEnterEffect, SizeUp, {"SizeUp", PieceEnterEffect::SizeUp},
                {"SizeDown", PieceEnterEffect::SizeDown});
DUDOD_RULE_ENUM(BombTypes, None, {"None", BombTypes::None}, {"Bomb", BombTypes::Bomb},
                {"GarbageBomb", BombTypes::GarbageBomb});
DUDOD_RULE_ENUM(SpawnLibraryType, None, {"None", SpawnLibraryType::None}, {"Default", SpawnLibraryType::Default},
                {"A", SpawnLibraryType::A}, {"B", SpawnLibraryType::B}, {"C", SpawnLibraryType::C},
                {"D", SpawnLibraryType::D});
DUDOD_RULE_ENUM(PieceWrapType, None, {"None", PieceWrapType::None}, {"Ice", PieceWrapType::Ice},
                {"SleepOneStep", PieceWrapType::SleepOneStep}, {"Jam", PieceWrapType::Jam},
                {"Light", PieceWrapType::Light}, {"Dark", PieceWrapType::Dark});
// Small and Large are 4 and 5 here but 1 and 2 in SizerTypes. Equal names do not mean equal
// numbers, so converting between the two needs the name or an explicit mapping.
DUDOD_RULE_ENUM(RowLogicTypes, None, {"None", RowLogicTypes::None}, {"WindLeft", RowLogicTypes::WindLeft},
                {"WindRight", RowLogicTypes::WindRight}, {"Small", RowLogicTypes::Small},
                {"Large", RowLogicTypes::Large});
DUDOD_RULE_ENUM(BoardFillOption, None, {"None", BoardFillOption::None}, {"PushDown", BoardFillOption::PushDown},
                {"FillAll", BoardFillOption::FillAll}, {"SlideDown", BoardFillOption::SlideDown});
DUDOD_RULE_ENUM(LevelIconType, Normal, {"Normal", LevelIconType::Normal}, {"Tower", LevelIconType::Tower},
                {"Boss", LevelIconType::Boss}, {"Flag", LevelIconType::Flag});
DUDOD_RULE_ENUM(RotationModes, None, {"None", RotationModes::None}, {"Clockwise", RotationModes::Clockwise},
                {"CounterClockwise", RotationModes::CounterClockwise}, {"InCCOutC", RotationModes::InCCOutC},
                {"InCOutCC", RotationModes::InCOutCC}, {"Clockwise4x4", RotationModes::Clockwise4x4},
                {"CounterClockwise4x4", RotationModes::CounterClockwise4x4},
                {"Clockwise13CounterClockwise24", RotationModes::Clockwise13CounterClockwise24},
                {"Clockwise24CounterClockwise13", RotationModes::Clockwise24CounterClockwise13},
                {"Clockwise1CounterClockwise3_13", RotationModes::Clockwise1CounterClockwise3_13},
                {"CounterClockwise1Clockwise3_13", RotationModes::CounterClockwise1Clockwise3_13},
                {"Clockwise1CounterClockwise3_31", RotationModes::Clockwise1CounterClockwise3_31},
                {"CounterClockwise1Clockwise3_31", RotationModes::CounterClockwise1Clockwise3_31},
                {"UpDown", RotationModes::UpDown}, {"UpDown4", RotationModes::UpDown4});
DUDOD_RULE_ENUM(SceneColorMode, Normal, {"Normal", SceneColorMode::Normal}, {"Dawn", SceneColorMode::Dawn},
                {"Dark", SceneColorMode::Dark});

#undef DUDOD_RULE_ENUM

}  // namespace Vavovi::Infos
