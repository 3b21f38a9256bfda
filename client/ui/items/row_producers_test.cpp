// The resource module's producers of the home page's rows and tiles: what
// the item families hand the module makes each view from its own template
// of the sample pack, as a new instance at the local origin, named by the
// request only where the view's row says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/entry/main_screen_seams.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/entry/scripts/gui_targets.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/items/battle_rows.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/castle_item.h"
#include "client/ui/items/cooking_items.h"
#include "client/ui/items/hotpot_items.h"
#include "client/ui/items/item_components.h"
#include "client/ui/items/tv_rows.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/application.h"
#include "platform/engine/component.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vessa::Extensions::Tessel::RezTreeComponent;

// Asks the global mapper for a new T under the given name and answers it as a plain component.
// Each instantiation has the same signature, which lets the tables below keep views of different
// types in one function pointer column. A null answer means that the mapper produced nothing.
template <class T>
Engine::Component* ProduceThroughMapper(const std::string& name) {
  return Vessa::Rez::RezMapper::Global()->Produce<T>(Vessa::NullableString(name)).get();
}

class RowProducersFixture : public ::testing::Test {
protected:
  // Builds a world with the real component types and the two packs, then runs the producer hooks.
  // The component types are registered before the packs load, because the templates in the packs
  // are made of those components.
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    world = std::make_unique<Engine::World>();
    world->Application().StreamingAssetsPath = DUDOD_DATA_FOLDER;
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    const auto packs = std::filesystem::path(DUDOD_DATA_FOLDER) / "packs";
    // A pack that fails to load ends the set-up here, so a missing data folder is reported as such
    // and not as a row of null views.
    ASSERT_TRUE(Engine::LoadResourcePack(*world, packs / "ui").Loaded);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, packs / "mainui").Loaded);
    // What the resource module runs when it starts.
    for (Vavovi::ItemViewProducerHook hook : Vavovi::ItemViewProducerHooks()) hook(keep);
  }
  // Undoes the set-up in reverse: the producers are disposed while the world they serve still
  // exists, then the world ends, and only then is the singleton reset.
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    keep.clear();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  std::unique_ptr<Engine::World> world;
  // Each hook receives this list and can add what has to be disposed at the end. Holding the
  // entries here keeps them alive for the whole test.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
};

// Produces every listed view twice and compares both results with the template they should come
// from. The named column says whether the request's name is expected to end up as the tree
// component's Id.
TEST_F(RowProducersFixture, EachViewComesFromItsOwnTemplateNamedOnlyWhereItsRowSays) {
  struct Case {
    const char* view;
    const char* templatePath;
    bool named;
    Engine::Component* (*produce)(const std::string&);
  };
  const Case cases[] = {
      {"Gui_Slot_CookingBehavior", "GuiItems/SlotCooking", true, &ProduceThroughMapper<Gui_Slot_CookingBehavior>},
      {"Gui_Slot_HotpotBehavior", "GuiItems/SlotHotpot", true, &ProduceThroughMapper<Gui_Slot_HotpotBehavior>},
      {"Gui_Item_HotpotBehavior", "GuiItems/Hotpot", true, &ProduceThroughMapper<Gui_Item_HotpotBehavior>},
      {"Gui_Item_BattleBehavior", "GuiItems/SlotBattleHistory", false, &ProduceThroughMapper<Gui_Item_BattleBehavior>},
      {"Gui_Item_TVBattleBehavior", "GuiItems/SlotBattleTV", false, &ProduceThroughMapper<Gui_Item_TVBattleBehavior>},
      {"Gui_Item_TVCardBehavior", "GuiItems/TVPetCard", false, &ProduceThroughMapper<Gui_Item_TVCardBehavior>},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.view);
    // The flag in the module's own table is compared with the expected one first, so a changed row
    // is told apart from a producer that ignores its row.
    const auto* row = Vavovi::FindItemViewRow(c.view);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->NameAsId, c.named);
    auto* tmpl = Engine::WorldResources(*world).FindTemplate(c.templatePath);
    ASSERT_NE(tmpl, nullptr) << "the pack holds " << c.templatePath;

    // Two requests with different names show both that instances are not shared and that each one
    // carries its own name.
    auto* first = c.produce("HomePage_Asked_0");
    auto* second = c.produce("HomePage_Asked_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto& obj = first->GetSceneObject();
    // The template itself must not be handed out, or changes made to one view would show in every
    // later copy.
    EXPECT_NE(&obj, tmpl);
    EXPECT_NE(&obj, &second->GetSceneObject()) << "a new instance for every request";
    // The object's name comes from the template even for named views; the request's name is looked
    // for in the Id alone.
    EXPECT_EQ(obj.Name(), tmpl->Name() + "(Clone)");
    EXPECT_EQ(first->TypeName(), c.view) << "the view sits at the template's root";
    const auto at = obj.GetTransform().LocalPosition();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.z, 0);
    // Views that are not named need no tree component, so its absence is an error only in the
    // named case.
    auto* tree = obj.GetComponent<RezTreeComponent>();
    if (c.named) {
      ASSERT_NE(tree, nullptr);
      EXPECT_EQ(tree->Id, "HomePage_Asked_0");
      EXPECT_EQ(second->GetSceneObject().GetComponent<RezTreeComponent>()->Id, "HomePage_Asked_1");
    } else if (tree) {
      // An unnamed view must keep the template's Id, or an empty one if the template has no tree
      // component. Either way the request's name must not leak in.
      const auto* kept = tmpl->GetComponent<RezTreeComponent>();
      EXPECT_EQ(tree->Id, kept ? kept->Id : std::string());
    }
  }
}

