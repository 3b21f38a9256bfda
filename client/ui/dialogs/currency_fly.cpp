#include "client/ui/dialogs/currency_fly.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "client/app/zozad.h"
#include "client/ui/dialogs/item_seams.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/hotpot_records.h"
#include "model/core/reward_info.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/fields.h"
#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi {

namespace {

constexpr float kCopyInterval = 0.05f;
constexpr std::int32_t kMaxCopies = 30;

// How an object's world position reaches the screen: through the camera
// that draws its outermost canvas, or, under an overlay canvas (or a camera
// canvas without a camera, which draws as one), directly, its world space
// being screen pixels. An object under no canvas is in the main camera's
// world. The windows sit on an overlay and the header on the main camera's
// canvas, so a window's row and a header icon measure in different units.
struct ViewSpace {
  const Engine::Camera* camera = nullptr;
  bool SameAs(const ViewSpace& o) const { return camera == o.camera; }
};

// The canvas on the object, if any. Every copy asks this of each of its
// ancestors four times: as nothing derives from a canvas, its exact type is
// the test, which costs one compare where a cast walks each component's
// bases; the object's transform, never a canvas, is passed over unasked.
static_assert(std::is_final_v<Engine::Canvas>);
const Engine::Canvas* CanvasOn(const Engine::SceneObject& o) {
  const Engine::Component* transform = &o.GetTransform();
  for (const auto& held : o.Components()) {
    const Engine::Component* c = held.get();
    if (c != transform && !c->IsDestroyed() && typeid(*c) == typeid(Engine::Canvas))
      return static_cast<const Engine::Canvas*>(c);
  }
  return nullptr;
}

ViewSpace SpaceOf(const Engine::SceneObject& o) {
  const Engine::Canvas* outer = nullptr;
  for (const Engine::SceneObject* p = &o; p; p = p->Parent())
    if (auto* c = CanvasOn(*p)) outer = c;
  if (!outer) return {o.GetWorld().MainCamera()};
  if (outer->Mode == Engine::RenderMode::WorldSpace)
    return {outer->WorldCamera.Get() ? outer->WorldCamera.Get() : o.GetWorld().MainCamera()};
  return {outer->GetCamera()};
}

Engine::Vector2 ToScreen(const ViewSpace& s, Engine::Vector3 world) {
  return Engine::Canvas::WorldToScreenPoint(s.camera, world);
}

Engine::Vector3 FromScreen(const ViewSpace& s, Engine::Vector2 screen, float z) {
  if (!s.camera) return {screen.x, screen.y, z};
  const Engine::Vector3 w = s.camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y, z};
}

// Screen pixels one world unit of the space spans.
float PixelsPerUnit(const ViewSpace& s) {
  if (!s.camera) return 1;
  const float h = s.camera->PixelRect().height;
  return s.camera->OrthographicSize > 0 && h > 0 ? h / (2 * s.camera->OrthographicSize) : 1;
}

// `world`, a position in `from`'s space, as the position in `to`'s space
// that shows on the same screen point, at depth z. Within one space the
// position is kept as it is.
Engine::Vector3 MapBetween(const ViewSpace& from, const ViewSpace& to, Engine::Vector3 world, float z) {
  if (from.SameAs(to)) return world;
  return FromScreen(to, ToScreen(from, world), z);
}

}  // namespace

const Engine::FieldTable& CurrencyFlyEffectComponent::Fields() {
  using C = CurrencyFlyEffectComponent;
  using Engine::Field;
  // The optional ones are not read by the flights; and a screen whose
  // header shows no such counter flies none of that currency.
  static const Engine::FieldTable table({
      Field("ShipSource", &C::ShipSource).Optional(),
      Field("GoldCat", &C::GoldCat),
      Field("RingCat", &C::RingCat).Optional(),
      Field("ChallengeCat", &C::ChallengeCat).Optional(),
      Field("ExperienceTarget", &C::ExperienceTarget),
      Field("VitalityTarget", &C::VitalityTarget),
      Field("GoldTarget", &C::GoldTarget),
      Field("DiamondTarget", &C::DiamondTarget),
      Field("StarTarget", &C::StarTarget).Optional(),
      Field("RingTarget", &C::RingTarget).Optional(),
      Field("WasabiTarget", &C::WasabiTarget).Optional(),
      Field("KetchupTarget", &C::KetchupTarget).Optional(),
      Field("BeerTarget", &C::BeerTarget).Optional(),
      Field("SalaTarget", &C::SalaTarget).Optional(),
      Field("SoySauceTarget", &C::SoySauceTarget).Optional(),
      Field("JamTarget", &C::JamTarget).Optional(),
      Field("RankTarget", &C::RankTarget),
  });
  return table;
}

