// The home page and its mediator in a headless world: the page built from
// its parts with stand-in groups, the player's data in the cache, a game
// connection over a loopback transport and a scripted economy. Battle
// matching, the tabs, cooking from a hotpot slot, the way back home with
// its flights, and continuations that arrive after the page is gone.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/texts/client_text.h"
#include "client/texts/text_helper.h"
#include "client/ui/items/home_page_groups.h"
#include "client/ui/pages/header.h"
#include "client/ui/pages/home_page.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/screen_drag.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/data/data_storage.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/rules/rule_tables.h"
#include "model/battle/match_records.h"
#include "model/core/reward_info.h"
#include "model/pets/level_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/chest_messages.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/task_messages.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
using Vavovi::Game::ConsumeState;
using Vessa::Networking::Testing::LoopbackTransport;
namespace ClientModel = Vavovi::ClientModel;
namespace Protocol = Vavovi::Protocol;

// Answers each gold test with the scripted state, or holds it when none.
class HomeTestEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  // The request is recorded first and the callback then runs inside this call, so the caller's
  // next step happens before the call returns. With no answer set the callback is not kept, and
  // the request ends there.
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool ask) override {
    asked.push_back(gold);
    askFlags.push_back(ask);
    if (answer) cb(*answer);
  }
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override {}
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool, ResultCallback) override {}
  // Compared with goldHeld alone; neither the scripted answer nor the Gold in the player's data
  // plays a part, so a test that needs these to agree has to set each of them.
  bool CanUseGold(std::int32_t gold) override { return gold <= goldHeld; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  std::optional<ConsumeState> answer = ConsumeState::Enough;
  std::int32_t goldHeld = 1000;
  // Filled in step with askFlags, one entry per gold test, in call order. Clearing one does not
  // clear the other.
  std::vector<std::int32_t> asked;
  std::vector<bool> askFlags;
};

// Collects the dialogs and errors sent through the mapper and answers none of them. A test plays
// the player by calling OnYes or OnNo on a stored dialog, so a question stays open until the test
// does so.
class HomeTestDialogs final : public Vessa::RootObject,
                              public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                              public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  // The function-local static is built on the first call and shared by all instances, so the type
  // keeps one address for the whole run.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.HomeTestDialogs"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// A tab list with a set number of rows and height.
class HomeTestList final : public Engine::ComponentBase<HomeTestList>, public IBattleHistoryList, public ITVBattleList,
                           public IMailList {
public:
  std::string_view TypeName() const override { return "HomeTestList"; }
  int ItemCount() const override { return rows; }
  float SpanHeight() const override { return height; }
  Vessa::Rez::RezEventHandle<>& PageUpdated() override { return updated; }
  // Counts the call and keeps just the number of items. The other overload raises displays too but
  // leaves shownItems as it was.
  void PerformDisplay(const std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>>& items) override {
    ++displays;
    shownItems = static_cast<int>(items.size());
  }
  void PerformDisplay(const std::shared_ptr<Vavovi::Model::GameData>&) override { ++displays; }
  // Freshness follows the row count, so a list left at its default of 0 rows reports itself as not
  // fresh.
  bool IsFresh() const override { return rows > 0; }
  int rows = 0;
  float height = 0;
  int displays = 0;
  // Starts at -1 so that a list that was never given items differs from one that was given an
  // empty vector, which sets 0.
  int shownItems = -1;
  Vessa::Rez::RezEventHandle<> updated;
};

// Records where each fade starts and its delay instead of animating, so a test can check both
// values.
class HomeTestTarget final : public IHotpotFlyTarget {
public:
  void HotpotFadeIn(Engine::Vector3 from, float delay) override { fades.push_back({from, delay}); }
  std::vector<std::pair<Engine::Vector3, float>> fades;
};

// Serves as the stove row and as the hotpot row. The fixture makes one instance for each role;
// targets matter for the stoves and tiles for the hotpots.
class HomeTestSlots final : public Engine::ComponentBase<HomeTestSlots>, public IStoveSlots, public IHotpotSlots {
public:
  std::string_view TypeName() const override { return "HomeTestSlots"; }
  // Returns a pointer into targets, or null outside its range: with three targets, index 2 is the
  // last valid one and 3 gives null. The pointer holds only while targets is not resized.
  IHotpotFlyTarget* GetSlotAt(int index) override {
    return index >= 0 && index < static_cast<int>(targets.size()) ? &targets[static_cast<std::size_t>(index)] : nullptr;
  }
  // There are two ways to get no position: an index outside tiles, or an entry that is itself
  // empty. With tiles {none, (4,5,0)}, index 1 gives a position while 0, 2 and -1 give none.
  std::optional<Engine::Vector3> HotpotItemPosition(int index) const override {
    if (index < 0 || index >= static_cast<int>(tiles.size())) return std::nullopt;
    return tiles[static_cast<std::size_t>(index)];
  }
  std::vector<HomeTestTarget> targets = std::vector<HomeTestTarget>(3);
  std::vector<std::optional<Engine::Vector3>> tiles;
};

