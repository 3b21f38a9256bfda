/*
 * Builds the parts of quest condition descriptions from text records, and the event names and
 * amounts that conditions work with. No state is kept here between calls: each text is looked up
 * again when asked for. What a missing record leads to differs by function: kind texts,
 * enumeration texts and client words become empty, while intent phrases and site names become a
 * visible marker. Callers rely on that difference, so the fallbacks are not interchangeable.
 */
#include "model/quests/internal/condition_texts.h"

#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"
#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model::QuestTexts {

namespace {

template <class E>
std::string IntentPhrase(E intent, const std::string& x) {
  // Boxing keeps the enumeration's type along with the value, so equal numbers of PopIntent and
  // MakeIntent can lead to different records.
  const auto record = ClientTextInfo::GetTextInfoByEnumValue(Vessa::Boxed(intent));
  if (!record)
    return "miss-desc:" + Vessa::ObjectType::EnumToString(Vessa::TypeOf<E>(), static_cast<std::int64_t>(intent));
  const Vessa::FormatArg args[] = {x};
  return record->GetDescriptionFormat(args);
}

}  // namespace

// The view is copied into a string first because a literal and a string_view cannot be joined with
// +.
std::string GuiEvent(std::string_view name) { return "Vavovi.Functions." + std::string(name); }

std::string UnformattedText(const Vessa::Type& kind) {
  const auto record = ClientTextInfo::GetTextInfoByType(&kind);
  // Empty covers two cases: no record, and a record whose Text is absent.
  return record ? record->Text.value_or("") : std::string();
}

std::string FormattedText(const Vessa::Type& kind, std::initializer_list<Vessa::FormatArg> args) {
  const auto record = ClientTextInfo::GetTextInfoByType(&kind);
  if (!record) return {};
  // The span only borrows the list's array, which lives until the caller's full expression ends,
  // so it must not be kept beyond this call.
  return record->GetTextFormat(std::span<const Vessa::FormatArg>(args.begin(), args.size()));
}

std::string EnumTextOrEmpty(const Vessa::Boxed& value) {
  const auto record = ClientTextInfo::GetTextInfoByEnumValue(value);
  return record ? record->Text.value_or("") : std::string();
}

std::string ClientWord(std::string_view keyName) { return ClientTextInfo::GetClientText(keyName).value_or(""); }

std::string DishWord(bool crossDish) { return ClientWord(crossDish ? "CrossDish" : "Dish"); }

std::string FoodName(PetFoodType food) { return EnumTextOrEmpty(Vessa::Boxed(food)); }

std::string FoodDishName(PetFoodType food, bool crossDish) {
  const auto number = static_cast<std::int32_t>(food);
  // Foods outside 1 to 6 skip the compound phrase: 0 or 7 gives just the dish word, without
  // looking up a food name.
  if (number < 1 || number > 6) return DishWord(crossDish);
  const std::string name = FoodName(food);
  const std::string dish = DishWord(crossDish);
  const Vessa::FormatArg args[] = {name, dish};
  // The result is used without a null check, so this relies on GetClientTextInfo returning a
  // record even for a key that has none. The phrase functions below rely on it too.
  return ClientTextInfo::GetClientTextInfo("Phrase_CompondDish")->GetTextFormat(args);
}

std::string PopIntentPhrase(PopIntent intent, const std::string& x) { return IntentPhrase(intent, x); }
std::string MakeIntentPhrase(MakeIntent intent, const std::string& x) { return IntentPhrase(intent, x); }

std::string CountPhrase(std::int32_t n, const std::string& x) {
  const Vessa::FormatArg args[] = {n, x};
  return ClientTextInfo::GetClientTextInfo("Phrase_NumPiece")->GetTextFormat(args);
}

std::string RainbowCountPhrase(std::int32_t n) {
  const Vessa::FormatArg args[] = {n};
  return ClientTextInfo::GetClientTextInfo("Phrase_NumRainbow")->GetTextFormat(args);
}

std::string PieceName(const Vessa::NullableString& pieceKey) { return pieceKey.value_or(""); }

std::string SiteName(const Vessa::NullableString& site) {
  const auto record = ModelData::GetObject<QuestModel::SiteInfo>(site);
  if (record) {
    // The text is stored under the site record's own key, so the key is asked back from the
    // storage. If there is none, the marker below is used, as for an unknown site.
    const Vessa::NullableString key = Vessa::DataStorage::GetKey(Vessa::Boxed(record));
    if (key) return TextLookup::GetText(*key);
  }
  return "miss-text:" + site.value_or("");
}

std::vector<std::string> MakeEventKeys(MakeIntent intent, std::string_view prefix) {
  const std::string p(prefix);
  switch (intent) {
    case MakeIntent::Skill: return {GuiEvent(p + "Skill")};
    case MakeIntent::MatchInBoard: return {GuiEvent(p + "Board")};
    case MakeIntent::MatchInStick: return {GuiEvent(p + "Stick")};
    // Any value not named above lands here as well. With "DishMadeIn" the names end in
    // DishMadeInStick, DishMadeInBoard and DishMadeInSkill, in that order.
    default: return {GuiEvent(p + "Stick"), GuiEvent(p + "Board"), GuiEvent(p + "Skill")};
  }
}

std::int32_t EnergyAmount(const Vessa::FunctionContext& context) {
  const std::int32_t* amount = context.Value().TryGet<std::int32_t>();
  // The null test has to come first, as it guards the dereference. Amounts below 1 become 0, so a
  // negative event cannot lower the progress.
  return amount != nullptr && *amount >= 1 ? *amount : 0;
}

}  // namespace Vavovi::Model::QuestTexts
