#pragma once
// One formatter per rule enumeration (AbilityTypesFormatter and the others):
// the six operations over the enumeration's name table. Values are read and
// written by exact name only; numbers are never accepted.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "game/rules/rule_enums.h"
#include "game/rules/rule_readers.h"

namespace Vavovi::Infos {

template <class E>
struct EnumFormatter {
  // A missing element, or a text that is no value name, gives `def`.
  static E XmlReadString(pugi::xml_node element, E def, std::string_view pathName = {},
                         Formatters::RuleDiagnostics* diag = nullptr) {
    return XmlReadEnum<E>(element, def, pathName, diag);
  }
  // One slot per child node: 0 for a child named "e", the item default for a
  // child that is no element or holds no value name. A missing element gives
  // an empty array; `def` is not used, as for every array reader.
  static std::vector<E> XmlReadStringArray(pugi::xml_node element, const std::vector<E>& /*def*/,
                                           std::string_view pathName = {},
                                           Formatters::RuleDiagnostics* diag = nullptr) {
    return XmlReadEnumArray<E>(element, pathName, diag);
  }
  // A value without a name leaves the element unchanged.
  static void XmlWriteString(pugi::xml_node element, E value) { XmlWriteEnum(element, value); }
  // One child named after the enumeration per item, holding the value name.
  static void XmlWriteStringArray(pugi::xml_node element, const std::vector<E>& values) {
    const std::string name(EnumInfo<E>::TypeName);
    for (const E value : values) XmlWriteEnum(element.append_child(name.c_str()), value);
  }
  static E CloneString(E value) { return value; }
  static std::vector<E> CloneArray(const std::vector<E>& values) { return values; }
};

using AbilityTypesFormatter = EnumFormatter<AbilityTypes>;
using BuffAutoAttackLevelsFormatter = EnumFormatter<BuffAutoAttackLevels>;
using ChestTypesFormatter = EnumFormatter<ChestTypes>;
using MagicItemTypesFormatter = EnumFormatter<MagicItemTypes>;
using UVModeFormatter = EnumFormatter<UVMode>;

using SpecialPieceTypeFormatter = EnumFormatter<SpecialPieceType>;
using DirectionTypeFormatter = EnumFormatter<DirectionType>;
using LayerIdFormatter = EnumFormatter<LayerId>;
using CrystalColorFormatter = EnumFormatter<CrystalColor>;
using PieceCloneModesFormatter = EnumFormatter<PieceCloneModes>;
using PieceSidesFormatter = EnumFormatter<PieceSides>;
using DishBlockModeFormatter = EnumFormatter<DishBlockMode>;
using ReplacementLevelsFormatter = EnumFormatter<ReplacementLevels>;
using PopStylesFormatter = EnumFormatter<PopStyles>;
using DishTypesFormatter = EnumFormatter<DishTypes>;
using SizerTypesFormatter = EnumFormatter<SizerTypes>;
using PieceEnterEffectFormatter = EnumFormatter<PieceEnterEffect>;
using BombTypesFormatter = EnumFormatter<BombTypes>;
using SpawnLibraryTypeFormatter = EnumFormatter<SpawnLibraryType>;

using RowLogicTypesFormatter = EnumFormatter<RowLogicTypes>;
using BoardFillOptionFormatter = EnumFormatter<BoardFillOption>;
using LevelIconTypeFormatter = EnumFormatter<LevelIconType>;
using RotationModesFormatter = EnumFormatter<RotationModes>;
using SceneColorModeFormatter = EnumFormatter<SceneColorMode>;

struct PieceWrapTypeFormatter : EnumFormatter<PieceWrapType> {
  // The wrap a script names; any other text gives None.
  static PieceWrapType GetPieceWrapType(std::string_view name) {
    return EnumFromName<PieceWrapType>(name).value_or(PieceWrapType::None);
  }
};

}  // namespace Vavovi::Infos
