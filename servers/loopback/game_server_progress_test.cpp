// The game server's quest, daily-task, sign-in, mail, season, site, island
// and solo adventure requests over the real codec and socket: from a save
// the test sets, each request's answer, the pushes before it in order, and
// the save after; a refusal leaves the save byte for byte as it was.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/types/bson_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/config/activity_rewards.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/solo_adventure.h"
#include "model/core/currency_records.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/core/reward_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/daily_tasks.h"
#include "model/player/mail_records.h"
#include "model/player/statistics_records.h"
#include "model/player/state_records.h"
#include "model/quests/quest_completions.h"
#include "model/quests/quest_records.h"
#include "model/quests/reward_strategies.h"
#include "model/quests/site_records.h"
#include "model/battle/defense_records.h"
#include "model/pets/level_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/task_messages.h"
#include "model/config/activity_configs.h"
#include "model/config/activity_rewards.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;
using Model::CurrencyTypes;
using QuestModel::PlayerQuest;
using QuestModel::PlayerQuestProgress;

// Serialises a save to BSON so that two saves can be compared as a whole. Where a case has no
// After check, the test compares these bytes from before and after the request, so a change in a
// written field that no case names still shows.
std::vector<std::uint8_t> ProgressSaveBytes(const std::shared_ptr<Model::GameData>& save) {
  Vessa::BsonDataWriter writer;
  Vessa::ObjectType::WriteObject(&writer, Boxed(save), false);
  return writer.ToBytes();
}

// Builds a price in one currency. The rules use it for what a quest costs and BaseSave for the
// site's shop entries, so the amounts can be read beside the balances they are checked against,
// such as 4 diamonds out of 10.
std::shared_ptr<Model::CurrencyValue> ProgressPrice(CurrencyTypes type, std::int32_t value) {
  auto price = std::make_shared<Model::CurrencyValue>();
  price->CurrencyType = type;
  price->Value = value;
  return price;
}

// Builds a quest's rule record with one condition item per maximum, in the order given. A
// request's ItemIndex counts in that same order: {3, 1} makes item 0 finish at 3 and item 1 at 1.
// Reward, prices, time limit and next quests keep their defaults until the caller sets them.
std::shared_ptr<QuestModel::QuestInfo> ProgressQuestInfo(std::vector<std::int32_t> maxima) {
  auto quest = std::make_shared<QuestModel::QuestInfo>();
  for (const std::int32_t max : maxima) {
    auto item = std::make_shared<QuestModel::QuestConditionItem>();
    item->ValueMax = max;
    quest->Items.push_back(item);
  }
  return quest;
}

// Builds the player's side of a quest: one {count, done} pair per condition item, in the order of
// the rule record's items. Count and done are set apart from one another, so a case can mark an
// item done without its count standing at the maximum. The quest's times stay at their defaults;
// BaseSave sets an end time where one matters.
std::shared_ptr<PlayerQuest> ProgressQuestState(const char* key, std::vector<std::pair<std::int32_t, bool>> items) {
  auto quest = std::make_shared<PlayerQuest>();
  quest->Quest = key;
  for (const auto& [count, done] : items) {
    auto progress = std::make_shared<PlayerQuestProgress>();
    progress->Progress = count;
    progress->Completed = done;
    quest->Progress.push_back(progress);
  }
  return quest;
}

// Puts one logged-in client before the game server and records the pushes it receives as short
// texts, in order of arrival. The rules, the login content and the starting save all come from the
// builders here, and the expected answers further down are worked out from their numbers, so a
// changed amount here changes answers there.
class GameProgressRequests : public ServerWorld {
protected:
  // The order matters: the base sets up the world first, the client connects before the sender is
  // pointed at it, and the login needs both. The handlers are added last, so pushes delivered
  // during the login are not recorded.
  void SetUp() override {
    ServerWorld::SetUp();
    client = LongTermClient("Game");
    // A failed ASSERT in SetUp ends it and GoogleTest skips the test's body, so no request runs
    // without a connection or an account. TearDown still runs then, with whatever handles were
    // added by that point, possibly none.
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
    account = DeviceLogin("dev-progress");
    ASSERT_TRUE(account);
    ASSERT_TRUE(GameLogIn(sender, *account)->Ok());
    game->SetRules(Rules());
    game->SetLoginContent(Content());
    Listen();
  }
  // The handlers capture this fixture and write into its pushes, so they are taken off their
  // events before the base's teardown runs.
  void TearDown() override {
    for (const auto& h : handles) h->Dispose();
    ServerWorld::TearDown();
  }

