// The level list in a headless world with the engine's pointer: the page,
// its dragger and finger scroll on one object, tile and title templates,
// and the player's main levels in the cache. The rebuild's rows and
// places, the rows shown by the scroll position, the tile look-up, the
// tile's look and tap, the highlight and the finger bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/ui/pages/level_screen_drag.h"
#include "client/ui/pages/level_select.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/cache/client_game_data_cache.h"
#include "model/player/game_data.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Model::LevelPlayState;

// The middle of the 1024 by 1024 screen that SetUp makes. The camera's half height is 512, so one
// screen pixel is one world unit and a pointer move of 10 should scroll the list by 10.
constexpr Engine::Vector2 kSelectCentre{512, 512};

// Each test gets a new world, page and client scope. The usual order is Levels to fill the cache,
// a Frame so the page has started, UpdateDisplay to rebuild, then another Frame to bring the rows
// in.
class LevelSelectFixture : public ::testing::Test {
public:
  void SetUp() override {
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Vavovi::Zozad::Get();
    z.GuiInputEnabled.SetValue(true);
    z.SubPageShowing.SetValue(true);
    Engine::WorldSettings settings;
    settings.FrameDelta = 0.1;
    settings.ScreenWidth = 1024;
    settings.ScreenHeight = 1024;
    world = std::make_unique<Engine::World>(settings);
    auto* cam = world->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Engine::Camera>()->OrthographicSize = 512;
    data = std::make_shared<Vavovi::Model::GameData>();
    // The templates sit under an inactive parent, so neither they nor their children are active in
    // the scene. The page is handed references to them.
    templates = world->CreateObject("Templates");
    templates->SetActive(false);
    auto* tile = world->CreateObject("Tile", templates);
    auto* item = tile->AddComponent<Gui_LevelSelectItemBehavior>();
    auto* stars = world->CreateObject("StarBox", tile);
    for (const char* s : {"S1", "S2", "S3"}) world->CreateObject(s, stars)->AddComponent<Engine::Image>();
    item->StarBox = stars->GetRef();
    item->NewLevelSprite = world->CreateObject("New", tile)->GetRef();
    auto star = std::make_shared<Engine::Sprite>();
    star->Name = "Star";
    item->StarSprite = star;
    auto* effect = world->CreateObject("Effect", templates);
    effect->AddComponent<Engine::SpriteRenderer>();
    item->HighlightEffect = effect->GetRef();
    // The title template has no level item component, which is what keeps titles out of
    // ShownTiles.
    auto* title = world->CreateObject("Title", templates);

    pageObject = world->CreateObject("LevelList");
    // The page, its dragger and the finger scroll share this one object, and the dragger has to be
    // in the drag's Pages for the finger to move it.
    dragger = pageObject->AddComponent<LevelScreenDragPageComponent>();
    drag = pageObject->AddComponent<LevelScreenDragComponent>();
    drag->Pages.push_back(dragger->GetRefAs<LevelScreenDragPageComponent>());
    page = pageObject->AddComponent<Gui_LevelSelectPageBehavior>();
    page->LevelCardType = tile->GetRef();
    page->MainLevelTitleType = title->GetRef();
    // The height taken off the list's extent to get the scroll bound: nine levels give 750 - 400 =
    // 350.
    page->PageHeight = 400;
  }
  void TearDown() override {
    // The world goes first, while the client scope its components were made under still stands.
    // The raw object pointers below dangle from here on.
    world.reset();
    Vavovi::Zozad::Get().SubPageShowing.SetValue(false);
    scope.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }
  // Replaces the main line with "M.1" to "M.count": all are cleared but the last, which is new.
  // Stars run 1, 2, 3 and start over, so M.4 has one again. A count of 0 leaves the line empty.
  void Levels(int count) {
    auto cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetData(data);
    cache->Fix_ClearMainLine();
    for (int i = 0; i < count; ++i) {
      auto record = std::make_shared<Vavovi::Model::PlayerLevelItem>();
      record->Level = "M." + std::to_string(i + 1);
      record->State = i + 1 < count ? LevelPlayState::Cleared : LevelPlayState::New;
      record->Star = 1 + i % 3;
      cache->Fix_AddMainLine(record);
    }
  }
  // One step is 0.1 seconds of world time.
  void Frame() { world->Step(); }
  // Names the page's direct children that carry a level item and are switched on themselves. Tiles
  // made but left inactive are not listed.
  std::vector<std::string> ShownTiles() const {
    std::vector<std::string> out;
    for (int i = 0; i < pageObject->ChildCount(); ++i) {
      auto* child = pageObject->GetChild(i);
      if (child->ActiveSelf() && child->GetComponent<Gui_LevelSelectItemBehavior>()) out.push_back(child->Name());
    }
    return out;
  }

  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<Vavovi::Model::GameData> data;
  // The world owns the objects and components behind these pointers; the fixture only borrows
  // them.
  Engine::SceneObject* templates = nullptr;
  Engine::SceneObject* pageObject = nullptr;
  LevelScreenDragPageComponent* dragger = nullptr;
  LevelScreenDragComponent* drag = nullptr;
  Gui_LevelSelectPageBehavior* page = nullptr;
};

