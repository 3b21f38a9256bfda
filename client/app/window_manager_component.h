#pragma once
// The scene's window manager: the open windows of the four layers, the
// window components found by type, and the two global entries
// "Gui.ClosePopupWindows" (closes every layer) and "Gui.IsAnyWindowPopped"
// (computed from the open sets). Windows shown as tips never count.
//
// The sets keep insertion order, so clears and searches walk them the same
// way on every run. They hold handles, never owners: a window destroyed
// without unregistering (its object torn down with the scene) reads absent.
//
// Threads: main thread only.
#include <cstdint>
#include <map>
#include <typeindex>
#include <vector>

#include "client/viewobjects/gui_service.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace Vavovi {

class PopUpWindowComponent;

class WindowManagerComponent final : public Engine::ComponentBase<WindowManagerComponent, Vessa::Rez::RezBehaviour>,
                                     public Functions::IWindowManager {
public:
  std::string_view TypeName() const override { return "WindowManagerComponent"; }

  WindowManagerComponent() = default;
  // A copy starts with no windows of its own.
  WindowManagerComponent(const WindowManagerComponent& o) : ComponentBase(o) {}

  // Raised when a window enters its layer's open set, and when it leaves it
  // through RemovePopUpWindow.
  Engine::Event<PopUpWindowComponent*> PopUpAdded;
  Engine::Event<PopUpWindowComponent*> PopUpRemoved;

  void AddPopUpWindow(PopUpWindowComponent& window);
  void RemovePopUpWindow(PopUpWindowComponent& window);
  void RegisterPopUpWindow(PopUpWindowComponent& window);
  void UnregisterPopUpWindow(PopUpWindowComponent& window);

  // Closes a snapshot of the layer's open windows, each with its own delay
  // setting, then empties the set without raising PopUpRemoved for those
  // still open.
  void ClearPopUpWindows(Functions::WindowLayers layer);
  // Assist, Normal, Dialog, TopDialog.
  void ClearPopUpWindows();

  bool IsWindowPopped(const PopUpWindowComponent& window) const;

  template <class T>
  T* GetWindowComponent() {
    return static_cast<T*>(GetWindowComponent(Functions::WindowQuery::Of<T>()));
  }
  template <class T>
  T* PopUpWindow(bool forceCloseOthers, Functions::Valigns align) {
    return static_cast<T*>(PopUpWindow(Functions::WindowQuery::Of<T>(), forceCloseOthers, align));
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(Functions::WindowQuery::Of<T>());
  }
  template <class T>
  bool IsWindowPopped() {
    return IsWindowPopped(Functions::WindowQuery::Of<T>());
  }

  // ---- IWindowManager ----
  std::int32_t GetWindowCount(Functions::WindowLayers layer) const override;
  bool IsWindowPopped(Functions::WindowLayers layer) const override;
  bool IsAnyWindowPopped() const override;
  // Its cache, then the registered windows, then the active objects of the
  // world's scenes. Only a found component is cached, so a type that is
  // missing is searched again on every call.
  Engine::Component* GetWindowComponent(const Functions::WindowQuery& query) override;
  Engine::Component* PopUpWindow(const Functions::WindowQuery& query, bool forceCloseOthers,
                                 Functions::Valigns align) override;
  void CloseWindow(const Functions::WindowQuery& query) override;
  bool IsWindowPopped(const Functions::WindowQuery& query) override;

protected:
  void OnStart() override;

private:
  using Window = Engine::Ref<PopUpWindowComponent>;
  // The open set of a layer; null for a value outside the four.
  std::vector<Window>* GetPopUps(Functions::WindowLayers layer);
  const std::vector<Window>* GetPopUps(Functions::WindowLayers layer) const;

  std::vector<Window> popUpCaches_;
  std::map<std::type_index, Engine::Ref<Engine::Component>> componentCaches_;
  std::vector<Window> popUpWindowsAssist_, popUpWindowsNormal_, popUpWindowsDialog_, popUpWindowsTopDialog_;
};

}  // namespace Vavovi
