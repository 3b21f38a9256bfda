#pragma once
// The one rule for the game resource version the results carry: the login,
// heartbeat, level-finish and battle-finish updaters all store it by it, so
// the main screen's comparison never sees a known version lost.
#include "framework/foundation/text.h"
#include "model/cache/client_game_data_cache.h"

namespace Vavovi::Protocol::Internal {

// A result without a version (null) says nothing about it: the known one
// stays. An empty text is the server's word and is stored.
inline void KeepResVersion(Storage::ClientGameDataCache& cache, const Vessa::NullableString& version) {
  if (version) cache.GameResVersion = version;
}

}  // namespace Vavovi::Protocol::Internal
