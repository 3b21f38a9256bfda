/*
 * Rebuilds a whole player save by walking one cursor, Bench::In, forward through the bytes.
 * ReadGameData is the root and calls the other record readers, which call one another for nested
 * records and use the three list helpers for repeated ones. The readers look at no field names or
 * tags, so meaning comes from position alone: a statement left out, added or given another width
 * misreads everything after it. Two neighbours of the same width can be swapped without that
 * effect, and then only a comparison of values shows the mistake, such as the one save_bench.cpp
 * makes with ObjectEquals before timing.
 */
#pragma once
// The save benchmark's reference reader: the player's save decoded from the
// binary encoding's bytes straight into the records, one statement per
// field in declaration order, with nothing between the bytes and the fields
// but the bounds check of Bench::In. Enumerations, which the encoding writes
// by value name, are found by a scan of their own name table.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hand_codec.h"
#include "framework/foundation/type.h"
#include "model/player/game_data.h"

namespace Bench::SaveHand {
using namespace ::Vavovi::Model;
using namespace ::Vavovi::QuestModel;

// Finds the first entry whose name matches exactly, character for character. The scan is linear,
// so a name late in the table costs more than an early one.
template <class E>
E EnumFromName(const std::string& name) {
  for (const auto& v : Vessa::TypeOf<E>().EnumValues())
    if (v.Name == name) return static_cast<E>(v.Value);
  // An unknown name is not reported: it becomes the enumeration's zero value, whether or not that
  // value has a name, and reading goes on with the next field.
  return E{};
}

// Reads a 16-bit count and then that many records through the given reader, so a list holds at
// most 65535 entries. An element the reader returns as null keeps its slot, so a list of three
// with the middle one missing still has size 3. A count of zero leaves the list empty.
template <class T, class F>
void ReadList(In& in, std::vector<std::shared_ptr<T>>& out, F read) {
  const auto n = in.Get<std::uint16_t>();
  out.resize(n);
  // The counter has the same type as the count, and this is enough: for n = 65535 it reaches 65535
  // and the loop ends before it could wrap.
  for (std::uint16_t i = 0; i < n; ++i) out[i] = read(in);
}

// The same count as in ReadList, but the elements are bare strings with no presence byte of their
// own in front. Using ReadList's record layout here would take the start of the first string for a
// presence byte.
inline void ReadStrings(In& in, std::vector<Vessa::NullableString>& out) {
  const auto n = in.Get<std::uint16_t>();
  out.resize(n);
  for (std::uint16_t i = 0; i < n; ++i) out[i] = in.Str();
}

// Each element is stored as a name and scanned for separately, so the cost grows with the length
// of the list times the size of the name table. An unknown name still fills its slot, with the
// zero value.
template <class E>
void ReadEnums(In& in, std::vector<E>& out) {
  const auto n = in.Get<std::uint16_t>();
  out.resize(n);
  for (std::uint16_t i = 0; i < n; ++i) out[i] = EnumFromName<E>(in.Str());
}

// Declared ahead so that the definitions below can call each other in any order. The definitions
// are marked inline, which lets the header be included by more than one source file.
std::shared_ptr<PlayerInventoryItem> ReadPlayerInventoryItem(In& in);
std::shared_ptr<CharacterAbilityInfo> ReadCharacterAbilityInfo(In& in);
std::shared_ptr<MagicItemState> ReadMagicItemState(In& in);
std::shared_ptr<PlayerStoryRewardItem> ReadPlayerStoryRewardItem(In& in);
std::shared_ptr<ChestState> ReadChestState(In& in);
std::shared_ptr<ProtectionCatState> ReadProtectionCatState(In& in);
std::shared_ptr<PlayerLevelItem> ReadPlayerLevelItem(In& in);
std::shared_ptr<PlayerPetItem> ReadPlayerPetItem(In& in);
std::shared_ptr<PlayerCardDeck> ReadPlayerCardDeck(In& in);
std::shared_ptr<PlayerDefenseTowerItem> ReadPlayerDefenseTowerItem(In& in);
std::shared_ptr<HotpotBattleItem> ReadHotpotBattleItem(In& in);
std::shared_ptr<BattleMatchInfo> ReadBattleMatchInfo(In& in);
std::shared_ptr<LevelPreStat> ReadLevelPreStat(In& in);
std::shared_ptr<ReplayExInfo> ReadReplayExInfo(In& in);
std::shared_ptr<ReplayStep> ReadReplayStep(In& in);
std::shared_ptr<ReplayInfo> ReadReplayInfo(In& in);
std::shared_ptr<PlayerReplayItem> ReadPlayerReplayItem(In& in);
std::shared_ptr<BattleNotifyItem> ReadBattleNotifyItem(In& in);
std::shared_ptr<HotpotSlotItem> ReadHotpotSlotItem(In& in);
std::shared_ptr<CookingSlotItem> ReadCookingSlotItem(In& in);
std::shared_ptr<CurrencyValue> ReadCurrencyValue(In& in);
std::shared_ptr<CardInstance> ReadCardInstance(In& in);
std::shared_ptr<RewardInfo> ReadRewardInfo(In& in);
std::shared_ptr<SiteShopItem> ReadSiteShopItem(In& in);
std::shared_ptr<PlayerSiteItem> ReadPlayerSiteItem(In& in);
std::shared_ptr<DailyTaskSlotItem> ReadDailyTaskSlotItem(In& in);
std::shared_ptr<PlayerQuestProgress> ReadPlayerQuestProgress(In& in);
std::shared_ptr<PlayerQuest> ReadPlayerQuest(In& in);
std::shared_ptr<KeyValueItem> ReadKeyValueItem(In& in);
std::shared_ptr<ShipPositionItem> ReadShipPositionItem(In& in);
std::shared_ptr<ShopCardItem> ReadShopCardItem(In& in);
std::shared_ptr<PlayerShopChestItem> ReadPlayerShopChestItem(In& in);
std::shared_ptr<PromotionItem> ReadPromotionItem(In& in);
std::shared_ptr<PlayerGuildData> ReadPlayerGuildData(In& in);
std::shared_ptr<PlayerSoloAdventureItem> ReadPlayerSoloAdventureItem(In& in);
std::shared_ptr<PlayerSeasonData> ReadPlayerSeasonData(In& in);
std::shared_ptr<PlayerBriefInfo> ReadPlayerBriefInfo(In& in);
std::shared_ptr<MailLanguageItem> ReadMailLanguageItem(In& in);
std::shared_ptr<MailState> ReadMailState(In& in);
std::shared_ptr<GameData> ReadGameData(In& in);

// Shows the layout shared by every record reader here. A presence byte comes first: zero means a
// null record and nothing more is read for it, while any other value is followed by all the
// fields. A missing item thus takes one byte, and a present one takes the byte, the string and a
// 32-bit count.
inline std::shared_ptr<PlayerInventoryItem> ReadPlayerInventoryItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerInventoryItem>();
  r->Item = in.Str();
  r->Count = in.Get<std::int32_t>();
  return r;
}
// The two enumeration lists follow each other, each with its own count, so an empty Professions
// still takes up its count before Abilities begins.
inline std::shared_ptr<CharacterAbilityInfo> ReadCharacterAbilityInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<CharacterAbilityInfo>();
  r->Enabled = in.Get<std::uint8_t>() != 0;
  r->BaseStick = in.Str();
  ReadEnums(in, r->Professions);
  ReadEnums(in, r->Abilities);
  return r;
}
// The type is stored as text, so its size in the bytes depends on the name, and the number after
// it has no fixed offset from the start of the record.
inline std::shared_ptr<MagicItemState> ReadMagicItemState(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<MagicItemState>();
  r->MagicItemType = EnumFromName<MagicItemTypes>(in.Str());
  r->CardNum = in.Get<std::int32_t>();
  return r;
}
// Flags take a whole byte, and any value but zero reads as true.
inline std::shared_ptr<PlayerStoryRewardItem> ReadPlayerStoryRewardItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerStoryRewardItem>();
  r->Reward = in.Str();
  r->IsClaimed = in.Get<std::uint8_t>() != 0;
  return r;
}
// Used for four separate chests in ReadGameData, each with its own presence byte. The time is a
// 64-bit number handed unchanged to DateTime.
inline std::shared_ptr<ChestState> ReadChestState(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ChestState>();
  r->Value = in.Get<std::int32_t>();
  r->StartTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->Price = in.Get<std::int32_t>();
  r->Times = in.Get<std::int32_t>();
  return r;
}
// The level is 32 bits and the time 64, so reading them in the other order would consume the same
// number of bytes and still produce wrong values for both.
inline std::shared_ptr<ProtectionCatState> ReadProtectionCatState(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ProtectionCatState>();
  r->ProtectionLevel = in.Get<std::int32_t>();
  r->CoolDownFinishTime = Vessa::DateTime(in.Get<std::int64_t>());
  return r;
}
// State is looked up by name between the level's key and the two scores. A name that
// LevelPlayState lacks becomes its zero value and does not stop the record.
inline std::shared_ptr<PlayerLevelItem> ReadPlayerLevelItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerLevelItem>();
  r->Level = in.Str();
  r->State = EnumFromName<LevelPlayState>(in.Str());
  r->Star = in.Get<std::int32_t>();
  r->HighScore = in.Get<std::int32_t>();
  r->AdsAdditionalReward = in.Get<std::uint8_t>() != 0;
  return r;
}
// The pet record shared by five lists: the player's pets and attack pets, the pets of a battle
// match, and both sides of a replay. A change to its fields shifts the bytes in all of them.
inline std::shared_ptr<PlayerPetItem> ReadPlayerPetItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerPetItem>();
  r->Pet = in.Str();
  r->Version = in.Get<std::int32_t>();
  r->Level = in.Get<std::int32_t>();
  r->CardNum = in.Get<std::int32_t>();
  r->CardNumTotal = in.Get<std::int32_t>();
  // Three flag bytes stand between the 32-bit numbers, with no padding skipped before Strengthen.
  r->IsNew = in.Get<std::uint8_t>() != 0;
  r->SocialSharedNewCard = in.Get<std::uint8_t>() != 0;
  r->SocialInvited = in.Get<std::uint8_t>() != 0;
  // The start time comes before the end time here. ReadShopCardItem has them the other way round.
  r->Strengthen = in.Get<std::int32_t>();
  r->CDStartTimeStamp = Vessa::DateTime(in.Get<std::int64_t>());
  r->CDEndTimeStamp = Vessa::DateTime(in.Get<std::int64_t>());
  return r;
}
// The deck holds its cards as strings, not as pet records, so ReadStrings is the right helper and
// no presence bytes are read for them.
inline std::shared_ptr<PlayerCardDeck> ReadPlayerCardDeck(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerCardDeck>();
  r->Profession = EnumFromName<CardProfession>(in.Str());
  ReadStrings(in, r->Cards);
  return r;
}
// U and V are numbers kept as they are, while the third byte is a flag compared with zero. All
// three have the same width, so swapping them would not disturb the fields that follow.
inline std::shared_ptr<PlayerDefenseTowerItem> ReadPlayerDefenseTowerItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerDefenseTowerItem>();
  r->TowerKey = in.Str();
  r->U = in.Get<std::uint8_t>();
  r->V = in.Get<std::uint8_t>();
  r->IsAttackerTower = in.Get<std::uint8_t>() != 0;
  return r;
}
// HasFinishTime does not decide whether FinishTime is present in the bytes. The 64 bits are there
// in either case and must be consumed, or Duration would be read from the middle of the time.
inline std::shared_ptr<HotpotBattleItem> ReadHotpotBattleItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<HotpotBattleItem>();
  r->IsCookingHotpot = in.Get<std::uint8_t>() != 0;
  r->Index = in.Get<std::int32_t>();
  r->Hotpot = in.Str();
  r->HasFinishTime = in.Get<std::uint8_t>() != 0;
  r->FinishTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->Duration = in.Get<std::int32_t>();
  return r;
}
// Three lists of different records lie between the plain numbers, so the position of Gold, for
// example, depends on how many pets and towers came before it. Each list has to be read to its end
// to find the next field.
inline std::shared_ptr<BattleMatchInfo> ReadBattleMatchInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<BattleMatchInfo>();
  r->BattleType = EnumFromName<::Vavovi::Model::BattleTypes>(in.Str());
  r->PlayerId = in.Get<std::int64_t>();
  r->PlayerName = in.Str();
  r->PlayerCharLevel = in.Get<std::int32_t>();
  ReadList(in, r->PlayerPets, ReadPlayerPetItem);
  r->Profession = EnumFromName<::Vavovi::Model::CardProfession>(in.Str());
  r->Rank = in.Get<std::int32_t>();
  r->Level = in.Str();
  r->Seed = in.Get<std::int32_t>();
  r->Score = in.Get<std::int32_t>();
  ReadList(in, r->Towers, ReadPlayerDefenseTowerItem);
  r->Gold = in.Get<std::int32_t>();
  r->Ring = in.Get<std::int32_t>();
  ReadList(in, r->Hotpots, ReadHotpotBattleItem);
  r->MyDefendScore = in.Get<std::int32_t>();
  r->RankMod = in.Get<std::int32_t>();
  r->TowerIncrement = in.Get<std::int32_t>();
  r->TowerCount = in.Get<std::int32_t>();
  return r;
}
// After the time and one flag byte come six 32-bit numbers. They are interchangeable in width, so
// their order here is all that ties each value to its field.
inline std::shared_ptr<LevelPreStat> ReadLevelPreStat(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<LevelPreStat>();
  r->PlayTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->FirstCleared = in.Get<std::uint8_t>() != 0;
  r->StepUsed = in.Get<std::int32_t>();
  r->DragCount = in.Get<std::int32_t>();
  r->MagicItemUsedCount = in.Get<std::int32_t>();
  r->OverflowCount = in.Get<std::int32_t>();
  r->MaxCombo = in.Get<std::int32_t>();
  r->TargetsRest = in.Get<std::int32_t>();
  return r;
}
// Two strings enclose the small numbers, so the position of Message is known only once Name has
// been read.
inline std::shared_ptr<ReplayExInfo> ReadReplayExInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ReplayExInfo>();
  r->Name = in.Str();
  r->U = in.Get<std::uint8_t>();
  r->V = in.Get<std::uint8_t>();
  r->Value = in.Get<std::int32_t>();
  r->Message = in.Str();
  return r;
}
// Action is a plain byte, unlike the enumerations of other records, which are looked up by name.
// The list of extra information belongs to this step and carries its own count, even when it is
// empty.
inline std::shared_ptr<ReplayStep> ReadReplayStep(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ReplayStep>();
  r->Action = in.Get<std::uint8_t>();
  r->U = in.Get<std::uint8_t>();
  r->V = in.Get<std::uint8_t>();
  ReadList(in, r->ExInfos, ReadReplayExInfo);
  return r;
}
// The deepest nesting of a replay is here: the record holds steps and each step holds its extra
// information.
inline std::shared_ptr<ReplayInfo> ReadReplayInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ReplayInfo>();
  r->Level = in.Str();
  r->Seed = in.Get<std::int32_t>();
  r->Version = in.Get<std::int32_t>();
  ReadList(in, r->Steps, ReadReplayStep);
  // Comes after the steps, so it cannot tell the reader whether they carry extra information.
  // ReadReplayStep reads that list in every case.
  r->ExInfoEnabled = in.Get<std::uint8_t>() != 0;
  return r;
}
// The player's fields and the defender's follow the same pattern of id, name, level, rank, pets
// and profession, one block after the other. Mixing up the two blocks would still parse, with the
// sides exchanged.
inline std::shared_ptr<PlayerReplayItem> ReadPlayerReplayItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerReplayItem>();
  r->PlayerId = in.Get<std::int64_t>();
  r->PlayerName = in.Str();
  r->PlayerCharLevel = in.Get<std::int32_t>();
  r->PlayerRank = in.Get<std::int32_t>();
  ReadList(in, r->PlayerPets, ReadPlayerPetItem);
  r->PlayerProfession = EnumFromName<::Vavovi::Model::CardProfession>(in.Str());
  r->DefenderId = in.Get<std::int64_t>();
  r->DefenderName = in.Str();
  r->DefenderCharLevel = in.Get<std::int32_t>();
  r->DefenderRank = in.Get<std::int32_t>();
  ReadList(in, r->DefenderPets, ReadPlayerPetItem);
  r->DefenderProfession = EnumFromName<::Vavovi::Model::CardProfession>(in.Str());
  ReadList(in, r->Towers, ReadPlayerDefenseTowerItem);
  r->TowerCount = in.Get<std::int32_t>();
  r->TowerIncrement = in.Get<std::int32_t>();
  r->ScoreMax = in.Get<std::int32_t>();
  r->Score = in.Get<std::int32_t>();
  r->ScoreBase = in.Get<std::int32_t>();
  // The one float among the 32-bit integers. Reading it as an integer would keep the position but
  // turn its bit pattern into a meaningless number.
  r->ScoreRate = in.Get<float>();
  r->Cleared = in.Get<std::uint8_t>() != 0;
  r->Star = in.Get<std::int32_t>();
  // Either nested record may be null, in which case it takes up just its presence byte, and
  // DataVersion follows that much sooner.
  r->PreStat = ReadLevelPreStat(in);
  r->Record = ReadReplayInfo(in);
  r->DataVersion = in.Get<std::int32_t>();
  return r;
}
// BattleType is looked up among BattleNotifyTypes here, whereas the field of that name in
// ReadBattleMatchInfo uses BattleTypes. With the wrong table, names it does not have would quietly
// become zero.
inline std::shared_ptr<BattleNotifyItem> ReadBattleNotifyItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<BattleNotifyItem>();
  r->StorageId = in.Str();
  r->Time = Vessa::DateTime(in.Get<std::int64_t>());
  r->BattleType = EnumFromName<::Vavovi::Model::BattleNotifyTypes>(in.Str());
  r->Level = in.Str();
  r->AttackerWin = in.Get<std::uint8_t>() != 0;
  r->GoldMod = in.Get<std::int32_t>();
  r->RingMod = in.Get<std::int32_t>();
  r->DiamondMod = in.Get<std::int32_t>();
  r->RankMod = in.Get<std::int32_t>();
  r->ProtectedTimesInARow = in.Get<std::int32_t>();
  // A notification may lack the hotpot, the replay or both. Null pointers are left in the record,
  // so code that uses them has to test for that.
  r->Hotpot = ReadHotpotBattleItem(in);
  r->Replay = ReadPlayerReplayItem(in);
  r->RevengeStarted = in.Get<std::uint8_t>() != 0;
  r->RevengeEndTime = Vessa::DateTime(in.Get<std::int64_t>());
  // Four lists of the same kind in a row. Exchanging two of these lines would raise no error, and
  // pets would end up in the wrong list.
  ReadStrings(in, r->OnStageAttackPets);
  ReadStrings(in, r->OnStageDefendPets);
  ReadStrings(in, r->DefeatedAttackPets);
  ReadStrings(in, r->DefeatedDefendPets);
  return r;
}
// Read both for the player's own slots and for the hotpots of a reward, so the two places share
// one layout.
inline std::shared_ptr<HotpotSlotItem> ReadHotpotSlotItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<HotpotSlotItem>();
  r->State = EnumFromName<HotpotSlotStates>(in.Str());
  r->Hotpot = in.Str();
  r->Rank = in.Get<std::int32_t>();
  r->Duration = in.Get<std::int32_t>();
  r->Protection = in.Get<std::uint8_t>() != 0;
  return r;
}
// Starts with the same three fields as a hotpot slot, but takes the state from CookingSlotStates
// and goes on with two times and a duration. The two readers cannot stand in for each other.
inline std::shared_ptr<CookingSlotItem> ReadCookingSlotItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<CookingSlotItem>();
  r->State = EnumFromName<CookingSlotStates>(in.Str());
  r->Hotpot = in.Str();
  r->Rank = in.Get<std::int32_t>();
  r->FinishTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->ProtectionFinishTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->ProtectionDuration = in.Get<std::int32_t>();
  return r;
}
// One entry of a shop item's prices. An unknown currency name becomes the zero value while the
// amount is still kept.
inline std::shared_ptr<CurrencyValue> ReadCurrencyValue(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<CurrencyValue>();
  r->CurrencyType = EnumFromName<CurrencyTypes>(in.Str());
  r->Value = in.Get<std::int32_t>();
  return r;
}
inline std::shared_ptr<CardInstance> ReadCardInstance(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<CardInstance>();
  r->PetCard = in.Str();
  r->Count = in.Get<std::int32_t>();
  r->Strengthen = in.Get<std::int32_t>();
  return r;
}
// Twelve 32-bit amounts follow the type, all present even when zero. Their order is neither the
// one in ReadGameData nor the one the reward benchmark lists them in, so lines must not be copied
// across from there.
inline std::shared_ptr<RewardInfo> ReadRewardInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<RewardInfo>();
  r->Type = EnumFromName<RewardTypes>(in.Str());
  r->Gold = in.Get<std::int32_t>();
  r->Diamond = in.Get<std::int32_t>();
  r->Ring = in.Get<std::int32_t>();
  r->Wasabi = in.Get<std::int32_t>();
  r->Ketchup = in.Get<std::int32_t>();
  r->Beer = in.Get<std::int32_t>();
  r->Sala = in.Get<std::int32_t>();
  r->SoySauce = in.Get<std::int32_t>();
  r->Jam = in.Get<std::int32_t>();
  r->Vitality = in.Get<std::int32_t>();
  r->Experience = in.Get<std::int32_t>();
  r->BlackIronCoin = in.Get<std::int32_t>();
  // Three lists of different records end the reward. The last one uses the same item reader as the
  // player's own inventory.
  ReadList(in, r->Hotpots, ReadHotpotSlotItem);
  ReadList(in, r->Cards, ReadCardInstance);
  ReadList(in, r->InventoryItems, ReadPlayerInventoryItem);
  return r;
}
// Prices are given twice in different forms, as currency values and as inventory items, with the
// string PriceLevelUp between the two lists. The reward is a single record and may be null.
inline std::shared_ptr<SiteShopItem> ReadSiteShopItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<SiteShopItem>();
  r->Key = in.Str();
  r->Text = in.Str();
  r->Quality = EnumFromName<::Vavovi::Model::ChestQuality>(in.Str());
  ReadList(in, r->Prices, ReadCurrencyValue);
  r->PriceLevelUp = in.Str();
  ReadList(in, r->InventoryItemCosts, ReadPlayerInventoryItem);
  r->Reward = ReadRewardInfo(in);
  r->CustomRewardHandler = in.Str();
  r->BuyTimes = in.Get<std::int32_t>();
  r->BuyTimesLimit = in.Get<std::int32_t>();
  r->FlashingLight = in.Get<std::uint8_t>() != 0;
  return r;
}
// Neither TimeEnabled nor OfferEnabled leaves anything out of the bytes: the two times and the
// shop items are read whatever the flags say.
inline std::shared_ptr<PlayerSiteItem> ReadPlayerSiteItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerSiteItem>();
  r->Site = in.Str();
  r->TimeEnabled = in.Get<std::uint8_t>() != 0;
  r->StartTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->EndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->OfferEnabled = in.Get<std::uint8_t>() != 0;
  ReadList(in, r->ShopItems, ReadSiteShopItem);
  return r;
}
// The 32-bit value sits between the task's key and the flag, so a daily slot grows only with the
// length of its key.
inline std::shared_ptr<DailyTaskSlotItem> ReadDailyTaskSlotItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<DailyTaskSlotItem>();
  r->DailyTask = in.Str();
  r->Value = in.Get<std::int32_t>();
  r->IsClaimed = in.Get<std::uint8_t>() != 0;
  return r;
}
inline std::shared_ptr<PlayerQuestProgress> ReadPlayerQuestProgress(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerQuestProgress>();
  r->Progress = in.Get<std::int32_t>();
  r->Completed = in.Get<std::uint8_t>() != 0;
  return r;
}
// Holds a single shop item directly after the quest's key, not a list of them. Without one, a
// single zero byte stands there and the start time follows at once.
inline std::shared_ptr<PlayerQuest> ReadPlayerQuest(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerQuest>();
  r->Quest = in.Str();
  r->ShopItem = ReadSiteShopItem(in);
  r->StartTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->EndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->IsNew = in.Get<std::uint8_t>() != 0;
  // The progress entries close the record, one per element of the counted list, and an entry may
  // itself be null.
  ReadList(in, r->Progress, ReadPlayerQuestProgress);
  return r;
}
// Both halves are strings, so a number kept as custom data remains text here and is not converted.
inline std::shared_ptr<KeyValueItem> ReadKeyValueItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<KeyValueItem>();
  r->Key = in.Str();
  r->Value = in.Str();
  return r;
}
inline std::shared_ptr<ShipPositionItem> ReadShipPositionItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ShipPositionItem>();
  r->Type = EnumFromName<ShipPositionTypes>(in.Str());
  r->Key = in.Str();
  return r;
}
// Serves a single record and two lists in ReadGameData.
inline std::shared_ptr<ShopCardItem> ReadShopCardItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<ShopCardItem>();
  r->Card = in.Str();
  r->Times = in.Get<std::int32_t>();
  // The end time is stored before the start time. Putting them in the order of ReadPlayerPetItem
  // would exchange the two without any error.
  r->CDEndTimeStamp = Vessa::DateTime(in.Get<std::int64_t>());
  r->CDStartTimeStamp = Vessa::DateTime(in.Get<std::int64_t>());
  return r;
}
inline std::shared_ptr<PlayerShopChestItem> ReadPlayerShopChestItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerShopChestItem>();
  r->BuyCount = in.Get<std::int32_t>();
  r->BuyCountTotal = in.Get<std::int32_t>();
  r->CoolDownEndTime = Vessa::DateTime(in.Get<std::int64_t>());
  return r;
}
// EndTime is read even when HasEndTime is false, as the Purchased flag lies behind it in either
// case.
inline std::shared_ptr<PromotionItem> ReadPromotionItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PromotionItem>();
  r->ProductName = in.Str();
  r->HasEndTime = in.Get<std::uint8_t>() != 0;
  r->EndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->Purchased = in.Get<std::uint8_t>() != 0;
  return r;
}
inline std::shared_ptr<PlayerGuildData> ReadPlayerGuildData(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerGuildData>();
  r->GuildId = in.Str();
  r->GuildName = in.Str();
  r->GuildIconKey = in.Str();
  // Spelled out in full because GuildModel is not among the namespaces this header opens.
  r->GuildTitle = EnumFromName<::Vavovi::GuildModel::GuildMemberTitle>(in.Str());
  r->GuildContribution = in.Get<std::int32_t>();
  // The four points and the four claimable flags below run in the same order: challenge, island,
  // adventure, offer quest. The points take 32 bits each and the flags a byte each, so the two
  // groups cannot be interleaved.
  r->ChallengePoint = in.Get<std::int32_t>();
  r->ResIslandPoint = in.Get<std::int32_t>();
  r->AdventurePoint = in.Get<std::int32_t>();
  r->OfferQuestPoint = in.Get<std::int32_t>();
  r->ChallengeClaimable = in.Get<std::uint8_t>() != 0;
  r->ResIslandClaimable = in.Get<std::uint8_t>() != 0;
  r->AdventureClaimable = in.Get<std::uint8_t>() != 0;
  r->OfferQuestClaimable = in.Get<std::uint8_t>() != 0;
  r->RewardEndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->TotalGuildContribution = in.Get<std::int32_t>();
  return r;
}
inline std::shared_ptr<PlayerSoloAdventureItem> ReadPlayerSoloAdventureItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerSoloAdventureItem>();
  r->Level = in.Str();
  r->Monster = in.Str();
  // The field name is spelled this way in the record and has to match it. The spelling has no
  // effect on the bytes, which carry no names for this reader.
  r->DifficluteValue = in.Get<std::int32_t>();
  r->FinishTime = Vessa::DateTime(in.Get<std::int64_t>());
  return r;
}
// Level and Experience are the season's own numbers, apart from the CharacterLevel and Experience
// read in ReadGameData.
inline std::shared_ptr<PlayerSeasonData> ReadPlayerSeasonData(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerSeasonData>();
  r->SeasonId = in.Str();
  r->Level = in.Get<std::int32_t>();
  r->Experience = in.Get<std::int32_t>();
  r->ClaimedLevel = in.Get<std::int32_t>();
  r->ClaimedLevelEx = in.Get<std::int32_t>();
  return r;
}
inline std::shared_ptr<PlayerBriefInfo> ReadPlayerBriefInfo(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<PlayerBriefInfo>();
  r->BattleTimes = in.Get<std::int32_t>();
  r->WinTimes = in.Get<std::int32_t>();
  r->WinStar3Times = in.Get<std::int32_t>();
  r->LoseTimes = in.Get<std::int32_t>();
  r->ProtectedTimes = in.Get<std::int32_t>();
  r->PerfectProtectedTimes = in.Get<std::int32_t>();
  r->HotpotObtainTimes = in.Get<std::int32_t>();
  r->HotpotGrabTimes = in.Get<std::int32_t>();
  r->HotpotCookTimes = in.Get<std::int32_t>();
  r->BigHotpotObtainTimes = in.Get<std::int32_t>();
  r->BigHotpotGrabTimes = in.Get<std::int32_t>();
  r->AdWatchTimes = in.Get<std::int32_t>();
  // The single 64-bit number in a long run of 32-bit ones. Read as 32 bits, it would leave its
  // other half to be taken for GemsObtained and shift everything after it.
  r->PurchaseTimes = in.Get<std::int64_t>();
  r->GemsObtained = in.Get<std::int32_t>();
  r->GemsCharge = in.Get<std::int32_t>();
  r->GemsSpent = in.Get<std::int32_t>();
  // A list of strings of varying length, so HighestRank can be reached only after all of them have
  // been read.
  ReadStrings(in, r->CardUsedMost);
  r->HighestRank = in.Get<std::int32_t>();
  return r;
}
// One translation of a mail. The language is an enumeration looked up by name, so an unknown one
// falls back to the zero value of LanguageCodes.
inline std::shared_ptr<MailLanguageItem> ReadMailLanguageItem(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<MailLanguageItem>();
  r->Language = EnumFromName<LanguageCodes>(in.Str());
  r->Title = in.Str();
  r->Content = in.Str();
  return r;
}
inline std::shared_ptr<MailState> ReadMailState(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<MailState>();
  r->Id = in.Str();
  r->Type = EnumFromName<MailTypes>(in.Str());
  r->Time = Vessa::DateTime(in.Get<std::int64_t>());
  ReadList(in, r->Contents, ReadMailLanguageItem);
  r->MailChecked = in.Get<std::uint8_t>() != 0;
  r->RewardGolds = in.Get<std::int32_t>();
  r->RewardDiamonds = in.Get<std::int32_t>();
  r->RewardClaimed = in.Get<std::uint8_t>() != 0;
  // A string here, although MailLanguageItem holds an enumeration under the same field name. Title
  // and Content also exist in both records, so these are the mail's own texts beside the
  // translated list.
  r->Language = in.Str();
  r->Title = in.Str();
  r->Content = in.Str();
  return r;
}
// Reads the complete save from the cursor's current position, or returns null if the first byte is
// zero. After a successful read the cursor should stand exactly at the end of the bytes, and the
// benchmark tests for this as well as for equal contents.
inline std::shared_ptr<GameData> ReadGameData(In& in) {
  if (in.Get<std::uint8_t>() == 0) return nullptr;
  auto r = std::make_shared<GameData>();
  r->Id = in.Get<std::int64_t>();
  // A double, so it takes 64 bits like the id before it, but must not be read as an integer.
  r->OnlineTimeHours = in.Get<double>();
  r->PlayerNameCreated = in.Get<std::uint8_t>() != 0;
  r->PlayerName = in.Str();
  r->CharacterLevel = in.Get<std::int32_t>();
  r->Experience = in.Get<std::int32_t>();
  r->Vitality = in.Get<std::int32_t>();
  r->Gold = in.Get<std::int32_t>();
  r->Diamond = in.Get<std::int32_t>();
  r->Star = in.Get<std::int32_t>();
  r->Ring = in.Get<std::int32_t>();
  r->BattleRank = in.Get<std::int32_t>();
  r->RankMax = in.Get<std::int32_t>();
  r->Wasabi = in.Get<std::int32_t>();
  r->Ketchup = in.Get<std::int32_t>();
  r->Beer = in.Get<std::int32_t>();
  r->Sala = in.Get<std::int32_t>();
  r->SoySauce = in.Get<std::int32_t>();
  r->Jam = in.Get<std::int32_t>();
  r->BlackIronCoin = in.Get<std::int32_t>();
  // The inventory list interrupts the numbers. Charge belongs after it, not with the currencies
  // above.
  ReadList(in, r->InventoryItems, ReadPlayerInventoryItem);
  r->Charge = in.Get<std::int32_t>();
  r->AverageDefendTowerCount = in.Get<std::int32_t>();
  r->DefendTowerMin = in.Get<std::int32_t>();
  r->DefendTowerMax = in.Get<std::int32_t>();
  r->CharacterAbility = ReadCharacterAbilityInfo(in);
  ReadEnums(in, r->OpenedGameSystem);
  ReadList(in, r->MagicItems, ReadMagicItemState);
  ReadList(in, r->StoryRewards, ReadPlayerStoryRewardItem);
  // The four chests share one reader and any of them may be null on its own, so only this order
  // tells them apart.
  r->ChallengeChest = ReadChestState(in);
  r->RingChest = ReadChestState(in);
  r->TimerChest = ReadChestState(in);
  r->GoldBuyingChest = ReadChestState(in);
  r->ProtectionCat = ReadProtectionCatState(in);
  r->CurrentLevel = in.Str();
  r->TopMainLevel = in.Str();
  r->IsLevelStarted = in.Get<std::uint8_t>() != 0;
  ReadList(in, r->MainLevels, ReadPlayerLevelItem);
  ReadList(in, r->Pets, ReadPlayerPetItem);
  ReadList(in, r->CardDecks, ReadPlayerCardDeck);
  // Both selections use the same name table, with the attack deck first.
  r->SelectedAttackCardDeck = EnumFromName<CardDeckTypes>(in.Str());
  r->SelectedDefendCardDeck = EnumFromName<CardDeckTypes>(in.Str());
  // Full pet records are stored again here, not references to the entries of Pets, so the
  // resulting objects are separate from those in that list.
  ReadList(in, r->AttackPetsForRead, ReadPlayerPetItem);
  r->EquipPetAttackSlots = in.Get<std::int32_t>();
  r->RefreshBattleTimes = in.Get<std::int32_t>();
  r->RefreshBattleGold = in.Get<std::int32_t>();
  // Null when the save holds no current match. The flag after it is read on its own and does not
  // decide whether the match is present.
  r->CurrentBattleMatch = ReadBattleMatchInfo(in);
  r->IsBattleStarted = in.Get<std::uint8_t>() != 0;
  ReadList(in, r->BattleNotifyItems, ReadBattleNotifyItem);
  ReadList(in, r->HotpotSlots, ReadHotpotSlotItem);
  ReadList(in, r->CookingSlots, ReadCookingSlotItem);
  r->ChapterOpeningIndex = in.Get<std::int32_t>();
  // OpenedSites holds only strings, while Sites on the next line holds full records with their
  // shop items, so the two need different helpers.
  ReadStrings(in, r->OpenedSites);
  ReadList(in, r->Sites, ReadPlayerSiteItem);
  ReadList(in, r->DailyTaskSlots, ReadDailyTaskSlotItem);
  ReadList(in, r->Quests, ReadPlayerQuest);
  ReadStrings(in, r->DailyQuestsOffer);
  ReadStrings(in, r->WeeklyQuestsOffer);
  // From here on come twenty-one times of 64 bits each without a break. Leaving one out makes the
  // list of custom data start eight bytes too early, while swapping two shows up only when the
  // values are compared.
  r->DataCreateTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->GoldCat = Vessa::DateTime(in.Get<std::int64_t>());
  r->RingCat = Vessa::DateTime(in.Get<std::int64_t>());
  r->WasabiTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->KechupTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->BeerTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->SalaTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->SoySauceTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->JamTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LevelStartTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->BattleProtectEndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastVitalityRecoverTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->DailyResetTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->WeeklyResetTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->PlayingEndTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->RefreshBattleResetTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastResIslandRefreshTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastSoloAdvRefreshTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastMailReceiveTimeLocal = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastSystemMailTime = Vessa::DateTime(in.Get<std::int64_t>());
  r->LastDailySignTime = Vessa::DateTime(in.Get<std::int64_t>());
  ReadList(in, r->CustomDatas, ReadKeyValueItem);
  r->ShipPosition = ReadShipPositionItem(in);
  ReadStrings(in, r->DisabledClientGlobalTriggers);
  // Despite the plural name this is one record and not a list. Reading it with ReadList would take
  // its presence byte as part of a count.
  r->ShopCards = ReadShopCardItem(in);
  ReadList(in, r->ShopCardItems, ReadShopCardItem);
  ReadList(in, r->ShopCardStrengthen, ReadShopCardItem);
  ReadList(in, r->ShopChests, ReadPlayerShopChestItem);
  r->AdViewTimesDaily = in.Get<std::int32_t>();
  r->TotalDailyAdsCount = in.Get<std::int32_t>();
  r->DailyAdsRewardIndex = in.Get<std::int32_t>();
  r->DailyAdsRewardGroup = in.Get<std::int32_t>();
  r->DailySignRewardIndex = in.Get<std::int32_t>();
  ReadList(in, r->Promotions, ReadPromotionItem);
  // A null guild takes a single byte, and the two request counters follow immediately.
  r->Guild = ReadPlayerGuildData(in);
  r->GuildCardRequestTimes = in.Get<std::int32_t>();
  r->GuildCardSupplyTimes = in.Get<std::int32_t>();
  ReadList(in, r->SoloAdventureItems, ReadPlayerSoloAdventureItem);
  r->SeasonData = ReadPlayerSeasonData(in);
  ReadEnums(in, r->Authority);
  r->Stats = ReadPlayerBriefInfo(in);
  ReadList(in, r->Mails, ReadMailState);
  // The last byte of the save. A field added to the end of the record needs its statement after
  // this one, or the cursor stops short of the end.
  r->NewMailFlag = in.Get<std::uint8_t>() != 0;
  return r;
}

}  // namespace Bench::SaveHand