// Shared setting for the page tests. Tests act through data, the Zozad values and the page's
// buttons, then read the outcome from client->Sent, dialogs, economy and events. The world owns
// the scene objects and components; the fixture holds plain pointers to them.
class HomePageFixture : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    // These values live outside the fixture and tests change them, such as the star and rank
    // delays, so each test sets them back before a page is built.
    z.SubPageShowing.SetValue(false);
    z.IsInGameServer.SetValue(false);
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    z.DelayRewards.SetValue(nullptr);
    z.DelayStar.SetValue(0);
    z.DelayRank.SetValue(0);
    z.CustomCastle.SetValue(std::nullopt);
    world = std::make_unique<Engine::World>();
    // The registration sets the mapping rules the mediators come from.
    Vavovi::RegisterPageComponents(world->Components());
    ApplyMainScreenRulesOnce();

    client = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    // The default player can start a match with no question asked: the challenge mode is open, no
    // protection time is set, and the one hotpot slot is not marked as holding a hotpot. Tests
    // change one of these to reach another path.
    data = std::make_shared<Vavovi::Model::GameData>();
    data->Gold = 500;
    data->OpenedGameSystem = {Vavovi::Model::GameSystemEnum::ChallengeMode};
    data->HotpotSlots = {std::make_shared<Vavovi::Model::HotpotSlotItem>()};
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    // Tests later edit data in place, often with no new PerformDisplay, and expect the page to see
    // the change. Replacing the object would need another SetData and PerformDisplay.
    cache->SetData(data);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));

    economy = std::make_shared<HomeTestEconomy>();
    dialogs = std::make_shared<HomeTestDialogs>();
    auto mapper = Vessa::Rez::RezMapper::Global();
    // The aliasing pointer shares ownership with economy but points at its service interface, so
    // the test and the mapper work with the same object.
    subs.push_back(mapper->Provide<Vavovi::Game::IEconomyService>(
        std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
    subs.push_back(mapper->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(dialogs));
    // All three listeners write to one log, so a test can check the order between a door, a stat
    // and a controller event, not just that each happened. They capture this and so must be
    // disposed before the fixture goes.
    subs.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("door"); })));
    subs.push_back(z.AddStat.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&, const Vavovi::ObjectMap&)>(
        [this](const Vessa::NullableString& name, const Vavovi::ObjectMap&) { events.push_back("stat " + name.value_or("")); })));
    subs.push_back(z.DoControllerEvent.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
        [this](const Vessa::NullableString& key) { events.push_back("event " + key.value_or("")); })));

    // Comes last because the page is created in the world with the connection, the cached data and
    // the service providers already in place.
    Build();
  }

  // The order matters. The listeners go first, since they point into this fixture; the world goes
  // next, while the client and the scope still exist for components being destroyed. The game
  // setup, level table and data storage are global, so they are emptied to keep one test's records
  // out of the next.
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    world.reset();
    Vavovi::Game::GamePlays::ResetForTests();
    Vavovi::Infos::LevelInfoManager::Global().Clear();
    Vessa::DataStorage::Clear(true);
    client->Dispose();
    client.reset();
    scope.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // Creates an object under root unless another parent is given, so root must exist first. The
  // returned pointer belongs to the world and is dead once that object is destroyed.
  template <class C>
  C* Child(const char* name, Engine::SceneObject* parent = nullptr) {
    auto* o = world->CreateObject(name, parent ? parent : root);
    return o->AddComponent<C>();
  }

  // Can run more than once in a world: the late-answer test calls it after destroying the old
  // root. It therefore assigns every pointer to a scene component afresh, and root has to come
  // first because the children attach to it.
  void Build() {
    root = world->CreateObject("HomePage");
    // Sits on the same object as the page; the tab test reads the scroll limit back from here.
    root->AddComponent<ScreenDragPageComponent>();
    page = root->AddComponent<Gui_PageHomeBehavior>();
    page->PageBox = root->GetRef();
    page->ChallengeBtn = Child<Engine::Button>("ChallengeBtn")->GetRefAs<Engine::Button>();
    page->ShipBtn = Child<Engine::Button>("ShipBtn")->GetRefAs<Engine::Button>();
    page->ChallengeUnlockNotice = Child<Engine::Text>("Notice")->GetRefAs<Engine::Text>();
    page->BattleEmpty = world->CreateObject("BattleEmpty", root)->GetRef();
    span = Child<Gui_SpanBehavior>("BattleList");
    page->BattleList = span->GetRefAs<Gui_SpanBehavior>();
    auto toggle = [&](const char* name) { return Child<Engine::Toggle>(name)->GetRefAs<Engine::Toggle>(); };
    page->SeasonBtn = toggle("SeasonBtn");
    page->BattleStateBtn = toggle("BattleStateBtn");
    page->TVBattleStateBtn = toggle("TVBattleStateBtn");
    page->MailButton = toggle("MailButton");
    history = Child<HomeTestList>("BattleStates");
    tv = Child<HomeTestList>("TVBattleStates");
    mail = Child<HomeTestList>("MailStates");
    page->BattleStates = history->GetSceneObject().GetRef();
    page->TVBattleStates = tv->GetSceneObject().GetRef();
    page->MailStates = mail->GetSceneObject().GetRef();
    page->SeasonStates = world->CreateObject("SeasonStates", root)->GetRef();
    hotpots = Child<HomeTestSlots>("HotpotSlots");
    stoves = Child<HomeTestSlots>("StoveSlots");
    page->HotpotSlots = hotpots->GetSceneObject().GetRef();
    page->StoveSlots = stoves->GetSceneObject().GetRef();
    // PerformDisplay leaves steps in the queue; the frame after it runs them, so a test starts
    // from a page that has settled.
    page->PerformDisplay(data);
    Frame();
  }

  // The world steps before the queue is drained, so an action queued during the step still runs in
  // the same frame.
  void Frame(float seconds = 0.02f) {
    world->Step(seconds);
    device->RunQueuedActions();
  }
  // Advances in steps of 0.05 s and rounds up to a whole step: Run(0.2f) makes four, and
  // Run(0.12f) makes three, which is 0.15 s. Small steps let delayed work that starts more delayed
  // work play out in order.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
  }
  void Click(const Engine::Ref<Engine::Button>& b) { b.Get()->OnClick.Invoke(); }
  // A tap that switches the tab's toggle on.
  void Open(const Engine::Ref<Engine::Toggle>& t) {
    // Switching off silently first makes the next line a real change from off to on, so the tab's
    // handler runs even if the tab was already open.
    t.Get()->SetIsOnWithoutNotify(false);
    t.Get()->SetIsOn(true);
  }

  // Lists the short type names in sending order. A body without a type shows up as "?" rather than
  // being dropped, so the count still matches Sent.
  std::vector<std::string> SentTypes() const {
    std::vector<std::string> out;
    for (const auto& p : client->Sent) {
      const auto* type = p.Body.GetType();
      out.push_back(type ? std::string(type->ShortName()) : "?");
    }
    return out;
  }
  // Searches from the newest packet back and skips other types, giving null when there is no
  // match. Sent keeps old packets, so a test that wants to prove a new request clears it
  // beforehand.
  template <class T>
  std::shared_ptr<T> LastSent() const {
    for (auto it = client->Sent.rbegin(); it != client->Sent.rend(); ++it)
      if (auto body = it->Body.TryGetRef<T>()) return body;
    return nullptr;
  }
  // The reply reaches the page's handlers during the frame, so checks can follow the call
  // directly.
  void ReplyOk(std::shared_ptr<Vessa::RootObject> body, std::int32_t channel = 1) {
    client->Reply(Vessa::Boxed::FromObject(std::move(body)), channel);
    Frame();
  }
  // Sends the error as the reply body on channel 1; whether it ends up in dialogs->Errors depends
  // on how the waiting request treats errors.
  void ReplyError(const char* code) {
    auto error = std::make_shared<Vessa::ErrorResult>();
    error->StatusCode = std::string(code);
    client->Reply(Vessa::Boxed::FromObject(error), 1);
    Frame();
  }
  // Zero seconds sets the end to this very moment, which counts as unprotected: the cases with 0
  // expect no question. The page is shown the data again so that it picks up the new time.
  void Protect(int seconds) {
    data->BattleProtectEndTime = device->UtcNow() + Vessa::TimeSpan::FromSeconds(seconds);
    page->PerformDisplay(data);
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> data;
  std::shared_ptr<HomeTestEconomy> economy;
  std::shared_ptr<HomeTestDialogs> dialogs;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events;
  std::unique_ptr<Engine::World> world;
  // Tests that destroy root set this and page to null; the pointers below are just as dead from
  // then on, until Build assigns them again.
  Engine::SceneObject* root = nullptr;
  Gui_PageHomeBehavior* page = nullptr;
  Gui_SpanBehavior* span = nullptr;
  HomeTestList *history = nullptr, *tv = nullptr, *mail = nullptr;
  HomeTestSlots *hotpots = nullptr, *stoves = nullptr;
};

