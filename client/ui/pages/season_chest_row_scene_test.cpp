// The season tab's chest row on the shipped "MainUI" scene, with the
// shipped pictures, in each shipped language: for every inventory item of
// the pack the season chest may be opened with, and for a count short of
// the chest, just enough and far past it, each picture and button of the
// row lies within the row and clear of the others, and the count is seen.
// The item's picture once kept its own size and stood over the row's
// edges. DUDOD_SEASON_CHEST_SCREENSHOT names a PNG that keeps the frame
// of the season's own item, ready to claim.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/season_items.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/engine/digi_image_group.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/season_config.h"
#include "model/core/currency_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent::SeasonChestRow {
namespace {

namespace Model = Vavovi::Model;
using HostedTesting::HostedWindowsFixture;

// The keys of the built-in pack's inventory items.
std::vector<std::string> PackInventoryItems() {
  // A text that does not parse gives an empty list rather than a failure here; the test's own
  // check that the items are not empty reports it.
  std::vector<std::string> keys;
  std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / "data.json", std::ios::binary);
  const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto document = Engine::ParseSceneJson(json);
  if (!document) return keys;
  // Three levels deep: collections, their rows, each row's components. A row's key is taken when
  // one of its components has the inventory item type, whatever collection the row stands in.
  for (const auto& collection : (*document)["DataCollection"].Items())
    for (const auto& row : collection["Data"].Items())
      for (const auto& component : row["Component"].Items())
        if (component["@type"].AsString("") == "Vavovi.Model.InventoryItemInfo") keys.push_back(row["Key"].AsString());
  return keys;
}

// The box around everything the object and its active descendants draw.
Engine::Rect DrawnBox(const Engine::World& world, const Engine::SceneObject& root) {
  // `any` tells the first drawn rectangle from the later ones, so that the box starts from a real
  // one and its initial value never stretches the union.
  Engine::Rect box;
  bool any = false;
  std::vector<const Engine::SceneObject*> todo{&root};
  while (!todo.empty()) {
    const auto* o = todo.back();
    todo.pop_back();
    // Children of an inactive object are not active in the hierarchy either, so leaving here drops
    // the whole subtree.
    if (!o->ActiveInHierarchy()) continue;
    const Engine::Rect r = Engine::Testing::SeenBounds(world, *o);
    if (r.width > 0 && r.height > 0) {
      if (!any) {
        box = r;
      } else {
        // The union of both boxes: 10..30 and 25..50 on an axis give 10..50, a width of 40.
        const float x0 = std::min(box.xMin(), r.xMin()), x1 = std::max(box.xMax(), r.xMax());
        const float y0 = std::min(box.yMin(), r.yMin()), y1 = std::max(box.yMax(), r.yMax());
        box = {x0, y0, x1 - x0, y1 - y0};
      }
      any = true;
    }
    // Children are visited even when the object itself draws nothing, since a bare holder may have
    // drawn parts under it.
    for (int i = 0; i < o->ChildCount(); ++i)
      if (const auto* child = o->GetChild(i)) todo.push_back(child);
  }
  return box;
}

// The first of the object and its active descendants that draws.
const Engine::SceneObject* FirstDrawn(const Engine::World& world, const Engine::SceneObject& root) {
  std::vector<const Engine::SceneObject*> todo{&root};
  while (!todo.empty()) {
    const auto* o = todo.front();
    // Taken from the front, so the search goes level by level and the drawn object nearest the
    // root wins; taking from the back would go down one branch first.
    todo.erase(todo.begin());
    if (!o->ActiveInHierarchy()) continue;
    if (Engine::Testing::SeenBounds(world, *o).width > 0) return o;
    for (int i = 0; i < o->ChildCount(); ++i)
      if (const auto* child = o->GetChild(i)) todo.push_back(child);
  }
  return nullptr;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
         b.yMin() < a.yMax() - 0.5f;
}

