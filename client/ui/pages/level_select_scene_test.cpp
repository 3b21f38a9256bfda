// The level list as the main screen pack's "LevelList/Page" template builds it, in a
// headless world whose camera maps a screen pixel to one unit: the
// template's references, a rebuild with nine main levels (the tiles'
// places, ids, numbers and looks), a finger drag inside the rebuild's
// bound, and the tile and sort buttons the template binds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/level_select.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/level_tables_fixture_test.h"
#include "framework/data/data_collection.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/level_records.h"
#include "model/pets/level_series.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::LevelPlayState;

// The main levels' places in their table: "M.n" is index n - 1.
struct ListSceneLevels final : PagesTesting::LevelTablesData {
  ListSceneLevels() { numberedMainLevels = true; }
};

// The middle of the 1024 by 1024 screen set up below, where the finger goes down.
constexpr Engine::Vector2 kListSceneCentre{512, 512};

// Loads the real screen pack into a fresh world for each test and finds the page and its drag
// component in the built template. A test first calls Levels to fill the cache, then runs a frame
// so that the page has started, then rebuilds and runs another frame to get tiles.
class LevelListScene : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Vavovi::Zozad::Get();
    z.GuiInputEnabled.SetValue(true);
    z.SubPageShowing.SetValue(true);
    // Zozad is shared between tests, so the switches the page depends on are set here. With the
    // key text off, the tiles must hide their dev text.
    z.ShowLevelKeyText.SetValue(false);
    Engine::WorldSettings settings;
    settings.FrameDelta = 0.1;
    settings.ScreenWidth = 1024;
    settings.ScreenHeight = 1024;
    world = std::make_unique<Engine::World>(settings);
    // Component types are registered before the pack is loaded, since the pack's objects are built
    // from them.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterPageComponents(world->Components());
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    // An orthographic size is half the view's height, so 512 shows 1024 units on 1024 pixels, one
    // unit to a pixel. The drag test relies on this to compare pixels with scroll positions.
    cam->AddComponent<Engine::Camera>()->OrthographicSize = 512;
    const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "mainui");
    ASSERT_TRUE(pack.Loaded);
    // The pack holds other screens too, so a warning fails the test only if it names the level
    // list.
    for (const auto& w : pack.Warnings) EXPECT_EQ(w.find("LevelList"), std::string::npos) << w;
    // The pointer handed over shares ownership with levels and points at its service interface.
    // Tiles ask the mapper for this service when they draw their number, so it has to be provided
    // before the first display.
    subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::IDataService>(
        std::shared_ptr<Vavovi::IDataService>(levels, levels.get())));
    root = Engine::InstantiateTemplate(*world, "LevelList/Page");
    ASSERT_NE(root, nullptr);
    pageObject = root->Find("Page");
    ASSERT_NE(pageObject, nullptr);
    page = pageObject->GetComponent<Gui_LevelSelectPageBehavior>();
    dragger = pageObject->GetComponent<LevelScreenDragPageComponent>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(dragger, nullptr);
  }
  // The world goes before the scope, so the page is torn down while the client globals it was
  // built on are still in place. The subscriptions go first, so no listener is called during that
  // teardown.
  void TearDown() override {
    for (auto& s : subs) s->Dispose();
    world.reset();
    Vavovi::Zozad::Get().SubPageShowing.SetValue(false);
    scope.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Main levels M.1 .. M.count, all cleared but the last, stars 1, 2, 3, ...
  void Levels(int count) {
    // Fills both sources a tile reads: the cache gives the record with its state and stars, and
    // records gives the basic info that marks the level as a main one. Nothing here rebuilds the
    // page; the test does that itself.
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(std::make_shared<Vavovi::Model::GameData>());
    cache->Fix_ClearMainLine();
    records.Clear();
    for (int i = 0; i < count; ++i) {
      const std::string key = "M." + std::to_string(i + 1);
      auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
      record->Level = key;
      record->State = i + 1 < count ? LevelPlayState::Cleared : LevelPlayState::New;
      // The stars repeat in threes: M.1, M.2 and M.3 have 1, 2 and 3, M.4 has 1 again and M.9 has
      // 3.
      record->Star = 1 + i % 3;
      cache->Fix_AddMainLine(record);
      auto basic = std::make_shared<Vavovi::Model::LevelBasicInfo>();
      basic->LevelType = Vavovi::Model::LevelTypes::Main;
      // Without the basic info a tile would match neither level type and its number would not be
      // set.
      records.Add(key, basic);
    }
  }
  void Frame() { world->Step(); }
  // Names the active tiles in the order of the page's children. A tile's name is its level key,
  // given when it is displayed. Titles and hidden tiles are left out.
  std::vector<std::string> ShownTiles() const {
    std::vector<std::string> out;
    for (int i = 0; i < pageObject->ChildCount(); ++i) {
      auto* child = pageObject->GetChild(i);
      if (child->ActiveSelf() && child->GetComponent<Gui_LevelSelectItemBehavior>()) out.push_back(child->Name());
    }
    return out;
  }

  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  Vavovi::Model::Testing::FakeModelData records;
  std::shared_ptr<ListSceneLevels> levels = std::make_shared<ListSceneLevels>();
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::unique_ptr<Engine::World> world;
  // These point into the world, which owns the objects, and are not valid once TearDown has reset
  // it.
  Engine::SceneObject* root = nullptr;
  Engine::SceneObject* pageObject = nullptr;
  Gui_LevelSelectPageBehavior* page = nullptr;
  LevelScreenDragPageComponent* dragger = nullptr;
};

