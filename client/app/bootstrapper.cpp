/*
 * Drives the client from start to game login as a chain of events on the shared Zozad object:
 * version check, resource download if asked for, bundle load, account login, game login. Attach
 * wires the listeners and StartBoot opens a run; each step then fires an action and returns, and a
 * later event or the one-second tick carries the boot on. A finished download goes back to the
 * version check rather than forward, so the server's answer decides when resources are good
 * enough. Callbacks that re-enter the boot hold a weak pointer and the boot number they were made
 * under, so those left from an earlier run do nothing. Failures end in dialogs whose buttons start
 * the matching step again.
 */
#include "client/app/bootstrapper.h"

#include <string>
#include <string_view>
#include <utility>

#include "client/app/account_network_sub_system.h"
#include "client/app/app_prefs.h"
#include "client/app/data_service.h"
#include "client/app/network_settings.h"
#include "client/app/resources/resource_download_manager.h"
#include "client/app/zozad.h"
#include "client/texts/file_helper.h"
#include "client/texts/internal_localization.h"
#include "client/texts/status_code_helper.h"
#include "client/texts/text_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/ads.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/environment.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/object_type.h"
#include "model/config/social_config.h"
#include "platform/engine/application.h"
#include "platform/engine/reachability.h"
#include "platform/engine/world.h"
#include "protocol/login/login_results.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::Bootstrapper, "Vavovi.Bootstrapper", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

// The ads of a build that is not a publishing one (the development
// switch): every load answers, and every show completes, on the next pass
// of the main-thread queue; no ad network is asked.
class EditorAdsPlatform final : public Vessa::RootObject, public Vessa::Ads::IAdsPlatform {
public:
  // The type object is a function-local static, so it is built once, on first use, and GetType
  // hands out the same address for the whole process.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.BootstrapperAdsPlatform", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void LoadRewardAd(const std::string&, Vessa::Ads::LoadCallback callback) override { Loaded(std::move(callback)); }
  void ShowRewardAd(const std::string&, const Vessa::Ads::AdProperties&, Vessa::Ads::ShowCallback callback) override {
    Completed(std::move(callback));
  }
  void LoadInterstitial(const std::string&, Vessa::Ads::LoadCallback callback) override { Loaded(std::move(callback)); }
  void ShowInterstitial(const std::string&, const Vessa::Ads::AdProperties&,
                        Vessa::Ads::ShowCallback callback) override {
    Completed(std::move(callback));
  }
  std::string_view ClassName() const override { return "Bootstrapper"; }

private:
  // Queueing means the caller's load request has returned before its callback runs, so callers
  // meet the same order of events as with an answer that comes later. An empty callback is dropped
  // here, because the queue would otherwise be given something that can't be called.
  static void Loaded(Vessa::Ads::LoadCallback callback) {
    if (callback) Vessa::QueuedAction::Do(std::move(callback));
  }
  static void Completed(Vessa::Ads::ShowCallback callback) {
    if (!callback) return;
    // The queue takes callbacks without arguments, so the finished state is bound in a small
    // closure that owns its own copy of the callback.
    Vessa::QueuedAction::Do(Vessa::Callback<void()>([callback] { callback(Vessa::AdState::AdComplete); }));
  }
};

using Client::InternalLocalization;
using Vessa::Boxed;
using Vessa::LogMessageType;
using Vessa::NullableString;

// UiLog and ResLog feed two separate actions: the resource steps report through ResLog, the login
// steps mostly through UiLog. Text sent to the wrong one reaches the other action's listeners.
void UiLog(LogMessageType type, std::string text) { Zozad::Get().AddUiLog.Invoke(type, NullableString(std::move(text))); }
void ResLog(LogMessageType type, std::string text) {
  Zozad::Get().AddUiResLog.Invoke(type, NullableString(std::move(text)));
}
std::string ClientText(std::string_view key) { return Client::TextHelper::GetText(key); }

