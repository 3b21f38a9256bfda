#pragma once
// The game server's rules taken from the client's configuration store: the
// local demo mode hands them over once the client's data module has loaded
// its configuration, on the main thread (the server never reads the store
// from its own thread).
#include "servers/loopback/game_server.h"

namespace Vavovi::Servers {

// Deep copies of what the server's rules read: every level by key, each
// pet's rarity, the card level-up table of each rarity (the game
// configuration's link, else the first table of that rarity), the game
// configuration and every reward pool by key. Call it on the thread that
// owns the store.
GameRules GameRulesFromStore();

}  // namespace Vavovi::Servers
