/*
 * Drives the GUI subsystem from outside, through the process-wide signals and values of Zozad, and
 * checks what comes back. The suite starts one module; before each test the fixture subscribes
 * listeners that write what they hear into events and log as plain strings, so a test can compare
 * content and order in one step. Screens are replaced by small recording fakes put into the global
 * mapper. Zozad, the mapper and the default configs outlive a test, so whatever a test provides or
 * sets there has to be withdrawn before the next one.
 */
#include "client/entry/gui_sub_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/main_screen_seams.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/errors.h"
#include "framework/foundation/function_context.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "framework/foundation/device.h"
#include "framework/foundation/environment.h"

namespace Vavovi {
namespace {

using Functions::PageId;

// Counts display requests and ignores the game data passed along, so a test can tell that the view
// was reached and how often.
class FakeMainScreen final : public Vessa::RootObject, public IMainScreenView {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.FakeMainScreen"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void PerformDisplay(const std::shared_ptr<Model::GameData>&) override { ++displays; }
  PageId CurrentPage() const override { return PageId::Home; }
  int displays = 0;
};

// Keeps the very pointers it was handed, which lets a test compare identity and not just content.
class SettingsWindow final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::SettingVo> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.SettingsWindow"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::SettingVo>& vo) override { shown.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::SettingVo>> shown;
};

// One recorded scroll request. The defaulted comparison is exact on the floats, so expected values
// must be written as the same float literals the subsystem uses; of the callback, just its
// presence is compared.
struct Scroll {
  float y, duration, delay;
  bool withCallback;
  bool operator==(const Scroll&) const = default;
};

class FakeDrag final : public Vessa::RootObject, public IScreenDrag {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Testing.FakeDrag"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Notes whether a callback came along but does not run it, so nothing that waits for the end of
  // a scroll shows up in the log.
  void MovePageVertTo(float y, float duration, float delay, Vessa::Callback<void()> callBack) override {
    scrolls.push_back({y, duration, delay, static_cast<bool>(callBack)});
  }
  void MovePageVertSpeed(float) override {}
  std::vector<Scroll> scrolls;
};

class GuiTest : public ::testing::Test {
protected:
  // One wired module for the suite, as the process has one.
  static void SetUpTestSuite() {
    auto m = Vessa::Rez::RezModule::Create<GuiSubSystem>();
    m->StartHandlers();
  }

  void SetUp() override {
    auto& z = Zozad::Get();
    // Writes an event as "key|value". A missing key or string becomes empty text, so an event
    // without a value ends in the bar.
    subs.push_back(z.DoControllerAction.AddActionListener([this](const std::shared_ptr<Vessa::FunctionContext>& c) {
      events.push_back(c->EventKey().value_or("") + "|" + c->Value().Get<Vessa::NullableString>().value_or(""));
    }));
    // With doorsMove set the door finishes at once, inside the call; cleared, it drops the
    // callback, like a door that ignores the request.
    subs.push_back(z.OpenDoor.AddActionListener([this](const Vessa::Callback<void()>& done) {
      log.push_back("open");
      if (doorsMove) done();
    }));
    subs.push_back(z.CloseDoor.AddActionListener([this](const Vessa::Callback<void()>& done) {
      log.push_back("close");
      if (doorsMove) done();
    }));
    subs.push_back(z.LoadScene.AddActionListener(
        [this](const Vessa::NullableString& scene) { log.push_back("load " + scene.value_or("")); }));
    subs.push_back(z.PlayClick.AddActionListener([this] { log.push_back("click"); }));
    subs.push_back(z.GuiScaleUpHotpot.AddActionListener([this] { log.push_back("scale-up"); }));
  }
  void TearDown() override {
    // The listeners capture this fixture while Zozad lives on, so one left behind would write into
    // a destroyed object during the next test.
    for (auto& s : subs) s->Dispose();
    auto& z = Zozad::Get();
    // Back to the pair for which input is enabled, whatever the test left.
    z.GuiInputEnabledCustom.SetValue(true);
    z.IsGameSignalWeak.SetValue(false);
  }

  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> events, log;
  bool doorsMove = true;
};

// Input is enabled just when the custom switch is on and the signal is not weak. The rows run in
// sequence on the same state, and the last repeats the first to show that input comes back after
// having been off.
TEST_F(GuiTest, InputFollowsTheCustomSwitchAndTheSignal) {
  auto& z = Zozad::Get();
  struct Case {
    bool custom, weak, enabled;
  };
  const Case cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false},
                        {true, false, true}};
  for (const auto& c : cases) {
    z.GuiInputEnabledCustom.SetValue(c.custom);
    z.IsGameSignalWeak.SetValue(c.weak);
    EXPECT_EQ(z.GuiInputEnabled.Value(), c.enabled) << c.custom << c.weak;
  }
}