  // Builds the rules anew, with new records, on each call, so a test may change what it gets
  // without touching the rules another call returned. The quest keys, prices and limits are chosen
  // against BaseSave: for most requests there is one entry the player can use and others that are
  // refused for one reason each.
  static GameRules Rules() {
    GameRules rules;
    auto& p = rules.Progress;
    // Two condition items; the claim pays 50 gold and two Clover cards and
    // leads to Q_Next (Q_Gone names no quest and is skipped).
    auto main = ProgressQuestInfo({3, 1});
    main->Reward = std::make_shared<Model::RewardInfo>();
    main->Reward->Gold = 50;
    auto cards = std::make_shared<Model::CardInstance>();
    cards->PetCard = "Clover";
    cards->Count = 2;
    main->Reward->Cards.push_back(cards);
    main->NextQuests = {"Q_Next", "Q_Gone"};
    // Applied when the claim says an advert was watched: 50 gold becomes 75 and 2 Clover cards
    // become 3. A claim without the advert pays the plain 50 and 2.
    main->AdsAdditionalReward = 1.5f;
    // Warrior is unlocked once (listed twice); Neutral is never unlocked.
    for (const auto profession : {Model::CardProfession::Warrior, Model::CardProfession::Neutral,
                                  Model::CardProfession::Warrior}) {
      auto unlock = std::make_shared<Model::QuestCompletion_UnlockProfession>();
      unlock->Profession = profession;
      main->Completions.push_back(unlock);
    }
    auto ability = std::make_shared<Model::QuestCompletion_CharacterAbility>();
    ability->Ability = Model::CharacterAbilities::DishLength;
    main->Completions.push_back(ability);
    p.Quests["Q_Main"] = main;
    p.Quests["Q_Next"] = ProgressQuestInfo({5});
    // Costs 4 of the 10 diamonds in BaseSave, so buying it leaves 6. The limit of one day is what
    // sets the bought quest's end time: its start plus one day.
    auto offer = ProgressQuestInfo({1});
    offer->Type = QuestModel::QuestTypes::DailyOffer;
    offer->TimeLimitDays = 1;
    offer->Prices = {ProgressPrice(CurrencyTypes::Diamond, 4)};
    p.Quests["Q_Offer"] = offer;
    // Offered to the player like Q_Offer, but at 400 diamonds against the 10 held, so the refusal
    // comes from the balance and not from a missing offer.
    auto dear = ProgressQuestInfo({1});
    dear->Prices = {ProgressPrice(CurrencyTypes::Diamond, 400)};
    p.Quests["Q_Dear"] = dear;
    // The player holds this quest with its one item done and an end time an hour ago. The rules
    // know it and its condition is met, which leaves the time as the reason its claim is refused.
    auto timed = ProgressQuestInfo({1});
    timed->TimeLimitDays = 1;
    p.Quests["Q_Timed"] = timed;
    auto task = std::make_shared<Model::DailyTaskInfo>();
    // A slot whose value is 2 can be claimed and one at 1 cannot; BaseSave holds both kinds. A
    // claim pays 7 rings, which start at 0, so the balance afterwards equals the reward.
    task->MaxValue = 2;
    task->RewardType = CurrencyTypes::Ring;
    task->RewardValue = 7;
    p.DailyTasks["DT_Cook"] = task;
    // The store names each task by its key and by its data id as well; a
    // new day deals it once, under its key.
    p.DailyTasks["D.1"] = task;
    p.DailyTaskKeys.push_back("DT_Cook");
    // A season of two levels. Requests count levels from 1 while the list counts from 0: level 1
    // reads ExpRewards[0], level 2 reads ExpRewards[1], and level 3 is past the table and is
    // refused.
    auto season = std::make_shared<Model::SeasonConfig>();
    season->SeasonId = "S1";
    auto level1 = std::make_shared<Model::ExperienceRewardItem>();
    auto gold = std::make_shared<Model::RewardItemCurrency>();
    gold->Currency = CurrencyTypes::Gold;
    gold->Value = 30;
    level1->Reward = gold;
    auto card = std::make_shared<Model::RewardItemCard>();
    card->Card = "Pet_9";  // a card the player lacks
    card->Count = 3;
    // The extra reward is claimed by its own request flag and counted by its own claimed level, so
    // level 1 can pay 30 gold on one claim and three Pet_9 cards on another.
    level1->RewardEx = card;
    auto level2 = std::make_shared<Model::ExperienceRewardItem>();
    auto keys = std::make_shared<Model::RewardItemInventoryItem>();
    keys->Item = "SeasonKey";
    keys->Count = 2;
    level2->Reward = keys;
    season->ExpRewards = {level1, level2};
    p.Season = season;
    // Set to 2, away from the struct's default of 1, so an answer of 2 vitality shows that the
    // handed-over value was used. From the base save's 5 a start leaves 3. The black iron activity
    // is charged the same amount.
    p.BattleVitality = 2;
    p.Guild = std::make_shared<GuildModel::GuildConfig>();
    p.Guild->GuildNameLengthMin = 2;
    // "Seventeen Cooks 1" is 17 characters long, one over this limit, and is refused for its
    // length; "Bakers", with 6, lies within the bounds.
    p.Guild->GuildNameLengthMax = 16;
    // A save whose request count is already 2 is refused a third card request that day. The
    // new-day case starts from that same count and expects 0 afterwards.
    p.Guild->CardRequestTimesDaily = 2;
    p.Guild->GuildFlags = {"Flag/Ladle"};
    rules.BlackIron = std::make_shared<Model::BlackIronConfig>();
    rules.BlackIron->Levels = {"", "Lv_Iron"};
    // The one level put in the rules' level table here. A defence set up on Lv_1 is kept, and one
    // on Lv_9 is refused with LevelNotFound.
    rules.Levels["Lv_1"] = std::make_shared<Model::LevelBasicInfo>();
    // The site's banking chest: 40 gold or 5 rings, a Clover card inside.
    auto site = std::make_shared<QuestModel::SiteInfo>();
    site->BankingCurrency1 = CurrencyTypes::Gold;
    site->BankingAmount1 = 40;
    site->BankingCurrency2 = CurrencyTypes::Ring;
    site->BankingAmount2 = 5;
    site->PreviewPets = {"Clover"};
    rules.Sites["Site_A"] = site;
    // Shares the record of Site_A, so its chest has the same price and card. The base save lists
    // Site_A alone among the opened sites, so a refusal here comes from the player's save and not
    // from the rules.
    rules.Sites["Site_Shut"] = site;
    // A won solo adventure pays 40 gold and two cards of the one Normal pet.
    rules.Solo = std::make_shared<Model::SoloAdventureConfig>();
    rules.Solo->CommonRewards = std::make_shared<Model::ActivityRewardConfig>();
    rules.Solo->CommonRewards->Gold = 40;
    rules.Solo->CommonRewards->PetCardCount = 2;
    // With a single pet of Normal rarity the draw has one possible outcome: both reward cards go
    // to Clover. A second Normal pet here would make the expected "pet:Clover=2" depend on chance.
    rules.PetRarities = {{"Clover", Model::RareValue::Normal}};
    return rules;
  }
  // The shop settings that the sign-in and the diamond payments read. The first sign-in pays 15
  // gold and moves the index on to 1.
  static GameLoginContent Content() {
    GameLoginContent content;
    content.Shop = std::make_shared<Model::ShopConfig>();
    content.Shop->DailySignEnabled = true;
    // One diamond stands for one missing vitality. With a cost of 2 and a vitality of 1, a start
    // paid in diamonds takes 1 vitality and 1 diamond; with none left it takes 2 diamonds and no
    // vitality.
    content.Shop->DiamondVitialityRate = 1;
    auto gold = std::make_shared<Model::RewardItemCurrency>();
    gold->Currency = CurrencyTypes::Gold;
    gold->Value = 15;
    content.Shop->DailySignRewards = {gold};
    return content;
  }
  // The server clock that the fixture holds, read as UTC. Times in the saves are built from it and
  // not from the machine's clock. Checks such as LastDailySignTime == ServerNow() are exact, so
  // they hold only while the ticks stay put between the request and the check.
  DateTime ServerNow() const { return DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc); }

  // The save every case starts from.
  std::shared_ptr<Model::GameData> BaseSave() const {
    // Works on a clone of the new-player sample, and each call returns a separate save, so a case
    // can alter its save without reaching the next case.
    auto save = CloneRecord(samples.NewPlayer);
    // The expected pushes carry both the new balance and the change, so these amounts are part of
    // many answers: a reward of 50 gold reads as 150/50, and a price of 40 as 60/-40.
    save->Gold = 100;
    save->Diamond = 10;
    save->Ring = 0;
    save->Vitality = 5;
    // Cases reach these by position: Quests[0] is Q_Main with its first item done and its second
    // open, Quests[1] is Q_Timed. Marking Quests[0]->Progress[1] completed is all that Q_Main
    // needs to be claimable.
    save->Quests = {ProgressQuestState("Q_Main", {{3, true}, {0, false}}), ProgressQuestState("Q_Timed", {{1, true}})};
    save->Quests[1]->EndTime = ServerNow().AddHours(-1);
    // Both offers are open, so a purchase that succeeds leaves one in the list. Q_Next is known to
    // the rules but is not listed here, which is why buying it answers DataNotFound.
    save->DailyQuestsOffer = {"Q_Offer", "Q_Dear"};
    auto slot = [](std::int32_t value, bool claimed) {
      auto s = std::make_shared<Model::DailyTaskSlotItem>();
      s->DailyTask = "DT_Cook";
      s->Value = value;
      s->IsClaimed = claimed;
      return s;
    };
    // One slot per outcome, by index: 0 is finished and unclaimed, 1 stands at 1 of 2, and 2 is
    // finished and already claimed. Index 3 is the first one past the list.
    save->DailyTaskSlots = {slot(2, false), slot(1, false), slot(2, true)};
    auto mail = [](std::int32_t gold, std::int32_t diamonds, bool claimed) {
      auto m = std::make_shared<Model::MailState>();
      m->RewardGolds = gold;
      m->RewardDiamonds = diamonds;
      m->RewardClaimed = claimed;
      m->MailChecked = claimed;
      return m;
    };
    // One mail per outcome, by index: 0 pays 20 gold and 1 diamond, 1 was claimed before, and 2
    // carries no reward. Index 3 finds no mail.
    save->Mails = {mail(20, 1, false), mail(20, 0, true), mail(0, 0, false)};
    // Raised here so that reading the mail has something to clear; with the flag already down the
    // save after would look the same as before.
    save->NewMailFlag = true;
    // A member of the served guild: the guild requests below start from a
    // membership (a new player is in none).
    save->Guild = std::make_shared<Model::PlayerGuildData>();
    save->Guild->GuildId = "guild-loopback";
    save->Guild->GuildName = "Loopback Cooks";
    save->Guild->GuildIconKey = "";
    save->Guild->GuildTitle = GuildModel::GuildMemberTitle::Member;
    // The record belongs to the season in force, has reached level 1 and has no claim yet. That
    // makes level 1 claimable on both tracks, while higher levels need a case to raise Level and
    // ClaimedLevel first.
    save->SeasonData = std::make_shared<Model::PlayerSeasonData>();
    save->SeasonData->SeasonId = "S1";
    save->SeasonData->Level = 1;
    auto site = std::make_shared<QuestModel::PlayerSiteItem>();
    site->Site = "Site_A";
    // Builds a shop entry with one price and a reward of 3 rings. A limit of 0 does not block a
    // purchase: Gate has that limit and is sold once its item costs are met.
    auto entry = [](const char* key, std::shared_ptr<Model::CurrencyValue> price, std::int32_t limit) {
      auto e = std::make_shared<QuestModel::SiteShopItem>();
      e->Key = key;
      e->Prices = {std::move(price)};
      e->Reward = std::make_shared<Model::RewardInfo>();
      e->Reward->Ring = 3;
      e->BuyTimesLimit = limit;
      return e;
    };
    // Box is affordable and may be bought once, Dear asks 99 diamonds of a player with 10, and
    // Gate asks no gold but costs items. The position matters too: the item costs below are put on
    // entry 2.
    site->ShopItems = {entry("Box", ProgressPrice(CurrencyTypes::Gold, 40), 1),
                       entry("Dear", ProgressPrice(CurrencyTypes::Diamond, 99), 0),
                       entry("Gate", ProgressPrice(CurrencyTypes::Gold, 0), 0)};
    // The gate costs two keys, in two cost lines against two held entries.
    auto key = [](std::int32_t count) {
      auto k = std::make_shared<Model::PlayerInventoryItem>();
      k->Item = "SeasonKey";
      k->Count = count;
      return k;
    };
    // The two lines add up to two keys while the save holds one entry of one key, so Gate is
    // refused on the base save. The case that buys it adds a second held entry of one key, and
    // both end at 0.
    site->ShopItems[2]->InventoryItemCosts = {key(1), key(1)};
    save->InventoryItems = {key(1)};
    save->Sites = {site};
    // Moving the ship to a site and opening a banking chest both look for the site here. Site_B
    // and Site_Shut are missing from the list, and requests for them answer DataNotFound.
    save->OpenedSites = {"Site_A"};
    auto adventure = std::make_shared<Model::PlayerSoloAdventureItem>();
    adventure->Level = "Adv_1";
    // Slot 0 holds an adventure on Adv_1 and slot 1 is empty. Starting slot 1 is refused, and
    // finishing slot 0 must name Adv_1 or the answer is NotMatch.
    save->SoloAdventureItems = {adventure, nullptr};
    return save;
  }

  // Subscribes to one kind of notification and adds its rendered text to pushes. All kinds share
  // that one list, so the order between different kinds is recorded as well. The handler reads the
  // notification without a null check, and the handle is kept so that TearDown can take it off.
  template <class T, class F>
  void On(Vessa::Networking::NetworkEvent<const std::shared_ptr<T>&>& event, F render) {
    handles.push_back(event.Add([this, render](const std::shared_ptr<T>& n) { pushes.push_back(render(*n)); }));
  }
  // Gives each notification kind listed here a short text. A kind without a renderer never reaches
  // pushes, so a new kind of push must be added here before a case can expect it or notice it. A
  // missing payload is written out as "none" or "/empty" instead of being read.
  void Listen() {
    // Reads as type=balance/change, with the type as the enum's number. In the cases below 2 is
    // vitality, 3 gold, 4 diamonds and 6 rings, so "currency:4=6/-4" says that 4 diamonds were
    // paid and 6 are left.
    On(sender.CurrencyUpdateNotifyNotify, [](const CurrencyUpdateNotify& n) {
      return "currency:" + std::to_string(static_cast<int>(n.CurrencyType)) + "=" + std::to_string(n.Value) + "/" +
             std::to_string(n.Increment);
    });
    On(sender.InventoryUpdateNotifyNotify, [](const InventoryUpdateNotify& n) {
      return "item:" + n.Item.value_or("") + "=" + std::to_string(n.Count) + "/" + std::to_string(n.Increment);
    });
    // Shows the pet's card count after the change, not the number of cards gained. The two read
    // alike for Clover and Pet_9 where the player had no cards before.
    On(sender.PetItemNotifyNotify, [](const PetItemNotify& n) {
      return "pet:" + (n.Item ? n.Item->Pet.value_or("") + "=" + std::to_string(n.Item->CardNum) : "none");
    });
    On(sender.QuestStatusNotifyNotify, [](const QuestStatusNotify& n) {
      return std::string(n.IsRemoved ? "quest-removed:" : "quest-added:") + (n.Quest ? n.Quest->Quest.value_or("") : "none");
    });
    On(sender.QuestProgressNotifyNotify, [](const QuestProgressNotify& n) {
      return "progress:" + n.Quest.value_or("") + "/" + std::to_string(n.ItemIndex) + "=" + std::to_string(n.Progress) +
             (n.Completed ? "/done" : "");
    });
    // Lists the shop entries with their purchase counts, an "x" between key and count: "Boxx1" is
    // the entry Box bought once. A purchase thus also shows that the other entries kept their
    // counts.
    On(sender.SiteItemNotifyNotify, [](const SiteItemNotify& n) {
      std::string s = "site:" + (n.Site ? n.Site->Site.value_or("") : "none");
      if (n.Site)
        for (const auto& e : n.Site->ShopItems) s += "/" + e->Key.value_or("") + "x" + std::to_string(e->BuyTimes);
      return s;
    });
    On(sender.DailyTaskNotifyNotify, [](const DailyTaskNotify& n) {
      return "task:" + std::to_string(n.Index) + (n.Item && n.Item->IsClaimed ? "/claimed" : "");
    });
    On(sender.DailyTaskClearNotifyNotify, [](const DailyTaskClearNotify&) { return std::string("tasks-cleared"); });
    On(sender.MailStateNotifyNotify, [](const MailStateNotify& n) {
      return "mail:" + std::to_string(n.Index) + (n.MailChecked ? "/checked" : "") + (n.RewardClaimed ? "/claimed" : "");
    });
    // The plain track's claimed level comes first and the extra track's second: "season:1/0" after
    // a plain claim of level 1, "season:0/1" after an extra one.
    On(sender.SeasonDataNotifyNotify, [](const SeasonDataNotify& n) {
      return "season:" + (n.Data ? std::to_string(n.Data->ClaimedLevel) + "/" + std::to_string(n.Data->ClaimedLevelEx)
                                 : std::string("none"));
    });
    // Shows the challenge points and, when set, that the challenge reward can be claimed. A player
    // who has just joined or founded a guild reads as "guild:0".
    On(sender.PlayerGuildDataNotifyNotify, [](const PlayerGuildDataNotify& n) {
      return "guild:" + (n.Data ? std::to_string(n.Data->ChallengePoint) + (n.Data->ChallengeClaimable ? "/claimable" : "")
                                : std::string("none"));
    });
    On(sender.ProfessionUnlockNotifyNotify, [](const ProfessionUnlockNotify& n) {
      return "profession:" + std::to_string(static_cast<int>(n.Profession));
    });
    // Counts the unlocked professions and abilities without naming them. Claiming Q_Main gives
    // "2p1a": Warrior joins the one profession held before, and DishLength is the first ability.
    // The names themselves are checked on the save.
    On(sender.CharacterAbilityNotifyNotify, [](const CharacterAbilityNotify& n) {
      return "abilities:" + (n.Ability ? std::to_string(n.Ability->Professions.size()) + "p" +
                                             std::to_string(n.Ability->Abilities.size()) + "a"
                                       : std::string("none"));
    });
    On(sender.GuildDataNotifyNotify, [](const GuildDataNotify& n) {
      return "guild-record:" + (n.Guild ? n.Guild->Id.value_or("") : std::string("none"));
    });
    On(sender.AverageDefendTowerCountNotifyNotify, [](const AverageDefendTowerCountNotify& n) {
      return "towers:" + std::to_string(n.Average) + "/" + std::to_string(n.Min) + "-" + std::to_string(n.Max);
    });
    // The slot's index, then its level, or "/empty" when the notification carries no item, as
    // after a won adventure.
    On(sender.SoloAdventureNotifyNotify, [](const SoloAdventureNotify& n) {
      return "solo:" + std::to_string(n.Index) + (n.Item ? "=" + n.Item->Level.value_or("") : "/empty");
    });
  }

  // A bare request of any type on `channel`: "ok" or the error's status.
  std::string Bare(const Boxed& request, std::int32_t channel) {
    auto done = std::make_shared<std::optional<std::string>>();
    client->Send(request, Default, channel)
        ->OnResult([done](const Boxed&) { *done = "ok"; })
        .OnError([done](const std::shared_ptr<Vessa::ErrorResult>& e) {
          *done = e ? e->StatusCode.value_or("null") : "null";
        });
    EXPECT_TRUE(Pump([&] { return done->has_value(); })) << "no answer";
    return done->value_or("no answer");
  }
  // Waits for the answer and turns it into one text to compare: the error status for a refusal,
  // "ok" for a success, and "ok " plus the rendered result when a renderer is given. A renderer
  // that returns nothing still leaves the space, so a search without a match reads as "ok ".
  template <class T>
  std::string Sent(const std::shared_ptr<IFuture<T>>& future, std::function<std::string(const T&)> answer = nullptr) {
    const auto o = Await(future);
    if (!o->Status.empty()) return o->Status;
    return answer && o->Result ? "ok " + answer(*o->Result) : "ok";
  }

  std::shared_ptr<LongTermTcpNetworkClient> client;
  ProtocolSender sender;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  // Filled by the handlers for as long as they are subscribed, across all requests of a test; the
  // case loop clears it before each request.
  std::vector<std::string> pushes;
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles;
};

