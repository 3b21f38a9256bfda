#pragma once
// Stand-ins for the client's services that a battle calls, each registered
// where the client registers the real one (the global mapper) and each to
// the real one's contract:
// - the effect-actor player: a known key places an empty object named by
//   the key (under the parent for a batch, with no parent as an object, a
//   projectile that goes when it hears "Impact"); an empty or unknown key
//   writes the player's own log line and plays nothing;
// - the tutorial's finger tips: an empty object per finger, by cell;
// - the yes/no dialog: records the question and answers it by script from
//   the next queue pass, never inside the asker's call; while unanswered it
//   is an open Dialog-layer window of the GUI stand-in it is counted in.
//
// One world per stand-in; the owner ends the registrations before the world.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/effect_service_seams.h"
#include "platform/engine/handle.h"

namespace Engine {
class World;
}

namespace Vavovi::ClientModel {
struct YesNoDialogVo;
}

namespace Vavovi::Game::Testing {
class GuiStandIn;
}

namespace Vavovi::Game::Testing {

class EffectActorStandIn final : public Vessa::RootObject, public IEffectActorManager {
public:
  // Every non-empty key counts as known unless `unknown` names it.
  EffectActorStandIn(Engine::World& world, std::set<std::string, std::less<>> unknown = {});
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  void StartBatch(Engine::SceneObject* parent, std::string_view actorKey, Engine::Vector3 position, float scale,
                  bool global) override;
  Engine::SceneObject* StartAsObject(std::string_view actorKey) override;
  Engine::SceneObject* StartAsProjectile(std::string_view actorKey, bool soundEnabled) override;

  // The keys played, in order ("Batch(key)", "Object(key)", "Projectile(key)").
  const std::vector<std::string>& Played() const { return played_; }
  // Projectiles that heard their hit.
  std::int32_t Impacts() const { return *impacts_; }

private:
  bool Known(std::string_view key) const;

  Engine::World* world_;
  std::set<std::string, std::less<>> unknown_;
  std::vector<std::string> played_;
  std::shared_ptr<std::int32_t> impacts_ = std::make_shared<std::int32_t>(0);
};

class FingerTipsStandIn final : public Vessa::RootObject, public IFingerTips {
public:
  explicit FingerTipsStandIn(Engine::World& world) : world_(&world) {}
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }

  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, float scale) override;
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 position, std::int32_t u, std::int32_t v, float scale) override;
  bool RemovePosition(std::int32_t u, std::int32_t v) override;
  void Close() override;
  // Fingers on show.
  std::int32_t Count() const;

private:
  Engine::World* world_;
  std::vector<Engine::Ref<Engine::SceneObject>> fingers_;
  std::map<std::pair<std::int32_t, std::int32_t>, Engine::Ref<Engine::SceneObject>> byCell_;
};

class YesNoDialogs final : public Vessa::RootObject, public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo> {
public:
  static const Vessa::Type& StaticType();
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override;

  // Counts each question as an open window of the GUI stand-in's window
  // manager until its answer runs, as the client's dialog window is.
  void CountIn(std::weak_ptr<GuiStandIn> gui) { gui_ = std::move(gui); }

  // The answers to give, in order; with none left the answer is no.
  std::deque<bool> Answers;
  // The questions asked, in order.
  std::vector<std::string> Asked;

private:
  std::weak_ptr<GuiStandIn> gui_;
};

}  // namespace Vavovi::Game::Testing
