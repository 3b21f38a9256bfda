// The energy-ball counters of the battle scene: one beside each side's hand,
// hidden while its side stores no ball, and once the side stores some, seen
// on the screen with the stored count in its digits, at every window shape
// the battle tests use. The counter was once in no scene at all, so the
// balls a side stored were shown nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "game/view/pets/energy_ball_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"
#include "testing/battle/digits_seen_test.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

struct WindowShape {
  int Width, Height;
};
// The window shapes of the battle tests: dudod's window, the drawn battle
// tests' and the battle harness's own.
constexpr WindowShape kWindowShapes[] = {{720, 1280}, {360, 640}, {180, 320}};

struct HandSide {
  const char* List;
  std::shared_ptr<DudodPetList> (BoardComponent::*Model)() const;
};
constexpr HandSide kHandSides[] = {{"MyPetList", &BoardComponent::MyPetListMain},
                           {"DefenderPetList", &BoardComponent::DefenderPetListMain}};

TEST(EnergyBallSceneTest, EachSideShowsItsStoredBallsBesideItsHand) {
  for (const WindowShape& shape : kWindowShapes)
    for (const HandSide& side : kHandSides) {
      SCOPED_TRACE(testing::Message() << side.List << " at " << shape.Width << "x" << shape.Height);
      BattlePlan plan;
      plan.Traced = Tracing::Nothing;
      plan.ScreenWidth = shape.Width;
      plan.ScreenHeight = shape.Height;
      plan.MyPets = {"Pet_Kind01", "Pet_Kind00", "Pet_Potion"};
      plan.DefenderPets = {"Pet_Kind02", "Pet_Kind07"};
      plan.EnergyBallsEachStep = 0;
      BattleWorld b(plan);
      ASSERT_TRUE(b.Ready()) << b.Error();
      ASSERT_TRUE(b.WaitForMove());
      Engine::World& world = b.World();

      Engine::SceneObject* hand = b.View().GetSceneObject().Find(side.List);
      ASSERT_NE(hand, nullptr);
      auto* handView = hand->GetComponent<GamePetListComponent>();
      ASSERT_NE(handView, nullptr);
      EnergyBallComponent* counter = handView->EnergyBall.Get();
      ASSERT_NE(counter, nullptr) << "the hand has its counter";
      const auto list = (b.View().*side.Model)();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->EnergyBall(), 0);
      EXPECT_FALSE(counter->GetSceneObject().ActiveInHierarchy()) << "no ball stored, no counter";

      // One ball, then up to the store's limit, where the number turns
      // yellow, and back down to none.
      const std::int32_t max = list->EnergyBallStorageMax();
      ASSERT_GE(max, 2);
      // The first ball flies in from the board, as a popped piece's does,
      // and the counter pulses at its landing.
      for (const std::int32_t change : {1, max - 1, -max}) {
        if (change == 1) {
          ASSERT_TRUE(list->AniFillEnergyBall(1, 0.5f));
        } else {
          list->IncreaseEnergyBall(change);
        }
        // A full card may take stored balls for its cast: the counter
        // shows the store once their flights have landed.
        b.Frames(20);
        ASSERT_TRUE(b.WaitForMove());
        b.Frames(20);
        const std::int32_t stored = list->EnergyBall();
        SCOPED_TRACE(testing::Message() << stored << " balls stored");
        EXPECT_EQ(counter->CurrentValue(), stored);
        if (stored == 0) {
          EXPECT_FALSE(counter->GetSceneObject().ActiveInHierarchy());
          continue;
        }
        Engine::SceneObject* ball = counter->Shape.Get();
        ASSERT_NE(ball, nullptr);
        EXPECT_SEEN(world, ball);
        const Engine::Rect drawn = Engine::Testing::SeenBounds(world, *ball);
        const Engine::Camera* camera = world.MainCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_LT(drawn.width, camera->PixelRect().width / 8) << "a ball beside the hand, not over the board";
        auto* digits = counter->EnergyText.Get();
        ASSERT_NE(digits, nullptr);
        const std::string number = std::to_string(stored);
        ExpectNumberSeen(world, digits, stored);
        EXPECT_EQ(digits->color() == EnergyBallComponent::Yellow, stored >= max);
        // Glyphs are kept in reverse order: the last figure first.
        for (std::size_t i = 0; i < number.size() && i < digits->Images().size(); ++i) {
          if (Engine::Image* glyph = digits->Images()[i].Get()) {
            EXPECT_EQ(glyph->GetSprite(), digits->GlyphFor(number.substr(number.size() - 1 - i, 1))) << i;
          }
        }
        // Beside the hand: over none of its cards.
        const Engine::Rect at = Engine::Testing::SeenBounds(world, *ball);
        for (const auto& pet : list->InBoardPets()) {
          GamePetComponent* card = pet ? handView->CardOf(*pet) : nullptr;
          Engine::Image* picture = card ? card->PetImage.Get() : nullptr;
          if (!picture) continue;
          const Engine::Rect face = Engine::Testing::SeenBounds(world, picture->GetSceneObject());
          EXPECT_FALSE(std::min(at.xMax(), face.xMax()) > std::max(at.xMin(), face.xMin()) &&
                       std::min(at.yMax(), face.yMax()) > std::max(at.yMin(), face.yMin()))
              << "the counter lies over a card";
        }
      }
    }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
