// The header's currency fly at its largest: StartRewardFly of a reward with
// 1000 of each of the eleven flying currencies (30 copies each, 330 in all)
// stepped at 60 frames a second until the last copy has landed and its
// counter's pulse has ended, against 330 bare objects launched on the same
// timetable and given the same two tweens (grow, then fly in-back) in the
// same run. Goal: within 1.3x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ratio_report.h"
#include "client/ui/dialogs/currency_fly.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/core/reward_info.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCurrencies = 11;
constexpr int kCopiesEach = 30;

// The header with its thirteen counters, and a chest the copies fly from.
struct FlyScene {
  FlyScene() {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    auto* header = world.CreateObject("Header");
    fly = header->AddComponent<Vavovi::CurrencyFlyEffectComponent>();
    float x = -6;
    for (auto* target : {&fly->ExperienceTarget, &fly->VitalityTarget, &fly->GoldTarget, &fly->DiamondTarget,
                         &fly->StarTarget, &fly->RingTarget, &fly->WasabiTarget, &fly->KetchupTarget,
                         &fly->BeerTarget, &fly->SalaTarget, &fly->SoySauceTarget, &fly->JamTarget,
                         &fly->RankTarget}) {
      auto* icon = world.CreateObject("Icon", header);
      icon->GetTransform().SetPosition({x, 9, 0});
      x += 1;
      *target = icon->GetRef();
    }
    source = world.CreateObject("Chest");
    bare = world.CreateObject("Bare");
    copyTemplate = world.CreateObject("Copy");
    copyTemplate->SetActive(false);
    reward = std::make_shared<Vavovi::Model::RewardInfo>();
    reward->Gold = reward->Diamond = reward->Ring = reward->Wasabi = reward->Ketchup = reward->Beer = reward->Sala =
        reward->SoySauce = reward->Jam = reward->Vitality = reward->Experience = 1000;
    world.Step(kFrame);
  }
  // Steps until no tween is left: every copy landed, every pulse over.
  int RunOut() {
    int frames = 0;
    while (world.Tweens().ActiveCount() > 0) {
      world.Step(kFrame);
      ++frames;
    }
    return frames;
  }
  Engine::World world;
  Vavovi::CurrencyFlyEffectComponent* fly = nullptr;
  Engine::SceneObject* source = nullptr;
  Engine::SceneObject* bare = nullptr;
  Engine::SceneObject* copyTemplate = nullptr;
  std::shared_ptr<Vavovi::Model::RewardInfo> reward;
};

FlyScene& Scene() {
  static FlyScene scene;
  return scene;
}

void BM_RewardFlyOfElevenCurrencies(benchmark::State& state) {
  auto& s = Scene();
  int frames = 0;
  for (auto _ : state) {
    s.fly->StartRewardFly(s.reward.get(), s.source, 0);
    frames += s.RunOut();
  }
  benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_RewardFlyOfElevenCurrencies)->Unit(benchmark::kMillisecond);

// The floor: the same 330 launches, each a bare copy under one parent that
// grows for 0.5 s and then flies to a fixed point in 1 s.
void BM_BareObjectsGivenTheSameTweens(benchmark::State& state) {
  auto& s = Scene();
  int frames = 0;
  const Engine::Ref<Engine::SceneObject> parent = s.bare->GetRef();
  const Engine::Ref<Engine::SceneObject> original = s.copyTemplate->GetRef();
  for (auto _ : state) {
    float delay = 0;
    for (int c = 0; c < kCurrencies; ++c) {
      for (int k = 0; k < kCopiesEach; ++k) {
        Engine::Tweens::DelayedCall(
            s.world, delay + 0.05f * static_cast<float>(k),
            [parent, original] {
              auto* p = parent.Get();
              auto* o = original.Get();
              if (!p || !o) return;
              auto* copy = p->GetWorld().Instantiate(o, p, true);
              copy->SetActive(true);
              auto& t = copy->GetTransform();
              t.SetLocalScale({0, 0, 0});
              const auto ref = copy->GetRef();
              Engine::Tweens::Scale(t, 0.45f, 0.5f)->OnComplete([ref] {
                auto* flying = ref.Get();
                if (!flying) return;
                Engine::Tweens::Move(flying->GetTransform(), {0, 9, 0}, 1.0f)
                    ->SetEase(Engine::Ease::InBack)
                    .OnComplete([ref] {
                      if (auto* landed = ref.Get()) landed->GetWorld().Destroy(landed);
                    });
              });
            },
            true);
      }
      delay += 0.05f * kCopiesEach + 0.2f;
    }
    frames += s.RunOut();
  }
  benchmark::DoNotOptimize(frames);
}
BENCHMARK(BM_BareObjectsGivenTheSameTweens)->Unit(benchmark::kMillisecond);

const Bench::Goal kGoals[] = {{"BM_RewardFlyOfElevenCurrencies", "BM_BareObjectsGivenTheSameTweens", 1.3}};

}  // namespace

int main(int argc, char** argv) {
  return Bench::RunWithRatios(argc, argv, kGoals, [] { Scene(); });
}
