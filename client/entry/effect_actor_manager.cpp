/*
 * Plays the effects that EffectActorInfo records describe: a record is found by key in
 * DataStorage, its template by name in the prefab libraries, and copies of the template are
 * created. Batches run from StartBatch to CreateBatchOne, at once or through delayed calls, and
 * each copy is placed there. The two single-copy calls share FindMainTemplate and hand the copy
 * back for the caller to place. Batches and projectiles also share a sound gate per template name.
 * Other code reaches all this through a service object that OnCreate provides in the mapper.
 */
#include "client/entry/effect_actor_manager.h"

#include "client/app/helpers/effect_random.h"
#include "client/app/helpers/prefab_library_component.h"
#include "client/entry/effect_actor_projectile.h"
#include "framework/data/data_storage.h"
#include "framework/foundation/errors.h"
#include "model/config/effect_config.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/log.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Vavovi {

namespace {

// What the mapper holds for the component: engine components are no
// framework objects. Once the engine has destroyed the component, every
// call plays nothing.
class EffectActorService final : public Vessa::RootObject, public IEffectActorManager {
public:
  explicit EffectActorService(EffectActorManager& manager) : manager_(manager.GetRefAs<EffectActorManager>()) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IEffectActorManager::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.EffectActorManagerService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }

  // With the manager gone the arguments are not looked at either: a null parent throws only while
  // the component lives.
  void StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position, float scale,
                  bool global) override {
    if (auto* m = manager_.Get()) m->StartBatch(parent, actorKey, position, scale, global);
  }
  Engine::SceneObject* StartAsObject(std::string_view actorKey) override {
    auto* m = manager_.Get();
    return m ? m->StartAsObject(actorKey) : nullptr;
  }
  Engine::SceneObject* StartAsProjectile(std::string_view actorKey, bool soundEnabled) override {
    auto* m = manager_.Get();
    return m ? m->StartAsProjectile(actorKey, soundEnabled) : nullptr;
  }

private:
  // A reference instead of a pointer, because the mapper's users may hold the service for longer
  // than the component exists. Each call fetches the component afresh.
  Engine::Ref<EffectActorManager> manager_;
};

// Turns a null string into an empty one, so that one empty() test covers both.
std::string Text(const Vessa::NullableString& s) { return s ? *s : std::string(); }

// Effect templates are shown: a library template kept inactive in the
// resources still gives visible copies.
Engine::SceneObject* Copy(Engine::World& world, Engine::SceneObject& tmpl, Engine::SceneObject* parent) {
  auto* copy = world.Instantiate(&tmpl, parent, false);
  if (copy && !copy->ActiveSelf()) copy->SetActive(true);
  return copy;
}

// Handles the object itself and not its children; an object without an audio source is left as it
// is.
void MuteOn(Engine::SceneObject& obj) {
  if (auto* a = obj.GetComponent<Engine::AudioSource>()) a->SetMute(true);
}

}  // namespace

void ApplyParticleOrder(Engine::SceneObject& obj, int order) {
  if (auto* e = obj.GetComponent<Engine::ParticleEmitter>()) e->SortingOrder = order;
  if (obj.ChildCount() == 0) return;
  std::vector<Engine::ParticleEmitter*> all;
  obj.GetComponentsInChildren(all, true);
  for (auto* e : all) e->SortingOrder = order;
}

// The service is provided under the interface type, so callers depend on IEffectActorManager and
// not on the component.
void EffectActorManager::OnCreate() {
  RezBehaviour::OnCreate();
  service_ = std::make_shared<EffectActorService>(*this);
  Provide<IEffectActorManager>(service_);
}

// A copy must not keep the original's run-time state: the copied service would still forward to
// the original manager. PrefabLibraries stays, and the next GetPrefab builds a new index from it.
void EffectActorManager::RemapReferences(const Engine::CloneMap&) {
  indexBuilt_ = false;
  dic_.clear();
  lastCreationTimes_.clear();
  service_.reset();
}

