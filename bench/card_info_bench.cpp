// The card info window's display of one card against the card tile's own
// display of the same card, in the same run. The card fills all ten ability
// boxes of the window made from the dialog pack, and the window shows it on
// the real card tile, produced by template name as the resource module
// produces it. Both sides make their card picture through the game's
// card-image module, from the cards pack's templates.
//
// The window writes many more elements than the tile, so the goal is per
// element written: the window's display time over the elements it sets,
// within 1.5x of the tile's. An element written is every text, sprite,
// colour, fill, scale or active state a display sets on a scene object, as
// the engine's setters count them (Engine::tDisplayWrites), by the same
// rule for both sides; the bench prints both counts beside the ratio, and
// the whole-display ratio for information. Times are CPU-time medians.
//
// Each display is followed by the tweens' pass of a frame, which drops the
// bounces a display stops, as a screen that redraws at most once a frame
// would; the pass is timed with the display, its writes are not counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/app/window_manager_component.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_test_support.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/item_components.h"
#include "client/viewobjects/card_vos.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pet_info.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/player/game_data.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"
#include "framework/reactive/rez_mapper.h"
#include "protocol/core/vavovi_client_global.h"
#include "ratio_report.h"

namespace Bench {

namespace Model = Vavovi::Model;

// An epic pet with an attack and a defend skill, three attack and three
// defend abilities, group attack and multiple spawn (ten boxes), a level-up
// table and a score curve; the player holds enough cards and gold for a
// level-up, so the level-up box and the next level's gains are drawn too.
struct CardInfoScene {
  // The window or the tile alone on the canvas: each side's tween pass
  // then moves only what its own display started.
  explicit CardInfoScene(bool withWindow) {
    // The card-image module hears the application's start below and
    // registers itself as the mapper's card-image factory, as in the game.
    Vavovi::SharedCardImageModule();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Model::AddPetsModelTypes();
    saved = Model::PetConfigReaders::Installed();
    Model::PetConfigReaders readers = saved;
    auto table = std::make_shared<Model::CardLevelUpInfo>();
    table->Rare = Model::RareValue::Epic;
    for (const int cards : {2, 4, 8}) {
      auto row = std::make_shared<Model::CardLevelUpItem>();
      row->CardNum = cards;
      row->Gold = cards * 100;
      row->Experience = cards * 10;
      table->LevelUps.push_back(row);
    }
    readers.CardLevelUpTable = [table](Model::RareValue) { return table; };
    readers.StrengthenEffect = [] { return 1.0f; };
    Model::PetConfigReaders::Install(std::move(readers));
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    curve->LevelUps = {2, 4.5f, 7};
    data.Add("Bench_Curve", curve);
    auto rate = std::make_shared<Model::ValueLevelUpInfo>();
    rate->LevelUps = {1.25f, 1.3f, 1.4f};
    data.Add("Bench_Rate", rate);
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Enabled = true;
    pet->Rare = Model::RareValue::Epic;
    pet->FavorateFood = Model::PetFoodType::Sushi;
    pet->ScoreRate = std::string("Bench_Rate");
    pet->AttackSkill = Model::AttackSkillTypes::Attack;
    pet->AttackSkillIcon = Model::SkillIcons::Attack;
    pet->DefendSkill = Model::DefendSkillTypes::Blast;
    pet->DefendSkillIcon = Model::SkillIcons::Blast;
    auto upgrades = std::make_shared<Model::SkillUpgradeInfo>();
    using Up = Model::SkillUpgradeTypes;
    upgrades->Items = {Up::GroupAttack, Up::Multiple, Up::Value, Up::Attack, Up::Power};
    upgrades->SkillEnergy = 3;
    upgrades->SkillValue = 2;
    upgrades->SkillPower = 1;
    upgrades->Attack = 3;
    upgrades->BuffDuration = 2;
    upgrades->GroupAttack = 1;
    upgrades->Multiple = 1;
    pet->Upgrades = upgrades;
    for (const auto ability : {Model::AttackAbilities::AddEnergy, Model::AttackAbilities::AddSteps,
                               Model::AttackAbilities::ScoreMultiplier}) {
      auto attack = std::make_shared<Model::AttackAbilityInfo>();
      attack->Ability = ability;
      attack->LevelUps = std::string("Bench_Curve");
      attack->Icon = Model::SkillIcons::Bomb;
      pet->AttackAbilities.push_back(attack);
    }
    for (const auto ability : {Model::DefendAbilities::AdditionalHp, Model::DefendAbilities::ReduceStep,
                               Model::DefendAbilities::ScoreMultiplier}) {
      auto defend = std::make_shared<Model::DefendAbilityInfo>();
      defend->Ability = ability;
      defend->LevelUps = std::string("Bench_Curve");
      defend->Icon = Model::SkillIcons::Shield;
      pet->DefendAbilities.push_back(defend);
    }
    data.Add("Bench_Pet", pet);
    game->CharacterLevel = 5;
    game->Gold = 5000;
    card->Pet = std::string("Bench_Pet");
    card->Level = 1;
    card->CardNum = 5;
    game->Pets.push_back(card);
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);

    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/ui");
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/mainui");
    Engine::LoadResourcePack(*world, DUDOD_SOURCE_DIR "/data/packs/cards");
    VavoviScripts::GuiComponent::ProvideCardItemProducers(keep);
    // The window's own tile, made from its template as the resource module
    // makes it in the game.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Vavovi::GameObjectResource>(
        std::make_shared<Vavovi::ResourceProducer<Vavovi::GameObjectResource>>(
            [this](const Vessa::NullableString& name) -> std::shared_ptr<Vavovi::GameObjectResource> {
              auto* object = Engine::InstantiateTemplate(*world, name.value_or(std::string()));
              if (!object) return nullptr;
              auto product = std::make_shared<Vavovi::GameObjectResource>();
              product->Object = object->GetRef();
              return product;
            })));
    auto* canvas = world->CreateUIObject("Canvas");
    canvas->AddComponent<Vavovi::WindowManagerComponent>();
    if (withWindow) {
      if (auto* o = Engine::InstantiateTemplate(*world, "Dialogs/CardInfo", canvas))
        window = o->GetComponent<Vavovi::CardInfoWindowComponent>();
    } else if (auto* o = Engine::InstantiateTemplate(*world, "GuiItems/PetCard", canvas)) {
      tile = o->GetComponent<VavoviScripts::GuiComponent::Gui_CardItemBehavior>();
    }
    for (int i = 0; i < 4; ++i) world->Step(0.25);
    if (window) {
      auto vo = std::make_shared<Vavovi::ClientModel::CardInfoVo>();
      vo->Pet = card;
      vo->State = Vavovi::ClientModel::CardUseState::Equip;
      window->Handle(vo);
    }
    world->Step(0.25);
  }
  ~CardInfoScene() {
    for (auto& k : keep) k->Dispose();
    world.reset();
    Model::PetConfigReaders::Install(saved);
    Model::PetInfo::CreateCache({});
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  Vavovi::VavoviClientGlobal::TestScope scope;
  Model::Testing::FakeModelData data;
  Model::PetConfigReaders saved;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  std::shared_ptr<Model::GameData> game = std::make_shared<Model::GameData>();
  std::shared_ptr<Model::PlayerPetItem> card = std::make_shared<Model::PlayerPetItem>();
  Vavovi::CardInfoWindowComponent* window = nullptr;
  VavoviScripts::GuiComponent::Gui_CardItemBehavior* tile = nullptr;
};

