// The ad platform over the ad network's stand-in: registration, the
// placement lookup, rewarded playback outcomes, interstitials, a show whose
// load fails or never answers, and callbacks after the component is gone.
#include "client/entry/glue/dudod_shan_jia_ad.h"

#include <optional>
#include <string>
#include <vector>

#include "client/entry/glue/glue_fixture_test.h"
#include "model/config/ads_config.h"
#include "platform/sdk/ad_network.h"

namespace Vavovi {
namespace {

using Sdk::Ads::ExpressEvent;
using Sdk::Ads::RewardEvent;
using Vessa::AdState;
using Vessa::AdsPlatforms;
using Vessa::Ads::AdsManager;

// Installs process-wide state (default configurations, the current network, the platform chooser)
// and gathers statistics and ad outcomes in one vector, heard. A single comparison with heard
// therefore checks what was reported, in which order, and that nothing else was.
class AdGlue : public Testing::GlueWorld {
protected:
  void SetUp() override {
    GlueWorld::SetUp();
    auto units = std::make_shared<Model::TouTiaoConfig>();
    units->RespawnCodeId = "respawn-id";
    units->RespawnName = "respawn";
    units->InterstitialCodeId = "inter-id";
    units->InterstitialName = "inter";
    Model::TouTiaoConfig::SetDefault(units);
    Model::AdsConfig::SetDefault(std::make_shared<Model::AdsConfig>());
    network = Sdk::Ads::AdNetwork::Create();
    Sdk::Ads::AdNetwork::Current() = network;
    AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return AdsPlatforms::DudodShanJia; });
    // The listener captures this, so its handle is kept in stats and disposed in TearDown; left
    // attached, a later AddStat would write into a fixture that no longer exists.
    stats = Zozad::Get().AddStat.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&, const ObjectMap&)>(
        [this](const Vessa::NullableString& id, const ObjectMap& map) {
          const Vessa::Boxed* from = map.Find("from");
          // The suffix appears when the map holds a string under "from": id ViewAdRespawn with
          // Props() gives "stat:ViewAdRespawn:respawn-page", and without that entry just
          // "stat:ViewAdRespawn".
          heard.push_back("stat:" + id.value_or("") + (from && from->TryGet<std::string>() ? ":" + *from->TryGet<std::string>() : ""));
        }));
  }
  void TearDown() override {
    if (stats) stats->Dispose();  // unset when the set-up threw
    GlueWorld::TearDown();
    Model::TouTiaoConfig::SetDefault(nullptr);
    Model::AdsConfig::SetDefault(nullptr);
    // A fresh network replaces this test's one, so its scripts, queued failures and request list
    // do not reach the next user of Current().
    Sdk::Ads::AdNetwork::Current() = Sdk::Ads::AdNetwork::Create();
  }
  DudodShanJiaAd* Start() {
    auto* ad = world->CreateObject("Ads")->AddComponent<DudodShanJiaAd>();
    Steps(1);
    return ad;
  }
  // The login is raised after the start step, because the component registers its platform at that
  // event and not when it starts.
  DudodShanJiaAd* Registered() {
    auto* ad = Start();
    Zozad::Get().GameLoggedIn.Invoke();
    return ad;
  }
  // Writes the number of the state. In the tests below 1 is a finished show, 2 an ad that was not
  // loaded and 3 a failed playback or rendering. The callback captures this, so it must not run
  // after the fixture is gone.
  Vessa::Ads::ShowCallback Note() {
    return Vessa::Ads::ShowCallback([this](AdState s) { heard.push_back("state:" + std::to_string(static_cast<int>(s))); });
  }
  // "from" is boxed as a std::string because the statistics listener in SetUp asks for exactly
  // that type.
  static Vessa::Ads::AdProperties Props() {
    return std::make_shared<const std::map<std::string, Vessa::Boxed>>(
        std::map<std::string, Vessa::Boxed>{{"from", Vessa::Boxed(std::string("respawn-page"))}});
  }

  std::shared_ptr<Sdk::Ads::AdNetwork> network;
  std::shared_ptr<Vessa::IDisposable> stats;
  std::vector<std::string> heard;
};

