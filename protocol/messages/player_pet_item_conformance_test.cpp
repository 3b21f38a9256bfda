// The pet and item messages (areas "pet" and "item"), checked with the rest of
// their family by player_messages_conformance_test.cpp.
#include <tuple>

#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/messages_conformance_test.h"

namespace Vavovi::Protocol::Conformance {

// A message can be listed without a result class: PetLevelUp is followed by PetLevelUpResult,
// while EquipPetAt and ChangeCardDeck stand alone. The golden rows decide which names must be
// present. Every class listed must offer a static Fields(), or FieldLines does not compile.
AreaMessages PetAndItemMessages() {
  using Messages = std::tuple<
    PetLevelUp, PetLevelUpResult, PetStrengthen, PetStrengthenResult, StickItemNotify, PetItemNotify,
    CharacterAbilityNotify, OpenPetSlot, EquipPetAt, ChangeProfession, UpdatePetIsNew, PetClearStrengthenCD,
    ChangeCardDeck, PetEquipNotify, ProfessionUnlockNotify, ProfessionNotify, CardDeckNotify,
    EquipPetOpenSlotNotify, UseMagicItem, UseMagicItemResult, MagicItemStateNotify, VitalityRecover,
    VitalityRecoverResult, GoldCatReceive, GoldCatReceiveResult, RingCatReceive, RingCatReceiveResult,
    CurrencyUpdateNotify, DiamondActionNotify, InventoryUpdateNotify, GoldCatStateNotify, RingCatStateNotify,
    ProtectionCatStateNotify, CharacterLevelUpNotify, CharacterRankUpNotify, DefenseUpdateNotify,
    AverageDefendTowerCountNotify>;
  // The names, field lines and function pointer are returned by value, so the result does not
  // depend on the tuple.
  return DescribeArea(static_cast<Messages*>(nullptr));
}

}  // namespace Vavovi::Protocol::Conformance
