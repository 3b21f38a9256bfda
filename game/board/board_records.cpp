/*
 * Backs the board's small records and lookup helpers: a piece reference that settles its type id
 * when built, config switches that log their changes, and functions that turn food, dish, rarity,
 * currency and result values into keys, display names or stat codes. A food type leads to a key in
 * the game config and from there to its piece info. Dish names come from the client texts and gain
 * the food's name when the food is a specific one. Lookups that find nothing give null or an empty
 * string, except piece names, which fall back to the key.
 */
#include "game/board/board_records.h"

#include "client/texts/client_text.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/format.h"
#include "framework/foundation/logs.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_tile.h"
#include "game/board/zozad_entries.h"
#include "game/rules/rule_tables.h"
#include "model/config/client_text_info.h"

namespace Vavovi::Game {

// A null piece is accepted only together with an override. Without one, the type id is read from
// the piece at this moment.
PieceRef::PieceRef(std::shared_ptr<DudodPiece> piece, Infos::DishTypes compondDishType, Infos::LayerId layer,
                   std::int32_t u, std::int32_t v, std::int32_t power, NullableKey overrideTypeId)
    : Piece(std::move(piece)), CompondDishType(compondDishType), Layer(layer), U(u), V(v), Power(power) {
  if (overrideTypeId) {
    OverrideTypeId = std::move(*overrideTypeId);
  } else {
    // Tests the member, because the parameter was moved from in the initializer list and is null
    // by now.
    if (!Piece) throw Vessa::NullReferenceException();
    OverrideTypeId = Piece->TypeId();
  }
}

void DudodBoardConfig::SetCustomGameLose(bool value) {
  Vessa::Logs::LogInfo(Vessa::Boxed(std::string("SetCustomGameLose : ") + (value ? "True" : "False")));
  CustomGameLose = value;
}

void DudodBoardConfig::SetCustomGameWin(bool value) {
  Vessa::Logs::LogInfo(Vessa::Boxed(std::string("SetCustomGameWin : ") + (value ? "True" : "False")));
  CustomGameWin = value;
}

// A value that was set wins even when it is false; only an unset one falls back to the opposite of
// manual casting.
bool DudodBoardConfig::GetAutoCastMySkill() const {
  if (AutoCastMySkill) return *AutoCastMySkill;
  return !BoardZozad::ManualSkillCasting();
}

// The specific foods are the values 1 to 6, so 0 and 7 are not.
bool DudodHelper::IsSpecificFood(Model::PetFoodType foodType) {
  const auto v = static_cast<std::int32_t>(foodType);
  return v >= 1 && v <= 6;
}

// Decided by the piece's own record rather than the enum range; an unknown key counts as not
// specific.
bool DudodHelper::IsSpecificFood(std::string_view pieceKey) {
  auto info = Infos::PieceInfoManager::Global().GetInfo(pieceKey, false);
  return info && info->FavorateFoodIndex > 0;
}

// The enum value is the index, with no shift: value 6 needs a list of at least seven entries, and
// entry 0 is never returned. The range check comes first, so a negative value never reaches the
// cast to an unsigned index.
NullableKey DudodHelper::GetFoodKey(Model::PetFoodType foodType) {
  if (!IsSpecificFood(foodType)) return std::nullopt;
  auto config = Infos::GameConfigInfo::Default();
  const auto index = static_cast<std::size_t>(foodType);
  if (!config || index >= config->FavorateFoods.size()) return std::nullopt;
  return config->FavorateFoods[index];
}

// Null either when the food type has no key or when the key has no piece info.
std::shared_ptr<Infos::PieceInfo> DudodHelper::GetFoodInfo(Model::PetFoodType foodType) {
  auto key = GetFoodKey(foodType);
  if (!key) return nullptr;
  return Infos::PieceInfoManager::Global().GetInfo(*key, false);
}

std::string DudodHelper::GetPieceName(std::string_view pieceKey) {
  auto info = Infos::PieceInfoManager::Global().GetInfo(pieceKey, false);
  return info ? info->Name : std::string(pieceKey);
}

namespace {

// A missing record and a record without text both end as an empty string.
std::string EnumText(const Vessa::Boxed& value) {
  const auto record = Model::ClientTextInfo::GetTextInfoByEnumValue(value);
  return record ? record->Text.value_or(std::string()) : std::string();
}

// Other food types leave the dish name as it is. For specific ones the phrase receives the food
// name first, then the dish name.
std::string CompondDishName(Model::PetFoodType foodType, const std::string& dishName) {
  if (!DudodHelper::IsSpecificFood(foodType)) return dishName;
  // The arguments view their texts, which must outlive them.
  const std::string foodName = DudodHelper::GetFoodName(foodType);
  const Vessa::FormatArg args[] = {foodName, dishName};
  return Client::ClientText::GetPhrase_CompondDish()->GetTextFormat(args);
}

}  // namespace

std::string DudodHelper::GetFoodName(Model::PetFoodType foodType) { return EnumText(Vessa::Boxed(foodType)); }

std::string DudodHelper::GetRareText(Model::RareValue rare) { return EnumText(Vessa::Boxed(rare)); }

std::string DudodHelper::GetCurrencyText(Model::CurrencyTypes currency) { return EnumText(Vessa::Boxed(currency)); }

// GetFoodName looks up whatever value it is given; this one answers only for the specific foods.
std::string DudodHelper::GetSpecificFoodName(Model::PetFoodType foodType) {
  return IsSpecificFood(foodType) ? GetFoodName(foodType) : std::string();
}

// The three straight kinds share one name, and kinds not listed get the general one.
std::string DudodHelper::GetDishName(Infos::DishTypes dishType) {
  switch (dishType) {
    case Infos::DishTypes::Line:
    case Infos::DishTypes::Horizontal:
    case Infos::DishTypes::Vertical: return Client::ClientText::LineDish();
    case Infos::DishTypes::Cross: return Client::ClientText::CrossDish();
    default: return Client::ClientText::Dish();
  }
}

// False gives the general name, not the line one, so this form says less than the overload that
// takes a dish type.
std::string DudodHelper::GetDishName(bool crossDish) {
  return crossDish ? Client::ClientText::CrossDish() : Client::ClientText::Dish();
}

std::string DudodHelper::GetDishName(Model::PetFoodType foodType, Infos::DishTypes dishType) {
  return CompondDishName(foodType, GetDishName(dishType));
}

std::string DudodHelper::GetDishName(Model::PetFoodType foodType, bool crossDish) {
  return CompondDishName(foodType, GetDishName(crossDish));
}

// LevelClear and Win share a code, so the two cannot be told apart afterwards; results not listed
// give an empty string.
std::string StatCodeHelper::GetCode(GameResults result) {
  switch (result) {
    case GameResults::LevelClear:
    case GameResults::Win: return "clear";
    case GameResults::Lose: return "failed";
    case GameResults::GiveUp: return "giveUp";
    default: return "";
  }
}

// These codes are fixed here, unlike GetRareText, whose result comes from the text records.
std::string StatCodeHelper::GetCode(Model::RareValue rare) {
  switch (rare) {
    case Model::RareValue::Normal: return "normal";
    case Model::RareValue::Rare: return "rare";
    case Model::RareValue::Epic: return "epic";
    case Model::RareValue::Legend: return "legend";
    default: return "";
  }
}

}  // namespace Vavovi::Game

VESSA_DEFINE_TYPE(Vavovi::Game::DudodGameSimpleStat, "Vavovi.Game.DudodGameSimpleStat", nullptr)