// Before the configuration is read its texts answer markers ("miss-text:",
// "miss-brf:", ...) or nothing; a dialog shows the built-in text instead.
bool IsReadable(std::string_view text) { return !text.empty() && !text.starts_with("miss-"); }
// Picks one of two texts. With "miss-text:Foo" and "Login failed" the answer is "Login failed";
// with "Server full" it is "Server full". The built-in text isn't checked, so the result can be
// empty and callers that join texts must allow for that.
std::string Readable(std::string text, std::string builtIn) {
  return IsReadable(text) ? std::move(text) : std::move(builtIn);
}

// The retry wait is both set and tested with this clock. Mixing in another time source would make
// the wait too long or too short.
Vessa::DateTime DeviceNow() { return Vessa::Environment::CurrentDevice().UtcNow(); }

// Without a current world there is no device to ask, and the answer is true: the request then goes
// out instead of the boot stopping at the retry dialog.
bool InternetReachable() {
  Engine::World* world = Engine::World::Current();
  if (!world) return true;
  return world->Application().Device.InternetReachability != Engine::NetworkReachability::NotReachable;
}

// Can be null when no data service is provided. The callers test for that: the login steps then go
// on without a load outcome, and CheckBundleOutcome keeps waiting.
std::shared_ptr<IDataService> DataService() { return Vessa::Rez::RezMapper::Global()->Get<IDataService>(); }

// For the log only. The name is found by the numeric value of the mode, so the table must stay in
// the order of the enum. Its ten entries cover 0 to 9; a value of 12 is printed as "12" instead of
// reading past the end.
std::string ModeName(LoginMode mode) {
  static constexpr const char* kNames[] = {"None", "Password", "CPAndroid", "MachineCode", "IosGameCenter",
                                           "FaceBook", "GooglePlay", "UWP", "MobShare", "Lumaro"};
  const auto i = static_cast<std::size_t>(mode);
  return i < std::size(kNames) ? kNames[i] : std::to_string(i);
}

// Both login failure dialogs end here once OK is pressed, so the player can choose a way to sign
// in instead of the same login being tried again.
void OfferLoginChoices() {
  UiLog(LogMessageType::Info, "");
  Zozad::Get().ShowSocialLoginDialog.Invoke();
}

}  // namespace

Bootstrapper::Bootstrapper() = default;
Bootstrapper::~Bootstrapper() = default;

