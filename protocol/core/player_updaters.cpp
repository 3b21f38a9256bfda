/*
 * Carries what the server says about currencies, items, the cats and the character into the
 * client's data cache. PlayerUpdaters names the updaters to register, and each Apply here then
 * handles one message type by forwarding the record, or fields of it, to one cache method. The
 * cache is looked up through VavoviClientGlobal on each call and dereferenced at once, so it must
 * exist before a message is applied. The updaters keep no state of their own, and the network
 * client argument goes unused.
 */
#include "protocol/core/player_updaters.h"

#include "model/cache/client_game_data_cache.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Protocol {

// The order matches the fourteen Vitality rows of VAVOVI_PROTOCOL_RECEIVED, so a new row there
// needs its updater at the same place here. Five of the entries are EmptyProtocolUpdater aliases
// and have no Apply below.
UpdaterList PlayerUpdaters() {
  return MakeUpdaters<VitalityRecoverResultUpdater, GoldCatReceiveResultUpdater, RingCatReceiveResultUpdater,
                      CurrencyUpdateNotifyUpdater, DiamondActionNotifyUpdater, InventoryUpdateNotifyUpdater,
                      GoldCatStateNotifyUpdater, RingCatStateNotifyUpdater, ProtectionCatStateNotifyUpdater,
                      CharacterLevelUpNotifyUpdater, CharacterRankUpNotifyUpdater, OpenGameSystemNotifyUpdater,
                      DefenseUpdateNotifyUpdater, AverageDefendTowerCountNotifyUpdater>();
}

// The pushed Increment is not used: the cache reports the difference it
// applied, after clamping and the vitality cap.
void CurrencyUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                        const std::shared_ptr<CurrencyUpdateNotify>& record) {
  // Value is the new balance, not a change: a record with Value 120 and Increment 7 leaves Gold at
  // 120.
  VavoviClientGlobal::DataCache()->UpdateCurrency(record->CurrencyType, record->Value, record->Intent);
}

// As above, the pushed Increment is not used.
void InventoryUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                         const std::shared_ptr<InventoryUpdateNotify>& record) {
  // Count is likewise the whole new count, so a record with Count 3 leaves three of the item.
  VavoviClientGlobal::DataCache()->UpdateInventoryItem(record->Item, record->Count);
}

void GoldCatStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<GoldCatStateNotify>& record) {
  // The whole record is handed over here, unlike the currency, inventory and level updaters, which
  // pass single fields.
  VavoviClientGlobal::DataCache()->UpdateGoldCatState(record);
}

void RingCatStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                      const std::shared_ptr<RingCatStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateRingCatState(record);
}

void ProtectionCatStateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                            const std::shared_ptr<ProtectionCatStateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateProtectionCatState(record);
}

// The level never goes down; the event carries the pushed level all the same.
void CharacterLevelUpNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                          const std::shared_ptr<CharacterLevelUpNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateCharacterLevel(record->CharacterLevel);
}

void OpenGameSystemNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                        const std::shared_ptr<OpenGameSystemNotify>& record) {
  VavoviClientGlobal::DataCache()->AddOpenedGameSystem(record);
}

// Raises the cache's event only; the defence itself is not stored.
void DefenseUpdateNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                       const std::shared_ptr<DefenseUpdateNotify>& record) {
  VavoviClientGlobal::DataCache()->UpdateDefense(record);
}

void AverageDefendTowerCountNotifyUpdater::Apply(Vessa::Networking::NetworkClient&,
                                                 const std::shared_ptr<AverageDefendTowerCountNotify>& record) {
  // Average, Min and Max travel together in the record, so the cache gets all three from one call.
  VavoviClientGlobal::DataCache()->UpdateAverageDefendTowerCount(record);
}

}  // namespace Vavovi::Protocol