bool Within(const Engine::Rect& inner, const Engine::Rect& outer) {
  return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
         inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

class SeasonChestRowScene : public HostedWindowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // The test replaces the default season, which outlives the fixture. It is cleared here, also
  // after a fatal assertion, so that the next case does not start from this one's last item.
  void TearDown() override {
    Model::SeasonConfig::SetDefault(nullptr);
    HostedWindowsFixture::TearDown();
  }
  // The home page moved so that the row's middle stands at the screen's.
  void BringToMiddle(const Engine::SceneObject& row) {
    ScreenDragPageComponent* page = nullptr;
    for (auto* p : world_->FindAllOfType<ScreenDragPageComponent>(true))
      if (p->GetSceneObject().Name() == "HomePage") page = p;
    ASSERT_NE(page, nullptr);
    auto& t = page->GetTransform();
    // The frames come before the measurement, so that a position just set has reached the screen.
    const auto at = [&] {
      Frames(2);
      return Engine::Testing::SeenBounds(*world_, row).Center().y;
    };
    const Engine::Vector3 start = t.LocalPosition();
    const float before = at();
    // A trial move of one local unit measures how far the row travels on the screen. If its middle
    // goes from 300 to 302, a local unit is worth 2; for a middle of 500 the page then moves (500
    // - 300) / 2 = 100 units. That is added to the start, so the trial unit does not remain.
    t.SetLocalPosition({start.x, start.y + 1, start.z});
    const float perUnit = at() - before;
    // Also guards the division below.
    ASSERT_NE(perUnit, 0.f) << "the page moves the row";
    const float middle = static_cast<float>(world_->ScreenHeight()) / 2;
    t.SetLocalPosition({start.x, start.y + (middle - before) / perUnit, start.z});
    Frames(2);
  }
};

