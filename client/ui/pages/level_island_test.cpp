// The level islands in a headless world: an island built from its parts
// with a record, the condition records in a stand-in data source, a
// scripted economy and a loopback game connection. The tap's road to the
// battle scene, the looks of each state, the unlock animation and the
// page's locators, ship and scrolls.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/level_island.h"
#include "client/ui/pages/level_tables_fixture_test.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/model_data.h"
#include "framework/data/data_collection.h"
#include "framework/data/data_object.h"
#include "framework/engine/rez_component.h"
#include "game/rules/rule_tables.h"
#include "model/pets/level_conditions.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include <pugixml.hpp>
#include "model/player/game_data.h"
#include "model/quests/site_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/level_messages.h"
#include "protocol/messages/site_messages.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
using Vavovi::Game::ConsumeState;
using Vavovi::Model::LevelPlayState;
using Vessa::Networking::Testing::LoopbackTransport;
namespace ClientModel = Vavovi::ClientModel;
namespace Protocol = Vavovi::Protocol;

// Serves model lookups from three maps that a test fills directly. The asked type is compared by
// address, so this relies on TypeOf giving one Type object per model type. A key that is not in
// the map, or a type outside the three, gives an empty Boxed, and that is how a test says "there
// is no such record". The maps are read on each call, so a change made between two taps is seen by
// the second.
class IslandTestSource final : public Vavovi::Model::IModelDataSource {
public:
  Vessa::Boxed GetObject(std::string_view key, const Vessa::Type& type) override {
    if (&type == &Vessa::TypeOf<Vavovi::Model::LevelConditionInfo>()) {
      const auto found = records.find(std::string(key));
      return found == records.end() ? Vessa::Boxed() : Vessa::Boxed::FromObject(found->second);
    }
    if (&type == &Vessa::TypeOf<Vavovi::Model::LevelBasicInfo>()) {
      const auto found = levels.find(std::string(key));
      return found == levels.end() ? Vessa::Boxed() : Vessa::Boxed::FromObject(found->second);
    }
    if (&type == &Vessa::TypeOf<Vavovi::Model::LevelSeries>()) {
      const auto found = series.find(std::string(key));
      return found == series.end() ? Vessa::Boxed() : Vessa::Boxed::FromObject(found->second);
    }
    return {};
  }
  Vessa::Boxed GetFirstObject(const Vessa::Type&) override { return {}; }
  std::map<std::string, std::shared_ptr<Vavovi::Model::LevelConditionInfo>> records;
  std::map<std::string, std::shared_ptr<Vavovi::Model::LevelBasicInfo>> levels;
  std::map<std::string, std::shared_ptr<Vavovi::Model::LevelSeries>> series;
};

// The main level table and nothing else.
using IslandTestData = PagesTesting::LevelTablesData;

// Only the vitality check is scripted. It answers inside the call itself, so a tap has gone past
// the economy by the time OnClick.Invoke returns. The other checks drop their callback without
// calling it, so code that came to wait on one of them would stop there.
class IslandTestEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  void TestGoldOrDiamond(std::int32_t, ResultCallback, bool) override {}
  // The count goes up before the callback runs and also when no answer is given, so it tells how
  // often the question was put, not how often it was answered.
  void TestVitalityOrDiamond(std::int32_t, ResultCallback cb) override {
    ++asked;
    if (answer) cb(*answer);
  }
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  // With no value here the callback is never run, which leaves the asker waiting.
  std::optional<ConsumeState> answer = ConsumeState::Enough;
  int asked = 0;
};

// Stands in for the dialog layer and opens nothing: each view object or error that reaches its
// handlers is kept in arrival order. A test then plays the user by calling the kept object's OnOk
// or OnYes, and the shared pointers keep those callbacks alive until it does.
class IslandTestDialogs final : public Vessa::RootObject,
                                public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                                public Vessa::Rez::IRezHandler<ClientModel::MainLevelConditionDialogVo>,
                                public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.IslandTestDialogs"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::MainLevelConditionDialogVo>& vo) override { Conditions.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<ClientModel::MainLevelConditionDialogVo>> Conditions;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// Sets up one island in its own world, together with the process-wide state the island works with:
