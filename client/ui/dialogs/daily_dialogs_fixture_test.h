/*
 * SetUp registers the recorders with the global mapper, listens to Zozad's sounds and stats, and
 * installs the held ad platform; the registrations' handles gather in one list that TearDown
 * disposes. A test that needs a server calls Connect, lets a window act, reads what was sent with
 * SentOf and replies through Answer or Refuse. Those two use the transport unchecked, so Connect
 * must come first, while SentOf gives an empty list without one. Replies step the world before
 * returning, so a test can look at the outcome on its next line.
 */
#pragma once
// What the daily window tests share: the card dialogs' world and player, a
// loopback connection to answer requests by hand, recorders of the records
// the windows hand the mapper, of sounds and analytics events, a fly
// component (whose start sound shows a reward flight began), and an ad
// platform that holds each show until the test answers it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/currency_fly.h"
#include "client/viewobjects/chest_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/ads.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "model/config/social_config.h"
#include "model/core/reward_info.h"

namespace Vavovi::DailyDialogsTesting {

// Keeps every record of T the mapper hands over.
template <class T>
class DailyRecorder final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  // Each instantiation has its own static Type object, though all of them carry the same name.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DailyRecorder"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // Keeps the shared pointer itself, so a test sees the very object that was handed over, with any
  // change made to it later.
  void Handle(const std::shared_ptr<T>& value) override { Seen.push_back(value); }
  std::vector<std::shared_ptr<T>> Seen;
};

// Each rewarded show waits for the test's answer; loads answer at once.
class DailyHeldAds final : public Vessa::Ads::IAdsPlatform {
public:
  struct Show {
    std::string Id;
    Vessa::Ads::ShowCallback Callback;
  };
  // Shows stay here in the order they were asked for, and answering one does not remove it, so a
  // test's index keeps pointing at the same show.
  std::vector<Show> Shows;
  std::vector<std::string> Loads;
  void LoadRewardAd(const std::string& id, Vessa::Ads::LoadCallback callback) override {
    Loads.push_back(id);
    // Runs before LoadRewardAd returns, so a caller sees its load finish inside its own call. An
    // empty callback is allowed.
    if (callback) callback();
  }
  void ShowRewardAd(const std::string& id, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback callback) override {
    Shows.push_back({id, std::move(callback)});
  }
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback callback) override {
    if (callback) callback();
  }
  // Neither recorded nor answered: the callback is dropped, so nothing that waits for an
  // interstitial to end goes on.
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback) override {}
  std::string_view ClassName() const override { return "DailyHeldAds"; }
};

