#include "protocol/messages/island_messages.h"

namespace Vavovi::Protocol {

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

}  // namespace Vavovi::Protocol