// the model source, the client scope, the rez mapper, the rule tables and the current game set-up.
// Since that state outlives a test object, what SetUp installs or a test adds has to be taken back
// in TearDown, or it would show up in the next test.
class LevelIslandFixture : public ::testing::Test {
public:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // The source is handed over as a plain pointer to a fixture member, so TearDown has to set it
    // back to null before the fixture is destroyed.
    Vavovi::Model::ModelData::SetSource(&source);
    client = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(client);
    client->Connect("127.0.0.1", 4000);
    data = std::make_shared<Vavovi::Model::GameData>();
    // One slot in its default state, which does not count as holding a hotpot, so a tap raises no
    // hotpot question unless a test changes the slot.
    data->HotpotSlots = {std::make_shared<Vavovi::Model::HotpotSlotItem>()};
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data);
    economy = std::make_shared<IslandTestEconomy>();
    dialogs = std::make_shared<IslandTestDialogs>();
    auto mapper = Vessa::Rez::RezMapper::Global();
    // The aliasing shared_ptr points at the interface part of the object while sharing ownership
    // with economy, so the mapper and the fixture keep the same instance alive.
    subs.push_back(mapper->Provide<Vavovi::Game::IEconomyService>(
        std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
    subs.push_back(mapper->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<ClientModel::MainLevelConditionDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(dialogs));
    auto& z = Zozad::Get();
    // Starts as true so that a start that closes the map can be seen turning it false, and a
    // refused one can be seen leaving it alone.
    z.SubPageShowing.SetValue(true);
    // Sounds, the door and the ship write into one list, so a test can check their order against
    // each other and not just that they happened.
    subs.push_back(z.PlaySound.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
        [this](const Vessa::NullableString& s) { events.push_back("sound " + s.value_or("")); })));
    subs.push_back(z.CloseDoorToGameScene.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("door"); })));
    subs.push_back(z.ShipPositionUpdated.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("ship"); })));
    world = std::make_unique<Engine::World>();
    island = MakeIsland("IslandItem1");
    Frame();
  }
  // The listeners go first, because they capture this fixture and would otherwise still record
  // whatever the world does while it ends. The world goes next, while the connection, the model
  // source and the client scope its components may use still exist. The scope is released only
  // after the source, the rule tables and the game set-up are cleared.
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    world.reset();
    client->Dispose();
    client.reset();
    Vavovi::Model::ModelData::SetSource(nullptr);
    Vavovi::Infos::LevelInfoManager::Global().Clear();
    Vavovi::Game::GamePlays::ResetForTests();
    scope.reset();
    ChannelTwoWrites::Global().Reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  // Level rows appended to the rule tables (cleared after each test).
  static void AddLevelRules(const std::string& rows) {
    // Callers pass just the LevelInfo elements, one or several, and the root element is added
    // here. A failed ASSERT leaves this helper but not the test that called it, so badly formed
    // rows show first as this failure and then as levels the rules do not know.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(("<Levels>" + rows + "</Levels>").c_str()));
    Vavovi::Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  }
  // Builds an island with the parts the tests here share. StarBox and DiamondTips stay unset, and
  // the tests that need them add their own. The world owns the object, so the returned pointer is
  // dead once the island or the world is destroyed.
  Gui_LevelIslandItemBehavior* MakeIsland(const char* name, Engine::SceneObject* parent = nullptr) {
    auto* o = world->CreateObject(name, parent);
    // A scale other than 1 lets the unlock test tell "back to the scale it had" from "grown to the
    // default scale".
    o->GetTransform().SetLocalScale({2, 2, 1});
    auto* item = o->AddComponent<Gui_LevelIslandItemBehavior>();
    auto* button = world->CreateObject("LevelButton", o);
    item->LevelButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    // Hidden as the scene has them (the island hides them when it is made,
    // before a test can set its references).
    auto* light = world->CreateObject("Light", o);
    light->SetActive(false);
    item->Light = light->AddComponent<Engine::Image>()->GetRefAs<Engine::Image>();
    auto* lock = world->CreateObject("Lock", o);
    lock->SetActive(false);
    item->Lock = lock->GetRef();
    item->ShipPosition = world->CreateObject("ShipPosition", o)->GetRef();
    return item;
  }
  // Gives the island a fresh player record and then its place on the map. The index counts from 0
  // while the level number counts from 1: index 4 is played as level 5.
  void Show(Gui_LevelIslandItemBehavior* item, const char* key, LevelPlayState state, int index = 0) {
    auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
    record->Level = std::string(key);
    record->State = state;
    item->PerformDisplay(record);
    item->UpdateLevelIndex(index);
  }
  // The device's queue is run after the world's step, so an action queued during the step is
  // carried out within the same call. Replies from the loopback connection are also followed by a
  // Frame before their effects are checked.
  void Frame(float seconds = 0.02f) {
    world->Step(seconds);
    device->RunQueuedActions();
  }
  // Moves time on in steps of 0.05 s, as one long step could jump over the moments a test wants to
  // look between. Adding floats can bring one step more than expected: Run(0.4f) takes eight or
  // nine steps, at most about 0.45 s, which still stays below the unlock's delay of 0.5 s.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
  }
  // Picks the messages with a body of type T out of everything the client has sent, in sending
  // order. It reads the whole log each time, so a test that repeats itself has to clear
  // client->Sent first.
  template <class T>
  std::vector<std::shared_ptr<T>> SentOf() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : client->Sent)
      if (auto body = p.Body.TryGetRef<T>()) out.push_back(body);
    return out;
  }
  // Reads the light object's own flag, not whether its parents are active, and needs a living
  // island.
  bool LightOn() const { return island->Light.Get()->GetSceneObject().ActiveSelf(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  IslandTestSource source;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<Vavovi::Model::GameData> data;
  std::shared_ptr<IslandTestEconomy> economy;
  std::shared_ptr<IslandTestDialogs> dialogs;
  // Holds the mapper entries and listeners so that TearDown can dispose of them together; a test
  // that provides something more adds it here.
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events;
  std::unique_ptr<Engine::World> world;
  // Owned by the world. A test that destroys the island sets this to null so that nothing reaches
  // the dead object through it.
  Gui_LevelIslandItemBehavior* island = nullptr;
};

// The real condition asks for character level 5, which the fixture's player is not set up to meet,
// so a tap opens the condition dialog and a current island is locked. The empty condition is a
// record that demands nothing: the tap goes straight on to the vitality check. Having no record at
// all is a third case, and there the tap sends nothing.
std::shared_ptr<Vavovi::Model::LevelConditionInfo> IslandCondition(bool real) {
  auto info = std::make_shared<Vavovi::Model::LevelConditionInfo>();
  if (real) {
    auto level = std::make_shared<Vavovi::Model::LvCondition_CharacterLevel>();
    level->Level = 5;
    info->Condition = level;
  } else {
    info->Condition = std::make_shared<Vavovi::Model::LvCondition_Empty>();
  }
  return info;
}

// Each case follows one tap from the button's sound as far as its answers let it go, and the cases
// that send a request go on through the server's reply to the battle set-up. The same island, data
// and connection serve all cases, so the top of the loop has to undo what the case before it left
// behind.
TEST_F(LevelIslandFixture, ATapRunsTheLevelStartAsEachCaseSays) {
  struct Case {
    const char* name;
    std::optional<bool> condition;  // none: no record; false: empty; true: real
    bool conditionOk;               // the dialog's start pressed
    std::optional<ConsumeState> vitality;
    bool slotsFull;
    bool hotpotYes;
    std::optional<bool> sent;  // StartLevel's ConsumeDiamond
  };
  // Take the last row: the empty condition opens no dialog, the economy answers UseDiamond, the
  // full slot brings up the hotpot question, yes is pressed, and one StartLevel goes out with
  // ConsumeDiamond true. The row before differs only in that yes is not pressed, and nothing is
  // sent.
  const Case cases[] = {
      {"no record", std::nullopt, false, ConsumeState::Enough, false, false, std::nullopt},
      {"empty condition", false, false, ConsumeState::Enough, false, false, false},
      {"condition, started", true, true, ConsumeState::Enough, false, false, false},
      {"condition, not started", true, false, ConsumeState::Enough, false, false, std::nullopt},
      {"diamonds", false, false, ConsumeState::UseDiamond, false, false, true},
      {"cancel", false, false, ConsumeState::Cancel, false, false, std::nullopt},
      {"diamonds, then hotpots declined", false, false, ConsumeState::UseDiamond, true, false, std::nullopt},
      {"diamonds, then hotpots accepted", false, false, ConsumeState::UseDiamond, true, true, true},
  };
  // Added once for all cases, as the rule tables are cleared in TearDown and not between cases.
  AddLevelRules("<LevelInfo><Key>M.1</Key></LevelInfo>");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->Sent.clear();
    Zozad::Get().SubPageShowing.SetValue(true);
    data->ShipPosition = nullptr;
    dialogs->YesNo.clear();
    dialogs->Conditions.clear();
    events.clear();
    economy->asked = 0;
    source.records.clear();
    // The outer optional decides whether there is a record at all, the inner bool which kind, so
    // the map stays empty for "no record".
    if (c.condition) source.records["M.1"] = IslandCondition(*c.condition);
    auto slot = std::make_shared<Vavovi::Model::HotpotSlotItem>();
    if (c.slotsFull) slot->State = Vavovi::Model::HotpotSlotStates::HasHotpot;
    data->HotpotSlots = {slot};
    economy->answer = c.vitality;
    Show(island, "M.1", LevelPlayState::New, 4);
    // Invokes the click event directly, so pointer input plays no part and the button's handler
    // has run when this returns.
    island->LevelButton.Get()->OnClick.Invoke();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "sound UI_Button2");
    if (c.condition && *c.condition) {
      ASSERT_EQ(dialogs->Conditions.size(), 1u);
      // Compares pointers: the dialog is given the very record the source holds.
      EXPECT_EQ(dialogs->Conditions[0]->Condition, source.records["M.1"]);
      EXPECT_EQ(economy->asked, 0) << "the vitality waits for the dialog";
      // Without this call the flow ends at the dialog, and the count of sent messages below must
      // be 0.
      if (c.conditionOk) dialogs->Conditions[0]->OnOk();
    }
    if (c.slotsFull) {
      EXPECT_TRUE(dialogs->YesNo.empty()) << "the hotpot question opens 0.3 s later";
      Run(0.4f);
      ASSERT_EQ(dialogs->YesNo.size(), 1u);
      EXPECT_FALSE(dialogs->YesNo[0]->OnNo) << "declining has no callback";
      if (c.hotpotYes) dialogs->YesNo[0]->OnYes();
    }
    const auto sent = SentOf<Protocol::StartLevel>();
    // An ASSERT because sent[0] is read below; with a wrong count the test has to stop here.
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (!c.sent) continue;
    EXPECT_EQ(sent[0]->LevelKey, "M.1");
    // Enough sends false and UseDiamond sends true: the server is told whether diamonds make up
    // for the missing vitality.
    EXPECT_EQ(sent[0]->ConsumeDiamond, *c.sent);
    EXPECT_TRUE(SentOf<Protocol::UpdateShipPosition>().empty()) << "the ship waits for the answer";
    // Drops the button's sound, so the exact comparison below sees just what the reply causes.
    events.clear();
    // The reply goes in on channel 1, where the start request waits for it. The ship's write is
    // answered further down on its own channel.
    client->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::StartLevelResult>()), 1);
    Frame();
    // The level is set up on the island's number, the map closes, the door
    // shuts, and the ship is moved to the island in the cache, on the
    // server and on the map.
    const auto& setup = Vavovi::Game::GamePlays::Setup();
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(setup->PlayingLevel(), nullptr);
    EXPECT_EQ(setup->PlayingLevel()->Key, "M.1");
    EXPECT_EQ(setup->LevelNumber(), 5) << "the island's index 4, plus one";
    EXPECT_FALSE(Zozad::Get().SubPageShowing.Value());
    EXPECT_EQ(events, (std::vector<std::string>{"door", "ship"}));
    ASSERT_NE(data->ShipPosition, nullptr);
    EXPECT_EQ(data->ShipPosition->Type, Vavovi::QuestModel::ShipPositionTypes::MainLineLevel);
    EXPECT_EQ(data->ShipPosition->Key, "M.1");
    const auto ship = SentOf<Protocol::UpdateShipPosition>();
    ASSERT_EQ(ship.size(), 1u);
    EXPECT_EQ(ship[0]->Type, Vavovi::QuestModel::ShipPositionTypes::MainLineLevel);
    EXPECT_EQ(ship[0]->Key, "M.1");
    EXPECT_EQ(client->Sent.back().Channel, ChannelTwoWrites::Channel);
    // Answers the ship's write before the next case taps again, so that no write is left open on
    // this channel.
    client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), ChannelTwoWrites::Channel);
    Frame();
    // The set-up is global; left in place, it could make the next case's checks pass on this
    // case's level.
    Vavovi::Game::GamePlays::ResetForTests();
  }
}

