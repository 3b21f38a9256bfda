/*
 * Defines the runtime type data for RewardVo and for ResourceType with its value names.
 */
#include "client/texts/reward_vo.h"

namespace Vavovi::Client {
namespace {
// Names and numbers must match the ResourceType enumeration; a value added there needs a row here.
constexpr Vessa::EnumValueName kResourceTypes[] = {
    {"None", 0},           {"Currency", 1}, {"Pet", 2},         {"Stick", 3},       {"Skill", 4},
    {"InventoryItem", 5},  {"Level", 6},    {"Hotpot", 7},      {"Food", 8},        {"GameSystem", 9},
    {"Piece", 10},         {"Profession", 11}, {"Custom", 12}};
}  // namespace
}  // namespace Vavovi::Client

VESSA_DEFINE_ENUM(Vavovi::Client::ResourceType, "Vavovi.Client.ResourceType", Vavovi::Client::kResourceTypes)

namespace Vavovi::Client {
VESSA_DEFINE_TYPE(RewardVo, "Vavovi.Client.RewardVo", nullptr)
}  // namespace Vavovi::Client
