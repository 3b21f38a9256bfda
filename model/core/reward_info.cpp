#include "model/core/reward_info.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kRewardTypes[] = {{"None", 0}, {"FirstTime", 1}, {"Challenge", 2}, {"Star3", 3},
                                                 {"Cat", 4},  {"Chest", 5},     {"Hotpot", 6}};
}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::RewardTypes, "Vavovi.Model.RewardTypes", Vavovi::Model::kRewardTypes)

namespace Vavovi::Model {
VESSA_DEFINE_TYPE(RewardInfo, "Vavovi.Model.RewardInfo", nullptr)
}  // namespace Vavovi::Model