// ---- battle matching --------------------------------------------------------------

TEST_F(HomePageFixture, BattleMatchingRunsItsStepsAsEachCaseSays) {
  struct Case {
    const char* name;
    bool locked;
    int protectSeconds;
    // Empty means that no protection question is expected, so the test does not look for one.
    std::optional<bool> protectAnswer;  // yes / no to the protection question
    std::optional<ConsumeState> price;
    bool slotsFull;
    std::optional<bool> hotpotAnswer;
    int questions;             // yes/no dialogs seen
    int priceTests;            // economy tests
    // Empty means nothing goes out; false and true are both sent requests and differ in who pays
    // with diamonds.
    std::optional<bool> sent;  // RefreshBattle's ConsumeDiamond, none when not sent
  };
  // The rows fix the order lock, protection, price, hotpot question, send. A refusal ends the
  // chain at its step: "protected, no" has 0 price tests, while "full hotpots, no" has 1 because
  // the price was settled before that question. UseDiamond becomes ConsumeDiamond true, Enough
  // becomes false, and Cancel sends nothing.
  const Case cases[] = {
      {"locked", true, 0, {}, ConsumeState::Enough, false, {}, 0, 0, std::nullopt},
      {"protected, yes", false, 600, true, ConsumeState::Enough, false, {}, 1, 1, false},
      {"protected, no", false, 600, false, ConsumeState::Enough, false, {}, 1, 0, std::nullopt},
      {"enough gold", false, 0, {}, ConsumeState::Enough, false, {}, 0, 1, false},
      {"short, diamonds", false, 0, {}, ConsumeState::UseDiamond, false, {}, 0, 1, true},
      {"short, refused", false, 0, {}, ConsumeState::Cancel, false, {}, 0, 1, std::nullopt},
      {"full hotpots, yes", false, 0, {}, ConsumeState::UseDiamond, true, true, 1, 1, true},
      {"full hotpots, no", false, 0, {}, ConsumeState::Enough, true, false, 1, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    dialogs->YesNo.clear();
    economy->asked.clear();
    data->OpenedGameSystem.clear();
    if (!c.locked) data->OpenedGameSystem = {Vavovi::Model::GameSystemEnum::ChallengeMode};
    auto slot = std::make_shared<Vavovi::Model::HotpotSlotItem>();
    if (c.slotsFull) slot->State = Vavovi::Model::HotpotSlotStates::HasHotpot;
    data->HotpotSlots = {slot};
    economy->answer = c.price;
    // Called even for 0 seconds, since it ends the 600 s protection of an earlier case. It follows
    // the other edits so that the page is shown the finished data.
    Protect(c.protectSeconds);

    Click(page->ChallengeBtn);
    Frame();
    if (c.protectAnswer) {
      ASSERT_EQ(dialogs->YesNo.size(), 1u);
      EXPECT_EQ(dialogs->YesNo[0]->Message,
                Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_StartBattleNoProtect));
      EXPECT_TRUE(economy->asked.empty()) << "the price waits for the answer";
      if (*c.protectAnswer) {
        // The two waits sit on either side of the 0.3 s delay: after 0.2 s there must be no price
        // test, and the next 0.2 s bring the total to 0.4 s, when it has run.
        dialogs->YesNo[0]->OnYes();
        Run(0.2f);
        EXPECT_TRUE(economy->asked.empty()) << "the price test comes 0.3 s after yes";
      }
      Run(0.2f);
    }
    if (c.hotpotAnswer) {
      // Just one frame of 0.02 s has passed since the click, so the question cannot be open yet;
      // the 0.4 s below carry the test past its 0.3 s delay.
      const std::size_t before = dialogs->YesNo.size();
      EXPECT_EQ(before, 0u) << "the hotpot question opens 0.3 s later";
      Run(0.4f);
      ASSERT_EQ(dialogs->YesNo.size(), before + 1);
      EXPECT_EQ(dialogs->YesNo.back()->Message,
                Vavovi::Client::TextHelper::GetText(Vavovi::Client::ClientText::Key_StartBattleNoHotpot));
      if (*c.hotpotAnswer) {
        dialogs->YesNo.back()->OnYes();
      } else if (dialogs->YesNo.back()->OnNo) {
        // Reached only when OnNo is set, because calling an empty callback would fail. A dialog
        // without one is simply left unanswered, which must not send either.
        dialogs->YesNo.back()->OnNo();
      }
      Frame();
    }
    EXPECT_EQ(static_cast<int>(dialogs->YesNo.size()), c.questions);
    EXPECT_EQ(static_cast<int>(economy->asked.size()), c.priceTests);
    // The flags are not cleared between cases, so each pass checks those of the earlier cases
    // again along with its own.
    for (const bool ask : economy->askFlags) {
      EXPECT_FALSE(ask);
    }
    const auto sent = LastSent<Protocol::RefreshBattle>();
    // Compares presence first and stops the test on a mismatch, so the check below can read the
    // expected value whenever a request was found.
    ASSERT_EQ(sent != nullptr, c.sent.has_value());
    if (sent) {
      EXPECT_EQ(sent->ConsumeDiamond, *c.sent);
    }
    if (c.locked) {
      auto& notice = page->ChallengeUnlockNotice.Get()->GetSceneObject();
      EXPECT_TRUE(notice.ActiveSelf());
      // The notice takes 0.3 + 2 + 0.3 = 2.6 s, so 2.8 s is just past its end. The scale check
      // after it shows that the animation leaves the object at full size for its next use.
      Run(2.8f);
      EXPECT_FALSE(notice.ActiveSelf()) << "the notice hides after 0.3 s in, 2 s and 0.3 s out";
      EXPECT_EQ(notice.GetTransform().LocalScale().x, 1.0f);
    }
    // Each case ends without a request in flight on channel 1.
    if (sent) ReplyError("Canceled");
    dialogs->Errors.clear();
  }
}

