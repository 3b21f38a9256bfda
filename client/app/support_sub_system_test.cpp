// The support module without a server: the economy checks with their texts
// and dialogs, the counts and the cache events that refresh them, the quest
// events, the quest-type switches, and what happens before the game login
// and after the module is gone.
#include "client/app/support_sub_system.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_module.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/client_quest_listeners.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/player/game_data.h"
#include "model/quests/condition_formatters.h"
#include "model/quests/quest_records.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/guild_messages.h"
#include "protocol/messages/item_messages.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/pet_messages.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/site_messages.h"
#include "servers/loopback/server_samples.h"
#include "testing/manual_device.h"

namespace Vavovi {
namespace {

using ClientModel::OkDialogVo;
using ClientModel::YesNoDialogVo;
using Game::ConsumeState;
using Vessa::NullableString;

// Stands in for the dialog and player views: it is the global mapper's handler for all three view
// objects and only stores what it is handed. Nothing is answered by itself, so a test presses a
// button by calling OnYes or OnOk on a stored object, and may do so long after the check returned.
class Dialogs final : public Vessa::RootObject,
                      public Vessa::Rez::IRezHandler<OkDialogVo>,
                      public Vessa::Rez::IRezHandler<YesNoDialogVo>,
                      public Vessa::Rez::IRezHandler<ClientModel::PlayerInfoVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Test.SupportDialogs", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<OkDialogVo>& vo) override {
    Ok.push_back(vo);
    Order.push_back("ok");
  }
  void Handle(const std::shared_ptr<YesNoDialogVo>& vo) override {
    YesNo.push_back(vo);
    Order.push_back("yesno");
  }
  void Handle(const std::shared_ptr<ClientModel::PlayerInfoVo>& vo) override { Infos.push_back(vo); }
  std::vector<std::shared_ptr<OkDialogVo>> Ok;
  std::vector<std::shared_ptr<YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<ClientModel::PlayerInfoVo>> Infos;
  // Both dialog kinds in one sequence, so a test can copy it inside a result callback and learn
  // which dialogs had been handed over by then.
  std::vector<std::string> Order;
};

std::string SampleFile() { return std::string(DUDOD_SUPPORT_SAMPLE); }

// Gives each test a freshly attached module over newly loaded sample data, with the dialogs caught
// by a recorder. No player is set here, so a test that doesn't call LogIn runs in the state before
// the game login.
class SupportModule : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    Servers::RegisterServerFamilies();
    Model::ModelClientFormatter::Initialize();
    Model::ModelServerFormatter::Initialize();
  }

  void SetUp() override {
    device_ = Vessa::Testing::ManualDevice::Install();
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    Vessa::DataStorage::Clear(true);
    std::ifstream in(SampleFile(), std::ios::binary);
    // A failed assertion here leaves SetUp at once and the test body is skipped, but TearDown
    // still runs. That is why TearDown must cope with a module that was never made.
    ASSERT_TRUE(in) << SampleFile();
    std::stringstream text;
    text << in.rdbuf();
    Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
    // The configs are held outside the storage, so one that an earlier test left behind would
    // outlive Clear. Setting null drops it, and the check on the shop config below then shows that
    // Default finds the newly loaded one by itself.
    Model::ShopConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    Model::SeasonConfig::SetDefault(nullptr);
    ASSERT_TRUE(Model::ShopConfig::Default());
    dialogs_ = std::make_shared<Dialogs>();
    auto& mapper = Vessa::Rez::RezMapper::Global();
    // The class has three handler bases, so the cast picks the one for this view object. The
    // returned registration goes into held_, which TearDown disposes.
    held_.push_back(mapper->ProvideHandler<OkDialogVo>(std::static_pointer_cast<Vessa::Rez::IRezHandler<OkDialogVo>>(dialogs_)));
    held_.push_back(
        mapper->ProvideHandler<YesNoDialogVo>(std::static_pointer_cast<Vessa::Rez::IRezHandler<YesNoDialogVo>>(dialogs_)));
    held_.push_back(mapper->ProvideHandler<ClientModel::PlayerInfoVo>(
        std::static_pointer_cast<Vessa::Rez::IRezHandler<ClientModel::PlayerInfoVo>>(dialogs_)));
    module_ = std::make_shared<SupportSubSystem>();
    // Called directly, since no engine runs the module's OnStart in these tests. The dialog
    // handlers are already in place at this point.
    module_->Attach();
  }
  void TearDown() override {
    // The mapper holds the module it provides: Detach lets it go.
    if (module_) module_->Detach();
    module_.reset();
    // Withdraws the dialog handlers and also every listener that a test added to held_ on its way.
    for (const auto& h : held_) h->Dispose();
    Model::ShopConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    Model::SeasonConfig::SetDefault(nullptr);
    Vessa::DataStorage::Clear(true);
    scope_.reset();
  }

  // A player with the given purse.
  std::shared_ptr<Model::GameData> LogIn(std::int32_t gold, std::int32_t ring, std::int32_t diamond,
                                         std::int32_t vitality) {
    // The cache keeps this very object, not a copy: the own-record test edits the returned data
    // after the login and finds its changes in the record. The id 7 is fixed because that test
    // asks for player 7 as the own player.
    auto data = std::make_shared<Model::GameData>();
    data->Id = 7;
    data->Gold = gold;
    data->Ring = ring;
    data->Diamond = diamond;
    data->Vitality = vitality;
    VavoviClientGlobal::DataCache()->SetData(data);
    return data;
  }
  // Swaps in a whole new social config, so every field but this switch has its default value. The
  // switch decides whether a lack of diamonds leads to the shop or ends in Cancel.
  void ShopSellsDiamonds(bool on) {
    auto social = std::make_shared<Model::SocialConfig>();
    social->AdsShopCurrency = on;
    Model::SocialConfig::SetDefault(social);
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<Dialogs> dialogs_;
  std::vector<std::shared_ptr<Vessa::IDisposable>> held_;
  std::shared_ptr<SupportSubSystem> module_;
};