// The object must already be owned by a shared_ptr, since shared_from_this throws otherwise; this
// can't be called from the constructor. The listeners capture weak pointers, so being registered
// does not keep the bootstrapper alive.
void Bootstrapper::Attach() {
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  // Turns a member function without arguments into a listener. The lock holds the object for the
  // length of the call, so a handler can't lose it half way.
  auto on = [weak](void (Bootstrapper::*member)()) {
    return Vessa::Callback<void()>([weak, member] {
      if (const auto self = weak.lock()) ((*self).*member)();
    });
  };
  auto& z = Zozad::Get();
  auto& l = Listeners();
  l += z.StartBoot.AddActionListener(on(&Bootstrapper::StartBoot));
  l += z.OnNetworkError.AddActionListener(Vessa::Callback<void()>([] {}));
  l += z.OnRequestNewAppVersion.AddActionListener(on(&Bootstrapper::HandleDownloadApp));
  l += z.OnRequestNewResVersion.AddActionListener(on(&Bootstrapper::OnResVersionAsked));
  l += z.OnCheckVersionOK.AddActionListener(on(&Bootstrapper::OnCheckVersionOK));
  l += z.DoLoginAccount.AddActionListener(on(&Bootstrapper::HandleLoginAccount));
  l += z.OnLoginAccountFailed.AddActionListener(
      Vessa::Callback<void(const Model::AccountStatusCode&, const NullableString&)>(
          [weak](const Model::AccountStatusCode& code, const NullableString& text) {
            if (const auto self = weak.lock()) self->OnLoginAccountFailed(code, text);
          }));
  l += z.OnLoginAccountFinished.AddActionListener(Vessa::Callback<void(const std::int64_t&)>([weak](const std::int64_t& id) {
    if (const auto self = weak.lock()) self->OnLoginAccountFinished(id);
  }));
  l += z.DoLoginGame.AddActionListener(on(&Bootstrapper::DoLoginGame));
  l += z.OnLoginGameFailed.AddActionListener(Vessa::Callback<void(const NullableString&)>([weak](const NullableString& s) {
    if (const auto self = weak.lock()) self->OnLoginGameFailed(s);
  }));
  // Only a change to true moves the boot on; a reset to false is ignored. Load failures come by
  // another way, through CheckBundleOutcome.
  l += z.IsAssetBundleLoaded.Tree()->AddDataListener<bool>(
      z.IsAssetBundleLoaded.Path(), Vessa::Callback<void(const bool&)>([weak](const bool& loaded) {
        if (const auto self = weak.lock(); self && loaded) self->OnDownloadAssetBundleFinished();
      }));
  l += z.IsInGameServer.Tree()->AddDataListener<bool>(
      z.IsInGameServer.Path(), Vessa::Callback<void(const bool&)>([](const bool& in) {
        if (in) UiLog(LogMessageType::Info, ClientText("ClientText.Boot_LoginGame_Finished"));
      }));
  l += z.Login_NonResMode.Tree()->AddDataListener<bool>(
      z.Login_NonResMode.Path(), Vessa::Callback<void(const bool&)>([](const bool& v) {
        Vessa::Logs::LogInfo(Boxed(std::string("Set NonResMode : ") + (v ? "True" : "False")));
      }));
  l += z.Login_ResPrompt.Tree()->AddDataListener<bool>(
      z.Login_ResPrompt.Path(), Vessa::Callback<void(const bool&)>([](const bool& v) {
        Vessa::Logs::LogInfo(Boxed(std::string("Set ResPrompt : ") + (v ? "True" : "False")));
      }));
  // A bundle load that fails sets nothing; the tick finds its outcome.
  l += z.SecondAction.AddActionListener(on(&Bootstrapper::OnSecond));
  // The ad manager asks the configuration which platform serves a language.
  Vessa::Ads::AdsManager::SetPlatformChooser([](Vessa::LanguageCodes code) {
    // The configuration is looked up on each call, so the chooser can be installed before it
    // exists and answers None until then. Language and platform are cast between two pairs of
    // enums by number, so the values on both sides have to agree.
    const auto social = Model::SocialConfig::Default();
    return social ? static_cast<Vessa::AdsPlatforms>(social->GetAdsPlatform(static_cast<Model::LanguageCodes>(code)))
                  : Vessa::AdsPlatforms::None;
  });
  if (!NetworkSettings::IsPublishingPlatform()) {
    const auto standIn = std::static_pointer_cast<Vessa::Ads::IAdsPlatform>(std::make_shared<EditorAdsPlatform>());
    l += Vessa::Rez::RezMapper::Global()->Provide<Vessa::Ads::IAdsPlatform>(standIn);
    // The stand-in serves the platform the desktop's configuration names
    // (the ad glue's network is never there): the ad manager keeps it for
    // the process, and it holds nothing of the boot.
    if (!Vessa::Ads::AdsManager::ContainsAdsPlatform(Vessa::AdsPlatforms::Custom))
      Vessa::Ads::AdsManager::RegisterAdsPlatform(Vessa::AdsPlatforms::Custom, standIn);
  }
  // Read once here. Later boots of the same object reuse this mode, so a change of the setting is
  // not seen until Attach runs again.
  _loginMode = OpSettings::GetLoginMode();
}

void Bootstrapper::StartBoot() {
  // The counter is what makes old callbacks harmless. A download begun in boot 3 captured 3; after
  // a restart boot_ is 4, the comparison fails and its late answer is dropped. It has to change
  // before any new work is started.
  ++boot_;
  bundleAwaited_ = false;
  resRounds_ = 0;
  resRetry_.Reset();
  resRoundWaiting_ = false;
  Zozad::Get().VersionCode.SetValue(NullableString("Ver:1.02"));
  _resManager = std::make_shared<ResourceDownloadManager>();
  DoRequestUrl();
  UiLog(LogMessageType::Info, InternalLocalization::Bootstrap_Initialize());
}

