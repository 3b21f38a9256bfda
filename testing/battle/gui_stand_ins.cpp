/*
 * Stands in for the client's windows: each window is a record with a layer and an open flag, and
 * its index in the list is the handle other calls use. View objects that reach the GUI module are
 * logged as screens and opened as such records. An OK dialog also takes the next scripted answer,
 * which waits for its due frame and then runs through the application's action queue, outside the
 * call that opened the dialog. Register connects the module to the global mapper and tree,
 * AfterFrame moves waiting answers on, and End cuts it all off.
 */
#include "testing/battle/gui_stand_ins.h"

#include <algorithm>
#include <utility>

#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_node_listener.h"
#include "framework/reactive/rez_tree.h"
#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {

using Functions::WindowLayers;

namespace {

constexpr const char* kCloseDoorToMainScenePath = "Scene.Actions.CloseDoorToMainScene";

}  // namespace

// ---- the window manager ----

std::size_t WindowManagerStandIn::Open(std::string name, std::string text, WindowLayers layer) {
  // Closing only clears the open flag and leaves the record in place, so the index returned here
  // still names the same window afterwards.
  windows_.push_back({std::move(name), std::move(text), layer, true, world_->GetTime().FrameCount()});
  return windows_.size() - 1;
}

void WindowManagerStandIn::Close(std::size_t window) {
  if (window < windows_.size()) windows_[window].Open = false;
}

void WindowManagerStandIn::Reopen(std::size_t window) {
  if (window < windows_.size()) windows_[window].Open = true;
}

std::int32_t WindowManagerStandIn::GetWindowCount(WindowLayers layer) const {
  return static_cast<std::int32_t>(
      std::count_if(windows_.begin(), windows_.end(), [layer](const OpenedWindow& w) { return w.Open && w.Layer == layer; }));
}

bool WindowManagerStandIn::IsWindowPopped(WindowLayers layer) const { return GetWindowCount(layer) > 0; }

bool WindowManagerStandIn::IsAnyWindowPopped() const {
  return std::any_of(windows_.begin(), windows_.end(), [](const OpenedWindow& w) { return w.Open; });
}

Engine::Component* WindowManagerStandIn::GetWindowComponent(const Functions::WindowQuery& query) {
  return query.InWorld(*world_);
}

// Returns null if the query finds no component in the world. A window that is already popped is
// returned as it is, with no second record and without closing others.
Engine::Component* WindowManagerStandIn::PopUpWindow(const Functions::WindowQuery& query, bool forceCloseOthers,
                                                     Functions::Valigns /*align*/) {
  Engine::Component* found = GetWindowComponent(query);
  if (!found || IsWindowPopped(query)) return found;
  const auto layerOf = WindowLayerOf.find(query.Key);
  const WindowLayers layer = layerOf == WindowLayerOf.end() ? WindowLayers::Normal : layerOf->second;
  // Only windows of the same layer are closed, and this has to come before Open: the new record
  // has that layer too and would be closed with them.
  if (forceCloseOthers)
    for (auto& w : windows_)
      if (w.Layer == layer) w.Open = false;
  // Ties the record's index to the query key. Windows opened directly through Open, such as the
  // win screen, get no entry here, so they count by layer but no query finds them.
  types_.emplace(Open(std::string(found->TypeName()), "", layer), query.Key);
  return found;
}

void WindowManagerStandIn::CloseWindow(const Functions::WindowQuery& query) {
  // A key that was popped, closed and popped again has several entries, so the loop doesn't stop
  // at the first match.
  for (const auto& [window, type] : types_)
    if (type == query.Key) Close(window);
}

bool WindowManagerStandIn::IsWindowPopped(const Functions::WindowQuery& query) {
  for (const auto& [window, type] : types_)
    if (type == query.Key && windows_[window].Open) return true;
  return false;
}

// ---- the GUI module ----

const Vessa::Type& GuiStandIn::StaticType() {
  static const Vessa::Type* const interfaces[] = {&Functions::IGuiService::StaticType(),
                                                  &IBoardViewApplication::StaticType()};
  static const Vessa::Type type(
      Vessa::Type::Init{"Vavovi.Testing.GuiStandIn", Vessa::TypeKind::Class, nullptr, interfaces});
  return type;
}

void GuiStandIn::Register() {
  // Needs the object to be owned by a shared_ptr already, so this can't run from a constructor.
  auto self = std::static_pointer_cast<GuiStandIn>(shared_from_this());
  auto mapper = Vessa::Rez::RezMapper::Global();
  registrations_.push_back(mapper->Provide<Functions::IGuiService>(std::static_pointer_cast<Functions::IGuiService>(self)));
  registrations_.push_back(mapper->Provide<IBoardViewApplication>(std::static_pointer_cast<IBoardViewApplication>(self)));
  registrations_.push_back(mapper->ProvideHandler<ClientModel::WinVo>(self));
  registrations_.push_back(mapper->ProvideHandler<ClientModel::LoseVo>(self));
  registrations_.push_back(mapper->ProvideHandler<ClientModel::OkDialogVo>(self));
  std::weak_ptr<GuiStandIn> weak = self;
  registrations_.push_back(Vessa::Rez::RezTree::Global()->AddActionListener<Functions::PageId>(
      Vessa::Rez::RezPath(kCloseDoorToMainScenePath), [weak](const Functions::PageId& page) {
        if (auto gui = weak.lock(); gui && !gui->ended_) gui->doors_.push_back(page);
      }));
}

