#pragma once
// The pop-up behaviour of a dialog, window or tip: shows the window with a
// scale-in at one of three heights, with a dimming mask behind it made from
// the "WindowMask" template, closes it with a scale-out, plays the panel
// sounds ("Audio.PlaySound") and tells the scene's window manager which
// windows are open.
//
// Lifetime: every queued step and tween callback holds a handle to the
// component and does nothing once it is destroyed.
//
// Threads: main thread only.
#include <cstdint>

#include "client/viewobjects/gui_service.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi {

class WindowManagerComponent;

class PopUpWindowComponent final : public Engine::ComponentBase<PopUpWindowComponent, Vessa::Rez::RezBehaviour>,
                                   public Functions::IPopUpWindow {
public:
  std::string_view TypeName() const override { return "PopUpWindowComponent"; }

  // Published defaults; the fields below start at their own values (the
  // open duration at 0.3, not this constant).
  static constexpr float DefaultOpenWindowDuration = 0.4f;
  static constexpr float DefaultCloseWindowDuration = 0.15f;
  // The scale a window opens from and closes to, relative to its own.
  static constexpr float ClosedScale = 0.8f;
  // The scale-out runs for this part of CloseWindowDuration.
  static constexpr float CloseDurationFactor = 0.3f;
  // How far above and below the middle place a window opens.
  static constexpr float TopOffset = 200;
  static constexpr float BottomOffset = 210;

  // Set on the window object in the scene.
  Engine::Vector2 WindowPopup{};
  float OpenWindowDuration = 0.3f;
  float CloseWindowDuration = DefaultCloseWindowDuration;
  bool DisableMask = false;
  bool MaskTransparent = false;
  bool AeraClickClose = false;
  bool DelayClose = false;
  Functions::WindowLayers Layer = Functions::WindowLayers::Assist;
  bool SoundOpen = true;
  bool SoundClose = true;

  // Recorded at set-up.
  Engine::Vector3 OriginScale = Engine::Vector3::One();
  Engine::Vector3 SOriginPos{};
  Engine::Vector3 LOriginPos{};
  Engine::Ref<Engine::SceneObject> LWindow;
  Engine::Ref<Engine::SceneObject> MaskBG;

  // Raised when the window closes (at once, not after the animation).
  Engine::Event<> WindowClosed;

  PopUpWindowComponent() = default;
  // A copy keeps the scene settings and is set up afresh: a clone starts
  // from a fresh component given the declared fields and CopyRunState's.
  PopUpWindowComponent(const PopUpWindowComponent&) = delete;
  // The layer, which LoadProperties reads by hand.
  void CopyRunState(const PopUpWindowComponent& o) { Layer = o.Layer; }

  // ---- IPopUpWindow ----
  bool PopUp(bool forceClearOthers, Functions::Valigns valign) override;
  void PopUpTips(Functions::Valigns valign, bool mask) override;
  void Close() override { Close(DelayClose); }

  void UIPopUp() { PopUp(true, Functions::Valigns::Middle); }
  // At once, or two passes of the main-thread queue later.
  void Close(bool delayed);
  bool IsPoppedUp() const;
  // For this opening only: the mask turns clear, lies over the content and
  // closes the window on a tap anywhere; the close gives it back its place
  // and colour behind the content.
  void EnableClickAeraClose();
  // Sets the mask material's "_Center" and "_Radius"; circle is not used.
  void SetupMask(bool circle, float x, float y, float size);

  WindowManagerComponent* WindowManager() const;

  static const Engine::FieldTable& Fields();
  void LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) override;

protected:
  void OnStart() override;
  void OnDestroy() override;

private:
  void DrawAbovePeers();
  // Runs once per window: at the engine's start, or at the first pop-up of a
  // window never started (which then is not hidden again afterwards).
  void SetUp(bool hideAfter);
  void Place(Functions::Valigns valign);
  void ScaleIn();
  void ShowMask(bool buttonEnabled);
  void HideMask();
  // The mask as set up: behind the content, dimming or clear by
  // MaskTransparent, its button off.
  void RestoreBackdrop();
  void InternalClose();

  bool setUp_ = false;
  // Counts the openings, so the start's queued hide spares a window opened
  // after it was queued (a notice raised in the frame its scene starts).
  std::uint32_t openings_ = 0;
  Engine::Ref<WindowManagerComponent> windowManager_;
};

}  // namespace Vavovi
