#pragma once
// The pieces the quest conditions build their descriptions from, and the
// event names they listen to. Only this folder includes it.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/format.h"
#include "framework/foundation/function_context.h"
#include "framework/foundation/text.h"
#include "framework/foundation/type.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"

namespace Vavovi::Model::QuestTexts {

// "Vavovi.Functions." + name: the event names of the client.
std::string GuiEvent(std::string_view name);

// The kind's text record (stored under the key of the class's
// registration): its Text as stored, or formatted with args; "" without a
// record.
std::string UnformattedText(const Vessa::Type& kind);
std::string FormattedText(const Vessa::Type& kind, std::initializer_list<Vessa::FormatArg> args);

// The Text of an enumeration value's record; "" without one.
std::string EnumTextOrEmpty(const Vessa::Boxed& value);
// The Text of "ClientText." + keyName; "" without a record.
std::string ClientWord(std::string_view keyName);
// Word CrossDish or word Dish.
std::string DishWord(bool crossDish);
std::string FoodName(PetFoodType food);
// For foods 1 to 6 the compound-dish phrase of the food name and the dish
// word; the dish word alone otherwise.
std::string FoodDishName(PetFoodType food, bool crossDish);
// The Description of the intent's text record formatted with x; "" for an
// empty description; "miss-desc:" + the value's name without a record.
std::string PopIntentPhrase(PopIntent intent, const std::string& x);
std::string MakeIntentPhrase(MakeIntent intent, const std::string& x);
// "ClientText.Phrase_NumPiece" formatted with n and x; the key itself
// stands as the text when the record is missing.
std::string CountPhrase(std::int32_t n, const std::string& x);
std::string RainbowCountPhrase(std::int32_t n);
// The piece type's name; the key itself while no piece table answers.
std::string PieceName(const Vessa::NullableString& pieceKey);
// The Text stored under the key of the site record named by site;
// "miss-text:" + that key, or + site when no site record has it.
std::string SiteName(const Vessa::NullableString& site);

// The dish or rainbow event names for a make intent ("DishMadeIn" or
// "RainbowMadeIn" followed by Stick, Board or Skill).
std::vector<std::string> MakeEventKeys(MakeIntent intent, std::string_view prefix);
// An energy event's amount when at least 1; 0 otherwise (also for an absent
// value or one that is not a 32-bit integer).
std::int32_t EnergyAmount(const Vessa::FunctionContext& context);

}  // namespace Vavovi::Model::QuestTexts