TEST_F(GuiTest, AnIdentifiedButtonClickBecomesAControllerEvent) {
  // The id gets the prefix "RezId." on its way into the event. The empty id yields no event, hence
  // a single expected entry for two calls.
  GuiSubSystem::RezComponent_ButtonClick("Shop.Buy");
  GuiSubSystem::RezComponent_ButtonClick("");
  EXPECT_EQ(events, std::vector<std::string>{"Vavovi.Functions.ButtonClick|RezId.Shop.Buy"});
  // Each of the two button kinds leads to one PlayClick. As the log holds exactly two entries, the
  // component clicks above made no sound of their own.
  Zozad::Get().NormalButton_Click.Invoke({});
  Zozad::Get().CloseButton_Click.Invoke({});
  EXPECT_EQ(log, (std::vector<std::string>{"click", "click"}));
}

TEST_F(GuiTest, OpenSettingHandsTheSharedEmptyRecordToTheMapper) {
  auto window = std::make_shared<SettingsWindow>();
  auto provided = Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::SettingVo>(window);
  Zozad::Get().GuiOpenSetting.Invoke();
  // Shared pointers compare by address, so this passes only if the window received the same object
  // that Empty() returns, once.
  EXPECT_EQ(window->shown, std::vector<std::shared_ptr<ClientModel::SettingVo>>{ClientModel::SettingVo::Empty()});
  provided->Dispose();
}

TEST_F(GuiTest, EnteringTheMainScreenNeedsItsView) {
  // Without a view in the mapper the request ends early: no event is sent and the door is not
  // asked to open.
  Zozad::Get().OpenDoorEnterMainUI.Invoke();
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(log.empty());

  auto view = std::make_shared<FakeMainScreen>();
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<IMainScreenView>(view);
  Zozad::Get().PerformGuiDisplay.Invoke();
  EXPECT_EQ(view->displays, 1);
  // The start-up test of this program installs the engine device for good
  // (and no test device may follow it); only the default device runs the
  // queued entry here, at once.
  const Vessa::Device& current = Vessa::Environment::CurrentDevice();
  // typeid on the reference gives the dynamic type, so a device derived from the default one skips
  // this part too.
  if (typeid(current) == typeid(Vessa::DefaultDevice)) {
    Zozad::Get().OpenDoorEnterMainUI.Invoke();
    // Both events carry no value, and Started must come before Entered.
    EXPECT_EQ(events, (std::vector<std::string>{"Vavovi.Functions.MainUIStarted|", "Vavovi.Functions.MainUIEntered|"}));
    EXPECT_EQ(log, std::vector<std::string>{"open"});
  }
  provided->Dispose();
}

TEST_F(GuiTest, LeavingForTheMainSceneEmptiesTheLevelFirst) {
  auto& z = Zozad::Get();
  Engine::World world;
  // The ignoring door goes first, then the moving one; level, target page and log are set afresh
  // so that no round sees the results of the one before.
  for (bool moves : {false, true}) {
    doorsMove = moves;
    log.clear();
    z.LevelController.SetValue(std::string("Level_1"));
    z.OpenDoorTargetPage.SetValue(PageId::Home);
    bool tweenRan = false;
    world.Tweens().DelayedCall(1, [&] { tweenRan = true; });
    z.CloseDoorToMainScene.Invoke(PageId::Shop);
    // Checked before any step of the world: the level is cleared within the call itself and does
    // not wait for the door.
    EXPECT_FALSE(z.LevelController.Value().has_value()) << "even when the doors ignore it";
    // The steps give a surviving delayed call time to run; without them tweenRan could be false
    // merely because its delay had not passed.
    for (int i = 0; i < 90; ++i) world.Step();
    if (moves) {
      EXPECT_EQ(log, (std::vector<std::string>{"close", "load MainUI"}));
      EXPECT_EQ(z.OpenDoorTargetPage.Value(), PageId::Shop);
      EXPECT_FALSE(tweenRan) << "every tween is killed, not completed";
    } else {
      EXPECT_EQ(log, std::vector<std::string>{"close"});
      // The target page is written when the door has closed, so here it keeps Home.
      EXPECT_EQ(z.OpenDoorTargetPage.Value(), PageId::Home);
      // The delayed call refers to this round's tweenRan, so it must be gone before the variable
      // is.
      world.Tweens().KillAll();
    }
  }
  log.clear();
  // doorsMove is still true from the last round, so the load follows the close at once.
  z.CloseDoorToGameScene.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"close", "load Vavovi"}));
}