void GuiStandIn::End() {
  // Set first, so that a handler or a queued answer that still arrives finds the flag and does
  // nothing.
  ended_ = true;
  for (const auto& r : registrations_) r->Dispose();
  registrations_.clear();
  pending_.clear();
}

Functions::IWindowManager* GuiStandIn::WindowManager() const { return &manager_; }

std::int32_t GuiStandIn::OpenWindowCount(std::int32_t layer) {
  // The board asks by its own numbering, as the client's application maps it.
  switch (layer) {
    case 0: return manager_.GetWindowCount(WindowLayers::Normal);
    case 1: return manager_.GetWindowCount(WindowLayers::Dialog);
    case 2: return manager_.GetWindowCount(WindowLayers::TopDialog);
    default: return 0;
  }
}

void GuiStandIn::Handle(const std::shared_ptr<ClientModel::WinVo>&) {
  if (ended_) return;
  screens_.push_back("WinVo");
  manager_.Open("WinVo", "", WindowLayers::Normal);
}

void GuiStandIn::Handle(const std::shared_ptr<ClientModel::LoseVo>& vo) {
  if (ended_) return;
  // A null view object counts as a plain loss.
  screens_.push_back(vo && vo->Cancelled ? "LoseVo(GiveUp)" : "LoseVo");
  manager_.Open("LoseVo", "", WindowLayers::Normal);
}

void GuiStandIn::Handle(const std::shared_ptr<ClientModel::OkDialogVo>& vo) {
  if (ended_ || !vo) return;
  const std::string text = vo->Message.value_or("");
  screens_.push_back("OkDialogVo(" + text + ")");
  PendingOk pending;
  pending.Window = manager_.Open("OkDialogVo", text, WindowLayers::Dialog);
  pending.Vo = vo;
  // Answers are used up front first, one for each dialog, and a scripted Never takes its turn too.
  // With none left, the dialog stays open unanswered.
  const OkAnswer answer = OkAnswers.empty() ? OkAnswer::Never() : OkAnswers.front();
  if (!OkAnswers.empty()) OkAnswers.pop_front();
  if (answer.Kind == OkAnswer::When::Never) return;
  const std::int32_t wait = answer.Kind == OkAnswer::When::AfterFrames ? std::max(0, answer.Frames) : 0;
  // Opened at frame 100 with a wait of 3, the answer is due at 103 and gets queued once the frame
  // count reaches 102. A wait of 0 or 1 is queued at once.
  pending.Due = world_->GetTime().FrameCount() + wait;
  pending_.push_back(std::move(pending));
  // Never inside the opener's call: at the earliest from the next queue pass.
  QueueDue();
}

void GuiStandIn::AfterFrame() {
  if (!ended_) QueueDue();
}

void GuiStandIn::QueueDue() {
  // The queue drains in the next frame's fixed step at the earliest.
  const std::int64_t next = world_->GetTime().FrameCount() + 1;
  for (auto& pending : pending_)
    if (!pending.Queued && pending.Due <= next) QueueAnswer(pending);
}

void GuiStandIn::QueueAnswer(PendingOk& pending) {
  pending.Queued = true;
  auto app = Vessa::Extensions::Tessel::TesselRezApplication::Instance();
  if (!app) return;
  // The action holds a weak pointer and the window's index, since entries of the pending list move
  // or vanish before it runs.
  std::weak_ptr<GuiStandIn> weak = std::static_pointer_cast<GuiStandIn>(shared_from_this());
  app->QueueAction(Vessa::Callback<void()>([weak, window = pending.Window] {
    if (auto gui = weak.lock()) gui->Answer(window);
  }));
}

void GuiStandIn::Answer(std::size_t window) {
  if (ended_) return;
  const auto it = std::find_if(pending_.begin(), pending_.end(), [window](const PendingOk& p) { return p.Window == window; });
  if (it == pending_.end()) return;
  // Keeps the view object alive past the erase, because its callback is still to be called.
  const std::shared_ptr<ClientModel::OkDialogVo> vo = it->Vo;
  pending_.erase(it);
  manager_.Close(window);
  answered_.push_back("OkDialogVo(" + vo->Message.value_or("") + ")");
  // The OK may end the battle or this stand-in: nothing of it is touched
  // after the call.
  if (vo->OnOk) vo->OnOk();
}

}  // namespace Vavovi::Game::Testing
