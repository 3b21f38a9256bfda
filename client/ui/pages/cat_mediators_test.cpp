// The challenge cat's mediator: which chest pushes redraw the cat, the
// button's window, and the chest opening's redraw, reward window and
// refusal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/ui/pages/cat_mediators.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/chest_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "testing/manual_device.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/chest_messages.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vessa::Networking::Testing::LoopbackTransport;

// Takes a window's place as handler: it keeps each record in order of arrival and runs onHandle
// during the handling, so a test can look at the cat's state at that very moment.
template <class T>
class CatMediatorRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  static const Vessa::Type& StaticType() {
    // The name includes T's full name, so the recorders of two record types do not share one type
    // name.
    static const std::string name = "Testing.CatMediatorRecorder." + std::string(Vessa::TypeOf<T>().FullName());
    static const Vessa::Type t(Vessa::Type::Init{name});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<T>& vo) override {
    // Stored before the hook runs, so the hook already finds the record in got.
    got.push_back(vo);
    if (onHandle) onHandle();
  }
  std::vector<std::shared_ptr<T>> got;
  std::function<void()> onHandle;
};

class CatMediatorFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The program's other scenes run on the test device: a process keeps
    // the first device a host installs.
    device_ = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    world_ = std::make_unique<Engine::World>();
    // Comes before the first object is created, as the cat and its button are built from
    // components.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world_->Components());
    Vessa::DataStorage::Clear(true);
    scope_ = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    Vavovi::VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    Drain();
    data_ = std::make_shared<Model::GameData>();
    data_->ChallengeChest = std::make_shared<Model::ChestState>();
    Vavovi::VavoviClientGlobal::DataCache()->SetData(data_);
    // Fills the mapping slot that the next line calls; the order cannot be turned round. Both come
    // before the cat is created, so the mediator rule is in place for it.
    RegisterCatActions();
    Vavovi::MainScreenMapping().CatChallengeMediator();
    kept_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChallengeCatVo>(windows_));
    kept_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<Vavovi::ClientModel::ChestGetVo>(rewards_));
    cat_ = world_->CreateObject("ChallengeCat")->AddComponent<Gui_Item_CatChallengeBehavior>();
    // Must be set before the Drain below: OnInitialize reads the button once, and a mediator that
    // found none there would not listen to it later.
    cat_->ChallengeBtn =
        world_->CreateObject("Btn", &cat_->GetSceneObject())->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    Drain();
  }
  // The handlers go first, so nothing more is recorded. The transport is disposed while the world
  // still stands, because the Drain after it steps the world; the world and then the client scope
  // follow.
  void TearDown() override {
    for (auto& k : kept_) k->Dispose();
    game_->Dispose();
    Drain();
    world_.reset();
    scope_.reset();
    Vessa::DataStorage::Clear(true);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // The world steps first, so that actions it queues on the device still run in the same call.
  void Drain() {
    world_->Step(0.02);
    device_->RunQueuedActions();
  }
  // The mapper is asked with a shared pointer of the cat's own type, which the raw cat_ has to get
  // through shared_from_this. A mediator of another type comes back as null.
  std::shared_ptr<Gui_Item_CatChallengeMediator> Mediator() {
    return std::dynamic_pointer_cast<Gui_Item_CatChallengeMediator>(
        Vessa::Rez::RezMapper::Global()->GetMediator<Gui_Item_CatChallengeBehavior>(
            std::static_pointer_cast<Gui_Item_CatChallengeBehavior>(cat_->shared_from_this())));
  }

  std::shared_ptr<Vessa::Testing::ManualDevice> device_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<Model::GameData> data_;
  // Owned by the world, so it dangles once TearDown has reset world_.
  Gui_Item_CatChallengeBehavior* cat_ = nullptr;
  // Made anew for each test, since the test library builds a fresh fixture every time; the counts
  // therefore start at 0.
  std::shared_ptr<CatMediatorRecorder<Vavovi::ClientModel::ChallengeCatVo>> windows_ =
      std::make_shared<CatMediatorRecorder<Vavovi::ClientModel::ChallengeCatVo>>();
  std::shared_ptr<CatMediatorRecorder<Vavovi::ClientModel::ChestGetVo>> rewards_ =
      std::make_shared<CatMediatorRecorder<Vavovi::ClientModel::ChestGetVo>>();
  // Tests add their own listeners here too, so that TearDown disposes them before the locals they
  // capture could be used again by a later event.
  std::vector<std::shared_ptr<Vessa::IDisposable>> kept_;
};

TEST_F(CatMediatorFixture, OnlyChallengeChestPushesRedrawTheCat) {
  const auto cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto before = cat_->DisplayedData();
  // A push for another chest must leave the shown state as it was; the comparison is by pointer,
  // so even an equal copy would count as a redraw.
  cache->UpdateChestState(Model::ChestTypes::Timer, std::make_shared<Model::ChestState>());
  EXPECT_EQ(cat_->DisplayedData(), before);
  auto challenge = std::make_shared<Model::ChestState>();
  cache->UpdateChestState(Model::ChestTypes::Challenge, challenge);
  EXPECT_EQ(cat_->DisplayedData(), challenge);
}

TEST_F(CatMediatorFixture, TheButtonOpensTheWindowAndSendsNothing) {
  cat_->ChallengeBtn.Get()->OnClick.Invoke();
  ASSERT_EQ(windows_->got.size(), 1u);
  EXPECT_EQ(windows_->got[0], Vavovi::ClientModel::ChallengeCatVo::Empty());
  // Nothing is cleared beforehand, so this also shows that the set-up itself sends no message.
  EXPECT_TRUE(game_->Sent.empty());
}

TEST_F(CatMediatorFixture, AnOpenedChestRedrawsTheCatBeforeTheRewardWindow) {
  auto mediator = Mediator();
  ASSERT_NE(mediator, nullptr);
  std::vector<std::string> order;
  // Runs inside the reward record's handling and notes what the cat shows right then; a look after
  // the loop could not tell which came first.
  rewards_->onHandle = [&] { order.push_back(cat_->DisplayedData() == data_->ChallengeChest ? "redrawn" : "stale"); };
  int tweens = 0;
  kept_.push_back(Vavovi::Zozad::Get().GuiCheckTweenToHotpot.AddActionListener([&] { ++tweens; }));

  struct Case {
    bool success;
    std::size_t windows;
  };
  // The refusal has to come first: the recorder is not cleared between cases, so after the success
  // its count would already be 1 and the expected 0 would fail.
  for (const Case c : {Case{false, 0}, Case{true, 1}}) {
    mediator->OnHandleChest();
    ASSERT_FALSE(game_->Sent.empty());
    // Both rounds leave a request in Sent, so the newest one is at the back.
    auto request = game_->Sent.back().Body.TryGetRef<Vavovi::Protocol::OpenChest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ChestType, Model::ChestTypes::Challenge);
    auto answer = std::make_shared<Vavovi::Protocol::OpenChestResult>();
    answer->IsSuccess = c.success;
    game_->Reply(Vessa::Boxed(answer), 1);
    // The answer is delivered here, so the reward count means nothing before it.
    Drain();
    EXPECT_EQ(rewards_->got.size(), c.windows) << c.success;
  }
  // A single entry for two answers: the refused one did not reach the handler at all.
  EXPECT_EQ(order, std::vector<std::string>{"redrawn"});
  EXPECT_EQ(rewards_->got[0]->Quality, Model::ChestQuality::Quality3);
  // The recorder does not run CallBack itself, so the tween count is still 0 here and this one
  // call must bring it to 1.
  rewards_->got[0]->CallBack();
  EXPECT_EQ(tweens, 1);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