// The index is built on the first call and then kept, so templates added to a library later are
// not found. When two templates share a name, the one read last wins. Unknown names and templates
// destroyed since then both give null.
Engine::SceneObject* EffectActorManager::GetPrefab(std::string_view name) {
  if (!indexBuilt_) {
    indexBuilt_ = true;
    for (const auto& ref : PrefabLibraries)
      if (auto* lib = ref.Get())
        for (auto* t : lib->Prefabs()) dic_[t->Name()] = t->GetRef();
  }
  if (name.empty()) return nullptr;
  auto it = dic_.find(name);
  return it == dic_.end() ? nullptr : it->second.Get();
}

bool EffectActorManager::PassSoundGate(const std::string& name) {
  const double t = GetWorld().GetTime().TimeAsDouble();
  auto it = lastCreationTimes_.find(name);
  if (it != lastCreationTimes_.end() && it->second == t) return false;
  lastCreationTimes_[name] = t;
  return true;
}

void EffectActorManager::StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position,
                                    float scale, bool global) {
  if (!parent) throw Vessa::ArgumentNullException("parent");
  if (actorKey.empty()) Engine::LogError("Effect actor key is empty.");
  std::shared_ptr<const Model::EffectActorInfo> info = Vessa::DataStorage::GetObject<Model::EffectActorInfo>(actorKey);
  if (!info) {
    Engine::LogError("Effect actor key not found : " + std::string(actorKey));
    return;
  }
  // A record without a main part or effect name is a quiet no-op here, whereas FindMainTemplate
  // logs both cases.
  if (!info->Main || Text(info->Main->Effect).empty()) return;
  const std::string name = Text(info->Main->Effect);
  auto* tmpl = GetPrefab(name);
  if (!tmpl) {
    Engine::LogError("CreationEffect not found : " + name);
    return;
  }
  // The caller's scale and the record's multiply: 2 with 0.5 gives 1.
  scale *= info->Main->Scale;
  const float interval = info->Main->DelayTimeSpan;
  const std::int32_t count = info->Main->Count;
  if (interval > 0) {
    // Each copy checks, when it is due, that the manager, the parent and the
    // template are all still there; a copy whose parent went is skipped.
    Engine::Ref<EffectActorManager> self = GetRefAs<EffectActorManager>();
    Engine::Ref<Engine::SceneObject> parentRef = parent->GetRef(), tmplRef = tmpl->GetRef();
    // With an interval of 0.2 and a count of 3 the copies are due after 0, 0.2 and 0.4. Even the
    // first goes through a delayed call. The lambda shares ownership of the record, which
    // therefore outlives this call.
    for (std::int32_t i = 0; i < count; ++i) {
      auto call = GetWorld().Tweens().DelayedCall(
          static_cast<float>(i) * interval,
          [self, parentRef, tmplRef, info, position, scale, global] {
            auto* m = self.Get();
            auto* p = parentRef.Get();
            auto* t = tmplRef.Get();
            if (!m || !p || !t || p->IsPendingDestroy()) return;
            m->CreateBatchOne(*t, *p, info, position, scale, global);
          },
          true);
      call->SetTarget(GetRef());
    }
    return;
  }
  // All copies are made at the same engine time, so the sound gate lets at most the first be
  // heard.
  for (std::int32_t i = 0; i < count; ++i) CreateBatchOne(*tmpl, *parent, info, position, scale, global);
}

void EffectActorManager::CreateBatchOne(Engine::SceneObject& tmpl, Engine::SceneObject& parent,
                                        const std::shared_ptr<const Model::EffectActorInfo>& info,
                                        Engine::Vector3 position, float scale, bool global) {
  const std::string name = tmpl.Name();
  const bool first = PassSoundGate(name);
  auto* copy = Copy(GetWorld(), tmpl, &parent);
  if (!copy) return;
  copy->SetName(name);
  if (!first) {
    MuteOn(*copy);
    for (int i = 0; i < copy->ChildCount(); ++i) MuteOn(*copy->GetChild(i));
  }
  // The range is half the side of a square: 2 around x = 5 gives 3 to 7. Position is a by-value
  // parameter, so each copy scatters from the original point; z is unchanged.
  const float area = info->Main->AreaRange;
  if (area > 0) {
    position.x += RangeInclusive(GetWorld().Random(), -area, area);
    position.y += RangeInclusive(GetWorld().Random(), -area, area);
  }
  auto& t = copy->GetTransform();
  // The copy hangs under the parent either way; the flag only decides in which space the position
  // is read.
  if (global) t.SetPosition(position);
  else t.SetLocalPosition(position);
  t.SetLocalScale({scale, scale, scale});
  // A life span of 0 or less sets no timed destruction. Likewise, an order of 0 or less keeps the
  // template's own sorting.
  if (info->Main->LifeSpan > 0) GetWorld().Destroy(copy, info->Main->LifeSpan);
  if (info->OrderInLayer > 0) ApplyParticleOrder(*copy, info->OrderInLayer);
}

