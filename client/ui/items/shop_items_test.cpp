/*
 * Drives the chest tiles from their pure look functions up to taps that put requests on a loopback
 * connection. The fixtures build tiles in code inside a live world, swap the global configurations
 * for ones with small marks, and share one player data object with the client cache, so a test can
 * change a balance and watch a tile react. A test displays a record, invokes the button, then
 * reads what the transport sent and which dialogs were raised. Replies and destroyed tiles are
 * given world steps to take effect, so the steps between actions matter. The gold-chest fixture
 * adds a fake economy service that stands between the tap and the request.
 */
#include "client/ui/items/shop_items.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/config/shop_config.h"
#include "model/core/currency_records.h"
#include "model/core/shop_records.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/shop_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::ChestQuality;
using Vavovi::Model::ChestTypes;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;
using Vessa::Networking::Testing::LoopbackTransport;

// The multiple is whole and rounds down while the fill is clamped: 35 of 10 gives "x3", not
// "x3.5", and a fill of 1 rather than 3.5. The text keeps the raw value, so an overfull chest
// still reads "35/10".
TEST(ProgressChestLooks, TextMultipleAndFillOfAChallengeChest) {
  struct Case {
    int value, full;
    const char* text;
    const char* times;
    float fill;
    bool openable;
  };
  const Case cases[] = {
      {5, 10, "5/10", "", 0.5f, false},
      {20, 10, "20/10", "x2", 1.0f, true},
      {15, 10, "15/10", "", 1.0f, true},  // the multiple 1 is below 2
      {10, 10, "10/10", "", 1.0f, true},
      {0, 10, "0/10", "", 0.0f, false},
      {35, 10, "35/10", "x3", 1.0f, true},
  };
  for (const auto& c : cases) {
    const auto look = ChallengeChestLook(c.value, c.full);
    EXPECT_EQ(look.Text, c.text) << c.value;
    EXPECT_EQ(look.Times, c.times) << c.value;
    EXPECT_FLOAT_EQ(look.Fill, c.fill) << c.value;
    EXPECT_EQ(look.Openable, c.openable) << c.value;
  }
}

// Every case runs against 4 hours, so 30 minutes left gives 1 - 0.5 / 4 = 0.875. A rest below zero
// counts as done: without the clamp, -5 minutes would fill past 1. The finished text has two hour
// digits although a running countdown shows one, as in "0:30:00".
TEST(ProgressChestLooks, TheTimerCountsDownInUnpaddedHoursAndFillsUp) {
  struct Case {
    Vessa::TimeSpan rest;
    const char* text;
    float fill;
  };
  const Case cases[] = {
      {Vessa::TimeSpan::FromMinutes(30), "0:30:00", 0.875f},
      {Vessa::TimeSpan::FromHours(4), "4:00:00", 0.0f},
      {Vessa::TimeSpan::FromHours(2), "2:00:00", 0.5f},
      {Vessa::TimeSpan(), "00:00:00", 1.0f},
      {Vessa::TimeSpan::FromMinutes(-5), "00:00:00", 1.0f},
  };
  for (const auto& c : cases) {
    const auto look = TimerChestLookAt(c.rest, 4);
    EXPECT_EQ(look.Text, c.text) << c.text;
    EXPECT_FLOAT_EQ(look.Fill, c.fill) << c.text;
  }
}

// Covers GoldBuying as well, which has no progress tile of its own but takes its reward quality
// from the same function; it shares Quality3 with Challenge.
TEST(ProgressChestLooks, EachChestShowsItsRewardsInItsQuality) {
  struct Case {
    ChestTypes type;
    ChestQuality quality;
  };
  for (const auto& c : {Case{ChestTypes::Challenge, ChestQuality::Quality3}, Case{ChestTypes::Ring, ChestQuality::Quality4},
                        Case{ChestTypes::Timer, ChestQuality::Quality1},
                        Case{ChestTypes::GoldBuying, ChestQuality::Quality3}})
    EXPECT_EQ(ChestRewardQuality(c.type), c.quality) << static_cast<int>(c.type);
}

// Collects what the tiles publish through the mapper, in order of arrival: refusals in Ok, reward
// windows in Got. One object serves both handler types, so the fixture has to register it once for
// each.
class ChestTileTestDialogs final : public Vessa::RootObject,
                                   public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo>,
                                   public Vessa::Rez::IRezHandler<Vavovi::ClientModel::ChestGetVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ChestTileTestDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& vo) override { Ok.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::ChestGetVo>& vo) override { Got.push_back(vo); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<Vavovi::ClientModel::ChestGetVo>> Got;
};

