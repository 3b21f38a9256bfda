/*
 * Plays a battle's effects, finger tips and yes/no questions as plain objects and records a test
 * can read. Each effect call passes one key check before it is noted and an object named by the
 * key is made. Fingers sit in a list and, when placed by cell, also in a map; both hold Refs, so
 * an object that has gone reads as null. A question is recorded and its answer picked inside the
 * call, while the answer itself runs later from the application's action queue.
 */
#include "testing/battle/battle_stand_ins.h"

#include <optional>
#include <string>

#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/errors.h"
#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/gui_stand_ins.h"

namespace Vavovi::Game::Testing {

namespace {

// A projectile's hit: counted once, then the projectile goes.
class ImpactTaker final : public Engine::ComponentBase<ImpactTaker> {
public:
  std::string_view TypeName() const override { return "Testing.ImpactTaker"; }
  std::weak_ptr<std::int32_t> Count;
  bool OnMessage(std::string_view name, const std::any&) override {
    // The destroyed object may still take messages until the world removes it; the flag keeps one
    // projectile from adding more than 1.
    if (name != "Impact" || hit_) return false;
    hit_ = true;
    if (auto count = Count.lock()) ++*count;
    GetWorld().Destroy(&GetSceneObject());
    return true;
  }

private:
  bool hit_ = false;
};

}  // namespace

// ---- effect actors ----

EffectActorStandIn::EffectActorStandIn(Engine::World& world, std::set<std::string, std::less<>> unknown)
    : world_(&world), unknown_(std::move(unknown)) {}

const Vessa::Type& EffectActorStandIn::StaticType() {
  // Static like the type below, so the array handed to Init stays valid after this call returns.
  static const Vessa::Type* const interfaces[] = {&IEffectActorManager::StaticType()};
  static const Vessa::Type type(
      Vessa::Type::Init{"Vavovi.Testing.EffectActorStandIn", Vessa::TypeKind::Class, nullptr, interfaces});
  return type;
}

// Writes one error line for each refused key. The set compares with std::less<>, so the
// string_view is looked up without building a string.
bool EffectActorStandIn::Known(std::string_view key) const {
  if (key.empty()) {
    Engine::LogError("Effect actor key is empty.");
    return false;
  }
  if (unknown_.contains(key)) {
    Engine::LogError("Effect actor key not found : " + std::string(key));
    return false;
  }
  return true;
}

void EffectActorStandIn::StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position,
                                    float scale, bool global) {
  // Checked before the key, so a null parent throws even when the key is empty or unknown, and no
  // line is logged.
  if (!parent) throw Vessa::ArgumentNullException("parent");
  if (!Known(actorKey)) return;
  played_.push_back("Batch(" + std::string(actorKey) + ")");
  Engine::SceneObject* made = world_->CreateObject(std::string(actorKey), parent);
  // With an unrotated, unscaled parent at (10, 20, 0), position (1, 2, 0) ends up at world (1, 2,
  // 0) when global and at world (11, 22, 0) otherwise.
  if (global)
    made->GetTransform().SetPosition(position);
  else
    made->GetTransform().SetLocalPosition(position);
  // Local in both cases, so the parent's own scale still applies to a global batch.
  made->GetTransform().SetLocalScale({scale, scale, scale});
  // The effect's life span.
  world_->Destroy(made, 1.0f);
}

Engine::SceneObject* EffectActorStandIn::StartAsObject(std::string_view actorKey) {
  if (!Known(actorKey)) return nullptr;
  played_.push_back("Object(" + std::string(actorKey) + ")");
  return world_->CreateObject(std::string(actorKey));
}

Engine::SceneObject* EffectActorStandIn::StartAsProjectile(std::string_view actorKey, bool /*soundEnabled*/) {
  if (!Known(actorKey)) return nullptr;
  played_.push_back("Projectile(" + std::string(actorKey) + ")");
  Engine::SceneObject* made = world_->CreateObject(std::string(actorKey));
  made->AddComponent<ImpactTaker>()->Count = impacts_;
  return made;
}

// ---- finger tips ----

const Vessa::Type& FingerTipsStandIn::StaticType() {
  static const Vessa::Type* const interfaces[] = {&IFingerTips::StaticType()};
  static const Vessa::Type type(
      Vessa::Type::Init{"Vavovi.Testing.FingerTipsStandIn", Vessa::TypeKind::Class, nullptr, interfaces});
  return type;
}

Engine::SceneObject* FingerTipsStandIn::ShowFingerTips(Engine::Vector3 position, float scale) {
  Engine::SceneObject* finger = world_->CreateObject("FingerTips");
  finger->GetTransform().SetPosition(position);
  finger->GetTransform().SetLocalScale({scale, scale, scale});
  // A finger shown without a cell is in this list alone, so only Close() takes it away.
  fingers_.push_back(finger->GetRef());
  return finger;
}

Engine::SceneObject* FingerTipsStandIn::ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v,
                                                       float scale) {
  Engine::SceneObject* finger = ShowFingerTips(position, scale);
  // A second finger at the same cell replaces the map entry; the first stays in fingers_.
  byCell_[{u, v}] = finger->GetRef();
  return finger;
}

bool FingerTipsStandIn::RemovePosition(std::int32_t u, std::int32_t v) {
  const auto it = byCell_.find({u, v});
  if (it == byCell_.end()) return false;
  Engine::SceneObject* finger = it->second.Get();
  byCell_.erase(it);
  // The entry is dropped either way, but false is returned when its object had already gone.
  if (!finger) return false;
  world_->Destroy(finger);
  return true;
}

void FingerTipsStandIn::Close() {
  // The list holds the fingers placed by cell too, so walking it alone reaches all of them.
  for (const auto& f : fingers_)
    if (Engine::SceneObject* finger = f.Get()) world_->Destroy(finger);
  fingers_.clear();
  byCell_.clear();
}

std::int32_t FingerTipsStandIn::Count() const {
  std::int32_t n = 0;
  for (const auto& f : fingers_)
    if (const Engine::SceneObject* finger = f.Get(); finger && !finger->IsPendingDestroy()) ++n;
  return n;
}

// ---- yes/no dialogs ----

const Vessa::Type& YesNoDialogs::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Testing.YesNoDialogs", Vessa::TypeKind::Class});
  return type;
}

void YesNoDialogs::Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) {
  if (!vo) return;
  Asked.push_back(vo->Message.value_or(""));
  // An empty script means no. The front answer is used up here, at asking time, so answers match
  // questions in the order asked.
  const bool yes = !Answers.empty() && Answers.front();
  if (!Answers.empty()) Answers.pop_front();
  const Vessa::Callback<void()> answer = yes ? vo->OnYes : vo->OnNo;
  std::weak_ptr<GuiStandIn> gui = gui_;
  std::optional<std::size_t> window;
  if (auto counted = gui.lock()) window = counted->Manager().Open("YesNoDialogVo", Asked.back(), Functions::WindowLayers::Dialog);
  auto app = Vessa::Extensions::Tessel::TesselRezApplication::Instance();
  if (!app) return;
  app->QueueAction(Vessa::Callback<void()>([answer, gui, window] {
    // The window closes before the answer runs, as pressing a button
    // closes the client's dialog; the answer may end the stand-ins.
    if (auto counted = gui.lock(); counted && window) counted->Manager().Close(*window);
    if (answer) answer();
  }));
}

}  // namespace Vavovi::Game::Testing
