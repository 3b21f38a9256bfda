/*
 * Supplies the texts of the server quest conditions, along with their type definitions and the
 * lookups of the records they name. A GetText first turns enum fields, flags or record keys into
 * words, then hands its StaticType() and those words to FormattedText, or to UnformattedText when
 * there is nothing to fill in. The type therefore selects the text, and the order of the arguments
 * is part of the agreement with that text. Nothing is cached or changed here: each call reads the
 * model data and texts as they are at that moment.
 */
#include "model/quests/server_conditions.h"

#include "model/config/client_text_info.h"
#include "model/core/model_data.h"
#include "model/pets/level_records.h"
#include "model/quests/internal/condition_texts.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model {

using namespace QuestTexts;

// The condition stores only the key; the record is looked up anew on each call, so a caller that
// needs it more than once should keep the returned pointer.
std::shared_ptr<LevelBasicInfo> ServerCondition_Level::GetLevelObject() const {
  return ModelData::GetObject<LevelBasicInfo>(Level);
}
// Gives null when the key leads to no quest, which GetText below has to check for.
std::shared_ptr<QuestModel::QuestInfo> ServerCondition_QuestClaimed::GetQuestObject() const {
  return ModelData::GetObject<QuestModel::QuestInfo>(Quest);
}
// GetText does not use this lookup; it passes the key itself to SiteName.
std::shared_ptr<QuestModel::SiteInfo> ServerCondition_FinishSiteDailyOfferQuest::GetSiteObject() const {
  return ModelData::GetObject<QuestModel::SiteInfo>(Site);
}

