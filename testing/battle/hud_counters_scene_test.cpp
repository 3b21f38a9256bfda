// The head-up display's counters on the battle scene: every counter and
// its icon lies inside the display's body, none over another, for every
// number of figures each can show, at every window shape the battle tests
// use. The step shield's count once hung out of the body to its left and
// the shield below its foot; and the dish length stood unlabelled beside
// the tower icon, so a tower level read "towers 1" next to a goal of six.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "game/view/hud/indicator_component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace HudCounters {
namespace {

using Engine::Rect;
using Engine::SceneObject;
using Engine::Testing::PathOf;
using Engine::Testing::SeenBounds;
using DigiImageGroup = Vessa::Extensions::Tessel::DigiImageGroup;

struct Drawn {
  std::string what;
  Rect at;
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() && inner.yMin() >= outer.yMin() &&
         inner.yMax() <= outer.yMax();
}

// What an object draws while shown, as one box: itself, or its glyphs for
// a digit text.
void AddDrawn(const Engine::World& world, const SceneObject* object, const std::string& what,
              std::vector<Drawn>& out) {
  if (!object || !object->ActiveInHierarchy()) return;
  Rect box = SeenBounds(world, *object);
  bool any = box.width > 0 && box.height > 0;
  if (auto* digits = object->GetComponent<DigiImageGroup>())
    for (const auto& glyphRef : digits->Images()) {
      const Engine::Image* glyph = glyphRef.Get();
      if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) continue;
      const Rect g = SeenBounds(world, glyph->GetSceneObject());
      if (g.width <= 0 || g.height <= 0) continue;
      if (!any) {
        box = g;
        any = true;
        continue;
      }
      const float x0 = std::min(box.xMin(), g.xMin()), y0 = std::min(box.yMin(), g.yMin());
      const float x1 = std::max(box.xMax(), g.xMax()), y1 = std::max(box.yMax(), g.yMax());
      box = Rect(x0, y0, x1 - x0, y1 - y0);
    }
  if (any) out.push_back({what + " (" + PathOf(*object) + ")", box});
}

// A digit group's own glyphs only (the score rate is drawn by the group
// that holds the other counters).
void AddOwnGlyphs(const Engine::World& world, const SceneObject* object, const std::string& what,
                  std::vector<Drawn>& out) {
  if (!object || !object->ActiveInHierarchy()) return;
  auto* digits = object->GetComponent<DigiImageGroup>();
  if (!digits) return;
  for (const auto& glyphRef : digits->Images()) {
    const Engine::Image* glyph = glyphRef.Get();
    if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) continue;
    if (&glyph->GetSceneObject().GetTransform().Parent()->GetSceneObject() != object) continue;
    const Rect g = SeenBounds(world, glyph->GetSceneObject());
    if (g.width > 0 && g.height > 0) out.push_back({what + " (" + PathOf(glyph->GetSceneObject()) + ")", g});
  }
}

std::string Show(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + ")";
}

SceneObject* ObjectOf(Engine::Component* c) { return c ? &c->GetSceneObject() : nullptr; }
template <class T>
SceneObject* ObjectOf(const Engine::Ref<T>& r) {
  if constexpr (std::is_same_v<T, SceneObject>) return r.Get();
  else return ObjectOf(r.Get());
}

// The numbers each counter shows at its widest and narrowest.
struct Figures {
  std::int32_t steps, shield, towers, dishLen;
  float rate;
};

