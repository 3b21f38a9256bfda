/*
 * Builds one fixed GameData in memory from literals and loop indexes. It reads no clock, random
 * source or outside data, so two calls give separate records with the same content. Key makes the
 * numbered ids and At the times, while remainders such as i % 3 mix states, flags and amounts
 * within a list. A changed literal, count or formula changes the record, and the fixture then has
 * to be written again to match.
 */
#pragma once
// A player some weeks into the game, built the same way on every machine:
// the save fixture in testdata/ is this record written out, and the save
// benchmark reads and writes it.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/foundation/datetime.h"
#include "model/player/game_data.h"

namespace Vavovi::Model::Samples {

// Appends the plain decimal number: Key("Pet_", 7) gives "Pet_7". Without zero padding, "Pet_10"
// sorts before "Pet_2" as text.
inline std::string Key(const char* prefix, int i) { return std::string(prefix) + std::to_string(i); }

// Days count from 0, so At(0) is 1 December. The offsets are added as ticks and roll over the
// month's end: At(34) is midnight on 4 January 2027.
inline Vessa::DateTime At(int day, int hour = 0, int minute = 0) {
  // 1 December 2026 plus `day` days, universal time.
  return Vessa::DateTime(Vessa::DateTime(2026, 12, 1).Ticks() + day * Vessa::TimeSpan::TicksPerDay +
                             hour * Vessa::TimeSpan::TicksPerHour + minute * Vessa::TimeSpan::TicksPerMinute,
                         Vessa::DateTimeKind::Utc);
}

inline std::shared_ptr<GameData> FullSave() {
  using namespace ::Vavovi::QuestModel;
  auto s = std::make_shared<GameData>();
  // Larger than 32 bits can hold (the unsigned limit is 4,294,967,295), so a reader or writer that
  // narrows the id shows up.
  s->Id = 5'000'000'123LL;
  // Exact in binary floating point, so it can be compared for equality after a round trip.
  s->OnlineTimeHours = 61.25;
  s->PlayerNameCreated = true;
  s->PlayerName = "Chili Captain";
  s->CharacterLevel = 23;
  s->Experience = 1840;
  s->Vitality = 37;
  s->Gold = 48'210;
  s->Diamond = 312;
  s->Star = 96;
  s->Ring = 7'450;
  s->BattleRank = 1'630;
  s->RankMax = 1'702;
  s->Wasabi = 14;
  s->Ketchup = 22;
  s->Beer = 3;
  s->Sala = 9;
  s->SoySauce = 41;
  s->Jam = 5;
  s->BlackIronCoin = 120;
  for (int i = 0; i < 12; ++i) {
    auto item = std::make_shared<PlayerInventoryItem>();
    item->Item = Key("Item_", i);
    item->Count = 1 + i * 3;
    s->InventoryItems.push_back(item);
  }
  s->Charge = 2;
  s->AverageDefendTowerCount = 6;
  s->DefendTowerMin = 4;
  s->DefendTowerMax = 9;
  s->CharacterAbility = std::make_shared<CharacterAbilityInfo>();
  s->CharacterAbility->Enabled = true;
  s->CharacterAbility->BaseStick = "Stick_Bamboo";
  s->CharacterAbility->Professions = {CardProfession::Neutral, CardProfession::Cooking, CardProfession::Warrior};
  s->CharacterAbility->Abilities = {CharacterAbilities::FoodCount, CharacterAbilities::DishLength,
                                    CharacterAbilities::EnergyEachStep};
  s->OpenedGameSystem = {GameSystemEnum::GoldCat, GameSystemEnum::RingCat, GameSystemEnum::PetStrengthen,
                         GameSystemEnum::ChallengeMode, GameSystemEnum::ShopCard, GameSystemEnum::Guild};
  for (int i = 0; i < 4; ++i) {
    auto m = std::make_shared<MagicItemState>();
    // The enum value is the loop index itself, 0 to 3, so the content follows the numbers and not
    // the enumerator names.
    m->MagicItemType = static_cast<MagicItemTypes>(i);
    m->CardNum = 2 + i;
    s->MagicItems.push_back(m);
  }
  for (int i = 0; i < 8; ++i) {
    auto r = std::make_shared<PlayerStoryRewardItem>();
    r->Reward = Key("StoryReward_", i);
    r->IsClaimed = i < 6;
    s->StoryRewards.push_back(r);
  }
  // Derives price and times from the value: chest(5, 21) costs 50, has 5 % 4 = 1 times and starts
  // at 08:00 on 22 December.
  const auto chest = [](int value, int day) {
    auto c = std::make_shared<ChestState>();
    c->Value = value;
    c->StartTime = At(day, 8);
    c->Price = value * 10;
    c->Times = value % 4;
    return c;
  };
  s->ChallengeChest = chest(3, 20);
  s->RingChest = chest(5, 21);
  s->TimerChest = chest(1, 22);
  s->GoldBuyingChest = chest(2, 22);
  s->ProtectionCat = std::make_shared<ProtectionCatState>();
  s->CurrentLevel = "Level_Main_24";
  s->TopMainLevel = "Level_Main_23";
  // Sixty levels named from 1, not 0. The first 58 are cleared with one to three stars and the
  // last two are only played, with none. For i = 57 this gives Level_Main_58 with 1 + 57 % 3 = 1
  // star and a high score of 12,000 + 29,469 = 41,469.
  for (int i = 0; i < 60; ++i) {
    auto l = std::make_shared<PlayerLevelItem>();
    l->Level = Key("Level_Main_", i + 1);
    l->State = i < 58 ? LevelPlayState::Cleared : LevelPlayState::Played;
    l->Star = i < 58 ? 1 + i % 3 : 0;
    l->HighScore = 12'000 + i * 517;
    l->AdsAdditionalReward = i % 7 == 0;
    s->MainLevels.push_back(l);
  }
  // Pet_0 to Pet_41 are the cards that the decks, replays and shop lists below refer to;
  // shortening this list would leave some of those keys without an owned pet.
  for (int i = 0; i < 42; ++i) {
    auto p = std::make_shared<PlayerPetItem>();
    p->Pet = Key("Pet_", i);
    p->Version = 1;
    p->Level = 1 + i % 9;
    // Multiplies first, then takes the remainder: i = 20 gives 40 % 17 = 6.
    p->CardNum = i * 2 % 17;
    p->CardNumTotal = 20 + i * 5;
    p->IsNew = i > 39;
    p->Strengthen = i % 4;
    p->CDStartTimeStamp = At(i % 25, 10);
    p->CDEndTimeStamp = At(i % 25, 14);
    s->Pets.push_back(p);
  }
  for (int d = 0; d < 5; ++d) {
    auto deck = std::make_shared<PlayerCardDeck>();
    deck->Profession = static_cast<CardProfession>(d % 3);
    // Five cards per deck without overlap: deck 0 takes Pet_0 to Pet_4 and deck 4 takes Pet_20 to
    // Pet_24.
    for (int c = 0; c < 5; ++c) deck->Cards.push_back(Key("Pet_", d * 5 + c));
    s->CardDecks.push_back(deck);
  }
  s->SelectedAttackCardDeck = CardDeckTypes::B;
  s->SelectedDefendCardDeck = CardDeckTypes::A;
  s->EquipPetAttackSlots = 5;
  s->RefreshBattleTimes = 2;
  s->RefreshBattleGold = 400;
  // Present but left at its defaults, which differs from a null pointer.
  s->CurrentBattleMatch = std::make_shared<BattleMatchInfo>();
  // Even entries are attacks with gains, odd ones defences with losses. AttackerWin follows its
  // own pattern, false for 0, 3, 6 and 9, so it cannot be worked out from the signs of the gold or
  // rank change.
  for (int i = 0; i < 10; ++i) {
    auto n = std::make_shared<BattleNotifyItem>();
    n->StorageId = Key("replay-", 9'000 + i);
    n->Time = At(10 + i, 19, 5 * i);
    n->BattleType = i % 2 == 0 ? BattleNotifyTypes::Attack : BattleNotifyTypes::Defend;
    n->Level = "Level_Battle_3";
    n->AttackerWin = i % 3 != 0;
    n->GoldMod = i % 2 == 0 ? 350 : -120;
    n->RankMod = i % 2 == 0 ? 12 : -8;
    n->OnStageAttackPets = {Key("Pet_", i), Key("Pet_", i + 1), Key("Pet_", i + 2)};
    n->OnStageDefendPets = {Key("Pet_", 30 + i), Key("Pet_", 31 + i)};
    s->BattleNotifyItems.push_back(n);
  }
  // Fills both slot lists in one pass. Three hotpot slots and two cooking slots are occupied; the
  // Empty ones leave Hotpot unset, so both forms occur in each list.
  for (int i = 0; i < 4; ++i) {
    auto h = std::make_shared<HotpotSlotItem>();
    h->State = i < 3 ? HotpotSlotStates::HasHotpot : HotpotSlotStates::Empty;
    if (i < 3) h->Hotpot = Key("Hotpot_", i + 2);
    h->Rank = i;
    h->Duration = 3'600 * (i + 1);
    h->Protection = i == 1;
    s->HotpotSlots.push_back(h);
    auto c = std::make_shared<CookingSlotItem>();
    c->State = i < 2 ? CookingSlotStates::HasHotPot : CookingSlotStates::Empty;
    if (i < 2) c->Hotpot = Key("Hotpot_", i);
    c->Rank = i;
    c->FinishTime = At(26, 9 + i);
    c->ProtectionFinishTime = At(26, 12);
    c->ProtectionDuration = 1'800;
    s->CookingSlots.push_back(c);
  }
  s->ChapterOpeningIndex = 3;
  for (int i = 0; i < 4; ++i) {
    auto site = std::make_shared<PlayerSiteItem>();
    site->Site = Key("Site_", i);
    site->TimeEnabled = i == 3;
    site->StartTime = At(20);
    site->EndTime = At(34);
    site->OfferEnabled = i != 0;
    for (int o = 0; o < 3; ++o) {
      auto offer = std::make_shared<SiteShopItem>();
      offer->Key = Key("Offer_", o);
      // Numbered across all sites, unlike the offer key, which restarts at each one: site 2, offer
      // 1 has the key Offer_1 but the text Text_Offer_7.
      offer->Text = Key("Text_Offer_", i * 3 + o);
      offer->BuyTimes = o;
      offer->BuyTimesLimit = 5;
      site->ShopItems.push_back(offer);
    }
    s->Sites.push_back(site);
  }
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_shared<DailyTaskSlotItem>();
    t->DailyTask = Key("DailyTask_", i);
    t->Value = i * 2;
    t->IsClaimed = i == 0;
    s->DailyTaskSlots.push_back(t);
  }
  for (int i = 0; i < 15; ++i) {
    auto q = std::make_shared<PlayerQuest>();
    q->Quest = Key("Quest_", i);
    q->StartTime = At(i, 6);
    // Every third quest ends seven days after its start; the others keep the default EndTime.
    if (i % 3 == 0) q->EndTime = At(i + 7, 6);
    q->IsNew = i > 12;
    // One to three progress entries per quest, of which only the first can be completed, and only
    // for an even i. Quest_8 gets the values 3, 7 and 11 with the first one completed.
    for (int c = 0; c < 1 + i % 3; ++c) {
      auto progress = std::make_shared<PlayerQuestProgress>();
      progress->Progress = c * 4 + i % 5;
      progress->Completed = c == 0 && i % 2 == 0;
      q->Progress.push_back(progress);
    }
    s->Quests.push_back(q);
  }
  // These keys and the weekly ones all name quests from the list above; keep them below its count
  // of 15.
  s->DailyQuestsOffer = {"Quest_2", "Quest_5", "Quest_8"};
  s->WeeklyQuestsOffer = {"Quest_11", "Quest_14"};
  s->DataCreateTime = At(0, 9, 30);
  s->GoldCat = At(26, 7);
  s->RingCat = At(26, 7, 5);
  s->LevelStartTime = At(26, 8);
  s->BattleProtectEndTime = At(26, 20);
  s->LastVitalityRecoverTime = At(26, 7, 40);
  s->DailyResetTime = At(26);
  s->WeeklyResetTime = At(21);
  s->PlayingEndTime = At(26, 8, 3);
  s->RefreshBattleResetTime = At(26, 6);
  s->LastMailReceiveTimeLocal = At(25, 18);
  s->LastSystemMailTime = At(24, 12);
  s->LastDailySignTime = At(25, 7);
  for (int i = 0; i < 5; ++i) {
    auto kv = std::make_shared<KeyValueItem>();
    kv->Key = Key("tutorial.step.", i);
    kv->Value = "done";
    s->CustomDatas.push_back(kv);
  }
  s->ShipPosition = std::make_shared<ShipPositionItem>();
  s->ShipPosition->Type = ShipPositionTypes::MainLineLevel;
  s->ShipPosition->Key = "Level_Main_24";
  s->DisabledClientGlobalTriggers = {"Trigger_FirstBattleHint"};
  for (int i = 0; i < 6; ++i) {
    auto card = std::make_shared<ShopCardItem>();
    card->Card = Key("Pet_", 10 + i);
    s->ShopCardItems.push_back(card);
    auto strength = std::make_shared<ShopCardItem>();
    strength->Card = Key("Pet_", 20 + i);
    s->ShopCardStrengthen.push_back(strength);
  }
  for (int i = 0; i < 3; ++i) s->ShopChests.push_back(std::make_shared<PlayerShopChestItem>());
  s->AdViewTimesDaily = 4;
  s->TotalDailyAdsCount = 6;
  s->DailyAdsRewardIndex = 1;
  s->DailyAdsRewardGroup = 2;
  s->DailySignRewardIndex = 17;
  for (int i = 0; i < 2; ++i) {
    auto promo = std::make_shared<PromotionItem>();
    promo->ProductName = Key("promo.pack.", i);
    s->Promotions.push_back(promo);
  }
  s->Guild = std::make_shared<PlayerGuildData>();
  s->Guild->GuildId = "guild-7781";
  s->Guild->GuildName = "Hotpot Lovers";
  s->Guild->GuildTitle = ::Vavovi::GuildModel::GuildMemberTitle::Manager;
  s->Guild->ChallengePoint = 140;
  s->Guild->RewardEndTime = At(28);
  s->GuildCardRequestTimes = 1;
  s->GuildCardSupplyTimes = 3;
  // The null in the middle is part of the sample: saving and loading has to keep it in place,
  // since dropping it would shorten the list to two.
  s->SoloAdventureItems = {std::make_shared<PlayerSoloAdventureItem>(), nullptr,
                           std::make_shared<PlayerSoloAdventureItem>()};
  s->SeasonData = std::make_shared<PlayerSeasonData>();
  s->SeasonData->SeasonId = "Season_4";
  s->SeasonData->Level = 12;
  s->SeasonData->Experience = 340;
  s->SeasonData->ClaimedLevel = 11;
  s->SeasonData->ClaimedLevelEx = 9;
  s->Authority = {DevAuthority::None};
  s->Stats = std::make_shared<PlayerBriefInfo>();
  s->Stats->BattleTimes = 212;
  s->Stats->WinTimes = 131;
  s->Stats->WinStar3Times = 57;
  s->Stats->CardUsedMost = {"Pet_3", "Pet_7", "Pet_1"};
  // Gold comes with every third mail and diamonds with every fifth, so mails 0 and 15 carry both.
  // The read and claimed limits differ: mails 15 and 16 are checked but unclaimed, and 17 to 19
  // are neither.
  for (int i = 0; i < 20; ++i) {
    auto mail = std::make_shared<MailState>();
    mail->Id = Key("mail-", 400 + i);
    mail->Type = static_cast<MailTypes>(i % 4);
    mail->Time = At(i + 5, 12);
    mail->MailChecked = i < 17;
    mail->RewardGolds = i % 3 == 0 ? 500 : 0;
    mail->RewardDiamonds = i % 5 == 0 ? 20 : 0;
    mail->RewardClaimed = i < 15;
    mail->Language = "en";
    mail->Title = Key("Weekly news #", i);
    mail->Content = "Thanks for playing! Your reward is attached.";
    s->Mails.push_back(mail);
  }
  // Agrees with the three unchecked mails at the end of the list.
  s->NewMailFlag = true;
  return s;
}

}  // namespace Vavovi::Model::Samples
