// The sample world as its players meet it in the local demo mode: the
// built-in pack's records in the client's store and the loopback servers
// serving the sample saves. Each case walks every record of its kind the
// pack or the samples hold: the adventures the map offers, the levels whose
// condition promises a reward, the cards that are shared or advertised, the
// sample players' levels, the offers' prices and the quests' dialogues.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/gui_types.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "framework/data/data_layer.h"
#include "framework/data/data_storage.h"
#include "game/board/board_services.h"
#include "game/board/game_modes.h"
#include "game/rules/rule_tables.h"
#include "model/battle/finish_level_info.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/ads_config.h"
#include "model/config/config_records.h"
#include "model/config/player_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/config/solo_adventure.h"
#include "model/config/effect_config.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/hotpot_rules.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_info.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/site_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/social_messages.h"
#include "servers/loopback/game_rules_store.h"
#include "servers/loopback/game_server_rewards.h"
#include "servers/loopback/servers_fixture_test.h"

namespace Vavovi::Servers::Testing {
namespace {

using namespace Vavovi::Protocol;

std::string ReadPackFile(const std::string& name) {
  std::ifstream in(DefaultSamplesFolder() + "/../packs/builtin/" + name, std::ios::binary);
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built-in pack's records, and one language's above them as the
// client's data module stacks them; emptied again at the end of the scope.
class SampleWorldPack {
public:
  explicit SampleWorldPack(const std::string& language = "en_us") {
    const std::string data = ReadPackFile("data.json");
    const std::string texts = ReadPackFile(language + ".json");
    Loaded = !data.empty() && !texts.empty();
    Vessa::DataStorage::Clear(true);
    if (!Loaded) return;
    Vessa::DataStorage::CurrentLayer()->Load(data, Vessa::DataConflictMode::Override);
    auto layer = std::make_shared<Vessa::DataLayer>();
    layer->Load(texts, Vessa::DataConflictMode::Override);
    Vessa::DataStorage::PushDataLayer(layer);
  }
  ~SampleWorldPack() { Vessa::DataStorage::Clear(true); }
  SampleWorldPack(const SampleWorldPack&) = delete;
  SampleWorldPack& operator=(const SampleWorldPack&) = delete;
  bool Loaded = false;
};

class SampleWorldSession : public ServerWorld {
protected:
  void SetUp() override {
    ServerWorld::SetUp();
    Functions::GuiTypesFormatter::Initialize();
  }

  // Logs the client in with `deviceCode` (a code no account has yet plays
  // the new player) and waits for its cache.
  bool LogIn(const std::string& deviceCode) {
    gameClient = LongTermClient("Game");
    if (!ConnectTo(*gameClient, game->EndPoint())) return false;
    VavoviClientGlobal::InitializeClient(gameClient);
    account = DeviceLogin(deviceCode);
    if (!account) return false;
    loggedIn = GameLogIn(*VavoviClientGlobal::Sender(), *account);
    if (!loggedIn->Ok()) return false;
    return Pump([] { return VavoviClientGlobal::DataCache()->Data() != nullptr; });
  }
  ProtocolSender& Client() { return *VavoviClientGlobal::Sender(); }
  const Model::GameData& Cached() { return *VavoviClientGlobal::DataCache()->Data(); }
  std::shared_ptr<Model::GameData> ServerSave() { return game->SaveOf(account->PlayerId); }

  template <class T>
  std::shared_ptr<Outcome<T>> Sent(const std::shared_ptr<IFuture<T>>& future) {
    auto o = Await(future);
    PumpFor(std::chrono::milliseconds(10));
    return o;
  }

  // Starts and wins main level `key` with its three-star score.
  std::shared_ptr<Outcome<FinishLevelResult>> WinLevel(const std::string& key) {
    auto start = std::make_shared<StartLevel>();
    start->LevelKey = key;
    const auto started = Sent(Client().SendStartLevel(start, Default, 1));
    EXPECT_TRUE(started->Ok()) << key << ": " << started->Status;
    const auto level = Vessa::DataStorage::GetObject<Model::LevelBasicInfo>(key);
    auto finish = std::make_shared<FinishLevel>();
    finish->Info = std::make_shared<Model::FinishLevelInfo>();
    finish->Info->LevelKey = key;
    finish->Info->TargetCleared = true;
    finish->Info->Score = level ? level->ScoreStar3 : 0;
    return Sent(Client().SendFinishLevel(finish, Default, 1));
  }

  VavoviClientGlobal::TestScope scope;
  std::shared_ptr<LongTermTcpNetworkClient> gameClient;
  std::shared_ptr<LoginModel::UserLoginResultV2> account;
  std::shared_ptr<Outcome<GameLoginResult>> loggedIn;
};

constexpr const char* kSampleWorldNewDevice = "0c0ffee0000000000000000000000b07";

TEST_F(SampleWorldSession, TheNewPlayerStartsAndFinishesEveryAdventureTheMapOffers) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  // The boards of the pack's rules, as the client's data module reads them.
  pugi::xml_document rules;
  ASSERT_TRUE(rules.load_file((DefaultSamplesFolder() + "/../packs/builtin/DudodDirro.xml").c_str()));
  Infos::LevelInfoManager::Global().ReadXml(rules.child("data").child("Level"), true);
  ASSERT_TRUE(LogIn(kSampleWorldNewDevice));
  const auto slots = Cached().SoloAdventureItems;
  std::size_t offered = 0;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i] || Vessa::IsNullOrEmpty(slots[i]->Level)) continue;
    ++offered;
    const std::string level = *slots[i]->Level;
    SCOPED_TRACE(level);
    // The game the client sets up for the slot finds its adventure record.
    ASSERT_NE(slots[i]->GetLevelObject(), nullptr);
    // The board reads the player as the client's start-up hands it over.
    Game::BoardServices::SetDataCache(VavoviClientGlobal::DataCache());
    try {
      const GameSetups::GameSetupSoloAdventure setup(static_cast<std::int32_t>(i), slots[i]);
      EXPECT_GT(setup.GetStarScore(1), 0);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the adventure's game is not set up: " << e.what();
    }
    Game::BoardServices::SetDataCache(nullptr);
    auto start = std::make_shared<StartSoloAdventure>();
    start->Index = static_cast<std::int32_t>(i);
    const auto started = Sent(Client().SendStartSoloAdventure(start, Default, 1));
    ASSERT_TRUE(started->Ok()) << started->Status;
    const std::int32_t goldBefore = Cached().Gold;
    auto finish = std::make_shared<FinishSoloAdventure>();
    finish->Index = start->Index;
    finish->Info = std::make_shared<Model::FinishLevelInfo>();
    finish->Info->LevelKey = level;
    finish->Info->TargetCleared = true;
    const auto finished = Sent(Client().SendFinishSoloAdventure(finish, Default, 1));
    ASSERT_TRUE(finished->Ok()) << finished->Status;
    ASSERT_TRUE(finished->Result && finished->Result->Reward);
    const Model::RewardInfo& reward = *finished->Result->Reward;
    EXPECT_GT(reward.Gold, 0);
    EXPECT_FALSE(reward.Cards.empty());
    EXPECT_EQ(Cached().Gold, goldBefore + reward.Gold);
    ASSERT_GT(Cached().SoloAdventureItems.size(), i);
    EXPECT_EQ(Cached().SoloAdventureItems[i], nullptr) << "a won adventure leaves its slot";
  }
  EXPECT_GT(offered, 0u);
}