TEST_F(LevelListScene, TheTemplateGivesThePageItsTileTitleButtonsAndScroll) {
  ASSERT_NE(page->LevelCardType.Get(), nullptr);
  ASSERT_NE(page->MainLevelTitleType.Get(), nullptr);
  EXPECT_FALSE(page->LevelCardType.Get()->ActiveInHierarchy()) << "the copies' source stays hidden";
  // The template's value replaces the default of 800 and sets the scroll bound the drag test
  // expects.
  EXPECT_EQ(page->PageHeight, 500);
  ASSERT_EQ(page->SortButtons.size(), 5u);
  for (const auto& b : page->SortButtons) EXPECT_NE(b.Get(), nullptr);
  auto* drag = pageObject->GetComponent<LevelScreenDragComponent>();
  ASSERT_NE(drag, nullptr);
  ASSERT_EQ(drag->Pages.size(), 1u);
  EXPECT_EQ(drag->Pages[0].Get(), dragger);
  auto* tile = page->LevelCardType.Get()->GetComponent<Gui_LevelSelectItemBehavior>();
  ASSERT_NE(tile, nullptr);
  EXPECT_NE(tile->LevelName.Get(), nullptr);
  EXPECT_NE(tile->DevText.Get(), nullptr);
  ASSERT_NE(tile->StarBox.Get(), nullptr);
  // Three children match the highest star count a tile will draw.
  EXPECT_EQ(tile->StarBox.Get()->ChildCount(), 3);
  EXPECT_NE(tile->NewLevelSprite.Get(), nullptr);
  ASSERT_NE(tile->StarSprite, nullptr);
  EXPECT_EQ(tile->StarSprite->Name, "LevelList/Star");
  ASSERT_NE(tile->HighlightEffect.Get(), nullptr);
  EXPECT_NE(tile->HighlightEffect.Get()->GetComponent<Engine::SpriteRenderer>(), nullptr);
  // A tile looks for its button on its own object at the start; without one a tap would do
  // nothing.
  EXPECT_NE(page->LevelCardType.Get()->GetComponent<Engine::Button>(), nullptr);
}