class DailyDialogsFixture : public CardDialogsTesting::CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    auto& mapper = *Vessa::Rez::RezMapper::Global();
    keep.push_back(mapper.ProvideHandler<Vessa::ErrorResult>(errors));
    keep.push_back(mapper.ProvideHandler<ClientModel::ChestDetailVo>(details));
    keep.push_back(mapper.ProvideHandler<ClientModel::ChestGetVo>(chests));
    keep.push_back(mapper.ProvideHandler<ClientModel::YesNoDialogVo>(questions));
    keep.push_back(mapper.ProvideHandler<Model::RewardInfo>(rewards));
    auto& z = Zozad::Get();
    // A null name is recorded as an empty string, so the count of entries still matches the count
    // of calls. The lambda captures this, which is why its handle must be disposed before the
    // fixture goes.
    keep.push_back(z.PlaySound.AddActionListener([this](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); }));
    keep.push_back(z.AddStat.AddActionListener(
        [this](const Vessa::NullableString& s, const ObjectMap&) { stats.push_back(s.value_or("")); }));
    auto* header = world->CreateObject("Header");
    fly = header->AddComponent<CurrencyFlyEffectComponent>();
    for (auto* target : {&fly->GoldTarget, &fly->DiamondTarget}) *target = world->CreateObject("Target", header)->GetRef();
    VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    ads = std::make_shared<DailyHeldAds>();
    // The chooser ignores the languages and picks Custom, the slot in which the held platform is
    // registered on the next line.
    Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes) { return Vessa::AdsPlatforms::Custom; });
    Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, ads);
  }
  // Listeners go first, so what the closing connection sets off is not recorded. The world then
  // steps while it still exists, and the process-wide ad manager and social configuration are
  // cleared so that the next test does not inherit them.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    if (transport) {
      transport->Dispose();
      Step();
    }
    Vessa::Ads::AdsManager::Reset();
    Model::SocialConfig::SetDefault(nullptr);
    CardDialogsFixture::TearDown();
  }
  void Step() {
    // Three steps of 0.25 make 0.75 seconds of world time for each call.
    for (int i = 0; i < 3; ++i) world->Step(0.25);
  }
  void Connect() {
    transport = std::make_shared<Vessa::Networking::Testing::LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(transport);
    transport->Connect("127.0.0.1", 4000);
    Step();
  }
  // Ads on or off through the social configuration's platform.
  static void SetAds(bool on) {
    // Replaces the whole default configuration with a fresh one, so other social settings made
    // earlier in a test are lost.
    auto social = std::make_shared<Model::SocialConfig>();
    social->Platform = on ? Model::AdsPlatforms::Custom : Model::AdsPlatforms::None;
    Model::SocialConfig::SetDefault(social);
  }
  // The requests of type R sent so far, with their channels.
  template <class R>
  std::vector<std::shared_ptr<R>> SentOf(std::int32_t channel = 1) const {
    std::vector<std::shared_ptr<R>> out;
    if (!transport) return out;
    for (const auto& p : transport->Sent)
      if (auto r = p.Body.TryGetRef<R>())
        if (p.Channel == channel) out.push_back(r);
    return out;
  }
  template <class R>
  void Answer(std::shared_ptr<R> result) {
    transport->Reply(Vessa::Boxed(std::move(result)), 1);
    Step();
  }
  // A refusal travels as an ordinary reply whose body is an ErrorResult carrying the status.
  void Refuse(const char* status) {
    auto error = std::make_shared<Vessa::ErrorResult>();
    error->StatusCode = std::string(status);
    transport->Reply(Vessa::Boxed(error), 1);
    Step();
  }
  static std::shared_ptr<Model::RewardInfo> Gold(std::int32_t gold) {
    auto r = std::make_shared<Model::RewardInfo>();
    r->Gold = gold;
    return r;
  }
  // Looks at all sounds since SetUp, so it stays true after the first flight; a test that expects
  // a second one has to clear the list in between.
  bool Flew() const {
    for (const auto& s : sounds)
      if (s == "CurrencyFlyStart") return true;
    return false;
  }

  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Vessa::Networking::Testing::LoopbackTransport> transport;
  std::shared_ptr<DailyRecorder<Vessa::ErrorResult>> errors = std::make_shared<DailyRecorder<Vessa::ErrorResult>>();
  std::shared_ptr<DailyRecorder<ClientModel::ChestDetailVo>> details =
      std::make_shared<DailyRecorder<ClientModel::ChestDetailVo>>();
  std::shared_ptr<DailyRecorder<ClientModel::ChestGetVo>> chests = std::make_shared<DailyRecorder<ClientModel::ChestGetVo>>();
  std::shared_ptr<DailyRecorder<ClientModel::YesNoDialogVo>> questions =
      std::make_shared<DailyRecorder<ClientModel::YesNoDialogVo>>();
  std::shared_ptr<DailyRecorder<Model::RewardInfo>> rewards = std::make_shared<DailyRecorder<Model::RewardInfo>>();
  std::shared_ptr<DailyHeldAds> ads;
  std::vector<std::string> sounds;
  std::vector<std::string> stats;
  CurrencyFlyEffectComponent* fly = nullptr;
};

}  // namespace Vavovi::DailyDialogsTesting
