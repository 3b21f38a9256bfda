/*
 * Defines the runtime types of the resource island and solo adventure messages and lists their
 * rows and routes, which message_areas.cpp gathers. Rows and routes are joined by position: a push
 * has one row and one route, while a request's route stands at the request's own position and its
 * reply, where it is a message of this family, takes the next row. A new message therefore needs a
 * type definition, a row and a route that agree with each other.
 */
#include "protocol/messages/island_messages.h"

#include <vector>

#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/config/island_battle.h"
#include "model/config/solo_adventure.h"
#include "model/core/reward_info.h"
#include "protocol/messages/derived_key_rows_io.h"
#include "protocol/messages/internal/battle_areas.h"

namespace Vavovi::Protocol {

// Each definition pairs with the VESSA_DECLARE_TYPE() in its struct. The string is the full name
// from which the row's key follows, so editing it changes the key too.
VESSA_DEFINE_TYPE(ResourceIslandNotify, "Vavovi.Protocol.ResourceIslandNotify", nullptr)
VESSA_DEFINE_TYPE(UpdateResourceIsland, "Vavovi.Protocol.UpdateResourceIsland", nullptr)
VESSA_DEFINE_TYPE(StartResIslandBattle, "Vavovi.Protocol.StartResIslandBattle", nullptr)
VESSA_DEFINE_TYPE(StartResIslandBattleResult, "Vavovi.Protocol.StartResIslandBattleResult", nullptr)
VESSA_DEFINE_TYPE(FinishResIslandBattle, "Vavovi.Protocol.FinishResIslandBattle", nullptr)
VESSA_DEFINE_TYPE(FinishResIslandBattleResult, "Vavovi.Protocol.FinishResIslandBattleResult", nullptr)
VESSA_DEFINE_TYPE(CancelResIslandBattle, "Vavovi.Protocol.CancelResIslandBattle", nullptr)
VESSA_DEFINE_TYPE(CancelResIslandBattleResult, "Vavovi.Protocol.CancelResIslandBattleResult", nullptr)
VESSA_DEFINE_TYPE(ClaimResIsland, "Vavovi.Protocol.ClaimResIsland", nullptr)
VESSA_DEFINE_TYPE(ClaimResIslandResult, "Vavovi.Protocol.ClaimResIslandResult", nullptr)
VESSA_DEFINE_TYPE(SoloAdventureNotify, "Vavovi.Protocol.SoloAdventureNotify", nullptr)
VESSA_DEFINE_TYPE(StartSoloAdventure, "Vavovi.Protocol.StartSoloAdventure", nullptr)
VESSA_DEFINE_TYPE(StartSoloAdventureResult, "Vavovi.Protocol.StartSoloAdventureResult", nullptr)
VESSA_DEFINE_TYPE(FinishSoloAdventure, "Vavovi.Protocol.FinishSoloAdventure", nullptr)
VESSA_DEFINE_TYPE(FinishSoloAdventureResult, "Vavovi.Protocol.FinishSoloAdventureResult", nullptr)

namespace Internal {

// The keys follow the full names (type_key.h).
std::vector<ProtocolTypeRow> IslandMessageRows() {
  // Positions 181 to 195 run without a gap. 182 has no reply row after it because EmptyResult
  // belongs to the framework, so 183 is already the next request.
  return {
    DerivedKeyRow<ResourceIslandNotify>(181),
    DerivedKeyRow<UpdateResourceIsland>(182),
    DerivedKeyRow<StartResIslandBattle>(183),
    DerivedKeyRow<StartResIslandBattleResult>(184),
    DerivedKeyRow<FinishResIslandBattle>(185),
    DerivedKeyRow<FinishResIslandBattleResult>(186),
    DerivedKeyRow<CancelResIslandBattle>(187),
    DerivedKeyRow<CancelResIslandBattleResult>(188),
    DerivedKeyRow<ClaimResIsland>(189),
    DerivedKeyRow<ClaimResIslandResult>(190),
    DerivedKeyRow<SoloAdventureNotify>(191),
    DerivedKeyRow<StartSoloAdventure>(192),
    DerivedKeyRow<StartSoloAdventureResult>(193),
    DerivedKeyRow<FinishSoloAdventure>(194),
    DerivedKeyRow<FinishSoloAdventureResult>(195),
  };
}

// Nine routes cover the fifteen rows: two pushes, seven requests and the six replies that have
// rows here.
std::vector<MessageRoute> IslandMessageRoutes() {
  // Message names are plain strings here, so the compiler does not compare them with the struct
  // names.
  return {
    PushRoute(181, "ResourceIslandNotify"),
    // Never sent by the client; its sender operation exists with the
    // channel of the family's other requests.
    RequestRoute(182, "UpdateResourceIsland", "EmptyResult", 1),
    RequestRoute(183, "StartResIslandBattle", "StartResIslandBattleResult", 1),
    RequestRoute(185, "FinishResIslandBattle", "FinishResIslandBattleResult", 1),
    // Never sent by the client, as UpdateResourceIsland.
    RequestRoute(187, "CancelResIslandBattle", "CancelResIslandBattleResult", 1),
    RequestRoute(189, "ClaimResIsland", "ClaimResIslandResult", 1),
    PushRoute(191, "SoloAdventureNotify"),
    RequestRoute(192, "StartSoloAdventure", "StartSoloAdventureResult", 1),
    RequestRoute(194, "FinishSoloAdventure", "FinishSoloAdventureResult", 1),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