// The three cases are a plain publishing build, a development build, and a publishing build where
// a debug component has claimed DudodShanJia first. In the last one the component still counts as
// registered and provides its platform to the mapper, but the manager keeps the earlier entry, so
// Want is false.
TEST_F(AdGlue, RegistersOnceAtTheFirstLoginOfAPublishingBuildOnly) {
  const struct {
    bool Development;
    bool DebugFirst;
    bool Want;
  } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
  for (const auto& c : cases) {
    // Drops the platforms of the previous case; without it the development case would still find
    // DudodShanJia registered.
    AdsManager::Reset();
    Develop(c.Development);
    logs.clear();
    if (c.DebugFirst) {
      auto* debug = world->CreateObject("Debug")->AddComponent<DudodDebugAd>();
      debug->DudodShanJia = true;
      debug->Custom = true;
    }
    auto* ad = Start();
    // With the debug component present the platform may already be listed before a login, so the
    // check can only fail in the other two cases.
    EXPECT_FALSE(AdsManager::ContainsAdsPlatform(AdsPlatforms::DudodShanJia) && !c.DebugFirst) << "not before a login";
    Zozad::Get().GameLoggedIn.Invoke();
    // The second login shows that registering happens once: in the debug case a repeated attempt
    // would raise the "already registered" count from 1 to 2.
    Zozad::Get().GameLoggedIn.Invoke();
    EXPECT_EQ(ad->Registered(), !c.Development) << c.Development;
    EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<Vessa::Ads::IAdsPlatform>() == ad->Platform(), !c.Development);
    EXPECT_EQ(Logged("Register ads platform : DudodShanJia type=DudodShanJiaAd"), c.Want) << c.Development;
    EXPECT_EQ(Count("Ads platform already registered : DudodShanJia."), c.DebugFirst ? 1 : 0)
        << "the empty platform keeps the value; a second login asks nothing";
    if (c.DebugFirst) {
      EXPECT_TRUE(AdsManager::ContainsAdsPlatform(AdsPlatforms::Custom));
    }
    // The component has to go before the next case starts its own, since a new one beside a living
    // one is removed.
    world->Destroy(&ad->GetSceneObject());
    Steps(1);
  }
}

// The first scene comes back at every new login with its ad component: the
// one kept from the first load stays the platform and the copy goes.
TEST_F(AdGlue, AnAdComponentBesideALiveOneGoesAndTheFirstStaysThePlatform) {
  auto* first = Registered();
  // The returned pointer is dropped on purpose: this second component is expected to be destroyed,
  // and the extra step gives that time to happen.
  Start();
  Steps(1);
  EXPECT_EQ(world->FindAllOfType<DudodShanJiaAd>(true), std::vector<DudodShanJiaAd*>{first});
  logs.clear();
  Zozad::Get().GameLoggedIn.Invoke();
  // A copy still listening to the login would try to register and write this line.
  EXPECT_EQ(Count("Ads platform already registered : DudodShanJia."), 0) << "the copy asked nothing";
  EXPECT_EQ(Vessa::Rez::RezMapper::Global()->Get<Vessa::Ads::IAdsPlatform>(), first->Platform());
}

// A video closed before it completes reports neither a state nor a statistic, and a playback error
// reports its state without a statistic. Only the completed and verified video yields both, the
// state first.
TEST_F(AdGlue, RewardedPlaybackReportsByHowTheVideoEnded) {
  const struct {
    std::vector<RewardEvent> Script;
    std::vector<std::string> Want;
  } cases[] = {
      {{RewardEvent::Show, RewardEvent::VideoComplete, RewardEvent::RewardVerify, RewardEvent::Close},
       {"state:1", "stat:ViewAdRespawn:respawn-page"}},
      {{RewardEvent::Show, RewardEvent::Close}, {}},
      {{RewardEvent::Show, RewardEvent::VideoError}, {"state:3"}},
      // An ended video's later events change nothing: one outcome per video.
      {{RewardEvent::Show, RewardEvent::VideoError, RewardEvent::VideoComplete, RewardEvent::Close}, {"state:3"}},
  };
  auto* ad = Registered();
  for (const auto& c : cases) {
    heard.clear();
    network->RewardScript = c.Script;
    // Goes through the manager, so the chooser set in SetUp has to pick DudodShanJia for the
    // component to be reached at all.
    AdsManager::ShowRewardAd("ViewAdRespawn", Props(), Note());
    Steps(12);
    EXPECT_EQ(heard, c.Want) << c.Script.size();
    // Since nothing is left behind, the next case loads a new video and plays its own script.
    EXPECT_FALSE(ad->HasRewardAd("respawn-id")) << "every ending removes the video";
  }
  EXPECT_TRUE(Logged("激励广告已经加载:respawn-id")) << "the manager loads first; the show finds it loaded";
}