TEST(HudCountersSceneTest, EveryCounterLiesInTheBodyAndNoneOverAnother) {
  const std::vector<Figures> figures = {
      {1, 1, 1, 1, 1.0f}, {20, 2, 6, 1, 1.08f}, {99, 99, 12, 8, 2.5f}, {9, 10, 0, 3, 1.28f}, {100, 99, 30, 9, 3.0f}};
  for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{360, 640}, std::pair{180, 320}}) {
    BattlePlan plan;
    plan.Traced = Tracing::Nothing;
    plan.ScreenWidth = width;
    plan.ScreenHeight = height;
    BattleWorld b(plan);
    ASSERT_TRUE(b.Ready()) << b.Error();
    ASSERT_TRUE(b.WaitForMove());
    Engine::World& world = b.World();
    auto* hud = world.Find("Hud")->GetComponent<IndicatorComponent>();
    ASSERT_NE(hud, nullptr);
    SceneObject* body = ObjectOf(hud->MainBody);
    ASSERT_NE(body, nullptr);
    // The defence editor counts its towers; a battle never does, so its
    // figures come first.
    for (const bool defence : {false, true})
      for (const Figures& f : figures) {
        SCOPED_TRACE(testing::Message() << width << "x" << height << ", steps " << f.steps << ", shield " << f.shield
                                        << ", towers " << f.towers << ", dish " << f.dishLen << ", rate " << f.rate
                                        << (defence ? ", towers counted" : ""));
        hud->UpdateStepText(f.steps, false);
        hud->UpdateStepShieldText(f.shield, false);
        hud->UpdateDishLenText(f.dishLen);
        hud->UpdateScoreRate(f.rate);
        if (defence) hud->UpdateTowerText(f.towers);
        b.Frames(40);  // past any pulse
        const Rect bodyAt = SeenBounds(world, *body);
        ASSERT_GT(bodyAt.width, 0.0f);
        std::vector<Drawn> drawn;
        SceneObject* step = ObjectOf(hud->StepDisplay);
        SceneObject* shield = ObjectOf(hud->StepShieldDisplay);
        ASSERT_TRUE(step && step->ActiveInHierarchy());
        ASSERT_TRUE(shield && shield->ActiveInHierarchy()) << "a shield above 0 is shown";
        if (const Rect r = SeenBounds(world, *step); r.width > 0) drawn.push_back({"step icon", r});
        if (const Rect r = SeenBounds(world, *shield); r.width > 0) drawn.push_back({"shield icon", r});
        AddDrawn(world, ObjectOf(hud->StepImageDisplay), "step profession", drawn);
        AddDrawn(world, ObjectOf(hud->StepTextDisplay), "steps", drawn);
        AddDrawn(world, ObjectOf(hud->StepShieldTextDisplay), "shield", drawn);
        AddDrawn(world, ObjectOf(hud->TowerImageDisplay), "tower icon", drawn);
        AddDrawn(world, ObjectOf(hud->TowerTextDisplay), "towers", drawn);
        AddDrawn(world, world.Find("Hud/Counters/DishIcon"), "dish icon", drawn);
        AddDrawn(world, ObjectOf(hud->DishLenTextDisplay), "dish length", drawn);
        AddOwnGlyphs(world, ObjectOf(hud->ScoreRateDisplay), "score rate", drawn);
        const std::size_t inBody = drawn.size();
        AddDrawn(world, ObjectOf(hud->ProgressBody), "progress", drawn);
        bool sawDishIcon = false, sawTowerIcon = false, sawTowers = false;
        for (std::size_t k = 0; k < inBody; ++k) {
          const Drawn& d = drawn[k];
          sawDishIcon |= d.what.rfind("dish icon", 0) == 0;
          sawTowerIcon |= d.what.rfind("tower icon", 0) == 0;
          sawTowers |= d.what.rfind("towers ", 0) == 0;
          EXPECT_TRUE(Inside(d.at, bodyAt)) << d.what << " at " << Show(d.at) << " lies outside the body at "
                                            << Show(bodyAt);
        }
        EXPECT_TRUE(sawDishIcon) << "the dish length has its own icon";
        // The tower icon stands for a count of towers: without one it
        // would label the dish length beside it.
        EXPECT_EQ(sawTowerIcon, defence) << "the tower icon is shown with its count only";
        if (defence) {
          EXPECT_TRUE(sawTowers);
        }
        for (std::size_t i = 0; i < drawn.size(); ++i)
          for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            const bool sameDigits =
                drawn[i].what.rfind("score rate", 0) == 0 && drawn[j].what.rfind("score rate", 0) == 0;
            if (sameDigits) continue;
            EXPECT_FALSE(Overlap(drawn[i].at, drawn[j].at))
                << drawn[i].what << " " << Show(drawn[i].at) << " overlaps " << drawn[j].what << " " << Show(drawn[j].at);
          }
      }
  }
}

}  // namespace
}  // namespace HudCounters
}  // namespace Vavovi::Game::Testing
