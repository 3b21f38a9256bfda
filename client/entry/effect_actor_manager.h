#pragma once
// The effect-actor player: plays the named effects of the configuration
// ("EffectActor.*" records) from the templates of its scene's template
// libraries, as batches of short-lived copies, as one object for the
// caller, or as a projectile. While the engine keeps it, it is the mapper's
// IEffectActorManager. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "game/board/effect_service_seams.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct EffectActorInfo;
}

namespace Vavovi {

class PrefabLibraryComponent;

class EffectActorManager : public Engine::ComponentBase<EffectActorManager, Vessa::Rez::RezBehaviour>,
                           public IEffectActorManager {
public:
  std::string_view TypeName() const override { return "EffectActorManager"; }

  std::vector<Engine::Ref<PrefabLibraryComponent>> PrefabLibraries;

  void StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position, float scale,
                  bool global) override;
  Engine::SceneObject* StartAsObject(std::string_view actorKey) override;
  Engine::SceneObject* StartAsProjectile(std::string_view actorKey, bool soundEnabled) override;

  // The template of that object name from every library (a later library
  // wins), or null; the index is built on the first call and kept.
  Engine::SceneObject* GetPrefab(std::string_view name);

  static const Engine::FieldTable& Fields();

protected:
  void OnCreate() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  // Whether a copy of the template would be the first of its name in this
  // frame; records the frame when it is.
  bool PassSoundGate(const std::string& name);
  void CreateBatchOne(Engine::SceneObject& tmpl, Engine::SceneObject& parent,
                      const std::shared_ptr<const Model::EffectActorInfo>& info, Engine::Vector3 position, float scale,
                      bool global);
  // Steps shared by the object and projectile forms: the record and its
  // template, or null after logging why.
  Engine::SceneObject* FindMainTemplate(std::string_view actorKey,
                                        std::shared_ptr<const Model::EffectActorInfo>& info);

  bool indexBuilt_ = false;
  std::map<std::string, Engine::Ref<Engine::SceneObject>, std::less<>> dic_;
  std::map<std::string, double, std::less<>> lastCreationTimes_;
  std::shared_ptr<IEffectActorManager> service_;
};

// Gives a copy and its descendants' particle emitters a drawing order: the
// object's own emitter, and when it has children every emitter below it.
void ApplyParticleOrder(Engine::SceneObject& obj, int order);

}  // namespace Vavovi