TEST_P(SeasonChestRowScene, EveryItemsPictureLiesWithinTheRowClearOfItsCountAndButtons) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  auto* group = world_->FindFirstOfType<Gui_Group_SeasonBehavior>(true);
  ASSERT_NE(group, nullptr);
  group->GetSceneObject().SetActive(true);
  auto* space = group->InventoryItemSpace.Get();
  auto* count = group->InventoryItemNum.Get();
  auto* preview = group->ChestPreviewButton.Get();
  auto* claim = group->ChestClaimButton.Get();
  auto* ok = group->ChestItemOkIcon.Get();
  ASSERT_TRUE(space && count && preview && claim && ok);
  Engine::SceneObject* row = space->Parent();
  ASSERT_NE(row, nullptr);
  Engine::SceneObject* chest = row->Find("Picture");
  ASSERT_NE(chest, nullptr) << "the chest's own picture";
  const auto shipped = Model::SeasonConfig::Default();
  ASSERT_NE(shipped, nullptr);
  // With a need above one, `needed - 1` is still a positive count, distinct from the empty case of
  // 0.
  ASSERT_GT(shipped->ChestItemCount, 1);
  auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto items = PackInventoryItems();
  ASSERT_FALSE(items.empty());
  ASSERT_NE(std::find(items.begin(), items.end(), shipped->ChestInventoryItem.value_or("")), items.end())
      << "the season's own item is the pack's";
  const std::int32_t needed = shipped->ChestItemCount;
  const std::int32_t counts[] = {0, needed - 1, needed, 12345};
  for (const std::string& item : items) {
    // The season opened with this item; the picture is made anew for it.
    auto season = std::make_shared<Model::SeasonConfig>(*shipped);
    // Set on a copy: `shipped` keeps the season's own item, which the screenshot's condition
    // compares with later.
    season->ChestInventoryItem = item;
    Model::SeasonConfig::SetDefault(season);
    // A frame follows each removal before the children are counted again. Starting from an empty
    // space, the single child asserted below is a picture made for this item, not one left from
    // the item before.
    while (space->ChildCount() > 0) {
      world_->Destroy(space->GetChild(0));
      Frames(1);
    }
    for (const std::int32_t held : counts) {
      SCOPED_TRACE(item + ", " + std::to_string(held) + " of " + std::to_string(needed));
      auto save = cache->Data();
      ASSERT_NE(save, nullptr);
      // The record replaces the whole inventory, so no earlier item or count remains. For a count
      // of 0 the record is still there, holding none.
      auto owned = std::make_shared<Model::PlayerInventoryItem>();
      owned->Item = item;
      owned->Count = held;
      save->InventoryItems = {owned};
      cache->SetData(save);
      // Comes after the season and the save are set, as the row is expected to show both.
      group->UpdateDisplay();
      ASSERT_NO_FATAL_FAILURE(BringToMiddle(*row));
      ASSERT_EQ(space->ChildCount(), 1) << "one picture of the item";
      const bool ready = held >= needed;
      EXPECT_EQ(claim->GetSceneObject().ActiveInHierarchy(), ready);
      EXPECT_EQ(ok->GetSceneObject().ActiveInHierarchy(), ready);
      // Across the ready mark's pulse.
      for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        Seconds(1);
        const Engine::Rect rowBox = Engine::Testing::SeenBounds(*world_, *row);
        struct Piece {
          const char* Name;
          const Engine::SceneObject* Object;
        };
        std::vector<Piece> pieces = {{"the item's picture", space->GetChild(0)},
                                     {"the count", &count->GetSceneObject()},
                                     {"the chest", chest},
                                     {"the preview", &preview->GetSceneObject()}};
        // The claim button and the mark are hidden while the count is short; listed then, they
        // would fail the check that each piece is drawn.
        if (ready) {
          pieces.push_back({"the claim", &claim->GetSceneObject()});
          pieces.push_back({"the ready mark", &ok->GetSceneObject()});
        }
        std::vector<Engine::Rect> boxes;
        for (const Piece& p : pieces) {
          const Engine::Rect box = DrawnBox(*world_, *p.Object);
          EXPECT_GT(box.width, 0.f) << p.Name << " is drawn";
          EXPECT_TRUE(Within(box, rowBox)) << p.Name << " spans " << box.xMin() << ".." << box.xMax() << " x "
                                           << box.yMin() << ".." << box.yMax() << ", the row " << rowBox.xMin()
                                           << ".." << rowBox.xMax() << " x " << rowBox.yMin() << ".."
                                           << rowBox.yMax();
          // Each box is compared with those before it, so every pair is checked once: 6 pairs for
          // four pieces, 15 for six. Boxes are added in the order of `pieces`, which lets `i` name
          // the other piece.
          for (std::size_t i = 0; i < boxes.size(); ++i)
            EXPECT_FALSE(Overlap(box, boxes[i])) << p.Name << " lies over " << pieces[i].Name;
          boxes.push_back(box);
        }
        // The picture's root may draw nothing itself, so the check goes to the first object in it
        // that does.
        EXPECT_SEEN(*world_, FirstDrawn(*world_, *space->GetChild(0)));
        for (const auto& glyph : count->Images()) EXPECT_SEEN(*world_, &glyph.Get()->GetSceneObject());
        EXPECT_EQ(count->text(), std::to_string(held) + "/" + std::to_string(needed));
        std::vector<Engine::Text*> captions;
        preview->GetSceneObject().GetComponentsInChildren<Engine::Text>(captions);
        if (ready) claim->GetSceneObject().GetComponentsInChildren<Engine::Text>(captions);
        for (const auto* caption : captions) EXPECT_SEEN(*world_, &caption->GetSceneObject());
      }
      // Reached once the frames above have run, with exactly enough held, so the kept frame shows
      // the claim button and the mark.
      if (held == needed && item == shipped->ChestInventoryItem.value_or("")) Keep("DUDOD_SEASON_CHEST_SCREENSHOT");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, SeasonChestRowScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent::SeasonChestRow
