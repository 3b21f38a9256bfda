/*
 * Pairs each guild enumeration with its full type name and a table of value names and numbers. The
 * tables are local to this source file; the VESSA_DEFINE_ENUM lines at the end pass them to the
 * type framework and match the VESSA_DECLARE_ENUM lines of the header. Nothing here ties a table's
 * numbers to the enumerators, so a new value has to be added in both places.
 */
#include "model/guild/guild_enums.h"

namespace Vavovi::GuildModel {
namespace {

constexpr Vessa::EnumValueName kGuildMemberTitle[] = {
    {"Member", 0}, {"Manager", 1}, {"ViceCaptain", 2}, {"Captain", 3},
};
constexpr Vessa::EnumValueName kGuildVisibilityTypes[] = {
    {"None", 0}, {"TitledMember", 1}, {"All", 2},
};
constexpr Vessa::EnumValueName kPlayerGuildRewardTypes[] = {
    {"Challenge", 0}, {"ResIsland", 1}, {"Adventure", 2}, {"OfferQuest", 3},
};
constexpr Vessa::EnumValueName kGuildAdventurePlayerStatus[] = {
    {"None", 0}, {"ModeSelect", 1}, {"ModeSelectWaiting", 2}, {"Started", 3}, {"StartedEntered", 4},
    {"StartedInAction", 5}, {"Claim", 6}, {"WaitForNextAdventure", 7},
};
constexpr Vessa::EnumValueName kGuildMessageType[] = {
    {"Chat", 0}, {"SystemNotice", 1}, {"Replay", 2}, {"CardRequest", 3},
};

}  // namespace
}  // namespace Vavovi::GuildModel

// Used outside any namespace, hence the fully qualified names; the tables' unnamed namespace is
// still reachable through the one enclosing it.
VESSA_DEFINE_ENUM(Vavovi::GuildModel::GuildMemberTitle, "Vavovi.GuildModel.GuildMemberTitle",
                  Vavovi::GuildModel::kGuildMemberTitle)
VESSA_DEFINE_ENUM(Vavovi::GuildModel::GuildVisibilityTypes, "Vavovi.GuildModel.GuildVisibilityTypes",
                  Vavovi::GuildModel::kGuildVisibilityTypes)
VESSA_DEFINE_ENUM(Vavovi::GuildModel::PlayerGuildRewardTypes, "Vavovi.GuildModel.PlayerGuildRewardTypes",
                  Vavovi::GuildModel::kPlayerGuildRewardTypes)
VESSA_DEFINE_ENUM(Vavovi::GuildModel::GuildAdventurePlayerStatus, "Vavovi.GuildModel.GuildAdventurePlayerStatus",
                  Vavovi::GuildModel::kGuildAdventurePlayerStatus)
VESSA_DEFINE_ENUM(Vavovi::GuildModel::GuildMessageType, "Vavovi.GuildModel.GuildMessageType",
                  Vavovi::GuildModel::kGuildMessageType)
