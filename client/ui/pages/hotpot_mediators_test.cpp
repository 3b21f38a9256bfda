// The stoves and hotpot slots built from the mainui pack's templates in a
// headless world, with their mediators registered as the mapping module
// does, the player's save in the real cache (pushes applied through it),
// the server clock on the manual device and the game connection over a
// loopback transport. Dialogs, errors and chest windows handed to the mapper
// are recorded; the economy service is a double that answers as told.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/scripts/gui_function.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/pages/hotpot_mediators.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/ads.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/js_interpreter.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/function_context.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/client_text_info.h"
#include "model/config/ads_config.h"
#include "model/config/game_config.h"
#include "model/config/shop_config.h"
#include "model/config/shop_rules.h"
#include "model/config/social_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_curve.h"
#include "model/pets/level_progress.h"
#include "model/pets/level_records.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/cooking_messages.h"
#include "protocol/messages/season_messages.h"
#include "testing/manual_device.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
namespace Protocol = Vavovi::Protocol;
namespace ClientModel = Vavovi::ClientModel;
using Vavovi::Zozad;
using Vavovi::Game::ConsumeState;
using Vessa::Networking::Testing::LoopbackTransport;

// Stands in for the windows: one object handles four types and stores what it receives in order of
// arrival. The lists grow until a test clears them, so tests that loop over cases clear the ones
// they count.
class StoveDialogs final : public Vessa::RootObject,
                           public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo>,
                           public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                           public Vessa::Rez::IRezHandler<ClientModel::ChestGetVo>,
                           public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.StoveDialogs"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override { Ok.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { YesNo.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::ChestGetVo>& vo) override { Chests.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  // Kept as shared pointers, so a test can press OnYes or run CallBack long after the mediator
  // handed the object over, even after the stove was destroyed.
  std::vector<std::shared_ptr<ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> YesNo;
  std::vector<std::shared_ptr<ClientModel::ChestGetVo>> Chests;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// Answers the gold question with `Answer` and the diamond check from the
// save's diamonds; records the prices asked.
class StoveEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  // Reports the interface's type, not one of its own, as the object is provided in the role of
  // IEconomyService.
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  // Answers before returning, so a request that follows from a purchase is already in client->Sent
  // when the click returns. A price of 150 with the flag set is recorded as "150 ask".
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback cb, bool ask) override {
    Asked.push_back(std::to_string(gold) + (ask ? " ask" : ""));
    cb(Answer);
  }
  // The remaining questions are not part of these tests; their callbacks are dropped unanswered.
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override {}
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool, ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  // Reads the save at the time of the call. With the fixture's 3 diamonds, a price of 2 passes and
  // one of 10 does not.
  bool CanUseDiamond(std::int32_t diamond) override {
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    return cache && cache->Data() && cache->Data()->Diamond >= diamond;
  }
  bool CanUseRing(std::int32_t) override { return true; }
  // Set by a test before the click, since the answer is given during it.
  ConsumeState Answer = ConsumeState::Enough;
  std::vector<std::string> Asked;
};

// The seconds are the full cooking time, against which the progress bar measures. The time left on
// a stove comes from its record's finish time instead, so the two can be chosen independently.
std::shared_ptr<Model::HotpotInfo> StoveHotpot(Model::RareValue rare, std::int32_t seconds) {
  auto info = std::make_shared<Model::HotpotInfo>();
  info->ImageKey = std::string("1");
  info->Type = Model::HotpotTypes::Gold;
  info->Rare = rare;
  info->CookingDuration = seconds;
  return info;
}

// Wraps one value per slot index, counted from 0; the same shape serves for opening levels and for
// prices.
std::shared_ptr<Model::ValueLevelUpInfo> StoveCurve(std::vector<float> values) {
  auto curve = std::make_shared<Model::ValueLevelUpInfo>();
  curve->LevelUps = std::move(values);
  return curve;
}

// Builds a small home screen around real views, mediators and cache, with the clock, the
// connection and the windows under the test's control. Each test gets a fresh world, but the
// configuration defaults and the mapper are process-wide, so SetUp and TearDown have to mirror
// each other.
class StoveFixture : public ::testing::Test {
public:
  void SetUp() override {
    // Comes first because the server time set below starts from this device's clock.
    device = Vessa::Testing::ManualDevice::Install();
    // Clears singletons a previous world may have left, before a new world fills them again.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    // Opens the scope of the client's globals; the cache and the sender used by the mediators are
    // reached through them.
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    // One hotpot per rarity with rising cooking times. "Hotpot.Raw" cooks in 0 seconds, the case
    // in which a progress fraction has no divisor.
    data.Add("Hotpot.N", StoveHotpot(Model::RareValue::Normal, 60));
    data.Add("Hotpot.R", StoveHotpot(Model::RareValue::Rare, 300));
    data.Add("Hotpot.E", StoveHotpot(Model::RareValue::Epic, 1800));
    data.Add("Hotpot.L", StoveHotpot(Model::RareValue::Legend, 3600));
    data.Add("Hotpot.Raw", StoveHotpot(Model::RareValue::Normal, 0));
    // Tests compare whole messages, so the texts are fixed here, with {0} marking where the price
    // goes.
    for (const auto& [key, text] : {std::pair<const char*, const char*>{"ClientText.AskOpenCookingByDiamond", "Open now for {0}?"},
                                    {"ClientText.NotEnoughDiamond", "Not enough diamonds"}}) {
      auto info = std::make_shared<Model::ClientTextInfo>();
      info->Text = std::string(text);
      data.Add(key, info);
    }
    // At character level 1 the hotpot slots 0 to 4 can be bought and slot 5 needs level 9.
    data.Add("Curve.HL", StoveCurve({1, 1, 1, 1, 1, 9}));
    data.Add("Curve.HP", StoveCurve({0, 100, 200, 300, 400, 500}));
    // Stoves 0 to 2 can be bought at level 1 and stove 3 needs level 9. By the next curve stove 1
    // costs 150, which the buying and colour tests rely on.
    data.Add("Curve.CL", StoveCurve({1, 1, 1, 9}));
    data.Add("Curve.CP", StoveCurve({0, 150, 900, 1000}));
    auto game = std::make_shared<Model::DudodGameConfig>();
    game->HotpotSlotOpenLevels = std::string("Curve.HL");
    game->HotpotSlotOpenPrices = std::string("Curve.HP");
    game->CookingSlotOpenLevels = std::string("Curve.CL");
    game->CookingSlotOpenPrices = std::string("Curve.CP");
    Model::DudodGameConfig::SetDefault(game);
    auto battle = std::make_shared<Model::BattleConfig>();
    for (int r : {10, 20, 30}) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = r;
      battle->RankConfigs.push_back(band);
    }
    Model::BattleConfig::SetDefault(battle);
    auto shop = std::make_shared<Model::ShopConfig>();
    // One diamond buys 60 seconds, so 120 seconds cost 2 and 600 seconds cost 10.
    shop->DiamondTimeRate = 60;
    Model::ShopConfig::SetDefault(shop);