// Each level whose condition promises a currency pays it at its first
// clear, once: the new player walks the main levels in order up to the
// last such level and plays each promised one again.
TEST_F(SampleWorldSession, ALevelsConditionRewardIsPaidOnceAtItsFirstClear) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  const GameRules rules = GameRulesFromStore();
  game->SetRules(rules);
  ASSERT_TRUE(LogIn(kSampleWorldNewDevice));
  auto promiseOf = [](const std::string& key) -> std::shared_ptr<Model::LevelConditionInfo> {
    const auto condition = Vessa::DataStorage::GetObject<Model::LevelConditionInfo>(key);
    if (!condition || condition->RewardType == Model::CurrencyTypes::None || condition->RewardValue <= 0) return nullptr;
    return condition;
  };
  std::size_t last = 0, promised = 0;
  for (std::size_t i = 0; i < rules.MainLevels.size(); ++i)
    if (promiseOf(rules.MainLevels[i])) last = i + 1;
  ASSERT_GT(last, 0u) << "no main level promises a reward";
  for (std::size_t i = 0; i < last; ++i) {
    const std::string& key = rules.MainLevels[i];
    SCOPED_TRACE(key);
    const auto condition = promiseOf(key);
    const Model::CurrencyTypes type = condition ? condition->RewardType : Model::CurrencyTypes::Gold;
    const std::int32_t before = *CurrencyOf(*ServerSave(), type);
    const auto won = WinLevel(key);
    ASSERT_TRUE(won->Ok() && won->Result && won->Result->Rewards) << won->Status;
    const std::int32_t after = *CurrencyOf(*ServerSave(), type);
    const std::int32_t chest = *CurrencyOf(*won->Result->Rewards, type);
    EXPECT_EQ(after - before, chest + (condition ? condition->RewardValue : 0));
    EXPECT_EQ(*CurrencyOf(const_cast<Model::GameData&>(Cached()), type), after) << "the client saw the payment";
    if (!condition) continue;
    ++promised;
    const auto again = WinLevel(key);
    ASSERT_TRUE(again->Ok() && again->Result && again->Result->Rewards) << again->Status;
    EXPECT_EQ(*CurrencyOf(*ServerSave(), type) - after, *CurrencyOf(*again->Result->Rewards, type))
        << "a second clear pays only its chest";
  }
  EXPECT_GT(promised, 0u);
}

