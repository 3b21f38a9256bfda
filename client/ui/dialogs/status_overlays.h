#pragma once
// The overlays that follow the client's state without being asked by a view
// object: the loading lock, the weak-signal notice, the page badges, the
// on-screen log line, and the inspection mirror of three flags. Each follows
// global entries of the tree; the RezBehaviours keep their subscriptions in
// Listeners, so they end with the component. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/device.h"
#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Engine {
class FieldTable;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace Vavovi {

// The overlay that locks the screen while the game connection is being
// (re)established: "Gui.LoadingScreenLock" true shows it with a bouncing
// picture, false hides it. Its label gains a dot a second whether shown or
// not.
class LoadingLockComponent final : public Engine::ComponentBase<LoadingLockComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "LoadingLockComponent"; }
  LoadingLockComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  LoadingLockComponent(const LoadingLockComponent&) = delete;

  Engine::Ref<Engine::SceneObject> Dialog;
  Engine::Ref<Engine::SceneObject> RollImg;
  Engine::Ref<Engine::Text> LoadText;

  // The line the dots restart from, in the player's language; the label's
  // caption as the scene wrote it while no text is stored yet.
  static constexpr std::string_view LoadingTextKey = "ClientText.LoadingLock_Text";
  static constexpr float BounceHeight = 13;
  static constexpr float BounceDuration = 0.4f;

  void Show();
  void Hide();

  int Count() const { return _count; }
  Engine::Vector3 HomePosition() const { return _pos; }

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void OnUpdate() override;

private:
  float _waitTime = 0;
  int _count = 0;
  Engine::Vector3 _pos{};
  bool _markPos = false;
  std::string _sceneText;
  bool _sceneTextTaken = false;
};

// The blinking weak-signal notice of "GameConnection.IsGameSignalWeak"; a
// repeated true or false changes nothing.
class SignalWeakComponent final : public Engine::ComponentBase<SignalWeakComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "SignalWeakComponent"; }
  SignalWeakComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  SignalWeakComponent(const SignalWeakComponent&) = delete;

  Engine::Ref<Engine::SceneObject> Dialog;
  Engine::Ref<Engine::Image> SignalImg;
  Engine::Ref<Engine::Text> LoadText;

  static constexpr std::string_view WeakTextKey = "ClientText.SignalWeak_Text";

  bool Visible() const { return _visible; }
  void Show();
  void Hide();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  bool _visible = false;
};

// The number badge of a navigation button: the sum of the to-do counts of
// the pages whose flag is set, shown while it is above 0.
class NumTipsComponent final : public Engine::ComponentBase<NumTipsComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "NumTipsComponent"; }
  NumTipsComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  NumTipsComponent(const NumTipsComponent&) = delete;

  bool ShopPage = false;
  bool MainPage = false;
  bool CardPage = false;
  bool GuildPage = false;
  bool LevelPage = false;
  bool SeasonPage = false;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Num;

  // Recounts; the badge's object is active exactly when the sum is above 0.
  void UpdateNumber();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
};

// The one-line on-screen log of boot and login progress. Debug lines are
// dropped; the others go to the process log at once and to the label on the
// next queue pass, coloured by level.
class UiLogBehaviour final : public Engine::ComponentBase<UiLogBehaviour, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "UiLogBehaviour"; }

  static constexpr Engine::Color InfoColor{1, 1, 1, 1};
  static constexpr Engine::Color WarningColor{1, 0.92f, 0.016f, 1};
  static constexpr Engine::Color ErrorColor{1, 0, 0, 1};

  void AddUiLog(Vessa::LogMessageType type, const Vessa::NullableString& message);
  // Resource-download lines are not shown.
  void AddResLog(Vessa::LogMessageType type, const Vessa::NullableString& message);

protected:
  void OnStart() override;

private:
  Engine::Ref<Engine::Text> _text;
};

// Copies three input and signal flags every frame, for inspection only.
class RezDebugComponent final : public Engine::ComponentBase<RezDebugComponent> {
public:
  std::string_view TypeName() const override { return "RezDebugComponent"; }
  bool InputEnabled = false;
  bool InputEnabledCustom = false;
  bool SignalWeak = false;

protected:
  void OnUpdate() override;
};

}  // namespace Vavovi