TEST_F(GuiTest, TheScrollTable) {
  auto& z = Zozad::Get();
  // Without the page swiper nothing scrolls and nothing follows.
  z.GuiTweenToHotpot.Invoke();
  EXPECT_TRUE(log.empty());

  auto drag = std::make_shared<FakeDrag>();
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<IScreenDrag>(drag);
  z.GuiTweenToSeasonActivity.Invoke();
  z.GuiTweenToHotpot.Invoke();
  z.GuiTweenToHotpotSlow.Invoke();
  // No player data: the conditional scroll stays.
  z.GuiCheckTweenToHotpot.Invoke();
  // Each entry reads target, duration, delay, callback. The slow variant goes to the same 250 as
  // the quick one, but takes 0.6 after a delay of 0.4. Three entries for four calls show that the
  // conditional one added none.
  EXPECT_EQ(drag->scrolls, (std::vector<Scroll>{{780, 0.8f, 0, false}, {250, 0.3f, 0, true}, {250, 0.6f, 0.4f, true}}));
  provided->Dispose();
}

TEST_F(GuiTest, ShopNavigationPicksItsPositionByAdsAndPurchases) {
  auto shop = std::make_shared<Model::ShopConfig>();
  // The values are chosen to be told apart: the last digit gives the shop (0 diamond, 1 gold), the
  // tens digit the variant (1 plain, 2 no ads, 3 ads only).
  shop->DiamondScrollPosition = 10;
  shop->DiamondScrollPosition_NoAd = 20;
  shop->DiamondScrollPosition_AdOnly = 30;
  shop->GoldScrollPosition = 11;
  shop->GoldScrollPosition_NoAd = 21;
  shop->GoldScrollPosition_AdOnly = 31;
  Model::ShopConfig::SetDefault(shop);
  auto drag = std::make_shared<FakeDrag>();
  auto provided = Vessa::Rez::RezMapper::Global()->Provide<IScreenDrag>(drag);
  std::vector<std::int32_t> pages;
  subs.push_back(Zozad::Get().GuiTweenToPage.AddActionListener([&](const std::int32_t& p) { pages.push_back(p); }));
  subs.push_back(Zozad::Get().GuiBackHomePage.AddActionListener([this] { log.push_back("home"); }));

  struct Case {
    bool ads, shopCurrency, purchase, diamond;
    float expected;  // < 0: nothing at all
  };
  // With purchases enabled, the ads platform decides between plain and NoAd. With purchases
  // disabled, AdsShopCurrency selects AdOnly even when the platform is None, as in the fourth row;
  // with both off the navigation does nothing.
  const Case cases[] = {
      {true, false, true, true, 10},   {false, false, true, true, 20},  {true, true, false, true, 30},
      {false, true, false, true, 30},  {true, false, true, false, 11},  {false, false, true, false, 21},
      {true, true, false, false, 31},  {true, false, false, true, -1},
  };
  for (const auto& c : cases) {
    auto social = std::make_shared<Model::SocialConfig>();
    social->Platform = c.ads ? Model::AdsPlatforms::IronSource : Model::AdsPlatforms::None;
    social->AdsShopCurrency = c.shopCurrency;
    social->InAppPurchaseEnabled = c.purchase;
    Model::SocialConfig::SetDefault(social);
    drag->scrolls.clear();
    pages.clear();
    log.clear();
    if (c.diamond) Zozad::Get().GuiNavigateToDiamondShop.Invoke();
    else Zozad::Get().GuiNavigateToGoldShop.Invoke();
    if (c.expected < 0) {
      EXPECT_TRUE(drag->scrolls.empty() && pages.empty() && log.empty());
    } else {
      // A successful navigation has three parts: back home, to page 3, then a delayed scroll
      // without a callback.
      EXPECT_EQ(log, std::vector<std::string>{"home"});
      EXPECT_EQ(pages, std::vector<std::int32_t>{3});
      EXPECT_EQ(drag->scrolls, (std::vector<Scroll>{{c.expected, 0.6f, 0.4f, false}})) << c.expected;
    }
  }
  // Without the page swiper the page still changes.
  provided->Dispose();
  auto social = std::make_shared<Model::SocialConfig>();
  social->InAppPurchaseEnabled = true;
  Model::SocialConfig::SetDefault(social);
  pages.clear();
  Zozad::Get().GuiNavigateToGoldShop.Invoke();
  EXPECT_EQ(pages, std::vector<std::int32_t>{3});
  // The defaults are shared by the whole process, so they are cleared for later tests.
  Model::SocialConfig::SetDefault(nullptr);
  Model::ShopConfig::SetDefault(nullptr);
}

}  // namespace
}  // namespace Vavovi