// A card with sharing shows the share; one without, the advert. Either
// takes the card's one extra once: the card's record keeps the flag, both
// counts read 0 from then on and a second claim pays nothing.
TEST_F(SampleWorldSession, EachCardsShareOrAdvertExtraIsTakenOnceAndMarkedOnTheCard) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
  ASSERT_TRUE(LogIn(SeasonedDeviceCode));
  const auto social = Vessa::DataStorage::GetObject<Model::SocialConfig>("Social");
  const auto ads = Vessa::DataStorage::GetObject<Model::AdsConfig>("Ads");
  ASSERT_TRUE(social && social->SocialShareEnabled);
  ASSERT_TRUE(ads && ads->AdditionalCardEnabled);
  bool shared = false, advertised = false;
  const auto pets = Cached().Pets;
  for (const auto& held : pets) {
    if (!held) continue;
    const std::string key = held->Pet.value_or("");
    SCOPED_TRACE(key);
    const auto info = held->GetPetObject();
    ASSERT_NE(info, nullptr);
    (info->SocialAdditionCardEnabled ? shared : advertised) = true;
    const std::int32_t extra = info->SocialAdditionCardEnabled ? held->GetSocialShareRewardCountNew()
                                                               : held->GetAdditionalAdsRewardCountNew();
    ASSERT_GT(extra, 0);
    const std::int32_t cards = held->CardNum;
    auto request = std::make_shared<SocialShareNewCard>();
    request->Card = key;
    const auto first = Sent(Client().SendSocialShareNewCard(request, Default, 1));
    ASSERT_TRUE(first->Ok()) << first->Status;
    const auto after = VavoviClientGlobal::DataCache()->GetPetItem(key);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->CardNum, cards + extra);
    EXPECT_TRUE(after->SocialSharedNewCard);
    EXPECT_EQ(after->GetSocialShareRewardCountNew(), 0);
    EXPECT_EQ(after->GetAdditionalAdsRewardCountNew(), 0);
    const auto second = Sent(Client().SendSocialShareNewCard(request, Default, 1));
    EXPECT_EQ(second->Status, "CardIsSocialShared");
    EXPECT_EQ(VavoviClientGlobal::DataCache()->GetPetItem(key)->CardNum, cards + extra);
  }
  EXPECT_TRUE(shared) << "no card of the sample is shared";
  EXPECT_TRUE(advertised) << "no card of the sample is advertised";
}