// Keeps every answer rather than the last one, so comparing with a one-element vector also proves
// that the callback ran exactly once. The callback points at this object, which must therefore
// outlive any button press that can still reach it.
struct Answers {
  std::vector<ConsumeState> States;
  Game::IEconomyService::ResultCallback Callback() {
    return Game::IEconomyService::ResultCallback([this](ConsumeState s) { States.push_back(s); });
  }
};

// Diamond and gold amounts are coloured in the messages, while ring and vitality amounts stay
// plain, so only these two need a helper. D(3) gives "<color=#FB00F0FF>3</color>".
const std::string kDiamond = "<color=#FB00F0FF>";
const std::string kGold = "<color=#FFA100FF>";

std::string D(int n) { return kDiamond + std::to_string(n) + "</color>"; }
std::string G(int n) { return kGold + std::to_string(n) + "</color>"; }

TEST_F(SupportModule, TheModuleIsTheFourServicesAndTheQuestItemHandler) {
  auto& mapper = Vessa::Rez::RezMapper::Global();
  // With several base classes each interface has its own address inside the module. The cast
  // yields the address of that base, which is what the mapper must return.
  EXPECT_EQ(mapper->Get<Game::IEconomyService>().get(), static_cast<Game::IEconomyService*>(module_.get()));
  EXPECT_EQ(mapper->Get<Game::ICardDeckService>().get(), static_cast<Game::ICardDeckService*>(module_.get()));
  EXPECT_EQ(mapper->Get<IInfoCacheService>().get(), static_cast<IInfoCacheService*>(module_.get()));
  EXPECT_EQ(mapper->Get<IQuestTypeVisibility>().get(), static_cast<IQuestTypeVisibility*>(module_.get()));
  module_->Detach();
  EXPECT_EQ(mapper->Get<Game::IEconomyService>(), nullptr);
}

// The shortfall and the question stand apart in a spaced script and run on
// after a Chinese full stop, whatever each text ends or starts with.
TEST_F(SupportModule, AShortfallAndItsQuestionReadAsTwoSentencesInEveryScript) {
  // The purse holds 150 gold, so asking for 351 leaves 201 missing. At 100 gold per diamond that
  // is 2.01, rounded up to 3, and the 100 diamonds cover it.
  LogIn(150, 3, 100, 2);
  // In a question {0} is the diamond price and {1} the missing gold, and a question may leave {1}
  // out. The second case shows that a shortfall text with its own trailing space doesn't get
  // another, the last that an empty question adds no space at the end.
  const struct {
    const char* Shortfall;
    const char* Question;
    std::string Message;
  } cases[] = {
      {"Not enough gold.", "Use {0} gems for the missing {1} gold?",
       "Not enough gold. Use " + D(3) + " gems for the missing " + G(201) + " gold?"},
      {"Not enough gold. ", "Use {0} gems?", "Not enough gold. Use " + D(3) + " gems?"},
      {"金币不足。", "要用{0}宝石补足缺少的{1}金币吗？", "金币不足。要用" + D(3) + "宝石补足缺少的" + G(201) + "金币吗？"},
      {"Not enough gold.", "", "Not enough gold."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Message);
    // Builds one text record as JSON by plain joining, without escaping. A case text with a
    // quotation mark or a backslash would break the document.
    const auto record = [](const char* key, int id, const char* text) {
      return std::string(R"({"Key":"ClientText.)") + key + R"(","LocalId":")" + std::to_string(id) +
             R"(","Component":[{"@type":"Vavovi.Model.ClientTextInfo","Text":")" + text + R"("}]})";
    };
    // Override lets each pass replace the two texts loaded by the sample or by the pass before.
    // The module reads them when the check runs, so it needs no new Attach.
    Vessa::DataStorage::Load(R"({"DataCollection":[{"Key":"ClientText","TableId":"ST","Data":[)" +
                                 record("NotEnoughGold", 1, c.Shortfall) + "," +
                                 record("AskDiamondReplaceGold", 8, c.Question) + "]}]}",
                             Vessa::DataConflictMode::Override);
    dialogs_->YesNo.clear();
    Answers answers;
    module_->TestGoldOrDiamond(351, answers.Callback(), true);
    ASSERT_EQ(dialogs_->YesNo.size(), 1u);
    EXPECT_EQ(dialogs_->YesNo[0]->Message, c.Message);
  }
}

