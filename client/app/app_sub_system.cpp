/*
 * Ties the application's global entries to one module and unties them again. Attach gathers
 * subscriptions and mapper registrations in attached_, and Detach disposes of them together; the
 * log listener and the board's cache are taken back separately. A logged error travels from the
 * listener through the action queue to QueueReport, waits in reportQueue_, and leaves through
 * SendReport on a later fixed step. Error results come in through WeakHandler and go back to the
 * mapper as OK dialogs. The generation number and weak pointers stop queued work that outlived its
 * attachment.
 */
#include "client/app/app_sub_system.h"

#include <utility>

#include "client/app/app_prefs.h"
#include "client/app/op_settings.h"
#include "client/app/zozad.h"
#include "client/texts/status_code_helper.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/platform_logins.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/action_queue.h"
#include "framework/foundation/logs.h"
#include "framework/net/network_client.h"
#include "game/board/board_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/social_config.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "protocol/core/protocol_sender.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/debug_messages.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::AppSubSystem, "Vavovi.AppSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {
namespace {

using Vessa::Callback;
using Vessa::NullableString;
using Vessa::Extensions::Tessel::TesselRezApplication;

// Returns a view into the caller's text, so it is valid only as long as that text. The six
// characters are compared directly, which leaves the bytes of multi-byte UTF-8 letters alone
// whatever the locale; a text of nothing but spaces becomes empty.
std::string_view Trim(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::shared_ptr<ClientModel::OkDialogVo> OkDialog(const NullableString& statusCode, Vessa::Callback<void()> onOk) {
  auto dialog = std::make_shared<ClientModel::OkDialogVo>();
  dialog->Message = Client::StatusCodeHelper::GetText(statusCode);
  dialog->OnOk = std::move(onOk);
  return dialog;
}

// The mapper keeps its handlers; this one holds the module weakly, so a
// registration never keeps a gone module alive.
template <class T>
class WeakHandler final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<T> {
public:
  explicit WeakHandler(std::weak_ptr<AppSubSystem> app) : app_(std::move(app)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Vavovi.AppSubSystem.Handler"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The locked pointer keeps the module alive for the length of the call. Once the module is gone,
  // the record is dropped without a word. T picks the matching Handle overload.
  void Handle(const std::shared_ptr<T>& value) override {
    if (const auto app = app_.lock()) app->Handle(value);
  }

private:
  std::weak_ptr<AppSubSystem> app_;
};

}  // namespace

// By now the weak pointers to this module have expired, so shared_from_this is out of reach;
// Detach does its work without it.
AppSubSystem::~AppSubSystem() { Detach(); }

// The module must already be owned by a shared_ptr, because shared_from_this is needed here.
// Detaching first lets a second Attach replace the earlier subscriptions instead of doubling them.
void AppSubSystem::Attach() {
  Detach();
  const auto self = std::static_pointer_cast<AppSubSystem>(shared_from_this());
  const std::weak_ptr<AppSubSystem> weak = self;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto& sender = VavoviClientGlobal::Sender();
  cache->SetRez(Vessa::Rez::RezTree::Global());
  // The board's set-ups read the player's rank, pets and decks from the
  // same cache: without it a defence or an island battle starts as a
  // player of rank 0 with nothing.
  Game::BoardServices::SetDataCache(cache);
  // Kept only to be compared in Detach and never dereferenced. It is cast to the board's type
  // first, since a pointer to a base class can differ in value from one to the whole object.
  boardCache_ = static_cast<const Storage::GameDataCache*>(cache.get());
  attached_ += mapper_->Provide<Protocol::ProtocolSender>(sender);
  // The cache is not a framework object, so the mapper cannot hold it;
  // everything reaches it through VavoviClientGlobal::DataCache().
  attached_ += mapper_->ProvideHandler<ClientModel::ErrorResultVo>(
      std::make_shared<WeakHandler<ClientModel::ErrorResultVo>>(weak));
  attached_ += mapper_->ProvideHandler<Vessa::ErrorResult>(std::make_shared<WeakHandler<Vessa::ErrorResult>>(weak));

  // The entries in the table's order; the fixed step last, so it is the
  // first of the modules' ticks.
  Zozad& zozad = Zozad::Get();
  // These entries are bound to the bare module, unlike the mapper's weak handlers, so they must be
  // removed before it is destroyed; the destructor's Detach sees to that.
  attached_ += zozad.HandleApplicationQuit.AddActionListener(
      Callback<void()>::Bind<&AppSubSystem::HandleApplicationQuit>(*this));
  attached_ += zozad.OnApplicationQuit.AddActionListener(Callback<void()>::Bind<&AppSubSystem::OnApplicationQuit>(*this));
  // A pause changes nothing here.
  attached_ += zozad.OnApplicationPause.AddActionListener(Callback<void(const bool&)>([](const bool&) {}));
  attached_ += zozad.OnApplicationFocus.AddActionListener(
      Callback<void(const bool&)>([this](const bool& focused) { OnApplicationFocus(focused); }));
  attached_ += zozad.SceneEntered.AddActionListener(Callback<void()>::Bind<&AppSubSystem::OnSceneEntered>(*this));
  attached_ += zozad.LoadScene.AddActionListener(
      Callback<void(const NullableString&)>([this](const NullableString& name) { LoadScene(name); }));
  attached_ += TesselRezApplication::UpdateAction().AddActionListener(
      Callback<void()>::Bind<&AppSubSystem::SendReport>(*this));

  // Takes effect one queued step later, as the engine's callback would.
  const std::uint64_t generation = ++generation_;
  // On a fresh module, Detach makes the generation 1 and Attach makes it 2, which the step
  // remembers. A Detach before the step runs makes it 3, so the step registers nothing.
  Vessa::QueuedAction::Do(Callback<void()>([weak, generation] {
    if (const auto s = weak.lock(); s && s->generation_ == generation) s->RegisterLogHandler();
  }));
}

// Can be called repeatedly or on a module that was never attached, as each part checks for its
// empty value. Waiting reports, the quit closers and the quit flag are left as they are and carry
// over to a later Attach.
void AppSubSystem::Detach() {
  ++generation_;
  // Goes first so that an error logged while the rest is taken down is not queued as a report.
  RemoveLogHandler();
  // Takes back only the cache this module gave; one set by someone else in the meantime stays.
  if (boardCache_ && Game::BoardServices::DataCache().get() == boardCache_) Game::BoardServices::SetDataCache(nullptr);
  boardCache_ = nullptr;
  // The member is emptied before Dispose runs, so a Detach called during the disposal finds
  // nothing to dispose of twice.
  if (auto attached = std::exchange(attached_, nullptr)) attached->Dispose();
}

void AppSubSystem::OnDestroy() {
  Detach();
  RezModule::OnDestroy();
}

// ---- error reports ----

void AppSubSystem::RegisterLogHandler() {
  // A second listener would queue every error twice.
  if (logListener_ != 0) return;
  const std::weak_ptr<AppSubSystem> weak = std::static_pointer_cast<AppSubSystem>(shared_from_this());
  // Runs on the writing thread under the log's lock: it copies the line and
  // queues; only the main thread touches the module.
  logListener_ = Engine::AddLogListener([weak](const Engine::LogMessage& m) {
    if (m.Type != Engine::LogType::Error && m.Type != Engine::LogType::Exception) return;
    Vessa::QueuedAction::Do(
        Callback<void()>([weak, message = std::string(m.Text), stackTrace = std::string(m.StackTrace)] {
          if (const auto s = weak.lock()) s->QueueReport(message, stackTrace);
        }));
  });
}

void AppSubSystem::RemoveLogHandler() {
  if (logListener_ == 0) return;
  Engine::RemoveLogListener(std::exchange(logListener_, 0));
}

// The settings are read when the report is built, one queued step after the error, so a resource
// address changed in between is the one reported.
void AppSubSystem::QueueReport(std::string message, std::string stackTrace) {
  auto report = std::make_shared<Protocol::DebugClientError>();
  report->Operator = std::string(OpSettings::OpCode);
  report->AppVersion = std::string(OpSettings::Version);
  report->ResUrl = AppPrefs::ResoureUrl();
  report->Error = std::move(message);
  report->Detial = std::move(stackTrace);
  // Without a limit, a client that never reaches the game server would
  // keep every error of the run.
  if (reportQueue_.size() >= MaxQueuedReports) {
    // With 256 waiting, the next error pushes out the front one and raises the count by 1; the
    // size stays at 256.
    reportQueue_.pop_front();
    ++droppedReports_;
  }
  reportQueue_.push_back(std::move(report));
}

// Each early return leaves the queue untouched, so the report is simply tried again on the next
// fixed step.
void AppSubSystem::SendReport() {
  if (reportQueue_.empty()) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  if (!cache || !cache->Data()) return;
  const auto& client = VavoviClientGlobal::GameClient();
  if (!client || !client->IsConnected() || client->IsChannelBusy(ReportChannel)) return;
  // Placed after the checks, so the count is logged only when a report can really leave, and the
  // exchange sets it back to 0 for the next spell.
  if (droppedReports_ != 0) {
    // A warning: it is not reported itself.
    Vessa::Logs::LogWarning(Vessa::Boxed("AppSubSystem : " + std::to_string(std::exchange(droppedReports_, 0)) +
                                         " client error reports dropped while the game server was out of reach"));
  }
  // Taken off the queue before the call, so no outcome of the sending can bring the same report
  // back.
  auto report = std::move(reportQueue_.front());
  reportQueue_.pop_front();
  // The answer and any failure are ignored; a report is sent once.
  (void)VavoviClientGlobal::Sender()->SendDebugClientError(report, Vessa::Networking::NetworkDeliveryMethods::Default,
                                                          ReportChannel);
}

// ---- scenes ----

void AppSubSystem::LoadScene(const NullableString& name) {
  // Happens before the world is looked up, so the view listeners go even if no scene is loaded
  // afterwards.
  Vessa::Rez::RezTree::Global()->RemoveListenersByTag(NullableString("view"));
  Engine::World* world = Engine::World::Current();
  if (!world) return;
  // A null name is tried as an empty one. The failure is logged as a warning, which the log
  // listener does not report.
  if (!world->LoadScene(name.value_or(std::string())))
    Vessa::Logs::LogWarning(Vessa::Boxed("AppSubSystem : no scene \"" + name.value_or(std::string()) + "\""));
}

void AppSubSystem::OnSceneEntered() {
  if (Engine::World* world = Engine::World::Current()) world->GetTime().SetTargetFrameRate(60);
  Zozad::Get().GameData.SetValueQueued(VavoviClientGlobal::DataCache()->Data());
}

// ---- quit ----

void AppSubSystem::HandleApplicationQuit() {
  AppPrefs::ClearLastLogin();
  if (const auto partner = mapper_->Get<Vessa::Social::ICPAndroid>()) {
    partner->DoExit();
  } else if (Engine::World* world = Engine::World::Current()) {
    world->Quit();
  }
  // Closes the connections right here instead of waiting for the engine's quit notice. Should that
  // notice follow, the flag set on this first run turns it away.
  OnApplicationQuit();
}

void AppSubSystem::OnApplicationQuit() {
  if (appQuitInvoked_) return;
  // Set before the closers run, so a closer that sets off another quit returns at once instead of
  // starting the list again.
  appQuitInvoked_ = true;
  // A copy: a closer may end this module.
  const auto self = shared_from_this();
  // Copying the list keeps the loop valid if a closer calls SetQuitClosers; self keeps mapper_
  // usable after the loop.
  const auto closers = quitClosers_;
  for (const auto& close : closers)
    if (close) close();
  if (const auto partner = mapper_->Get<Vessa::Social::ICPAndroid>()) {
    partner->DoExit();
  } else {
    TesselRezApplication::Quit();
  }
}

// ---- focus and invitation codes ----

void AppSubSystem::OnApplicationFocus(bool focused) {
  Vessa::Logs::LogInfo(Vessa::Boxed(std::string("App focus : ") + (focused ? "True" : "False")));
  if (!focused) return;
  Engine::World* world = Engine::World::Current();
  if (!world) return;
  const std::string text = world->Application().Clipboard();
  if (text.empty()) return;
  if (const auto code = CheckCode(text)) {
    // Emptied only when a code was found, so other copied text stays. Left in place, the same code
    // would be taken again at the next focus.
    world->Application().SetClipboard(std::string());
    Zozad::Get().InvitationCode.SetValue(*code);
  }
}

std::optional<std::string> AppSubSystem::CheckCode(std::string_view text) {
  const auto config = Model::SocialConfig::Default();
  if (!config) return std::nullopt;
  return CheckCode(text, config->InvitaionPrefix, config->InvitaionSuffix);
}

std::optional<std::string> AppSubSystem::CheckCode(std::string_view text, const NullableString& prefix,
                                                   const NullableString& suffix) {
  constexpr std::size_t kCodeUnits = 16;
  text = Trim(text);
  // An empty prefix or suffix would match every text, so neither is accepted.
  if (text.empty() || Vessa::IsNullOrEmpty(prefix) || Vessa::IsNullOrEmpty(suffix)) return std::nullopt;
  if (!text.starts_with(*prefix) || !text.ends_with(*suffix)) return std::nullopt;
  // The prefix is cut off by its bytes, while the code is measured in UTF-16 units. With "P" and
  // "S", "P0123456789abcdefS" leaves 17 units, of which the first 16 are the code; the suffix
  // counts among the units that follow the prefix.
  const std::string_view rest = text.substr(prefix->size());
  if (Vessa::Utf16Length(rest) < kCodeUnits) return std::nullopt;
  std::string code = Vessa::Utf16Substring(rest, 0, kCodeUnits);
  Vessa::Logs::LogInfo(Vessa::Boxed("Detected invitation code = " + code));
  return code;
}

// ---- error results ----

void AppSubSystem::Handle(const std::shared_ptr<ClientModel::ErrorResultVo>& value) {
  if (!value) return;
  Vessa::Callback<void()> callBack = value->CallBack;
  // The wrapper gives the dialog something to call on OK even when the record has no callback, and
  // it holds a copy of the callback instead of the record.
  mapper_->Handle<ClientModel::OkDialogVo>(OkDialog(value->StatusCode, Vessa::Callback<void()>([callBack] {
                                                      if (callBack) callBack();
                                                    })));
}

void AppSubSystem::Handle(const std::shared_ptr<Vessa::ErrorResult>& value) {
  if (!value) return;
  mapper_->Handle<ClientModel::OkDialogVo>(OkDialog(value->StatusCode, Vessa::Callback<void()>([] {})));
}

}  // namespace Vavovi
