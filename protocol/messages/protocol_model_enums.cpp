/*
 * Registers the player records on the first call and returns at once on later ones.
 */
#include "protocol/messages/protocol_model_enums.h"

#include "model/player/player_records.h"

namespace Vavovi::Model {

void AddProtocolModelTypes() {
  static bool added = false;
  if (added) return;
  PlayerRecords::Register();
  // Set only after Register returns, so a throw leaves the next call to try again.
  added = true;
}

}  // namespace Vavovi::Model