    world = std::make_unique<Engine::World>();
    world->Application().StreamingAssetsPath = DUDOD_DATA_FOLDER;
    // The component types are registered before the packs are loaded, as the templates in them are
    // built from these components.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    const auto packs = std::filesystem::path(DUDOD_DATA_FOLDER) / "packs";
    // A failed ASSERT in SetUp keeps the test body from running, so a missing pack shows up here
    // and not as a null view later.
    ASSERT_TRUE(Engine::LoadResourcePack(*world, packs / "ui").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, packs / "mainui").Loaded);
    // Must follow RegisterPageComponents, which stores the functions these rules call. Applied
    // once for the process, because the registered mediators are kept beyond a single test.
    ApplyHotpotRulesOnce();

    client = PagesTesting::ConnectLoopbackClient(*world);
    save = std::make_shared<Model::GameData>();
    // Chosen to lie between the prices used: 500 gold covers 150, and 3 diamonds cover 2 but not
    // 10.
    save->Gold = 500;
    save->Diamond = 3;
    save->CharacterLevel = 1;
    // Tests go on changing save after this and expect the cache to show the change, so both must
    // keep referring to one object.
    cache()->SetData(save);
    // Server time starts level with the device's clock; AdvanceUtc then moves the countdowns
    // without real waiting.
    cache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device->UtcNow()));

    dialogs = std::make_shared<StoveDialogs>();
    economy = std::make_shared<StoveEconomy>();
    auto mapper = Vessa::Rez::RezMapper::Global();
    // The handles are kept so that TearDown can take these handlers out of the process-wide mapper
    // again.
    subs.push_back(mapper->ProvideHandler<ClientModel::OkDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<ClientModel::ChestGetVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(dialogs));
    subs.push_back(mapper->Provide<Vavovi::Game::IEconomyService>(economy));
    auto& z = Zozad::Get();
    // The signals are written into one list, so a test can check their order as well as their
    // number.
    subs.push_back(z.DoControllerEvent.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
        [this](const Vessa::NullableString& key) { events.push_back("event " + key.value_or("")); })));
    subs.push_back(z.GuiTweenToHotpot.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("tween"); })));
    subs.push_back(z.GuiCheckTweenToHotpot.AddActionListener(Vessa::Callback<void()>([this] { events.push_back("check tween"); })));
    subs.push_back(z.GuiCookHotpot.AddActionListener(
        Vessa::Callback<void(const std::int32_t&)>([this](const std::int32_t& i) { events.push_back("cook " + std::to_string(i)); })));

    // The canvas's scale: 64 reference pixels to a world unit, so the
    // hotpot rows' scroll band (world y inside -9.5..9.5) holds them.
    home = world->CreateObject("Home");
    // Local positions below are in reference pixels and world positions are these divided by 64,
    // which matters wherever a test compares the two.
    home->GetTransform().SetLocalScale({1.0f / 64, 1.0f / 64, 1});
    // With AllowSwitchOff the group may have no toggle on, which closing the one open menu needs.
    home->AddComponent<Engine::ToggleGroup>()->AllowSwitchOff = true;
  }

  // The subscriptions go first, as their callbacks capture the fixture and the world may still
  // raise signals while it ends. The views go before the connection and the globals they use. The
  // defaults are cleared so that the next test starts without them.
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    Model::DudodGameConfig::SetDefault(nullptr);
    Model::BattleConfig::SetDefault(nullptr);
    Model::ShopConfig::SetDefault(nullptr);
    Model::SocialConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  static std::shared_ptr<Vavovi::Storage::ClientGameDataCache> cache() { return Vavovi::VavoviClientGlobal::DataCache(); }
  // One step of 0.02 seconds, then the actions queued on the device. Work queued during the step
  // is therefore done when the call returns.
  void Frame() {
    world->Step(0.02);
    device->RunQueuedActions();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // A stove record finishing `rest` seconds from now.
  std::shared_ptr<Model::CookingSlotItem> Cooking(const char* hotpot, std::int64_t rest,
                                                  Model::CookingSlotStates state = Model::CookingSlotStates::HasHotPot) {
    auto slot = std::make_shared<Model::CookingSlotItem>();
    slot->State = state;
    // A null key leaves the hotpot unset, as on an empty stove.
    if (hotpot) slot->Hotpot = std::string(hotpot);
    // The rest is counted from the server's present time. Zero or a negative value gives a hotpot
    // that is already cooked, for instance -5 for one done five seconds ago.
    slot->FinishTime = cache()->ServerTime()->RemoteNow() + Vessa::TimeSpan::FromSeconds(rest);
    return slot;
  }
  // Takes no finish time: a hotpot waiting in a slot has just the duration it would cook, and 0
  // stands for none given.
  static std::shared_ptr<Model::HotpotSlotItem> Held(const char* hotpot,
                                                     Model::HotpotSlotStates state = Model::HotpotSlotStates::HasHotpot,
                                                     std::int32_t duration = 0) {
    auto slot = std::make_shared<Model::HotpotSlotItem>();
    slot->State = state;
    if (hotpot) slot->Hotpot = std::string(hotpot);
    slot->Duration = duration;
    return slot;
  }

  // The records are written to the save before the group is created, so the group finds them when
  // it starts. The three frames let it build its stoves. The world owns the returned group, so the
  // pointer ends with Destroy.
  Gui_Group_CookingSlotBehavior* Stoves(std::vector<std::shared_ptr<Model::CookingSlotItem>> records) {
    save->CookingSlots = std::move(records);
    auto* obj = world->CreateObject("StoveSlots", home);
    auto* group = obj->AddComponent<Gui_Group_CookingSlotBehavior>();
    Frames(3);
    return group;
  }
  // Works as Stoves does, for the hotpot row; both rows can stand in the world together.
  Gui_Group_HotpotSlotBehavior* HotpotRow(std::vector<std::shared_ptr<Model::HotpotSlotItem>> records) {
    save->HotpotSlots = std::move(records);
    auto* obj = world->CreateObject("HotpotSlots", home);
    auto* group = obj->AddComponent<Gui_Group_HotpotSlotBehavior>();
    Frames(3);
    return group;
  }

  // Picks the requests of one type out of everything sent so far, in sending order. Tests that
  // count per case clear client->Sent first.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : client->Sent)
      if (auto r = p.Body.TryGetRef<T>()) out.push_back(r);
    return out;
  }
  // Answers the pending request, then runs the queued actions, so the mediator's callback has
  // finished on return.
  template <class T>
  void Answer(std::shared_ptr<T> result) {
    client->Reply(Vessa::Boxed::FromObject(std::move(result)), 1);
    device->RunQueuedActions();
  }
  // The click as the button raises it, whether shown or not: what is
  // tested is what the mediator does with it.
  static void Click(const Engine::Ref<Engine::Button>& b) {
    // A failed ASSERT leaves just this helper, not the test; the test is still marked as failed.
    ASSERT_NE(b.Get(), nullptr);
    b.Get()->OnClick.Invoke();
  }
  // Gives -1 for a missing bar or slider, which no real fill equals, so a broken template fails
  // the comparison instead of crashing.
  static float Fill(const Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent>& bar) {
    auto* b = bar.Get();
    return b && b->Slider.Get() ? b->Slider.Get()->FillAmount() : -1.0f;
  }
  static std::string Caption(const Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent>& bar) {
    auto* b = bar.Get();
    return b && b->PercentTxt.Get() ? b->PercentTxt.Get()->GetText() : std::string("<none>");
  }
  // Looks at the object's own flag, not at its parents, and counts a missing object as not shown.
  static bool Shown(const Engine::SceneObject* o) { return o && o->ActiveSelf(); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  // Fills the configuration lookup by key; data.Add may also be called in the middle of a test.
  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<Model::GameData> save;
  std::shared_ptr<StoveDialogs> dialogs;
  std::shared_ptr<StoveEconomy> economy;
  // Tests may add their own subscriptions here, which TearDown then disposes with the others.
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events;
  Engine::SceneObject* home = nullptr;
};

// ---- the stove row and its countdowns ---------------------------------------------