// Challenge and ring tiles built in code over a loopback connection: a
// challenge chest full at 10 stars, a ring chest full at 100 rings.
class ChestTileTest : public ::testing::Test {
public:
  // The order counts: the old defaults are read before they are replaced, and the marks, the
  // connection, the player data and the dialog handlers are all in place before a tile is built.
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    savedGame = Vavovi::Model::DudodGameConfig::Default();
    savedPlayer = Vavovi::Model::PlayerConfig::Default();
    auto game = std::make_shared<Vavovi::Model::DudodGameConfig>();
    game->ChallengeChestStar = 10;
    game->TimerChestHours = 4;
    Vavovi::Model::DudodGameConfig::SetDefault(game);
    auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
    // The ring chest's full mark; the balances 99 and 100 in the tap test lie on either side of
    // it.
    player->CurrencyBankingMax = 100;
    Vavovi::Model::PlayerConfig::SetDefault(player);
    client = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    world->Step(0.02);
    data->ChallengeChest = std::make_shared<Vavovi::Model::ChestState>();
    data->RingChest = std::make_shared<Vavovi::Model::ChestState>();
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data);
    // The registrations are held in keep so that TearDown can dispose them; the global mapper
    // outlives a single test.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(dialogs));
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(dialogs));
    challenge = Build<Gui_Item_ChallengeChestBehavior>("Challenge");
    ring = Build<Gui_Item_RingChestBehavior>("Ring");
    // Build assigns the fields after AddComponent has returned, so a frame runs here with both
    // tiles fully wired before a test displays or taps them.
    world->Step(0.02);
  }
  // Runs against the order of SetUp: the handlers go first, then the world while the client and
  // the test configurations still exist, then the client, and last the saved defaults. Tiles torn
  // down with the world thus still see the settings they were built under.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    // The tiles end with their world, so the raw challenge and ring pointers must not be used
    // after this.
    world.reset();
    client->Dispose();
    Vavovi::Model::DudodGameConfig::SetDefault(savedGame);
    Vavovi::Model::PlayerConfig::SetDefault(savedPlayer);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }
  template <class T>
  T* Build(const std::string& name) {
    // Leaves Mark, TextImage, TextLabel and both sprites unset, so the tiles built here also have
    // to work with those references empty.
    auto* root = world->CreateUIObject(name);
    auto* tile = root->AddComponent<T>();
    tile->Text = world->CreateUIObject("Text", root)->AddComponent<Engine::Text>()->template GetRefAs<Engine::Text>();
    tile->Times = world->CreateUIObject("Times", root)->AddComponent<Engine::Text>()->template GetRefAs<Engine::Text>();
    tile->ChestBtn = world->CreateUIObject("Button", root)->AddComponent<Engine::Button>()->template GetRefAs<Engine::Button>();
    tile->Slider = world->CreateUIObject("Slider", root)->AddComponent<Engine::Image>()->template GetRefAs<Engine::Image>();
    tile->Glow = world->CreateUIObject("Glow", root)->AddComponent<Engine::Image>()->template GetRefAs<Engine::Image>();
    tile->CanOpenButton = world->CreateUIObject("CanOpen", root)->GetRef();
    tile->SliderObj = world->CreateUIObject("SliderObj", root)->GetRef();
    return tile;
  }
  int Sent() const { return static_cast<int>(client->Sent.size()); }
  // Channel 1 takes one request at a time: answer the last one, unopened.
  void AnswerUnopened() {
    // The result keeps its default fields, which ends the pending request without setting
    // IsSuccess.
    client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::OpenChestResult>()), 1);
    // Frames for the reply to be taken in before the next tap; a request still pending on the
    // channel would hold back the next one.
    for (int i = 0; i < 2; ++i) world->Step(0.02);
  }
  // Null when nothing has been sent, which also keeps back() off an empty list.
  std::shared_ptr<Vavovi::Protocol::OpenChest> LastOpen() const {
    return client->Sent.empty() ? nullptr : client->Sent.back().Body.TryGetRef<Vavovi::Protocol::OpenChest>();
  }

  // Declared first, so it is constructed before the other members and destroyed after them.
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::DudodGameConfig> savedGame;
  std::shared_ptr<Vavovi::Model::PlayerConfig> savedPlayer;
  // The same object is handed to the cache in SetUp. Tests write Ring, Gold or Diamond here
  // afterwards and expect the tiles to see the new balance without another SetData.
  std::shared_ptr<Vavovi::Model::GameData> data = std::make_shared<Vavovi::Model::GameData>();
  std::shared_ptr<ChestTileTestDialogs> dialogs = std::make_shared<ChestTileTestDialogs>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  Gui_Item_ChallengeChestBehavior* challenge = nullptr;
  Gui_Item_RingChestBehavior* ring = nullptr;
};

