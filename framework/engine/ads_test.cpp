/*
 * Tests the ad flow through AdsManager, and also the empty share and the stored language. The
 * fixture clears the static registry around each of its tests and runs the application's update by
 * hand with Tick(), which lets queued answers out. Callbacks write to states_, reward events to
 * events_, and log_ is searched for the expected lines. The time-out test instead steps a world,
 * whose clock the time-out reads.
 */
#include "framework/engine/ads.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/engine/development_settings.h"
#include "framework/engine/engine_test_support.h"
#include "framework/engine/share.h"
#include "framework/engine/tessel_rez_application.h"
#include "platform/engine/application.h"
#include "platform/engine/preferences.h"
#include "platform/engine/world.h"

namespace Vessa::Ads {
namespace {

using Extensions::Tessel::DevelopmentSettings;
using Extensions::Tessel::EngineLogLevel;
using Extensions::Tessel::TesselRezApplication;

// The registry and the build switch are static and outlive a test, so the fixture has to put both
// back.
class AdsTest : public ::testing::Test {
protected:
  void SetUp() override {
    AdsManager::Reset();
    TesselRezApplication::Initialize();
  }
  void TearDown() override {
    // Also drops the listeners added by ListenToRewards(), which capture this fixture and must not
    // be raised once it is gone.
    AdsManager::Reset();
    DevelopmentSettings::IsDevelopmentBuild = false;
    TesselRezApplication::Quit();
  }
  // One call is one pass of the main-thread queue; an action queued during a pass waits for the
  // next one.
  static void Tick() { TesselRezApplication::UpdateAction().Invoke(); }
  Extensions::Tessel::Testing::LogRecorder log_;
  std::vector<AdState> states_;
  std::vector<std::string> events_;
  // Captures `this`, so the callback may only run while the fixture lives.
  ShowCallback Record() {
    return ShowCallback([this](AdState s) { states_.push_back(s); });
  }
  void ListenToRewards() {
    AdsManager::RewardAdsFinished().Add([this](const std::string& id, AdState) { events_.push_back(id); });
  }
};

// No chooser is set after Reset(), so the choice is None, under which nothing is registered.
TEST_F(AdsTest, WithoutAPlatformNothingIsShownAndNothingReportsSuccess) {
  ListenToRewards();
  AdsManager::ShowRewardAd("ViewAdSign", nullptr, Record());
  // The rewarded show queues its PlatformNotFound, so nothing may arrive before the Tick.
  EXPECT_TRUE(states_.empty());
  Tick();
  EXPECT_EQ(states_, std::vector<AdState>{AdState::PlatformNotFound});
  // Regression: an interstitial that was never shown used to report AdComplete.
  AdsManager::ShowInterstitial("ViewAdInterstitial", nullptr, Record());
  // No Tick in between: the interstitial answers inside the call.
  EXPECT_EQ(states_.back(), AdState::PlatformNotFound);
  // PlatformNotFound goes straight to the caller and bypasses Finish(), the only place that raises
  // the events.
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "Ads platform None Not found."));
  bool loaded = false;
  AdsManager::LoadRewardAd("ViewAdSign", LoadCallback([&] { loaded = true; }));
  EXPECT_TRUE(loaded);
}

TEST_F(AdsTest, ASecondRegistrationKeepsTheFirst) {
  AdsManager::RegisterAdsPlatform(AdsPlatforms::IronSource, EmptyAdsPlatform::Empty());
  // A different instance of the same class, so the refusal has to come from the key and not from
  // comparing pointers.
  AdsManager::RegisterAdsPlatform(AdsPlatforms::IronSource, std::make_shared<EmptyAdsPlatform>());
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "Ads platform already registered : IronSource."));
  EXPECT_TRUE(log_.Has(EngineLogLevel::Log, "Register ads platform : IronSource type=EmptyAdsPlatform"));
  // The null check comes before the registry is looked at, so even a free value throws.
  EXPECT_THROW(AdsManager::RegisterAdsPlatform(AdsPlatforms::Custom, nullptr), ArgumentNullException);
}

