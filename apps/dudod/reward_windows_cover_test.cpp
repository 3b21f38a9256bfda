// The chest opening window and the level-up window over the battle they end,
// on the battle scene as the client builds it (every pack loaded, every
// component registered, the main camera fitted to the screen as in dudod),
// at every window shape the result windows are fitted at. The board and the
// head-up display are drawn by the fitted camera and the windows scale with
// the screen's height, so the two meet at a different place on every shape.
// Whatever of the battle shows around a window must not read as part of
// it: every part of the battle is either hidden wholly under the window's
// opaque body and backdrop or stands clear of the window's panel (the
// skewer's foot once hung under the level-up window, and the stick button
// sat on the chest window's corner, both half under the window's dimmer).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/dudod/battle_scene_fixture_test.h"
#include "game/view/stick/stick_component.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace {

// How near a part of the battle may come to a window's panel and still read
// as apart from it, in screen pixels.
constexpr float kApart = 6;

bool IsUnder(const Engine::SceneObject* o, const Engine::SceneObject& of) {
  for (; o; o = o->Parent())
    if (o == &of) return true;
  return false;
}

bool Inside(const Engine::Rect& r, Engine::Vector2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

bool Meet(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

Engine::Rect Grown(const Engine::Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

using Vavovi::Testing::kShapes;
using Vavovi::Testing::Shape;
using RewardWindowsOverTheBattle = Vavovi::Testing::BattleSceneTest;

TEST_F(RewardWindowsOverTheBattle, EveryPartOfTheBattleIsHiddenWhollyOrStandsClearOfTheWindowAtEveryShape) {
  Engine::SceneObject* dialogs = world->Find("DialogCanvas/Dialogs");
  ASSERT_NE(dialogs, nullptr);
  Engine::SceneObject* dialogCanvas = world->Find("DialogCanvas");
  ASSERT_NE(dialogCanvas, nullptr);
  // The door the scene starts behind has opened off the screen by the
  // battle's end.
  for (int i = 0; i < dialogs->ChildCount(); ++i)
    if (dialogs->GetChild(i)->Name() == "Door(Clone)") dialogs->GetChild(i)->SetActive(false);
  // The skewer rests where a battle leaves it, under the board; it is
  // checked to be among the parts walked, so a scene that moved it cannot
  // pass unseen.
  Engine::SceneObject* stickObject = world->Find("Board/Stick");
  ASSERT_NE(stickObject, nullptr);
  auto* stick = stickObject->GetComponent<Vavovi::Game::StickComponent>();
  ASSERT_NE(stick, nullptr);
  const char* const kMustWalk[] = {"Board/Stick/Shape"};
  for (const char* name : {"Dialogs/ChestGet", "Dialogs/Levelup"}) {
    const Engine::SceneObject* original = world->GetResources().FindTemplate(name);
    ASSERT_NE(original, nullptr) << name;
    Engine::SceneObject* root = world->Instantiate(original, dialogs);
    ASSERT_NE(root, nullptr) << name;
    Engine::SceneObject* panel = root->Find("Panel");
    ASSERT_NE(panel, nullptr) << name;
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(testing::Message() << name << " at " << shape.Width << "x" << shape.Height);
      world->SetScreenSize(shape.Width, shape.Height);
      // The fit follows the screen on the next frame; the window is looked
      // at as it stands once shown.
      root->SetActive(false);
      world->Step();
      stick->SetInitialPosition();
      world->Step();
      root->SetActive(true);
      const Engine::Rect screen{0, 0, static_cast<float>(shape.Width), static_cast<float>(shape.Height)};
      const Engine::Rect body = Engine::Testing::SeenBounds(*world, *panel);
      ASSERT_GT(body.width, 0.0f);
      const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world);
      // The window's opaque plain rectangles: what hides what lies under it
      // (its dimmer only darkens).
      std::vector<Engine::Rect> opaque;
      for (const Engine::DrawItem& d : list) {
        const Engine::SceneObject* owner = Engine::ItemOwner(d);
        if (!owner || !IsUnder(owner, *root) || !Engine::Draws(d) || d.Type != Engine::DrawItem::Kind::Graphic) continue;
        const auto* image = owner->GetComponent<Engine::Image>();
        if (image && !image->GetSprite() && image->DrawnColor().a >= 0.99f)
          opaque.push_back(Engine::Intersect(Engine::ItemBounds(d), d.Clip));
      }
      std::vector<std::string> walked;
      for (const Engine::DrawItem& d : list) {
        const Engine::SceneObject* owner = Engine::ItemOwner(d);
        if (!owner || IsUnder(owner, *dialogCanvas) || !Engine::Draws(d)) continue;
        const Engine::Rect clip =
            d.Type == Engine::DrawItem::Kind::Sprite ? (d.Cam ? Engine::Intersect(screen, d.Cam->PixelRect()) : screen)
                                                     : Engine::Intersect(screen, d.Clip);
        const Engine::Rect shown = Engine::Intersect(Engine::ItemBounds(d), clip);
        if (shown.width < 1 || shown.height < 1) continue;
        const std::string path = Engine::Testing::PathOf(*owner);
        walked.push_back(path);
        // Hidden wholly: every point of a grid over it, its edges included,
        // lies under an opaque part of the window.
        constexpr int kSteps = 8;
        bool hidden = true;
        for (int i = 0; i <= kSteps && hidden; ++i)
          for (int j = 0; j <= kSteps && hidden; ++j) {
            const Engine::Vector2 p{shown.xMin() + 0.5f + (shown.width - 1) * static_cast<float>(i) / kSteps,
                                    shown.yMin() + 0.5f + (shown.height - 1) * static_cast<float>(j) / kSteps};
            hidden = std::any_of(opaque.begin(), opaque.end(), [&](const Engine::Rect& r) { return Inside(r, p); });
          }
        const bool apart = !Meet(shown, Grown(body, kApart));
        EXPECT_TRUE(hidden || apart) << path << " from (" << shown.xMin() << ", " << shown.yMin() << ") to ("
                                     << shown.xMax() << ", " << shown.yMax() << ") shows beside or under the window's "
                                     << "panel from (" << body.xMin() << ", " << body.yMin() << ") to ("
                                     << body.xMax() << ", " << body.yMax() << ")";
      }
      for (const char* part : kMustWalk)
        EXPECT_NE(std::find(walked.begin(), walked.end(), part), walked.end()) << part << " is drawn";
    }
    root->SetActive(false);
    world->Destroy(root);
    world->Step();
  }
}

}  // namespace