TEST_F(LevelIslandFixture, ALevelTheRulesLackIsRefusedBeforeItsRequestSoNoVitalityIsSpent) {
  // M.1 has its condition record but no rule row: the set-up after the
  // answer would fail, so nothing is sent and the not-found error shows.
  source.records["M.1"] = IslandCondition(false);
  economy->answer = ConsumeState::UseDiamond;
  Show(island, "M.1", LevelPlayState::New);
  island->LevelButton.Get()->OnClick.Invoke();
  Run(0.5f);
  EXPECT_EQ(economy->asked, 1) << "the vitality test still comes first";
  EXPECT_TRUE(SentOf<Protocol::StartLevel>().empty());
  ASSERT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_EQ(dialogs->Errors[0]->StatusCode, "DataNotFound");
  // Counts the door alone, since the list also holds the sound of the tap.
  EXPECT_EQ(std::count(events.begin(), events.end(), "door"), 0);
  EXPECT_TRUE(Zozad::Get().SubPageShowing.Value());

  // With its row the same tap sends.
  AddLevelRules("<LevelInfo><Key>M.1</Key></LevelInfo>");
  // The island is not shown anew: the rules are looked up at the tap, so a row added since the
  // refusal is enough.
  island->LevelButton.Get()->OnClick.Invoke();
  ASSERT_EQ(SentOf<Protocol::StartLevel>().size(), 1u);
  // Still the one error from the first tap, so the second tap raised none.
  EXPECT_EQ(dialogs->Errors.size(), 1u);
}

