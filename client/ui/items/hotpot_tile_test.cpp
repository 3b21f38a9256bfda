// The hotpot tile's menu and its own reward preview: the tile hands its
// tip the rank level index, rarity and type of the hotpot it shows, and the
// tip follows the menu toggle. The mediator that wires the toggle lives in
// the pages; here the test runs the toggle's handler itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/detail_tips.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "client/viewobjects/reward_assessment_vo.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/config/battle_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/reward_pool.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/hotpot_rules.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
using Vessa::Extensions::Tessel::TesselRezApplication;
using Vessa::Extensions::Tessel::TesselRezSingleton;

// Rank bands 10, 20 and 30; each hotpot kind's first pool list holds three
// ring pools whose ranges tell which rank level index the tip was given.
class HotpotTileTipFixture : public ::testing::Test {
public:
  void SetUp() override {
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Initialize();
    TesselRezSingleton::Instance();
    auto battle = std::make_shared<Model::BattleConfig>();
    for (int r : {10, 20, 30}) {
      auto band = std::make_shared<Model::RankConfig>();
      band->Rank = r;
      battle->RankConfigs.push_back(band);
    }
    Model::BattleConfig::SetDefault(battle);
    Kind("Hotpot.RingEpic", Model::HotpotTypes::Ring, Model::RareValue::Epic, 100);
    Kind("Hotpot.RingRare", Model::HotpotTypes::Ring, Model::RareValue::Rare, 200);
    Kind("Hotpot.VitalityEpic", Model::HotpotTypes::Vitality, Model::RareValue::Epic, 300);
    Kind("Hotpot.RingNormal", Model::HotpotTypes::Ring, Model::RareValue::Normal, 400);
    world = std::make_unique<Engine::World>();
    auto* canvas = world->CreateUIObject("Canvas");
    auto* tileObject = world->CreateUIObject("Tile", canvas);
    tileObject->GetTransform().SetPosition({3, 2, 0});
    tile = tileObject->AddComponent<Gui_Item_HotpotBehavior>();
    tile->SelectBtn = world->CreateUIObject("SelectBtn", tileObject)->AddComponent<Engine::Toggle>()->GetRefAs<Engine::Toggle>();
    tile->Selected = world->CreateUIObject("Selected", tileObject)->GetRef();
    auto* window = world->CreateUIObject("DetailWindow", tileObject);
    window->SetActive(false);
    tips = window->AddComponent<Vavovi::DetailWindowComponent>();
    tips->RegisterAsHandler = false;
    tips->OffSetPos = {0, 5};
    tile->DetailWindow = window->GetRef();
    sound = Vavovi::Zozad::Get().PlaySound.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
        [this](const Vessa::NullableString& s) { sounds.push_back(s.value_or("")); }));
    world->Step(0.02);
  }
  void TearDown() override {
    if (sound) sound->Dispose();
    world.reset();
    for (const auto rare : {Model::RareValue::Normal, Model::RareValue::Rare, Model::RareValue::Epic,
                            Model::RareValue::Legend})
      Model::HotpotCaches::ByRarity(rare)->Clear();
    Model::BattleConfig::SetDefault(nullptr);
    TesselRezSingleton::ResetAfterWorldEnd();
    TesselRezApplication::Quit();
  }

  // A kind under `key` whose rank pools give rings base+1, base+2, base+3.
  void Kind(const std::string& key, Model::HotpotTypes type, Model::RareValue rare, std::int32_t base) {
    auto info = std::make_shared<Model::HotpotInfo>();
    info->Type = type;
    info->Rare = rare;
    for (int i = 1; i <= 3; ++i) {
      const std::string poolKey = key + ".Pool" + std::to_string(i);
      auto pool = std::make_shared<Model::RewardPoolEx>();
      auto item = std::make_shared<Model::RewardPoolExItem>();
      item->RingMin = item->RingMax = base + i;
      pool->PoolItems = {item};
      data.Add(poolKey, pool);
      info->PooledRewardsA.push_back(poolKey);
    }
    data.Add(key, info);
    Model::HotpotCaches::ByRarity(rare)->Add(key, info);
  }
  void Show(const std::string& key, std::int32_t rank) {
    auto record = std::make_shared<Model::HotpotSlotItem>();
    record->State = Model::HotpotSlotStates::HasHotpot;
    record->Hotpot = key;
    record->Rank = rank;
    tile->PerformDisplay(record);
  }
  // What the mediator does on a change of the toggle.
  void SetMenu(bool on) {
    tile->SetMenuShow(on);
    tile->UpdateMenuShowing();
  }
  bool TipShown() const { return tips->GetSceneObject().ActiveSelf(); }

  Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
  Gui_Item_HotpotBehavior* tile = nullptr;
  Vavovi::DetailWindowComponent* tips = nullptr;
  std::shared_ptr<Vessa::IDisposable> sound;
  std::vector<std::string> sounds;
};