TEST_F(AdsTest, EmptyPlatformGrantsRewardsOnlyInDevelopmentBuilds) {
  AdsManager::RegisterAdsPlatform(AdsPlatforms::DudodShanJia, EmptyAdsPlatform::Empty());
  // Ignores the language, so the result does not depend on the device the test runs on.
  AdsManager::SetPlatformChooser([](LanguageCodes) { return AdsPlatforms::DudodShanJia; });
  ListenToRewards();
  for (bool development : {true, false}) {
    // The platform reads the switch when its show runs, which is in the first Tick below, so it
    // must hold its value until then.
    DevelopmentSettings::IsDevelopmentBuild = development;
    states_.clear();
    events_.clear();
    AdsManager::ShowRewardAd("ViewAdRespawn", nullptr, Record());
    Tick();  // the load answers, and queues the show's answer
    EXPECT_TRUE(states_.empty());
    Tick();
    EXPECT_EQ(states_, std::vector<AdState>{development ? AdState::AdComplete : AdState::AdNotLoaded});
    EXPECT_EQ(events_, std::vector<std::string>{"ViewAdRespawn"});
  }
  EXPECT_TRUE(log_.Has(EngineLogLevel::Log, "Showing en_us DudodShanJia reward Ads... (EmptyAdsPlatform)"));
}

TEST_F(AdsTest, AThrowingListenerIsLoggedAndTheCallerStillHears) {
  DevelopmentSettings::IsDevelopmentBuild = true;
  AdsManager::RegisterAdsPlatform(AdsPlatforms::DudodShanJia, EmptyAdsPlatform::Empty());
  AdsManager::SetPlatformChooser([](LanguageCodes) { return AdsPlatforms::DudodShanJia; });
  // Throws inside the raise, before the caller's callback has run; Record() must still receive
  // AdComplete.
  AdsManager::RewardAdsFinished().Add([](const std::string&, AdState) { throw InvalidOperationException("listener"); });
  AdsManager::ShowRewardAd("ViewAdSign", nullptr, Record());
  Tick();
  Tick();
  EXPECT_EQ(states_, std::vector<AdState>{AdState::AdComplete});
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "listener"));
}

// A network whose loads are held until the test answers them (or never).
class HeldLoadPlatform final : public IAdsPlatform {
public:
  // Kept in request order: Loads[0], Loads[1] and Loads[2] belong to the first, second and third
  // show of the test below.
  void LoadRewardAd(const std::string&, LoadCallback callback) override { Loads.push_back(std::move(callback)); }
  void ShowRewardAd(const std::string& adId, const AdProperties&, ShowCallback callback) override {
    Shown.push_back(adId);
    // Answers inside the call, so a show is complete as soon as its held load has been called.
    callback(AdState::AdComplete);
  }
  void LoadInterstitial(const std::string&, LoadCallback callback) override { callback(); }
  void ShowInterstitial(const std::string&, const AdProperties&, ShowCallback callback) override {
    callback(AdState::AdComplete);
  }
  std::string_view ClassName() const override { return "HeldLoadPlatform"; }
  std::vector<LoadCallback> Loads;
  std::vector<std::string> Shown;
};

