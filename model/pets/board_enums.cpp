/*
 * Lists the value names of the seven board enumerations and ties each list to its enum under a
 * full type name. The names and numbers repeat the enumerators of the header by hand, so a new
 * enumerator needs an entry here too.
 */
#include "model/pets/board_enums.h"

namespace Vavovi::Model {
namespace {

constexpr Vessa::EnumValueName kPlayerSides[] = {
    {"MySide", 0}, {"DefenderSide", 1},
};
constexpr Vessa::EnumValueName kBattleSides[] = {
    {"Attack", 0}, {"Defend", 1},
};
// SkillNotExsit and NoButtomRow keep the enumerators' spelling, because data holds these names.
// The numbers matter as well: CountsAsCast compares by order, so NoDish (13) counts as a cast
// while InCD (3) does not.
constexpr Vessa::EnumValueName kSkillStatusCode[] = {
    {"None", 0}, {"Success", 1}, {"CanNotUse", 2}, {"InCD", 3}, {"SkillCasting", 4}, {"SkillDisabled", 5},
    {"SkillNotExsit", 6}, {"NotInIdleState", 7}, {"OtherSkillCasting", 8}, {"AtLeastOneFoodOnStick", 9},
    {"ValueNotValid", 10}, {"OpponentNotFound", 11}, {"TopPieceCannotBeRainbow", 12}, {"NoDish", 13},
    {"NoObstacle", 14}, {"NoEmptyPlace", 15}, {"NoFood", 16}, {"NoButtomRow", 17}, {"NoTopRow", 18},
    {"NoTarget", 19}, {"NoTargetOnAttackArea", 20}, {"NoMatchedPieceInBoard", 21}, {"NoLastSkill", 22},
    {"PlaceNotFound", 23}, {"AllPetEnergyMax", 24}, {"StickIsEmpty", 25}, {"BuffIsFull", 26},
};
constexpr Vessa::EnumValueName kDamageModes[] = {
    {"None", 0}, {"First1", 1}, {"First2", 2}, {"First3", 3}, {"Last1", 4}, {"Last2", 5}, {"Last3", 6}, {"All", 7},
};
// All is 0 here but 7 in the damage modes, so a number has meaning only within its own enum.
constexpr Vessa::EnumValueName kAreaModes[] = {
    {"All", 0}, {"Attack", 1}, {"AttackAndBesides", 2}, {"AttackThenDefend", 3}, {"Defend", 4}, {"DefendThenTop", 5},
    {"AttackThenTop", 6},
};
// Skill is 10 here and 4 in the make intents, and MatchInStick is 4 here and 2 there.
constexpr Vessa::EnumValueName kPopIntent[] = {
    {"Any", 0}, {"Normal", 1}, {"Attack", 2}, {"Sibling", 3}, {"MatchInStick", 4}, {"MatchInBoard", 5}, {"Blast", 6},
    {"StickTouch", 7}, {"Bomb", 8}, {"Replace", 9}, {"Skill", 10},
};
constexpr Vessa::EnumValueName kMakeIntent[] = {
    {"Any", 0}, {"Normal", 1}, {"MatchInStick", 2}, {"MatchInBoard", 3}, {"Skill", 4},
};

}  // namespace
}  // namespace Vavovi::Model

// These stand outside the namespaces and so use full names. The lists are visible in this file
// alone, which ties the definitions to it.
VESSA_DEFINE_ENUM(Vavovi::Model::PlayerSides, "Vavovi.Model.PlayerSides", Vavovi::Model::kPlayerSides)
VESSA_DEFINE_ENUM(Vavovi::Model::BattleSides, "Vavovi.Model.BattleSides", Vavovi::Model::kBattleSides)
VESSA_DEFINE_ENUM(Vavovi::Model::SkillStatusCode, "Vavovi.Model.SkillStatusCode", Vavovi::Model::kSkillStatusCode)
VESSA_DEFINE_ENUM(Vavovi::Model::DamageModes, "Vavovi.Model.DamageModes", Vavovi::Model::kDamageModes)
VESSA_DEFINE_ENUM(Vavovi::Model::AreaModes, "Vavovi.Model.AreaModes", Vavovi::Model::kAreaModes)
VESSA_DEFINE_ENUM(Vavovi::Model::PopIntent, "Vavovi.Model.PopIntent", Vavovi::Model::kPopIntent)
VESSA_DEFINE_ENUM(Vavovi::Model::MakeIntent, "Vavovi.Model.MakeIntent", Vavovi::Model::kMakeIntent)
