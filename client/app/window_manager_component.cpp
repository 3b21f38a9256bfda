/*
 * Tracks windows twice: a registry of known ones, used for lookup by type, and an open set per
 * layer, used for counts and clears. Opening registers a window and puts it in its layer's set; a
 * layer clear asks each window to close itself, and that close may call back into
 * RemovePopUpWindow. The type-based calls first resolve a component through GetWindowComponent,
 * then act on the PopUpWindowComponent of the same object.
 */
#include "client/app/window_manager_component.h"

#include <algorithm>

#include "client/app/pop_up_window_component.h"
#include "client/app/zozad.h"

namespace Vavovi {

using Functions::WindowLayers;

namespace {

// Matches by address. A dead handle yields null, which can never equal the address of a window.
template <class Set>
bool Contains(const Set& set, const PopUpWindowComponent& w) {
  return std::any_of(set.begin(), set.end(), [&](const auto& r) { return r.Get() == &w; });
}

// Also drops handles whose window is gone.
template <class Set>
bool Erase(Set& set, const PopUpWindowComponent& w) {
  // Set only for the window asked about, so pruning dead handles is not reported as a removal.
  // From {dead, A, B}, erasing A leaves {B} and returns true; erasing A again returns false.
  bool found = false;
  std::erase_if(set, [&](const auto& r) {
    auto* p = r.Get();
    if (p == &w) found = true;
    return !p || p == &w;
  });
  return found;
}

// Dead handles stay in a set until the next erase or clear, so its size can exceed the number of
// open windows.
std::size_t LiveCount(const std::vector<Engine::Ref<PopUpWindowComponent>>& set) {
  return static_cast<std::size_t>(std::count_if(set.begin(), set.end(), [](const auto& r) { return r.IsAlive(); }));
}

}  // namespace

std::vector<WindowManagerComponent::Window>* WindowManagerComponent::GetPopUps(WindowLayers layer) {
  switch (layer) {
    case WindowLayers::Assist: return &popUpWindowsAssist_;
    case WindowLayers::Normal: return &popUpWindowsNormal_;
    case WindowLayers::Dialog: return &popUpWindowsDialog_;
    case WindowLayers::TopDialog: return &popUpWindowsTopDialog_;
  }
  return nullptr;
}

const std::vector<WindowManagerComponent::Window>* WindowManagerComponent::GetPopUps(WindowLayers layer) const {
  // The other overload just picks an address and writes nothing, so dropping const here changes no
  // state.
  return const_cast<WindowManagerComponent*>(this)->GetPopUps(layer);
}

void WindowManagerComponent::OnStart() {
  RezBehaviour::OnStart();
  // The callbacks capture a handle instead of this: if one runs after the manager is gone, it does
  // nothing or answers false.
  auto self = GetRefAs<WindowManagerComponent>();
  auto& zozad = Zozad::Get();
  Listeners += zozad.ClosePopupWindows.AddActionListener([self] {
    if (auto* m = self.Get()) m->ClearPopUpWindows();
  });
  Listeners += zozad.IsAnyWindowPopped.SetComputed([self] {
    auto* m = self.Get();
    return m && m->IsAnyWindowPopped();
  });
}

void WindowManagerComponent::RegisterPopUpWindow(PopUpWindowComponent& window) {
  if (!Contains(popUpCaches_, window)) popUpCaches_.push_back(window.GetRefAs<PopUpWindowComponent>());
}

void WindowManagerComponent::UnregisterPopUpWindow(PopUpWindowComponent& window) {
  Erase(popUpCaches_, window);
  // Unregistering an open window also takes it out of its layer's set and so raises PopUpRemoved.
  RemovePopUpWindow(window);
}

void WindowManagerComponent::AddPopUpWindow(PopUpWindowComponent& window) {
  RegisterPopUpWindow(window);
  auto* set = GetPopUps(window.Layer);
  // A window that is already open raises no second event.
  if (!set || Contains(*set, window)) return;
  set->push_back(window.GetRefAs<PopUpWindowComponent>());
  PopUpAdded.Invoke(&window);
}

void WindowManagerComponent::RemovePopUpWindow(PopUpWindowComponent& window) {
  // The set is chosen by the window's current Layer, so Layer must not change while the window is
  // open, or its entry would stay behind in the old set.
  auto* set = GetPopUps(window.Layer);
  if (set && Erase(*set, window)) PopUpRemoved.Invoke(&window);
}

void WindowManagerComponent::ClearPopUpWindows(WindowLayers layer) {
  auto* set = GetPopUps(layer);
  if (!set || set->empty()) return;
  // An immediate close removes its window from the set during this loop, which would invalidate
  // iterators into the set itself.
  const auto snapshot = *set;
  for (const auto& w : snapshot)
    if (auto* p = w.Get()) p->Close(p->DelayClose);
  // Destruction waits for the end of the frame, so the set is still ours
  // whatever the closes did.
  set->clear();
}

void WindowManagerComponent::ClearPopUpWindows() {
  for (auto layer : {WindowLayers::Assist, WindowLayers::Normal, WindowLayers::Dialog, WindowLayers::TopDialog})
    ClearPopUpWindows(layer);
}

bool WindowManagerComponent::IsWindowPopped(const PopUpWindowComponent& window) const {
  const auto* set = GetPopUps(window.Layer);
  return set && Contains(*set, window);
}

std::int32_t WindowManagerComponent::GetWindowCount(WindowLayers layer) const {
  const auto* set = GetPopUps(layer);
  return set ? static_cast<std::int32_t>(LiveCount(*set)) : 0;
}

bool WindowManagerComponent::IsWindowPopped(WindowLayers layer) const { return GetWindowCount(layer) > 0; }

bool WindowManagerComponent::IsAnyWindowPopped() const {
  return LiveCount(popUpWindowsAssist_) + LiveCount(popUpWindowsNormal_) + LiveCount(popUpWindowsDialog_) +
             LiveCount(popUpWindowsTopDialog_) >
         0;
}

Engine::Component* WindowManagerComponent::GetWindowComponent(const Functions::WindowQuery& query) {
  if (auto it = componentCaches_.find(query.Key); it != componentCaches_.end()) {
    // A cached component that was destroyed since is looked for again.
    if (auto* c = it->second.Get()) return c;
  }
  // Assigning by key also replaces a stale entry for the same type.
  auto remember = [&](Engine::Component* c) {
    componentCaches_[query.Key] = c->GetRef();
    return c;
  };
  // Registration order decides which window wins when several carry the type; the winner then
  // stays cached while it lives.
  for (const auto& w : popUpCaches_)
    if (auto* p = w.Get())
      if (auto* c = query.OnObject(p->GetSceneObject())) return remember(c);
  if (!HasOwner()) return nullptr;
  if (auto* c = query.InWorld(GetWorld())) return remember(c);
  return nullptr;
}

Engine::Component* WindowManagerComponent::PopUpWindow(const Functions::WindowQuery& query, bool forceCloseOthers,
                                                       Functions::Valigns align) {
  auto* found = GetWindowComponent(query);
  if (!found) return nullptr;
  if (auto* window = found->GetComponent<PopUpWindowComponent>()) window->PopUp(forceCloseOthers, align);
  // Returned even when the window refused to open or the object has no PopUpWindowComponent, so a
  // non-null result does not prove that anything opened.
  return found;
}

void WindowManagerComponent::CloseWindow(const Functions::WindowQuery& query) {
  auto* found = GetWindowComponent(query);
  if (!found) return;
  if (auto* window = found->GetComponent<PopUpWindowComponent>()) window->Close();
}

// Not const, because the lookup may write to the component cache.
bool WindowManagerComponent::IsWindowPopped(const Functions::WindowQuery& query) {
  auto* found = GetWindowComponent(query);
  if (!found) return false;
  auto* window = found->GetComponent<PopUpWindowComponent>();
  return window && IsWindowPopped(*window);
}

}  // namespace Vavovi