TEST_F(LevelIslandFixture, AStartErrorGoesToTheMapperAndALateAnswerReachesNothing) {
  AddLevelRules("<LevelInfo><Key>M.1</Key></LevelInfo>");
  source.records["M.1"] = IslandCondition(false);
  Show(island, "M.1", LevelPlayState::New);
  island->LevelButton.Get()->OnClick.Invoke();
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = std::string("NotEnoughVitality");
  // An ErrorResult arrives in place of the StartLevelResult. It has to end up at the mapper's
  // error handler, and the ship must stay where it is.
  client->Reply(Vessa::Boxed::FromObject(error), 1);
  Frame();
  ASSERT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_TRUE(SentOf<Protocol::UpdateShipPosition>().empty());

  // A hotpot question and an answer both due after the island is gone.
  data->HotpotSlots.at(0)->State = Vavovi::Model::HotpotSlotStates::HasHotpot;
  island->LevelButton.Get()->OnClick.Invoke();
  // The slot is full now, so the tap has started the 0.3 s wait for the hotpot question.
  // Destroying the island inside that wait and then running 0.5 s takes time past the moment the
  // question was due.
  world->Destroy(&island->GetSceneObject());
  island = nullptr;
  Run(0.5f);
  EXPECT_TRUE(dialogs->YesNo.empty());
}

