/*
 * Ties the magic item values and the card records to their wire names. A new card kind needs its
 * own definition here, with Card as its base.
 */
#include "model/core/card_records.h"

namespace Vavovi::Model {
namespace {
constexpr Vessa::EnumValueName kMagicItemTypes[] = {{"ClearStick", 0}, {"ClearOne", 1},       {"ClearKind", 2},
                                                    {"AddStep", 3},    {"AllPieceRandom", 4}, {"ClearCross", 5}};
}  // namespace
}  // namespace Vavovi::Model

// Stands outside the namespace, so the enum and its table are named in full.
VESSA_DEFINE_ENUM(Vavovi::Model::MagicItemTypes, "Vavovi.Model.MagicItemTypes", Vavovi::Model::kMagicItemTypes)

namespace Vavovi::Model {
// Card is defined as abstract and the four kinds name it as their base; the last three records
// have no base.
VESSA_DEFINE_ABSTRACT_TYPE(Card, "Vavovi.Model.Card", nullptr)
VESSA_DEFINE_TYPE(CardStick, "Vavovi.Model.CardStick", &Card::StaticType())
VESSA_DEFINE_TYPE(CardPet, "Vavovi.Model.CardPet", &Card::StaticType())
VESSA_DEFINE_TYPE(CardMagicItem, "Vavovi.Model.CardMagicItem", &Card::StaticType())
VESSA_DEFINE_TYPE(CardLevel, "Vavovi.Model.CardLevel", &Card::StaticType())
VESSA_DEFINE_TYPE(CardInstance, "Vavovi.Model.CardInstance", nullptr)
VESSA_DEFINE_TYPE(CardLevelUpItem, "Vavovi.Model.CardLevelUpItem", nullptr)
VESSA_DEFINE_TYPE(CardLevelUpInfo, "Vavovi.Model.CardLevelUpInfo", nullptr)
}  // namespace Vavovi::Model