// The seasoned player logs in protected, for the sample's six hours.
TEST_F(SampleWorldSession, TheSeasonedPlayersProtectionRunsFromItsLogin) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
  ASSERT_TRUE(LogIn(SeasonedDeviceCode));
  const DateTime now = loggedIn->Result->ServerTime;
  EXPECT_GT(Cached().BattleProtectEndTime, now);
  EXPECT_LE(Cached().BattleProtectEndTime, now.AddHours(6));
}

// The seasoned player's own card request has supplies waiting: receiving
// them adds each request's waiting cards, once.
TEST_F(SampleWorldSession, TheSeasonedPlayerReceivesTheSuppliesWaitingForItsRequest) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
  ASSERT_TRUE(LogIn(SeasonedDeviceCode));
  std::map<std::string, std::int32_t> waiting;
  for (const auto& m : samples.GuildMessages)
    if (m && m->CardRequest && m->CardRequest->PlayerId == samples.SeasonedPlayer->Id)
      waiting[m->CardRequest->Card.value_or("")] += m->CardRequest->CardNumSupply - m->CardRequest->CardNumReceive;
  ASSERT_FALSE(waiting.empty()) << "the sample holds no request of the seasoned player's";
  std::map<std::string, std::int32_t> before;
  for (const auto& [card, count] : waiting) {
    ASSERT_GT(count, 0) << card;
    before[card] = VavoviClientGlobal::DataCache()->GetPetItem(card)->CardNum;
  }
  const auto received = Sent(Client().SendGuildReceiveCardSupply(std::make_shared<GuildReceiveCardSupply>(), Default, 1));
  ASSERT_TRUE(received->Ok()) << received->Status;
  for (const auto& [card, count] : waiting)
    EXPECT_EQ(VavoviClientGlobal::DataCache()->GetPetItem(card)->CardNum, before[card] + count) << card;
  const auto again = Sent(Client().SendGuildReceiveCardSupply(std::make_shared<GuildReceiveCardSupply>(), Default, 1));
  ASSERT_TRUE(again->Ok());
  EXPECT_TRUE(again->Result->Items.empty());
}

