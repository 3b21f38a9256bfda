/*
 * Sets up and undoes the process-wide state around one test, and gives the test short helpers for
 * making model records and UI objects. SetUp installs configuration readers that look into the
 * fixture's own `tables`, and hands `game` to the data cache. Tests then add records through
 * `data` and `tables` and build objects in `world`. TearDown ends the world first, then puts the
 * readers, the pet cache and the singletons back, so the order there matters.
 */
#pragma once
// What the card window tests share: a world with the framework's singletons,
// a configuration store with pets, value curves, level-up tables and the
// client texts the windows format, a player in the data cache, and boxes
// and a card tile double built by hand.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/item_seams.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tooltip_trigger.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "model/core/card_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_curve.h"
#include "model/pets/pet_config_readers.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::CardDialogsTesting {

// The card tile seam: records what the window asks of it.
class TileDouble final : public Engine::ComponentBase<TileDouble>, public ICardTileView {
public:
  std::string_view TypeName() const override { return "TileDouble"; }
  void Display(const std::shared_ptr<Model::PlayerPetItem>& item) override {
    // Showing the same item twice counts twice; Clear drops the item but leaves the count.
    Shown = item;
    ++Displays;
  }
  void Clear() override { Shown = nullptr; }
  void SetDisplayOnly() override { DisplayOnly = true; }
  void SetDeckProfession(Model::CardProfession profession, bool showLock) override {
    Profession = profession;
    Lock = showLock;
  }
  // Gives what the test has put in `Bar`; the double makes no bar itself.
  Vessa::Extensions::Tessel::ProgressBarComponent* CardNumBar() override { return Bar.Get(); }
  void DisableToggle() override { ToggleOff = true; }

  std::shared_ptr<Model::PlayerPetItem> Shown;
  int Displays = 0;
  bool DisplayOnly = false;
  bool ToggleOff = false;
  // Starts true, so a call to SetDeckProfession with showLock false leaves a visible change.
  bool Lock = true;
  Model::CardProfession Profession{};
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Bar;
};

// A plain aggregate, so a test can write a row as {4, 480, 0, 40}: 4 cards, 480 gold, no ring, 40
// experience.
struct LevelRow {
  std::int32_t CardNum, Gold, Ring, Experience;
};