// Entry to the version check, both at the start of a boot and after each verified download.
// Offline, it shows a dialog whose button calls this method again, so the player can retry as
// often as needed and no request goes out without a connection.
void Bootstrapper::DoRequestUrl() {
  auto& z = Zozad::Get();
  z.BootStatus.SetValue(BootStatusCode::RequestingUrl);
  ResLog(LogMessageType::Info, ClientText("ClientText.Boot_CheckVersion_Start"));
  if (InternetReachable()) {
    z.AccountCheckServerVersion.Invoke();
    return;
  }
  ShowCommonDialog(InternalLocalization::ButtonText_Retry(), InternalLocalization::Bootstrap_TurnOnNetworkConnection(),
                   [](Bootstrapper& self) { self.DoRequestUrl(); });
}

// The handler is a plain function pointer, so a lambda passed here can't capture anything and gets
// all it needs from the Bootstrapper it is handed. That keeps the lifetime and boot checks in this
// one place.
void Bootstrapper::ShowCommonDialog(std::string button, std::string content, void (*onClick)(Bootstrapper&)) {
  auto vo = std::make_shared<ClientModel::CommonDialogVo>();
  vo->ButtonText = std::move(button);
  vo->ContentText = std::move(content);
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  vo->OnClick = Vessa::Callback<void()>([weak, boot, onClick] {
    // A dialog of an earlier boot presses nothing into this one.
    if (const auto self = weak.lock(); self && self->boot_ == boot) onClick(*self);
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Puts the account login off to a later pass of the main-thread queue, so it does not run inside
// the listener that reported the data as loaded. The boot number is checked again there, as a
// restart may come in between.
void Bootstrapper::QueueLoginAccount() {
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, boot] {
    if (const auto self = weak.lock(); self && self->boot_ == boot) self->HandleLoginAccount();
  }));
}

// The version is accepted, so the count of download rounds and any waiting round are cleared. Then
// there are two ways on: without resource mode the local data is read and login queued; otherwise
// the files on disk are checked and the bundle load begins, or a new download if they don't pass.
void Bootstrapper::OnCheckVersionOK() {
  auto& z = Zozad::Get();
  resRounds_ = 0;
  resRetry_.Reset();
  resRoundWaiting_ = false;
  AppPrefs::DownloadFinished(true);
  if (z.Login_NonResMode.Value()) {
    z.InitializeLocalData.Invoke();
    // The outcome is read straight after the invoke, so the local load has to be done by the time
    // InitializeLocalData returns; an outcome still pending would count as a failure.
    const auto data = DataService();
    if (data && data->LastLoadOutcome() != DataLoadOutcome::Succeeded) {
      ShowDataCorruptedUI();
      return;
    }
    QueueLoginAccount();
    return;
  }
  ResLog(LogMessageType::Info, ClientText("ClientText.Boot_CheckVersion_Finished"));
  z.BootStatus.SetValue(BootStatusCode::DownloadAssetBundle);
  ResLog(LogMessageType::Info, ClientText("ClientText.Boot_DownLoadFile_Start"));
  // The order matters: the checksum test runs only once the version info has been parsed. If
  // either fails, the files can't be relied on and the version info is fetched anew.
  if (ResourceDownloadManager::ParseDownloadedVersionInfo() && ResourceDownloadManager::Md5ConsistencyCheck()) {
    // Set before the invoke because the load may finish inside it, and
    // OnDownloadAssetBundleFinished then clears the flag. Set afterwards, it would stay true with
    // nothing left to wait for. The check after the invoke catches a failure that is already
    // known, without waiting for the tick.
    bundleAwaited_ = true;
    z.DownloadAssetbundle.Invoke();
    CheckBundleOutcome();
    return;
  }
  HandleDownloadVersionInfo();
}

