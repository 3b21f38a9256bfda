#pragma once
// Updaters of pet cards, sticks, card decks, professions, character
// abilities and magic items.
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"

// In registration order; Cache marks the updaters that change the cache.
#define DUDOD_PET_UPDATERS(Empty, Cache) \
  Empty(PetLevelUpResult)                \
  Empty(PetStrengthenResult)             \
  Cache(StickItemNotify)                 \
  Cache(PetItemNotify)                   \
  Cache(CharacterAbilityNotify)          \
  Cache(PetEquipNotify)                  \
  Cache(ProfessionUnlockNotify)          \
  Cache(ProfessionNotify)                \
  Cache(CardDeckNotify)                  \
  Cache(EquipPetOpenSlotNotify)          \
  Empty(UseMagicItemResult)              \
  Cache(MagicItemStateNotify)

namespace Vavovi::Protocol {

DUDOD_PET_UPDATERS(DUDOD_EMPTY_UPDATER, DUDOD_CACHE_UPDATER)

}  // namespace Vavovi::Protocol
