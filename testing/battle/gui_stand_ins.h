#pragma once
// The client's GUI module as a battle of the harness meets it, standing in
// where the module registers the real services (the global mapper):
// - the scene's window manager: the open windows of the four layers, each
//   recorded by its name and text; a window type popped up through the GUI
//   service is looked for in the world, recorded by its component's type
//   name and counted open in the layer its test gave the type (Normal
//   unless told), until it is closed through the service;
// - the GUI service (`IGuiService`), which hands out that manager;
// - the board view's application (`IBoardViewApplication`), as the client's
//   answers it: the board's window question for layer 0, 1 or 2 is the
//   manager's count of Normal, Dialog or TopDialog windows; the window
//   manager's set-up is counted;
// - the result screens and the OK dialog handed to the mapper: `WinVo` and
//   `LoseVo` are recorded; an `OkDialogVo` is recorded with its text and
//   counts as an open Dialog window until it is answered. The answers are
//   scripted, one per dialog in order: from the next pass of the main-thread
//   queue, from the first pass at least n frames after the dialog opened,
//   or never. An answer closes the dialog, then runs its OK callback;
// - the door to the main scene ("Scene.Actions.CloseDoorToMainScene"),
//   recorded with its page; no scene is loaded.
//
// No answer runs inside the call that opened the dialog, nor after the
// stand-in was ended. One world per stand-in; the owner ends it before the
// world.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "client/viewobjects/gui_service.h"
#include "client/viewobjects/gui_types.h"
#include "framework/foundation/disposable.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/board_view/board_view_parts.h"

namespace Engine {
class World;
}

namespace Vavovi::ClientModel {
struct OkDialogVo;
struct WinVo;
struct LoseVo;
}  // namespace Vavovi::ClientModel

namespace Vavovi::Game::Testing {

// When an OK dialog is answered.
struct OkAnswer {
  enum class When { AtOnce, AfterFrames, Never };
  When Kind = When::AtOnce;
  std::int32_t Frames = 0;

  static OkAnswer AtOnce() { return {When::AtOnce, 0}; }
  static OkAnswer AfterFrames(std::int32_t n) { return {When::AfterFrames, n}; }
  static OkAnswer Never() { return {When::Never, 0}; }
};

// One window or dialog that was opened, in the order opened.
struct OpenedWindow {
  // A window's component type name, or the view object's ("OkDialogVo").
  std::string Name;
  std::string Text;
  Functions::WindowLayers Layer = Functions::WindowLayers::Normal;
  bool Open = true;
  // The frame it opened in.
  std::int64_t Frame = 0;
};

// The scene's window manager: open windows by layer.
class WindowManagerStandIn final : public Functions::IWindowManager {
public:
  explicit WindowManagerStandIn(Engine::World& world) : world_(&world) {}

  // The layer a window type popped up through the manager opens in.
  std::map<std::type_index, Functions::WindowLayers> WindowLayerOf;

  // Every window and dialog opened, in order.
  const std::vector<OpenedWindow>& Windows() const { return windows_; }
  // Opens a window by name in a layer; answers its number for Close.
  std::size_t Open(std::string name, std::string text, Functions::WindowLayers layer);
  void Close(std::size_t window);
  // Opens a closed window again.
  void Reopen(std::size_t window);

  std::int32_t GetWindowCount(Functions::WindowLayers layer) const override;
  bool IsWindowPopped(Functions::WindowLayers layer) const override;
  bool IsAnyWindowPopped() const override;
  // The first component of the type in the world's scenes, or null.
  Engine::Component* GetWindowComponent(const Functions::WindowQuery& query) override;
  // Opens the found type's window unless it is open; a forced pop-up first
  // closes the other windows of its layer.
  Engine::Component* PopUpWindow(const Functions::WindowQuery& query, bool forceCloseOthers,
                                 Functions::Valigns align) override;
  void CloseWindow(const Functions::WindowQuery& query) override;
  bool IsWindowPopped(const Functions::WindowQuery& query) override;

private:
  Engine::World* world_;
  std::vector<OpenedWindow> windows_;
  // The window types popped up through the manager, by window number.
  std::map<std::size_t, std::type_index> types_;
};

class GuiStandIn final : public Vessa::RootObject,
                         public Functions::IGuiService,
                         public IBoardViewApplication,
                         public Vessa::Rez::IRezHandler<ClientModel::WinVo>,
                         public Vessa::Rez::IRezHandler<ClientModel::LoseVo>,
                         public Vessa::Rez::IRezHandler<ClientModel::OkDialogVo> {
public:
  explicit GuiStandIn(Engine::World& world) : world_(&world), manager_(world) {}
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  // Registers the services and handlers in the global mapper and listens
  // for the door; End ends all of it, and no answer runs afterwards.
  void Register();
  void End();

  // The answers to give, one per OK dialog in order; with none left a
  // dialog stays open.
  std::deque<OkAnswer> OkAnswers;

  WindowManagerStandIn& Manager() { return manager_; }
  const std::vector<OpenedWindow>& Windows() const { return manager_.Windows(); }
  // "WinVo", "LoseVo", "LoseVo(GiveUp)", "OkDialogVo(text)" in the order
  // handed.
  const std::vector<std::string>& Screens() const { return screens_; }
  // "OkDialogVo(text)" for each OK pressed, in order.
  const std::vector<std::string>& Answered() const { return answered_; }
  // The pages the door to the main scene was closed to.
  const std::vector<Functions::PageId>& Doors() const { return doors_; }
  std::int32_t WindowManagerSetUps() const { return windowManagerSetUps_; }

  // Called by the owner once a frame has been stepped: queues the answers
  // that fall due in the next frame.
  void AfterFrame();

  // ---- IGuiService ----
  Functions::IWindowManager* WindowManager() const override;

  // ---- IBoardViewApplication ----
  void SetWindowManager() override { ++windowManagerSetUps_; }
  std::int32_t OpenWindowCount(std::int32_t layer) override;

  // ---- handlers ----
  void Handle(const std::shared_ptr<ClientModel::WinVo>& vo) override;
  void Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) override;
  void Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) override;

private:
  struct PendingOk {
    std::size_t Window = 0;
    std::shared_ptr<ClientModel::OkDialogVo> Vo;
    // The first frame whose queue pass may answer it.
    std::int64_t Due = 0;
    bool Queued = false;
  };
  void QueueDue();
  void QueueAnswer(PendingOk& pending);
  void Answer(std::size_t window);

  Engine::World* world_;
  mutable WindowManagerStandIn manager_;
  bool ended_ = false;
  std::vector<PendingOk> pending_;
  std::vector<std::string> screens_;
  std::vector<std::string> answered_;
  std::vector<Functions::PageId> doors_;
  std::int32_t windowManagerSetUps_ = 0;
  std::vector<std::shared_ptr<Vessa::IDisposable>> registrations_;
};

}  // namespace Vavovi::Game::Testing