// Every advert bonus of the sample world is a factor of the reward, and
// the server pays that factor: the site chest's cards and each quest's
// reward the seasoned player can claim with its advert, side by side with
// the same claim without one.
TEST_F(SampleWorldSession, EveryAdvertBonusPaysItsRateAsAFactor) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  game->SetRules(GameRulesFromStore());
  ASSERT_TRUE(login->MapDevice(SeasonedDeviceCode, samples.SeasonedPlayer->Id));
  ASSERT_TRUE(LogIn(SeasonedDeviceCode));
  const auto ads = Vessa::DataStorage::GetObject<Model::AdsConfig>("Ads");
  ASSERT_NE(ads, nullptr);
  // What the advert's button says for a rate: the factor itself.
  auto promises = [](float rate) {
    std::ostringstream factor;
    factor << "\u00d7" << rate;
    const std::string text = Client::TextHelper::GetDescriptionFormat(Client::ClientText::Key_ButtonText_AdditionalReward,
                                                                      std::initializer_list<Vessa::FormatArg>{rate});
    return text.find(factor.str()) != std::string::npos ? std::string() : text + " does not say " + factor.str();
  };
  auto cardsOf = [](const Model::RewardInfo& reward) {
    std::int32_t n = 0;
    for (const auto& c : reward.Cards)
      if (c) n += c->Count;
    return n;
  };
  // The site chest, opened with the first site's first banking currency.
  const auto site = Vessa::DataStorage::GetObject<QuestModel::SiteInfo>(samples.SeasonedPlayer->OpenedSites.at(0).value_or(""));
  ASSERT_NE(site, nullptr);
  auto open = [&](bool withAd) {
    auto r = std::make_shared<OpenSiteChest>();
    r->Site = samples.SeasonedPlayer->OpenedSites.at(0);
    r->Currency = site->BankingCurrency1;
    r->Ads = withAd;
    return Sent(Client().SendOpenSiteChest(r, Default, 1));
  };
  const auto plain = open(false);
  const auto advertised = open(true);
  ASSERT_TRUE(plain->Ok() && advertised->Ok()) << plain->Status << advertised->Status;
  const std::int32_t plainCards = cardsOf(*plain->Result->Rewards);
  ASSERT_GT(plainCards, 0);
  EXPECT_GT(ads->SiteChestAdditionRate, 1.0f) << "a rate of 1 or less is no bonus";
  EXPECT_EQ(cardsOf(*advertised->Result->Rewards),
            static_cast<std::int32_t>(std::floor(ads->SiteChestAdditionRate * static_cast<float>(plainCards))));
  EXPECT_GT(cardsOf(*advertised->Result->Rewards), plainCards);
  EXPECT_EQ(promises(ads->SiteChestAdditionRate), "");
  // Each completed quest of the save that offers the advert.
  std::size_t quests = 0;
  for (const auto& state : samples.SeasonedPlayer->Quests) {
    if (!state) continue;
    const auto info = Vessa::DataStorage::GetObject<QuestModel::QuestInfo>(state->Quest.value_or(""));
    bool done = !state->Progress.empty();
    for (const auto& p : state->Progress) done = done && p && p->Completed;
    if (!info || !done || info->AdsAdditionalReward <= 1 || !info->Reward) continue;
    ++quests;
    SCOPED_TRACE(info->GetQuestName());
    auto claim = std::make_shared<ClaimQuestReward>();
    claim->Quest = state->Quest;
    claim->Ads = true;
    const auto claimed = Sent(Client().SendClaimQuestReward(claim, Default, 1));
    ASSERT_TRUE(claimed->Ok()) << claimed->Status;
    const auto rate = info->AdsAdditionalReward;
    EXPECT_EQ(promises(rate), "");
    EXPECT_EQ(claimed->Result->Rewards->Gold, static_cast<std::int32_t>(std::floor(static_cast<double>(info->Reward->Gold) * rate)));
    EXPECT_EQ(claimed->Result->Rewards->Ring, static_cast<std::int32_t>(std::floor(static_cast<double>(info->Reward->Ring) * rate)));
  }
  EXPECT_GT(quests, 0u);
}

// ---- the records alone ------------------------------------------------------