// The two checks read different sources. Challenge goes by the record last displayed, while Ring
// goes by the player's balance at the tap: a record of 100 with a balance of 50 is refused, and a
// record of 10 with a balance of 120 is sent.
TEST_F(ChestTileTest, ATapOpensOnlyAFullChestAndTheRingCheckReadsTheBalance) {
  struct Case {
    const char* what;
    int challengeStars, ringRecord, ringBalance;
    bool challengeSends, ringSends;
  };
  const Case cases[] = {
      {"both short", 9, 0, 99, false, false},
      {"both at the mark", 10, 100, 100, true, true},
      {"ring record full, balance short", 10, 100, 50, true, false},
      {"ring record short, balance full", 3, 10, 120, false, true},
  };
  for (const auto& c : cases) {
    auto stars = std::make_shared<Vavovi::Model::ChestState>();
    stars->Value = c.challengeStars;
    challenge->PerformDisplay(stars);
    auto rings = std::make_shared<Vavovi::Model::ChestState>();
    rings->Value = c.ringRecord;
    ring->PerformDisplay(rings);
    // Set after the display, so the tap has to read the balance afresh instead of keeping what was
    // drawn.
    data->Ring = c.ringBalance;
    const int before = Sent();
    const auto okBefore = dialogs->Ok.size();
    challenge->ChestBtn.Get()->OnClick.Invoke();
    EXPECT_EQ(Sent() - before, c.challengeSends ? 1 : 0) << c.what;
    if (c.challengeSends && LastOpen()) {
      EXPECT_EQ(LastOpen()->ChestType, ChestTypes::Challenge) << c.what;
    }
    // Needed before the ring tap, since both tiles send on the same channel.
    if (c.challengeSends) AnswerUnopened();
    client->Sent.clear();
    ring->ChestBtn.Get()->OnClick.Invoke();
    EXPECT_EQ(Sent(), c.ringSends ? 1 : 0) << c.what;
    if (c.ringSends && LastOpen()) {
      EXPECT_EQ(LastOpen()->ChestType, ChestTypes::Ring) << c.what;
    }
    if (c.ringSends) AnswerUnopened();
    client->Sent.clear();
    // Each refusal raises one OK dialog and each request none, so the growth equals the number of
    // taps that did not send: 2, 0, 1 and 1 over the four cases.
    EXPECT_EQ(dialogs->Ok.size() - okBefore, static_cast<std::size_t>(!c.challengeSends) + !c.ringSends) << c.what;
  }
}

TEST_F(ChestTileTest, AFullChestSpinsItsGlowAndAnEmptiedOneStopsIt) {
  auto full = std::make_shared<Vavovi::Model::ChestState>();
  full->Value = 20;
  challenge->PerformDisplay(full);
  EXPECT_EQ(challenge->Text.Get()->GetText(), "20/10");
  EXPECT_EQ(challenge->Times.Get()->GetText(), "x2");
  EXPECT_TRUE(challenge->IsGlowing());
  EXPECT_TRUE(challenge->CanOpenButton.Get()->ActiveSelf());
  EXPECT_FALSE(challenge->SliderObj.Get()->ActiveSelf());
  // 25 steps of 0.02 s make half a second, and 45 degrees in that time is 90 degrees a second. One
  // step turns 1.8 degrees, so the tolerance of 0.5 does not cover a missing or extra frame.
  for (int i = 0; i < 25; ++i) world->Step(0.02);
  EXPECT_NEAR(challenge->Glow.Get()->GetSceneObject().GetTransform().LocalRotation(), 45, 0.5);
  auto empty = std::make_shared<Vavovi::Model::ChestState>();
  empty->Value = 5;
  challenge->PerformDisplay(empty);
  EXPECT_FALSE(challenge->IsGlowing());
  EXPECT_FLOAT_EQ(challenge->Slider.Get()->FillAmount(), 0.5f);
}

// The request outlives its tile: the answer arrives once the tile is destroyed, and the reward
// window must still open with the challenge quality. Handling the answer therefore cannot depend
// on the tile being alive.
TEST_F(ChestTileTest, TheAnswerAfterTheTileWentStillShowsTheRewards) {
  auto full = std::make_shared<Vavovi::Model::ChestState>();
  full->Value = 10;
  challenge->PerformDisplay(full);
  challenge->ChestBtn.Get()->OnClick.Invoke();
  ASSERT_EQ(Sent(), 1);
  world->Destroy(&challenge->GetSceneObject());
  // Cleared before the step, as the pointer is of no use once the object goes.
  challenge = nullptr;
  world->Step(0.02);
  auto result = std::make_shared<Vavovi::Protocol::OpenChestResult>();
  result->IsSuccess = true;
  client->Reply(Vessa::Boxed::FromObject(result), 1);
  for (int i = 0; i < 3; ++i) world->Step(0.02);
  ASSERT_EQ(dialogs->Got.size(), 1u);
  EXPECT_EQ(dialogs->Got[0]->Quality, ChestQuality::Quality3);
}