TEST(LevelSelectPlaces, TilesStandByColumnAndRow) {
  struct Case {
    int u, v;
    Engine::Vector3 at;
  };
  // Rows go down by 100 from 250, so row 3 is at -50. The four columns share out 260 units from
  // -130, with the inner ones at whole numbers, -43 and 43. Column 4 does not carry on that
  // spacing: it stands in the middle, at 0.
  for (const auto& c : {Case{0, 1, {-130, 150, 0}}, Case{1, 1, {-43, 150, 0}}, Case{2, 2, {43, 50, 0}},
                        Case{3, 2, {130, 50, 0}}, Case{0, 3, {-130, -50, 0}}, Case{4, 0, {0, 250, 0}}}) {
    const auto p = LevelTilePosition(c.u, c.v);
    EXPECT_EQ(p.x, c.at.x) << c.u << "," << c.v;
    EXPECT_EQ(p.y, c.at.y) << c.u << "," << c.v;
  }
}

TEST_F(LevelSelectFixture, ARebuildListsATitleAndTheLevelsAndOpensAtItsEnd) {
  struct Case {
    int levels;
    int rows;
    float maxY;
  };
  // List MaxY = 250 + 100 (rows + 1); the bound is that less 400.
  for (const auto& c : {Case{0, 0, 0}, Case{9, 4, 350}, Case{20, 6, 550}}) {
    SCOPED_TRACE(c.levels);
    Levels(c.levels);
    // Only the first pass needs the frame. The later ones rebuild the same page, so the counts
    // also show that old rows are replaced and not added to.
    if (!page->IsStarted()) Frame();
    page->UpdateDisplay();
    EXPECT_EQ(page->List().Count(), c.rows);
    EXPECT_EQ(dragger->MaxY, c.maxY);
    EXPECT_EQ(dragger->GetYPosition(), c.maxY);
    // No frame has run since the rebuild, so no row has been chosen yet; -100 lies outside the
    // rows a scroll position can give.
    EXPECT_EQ(page->LastDisplayV(), -100);
  }
}

TEST_F(LevelSelectFixture, RowsShowFromTheScrollPositionAndNeverHide) {
  Levels(40);  // a title and ten rows
  Frame();
  page->UpdateDisplay();
  // The rebuild opened the list at its end, 1050 for eleven rows. Since rows never hide, the
  // scroll must be put back before the next frame, or the last rows would be counted too.
  dragger->SetYPosition(0);
  Frame();
  // Rows 0 to 6: the title and six rows of four.
  EXPECT_EQ(ShownTiles().size(), 24u);
  // Still short of a full row of 100, so the first row stays 0 and nothing joins.
  dragger->SetYPosition(99);
  Frame();
  EXPECT_EQ(ShownTiles().size(), 24u);
  dragger->SetYPosition(100);
  Frame();
  EXPECT_EQ(page->LastDisplayV(), 1);
  EXPECT_EQ(ShownTiles().size(), 28u) << "row 7 joins, row 0 stays";
  // M.9 is the ninth level: two full rows come before it and the title takes row 0, so it stands
  // in row 3, column 0, at (-130, 250 - 300).
  auto* tile = pageObject->Find("M.9");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->GetTransform().LocalPosition().x, -130);
  EXPECT_EQ(tile->GetTransform().LocalPosition().y, -50);
  auto* id = tile->GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>();
  ASSERT_NE(id, nullptr);
  // The id is built from the level's key, with its dot turned into an underscore.
  EXPECT_EQ(id->Id, "Dialog_Level_M_9");
}

TEST_F(LevelSelectFixture, ALookUpMakesAHiddenTileInItsPlace) {
  Levels(40);
  Frame();
  page->UpdateDisplay();
  dragger->SetYPosition(0);
  Frame();
  EXPECT_EQ(page->GetLevelObject(""), nullptr);
  EXPECT_EQ(page->GetLevelObject("M.99"), nullptr);
  // M.40 is in row 10, past the rows 0 to 6 shown so far, so the look-up itself has to make the
  // tile. It is placed but stays inactive.
  auto* far = page->GetLevelObject("M.40");
  ASSERT_NE(far, nullptr);
  EXPECT_FALSE(far->ActiveSelf());
  EXPECT_EQ(far->GetTransform().LocalPosition().y, 250 - 100 * 10);
  EXPECT_EQ(page->GetLevelObject("M.40"), far) << "made once";
}

