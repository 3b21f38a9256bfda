// The card info window's display of one card against the card tile's own
// display of the same card, in the same run. The card fills all ten ability
// boxes of the window made from the dialog pack, and the window shows it on
// the real card tile, produced by template name as the resource module
// produces it; the window's display must cost at most four times the tile's.
// Each display is followed by the tweens' pass of a frame, which drops the
// bounces a display stops, as a screen that redraws at most once a frame
// would.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/app/window_manager_component.h"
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
  for (auto _ : state)
    for (int i = 0; i < kDisplays; ++i) {
      scene.window->Display();
      scene.world->Tweens().Update(0, 0);
    }
}
BENCHMARK(BM_CardInfoDisplay)->Unit(benchmark::kMillisecond);

void BM_CardTileDisplay(benchmark::State& state) {
  CardInfoScene scene(false);
  if (!scene.tile) {
    state.SkipWithError("the card tile was not made");
    return;
  }
  for (auto _ : state)
    for (int i = 0; i < kDisplays; ++i) {
      scene.tile->PerformDisplay(scene.card);
      scene.world->Tweens().Update(0, 0);
    }
}
BENCHMARK(BM_CardTileDisplay)->Unit(benchmark::kMillisecond);

constexpr Goal kGoals[] = {{"BM_CardInfoDisplay", "BM_CardTileDisplay", 4.0}};

}  // namespace Bench

int main(int argc, char** argv) { return Bench::RunWithRatios(argc, argv, Bench::kGoals, [] {}); }