TEST_F(AdGlue, TheRewardedSlotCarriesThePlacementsParameters) {
  Zozad::Get().UserId.SetValue(std::string("user-7"));
  auto* ad = Registered();
  ad->LoadRewardAd("ViewAdRespawn", {});
  ASSERT_EQ(network->Requests().size(), 1u);
  // The checks on slot all come before the interstitial is loaded: that load adds to the request
  // list and could move the element this reference points to.
  const auto& slot = network->Requests()[0];
  EXPECT_EQ(slot.CodeId, "respawn-id");
  EXPECT_TRUE(slot.SupportDeepLink);
  EXPECT_EQ(slot.ImageAcceptedWidth, 1080);
  EXPECT_EQ(slot.ImageAcceptedHeight, 1920);
  EXPECT_EQ(slot.RewardName, "respawn");
  EXPECT_EQ(slot.RewardAmount, 1);
  EXPECT_EQ(slot.UserId, "user-7");
  EXPECT_EQ(slot.MediaExtra, "media_extra");
  EXPECT_EQ(slot.Orientation, Sdk::Ads::Orientation::Vertical);
  EXPECT_FALSE(slot.AdCount);
  ad->LoadInterstitial("ViewAdInterstitial", {});
  const auto& inter = network->Requests().back();
  EXPECT_EQ(inter.ExpressViewAcceptedWidth, 350.0f);
  EXPECT_EQ(inter.ExpressViewAcceptedHeight, 0.0f);
  EXPECT_EQ(inter.AdCount, 1);
  // Tests that no value was set, which is different from an empty name; the interstitial's slot
  // leaves the reward fields out altogether.
  EXPECT_FALSE(inter.RewardName);
  EXPECT_FALSE(inter.UserId);
}

TEST_F(AdGlue, AnUnknownPlacementLogsAndAShowOfItReportsNotLoadedLater) {
  auto* ad = Registered();
  bool loaded = false;
  ad->LoadRewardAd("ViewAdNoSuch", Vessa::Ads::LoadCallback([&] { loaded = true; }));
  ad->ShowRewardAd("ViewAdNoSuch", nullptr, Note());
  ad->ShowInterstitial("ViewAdNoSuch", nullptr, Note());
  EXPECT_TRUE(heard.empty()) << "queued, never inside the call";
  Steps(3);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2", "state:2"}));
  // One line for each of the three calls. The lookup fails before the network is asked, so no
  // request is made, and the load's callback stays silent while both shows are answered.
  EXPECT_EQ(Count("Unknown ad id : ViewAdNoSuch"), 3);
  EXPECT_TRUE(network->Requests().empty());
}

TEST_F(AdGlue, AShowWaitingOnAFailedOrSilentLoadHearsNotLoadedOnce) {
  ClientSettings s = CurrentClientSettings();
  // Changes one field of a copy of the current settings, so the others keep their values. It is
  // applied before the component is created.
  s.AdLoadTimeoutSeconds = 1;
  ApplyClientSettings(s);
  auto* ad = Registered();
  network->FailNextLoads.push_back("no fill");
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Note());
  Steps(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"}));
  EXPECT_EQ(Count("RewardVideoAdListener OnError: no fill"), 1);
  heard.clear();
  // A queued failure serves one load only, so it is queued again for the interstitial, and the
  // slow load further down does not fail.
  network->FailNextLoads.push_back("no fill");
  ad->ShowInterstitial("ViewAdInterstitial", nullptr, Note());
  Steps(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"}));
  EXPECT_EQ(Count("InterititialAdListener OnError: no fill"), 1);

  heard.clear();
  network->LoadFrames = 100;  // two seconds of frames: past the time-out
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Note());
  // At 50 frames a second 60 frames are 1.2 seconds: past the time-out of 1 second, but short of
  // the 100 frames the load needs.
  Steps(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"})) << "the time-out answers";
  // Brings the total to 120 frames, so the load arrives at about frame 100, when its show has
  // already been answered.
  Steps(60);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"})) << "the late load shows nothing";
  EXPECT_EQ(network->Shows(), 0);
  EXPECT_TRUE(ad->HasRewardAd("respawn-id")) << "it is kept for the next show";
}

TEST_F(AdGlue, AVideoGoneBeforeTheQueuedShowRunsReportsNotLoaded) {
  auto* ad = Registered();
  bool loaded = false;
  ad->LoadRewardAd("ViewAdRespawn", Vessa::Ads::LoadCallback([&] { loaded = true; }));
  Steps(3);
  ASSERT_TRUE(loaded);
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Note());  // already loaded: the show waits for the queue
  // No frame is stepped between the show and this removal, so the video is gone when the queued
  // show looks for it.
  ad->DisposeRewardAd("respawn-id");
  Steps(3);
  EXPECT_EQ(Count("请先加载广告"), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"}));
  EXPECT_EQ(network->Shows(), 0);
}

TEST_F(AdGlue, ASecondShowReplacesTheFirstsListener) {
  auto* ad = Registered();
  // Keeps the load pending while the second show is made, so both calls wait for the same
  // placement.
  network->LoadFrames = 2;
  bool first = false;
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Vessa::Ads::ShowCallback([&](AdState) { first = true; }));
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Note());
  Steps(15);
  EXPECT_FALSE(first) << "its caller never hears";
  ASSERT_FALSE(heard.empty());
  // Only the first outcome is compared, because this test sets no reward script and does not
  // depend on what may follow.
  EXPECT_EQ(heard.front(), "state:1");
}

