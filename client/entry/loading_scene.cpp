#include "client/entry/loading_scene.h"

#include <cmath>
#include <utility>
#include <vector>

#include "client/app/client_settings.h"
#include "client/app/resources/file_downloader.h"
#include "client/app/zozad.h"
#include "client/entry/login_panels.h"
#include "client/viewobjects/login_vos.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/platform_logins.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/action_queue.h"
#include "model/cache/client_game_data_cache.h"
#include "model/cache/game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {

namespace {

using Vessa::Extensions::Tessel::TesselRezSingleton;

// The override as it stood at the start: the registration holds these
// values, never the component.
class LoginServerEntry final : public Vessa::RootObject, public Vessa::Social::ILoginServer {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DudodLoadingServer", Vessa::TypeKind::Class});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  LoginServerEntry(bool use, std::string address, std::int32_t port)
      : use_(use), address_(std::move(address)), port_(port) {}
  std::string LoginAddress() const override { return use_ ? address_ : std::string(); }
  std::int32_t LoginPort() const override { return use_ ? port_ : 0; }

private:
  bool use_;
  std::string address_;
  std::int32_t port_;
};

// The game-login listeners stay for the process, as the boot relies on the
// console flag being recomputed at every login.
std::vector<std::shared_ptr<Vessa::IDisposable>>& ProcessListeners() {
  static std::vector<std::shared_ptr<Vessa::IDisposable>> listeners;
  return listeners;
}

// The player's cache for the login listeners: the one set, else the
// client's own.
std::shared_ptr<const Storage::GameDataCache> LoginCache() {
  const auto& source = DudodLoading::CacheSource();
  if (source) return source();
  return VavoviClientGlobal::DataCache();
}

}  // namespace

std::string ProgressText(float rate) {
  // The rate and its product stay in float, as the bar's fields are: the
  // product rounds to float before the cut, so 0.57 shows 57, where the same
  // product in double (56.99999928...) would be cut to 56.
  const float percent = std::trunc(rate * 100.0f);
  // A rate outside 0..1 (a bad report, NaN included) is held to the bar's range.
  const int shown = !(percent >= 0.0f) ? 0 : percent > 100.0f ? 100 : static_cast<int>(percent);
  return std::to_string(shown) + "%";
}

// ---- DudodLoading -------------------------------------------------------------

std::string DudodLoading::PlayerIdDisplay() const { return state_->PlayerIdDisplay; }

std::function<std::shared_ptr<const Storage::GameDataCache>()>& DudodLoading::CacheSource() {
  static std::function<std::shared_ptr<const Storage::GameDataCache>()> source;
  return source;
}

const Engine::FieldTable& DudodLoading::Fields() {
  static const Engine::FieldTable table({
      Engine::Field("OverrideLoginAddress", &DudodLoading::OverrideLoginAddress),
      Engine::Field("LoginAddress", &DudodLoading::LoginAddress),
      Engine::Field("LoginPort", &DudodLoading::LoginPort),
      Engine::Field("ShowConsole", &DudodLoading::ShowConsole),
  });
  return table;
}