TEST_F(HomePageFixture, AMatchErrorOrAMatchTheRulesCannotSetUpStaysHome) {
  Click(page->ChallengeBtn);
  Frame();
  ASSERT_NE(LastSent<Protocol::RefreshBattle>(), nullptr);
  ReplyError("ChannelNotIdle");
  ASSERT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_EQ(dialogs->Errors[0]->StatusCode, "ChannelNotIdle");
  EXPECT_TRUE(events.empty());

  // A match whose battle level the rule tables lack (none are loaded
  // here) is not entered: no door, no stat, no error dialog.
  data->CurrentBattleMatch = std::make_shared<Vavovi::Model::BattleMatchInfo>();
  Click(page->ChallengeBtn);
  Frame();
  ReplyOk(std::make_shared<Protocol::RefreshBattleResult>());
  EXPECT_TRUE(events.empty());
  // The count is still the one error from the first half of the test, so the second answer added
  // none.
  EXPECT_EQ(dialogs->Errors.size(), 1u);
}

TEST_F(HomePageFixture, AMatchResultEntersTheChallengeAndClosesTheDoorOnlyWhileThePageLives) {
  // The match names a challenge record; the level played is the rule row
  // keyed by that record's data id.
  auto challenges = std::make_shared<Vessa::DataCollection>(std::string("Challenges"), std::string("C"));
  auto row = std::make_shared<Vessa::DataObject>(std::string("Ch"), std::string("1"));
  row->Add(std::make_shared<Vavovi::Model::LevelChallengeInfo>());
  challenges->AddDataObject(row);
  Vessa::DataStorage::AddCollection(challenges, Vessa::DataConflictMode::Override);
  // Found by the object id "Ch", the same text that the match will carry as its Level.
  const auto record = Vessa::DataStorage::GetObject<Vavovi::Model::LevelChallengeInfo>("Ch");
  ASSERT_NE(record, nullptr);
  // The id is read back from the storage rather than written out, so the test does not depend on
  // how ids are put together.
  const std::string level = Vessa::DataStorage::GetDataId(Vessa::Boxed(record)).value_or("");
  ASSERT_FALSE(level.empty());
  pugi::xml_document doc;
  // A table with one level and nothing but its key is enough here. The key must equal the record's
  // data id, which closes the chain from match to record to level.
  ASSERT_TRUE(doc.load_string(("<Levels><LevelInfo><Key>" + level + "</Key></LevelInfo></Levels>").c_str()));
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  auto match = std::make_shared<Vavovi::Model::BattleMatchInfo>();
  match->Level = std::string("Ch");
  match->Seed = 77;
  data->CurrentBattleMatch = match;

  Click(page->ChallengeBtn);
  Frame();
  ASSERT_NE(LastSent<Protocol::RefreshBattle>(), nullptr);
  EXPECT_EQ(Vavovi::Game::GamePlays::Setup(), nullptr) << "nothing is set up before the answer";
  ReplyOk(std::make_shared<Protocol::RefreshBattleResult>());
  const auto& setup = Vavovi::Game::GamePlays::Setup();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->GameMode(), Vavovi::Model::GameModeEnum::ChallengeBattle);
  // Compares pointers, so the setup must hold the very match object from the player's data and not
  // an equal copy.
  EXPECT_EQ(setup->BattleMatch(), match);
  ASSERT_NE(setup->PlayingLevel(), nullptr);
  EXPECT_EQ(setup->PlayingLevel()->Key, level);
  // The order is part of the check: the door closes before the stat is reported.
  EXPECT_EQ(events, (std::vector<std::string>{"door", "stat RefreshBattle"}));
  EXPECT_TRUE(dialogs->Errors.empty());

  // The same answer after the page was destroyed: the player has left, so
  // no battle is set up and the door stays open.
  Vavovi::Game::GamePlays::ResetForTests();
  events.clear();
  Click(page->ChallengeBtn);
  Frame();
  ASSERT_NE(LastSent<Protocol::RefreshBattle>(), nullptr);
  // The request is still waiting when the page goes. The frame lets the destruction finish before
  // the reply arrives, and the pointers are cleared because their objects no longer exist.
  world->Destroy(root);
  Frame();
  root = nullptr;
  page = nullptr;
  ReplyOk(std::make_shared<Protocol::RefreshBattleResult>());
  EXPECT_EQ(Vavovi::Game::GamePlays::Setup(), nullptr);
  EXPECT_TRUE(events.empty());
}