TEST_F(AdGlue, InterstitialsCountWhenShownAndKeepTheLastOfAList) {
  auto* ad = Registered();
  // The network is new for each test, so the three ads of this load carry the handles 1 to 3 and
  // the last one shown must be 3.
  network->ExpressAdsPerLoad = 3;
  network->ExpressScript = {ExpressEvent::RenderSuccess, ExpressEvent::Show, ExpressEvent::Dismiss};
  AdsManager::ShowInterstitial("ViewAdInterstitial", Props(), Note());
  Steps(8);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:1", "stat:ViewAdInterstitial:respawn-page"}))
      << "complete once shown, before any close";
  EXPECT_EQ(network->LastShownHandle(), 3) << "the last ad of the list stays";
  EXPECT_FALSE(ad->HasInterstitial("inter-id")) << "closing removes it";
  EXPECT_TRUE(Logged("IAdsPlatform.ShowInterstitial callback ok"));

  const auto before = network->Requests().size();
  ad->LoadInterstitial("ViewAdInterstitial", {});
  // No frame passes between the two loads, so the second one asks even while the first is
  // unanswered.
  ad->LoadInterstitial("ViewAdInterstitial", {});
  EXPECT_EQ(network->Requests().size(), before + 2) << "no already-loaded check: every load asks again";

  heard.clear();
  network->ExpressScript = {ExpressEvent::RenderFail};
  ad->ShowInterstitial("ViewAdInterstitial", nullptr, Note());
  Steps(8);
  // A failed rendering gives the error state and no statistic, and the ad is removed as it is
  // after a normal close.
  EXPECT_EQ(heard, (std::vector<std::string>{"state:3"}));
  EXPECT_FALSE(ad->HasInterstitial("inter-id"));
}

TEST_F(AdGlue, DownloadEventsWriteTheirLines) {
  auto* ad = Registered();
  // Four events are scripted and three lines are looked for, each exactly once; nothing is
  // expected here for Idle.
  network->DownloadScript = {Sdk::Ads::DownloadEvent::Idle, Sdk::Ads::DownloadEvent::Active,
                             Sdk::Ads::DownloadEvent::Failed, Sdk::Ads::DownloadEvent::Installed};
  ad->ShowRewardAd("ViewAdRespawn", nullptr, Note());
  Steps(12);
  EXPECT_EQ(Count("下载中，点击下载区域暂停"), 1);
  EXPECT_EQ(Count("下载失败，点击下载区域重新下载"), 1);
  EXPECT_EQ(Count("安装完成，点击下载区域打开"), 1);
}

TEST_F(AdGlue, CallbacksAfterTheComponentIsGoneReachNothingDestroyed) {
  auto* ad = Registered();
  // The network outlives the component: its driver is elsewhere.
  Sdk::SdkDriver::Drive(*world->CreateObject("Keeper"), network);
  // No frame is stepped before the component is destroyed, so the load is still under way then;
  // the ten frames after it carry the network's answer past that point.
  network->LoadFrames = 3;
  ad->ShowRewardAd("ViewAdRespawn", Props(), Note());
  // Taken before the destruction, because ad must not be used afterwards.
  const auto platform = ad->Platform();
  world->Destroy(&ad->GetSceneObject());
  Steps(10);
  EXPECT_TRUE(heard.empty());
  platform->ShowRewardAd("ViewAdRespawn", nullptr, Note());
  // This load has no callback and adds nothing to heard, so the single "state:2" belongs to the
  // show.
  platform->LoadRewardAd("ViewAdRespawn", {});
  Steps(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"state:2"})) << "the kept platform answers for the gone component";
}

}  // namespace
}  // namespace Vavovi