// Limits how often resources are fetched when the server keeps asking. resRounds_ counts finished,
// verified downloads, not attempts. If MaxResRounds were 3, the first request would download at
// once, the requests after downloads 1 and 2 would wait for the retry time, and the one after
// download 3 would show the dialog.
void Bootstrapper::OnResVersionAsked() {
  // The first ask of a boot fetches at once.
  if (resRounds_ == 0) {
    HandleDownloadVersionInfo();
    return;
  }
  if (resRounds_ >= MaxResRounds) {
    Vessa::Logs::LogWarning(Boxed("New resources still asked for after " + std::to_string(resRounds_) +
                                  " downloads: stopped"));
    // Without this a round still marked as waiting could be started by the tick behind the dialog.
    resRoundWaiting_ = false;
    ShowRoundsExhaustedUI();
    return;
  }
  // A finished download left the version still asked for: the next round
  // waits, as a reconnection does.
  resRetry_.Failed(DeviceNow());
  resRoundWaiting_ = true;
  Vessa::Logs::LogWarning(Boxed("New resources still asked for after " + std::to_string(resRounds_) +
                                " downloads: next round in " +
                                std::to_string((resRetry_.NextAttempt() - DeviceNow()).Ticks /
                                               Vessa::TimeSpan::TicksPerSecond) +
                                " s"));
}

// Runs on each SecondAction. It polls for the two things no event reports: the end of a retry wait
// and a bundle load that failed.
void Bootstrapper::OnSecond() {
  if (resRoundWaiting_ && resRetry_.Due(DeviceNow())) {
    // Cleared before the download starts, or the next tick would find the wait still due and start
    // a second one.
    resRoundWaiting_ = false;
    HandleDownloadVersionInfo();
  }
  CheckBundleOutcome();
}

// Restarts the whole boot instead of only the download, because StartBoot sets the round count
// back to zero. A direct download would leave the count at its limit, and the next request would
// lead straight back to this dialog.
void Bootstrapper::ShowRoundsExhaustedUI() {
  ShowCommonDialog(InternalLocalization::ButtonText_DownloadAgain(), InternalLocalization::Bootstrap_RequireRedownload(),
                   [](Bootstrapper& self) { self.StartBoot(); });
}

// Reports a failed load once: the flag is cleared before the dialog, otherwise every tick would
// raise another. Any other outcome leaves the flag alone, as success arrives through
// IsAssetBundleLoaded. A failed bundle keeps the files and downloads again; a failed read goes to
// the dialog that deletes them first.
void Bootstrapper::CheckBundleOutcome() {
  if (!bundleAwaited_) return;
  const auto data = DataService();
  if (!data) return;
  const DataLoadOutcome outcome = data->LastLoadOutcome();
  if (outcome == DataLoadOutcome::BundleFailed) {
    bundleAwaited_ = false;
    ShowReloadResUI();
  } else if (outcome == DataLoadOutcome::ReadFailed) {
    bundleAwaited_ = false;
    ShowDataCorruptedUI();
  }
}

void Bootstrapper::OnDownloadAssetBundleFinished() {
  bundleAwaited_ = false;
  // A loaded bundle doesn't prove that the data in it was read, so the outcome is tested
  // separately before login is queued.
  const auto data = DataService();
  if (data && data->LastLoadOutcome() != DataLoadOutcome::Succeeded) {
    ShowDataCorruptedUI();
    return;
  }
  ResLog(LogMessageType::Info, ClientText("ClientText.Boot_DownloadFile_Finished"));
  QueueLoginAccount();
}