void DudodLoading::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  // Kept in Listeners, so destruction withdraws it: a reloaded first scene
  // must not leave the mapper answering with a destroyed component's server.
  // A scene that names no server leaves the choice to the settings (the
  // local mode puts its loopback server there).
  bool use = OverrideLoginAddress && !LoginAddress.empty();
  std::string address = LoginAddress;
  std::int32_t port = LoginPort;
  if (const auto& settings = CurrentClientSettings(); !use && !settings.LoginAddress.empty()) {
    use = true;
    address = settings.LoginAddress;
    port = settings.LoginPort;
  } else if (!use) {
    use = OverrideLoginAddress;
  }
  Provide<Vessa::Social::ILoginServer>(std::make_shared<LoginServerEntry>(use, address, port));
  auto& z = Zozad::Get();
  state_->ShowConsole = ShowConsole;
  z.ConsoleVisible.SetValue(ShowConsole);
  // They hold the shared state only, so a login after the scene is gone
  // still sets the flag and the id without reaching the component.
  const std::shared_ptr<LoginState> state = state_;
  ProcessListeners().push_back(z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>([state] {
    const auto cache = LoginCache();
    const bool developer = cache && cache->HasAuthority(Model::DevAuthority::ModifyCurrency);
    Zozad::Get().ConsoleVisible.SetValue(state->ShowConsole || developer);
  })));
  ProcessListeners().push_back(z.GameLoggedIn.AddActionListener(Vessa::Callback<void()>([state] {
    const auto cache = LoginCache();
    if (cache && cache->Data()) state->PlayerIdDisplay = std::to_string(cache->Data()->Id);
  })));
  Vessa::QueuedAction::Do([] {
    Engine::Log("DudodLoading : StartLoading");
    Zozad::Get().StartLoading.Invoke();
  });
}

// ---- GameLoadingComponent -----------------------------------------------------


GameLoadingComponent::~GameLoadingComponent() = default;

const Engine::FieldTable& GameLoadingComponent::Fields() {
  using C = GameLoadingComponent;
  static const Engine::FieldTable table({
      Engine::Field("Loadtext", &C::Loadtext),
      Engine::Field("LoginComp", &C::LoginComp),
      Engine::Field("CountDownComp", &C::CountDownComp),
      Engine::Field("ProgressBar", &C::ProgressBar),
  });
  return table;
}

void GameLoadingComponent::OnUpdate() {
  auto* bar = ProgressBar.Get();
  auto* caption = Loadtext.Get();
  if (FileDownloader::IsDownloading()) {
    if (bar) {
      bar->GetSceneObject().SetActive(true);
      bar->UpdateProgress(FileDownloader::TotalProgress(), false);
      bar->SetText(ProgressText(FileDownloader::TotalProgress()));
    }
    if (caption) caption->GetSceneObject().SetActive(false);
    return;
  }
  if (bar) bar->GetSceneObject().SetActive(false);
  if (caption) {
    caption->GetSceneObject().SetActive(true);
    // The main scene's load shows no percentage.
    if (isLoadingScene_) caption->SetText("");
  }
}

void GameLoadingComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  isLoadingScene_ = false;
  auto& z = Zozad::Get();
  Engine::Ref<GameLoadingComponent> self(std::static_pointer_cast<GameLoadingComponent>(shared_from_this()));
  Listeners += z.LoadMainUI.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto me = self.Lock()) me->LoadGame();
  }));
  Listeners += z.LoginDialog.Tree()->AddDataListener<std::shared_ptr<ClientModel::LoginDialogVo>>(
      z.LoginDialog.Path(), [](const std::shared_ptr<ClientModel::LoginDialogVo>& vo) {
        if (vo) Zozad::Get().CountDownDialog.SetValue(nullptr);
      });
  Listeners += z.CountDownDialog.Tree()->AddDataListener<std::shared_ptr<Vessa::Extensions::Tessel::EmptyVo>>(
      z.CountDownDialog.Path(), [self](const std::shared_ptr<Vessa::Extensions::Tessel::EmptyVo>& vo) {
        if (!vo) return;
        Zozad::Get().LoginDialog.SetValue(nullptr);
        if (auto me = self.Lock())
          if (auto* panel = me->CountDownComp.Get()) panel->GetSceneObject().SetActive(true);
      });
  Listeners += z.StartLoading.AddActionListener(Vessa::Callback<void()>([self] {
    if (auto me = self.Lock()) me->OnStartLoading();
  }));
  if (auto* panel = CountDownComp.Get()) panel->GetSceneObject().SetActive(false);
  if (auto* bar = ProgressBar.Get()) bar->GetSceneObject().SetActive(false);
}