// Answers every check with Answer and records which check was asked.
class GoldChestTestEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  // Calls back before returning, so a request it allows is already in Sent when the button's
  // Invoke returns. The " ask" suffix records the flag; the expected "gold 100" thus also checks
  // that the tile passes false.
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool ask) override {
    Asked.push_back("gold " + std::to_string(gold) + (ask ? " ask" : ""));
    cb(Answer);
  }
  // This check and the two ring checks below record the call but leave the callback alone, so a
  // tile that chose the wrong one would send nothing and show its name in Asked.
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override { Asked.push_back("vitality"); }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override { Asked.push_back("ring"); }
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override { Asked.push_back("gold ring"); }
  void TestDiamond(std::int32_t diamond, const Vessa::NullableString& msg, const Vessa::NullableString&, bool,
                   ResultCallback cb) override {
    // The question is recorded after the tile has formatted it, so a test sees the price filled
    // in, as in "Spend 50 gems?".
    Asked.push_back("diamond " + std::to_string(diamond) + " " + msg.value_or("(no question)"));
    cb(Answer);
  }
  // These three answer true whatever the amount, so a red price in the tests has to come from the
  // balance and not from here.
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  Vavovi::Game::ConsumeState Answer = Vavovi::Game::ConsumeState::Enough;
  std::vector<std::string> Asked;
};

