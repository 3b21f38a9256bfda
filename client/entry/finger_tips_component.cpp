/*
 * Shows pointing fingers as copies of a template inside a guide window, placed by world position,
 * local position, target object or a u, v pair. Callers reach it through a service registered
 * under two interfaces, or by changing the observed finger-tips entry, where null closes the
 * window. All the ways of showing a finger end in NewFinger, which records the copy in fingers_;
 * the u, v map is an additional index for removing a single one. Closing destroys the recorded
 * fingers and hides the window.
 */
#include "client/entry/finger_tips_component.h"

#include <algorithm>

#include "client/app/helpers/scene_effect_components.h"
#include "client/app/zozad.h"
#include "client/entry/scripts/gui_targets.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

using BattleFingerTips = ::Vavovi::IFingerTips;
using ScriptFingerTips = VavoviScripts::Functions::IFingerTips;

// What the mapper holds for the component, for the battle and for the GUI
// scripts; answers nothing once the engine has destroyed it.
class FingerTipsService final : public Vessa::RootObject, public BattleFingerTips, public ScriptFingerTips {
public:
  // Keeps a Ref and not the reference itself, so each call can find out whether the component
  // still exists.
  explicit FingerTipsService(FingerTipsComponent& c) : c_(c.GetRefAs<FingerTipsComponent>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&BattleFingerTips::StaticType(), &ScriptFingerTips::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.FingerTipsService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, float scale) override {
    auto* c = c_.Get();
    return c ? c->ShowFingerTips(position, scale) : nullptr;
  }
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v, float scale) override {
    auto* c = c_.Get();
    return c ? c->ShowFingerTips(position, u, v, scale) : nullptr;
  }
  bool RemovePosition(std::int32_t u, std::int32_t v) override {
    auto* c = c_.Get();
    return c && c->RemovePosition(u, v);
  }
  void Close() override {
    if (auto* c = c_.Get()) c->Close();
  }
  bool ShowFingerTips(std::string_view target, float offsetX, float offsetY) override {
    auto* c = c_.Get();
    // This interface reports only success, so a null finger, from a missing target or a missing
    // component, becomes false.
    return c && c->ShowFingerTips(target, offsetX, offsetY) != nullptr;
  }
  bool ShowFingerTips(Engine::SceneObject* obj, float offsetX, float offsetY) override {
    auto* c = c_.Get();
    return c && c->ShowFingerTips(obj, offsetX, offsetY) != nullptr;
  }
  void ShowFingerTipsLocal(Engine::Vector3 position) override {
    if (auto* c = c_.Get()) c->ShowFingerTipsLocal(position);
  }
  std::int32_t Count() const override {
    const auto* c = c_.Get();
    return c ? c->Count() : 0;
  }

private:
  Engine::Ref<FingerTipsComponent> c_;
};

}  // namespace

// One service object is registered under both interfaces, so the battle and the scripts act on the
// same set of fingers.
void FingerTipsComponent::OnCreate() {
  RezBehaviour::OnCreate();
  auto service = std::make_shared<FingerTipsService>(*this);
  service_ = service;
  Provide<BattleFingerTips>(std::static_pointer_cast<BattleFingerTips>(service));
  Provide<ScriptFingerTips>(std::static_pointer_cast<ScriptFingerTips>(service));
}

void FingerTipsComponent::OnStart() {
  RezBehaviour::OnStart();
  auto& entry = Zozad::Get().FingerTips;
  Engine::Ref<FingerTipsComponent> self = GetRefAs<FingerTipsComponent>();
  // The callback captures a Ref instead of this, so a change that arrives after the component is
  // gone does nothing.
  Listeners += entry.Tree()->AddDataListener<std::shared_ptr<ClientModel::FingerTipsVo>>(
      entry.Path(), Vessa::Callback<void(const std::shared_ptr<ClientModel::FingerTipsVo>&)>(
                        [self](const std::shared_ptr<ClientModel::FingerTipsVo>& vo) {
                          if (auto* c = self.Get()) c->OnFingerTipsChanged(vo);
                        }));
}

void FingerTipsComponent::OnDestroy() {
  ClearFingers();
  RezBehaviour::OnDestroy();
}

void FingerTipsComponent::OnFingerTipsChanged(const std::shared_ptr<ClientModel::FingerTipsVo>& vo) {
  if (!vo) {
    Close();
    return;
  }
  ShowFingerTips(vo->Obj.Get(), vo->OffsetX, vo->OffsetY);
  // Written after the show, so a finger just added is counted. It is also written when Obj is gone
  // and no finger was added.
  vo->ReturnIndex = Count() - 1;
}

