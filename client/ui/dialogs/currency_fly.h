#pragma once
// Small copies of a currency's icon fly from where it was earned to its
// counter in the header; the counter pulses and plays the currency's sound
// as each copy lands. Callers fetch the one component through the mapper
// and chain their effects on the delay each operation returns.
//
// Lifetime: a scheduled copy holds the component, its template and its
// target by handle: when any of them is gone before the copy launches or
// lands, the copy does nothing (a launched copy is a child of the component
// and dies with it). The source's position is read at the call.
//
// Layers: source and counter may sit on canvases that measure differently
// (a window's overlay in screen pixels, the header's camera canvas in world
// units). Both are taken through the screen into this component's own
// space, and the copies are its children: the component belongs on a layer
// drawn over the windows, so that a reward claimed in one is seen flying.
//
// Threads: main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct RewardInfo;
}

namespace Vavovi {

class CurrencyFlyEffectComponent final
    : public Engine::ComponentBase<CurrencyFlyEffectComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "CurrencyFlyEffectComponent"; }
  CurrencyFlyEffectComponent() = default;

  Engine::Ref<Engine::SceneObject> ShipSource;  // not read
  Engine::Ref<Engine::SceneObject> GoldCat;
  Engine::Ref<Engine::SceneObject> RingCat;       // not read
  Engine::Ref<Engine::SceneObject> ChallengeCat;  // not read
  Engine::Ref<Engine::SceneObject> ExperienceTarget, VitalityTarget, GoldTarget, DiamondTarget, StarTarget, RingTarget,
      WasabiTarget, KetchupTarget, BeerTarget, SalaTarget, SoySauceTarget, JamTarget, RankTarget;

  float StartGoldFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartGoldCatFly(std::int32_t value, float delay);
  float StartDiamondFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartRingFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartRingExFly(std::int32_t value, Engine::SceneObject* source, Engine::SceneObject* target, float delay);
  float StartVitalityFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartExperienceFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartStarFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartRankFly(std::int32_t value, Engine::SceneObject* source, float delay);
  float StartCurrencyFly(std::int32_t c, Engine::SceneObject* source, Engine::SceneObject* target,
                         Engine::SceneObject* objType, std::string_view sound, float delay, float scale);
  float HotpotFly(std::int32_t index, Engine::SceneObject* source, float delay);
  float StartRewardFly(const Model::RewardInfo* reward, Engine::SceneObject* source, float delay);

  // The number of copies for c units at `scale` units a copy.
  static std::int32_t CopiesFor(std::int32_t c, float scale);

  static const Engine::FieldTable& Fields();

private:
  void FlyAnimation(Engine::Vector3 source, const Engine::Ref<Engine::SceneObject>& target,
                    const Engine::Ref<Engine::SceneObject>& objType, const std::string& sound);
};

}  // namespace Vavovi
