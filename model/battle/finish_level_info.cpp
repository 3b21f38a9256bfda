/*
 * Holds the out-of-line type definition that goes with FinishLevelInfo's VESSA_DECLARE_TYPE.
 */
#include "model/battle/finish_level_info.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(FinishLevelInfo, "Vavovi.Model.FinishLevelInfo", nullptr)

}  // namespace Vavovi::Model
