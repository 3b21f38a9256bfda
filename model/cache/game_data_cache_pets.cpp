// The pet section of the cache: pet cards, magic items, the open equip slots,
// the card decks with their equipped pets, and the decks' professions. Every
// change is made first and announced after, so a listener that reads the
// cache sees the new state.
#include <algorithm>
#include <string>

#include "framework/foundation/logs.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/cache/vavovi_exception.h"
#include "model/config/game_config.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_info.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi::Storage {

namespace P = ::Vavovi::Protocol;
using Model::BattleSides;
using Model::CardDeckTypes;
using Model::CardProfession;
using Model::PlayerPetItem;

namespace {

// The check is made on the number, because a deck type cast from an integer can hold a value that
// has no name. A and E are both included.
bool IsDeckType(CardDeckTypes type) {
  return static_cast<std::int32_t>(type) >= static_cast<std::int32_t>(CardDeckTypes::A) &&
         static_cast<std::int32_t>(type) <= static_cast<std::int32_t>(CardDeckTypes::E);
}

// Tells only whether the index exists, 0 to 5. Whether that slot is open is a separate check
// against EquipPetAttackSlots.
bool IsEquipIndex(std::int32_t index) { return index >= 0 && index < GameDataCache::MaxEquipPetSlot; }

// The first position of the deck holding the key; -1 when none.
std::int32_t PositionOf(const Model::PlayerCardDeck& deck, std::string_view key) {
  // Positions without a value are passed over, so an unset position never matches, not even an
  // empty key.
  for (std::size_t i = 0; i < deck.Cards.size(); ++i)
    if (deck.Cards[i] && *deck.Cards[i] == key) return static_cast<std::int32_t>(i);
  return -1;
}

// Only a position without a value counts as empty. One that holds an empty string counts as taken
// here.
std::int32_t FirstEmptyPosition(const Model::PlayerCardDeck& deck) {
  for (std::size_t i = 0; i < deck.Cards.size(); ++i)
    if (!deck.Cards[i]) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace

// ---- pet cards -------------------------------------------------------------

std::shared_ptr<PlayerPetItem> GameDataCache::EnsurePetItem(std::string_view key) {
  // Returns the player's pet and creates it on first sight. It gives null only without login data
  // or for an empty key, so callers that have already checked the data still have to check the
  // result.
  if (!RequireData("EnsurePetItem") || key.empty()) return nullptr;
  if (auto existing = GetPetItem(key)) return existing;
  auto info = Model::ModelData::GetObject<Model::PetInfo>(Vessa::NullableString(std::string(key)));
  auto item = std::make_shared<PlayerPetItem>();
  item->Pet = std::string(key);
  // A key without a PetInfo still gets a record, with version 0, so a pet the config doesn't know
  // isn't lost.
  item->Version = info ? info->Version : 0;
  item->Level = 1;
  item->IsNew = true;
  // The save's list and the key table share one object, so a change through either is seen in
  // both. Both are filled before the event, so a listener can already find the pet by its key.
  _data->Pets.push_back(item);
  _pets.insert_or_assign(std::string(key), item);
  OnPetAdded(item);
  return item;
}

void GameDataCache::UpdateCards(const Model::CardInstance& cards) {
  UpdateCardPet(Internal::Text(cards.PetCard), cards.Count, cards.Strengthen);
}

// Count and strengthen replace the stored values; they aren't added to them. For a pet the player
// didn't have, two events go out: first the added one from EnsurePetItem, then this update.
void GameDataCache::UpdateCardPet(std::string_view petKey, std::int32_t count, std::int32_t strengthen) {
  if (!RequireData("UpdateCardPet")) return;
  auto pet = EnsurePetItem(petKey);
  if (!pet) return;
  pet->CardNum = count;
  pet->Strengthen = strengthen;
  auto push = std::make_shared<P::PetItemNotify>();
  push->Item = pet;
  OnPetItemUpdated(push);
}

// Works like the shorter overload but also sets the level and the two cooldown times. The shorter
// one leaves those three as they are.
void GameDataCache::UpdateCardPet(std::string_view petKey, std::int32_t count, std::int32_t strengthen,
                                  std::int32_t level, Vessa::DateTime cdStart, Vessa::DateTime cdEnd) {
  if (!RequireData("UpdateCardPet")) return;
  auto pet = EnsurePetItem(petKey);
  if (!pet) return;
  pet->CardNum = count;
  pet->Strengthen = strengthen;
  pet->Level = level;
  pet->CDStartTimeStamp = cdStart;
  pet->CDEndTimeStamp = cdEnd;
  auto push = std::make_shared<P::PetItemNotify>();
  push->Item = pet;
  OnPetItemUpdated(push);
}

void GameDataCache::UpdatePetItem(const std::shared_ptr<P::PetItemNotify>& notify) {
  if (!RequireData("UpdatePetItem")) return;
  // A push without an item carries no key to look up, so it is logged and dropped before anything
  // is read from it.
  if (!notify || !notify->Item) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("UpdatePetItem: push without a pet item ignored")));
    return;
  }
  // The values are copied into the cached record and the record itself stays in place. Swapping in
  // the pushed object would leave the list, the key table and earlier callers holding different
  // pets.
  const PlayerPetItem& from = *notify->Item;
  auto pet = EnsurePetItem(Internal::Text(from.Pet));
  if (!pet) return;
  // Version, CardNumTotal and SocialInvited are the client's own.
  pet->CardNum = from.CardNum;
  pet->Level = from.Level;
  pet->IsNew = from.IsNew;
  pet->SocialSharedNewCard = from.SocialSharedNewCard;
  pet->Strengthen = from.Strengthen;
  pet->CDStartTimeStamp = from.CDStartTimeStamp;
  pet->CDEndTimeStamp = from.CDEndTimeStamp;
  // The push is passed on as received, after the cached record has taken over its values.
  OnPetItemUpdated(notify);
}

