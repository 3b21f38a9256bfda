// The debug window's rank buttons against the battle configuration's rank
// table (none, short, and a button past its end), and, in builds with the
// debug requests, what each operation sends.
#include "client/ui/dialogs/debug_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "client/ui/dialogs/status_dialogs_test_support_test.h"
#include "model/config/battle_config.h"

#ifdef DUDOD_DEBUG_REQUESTS
#include "client/app/zozad.h"
#include "framework/net/network_client_test_support.h"
#include "model/battle/notify_records.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/debug_messages.h"
#endif

namespace Vavovi {
namespace {

using StatusDialogsTesting::StatusDialogsWorld;

// The default battle configuration is shared by the whole process, so the fixture remembers the
// one it found and puts it back after each test. Tests that send requests call Connect first; the
// others leave the transport null.
class DebugWindowTest : public StatusDialogsWorld {
protected:
  void SetUp() override {
    StatusDialogsWorld::SetUp();
    saved_ = Model::BattleConfig::Default();
  }
  void TearDown() override {
#ifdef DUDOD_DEBUG_REQUESTS
    // The order matters: the transport is disposed first, then the world is torn down while the
    // client scope still exists, and only then is the scope released. That is why the conditional
    // code stands in two blocks.
    if (transport_) transport_->Dispose();
#endif
    StatusDialogsWorld::TearDown();
#ifdef DUDOD_DEBUG_REQUESTS
    scope_.reset();
#endif
    Model::BattleConfig::SetDefault(saved_);
  }
  // A rank table of bands starting at the given ranks.
  static void SetRanks(const std::vector<std::int32_t>& ranks) {
    // An empty list gives a configuration with an empty table, which is a different case from
    // having no configuration.
    auto config = std::make_shared<Model::BattleConfig>();
    for (const auto r : ranks) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = r;
      config->RankConfigs.push_back(band);
    }
    Model::BattleConfig::SetDefault(config);
  }
  std::shared_ptr<Model::BattleConfig> saved_;
#ifdef DUDOD_DEBUG_REQUESTS
  void Connect() {
    // The scope is opened before the client is initialized and is kept in the fixture, so it lasts
    // until TearDown releases it.
    scope_ = std::make_unique<VavoviClientGlobal::TestScope>();
    transport_ = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport_);
    transport_->Connect("127.0.0.1", 4000);
    Frame();
  }
  // Collects the bodies of type T from everything sent since Connect, in sending order, so sizes
  // are cumulative over a test. Each match is also checked for its channel, which is how the
  // callers verify channel 1.
  template <class T>
  std::vector<std::shared_ptr<T>> Sent() const {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& p : transport_->Sent)
      if (auto r = p.Body.TryGetRef<T>()) {
        EXPECT_EQ(p.Channel, 1);
        out.push_back(r);
      }
    return out;
  }
  // The server's empty answer, which frees channel 1 for the next request.
  void Answer() {
    transport_->Reply(Vessa::Boxed(Vessa::EmptyResult::Empty()), 1);
    Frame();
  }
  std::unique_ptr<VavoviClientGlobal::TestScope> scope_;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> transport_;
#endif
};

TEST_F(DebugWindowTest, RankButtonValuesFollowTheRankTable) {
  Model::BattleConfig::SetDefault(nullptr);
  for (int r = 0; r <= 3; ++r) EXPECT_EQ(DebugRankCurrencyValue(r), std::nullopt) << "no configuration, r " << r;
  SetRanks({0, 10, 20});
  struct Case {
    std::int32_t rankLevel;
    std::optional<std::int32_t> value;
  };
  // Level 2 reads entry 1, rank 10, and adds 1 to make 11. Level 4 is past the three entries, and
  // 0 and -1 fail the lower bound.
  const Case cases[] = {{1, 501}, {2, 11}, {3, 21}, {4, std::nullopt}, {0, std::nullopt}, {-1, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(DebugRankCurrencyValue(c.rankLevel), c.value) << c.rankLevel;
  // Here the configuration exists, so the call gets as far as the table check, where index 0 is
  // not below size 0.
  SetRanks({});
  EXPECT_EQ(DebugRankCurrencyValue(1), std::nullopt) << "the first button needs an entry too";
}

#ifdef DUDOD_DEBUG_REQUESTS

TEST_F(DebugWindowTest, OperationsSendTheirRequestsOnChannelOne) {
  // Two ranks for three buttons: the third button asks for index 2 in a table of size 2 and must
  // send nothing.
  SetRanks({0, 10});
  Connect();
  auto* o = world_->CreateUIObject("Debug");
  auto* window = o->AddComponent<DebugWindowComponent>();
  std::vector<Engine::Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(world_->CreateUIObject("Rank" + std::to_string(i), o)->AddComponent<Engine::Button>());
    // The list has to be filled before the frame below, because OnStart walks it once and a button
    // added later would get no listener.
    window->RankLevelButtons.push_back(buttons.back()->GetRefAs<Engine::Button>());
  }
  Frame();
  // One request at a time holds channel 1: each press is answered before the next.
  for (auto* b : buttons) {
    b->Press();
    Answer();
  }
  const auto currencies = Sent<Protocol::DebugSetCurrency>();
  ASSERT_EQ(currencies.size(), 2u) << "the third button is past the table";
  EXPECT_EQ(currencies[0]->Type, Model::CurrencyTypes::Rank);
  EXPECT_EQ(currencies[0]->Value, 501);
  EXPECT_EQ(currencies[1]->Value, 11);

  window->DebugAddBattleNotify();
  Answer();
  const auto notifies = Sent<Protocol::DebugAddBattleNotify>();
  ASSERT_EQ(notifies.size(), 1u);
  ASSERT_NE(notifies[0]->Notify, nullptr);
  EXPECT_EQ(notifies[0]->Notify->BattleType, Model::BattleNotifyTypes::Defend);
  EXPECT_EQ(notifies[0]->Notify->GoldMod, 1000);
  EXPECT_FALSE(notifies[0]->Notify->AttackerWin);
  ASSERT_NE(notifies[0]->Notify->Replay, nullptr);
  EXPECT_EQ(notifies[0]->Notify->Replay->PlayerId, 25);
  EXPECT_EQ(notifies[0]->Notify->Replay->PlayerName, "Test");

  window->DebugAddSlot();
  Answer();
  const auto hotpots = Sent<Protocol::DebugAddHotpot>();
  ASSERT_EQ(hotpots.size(), 1u);
  // The key is drawn at random, so only the duration can be compared with a fixed value.
  EXPECT_EQ(hotpots[0]->Duration, 3600);

  int reboots = 0;
  kept_.push_back(Zozad::Get().ForceReboot.AddActionListener(Vessa::Callback<void()>([&reboots] { ++reboots; })));
  window->DebugReboot();
  // Checked without running a frame, so the signal has to reach its listeners during the call
  // itself.
  EXPECT_EQ(reboots, 1);

  // Destroyed, its buttons send nothing.
  for (auto* b : buttons) b->GetSceneObject().SetParent(nullptr);
  world_->Destroy(o);
  Frame();
  // Counts sent messages of every type. The first button has a valid rank entry, so a listener
  // still at work would raise the count.
  const auto before = transport_->Sent.size();
  buttons[0]->Press();
  EXPECT_EQ(transport_->Sent.size(), before);
}

#endif  // DUDOD_DEBUG_REQUESTS

}  // namespace
}  // namespace Vavovi
