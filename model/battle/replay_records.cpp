/*
 * Defines the type information that the three replay records declare in their header, under their
 * qualified names.
 */
#include "model/battle/replay_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(ReplayInfo, "Vavovi.Model.ReplayInfo", nullptr)
VESSA_DEFINE_TYPE(ReplayStep, "Vavovi.Model.ReplayStep", nullptr)
VESSA_DEFINE_TYPE(ReplayExInfo, "Vavovi.Model.ReplayExInfo", nullptr)

}  // namespace Vavovi::Model