// Announces the pet as it stands and changes nothing. Unlike the push overload it doesn't create a
// missing pet, so an unknown key stays quiet.
void GameDataCache::UpdatePetItem(std::string_view key) {
  if (!RequireData("UpdatePetItem") || key.empty()) return;
  auto pet = GetPetItem(key);
  if (!pet) return;
  auto push = std::make_shared<P::PetItemNotify>();
  push->Item = pet;
  OnPetItemUpdated(push);
}

void GameDataCache::UpdatePetItemIsNew(std::string_view key, bool isNew) {
  if (!RequireData("UpdatePetItemIsNew") || key.empty()) return;
  auto pet = GetPetItem(key);
  if (!pet) return;
  // The event goes out even if the flag already had this value.
  pet->IsNew = isNew;
  auto push = std::make_shared<P::PetItemNotify>();
  push->Item = pet;
  OnPetItemUpdated(push);
}

// The result keeps the order of the save's list. A pet without a config object has no rarity to
// compare and is left out, whichever rarity was asked for.
GameDataCache::PetList GameDataCache::GetPetsByRare(Model::RareValue rare) const {
  PetList out;
  if (!_data) return out;
  for (const auto& pet : _data->Pets) {
    auto info = pet ? pet->GetPetObject() : nullptr;
    if (info && info->Rare == rare) out.push_back(pet);
  }
  return out;
}

// Each pet counts with the smaller of its given times and its strengthen value, and the best pet
// wins; the values aren't summed. With times 3 and 5 and strengthen 2 and 4 the pets give 2 and 4,
// so the result is 4. Pets the player doesn't own add nothing, and an empty list gives 0.
std::int32_t GameDataCache::CalPetStrengthenDefendTimes(
    const std::vector<std::pair<std::string, std::int32_t>>& defendpets) const {
  std::int32_t result = 0;
  for (const auto& [key, times] : defendpets) {
    auto pet = key.empty() ? nullptr : GetPetItem(key);
    if (pet) result = std::max(result, std::min(times, pet->Strengthen));
  }
  return result;
}

// A plain search through the save's list, which returns the first entry of the type.
// EnsureMagicItem looks here before adding, so it adds no second entry for a type.
std::shared_ptr<Model::MagicItemState> GameDataCache::GetMagicItemState(Model::MagicItemTypes type) const {
  if (!_data) return nullptr;
  for (const auto& item : _data->MagicItems)
    if (item && item->MagicItemType == type) return item;
  return nullptr;
}

