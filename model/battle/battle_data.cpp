#include "model/battle/battle_data.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerBattleData, "Vavovi.Model.PlayerBattleData", nullptr)

}  // namespace Vavovi::Model