TEST_F(LevelIslandFixture, WorkWaitingForThePagesStartIsDroppedWithAPageGoneBeforeIt) {
  int ran = 0;
  auto* gone = world->CreateObject("Island");
  gone->AddComponent<Gui_LevelIslandPageBehavior>()->AddStartedAction([&ran] { ++ran; });
  // Destroyed before its first frame, so the page never starts and the action it holds must be
  // dropped. The two frames after it give a late call the chance to show up in the counter.
  world->Destroy(gone);
  Frame();
  Frame();
  EXPECT_EQ(ran, 0);

  auto* kept = world->CreateObject("Island");
  auto* page = kept->AddComponent<Gui_LevelIslandPageBehavior>();
  page->AddStartedAction([&ran] { ++ran; });
  EXPECT_EQ(ran, 0) << "held until the start";
  Frame();
  EXPECT_EQ(ran, 1);
  // No frame follows this call, so the count of 2 can only come from the action running inside
  // AddStartedAction.
  page->AddStartedAction([&ran] { ++ran; });
  EXPECT_EQ(ran, 2) << "at once once started";
}

// UpdateState is called directly with each state. New and Played act alike: the button follows
// whether the island is current, and the light also needs the island to be unlocked. Cleared shows
// the stars, turns the button off and leaves the light as it was.
TEST_F(LevelIslandFixture, StatesSetTheButtonStarsAndLight) {
  struct Case {
    const char* name;
    LevelPlayState state;
    // The first three are what the island is given, the next three what it must show.
    bool current, locked, lightBefore;
    bool interactable, stars, light;
  };
  const Case cases[] = {
      {"new, current", LevelPlayState::New, true, false, false, true, false, true},
      {"played, current", LevelPlayState::Played, true, false, false, true, false, true},
      {"new, current, locked", LevelPlayState::New, true, true, false, true, false, false},
      {"new, not current", LevelPlayState::New, false, false, true, false, false, false},
      {"cleared keeps a light on", LevelPlayState::Cleared, false, false, true, false, true, true},
      {"cleared keeps a light off", LevelPlayState::Cleared, true, false, false, false, true, false},
  };
  // Added here because MakeIsland leaves StarBox unset; the check reads the active flag of this
  // object.
  auto* stars = world->CreateObject("StarBox", &island->GetSceneObject());
  island->StarBox = stars->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lock is taken off before the light is set and the case's own lock comes last, so a lock
    // left by the case before has no say in the starting light.
    island->SetLocked(false);
    island->SetHighlight(c.lightBefore);
    island->SetLocked(c.locked);
    island->UpdateState(c.state, c.current);
    EXPECT_EQ(island->Interactable(), c.interactable);
    EXPECT_EQ(stars->ActiveSelf(), c.stars);
    EXPECT_EQ(LightOn(), c.light);
  }
}