// Adds the item without an event; UpdateCardMagicItem announces it once the count is set.
std::shared_ptr<Model::MagicItemState> GameDataCache::EnsureMagicItem(Model::MagicItemTypes type) {
  if (!RequireData("EnsureMagicItem")) return nullptr;
  if (auto existing = GetMagicItemState(type)) return existing;
  auto item = std::make_shared<Model::MagicItemState>();
  item->MagicItemType = type;
  _data->MagicItems.push_back(item);
  return item;
}

void GameDataCache::UpdateCardLevel(const Model::CardLevel& card) { AddLevel(card.Level, true); }

void GameDataCache::UpdateCardMagicItem(Model::MagicItemTypes magicItemType, std::int32_t count) {
  if (!RequireData("UpdateCardMagicItem")) return;
  auto item = EnsureMagicItem(magicItemType);
  // The item needs no null check: EnsureMagicItem gives null only without login data, and that was
  // ruled out two lines above.
  item->CardNum = count;
  auto push = std::make_shared<P::MagicItemStateNotify>();
  push->MagicItem = item;
  OnMagicItemUpdated(push);
}

std::shared_ptr<Model::PlayerStickItem> GameDataCache::GetStickItem(std::string_view) const { return nullptr; }
std::shared_ptr<Model::PlayerStickItem> GameDataCache::EnsureStickItem(std::string_view) { return nullptr; }
void GameDataCache::UpdateCardStick(std::string_view, std::int32_t) {}
void GameDataCache::UpdateCardStick(std::string_view, std::int32_t, std::int32_t) {}

// ---- equip slots -----------------------------------------------------------

std::int32_t GameDataCache::GetEquipPetSlotCount() const { return _data ? _data->EquipPetAttackSlots : 0; }

// The index counts from 0, so the third slot is index 2. Without a game config the level reads 0,
// which any character level from 0 up meets. That is why AutoOpenPetSlots checks the curves before
// it relies on this answer.
std::int32_t GameDataCache::GetPetSlotOpenLevel(std::int32_t openIndex) const {
  auto game = Model::DudodGameConfig::Default();
  return game ? game->GetOpenEquipPetSlotLevel(openIndex) : 0;
}

bool GameDataCache::CanPetSlotOpen(std::int32_t openIndex) const {
  return _data && _data->CharacterLevel >= GetPetSlotOpenLevel(openIndex);
}

void GameDataCache::AutoOpenPetSlots() {
  AutoOpenPetSlots(BattleSides::Attack);
  AutoOpenPetSlots(BattleSides::Defend);
}

// Opens slots one at a time and stops at the first that can't open, so no slot is skipped. With 2
// slots open it tries 3, then 4, and so on up to 6. The result is true if at least one step
// succeeded.
bool GameDataCache::AutoOpenPetSlots(BattleSides side) {
  if (!RequireData("AutoOpenPetSlots")) return false;
  bool opened = false;
  // A count from the server outside 0 to 6 neither wraps nor walks up from
  // far below: the steps run over 1 to 6 only.
  for (std::int32_t t = std::clamp(_data->EquipPetAttackSlots, 0, MaxEquipPetSlot) + 1; t <= MaxEquipPetSlot; ++t) {
    if (!AutoOpenPetSlots(side, t)) break;
    opened = true;
  }
  return opened;
}