// The preview must be the one of the shown hotpot's rarity, type and the
// rank level one below the tile's; a hotpot above every band passes -1.
TEST_F(HotpotTileTipFixture, OpeningTheMenuPreviewsTheShownHotpot) {
  struct Case {
    const char* name;
    const char* key;
    std::int32_t rank;
    std::int32_t rare;
    std::int32_t rankLvIndex;
    Model::HotpotTypes type;
  };
  for (const auto& c : {Case{"second band", "Hotpot.RingEpic", 15, 2, 1, Model::HotpotTypes::Ring},
                        Case{"third band", "Hotpot.RingEpic", 25, 2, 2, Model::HotpotTypes::Ring},
                        Case{"above every band", "Hotpot.RingEpic", 99, 2, -1, Model::HotpotTypes::Ring},
                        Case{"another rarity", "Hotpot.RingRare", 15, 1, 1, Model::HotpotTypes::Ring},
                        Case{"another type", "Hotpot.VitalityEpic", 25, 2, 2, Model::HotpotTypes::Vitality},
                        Case{"normal hotpots count as rarity 0", "Hotpot.RingNormal", 15, 0, 1,
                             Model::HotpotTypes::Ring}}) {
    SCOPED_TRACE(c.name);
    Show(c.key, c.rank);
    SetMenu(true);
    ASSERT_TRUE(TipShown());
    const auto* shown = tips->Assessment();
    ASSERT_NE(shown, nullptr);
    const auto want = Vavovi::ClientModel::RewardAssessmentVo::CreateHotpot(c.rare, c.rankLvIndex, c.type);
    EXPECT_EQ(shown->RingMin, want->RingMin);
    EXPECT_EQ(shown->RingMax, want->RingMax);
    EXPECT_EQ(shown->VitalityMax, want->VitalityMax);
    EXPECT_NE(want->RingMax + want->VitalityMax, 0) << "the case must pick a pool";
    // Beside the tile, at its height.
    EXPECT_FLOAT_EQ(tips->GetSceneObject().GetTransform().Position().y, 2 + tips->OffSetPos.y);
    SetMenu(false);
    EXPECT_FALSE(TipShown());
  }
}

TEST_F(HotpotTileTipFixture, ClosingHidesMenuAndTipWithoutASound) {
  Show("Hotpot.RingEpic", 15);
  SetMenu(true);
  EXPECT_TRUE(tile->Selected.Get()->ActiveSelf());
  EXPECT_TRUE(TipShown());
  const auto* opened = tips->Assessment();
  SetMenu(false);
  EXPECT_FALSE(tile->Selected.Get()->ActiveSelf());
  EXPECT_FALSE(TipShown());
  EXPECT_EQ(tips->Assessment(), opened) << "a closing menu leaves the preview it showed";
  EXPECT_EQ(sounds, std::vector<std::string>{"UI_PopUp"});
}

// A tile whose DetailWindow carries no tip still opens its menu.
TEST_F(HotpotTileTipFixture, AWindowWithoutATipLeavesTheMenuWorking) {
  tile->DetailWindow = world->CreateUIObject("PlainWindow", &tile->GetSceneObject())->GetRef();
  Show("Hotpot.RingEpic", 15);
  SetMenu(true);
  EXPECT_TRUE(tile->Selected.Get()->ActiveSelf());
  EXPECT_EQ(sounds, std::vector<std::string>{"UI_PopUp"});
}

// The tile as the home page makes it from its template: its own preview
// carries the tip, which previews the shown hotpot once the menu opens and
// leaves the records other screens hand to the shared tip.
TEST_F(HotpotTileTipFixture, ThePacksTileTemplateCarriesItsOwnPreview) {
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  Vavovi::RegisterClientComponents(world->Components());
  Vavovi::RegisterDialogComponents(world->Components());
  Vavovi::RegisterItemComponents(world->Components());
  for (const char* pack : {"ui", "mainui"})
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded);
  auto* object = Engine::InstantiateTemplate(*world, "GuiItems/Hotpot", world->CreateUIObject("Canvas2"));
  ASSERT_NE(object, nullptr);
  world->Step(0.02);
  tile = object->GetComponent<Gui_Item_HotpotBehavior>();
  ASSERT_NE(tile, nullptr);
  ASSERT_NE(tile->DetailWindow.Get(), nullptr);
  tips = tile->DetailWindow.Get()->GetComponent<Vavovi::DetailWindowComponent>();
  ASSERT_NE(tips, nullptr) << "the tile's preview is a tip";
  EXPECT_FALSE(tips->RegisterAsHandler);
  for (const auto* row : {&tips->Hotpot, &tips->Card, &tips->Gold, &tips->Ring, &tips->Vitality, &tips->Experience,
                          &tips->Diamond, &tips->RCard, &tips->SRCard, &tips->SSRCard})
    EXPECT_NE(row->Get(), nullptr);
  Show("Hotpot.RingEpic", 15);
  tile->SelectBtn.Get()->SetIsOn(true);
  SetMenu(true);
  world->Step(0.02);
  ASSERT_TRUE(TipShown());
  ASSERT_NE(tips->Assessment(), nullptr);
  EXPECT_TRUE(tips->Ring.Get()->GetSceneObject().Parent()->ActiveSelf());
  const auto* shown = tips->Assessment();
  EXPECT_GT(shown->RingMin, 100) << "one of the kind's pools";
  EXPECT_EQ(tips->Ring.Get()->text(), std::to_string(shown->RingMin));
  EXPECT_FALSE(tips->Gold.Get()->GetSceneObject().Parent()->ActiveSelf()) << "a row without a range hides";
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
