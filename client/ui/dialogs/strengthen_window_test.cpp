/*
 * Opens the window in a test world by sending records through the global mapper, then checks what
 * it shows, asks and sends. Doubles for the economy and the dialogs log their calls as strings,
 * and a loopback transport keeps the requests and takes the replies. The base fixture builds the
 * window and covers ring mode, and a derived one adds shop prices for gold mode. What a test
 * registers or sets globally has to be undone at its end, since the mapper and the default shop
 * config outlive the fixture.
 */
#include "client/ui/dialogs/strengthen_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/config/shop_config.h"
#include "model/core/shop_records.h"
#include "protocol/messages/shop_messages.h"
#include "game/board/economy_services.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/messages/pet_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using CardDialogsTesting::TileDouble;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Networking::Testing::LoopbackTransport;

// Goes through milliseconds to keep fractions: 0.5 becomes 500 ms, which the cases near a
// cooldown's end need.
Vessa::TimeSpan StrengthenSeconds(double s) { return Vessa::TimeSpan::FromMilliseconds(static_cast<std::int64_t>(s * 1000)); }

// Logs each payment test and answers it inside the call, so a request is sent before PressBuyOne
// returns. The remaining tests do nothing, as the window does not use them.
class StrengthenEconomy final : public Vessa::RootObject, public Game::IEconomyService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.StrengthenEconomy"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool) override {
    Asked.push_back("gold " + std::to_string(gold));
    // Enough leaves the request's diamond flag unset.
    if (cb) cb(Game::ConsumeState::Enough);
  }
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override {}
  void TestRingOrDiamond(std::int32_t ring, ResultCallback cb, bool) override {
    Asked.push_back("ring " + std::to_string(ring));
    // UseDiamond still leads to a request, because the window holds back on Cancel alone.
    if (cb) cb(Game::ConsumeState::UseDiamond);
  }
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const NullableString&, const NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return EnoughDiamonds; }
  // Puts the line between the two price colours at 50: level 1 at 30 rings can be paid, level 2 at
  // 60 cannot.
  bool CanUseRing(std::int32_t r) override { return r <= 50; }
  bool EnoughDiamonds = true;
  std::vector<std::string> Asked;
};

// Stands in for the dialogs the window calls up. A prefix for the kind of record and one shared
// list let a single comparison check kind, text and order, and show that nothing else came.
class StrengthenRecorder final : public Vessa::RootObject,
                                 public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                                 public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                                 public Vessa::Rez::IRezHandler<ClientModel::CardInfoVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.StrengthenRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Seen.push_back("ok " + vo->Message.value_or("")); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override {
    Seen.push_back("yesno " + vo->Message.value_or(""));
  }
  void Handle(const std::shared_ptr<ClientModel::CardInfoVo>& vo) override {
    // A record without a card is logged as "info -", so a null card does not end the test.
    Seen.push_back("info " + (vo->Pet ? vo->Pet->Pet.value_or("") : std::string("-")));
  }
  std::vector<std::string> Seen;
};

