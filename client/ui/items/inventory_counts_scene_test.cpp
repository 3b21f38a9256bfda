// The inventory tile the site window fills its slots with, as the mainui
// pack builds it: with each item's shipped picture its count is read whole,
// every digit topmost at its centre, inside the tile and clear of the
// picture (a count over the picture's rim cannot be read).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/item_components.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

// Lays the shipped packs out in a real offscreen window, so that the tests can measure drawn
// bounds and read pixels back. A fatal failure in SetUp skips the test body, but TearDown still
// runs, so it has to cope with a backend that was not made.
class InventoryCountsSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The singleton left by an earlier test's world goes first, then the application starts, then
    // the new singleton is made. The component types are registered ahead of the packs, whose
    // templates are built from them.
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Initialize();
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    Vavovi::RegisterClientComponents(world->Components());
    Vavovi::RegisterDialogComponents(world->Components());
    Vavovi::RegisterItemComponents(world->Components());
    backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    for (const char* pack : {"ui", "mainui"})
      ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / pack).Loaded)
          << pack;
  }
  void TearDown() override {
    // The backend was attached to the world, so it is let go while the world still exists. The
    // singleton is reset once the world has ended.
    backend.reset();
    world.reset();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    Vessa::Extensions::Tessel::TesselRezApplication::Quit();
  }

  // Members are built in the order they are declared: the fake data and the client scope stand
  // before the world is made, and both outlive it.
  Vavovi::Model::Testing::FakeModelData data;
  Vavovi::VavoviClientGlobal::TestScope scope;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::shared_ptr<Engine::SdlBackend> backend;
};

// True when a lies inside b, with half a pixel of slack on each side for rounding. With b from x
// 100 to 180, a left edge at 99.6 passes and one at 99.4 fails; the right edge may reach 180.5.
bool WithinTile(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.width <= b.x + b.width + 0.5f &&
         a.y + a.height <= b.y + b.height + 0.5f;
}