// The common first step of showing a finger. Without a window or a template it returns null before
// changing anything, and the callers pass that null on.
Engine::SceneObject* FingerTipsComponent::NewFinger() {
  auto* window = GuideFingerWindow.Get();
  auto* tmpl = FingerPrefab.Get();
  if (!window || !tmpl) return nullptr;
  window->SetActive(true);
  auto* finger = GetWorld().Instantiate(tmpl, window, false);
  if (!finger) return nullptr;
  if (!finger->ActiveSelf()) finger->SetActive(true);
  // ClearFingers destroys only what is listed here, so a finger made any other way would outlive
  // Close.
  fingers_.push_back(finger->GetRef());
  return finger;
}

Engine::SceneObject* FingerTipsComponent::ShowFingerTips(std::string_view target, float offsetX, float offsetY) {
  return ShowFingerTips(GetWorld().Find(target), offsetX, offsetY);
}

// Places the finger at once and then has it follow the target with the same offset. For a target
// at (100, 50, 0) and an offset of 10, -20 it starts at (110, 30, 0).
Engine::SceneObject* FingerTipsComponent::ShowFingerTips(Engine::SceneObject* obj, float offsetX, float offsetY) {
  if (!obj) return nullptr;
  const Engine::Vector3 offset{offsetX, offsetY, 0};
  auto* finger = ShowFingerTips(obj->GetTransform().Position() + offset, 1);
  if (!finger) return nullptr;
  auto* follow = finger->GetComponent<PositionConstrainBehaviour>();
  // A template may bring its own follower; it is reused, so the finger does not get two.
  if (!follow) follow = finger->AddComponent<PositionConstrainBehaviour>();
  follow->Target = obj->GetRef();
  follow->Offset = offset;
  return finger;
}

Engine::SceneObject* FingerTipsComponent::ShowFingerTips(Engine::Vector3 position, float scale) {
  auto* finger = NewFinger();
  if (!finger) return nullptr;
  finger->GetTransform().SetPosition(position);
  finger->GetTransform().SetLocalScale({scale, scale, scale});
  return finger;
}

Engine::SceneObject* FingerTipsComponent::ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v,
                                                         float scale) {
  auto* finger = ShowFingerTips(position, scale);
  // Showing again at the same u, v points the entry at the new finger; the earlier one stays in
  // fingers_ until ClearFingers.
  if (finger) fingersByUV_[{u, v}] = finger->GetRef();
  return finger;
}

// Leaves the scale as the template has it, unlike the world-position form.
Engine::SceneObject* FingerTipsComponent::ShowFingerTipsLocal(Engine::Vector3 position) {
  auto* finger = NewFinger();
  if (finger) finger->GetTransform().SetLocalPosition(position);
  return finger;
}

bool FingerTipsComponent::RemovePosition(std::int32_t u, std::int32_t v) {
  auto it = fingersByUV_.find({u, v});
  if (it == fingersByUV_.end()) return false;
  // Copied out because erasing the entry invalidates the iterator, and the reference is needed
  // twice more. The result is true even if the finger had already been destroyed.
  auto finger = it->second;
  fingersByUV_.erase(it);
  if (auto* f = finger.Get()) GetWorld().Destroy(f);
  std::erase(fingers_, finger);
  return true;
}

// Fingers that something else destroyed give null and are skipped. The window is left as it is;
// hiding it is up to Close.
void FingerTipsComponent::ClearFingers() {
  for (auto& f : fingers_)
    if (auto* obj = f.Get()) GetWorld().Destroy(obj);
  fingers_.clear();
  fingersByUV_.clear();
}

void FingerTipsComponent::Close() {
  ClearFingers();
  if (auto* window = GuideFingerWindow.Get()) window->SetActive(false);
  isOpen_ = false;
}

// Does nothing when the window is gone or carries no image.
void FingerTipsComponent::SetCanRayCast(bool value) {
  if (auto* window = GuideFingerWindow.Get())
    if (auto* image = window->GetComponent<Engine::Image>()) image->RaycastTarget = value;
}

void FingerTipsComponent::RemapReferences(const Engine::CloneMap&) {
  // A copy shows no fingers: clearing the original's would remove them.
  fingers_.clear();
  fingersByUV_.clear();
  isOpen_ = false;
  // A service taken over from the original holds a Ref to the original component, so it would
  // answer for that one and not for the copy.
  service_.reset();
}

const Engine::FieldTable& FingerTipsComponent::Fields() {
  // Only the window and the template are configured; the finger lists and the open flag are run
  // state.
  static const Engine::FieldTable table({
      Engine::Field("guideFingerWindow", &FingerTipsComponent::GuideFingerWindow),
      // A template by that name first, then a path.
      Engine::TemplateFirst("fingerPrefab", &FingerTipsComponent::FingerPrefab),
  });
  return table;
}

}  // namespace Vavovi