void GameLoadingComponent::OnStartLoading() {
  // A scene holding both boot triggers would start the boot twice.
  if (bootStarted_) {
    Engine::LogWarning("GameLoadingComponent : the boot has started already");
    return;
  }
  bootStarted_ = true;
  auto& z = Zozad::Get();
  z.ApplicationStarted.SetValue(true);
  TesselRezSingleton::Instance();
  z.SceneEntered.Invoke();
  z.StartBoot.Invoke();
}

void GameLoadingComponent::LoadGame() {
  Engine::Ref<GameLoadingComponent> self(std::static_pointer_cast<GameLoadingComponent>(shared_from_this()));
  // Only an existing door that closes runs the action: the main scene loads
  // behind the closed door, which the main screen opens again.
  Zozad::Get().CloseDoor.Invoke(Vessa::Callback<void()>([self] {
    auto me = self.Lock();
    if (!me || me->isLoadingScene_) return;
    me->isLoadingScene_ = true;
    me->loadingAsync_ = me->GetWorld().LoadSceneAsync("MainUI");
  }));
}

void GameLoadingComponent::OnApplicationQuit() { Zozad::Get().OnApplicationQuit.Invoke(); }

// ---- LogoAnimactionComponent --------------------------------------------------

const Engine::FieldTable& LogoAnimactionComponent::Fields() {
  static const Engine::FieldTable table(
      {Engine::Field("LogoElements", &LogoAnimactionComponent::LogoElements).Required()});
  return table;
}

void LogoAnimactionComponent::OnStart() {
  auto& world = GetWorld();
  for (const auto& ref : LogoElements) {
    const auto element = ref.Lock();
    if (!element) continue;
    auto& t = element->GetTransform();
    // A mirrored element stays mirrored.
    const Engine::Vector3 target = t.LocalScale().x < 0 ? Engine::Vector3{-1, 1, 1} : Engine::Vector3{1, 1, 1};
    t.SetLocalScale({0, 0, 0});
    auto grow = Engine::Tweens::Scale(t, target, 0.5f);
    grow->SetDelay(world.Random().Range(0.1f, 0.5f));
    grow->SetEase(Engine::Ease::OutBack);
    grow->OnComplete([ref] {
      const auto e = ref.Lock();
      if (!e) return;
      auto shrink = Engine::Tweens::Scale(e->GetTransform(), Engine::Vector3{0, 0, 0}, 0.2f);
      shrink->SetDelay(1.5f);
      shrink->SetEase(Engine::Ease::InQuad);
    });
  }
  const Engine::Ref<Engine::SceneObject> self = GetSceneObject().GetRef();
  Engine::Tweens::DelayedCall(
      world, 3.0f,
      [self] {
        if (const auto o = self.Lock()) o->SetActive(false);
        Zozad::Get().StartLoading.Invoke();
      },
      true);
}

// ---- BlackFadeScreen ----------------------------------------------------------

void BlackFadeScreen::OnCreate() {
  Vessa::Rez::RezBehaviour::OnCreate();
  GetSceneObject().SetActive(false);
  if (auto* image = GetSceneObject().GetComponent<Engine::Image>()) image->SetEnabled(true);
}

void BlackFadeScreen::FadeIn(float duration) { Fade(0, 1, duration, false); }
void BlackFadeScreen::FadeOut(float duration) { Fade(1, 0, duration, true); }

void BlackFadeScreen::Fade(float from, float to, float duration, bool hideAtEnd) {
  GetSceneObject().SetActive(true);
  auto* image = GetSceneObject().GetComponent<Engine::Image>();
  if (!image) return;
  GetWorld().Tweens().Kill(image);
  image->SetColor(Engine::Color{1, 1, 1, from});
  auto tween = Engine::Tweens::Fade(*image, to, duration);
  tween->SetEase(Engine::Ease::Linear);
  if (hideAtEnd) {
    Engine::Ref<BlackFadeScreen> self(std::static_pointer_cast<BlackFadeScreen>(shared_from_this()));
    tween->OnComplete([self] {
      if (auto me = self.Lock()) me->GetSceneObject().SetActive(false);
    });
  }
}

}  // namespace Vavovi