// Gold-buying tiles at indexes 0 (100 gold), 1 (50 diamonds) and 2 (past
// the configuration) over a player with 80 gold and 60 diamonds.
class GoldChestTest : public ChestTileTest {
public:
  // Needs the base SetUp first, for the world, the player data and the keep list it adds to.
  void SetUp() override {
    ChestTileTest::SetUp();
    savedShop = Vavovi::Model::ShopConfig::Default();
    auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
    // The position in ShopChests is what a tile's Index refers to: gold at 0, diamonds at 1, and
    // nothing at 2.
    for (auto [currency, value] : {std::pair{Vavovi::Model::CurrencyTypes::Gold, 100},
                                   std::pair{Vavovi::Model::CurrencyTypes::Diamond, 50}}) {
      auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
      chest->Currency = currency;
      chest->Value = value;
      shop->ShopChests.push_back(chest);
    }
    Vavovi::Model::ShopConfig::SetDefault(shop);
    auto ask = std::make_shared<Vavovi::Model::ClientTextInfo>();
    ask->Text = std::string("Spend {0} gems?");
    texts.Add("ClientText.AskOpenShopChestByDiamond", ask);
    data->Gold = 80;
    data->Diamond = 60;
    // The aliasing constructor shares ownership with economy while pointing at its IEconomyService
    // base, so the registration refers to the very object whose Answer and Asked the tests use.
    keep.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(
        std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
    for (int i = 0; i < 3; ++i) {
      auto* root = world->CreateUIObject("GoldChest" + std::to_string(i));
      auto* tile = root->AddComponent<Gui_Item_GoldBuyingChestBehavior>();
      tile->Index = i;
      tile->Text = world->CreateUIObject("Text", root)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
      tile->ChestBtn = world->CreateUIObject("Button", root)->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
      tiles.push_back(tile);
    }
    world->Step(0.02);
    // The records are blank: the price shown comes from the shop configuration by Index, not from
    // the displayed state.
    for (auto* t : tiles) t->PerformDisplay(std::make_shared<Vavovi::Model::ChestState>());
  }
  // The base TearDown ends the economy registration too, as it sits in the same keep list.
  void TearDown() override {
    Vavovi::Model::ShopConfig::SetDefault(savedShop);
    ChestTileTest::TearDown();
  }
  // Exact comparison works because the tile's red is the constant 1, 0, 0; alpha is not compared.
  // The tile at i must still exist.
  bool Red(int i) const {
    const auto c = tiles[static_cast<std::size_t>(i)]->Text.Get()->GetColor();
    return c.r == 1 && c.g == 0 && c.b == 0;
  }
  std::shared_ptr<Vavovi::Model::ShopConfig> savedShop;
  Vavovi::Model::Testing::FakeModelData texts;
  std::shared_ptr<GoldChestTestEconomy> economy = std::make_shared<GoldChestTestEconomy>();
  std::vector<Gui_Item_GoldBuyingChestBehavior*> tiles;
};

TEST_F(GoldChestTest, APriceIsRedByTheBalanceOfItsOwnCurrency) {
  EXPECT_EQ(tiles[0]->Text.Get()->GetText(), "100");
  EXPECT_TRUE(Red(0));   // 80 gold of 100
  EXPECT_FALSE(Red(1));  // 60 diamonds of 50, whatever the gold
  EXPECT_EQ(tiles[2]->Text.Get()->GetText(), "");
  data->Gold = 150;
  data->Diamond = 40;
  // Redraws without a new record, so the colour has to follow the balance in both directions: 150
  // gold now covers 100, and 40 diamonds fall short of 50.
  for (auto* t : tiles) t->UpdateDisplay();
  EXPECT_FALSE(Red(0));
  EXPECT_TRUE(Red(1));
}

// The chest's currency picks the check, and the answer picks the request: Cancel sends nothing,
// and ConsumeDiamond is true just for UseDiamond. A diamond chest answered with Enough therefore
// still sends false.
TEST_F(GoldChestTest, ATapTestsTheChestsOwnCurrencyAndSendsByTheAnswer) {
  using Vavovi::Game::ConsumeState;
  struct Case {
    int index;
    ConsumeState answer;
    const char* asked;
    int sent;
    bool consumeDiamond;
  };
  const Case cases[] = {
      {0, ConsumeState::Enough, "gold 100", 1, false},
      {0, ConsumeState::UseDiamond, "gold 100", 1, true},
      {0, ConsumeState::Cancel, "gold 100", 0, false},
      {1, ConsumeState::Enough, "diamond 50 Spend 50 gems?", 1, false},
      {1, ConsumeState::UseDiamond, "diamond 50 Spend 50 gems?", 1, true},
  };
  for (const auto& c : cases) {
    economy->Asked.clear();
    economy->Answer = c.answer;
    client->Sent.clear();
    tiles[static_cast<std::size_t>(c.index)]->ChestBtn.Get()->OnClick.Invoke();
    EXPECT_EQ(economy->Asked, (std::vector<std::string>{c.asked})) << c.index;
    ASSERT_EQ(Sent(), c.sent) << c.index << " " << static_cast<int>(c.answer);
    // A cancelled tap leaves no request pending, so there is nothing to answer.
    if (c.sent == 0) continue;
    auto sent = client->Sent.back().Body.TryGetRef<Vavovi::Protocol::ShopOpenChest>();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Index, c.index);
    EXPECT_EQ(sent->ConsumeDiamond, c.consumeDiamond) << c.index;
    // Ends the pending request before the next case taps, with the result type that matches
    // ShopOpenChest.
    client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vavovi::Protocol::ShopOpenChestResult>()), 1);
    for (int i = 0; i < 2; ++i) world->Step(0.02);
  }
  // A tile past the configured chests asks nothing.
  economy->Asked.clear();
  tiles[2]->ChestBtn.Get()->OnClick.Invoke();
  EXPECT_TRUE(economy->Asked.empty());
}

// The sender lives on after a tile, so a destroyed tile must have dropped its subscriptions, or a
// push would call into a dead object. No step follows a Raise here: live tiles redraw within the
// call.
TEST_F(GoldChestTest, APushAfterTheTileWentReachesNothing) {
  const auto& sender = Vavovi::VavoviClientGlobal::Sender();
  ASSERT_TRUE(sender);
  auto push = std::make_shared<Vavovi::Protocol::ChestStateNotify>();
  push->Type = ChestTypes::GoldBuying;
  auto gold = std::make_shared<Vavovi::Protocol::CurrencyUpdateNotify>();
  gold->CurrencyType = Vavovi::Model::CurrencyTypes::Gold;
  world->Destroy(&tiles[0]->GetSceneObject());
  tiles[0] = nullptr;
  world->Step(0.02);
  // Set before the pushes, so the diamond price of 50 turns red only if the surviving tile
  // redraws.
  data->Diamond = 10;
  sender->ChestStateNotifyNotify.Raise(push);
  sender->CurrencyUpdateNotifyNotify.Raise(gold);
  // The live tiles still follow the pushes.
  EXPECT_TRUE(Red(1));
  data->Diamond = 60;
  // A gold push alone must redraw the diamond-priced tile too: 60 diamonds cover 50 again, and the
  // red goes.
  sender->CurrencyUpdateNotifyNotify.Raise(gold);
  EXPECT_FALSE(Red(1));
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