constexpr int kDisplays = 1000;

// The elements one display of each benchmark writes, measured in its run.
std::map<std::string, double>& ElementsPerDisplay() {
  static std::map<std::string, double> elements;
  return elements;
}

// Runs `display` kDisplays times per iteration, each followed by the
// frame's tween pass, counting the elements the displays alone write.
template <class Display>
void TimeDisplays(benchmark::State& state, CardInfoScene& scene, const char* name, Display display) {
  std::uint64_t writes = 0, displays = 0;
  for (auto _ : state)
    for (int i = 0; i < kDisplays; ++i) {
      const std::uint64_t before = Engine::tDisplayWrites;
      display();
      writes += Engine::tDisplayWrites - before;
      ++displays;
      scene.world->Tweens().Update(0, 0);
    }
  const double perDisplay = displays ? static_cast<double>(writes) / static_cast<double>(displays) : 0;
  state.counters["elements"] = perDisplay;
  ElementsPerDisplay()[name] = perDisplay;
}

void BM_CardInfoDisplay(benchmark::State& state) {
  CardInfoScene scene(true);
  if (!scene.window || scene.window->AttackAdditionBoxes.size() != 10) {
    state.SkipWithError("the card info window with its ten boxes was not made");
    return;
  }
  int shown = 0;
  for (const auto& box : scene.window->AttackAdditionBoxes)
    shown += box.Get() && box.Get()->GetSceneObject().ActiveSelf() ? 1 : 0;
  if (shown != 10 || !scene.window->Tile()) {
    state.SkipWithError("the card does not fill the ten boxes, or the window has no tile");
    return;
  }
  auto* tile = dynamic_cast<VavoviScripts::GuiComponent::Gui_CardItemBehavior*>(scene.window->Tile());
  if (!tile || !tile->CardItem()) {
    state.SkipWithError("the window's tile made no card picture");
    return;
  }
  TimeDisplays(state, scene, "BM_CardInfoDisplay", [&] { scene.window->Display(); });
}
BENCHMARK(BM_CardInfoDisplay)->Unit(benchmark::kMillisecond);

void BM_CardTileDisplay(benchmark::State& state) {
  CardInfoScene scene(false);
  if (!scene.tile) {
    state.SkipWithError("the card tile was not made");
    return;
  }
  scene.tile->PerformDisplay(scene.card);
  if (!scene.tile->CardItem()) {
    state.SkipWithError("the card tile made no card picture");
    return;
  }
  TimeDisplays(state, scene, "BM_CardTileDisplay", [&] { scene.tile->PerformDisplay(scene.card); });
}
BENCHMARK(BM_CardTileDisplay)->Unit(benchmark::kMillisecond);

constexpr double kPerElementGoal = 1.5;

void Report(const std::map<std::string, double>& medians) {
  const char* ours = "BM_CardInfoDisplay";
  const char* reference = "BM_CardTileDisplay";
  auto a = medians.find(ours), b = medians.find(reference);
  auto& elements = ElementsPerDisplay();
  auto ea = elements.find(ours), eb = elements.find(reference);
  if (a == medians.end() || b == medians.end() || ea == elements.end() || eb == elements.end() || b->second == 0 ||
      ea->second == 0 || eb->second == 0)
    return;
  const double whole = a->second / b->second;
  const double perElement = (a->second / ea->second) / (b->second / eb->second);
  std::printf("\n%-20s %-20s %10s %10s %8s %12s %8s %s\n", "ours", "reference", "elements", "elements", "whole x",
              "per elem. x", "goal", "(CPU time)");
  std::printf("%-20s %-20s %10.1f %10.1f %8.2f %12.2f %8.2f %s\n", ours, reference, ea->second, eb->second, whole,
              perElement, kPerElementGoal, perElement <= kPerElementGoal ? "ok" : "MISSED");
}

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithReport(argc, argv, [] {}, Bench::Report); }