std::int32_t CurrencyFlyEffectComponent::CopiesFor(std::int32_t c, float scale) {
  if (c < 1) return 0;
  const float copies = std::min(static_cast<float>(c) / std::max(scale, 1.0f), static_cast<float>(kMaxCopies));
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::trunc(copies)));
}

float CurrencyFlyEffectComponent::StartCurrencyFly(std::int32_t c, Engine::SceneObject* source,
                                                   Engine::SceneObject* target, Engine::SceneObject* objType,
                                                   std::string_view sound, float delay, float scale) {
  const std::int32_t n = CopiesFor(c, scale);
  if (n == 0 || !source) return delay;
  // Into this component's own space, where the copies are made: a source
  // in a window is measured in another space than the header.
  const Engine::Vector3 from = MapBetween(SpaceOf(*source), SpaceOf(GetSceneObject()),
                                          source->GetTransform().Position(), GetTransform().Position().z);
  const auto self = GetRefAs<CurrencyFlyEffectComponent>();
  const auto targetRef = target ? target->GetRef() : Engine::Ref<Engine::SceneObject>();
  const auto templateRef = objType ? objType->GetRef() : Engine::Ref<Engine::SceneObject>();
  const std::string tone(sound);
  for (std::int32_t k = 0; k < n; ++k) {
    Engine::Tweens::DelayedCall(
        GetWorld(), delay + kCopyInterval * static_cast<float>(k),
        [self, from, targetRef, templateRef, tone] {
          if (auto* me = self.Get()) me->FlyAnimation(from, targetRef, templateRef, tone);
        },
        true);
  }
  return delay + kCopyInterval * static_cast<float>(n);
}

void CurrencyFlyEffectComponent::FlyAnimation(Engine::Vector3 source, const Engine::Ref<Engine::SceneObject>& target,
                                              const Engine::Ref<Engine::SceneObject>& objType,
                                              const std::string& sound) {
  auto* original = objType.Get();
  if (!original || !target.Get()) return;
  auto* copy = GetWorld().Instantiate(original, &GetSceneObject(), true);
  if (!copy) return;
  copy->SetActive(true);
  auto& random = GetWorld().Random();
  // The scatter is a unit of the counter's world, so that it looks the same
  // whichever layer the copies are drawn in.
  const float spread = PixelsPerUnit(SpaceOf(*target.Get())) / PixelsPerUnit(SpaceOf(*copy));
  const float dx = random.Range(-1.0f, 1.0f) * spread;
  const float dy = random.Range(-1.0f, 1.0f) * spread;
  auto& t = copy->GetTransform();
  t.SetPosition({source.x + dx, source.y + dy, source.z});
  t.SetLocalScale({0, 0, 0});
  const auto copyRef = copy->GetRef();
  Engine::Tweens::Scale(t, 0.45f, 0.5f)->OnComplete([copyRef, target, sound] {
    auto* flying = copyRef.Get();
    auto* goal = target.Get();
    if (!flying) return;
    if (!goal) {
      flying->GetWorld().Destroy(flying);
      return;
    }
    const Engine::Vector3 to = MapBetween(SpaceOf(*goal), SpaceOf(*flying), goal->GetTransform().Position(),
                                          flying->GetTransform().Position().z);
    Engine::Tweens::Move(flying->GetTransform(), to, 1.0f)
        ->SetEase(Engine::Ease::InBack)
        .OnComplete([copyRef, target, sound] {
          auto* landed = copyRef.Get();
          if (landed) landed->GetWorld().Destroy(landed);
          auto* counter = target.Get();
          if (!counter) return;
          counter->GetWorld().Tweens().Kill(counter);
          counter->GetTransform().SetLocalScale(Engine::Vector3::One());
          Engine::Tweens::Scale(counter->GetTransform(), 1.5f, 0.2f)
              ->SetEase(Engine::Ease::OutQuad)
              .SetLoops(2, Engine::LoopType::Yoyo);
          if (!sound.empty()) Zozad::Get().PlaySound.Invoke(Vessa::NullableString(sound));
        });
  });
}

