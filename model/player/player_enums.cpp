/*
 * Lists the name and number of each enumerator of the player enumerations and ties every table to
 * its type and full type name. The entries repeat the header's enumerators by hand, so the two
 * have to change together.
 */
#include "model/player/player_enums.h"

namespace Vavovi::Model {
namespace {

constexpr Vessa::EnumValueName kCardDeckTypes[] = {
    {"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4},
};
constexpr Vessa::EnumValueName kMailTypes[] = {
    {"SystemAnnouncement", 0}, {"System", 1}, {"Charge", 2}, {"Message", 3},
};
constexpr Vessa::EnumValueName kDevAuthority[] = {
    {"None", 0}, {"InfinityVitality", 1}, {"OpenAllLevels", 2}, {"OpenAllPets", 3},
    {"ManyCardsAndMoney", 4}, {"PreEntry", 5}, {"ModifyCurrency", 6}, {"TestA", 7},
};
constexpr Vessa::EnumValueName kDailyTaskTextType[] = {
    {"None", 0}, {"OpenHotpot", 1}, {"LevelUpCard", 2}, {"ClearLevel", 3}, {"Challenge", 4},
};

}  // namespace
}  // namespace Vavovi::Model

// These lines stand outside the namespace, so types and tables are named in full.
VESSA_DEFINE_ENUM(Vavovi::Model::CardDeckTypes, "Vavovi.Model.CardDeckTypes", Vavovi::Model::kCardDeckTypes)
VESSA_DEFINE_ENUM(Vavovi::Model::MailTypes, "Vavovi.Model.MailTypes", Vavovi::Model::kMailTypes)
VESSA_DEFINE_ENUM(Vavovi::Model::DevAuthority, "Vavovi.Model.DevAuthority", Vavovi::Model::kDevAuthority)
VESSA_DEFINE_ENUM(Vavovi::Model::DailyTaskTextType, "Vavovi.Model.DailyTaskTextType", Vavovi::Model::kDailyTaskTextType)
