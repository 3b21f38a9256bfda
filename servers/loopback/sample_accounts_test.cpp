// The sample accounts the local demo mode signs in as: the seasoned
// player's device code opens that player's account, and its first game
// login answers the seasoned save, while any other device still starts from
// the new player's.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>

#include "framework/data/data_storage.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/notify_records.h"
#include "model/core/reward_info.h"
#include "model/guild/guild_records.h"
#include "model/player/guild_membership.h"
#include "model/player/statistics_records.h"
#include "model/pets/hotpot_info.h"
#include "model/quests/quest_records.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/shop_messages.h"
#include "servers/loopback/account_saves.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

class SampleAccounts : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    ASSERT_TRUE(samples.SeasonedPlayer);
    seasonedId = samples.SeasonedPlayer->Id;
    ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, seasonedId));
    client = LongTermClient("Game");
    ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
    sender.SetRequester(client);
  }
  std::int64_t seasonedId = 0;
  std::shared_ptr<LongTermTcpNetworkClient> client;
  ::Vavovi::Protocol::ProtocolSender sender;
};

TEST_F(SampleAccounts, TheSeasonedDeviceCodeOpensTheSeasonedAccountEachTime) {
  const auto first = DeviceLogin(SeasonedDeviceCode);
  const auto again = DeviceLogin(SeasonedDeviceCode);
  const auto other = DeviceLogin("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(first && again && other);
  EXPECT_EQ(first->Result, Model::AccountStatusCode::Successful);
  EXPECT_EQ(first->PlayerId, seasonedId);
  EXPECT_EQ(again->PlayerId, seasonedId);
  EXPECT_NE(other->PlayerId, seasonedId);
  EXPECT_EQ(login->AccountCount(), 2u);
}

TEST_F(SampleAccounts, AMappingThatWouldShareAPlayerIdIsRefused) {
  struct Case {
    const char* Name;
    std::string Code;
    std::int64_t PlayerId;
    bool Taken;
  };
  const auto newcomer = DeviceLogin("00000000000000000000000000000001");
  ASSERT_TRUE(newcomer);
  const Case cases[] = {
      {"the same mapping again", SeasonedDeviceCode, seasonedId, true},
      {"another code for the seasoned player", "00000000000000000000000000000002", seasonedId, false},
      {"the seasoned code for another player", SeasonedDeviceCode, seasonedId + 1, false},
      {"a new account's player id", "00000000000000000000000000000003", newcomer->PlayerId, false},
      {"an empty code", "", 4200000099, false},
      {"no player id", "00000000000000000000000000000004", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(login->MapDevice(c.Code, c.PlayerId), c.Taken);
  }
  EXPECT_EQ(DeviceLogin(SeasonedDeviceCode)->PlayerId, seasonedId);
}

// A new account never takes the id a mapping holds, even when the next id
// is that one.
TEST_F(SampleAccounts, ANewAccountStepsOverAMappedPlayerId) {
  login->SetNextPlayerId(seasonedId);
  const auto fresh = DeviceLogin("0000000000000000000000000000000f");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->PlayerId, seasonedId);
}

TEST_F(SampleAccounts, TheSeasonedLoginGetsTheSeasonedSaveAndOthersTheNewOne) {
  const auto account = DeviceLogin(SeasonedDeviceCode);
  ASSERT_TRUE(account);
  const auto o = GameLogIn(sender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;
  const auto& save = *o->Result->Data;
  const auto& sample = *samples.SeasonedPlayer;
  EXPECT_EQ(save.Id, seasonedId);
  EXPECT_EQ(save.PlayerName, sample.PlayerName);
  EXPECT_EQ(save.Gold, sample.Gold);
  EXPECT_EQ(save.MainLevels.size(), sample.MainLevels.size());
  EXPECT_EQ(save.Pets.size(), sample.Pets.size());
  EXPECT_EQ(save.Mails.size(), sample.Mails.size());
  ASSERT_EQ(save.Quests.size(), sample.Quests.size());
  for (std::size_t i = 0; i < save.Quests.size(); ++i) {
    SCOPED_TRACE(sample.Quests[i]->Quest.value_or(""));
    EXPECT_EQ(save.Quests[i]->Quest, sample.Quests[i]->Quest);
    EXPECT_EQ(save.Quests[i]->ShopItem == nullptr, sample.Quests[i]->ShopItem == nullptr)
        << "a quest of no site offer arrives as one of none";
  }
  // The server keeps its own copy: the loaded sample stays as read.
  EXPECT_NE(game->SaveOf(seasonedId).get(), samples.SeasonedPlayer.get());

  client->Close("bye");
  ASSERT_TRUE(ConnectTo(*client, game->EndPoint()));
  const auto other = DeviceLogin("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(other);
  const auto n = GameLogIn(sender, *other);
  ASSERT_TRUE(n->Ok()) << n->Status;
  EXPECT_EQ(n->Result->Data->Id, other->PlayerId);
  EXPECT_EQ(n->Result->Data->Gold, samples.NewPlayer->Gold);
  EXPECT_EQ(n->Result->Data->Pets.size(), samples.NewPlayer->Pets.size());
}

// Guilds open at a higher level: a new player is in no guild, gets no
// guild server's digest and posts no card request.
TEST_F(SampleAccounts, TheNewPlayerIsInNoGuildAndItsCardRequestIsRefused) {
  const auto account = DeviceLogin("0123456789abcdef0123456789abcdef");
  ASSERT_TRUE(account);
  const auto o = GameLogIn(sender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;
  const auto& save = *o->Result->Data;
  EXPECT_FALSE(save.Guild && !Vessa::IsNullOrEmpty(save.Guild->GuildId));
  EXPECT_EQ(o->Result->GuildMD5.value_or(""), "");
  EXPECT_FALSE(o->Result->Guild);
  ASSERT_FALSE(save.Pets.empty());
  for (const auto& pet : save.Pets) {
    SCOPED_TRACE(pet->Pet.value_or(""));
    auto ask = std::make_shared<::Vavovi::Protocol::GuildRequestCard>();
    ask->Card = pet->Pet;
    EXPECT_EQ(Await(sender.SendGuildRequestCard(ask, Default, 1))->Status, "NotInGuild");
  }
  EXPECT_EQ(game->SaveOf(account->PlayerId)->GuildCardRequestTimes, samples.NewPlayer->GuildCardRequestTimes);
}

// The captain's device opens the second sample player's account: a new
// player's save under its profile, the Captain of the served guild, whose
// requests then pass the title rules a Manager's fail.
// The player window reads a sample's figures: they hold at least the battles
// its history lists, and the captain's own window reads what others see.
TEST_F(SampleAccounts, TheSamplesFiguresHoldTheirListedBattles) {
  const auto& seasoned = *samples.SeasonedPlayer;
  ASSERT_TRUE(seasoned.Stats) << "the seasoned player's window would read 0 wins";
  int won = 0, threeStars = 0, lost = 0, held = 0;
  for (const auto& item : seasoned.BattleNotifyItems) {
    ASSERT_TRUE(item);
    const bool attack = item->BattleType == Model::BattleNotifyTypes::Attack;
    if (attack && item->AttackerWin) ++won;
    if (attack && item->AttackerWin && item->Replay && item->Replay->Star == 3) ++threeStars;
    if (attack && !item->AttackerWin) ++lost;
    if (!attack && !item->AttackerWin) ++held;
  }
  ASSERT_GT(won + held, 0) << "the history lists wins and held defences";
  const auto& figures = *seasoned.Stats;
  EXPECT_GE(figures.WinTimes, won);
  EXPECT_GE(figures.WinStar3Times, threeStars);
  EXPECT_LE(figures.WinStar3Times, figures.WinTimes);
  EXPECT_GE(figures.LoseTimes, lost);
  EXPECT_GE(figures.ProtectedTimes, held);
  EXPECT_LE(figures.PerfectProtectedTimes, figures.ProtectedTimes);
  EXPECT_EQ(figures.BattleTimes, figures.WinTimes + figures.LoseTimes);

  ASSERT_TRUE(samples.SecondPlayer);
  ASSERT_TRUE(samples.SecondPlayer->Brief) << "the captain's window, opened by another player, would read 0 wins";
  const auto& brief = *samples.SecondPlayer->Brief;
  EXPECT_GT(brief.WinTimes, 0);
  EXPECT_LE(brief.WinStar3Times, brief.WinTimes);
  EXPECT_EQ(brief.BattleTimes, brief.WinTimes + brief.LoseTimes);
  ASSERT_TRUE(login->MapDevice(CaptainDeviceCode, samples.SecondPlayer->PlayerId));
  const auto account = DeviceLogin(CaptainDeviceCode);
  ASSERT_TRUE(account);
  const auto o = GameLogIn(sender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;
  ASSERT_TRUE(o->Result->Data->Stats);
  EXPECT_EQ(o->Result->Data->Stats->WinTimes, brief.WinTimes);
  EXPECT_EQ(o->Result->Data->Stats->ProtectedTimes, brief.ProtectedTimes);
}

// Every player a guild, a guild message's replay or a TV replay names opens
// a window: its profile names the player as the row did and holds the
// games the samples list for it, with the pets it played them with.
TEST_F(SampleAccounts, EveryNamedPlayersProfileHoldsTheGamesItsRowsList) {
  const auto account = DeviceLogin(SeasonedDeviceCode);
  ASSERT_TRUE(account);
  ASSERT_TRUE(GameLogIn(sender, *account)->Ok());
  struct Listed {
    std::string Name;
    int Won = 0, ThreeStars = 0, Held = 0;
  };
  std::map<std::int64_t, Listed> named;
  std::vector<std::shared_ptr<GuildModel::GuildData>> guilds = samples.OtherGuildData;
  guilds.push_back(samples.Guild);
  for (const auto& guild : guilds)
    for (const auto& m : guild->Members) named[m->Id].Name = m->PlayerName.value_or("");
  std::vector<std::shared_ptr<Model::BattleNotifyItem>> games = samples.TVReplays;
  for (const auto& message : samples.GuildMessages)
    if (message && message->Replay) games.push_back(message->Replay);
  for (const auto& item : games) {
    ASSERT_TRUE(item && item->Replay);
    const auto& r = *item->Replay;
    named[r.PlayerId].Name = r.PlayerName.value_or("");
    named[r.DefenderId].Name = r.DefenderName.value_or("");
    if (item->AttackerWin) {
      ++named[r.PlayerId].Won;
      if (r.Star == 3) ++named[r.PlayerId].ThreeStars;
    } else {
      ++named[r.DefenderId].Held;
    }
  }
  named.erase(seasonedId);
  ASSERT_GT(named.size(), 3u);
  for (const auto& [id, listed] : named) {
    SCOPED_TRACE(listed.Name);
    auto ask = std::make_shared<GetPlayerPublicInfo>();
    ask->PlayerId = id;
    const auto o = Await(sender.SendGetPlayerPublicInfo(ask, Default, 1));
    ASSERT_TRUE(o->Ok()) << o->Status;
    const auto& info = o->Result->Info;
    ASSERT_TRUE(info) << "the window would read an unknown player";
    EXPECT_EQ(info->PlayerName.value_or(""), listed.Name);
    EXPECT_FALSE(info->AttackPets.empty()) << "the window would show no pets";
    ASSERT_TRUE(info->Brief) << "the window would read 0 wins";
    const auto& b = *info->Brief;
    EXPECT_GT(b.WinTimes, 0);
    EXPECT_GE(b.WinTimes, listed.Won);
    EXPECT_GE(b.WinStar3Times, listed.ThreeStars);
    EXPECT_LE(b.WinStar3Times, b.WinTimes);
    EXPECT_GE(b.ProtectedTimes, listed.Held);
    EXPECT_LE(b.PerfectProtectedTimes, b.ProtectedTimes);
    EXPECT_EQ(b.BattleTimes, b.WinTimes + b.LoseTimes);
  }
}

TEST_F(SampleAccounts, TheCaptainsDeviceOpensTheGuildsCaptainWithTheCaptainsRights) {
  ASSERT_TRUE(samples.SecondPlayer);
  const auto captainId = samples.SecondPlayer->PlayerId;
  ASSERT_TRUE(login->MapDevice(CaptainDeviceCode, captainId));
  const auto account = DeviceLogin(CaptainDeviceCode);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->PlayerId, captainId);
  const auto o = GameLogIn(sender, *account);
  ASSERT_TRUE(o->Ok()) << o->Status;
  const auto& save = *o->Result->Data;
  EXPECT_EQ(save.PlayerName, samples.SecondPlayer->PlayerName);
  EXPECT_TRUE(save.PlayerNameCreated) << "no name is asked for";
  EXPECT_EQ(save.CharacterLevel, samples.SecondPlayer->CharacterLevel);
  EXPECT_EQ(save.Pets.size(), samples.NewPlayer->Pets.size());
  ASSERT_TRUE(save.Guild);
  EXPECT_EQ(save.Guild->GuildId, "guild-loopback");
  EXPECT_EQ(save.Guild->GuildTitle, GuildModel::GuildMemberTitle::Captain);
  EXPECT_NE(std::find(save.OpenedGameSystem.begin(), save.OpenedGameSystem.end(), Model::GameSystemEnum::Guild),
            save.OpenedGameSystem.end())
      << "the guild page opens";
  ASSERT_TRUE(o->Result->Guild) << "the login carries the served guild";
  EXPECT_TRUE(o->Result->GuildMD5) << "and a digest for the guild server";

  using ::Vavovi::Protocol::ChangeGuildMemberTitle;
  using ::Vavovi::Protocol::EditGuild;
  using T = GuildModel::GuildMemberTitle;
  auto title = [&](std::int64_t id, T t) {
    auto r = std::make_shared<ChangeGuildMemberTitle>();
    r->MemberId = id;
    r->Title = t;
    const auto a = Await(sender.SendChangeGuildMemberTitle(r, Default, 1));
    return a->Ok() ? std::string("ok") : a->Status;
  };
  auto edit = [&] {
    auto r = std::make_shared<EditGuild>();
    r->Description = "Captain's word";
    r->FlagKey = samples.Guild->IconKey;
    const auto a = Await(sender.SendEditGuild(r, Default, 1));
    return a->Ok() ? std::string("ok") : a->Status;
  };
  auto titleOf = [&](std::int64_t id) {
    auto r = std::make_shared<::Vavovi::Protocol::GetGuildData>();
    r->GuildId = "guild-loopback";
    const auto a = Await(sender.SendGetGuildData(r, Default, 1));
    if (!a->Ok()) return -1;
    const auto m = a->Result->Guild->GetMember(id);
    return m ? static_cast<int>(m->Title) : -1;
  };
  constexpr std::int64_t basil = 5000000801;
  EXPECT_EQ(title(basil, T::Manager), "ok");
  EXPECT_EQ(titleOf(basil), static_cast<int>(T::Manager));
  EXPECT_EQ(edit(), "ok");
}

// The device codes outlive the login server: a second run over the same
// folder signs each device into the account it had, the seasoned device
// included, and a new device gets an id no kept device or save holds, even
// once the device list is lost.
TEST_F(SampleAccounts, ASecondRunSignsEachKeptDeviceIntoItsOwnAccount) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("dudod-kept-devices-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const auto saves = std::make_shared<AccountSaves>(folder);
  // A new run: a new server over the folder, mapped as the local demo mode
  // maps it.
  const auto run = [&] {
    login = std::make_unique<LoginServer>(Settings(false), loginDigests);
    login->KeepDevices(saves);
    EXPECT_TRUE(login->MapDevice(SeasonedDeviceCode, seasonedId));
    login->Start();
    login->SetGameServer(game->EndPoint());
  };
  const std::string first = "0123456789abcdef0123456789abcdef";
  const std::string second = "fedcba9876543210fedcba9876543210";
  // A code a client may send: a line break and spaces stay within its line.
  const std::string hostile = "a b\n42 c0de\t";

  run();
  const auto a = DeviceLogin(first);
  const auto b = DeviceLogin(second);
  const auto h = DeviceLogin(hostile);
  ASSERT_TRUE(a && b && h);
  const std::set<std::int64_t> ids = {a->PlayerId, b->PlayerId, h->PlayerId, seasonedId};
  ASSERT_EQ(ids.size(), 4u);
  ASSERT_TRUE(saves->Store(a->PlayerId, CloneRecord(samples.NewPlayer)));
  ASSERT_TRUE(saves->Store(b->PlayerId, CloneRecord(samples.NewPlayer)));

  run();
  struct Case {
    const char* Name;
    std::string Code;
    std::int64_t PlayerId;
  };
  const Case cases[] = {{"the first device", first, a->PlayerId},
                        {"the second device", second, b->PlayerId},
                        {"the hostile code", hostile, h->PlayerId},
                        {"the seasoned device", SeasonedDeviceCode, seasonedId}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto again = DeviceLogin(c.Code);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PlayerId, c.PlayerId);
  }
  const auto fresh = DeviceLogin("00000000000000000000000000000077");
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(ids.contains(fresh->PlayerId)) << fresh->PlayerId;

  // A damaged list (garbage, cut short, a folder in its place) is moved
  // aside, never deleted, and its last good copy signs each device in to
  // the same player.
  const std::string whole = [&] {
    std::ifstream in(folder / "devices.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  const struct {
    const char* Name;
    std::function<void()> Damage;
  } damages[] = {
      {"garbage", [&] { std::ofstream(folder / "devices.txt", std::ios::binary | std::ios::trunc) << "not a device list\n"; }},
      {"cut short at a line's end",
       [&] {
         std::ofstream(folder / "devices.txt", std::ios::binary | std::ios::trunc)
             << whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1);
       }},
      {"a folder", [&] {
         std::filesystem::remove(folder / "devices.txt");
         std::filesystem::create_directories(folder / "devices.txt" / "x");
       }},
  };
  int n = 0;
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.Name);
    damage.Damage();
    run();
    EXPECT_TRUE(std::filesystem::exists(folder / ("devices.txt.bad-" + std::to_string(++n))));
    const auto again = DeviceLogin(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->PlayerId, a->PlayerId);
  }
  // With its copy damaged too, the devices start anew, and none takes the
  // id of a kept save.
  std::ofstream(folder / "devices.txt", std::ios::binary | std::ios::trunc) << "not a device list\n";
  std::ofstream(folder / "devices.txt.last", std::ios::binary | std::ios::trunc) << "not a device list\n";
  run();
  EXPECT_TRUE(std::filesystem::exists(folder / "devices.txt.last.bad-1"));
  const auto lost = DeviceLogin(first);
  ASSERT_TRUE(lost);
  EXPECT_NE(lost->PlayerId, a->PlayerId);
  EXPECT_NE(lost->PlayerId, b->PlayerId);
  EXPECT_NE(lost->PlayerId, seasonedId);
  login.reset();
  std::filesystem::remove_all(folder);
}

// The new player on the built-in pack's rules, as the local demo mode runs
// it: each thing the first screens offer pays out. Each step sends one
// request and reads what it gave; a sample key the pack lacks, a level
// without a reward pool, a hotpot without rewards or an advert switched off
// fails its row.
TEST_F(SampleAccounts, TheNewPlayerEarnsFromEachFirstStepOnThePacksRules) {
  {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << "the built-in pack's data";
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  game->SetRules(GameRulesFromStore());
  const auto main1 = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>("Main1");
  Vessa::DataStorage::Clear(true);
  ASSERT_NE(main1, nullptr);
  const auto account = DeviceLogin("00000000000000000000000000000abc");
  ASSERT_TRUE(account);
  ASSERT_TRUE(GameLogIn(sender, *account)->Ok());
  const auto status = [](const auto& o) { return o->Status.empty() ? std::string("ok") : o->Status; };
  const auto gold = [&] { return game->SaveOf(account->PlayerId)->Gold; };

  // The first card: the sample holds the cards of its next level.
  ASSERT_FALSE(samples.NewPlayer->Pets.empty());
  auto up = std::make_shared<::Vavovi::Protocol::PetLevelUp>();
  up->Key = samples.NewPlayer->Pets[0]->Pet;
  EXPECT_EQ(status(Await(sender.SendPetLevelUp(up, NetworkDeliveryMethods::Default, 1))), "ok") << *up->Key;

  // A won main level draws gold from the level's pool.
  auto start = std::make_shared<::Vavovi::Protocol::StartLevel>();
  start->LevelKey = "Main1";
  ASSERT_EQ(status(Await(sender.SendStartLevel(start, NetworkDeliveryMethods::Default, 1))), "ok");
  auto finish = std::make_shared<::Vavovi::Protocol::FinishLevel>();
  finish->Info = std::make_shared<Model::FinishLevelInfo>();
  finish->Info->LevelKey = "Main1";
  finish->Info->TargetCleared = true;
  finish->Info->Score = main1->ScoreStar3;
  const auto won = Await(sender.SendFinishLevel(finish, NetworkDeliveryMethods::Default, 1));
  ASSERT_EQ(status(won), "ok");
  ASSERT_NE(won->Result->Rewards, nullptr);
  EXPECT_GT(won->Result->Rewards->Gold, 0) << "a win draws from the level's pool";

  // An advert gives vitality.
  const auto vitality = Await(sender.SendAdsRecoverVitality(std::make_shared<::Vavovi::Protocol::AdsRecoverVitality>(),
                                                            NetworkDeliveryMethods::Default, 1));
  ASSERT_EQ(status(vitality), "ok");
  EXPECT_GT(vitality->Result->VitalityRecover, 0);

  // A pot of each kind on the stove: an advert shortens the wait, and the
  // pot collected (the rest paid in diamonds) gives its fixed part and
  // its pools' draws.
  for (const char* pot : {"Hotpot.Mushroom", "Hotpot.Pepper", "Hotpot.Seafood", "Hotpot.Summit"}) {
    SCOPED_TRACE(pot);
    auto save = game->SaveOf(account->PlayerId);
    auto cooking = std::make_shared<Model::CookingSlotItem>();
    cooking->State = Model::CookingSlotStates::HasHotPot;
    cooking->Hotpot = pot;
    cooking->Rank = 2;
    cooking->FinishTime = DateTime(serverTicks.load(), Vessa::DateTimeKind::Utc) + TimeSpan::FromHours(3);
    save->CookingSlots = {cooking};
    save->Diamond = 5000;
    save->AdViewTimesDaily = 0;
    game->SetSave(account->PlayerId, save);
    auto speedUp = std::make_shared<::Vavovi::Protocol::AdsCookingSpeedUp>();
    speedUp->CookingIndex = 0;
    EXPECT_EQ(status(Await(sender.SendAdsCookingSpeedUp(speedUp, NetworkDeliveryMethods::Default, 1))), "ok");
    EXPECT_LT(game->SaveOf(account->PlayerId)->CookingSlots[0]->FinishTime, cooking->FinishTime);
    const std::int32_t before = gold();
    auto collect = std::make_shared<::Vavovi::Protocol::GetCookingReward>();
    collect->Index = 0;
    collect->ConsumeDiamond = true;
    const auto got = Await(sender.SendGetCookingReward(collect, NetworkDeliveryMethods::Default, 1));
    ASSERT_EQ(status(got), "ok");
    ASSERT_NE(got->Result->Rewards, nullptr);
    EXPECT_GT(got->Result->Rewards->Gold, 0);
    EXPECT_GT(got->Result->Rewards->Experience, 0);
    EXPECT_EQ(gold(), before + got->Result->Rewards->Gold);
  }
}

// The seasoned sample's stoves as its home page draws them: the first one
// drawn without a pot (an empty stove, or one still being opened, which the
// page draws alike) is the one its waiting pot cooks on. A stove left
// opening since before the run drew as free while the cook went past it.
TEST_F(SampleAccounts, TheSeasonedSamplesPotCooksOnTheFirstStoveDrawnFree) {
  {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << "the built-in pack's data";
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  game->SetRules(GameRulesFromStore());
  Vessa::DataStorage::Clear(true);
  const auto account = DeviceLogin(SeasonedDeviceCode);
  ASSERT_TRUE(account);
  const auto entered = GameLogIn(sender, *account);
  ASSERT_TRUE(entered->Ok());
  const auto& save = *entered->Result->Data;
  using Stove = Model::CookingSlotStates;
  std::int32_t drawnFree = -1;
  for (std::size_t i = 0; i < save.CookingSlots.size() && drawnFree < 0; ++i)
    if (save.CookingSlots[i] &&
        (save.CookingSlots[i]->State == Stove::Empty || save.CookingSlots[i]->State == Stove::SlotOpening))
      drawnFree = static_cast<std::int32_t>(i);
  ASSERT_GE(drawnFree, 0) << "the sample has a free stove";
  std::int32_t waiting = -1;
  for (std::size_t i = 0; i < save.HotpotSlots.size() && waiting < 0; ++i)
    if (save.HotpotSlots[i] && save.HotpotSlots[i]->State == Model::HotpotSlotStates::HasHotpot)
      waiting = static_cast<std::int32_t>(i);
  ASSERT_GE(waiting, 0) << "the sample has a pot waiting";
  auto cook = std::make_shared<::Vavovi::Protocol::StartCooking>();
  cook->Index = waiting;
  const auto cooked = Await(sender.SendStartCooking(cook, NetworkDeliveryMethods::Default, 1));
  ASSERT_TRUE(cooked->Ok()) << cooked->Status;
  EXPECT_EQ(cooked->Result->CookingSlotIndex, drawnFree);
}

// Each shop chest of the built-in pack, bought at each character level:
// its hotpots are only pots a weighed draw deals (weight above 0) and that
// are open at the buyer's level, and the pots come in the shares of their
// weights. A chest once dealt the summit's courses, which no draw deals,
// to a player below their level.
TEST_F(SampleAccounts, AShopChestDealsOnlyPotsOpenAtTheBuyersLevelByTheirWeights) {
  {
    std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/data.json", std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(json.empty()) << "the built-in pack's data";
    Vessa::DataStorage::Clear(true);
    Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
  }
  const GameRules rules = GameRulesFromStore();
  Vessa::DataStorage::Clear(true);
  game->SetRules(rules);
  ASSERT_TRUE(rules.Shop);
  ASSERT_FALSE(rules.Shop->ShopChests.empty());
  const auto account = DeviceLogin("00000000000000000000000000000def");
  ASSERT_TRUE(account);
  ASSERT_TRUE(GameLogIn(sender, *account)->Ok());
  constexpr int Buys = 40;
  bool anyHotpot = false;
  for (std::int32_t level = 1; level <= 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::map<std::string, int> dealt;
    int total = 0;
    for (std::size_t chest = 0; chest < rules.Shop->ShopChests.size(); ++chest) {
      SCOPED_TRACE("chest " + std::to_string(chest));
      for (int buy = 0; buy < Buys; ++buy) {
        auto save = game->SaveOf(account->PlayerId);
        save->CharacterLevel = level;
        save->Gold = save->Ring = save->Diamond = 1'000'000;
        save->ShopChests.clear();
        game->SetSave(account->PlayerId, save);
        auto r = std::make_shared<::Vavovi::Protocol::ShopOpenChest>();
        r->Index = static_cast<std::int32_t>(chest);
        r->ConsumeDiamond = true;
        const auto o = Await(sender.SendShopOpenChest(r, NetworkDeliveryMethods::Default, 1));
        ASSERT_TRUE(o->Status.empty()) << o->Status;
        ASSERT_TRUE(o->Result && o->Result->Rewards);
        for (const auto& pot : o->Result->Rewards->Hotpots) {
          ASSERT_TRUE(pot && pot->Hotpot);
          const auto info = rules.Hotpots.find(*pot->Hotpot);
          ASSERT_NE(info, rules.Hotpots.end()) << *pot->Hotpot;
          EXPECT_GT(info->second->RandomWeight, 0.0f) << *pot->Hotpot << " is dealt by no draw";
          EXPECT_LE(info->second->OpenedCharacterLevel, level) << *pot->Hotpot << " is not open yet";
          ++dealt[info->second->Name.value_or("")];
          ++total;
        }
      }
    }
    // The shares of the open pots' weights, each within a factor of two.
    float weights = 0;
    std::map<std::string, float> open;
    std::vector<const Model::HotpotInfo*> seen;
    for (const auto& [key, info] : rules.Hotpots) {
      if (!info || info->RandomWeight <= 0 || info->OpenedCharacterLevel > level ||
          std::find(seen.begin(), seen.end(), info.get()) != seen.end())
        continue;
      seen.push_back(info.get());
      open[info->Name.value_or("")] = info->RandomWeight;
      weights += info->RandomWeight;
    }
    if (total == 0) continue;
    anyHotpot = true;
    for (const auto& [name, weight] : open) {
      const double expected = total * static_cast<double>(weight / weights);
      EXPECT_GE(dealt[name], expected / 2) << name << " of " << total;
      EXPECT_LE(dealt[name], expected * 2) << name << " of " << total;
    }
  }
  EXPECT_TRUE(anyHotpot) << "the pack's chests deal hotpots";
}

// The sample guild's adventure is in the phase its sample was written in
// on any day of a run: left on its dates, its round had ended for good a
// day after they were written, and the guild page showed no ranking from
// then on.
TEST(SampleTimes, AGuildsAdventureKeepsItsWrittenPhaseOnEveryDayOfARun) {
  const Vessa::DateTime reference = SampleIslandReference();
  const auto phase = [](const GuildModel::GuildAdventureInfo& a, Vessa::DateTime now) {
    return std::pair{a.IsGuildAdventureStarted(now), a.CanGuildAdventureStart(now)};
  };
  const ServerSamples written = LoadSamples(DefaultSamplesFolder());
  ASSERT_TRUE(written.Guild && written.Guild->GuildAdventure);
  const auto writtenPhase = phase(*written.Guild->GuildAdventure, reference);
  EXPECT_TRUE(writtenPhase.first) << "the sample's round runs at the reference instant";
  // From the reference on: past the round's end, past the next round's
  // start (the day the guild page lost its ranking), a month, a year on.
  for (const Vessa::TimeSpan after : {Vessa::TimeSpan(0), Vessa::TimeSpan::FromHours(33),
                                      Vessa::TimeSpan::FromMinutes(56 * 60 + 15), Vessa::TimeSpan::FromDays(30),
                                      Vessa::TimeSpan::FromDays(400)}) {
    SCOPED_TRACE(after.TotalSeconds());
    ServerSamples samples = LoadSamples(DefaultSamplesFolder());
    const Vessa::DateTime now = reference + after;
    MoveSampleTimesTo(samples, now);
    EXPECT_EQ(phase(*samples.Guild->GuildAdventure, now), writtenPhase);
    EXPECT_EQ(samples.Guild->GuildAdventure->CurrentEndTime.Ticks(), written.Guild->GuildAdventure->CurrentEndTime.Ticks())
        << "an unset time stays unset";
    for (std::size_t i = 0; i < samples.OtherGuildData.size(); ++i) {
      const auto& moved = samples.OtherGuildData[i]->GuildAdventure;
      const auto& kept = written.OtherGuildData[i]->GuildAdventure;
      ASSERT_EQ(!moved, !kept);
      if (moved) {
        EXPECT_EQ(phase(*moved, now), phase(*kept, reference)) << i;
      }
    }
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