// Each case leaves something pending, the page is destroyed, and finish lets the pending thing
// come due. One set of checks then covers them all: no event, error, question or request may
// follow.
TEST_F(HomePageFixture, LateAnswersReachNothingOnceThePageIsGone) {
  struct Case {
    const char* name;
    std::function<void(HomePageFixture&)> start;  // leaves something pending
    std::function<void(HomePageFixture&)> finish;
  };
  const Case cases[] = {
      {"match result", [](HomePageFixture& f) { f.Click(f.page->ChallengeBtn); },
       [](HomePageFixture& f) { f.ReplyOk(std::make_shared<Protocol::RefreshBattleResult>()); }},
      {"match error", [](HomePageFixture& f) { f.Click(f.page->ChallengeBtn); },
       [](HomePageFixture& f) { f.ReplyError("Busy"); }},
      {"protection yes",
       [](HomePageFixture& f) {
         // Protection must be set before the click, and the frame lets the question open. The yes
         // then starts the 0.3 s wait, which is what is still pending when the page goes.
         f.Protect(600);
         f.Click(f.page->ChallengeBtn);
         f.Frame();
         f.dialogs->YesNo.at(0)->OnYes();
       },
       [](HomePageFixture& f) { f.Run(0.5f); }},
      {"hotpot question",
       [](HomePageFixture& f) {
         // With no protection and the default answer Enough, the click gets past the price and
         // leaves the hotpot question waiting for its 0.3 s.
         f.data->HotpotSlots.at(0)->State = Vavovi::Model::HotpotSlotStates::HasHotpot;
         f.Click(f.page->ChallengeBtn);
       },
       [](HomePageFixture& f) { f.Run(0.5f); }},
      {"cooking result",
       [](HomePageFixture& f) {
         // Index 0 needs a tile position; without one cooking sends nothing and no answer would be
         // pending.
         f.hotpots->tiles = {Engine::Vector3{1, 2, 0}};
         Zozad::Get().GuiCookHotpot.Invoke(0);
       },
       [](HomePageFixture& f) {
         auto result = std::make_shared<Protocol::StartCookingResult>();
         f.ReplyOk(result);
       }},
      {"queued page steps", [](HomePageFixture& f) { f.page->PerformDisplay(f.data); },
       [](HomePageFixture& f) { f.Frame(); }},
      {"reward flight",
       [](HomePageFixture& f) {
         // Rewards, stars and rank are all set so that each kind of delayed gain is waiting when
         // the page goes home. The 3 s in finish give a flight time to come due.
         auto& z = Zozad::Get();
         z.DelayRewards.SetValue(std::make_shared<Vavovi::Model::RewardInfo>());
         z.DelayStar.SetValue(3);
         z.DelayRank.SetValue(20);
         z.SubPageShowing.SetValue(true);
         f.page->BackHomePage();
       },
       [](HomePageFixture& f) { f.Run(3.0f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.start(*this);
    world->Destroy(root);
    Frame();
    root = nullptr;
    page = nullptr;
    // Cleared after the destruction, so the checks below count just what arrives once the page is
    // gone.
    events.clear();
    dialogs->Errors.clear();
    // Compared as counts because start may have opened a question or sent a request already; only
    // growth after this point is a failure.
    const std::size_t questions = dialogs->YesNo.size();
    const std::size_t sent = client->Sent.size();
    c.finish(*this);
    // Gives the cases whose finish is one reply or one frame time for delayed follow-ups, since
    // the match flow waits 0.3 s between some steps.
    Run(0.5f);
    EXPECT_TRUE(events.empty()) << "no door, stat or event after the page is gone";
    EXPECT_TRUE(dialogs->Errors.empty());
    EXPECT_EQ(dialogs->YesNo.size(), questions);
    EXPECT_EQ(client->Sent.size(), sent);
    // A fresh page for the next case; a request still out is answered.
    client->Sent.clear();
    dialogs->YesNo.clear();
    // Undoes what the cases changed, the full slot and the protection time, before a new page is
    // built. The question list is emptied as well, because the protection case reads its entry 0.
    data->HotpotSlots = {std::make_shared<Vavovi::Model::HotpotSlotItem>()};
    data->BattleProtectEndTime = {};
    Build();
  }
}

// ---- tabs -------------------------------------------------------------------------

TEST_F(HomePageFixture, TabsSetTheListBlockAndTheScrollLimit) {
  history->rows = 0;
  history->height = 420;
  mail->rows = 3;
  mail->height = 250;
  data->SeasonData = std::make_shared<Vavovi::Model::PlayerSeasonData>();
  Frame();  // the queued first step selects the season tab
  EXPECT_EQ(span->Height, 300);
  EXPECT_FALSE(page->BattleEmpty.Get()->ActiveSelf());
  auto* drag = root->GetComponent<ScreenDragPageComponent>();
  // The limit is the list height plus 580: 300 gives 880 here, and 420 gives 1000 on the next tab.
  EXPECT_EQ(drag->MaxY, 880);

  Open(page->BattleStateBtn);
  EXPECT_EQ(span->Height, 420);
  // The mark follows the row count and not the height: this list is 420 high but has 0 rows.
  EXPECT_TRUE(page->BattleEmpty.Get()->ActiveSelf()) << "an empty history shows the mark";
  EXPECT_EQ(drag->MaxY, 1000);
  EXPECT_TRUE(history->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(mail->GetSceneObject().ActiveSelf());

  Open(page->MailButton);
  EXPECT_EQ(span->Height, 250);
  EXPECT_FALSE(page->BattleEmpty.Get()->ActiveSelf());
  EXPECT_FALSE(history->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(mail->GetSceneObject().ActiveSelf());
}

TEST_F(HomePageFixture, TheRecordedBattlesTabAsksOnlyWhenItsCacheIsEmptyOrStale) {
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  struct Case {
    const char* name;
    int replays;
    int refreshInSeconds;
    const char* sent;  // null: nothing sent
  };
  // An empty cache asks for the full list even before the refresh time. With replays cached the
  // time decides, and the exact moment, 0 s ahead, already counts as stale.
  const Case cases[] = {{"empty cache", 0, 60, "GetTVReplays"},
                        {"before the refresh time", 2, 60, nullptr},
                        {"at the refresh time", 2, 0, "GetNewTVReplays"},
                        {"after it", 2, -5, "GetNewTVReplays"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    // The same item is repeated, since only the number of replays matters to these cases.
    cache->TVReplays.assign(static_cast<std::size_t>(c.replays), std::make_shared<Vavovi::Model::BattleNotifyItem>());
    cache->NextTVReplayRefreshTime = device->UtcNow() + Vessa::TimeSpan::FromSeconds(c.refreshInSeconds);
    // Anything the mail tab sends is cleared below, so the list checked later holds just the
    // request of the recorded-battles tab.
    Open(page->MailButton);  // away, so the tab opens afresh
    client->Sent.clear();
    Open(page->TVBattleStateBtn);
    if (c.sent) {
      EXPECT_EQ(SentTypes(), std::vector<std::string>{c.sent});
      // The reply also completes the request, so the next case does not start with one
      // outstanding.
      ReplyError("Busy");
      EXPECT_TRUE(dialogs->Errors.empty()) << "recorded-battle errors are quiet";
    } else {
      EXPECT_TRUE(SentTypes().empty());
      EXPECT_EQ(tv->shownItems, c.replays);
    }
  }
}

TEST_F(HomePageFixture, TheMailTabReadsTheNewMailOnceAndClearsTheFlagAtOnce) {
  data->NewMailFlag = true;
  Open(page->MailButton);
  EXPECT_EQ(SentTypes(), std::vector<std::string>{"ReadMail"});
  // Checked before any reply, so the flag is cleared on sending and not on success.
  EXPECT_FALSE(data->NewMailFlag);
  ReplyError("Busy");
  EXPECT_TRUE(dialogs->Errors.empty());
  EXPECT_FALSE(data->NewMailFlag) << "a failed read stays cleared";
  Open(page->BattleStateBtn);
  Open(page->MailButton);
  // Sent was not cleared, so a single entry after the second visit shows that the mail was not
  // read again.
  EXPECT_EQ(SentTypes(), std::vector<std::string>{"ReadMail"});
}

// ---- cooking --------------------------------------------------------------------------

TEST_F(HomePageFixture, CookingSendsOnlyForAHotpotTileAndFadesIntoTheAnsweredStove) {
  hotpots->tiles = {std::nullopt, Engine::Vector3{4, 5, 0}};
  // Covers the three ways to have no tile: an empty entry at 0, an index past the end and a
  // negative one.
  for (const int missing : {0, 2, -1}) {
    Zozad::Get().GuiCookHotpot.Invoke(missing);
    EXPECT_TRUE(SentTypes().empty()) << missing;
  }
  Zozad::Get().GuiCookHotpot.Invoke(1);
  const auto sent = LastSent<Protocol::StartCooking>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->Index, 1);
  auto result = std::make_shared<Protocol::StartCookingResult>();
  // Differs from the hotpot index 1, so the fade checks can tell the two apart: the target is
  // stove 2 from the answer, and the start is x = 4, the position of hotpot tile 1.
  result->CookingSlotIndex = 2;
  ReplyOk(result);
  EXPECT_EQ(events, (std::vector<std::string>{"event Vavovi.Functions.HotpotCooked", "stat StartCooking"}));
  ASSERT_EQ(stoves->targets[2].fades.size(), 1u);
  EXPECT_EQ(stoves->targets[2].fades[0].first.x, 4);
  EXPECT_EQ(stoves->targets[2].fades[0].second, 0.2f);

  // Unlike the recorded-battle and mail requests, a cooking error is shown to the player.
  Zozad::Get().GuiCookHotpot.Invoke(1);
  ReplyError("CookingSlotFull");
  ASSERT_EQ(dialogs->Errors.size(), 1u);
}

// ---- the page ----------------------------------------------------------------------------

TEST(HomePageRules, ShipRankAndTooltipAreWorkedOut) {
  // The bob moves up by 10 over half a turn, from -70 at angle 0 to -60 at pi.
  EXPECT_FLOAT_EQ(ShipBobY(0), -70);
  EXPECT_FLOAT_EQ(ShipBobY(3.14159265f), -60);
  // Level 0 is raised to 1, so a player without a rank still gets an icon.
  for (const auto& [level, name] : std::vector<std::pair<int, std::string>>{{0, "Rank/1"}, {1, "Rank/1"}, {12, "Rank/12"}})
    EXPECT_EQ(RankIconName(level), name);
  EXPECT_EQ(CharacterLevelTip("Castle", "Lv.3", "Exp 5/40"), "Castle Lv.3 <color=#008800FF>Exp 5/40</color>");
  EXPECT_EQ(Gui_PageHomeBehavior::PageMaxYFor(420), 1000);
}

TEST_F(HomePageFixture, BackHomeFliesTheDelayedRewardsOnceAndConsumesThemWithoutAFlight) {
  auto& z = Zozad::Get();
  z.DelayRewards.SetValue(std::make_shared<Vavovi::Model::RewardInfo>());
  z.DelayStar.SetValue(3);
  z.DelayRank.SetValue(20);
  z.SubPageShowing.SetValue(true);
  page->BackHomePage();
  // Checked before the frame: the sub page flag drops within the call itself.
  EXPECT_FALSE(z.SubPageShowing.Value());
  Frame();
  // Rewards, stars and rank are all consumed by the first frame, so a later return home finds
  // nothing left to fly.
  EXPECT_EQ(z.DelayRewards.Value(), nullptr);
  EXPECT_EQ(z.DelayStar.Value(), 0);
  EXPECT_EQ(z.DelayRank.Value(), 0);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
