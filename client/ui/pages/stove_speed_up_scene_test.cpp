// A stove's gems button on the shipped "MainUI" scene, with the built-in
// pack's hotpots and texts: what a player's tap on it asks, and what it
// sends, while the hotpot cooks and once it is cooked by now.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/message_dialogs.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/core/model.h"
#include "model/pets/hotpot_info.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vavovi::Game::ConsumeState;

// The economy as the support module answers the gems question: the save's
// diamonds decide. What the stove does not reach is not asked of it.
class SaveEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  void TestGoldOrDiamond(std::int32_t, ResultCallback cb, bool) override { cb(ConsumeState::Enough); }
  void TestVitalityOrDiamond(std::int32_t, ResultCallback cb) override { cb(ConsumeState::Enough); }
  void TestRingOrDiamond(std::int32_t, ResultCallback cb, bool) override { cb(ConsumeState::Enough); }
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback cb, bool) override { cb(ConsumeState::Enough); }
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool,
                   ResultCallback cb) override {
    cb(ConsumeState::Enough);
  }
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t diamond) override {
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    return cache && cache->Data() && cache->Data()->Diamond >= diamond;
  }
  bool CanUseRing(std::int32_t) override { return true; }
};

class StoveSpeedUpScene : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {}
  void TearDown() override {
    Close();
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  void Open(const char* texts) {
    StartGlobals();
    Vavovi::Zozad::Get().DisableHotpotLostNotice.SetValue(true);
    ASSERT_NO_FATAL_FAILURE(PagesTesting::LoadBuiltinData(texts));
    // The login's shop rules: a diamond a minute of cooking left.
    auto shop = std::make_shared<Model::ShopConfig>();
    shop->DiamondTimeRate = 60;
    Model::ShopConfig::SetDefault(shop);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    // The stoves answer through their mediators, as the mapping module
    // makes them.
    ApplyHotpotRulesOnce();
    UseShippedPictures();
    ConnectClient();
    economy_ = Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(std::make_shared<SaveEconomy>());
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 1;
    save->Diamond = 100;
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(save);
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device_->UtcNow()));
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    home_ = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
    ASSERT_NE(home_, nullptr);
    // The page at its top rest: the stoves in view.
    for (auto* page : world_->FindAllOfType<ScreenDragPageComponent>(true))
      if (&page->GetSceneObject() == home_) page->ResetPosition();
    Frames(2);
  }
  void Close() {
    if (economy_) economy_->Dispose();
    economy_.reset();
    EndScene();
    Model::ShopConfig::SetDefault(nullptr);
    home_ = nullptr;
  }
  Engine::Vector2 ScreenOf(const Engine::SceneObject& o) const {
    auto* canvas = o.GetComponentInParent<Engine::Canvas>();
    return Engine::Canvas::WorldToScreenPoint(canvas ? canvas->GetCamera() : nullptr, o.GetTransform().Position());
  }
  void Tap(const Engine::SceneObject& o) {
    const Engine::Vector2 at = ScreenOf(o);
    auto& input = world_->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    input.ReleasePointer(at);
    Frames(3);
  }
  // The open question, or null.
  Vavovi::YesNoDialog* Question() const {
    auto* ask = world_->FindFirstOfType<Vavovi::YesNoDialog>(true);
    return ask && ask->GetSceneObject().ActiveInHierarchy() ? ask : nullptr;
  }

  std::shared_ptr<Vessa::IDisposable> economy_;
  Engine::SceneObject* home_ = nullptr;
};

// On every hotpot of the pack, in each language: while it cooks the gems
// button asks with the price (above 0, the diamonds it takes) and a No
// leaves the stove as it was; once it is cooked by now the same tap asks
// nothing ("Spend 0 gems to finish cooking now?" was asked) and collects
// it without paying.
TEST_F(StoveSpeedUpScene, TheGemsButtonAsksAPriceWhileCookingAndCollectsACookedHotpot) {
  for (const char* texts : {"en_us.json", "zh_cn.json", "zh_tw.json"}) {
    SCOPED_TRACE(texts);
    ASSERT_NO_FATAL_FAILURE(Open(texts));
    std::vector<std::string> keys;
    for (const auto& key : Vessa::DataStorage::GetKeys<Model::HotpotInfo>()) keys.push_back(key);
    ASSERT_FALSE(keys.empty());
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      for (const bool cookedByNow : {false, true}) {
        SCOPED_TRACE(cookedByNow ? "cooked by now" : "cooking");
        // A fresh screen each time: no answer of the last request is due.
        Close();
        ASSERT_NO_FATAL_FAILURE(Open(texts));
        auto* stoves = home_->Find("StoveSlots")->GetComponent<Gui_Group_CookingSlotBehavior>();
        ASSERT_NE(stoves, nullptr);
        const auto now = Vavovi::VavoviClientGlobal::DataCache()->ServerTime()->RemoteNow();
        auto stove = std::make_shared<Model::CookingSlotItem>();
        stove->State = Model::CookingSlotStates::HasHotPot;
        stove->Hotpot = key;
        // 150 s at a diamond a minute: 3 diamonds.
        stove->FinishTime = now + Vessa::TimeSpan::FromSeconds(150);
        stoves->PerformDisplay({stove});
        Frames(2);
        auto* slot = stoves->GetSlotBehaviorAt(0);
        ASSERT_TRUE(slot && slot->HotpotItem());
        auto* tile = slot->HotpotItem();
        Tap(tile->GetSceneObject());
        const Engine::SceneObject* taker = world_->GetInput().RaycastTop(ScreenOf(tile->GetSceneObject()));
        ASSERT_TRUE(tile->IsMenuShowing()) << "a tap on the pot opens its menu; it reached "
                                           << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
        auto* gems = tile->DiamondOpenBtn.Get();
        ASSERT_NE(gems, nullptr);
        ASSERT_TRUE(gems->GetSceneObject().ActiveInHierarchy());
        // The menu stayed open past the finish.
        if (cookedByNow) device_->AdvanceUtc(Vessa::TimeSpan::FromSeconds(151));
        const int before = PagesTesting::SentCount(*client_, "GetCookingReward");
        Tap(gems->GetSceneObject());
        auto* ask = Question();
        if (!cookedByNow) {
          ASSERT_NE(ask, nullptr) << "a price is asked";
          const std::string message = ask->MessageText.Get()->GetText();
          // The price stands in its colour: 3, never 0.
          EXPECT_NE(message.find(">3<"), std::string::npos) << message;
          EXPECT_SEEN(*world_, &ask->MessageText.Get()->GetSceneObject());
          EXPECT_EQ(PagesTesting::SentCount(*client_, "GetCookingReward"), before) << "nothing before the answer";
          Tap(ask->NoButton.Get()->GetSceneObject());
          Frames(20);
          EXPECT_EQ(Question(), nullptr);
          EXPECT_EQ(PagesTesting::SentCount(*client_, "GetCookingReward"), before) << "a No sends nothing";
        } else {
          EXPECT_EQ(ask, nullptr) << "nothing to pay, nothing asked: "
                                  << (ask ? ask->MessageText.Get()->GetText() : std::string());
          EXPECT_EQ(PagesTesting::SentCount(*client_, "GetCookingReward"), before + 1) << "collected";
          if (ask) {
            Tap(ask->NoButton.Get()->GetSceneObject());
            Frames(20);
          }
        }
      }
    }
    Close();
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