// Regression: a rewarded show whose load never called back never answered.
TEST_F(AdsTest, ARewardedShowWhoseLoadNeverAnswersIsNotAvailableAfterTheTimeOut) {
  // The device clock is the world's: the test steps it.
  Engine::World world;
  // SetUp ran before this world existed, so the singleton is dropped and asked for again with the
  // world in place. From here world.Step drives the update that checks the time-out, and Tick() is
  // not needed.
  Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  ASSERT_NE(Extensions::Tessel::TesselRezSingleton::Instance(), nullptr);
  auto platform = std::make_shared<HeldLoadPlatform>();
  AdsManager::RegisterAdsPlatform(AdsPlatforms::IronSource, platform);
  AdsManager::SetPlatformChooser([](LanguageCodes) { return AdsPlatforms::IronSource; });
  ListenToRewards();
  auto run = [&](double seconds) {
    // A step of 0.25 is exact in binary, so the sums do not drift: run(4.5) is exactly 18 steps.
    for (double t = 0; t < seconds; t += 0.25) world.Step(0.25);
  };
  EXPECT_EQ(AdsManager::RewardLoadTimeout(), AdsManager::DefaultRewardLoadTimeout);
  AdsManager::SetRewardLoadTimeout(5.0f);

  AdsManager::ShowRewardAd("ViewAdSign", nullptr, Record());
  // 4.5 seconds is below the limit of 5; the next run goes on to 5.5 and so passes it.
  run(4.5);
  EXPECT_TRUE(states_.empty());
  run(1.0);
  EXPECT_EQ(states_, std::vector<AdState>{AdState::AdNotLoaded});
  EXPECT_EQ(events_, std::vector<std::string>{"ViewAdSign"});
  EXPECT_TRUE(log_.Has(EngineLogLevel::Warning, "Reward ad ViewAdSign did not load in time; it is not available."));
  // The load answering late shows nothing and answers nothing again.
  ASSERT_EQ(platform->Loads.size(), 1u);
  // The time-out has already settled this request, so the callback returns before it reaches the
  // platform's show.
  platform->Loads[0]();
  run(10.0);
  EXPECT_TRUE(platform->Shown.empty());
  EXPECT_EQ(states_.size(), 1u);

  // A load that answers in time is shown, and the time-out stays silent.
  AdsManager::ShowRewardAd("ViewAdRespawn", nullptr, Record());
  // 2 seconds is within the limit, so the load wins. The 10 seconds run after it go past the limit
  // and would expose a second answer.
  run(2.0);
  platform->Loads[1]();
  run(10.0);
  EXPECT_EQ(platform->Shown, std::vector<std::string>{"ViewAdRespawn"});
  EXPECT_EQ(states_, (std::vector<AdState>{AdState::AdNotLoaded, AdState::AdComplete}));

  // Without a time-out the show waits for its load.
  AdsManager::SetRewardLoadTimeout(0);
  // With a limit of 0 no update listener is added at all, so 60 seconds bring no third state until
  // the load is answered.
  AdsManager::ShowRewardAd("ViewAdWait", nullptr, Record());
  run(60.0);
  EXPECT_EQ(states_.size(), 2u);
  platform->Loads[2]();
  EXPECT_EQ(states_.back(), AdState::AdComplete);
  Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
}

TEST_F(AdsTest, EmptyShareReportsOnlyWhenThereIsACallback) {
  auto content = std::make_shared<Social::SimpleImageShareContent>();
  Social::EmptyShare::Empty()->Share(content);
  Social::EmptyShare::Empty()->Share(nullptr);
  // Neither a content without a callback nor a null content may leave an action in the queue.
  EXPECT_EQ(TesselRezApplication::Instance()->QueuedCount(), 0u);
  bool shared = false;
  // Set on the content after the earlier shares; the local it captures must live until the Tick
  // that delivers the answer.
  content->CallBack = [&](bool ok) { shared = ok; };
  Social::EmptyShare::Empty()->ShowShareMenu(content);
  Tick();
  EXPECT_TRUE(shared);
  Social::EmptyShare::Empty()->Invite("ABC");
  EXPECT_TRUE(log_.Has(EngineLogLevel::Log, "Invite code = ABC"));
}

TEST(LocalizationManager, DerivesStoresAndKeepsTheLanguage) {
  using Extensions::Tessel::LocalizationManager;
  struct Case {
    const char* System;
    const char* Code;
  };
  // Plain "Chinese" counts as simplified, and Japanese stands for the languages that fall back to
  // en_us.
  const Case cases[] = {{"ChineseTraditional", "zh_tw"}, {"ChineseSimplified", "zh_cn"}, {"Chinese", "zh_cn"},
                        {"Japanese", "en_us"}, {"English", "en_us"}};
  // The process id keeps test processes running at the same time from sharing one file.
  const auto file = std::filesystem::temp_directory_path() / ("dudod_lang_" + std::to_string(::getpid()) + ".prefs");
  for (const auto& c : cases) {
    Engine::World world;
    world.Application().Device.SystemLanguage = c.System;
    Engine::Preferences prefs(file);
    // The cases share the file, and a language stored by the case before would win over this
    // case's device language.
    prefs.DeleteAll();
    LocalizationManager::SetPreferences(&prefs);
    EXPECT_EQ(LocalizationManager::Language(), c.Code) << c.System;
    EXPECT_EQ(prefs.GetString("Language"), c.Code);
    world.Application().Device.SystemLanguage = "English";
    EXPECT_EQ(LocalizationManager::Language(), c.Code) << "the stored choice wins";
    LocalizationManager::Language("jp");
    EXPECT_EQ(LocalizationManager::Language(), "jp");
    LocalizationManager::Language("");
    EXPECT_EQ(LocalizationManager::Language(), "en_us");
    // `prefs` ends with this pass of the loop, so the manager must let go of the pointer first.
    LocalizationManager::SetPreferences(nullptr);
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace Vessa::Ads