// Begins a download round: fetches the version info, adds up the size of the files to update, asks
// the player if needed, then fetches them. An answer that belongs to an earlier boot or to a
// replaced manager is ignored.
void Bootstrapper::HandleDownloadVersionInfo() {
  auto& z = Zozad::Get();
  z.BootStatus.SetValue(BootStatusCode::DownloadVersionInfo);
  ResLog(LogMessageType::Info, ClientText("ClientText.Boot_DownloadVersionInfo_Start"));
  AppPrefs::ResoureUrl(z.TargetResUrl.Value());
  // The preference stays false from here until the files pass their checksum or the server accepts
  // the version, so a download that is broken off leaves it false.
  AppPrefs::DownloadFinished(false);
  // A request for new resources can arrive before StartBoot has made a manager. DownloadAssetFiles
  // uses the pointer without a test and relies on this line.
  if (!_resManager) _resManager = std::make_shared<ResourceDownloadManager>();
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  // Held weakly because the callback is handed to this same manager; a strong copy stored inside
  // it would keep the manager alive through itself.
  const std::weak_ptr<ResourceDownloadManager> manager = _resManager;
  _resManager->DownLoadVersionInfo(
      [weak, boot, manager] {
        const auto self = weak.lock();
        const auto m = manager.lock();
        if (!self || self->boot_ != boot || !m) return;
        const auto sizes = Vessa::Rez::RezMapper::Global()->Get<IServerResourceInfoService>();
        // Adds up megabytes: files of 1.5 and 2 give 3.5, and the player is asked if
        // Login_ResPrompt is on. Without the size service, or with nothing to update, the sum
        // stays 0 and the download starts without a question.
        float size = 0;
        if (sizes)
          for (const auto& name : m->UpdatingFiles()) size += sizes->GetResFileSizeM(name);
        if (size > 0 && Zozad::Get().Login_ResPrompt.Value()) {
          auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
          vo->Message = InternalLocalization::Bootstrap_RequireDownloadResource(
              Client::FileSizeHelper::GetFileSizeString(size));
          vo->OnYes = Vessa::Callback<void()>([weak, boot] {
            if (const auto s = weak.lock(); s && s->boot_ == boot) s->DownloadAssetFiles();
          });
          // Declining downloads nothing and leaves DownloadFinished false; the player gets the
          // social login dialog instead.
          vo->OnNo = Vessa::Callback<void()>([] { Zozad::Get().ShowSocialLoginDialog.Invoke(); });
          Vessa::Rez::RezMapper::Global()->Handle(vo);
          return;
        }
        self->DownloadAssetFiles();
      },
      [weak, boot] {
        const auto self = weak.lock();
        if (!self || self->boot_ != boot) return;
        UiLog(LogMessageType::Error, InternalLocalization::GetNetworkProblem("jeese"));
        self->ShowReloadResUI();
      });
}

// Called only after HandleDownloadVersionInfo has made the manager, either directly or from the
// Yes button.
void Bootstrapper::DownloadAssetFiles() {
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  _resManager->DownloadAssetFiles(
      [weak, boot] {
        const auto self = weak.lock();
        if (!self || self->boot_ != boot) return;
        // A completed transfer counts only if the checksums match. Then the round is counted
        // before DoRequestUrl, because the version check may ask for resources again and
        // OnResVersionAsked must see the new count.
        if (ResourceDownloadManager::Md5ConsistencyCheck()) {
          ++self->resRounds_;
          AppPrefs::DownloadFinished(true);
          ResLog(LogMessageType::Info, ClientText("ClientText.Boot_DownloadVersionInfo_Finished"));
          self->DoRequestUrl();
        } else {
          // The mismatched files are deleted before the dialog appears, so they are gone even if
          // the player quits without pressing the button.
          self->_resManager->DeleteAllFilesAndReset();
          self->ShowBadResUI();
        }
      },
      [weak, boot] {
        if (const auto self = weak.lock(); self && self->boot_ == boot) self->ShowBadResUI();
      });
}

// Keeps the files on disk and only repeats the download, unlike ShowBadResUI, which deletes them
// first.
void Bootstrapper::ShowReloadResUI() {
  ShowCommonDialog(InternalLocalization::ButtonText_DownloadAgain(), InternalLocalization::Bootstrap_RequireRedownload(),
                   [](Bootstrapper& self) { self.HandleDownloadVersionInfo(); });
}

// The deletion waits for the button press, so a player who leaves the dialog alone keeps the files
// as they are. The manager is tested because the handler runs later, on whatever the bootstrapper
// holds by then.
void Bootstrapper::ShowBadResUI() {
  ShowCommonDialog(InternalLocalization::ButtonText_DownloadAgain(), InternalLocalization::Bootstrap_DataCorrupted(),
                   [](Bootstrapper& self) {
                     if (self._resManager) self._resManager->DeleteAllFilesAndReset();
                     self.HandleDownloadVersionInfo();
                   });
}

void Bootstrapper::ShowDataCorruptedUI() {
  // The read stopped half way: logging in on that data is never right, so
  // the player fetches the packs again.
  ShowBadResUI();
}

