// The cats: their captions, the challenge cat's stars held to the chest's
// need, the ring cat's marks, the group's open flags and visible band, and
// the gold cat's collect through the channel-2 road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/cat_items.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/player/daily_tasks.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/item_messages.h"
#include "framework/foundation/remote_date_time.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vessa::Networking::Testing::LoopbackTransport;

// Both functions are free functions, so this case needs neither the fixture nor an engine world.
TEST(CatRules, CaptionsAndTheChallengeFill) {
  EXPECT_EQ(CatGoldText(120, 480), "120/480");
  struct Case {
    std::int32_t value, max;
    CatChallengeLook look;
  };
  // Value, caption and fill come from one clamp: 7 stars against a need of 5 give Value 5, caption
  // 5/5 and fill 1, while 2 against 8 stay as they are and fill 2/8 = 0.25. The row 0 of 0 covers
  // the case where that division has no meaning.
  const Case cases[] = {
      {7, 5, {5, "5/5", 1.0f}},   // more stars than the chest needs are held to the need
      {2, 8, {2, "2/8", 0.25f}},
      {0, 0, {0, "0/0", 1.0f}},   // a chest that needs no star reads as full
  };
  // The defaulted operator== compares all three members exactly, the float included. This holds
  // here because 0.25 and 1.0 have exact binary forms; a row with a fill such as 1/3 may need a
  // tolerance.
  for (const auto& c : cases) EXPECT_EQ(CatChallengeProgress(c.value, c.max), c.look) << c.value << "/" << c.max;
}

// Gives each test its own engine world, a client on a loopback transport and a small save. The
// cache is handed the same GameData the test keeps in data_, so a change made through data_ later
// in a test is what the cats read.
class CatFixture : public ::testing::Test {
protected:
  // The world comes first because the framework components are registered in its registry. The
  // client scope must exist before InitializeClient, and the cache is filled last, once the client
  // is up.
  void SetUp() override {
    world_ = std::make_unique<Engine::World>();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::DataStorage::Clear(true);
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    data_ = std::make_shared<Model::GameData>();
    data_->ChallengeChest = std::make_shared<Model::ChestState>();
    data_->ProtectionCat = std::make_shared<Model::ProtectionCatState>();
    // The tests that need settings per character level push ten rows, so that this level is
    // covered.
    data_->CharacterLevel = 10;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data_);
  }
  // Undoes the process-wide state a test may have set, so that nothing leaks into the next one.
  // The send hook matters most: a test's lambda captures its locals by reference, and those are
  // gone by now. The world goes before the client scope, so components are destroyed while the
  // client globals still exist.
  void TearDown() override {
    SetCatChannelTwoSend(nullptr);
    Model::PlayerConfig::SetDefault(nullptr);
    game_->Dispose();
    Drain();
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }
  // One frame of 0.02 s. Tests call it after adding components so that these are started, and
  // after any change that takes effect in a frame update; 50 calls make one second of frame time.
  void Drain() { world_->Step(0.02); }
  // The world owns the object; the raw pointer is good until the object or the world is destroyed.
  Engine::SceneObject* Obj(const char* name, Engine::SceneObject* parent = nullptr) {
    return world_->CreateObject(name, parent);
  }

  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<Model::GameData> data_;
};

// The chest's need comes from the player configuration: the single row asks for 5 stars, and Times
// selects the row. With Times 0 that row applies; with Times 1 no row is left, which is the limit.
TEST_F(CatFixture, TheChallengeCatLowersItsStarsToTheNeedAndStaysTappableAtTheLimit) {
  auto config = std::make_shared<Model::PlayerConfig>();
  auto row = std::make_shared<Model::ChallengeCatConfig>();
  row->Star = 5;
  row->CharacterLevel = 1;
  config->ChallengeCatConfigs.push_back(row);
  Model::PlayerConfig::SetDefault(config);
  auto* cat = Obj("ChallengeCat")->AddComponent<Gui_Item_CatChallengeBehavior>();
  auto* bar = Obj("Progress", &cat->GetSceneObject());
  cat->Progress = bar->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>()
                      ->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
  cat->Star = Obj("Star", &cat->GetSceneObject())->GetRef();
  cat->ChallengeBtn = Obj("Btn", &cat->GetSceneObject())->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
  // The cat has to be started before PerformDisplay can draw anything, hence a frame after its
  // references are set.
  Drain();

  // 7 stars exceed the need of 5, so the display lowers the value and writes it back into the
  // shared record instead of clamping a copy.
  data_->ChallengeChest->Value = 7;
  cat->PerformDisplay(data_->ChallengeChest);
  EXPECT_EQ(data_->ChallengeChest->Value, 5) << "the cached record itself";
  EXPECT_TRUE(bar->ActiveSelf());
  EXPECT_TRUE(cat->Star.Get()->ActiveSelf());

  // At the limit (every configuration used): no bar, no star, the button on.
  data_->ChallengeChest->Times = 1;
  // Switched off by hand first, so that the check below proves the display turned the button on
  // and did not merely leave it so.
  cat->ChallengeBtn.Get()->SetInteractable(false);
  cat->PerformDisplay(data_->ChallengeChest);
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_FALSE(cat->Star.Get()->ActiveSelf());
  EXPECT_TRUE(cat->ChallengeBtn.Get()->Interactable());
}