TEST_F(LevelIslandFixture, TheUnlockGrowsToTheRememberedScaleAndSurvivesTheIslandsEnd) {
  Show(island, "M.1", LevelPlayState::New);
  // The scale drops to 0 at once, while the sound and the growth wait for the 0.5 s. After 0.4 s
  // there is no sound, after 0.7 s there is one, and 1.6 s later the scale is back at the 2 that
  // MakeIsland gave it.
  island->DoUnlockAnimation(0.5f);
  EXPECT_EQ(island->GetSceneObject().GetTransform().LocalScale().x, 0);
  Run(0.4f);
  EXPECT_TRUE(events.empty()) << "the sound waits for the delay";
  Run(0.3f);
  EXPECT_EQ(events, std::vector<std::string>{"sound UI_LevelUnlock"});
  Run(1.6f);
  EXPECT_FLOAT_EQ(island->GetSceneObject().GetTransform().LocalScale().x, 2);

  // With no delay the animation is under way when its island is destroyed; the following 2 s must
  // pass without it touching the dead object.
  island->DoUnlockAnimation(0);
  world->Destroy(&island->GetSceneObject());
  island = nullptr;
  Run(2.0f);
}

// The references are set before the first Frame, because the page hides its locators as it wakes.
// Finding them has to work all the same while they are hidden.
TEST_F(LevelIslandFixture, ThePageFindsLocatorsAndScrollsToTheShip) {
  auto* pageObject = world->CreateObject("Island");
  auto* page = pageObject->AddComponent<Gui_LevelIslandPageBehavior>();
  auto* content = world->CreateObject("Content", pageObject);
  page->MainLevelObject = content->AddComponent<LevelScreenDragComponent>()->GetRefAs<LevelScreenDragComponent>();
  auto* locators = world->CreateObject("Locators", content);
  auto* a = world->CreateObject("A", locators);
  auto* deep = world->CreateObject("B", a);
  page->Locators = locators->GetRef();
  auto* ship = world->CreateObject("Ship", content);
  ship->GetTransform().SetLocalPosition({0, 300, 0});
  page->Ship = ship->GetRef();
  Frame();
  EXPECT_FALSE(locators->ActiveSelf()) << "hidden when the page wakes";
  // Names are paths below the Locators object, with a slash between levels: "A/B" is the child B
  // of A. An empty name finds nothing, not the Locators object itself, and an unknown name gives
  // null.
  for (const auto& [name, found] : std::vector<std::pair<std::string, Engine::SceneObject*>>{
           {"A", a}, {"A/B", deep}, {"", nullptr}, {"C", nullptr}})
    EXPECT_EQ(page->FindLocator(name), found) << name;
  // The content moves against the position asked for: with the ship at y 300 it goes to -300. The
  // 0 makes the move immediate, so no frame is needed before the check.
  page->ScreenToShipPosition(0);
  EXPECT_EQ(content->GetTransform().LocalPosition().y, -300);
  // Unclamped, -50 would put the content at +50.
  page->ScreenToLocalPosition(-50, 0);
  EXPECT_EQ(content->GetTransform().LocalPosition().y, 0) << "positions below 0 count as 0";
}