bool GameDataCache::AutoOpenPetSlots(BattleSides side, std::int32_t targetSlotCount) {
  if (!RequireData("AutoOpenPetSlots")) return false;
  // A negative count reads as none open, so the price sums from slot 0.
  const std::int32_t current = std::max(_data->EquipPetAttackSlots, 0);
  if (targetSlotCount > MaxEquipPetSlot || current >= targetSlotCount) return false;
  // Without the curves a missing level reads 0 and a missing price 0: every
  // slot would open for free on this copy while the server keeps them shut.
  auto game = Model::DudodGameConfig::Default();
  if (!game || !game->GetOpenEquipPetSlotLevelObject() || !game->GetOpenEquipPetSlotPricesObject()) {
    Vessa::Logs::LogInfo(Vessa::Boxed(std::string("AutoOpenPetSlots: equip slot curves missing, nothing opened")));
    return false;
  }
  // The target is a count and the level curve goes by index, so opening the third slot asks for
  // the level of index 2.
  if (!CanPetSlotOpen(targetSlotCount - 1)) return false;
  // Paid slots open through the server's request and come back as a push.
  if (game->GetOpenEquipPetSlotPrice(current, targetSlotCount - current) > 0) return false;
  if (side == BattleSides::Attack)
    UpdateOpenPetSlot(targetSlotCount, 0);
  else if (side == BattleSides::Defend)
    UpdateOpenPetSlot(-1, 0);  // the one count belongs to the attack side
  // A new slot is filled at once in decks A and B, if an unlocked pet is left for it. This has to
  // come after the count is raised, because EquipPetAt refuses an index at or above the count.
  AutoEquipPets(CardDeckTypes::A);
  AutoEquipPets(CardDeckTypes::B);
  return true;
}

void GameDataCache::UpdateOpenPetSlot(std::int32_t attack, std::int32_t /*defend*/) {
  if (!RequireData("UpdateOpenPetSlot")) return;
  // The count only grows, so a lower value changes nothing. With 4 slots open, -1 leaves 4, and
  // the event then carries 4.
  _data->EquipPetAttackSlots = std::max(_data->EquipPetAttackSlots, attack);
  auto push = std::make_shared<P::EquipPetOpenSlotNotify>();
  push->EquipPetSlots = _data->EquipPetAttackSlots;
  Raise(&GameDataCache::OnEquipPetOpenSlotUpdated, push);
}

void GameDataCache::UpdateOpenPetSlot(const std::shared_ptr<P::EquipPetOpenSlotNotify>& notify) {
  if (!RequireData("UpdateOpenPetSlot") || !notify) return;
  // The same rule holds for the server's push: one with a smaller count can't close slots that are
  // already open.
  _data->EquipPetAttackSlots = std::max(_data->EquipPetAttackSlots, notify->EquipPetSlots);
  OnEquipPetOpenSlotUpdated(notify);
}

// ---- card decks ------------------------------------------------------------

std::shared_ptr<Model::PlayerCardDeck> GameDataCache::GetCardDeck(CardDeckTypes cardDeck) const {
  // The type's number is used as the index into the deck list, so it is checked against A to E
  // first and then against the real size, since a save may hold fewer decks. Null means no such
  // deck, and callers must expect it.
  if (!_data || !IsDeckType(cardDeck)) return nullptr;
  const auto i = static_cast<std::size_t>(cardDeck);
  return i < _data->CardDecks.size() ? _data->CardDecks[i] : nullptr;
}

std::shared_ptr<Model::PlayerCardDeck> GameDataCache::GetAttackCardDeck() const {
  return _data ? GetCardDeck(_data->SelectedAttackCardDeck) : nullptr;
}

std::shared_ptr<Model::PlayerCardDeck> GameDataCache::GetDefendCardDeck() const {
  return _data ? GetCardDeck(_data->SelectedDefendCardDeck) : nullptr;
}

// The deck type makes no difference: every deck counts as an attack deck.
BattleSides GameDataCache::GetBattleSideByCardDeck(CardDeckTypes) { return BattleSides::Attack; }

// Unset positions and keys the player has no pet for are left out, so the result can be shorter
// than the deck, and its indexes aren't deck positions. Use GetEquipedPet when the position
// matters.
GameDataCache::PetList GameDataCache::GetSelectedPets(CardDeckTypes cardDeckType) const {
  PetList out;
  auto deck = GetCardDeck(cardDeckType);
  if (!deck) return out;
  for (const auto& key : deck->Cards)
    if (key && !key->empty())
      if (auto pet = GetPetItem(*key)) out.push_back(std::move(pet));
  return out;
}

GameDataCache::PetList GameDataCache::GetAttackPets() const {
  return _data ? GetSelectedPets(_data->SelectedAttackCardDeck) : PetList();
}