// A mark shows when the slot's value has reached the task's MaxValue and the reward is not yet
// claimed.
TEST_F(CatFixture, TheRingCatMarksOnlyClaimableTasksAndSkipsMissingOnes) {
  auto task = std::make_shared<Model::DailyTaskInfo>();
  task->MaxValue = 3;
  // Slots refer to tasks by key, so the task is put into the data storage under the key Task.
  // Nothing is stored under Missing, which makes that lookup fail.
  Vessa::DataStorage::AddDefaultObject<Model::DailyTaskInfo>("Task", "Task", task, Vessa::DataConflictMode::Override);
  struct Slot {
    const char* key;
    std::int32_t value;
    bool claimed;
  };
  // Against a MaxValue of 3: value 1 is too low, 3 is claimable, 3 already claimed is not, and the
  // last slot names a task that cannot be found. The expected marks are therefore off, on, off.
  const Slot slots[] = {{"Task", 1, false}, {"Task", 3, false}, {"Task", 3, true}, {"Missing", 9, false}};
  for (const auto& s : slots) {
    auto slot = std::make_shared<Model::DailyTaskSlotItem>();
    slot->DailyTask = std::string(s.key);
    slot->Value = s.value;
    slot->IsClaimed = s.claimed;
    data_->DailyTaskSlots.push_back(slot);
  }
  auto* cat = Obj("RingCat")->AddComponent<Gui_Item_CatRingBehavior>();
  auto* box = Obj("IconBox", &cat->GetSceneObject());
  // The timer mark, the untouched child, and marks for the first three
  // slots only: the fourth slot has no child.
  for (const char* name : {"Timer", "Other", "T0", "T1", "T2"}) Obj(name, box);
  cat->IconBox = box->GetRef();
  Drain();
  // No server time has been set yet, so this tick must leave the children as they were created,
  // which is active.
  cat->SecoundUpdate();
  EXPECT_TRUE(box->GetChild(0)->ActiveSelf()) << "without a server clock the tick is skipped";
  EXPECT_TRUE(box->GetChild(2)->ActiveSelf());
  Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(
      std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
  cat->SecoundUpdate();
  const bool shown[] = {false, true, false};
  // Children 0 and 1 are the timer mark and one the cat leaves alone, so the mark for slot k is
  // child 2 + k.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(box->GetChild(2 + k)->ActiveSelf(), shown[k]) << k;
  EXPECT_TRUE(box->GetChild(1)->ActiveSelf());
}

// The box pulses to 1.1 over 0.8 s and every tick starts it again from the
// icon scale, whether the pulse was running or had been stopped.
TEST_F(CatFixture, TheRingCatsPulseStartsAgainAtEveryTick) {
  // The tick does nothing without a server time, so the pulse would not start at all if this were
  // left out.
  Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(
      std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
  auto* cat = Obj("RingCat")->AddComponent<Gui_Item_CatRingBehavior>();
  auto* box = Obj("IconBox", &cat->GetSceneObject());
  cat->IconBox = box->GetRef();
  // An icon scale other than the default 1 makes a restart visible: a pulse that carried on from
  // where it was would not read 0.5 after the tick.
  cat->OkIconScale = {0.5f, 0.5f, 0.5f};
  Drain();
  auto& scale = box->GetTransform();
  // Round 0 starts the first pulse, round 1 ticks while it is still running, and round 2 ticks
  // after it was killed, when the kept tween can no longer simply be rewound.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    if (round == 2) world_->Tweens().Kill(&scale);
    cat->SecoundUpdate();
    EXPECT_FLOAT_EQ(scale.LocalScale().x, 0.5f) << "from the icon scale";
    // 40 frames of 0.02 s are the 0.8 s to the peak of 1.1. The next 20 frames are 0.4 s, half of
    // the way back, so the scale must lie strictly between 0.5 and 1.1.
    for (int f = 0; f < 40; ++f) world_->Step(0.02);
    EXPECT_NEAR(scale.LocalScale().x, 1.1f, 0.01f);
    for (int f = 0; f < 20; ++f) world_->Step(0.02);
    EXPECT_GT(scale.LocalScale().x, 0.5f);
    EXPECT_LT(scale.LocalScale().x, 1.1f) << "on its way back";
  }
}

// The timer mark used to read the device's clock while the task window's
// chest reads the server's: a device clock ahead showed a chest ready that
// the server still kept waiting.
TEST_F(CatFixture, TheRingCatsTimerMarkReadsTheServerClock) {
  auto config = std::make_shared<Model::DudodGameConfig>();
  config->TimerChestHours = 4;
  Model::DudodGameConfig::SetDefault(config);
  // One reading of the device clock serves the chest's start and both server times, so the
  // differences between them are exact whatever time the test itself takes.
  const Vessa::DateTime device = Vessa::DateTime::UtcNow();
  data_->TimerChest = std::make_shared<Model::ChestState>();
  data_->TimerChest->StartTime = device - Vessa::TimeSpan::FromHours(5);
  auto* cat = Obj("RingCat")->AddComponent<Gui_Item_CatRingBehavior>();
  auto* box = Obj("IconBox", &cat->GetSceneObject());
  Obj("Timer", box);
  cat->IconBox = box->GetRef();
  Drain();
  struct Case {
    const char* name;
    std::int64_t serverBehindHours;
    bool ready;
  };
  // The chest needs 4 hours and started 5 device hours ago. With equal clocks 5 hours have passed
  // and it is ready; with the server 2 hours behind only 3 have, so it must still wait.
  for (const auto& c : {Case{"the server's clock agrees", 0, true}, Case{"the server is two hours behind", 2, false}}) {
    SCOPED_TRACE(c.name);
    Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(
        std::make_shared<Vessa::RemoteDateTime>(device - Vessa::TimeSpan::FromHours(c.serverBehindHours), device));
    cat->SecoundUpdate();
    EXPECT_EQ(box->GetChild(0)->ActiveSelf(), c.ready);
  }
  // TearDown resets the player configuration but not this one, so the test puts it back itself.
  Model::DudodGameConfig::SetDefault(nullptr);
}

// Only the protection cat's system is open, and the group's references to the ring and challenge
// cats stay empty, so the group also has to cope with cats it was not given.
TEST_F(CatFixture, TheGroupHidesClosedCatsAndKeepsOpenOnesToTheBand) {
  auto* group = Obj("CatSlots")->AddComponent<Gui_Group_CatSlotBehavior>();
  auto* gold = Obj("GoldCat", &group->GetSceneObject())->AddComponent<Gui_Item_CatGoldBehavior>();
  auto* protect = Obj("ProtectCat", &group->GetSceneObject())->AddComponent<Gui_Item_CatProtectBehavior>();
  group->GoldCat = gold->GetRefAs<Gui_Item_CatGoldBehavior>();
  group->ProtectionCat = protect->GetRefAs<Gui_Item_CatProtectBehavior>();
  data_->OpenedGameSystem = {Model::GameSystemEnum::ProtectCat};
  Drain();
  group->PerformDisplay(data_);
  // The band's limits lie outside it: 9.5 and -9.5 hide the cat, while 9.49 and 0 show it. The
  // order also makes the cat come back after being hidden, which works because the group, not the
  // hidden cat, does the checking.
  const std::pair<float, bool> cases[] = {{9.5f, false}, {9.49f, true}, {-9.5f, false}, {0, true}};
  for (const auto& [y, shown] : cases) {
    protect->GetTransform().SetPosition({0, y, 0});
    // The position is looked at in the group's frame update, so a move shows its effect after the
    // next step.
    Drain();
    EXPECT_EQ(protect->GetSceneObject().ActiveSelf(), shown) << y;
    EXPECT_FALSE(gold->GetSceneObject().ActiveSelf()) << "the gold cat's system is closed";
  }
}

// 3723 seconds are 3600 + 120 + 3, which the countdown writes as 1:02:03.
TEST_F(CatFixture, TheProtectionCatCountsDownThenShowsItsHours) {
  auto config = std::make_shared<Model::PlayerConfig>();
  for (int level = 0; level < 10; ++level) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    row->ProtectionCatHours = 6;
    config->CharacterLevelConfigs.push_back(row);
  }
  Model::PlayerConfig::SetDefault(config);
  auto* cat = Obj("ProtectCat")->AddComponent<Gui_Item_CatProtectBehavior>();
  cat->Msg = Obj("Msg", &cat->GetSceneObject())->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  Drain();
  // Half a second to spare: the countdown reads whole seconds.
  data_->ProtectionCat->CoolDownFinishTime = Vessa::DateTime::UtcNow().AddSeconds(3723).AddMilliseconds(500);
  cat->PerformDisplay(data_->ProtectionCat);
  Drain();
  EXPECT_EQ(cat->Msg.Get()->GetText(), "1:02:03");
  // A finish time in the past ends the cool-down. The cat re-reads it once per second of frame
  // time, so the 60 frames below, 1.2 s, are enough for one such step.
  data_->ProtectionCat->CoolDownFinishTime = Vessa::DateTime::UtcNow().AddSeconds(-1);
  cat->PerformDisplay(data_->ProtectionCat);
  // Once a second of frame time.
  for (int i = 0; i < 60; ++i) Drain();
  const std::string hours = cat->Msg.Get()->GetText();
  EXPECT_NE(hours, "1:02:03");
  EXPECT_NE(hours, "0") << "the level number of the display is replaced by the hours text";
}