// The cases build on each other and their order matters: the third takes away the tips that the
// second showed, and the fourth must bring them back with its own rate, 0.25, instead of the old
// one.
TEST_F(LevelIslandFixture, RewardTipsShowOnlyOnTheCurrentUnclearedIslandAndComeBackWhenItIsCurrentAgain) {
  auto* tips = world->CreateObject("DiamondTips");
  tips->SetActive(false);
  world->CreateObject("Value", tips)->AddComponent<Engine::Text>();
  world->CreateObject("Bar", tips)->AddComponent<Engine::Image>();
  // This object is a pattern that stays outside the island. The island shows a copy of it, whose
  // parts are found by the names Value and Bar.
  island->DiamondTips = tips->GetRef();
  struct Case {
    const char* name;
    bool cleared, current;
    float rate;
    bool shown;
    float fill;
  };
  // The bar's fill is the rate held to at most 1, so 1.5 fills it to 1.0. In the rows without tips
  // the fill is not looked at.
  const Case cases[] = {
      {"current", false, true, 0.5f, true, 0.5f},     {"met", false, true, 1.5f, true, 1.0f},
      {"not current", false, false, 0.5f, false, 0},  {"current again", false, true, 0.25f, true, 0.25f},
      {"cleared", true, true, 1.0f, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    island->SetRewardIsland(Vavovi::Model::CurrencyTypes::Gold, 80, c.rate, c.cleared, c.current);
    Frame();
    ASSERT_EQ(island->HasTips(), c.shown);
    if (!c.shown) continue;
    Engine::SceneObject* copy = nullptr;
    // The copy is recognised by its Value child, which none of the parts from MakeIsland has.
    for (int i = 0; i < island->GetSceneObject().ChildCount(); ++i)
      if (island->GetSceneObject().GetChild(i)->Find("Value")) copy = island->GetSceneObject().GetChild(i);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetTransform().LocalPosition().x, -66);
    EXPECT_EQ(copy->GetTransform().LocalPosition().y, 108);
    EXPECT_EQ(copy->Find("Value")->GetComponent<Engine::Text>()->GetText(), "80");
    EXPECT_FLOAT_EQ(copy->Find("Bar")->GetComponent<Engine::Image>()->FillAmount(), c.fill);
  }
}

TEST_F(LevelIslandFixture, TheHovercraftShowsOnEveryMoveAndHidesWithItsTweens) {
  auto* pageObject = world->CreateObject("Island");
  auto* page = pageObject->AddComponent<Gui_LevelIslandPageBehavior>();
  auto* hover = world->CreateObject("Hovercraft", pageObject);
  page->Hovercraft = hover->GetRef();
  Frame();
  EXPECT_FALSE(hover->ActiveSelf());
  // A duration of 0 puts the craft in place at once: it is visible at x 10 before another frame
  // has run.
  page->SetHovercraftPosition({10, 20, 0}, 0);
  EXPECT_TRUE(hover->ActiveSelf());
  EXPECT_EQ(hover->GetTransform().Position().x, 10);
  // A tween from x 10 to x 30 over one second, cut off about halfway. The check that it stopped
  // short of 30 matters, for a finished tween would stand still afterwards in any case and the
  // last check would prove nothing.
  page->SetHovercraftPosition({30, 20, 0}, 1.0f);
  Run(0.5f);
  page->HideHovercraft();
  EXPECT_FALSE(hover->ActiveSelf());
  const float stopped = hover->GetTransform().Position().x;
  EXPECT_LT(stopped, 30);
  Run(1.0f);
  EXPECT_EQ(hover->GetTransform().Position().x, stopped) << "its tween was stopped";
}