GameDataCache::PetList GameDataCache::GetDefendPets() const {
  return _data ? GetSelectedPets(_data->SelectedDefendCardDeck) : PetList();
}

std::shared_ptr<PlayerPetItem> GameDataCache::GetEquipedPet(CardDeckTypes cardDeckType, std::int32_t index) const {
  auto deck = GetCardDeck(cardDeckType);
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // number.
  if (!deck || index < 0 || static_cast<std::size_t>(index) >= deck->Cards.size()) return nullptr;
  const auto& key = deck->Cards[static_cast<std::size_t>(index)];
  return key && !key->empty() ? GetPetItem(*key) : nullptr;
}

std::shared_ptr<PlayerPetItem> GameDataCache::GetSelectedAttackPet(std::int32_t index) const {
  return _data ? GetEquipedPet(_data->SelectedAttackCardDeck, index) : nullptr;
}

bool GameDataCache::IsPetEquiped(CardDeckTypes cardDeckType, std::string_view petKey) const {
  if (petKey.empty()) return false;
  auto deck = GetCardDeck(cardDeckType);
  return deck && PositionOf(*deck, petKey) >= 0;
}

// Asks about the selected attack deck only; a pet that sits in another deck gives false.
bool GameDataCache::IsPetEquiped(std::string_view petKey) const {
  return _data && IsPetEquiped(_data->SelectedAttackCardDeck, petKey);
}

// The pets come from GetSelectedPets, which adds no null entries, so the lambda can read each one
// without a check.
std::int32_t GameDataCache::GetAttackPetRareCount(Model::RareValue rare) const {
  const PetList pets = GetAttackPets();
  return static_cast<std::int32_t>(
      std::count_if(pets.begin(), pets.end(), [rare](const auto& pet) { return pet->GetRare() == rare; }));
}

std::int32_t GameDataCache::GetDefendPetRareCount(Model::RareValue rare) const {
  const PetList pets = GetDefendPets();
  return static_cast<std::int32_t>(
      std::count_if(pets.begin(), pets.end(), [rare](const auto& pet) { return pet->GetRare() == rare; }));
}

// Checks the character level only, not ownership or free slots. A key without a PetInfo can't be
// equipped. Without login data the answer is true, so CanEquipPetAt tests the data itself first.
bool GameDataCache::CanEquipPet(std::string_view key) const {
  if (!_data) return true;
  // The client's process-wide cache is this one: its level is read here.
  auto info = Model::ModelData::GetObject<Model::PetInfo>(Vessa::NullableString(std::string(key)));
  return info && _data->CharacterLevel >= info->UnlockCharacterLevel;
}

// Asks the same questions as EquipPetAt plus the unlock level, and answers false where that one
// would throw. It isn't const, because it repairs the decks before it looks at them.
bool GameDataCache::CanEquipPetAt(std::string_view key, CardDeckTypes cardDeckType, std::int32_t index) {
  if (!_data || key.empty() || !GetPetItem(key) || !CanEquipPet(key) || !IsEquipIndex(index) ||
      index >= _data->EquipPetAttackSlots)
    return false;
  FixCardDecks();
  // The deck is fetched after the repair, since the repair may replace what the record holds.
  auto deck = GetCardDeck(cardDeckType);
  if (!deck || static_cast<std::size_t>(index) >= deck->Cards.size()) return false;
  const std::int32_t pos = PositionOf(*deck, key);
  if (pos < 0) return true;
  // A pet already in the deck may only move onto another pet. In a deck of X, Y and an empty third
  // position, X may go to index 1 but not to 0, where it already is, or to 2, which is empty.
  return pos != index && deck->Cards[static_cast<std::size_t>(index)].has_value();
}

