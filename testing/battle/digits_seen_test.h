#pragma once
// A number the battle draws in digit glyphs, as the player sees it: the
// group's text is the number, and each of its figures is a glyph on screen.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/engine/digi_image_group.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {

inline void ExpectNumberSeen(const Engine::World& world, const Vessa::Extensions::Tessel::DigiImageGroup* digits,
                             std::int32_t count) {
  ASSERT_NE(digits, nullptr);
  const std::string number = std::to_string(count);
  EXPECT_EQ(digits->text(), number);
  std::size_t shown = 0;
  for (const auto& glyphRef : digits->Images()) {
    const Engine::Image* glyph = glyphRef.Get();
    if (!glyph || !glyph->GetSceneObject().ActiveInHierarchy()) continue;
    ++shown;
    EXPECT_SEEN(world, &glyph->GetSceneObject());
  }
  EXPECT_EQ(shown, number.size()) << "a digit for each figure of " << number;
}

}  // namespace Vavovi::Game::Testing
