/*
 * Drives the confirmation dialog and the black-iron entry through button presses, signals and a
 * loopback transport. The fixture builds the dialog by hand, installs a scripted economy service
 * and records the stat and door signals in one list, so their order can be checked. Tests open a
 * confirmation either with their own vo, whose callback counts starts, or by pressing the entry,
 * whose callback sends a real request for the test to answer. Configuration, game setup and mapper
 * registrations are global, so TearDown must undo them for the next test.
 */
#include "client/ui/dialogs/activity_dialogs.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/rules/rule_tables.h"
#include "model/config/activity_configs.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/messages/daily_messages.h"
#include "protocol/messages/level_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using Vessa::Boxed;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::DigiImageGroup;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::Networking::Testing::LoopbackTransport;

// Answers every vitality test with the state it is told, and records the
// costs it was asked about.
class ActivityEconomy final : public Vessa::RootObject, public Game::IEconomyService {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ActivityEconomy"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The other checks ignore their callback, so a flow that used one by mistake would never start.
  void TestGoldOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestVitalityOrDiamond(std::int32_t vitality, ResultCallback cb) override {
    Asked.push_back(vitality);
    // Answers inside the call, so the outcome of a press can be checked as soon as Press returns,
    // without stepping the world.
    if (cb) cb(Answer);
  }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const NullableString&, const NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  Game::ConsumeState Answer = Game::ConsumeState::Enough;
  std::vector<std::int32_t> Asked;
};

// The confirmation and the black-iron button built by hand; the activity's
// text record is "ClientText.BlackIron".
class ActivityDialogsTest : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("BlackIron", "Black iron", "Beat the iron");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>ActTest_BlackIron</Key></LevelInfo></Levels>"));
    // Registers the level that the start results name by its key, ActTest_BlackIron.
    Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
    config = std::make_shared<Model::BlackIronConfig>();
    config->ActivityText = std::string("ClientText.BlackIron");
    // The fixture keeps the same shared object in config, so a test can edit the installed default
    // in place.
    Model::BlackIronConfig::SetDefault(config);
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    // The returned registrations are kept so that TearDown can dispose of them; the listeners
    // below capture this and must not outlive the fixture.
    keep.push_back(mapper.Provide<Game::IEconomyService>(std::static_pointer_cast<Game::IEconomyService>(economy)));
    auto& z = Zozad::Get();
    keep.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("door"); })));
    keep.push_back(z.AddStat.AddActionListener(Vessa::Callback<void(const NullableString&, const ObjectMap&)>(
        [this](const NullableString& code, const ObjectMap&) { events.push_back("stat " + code.value_or("")); })));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<WindowManagerComponent>();
    auto* root = world->CreateUIObject("ActivityStart", canvas);
    auto* pop = root->AddComponent<PopUpWindowComponent>();
    pop->SoundOpen = pop->SoundClose = false;
    dialog = root->AddComponent<ActivityStartDialog>();
    dialog->TitleText = Add<Engine::Text>(root, "Title")->GetRefAs<Engine::Text>();
    dialog->DescriptionText = Add<Engine::Text>(root, "Description")->GetRefAs<Engine::Text>();
    dialog->CloseButton = Add<Engine::Button>(root, "Close")->GetRefAs<Engine::Button>();
    dialog->StartButton = Add<Engine::Button>(root, "Start")->GetRefAs<Engine::Button>();
    auto* icon = world->CreateUIObject("Icon", root);
    icon->AddComponent<Engine::Image>();
    dialog->CurrencyIcon = icon->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
    dialog->CurrencyValue = Add<DigiImageGroup>(root, "Cost")->GetRefAs<DigiImageGroup>();
    // The references are filled in before this step because OnStart reads the buttons from them
    // when it attaches the press handlers.
    world->Step(0.02);
  }
  void TearDown() override {
    // Registrations go first, while the fixture members their callbacks use still exist.
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    // Null in tests that never called Connect.
    if (transport) transport->Dispose();
    // Clears the setup a battle test leaves behind; otherwise a later test that expects no setup
    // would fail, depending on the order of the tests.
    Game::GamePlays::ResetForTests();
    Model::BlackIronConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }
  void Connect() {
    transport = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  void Step() {
    // Three steps of 0.25 advance the world by 0.75 in all, giving messages several passes to
    // travel.
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  void Open(std::int32_t vitality) {
    auto vo = std::make_shared<ClientModel::ActivityStartVo>();
    vo->Title = std::string("Solo");
    vo->Description = std::string("Alone");
    vo->Vitality = vitality;
    vo->StartCallBack = ClientModel::ViewCallback([this] { ++starts; });
    // Sent through the mapper rather than to the dialog directly, so the handler registration made
    // in OnCreate is tested too.
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    world->Step(0.02);
  }
  BlackIronActivityButton* MakeEntry() {
    auto* obj = world->CreateUIObject("BlackIron");
    auto* entry = obj->AddComponent<BlackIronActivityButton>();
    entry->LevelButton = Add<Engine::Button>(obj, "Level")->GetRefAs<Engine::Button>();
    // Two steps are needed: the entry's start only queues its first visibility check, and a later
    // queue pass runs it.
    world->Step(0.02);
    world->Step(0.02);
    return entry;
  }
  void Opened(Model::GameSystemEnum system) {
    // The player's data is changed before the signal, since the entry reacts by asking the cache
    // and not by trusting the notice.
    game->OpenedGameSystem.push_back(system);
    auto n = std::make_shared<Protocol::OpenGameSystemNotify>();
    n->GameSystem = system;
    VavoviClientGlobal::DataCache()->OpenGameSystemUpdated.Invoke(n);
  }
  std::vector<std::shared_ptr<Protocol::StartBlackIronActivity>> Starts() const {
    std::vector<std::shared_ptr<Protocol::StartBlackIronActivity>> out;
    // Reads the transport without a null check, so Connect must come first. Messages of other
    // types are skipped.
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<Protocol::StartBlackIronActivity>()) out.push_back(r);
    return out;
  }
  bool IsOpen() const { return dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp(); }

  std::shared_ptr<Model::BlackIronConfig> config;
  std::shared_ptr<ActivityEconomy> economy = std::make_shared<ActivityEconomy>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<LoopbackTransport> transport;
  ActivityStartDialog* dialog = nullptr;
  std::vector<std::string> events;
  int starts = 0;
};

