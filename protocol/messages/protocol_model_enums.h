#pragma once
// The model family's rows that the messages need registered before the
// model formatter runs. The chest kinds and the reasons of a currency change
// are the model's own (model/core) and registered with its rows; this header
// keeps offering them to the messages that carry them.
#include "model/core/chest_types.h"
#include "model/core/currency_update_intents.h"

namespace Vavovi::Model {

// Hands the rows of the model folders the messages nest to the model
// formatter (PlayerRecords::Register); later calls do nothing. Call it
// before the start-up constructs the ModelFormatter.
void AddProtocolModelTypes();

}  // namespace Vavovi::Model
