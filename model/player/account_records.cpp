#include "model/player/account_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(PlayerInternalData, "Vavovi.Model.PlayerInternalData", nullptr)

}  // namespace Vavovi::Model
