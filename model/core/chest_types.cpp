/*
 * Gives the ChestTypes values their written names, through a table whose names and numbers must
 * match the enum in the header.
 */
#include "model/core/chest_types.h"

namespace Vavovi::Model {
namespace {

constexpr Vessa::EnumValueName kChestTypes[] = {
    {"None", 0},
    {"Timer", 1},
    {"Challenge", 2},
    {"GoldBuying", 3},
    {"Ring", 4},
    {"Level", 5},
    {"Guild", 6},
    {"GuildAdventure", 7},
};

}  // namespace
}  // namespace Vavovi::Model

VESSA_DEFINE_ENUM(Vavovi::Model::ChestTypes, "Vavovi.Model.ChestTypes", Vavovi::Model::kChestTypes)