// Puts a pet into an open slot of the deck. A new pet replaces whoever is there, and a pet already
// in the deck swaps places. False means nothing was equipped and no event was sent. The unlock
// level isn't checked here; AutoEquipPets checks it before calling.
bool GameDataCache::EquipPetAt(std::string_view key, CardDeckTypes cardDeckType, std::int32_t index) {
  if (!RequireData("EquipPetAt")) return false;
  if (key.empty() || !GetPetItem(key) || !IsEquipIndex(index) || index >= _data->EquipPetAttackSlots) return false;
  FixCardDecks();
  auto deck = GetCardDeck(cardDeckType);
  if (!deck || static_cast<std::size_t>(index) >= deck->Cards.size()) return false;
  auto& cards = deck->Cards;
  const std::int32_t pos = PositionOf(*deck, key);
  // A copy, because the position is overwritten before the occupant is written to the other one. A
  // reference would put the same pet in both places.
  const Vessa::NullableString occupant = cards[static_cast<std::size_t>(index)];
  if (pos < 0) {
    cards[static_cast<std::size_t>(index)] = std::string(key);
  } else {
    // A pet already in the deck can only swap places with another pet.
    if (!occupant) throw VavoviException(Model::VavoviStatusCode::PetPositionInvalid);
    if (pos == index) return false;
    // With X at 0 and Y at 1, equipping X at 1 writes X to 1 and then Y to 0. Both pets stay in
    // the deck, each exactly once.
    cards[static_cast<std::size_t>(index)] = std::string(key);
    cards[static_cast<std::size_t>(pos)] = occupant;
  }
  auto push = std::make_shared<P::PetEquipNotify>();
  push->Key = std::string(key);
  push->CardDeck = cardDeckType;
  push->Index = index;
  Raise(&GameDataCache::OnPetEquiped, push);
  return true;
}

bool GameDataCache::AutoEquipPets() {
  // Both results are taken before they are combined. Written as one expression, a success in deck
  // A would skip deck B.
  const bool a = AutoEquipPets(CardDeckTypes::A);
  const bool b = AutoEquipPets(CardDeckTypes::B);
  return a || b;
}

// Fills the empty open positions from the front with unlocked pets, in the order of the save's
// list. Pets already in the deck stay where they are.
bool GameDataCache::AutoEquipPets(CardDeckTypes cardDeckType) {
  if (!RequireData("AutoEquipPets") || _data->Pets.empty()) return false;
  auto deck = GetCardDeck(cardDeckType);
  if (!deck) return false;
  std::int32_t free = FirstEmptyPosition(*deck);
  bool equipped = false;
  // The cursor moves only forward across all rounds, so a pet that was passed over or tried isn't
  // looked at again.
  std::size_t cursor = 0;
  const auto& pets = _data->Pets;
  for (std::int32_t equips = 0; equips < MaxEquipPetSlot; ++equips) {
    // The first empty position is the lowest one, so if it lies at or above the open count, every
    // open slot is taken. With 3 slots open and positions 0 to 2 filled, the first empty one is 3
    // and the loop ends.
    if (free < 0 || free >= _data->EquipPetAttackSlots) break;
    std::shared_ptr<PlayerPetItem> next;
    for (; cursor < pets.size() && !next; ++cursor) {
      const auto& pet = pets[cursor];
      if (!pet || Vessa::IsNullOrEmpty(pet->Pet)) continue;
      auto info = pet->GetPetObject();
      if (info && info->UnlockCharacterLevel <= _data->CharacterLevel && PositionOf(*deck, *pet->Pet) < 0) next = pet;
    }
    // No next pet means the list is used up, so further rounds couldn't find one either.
    if (!next) break;
    // The equip call stands on the left of the or, so it still runs after an earlier success.
    equipped = EquipPetAt(*next->Pet, cardDeckType, free) || equipped;
    // The repair inside the equip may have replaced the deck record's cards.
    deck = GetCardDeck(cardDeckType);
    if (!deck) break;
    free = FirstEmptyPosition(*deck);
  }
  return equipped;
}

// Puts each pet of the source at the same index in the target. Empty source positions are skipped,
// so whatever the target holds there stays. Each pet goes through EquipPetAt, so closed slots are
// refused and each placement sends its own event.
void GameDataCache::CopyCardDeck(CardDeckTypes fromDeck, CardDeckTypes toDeck) {
  if (!RequireData("CopyCardDeck") || fromDeck == toDeck) return;
  auto source = GetCardDeck(fromDeck);
  if (!source) return;
  // The list is copied first, because each EquipPetAt runs the deck repair, which could change the
  // cards during the loop.
  const std::vector<Vessa::NullableString> cards = source->Cards;
  for (std::size_t i = 0; i < cards.size(); ++i)
    if (cards[i]) EquipPetAt(*cards[i], toDeck, static_cast<std::int32_t>(i));
}

