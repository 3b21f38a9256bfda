#include "protocol/core/pet_updaters.h"

#include <string>

#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi::Protocol {

UpdaterList PetUpdaters() {
  return MakeUpdaters<PetLevelUpResultUpdater, PetStrengthenResultUpdater, StickItemNotifyUpdater, PetItemNotifyUpdater,
                      CharacterAbilityNotifyUpdater, PetEquipNotifyUpdater, ProfessionUnlockNotifyUpdater,
                      ProfessionNotifyUpdater, CardDeckNotifyUpdater, EquipPetOpenSlotNotifyUpdater,
                      UseMagicItemResultUpdater, MagicItemStateNotifyUpdater>();
}

// The cache keeps no stick state: the call changes nothing and raises
// nothing, and only the sender's event tells the listeners.
void StickItemNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<StickItemNotify>& record) {
  auto& cache = *VavoviClientGlobal::DataCache();
  if (!record->Item) return;
  const auto& item = *record->Item;
  cache.UpdateCardStick(item.Stick.value_or(std::string()), item.CardNum, item.Level);
}

void PetItemNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<PetItemNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdatePetItem(record);
}

void CharacterAbilityNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<CharacterAbilityNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateCharacterAbility(record);
}

// Whether the pet moved is not needed. Moving a pet of the deck onto an
// empty slot throws VavoviException(PetPositionInvalid) with the deck
// unchanged; the client's packet dispatch logs it with the push's type.
void PetEquipNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<PetEquipNotify>& record) {
  VavoviClientGlobal::DataCache()->EquipPetAt(record->Key.value_or(std::string()), record->CardDeck, record->Index);
}

void ProfessionUnlockNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<ProfessionUnlockNotify>& record) {
  VavoviClientGlobal::DataCache()->UnlockProfession(record->Profession);
}

void ProfessionNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                    const std::shared_ptr<ProfessionNotify>& record) {
  VavoviClientGlobal::DataCache()->ChangeProfession(record);
}

// Whether a selection changed is not needed.
void CardDeckNotifyUpdater::Apply(Vessa::Networking::NetworkClient&, const std::shared_ptr<CardDeckNotify>& record) {
  VavoviClientGlobal::DataCache()->ChangeCardDeck(record);
}

void EquipPetOpenSlotNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<EquipPetOpenSlotNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateOpenPetSlot(record);
}

// A push without its magic item names no type to set: it is refused, so no
// entry of type 0 is made up.
void MagicItemStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                        const std::shared_ptr<MagicItemStateNotify>& record) {
  auto& cache = *VavoviClientGlobal::DataCache();
  if (!record->MagicItem) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("MagicItemStateNotify without a magic item: ignored")));
    return;
  }
  cache.UpdateCardMagicItem(record->MagicItem->MagicItemType, record->MagicItem->CardNum);
}

}  // namespace Vavovi::Protocol