TEST_F(SupportModule, EnoughCurrencyAnswersAtOnceOrAfterTheQuestion) {
  // Several cases ask for exactly what the purse holds, 500 gold, 40 rings or 30 vitality, so an
  // amount equal to the purse has to count as enough.
  LogIn(500, 40, 50, 30);
  const struct {
    const char* Name;
    std::function<void(SupportSubSystem&, Game::IEconomyService::ResultCallback)> Check;
    const char* Question;  // null: no question
  } cases[] = {
      {"gold, no ask", [](auto& m, auto cb) { m.TestGoldOrDiamond(500, cb, false); }, nullptr},
      {"gold, ask", [](auto& m, auto cb) { m.TestGoldOrDiamond(500, cb, true); }, "Spend {G500} gold?"},
      {"ring, ask", [](auto& m, auto cb) { m.TestRingOrDiamond(40, cb, true); }, "Spend 40 rings?"},
      {"gold and ring, ask", [](auto& m, auto cb) { m.TestGoldRingOrDiamond(100, 4, cb, true); },
       "Spend {G100} gold and 4 rings?"},
      // Nothing to pay: no "Spend 0 gold?" whether asked or not.
      {"free gold, ask", [](auto& m, auto cb) { m.TestGoldOrDiamond(0, cb, true); }, nullptr},
      {"free ring, ask", [](auto& m, auto cb) { m.TestRingOrDiamond(0, cb, true); }, nullptr},
      {"free gold and ring, ask", [](auto& m, auto cb) { m.TestGoldRingOrDiamond(0, 0, cb, true); }, nullptr},
      {"free gold, some rings, ask", [](auto& m, auto cb) { m.TestGoldRingOrDiamond(0, 4, cb, true); },
       "Spend {G0} gold and 4 rings?"},
      {"vitality", [](auto& m, auto cb) { m.TestVitalityOrDiamond(30, cb); }, nullptr},
      {"no vitality at all", [](auto& m, auto cb) { m.TestVitalityOrDiamond(0, cb); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs_->YesNo.clear();
    Answers answers;
    c.Check(*module_, answers.Callback());
    if (!c.Question) {
      // Without a question the callback has already run, once, by the time the check returns. A
      // caller must be ready for its answer before it makes the call.
      EXPECT_EQ(answers.States, std::vector<ConsumeState>{ConsumeState::Enough});
      EXPECT_TRUE(dialogs_->YesNo.empty());
      continue;
    }
    ASSERT_EQ(dialogs_->YesNo.size(), 1u);
    std::string expected = c.Question;
    // Turns the {G...} marker into the coloured amount. In "Spend {G500} gold?" the brace opens at
    // 6 and closes at 11, so the three characters from 8 are "500" and the six from 6 are
    // replaced.
    if (const auto at = expected.find("{G"); at != std::string::npos) {
      const auto end = expected.find('}', at);
      expected.replace(at, end - at + 1, G(std::stoi(expected.substr(at + 2, end - at - 2))));
    }
    EXPECT_EQ(dialogs_->YesNo[0]->Message, expected);
    EXPECT_TRUE(answers.States.empty()) << "nothing before the answer";
    // Declining never reaches the caller, not even as Cancel. A page must not lock itself while it
    // waits for an answer to this question.
    EXPECT_FALSE(dialogs_->YesNo[0]->OnNo) << "No calls nothing";
    dialogs_->YesNo[0]->OnYes();
    EXPECT_EQ(answers.States, std::vector<ConsumeState>{ConsumeState::Enough});
  }
}

TEST_F(SupportModule, AShortfallOffersDiamondsWithTheExactTexts) {
  // Rates: 100 gold, 10 rings, 5 vitality per diamond.
  LogIn(150, 3, 100, 2);
  // Prices round up: 201 gold is 2.01 diamonds and costs 3, 22 rings are 2.2 and cost 3, 11
  // vitality is 2.2 and costs 3. In the last case 100 gold is covered by the 150 held, so only one
  // ring is missing and 0.1 becomes 1. The ring case passes false for ask and still gets its
  // question, because ask only matters when the purse is big enough.
  const struct {
    const char* Name;
    std::function<void(SupportSubSystem&, Game::IEconomyService::ResultCallback)> Check;
    std::string Message;
  } cases[] = {
      {"gold", [](auto& m, auto cb) { m.TestGoldOrDiamond(351, cb, true); },
       "Not enough gold. Pay " + D(3) + " diamonds for " + G(201) + " gold?"},
      {"ring", [](auto& m, auto cb) { m.TestRingOrDiamond(25, cb, false); },
       "Not enough rings. Pay " + D(3) + " diamonds for 22 rings?"},
      {"vitality", [](auto& m, auto cb) { m.TestVitalityOrDiamond(13, cb); },
       "Not enough vitality. Pay " + D(3) + " diamonds for 11 vitality?"},
      // Both shortfalls at the ring rate: (50 + 7) / 10, rounded up.
      {"gold and ring", [](auto& m, auto cb) { m.TestGoldRingOrDiamond(200, 10, cb, true); },
       "Not enough rings. Pay " + D(6) + " diamonds for " + G(50) + " gold and 7 rings?"},
      {"ring only short", [](auto& m, auto cb) { m.TestGoldRingOrDiamond(100, 4, cb, false); },
       "Not enough rings. Pay " + D(1) + " diamonds for " + G(0) + " gold and 1 rings?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs_->YesNo.clear();
    dialogs_->Ok.clear();
    Answers answers;
    c.Check(*module_, answers.Callback());
    ASSERT_EQ(dialogs_->YesNo.size(), 1u);
    EXPECT_TRUE(dialogs_->Ok.empty());
    EXPECT_EQ(dialogs_->YesNo[0]->Message, c.Message);
    EXPECT_TRUE(answers.States.empty());
    dialogs_->YesNo[0]->OnYes();
    // The answer differs from Enough, so the caller can tell that the player agreed to pay in
    // diamonds. As before, it comes only after Yes.
    EXPECT_EQ(answers.States, std::vector<ConsumeState>{ConsumeState::UseDiamond});
  }
}

TEST_F(SupportModule, TooFewDiamondsEitherGoesToTheShopOrCancels) {
  // A single diamond is the whole purse. The 16 vitality asked for below would cost 16 / 5 = 3.2,
  // rounded up to 4, so every check here runs short of diamonds too.
  LogIn(0, 0, 1, 0);
  int navigated = 0;
  // Stays registered through all the blocks below, so the counter goes on from one to the next.
  held_.push_back(Zozad::Get().GuiNavigateToDiamondShop.AddActionListener(Vessa::Callback<void()>([&] { ++navigated; })));
  const std::string okText = "Not enough diamonds.\n" + D(4) + " diamonds would buy 16 vitality.";
  {
    SCOPED_TRACE("the shop sells diamonds: yes/no, then the OK dialog, never a callback");
    ShopSellsDiamonds(true);
    Answers answers;
    module_->TestVitalityOrDiamond(16, answers.Callback());
    ASSERT_EQ(dialogs_->YesNo.size(), 1u);
    EXPECT_TRUE(dialogs_->Ok.empty());
    // Yes can't buy anything with one diamond, so it leads to a second dialog. Only the OK of that
    // one opens the shop, which is why the counter is still 0 in between.
    dialogs_->YesNo[0]->OnYes();
    ASSERT_EQ(dialogs_->Ok.size(), 1u);
    EXPECT_EQ(dialogs_->Ok[0]->Message, okText);
    EXPECT_EQ(navigated, 0);
    dialogs_->Ok[0]->OnOk();
    EXPECT_EQ(navigated, 1);
    // Once the player is sent to the shop the check is over without any answer, neither Cancel nor
    // UseDiamond. The page has to start a new check afterwards.
    EXPECT_TRUE(answers.States.empty());
  }
  dialogs_->YesNo.clear();
  dialogs_->Ok.clear();
  // Order has to be emptied along with the two lists, or the entries of the block above would show
  // up in the sequence compared below.
  dialogs_->Order.clear();
  {
    SCOPED_TRACE("no shop: the OK dialog, and Cancel right after it is handed over");
    ShopSellsDiamonds(false);
    std::vector<std::string> seen;
    module_->TestVitalityOrDiamond(16, Game::IEconomyService::ResultCallback([&](ConsumeState s) {
      // The copy is taken while the callback runs. Finding "ok" in it proves that the dialog was
      // handed over before Cancel was given; a look after the call couldn't tell the two orders
      // apart.
      seen = dialogs_->Order;
      EXPECT_EQ(s, ConsumeState::Cancel);
    }));
    EXPECT_EQ(seen, std::vector<std::string>{"ok"});
    ASSERT_EQ(dialogs_->Ok.size(), 1u);
    EXPECT_EQ(dialogs_->Ok[0]->Message, okText);
    EXPECT_TRUE(dialogs_->YesNo.empty());
    EXPECT_FALSE(dialogs_->Ok[0]->OnOk) << "this OK does nothing";
  }
  dialogs_->Ok.clear();
  {
    SCOPED_TRACE("the shop sells diamonds but the caller does not go there");
    ShopSellsDiamonds(true);
    Answers answers;
    // The false argument wins over the shop switch turned on just above, so this ends like the
    // case without a shop. Only the replacement text "r" follows the heading; "m" doesn't appear
    // in this message.
    module_->TestDiamond(5, NullableString("m"), NullableString("r"), false, answers.Callback());
    ASSERT_EQ(dialogs_->Ok.size(), 1u);
    EXPECT_EQ(dialogs_->Ok[0]->Message, "Not enough diamonds.\nr");
    EXPECT_EQ(answers.States, std::vector<ConsumeState>{ConsumeState::Cancel});
  }
}

TEST_F(SupportModule, BeforeTheLoginEveryCheckCancelsWithoutADialog) {
  Answers answers;
  module_->TestGoldOrDiamond(1, answers.Callback(), true);
  module_->TestRingOrDiamond(1, answers.Callback(), true);
  // After a login a price of 0 vitality answers Enough. Here it is Cancel, so the test for player
  // data has to come before the test for a free price.
  module_->TestVitalityOrDiamond(0, answers.Callback());
  module_->TestGoldRingOrDiamond(1, 1, answers.Callback(), true);
  module_->TestDiamond(1, NullableString("m"), NullableString("r"), true, answers.Callback());
  // Five checks and five answers: each caller gets exactly one, even though no dialog is shown.
  EXPECT_EQ(answers.States, std::vector<ConsumeState>(5, ConsumeState::Cancel));
  EXPECT_TRUE(dialogs_->Ok.empty());
  EXPECT_TRUE(dialogs_->YesNo.empty());
  // Even 0 gold is refused, because without player data there is no purse to compare with.
  EXPECT_FALSE(module_->CanUseGold(0));
  EXPECT_EQ(module_->AttackCardDeck(), Model::CardDeckTypes::A);
  EXPECT_FALSE(module_->RequestChangeAttackCardDeck(Model::CardDeckTypes::B));
  module_->HandleStartLevel(NullableString("L2"));
  EXPECT_TRUE(dialogs_->YesNo.empty());
}

// An empty box stays null instead of becoming an empty text. A bool is written "True", an enum
// value by its name, and a float in its short form, so 0.1f doesn't show the digits of its binary
// value.
TEST_F(SupportModule, AStatisticsValueIsSentAsItsText) {
  EXPECT_EQ(StatValueText(Vessa::Boxed()), std::nullopt);
  EXPECT_EQ(StatValueText(Vessa::Boxed(std::string("x"))), NullableString("x"));
  EXPECT_EQ(StatValueText(Vessa::Boxed(std::int32_t{-3})), NullableString("-3"));
  EXPECT_EQ(StatValueText(Vessa::Boxed(true)), NullableString("True"));
  EXPECT_EQ(StatValueText(Vessa::Boxed(0.1f)), NullableString("0.1"));
  EXPECT_EQ(StatValueText(Vessa::Boxed(Model::CardDeckTypes::C)), NullableString("C"));
}

TEST_F(SupportModule, TheQueuesKeepTheNewestThousandAndAPlayerChangeEmptiesThem) {
  // Without a connection everything waits.
  auto& senders = module_->Senders();
  // Tells the senders who the player is before anything is queued. The same id further down then
  // counts as no change.
  senders.OnGameLoggedIn(1);
  // The loop runs 1001 times, one more than the queues keep. The oldest entries, Q0 and S0, are
  // pushed out, which leaves Q1 to Q1000 and S1 at the front.
  for (int i = 0; i <= 1000; ++i) {
    auto item = std::make_shared<Protocol::ModifyQuestProgressItem>();
    item->Quest = "Q" + std::to_string(i);
    module_->Handle(item);
    senders.AddStat(NullableString("S" + std::to_string(i)), ObjectMap());
  }
  ASSERT_EQ(senders.PendingQuestItems().size(), SupportSenders::QueueCap);
  EXPECT_EQ(senders.PendingQuestItems().front()->Quest, NullableString("Q1"));
  EXPECT_EQ(senders.PendingQuestItems().back()->Quest, NullableString("Q1000"));
  ASSERT_EQ(senders.StatQueue().size(), SupportSenders::QueueCap);
  EXPECT_EQ(senders.StatQueue().front()->EventKey, NullableString("S1"));
  module_->Handle(nullptr);
  EXPECT_EQ(senders.PendingQuestItems().size(), SupportSenders::QueueCap) << "an absent item is ignored";
  senders.OnGameLoggedIn(1);
  EXPECT_EQ(senders.StatQueue().size(), SupportSenders::QueueCap) << "the same player keeps them";
  // Waiting entries belong to the player who made them, so another id empties both queues instead
  // of sending them under the new player.
  senders.OnGameLoggedIn(2);
  EXPECT_TRUE(senders.PendingQuestItems().empty());
  EXPECT_TRUE(senders.StatQueue().empty());
}

TEST_F(SupportModule, CanUseComparesWithThePurse) {
  // The three amounts differ so that a mix-up shows: 11 gold would pass if it were compared with
  // the 20 rings or the 30 diamonds.
  LogIn(10, 20, 30, 0);
  EXPECT_TRUE(module_->CanUseGold(10));
  EXPECT_FALSE(module_->CanUseGold(11));
  EXPECT_TRUE(module_->CanUseRing(20));
  EXPECT_FALSE(module_->CanUseRing(21));
  EXPECT_TRUE(module_->CanUseDiamond(30));
  EXPECT_FALSE(module_->CanUseDiamond(31));
}

TEST_F(SupportModule, ADialogAnsweredAfterItsPageAndTheModuleAreGoneReachesNothing) {
  LogIn(0, 0, 100, 0);
  struct Page {
    int Answers = 0;
  };
  auto page = std::make_shared<Page>();
  const std::weak_ptr<Page> weakPage = page;
  // Shows how a page should pass its callback: it captures the page weakly and checks it on each
  // answer, since the dialog may outlive the page.
  module_->TestGoldOrDiamond(100, Game::IEconomyService::ResultCallback([weakPage](ConsumeState) {
                               if (const auto p = weakPage.lock()) ++p->Answers;
                             }),
                             true);
  ASSERT_EQ(dialogs_->YesNo.size(), 1u);
  page.reset();
  const std::weak_ptr<SupportSubSystem> gone = module_;
  module_->Detach();
  module_.reset();
  // Proves that the stored dialog, whose button is still there to be pressed, doesn't keep the
  // module alive. With a strong reference in the button this would fail.
  ASSERT_TRUE(gone.expired());
  dialogs_->YesNo[0]->OnYes();  // under the address sanitizer: no use after free
  SUCCEED();
}

TEST_F(SupportModule, CountsAreZeroWithoutDataAndRefreshOnlyOnTheirEvents) {
  auto& z = Zozad::Get();
  EXPECT_EQ(z.LevelPageTodoCount.Value(), 0);
  EXPECT_EQ(z.ShopPageTodoCount.Value(), 0);
  EXPECT_EQ(z.MainPageTodoCount.Value(), 0);
  auto data = LogIn(0, 0, 0, 0);
  std::vector<std::string> refreshed;
  auto watch = [&](const Vessa::Rez::RezProperty<std::int32_t>& p, const char* name) {
    // Listens on the entry's own path in its tree. The name is kept as a pointer, which is fine
    // for the string literals passed below because they last as long as the program.
    held_.push_back(p.Tree()->AddDataListener<std::int32_t>(
        p.Path(), Vessa::Callback<void(const std::int32_t&)>([&refreshed, name](const std::int32_t&) {
          refreshed.push_back(name);
        })));
  };
  watch(z.MainPageTodoCount, "Main");
  watch(z.CardPageTodoCount, "Card");
  watch(z.ShopPageTodoCount, "Shop");
  watch(z.SeasonPageTodoCount, "Season");
  watch(z.GuildPageTodoCount, "Guild");
  // Drops whatever was noted while the listeners were being added, so the cases start from an
  // empty list.
  refreshed.clear();
  auto& cache = *VavoviClientGlobal::DataCache();
  // The whole list is compared, so a case also fails if another watched count is refreshed or the
  // same one twice. The level count isn't watched here; the quest test counts its refreshes.
  const struct {
    const char* Name;
    std::function<void()> Raise;
    std::vector<std::string> Refreshed;
  } cases[] = {
      {"gold", [&] {
         auto n = std::make_shared<Protocol::CurrencyUpdateNotify>();
         n->CurrencyType = Model::CurrencyTypes::Gold;
         cache.CurrencyUpdated.Invoke(n);
       }, {}},
      {"ring", [&] {
         auto n = std::make_shared<Protocol::CurrencyUpdateNotify>();
         n->CurrencyType = Model::CurrencyTypes::Ring;
         cache.CurrencyUpdated.Invoke(n);
       }, {"Main"}},
      {"pet", [&] { cache.PetUpdated.Invoke(std::make_shared<Protocol::PetItemNotify>()); }, {"Card"}},
      {"daily ads", [&] { cache.DailyAdsUpdated.Invoke(std::make_shared<Protocol::DailyAdsNotify>()); }, {"Shop"}},
      {"guild data", [&] { cache.PlayerGuildDataUpdated.Invoke(std::make_shared<Protocol::PlayerGuildDataNotify>()); },
       {"Guild"}},
      {"season data", [&] { cache.SeasonDataUpdated.Invoke(std::make_shared<Protocol::SeasonDataNotify>()); },
       {"Season"}},
      {"another item", [&] {
         auto n = std::make_shared<Protocol::InventoryUpdateNotify>();
         n->Item = std::string("Item.Other");
         cache.InventoryUpdated.Invoke(n);
       }, {}},
      {"the season chest item", [&] {
         auto n = std::make_shared<Protocol::InventoryUpdateNotify>();
         n->Item = std::string("Item.SeasonChest");
         cache.InventoryUpdated.Invoke(n);
       }, {"Season"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    refreshed.clear();
    c.Raise();
    EXPECT_EQ(refreshed, c.Refreshed);
  }
}

TEST_F(SupportModule, ProgressAndUnlockPushesSetTheirEntries) {
  LogIn(0, 0, 0, 0);
  auto& z = Zozad::Get();
  auto& cache = *VavoviClientGlobal::DataCache();
  z.ChallengeInvite.SetValue(false);
  auto system = std::make_shared<Protocol::OpenGameSystemNotify>();
  system->GameSystem = Model::GameSystemEnum::GoldCat;
  cache.OpenGameSystemUpdated.Invoke(system);
  EXPECT_FALSE(z.ChallengeInvite.Value());
  system->GameSystem = Model::GameSystemEnum::ChallengeMode;
  cache.OpenGameSystemUpdated.Invoke(system);
  EXPECT_TRUE(z.ChallengeInvite.Value());

  // A known text instead of null, so that the closed site below can be seen to leave the entry
  // alone.
  z.LastUnlockedSite.SetValue(NullableString("before"));
  auto site = std::make_shared<Protocol::SiteItemNotify>();
  site->Site = std::make_shared<QuestModel::PlayerSiteItem>();
  site->Site->Site = std::string("Site.B");
  cache.SiteStatusUpdated.Invoke(site);
  EXPECT_EQ(z.LastUnlockedSite.Value(), NullableString("before")) << "a closed site";
  site->IsOpened = true;
  cache.SiteStatusUpdated.Invoke(site);
  EXPECT_EQ(z.LastUnlockedSite.Value(), NullableString("Site.B"));

  auto level = std::make_shared<Protocol::LevelAddNotify>();
  level->Key = std::string("Main9");
  cache.LevelAdded.Invoke(level);
  EXPECT_EQ(z.LastUnlockedLevel.Value(), NullableString("Main9"));
}

TEST_F(SupportModule, QuestsOfTheLoginGetListenersWithoutTheAddedAction) {
  LogIn(0, 0, 0, 0);
  auto& z = Zozad::Get();
  std::vector<std::string> heard;
  // Notes an event as "what:key", for example "added:Support.DefeatQuest", with "null" for an
  // absent key. All four actions write to one list, so their order is checked too.
  auto note = [&](const char* what) {
    return Vessa::Callback<void(const NullableString&)>(
        [&heard, what](const NullableString& k) { heard.push_back(std::string(what) + ":" + k.value_or("null")); });
  };
  held_.push_back(z.QuestAdded.AddActionListener(note("added")));
  held_.push_back(z.QuestRemoved.AddActionListener(note("removed")));
  held_.push_back(z.QuestCompleted.AddActionListener(note("completed")));
  held_.push_back(z.QuestProgress.AddActionListener(note("progress")));
  int levelRefreshes = 0;
  held_.push_back(z.LevelPageTodoCount.Tree()->AddDataListener<std::int32_t>(
      z.LevelPageTodoCount.Path(), Vessa::Callback<void(const std::int32_t&)>([&](const std::int32_t&) { ++levelRefreshes; })));
  levelRefreshes = 0;
  auto& cache = *VavoviClientGlobal::DataCache();
  auto quest = std::make_shared<QuestModel::PlayerQuest>();
  quest->Quest = std::string("Support.DefeatQuest");
  // The true marks a quest that came with the login: it gets its listeners and refreshes the level
  // count, but isn't announced as added. The same quest raised with false further down is
  // announced.
  cache.QuestAdded.Raise(quest, true);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(levelRefreshes, 1);
  // Two items listen to the defeat event, one to the dish blast.
  EXPECT_EQ(module_->QuestListeners().GetListeners("Vavovi.Functions.DefenderPetDefeated").size(), 2u);
  EXPECT_EQ(module_->QuestListeners().GetListeners("Vavovi.Functions.DishBlast").size(), 1u);
  cache.QuestProgress.Raise(quest);
  cache.QuestCompleted.Raise(quest);
  cache.QuestRemoved.Raise(quest);
  // Removing the quest withdraws its listeners at once. Otherwise adding it again would leave it
  // listening twice to the same event.
  EXPECT_TRUE(module_->QuestListeners().GetListeners("Vavovi.Functions.DefenderPetDefeated").empty());
  cache.QuestAdded.Raise(quest, false);
  EXPECT_EQ(heard, (std::vector<std::string>{"progress:Support.DefeatQuest", "completed:Support.DefeatQuest",
                                             "removed:Support.DefeatQuest", "added:Support.DefeatQuest"}));
  // Five quest events were raised and the total is four, so not every one of them refreshes the
  // level count.
  EXPECT_EQ(levelRefreshes, 4);
}

TEST_F(SupportModule, QuestTypeSwitchesAreFlagsOfTheProcess) {
  int changed = 0;
  held_.push_back(Zozad::Get().QuestTypeVisibilityChanged.AddActionListener(Vessa::Callback<void()>([&] { ++changed; })));
  // Each module starts with all its hidden flags false, so every type is visible until it is
  // switched off.
  EXPECT_TRUE(module_->GetQuestTypeVisible(QuestModel::QuestTypes::MainQuest));
  module_->SetQuestTypeVisible(QuestModel::QuestTypes::MainQuest, false);
  EXPECT_FALSE(module_->GetQuestTypeVisible(QuestModel::QuestTypes::MainQuest));
  EXPECT_TRUE(module_->GetQuestTypeVisible(QuestModel::QuestTypes::SideQuest));
  EXPECT_EQ(changed, 1);
  // Values past the twenty flags have none: always visible, never stored.
  module_->SetQuestTypeVisible(static_cast<QuestModel::QuestTypes>(20), false);
  module_->SetQuestTypeVisible(static_cast<QuestModel::QuestTypes>(-1), false);
  // 20 is the first value past the array and -1 the one before it. Both must be turned away before
  // they are used as an index, when setting as well as when reading.
  EXPECT_TRUE(module_->GetQuestTypeVisible(static_cast<QuestModel::QuestTypes>(20)));
  EXPECT_TRUE(module_->GetQuestTypeVisible(static_cast<QuestModel::QuestTypes>(-1)));
  module_->SetQuestTypeVisible(QuestModel::QuestTypes::MainQuest, true);
  EXPECT_TRUE(module_->GetQuestTypeVisible(QuestModel::QuestTypes::MainQuest));
}

TEST_F(SupportModule, TheOwnRecordIsBuiltHereAndNeverAsked) {
  auto data = LogIn(0, 0, 0, 0);
  data->PlayerName = std::string("Me");
  data->CharacterLevel = 4;
  data->BattleRank = 1200;
  // The public id is kept by the cache itself and not in the player data, so the own record is put
  // together from both.
  VavoviClientGlobal::DataCache()->PlayerPubId = std::string("PUB7");
  // Id 0 names no player: nothing is shown.
  module_->ShowPlayerInfo(0, true);
  EXPECT_TRUE(dialogs_->Infos.empty());
  module_->ShowPlayerInfo(7, true);
  ASSERT_EQ(dialogs_->Infos.size(), 1u);
  const auto& vo = *dialogs_->Infos[0];
  // The call passed true, but the own record is never shown as that of a guild member.
  EXPECT_FALSE(vo.GuildMember);
  ASSERT_TRUE(vo.Info);
  EXPECT_EQ(vo.Info->PlayerId, 7);
  EXPECT_EQ(vo.Info->PlayerName, NullableString("Me"));
  EXPECT_EQ(vo.Info->PlayerPubId, NullableString("PUB7"));
  EXPECT_EQ(vo.Info->CharacterLevel, 4);
  EXPECT_EQ(vo.Info->BattleRank, 1200);
  // The lookup covers the cached records of other players. Code that needs the own data can't rely
  // on it and has to take it from the player data cache.
  EXPECT_EQ(module_->GetPlayerInfo(7), nullptr) << "the own record is not cached";
}

}  // namespace
}  // namespace Vavovi