// Runs the page as a whole: level table, rules, series, player records and condition records go
// in, and the islands must come out named, shown, lit and bound. All of it is in place before the
// Frame that starts the page, because the page lays out its islands then.
TEST_F(LevelIslandFixture, TheMapLaysTheCurrentSeriesOntoItsIslands) {
  // Four main levels, two series of two; the player has cleared M.1 and
  // M.2 and holds M.3 new, so the second series shows with M.3 current.
  auto dataService = std::make_shared<IslandTestData>();
  dataService->MakeMainLevels(4);
  // Provided in this test alone, as SetUp gives the mapper no data service.
  subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
      std::shared_ptr<Vavovi::IDataService>(dataService, dataService.get())));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<Levels><LevelInfo><Key>M.1</Key></LevelInfo><LevelInfo><Key>M.2</Key></LevelInfo>"
                              "<LevelInfo><Key>M.3</Key><Icon>Boss</Icon></LevelInfo><LevelInfo><Key>M.4</Key></LevelInfo></Levels>"));
  Vavovi::Infos::LevelInfoManager::Global().ReadXml(doc.child("Levels"), true);
  for (const auto& [key, series] : std::vector<std::pair<std::string, std::string>>{
           {"M.1", "S1"}, {"M.2", "S1"}, {"M.3", "S2"}, {"M.4", "S2"}}) {
    auto basic = std::make_shared<Vavovi::Model::LevelBasicInfo>();
    basic->Series = series;
    source.levels[key] = basic;
    // Made once per series key, so both levels of a series find the same LevelSeries object.
    if (!source.series.count(series)) source.series[series] = std::make_shared<Vavovi::Model::LevelSeries>();
  }
  // M.4 pays gold for a condition the player has not met.
  auto reward = IslandCondition(true);
  reward->RewardType = Vavovi::Model::CurrencyTypes::Gold;
  reward->RewardValue = 80;
  source.records["M.4"] = reward;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  for (const auto& [key, state] : std::vector<std::pair<const char*, LevelPlayState>>{
           {"M.1", LevelPlayState::Cleared}, {"M.2", LevelPlayState::Cleared}, {"M.3", LevelPlayState::New}}) {
    auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
    record->Level = std::string(key);
    record->State = state;
    cache->Fix_AddMainLine(record);
  }
  auto* pageObject = world->CreateObject("Island");
  auto* page = pageObject->AddComponent<Gui_LevelIslandPageBehavior>();
  auto* space = world->CreateObject("Islands", pageObject);
  page->LevelItemSpace = space->GetRef();
  std::vector<Gui_LevelIslandItemBehavior*> islands;
  // The placeholder name shows that the page names the islands itself, by their order under
  // LevelItemSpace. There is one island more than there are levels.
  for (int i = 0; i < 5; ++i) islands.push_back(MakeIsland("x", space));
  Frame();
  struct Case {
    int index;
    const char* name;
    bool shown, interactable, light;
  };
  // An island's place is its level's place in the whole table, not within the series: M.3 is the
  // third level and takes index 2. The islands of the first series are hidden. M.4 has no player
  // record yet, so its island is shown but neither reacts nor glows, and the same goes for the
  // fifth, which has no level.
  const Case cases[] = {{0, "IslandItem1", false, false, false}, {1, "IslandItem2", false, false, false},
                        {2, "IslandItem3", true, true, true},    {3, "IslandItem4", true, false, false},
                        {4, "IslandItem5", true, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Hides the fixture's island of the same name inside this loop.
    auto* island = islands[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(island->GetSceneObject().Name(), c.name);
    EXPECT_EQ(island->GetSceneObject().ActiveSelf(), c.shown);
    EXPECT_EQ(island->Interactable(), c.interactable);
    EXPECT_EQ(island->Light.Get()->GetSceneObject().ActiveSelf(), c.light);
  }
  EXPECT_EQ(page->IslandOf("M.3"), islands[2]);
  EXPECT_EQ(page->IslandOf("M.4"), nullptr) << "no record, no entry";
  auto* binding = islands[2]->LevelButton.Get()->GetSceneObject().GetComponent<Vessa::Extensions::Tessel::RezComponent>();
  ASSERT_NE(binding, nullptr);
  // The number in the id counts from 1, so index 2 gives 3.
  EXPECT_EQ(binding->Id, "Dialog_Level_MainLevel_3");
  EXPECT_EQ(islands[2]->LevelIndex, 2);

  // M.4 arrives: it becomes current, locked by its unmet condition, with
  // its reward tips, and M.3 no longer glows.
  auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
  // The state is left at its default, which has to count as not cleared for the island to react
  // below.
  record->Level = std::string("M.4");
  cache->Fix_AddMainLine(record);
  // Called directly, so the islands are checked without another frame. M.4 is now the current
  // level; its unmet condition locks it, which keeps the light off but not the button, as in the
  // locked case of the states test.
  page->UpdateMainLevels();
  EXPECT_TRUE(islands[3]->Lock.Get()->ActiveSelf());
  EXPECT_TRUE(islands[3]->Interactable()) << "a locked current level still reacts";
  EXPECT_FALSE(islands[3]->Light.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(islands[2]->Light.Get()->GetSceneObject().ActiveSelf());
  // M.3 is still New in its record; it stops reacting only because it is no longer the current
  // level.
  EXPECT_FALSE(islands[2]->Interactable());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
