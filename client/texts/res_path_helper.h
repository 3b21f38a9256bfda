#pragma once
// The name prefixes under which screens ask the resource producers for
// sprites and object templates, and the composed names of chest and
// currency pictures.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/core/chest_quality.h"

namespace Vavovi {

// A chest picture's state; its value names are part of the picture names.
enum class QualityResState : std::int32_t { close = 0, little = 1, open = 2 };

std::string_view QualityResStateName(QualityResState state);

struct ResPathHelper {
  ResPathHelper() = delete;

  static constexpr std::string_view Path_Tutorial = "Tutorial/";
  static constexpr std::string_view Path_Stick = "Stick/";
  static constexpr std::string_view Path_StickCard = "StickCard/";
  static constexpr std::string_view Path_SkillCard = "SkillCard/";
  static constexpr std::string_view Path_LevelCard = "LevelCard/";
  static constexpr std::string_view Path_PetCard = "PetCard/";
  static constexpr std::string_view Path_Inventory = "Inventory/";
  static constexpr std::string_view Path_PetBuff = "PetBuff/";
  static constexpr std::string_view Path_CurrencyCard = "CurrencyCard/";
  static constexpr std::string_view Path_Castle = "Castle/";
  static constexpr std::string_view Path_Rank = "Rank/";
  static constexpr std::string_view Path_Chest = "Chest/";
  static constexpr std::string_view Path_Hotpot = "Hotpot/";
  static constexpr std::string_view Path_Currency = "Currency/";
  static constexpr std::string_view Path_Material = "Materials/";
  static constexpr std::string_view Path_GuiItems = "GuiItems/";
  static constexpr std::string_view Path_CardImagePrefabs = "CardImagePrefabs/";
  static constexpr std::string_view Path_Pieces = "Pieces/";
  static constexpr std::string_view Path_Ability = "Ability/";

  // "Chest/Quality<n>_" + the state's name; Diamond shares Quality4's
  // picture and Ring, Gold and Vitality share Quality3's.
  static std::string GetChestQualityPath(Model::ChestQuality quality, QualityResState state);
  // value + 1 for Quality1 to Quality5, else 0. The currency-like qualities
  // therefore name "Quality0" pictures in GetChestTexture, unlike
  // GetChestQualityPath; both are kept, since the art is named after each.
  static std::int32_t GetChestIndex(Model::ChestQuality quality);
  static std::string GetChestTexture(Model::ChestQuality quality, bool open);
  static std::string GetCurrencyTexture(std::string_view currencyName, bool open);
};

}  // namespace Vavovi