// The window with a tile double carrying a bar, over a server clock at a
// fixed time and a ring price of 30 per level.
class StrengthenWindowTest : public CardDialogsFixture {
protected:
  // Sets up texts, prices, clock and doubles first and the window last, so that everything the
  // window looks up is there when it starts.
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("Strengthen", "Strengthen");
    Text("MaxStrengthen", "At the top");
    Text("NotEnoughDiamond", "Too few diamonds");
    Text("AskDiamondClearStrengthenCD", "Clear for {0}?");
    // Changes one reader and installs the whole set again, so the other readers keep working. The
    // price is then 60 at level 2 and 90 at level 3.
    auto readers = Model::PetConfigReaders::Installed();
    readers.StrengthenRingPrice = [](Model::RareValue, std::int32_t level) { return 30 * level; };
    Model::PetConfigReaders::Install(std::move(readers));
    Table(Model::RareValue::Normal, {{2, 100, 0, 10}, {2, 200, 0, 20}, {2, 300, 0, 30}, {2, 400, 0, 40}});
    Pet("Pet_Str");
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(kNow));
    // The mapper is global, so each registration is kept and disposed in TearDown; otherwise the
    // next test's records would still reach these doubles.
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    keep.push_back(mapper.Provide<Game::IEconomyService>(std::static_pointer_cast<Game::IEconomyService>(economy)));
    keep.push_back(mapper.ProvideHandler<ClientModel::OkDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(recorder));
    keep.push_back(mapper.ProvideHandler<ClientModel::CardInfoVo>(recorder));
    // Builds a new tile on each call, whatever name is asked for, and points `tile` at the latest.
    // The bar sits on a child object, so hiding it does not hide the tile.
    keep.push_back(mapper.ProvideProducer<GameObjectResource>(std::make_shared<ResourceProducer<GameObjectResource>>(
        [this](const NullableString&) {
          auto* tileObject = world->CreateUIObject("Tile");
          tile = tileObject->AddComponent<TileDouble>();
          auto* bar = world->CreateUIObject("Bar", tileObject);
          auto* progress = bar->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
          progress->PercentTxt = Add<Engine::Text>(bar, "Caption")->GetRefAs<Engine::Text>();
          tile->Bar = progress->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tileObject->GetRef();
          return product;
        })));
    // EnsureBoxes needs a box to produce, and this template provides it.
    auto* templ = MakeBox(nullptr, "BoxTemplate");
    Engine::WorldResources(*world).AddTemplate("GuiItems/AdditionBox", templ->GetSceneObject().GetRef(), false);
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("Strengthen", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->SoundOpen = pop->SoundClose = false;
    // The references are filled in before the first step, as OnStart already needs the button.
    w = root->AddComponent<StrengthenComponent>();
    w->BuyOneBtn = Add<Engine::Button>(root, "Buy")->GetRefAs<Engine::Button>();
    w->PriceLabel = Add<Engine::Text>(root, "Price")->GetRefAs<Engine::Text>();
    w->Descript = Add<Engine::Text>(root, "Descript")->GetRefAs<Engine::Text>();
    w->Tips = Add<Engine::Text>(root, "Tips")->GetRefAs<Engine::Text>();
    w->Times = Add<Engine::Text>(root, "Times")->GetRefAs<Engine::Text>();
    w->PriceGold = world->CreateUIObject("Gold", root)->GetRef();
    w->PriceRing = world->CreateUIObject("Ring", root)->GetRef();
    w->CardContainer = world->CreateUIObject("Card", root)->GetRef();
    w->AbilityContainer = world->CreateUIObject("Abilities", root)->GetRef();
    // Lets the component start, which registers its record handler; without it the Open helpers
    // would reach no one.
    world->Step(0.02);
  }
  // The registrations go first. The transport is then disposed and stepped while the world still
  // exists, and the base fixture comes last.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    if (transport) {
      transport->Dispose();
      Step();
    }
    CardDialogsFixture::TearDown();
  }
  // Three frames, 0.75 s in all: time for messages to pass, yet less than the one second a success
  // text takes to rise.
  void Step() {
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  // Needed by every test that sends or replies; without it `transport` is null and the counting
  // helpers must not be called.
  void Connect() {
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // Goes through the mapper and not straight to the component, so the handler registration is
  // tested as well.
  void OpenRing(const std::shared_ptr<Model::PlayerPetItem>& card) {
    auto vo = std::make_shared<ClientModel::StrengthenVo>();
    vo->PlayerPet = card;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  // One level allows one strengthening, so Owned(3, 1) has two left and Owned(3, 3) none.
  std::shared_ptr<Model::PlayerPetItem> Owned(std::int32_t level, std::int32_t strengthen) {
    auto card = Card("Pet_Str", level, 0);
    card->Strengthen = strengthen;
    return card;
  }
  bool IsOpen() const { return w->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }
  // Counts strengthen requests alone; other messages in the transport's list, such as a cooldown
  // clear, do not add to it.
  int Sent() const {
    int n = 0;
    for (const auto& p : transport->Sent) n += p.Body.TryGetRef<Protocol::PetStrengthen>() ? 1 : 0;
    return n;
  }

  const Vessa::DateTime kNow = Vessa::DateTime(2026, 5, 1, 12, 0, 0);
  std::shared_ptr<StrengthenEconomy> economy = std::make_shared<StrengthenEconomy>();
  std::shared_ptr<StrengthenRecorder> recorder = std::make_shared<StrengthenRecorder>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  // Plain pointers to components the world owns. They must not be used after the window or the
  // tile has been destroyed.
  StrengthenComponent* w = nullptr;
  TileDouble* tile = nullptr;
};

TEST(StrengthenTexts, TheRestIsHoursMinutesSecondsAndTheLineCountsWhatIsLeft) {
  struct Rest {
    std::int64_t seconds;
    const char* text;
  };
  // 3909 is 3600 + 5 * 60 + 9. The 90000 row shows that hours run past 24, and the -5 row that an
  // overdue end reads as zero.
  for (const auto& r : {Rest{3909, "1:05:09"}, Rest{0, "0:00:00"}, Rest{59, "0:00:59"}, Rest{90000, "25:00:00"},
                        Rest{-5, "0:00:00"}})
    EXPECT_EQ(StrengthenComponent::RestText(Vessa::TimeSpan::FromSeconds(r.seconds)), r.text)
        << r.seconds;
}

// Uses the fixture because the word comes from the texts SetUp installs.
TEST_F(StrengthenWindowTest, TheLineShowsTheCountLeftInYellowAndTheWordAloneAtTheTop) {
  EXPECT_EQ(StrengthenComponent::TimesText(2), "Strengthen x" + Client::StringHelper::StringYellow("2"));
  EXPECT_EQ(StrengthenComponent::TimesText(0), "Strengthen");
}

// A record with no card must change neither the popup nor the mode.
TEST_F(StrengthenWindowTest, ARecordWithNeitherCardOpensNothing) {
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::StrengthenVo>());
  world->Step(0.02);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(w->CurrentMode(), StrengthenComponent::Mode::None);
}

TEST_F(StrengthenWindowTest, RingModeShowsThePriceTheRingIconAndThreeBoxes) {
  OpenRing(Owned(2, 1));
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(w->CurrentMode(), StrengthenComponent::Mode::Ring);
  // Level 2 at 30 rings per level. The price is above the double's limit of 50, so the next check
  // expects red.
  EXPECT_EQ(w->PriceLabel.Get()->GetText(), "60");
  EXPECT_EQ(w->PriceLabel.Get()->GetColor(), (Engine::Color{1, 0, 0, 1})) << "more than 50 rings";
  EXPECT_FALSE(w->PriceGold.Get()->ActiveSelf());
  EXPECT_TRUE(w->PriceRing.Get()->ActiveSelf());
  EXPECT_EQ(w->Times.Get()->GetText(), StrengthenComponent::TimesText(1));
  // Set by the producer, so this also shows that the window asked for a tile.
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetSceneObject().GetTransform().LocalScale().x, 0.8f);
  EXPECT_EQ(w->AbilityContainer.Get()->ChildCount(), 3);
  auto* box = w->AbilityContainer.Get()->GetChild(0);
  EXPECT_EQ(box->GetTransform().LocalScale().x, 0.52f);
  // A second setup must find the boxes of the first and add none.
  OpenRing(Owned(2, 1));
  EXPECT_EQ(w->AbilityContainer.Get()->ChildCount(), 3) << "the boxes are kept";
}