float CurrencyFlyEffectComponent::StartGoldFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, GoldTarget.Get(), GoldTarget.Get(), "Currency_Gold", delay, 10);
}
float CurrencyFlyEffectComponent::StartGoldCatFly(std::int32_t value, float delay) {
  return StartCurrencyFly(value, GoldCat.Get(), GoldTarget.Get(), GoldTarget.Get(), "Currency_Gold", delay, 10);
}
float CurrencyFlyEffectComponent::StartDiamondFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, DiamondTarget.Get(), DiamondTarget.Get(), "Currency_Diamond", delay, 1);
}
float CurrencyFlyEffectComponent::StartRingFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, RingTarget.Get(), RingTarget.Get(), "Currency_Ring", delay, 10);
}
float CurrencyFlyEffectComponent::StartRingExFly(std::int32_t value, Engine::SceneObject* source,
                                                 Engine::SceneObject* target, float delay) {
  return StartCurrencyFly(value, source, RingTarget.Get(), target, "Currency_Ring", delay, 10);
}
float CurrencyFlyEffectComponent::StartVitalityFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, VitalityTarget.Get(), VitalityTarget.Get(), "Currency_Vitality", delay, 10);
}
float CurrencyFlyEffectComponent::StartExperienceFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, ExperienceTarget.Get(), ExperienceTarget.Get(), "Currency_Experience", delay,
                          10);
}
float CurrencyFlyEffectComponent::StartStarFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, StarTarget.Get(), StarTarget.Get(), "Currency_Star", delay, 1);
}
float CurrencyFlyEffectComponent::StartRankFly(std::int32_t value, Engine::SceneObject* source, float delay) {
  return StartCurrencyFly(value, source, RankTarget.Get(), RankTarget.Get(), "Currency_Rank", delay, 1);
}

float CurrencyFlyEffectComponent::HotpotFly(std::int32_t index, Engine::SceneObject* source, float delay) {
  if (!source) return delay;
  if (auto home = Get<IHomeHotpotSlots>()) home->HotpotFadeIn(index, source->GetTransform().Position(), delay);
  return delay;
}

float CurrencyFlyEffectComponent::StartRewardFly(const Model::RewardInfo* reward, Engine::SceneObject* source,
                                                 float delay) {
  if (!reward || !source) return delay;
  bool flew = false;
  auto cache = VavoviClientGlobal::DataCache();
  const auto data = cache ? cache->Data() : nullptr;
  if (data) {
    for (const auto& h : reward->Hotpots) {
      if (!h) continue;
      for (std::size_t i = 0; i < data->HotpotSlots.size(); ++i) {
        const auto& o = data->HotpotSlots[i];
        if (o && o->Hotpot == h->Hotpot && o->State == h->State && o->Duration == h->Duration &&
            (h->Rank == 0 || o->Rank == h->Rank)) {
          HotpotFly(static_cast<std::int32_t>(i), source, 0);
          flew = true;
          break;
        }
      }
    }
  }
  float running = delay;
  auto part = [&](std::int32_t amount, auto&& fly) {
    if (amount <= 0) return;
    running = fly(amount, running) + 0.2f;
    flew = true;
  };
  part(reward->Gold, [&](std::int32_t v, float d) { return StartGoldFly(v, source, d); });
  part(reward->Diamond, [&](std::int32_t v, float d) { return StartDiamondFly(v, source, d); });
  part(reward->Ring, [&](std::int32_t v, float d) { return StartRingFly(v, source, d); });
  const std::pair<std::int32_t, Engine::SceneObject*> sauces[] = {
      {reward->Wasabi, WasabiTarget.Get()}, {reward->Ketchup, KetchupTarget.Get()}, {reward->Beer, BeerTarget.Get()},
      {reward->Sala, SalaTarget.Get()},     {reward->SoySauce, SoySauceTarget.Get()}, {reward->Jam, JamTarget.Get()}};
  for (const auto& [amount, icon] : sauces)
    part(amount, [&, icon = icon](std::int32_t v, float d) { return StartRingExFly(v, source, icon, d); });
  part(reward->Vitality, [&](std::int32_t v, float d) { return StartVitalityFly(v, source, d); });
  part(reward->Experience, [&](std::int32_t v, float d) { return StartExperienceFly(v, source, d); });
  if (flew) Zozad::Get().PlaySound.Invoke(Vessa::NullableString(std::string("CurrencyFlyStart")));
  return running;
}

}  // namespace Vavovi