// Every level a sample player stands at, its own or a guild member's, has
// its row in the level table: the player card reads its numbers there.
TEST_F(SampleWorldSession, EverySamplePlayersLevelIsInTheLevelTable) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  const auto config = Vessa::DataStorage::GetObject<Model::PlayerConfig>("Player");
  ASSERT_NE(config, nullptr);
  std::vector<std::pair<std::string, std::int32_t>> levels = {
      {"new player", samples.NewPlayer->CharacterLevel}, {"seasoned player", samples.SeasonedPlayer->CharacterLevel}};
  if (samples.SecondPlayer) levels.emplace_back("second player", samples.SecondPlayer->CharacterLevel);
  if (samples.Guild)
    for (const auto& m : samples.Guild->Members)
      if (m) levels.emplace_back(m->PlayerName.value_or(""), m->CharacterLevel);
  for (const auto& other : samples.OtherGuildData)
    if (other)
      for (const auto& m : other->Members)
        if (m) levels.emplace_back(m->PlayerName.value_or(""), m->CharacterLevel);
  ASSERT_GT(levels.size(), 3u);
  for (const auto& [who, level] : levels) {
    SCOPED_TRACE(who + " at " + std::to_string(level));
    ASSERT_GE(level, 1);
    ASSERT_LE(static_cast<std::size_t>(level), config->CharacterLevelConfigs.size());
    const auto& row = config->CharacterLevelConfigs[static_cast<std::size_t>(level - 1)];
    ASSERT_NE(row, nullptr);
    EXPECT_GT(row->GoldCatPerHour, 0);
    EXPECT_GT(row->ProtectionCatHours, 0);
    EXPECT_GT(row->VitalityMax, 0);
    EXPECT_GT(row->GameStep, 0);
  }
}

// What a price or a reward is worth in gold, at the shop's rates: a gem is
// DiamondGoldRate gold, a ring a DiamondRingRate-th of a gem.
double GoldWorth(const Model::ShopConfig& shop, Model::CurrencyTypes type, std::int32_t amount) {
  switch (type) {
    case Model::CurrencyTypes::Gold: return amount;
    case Model::CurrencyTypes::Diamond: return static_cast<double>(amount) * shop.DiamondGoldRate;
    case Model::CurrencyTypes::Ring:
      return shop.DiamondRingRate > 0 ? static_cast<double>(amount) * shop.DiamondGoldRate / shop.DiamondRingRate : 0;
    default: return 0;
  }
}
double GoldWorth(const Model::ShopConfig& shop, const Model::RewardInfo& reward) {
  return GoldWorth(shop, Model::CurrencyTypes::Gold, reward.Gold) +
         GoldWorth(shop, Model::CurrencyTypes::Diamond, reward.Diamond) +
         GoldWorth(shop, Model::CurrencyTypes::Ring, reward.Ring);
}

// Every offer the sample world sells, the pier's offers and each site
// shop's items of every sample save, pays at least its price back.
TEST_F(SampleWorldSession, EveryOfferIsWorthItsPrice) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  const auto shop = Vessa::DataStorage::GetObject<Model::ShopConfig>("Shop");
  ASSERT_NE(shop, nullptr);
  struct Offer {
    std::string Name;
    std::vector<std::shared_ptr<Model::CurrencyValue>> Prices;
    std::shared_ptr<Model::RewardInfo> Reward;
  };
  std::vector<Offer> offers;
  for (const auto& quest : Vessa::DataStorage::GetObjects<QuestModel::QuestInfo>())
    if (quest && quest->IsOffer()) offers.push_back({quest->GetQuestName(), quest->Prices, quest->Reward});
  for (const auto& save : {samples.NewPlayer, samples.SeasonedPlayer})
    for (const auto& site : save->Sites)
      if (site)
        for (const auto& item : site->ShopItems)
          if (item) offers.push_back({site->Site.value_or("") + "/" + item->Key.value_or(""), item->Prices, item->Reward});
  ASSERT_GT(offers.size(), 4u);
  for (const auto& offer : offers) {
    SCOPED_TRACE(offer.Name);
    ASSERT_NE(offer.Reward, nullptr);
    double price = 0;
    for (const auto& p : offer.Prices)
      if (p) price += GoldWorth(*shop, p->CurrencyType, p->Value);
    EXPECT_GT(price, 0);
    EXPECT_GE(GoldWorth(*shop, *offer.Reward), price);
  }
}

