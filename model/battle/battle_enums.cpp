/*
 * Ties the C++ enumerations of the battle records to their dotted type names and to tables of
 * value names with numbers. The tables repeat by hand the numbers given in the header, so an
 * enumerator added there needs its pair here as well. The macros at the end join type, name and
 * table, completing the declarations that the header makes with VESSA_DECLARE_ENUM.
 */
#include "model/battle/battle_enums.h"

namespace Vavovi::Model {
namespace {

// Numbers run from 0 to 24 without a gap, and a ReplayStep stores them in one byte:
// FireAndFinishStep is stored as 24.
constexpr Vessa::EnumValueName kReplayActionType[] = {
    {"StickPierce", 0}, {"Fire", 1}, {"Click", 2}, {"DragStart", 3}, {"DragMove", 4}, {"DragFinish", 5},
    {"UseMagicItem1", 6}, {"UseMagicItem2", 7}, {"UseMagicItem3", 8}, {"UseMagicItem4", 9}, {"UseMagicItem5", 10},
    {"Overflow", 11}, {"GarbageTouch", 12}, {"StickSkill", 13}, {"PetSkill1", 14}, {"PetSkill2", 15},
    {"PetSkill3", 16}, {"PetSkill4", 17}, {"TimeUp", 18}, {"Undo", 19}, {"End", 20}, {"AutoPetSkill1", 21},
    {"AutoPetSkill2", 22}, {"AutoPetSkill3", 23}, {"FireAndFinishStep", 24},
};
// Zero is a real kind here, Challenge; there is no None as in the two tables below.
constexpr Vessa::EnumValueName kBattleTypes[] = {
    {"Challenge", 0}, {"Revenge", 1},
};
constexpr Vessa::EnumValueName kBattlePhase[] = {
    {"None", 0}, {"Assessment", 1}, {"BattleStart", 2}, {"Extra", 3}, {"Bonus", 4},
};
constexpr Vessa::EnumValueName kBattleNotifyTypes[] = {
    {"None", 0}, {"Attack", 1}, {"Defend", 2}, {"RevengeDefend", 3}, {"ResourceIslandAttack", 4},
    {"ResourceIslandDefend", 5},
};

}  // namespace
}  // namespace Vavovi::Model

// These stand outside the namespace, so types and tables are named in full. The tables sit in an
// unnamed namespace, which Vavovi::Model:: still reaches within this source file.
VESSA_DEFINE_ENUM(Vavovi::Model::ReplayActionType, "Vavovi.Model.ReplayActionType", Vavovi::Model::kReplayActionType)
VESSA_DEFINE_ENUM(Vavovi::Model::BattleTypes, "Vavovi.Model.BattleTypes", Vavovi::Model::kBattleTypes)
VESSA_DEFINE_ENUM(Vavovi::Model::BattlePhase, "Vavovi.Model.BattlePhase", Vavovi::Model::kBattlePhase)
VESSA_DEFINE_ENUM(Vavovi::Model::BattleNotifyTypes, "Vavovi.Model.BattleNotifyTypes", Vavovi::Model::kBattleNotifyTypes)