TEST_F(StrengthenWindowTest, AContainerWithFiveBoxesKeepsThreeBoxComponents) {
  for (int i = 0; i < 5; ++i) MakeBox(w->AbilityContainer.Get(), "Box" + std::to_string(i));
  OpenRing(Owned(2, 1));
  world->Step(0.02);
  // Components and children are counted apart, because the surplus boxes lose their component
  // while their objects stay in the container.
  int boxes = 0;
  for (int i = 0; i < w->AbilityContainer.Get()->ChildCount(); ++i)
    boxes += w->AbilityContainer.Get()->GetChild(i)->GetComponent<AdditionBoxComponent>() ? 1 : 0;
  EXPECT_EQ(boxes, 3);
  EXPECT_EQ(w->AbilityContainer.Get()->ChildCount(), 5) << "their objects stay";
}

// Runs the gates of BuyRing one by one. Each case expects an exact log, so a gate that lets the
// press through to the next one shows up as an extra entry.
TEST_F(StrengthenWindowTest, BuyingDependsOnTheStrengthensLeftAndTheCooldown) {
  struct Case {
    const char* name;
    std::int32_t level, strengthen;
    double cooldownLeft;  // seconds after now the cooldown ends; 0: none
    bool enoughDiamonds;
    std::vector<std::string> asked, seen;
    int sent, cleared;
  };
  const Case cases[] = {
      {"AtTheTopOnlySaysSo", 3, 3, 0, true, {}, {"ok At the top"}, 0, 0},
      // 600 s at 60 s a diamond.
      {"InCooldownAsksToClearAtItsPrice", 3, 1, 600, true, {}, {"yesno Clear for <color=#FB00F0FF>10</color>?"}, 0, 0},
      {"InCooldownWithoutDiamondsSaysSo", 3, 1, 600, false, {}, {"ok Too few diamonds"}, 0, 0},
      // Under a whole second left the rest is worth no diamond: nothing to
      // agree to, and nothing sent that would cost one.
      {"InItsLastSecondAsksNothing", 3, 1, 0.5, true, {}, {}, 0, 0},
      {"OutOfCooldownPaysRings", 3, 1, 0, true, {"ring 90"}, {}, 1, 0},
  };
  auto shop = std::make_shared<Model::ShopConfig>();
  // One diamond per 60 s of cooldown: 600 s cost 10, and half a second costs 0.
  shop->DiamondCDTimeRate = 60;
  Model::ShopConfig::SetDefault(shop);
  Connect();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The window and its doubles are shared by the cases, so the logs are emptied before each one.
    economy->Asked.clear();
    recorder->Seen.clear();
    economy->EnoughDiamonds = c.enoughDiamonds;
    transport->Sent.clear();
    auto card = Owned(c.level, c.strengthen);
    // A cooldown of 0 leaves the card's times at their defaults, which count as no cooldown.
    if (c.cooldownLeft > 0) {
      card->CDStartTimeStamp = kNow - Vessa::TimeSpan::FromSeconds(60);
      card->CDEndTimeStamp = kNow + StrengthenSeconds(c.cooldownLeft);
    }
    OpenRing(card);
    w->PressBuyOne();
    Step();
    EXPECT_EQ(economy->Asked, c.asked);
    EXPECT_EQ(recorder->Seen, c.seen);
    EXPECT_EQ(Sent(), c.sent);
    // Stays 0 even where the question is asked: the recorder logs it without answering yes, so the
    // clear callback does not run.
    int cleared = 0;
    for (const auto& p : transport->Sent) cleared += p.Body.TryGetRef<Protocol::PetClearStrengthenCD>() ? 1 : 0;
    EXPECT_EQ(cleared, c.cleared);
  }
  // The default config is global and this fixture's TearDown does not reset it.
  Model::ShopConfig::SetDefault(nullptr);
}