void Bootstrapper::HandleDownloadApp() {
  UiLog(LogMessageType::Info, ClientText("ClientText.Boot_DownloadApp_Start"));
  ShowCommonDialog(InternalLocalization::ButtonText_DownloadNow(), InternalLocalization::Bootstrap_RequireDownloadNewApp(),
                   [](Bootstrapper&) {
                     // Read when the button is pressed, not when the dialog is made, so the
                     // address in force at that moment is used; a null one becomes an empty
                     // string.
                     const std::string url = Zozad::Get().TargetAppUrl.Value().value_or(std::string());
                     if (Engine::World* world = Engine::World::Current()) world->Application().OpenURL(url);
                     // Requested whether or not a world was there to open the address: an outdated
                     // app does not go on with the boot.
                     Zozad::Get().HandleApplicationQuit.Invoke();
                   });
}

// Chooses the account login by mode. It is reached from the queue after the data is loaded, or
// directly from DoLoginAccount. The result comes back through OnLoginAccountFinished or
// OnLoginAccountFailed.
void Bootstrapper::HandleLoginAccount() {
  auto& z = Zozad::Get();
  z.NoticeDisplayIndex.SetValue(0);
  z.BootStatus.SetValue(BootStatusCode::LoginAccount);
  UiLog(LogMessageType::Debug, ClientText("ClientText.Boot_LoginAccount_Start"));
  const std::string lastOpId = AppPrefs::LastOpId();
  const std::string lastUserId = AppPrefs::LastUserId();
  Vessa::Logs::LogInfo(Boxed("Login mode : " + ModeName(_loginMode) + ", last login : " +
                             (lastOpId.empty() ? "False" : "True")));
  // A fast login needs both halves of the saved pair. With an operator id but no user id the log
  // line above says "True" for the last login, yet fast is false and the full login or the dialog
  // is used.
  const bool fast = !lastOpId.empty() && !lastUserId.empty();
  switch (_loginMode) {
    case LoginMode::Password:
      if (AppPrefs::UserId().empty() || AppPrefs::MD5().empty()) ShowLoginUI();
      else z.AccountMD5Login.Invoke(NullableString(AppPrefs::UserId()), NullableString(AppPrefs::MD5()));
      break;
    case LoginMode::CPAndroid: z.AccountAndroidCPLogin.Invoke(); break;
    case LoginMode::MachineCode: z.AccountAndroidMachineCodeLogin.Invoke(); break;
    case LoginMode::IosGameCenter: z.AccountIosGameCenterLogin.Invoke(); break;
    case LoginMode::GooglePlay:
      if (!fast) z.AccountGooglePlayLogin.Invoke();
      else z.AccountFastLogin.Invoke(NullableString(lastOpId), NullableString(lastUserId));
      break;
    case LoginMode::UWP: z.AccountUWPLogin.Invoke(); break;
    case LoginMode::Lumaro: z.AccountLumaroLogin.Invoke(); break;
    case LoginMode::FaceBook:
    case LoginMode::MobShare:
      if (!fast) z.ShowSocialLoginDialog.Invoke();
      else z.AccountFastLogin.Invoke(NullableString(lastOpId), NullableString(lastUserId));
      break;
    // Modes without a case, None among them, start no login; the boot stays at the account step
    // until something else acts.
    default: break;
  }
}

void Bootstrapper::ShowLoginUI() {
  Zozad::Get().BootstrapLoginAvailable.SetValueQueued(true);
  auto vo = std::make_shared<ClientModel::LoginDialogVo>();
  vo->NameText = std::string();
  vo->StatusText = std::string();
  Zozad::Get().LoginDialog.SetValue(vo);
}

// The account id isn't used; what matters is whether the login left a configuration that names a
// game server. If so, the dialog is closed and the game login follows. If not, the boot stops here
// with the login dialog untouched.
void Bootstrapper::OnLoginAccountFinished(std::int64_t) {
  auto& z = Zozad::Get();
  UiLog(LogMessageType::Info, ClientText("ClientText.Boot_LoginAccount_Finished"));
  const auto config = z.TargetGameServerConfig.Value();
  if (config && config->NamesGameServer()) {
    z.LoginDialog.SetValue(nullptr);
    DoLoginGame();
    return;
  }
  UiLog(LogMessageType::Info, ClientText("ClientText.Boot_LoginAccount_ConfigError"));
}

