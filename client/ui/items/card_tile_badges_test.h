#pragma once
// What the pet card tiles under a screen show a player of their badges:
// the new-card badge and the level badge clear of the pet's face (the
// upper half of its picture), the level badge clear of the energy group's
// food and plate, and every level digit on its badge's own pixels, the
// rounded corners included. Shared by the screens that show tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/ui/items/card_item.h"
#include "framework/engine/digi_image_group.h"
#include "platform/engine/graphic.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent::CardTileTesting {

inline bool Apart(const Engine::Rect& a, const Engine::Rect& b, float slack = 0.5f) {
  return a.xMax() <= b.xMin() + slack || b.xMax() <= a.xMin() + slack || a.yMax() <= b.yMin() + slack ||
         b.yMax() <= a.yMin() + slack;
}

inline bool Inside(const Engine::Rect& in, const Engine::Rect& out, float slack = 0.5f) {
  return in.xMin() >= out.xMin() - slack && in.yMin() >= out.yMin() - slack && in.xMax() <= out.xMax() + slack &&
         in.yMax() <= out.yMax() + slack;
}

inline const std::uint8_t* PixelAt(const Engine::SdlBackend::Pixels& pixels, Engine::Vector2 at) {
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) return nullptr;
  return &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
}

// Checks every shown tile under `root` (see the header's comment); `draw`
// draws a frame of the world. Answers how many tiles showed their level.
inline int ExpectBadgesClearOfTheFaceAndDigitsOnTheirBadge(const Engine::World& world,
                                                           const Engine::SdlBackend& backend,
                                                           const Engine::SceneObject& root,
                                                           const std::function<void()>& draw) {
  struct Badge {
    Engine::Image* Plate;
    Engine::SceneObject* Digits;
    std::vector<Engine::Vector2> Corners;
  };
  std::vector<Badge> badges;
  std::vector<Gui_CardItemBehavior*> tiles;
  root.GetComponentsInChildren<Gui_CardItemBehavior>(tiles);
  for (auto* tile : tiles) {
    if (!tile->GetSceneObject().ActiveInHierarchy()) continue;
    SCOPED_TRACE(Engine::Testing::PathOf(tile->GetSceneObject()));
    const auto* picture = tile->CardItem() ? tile->CardItem()->Card.Get() : nullptr;
    if (!picture) {
      ADD_FAILURE() << "draws no card picture";
      continue;
    }
    Engine::Rect face = Engine::Testing::SeenBounds(world, picture->GetSceneObject());
    face.height /= 2;
    face.y += face.height;
    if (auto* badge = tile->NewImage.Get(); badge && badge->GetSceneObject().ActiveInHierarchy()) {
      EXPECT_TRUE(Apart(Engine::Testing::SeenBounds(world, badge->GetSceneObject()), face))
          << "the new-card badge clear of the pet's face";
    }
    auto* level = tile->CardLevelText.Get();
    auto* plate = tile->CardLevelBg.Get();
    if (!level || !plate || !level->GetSceneObject().ActiveInHierarchy() || !plate->GetSceneObject().ActiveInHierarchy())
      continue;
    const Engine::Rect badge = Engine::Testing::SeenBounds(world, plate->GetSceneObject());
    EXPECT_TRUE(Apart(badge, face)) << "the level badge clear of the pet's face";
    if (const auto* group = tile->EnergyGroup(); group && group->ActiveInHierarchy())
      for (const char* part : {"Food", "Plate"})
        if (const auto* o = group->Find(part); o && o->ActiveInHierarchy()) {
          EXPECT_TRUE(Apart(badge, Engine::Testing::SeenBounds(world, *o))) << "the level badge clear of the " << part;
        }
    Badge b{plate, &level->GetSceneObject(), {}};
    std::size_t glyphs = 0;
    for (const auto& glyph : level->Images()) {
      const auto* image = glyph.Get();
      if (!image || !image->GetSceneObject().ActiveInHierarchy()) continue;
      ++glyphs;
      EXPECT_SEEN(world, &image->GetSceneObject());
      const Engine::Rect r = Engine::Testing::SeenBounds(world, image->GetSceneObject());
      EXPECT_TRUE(Inside(r, badge)) << "level " << level->text() << ": a digit inside its badge";
      for (const float x : {r.xMin() + 0.75f, r.xMax() - 0.75f})
        for (const float y : {r.yMin() + 0.75f, r.yMax() - 0.75f}) b.Corners.push_back({x, y});
    }
    EXPECT_EQ(glyphs, level->text().size()) << "one glyph a digit of " << level->text();
    badges.push_back(std::move(b));
  }
  if (badges.empty()) return 0;
  // The badge draws under each digit's corners: the frame without the
  // digits, with and without the badge, differs there.
  for (auto& b : badges) b.Digits->SetActive(false);
  draw();
  const auto with = backend.ReadPixels();
  std::vector<Engine::Color> colours;
  for (auto& b : badges) {
    colours.push_back(b.Plate->GetColor());
    auto clear = b.Plate->GetColor();
    clear.a = 0;
    b.Plate->SetColor(clear);
  }
  draw();
  const auto without = backend.ReadPixels();
  for (std::size_t i = 0; i < badges.size(); ++i) {
    auto& b = badges[i];
    b.Plate->SetColor(colours[i]);
    b.Digits->SetActive(true);
    for (const auto& at : b.Corners) {
      const auto* p = PixelAt(with, at);
      const auto* q = PixelAt(without, at);
      if (!p || !q) {
        ADD_FAILURE() << "a digit's corner off the screen";
        continue;
      }
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int{p[c]} - int{q[c]}));
      EXPECT_GE(most, 8) << Engine::Testing::PathOf(b.Plate->GetSceneObject()) << ": a digit's corner at (" << at.x
                         << ", " << at.y << ") off its badge";
    }
  }
  draw();
  return static_cast<int>(badges.size());
}

}  // namespace VavoviScripts::GuiComponent::CardTileTesting
