/*
 * Defines the runtime type that MatchConfig declares, under its full name.
 */
#include "model/config/match_config.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(MatchConfig, "Vavovi.Model.MatchConfig", nullptr)

}  // namespace Vavovi::Model
