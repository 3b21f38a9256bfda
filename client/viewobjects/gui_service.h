#pragma once
// What views below the client (the battle view among them) see of the
// window manager, the pop-up windows and the GUI service. The components
// live in client/app and the service in client/entry; game/ cannot link
// those, so it reaches them through these interfaces and a window type's
// WindowQuery.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>

#include "client/viewobjects/gui_types.h"
#include "platform/engine/component.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Functions {

// The window's layer, set on the window object. Values as scenes store
// them; never renumber.
enum class WindowLayers : std::int32_t { Assist = 0, Normal = 1, Dialog = 2, TopDialog = 3 };

// A window type, erased: the key of the manager's cache and the two
// searches it runs (on one object, in the world's scenes).
struct WindowQuery {
  std::type_index Key;
  Engine::Component* (*OnObject)(const Engine::SceneObject& object);
  Engine::Component* (*InWorld)(const Engine::World& world);

  template <class T>
  static WindowQuery Of() {
    return {std::type_index(typeid(T)),
            [](const Engine::SceneObject& o) -> Engine::Component* { return o.GetComponent<T>(); },
            [](const Engine::World& w) -> Engine::Component* { return w.FindFirstOfType<T>(); }};
  }
};

// The pop-up behaviour of one window.
class IPopUpWindow {
public:
  // Shows the window; false when it was already open (it is still moved).
  virtual bool PopUp(bool forceClearOthers, Valigns valign) = 0;
  // Shows the window as a tip: never counted as open.
  virtual void PopUpTips(Valigns valign, bool mask) = 0;
  // Closes with the window's own delay setting.
  virtual void Close() = 0;

protected:
  ~IPopUpWindow() = default;
};

// The scene's window manager.
class IWindowManager {
public:
  virtual std::int32_t GetWindowCount(WindowLayers layer) const = 0;
  virtual bool IsWindowPopped(WindowLayers layer) const = 0;
  virtual bool IsAnyWindowPopped() const = 0;
  // The component found for the query, or null.
  virtual Engine::Component* GetWindowComponent(const WindowQuery& query) = 0;
  // The found component, also when its window refused to pop up.
  virtual Engine::Component* PopUpWindow(const WindowQuery& query, bool forceCloseOthers, Valigns align) = 0;
  virtual void CloseWindow(const WindowQuery& query) = 0;
  virtual bool IsWindowPopped(const WindowQuery& query) = 0;
  // The pop-up behaviour on the object of a found component, or null.
  static IPopUpWindow* PopUpOf(const Engine::Component* component);

protected:
  ~IWindowManager() = default;
};

// The GUI service, provided in the global mapper under this type. Every
// operation goes through the manager registered at the time of the call;
// without one they answer null or false and do nothing.
class IGuiService {
public:
  virtual ~IGuiService() = default;
  static const Vessa::Type& StaticType();

  // The scene's window manager, or null.
  virtual IWindowManager* WindowManager() const = 0;

  template <class T>
  T* GetWindow() {
    auto* m = WindowManager();
    return m ? static_cast<T*>(m->GetWindowComponent(WindowQuery::Of<T>())) : nullptr;
  }
  template <class T>
  T* PopUp(bool forceCloseOthers = true, Valigns align = Valigns::Middle) {
    auto* m = WindowManager();
    return m ? static_cast<T*>(m->PopUpWindow(WindowQuery::Of<T>(), forceCloseOthers, align)) : nullptr;
  }
  template <class T>
  void CloseWindow() {
    if (auto* m = WindowManager()) m->CloseWindow(WindowQuery::Of<T>());
  }
  template <class T>
  bool IsWindowPopped() {
    auto* m = WindowManager();
    return m && m->IsWindowPopped(WindowQuery::Of<T>());
  }
  bool IsWindowPopped(WindowLayers layer) const {
    auto* m = WindowManager();
    return m && m->IsWindowPopped(layer);
  }
};

// The registered service, or null.
std::shared_ptr<IGuiService> FindGuiService();

}  // namespace Vavovi::Functions