// Writes a reward as amounts of gold, diamonds and rings followed by the number of card and item
// entries. The last two count entries, not pieces: two Clover cards are one entry, so Q_Main's
// reward is "50g0d0r1c0i".
std::string ProgressRewardText(const std::shared_ptr<Model::RewardInfo>& r) {
  return r ? std::to_string(r->Gold) + "g" + std::to_string(r->Diamond) + "d" + std::to_string(r->Ring) + "r" +
                 std::to_string(r->Cards.size()) + "c" + std::to_string(r->InventoryItems.size()) + "i"
           : "none";
}

// Returns the first held quest with that key, or null when the player has none; empty entries are
// passed over. The pointer leads into the save given, so it is good only while that save lives.
const PlayerQuest* ProgressFindQuest(const Model::GameData& save, const char* key) {
  for (const auto& q : save.Quests)
    if (q && q->Quest == key) return q.get();
  return nullptr;
}

// The same lookup for a pet: the first match or null. Some checks read the result at once because
// the pet is part of what they expect, while the one for Pet_9 tests it for null first as the pet
// is new to the save.
const Model::PlayerPetItem* ProgressFindPet(const Model::GameData& save, const char* key) {
  for (const auto& p : save.Pets)
    if (p && p->Pet == key) return p.get();
  return nullptr;
}