TEST_F(StoveFixture, RowShowsEveryRecordThenOneOfferedStoveAndAtMostFour) {
  struct Case {
    const char* name;
    int records;
    int shown;
  };
  // The expected count is the number of records plus one offered stove, held at four: 0 gives 1, 2
  // gives 3, and both 4 and 5 give 4.
  for (const auto& c : {Case{"no record: one stove offered", 0, 1}, Case{"two records and the offer", 2, 3},
                        Case{"four open stoves: no offer", 4, 4}, Case{"a fifth record is not shown", 5, 4}}) {
    std::vector<std::shared_ptr<Model::CookingSlotItem>> records;
    for (int i = 0; i < c.records; ++i) records.push_back(Cooking(nullptr, 0, Model::CookingSlotStates::Empty));
    auto* row = Stoves(records);
    EXPECT_EQ(row->SlotCount(), c.shown) << c.name;
    // The offered stove comes right after the last record, so its index equals the number of
    // records.
    auto* offered = row->GetSlotBehaviorAt(c.records);
    if (c.records < 4) {
      ASSERT_NE(offered, nullptr) << c.name;
      // The first stoves of the sample curve open at level 1: offered for gold.
      EXPECT_TRUE(Shown(&offered->AddBtn.Get()->GetSceneObject())) << c.name;
      EXPECT_FALSE(Shown(&offered->ChestBtn.Get()->GetSceneObject())) << c.name;
    }
    // Index 4 would be a fifth stove, which none of the cases may have.
    EXPECT_EQ(row->GetSlotBehaviorAt(4), nullptr) << c.name;
    // The row is removed, and a frame run, before the next case builds another in the same world.
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

TEST_F(StoveFixture, CountdownCaptionFillAndTheTurnToCooked) {
  // Three stoves: one partly cooked, one whose rest of 97509 seconds is far longer than its 300
  // seconds of cooking, and one finishing at this very moment.
  auto* row = Stoves({Cooking("Hotpot.N", 45), Cooking("Hotpot.R", 27 * 3600 + 5 * 60 + 9), Cooking("Hotpot.N", 0)});
  auto* soon = row->GetSlotBehaviorAt(0);
  auto* long_ = row->GetSlotBehaviorAt(1);
  auto* done = row->GetSlotBehaviorAt(2);
  EXPECT_EQ(Caption(soon->ProgressBar), "0:00:45");
  // The bar shows the part already cooked: 60 seconds in all less 45 left is 15, and 15 of 60
  // fills a quarter.
  EXPECT_FLOAT_EQ(Fill(soon->ProgressBar), 15.0f / 60.0f);
  // Above a day the hours run on.
  EXPECT_EQ(Caption(long_->ProgressBar), "27:05:09");
  // More time left than the hotpot cooks would give a negative fill; the bar stays at 0.
  EXPECT_FLOAT_EQ(Fill(long_->ProgressBar), 0.0f);
  // A rest of exactly zero is cooked at once.
  EXPECT_TRUE(done->CanOpenHotpot());
  EXPECT_FALSE(Shown(&done->ProgressBar.Get()->GetSceneObject()));
  EXPECT_FLOAT_EQ(Fill(done->ProgressBar), 1.0f);
  EXPECT_TRUE(Shown(done->FinishCookingIcon.Get()));
  EXPECT_FALSE(soon->CanOpenHotpot());

  // Moves the clock to exactly the first stove's finish time.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(45));
  // The once-a-second signal is what turns the stove to cooked here; no frame is run in between.
  Zozad::Get().SecondAction.Invoke();
  EXPECT_TRUE(soon->CanOpenHotpot());
  EXPECT_TRUE(Shown(soon->FinishCookingBG.Get()));
  EXPECT_TRUE(Shown(soon->FinishCookingIcon.Get()));
}

TEST_F(StoveFixture, HotpotWithoutCookingTimeShowsEmptyThenCookedByItsFinishTime) {
  // The first stove has a hotpot of 0 seconds, the second one without configuration. Neither has a
  // cooking time to divide by, and both must show an empty bar while their finish time lies ahead.
  auto* row = Stoves({Cooking("Hotpot.Raw", 30), Cooking("Hotpot.Unknown", 30), Cooking("Hotpot.Raw", -1)});
  for (int i : {0, 1}) {
    auto* stove = row->GetSlotBehaviorAt(i);
    EXPECT_FLOAT_EQ(Fill(stove->ProgressBar), 0.0f) << i;
    EXPECT_FALSE(stove->CanOpenHotpot()) << i;
  }
  // One second past its finish time the same hotpot is cooked, so the finish time decides and not
  // the missing duration.
  EXPECT_TRUE(row->GetSlotBehaviorAt(2)->CanOpenHotpot());
  EXPECT_FLOAT_EQ(Fill(row->GetSlotBehaviorAt(2)->ProgressBar), 1.0f);
}

TEST_F(StoveFixture, ProtectionBarFillsDownAndKeepsItsLastDrawingOnceOver) {
  auto record = Cooking("Hotpot.E", 600);
  // The bar shows the part of the protection still left: 25 of 100 seconds fill a quarter.
  record->ProtectionDuration = 100;
  record->ProtectionFinishTime = cache()->ServerTime()->RemoteNow() + Vessa::TimeSpan::FromSeconds(25);
  auto far = Cooking("Hotpot.E", 600);
  far->ProtectionDuration = 100;
  // A rest of 250 against a duration of 100 would be two and a half times full, which tests the
  // upper limit.
  far->ProtectionFinishTime = cache()->ServerTime()->RemoteNow() + Vessa::TimeSpan::FromSeconds(250);
  auto* row = Stoves({record, far});
  auto* stove = row->GetSlotBehaviorAt(0);
  EXPECT_NEAR(Fill(stove->ProtectBar), 0.25f, 1e-6f);
  EXPECT_EQ(Caption(stove->ProtectBar), "0:00:25");
  // Further away than its duration: drawn just short of full.
  EXPECT_FLOAT_EQ(Fill(row->GetSlotBehaviorAt(1)->ProtectBar), 0.9999f);
  // One second of the 25 remains, so the caption should read 0:00:01.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(24));
  Zozad::Get().SecondAction.Invoke();
  const float last = Fill(stove->ProtectBar);
  // Four seconds past the end: neither the fill nor the caption may change from the drawing
  // before.
  device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(5));
  Zozad::Get().SecondAction.Invoke();
  EXPECT_FLOAT_EQ(Fill(stove->ProtectBar), last);
  EXPECT_EQ(Caption(stove->ProtectBar), "0:00:01");
}

TEST_F(StoveFixture, CookingPushRedisplaysTheRowThroughTheCache) {
  auto* row = Stoves({Cooking(nullptr, 0, Model::CookingSlotStates::Empty)});
  // An empty stove has no tile, so the tile found later must have come from the push.
  EXPECT_EQ(row->GetSlotBehaviorAt(0)->HotpotItem(), nullptr);
  auto push = std::make_shared<Protocol::CookingSlotStateNotify>();
  push->Index = 0;
  push->Slot = Cooking("Hotpot.N", 30);
  // The push goes in through the cache, as one from the server would; the test does not call the
  // row itself.
  cache()->UpdateCookingSlot(push);
  Frame();
  auto* stove = row->GetSlotBehaviorAt(0);
  // Stops the test here if no tile was made, because the next lines use it.
  ASSERT_NE(stove->HotpotItem(), nullptr);
  EXPECT_TRUE(stove->HotpotItem()->IsCooking);
  EXPECT_EQ(Caption(stove->ProgressBar), "0:00:30");
}

TEST_F(StoveFixture, TutorialHotpotRaisesItsClickAtEveryRedisplay) {
  auto* row = Stoves({Cooking("Hotpot.TutorialGold", 30), Cooking("Hotpot.N", 30)});
  const std::string click = "event " + std::string(Vavovi::Functions::GuiTypes::ButtonClick);
  // One click although several frames have passed since the row was built, and although the second
  // stove holds an ordinary hotpot.
  EXPECT_EQ(std::count(events.begin(), events.end(), click), 1);
  // A second drawing of the same records raises it once more: the count follows the drawings, not
  // changes of the hotpot.
  row->PerformDisplay(save->CookingSlots);
  EXPECT_EQ(std::count(events.begin(), events.end(), click), 2);
}

TEST_F(StoveFixture, FlyInHopsToTheStoveAndLandsBackInItsHolder) {
  auto* row = Stoves({Cooking("Hotpot.N", 30)});
  auto* stove = row->GetSlotBehaviorAt(0);
  auto* tile = stove->HotpotItem();
  ASSERT_NE(tile, nullptr);
  // The local position inside the holder, to which the tile has to return. The name hides the
  // fixture's home object within this test.
  const Engine::Vector3 home = tile->GetTransform().LocalPosition();
  // The position in the world, read before the flight moves the tile; the flight's start is given
  // relative to it.
  const Engine::Vector3 landing = tile->GetTransform().Position();
  std::vector<std::string> sounds;
  subs.push_back(Zozad::Get().PlaySound.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([&](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); })));
  // Starts three units to the left at the same height, so any gain in height comes from the hop
  // itself. The 0.2 seconds are a delay before it moves.
  stove->HotpotFadeIn({landing.x - 3, landing.y, 0}, 0.2f);
  EXPECT_EQ(sounds, std::vector<std::string>{"UI_Button1"});
  EXPECT_TRUE(stove->IsFadingIn());
  // The tile leaves its holder for the time of the flight, so coming back to the same parent at
  // the end is a real check.
  EXPECT_NE(tile->GetSceneObject().Parent(), stove->HotpotHolder.Get());
  // Ten frames of 0.02 seconds make up the 0.2 seconds of delay.
  Frames(10);  // the delay
  Frames(10);  // halfway: up in the air
  EXPECT_GT(tile->GetTransform().Position().y, landing.y);
  // Altogether 40 frames, or 0.8 seconds, by which time the delay and the flight are both over.
  Frames(20);
  EXPECT_FALSE(stove->IsFadingIn());
  EXPECT_EQ(tile->GetSceneObject().Parent(), stove->HotpotHolder.Get());
  EXPECT_EQ(tile->GetTransform().LocalPosition(), home);
}

