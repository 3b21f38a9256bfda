#pragma once
// The first scene's loading components: DudodLoading supplies the login
// server override and the console flag and starts the boot one queued action
// after its start; GameLoadingComponent answers the boot trigger, keeps the
// login and count-down panels apart and shows the download progress.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/scene.h"

namespace Vavovi::Storage {
class GameDataCache;
}

namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
}
namespace Engine {
class Text;
}

namespace Vavovi {

class PasswordLoginRegisterComponent;
class CountDownComponent;

// The progress bar's text for a download rate from 0 to 1: the rate times
// 100 cut toward zero ("99%" at 0.999).
std::string ProgressText(float rate);

// A framework component so that the mapper can hold its registration; it is
// not provided under its own type. The login server is registered at its
// start and withdrawn when it is destroyed.
class DudodLoading final : public Engine::ComponentBase<DudodLoading, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "DudodLoading"; }
  DudodLoading() : Engine::ComponentBase<DudodLoading, Vessa::Rez::RezBehaviour>(false) {}
  // A clone starts from a fresh component given the declared fields.
  DudodLoading(const DudodLoading&) = delete;

  bool OverrideLoginAddress = false;
  std::string LoginAddress;
  std::int32_t LoginPort = 0;
  bool ShowConsole = false;

  // The id of the last game login, in decimal; kept after the component is
  // gone, as the login listeners outlive the scene.
  std::string PlayerIdDisplay() const;

  // Where the login listeners find the player's cache; it answers null
  // until the application module holds one.
  static std::function<std::shared_ptr<const Storage::GameDataCache>()>& CacheSource();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  // What the login listeners share with the component; they hold this, not
  // the component.
  struct LoginState {
    bool ShowConsole = false;
    std::string PlayerIdDisplay;
  };
  std::shared_ptr<LoginState> state_ = std::make_shared<LoginState>();
};

class GameLoadingComponent final : public Engine::ComponentBase<GameLoadingComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GameLoadingComponent"; }
  GameLoadingComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  GameLoadingComponent(const GameLoadingComponent&) = delete;
  ~GameLoadingComponent() override;

  // Set with the scene; any may be absent. The login panel follows the
  // login dialog property by itself; the count-down panel is shown from
  // here when its property gets a value (it is hidden from the start, so
  // its own start waits for that).
  Engine::Ref<Engine::Text> Loadtext;
  Engine::Ref<PasswordLoginRegisterComponent> LoginComp;
  Engine::Ref<CountDownComponent> CountDownComp;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> ProgressBar;

  bool IsLoadingScene() const { return isLoadingScene_; }
  // The main scene's load, once the door has closed over the loading screen.
  const std::shared_ptr<Engine::SceneLoadOperation>& LoadingAsync() const { return loadingAsync_; }
  bool BootStarted() const { return bootStarted_; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  // Every frame: the download's progress on the bar while the downloader
  // runs, else the caption.
  void OnUpdate() override;
  void OnApplicationQuit() override;

private:
  void OnStartLoading();
  void LoadGame();

  bool isLoadingScene_ = false;
  bool bootStarted_ = false;
  std::shared_ptr<Engine::SceneLoadOperation> loadingAsync_;
};

// The logo's elements scale in one by one, and after 3 s of real time the
// component hides its own object and starts the boot.
class LogoAnimactionComponent final : public Engine::ComponentBase<LogoAnimactionComponent> {
public:
  std::string_view TypeName() const override { return "LogoAnimactionComponent"; }
  std::vector<Engine::Ref<Engine::SceneObject>> LogoElements;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

// A full-screen fade on the image of its own scene object, for the scripts.
// A new fade stops the running one, and the colour jumps to its start.
class BlackFadeScreen final : public Engine::ComponentBase<BlackFadeScreen, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "BlackFadeScreen"; }
  BlackFadeScreen() = default;
  // It reads no scene key: a copy starts with none of the original's run-time state.
  BlackFadeScreen(const BlackFadeScreen& o) : Engine::ComponentBase<BlackFadeScreen, Vessa::Rez::RezBehaviour>(o) {}

  // From clear to opaque over `duration` seconds.
  void FadeIn(float duration);
  // From opaque to clear over `duration` seconds, then hidden.
  void FadeOut(float duration);

protected:
  void OnCreate() override;

private:
  void Fade(float from, float to, float duration, bool hideAtEnd);
};

}  // namespace Vavovi