// Every dialogue a quest names plays in every language: a sequence of
// lines beside the holder the links name. Every quest has a description.
TEST(SampleWorldTexts, EveryQuestsDialoguesAndDescriptionAreInEveryLanguage) {
  Functions::GuiTypesFormatter::Initialize();
  for (const std::string language : {"en_us", "zh_cn", "zh_tw"}) {
    SCOPED_TRACE(language);
    SampleWorldPack pack(language);
    ASSERT_TRUE(pack.Loaded);
    std::size_t quests = 0, dialogues = 0;
    for (const auto& quest : Vessa::DataStorage::GetObjects<QuestModel::QuestInfo>()) {
      if (!quest) continue;
      ++quests;
      SCOPED_TRACE(quest->GetQuestName());
      EXPECT_FALSE(quest->GetQuestName().empty());
      EXPECT_FALSE(quest->GetQuestDescription().empty());
      for (const auto& key : {quest->SiteIntroDialog, quest->IntroDialog, quest->OutroDialog}) {
        if (Vessa::IsNullOrEmpty(key)) continue;
        ++dialogues;
        SCOPED_TRACE(*key);
        EXPECT_NE(Vessa::DataStorage::GetObject<Model::DialogHolderInfo>(*key), nullptr);
        const auto sequence = Vessa::DataStorage::GetObject<Functions::DialogSequenceInfo>(*key);
        ASSERT_NE(sequence, nullptr);
        ASSERT_FALSE(sequence->Dialogs.empty());
        for (const auto& line : sequence->Dialogs) {
          ASSERT_NE(line, nullptr);
          EXPECT_FALSE(Vessa::IsNullOrEmpty(line->Dialog));
        }
      }
    }
    EXPECT_GT(quests, 0u);
    EXPECT_GT(dialogues, 0u);
  }
}

// Every hotpot of the pack previews what it pays: its detail tip sums its
// rarity's pots of its type (a pot of All, the four kinds it stands for)
// at every rank the tip is opened at.
TEST(SampleWorldHotpots, EveryHotpotsPreviewShowsItsRows) {
  SampleWorldPack pack;
  ASSERT_TRUE(pack.Loaded);
  Model::CreateHotpotCaches();
  std::size_t pots = 0;
  for (const auto& info : Vessa::DataStorage::GetObjects<Model::HotpotInfo>()) {
    if (!info) continue;
    ++pots;
    SCOPED_TRACE(info->Name.value_or(""));
    for (std::int32_t rank = 1; rank <= 3; ++rank) {
      SCOPED_TRACE(rank);
      const auto preview = ClientModel::RewardAssessmentVo::CreateHotpot(static_cast<std::int32_t>(info->Rare), rank,
                                                                         info->Type);
      ASSERT_NE(preview, nullptr);
      EXPECT_GT(preview->GoldMax + preview->RingMax + preview->VitalityMax + preview->ExperienceMax +
                    preview->DiamondMax + preview->CardMax,
                0)
          << "an empty strip";
    }
  }
  EXPECT_GT(pots, 3u);
}

// Every replay a sample lists, in a save's battle history, on the TV or on
// the guild board, carries the record a watcher plays.
TEST_F(SampleWorldSession, EveryReplayASampleListsIsKept) {
  std::vector<std::pair<std::string, std::shared_ptr<Model::BattleNotifyItem>>> listed;
  for (const auto& save : {samples.NewPlayer, samples.SeasonedPlayer})
    for (const auto& item : save->BattleNotifyItems) listed.emplace_back("history", item);
  for (const auto& item : samples.TVReplays) listed.emplace_back("TV", item);
  for (const auto& m : samples.GuildMessages)
    if (m && m->Replay) listed.emplace_back("guild board", m->Replay);
  ASSERT_GT(listed.size(), 3u);
  for (const auto& [where, item] : listed) {
    ASSERT_NE(item, nullptr) << where;
    SCOPED_TRACE(where + " " + item->StorageId.value_or(""));
    EXPECT_FALSE(Vessa::IsNullOrEmpty(item->StorageId));
    ASSERT_NE(item->Replay, nullptr);
    EXPECT_NE(item->Replay->Record, nullptr);
  }
}

}  // namespace
}  // namespace Vavovi::Servers::Testing