// ---- taps on a stove --------------------------------------------------------------

TEST_F(StoveFixture, TapDependsOnTheStoveState) {
  // The record is made by a function, so its finish time is counted from the clock when the case
  // runs, not when the table is built.
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Model::CookingSlotItem>(StoveFixture&)> record;
    bool openMenuFirst;
    std::vector<std::string> events;
    bool menuAfter;
    int rewardRequests;
  };
  const std::vector<Case> cases = {
      {"cooking, menu closed: opens it and scrolls", [](StoveFixture& f) { return f.Cooking("Hotpot.N", 30); }, false,
       {"tween"}, true, 0},
      {"cooking, menu open: only closes it", [](StoveFixture& f) { return f.Cooking("Hotpot.N", 30); }, true, {}, false, 0},
      {"cooked: asks for the reward", [](StoveFixture& f) { return f.Cooking("Hotpot.N", -5); }, false, {}, false, 1},
      {"empty: scrolls to the hotpots",
       [](StoveFixture& f) { return f.Cooking(nullptr, 0, Model::CookingSlotStates::Empty); }, false, {"tween"}, false, 0},
      {"lost: scrolls to the hotpots",
       [](StoveFixture& f) { return f.Cooking("Hotpot.N", 30, Model::CookingSlotStates::HotpotLost); }, false, {"tween"},
       false, 0},
  };
  for (const auto& c : cases) {
    // Cleared before the row is built, so the list holds just what this case raises.
    events.clear();
    client->Sent.clear();
    auto* row = Stoves({c.record(*this)});
    auto* stove = row->GetSlotBehaviorAt(0);
    // Opened through the tile, so the tap under test is the one that closes the menu.
    if (c.openMenuFirst) stove->HotpotItem()->SetMenuShow(true);
    Click(stove->ChestBtn);
    EXPECT_EQ(events, c.events) << c.name;
    auto* tile = stove->HotpotItem();
    // An empty stove has no tile, hence the test for null; it counts as a closed menu.
    EXPECT_EQ(tile && tile->IsMenuShowing(), c.menuAfter) << c.name;
    const auto sent = Sent<Protocol::GetCookingReward>();
    // The request of the cooked case is left unanswered, which is harmless because the cases after
    // it send nothing.
    ASSERT_EQ(static_cast<int>(sent.size()), c.rewardRequests) << c.name;
    if (!sent.empty()) {
      EXPECT_EQ(sent[0]->Index, 0) << c.name;
      EXPECT_FALSE(sent[0]->ConsumeDiamond) << c.name;
    }
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

// While a tutorial level is still to be cleared, a tap on a cooked stove
// tells the tutorial the chest is being opened, then that it is ready,
// before the reward is asked for.
TEST_F(StoveFixture, ACookedTapDuringTheTutorialTellsTheTutorialFirst) {
  // A level marked as a tutorial, the switch in the game configuration and the player's own level
  // in state New together make HasTutorialLevel() true.
  auto tutorial = std::make_shared<Model::MainLevelInfo>();
  tutorial->Tutorial = std::string("Tutorial.Hotpot");
  data.Add("M.Tutorial", tutorial);
  Model::DudodGameConfig::Default()->EnableTutorial = true;
  auto cache = Vavovi::VavoviClientGlobal::DataCache();
  save->CharacterLevel = 2;
  auto level = std::make_shared<Model::PlayerLevelItem>();
  level->Level = std::string("M.Tutorial");
  level->State = Model::LevelPlayState::New;
  cache->Fix_AddMainLine(level);
  // Checks the setup itself: without a tutorial level the tap would raise no events, and the
  // failure would point at the wrong place.
  ASSERT_TRUE(cache->HasTutorialLevel());
  auto* row = Stoves({Cooking("Hotpot.N", -5)});
  // Building the row may raise events of its own; they are dropped so that just those of the tap
  // are compared.
  events.clear();
  client->Sent.clear();
  Click(row->GetSlotBehaviorAt(0)->ChestBtn);
  // Comparing the whole list checks the order and also that the tap did not scroll the page.
  EXPECT_EQ(events, (std::vector<std::string>{"event " + std::string(Vavovi::Functions::GuiTypes::ChestHotpot),
                                              "event " + std::string(Vavovi::Functions::GuiTypes::HotpotReady)}));
  EXPECT_EQ(Sent<Protocol::GetCookingReward>().size(), 1u);
}

TEST_F(StoveFixture, RewardWindowTakesTheQualityOfTheRarityAskedFor) {
  struct Case {
    const char* hotpot;
    Model::ChestQuality quality;
  };
  // Each rarity gives a chest one step above it, starting with Quality2 for Normal, which leaves
  // Quality1 for a hotpot the configuration does not know.
  for (const auto& c : {Case{"Hotpot.N", Model::ChestQuality::Quality2}, Case{"Hotpot.R", Model::ChestQuality::Quality3},
                        Case{"Hotpot.E", Model::ChestQuality::Quality4}, Case{"Hotpot.L", Model::ChestQuality::Quality5},
                        Case{"Hotpot.Unknown", Model::ChestQuality::Quality1}}) {
    dialogs->Chests.clear();
    auto* row = Stoves({Cooking(c.hotpot, -1)});
    Click(row->GetSlotBehaviorAt(0)->ChestBtn);
    // A push while the request is pending does not change the quality.
    row->GetSlotBehaviorAt(0)->DisplayedData()->Hotpot = std::string("Hotpot.L");
    // By now the record names a Legend hotpot. Had the quality been read at the answer, each case
    // would give Quality5.
    auto result = std::make_shared<Protocol::GetCookingRewardResult>();
    result->Rewards = std::make_shared<Model::RewardInfo>();
    result->Rewards->Gold = 20;
    // The answer also frees the channel, without which the next case's request would be refused.
    Answer(result);
    ASSERT_EQ(dialogs->Chests.size(), 1u) << c.hotpot;
    EXPECT_EQ(dialogs->Chests[0]->Quality, c.quality) << c.hotpot;
    // Compares the pointers: the window gets the server's reward object itself, not a copy.
    EXPECT_EQ(dialogs->Chests[0]->Reward, result->Rewards) << c.hotpot;
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

TEST_F(StoveFixture, BuyingAStoveAsksForItsPriceAndSendsHowItWasPaid) {
  struct Case {
    ConsumeState answer;
    int sent;
    bool diamonds;
  };
  // Covers the three outcomes of the price question: paid in gold, paid in diamonds and cancelled.
  for (const auto& c : {Case{ConsumeState::Enough, 1, false}, Case{ConsumeState::UseDiamond, 1, true},
                        Case{ConsumeState::Cancel, 0, false}}) {
    client->Sent.clear();
    economy->Asked.clear();
    economy->Answer = c.answer;
    auto* row = Stoves({Cooking(nullptr, 0, Model::CookingSlotStates::Empty)});
    // With one record, index 1 is the offered stove.
    Click(row->GetSlotBehaviorAt(1)->AddBtn);
    // The second value of the stove price curve. The list must have this one entry, so a click may
    // ask just once.
    EXPECT_EQ(economy->Asked, std::vector<std::string>{"150 ask"});
    const auto sent = Sent<Protocol::OpenCookingSlot>();
    ASSERT_EQ(static_cast<int>(sent.size()), c.sent);
    // After a cancel there is no request to check and none to answer.
    if (c.sent) {
      EXPECT_EQ(sent[0]->Index, 1);
      EXPECT_EQ(sent[0]->ConsumeDiamond, c.diamonds);
      // The empty answer frees the channel and shows nothing.
      Answer(std::make_shared<Vessa::EmptyResult>());
    }
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

TEST_F(StoveFixture, OfferedPriceIsRedWhenTheGoldFallsShort) {
  struct Case {
    std::int32_t gold;
    Engine::Color colour;
    bool light;
  };
  // The offered stove costs 150, so 149 is the closest amount that falls short.
  for (const auto& c : {Case{500, {1, 1, 1, 1}, true}, Case{149, {1, 0, 0, 1}, false}}) {
    save->Gold = c.gold;
    auto* row = Stoves({Cooking(nullptr, 0, Model::CookingSlotStates::Empty)});
    auto* offered = row->GetSlotBehaviorAt(1);
    EXPECT_EQ(offered->GoldText.Get()->color(), c.colour) << c.gold;
    EXPECT_EQ(Shown(&offered->Light.Get()->GetSceneObject()), c.light) << c.gold;
    // The background is the same in both cases: it marks a stove not yet bought, whatever the
    // gold.
    EXPECT_EQ(offered->Backgroud.Get()->GetColor(), (Engine::Color{0.8f, 0.8f, 0.8f, 0.6f})) << c.gold;
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

TEST_F(StoveFixture, StoveAboveTheCharacterLevelIsRefusedWithoutARequest) {
  std::vector<std::shared_ptr<Model::CookingSlotItem>> records;
  // Three records put the offer at index 3, which needs level 9 while the character is at level 1.
  for (int i = 0; i < 3; ++i) records.push_back(Cooking(nullptr, 0, Model::CookingSlotStates::Empty));
  auto* row = Stoves(records);
  auto* locked = row->GetSlotBehaviorAt(3);
  EXPECT_TRUE(Shown(&locked->OpenLevelText.Get()->GetSceneObject()));
  Click(locked->AddBtn);
  EXPECT_EQ(dialogs->Ok.size(), 1u);
  // The price was not even asked, so the level is tested before the economy service is called.
  EXPECT_TRUE(economy->Asked.empty());
  EXPECT_TRUE(Sent<Protocol::OpenCookingSlot>().empty());
}

// Checks the price rule on its own, without a world or a cache; the mediator's question is tested
// separately below.
TEST(StoveDiamondPrice, IsTheRestInWholeSecondsOverTheRateRoundedUp) {
  Model::ShopConfig shop;
  shop.DiamondTimeRate = 60;
  const Vessa::DateTime now(2026, 1, 1);
  struct Case {
    std::int64_t restMs;
    std::int32_t diamonds;
  };
  // A past finish costs 0. Half a second holds no whole second and also costs 0. One second is a
  // sixtieth of a diamond and rounds up to 1, and 61 seconds round up to 2.
  for (const auto& c : {Case{-1000, 0}, Case{500, 0}, Case{1000, 1}, Case{61000, 2}}) {
    Model::CookingSlotItem slot;
    slot.FinishTime = now + Vessa::TimeSpan::FromMilliseconds(c.restMs);
    EXPECT_EQ(Model::ConvertDiamondFromRestTime(slot, shop, now), c.diamonds) << c.restMs << " ms";
  }
}

TEST_F(StoveFixture, DiamondOpenAsksWhenAffordableAndRefusesOtherwise) {
  // 120 s at 60 s a diamond: 2 of the 3 diamonds; 600 s would take 10.
  auto* row = Stoves({Cooking("Hotpot.E", 120), Cooking("Hotpot.E", 600)});
  // The press takes the whole way from the tile's button through the action stored on the tile to
  // the stove's mediator.
  Click(row->GetSlotBehaviorAt(0)->HotpotItem()->DiamondOpenBtn);
  ASSERT_EQ(dialogs->YesNo.size(), 1u);
  EXPECT_EQ(dialogs->YesNo[0]->Message, "Open now for <color=#FB00F0FF>2</color>?");
  // The question alone must not send anything; just the yes does.
  EXPECT_TRUE(Sent<Protocol::GetCookingReward>().empty());
  dialogs->YesNo[0]->OnYes();
  auto sent = Sent<Protocol::GetCookingReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0]->ConsumeDiamond);

  // Empties the record of what was sent. The first request is still waiting for its answer, which
  // the busy-channel check further down needs.
  client->Sent.clear();
  Click(row->GetSlotBehaviorAt(1)->HotpotItem()->DiamondOpenBtn);
  // Still the one question from before: the second stove went straight to the refusal.
  EXPECT_EQ(dialogs->YesNo.size(), 1u);
  ASSERT_EQ(dialogs->Ok.size(), 1u);
  EXPECT_EQ(dialogs->Ok[0]->Message, "Not enough diamonds");
  EXPECT_TRUE(Sent<Protocol::GetCookingReward>().empty());

  // A second request while the first is unanswered is refused on the
  // busy channel, and the refusal is shown.
  ASSERT_TRUE(row->GetSlotBehaviorAt(1)->PressOpenHotpotAction);
  row->GetSlotBehaviorAt(1)->PressOpenHotpotAction();
  // The refusal arrives as an error in the mapper, and the request does not reach the list of sent
  // ones.
  EXPECT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_TRUE(Sent<Protocol::GetCookingReward>().empty());
  auto result = std::make_shared<Protocol::GetCookingRewardResult>();
  result->Rewards = std::make_shared<Model::RewardInfo>();
  // Answers the very first request, which shows that the refused one did not disturb it, and frees
  // the channel.
  Answer(result);
  EXPECT_EQ(dialogs->Chests.size(), 1u);

  // The script's opening sends at once, without asking or checking.
  row->GetSlotBehaviorAt(1)->PressOpenHotpotAction();
  sent = Sent<Protocol::GetCookingReward>();
  // Sent although this stove would cost 10 diamonds and the save has 3: this entry leaves the
  // decision to the server.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Index, 1);
  EXPECT_TRUE(sent[0]->ConsumeDiamond);
}

// A hotpot whose cooking ended while its menu stayed open needs no speed-up:
// neither speed-up button asks ("Spend 0 gems to finish cooking now?", an
// advert to shorten nothing); each collects it as a cooked one. While it
// still cooks, each asks with its figure.
TEST_F(StoveFixture, ASpeedUpOfAHotpotCookedByNowCollectsItWithoutAsking) {
  // The advert cases need adverts switched on; without an AdsConfig that enables the speed-up the
  // press would return before reaching the check for a cooked hotpot.
  auto social = std::make_shared<Model::SocialConfig>();
  social->Platform = Model::AdsPlatforms::Custom;
  Model::SocialConfig::SetDefault(social);
  auto ads = std::make_shared<Model::AdsConfig>();
  ads->CookingSpeedUpEnabled = true;
  ads->CookingSpeedUpM = 15;
  ads->MaxAdsViewTimesDaily = 3;
  Model::AdsConfig::SetDefault(ads);
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = std::string("{0} left, {1} min");
  data.Add("ClientText.AskAdCookingSpeedUp", text);
  // One of three daily views is used, so the question should name 2 as left.
  save->AdViewTimesDaily = 1;
  using Button = Engine::Ref<Engine::Button> Gui_Item_HotpotBehavior::*;
  // Both buttons are tried in both states, so a change to one that forgets the other is caught.
  const struct {
    const char* Name;
    Button Press;
    bool CookedByNow;
    const char* Question;  // null: collected at once
  } cases[] = {
      {"gems, cooked by now", &Gui_Item_HotpotBehavior::DiamondOpenBtn, true, nullptr},
      {"advert, cooked by now", &Gui_Item_HotpotBehavior::SpeedUpBtn, true, nullptr},
      // 120 s at 60 s a diamond.
      {"gems, cooking", &Gui_Item_HotpotBehavior::DiamondOpenBtn, false, "Open now for <color=#FB00F0FF>2</color>?"},
      {"advert, cooking", &Gui_Item_HotpotBehavior::SpeedUpBtn, false, "2 left, 15 min"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    dialogs->YesNo.clear();
    client->Sent.clear();
    // Each case builds its own row from a new record; a finish time moved into the past by an
    // earlier case does not carry over.
    auto* row = Stoves({Cooking("Hotpot.E", 120)});
    // One second past the finish. The once-a-second signal is not raised, so the stove still shows
    // the tile as cooking, which is the situation of a menu left open.
    if (c.CookedByNow) device->AdvanceUtc(Vessa::TimeSpan::FromSeconds(121));
    auto* tile = row->GetSlotBehaviorAt(0)->HotpotItem();
    ASSERT_NE(tile, nullptr);
    Click(tile->*c.Press);
    const auto sent = Sent<Protocol::GetCookingReward>();
    if (c.Question) {
      ASSERT_EQ(dialogs->YesNo.size(), 1u);
      EXPECT_EQ(dialogs->YesNo[0]->Message, c.Question);
      EXPECT_TRUE(sent.empty()) << "nothing before the answer";
      // Nothing was sent in this case, so there is no request to answer.
      continue;
    }
    EXPECT_TRUE(dialogs->YesNo.empty()) << "nothing to speed up, nothing asked";
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Index, 0);
    // The press on the diamond button must not spend anything once the hotpot is cooked.
    EXPECT_FALSE(sent[0]->ConsumeDiamond) << "collected, not bought";
    // Answered, so that the next case finds its channel free.
    auto result = std::make_shared<Protocol::GetCookingRewardResult>();
    result->Rewards = std::make_shared<Model::RewardInfo>();
    Answer(result);
  }
  Model::SocialConfig::SetDefault(nullptr);
  Model::AdsConfig::SetDefault(nullptr);
}

TEST_F(StoveFixture, AdvertSpeedUpNeedsAdvertsOnAndAViewLeft) {
  auto* row = Stoves({Cooking("Hotpot.E", 600)});
  auto* tile = row->GetSlotBehaviorAt(0)->HotpotItem();
  ASSERT_NE(tile, nullptr);
  // With adverts off the button is hidden, but the click below raises it all the same, to test the
  // mediator's own check.
  EXPECT_FALSE(Shown(&tile->SpeedUpBtn.Get()->GetSceneObject()));
  Click(tile->SpeedUpBtn);
  // Adverts being off is no error: neither a question nor a message may appear.
  EXPECT_TRUE(dialogs->YesNo.empty());
  EXPECT_TRUE(dialogs->Errors.empty());

  auto social = std::make_shared<Model::SocialConfig>();
  social->Platform = Model::AdsPlatforms::Custom;
  Model::SocialConfig::SetDefault(social);
  auto ads = std::make_shared<Model::AdsConfig>();
  ads->CookingSpeedUpEnabled = true;
  ads->CookingSpeedUpM = 15;
  ads->MaxAdsViewTimesDaily = 3;
  Model::AdsConfig::SetDefault(ads);
  auto text = std::make_shared<Model::ClientTextInfo>();
  text->Text = std::string("{0} left, {1} min");
  data.Add("ClientText.AskAdCookingSpeedUp", text);
  // Uses up all three views, which is refused with an error and not silently.
  save->AdViewTimesDaily = 3;
  // The tile was built before the configuration was set, so this shows that the mediator reads it
  // at each press.
  Click(tile->SpeedUpBtn);
  ASSERT_EQ(dialogs->Errors.size(), 1u);
  EXPECT_EQ(dialogs->Errors[0]->StatusCode, "MaxAdsViewTimesReach");
  save->AdViewTimesDaily = 1;
  Click(tile->SpeedUpBtn);
  ASSERT_EQ(dialogs->YesNo.size(), 1u);
  // Three views a day less the one used gives 2; the 15 comes from CookingSpeedUpM.
  EXPECT_EQ(dialogs->YesNo[0]->Message, "2 left, 15 min");
  // A redisplay with adverts on shows the button.
  row->PerformDisplay(save->CookingSlots);
  // Two frames let the redrawn tile settle before it is looked at.
  Frames(2);
  EXPECT_TRUE(Shown(&row->GetSlotBehaviorAt(0)->HotpotItem()->SpeedUpBtn.Get()->GetSceneObject()));
  Model::SocialConfig::SetDefault(nullptr);
  Model::AdsConfig::SetDefault(nullptr);
}

// Every rewarded show waits for the test's answer; loads answer at once.
class StoveHeldAds final : public Vessa::Ads::IAdsPlatform {
public:
  void LoadRewardAd(const std::string& id, Vessa::Ads::LoadCallback callback) override {
    Loads.push_back(id);
    if (callback) callback();
  }
  void ShowRewardAd(const std::string& id, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback callback) override {
    // The callback is stored and not run, so the test decides when the advert ends and how, even
    // after the stove is gone.
    Shows.push_back(id);
    Answers.push_back(std::move(callback));
  }
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback callback) override {
    if (callback) callback();
  }
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  std::string_view ClassName() const override { return "StoveHeldAds"; }
  // Loads and shows are recorded apart, so a test can tell preparing an advert from showing it.
  std::vector<std::string> Loads, Shows;
  std::vector<Vessa::Ads::ShowCallback> Answers;
};

// Only a watched advert speeds the stove up: AdsCookingSpeedUp names the
// stove's own index, and its answer redraws the stove and confirms with
// the configured minutes. An advert that did not complete sends nothing.
TEST_F(StoveFixture, AWatchedSpeedUpAdvertSendsTheStovesIndexAndConfirms) {
  auto social = std::make_shared<Model::SocialConfig>();
  social->Platform = Model::AdsPlatforms::Custom;
  Model::SocialConfig::SetDefault(social);
  auto ads = std::make_shared<Model::AdsConfig>();
  ads->CookingSpeedUpEnabled = true;
  ads->CookingSpeedUpM = 15;
  ads->MaxAdsViewTimesDaily = 3;
  Model::AdsConfig::SetDefault(ads);
  auto done = std::make_shared<Model::ClientTextInfo>();
  done->Text = std::string("{0} minutes sooner");
  data.Add("ClientText.Dialog_AdCookingSpeedUpOk", done);
  auto platform = std::make_shared<StoveHeldAds>();
  // Chooses the same platform whatever the language, so the double registered next is the one
  // used.
  Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return Vessa::AdsPlatforms::Custom; });
  Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, platform);

  struct Case {
    const char* Name;
    Vessa::AdState Watched;
    bool Sent;
  };
  // One completed advert and two that ended otherwise; just the first may lead to a request.
  const Case cases[] = {{"watched to the end", Vessa::AdState::AdComplete, true},
                        {"not loaded", Vessa::AdState::AdNotLoaded, false},
                        {"failed", Vessa::AdState::AddError, false}};
  // One row serves all cases. The stove pressed is at index 1, because a request that forgot to
  // set its index could pass unnoticed at 0.
  auto* row = Stoves({Cooking("Hotpot.E", 600), Cooking("Hotpot.E", 900)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    client->Sent.clear();
    dialogs->YesNo.clear();
    dialogs->Ok.clear();
    platform->Loads.clear();
    platform->Shows.clear();
    platform->Answers.clear();
    auto* stove = row->GetSlotBehaviorAt(1);
    Click(stove->HotpotItem()->SpeedUpBtn);
    // The list has one entry, so the advert is loaded once for each question.
    EXPECT_EQ(platform->Loads, std::vector<std::string>{"ViewAdCookingSpeedUp"}) << "preloaded before asking";
    ASSERT_EQ(dialogs->YesNo.size(), 1u);
    EXPECT_TRUE(platform->Shows.empty()) << "nothing shows before the yes";
    dialogs->YesNo[0]->OnYes();
    ASSERT_EQ(platform->Shows, std::vector<std::string>{"ViewAdCookingSpeedUp"});
    // Plays the end of the advert; the request, if there is one, is sent during this call.
    platform->Answers[0](c.Watched);
    const auto sent = Sent<Protocol::AdsCookingSpeedUp>();
    ASSERT_EQ(sent.size(), c.Sent ? 1u : 0u);
    if (!c.Sent) {
      EXPECT_TRUE(dialogs->Ok.empty());
      continue;
    }
    EXPECT_EQ(sent[0]->CookingIndex, 1);
    // The server moved the finish time forward in the record the stove
    // shows; only a redraw shows it.
    stove->DisplayedData()->FinishTime = cache()->ServerTime()->RemoteNow() + Vessa::TimeSpan::FromSeconds(60);
    // The record has changed but the stove still shows its 900 seconds, so the caption after the
    // answer proves that a redraw took place.
    EXPECT_EQ(Caption(stove->ProgressBar), "0:15:00");
    Answer(std::make_shared<Protocol::AdsCookingSpeedUpResult>());
    ASSERT_EQ(dialogs->Ok.size(), 1u);
    EXPECT_EQ(dialogs->Ok[0]->Message, "15 minutes sooner");
    EXPECT_EQ(Caption(stove->ProgressBar), "0:01:00") << "the stove was redrawn";
  }
  // An answer after the stove went shows nothing.
  dialogs->Ok.clear();
  platform->Answers.clear();
  // This time the stove at index 0 is used, and it is destroyed between the yes and the end of the
  // advert.
  Click(row->GetSlotBehaviorAt(0)->HotpotItem()->SpeedUpBtn);
  ASSERT_FALSE(dialogs->YesNo.empty());
  // The question of the last case is still in the list, so the newest one is taken.
  dialogs->YesNo.back()->OnYes();
  ASSERT_EQ(platform->Answers.size(), 1u);
  world->Destroy(&row->GetSceneObject());
  Frame();
  // The callback holds the mediator weakly, so a completed advert finds nobody to send for.
  platform->Answers[0](Vessa::AdState::AdComplete);
  EXPECT_TRUE(Sent<Protocol::AdsCookingSpeedUp>().empty()) << "the stove's actions went with it";
  // The platform and the chooser are process-wide and must not reach into the next test.
  Vessa::Ads::AdsManager::Reset();
  Model::SocialConfig::SetDefault(nullptr);
  Model::AdsConfig::SetDefault(nullptr);
}

// ---- the hotpot row and its tiles -------------------------------------------------

TEST_F(StoveFixture, HotpotRowPlacesSlotsInRowsOfFourAndOffersTheNext) {
  auto* row = HotpotRow({Held("Hotpot.N"), Held(nullptr, Model::HotpotSlotStates::Empty)});
  // Two records and the offered slot.
  ASSERT_EQ(row->SlotCount(), 3);
  auto* offered = row->GetSlotBehaviorAt(2);
  // Columns stand 90 apart from -135, so index 2 lies at -135 + 2 * 90 = 45 in the first row, at
  // -315.
  EXPECT_EQ(offered->GetTransform().LocalPosition(), (Engine::Vector3{45, -315, 0}));
  EXPECT_EQ(offered->HotpotItem(), nullptr);
  EXPECT_TRUE(Shown(&offered->AddBtn.Get()->GetSceneObject()));
  // Empty slots get a tile too.
  EXPECT_NE(row->GetSlotBehaviorAt(1)->HotpotItem(), nullptr);
  world->Destroy(&row->GetSceneObject());
  Frame();

  auto* five = HotpotRow({Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.R")});
  ASSERT_EQ(five->SlotCount(), 6);
  // Index 4 starts the second row: back to the first column and 100 lower.
  EXPECT_EQ(five->GetSlotBehaviorAt(4)->GetTransform().LocalPosition(), (Engine::Vector3{-135, -415, 0}));
  // The same key twice: the lower index.
  EXPECT_EQ(five->GetSlot("Hotpot.N"), five->GetSlotBehaviorAt(0));
}

TEST_F(StoveFixture, HotpotSlotsShowOnlyInsideTheScrollBand) {
  // Five records fill the first row of four and begin a second, so one slot of each row can be
  // compared.
  auto* row = HotpotRow({Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.N"), Held("Hotpot.N")});
  // 1000 reference pixels up: the first row at world y (1000 - 315) / 64,
  // above 9.5; the second at (1000 - 415) / 64, inside.
  row->GetTransform().SetLocalPosition({0, 1000, 0});
  Frame();
  // The first row ends up at about 10.7 and is switched off, while the second, at about 9.1, stays
  // on.
  EXPECT_FALSE(row->GetSlotBehaviorAt(0)->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(row->GetSlotBehaviorAt(4)->GetSceneObject().ActiveSelf());
  // Back in place the first row must return, so a hidden slot still has its position checked.
  row->GetTransform().SetLocalPosition({0, 0, 0});
  Frame();
  EXPECT_TRUE(row->GetSlotBehaviorAt(0)->GetSceneObject().ActiveSelf());
}

TEST_F(StoveFixture, HotpotSlotDurationShowsTheCookingTimeUnlessLost) {
  struct Case {
    const char* name;
    std::shared_ptr<Model::HotpotSlotItem> record;
    bool shown;
  };
  // The lost hotpot has the same 5400 seconds as the one before it, so its state alone hides the
  // text.
  for (const auto& c : {Case{"no duration", Held("Hotpot.N"), false},
                        Case{"an hour and a half", Held("Hotpot.N", Model::HotpotSlotStates::HasHotpot, 5400), true},
                        Case{"lost", Held("Hotpot.N", Model::HotpotSlotStates::HotpotLost, 5400), false}}) {
    auto* row = HotpotRow({c.record});
    auto* slot = row->GetSlotBehaviorAt(0);
    EXPECT_EQ(Shown(&slot->DurationText.Get()->GetSceneObject()), c.shown) << c.name;
    world->Destroy(&row->GetSceneObject());
    Frame();
  }
}

TEST_F(StoveFixture, TileButtonsSendTheirRequests) {
  auto* row = HotpotRow({Held("Hotpot.N"), Held("Hotpot.R", Model::HotpotSlotStates::HotpotLost)});
  Click(row->GetSlotBehaviorAt(0)->HotpotItem()->CookingBtn);
  // Cooking raises a signal with the slot's index; the choice of the stove and the request are not
  // the tile's business.
  EXPECT_EQ(events, std::vector<std::string>{"cook 0"});
  Click(row->GetSlotBehaviorAt(1)->HotpotItem()->GrabbedBtn);
  auto cleared = Sent<Protocol::ClearLostHotpot>();
  ASSERT_EQ(cleared.size(), 1u);
  EXPECT_EQ(cleared[0]->Index, 1);
  // The tile lies in the hotpot row, so index 1 must not be taken for a stove.
  EXPECT_FALSE(cleared[0]->IsCooking);
  // Neither its answer nor its error is shown.
  auto error = std::make_shared<Vessa::ErrorResult>();
  error->StatusCode = "Busy";
  // The error takes the place of the answer and also frees the channel for the protect request
  // below.
  Answer(error);
  EXPECT_TRUE(dialogs->Errors.empty());

  // Protecting is tested on a stove, since its index names a stove and not a hotpot slot.
  auto* stoves = Stoves({Cooking("Hotpot.N", 30)});
  Click(stoves->GetSlotBehaviorAt(0)->HotpotItem()->ProtectBtn);
  auto protect = Sent<Protocol::ProtectCookingSlot>();
  ASSERT_EQ(protect.size(), 1u);
  EXPECT_EQ(protect[0]->Index, 0);
}

TEST_F(StoveFixture, OneTileMenuOpenAtATimeAndClosingMakesNoSound) {
  auto* row = Stoves({Cooking("Hotpot.N", 30), Cooking("Hotpot.R", 30)});
  std::vector<std::string> sounds;
  // Subscribed after the row was built, so sounds made while building it are not counted.
  subs.push_back(Zozad::Get().PlaySound.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([&](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); })));
  auto* first = row->GetSlotBehaviorAt(0)->HotpotItem();
  auto* second = row->GetSlotBehaviorAt(1)->HotpotItem();
  first->SetMenuShow(true);
  EXPECT_TRUE(Shown(first->Selected.Get()));
  EXPECT_TRUE(Shown(first->DetailWindow.Get()));
  // Opening the second menu closes the first through their shared toggle group, and the first
  // tile's mark and preview must go with it.
  second->SetMenuShow(true);
  EXPECT_FALSE(first->IsMenuShowing());
  EXPECT_FALSE(Shown(first->Selected.Get()));
  EXPECT_FALSE(Shown(first->DetailWindow.Get()));
  EXPECT_TRUE(Shown(second->Selected.Get()));
  second->SetMenuShow(false);
  EXPECT_FALSE(Shown(second->Selected.Get()));
  // Two openings make two sounds. The two closings, one by the group and one direct, add none.
  EXPECT_EQ(sounds, (std::vector<std::string>{"UI_PopUp", "UI_PopUp"}));
}

TEST_F(StoveFixture, ScriptsFindTheGroupsThroughTheMapper) {
  // The same key lies on both stoves, and the lookup below must give the one with the lower index.
  auto* stoves = Stoves({Cooking("Hotpot.N", 30), Cooking("Hotpot.N", -1)});
  auto* hotpots = HotpotRow({Held(nullptr, Model::HotpotSlotStates::Empty), Held("Hotpot.R", Model::HotpotSlotStates::HotpotLost)});
  auto mapper = Vessa::Rez::RezMapper::Global();
  auto cooking = mapper->Get<VavoviScripts::Functions::ICookingSlotGroup>();
  auto slots = mapper->Get<VavoviScripts::Functions::IHotpotSlotGroup>();
  ASSERT_TRUE(cooking);
  ASSERT_TRUE(slots);
  auto* first = cooking->GetSlot("Hotpot.N");
  ASSERT_NE(first, nullptr);
  // Compares scene objects, because the script interface does not reveal the view behind it.
  EXPECT_EQ(first->Object(), &stoves->GetSlotBehaviorAt(0)->GetSceneObject());
  EXPECT_TRUE(cooking->HasAnyHotpotSlot());
  // A lost hotpot counts as ready.
  auto* ready = slots->GetFirstReadyHotpotSlot();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(ready->Object(), &hotpots->GetSlotBehaviorAt(1)->GetSceneObject());
  // Destroying the group must also take it out of the mapper, or scripts would reach a view that
  // no longer exists.
  world->Destroy(&stoves->GetSceneObject());
  world->Destroy(&hotpots->GetSceneObject());
  Frame();
  EXPECT_FALSE(mapper->Get<VavoviScripts::Functions::ICookingSlotGroup>());
}

// The GUI scripts' own functions, through their catalogue. The listened
// key stays for the process, so it is one no other test cooks.
TEST_F(StoveFixture, ScriptFunctionsListenForACookedHotpotAndOpenIt) {
  // Found by name, as a script would find them, so renaming one of them breaks this test.
  const auto* listen = VavoviScripts::Functions::GuiFunction::ScriptType()->FindFunction("ListenHotpotCanChest");
  const auto* check = VavoviScripts::Functions::GuiFunction::ScriptType()->FindFunction("CheckCookingFinish");
  const auto* press = VavoviScripts::Functions::GuiFunction::ScriptType()->FindFunction("PressOpenHotpot");
  ASSERT_TRUE(listen && check && press);
  auto ctx = std::make_shared<Vessa::FunctionContext>();
  // Builds the arguments in the order the functions expect: the context first, then the hotpot's
  // key.
  auto call = [&](const auto* fn, const char* key) {
    std::vector<Vessa::Boxed> args = {Vessa::Boxed(ctx), Vessa::Boxed(std::string(key))};
    return (*fn)(Vessa::Extensions::Js::ScriptArgs(args));
  };
  data.Add("Hotpot.Listened", StoveHotpot(Model::RareValue::Rare, 60));
  // Listening starts before the row exists, so the event has to come from the row's own first
  // drawing.
  call(listen, "Hotpot.Listened");
  // The three stoves hold a cooked hotpot nobody listens for, the listened one cooked and the
  // listened one still cooking. Just the middle one may raise the event.
  auto* row = Stoves({Cooking("Hotpot.N", -1), Cooking("Hotpot.Listened", -1), Cooking("Hotpot.Listened", 30)});
  const std::string canChest = "event " + std::string(Vavovi::Functions::GuiTypes::HotpotCanChest);
  EXPECT_EQ(std::count(events.begin(), events.end(), canChest), 1);
  const auto done = call(check, "Hotpot.Listened");
  // Checks that the function returned a bool at all before the value is read.
  ASSERT_NE(done.TryGet<bool>(), nullptr);
  EXPECT_TRUE(*done.TryGet<bool>());
  call(press, "Hotpot.N");
  const auto sent = Sent<Protocol::GetCookingReward>();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->Index, 0);
  // True even for a hotpot already cooked: the script's way in does not look at the remaining
  // time.
  EXPECT_TRUE(sent[0]->ConsumeDiamond);
  static_cast<void>(row);
}

// ---- lifetimes --------------------------------------------------------------------

TEST_F(StoveFixture, LostTileGoneBeforeTheQueuedToggleStep) {
  auto* row = Stoves({Cooking(nullptr, 0, Model::CookingSlotStates::Empty)});
  auto push = std::make_shared<Protocol::CookingSlotStateNotify>();
  // Turning an empty stove into one with a lost hotpot makes a new tile, whose toggle is changed
  // in a later, queued step.
  push->Slot = Cooking("Hotpot.N", 30, Model::CookingSlotStates::HotpotLost);
  cache()->UpdateCookingSlot(push);
  // The step is queued; the stove and its tile go before it runs.
  world->Destroy(&row->GetSceneObject());
  // The step and the queue are run one after the other, so the queued work meets a stove that is
  // already destroyed.
  world->Step(0.02);
  device->RunQueuedActions();
  Frames(2);
  // Reaching this line is the result: the queued step must not touch the destroyed tile.
  SUCCEED();
}

TEST_F(StoveFixture, LostTileOnAStoveCannotOpenItsMenu) {
  auto* row = Stoves({Cooking("Hotpot.N", 30, Model::CookingSlotStates::HotpotLost)});
  // Gives the queued toggle step time to run; before it the toggle could still be pressed.
  Frames(2);
  auto* tile = row->GetSlotBehaviorAt(0)->HotpotItem();
  ASSERT_NE(tile, nullptr);
  EXPECT_FALSE(tile->SelectBtn.Get()->Interactable());
  // The button that clears the lost hotpot has to stay usable, or the stove would remain blocked.
  EXPECT_TRUE(tile->GrabbedBtn.Get()->Interactable());
}

TEST_F(StoveFixture, AnswersAndWindowsAfterTheStoveWentDoNothingHarmful) {
  auto* row = Stoves({Cooking("Hotpot.N", -1), Cooking("Hotpot.N", -1)});
  // Sends the request, and the stove is destroyed before the answer comes.
  Click(row->GetSlotBehaviorAt(0)->ChestBtn);
  world->Destroy(&row->GetSceneObject());
  Frame();
  auto result = std::make_shared<Protocol::GetCookingRewardResult>();
  result->Rewards = std::make_shared<Model::RewardInfo>();
  Answer(result);
  // The reward arrived, but with its mediator gone no window opens.
  EXPECT_TRUE(dialogs->Chests.empty());

  // The second half keeps the stove until the window is up and destroys it while the window is
  // open.
  auto* again = Stoves({Cooking("Hotpot.N", -1)});
  Click(again->GetSlotBehaviorAt(0)->ChestBtn);
  Answer(result);
  ASSERT_EQ(dialogs->Chests.size(), 1u);
  world->Destroy(&again->GetSceneObject());
  Frame();
  events.clear();
  // Closes the window without a stove: the coins have no source and are left out, while the scroll
  // is still raised.
  dialogs->Chests[0]->CallBack();
  EXPECT_EQ(events, std::vector<std::string>{"check tween"});
}

TEST_F(StoveFixture, SmokeAndFlightsEndWithWhatTheyMove) {
  auto* row = Stoves({Cooking("Hotpot.N", 30)});
  // 40 frames, or 0.8 seconds, in which at least one puff of smoke must have started.
  Frames(40);
  auto* stove = row->GetSlotBehaviorAt(0);
  int puffs = 0;
  // The steam is drawn under the pot's tile, whose level and type it once
  // covered as it rose.
  const Engine::SceneObject* holder = stove->HotpotHolder.Get();
  ASSERT_NE(holder, nullptr);
  for (int i = 0; i < stove->GetSceneObject().ChildCount(); ++i) {
    const Engine::SceneObject* child = stove->GetSceneObject().GetChild(i);
    if (child->Name() != "CookingSmokeType(Clone)") continue;
    ++puffs;
    // A lower sibling index is drawn earlier and so lies underneath.
    EXPECT_LT(child->SiblingIndex(), holder->SiblingIndex());
  }
  EXPECT_GE(puffs, 1);
  stove->HotpotFadeIn({1, 1, 0}, 0.1f);
  // Makes sure a flight is really under way, as ending one is what the next step tests.
  EXPECT_TRUE(stove->IsFadingIn());
  // A redisplay that drops the tile mid-flight ends the flight and lets the
  // smoke go on.
  auto push = std::make_shared<Protocol::CookingSlotStateNotify>();
  push->Slot = Cooking(nullptr, 0, Model::CookingSlotStates::Empty);
  cache()->UpdateCookingSlot(push);
  // No frame is run between the push and this check: the redisplay itself has to end the flight.
  EXPECT_FALSE(stove->IsFadingIn());
  Frames(10);
  // Destroys the stove while smoke may still be moving; the frames after it would run into
  // anything left behind.
  world->Destroy(&row->GetSceneObject());
  Frames(5);

  auto* hotpots = HotpotRow({Held("Hotpot.N")});
  auto* slot = hotpots->GetSlotBehaviorAt(0);
  // Without a delay the flight starts at once, and the push below replaces the hotpot while it is
  // in the air.
  slot->HotpotFadeIn({2, 2, 0}, 0);
  auto pushSlot = std::make_shared<Protocol::HotpotSlotStateNotify>();
  pushSlot->Slot = Held("Hotpot.R");
  cache()->UpdateHotpotSlot(pushSlot);
  // One second, enough for a flight left over from the old tile to come to its end.
  Frames(50);
  ASSERT_NE(slot->HotpotItem(), nullptr);
  // The tile of the new hotpot must sit in the holder and not have been carried off by the old
  // flight.
  EXPECT_EQ(slot->HotpotItem()->GetSceneObject().Parent(), slot->HotpotHolder.Get());
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