// Also reached directly through the DoLoginGame action, so it can't assume that an account login
// has just run in this call.
void Bootstrapper::DoLoginGame() {
  auto& z = Zozad::Get();
  z.BootStatus.SetValue(BootStatusCode::LoginGame);
  UiLog(LogMessageType::Info, ClientText("ClientText.Boot_LoginGame_Start"));
  z.GameLogin.Invoke();
}

void Bootstrapper::OnLoginAccountFailed(Model::AccountStatusCode code, const NullableString& text) {
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  // A network failure (None) keeps the fast-login pair: it says nothing
  // against it, and clearing it here would undo what the account module
  // kept.
  const bool keepPair = code == Model::AccountStatusCode::None;
  // Before the configuration is read the status has no text of its own: a
  // network failure then says so in the built-in words, a refusal shows
  // the heading alone.
  std::string content = InternalLocalization::Account_LoginFailed();
  // With status None and the text "miss-text:7", the heading is followed by the built-in
  // connection message. With any other status the same text gives an empty reason, and the line
  // break is left out too.
  const std::string reason =
      Readable(text.value_or(std::string()), keepPair ? InternalLocalization::Account_ConnectAccountServerFailed() : "");
  if (!reason.empty()) content += "\r\n" + reason;
  // The text is put together beforehand and captured by value, because the references passed to
  // this method may be gone when the queue runs.
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, boot, keepPair, content] {
    const auto self = weak.lock();
    if (!self || self->boot_ != boot) return;
    auto vo = std::make_shared<ClientModel::CommonDialogVo>();
    vo->ButtonText = InternalLocalization::ButtonText_OK();
    vo->ContentText = content;
    vo->OnClick = Vessa::Callback<void()>([keepPair] {
      if (!keepPair) {
        // Both halves are cleared, so the next HandleLoginAccount finds no fast login: Google Play
        // signs in in full and the social modes show their dialog, instead of sending the refused
        // pair again.
        AppPrefs::LastOpId(std::nullopt);
        AppPrefs::LastUserId(std::nullopt);
      }
      OfferLoginChoices();
    });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }));
}

void Bootstrapper::OnLoginGameFailed(const NullableString& statusName) {
  auto& z = Zozad::Get();
  // The name resolves to the game server's status 42: the count-down view
  // waits for the challenge and retries; no failure dialog.
  if (statusName == NullableString("ChallengingByAnotherPlayer")) {
    UiLog(LogMessageType::Info, ClientText("ClientText.Boot_LoginGame_InChallenge"));
    z.CountDownDialog.SetValue(Vessa::Extensions::Tessel::EmptyVo::Empty());
    return;
  }
  const std::weak_ptr<Bootstrapper> weak = std::static_pointer_cast<Bootstrapper>(shared_from_this());
  const std::uint64_t boot = boot_;
  // If the status has no readable text, "DataNotFound" gets the message about game data and every
  // other status the general one; the heading comes first in both cases.
  const std::string content =
      InternalLocalization::Account_LoginFailed() + "\r\n" +
      Readable(Client::StatusCodeHelper::GetText(statusName),
               statusName == NullableString("DataNotFound") ? InternalLocalization::Account_GameLoginDataProblem()
                                                            : InternalLocalization::Account_GameLoginFailed());
  Vessa::QueuedAction::Do(Vessa::Callback<void()>([weak, boot, content] {
    const auto self = weak.lock();
    if (!self || self->boot_ != boot) return;
    auto vo = std::make_shared<ClientModel::CommonDialogVo>();
    vo->ButtonText = InternalLocalization::ButtonText_OK();
    vo->ContentText = content;
    // The saved pair is left alone here, unlike after a refused account login: it was the game
    // server that failed, which says nothing against the account.
    vo->OnClick = Vessa::Callback<void()>([] { OfferLoginChoices(); });
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  }));
}

void Bootstrapper::HideAllUI() {
  Zozad::Get().LoginDialog.SetValue(nullptr);
  Zozad::Get().CountDownDialog.SetValue(nullptr);
}

}  // namespace Vavovi