TEST_F(LevelListScene, NineLevelsStandInTheirPlacesAndAFingerDragStaysInsideTheBound) {
  Levels(9);
  // The page must have started first, because UpdateDisplay returns at once before that.
  Frame();
  page->UpdateDisplay();
  // A title and rows of 4, 4 and 1: list bound 250 + 100 * 5 = 750, less
  // the page's 500.
  EXPECT_EQ(page->List().Count(), 4);
  EXPECT_EQ(dragger->MaxY, 250);
  EXPECT_EQ(dragger->GetYPosition(), 250);
  // The rebuild makes only entries, so this frame is what creates the tiles.
  Frame();
  // Opened at y 250: rows 2 and 3 are in view.
  EXPECT_EQ(ShownTiles(), (std::vector<std::string>{"M.5", "M.6", "M.7", "M.8", "M.9"}));

  // A 200-pixel drag down, 10 a frame: the first move past the threshold
  // starts the scroll, then the list follows the finger.
  auto& pointer = world->GetInput();
  pointer.PressPointer(kListSceneCentre);
  Frame();
  for (int i = 1; i <= 20; ++i) {
    // The finger moves down the screen, to smaller y, and the scroll position falls with it
    // towards the start of the list.
    pointer.MovePointer({kListSceneCentre.x, kListSceneCentre.y - 10.0f * static_cast<float>(i)});
    Frame();
    const float y = dragger->GetYPosition();
    EXPECT_GE(y, 0) << "frame " << i;
    EXPECT_LE(y, 250) << "frame " << i;
    // The list trails the finger by one move, as the first one only starts the scroll: the
    // position is 250 after frame 1 and 60 after frame 20.
    EXPECT_FLOAT_EQ(y, 250 - 10.0f * static_cast<float>(i - 1)) << "frame " << i;
  }
  pointer.ReleasePointer();
  // Thirty more frames let the list move on after the release; whatever it does, it must keep
  // within the bound.
  for (int i = 0; i < 30; ++i) {
    Frame();
    EXPECT_GE(dragger->GetYPosition(), 0);
    EXPECT_LE(dragger->GetYPosition(), 250);
  }
  // Near the top every row is in view: the title and the nine tiles.
  ASSERT_LT(dragger->GetYPosition(), 100);
  // Only the number is compared: the tiles of rows 2 and 3 were made before those of row 1, so the
  // children need not stand in level order.
  EXPECT_EQ(ShownTiles().size(), 9u);
  bool titled = false;
  for (int i = 0; i < pageObject->ChildCount(); ++i) {
    auto* child = pageObject->GetChild(i);
    // Passes over the tiles and any other child whose name does not begin with "Title".
    if (child->GetComponent<Gui_LevelSelectItemBehavior>() || child->Name().rfind("Title", 0) != 0) continue;
    titled = true;
    EXPECT_EQ(child->GetTransform().LocalPosition().y, 250);
  }
  EXPECT_TRUE(titled);

  struct Case {
    const char* key;
    float x, y;
    const char* id;
    const char* number;
    bool isNew;
    int stars;  // star box children showing the earned star
  };
  // The tiles start in row 1, under the title, so M.1 stands at 250 - 100 = 150, M.5 opens the
  // second tile row at 50, and M.9 is alone in the third at -50.
  const Case cases[] = {
      {"M.1", -130, 150, "Dialog_Level_M_1", "1", false, 1},  {"M.2", -43, 150, "Dialog_Level_M_2", "2", false, 2},
      {"M.3", 43, 150, "Dialog_Level_M_3", "3", false, 3},    {"M.4", 130, 150, "Dialog_Level_M_4", "4", false, 1},
      {"M.5", -130, 50, "Dialog_Level_M_5", "5", false, 2},   {"M.8", 130, 50, "Dialog_Level_M_8", "8", false, 2},
      {"M.9", -130, -50, "Dialog_Level_M_9", "9", true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto* tile = pageObject->Find(c.key);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetTransform().LocalPosition().x, c.x);
    EXPECT_EQ(tile->GetTransform().LocalPosition().y, c.y);
    auto* id = tile->GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->Id, c.id);
    auto* item = tile->GetComponent<Gui_LevelSelectItemBehavior>();
    EXPECT_EQ(item->LevelName.Get()->GetText(), c.number);
    EXPECT_FALSE(item->DevText.Get()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(item->NewLevelSprite.Get()->ActiveSelf(), c.isNew);
    // The last level is new, so its star box is hidden, yet its three sprites are set and counted
    // below: the sprites follow the star count and the box follows the state.
    EXPECT_EQ(item->StarBox.Get()->ActiveSelf(), !c.isNew);
    int starred = 0;
    for (int i = 0; i < item->StarBox.Get()->ChildCount(); ++i) {
      const auto sprite = item->StarBox.Get()->GetChild(i)->GetComponent<Engine::Image>()->GetSprite();
      // Adds one for a child that shows the earned star; a child with no sprite or another one
      // adds nothing.
      starred += sprite && sprite->Name == "LevelList/Star";
    }
    EXPECT_EQ(starred, c.stars);
  }
}

TEST_F(LevelListScene, TheTileAndSortButtonsOfTheTemplateReachTheirHandlers) {
  Levels(3);
  // Starts the page, which is also when the sort buttons get their handlers.
  Frame();
  page->UpdateDisplay();
  Frame();
  auto& z = Vavovi::Zozad::Get();
  std::vector<std::string> started;
  int closed = 0;
  subs.push_back(z.StartLevel.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&)>(
      [&](const Vessa::NullableString& k) { started.push_back(k.value_or("")); })));
  subs.push_back(z.ClosePopupWindows.AddActionListener(Vessa::Callback<void()>([&] { ++closed; })));
  auto* tile = pageObject->Find("M.2");
  ASSERT_NE(tile, nullptr);
  // The click is raised on the button itself, so this checks the binding and the key sent, not the
  // pointer's path to the tile.
  tile->GetComponent<Engine::Button>()->OnClick.Invoke();
  EXPECT_EQ(started, std::vector<std::string>{"M.2"});

  // Each sort button stores its mode, rebuilds (the scroll jumps back to
  // the bound) and closes the pop-ups.
  for (int mode = 0; mode < 5; ++mode) {
    SCOPED_TRACE(mode);
    dragger->SetYPosition(0);
    page->SortButtons[static_cast<std::size_t>(mode)].Get()->OnClick.Invoke();
    EXPECT_EQ(static_cast<int>(z.LevelSortMode.Value()), mode);
    // No frame runs between the click and this check, so the rebuild's reset value is still there
    // and no row has been looked up since.
    EXPECT_EQ(page->LastDisplayV(), -100);
    EXPECT_EQ(closed, mode + 1);
  }
  // The mode lives in the shared Zozad, so it is put back for the tests that follow.
  z.LevelSortMode.SetValue(Vavovi::LevelSortModes::All);

  // A sort button that outlives the page reaches nothing.
  auto* all = page->SortButtons[0].Get();
  world->Destroy(pageObject);
  Frame();
  all->OnClick.Invoke();
  // Still the five closings from the loop: the handler finds its page handle empty and stops
  // before it reaches the sort mode or the pop-ups.
  EXPECT_EQ(closed, 5);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