// Runs one table of requests over a single login. Each case gets a fresh save, but what the server
// keeps outside the save lasts from case to case: the guild created, the defence, the supplies to
// the card request and the served guild's members. Some cases therefore depend on the ones before
// them and cannot be moved freely.
TEST_F(GameProgressRequests, EachRequestChangesTheSaveAsItNamesAndEachRefusalChangesNothing) {
  // Sends all the steps in one request, as {quest, item index, increment}. This lets a case mix
  // steps that apply with steps that are passed over and see that the batch as a whole still
  // answers "ok".
  auto modify = [&](std::vector<std::tuple<const char*, std::int32_t, std::int32_t>> items) {
    auto r = std::make_shared<ModifyQuestProgress>();
    for (const auto& [quest, index, add] : items) {
      auto item = std::make_shared<ModifyQuestProgressItem>();
      item->Quest = quest;
      item->ItemIndex = index;
      item->ValueIncrement = add;
      r->Items.push_back(item);
    }
    return Sent(sender.SendModifyQuestProgress(r, Default, 5));
  };
  auto claimQuest = [&](const char* key, bool ads = false) {
    auto r = std::make_shared<ClaimQuestReward>();
    r->Quest = key;
    r->Ads = ads;
    return Sent<ClaimQuestRewardResult>(sender.SendClaimQuestReward(r, Default, 1),
                                        [](const auto& a) { return ProgressRewardText(a.Rewards); });
  };
  auto buyQuest = [&](const char* key) {
    auto r = std::make_shared<BuyTimeLimitedQuest>();
    r->Quest = key;
    return Sent(sender.SendBuyTimeLimitedQuest(r, Default, 2));
  };
  auto questSeen = [&](const char* key) {
    auto r = std::make_shared<UpdateQuestIsNew>();
    r->Quest = key;
    r->IsNew = false;
    return Sent(sender.SendUpdateQuestIsNew(r, Default, 2));
  };
  // Takes the type as a number and casts it, so a case can send 9, which is refused, as well as 2,
  // which is the Site position.
  auto ship = [&](std::int32_t type, Vessa::NullableString key) {
    auto r = std::make_shared<UpdateShipPosition>();
    r->Type = static_cast<QuestModel::ShipPositionTypes>(type);
    r->Key = std::move(key);
    return Sent(sender.SendUpdateShipPosition(r, Default, 2));
  };
  auto buySite = [&](const char* site, const char* key) {
    auto r = std::make_shared<BuySiteShopItem>();
    r->Site = site;
    r->Key = key;
    return Sent<BuySiteShopItemResult>(sender.SendBuySiteShopItem(r, Default, 1),
                                       [](const auto& a) { return ProgressRewardText(a.Rewards); });
  };
  auto claimTask = [&](std::int32_t index) {
    auto r = std::make_shared<ClaimDailyTaskReward>();
    r->Index = index;
    return Sent<ClaimDailyTaskRewardResult>(sender.SendClaimDailyTaskReward(r, Default, 1),
                                            [](const auto& a) { return ProgressRewardText(a.Rewards); });
  };
  // Adds the index of the next sign-in to the reward, so the answer shows both what was paid and
  // that the sequence moved on by one.
  auto sign = [&](std::int32_t index) {
    auto r = std::make_shared<ClaimDailySignReward>();
    r->Index = index;
    return Sent<ClaimDailySignRewardResult>(sender.SendClaimDailySignReward(r, Default, 1), [](const auto& a) {
      return ProgressRewardText(a.Rewards) + " next " + std::to_string(a.NewIndex);
    });
  };
  // A reset asked for on the same day is not an error: the request succeeds and says that nothing
  // moved. The answer therefore tells "ok moved" from "ok kept".
  auto resetDay = [&] {
    return Sent<DailyResetTimeResult>(sender.SendDailyResetTime(std::make_shared<DailyResetTime>(), Default, 2),
                                      [](const auto& a) { return std::string(a.Success ? "moved" : "kept"); });
  };
  auto readMail = [&] { return Sent(sender.SendReadMail(std::make_shared<ReadMail>(), Default, 1)); };
  auto claimMail = [&](std::int32_t index) {
    auto r = std::make_shared<ClaimMailReward>();
    r->Index = index;
    return Sent<ClaimMailRewardResult>(sender.SendClaimMailReward(r, Default, 1),
                                       [](const auto& a) { return ProgressRewardText(a.Rewards); });
  };
  // The extra flag chooses the track. For the same level the two pay different rewards and move
  // different claimed levels.
  auto season = [&](std::int32_t level, bool extra) {
    auto r = std::make_shared<ClaimSeasonLevelReward>();
    r->Level = level;
    r->ItemEx = extra;
    return Sent<ClaimSeasonLevelRewardResult>(sender.SendClaimSeasonLevelReward(r, Default, 1),
                                              [](const auto& a) { return ProgressRewardText(a.Reward); });
  };
  // The answer gives the vitality really taken, not the price: "ok 2v" when paid in full, but "ok
  // 1v" when the player had 1 and a diamond covered the rest.
  auto startSolo = [&](std::int32_t index, bool diamonds) {
    auto r = std::make_shared<StartSoloAdventure>();
    r->Index = index;
    r->ConsumeDiamond = diamonds;
    return Sent<StartSoloAdventureResult>(sender.SendStartSoloAdventure(r, Default, 1),
                                          [](const auto& a) { return std::to_string(a.VitalityConsumed) + "v"; });
  };
  auto blackIron = [&](bool diamonds) {
    auto r = std::make_shared<StartBlackIronActivity>();
    r->ConsumeDiamond = diamonds;
    return Sent<StartBlackIronActivityResult>(sender.SendStartBlackIronActivity(r, Default, 1), [](const auto& a) {
      return std::to_string(a.VitalityConsumed) + "v " + a.LevelKey.value_or("");
    });
  };
  // The guild the account creates below, and an edit of it read back.
  const std::string founded = "guild-p" + std::to_string(account->PlayerId) + "-1";
  // SetSave replaces the player's save before each case, so the membership gained when the guild
  // was created is gone by then. This puts the player back as captain of that guild, whose own
  // record the server still holds.
  auto founder = [founded](Model::GameData& s) {
    s.Guild->GuildId = founded;
    s.Guild->GuildTitle = GuildModel::GuildMemberTitle::Captain;
  };
  // Sends the edit and then reads the guild back, joining the two answers without a gap: "okok
  // Fresh bread/2/Flag/Ladle/1" is an accepted edit followed by the data, ending in the member
  // count. After a refused edit the second half shows the values that the earlier accepted edit
  // left.
  auto editFounded = [&](const char* flag) {
    auto r = std::make_shared<EditGuild>();
    r->Description = "Fresh bread";
    r->MinRankIndex = 2;
    r->FlagKey = flag;
    const auto answer = Sent(sender.SendEditGuild(r, Default, 1));
    auto q = std::make_shared<GetGuildData>();
    q->GuildId = founded;
    return answer + Sent<GetGuildDataResult>(sender.SendGetGuildData(q, Default, 1), [](const auto& a) {
             return a.Guild->Description.value_or("") + "/" + std::to_string(a.Guild->MinRankIndex) + "/" +
                    a.Guild->IconKey.value_or("none") + "/" + std::to_string(a.Guild->Members.size());
           });
  };
  auto membersOf = [&](const char* id) {
    auto q = std::make_shared<GetGuildData>();
    q->GuildId = id;
    return Sent<GetGuildDataResult>(sender.SendGetGuildData(q, Default, 1),
                                    [](const auto& a) { return std::to_string(a.Guild->Members.size()); });
  };
  // Adds the guild's member count as read after the request, so the answer shows the guild's
  // record as well as the outcome. Joining the served guild of 3 reads "ok ok 4"; joining it again
  // stays at 4, as the player is not counted twice.
  auto join = [&](const char* id) {
    auto r = std::make_shared<JoinGuild>();
    r->GuildId = id;
    const auto answer = Sent(sender.SendJoinGuild(r, Default, 1));
    return answer + " " + membersOf(id);
  };
  // The count read afterwards is that of the served guild, which is the one the base save's player
  // leaves.
  auto leave = [&] {
    const auto answer = Sent(sender.SendExitGuild(std::make_shared<ExitGuild>(), Default, 1));
    return answer + " " + membersOf("guild-loopback");
  };
  // Renders the experience gained, the request's supplied total and the player's supplies so far.
  // With 3 cards held and 2 of 6 supplied before, all 3 are taken and the answer is "0x 5 1".
  auto supply = [&](const char* id) {
    auto r = std::make_shared<GuildSupplyCard>();
    r->CardRequestId = id;
    return Sent<GuildSupplyCardResult>(sender.SendGuildSupplyCard(r, Default, 1), [](const auto& a) {
      return std::to_string(a.Experience) + "x " + std::to_string(a.CardNumSupply) + " " +
             std::to_string(a.GuildCardSupplyTimes);
    });
  };
  // The samples' board asks for 6 Tide cards, 2 supplied already.
  auto tides = [](std::int32_t cards) {
    // Returns a change to a save and not a changed save, so it can stand as a case's Before on its
    // own or be called inside another one, as the case outside a guild does.
    return [cards](Model::GameData& s) {
      auto tide = std::make_shared<Model::PlayerPetItem>();
      tide->Pet = "Tide";
      tide->Level = 1;
      tide->CardNum = cards;
      s.Pets.push_back(tide);
    };
  };
  auto siteChest = [&](const char* site, CurrencyTypes currency) {
    auto r = std::make_shared<OpenSiteChest>();
    r->Site = site;
    r->Currency = currency;
    return Sent<OpenSiteChestResult>(sender.SendOpenSiteChest(r, Default, 1),
                                     [](const auto& a) { return ProgressRewardText(a.Rewards); });
  };
  // Opens the activity for the player. Without this entry a start is refused with SystemNotOpen,
  // whatever vitality is left.
  auto ironOpen = [](Model::GameData& s) { s.OpenedGameSystem.push_back(Model::GameSystemEnum::BlackIronActivity); };
  // Sends a defence with a stated tower count and a separate number of board pieces. The pieces
  // are blank records, as the cases are about how many there are: 400 is not passed by 3 pieces,
  // but is by 401. The two numbers need not agree, since 30 towers with 3 pieces are accepted.
  auto defend = [&](const char* level, std::int32_t towers, std::size_t pieces) {
    auto r = std::make_shared<SetupDefenseTower>();
    r->Defense = std::make_shared<Model::PlayerDefenseInfo>();
    r->Defense->Level = level;
    r->Defense->TowerCount = towers;
    for (std::size_t i = 0; i < pieces; ++i) r->Defense->Towers.push_back(std::make_shared<Model::PlayerDefenseTowerItem>());
    const auto answer = Sent(sender.SendSetupDefenseTower(r, Default, 1));
    // Read from the server and not from the save, so it outlives the SetSave between cases. That
    // is why the refused defences answer "kept 30": the accepted one of 30 towers ran before them.
    const auto kept = game->DefenseOf(account->PlayerId);
    return answer + (kept ? " kept " + std::to_string(kept->TowerCount) : "");
  };
  // The level sent is compared with the one in the slot. A win answers one star, pays and empties
  // the slot; a loss answers none and leaves the save as it was.
  auto finishSolo = [&](std::int32_t index, const char* level, bool won) {
    auto r = std::make_shared<FinishSoloAdventure>();
    r->Index = index;
    r->Info = std::make_shared<Model::FinishLevelInfo>();
    r->Info->LevelKey = level;
    r->Info->TargetCleared = won;
    return Sent<FinishSoloAdventureResult>(sender.SendFinishSoloAdventure(r, Default, 1),
                                           [](const auto& a) { return std::to_string(a.Star) + "*"; });
  };
  auto island = [&](const char* id) {
    auto r = std::make_shared<ClaimResIsland>();
    r->Id = id;
    return Sent(sender.SendClaimResIsland(r, Default, 1));
  };
  // Renders a list of guilds as "[name members]" in the order received. The recommendation and the
  // search share it because both answer with the same result type.
  auto guilds = [](const GetRecommendedGuildsResult& a) {
    std::string names;
    for (const auto& g : a.Guilds) names += "[" + g->Name.value_or("") + " " + std::to_string(g->MemberCount) + "]";
    return names;
  };
  auto recommended = [&] {
    return Sent<GetRecommendedGuildsResult>(
        sender.SendGetRecommendedGuilds(std::make_shared<GetRecommendedGuilds>(), Default, 1), guilds);
  };
  auto search = [&](const char* keyword) {
    auto r = std::make_shared<SearchGuild>();
    r->Keyword = keyword;
    return Sent<GetRecommendedGuildsResult>(sender.SendSearchGuild(r, Default, 1), guilds);
  };
  auto guildData = [&](const char* id) {
    auto r = std::make_shared<GetGuildData>();
    r->GuildId = id;
    return Sent<GetGuildDataResult>(sender.SendGetGuildData(r, Default, 1), [](const auto& a) {
      return a.Guild ? a.Guild->Id.value_or("") : std::string("none");
    });
  };
  // Leaves the flag unset unless one is given, so a guild can be created without naming a flag.
  // The answer is two digits, for a port that is not zero and a GuildMD5 that is not empty: "11"
  // says both were given, whatever their values.
  auto create = [&](const char* name, const char* flag = nullptr) {
    auto r = std::make_shared<CreateGuild>();
    r->Name = name;
    r->Description = "";
    if (flag) r->FlagKey = flag;
    return Sent<GuildLocationResult>(sender.SendCreateGuild(r, Default, 1), [](const GuildLocationResult& l) {
      return std::to_string(l.GuildPort != 0) + std::to_string(!Vessa::IsNullOrEmpty(l.GuildMD5));
    });
  };
  // Renders how many requests the player has made today and adds " no id" if the answer carries no
  // request id, so a plain "ok 1" also proves that an id came back.
  auto requestCard = [&](const char* card) {
    auto r = std::make_shared<GuildRequestCard>();
    r->Card = card;
    return Sent<GuildRequestCardResult>(sender.SendGuildRequestCard(r, Default, 1), [](const auto& a) {
      return std::to_string(a.GuildCardRequestTimes) + (Vessa::IsNullOrEmpty(a.CardRequestId) ? " no id" : "");
    });
  };
  // Takes the track as a number so that a value outside the enum can be sent: 0 is a real track
  // and 7 is refused as invalid.
  auto weekly = [&](std::int32_t track) {
    auto r = std::make_shared<ClaimGuildWeeklyReward>();
    r->RewardType = static_cast<GuildModel::PlayerGuildRewardTypes>(track);
    return Sent<ClaimGuildWeeklyRewardResult>(sender.SendClaimGuildWeeklyReward(r, Default, 1),
                                              [](const auto& a) { return ProgressRewardText(a.Reward); });
  };
  auto kick = [&] {
    auto r = std::make_shared<KickGuildMember>();
    r->MemberId = 7;
    return Sent(sender.SendKickGuildMember(r, Default, 1));
  };
  auto noGuild = [](Model::GameData& s) { s.Guild = nullptr; };
  using Save = Model::GameData;
  using Tweak = std::function<void(Save&)>;

  // One request with all that it must bring about. Name labels a failure, and Send runs after the
  // save is in place. Pushes is the complete list in order, so a push too many fails as much as a
  // missing one. An After left null asks for an unchanged save, which also suits requests that
  // answer "ok" and change nothing, such as a step past the quest's items.
  struct Case {
    const char* Name;
    Tweak Before;  // changes the base save (may be empty)
    std::function<std::string()> Send;
    std::string Answer;
    std::vector<std::string> Pushes;
    // What the save after must show; null for a refusal, whose save stays.
    std::function<bool(const Save& before, const Save& after)> After;
  };
  // The order is part of the test where the server remembers. The defence of 30 towers comes
  // before the refusals that still find it, "Bakers" is created before its name is refused and its
  // guild edited, and the first card supply comes before the one turned away as a second.
  const Case cases[] = {
      // Quest progress: capped at the item's maximum, applied whole or not at all.
      {"progress on an open item, past its maximum", nullptr, [&] { return modify({{"Q_Main", 1, 1}, {"Q_Main", 1, 4}}); },
       "ok", {"progress:Q_Main/1=1/done"},
       [](const Save&, const Save& a) {
         // The first step takes the item from 0 to its maximum of 1, and the second, of 4, finds
         // nothing left to add. That is why two steps in the request lead to one push.
         const auto& p = *ProgressFindQuest(a, "Q_Main")->Progress[1];
         return p.Progress == 1 && p.Completed;
       }},
      // A refused batch would come back for ever: the items the server
      // cannot apply are passed over, the others applied.
      {"a batch with an item of a quest the player lacks", nullptr,
       [&] { return modify({{"Q_Next", 0, 1}, {"Q_Main", 1, 1}, {"Q_Unknown", 0, 1}}); }, "ok",
       {"progress:Q_Main/1=1/done"},
       [](const Save& b, const Save& a) {
         // The step for Q_Main is applied although it stands between two that are not. The equal
         // list size shows that naming a quest the player lacks does not add it.
         return a.Quests.size() == b.Quests.size() && ProgressFindQuest(a, "Q_Main")->Progress[1]->Progress == 1 &&
                !ProgressFindQuest(a, "Q_Next");
       }},
      {"an item index past the quest's items", nullptr, [&] { return modify({{"Q_Main", 2, 1}, {"Q_Main", -1, 1}}); },
       "ok", {}, nullptr},
      {"a hostile step", nullptr, [&] { return modify({{"Q_Main", 1, -5}, {"Q_Main", 1, 0}}); }, "ok", {}, nullptr},
      {"a huge step stops at the maximum", nullptr, [&] { return modify({{"Q_Main", 1, 2147483647}}); }, "ok",
       {"progress:Q_Main/1=1/done"},
       [](const Save&, const Save& a) { return ProgressFindQuest(a, "Q_Main")->Progress[1]->Progress == 1; }},
      {"a step of an out-of-time quest", nullptr, [&] { return modify({{"Q_Timed", 0, 1}}); }, "ok", {}, nullptr},
      // A claim pays the reward, removes the quest and adds the next one.
      {"a completed quest claimed",
       [](Save& s) { s.Quests[0]->Progress[1]->Completed = true; }, [&] { return claimQuest("Q_Main"); },
       "ok 50g0d0r1c0i",
       {"currency:3=150/50", "pet:Clover=2", "profession:2", "abilities:2p1a", "quest-removed:Q_Main",
        "quest-added:Q_Next"},
       [](const Save&, const Save& a) {
         const auto* next = ProgressFindQuest(a, "Q_Next");
         const auto& unlocked = a.CharacterAbility->Professions;
         // Gold goes from 100 to 150. Q_Next arrives marked new with one progress item, matching
         // its rule record, while Q_Gone adds nothing. Warrior is counted because the quest lists
         // it twice and it must be unlocked once.
         return a.Gold == 150 && ProgressFindPet(a, "Clover")->CardNum == 2 && !ProgressFindQuest(a, "Q_Main") && next &&
                next->IsNew && next->Progress.size() == 1 && !ProgressFindQuest(a, "Q_Gone") &&
                std::count(unlocked.begin(), unlocked.end(), Model::CardProfession::Warrior) == 1 &&
                a.CharacterAbility->Abilities == std::vector<Model::CharacterAbilities>{Model::CharacterAbilities::DishLength};
       }},
      {"a quest claimed after its advert: its reward times its rate, rounded down",
       [](Save& s) { s.Quests[0]->Progress[1]->Completed = true; }, [&] { return claimQuest("Q_Main", true); },
       "ok 75g0d0r1c0i",
       {"currency:3=175/75", "pet:Clover=3", "profession:2", "abilities:2p1a", "quest-removed:Q_Main",
        "quest-added:Q_Next"},
       [](const Save&, const Save& a) { return a.Gold == 175 && ProgressFindPet(a, "Clover")->CardNum == 3; }},
      {"a quest claimed whose unlocks the player has",
       [](Save& s) {
         // Sets the done mark alone and leaves the count at 0. The claim still succeeds, so what
         // it goes by is the mark on each item and not the count.
         s.Quests[0]->Progress[1]->Completed = true;
         // With both unlocks held already the claim still pays and moves on to Q_Next, but sends
         // no profession or ability push, and neither list grows.
         s.CharacterAbility->Professions.push_back(Model::CardProfession::Warrior);
         s.CharacterAbility->Abilities.push_back(Model::CharacterAbilities::DishLength);
       },
       [&] { return claimQuest("Q_Main"); }, "ok 50g0d0r1c0i",
       {"currency:3=150/50", "pet:Clover=2", "quest-removed:Q_Main", "quest-added:Q_Next"},
       [](const Save& b, const Save& a) {
         return a.CharacterAbility->Professions == b.CharacterAbility->Professions &&
                a.CharacterAbility->Abilities == b.CharacterAbility->Abilities;
       }},
      {"a quest still open", nullptr, [&] { return claimQuest("Q_Main"); }, "ConditionInvalid", {}, nullptr},
      {"a quest out of time", nullptr, [&] { return claimQuest("Q_Timed"); }, "OutOfTime", {}, nullptr},
      {"a quest the player lacks", nullptr, [&] { return claimQuest("Q_Next"); }, "DataNotFound", {}, nullptr},
      // Offers.
      {"an offered quest bought", nullptr, [&] { return buyQuest("Q_Offer"); }, "ok",
       {"currency:4=6/-4", "quest-added:Q_Offer"},
       [&](const Save&, const Save& a) {
         const auto* q = ProgressFindQuest(a, "Q_Offer");
         // The 10 diamonds less the price of 4 leave 6, the end lies one day after the start as
         // the rule's limit says, and the bought offer has left the list of two.
         return a.Diamond == 6 && q && q->EndTime == q->StartTime.AddDays(1) && a.DailyQuestsOffer.size() == 1;
       }},
      {"an offer too dear", nullptr, [&] { return buyQuest("Q_Dear"); }, "NotEnoughDiamond", {}, nullptr},
      {"a quest not offered", nullptr, [&] { return buyQuest("Q_Next"); }, "DataNotFound", {}, nullptr},
      {"a quest seen", [](Save& s) { s.Quests[0]->IsNew = true; }, [&] { return questSeen("Q_Main"); }, "ok", {},
       [](const Save&, const Save& a) { return !ProgressFindQuest(a, "Q_Main")->IsNew; }},
      {"a quest the player lacks seen", nullptr, [&] { return questSeen("Q_Next"); }, "DataNotFound", {}, nullptr},
      // The ship.
      {"the ship at an open site", nullptr, [&] { return ship(2, "Site_A"); }, "ok", {},
       [](const Save&, const Save& a) {
         return a.ShipPosition && a.ShipPosition->Type == QuestModel::ShipPositionTypes::Site &&
                a.ShipPosition->Key == "Site_A";
       }},
      {"the ship at a site never opened", nullptr, [&] { return ship(2, "Site_B"); }, "DataNotFound", {}, nullptr},
      {"a hostile ship position", nullptr, [&] { return ship(9, "Site_A"); }, "RequestIsInvalid", {}, nullptr},
      // A site's shop.
      {"a site shop entry bought", nullptr, [&] { return buySite("Site_A", "Box"); }, "ok 0g0d3r0c0i",
       {"currency:3=60/-40", "currency:6=3/3", "site:Site_A/Boxx1/Dearx0/Gatex0"},
       [](const Save&, const Save& a) { return a.Gold == 60 && a.Ring == 3 && a.Sites[0]->ShopItems[0]->BuyTimes == 1; }},
      {"an entry paid in items held in two entries",
       [](Save& s) { s.InventoryItems.push_back(CloneRecord(s.InventoryItems[0])); },
       [&] { return buySite("Site_A", "Gate"); }, "ok 0g0d3r0c0i",
       {"item:SeasonKey=0/-1", "item:SeasonKey=0/-1", "currency:6=3/3", "site:Site_A/Boxx0/Dearx0/Gatex1"},
       [](const Save&, const Save& a) {
         // One key is taken from each of the two entries, each with its own push. The emptied
         // entries stay in the list with a count of 0, and the gold is untouched because Gate's
         // price is 0.
         return a.InventoryItems[0]->Count == 0 && a.InventoryItems[1]->Count == 0 && a.Gold == 100;
       }},
      {"an entry short of items", nullptr, [&] { return buySite("Site_A", "Gate"); }, "NotEnoughMagicItem", {}, nullptr},
      {"an entry at its limit", [](Save& s) { s.Sites[0]->ShopItems[0]->BuyTimes = 1; },
       [&] { return buySite("Site_A", "Box"); }, "TimesLimitExceeded", {}, nullptr},
      {"an entry too dear", nullptr, [&] { return buySite("Site_A", "Dear"); }, "NotEnoughDiamond", {}, nullptr},
      {"an entry of no site", nullptr, [&] { return buySite("Site_B", "Box"); }, "DataNotFound", {}, nullptr},
      // Daily tasks.
      {"a finished task claimed", nullptr, [&] { return claimTask(0); }, "ok 0g0d7r0c0i",
       {"currency:6=7/7", "task:0/claimed"},
       [](const Save&, const Save& a) { return a.Ring == 7 && a.DailyTaskSlots[0]->IsClaimed; }},
      {"a task not finished", nullptr, [&] { return claimTask(1); }, "ConditionInvalid", {}, nullptr},
      {"a task claimed twice", nullptr, [&] { return claimTask(2); }, "RewardAlreadyClaimed", {}, nullptr},
      {"a task index past the slots", nullptr, [&] { return claimTask(3); }, "RequestIsInvalid", {}, nullptr},
      {"a hostile task index", nullptr, [&] { return claimTask(-2147483647 - 1); }, "RequestIsInvalid", {}, nullptr},
      // The day's reset.
      {"a new day",
       [&](Save& s) {
         // Puts the last reset a full day back so that the server's clock is on a later day. The
         // spent card requests are set as well, to show that the reset clears them.
         s.DailyResetTime = ServerNow().AddDays(-1);
         s.GuildCardRequestTimes = 2;
       },
       resetDay, "ok moved", {"tasks-cleared", "task:0"},
       [&](const Save&, const Save& a) {
         // The three old slots are replaced by one, dealt from the list of task keys; the task map
         // names the same task twice and would give two. The reset time is stored as the start of
         // the day, not as the moment of the request.
         return a.DailyTaskSlots.size() == 1 && a.DailyTaskSlots[0]->DailyTask == "DT_Cook" &&
                a.DailyTaskSlots[0]->Value == 0 && !a.DailyTaskSlots[0]->IsClaimed &&
                a.DailyResetTime == ServerNow().Date() && a.GuildCardRequestTimes == 0;
       }},
      {"the same day again", [&](Save& s) { s.DailyResetTime = ServerNow().AddHours(-1); }, resetDay, "ok kept", {},
       nullptr},
      // The daily sign-in.
      {"the day's sign-in", nullptr, [&] { return sign(0); }, "ok 15g0d0r0c0i next 1", {"currency:3=115/15"},
       [&](const Save&, const Save& a) {
         // Unlike the daily reset, the sign-in stores the full time of the request. The next case
         // sets it one hour back and is refused as a second sign-in of the day.
         return a.Gold == 115 && a.DailySignRewardIndex == 1 && a.LastDailySignTime == ServerNow();
       }},
      {"a second sign-in the same day", [&](Save& s) { s.LastDailySignTime = ServerNow().AddHours(-1); },
       [&] { return sign(0); }, "TimesLimitExceededDaily", {}, nullptr},
      {"a sign-in out of order", nullptr, [&] { return sign(1); }, "RequestIsInvalid", {}, nullptr},
      // Mail.
      {"mail read", nullptr, readMail, "ok", {}, [](const Save&, const Save& a) { return !a.NewMailFlag; }},
      {"a mail's reward claimed", nullptr, [&] { return claimMail(0); }, "ok 20g1d0r0c0i",
       {"currency:3=120/20", "currency:4=11/1", "mail:0/checked/claimed"},
       [](const Save&, const Save& a) {
         // Claiming also marks the mail as checked, without it having been read first, which is
         // why its push shows both marks.
         return a.Gold == 120 && a.Diamond == 11 && a.Mails[0]->RewardClaimed && a.Mails[0]->MailChecked;
       }},
      {"a claimed mail again", nullptr, [&] { return claimMail(1); }, "RewardAlreadyClaimed", {}, nullptr},
      {"a mail without a reward", nullptr, [&] { return claimMail(2); }, "RewardNotFound", {}, nullptr},
      {"a mail index past the list", nullptr, [&] { return claimMail(3); }, "MailNotFound", {}, nullptr},
      // The season.
      {"a season level's reward", nullptr, [&] { return season(1, false); }, "ok 30g0d0r0c0i",
       {"currency:3=130/30", "season:1/0"},
       [](const Save&, const Save& a) { return a.Gold == 130 && a.SeasonData->ClaimedLevel == 1; }},
      {"a season level's extra reward", nullptr, [&] { return season(1, true); }, "ok 0g0d0r1c0i",
       {"pet:Pet_9=3", "season:0/1"},
       [](const Save& b, const Save& a) {
         // The player had no record of this pet, so the cards bring a new one: level 1, marked
         // new, with the 3 cards on it. The pet list is one longer than before.
         const auto* card = ProgressFindPet(a, "Pet_9");
         return a.Pets.size() == b.Pets.size() + 1 && card && card->CardNum == 3 && card->Level == 1 && card->IsNew &&
                a.SeasonData->ClaimedLevelEx == 1 && a.SeasonData->ClaimedLevel == 0;
       }},
      {"a season level's items", [](Save& s) {
         // A claim needs the level to be reached and the one before it to be claimed: here level 2
         // is reached and level 1 claimed. The 2 keys are added to the held entry of 1, giving 3
         // in the same entry and not a second one.
         s.SeasonData->Level = 2;
         s.SeasonData->ClaimedLevel = 1;
       },
       [&] { return season(2, false); }, "ok 0g0d0r0c1i", {"item:SeasonKey=3/2", "season:2/0"},
       [](const Save&, const Save& a) { return a.InventoryItems.size() == 1 && a.InventoryItems[0]->Count == 3; }},
      {"a season level claimed out of order", [](Save& s) { s.SeasonData->Level = 2; },
       [&] { return season(2, false); }, "ConditionInvalid", {}, nullptr},
      {"a season level not reached", [](Save& s) { s.SeasonData->ClaimedLevel = 1; },
       [&] { return season(2, false); }, "ConditionInvalid", {}, nullptr},
      {"a season level claimed again", [](Save& s) { s.SeasonData->ClaimedLevel = 1; },
       [&] { return season(1, false); }, "RewardAlreadyClaimed", {}, nullptr},
      {"a season level past the table", nullptr, [&] { return season(3, false); }, "RequestIsInvalid", {}, nullptr},
      {"a season record of another season", [](Save& s) { s.SeasonData->SeasonId = "S0"; },
       [&] { return season(1, false); }, "DataNotFound", {}, nullptr},
      // Solo adventures.
      {"a solo adventure started", nullptr, [&] { return startSolo(0, false); }, "ok 2v", {"currency:2=3/-2"},
       [](const Save&, const Save& a) { return a.Vitality == 3; }},
      {"a solo adventure paid in diamonds", [](Save& s) { s.Vitality = 1; }, [&] { return startSolo(0, true); },
       "ok 1v", {"currency:2=0/-1", "currency:4=9/-1"},
       [](const Save&, const Save& a) { return a.Vitality == 0 && a.Diamond == 9; }},
      {"a solo adventure without vitality", [](Save& s) { s.Vitality = 1; }, [&] { return startSolo(0, false); },
       "NotEnoughVitality", {}, nullptr},
      {"an empty solo slot", nullptr, [&] { return startSolo(1, false); }, "RequestIsInvalid", {}, nullptr},
      // A site's banking chest: the balance reaches the site's amount.
      {"a banking chest opened with gold", nullptr, [&] { return siteChest("Site_A", CurrencyTypes::Gold); },
       "ok 0g0d0r1c0i", {"currency:3=60/-40", "pet:Clover=1"},
       [](const Save&, const Save& a) { return a.Gold == 60 && ProgressFindPet(a, "Clover")->CardNum == 1; }},
      {"a banking chest of too few rings", nullptr, [&] { return siteChest("Site_A", CurrencyTypes::Ring); },
       "NotEnoughBankingCurrency", {}, nullptr},
      {"a banking chest of a currency the site does not bank", nullptr,
       [&] { return siteChest("Site_A", CurrencyTypes::Diamond); }, "RequestIsInvalid", {}, nullptr},
      {"a banking chest of a site not opened", nullptr, [&] { return siteChest("Site_Shut", CurrencyTypes::Gold); },
       "DataNotFound", {}, nullptr},
      {"a banking chest of no site", nullptr, [&] { return siteChest("", CurrencyTypes::Gold); }, "RequestIsInvalid", {},
       nullptr},
      // The black iron activity: its first named level, for the battle's vitality.
      {"the black iron activity started", ironOpen, [&] { return blackIron(false); }, "ok 2v Lv_Iron",
       {"currency:2=3/-2"}, [](const Save&, const Save& a) { return a.Vitality == 3; }},
      {"the black iron activity paid in diamonds", [&](Save& s) { ironOpen(s); s.Vitality = 0; },
       [&] { return blackIron(true); }, "ok 0v Lv_Iron", {"currency:4=8/-2"},
       [](const Save&, const Save& a) { return a.Diamond == 8; }},
      {"the black iron activity without vitality", [&](Save& s) { ironOpen(s); s.Vitality = 1; },
       [&] { return blackIron(false); }, "NotEnoughVitality", {}, nullptr},
      {"the black iron activity not opened", nullptr, [&] { return blackIron(false); }, "SystemNotOpen", {}, nullptr},
      // A defence: kept beside the save, whose tower counts follow it (the
      // protection window reads them); a refused one changes neither.
      {"a defence of 30 towers", nullptr, [&] { return defend("Lv_1", 30, 3); }, "ok kept 30", {"towers:30/30-30"},
       [](const Save&, const Save& a) {
         // A single defence sets the average, the minimum and the maximum alike, so all three
         // become 30.
         return a.AverageDefendTowerCount == 30 && a.DefendTowerMin == 30 && a.DefendTowerMax == 30;
       }},
      {"a defence on a level the rules lack", nullptr, [&] { return defend("Lv_9", 30, 3); }, "LevelNotFound kept 30",
       {}, nullptr},
      {"a defence of too many towers", nullptr, [&] { return defend("Lv_1", 101, 3); }, "RequestIsInvalid kept 30", {},
       nullptr},
      {"a defence of more pieces than a board holds", nullptr, [&] { return defend("Lv_1", 10, 401); },
       "RequestIsInvalid kept 30", {}, nullptr},
      {"a defence of no level", nullptr, [&] { return defend("", 10, 0); }, "RequestIsInvalid kept 30", {}, nullptr},
      {"a defence of fewer towers than the last", [](Save& s) {
         // Starts from a spread of 3 to 7 so that the old values can be told from the new. The
         // defence of 10 replaces all three; merging it with the old range would have left the
         // minimum at 3.
         s.AverageDefendTowerCount = 5;
         s.DefendTowerMin = 3;
         s.DefendTowerMax = 7;
       },
       [&] { return defend("Lv_1", 10, 0); }, "ok kept 10", {"towers:10/10-10"},
       [](const Save&, const Save& a) { return a.DefendTowerMin == 10 && a.DefendTowerMax == 10; }},
      {"a solo adventure won", nullptr, [&] { return finishSolo(0, "Adv_1", true); }, "ok 1*",
       {"currency:3=140/40", "pet:Clover=2", "solo:0/empty"},
       [](const Save&, const Save& a) {
         // The won slot is emptied but the list keeps its length of 2, so the indexes of the other
         // slots do not shift. Both forms of an empty slot are accepted here: no record, or a
         // record without a level.
         const auto& slot = a.SoloAdventureItems[0];
         return a.SoloAdventureItems.size() == 2 && (!slot || Vessa::IsNullOrEmpty(slot->Level)) && a.Gold == 140 &&
                ProgressFindPet(a, "Clover")->CardNum == 2;
       }},
      {"a solo adventure lost keeps its slot", nullptr, [&] { return finishSolo(0, "Adv_1", false); }, "ok 0*", {},
       nullptr},
      {"a solo finish of another level", nullptr, [&] { return finishSolo(0, "Adv_9", true); }, "NotMatch", {}, nullptr},
      // Guild requests the game server answers.
      {"recommended guilds to a member: the others", nullptr, recommended,
       "ok [Spice Brigade 2][Midnight Noodles 3][Dumpling Lords 1][Tofu Tacticians 2]", {}, nullptr},
      {"recommended guilds to a player without a guild", noGuild, recommended,
       "ok [Loopback Cooks 3][Spice Brigade 2][Midnight Noodles 3][Dumpling Lords 1][Tofu Tacticians 2]", {}, nullptr},
      {"recommended guilds to a member of another guild",
       [](Save& s) { s.Guild->GuildId = "guild-sample-4"; }, recommended,
       "ok [Loopback Cooks 3][Spice Brigade 2][Midnight Noodles 3][Tofu Tacticians 2]", {}, nullptr},
      {"a search the player's own guild is left out of", nullptr, [&] { return search("Cooks"); }, "ok ", {}, nullptr},
      {"a guild searched by a part of its name", noGuild, [&] { return search("Cooks"); }, "ok [Loopback Cooks 3]", {},
       nullptr},
      {"guilds sharing a part of their names", nullptr, [&] { return search("o"); },
       "ok [Midnight Noodles 3][Dumpling Lords 1][Tofu Tacticians 2]", {}, nullptr},
      {"a guild searched by its id", nullptr, [&] { return search("guild-sample-2"); }, "ok [Spice Brigade 2]", {},
       nullptr},
      {"a search that finds nothing", nullptr, [&] { return search("Bakers"); }, "ok ", {}, nullptr},
      {"a search without a keyword", nullptr, [&] { return search(""); }, "RequestIsInvalid", {}, nullptr},
      {"the guild's data", nullptr, [&] { return guildData("guild-loopback"); }, "ok guild-loopback", {}, nullptr},
      {"the data of no guild", nullptr, [&] { return guildData("guild-x"); }, "GuildNotFound", {}, nullptr},
      {"a guild created by a member", nullptr, [&] { return create("Bakers"); }, "GuildExist", {}, nullptr},
      {"a guild name too long", noGuild, [&] { return create("Seventeen Cooks 1"); }, "GuildNameLengthInvalid", {}, nullptr},
      {"a guild of a sample guild's name", noGuild, [&] { return create("Spice Brigade"); }, "GuildExist", {},
       nullptr},
      {"a guild of a flag not offered", noGuild, [&] { return create("Bakers", "Flag/Other"); }, "RequestIsInvalid",
       {}, nullptr},
      // The founder is its captain; the answer leads to the guild server.
      {"a guild of a new name", noGuild, [&] { return create("Bakers"); }, "ok 11", {"guild:0", "guild-record:" + founded},
       [](const Save&, const Save& a) {
         return a.Guild && a.Guild->GuildName == "Bakers" && a.Guild->GuildTitle == GuildModel::GuildMemberTitle::Captain;
       }},
      {"a guild of a name created before", noGuild, [&] { return create("Bakers"); }, "GuildExist", {}, nullptr},
      {"the created guild's data", nullptr, [&] { return guildData(founded.c_str()); }, "ok " + founded, {}, nullptr},
      {"the created guild edited by its captain", founder, [&] { return editFounded("Flag/Ladle"); },
       "okok Fresh bread/2/Flag/Ladle/1", {"guild-record:" + founded}, nullptr},
      {"an edit of a flag not offered", founder, [&] { return editFounded("Flag/Other"); },
       "RequestIsInvalidok Fresh bread/2/Flag/Ladle/1", {}, nullptr},
      {"an edit by a member of no served guild", nullptr,
       [&] { return editFounded("Flag/Ladle").substr(0, 13); }, "NotInGuildok ", {}, nullptr},
      {"a card requested from the guild", nullptr, [&] { return requestCard("Clover"); }, "ok 1", {},
       [](const Save&, const Save& a) { return a.GuildCardRequestTimes == 1; }},
      {"a card request past the day's limit", [](Save& s) { s.GuildCardRequestTimes = 2; },
       [&] { return requestCard("Clover"); }, "TimesLimitExceededDaily", {}, nullptr},
      {"a card the player lacks requested", nullptr, [&] { return requestCard("Pet_X"); }, "PetNotFound", {}, nullptr},
      {"a card requested outside a guild", noGuild, [&] { return requestCard("Clover"); }, "NotInGuild", {}, nullptr},
      // Without the chest's pool nothing is drawn: the track stays to be
      // claimed once there is one.
      {"a weekly reward without its chest's pool", [](Save& s) {
         // Points and mark are both set, so the track itself can be claimed. Rules() names no
         // chest pools, which leaves that as the cause of the refusal, and the unchanged save
         // shows that the mark is still up.
         s.Guild->ChallengePoint = 50;
         s.Guild->ChallengeClaimable = true;
       },
       [&] { return weekly(0); }, "RewardNotFound", {}, nullptr},
      {"a weekly reward not claimable", nullptr, [&] { return weekly(0); }, "ConditionInvalid", {}, nullptr},
      {"a hostile weekly track", nullptr, [&] { return weekly(7); }, "RequestIsInvalid", {}, nullptr},
      {"a member kicked from outside a guild", noGuild, kick, "NotInGuild", {}, nullptr},
      // Card supplies to the board's request, checked again on the server.
      {"a supply without spare cards", tides(0), [&] { return supply("CR-sample-1"); }, "CardNumberZero", {},
       nullptr},
      {"a supply to a request the board lacks", tides(3), [&] { return supply("CR-x"); }, "DataNotFound", {},
       nullptr},
      {"a supply of no request", tides(3), [&] { return supply(""); }, "RequestIsInvalid", {}, nullptr},
      {"a supply from outside a guild", [&](Save& s) { tides(3)(s); noGuild(s); },
       [&] { return supply("CR-sample-1"); }, "NotInGuild", {}, nullptr},
      {"a supply of the cards held, fewer than missing", tides(3), [&] { return supply("CR-sample-1"); },
       "ok 0x 5 1", {"pet:Tide=0"},
       [](const Save&, const Save& a) { return ProgressFindPet(a, "Tide")->CardNum == 0 && a.GuildCardSupplyTimes == 1; }},
      {"a second supply by the same player", tides(3), [&] { return supply("CR-sample-1"); }, "NotAllowed", {},
       nullptr},
      // Islands: the server keeps none.
      {"an island claimed", nullptr, [&] { return island("Island_1"); }, "ResourceIslandNotExists", {}, nullptr},
      {"an island of no id", nullptr, [&] { return island(""); }, "RequestIsInvalid", {}, nullptr},
      // The served guild's record takes a joining player in and lets a
      // leaving one go (last: the guild's brief counts its members).
      {"a join of the served guild", noGuild, [&] { return join("guild-loopback"); }, "ok ok 4",
       {"guild:0", "guild-record:guild-loopback"},
       [](const Save&, const Save& a) { return a.Guild && a.Guild->GuildId == "guild-loopback"; }},
      {"a join of it again", nullptr, [&] { return join("guild-loopback"); }, "ok ok 4",
       {"guild:0", "guild-record:guild-loopback"},
       [](const Save&, const Save& a) { return a.Guild && a.Guild->GuildId == "guild-loopback"; }},
      {"an exit of the served guild", nullptr, leave, "ok ok 3", {"guild-record:none"},
       [](const Save&, const Save& a) { return !a.Guild || Vessa::IsNullOrEmpty(a.Guild->GuildId); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built anew for each case; Before then changes this copy alone, and may be empty when the
    // base save serves as it is.
    auto start = BaseSave();
    if (c.Before) c.Before(*start);
    game->SetSave(account->PlayerId, start);
    // Cleared after the save is set and just before the request, so what an earlier case pushed is
    // not counted towards this one.
    pushes.clear();
    // Taken from the server after SetSave, so the comparison starts from what the server holds.
    // The checks need this record to stay as it was during the request: a pet list one longer than
    // before could not be seen if both names led to one record.
    const auto before = game->SaveOf(account->PlayerId);
    // An EXPECT and not an ASSERT, so a failing case is reported under its name and the remaining
    // ones still run.
    EXPECT_EQ(c.Send(), c.Answer);
    // Keeps receiving for a moment after the answer, so that a push which should not have been
    // sent has time to arrive and fail the comparison.
    PumpFor(std::chrono::milliseconds(5));
    EXPECT_EQ(pushes, c.Pushes);
    const auto after = game->SaveOf(account->PlayerId);
    if (c.After) EXPECT_TRUE(c.After(*before, *after));
    else EXPECT_EQ(ProgressSaveBytes(before), ProgressSaveBytes(after)) << "a refusal changes nothing";
  }
}

// The server's rules are its own copy: a caller changing its records after
// handing them over changes no answer.
TEST_F(GameProgressRequests, TheRulesHandedOverAreTheServersOwnCopy) {
  // Kept in a variable, unlike in SetUp, because the test has to change these very records after
  // the server has been given them.
  GameRules rules = Rules();
  game->SetRules(rules);
  // Were the record shared with the server, the claim below would pay 1000 rings instead of 7.
  rules.Progress.DailyTasks["DT_Cook"]->RewardValue = 1000;
  game->SetSave(account->PlayerId, BaseSave());
  auto r = std::make_shared<ClaimDailyTaskReward>();
  r->Index = 0;
  const auto o = Await(sender.SendClaimDailyTaskReward(r, Default, 1));
  ASSERT_TRUE(o->Ok()) << o->Status;
  EXPECT_EQ(o->Result->Rewards->Ring, 7);
  // The balance starts at 0, so 7 in the save shows that the amount paid, and not just the one in
  // the answer, came from the server's copy.
  EXPECT_EQ(game->SaveOf(account->PlayerId)->Ring, 7);
}

// A copy of the rules holds every rule of its source, each record its own:
// the copy constructor and assignment are written out, so a rule added to
// the struct and left out of them would reach a server with no value (the
// daily tasks' keys did: a new day then dealt no task).
TEST(ProgressRulesCopy, ACopyHoldsEveryRuleOfItsSourceInRecordsOfItsOwn) {
  // Needs no server. Each rule is given a value that differs from a default-built struct, so one
  // left out of a copy shows up as empty, null or 1. A rule added to the struct needs a value here
  // and a check below to be covered.
  ProgressRules rules;
  rules.Quests["Q.1"] = std::make_shared<QuestModel::QuestInfo>();
  rules.DailyTasks["DT_Cook"] = std::make_shared<Model::DailyTaskInfo>();
  rules.DailyTaskKeys = {"DT_Cook"};
  rules.Season = std::make_shared<Model::SeasonConfig>();
  rules.Guild = std::make_shared<GuildModel::GuildConfig>();
  rules.RankBands = {0, 200, 500};
  rules.BattleVitality = 3;
  // The two copies go through different functions. This one uses the copy constructor; the other
  // is built empty first and then assigned, since writing it as an initialisation would call the
  // copy constructor again.
  const ProgressRules constructed(rules);
  ProgressRules assigned;
  assigned = rules;
  for (const ProgressRules* copy : std::initializer_list<const ProgressRules*>{&constructed, &assigned}) {
    // Checked with an ASSERT because at() below throws for a missing key, and the size tells more
    // plainly what was lost.
    ASSERT_EQ(copy->Quests.size(), 1u);
    // Compares pointers, not contents: the copy must hold a record of its own, or a change to the
    // source would reach it.
    EXPECT_NE(copy->Quests.at("Q.1"), rules.Quests.at("Q.1"));
    ASSERT_EQ(copy->DailyTasks.size(), 1u);
    EXPECT_NE(copy->DailyTasks.at("DT_Cook"), rules.DailyTasks.at("DT_Cook"));
    EXPECT_EQ(copy->DailyTaskKeys, rules.DailyTaskKeys);
    // Needed before the comparison of pointers, as a season that was not copied would be null,
    // differ from the source's and so pass. The same holds for the guild configuration.
    ASSERT_NE(copy->Season, nullptr);
    EXPECT_NE(copy->Season, rules.Season);
    ASSERT_NE(copy->Guild, nullptr);
    EXPECT_NE(copy->Guild, rules.Guild);
    EXPECT_EQ(copy->RankBands, rules.RankBands);
    EXPECT_EQ(copy->BattleVitality, 3);
  }
}

// A weekly guild claim draws the ring chest's pool of the character level
// plus the guild's level minus one, held within the pool list, pays it and
// clears the claimed track alone.
TEST_F(GameProgressRequests, AWeeklyGuildClaimPaysThePoolOfTheLevelsSumAndClearsItsTrack) {
  ASSERT_NE(samples.Guild, nullptr);
  // Read from the sample instead of written out, so the expected entry below follows the served
  // guild's level if the sample changes.
  const std::int32_t guildLevel = samples.Guild->GuildLevel;
  GameRules rules = Rules();
  // Rules() leaves this configuration out, and the chest's pool list lives in it. The list holds
  // keys, and the pools themselves go into PoolsEx under the same keys, so both must be filled for
  // a claim to find a reward.
  rules.Game = std::make_shared<Model::DudodGameConfig>();
  constexpr std::int32_t kPools = 4;
  for (std::int32_t i = 0; i < kPools; ++i) {
    const std::string key = "Ex.Week" + std::to_string(i);
    rules.Game->RingChestRewards.push_back(key);
    auto pool = std::make_shared<Model::RewardPoolEx>();
    auto item = std::make_shared<Model::RewardPoolExItem>();
    // Minimum and maximum are equal, so the draw has no spread: the pools pay 11, 12, 13 and 14
    // gold, and the amount received tells which pool was used.
    item->GoldMin = item->GoldMax = 11 + i;
    pool->PoolItems = {item};
    rules.PoolsEx[key] = pool;
  }
  game->SetRules(rules);
  using T = GuildModel::PlayerGuildRewardTypes;
  // Runs each track against character levels 1 to 6. Going two past the four pools makes sure that
  // the upper bound is reached and not just approached.
  for (const T track : {T::Challenge, T::ResIsland, T::Adventure, T::OfferQuest})
    for (std::int32_t level = 1; level <= kPools + 2; ++level) {
      SCOPED_TRACE("track " + std::to_string(static_cast<int>(track)) + ", character level " + std::to_string(level));
      auto start = BaseSave();
      start->CharacterLevel = level;
      // Set to 0 so that the balance after the claim is the payout itself.
      start->Gold = 0;
      start->Guild->ChallengePoint = start->Guild->ResIslandPoint = start->Guild->AdventurePoint =
          start->Guild->OfferQuestPoint = 50;
      // All four tracks are claimable at the start. A claim that cleared more than its own track,
      // or a different one, would show in the loop at the end.
      start->Guild->ChallengeClaimable = start->Guild->ResIslandClaimable = start->Guild->AdventureClaimable =
          start->Guild->OfferQuestClaimable = true;
      game->SetSave(account->PlayerId, start);
      auto r = std::make_shared<ClaimGuildWeeklyReward>();
      r->RewardType = track;
      const auto o = Await(sender.SendClaimGuildWeeklyReward(r, Default, 1));
      ASSERT_TRUE(o->Ok()) << o->Status;
      ASSERT_NE(o->Result->Reward, nullptr);
      // The sum of both levels less one counts pools from 1, and the list counts from 0, hence the
      // 2. With a guild at level 1, character level 1 reads entry 0 and level 4 entry 3; levels 5
      // and 6 would read 4 and 5 and are held at 3, the last one.
      const std::int32_t entry = std::clamp(level + guildLevel - 2, 0, kPools - 1);
      EXPECT_EQ(o->Result->Reward->Gold, 11 + entry) << "the pool of entry " << entry;
      const auto after = game->SaveOf(account->PlayerId);
      EXPECT_EQ(after->Gold, 11 + entry) << "what the chest shows is paid";
      for (const T each : {T::Challenge, T::ResIsland, T::Adventure, T::OfferQuest}) {
        // The claimed track must be down and the other three still up, so the expected value is
        // true for the tracks that were not claimed.
        EXPECT_EQ(after->Guild->GetIsClaimable(each), each != track) << static_cast<int>(each);
      }
    }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