// False also means that both decks were already selected. In that case no event is sent, so
// repeating a choice stays quiet.
bool GameDataCache::ChangeCardDeck(CardDeckTypes attackCardDeck, CardDeckTypes defendCardDeck) {
  if (!RequireData("ChangeCardDeck") || !ChangeCardDeckUnannounced(attackCardDeck, defendCardDeck)) return false;
  auto push = std::make_shared<P::CardDeckNotify>();
  push->AttackCardDeck = attackCardDeck;
  push->DefendCardDeck = defendCardDeck;
  OnCardDeckChanged(push);
  return true;
}

// Follows the same rule for a push: one that repeats the current selection returns false and isn't
// announced.
bool GameDataCache::ChangeCardDeck(const std::shared_ptr<P::CardDeckNotify>& notify) {
  if (!RequireData("ChangeCardDeck") || !notify) return false;
  if (!ChangeCardDeckUnannounced(notify->AttackCardDeck, notify->DefendCardDeck)) return false;
  OnCardDeckChanged(notify);
  return true;
}

// Sets the selection without an event, so the two public overloads can each announce it with their
// own message. Both fields are written before anyone is told, so a listener never sees just one of
// them changed.
bool GameDataCache::ChangeCardDeckUnannounced(CardDeckTypes attackCardDeck, CardDeckTypes defendCardDeck) {
  if (!RequireData("ChangeCardDeckUnannounced")) return false;
  bool changed = false;
  if (_data->SelectedAttackCardDeck != attackCardDeck) {
    _data->SelectedAttackCardDeck = attackCardDeck;
    changed = true;
  }
  if (_data->SelectedDefendCardDeck != defendCardDeck) {
    _data->SelectedDefendCardDeck = defendCardDeck;
    changed = true;
  }
  return changed;
}

// ---- professions -----------------------------------------------------------

CardProfession GameDataCache::GetAttackProfession() const {
  // Without a selected deck the profession reads as Neutral, and so it does before login.
  auto deck = GetAttackCardDeck();
  return deck ? deck->Profession : CardProfession::Neutral;
}

CardProfession GameDataCache::GetDefendProfession() const {
  auto deck = GetDefendCardDeck();
  return deck ? deck->Profession : CardProfession::Neutral;
}

void GameDataCache::UnlockProfession(CardProfession profession) {
  // Neutral is never added to the unlocked list, so it isn't reported as unlocked either.
  if (profession == CardProfession::Neutral || !RequireData("UnlockProfession") || !_data->CharacterAbility) return;
  auto& unlocked = _data->CharacterAbility->Professions;
  // A profession that is already in the list returns here, which keeps the entries unique and
  // sends the event only for a new one.
  if (std::find(unlocked.begin(), unlocked.end(), profession) != unlocked.end()) return;
  unlocked.push_back(profession);
  auto push = std::make_shared<P::ProfessionUnlockNotify>();
  push->Profession = profession;
  OnProfessionUnlocked(push);
}

void GameDataCache::ChangeProfession(CardDeckTypes cardDeckType, CardProfession profession) {
  if (!RequireData("ChangeProfession")) return;
  auto push = std::make_shared<P::ProfessionNotify>();
  push->CardDeck = cardDeckType;
  push->Profession = profession;
  // Hands over to the push overload, so a local change and one from the server take the same path
  // and are announced in the same way.
  ChangeProfession(push);
}

void GameDataCache::ChangeProfession(const std::shared_ptr<P::ProfessionNotify>& notify) {
  if (!RequireData("ChangeProfession") || !notify) return;
  auto deck = GetCardDeck(notify->CardDeck);
  // An unknown deck ends the call without an event. For a known deck the event is sent even if the
  // profession stays the same, and whether the profession is unlocked isn't checked here.
  if (!deck) return;
  deck->Profession = notify->Profession;
  OnProfessionChanged(notify);
}

}  // namespace Vavovi::Storage