// Every view row of the module has its producer among the hooks the item
// families hand it, except the rows named here as still pending: a row
// whose view starts handing its producer to the module leaves this list.
TEST_F(RowProducersFixture, EveryItemViewRowButThePendingOnesIsProducedByTheModule) {
  struct Case {
    const char* view;
    Engine::Component* (*produce)(const std::string&);
  };
  const Case cases[] = {
      {"Gui_CardItemBehavior", &ProduceThroughMapper<Gui_CardItemBehavior>},
      {"ICardItemView", [](const std::string& name) -> Engine::Component* {
         // This row is keyed by an interface, so the produced view is cast to the concrete card
         // class to get a component. A view of another class would come out as null and fail the
         // check like a missing producer.
         auto view = Vessa::Rez::RezMapper::Global()->Produce<VavoviScripts::Functions::ICardItemView>(
             Vessa::NullableString(name));
         return dynamic_cast<Gui_CardItemBehavior*>(view.get());
       }},
      {"Gui_Slot_CookingBehavior", &ProduceThroughMapper<Gui_Slot_CookingBehavior>},
      {"Gui_Slot_HotpotBehavior", &ProduceThroughMapper<Gui_Slot_HotpotBehavior>},
      {"Gui_Item_BattleBehavior", &ProduceThroughMapper<Gui_Item_BattleBehavior>},
      {"Gui_Item_TVBattleBehavior", &ProduceThroughMapper<Gui_Item_TVBattleBehavior>},
      {"Gui_Item_TVCardBehavior", &ProduceThroughMapper<Gui_Item_TVCardBehavior>},
      {"Gui_Item_CastleBehavior", &ProduceThroughMapper<Gui_Item_CastleBehavior>},
      {"Gui_Item_HotpotBehavior", &ProduceThroughMapper<Gui_Item_HotpotBehavior>},
      {"AdditionBoxComponent", &ProduceThroughMapper<Vavovi::AdditionBoxComponent>},
  };
  // The bonus box's producer is still provided by the window that shows the
  // boxes, for as long as it lives.
  const std::set<std::string> pending = {"AdditionBoxComponent"};
  // Equal sizes make a row added to the module fail here until it gets a case, and they keep the
  // indexing below within both tables.
  ASSERT_EQ(std::size(cases), Vavovi::ItemViewRows.size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.view);
    // Rows are matched by position, so the cases have to stand in the same order as ItemViewRows.
    EXPECT_EQ(Vavovi::ItemViewRows[i].View, c.view);
    // Works in both directions: a view outside the pending set must be produced, and a pending one
    // must not be. For AdditionBoxComponent the count is 1, so the expected answer is null.
    EXPECT_EQ(c.produce("Asked") != nullptr, pending.count(c.view) == 0);
  }
}

// Many rows and cards live at once: with the mapping module's rules for
// them applied, none answers a lookup of its type.
TEST_F(RowProducersFixture, TheMappingRulesKeepRowsAndCardsOutOfTheMapper) {
  const auto& rules = Vavovi::MainScreenMapping();
  // The rules are applied before any view is produced, so they already hold when the views start.
  // Each is a pointer that may be unset, hence the check before the call.
  for (auto rule : {rules.BattleRowNotProvided, rules.TVRowNotProvided, rules.TVCardNotProvided}) {
    ASSERT_NE(rule, nullptr);
    rule();
  }
  // An empty name will do, as this test looks at lookups by type and not at Ids.
  ASSERT_NE(ProduceThroughMapper<Gui_Item_BattleBehavior>(""), nullptr);
  ASSERT_NE(ProduceThroughMapper<Gui_Item_TVBattleBehavior>(""), nullptr);
  ASSERT_NE(ProduceThroughMapper<Gui_Item_TVCardBehavior>(""), nullptr);
  // One step lets the new views start. Without it the lookups below could come back empty merely
  // because no view had run yet.
  world->Step(0.02);
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  // The views are alive at this point, so a null answer means they are kept out of the mapper, not
  // that there are none.
  EXPECT_EQ(mapper.Get<Gui_Item_BattleBehavior>(), nullptr);
  EXPECT_EQ(mapper.Get<Gui_Item_TVBattleBehavior>(), nullptr);
  EXPECT_EQ(mapper.Get<Gui_Item_TVCardBehavior>(), nullptr);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