// Level 3 with 1 bought passes the top test, so the press leads to a request that can be answered.
TEST_F(StrengthenWindowTest, ARingAnswerShowsTheCardInfoAndCloses) {
  Connect();
  const auto card = Owned(3, 1);
  auto game = VavoviClientGlobal::DataCache()->Data();
  OpenRing(card);
  w->PressBuyOne();
  Step();
  ASSERT_EQ(Sent(), 1);
  auto result = std::make_shared<Protocol::PetStrengthenResult>();
  result->Key = std::string("Pet_Str");
  transport->Reply(Boxed(result), 1);
  Step();
  ASSERT_EQ(recorder->Seen.size(), 1u);
  // Compares the prefix alone, leaving open which card the record carries, as this test does not
  // put one in the cache itself.
  EXPECT_EQ(recorder->Seen[0].substr(0, 4), "info");
  EXPECT_FALSE(IsOpen());
}

// Covers each way the bar can be hidden: elapsed 600 s of a 590 s span, a span of -300 s and a
// span of 0 s.
TEST_F(StrengthenWindowTest, TheBarShowsTheRestOnTheServerClockAndHidesWithoutASpan) {
  struct Case {
    const char* name;
    double startOffset, endOffset;  // seconds from now
    bool shown;
    const char* caption;
  };
  const Case cases[] = {
      {"ARunningCooldownShowsItsRest", -60, 3909.5, true, "1:05:09"},
      {"APassedCooldownHides", -600, -10, false, nullptr},
      // Mended: an end not after its start has nothing to fill.
      {"AnEndBeforeItsStartHides", 600, 300, false, nullptr},
      {"AnEmptySpanHides", 600, 600, false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto card = Owned(2, 1);
    card->CDStartTimeStamp = kNow + StrengthenSeconds(c.startOffset);
    card->CDEndTimeStamp = kNow + StrengthenSeconds(c.endOffset);
    OpenRing(card);
    // Called directly, so the result does not depend on when the next tick comes.
    w->UpdateCooldownBar();
    auto* bar = tile->CardNumBar();
    EXPECT_EQ(bar->GetSceneObject().ActiveSelf(), c.shown);
    // A hidden bar gets no new caption, so its text is checked for the shown case alone.
    if (c.caption) {
      ASSERT_NE(bar->PercentTxt.Get(), nullptr);
      EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.caption);
    }
  }
}

