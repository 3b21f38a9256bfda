// The card info window's ability boxes as the ui pack lays them out: a
// redraw shows them from the top of their list, sized to the boxes shown,
// whether the player had scrolled the list or the card now has fewer boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/layout.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using CardDialogsTesting::TileDouble;

// Builds a canvas whose dialog host makes the one card info window from the ui pack, then keeps
// pointers to that window, to the list holding its ability boxes and to the scroll area around it.
// The tests drive the window directly and measure the laid-out rectangles.
class CardInfoRowsScene : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    // The component types go in before the pack is loaded and the canvas is built, since the scene
    // text refers to them by name.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    world->Components().Register<TileDouble>("TileDouble");
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    // The window asks for its card tile through a GameObjectResource producer. This one ignores
    // the key it is given and hands back a bare tile carrying a TileDouble, and `keep` holds the
    // registration until TearDown disposes it.
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<GameObjectResource>(
        std::make_shared<ResourceProducer<GameObjectResource>>([this](const Vessa::NullableString&) {
          auto* tile = world->CreateUIObject("Tile");
          tile->AddComponent<TileDouble>();
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tile->GetRef();
          return product;
        })));
    auto desc = Engine::ParseSceneJson(R"({"name":"Canvas","rect":{},"components":[
      {"type":"Canvas","renderMode":"ScreenSpaceOverlay","scaleMode":"ScaleWithScreenSize",
       "referenceResolution":[720,1280],"matchWidthOrHeight":1},{"type":"WindowManagerComponent"}],
      "children":[{"name":"Dialogs","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
      "components":[{"type":"DialogHost","Windows":["Dialogs/CardInfo"]}]}]})");
    ASSERT_TRUE(desc);
    std::vector<std::string> warnings;
    auto* canvas = world->BuildTemplate(*desc, warnings);
    ASSERT_TRUE(warnings.empty()) << warnings.front();
    canvas->SetActive(true);
    Frames(4);
    auto* host = canvas->GetComponentInChildren<DialogHost>();
    ASSERT_TRUE(host && host->Made().size() == 1u);
    window = host->Made()[0].Get()->GetComponent<CardInfoWindowComponent>();
    ASSERT_TRUE(window && window->AttackAdditionBoxes.size() == 10u && window->AttackAdditionBoxes[0].Get());
    // The same chain the window climbs itself: box, then the list, then the view that scrolls it.
    list = window->AttackAdditionBoxes[0].Get()->GetSceneObject().Parent();
    scroll = list->Parent()->GetComponent<Engine::ScrollArea>();
    ASSERT_NE(scroll, nullptr);
    Curve("Curve_Rows", {1, 2, 3});
    pet = Pet("Pet_Rows");
  }
  void TearDown() override {
    for (auto& k : keep) k->Dispose();
    CardDialogsFixture::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(0.05);
  }
  // Replaces the abilities on the pet record. The window takes no notice until its next Display,
  // which fills one box for each ability; the tests stay below the ten boxes the scene has.
  void Abilities(int count) {
    pet->AttackAbilities.clear();
    for (int i = 0; i < count; ++i)
      pet->AttackAbilities.push_back(AttackAbility(Model::AttackAbilities{}, "Curve_Rows", Model::SkillIcons::Bomb));
  }
  int Shown() const {
    int shown = 0;
    for (const auto& box : window->AttackAdditionBoxes) shown += box.Get()->GetSceneObject().ActiveSelf() ? 1 : 0;
    return shown;
  }
  // How far the list is scrolled (its top above the view's), and its height.
  float Scrolled() const {
    // Corner 1 gives a rectangle's top and corner 0 its bottom. With the list's top at 530 and the
    // view's at 500 the answer is 30, and at rest it is 0.
    const auto view = list->Parent()->GetRectTransform()->GetWorldCorners();
    const auto content = list->GetRectTransform()->GetWorldCorners();
    return content[1].y - view[1].y;
  }
  float ListHeight() const { return list->GetRectTransform()->GetRect().height; }
  // Every shown box lies inside the list, the first at its top.
  bool BoxesStackFromTheTop() const {
    const auto content = list->GetRectTransform()->GetWorldCorners();
    // `top` falls to the bottom of each shown box in turn, so a box overlapping the one before it
    // fails, as does one reaching below the list. The 0.01 allows for float rounding.
    float top = content[1].y;
    for (const auto& ref : window->AttackAdditionBoxes) {
      const auto& o = ref.Get()->GetSceneObject();
      if (!o.ActiveSelf()) continue;
      const auto c = o.GetRectTransform()->GetWorldCorners();
      if (c[1].y > top + 0.01f || c[0].y < content[0].y - 0.01f) return false;
      top = c[0].y;
    }
    return true;
  }

  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;
  CardInfoWindowComponent* window = nullptr;
  Engine::SceneObject* list = nullptr;
  Engine::ScrollArea* scroll = nullptr;
  std::shared_ptr<Model::PetInfo> pet;
};

TEST_F(CardInfoRowsScene, ARedrawShowsTheBoxesFromTheTopSizedToThoseShown) {
  Abilities(8);
  auto vo = std::make_shared<ClientModel::CardInfoVo>();
  vo->Pet = Card("Pet_Rows", 1, 0);
  vo->State = ClientModel::CardUseState::Show;
  // The first showing goes through the mapper, as an opener's would, and gets frames to settle.
  // The later redraws call Display and are measured at once, with no frame between, so the layout
  // must be complete when Display returns.
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Frames(12);
  ASSERT_EQ(Shown(), 8);
  const float eight = ListHeight();
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  EXPECT_TRUE(BoxesStackFromTheTop());

  // Position 0 is the far end of the scroll, so the list's top now stands above the view's.
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_GT(Scrolled(), 50) << "eight boxes are taller than the view and scroll";
  window->Display();
  EXPECT_NEAR(Scrolled(), 0, 0.01f) << "a redraw of the same boxes after a scroll";
  EXPECT_FLOAT_EQ(ListHeight(), eight);

  window->Display();
  EXPECT_NEAR(Scrolled(), 0, 0.01f) << "a redraw with nothing moved";
  EXPECT_FLOAT_EQ(ListHeight(), eight);

  // Scrolled and shortened together: the box count and the list's position both differ from the
  // last fit.
  scroll->SetVerticalNormalizedPosition(0);
  Abilities(2);
  window->Display();
  EXPECT_EQ(Shown(), 2);
  // Two boxes of eight are about a quarter of the height; a third leaves room for padding.
  EXPECT_LT(ListHeight(), eight / 3) << "the list fits the two boxes left";
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  EXPECT_TRUE(BoxesStackFromTheTop());

  Abilities(8);
  window->Display();
  EXPECT_EQ(Shown(), 8);
  EXPECT_FLOAT_EQ(ListHeight(), eight);
  EXPECT_TRUE(BoxesStackFromTheTop());
}

}  // namespace
}  // namespace Vavovi
