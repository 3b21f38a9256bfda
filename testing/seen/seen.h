#pragma once
// What a player sees, asked of a running world: a widget is seen when it is
// active, drawn (a sprite or a text), lies mostly on the screen and is the
// topmost thing drawn at its centre. Tests of screens ask this of the
// production scenes instead of ActiveSelf(), which says nothing of where or
// under what a widget is drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/fwd.h"
#include "platform/engine/math.h"

namespace Engine::Testing {

// The share of an object's screen rectangle that must lie on the screen
// (and inside any scroll area that clips it).
inline constexpr float kSeenShare = 0.8f;

// The object's drawn screen rectangle (pixels, origin bottom-left): the box
// around what the object itself draws. Empty when it draws nothing.
Rect SeenBounds(const World& world, const SceneObject& object);

// The object whose drawing is topmost at a screen point, or null. Texts of
// other objects do not count: a text covers only its glyphs.
const SceneObject* TopmostDrawnAt(const World& world, Vector2 screen, const SceneObject* owner = nullptr);

// The object's slash path from its root, for messages.
std::string PathOf(const SceneObject& object);

// Success when the player sees `object`; otherwise a message that says
// which rule failed (inactive, draws nothing, off the screen, covered by
// whom).
::testing::AssertionResult IsSeen(const World& world, const SceneObject* object);

}  // namespace Engine::Testing

#define EXPECT_SEEN(world, object) EXPECT_TRUE(::Engine::Testing::IsSeen((world), (object)))
#define ASSERT_SEEN(world, object) ASSERT_TRUE(::Engine::Testing::IsSeen((world), (object)))
#define EXPECT_NOT_SEEN(world, object) EXPECT_FALSE(::Engine::Testing::IsSeen((world), (object)))

namespace Engine::Testing {
inline void ExpectSeen(const World& world, const SceneObject* object) { EXPECT_SEEN(world, object); }
}  // namespace Engine::Testing
