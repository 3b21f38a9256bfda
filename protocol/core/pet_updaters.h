#pragma once
// Updaters of pet cards, sticks, card decks, professions, character
// abilities and magic items.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi::Protocol {

// In registration order.
using PetLevelUpResultUpdater = EmptyProtocolUpdater<PetLevelUpResult>;
using PetStrengthenResultUpdater = EmptyProtocolUpdater<PetStrengthenResult>;
VAVOVI_PROTOCOL_UPDATER(StickItemNotify)
VAVOVI_PROTOCOL_UPDATER(PetItemNotify)
VAVOVI_PROTOCOL_UPDATER(CharacterAbilityNotify)
VAVOVI_PROTOCOL_UPDATER(PetEquipNotify)
VAVOVI_PROTOCOL_UPDATER(ProfessionUnlockNotify)
VAVOVI_PROTOCOL_UPDATER(ProfessionNotify)
VAVOVI_PROTOCOL_UPDATER(CardDeckNotify)
VAVOVI_PROTOCOL_UPDATER(EquipPetOpenSlotNotify)
using UseMagicItemResultUpdater = EmptyProtocolUpdater<UseMagicItemResult>;
VAVOVI_PROTOCOL_UPDATER(MagicItemStateNotify)

}  // namespace Vavovi::Protocol