TEST_F(LevelSelectFixture, TilesShowTheirStateAndStarsAndTheirTapStartsTheLevel) {
  Levels(3);
  Frame();
  page->UpdateDisplay();
  Frame();
  struct Case {
    const char* key;
    bool isNew, starsShown;
    int starSprites;
  };
  // M.3 is new, so its star box is hidden, yet its three star sprites are set all the same.
  for (const auto& c : {Case{"M.1", false, true, 1}, Case{"M.2", false, true, 2}, Case{"M.3", true, false, 3}}) {
    SCOPED_TRACE(c.key);
    auto* tile = pageObject->Find(c.key);
    ASSERT_NE(tile, nullptr);
    auto* item = tile->GetComponent<Gui_LevelSelectItemBehavior>();
    EXPECT_EQ(item->NewLevelSprite.Get()->ActiveSelf(), c.isNew);
    auto* box = item->StarBox.Get();
    EXPECT_EQ(box->ActiveSelf(), c.starsShown);
    int starred = 0;
    for (int i = 0; i < box->ChildCount(); ++i) {
      const auto sprite = box->GetChild(i)->GetComponent<Engine::Image>()->GetSprite();
      starred += sprite && sprite->Name == "Star";
    }
    EXPECT_EQ(starred, c.starSprites);
  }
  std::vector<std::string> started;
  // The listener holds a reference to the local vector while Zozad outlives the test, so the
  // subscription has to be disposed before the test returns.
  auto sub = Vavovi::Zozad::Get().StartLevel.AddActionListener(
      Vessa::Callback<void(const Vessa::NullableString&)>([&](const Vessa::NullableString& k) { started.push_back(k.value_or("")); }));
  pageObject->Find("M.2")->GetComponent<Gui_LevelSelectItemBehavior>()->Gui_ClickLevelHandle();
  EXPECT_EQ(started, std::vector<std::string>{"M.2"});
  sub->Dispose();
}

TEST_F(LevelSelectFixture, TheHighlightComesOnTheSecondFrameAndTheTileOutlivesItsEffect) {
  Levels(1);
  Frame();
  page->UpdateDisplay();
  Frame();
  auto* item = pageObject->Find("M.1")->GetComponent<Gui_LevelSelectItemBehavior>();
  item->HighlightLevel();
  item->CancelHighlightLevel();
  Frame();
  Frame();
  EXPECT_EQ(item->HighlightObject(), nullptr) << "cancelled before its second frame";
  item->HighlightLevel();
  Frame();
  EXPECT_EQ(item->HighlightObject(), nullptr);
  Frame();
  auto* effect = item->HighlightObject();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetTransform().LocalScale().x, 80);
  EXPECT_EQ(effect->GetComponent<Engine::SpriteRenderer>()->SortingOrder, 2);
  // The effect is destroyed first, from outside, so the tile then goes while its effect is already
  // gone. Nothing is checked after that: the frames just have to run through.
  world->Destroy(effect);
  Frame();
  world->Destroy(&item->GetSceneObject());
  Frame();
  Frame();
}

TEST_F(LevelSelectFixture, AFingerDragAfterARebuildStaysInsideTheBoundAndFollowsTheFinger) {
  Levels(9);
  Frame();
  page->UpdateDisplay();
  ASSERT_EQ(dragger->MaxY, 350);
  dragger->SetYPosition(100);
  Frame();
  // Read after a frame, so the expected places start from where the list really stands when the
  // finger comes down.
  const float before = dragger->GetYPosition();
  auto& pointer = world->GetInput();
  pointer.PressPointer(kSelectCentre);
  Frame();
  // The first move past the threshold starts the scroll; from then on the
  // list follows the finger, 10 a frame, and stops at 0. (Bounds that
  // disagreed with the rebuild's snapped it to 0 at the first move.)
  for (int i = 1; i <= 20; ++i) {
    pointer.MovePointer({kSelectCentre.x, kSelectCentre.y - 10.0f * static_cast<float>(i)});
    Frame();
    // From 100, frame 1 still expects 100, frame 2 expects 90 and frame 11 reaches 0. The nine
    // moves left push against the bound and must not take the list below it.
    const float expected = std::max(before - 10.0f * static_cast<float>(i - 1), 0.0f);
    EXPECT_FLOAT_EQ(dragger->GetYPosition(), expected) << "frame " << i;
  }
  pointer.ReleasePointer();
  // Three seconds of world time after the release, so that any motion still left in the list is
  // held to the bounds too.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GE(dragger->GetYPosition(), 0);
  EXPECT_LE(dragger->GetYPosition(), 350);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