class CardDialogsFixture : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Model::AddPetsModelTypes();
    // Kept before anything is replaced; the copy below starts from it, so readers that are not
    // overridden go on working.
    savedReaders = Model::PetConfigReaders::Installed();
    Model::PetConfigReaders readers = savedReaders;
    // Looks the table up at call time, so one added after SetUp is still found; a rarity without a
    // table gives null. The lambda holds `this`, so it must not stay installed once the fixture is
    // gone.
    readers.CardLevelUpTable = [this](Model::RareValue rare) {
      const auto it = tables.find(rare);
      return it == tables.end() ? nullptr : it->second;
    };
    // A constant 1 keeps strengthening from depending on configuration data.
    readers.StrengthenEffect = [] { return 1.0f; };
    Model::PetConfigReaders::Install(std::move(readers));
    game = std::make_shared<Model::GameData>();
    game->CharacterLevel = 5;
    game->Gold = 1000;
    game->Ring = 50;
    VavoviClientGlobal::DataCache()->SetData(game);
    // The {0} is the slot for the value: a level 1 card reads "Lv.1".
    Text("Lv", "Lv.{0}");
    Text("Pet_AbilityDesc_GroupAttack", "Hits {0} pieces");
    Text("Pet_AbilityDesc_Multiple", "Spawns {0}");
    Text("StickLimitEnergyOne", "One energy");
  }
  void TearDown() override {
    // The world goes first, while the readers and singletons its components may use are still
    // there.
    world.reset();
    // Also removes the lambda that points into this fixture.
    Model::PetConfigReaders::Install(savedReaders);
    Model::PetInfo::CreateCache({});
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // Prefixes the key, so Text("Lv", ...) is stored as "ClientText.Lv".
  void Text(const std::string& key, const std::string& text, const std::string& description = "") {
    auto info = std::make_shared<Model::ClientTextInfo>();
    info->Text = text;
    info->Description = description;
    data.Add("ClientText." + key, info);
  }
  // Stores the key as given, with no prefix. The returned curve can be changed later: a test
  // rewrites LevelUps to step through percentages.
  std::shared_ptr<Model::ValueLevelUpInfo> Curve(const std::string& key, std::vector<float> values) {
    auto c = std::make_shared<Model::ValueLevelUpInfo>();
    c->LevelUps = std::move(values);
    data.Add(key, c);
    return c;
  }
  // Row order carries meaning: with gold 120, 480, 960 the card window shows 480 for a level 1
  // card, the row at index 1. A second table for the same rarity replaces the first for the
  // installed reader.
  std::shared_ptr<Model::CardLevelUpInfo> Table(Model::RareValue rare, std::vector<LevelRow> rows) {
    auto t = std::make_shared<Model::CardLevelUpInfo>();
    t->Rare = rare;
    for (const auto& r : rows) {
      auto row = std::make_shared<Model::CardLevelUpItem>();
      row->CardNum = r.CardNum;
      row->Gold = r.Gold;
      row->Ring = r.Ring;
      row->Experience = r.Experience;
      t->LevelUps.push_back(row);
    }
    tables[rare] = t;
    return t;
  }
  // The pet starts enabled but without abilities or a score rate; a test sets those on the
  // returned record.
  std::shared_ptr<Model::PetInfo> Pet(const std::string& key, Model::RareValue rare = Model::RareValue::Normal) {
    auto p = std::make_shared<Model::PetInfo>();
    p->Enabled = true;
    p->Rare = rare;
    p->FavorateFood = Model::PetFoodType::Sushi;
    data.Add(key, p);
    return p;
  }
  // Only builds the card; it is not added to the player's data.
  static std::shared_ptr<Model::PlayerPetItem> Card(const std::string& pet, std::int32_t level, std::int32_t count) {
    auto c = std::make_shared<Model::PlayerPetItem>();
    c->Pet = pet;
    c->Level = level;
    c->CardNum = count;
    return c;
  }
  static std::shared_ptr<Model::AttackAbilityInfo> AttackAbility(Model::AttackAbilities a, const char* curve,
                                                                 Model::SkillIcons icon) {
    auto i = std::make_shared<Model::AttackAbilityInfo>();
    i->Ability = a;
    // A null curve leaves LevelUps as the record's default; otherwise it is the key of a curve, as
    // given to Curve.
    if (curve) i->LevelUps = std::string(curve);
    i->Icon = icon;
    return i;
  }
  static std::shared_ptr<Model::DefendAbilityInfo> DefendAbility(Model::DefendAbilities a, const char* curve,
                                                                 Model::SkillIcons icon) {
    auto i = std::make_shared<Model::DefendAbilityInfo>();
    i->Ability = a;
    if (curve) i->LevelUps = std::string(curve);
    i->Icon = icon;
    return i;
  }

  template <class C>
  C* Add(Engine::SceneObject* parent, const std::string& name) {
    // The world owns the object and its component, so the returned pointer is good only until
    // either is destroyed.
    return world->CreateUIObject(name, parent)->AddComponent<C>();
  }
  // A box as the template builds it: background, its two looks, the tool
  // tip trigger, and every reference set.
  AdditionBoxComponent* MakeBox(Engine::SceneObject* parent, const std::string& name) {
    auto* obj = world->CreateUIObject(name, parent);
    obj->AddComponent<Engine::Image>();
    obj->AddComponent<Vessa::Extensions::Tessel::IndexedImage>();
    obj->AddComponent<Vessa::Extensions::Tessel::TooltipTrigger>();
    auto* box = obj->AddComponent<AdditionBoxComponent>();
    auto* icon = world->CreateUIObject("Icon", obj);
    icon->AddComponent<Engine::Image>();
    // The icon object carries a plain image and an indexed one; the box refers to the indexed one.
    box->AbilityIcon = icon->AddComponent<Vessa::Extensions::Tessel::IndexedImage>()
                           ->GetRefAs<Vessa::Extensions::Tessel::IndexedImage>();
    box->CustomIcon = Add<Engine::Image>(obj, "Custom")->GetRefAs<Engine::Image>();
    box->AbilityDescriptionText = Add<Engine::Text>(obj, "Description")->GetRefAs<Engine::Text>();
    box->AbilityLevelUpText = Add<Engine::Text>(obj, "LevelUp")->GetRefAs<Engine::Text>();
    box->AdditionalLevelUpText = Add<Engine::Text>(obj, "Additional")->GetRefAs<Engine::Text>();
    box->LevelUpArrow = Add<Engine::Image>(obj, "Arrow")->GetRefAs<Engine::Image>();
    return box;
  }

  Model::Testing::FakeModelData data;
  VavoviClientGlobal::TestScope scope;
  // Made with the fixture, before SetUp runs. Being declared after `data` and `scope`, it is built
  // later than they are and would be destroyed sooner.
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::map<Model::RareValue, std::shared_ptr<Model::CardLevelUpInfo>> tables;
  std::shared_ptr<Model::GameData> game;
  // What TearDown reinstalls; valid only once SetUp has filled it.
  Model::PetConfigReaders savedReaders;
};

}  // namespace Vavovi::CardDialogsTesting