TEST_F(ActivityDialogsTest, TheConfirmationShowsTheCostAndStartsOnlyWhenTheEconomyAgrees) {
  struct Case {
    const char* name;
    Game::ConsumeState answer;
    int starts;
    bool openAfter;
  };
  // The two paying answers must behave alike; only Cancel keeps the window and its vo.
  const Case cases[] = {
      {"Enough", Game::ConsumeState::Enough, 1, false},
      {"UseDiamond", Game::ConsumeState::UseDiamond, 1, false},
      {"Cancel", Game::ConsumeState::Cancel, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the counters restart for each.
    starts = 0;
    economy->Asked.clear();
    economy->Answer = c.answer;
    Open(12);
    EXPECT_EQ(dialog->TitleText.Get()->GetText(), "Solo");
    EXPECT_EQ(dialog->DescriptionText.Get()->GetText(), "Alone");
    EXPECT_EQ(dialog->CurrencyValue.Get()->text(), "12");
    EXPECT_EQ(dialog->CurrencyIcon.Get()->currentSprite, 2);
    dialog->StartButton.Get()->Press();
    // Checked before the second press, because in the Cancel case that press asks the economy
    // again and adds another 12.
    EXPECT_EQ(economy->Asked, (std::vector<std::int32_t>{12}));
    EXPECT_EQ(starts, c.starts);
    EXPECT_EQ(IsOpen(), c.openAfter);
    EXPECT_EQ(dialog->Vo() != nullptr, c.openAfter) << "a cancel keeps the view object";
    // After Enough or UseDiamond the vo is gone and HandleStart returns at once; after Cancel the
    // economy is asked again and refuses again, so the count stays 0.
    dialog->StartButton.Get()->Press();
    EXPECT_EQ(starts, c.starts) << "a second press after a start does nothing";
    if (c.openAfter) {
      dialog->CloseButton.Get()->Press();
      world->Step(0.5);
    }
  }
}

TEST_F(ActivityDialogsTest, ClosingNeverRunsTheStart) {
  Open(5);
  dialog->CloseButton.Get()->Press();
  EXPECT_FALSE(dialog->Vo());
  // Called directly to test the null check itself; the empty list of costs shows that it returned
  // before reaching the economy.
  dialog->HandleStart();
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(economy->Asked.empty());
}

TEST_F(ActivityDialogsTest, TheBlackIronEntryShowsOnceItsSystemOpens) {
  auto* entry = MakeEntry();
  EXPECT_FALSE(entry->GetSceneObject().ActiveSelf()) << "checked one queue pass after its start";
  Opened(Model::GameSystemEnum::SoloAdventure);
  EXPECT_FALSE(entry->GetSceneObject().ActiveSelf()) << "another system changes nothing";
  Opened(Model::GameSystemEnum::BlackIronActivity);
  EXPECT_TRUE(entry->GetSceneObject().ActiveSelf());

  // Regression: a text key naming no record was dereferenced.
  config->ActivityText = std::string("ClientText.NoSuchText");
  // Editing the configuration raises no signal, so the login signal is used to make the entry
  // check again.
  Zozad::Get().GameLoggedIn.Invoke();
  EXPECT_FALSE(entry->GetSceneObject().ActiveSelf());
  // Called directly because the entry is hidden by now.
  entry->HandleStartActivity1();
  EXPECT_EQ(dialog->Vo(), nullptr) << "no record: no confirmation";
}

TEST_F(ActivityDialogsTest, TheBlackIronStartAsksDiamondsByTheVitalityAtThatMoment) {
  struct Case {
    const char* name;
    std::int32_t vitality;
    bool consumeDiamond;
  };
  // The battle costs 0 without a deck: only a negative balance is short.
  const Case cases[] = {{"Enough", 10, false}, {"Short", -1, true}};
  Connect();
  // Added without a notice, so the entry can only become visible through the check queued at its
  // start.
  game->OpenedGameSystem.push_back(Model::GameSystemEnum::BlackIronActivity);
  auto* entry = MakeEntry();
  ASSERT_TRUE(entry->GetSceneObject().ActiveSelf());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    transport->Sent.clear();
    events.clear();
    // Set before the press and read by the start callback, which compares it with the battle's
    // cost to choose the flag.
    game->Vitality = c.vitality;
    entry->LevelButton.Get()->Press();
    world->Step(0.02);
    ASSERT_TRUE(dialog->Vo());
    EXPECT_EQ(dialog->TitleText.Get()->GetText(), "Black iron");
    EXPECT_EQ(dialog->DescriptionText.Get()->GetText(), "Beat the iron");
    dialog->StartButton.Get()->Press();
    Step();
    const auto sent = Starts();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->ConsumeDiamond, c.consumeDiamond);
    EXPECT_EQ(transport->Sent.back().Channel, 1);
    auto result = std::make_shared<Protocol::StartBlackIronActivityResult>();
    result->LevelKey = std::string("ActTest_BlackIron");
    transport->Reply(Boxed(result), 1);
    Step();
    // Compares the whole list, so an extra signal, a missing one or the reverse order fails.
    EXPECT_EQ(events, (std::vector<std::string>{"stat StartBlackIronActivity", "door"}));
    EXPECT_TRUE(Game::GamePlays::Setup());
    EXPECT_FALSE(Zozad::Get().SubPageShowing.Value());
  }
}

TEST_F(ActivityDialogsTest, AStartAnswerAfterTheEntryIsGoneReachesNothing) {
  Connect();
  game->OpenedGameSystem.push_back(Model::GameSystemEnum::BlackIronActivity);
  auto* entry = MakeEntry();
  // Skips the confirmation, as only the handling of the answer matters here.
  entry->HandleStartActivity2(false);
  Step();
  ASSERT_EQ(Starts().size(), 1u);
  // Destroyed while the request is still unanswered; the step after it lets the destruction finish
  // before the reply arrives.
  world->Destroy(&entry->GetSceneObject());
  Step();
  auto result = std::make_shared<Protocol::StartBlackIronActivityResult>();
  result->LevelKey = std::string("ActTest_BlackIron");
  transport->Reply(Boxed(result), 1);
  Step();
  // The result handler finds its handle empty and returns before the stat, the setup and the door
  // signal.
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(Game::GamePlays::Setup());
}

}  // namespace
}  // namespace Vavovi
