#include "protocol/core/pet_updaters.h"

#include <string>

#include "framework/foundation/logs.h"
#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Protocol {

DUDOD_PET_UPDATERS(DUDOD_NO_EXECUTE, DUDOD_CACHE_UPDATER_EXECUTE)

DomainUpdaterList PetUpdaters() { return {DUDOD_PET_UPDATERS(DUDOD_NEW_UPDATER, DUDOD_NEW_UPDATER)}; }

// The cache keeps no stick state: the call changes nothing and raises
// nothing, and only the sender's event tells the listeners.
void StickItemNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                   const std::shared_ptr<StickItemNotify>& record) {
  if (!record->Item) return;
  const auto& item = *record->Item;
  cache.UpdateCardStick(item.Stick.value_or(std::string()), item.CardNum, item.Level);
}

void PetItemNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<PetItemNotify>& record) {
  cache.UpdatePetItem(record);
}

void CharacterAbilityNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<CharacterAbilityNotify>& record) {
  cache.UpdateCharacterAbility(record);
}

// Whether the pet moved is not needed. Moving a pet of the deck onto an
// empty slot throws VavoviException(PetPositionInvalid) with the deck
// unchanged; the client's packet dispatch logs it with the push's type.
void PetEquipNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<PetEquipNotify>& record) {
  cache.EquipPetAt(record->Key.value_or(std::string()), record->CardDeck, record->Index);
}

void ProfessionUnlockNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<ProfessionUnlockNotify>& record) {
  cache.UnlockProfession(record->Profession);
}

void ProfessionNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                    const std::shared_ptr<ProfessionNotify>& record) {
  cache.ChangeProfession(record);
}

// Whether a selection changed is not needed.
void CardDeckNotifyUpdater::Apply(Storage::ClientGameDataCache& cache, const std::shared_ptr<CardDeckNotify>& record) {
  cache.ChangeCardDeck(record);
}

void EquipPetOpenSlotNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                          const std::shared_ptr<EquipPetOpenSlotNotify>& record) {
  cache.UpdateOpenPetSlot(record);
}

// A push without its magic item names no type to set: it is refused, so no
// entry of type 0 is made up.
void MagicItemStateNotifyUpdater::Apply(Storage::ClientGameDataCache& cache,
                                        const std::shared_ptr<MagicItemStateNotify>& record) {
  if (!record->MagicItem) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("MagicItemStateNotify without a magic item: ignored")));
    return;
  }
  cache.UpdateCardMagicItem(record->MagicItem->MagicItemType, record->MagicItem->CardNum);
}

}  // namespace Vavovi::Protocol