// The text depends on the type alone: neither the level the condition names nor the limit passed
// by the caller appears in it.
VESSA_DEFINE_TYPE(ServerCondition_Level, "Vavovi.Model.ServerCondition_Level", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_Level::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// The parameter valueMax comes from the caller and is not a field of the condition, so the same
// condition can be shown with different limits.
VESSA_DEFINE_TYPE(ServerCondition_Challenge, "Vavovi.Model.ServerCondition_Challenge", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_Challenge::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_ChallengeWithFoodCard, "Vavovi.Model.ServerCondition_ChallengeWithFoodCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ChallengeWithFoodCard::GetText(std::int32_t valueMax) const {
  // Locals named a0, a1 and a2 carry the index of the argument they fill, here index 1 of the
  // list. Keep name and position together when changing either.
  const std::string a1 = EnumTextOrEmpty(Vessa::Boxed(Food));
  // With CardCount 3 and valueMax 10 the arguments are 3, the food's text and 10. Swapping the two
  // numbers would still compile and would show a wrong sentence.
  return FormattedText(StaticType(), {CardCount, a1, valueMax});
}

// Has the same three positions as the food variant above, with the rarity's text in the middle.
VESSA_DEFINE_TYPE(ServerCondition_ChallengeWithRareCard, "Vavovi.Model.ServerCondition_ChallengeWithRareCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ChallengeWithRareCard::GetText(std::int32_t valueMax) const {
  const std::string a1 = EnumTextOrEmpty(Vessa::Boxed(Rare));
  return FormattedText(StaticType(), {CardCount, a1, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_QuestClaimed, "Vavovi.Model.ServerCondition_QuestClaimed", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_QuestClaimed::GetText(std::int32_t) const {
  const auto quest = GetQuestObject();
  // An unresolved key gives an empty string before any formatting. The check must stay ahead of
  // GetQuestName, which is called through the pointer.
  if (!quest) return {};
  const std::string a0 = quest->GetQuestName();
  // The quest's name is the only argument; the limit from the caller is left out.
  return FormattedText(StaticType(), {a0});
}

// Has no fields to show, so the fixed text for the type is the whole answer.
VESSA_DEFINE_TYPE(ServerCondition_CookHotpot, "Vavovi.Model.ServerCondition_CookHotpot", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_CookHotpot::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// Adds the rarity as the sole argument. A limit passed by the caller has no effect on the result.
VESSA_DEFINE_TYPE(ServerCondition_CookRareHotpot, "Vavovi.Model.ServerCondition_CookRareHotpot", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_CookRareHotpot::GetText(std::int32_t) const {
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(Rare));
  return FormattedText(StaticType(), {a0});
}

// Ignores the limit as well; any count has to be shown by the caller beside this text.
VESSA_DEFINE_TYPE(ServerCondition_CardLevelUp, "Vavovi.Model.ServerCondition_CardLevelUp", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_CardLevelUp::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// Names the kind of food but not how many level-ups are wanted.
VESSA_DEFINE_TYPE(ServerCondition_FoodCardLevelUp, "Vavovi.Model.ServerCondition_FoodCardLevelUp", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_FoodCardLevelUp::GetText(std::int32_t) const {
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(Food));
  return FormattedText(StaticType(), {a0});
}

// Mirrors the food variant with a rarity in the same position, index 0.
VESSA_DEFINE_TYPE(ServerCondition_RareCardLevelUp, "Vavovi.Model.ServerCondition_RareCardLevelUp", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_RareCardLevelUp::GetText(std::int32_t) const {
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(Rare));
  return FormattedText(StaticType(), {a0});
}

VESSA_DEFINE_TYPE(ServerCondition_NumRareCardReachLevel, "Vavovi.Model.ServerCondition_NumRareCardReachLevel", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_NumRareCardReachLevel::GetText(std::int32_t) const {
  // Passes the level to reach as a number. With CardLevel 8 the only argument is 8, and the number
  // of cards is not part of it.
  return FormattedText(StaticType(), {CardLevel});
}

// Needs no arguments, unlike the two narrower variants that follow, which each name what is
// collected.
VESSA_DEFINE_TYPE(ServerCondition_NumCardCollected, "Vavovi.Model.ServerCondition_NumCardCollected", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_NumCardCollected::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// The food's text takes index 0, and valueMax is not passed on.
VESSA_DEFINE_TYPE(ServerCondition_NumFoodCardCollected, "Vavovi.Model.ServerCondition_NumFoodCardCollected", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_NumFoodCardCollected::GetText(std::int32_t) const {
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(Food));
  return FormattedText(StaticType(), {a0});
}

// As with food, only the kind is filled in; here it is the rarity.
VESSA_DEFINE_TYPE(ServerCondition_NumRareCardCollected, "Vavovi.Model.ServerCondition_NumRareCardCollected", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_NumRareCardCollected::GetText(std::int32_t) const {
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(Rare));
  return FormattedText(StaticType(), {a0});
}

// Passes the limit at index 0. The three-star variant below drops it and uses a fixed text, so the
// two are not interchangeable although their names are close.
VESSA_DEFINE_TYPE(ServerCondition_WinChallenge, "Vavovi.Model.ServerCondition_WinChallenge", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinChallenge::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinChallenge3Star, "Vavovi.Model.ServerCondition_WinChallenge3Star", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinChallenge3Star::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// The WinWith conditions, from here to the mixed card one, all put the game mode's text at index
// 0. What follows it differs, and valueMax comes last where it is passed at all.
VESSA_DEFINE_TYPE(ServerCondition_WinWithDishMade, "Vavovi.Model.ServerCondition_WinWithDishMade", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithDishMade::GetText(std::int32_t valueMax) const {
  // The game mode is looked up through ClientTextInfo directly, while food and rarity go through
  // the EnumTextOrEmpty helper.
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // The flag is turned into a word, since true or false could not stand in a sentence.
  const std::string a2 = DishWord(CrossDish);
  // With DishCount 2 and valueMax 5 the arguments are the mode's text, 2, the word chosen by
  // CrossDish and 5.
  return FormattedText(StaticType(), {a0, DishCount, a2, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithRainbowMade, "Vavovi.Model.ServerCondition_WinWithRainbowMade", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithRainbowMade::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // Has no word for a kind, so the limit moves up to index 2, one place earlier than in the dish
  // text.
  return FormattedText(StaticType(), {a0, RainbowCount, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithFoodCard, "Vavovi.Model.ServerCondition_WinWithFoodCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithFoodCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  const std::string a2 = EnumTextOrEmpty(Vessa::Boxed(Food));
  // The card count comes before the food's text, and the limit closes the list at index 3.
  return FormattedText(StaticType(), {a0, CardCount, a2, valueMax});
}

// Stops after the card count: the limit is not passed, unlike in the food and rarity variants on
// either side.
VESSA_DEFINE_TYPE(ServerCondition_WinWithStickCard, "Vavovi.Model.ServerCondition_WinWithStickCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithStickCard::GetText(std::int32_t) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  return FormattedText(StaticType(), {a0, CardCount});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithRareCard, "Vavovi.Model.ServerCondition_WinWithRareCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithRareCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  const std::string a2 = EnumTextOrEmpty(Vessa::Boxed(Rare));
  // Follows the same four positions as the food variant, so only the word at index 2 differs in
  // source.
  return FormattedText(StaticType(), {a0, CardCount, a2, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithProfession, "Vavovi.Model.ServerCondition_WinWithProfession", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithProfession::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // The profession sits at index 1, where most of the related texts have a number, so this
  // argument list cannot be shared with them.
  const std::string a1 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(Profession));
  return FormattedText(StaticType(), {a0, a1, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithTowerCount, "Vavovi.Model.ServerCondition_WinWithTowerCount", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithTowerCount::GetText(std::int32_t) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // TowerCount is a field of the condition and part of its meaning, whereas the caller's limit is
  // ignored.
  return FormattedText(StaticType(), {a0, TowerCount});
}

// Score fills index 1 as a plain number, without grouping or shortening applied here.
VESSA_DEFINE_TYPE(ServerCondition_WinWithScore, "Vavovi.Model.ServerCondition_WinWithScore", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithScore::GetText(std::int32_t) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  return FormattedText(StaticType(), {a0, Score});
}

// PetCount is shown and the caller's limit is not.
VESSA_DEFINE_TYPE(ServerCondition_WinWithPetDefeated, "Vavovi.Model.ServerCondition_WinWithPetDefeated", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithPetDefeated::GetText(std::int32_t) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  return FormattedText(StaticType(), {a0, PetCount});
}

// Shares its argument order with the low energy variant below. Only the type passed along
// separates them, so the sense of "at least" or "at most" must come from the text found for it.
VESSA_DEFINE_TYPE(ServerCondition_WinWithHighEnergyCard, "Vavovi.Model.ServerCondition_WinWithHighEnergyCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithHighEnergyCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  return FormattedText(StaticType(), {a0, Energy, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithLowEnergyCard, "Vavovi.Model.ServerCondition_WinWithLowEnergyCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithLowEnergyCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  return FormattedText(StaticType(), {a0, Energy, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithFeaturedCard, "Vavovi.Model.ServerCondition_WinWithFeaturedCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithFeaturedCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // The feature is looked up in the same direct way as the game mode, and its text goes to index
  // 2, behind the count.
  const std::string a2 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(Feature));
  return FormattedText(StaticType(), {a0, Count, a2, valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_WinWithMixedCard, "Vavovi.Model.ServerCondition_WinWithMixedCard", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_WinWithMixedCard::GetText(std::int32_t valueMax) const {
  const std::string a0 = ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(GameMode));
  // With no field besides the mode, the limit follows directly at index 1.
  return FormattedText(StaticType(), {a0, valueMax});
}

// Takes a fixed text and, like the other unformatted ones, gives the same answer for every limit.
VESSA_DEFINE_TYPE(ServerCondition_NumChallengeProtected, "Vavovi.Model.ServerCondition_NumChallengeProtected", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_NumChallengeProtected::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

// This condition and the next two pass only the limit. They differ in the type given to
// FormattedText, so a copied body must never keep another condition's type.
VESSA_DEFINE_TYPE(ServerCondition_ResourceIslandBattle, "Vavovi.Model.ServerCondition_ResourceIslandBattle", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ResourceIslandBattle::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_ResourceIslandBattleWin, "Vavovi.Model.ServerCondition_ResourceIslandBattleWin", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ResourceIslandBattleWin::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_ResourceIslandBattleClaim, "Vavovi.Model.ServerCondition_ResourceIslandBattleClaim", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ResourceIslandBattleClaim::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_ResourceIslandBattleClaimRound, "Vavovi.Model.ServerCondition_ResourceIslandBattleClaimRound", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_ResourceIslandBattleClaimRound::GetText(std::int32_t valueMax) const {
  // The limit comes first here and the field second: valueMax 3 and Round 2 give 3, 2. The floor
  // condition below has the opposite order.
  return FormattedText(StaticType(), {valueMax, Round});
}

VESSA_DEFINE_TYPE(ServerCondition_BlackIronActivity, "Vavovi.Model.ServerCondition_BlackIronActivity", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_BlackIronActivity::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_BlackIronActivityWithFloor, "Vavovi.Model.ServerCondition_BlackIronActivityWithFloor", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_BlackIronActivityWithFloor::GetText(std::int32_t valueMax) const {
  // The field leads and the limit follows, so Floor 7 and valueMax 2 give 7, 2.
  return FormattedText(StaticType(), {Floor, valueMax});
}

// Leaves the wanted value out of the text, while the rank level condition below shows its own
// field.
VESSA_DEFINE_TYPE(ServerCondition_RankValue, "Vavovi.Model.ServerCondition_RankValue", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_RankValue::GetText(std::int32_t) const {
  return UnformattedText(StaticType());
}

VESSA_DEFINE_TYPE(ServerCondition_RankLevel, "Vavovi.Model.ServerCondition_RankLevel", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_RankLevel::GetText(std::int32_t) const {
  // Shows the level stored in the condition as a bare number, not as a rank name.
  return FormattedText(StaticType(), {RankLevel});
}

// Uses the stored CharacterLevel and not the caller's limit, so changing only the limit leaves the
// sentence as it was.
VESSA_DEFINE_TYPE(ServerCondition_CharacterLevel, "Vavovi.Model.ServerCondition_CharacterLevel", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_CharacterLevel::GetText(std::int32_t) const {
  return FormattedText(StaticType(), {CharacterLevel});
}

VESSA_DEFINE_TYPE(ServerCondition_Currency, "Vavovi.Model.ServerCondition_Currency", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_Currency::GetText(std::int32_t) const {
  // Only the currency is named; the amount wanted is not among the arguments.
  const std::string a0 = EnumTextOrEmpty(Vessa::Boxed(CurrencyType));
  return FormattedText(StaticType(), {a0});
}

// Counts offers without naming a site; the variant below adds the site in front, which moves the
// limit from index 0 to index 1.
VESSA_DEFINE_TYPE(ServerCondition_FinishDailyOfferQuest, "Vavovi.Model.ServerCondition_FinishDailyOfferQuest", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_FinishDailyOfferQuest::GetText(std::int32_t valueMax) const {
  return FormattedText(StaticType(), {valueMax});
}

VESSA_DEFINE_TYPE(ServerCondition_FinishSiteDailyOfferQuest, "Vavovi.Model.ServerCondition_FinishSiteDailyOfferQuest", &QuestModel::ServerQuestCondition::StaticType())
std::string ServerCondition_FinishSiteDailyOfferQuest::GetText(std::int32_t valueMax) const {
  // SiteName receives the key, not a record, so there is no null check here as there is for the
  // claimed quest.
  const std::string a0 = SiteName(Site);
  return FormattedText(StaticType(), {a0, valueMax});
}
}  // namespace Vavovi::Model