// Gold mode over a shop whose Normal strengthenings cost 40, 80, 120.
class StrengthenGoldTest : public StrengthenWindowTest {
protected:
  // Runs after the base setup and replaces the default shop config, which SetupGold reads when the
  // window opens.
  void SetUp() override {
    StrengthenWindowTest::SetUp();
    auto shop = std::make_shared<Model::ShopConfig>();
    auto row = std::make_shared<Model::ShopCardStrengthenPrice>();
    row->Rare = Model::RareValue::Normal;
    row->Prices = {40, 80, 120};
    shop->ShopStrengthenPrices = {row};
    Model::ShopConfig::SetDefault(shop);
  }
  // Takes the shop prices out of the global default again before the base fixture is torn down.
  void TearDown() override {
    Model::ShopConfig::SetDefault(nullptr);
    StrengthenWindowTest::TearDown();
  }
  // Makes a new entry with no cooldown times on each call; the entry in the window and the one in
  // the cache share just their key.
  std::shared_ptr<Model::ShopCardItem> ShopCard() {
    auto item = std::make_shared<Model::ShopCardItem>();
    item->Card = std::string("Pet_Str");
    return item;
  }
  // Puts both records into the cache: the card gives SetupGold its level, and the shop entry lets
  // the window refresh after an answer. The cache sees later changes to the same card object.
  void Own(const std::shared_ptr<Model::PlayerPetItem>& card) {
    game->Pets = {card};
    game->ShopCardStrengthen = {ShopCard()};
    VavoviClientGlobal::DataCache()->SetData(game);
  }
  void OpenGold() {
    auto vo = std::make_shared<ClientModel::StrengthenVo>();
    vo->ShopCard = ShopCard();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  int SentGold() const {
    int n = 0;
    for (const auto& p : transport->Sent) n += p.Body.TryGetRef<Protocol::ShopBuyStrengthen>() ? 1 : 0;
    return n;
  }
};

TEST_F(StrengthenGoldTest, ACardThePlayerLacksCostsTheFirstPriceAndIsAtItsTop) {
  OpenGold();
  EXPECT_EQ(w->CurrentMode(), StrengthenComponent::Mode::Gold);
  EXPECT_EQ(w->PriceLabel.Get()->GetText(), "40");
  EXPECT_TRUE(w->PriceGold.Get()->ActiveSelf());
  EXPECT_FALSE(w->PriceRing.Get()->ActiveSelf());
  w->PressBuyOne();
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"ok At the top"}));
  EXPECT_TRUE(economy->Asked.empty());
}

// Follows one card from 1 to 3 strengthenings at level 3. The first answer finds 2 of 3 and keeps
// the window open, the second finds 3 of 3 and closes it.
TEST_F(StrengthenGoldTest, ASuccessFloatsTheMessageAndTheLastOneClosesWithTheTopNotice) {
  Text("StrengthenSuccess", " is stronger");
  Connect();
  auto card = Owned(3, 1);
  Own(card);
  OpenGold();
  // Level 3 takes the third price.
  EXPECT_EQ(w->PriceLabel.Get()->GetText(), "120");
  w->PressBuyOne();
  Step();
  EXPECT_EQ(economy->Asked, (std::vector<std::string>{"gold 120"}));
  ASSERT_EQ(SentGold(), 1);
  card->Strengthen = 2;  // the server's pet push comes before the answer
  transport->Reply(Boxed(std::make_shared<Protocol::ShopBuyStrengthenResult>()), 1);
  // One short step, so the text is read while it is still rising.
  world->Step(0.02);
  EXPECT_NE(w->Tips.Get()->GetText().find(" is stronger"), std::string::npos);
  EXPECT_TRUE(IsOpen());
  // 1.2 s in all, longer than the rise of one second, after which the text is emptied.
  for (int i = 0; i < 12; ++i) world->Step(0.1);
  EXPECT_EQ(w->Tips.Get()->GetText(), "") << "emptied once it has risen";

  w->PressBuyOne();
  Step();
  // Raised before the reply, because the answer handler decides by the count in the cache and not
  // by the reply's content.
  card->Strengthen = 3;
  transport->Reply(Boxed(std::make_shared<Protocol::ShopBuyStrengthenResult>()), 1);
  Step();
  // The single entry also shows that the first success raised no dialog: it appears on the label
  // alone.
  EXPECT_EQ(recorder->Seen, (std::vector<std::string>{"ok At the top"}));
  EXPECT_FALSE(IsOpen());
}

// Destroys the window while its request is still unanswered. The answer then finds an empty handle
// and returns before it sends a card info record, so the log stays empty.
TEST_F(StrengthenWindowTest, AnAnswerAfterTheWindowIsGoneDoesNothing) {
  Connect();
  OpenRing(Owned(3, 1));
  w->PressBuyOne();
  Step();
  // From here on `w` points at a destroyed component, so the checks go through the recorder.
  world->Destroy(&w->GetSceneObject());
  Step();
  auto result = std::make_shared<Protocol::PetStrengthenResult>();
  transport->Reply(Boxed(result), 1);
  Step();
  EXPECT_TRUE(recorder->Seen.empty());
}

}  // namespace
}  // namespace Vavovi