// Runs each picture with a one-digit and a three-digit count, since a longer count takes more room
// and is the likelier to leave the tile or reach the picture.
TEST_F(InventoryCountsSceneTest, EveryItemsCountIsSeenInsideItsTileClearOfItsPicture) {
  auto* host = Vavovi::DialogsTesting::BuildDialogHost(*world, {"Dialogs/OkDialog"});
  ASSERT_NE(host, nullptr);
  Engine::SceneObject* canvas = host->GetSceneObject().Parent();
  std::vector<Engine::SpritePtr> pictures;
  for (const auto& [name, sprite] : world->GetResources().Sprites())
    if (name.starts_with("Inventory/")) pictures.push_back(sprite);
  // Without this check a pack that had lost its pictures would pass, as the loop below would have
  // nothing to run on.
  ASSERT_GT(pictures.size(), 2u) << "the pack's item pictures";
  for (const auto& picture : pictures)
    for (const char* count : {"4", "999"}) {
      SCOPED_TRACE(picture->Name + " x" + count);
      auto* tile = Engine::InstantiateTemplate(*world, "GuiItems/InventoryPreview", canvas);
      ASSERT_NE(tile, nullptr);
      tile->SetActive(true);
      // What the tile's row does with an item: its picture and its count.
      auto* icon = tile->Find("Icon");
      ASSERT_NE(icon, nullptr);
      icon->GetComponent<Engine::Image>()->SetSprite(picture);
      auto* digits = tile->Find("Count");
      ASSERT_NE(digits, nullptr);
      digits->GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>()->UpdateText(Vessa::NullableString(count));
      // The new picture and digits get a step of the world before their bounds are measured.
      world->Step(0.05);
      const Engine::Rect pictureBox = Engine::Testing::SeenBounds(*world, *icon);
      ASSERT_GT(pictureBox.width, 0) << "the picture is drawn";
      const auto* rect = tile->GetRectTransform();
      ASSERT_NE(rect, nullptr);
      // Counts the active glyphs; inactive children of the digit group are passed over and not
      // measured.
      int shown = 0;
      for (int g = 0; g < digits->ChildCount(); ++g) {
        const auto* glyph = digits->GetChild(g);
        if (!glyph->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_SEEN(*world, glyph);
        const Engine::Rect box = Engine::Testing::SeenBounds(*world, *glyph);
        // Overlap counts as a fault when it exceeds half a pixel both ways: 0.4 wide by 10 high is
        // a mere touch and passes, 2 by 3 fails.
        const Engine::Rect over = Engine::Intersect(box, pictureBox);
        EXPECT_FALSE(over.width > 0.5f && over.height > 0.5f)
            << "digit " << g << " at y " << box.y << ".." << box.y + box.height << " over the picture's "
            << pictureBox.y << ".." << pictureBox.y + pictureBox.height;
        // Inside the tile's own rectangle, which the site window's slot
        // gives its room.
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are opposite ones, the lowest and the highest, so they are enough to
        // span the tile's rectangle on the screen. Low (100, 50) and high (180, 130) give x 100, y
        // 50, 80 wide and 80 high.
        const Engine::Vector2 low = Engine::Canvas::WorldToScreenPoint(nullptr, corners[0]);
        const Engine::Vector2 high = Engine::Canvas::WorldToScreenPoint(nullptr, corners[2]);
        EXPECT_TRUE(WithinTile(box, {low.x, low.y, high.x - low.x, high.y - low.y})) << "digit " << g;
      }
      // "999" must show three glyphs. This also catches a tile that shows no digit at all, for
      // which the checks in the loop would not have run.
      EXPECT_EQ(shown, static_cast<int>(std::string(count).size()));
      // The old tile is gone before the next one is made in the same place, so it cannot cover the
      // digits measured next.
      world->Destroy(tile);
      world->Step(0.05);
    }
}

// Each item shows a picture of its own in its tile: the middle of the
// picture is drawn, not one flat colour as a placeholder disc's, and no
// two items' pictures are alike.
TEST_F(InventoryCountsSceneTest, EveryItemsPictureIsDrawnAndItsOwn) {
  auto* host = Vavovi::DialogsTesting::BuildDialogHost(*world, {"Dialogs/OkDialog"});
  ASSERT_NE(host, nullptr);
  Engine::SceneObject* canvas = host->GetSceneObject().Parent();
  std::vector<Engine::SpritePtr> pictures;
  for (const auto& [name, sprite] : world->GetResources().Sprites())
    if (name.starts_with("Inventory/")) pictures.push_back(sprite);
  ASSERT_GT(pictures.size(), 2u) << "the pack's item pictures";
  // Entry i belongs to pictures[i]: a picture adds one look at the end of its turn, and a failed
  // ASSERT leaves the whole test, so the two lists stay in step for the message below.
  std::vector<std::vector<int>> looks;
  for (const auto& picture : pictures) {
    SCOPED_TRACE(picture->Name);
    EXPECT_FALSE(picture->File.empty()) << "a picture";
    auto* tile = Engine::InstantiateTemplate(*world, "GuiItems/InventoryPreview", canvas);
    ASSERT_NE(tile, nullptr);
    tile->SetActive(true);
    auto* icon = tile->Find("Icon");
    ASSERT_NE(icon, nullptr);
    icon->GetComponent<Engine::Image>()->SetSprite(picture);
    world->Step(0.05);
    EXPECT_SEEN(*world, icon);
    const Engine::Rect box = Engine::Testing::SeenBounds(*world, *icon);
    ASSERT_GT(box.width, 8.0f);
    const auto pixels = backend->ReadPixels();
    // The grey of the picture on a grid of 12 x 12; the middle half's
    // darkest and lightest.
    std::vector<int> look;
    // The sums of red, green and blue run from 0 to 765. Each extreme starts at the opposite end,
    // so the first sample replaces both.
    int darkest = 255 * 3, lightest = 0;
    for (int gy = 0; gy < 12; ++gy)
      for (int gx = 0; gx < 12; ++gx) {
        // Samples the middle of a grid cell, not its edge. For a box starting at x 100 and 48
        // wide, cells are 4 wide: gx 0 reads x 102 and gx 11 reads x 146.
        const int x = static_cast<int>(box.xMin() + (gx + 0.5f) * box.width / 12);
        const int y = static_cast<int>(box.yMin() + (gy + 0.5f) * box.height / 12);
        if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
        // Screen y counts up from the bottom while the buffer's rows start at the top, so y 0 in a
        // frame 600 high reads row 599. A pixel takes four bytes.
        const auto* p = &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
        // The channels are kept apart instead of being added up, so two pictures equally bright
        // but of different hue still differ. A full grid gives 12 x 12 x 3 = 432 numbers.
        for (int c = 0; c < 3; ++c) look.push_back(p[c]);
        if (gx >= 3 && gx < 9 && gy >= 3 && gy < 9) {
          darkest = std::min(darkest, p[0] + p[1] + p[2]);
          lightest = std::max(lightest, p[0] + p[1] + p[2]);
        }
      }
    EXPECT_GT(lightest - darkest, 90) << "the picture's middle is drawn, not one flat colour";
    for (std::size_t other = 0; other < looks.size(); ++other) {
      long apart = 0;
      for (std::size_t n = 0; n < look.size() && n < looks[other].size(); ++n) apart += std::abs(look[n] - looks[other][n]);
      // The mean difference per channel is a whole-number division, so it must reach 9. Over 432
      // numbers a total of 3888 passes and 3887, which gives 8, fails.
      EXPECT_GT(apart / static_cast<long>(look.size()), 8) << "looks like " << pictures[other]->Name;
    }
    looks.push_back(look);
    world->Destroy(tile);
    world->Step(0.05);
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