// A non-null result guarantees that info and info->Main are set, which both callers rely on. After
// a null result info may be empty or hold an incomplete record. An empty key returns null without
// a log entry.
Engine::SceneObject* EffectActorManager::FindMainTemplate(std::string_view actorKey,
                                                          std::shared_ptr<const Model::EffectActorInfo>& info) {
  if (actorKey.empty()) return nullptr;
  const std::string key(actorKey);
  info = Vessa::DataStorage::GetObject<Model::EffectActorInfo>(actorKey);
  if (!info) {
    Engine::LogError("Effect actor key not found : " + key);
    return nullptr;
  }
  if (!info->Main) {
    Engine::LogError("Effect actor main part not found : " + key);
    return nullptr;
  }
  const std::string name = Text(info->Main->Effect);
  if (name.empty()) {
    Engine::LogError("Effect actor projectile is empty : " + key);
    return nullptr;
  }
  auto* tmpl = GetPrefab(name);
  if (!tmpl) Engine::LogError("Projectile not found : " + name);
  return tmpl;
}

Engine::SceneObject* EffectActorManager::StartAsObject(std::string_view actorKey) {
  std::shared_ptr<const Model::EffectActorInfo> info;
  auto* tmpl = FindMainTemplate(actorKey, info);
  if (!tmpl) return nullptr;
  // The copy gets no parent, life span or sorting order here, and the sound gate is not asked.
  auto* copy = Copy(GetWorld(), *tmpl, nullptr);
  if (!copy) {
    Engine::LogError("Projectile Instantiate failed : " + tmpl->Name());
    return nullptr;
  }
  const float s = info->Main->Scale;
  copy->GetTransform().SetLocalPosition({0, 0, 0});
  copy->GetTransform().SetLocalScale({s, s, s});
  return copy;
}

Engine::SceneObject* EffectActorManager::StartAsProjectile(std::string_view actorKey, bool soundEnabled) {
  std::shared_ptr<const Model::EffectActorInfo> info;
  auto* tmpl = FindMainTemplate(actorKey, info);
  if (!tmpl) return nullptr;
  // The gate stands first so that it records the time even for a call with sound switched off.
  // With the operands swapped, such a call would leave the gate open for the next one.
  const bool sound = PassSoundGate(tmpl->Name()) && soundEnabled;
  auto* copy = Copy(GetWorld(), *tmpl, nullptr);
  if (!copy) {
    Engine::LogError("Projectile Instantiate failed : " + tmpl->Name());
    return nullptr;
  }
  copy->GetTransform().SetLocalPosition({0, 0, 0});
  auto* mark = copy->GetComponent<EffectActorProjectile>();
  // A template that already carries the mark keeps its own, and no second one is added.
  if (!mark) mark = copy->AddComponent<EffectActorProjectile>();
  mark->Manager = GetRefAs<EffectActorManager>();
  mark->Info = info;
  // The scale goes to the script and not to the transform, so a copy without this script keeps the
  // template's scale. Sound needs three agreements: the gate, the caller and the record.
  if (auto* script = copy->GetComponent<ETFXProjectileScript>()) {
    const float s = info->Main->Scale;
    script->InitialScale = {s, s, s};
    script->SoundEnabled = sound && info->SoundEnabled;
    script->OrderInLayer = info->OrderInLayer;
  }
  return copy;
}

// Only the library list is a declared field; the index, the sound times and the service are
// run-time state and stay out of the table.
const Engine::FieldTable& EffectActorManager::Fields() {
  static const Engine::FieldTable table({Engine::Field("prefabLibraries", &EffectActorManager::PrefabLibraries)});
  return table;
}

}  // namespace Vavovi