TEST_F(CatFixture, TheGoldCatCollectsThroughTheChannelTwoRoadAndRefusesAFullStore) {
  std::vector<std::string> kinds;
  // This queue starts the write at once and hands it an empty done callback, so OnCollect has
  // reached the transport by the time it returns.
  SetCatChannelTwoSend([&](std::string kind, std::function<void(Vessa::Callback<void()>)> write) {
    kinds.push_back(kind);
    write(Vessa::Callback<void()>([] {}));
  });
  std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>> oks;
  class OkRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo> {
  public:
    explicit OkRecorder(std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>>& out) : out_(out) {}
    static const Vessa::Type& StaticType() {
      static const Vessa::Type t(Vessa::Type::Init{"Testing.CatOkRecorder"});
      return t;
    }
    const Vessa::Type& GetType() const override { return StaticType(); }
    void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& vo) override { out_.push_back(vo); }

  private:
    std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>>& out_;
  };
  // The recorder holds a reference to the local oks, so its registration is disposed of before the
  // test ends.
  auto handler = Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(
      std::make_shared<OkRecorder>(oks));
  auto* cat = Obj("GoldCat")->AddComponent<Gui_Item_CatGoldBehavior>();
  Drain();
  // No storage cap is configured: the store counts as full.
  cat->OnCollect();
  // The refusal is one dialog, with neither the queue nor the transport touched.
  EXPECT_EQ(oks.size(), 1u);
  EXPECT_TRUE(kinds.empty());
  EXPECT_TRUE(game_->Sent.empty());

  auto config = std::make_shared<Model::PlayerConfig>();
  for (int level = 0; level < 10; ++level) {
    auto row = std::make_shared<Model::CharacterLevelConfig>();
    // With a cap of 1000 the store has room, so the same call now sends a request and the dialog
    // count stays at one.
    row->GoldStorageMax = 1000;
    config->CharacterLevelConfigs.push_back(row);
  }
  Model::PlayerConfig::SetDefault(config);
  cat->OnCollect();
  handler->Dispose();
  EXPECT_EQ(oks.size(), 1u);
  EXPECT_EQ(kinds, std::vector<std::string>{"GoldCatReceive"});
  ASSERT_EQ(game_->Sent.size(), 1u);
  EXPECT_EQ(game_->Sent[0].Channel, 2);
  EXPECT_TRUE(game_->Sent[0].Body.TryGetRef<Vavovi::Protocol::GoldCatReceive>());
  // The answer after the cat went reaches nothing.
  world_->Destroy(&cat->GetSceneObject());
  // The reply comes in after its cat was destroyed. There is no value left to check: the test
  // passes if handling the answer does not reach for the destroyed component.
  auto answer = std::make_shared<Vavovi::Protocol::GoldCatReceiveResult>();
  answer->Gold = 30;
  game_->Reply(Vessa::Boxed(answer), 2);
  Drain();
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
