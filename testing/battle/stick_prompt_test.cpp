// The prompt under the board follows the stick's count: for every count of
// every stick size, pierced up one piece at a time and then taken off one
// at a time (as the clear-stick item and an overflow take pieces off), the
// full stick's prompt and its text show exactly when the stick is full.
// The prompt once read "The skewer is full" while the count read 1/3: it
// was chosen when the stick filled and stayed when pieces left it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "client/texts/client_text.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/stick_actions.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/stick/stick_component.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/stick_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"

namespace Vavovi::Game::Testing {
namespace {

// What the player reads under the board: the full stick's arrow and the
// prompt's words.
struct Prompt {
  bool FullArrow = false;
  bool Words = false;
  std::string Text;
};

Prompt PromptOf(IndicatorComponent& hud) {
  Prompt p;
  const Engine::SceneObject* arrow = hud.FullIndicator.Get();
  p.FullArrow = arrow && arrow->ActiveInHierarchy();
  const Engine::Text* text = hud.StickOperationText.Get();
  p.Words = text && text->GetSceneObject().ActiveInHierarchy();
  if (p.Words) p.Text = text->GetText();
  return p;
}

TEST(StickPromptTest, TheFullStickPromptShowsExactlyWhileTheStickIsFull) {
  // Each prompt's words of its own, so that the full stick's can be told.
  Model::Testing::FakeModelData data;
  for (const char* key : {"StickOp_StickFull", "StickOp_ClickPop", "StickOp_ClickFinishStep"}) {
    auto text = std::make_shared<Model::ClientTextInfo>();
    text->Text = key;
    data.Add(std::string("ClientText.") + key, text);
  }
  const std::string full = Client::ClientText::StickOp_StickFull();
  ASSERT_EQ(full, "StickOp_StickFull");
  // The sizes of the built-in pack's sticks (three places) and of the
  // harness's startup stick, and the sizes between.
  for (std::int32_t size = 1; size <= 7; ++size) {
    SCOPED_TRACE(testing::Message() << "a stick of " << size);
    BattlePlan plan;
    plan.Traced = Tracing::Nothing;
    plan.WithoutArt = true;
    plan.Stick = std::make_shared<Model::StickInfo>();
    plan.Stick->StickLength = size;
    plan.Stick->IsStartupStick = true;
    // Column 0 alternates two kinds from the bottom up: no three in a row
    // ever match on the stick, so nothing pops and the stick fills.
    for (std::int32_t v = 7; v >= 0; --v) plan.Pieces.emplace_back(0, v, v % 2 ? "Apple" : "Bean");
    BattleWorld b(plan);
    ASSERT_TRUE(b.Ready()) << b.Error();
    ASSERT_TRUE(b.WaitForMove());
    Engine::SceneObject* hudObject = b.World().Find("Hud");
    ASSERT_NE(hudObject, nullptr);
    IndicatorComponent* hud = hudObject->GetComponent<IndicatorComponent>();
    ASSERT_NE(hud, nullptr);
    StickComponent& stick = b.Stick();
    const auto model = stick.StickMain();
    ASSERT_EQ(model->StickSize, size);

    const auto expect = [&](std::int32_t count, const char* way) {
      SCOPED_TRACE(testing::Message() << way << " to " << count << "/" << size);
      ASSERT_EQ(model->PieceCount(), count);
      b.Frames(2);
      const Prompt p = PromptOf(*hud);
      const bool isFull = count >= size;
      EXPECT_EQ(p.FullArrow, isFull) << "the full stick's arrow";
      EXPECT_EQ(p.Words && p.Text == full, isFull) << "the prompt reads \"" << p.Text << "\"";
    };
    expect(0, "at the start");
    // Up, a pierce at a time from the bottom row, as taps pierce.
    for (std::int32_t count = 1; count <= size; ++count) {
      ASSERT_EQ(stick.Steps().DoStickPierceAction(0, 8 - count, false, false), ActionState::Pierce);
      expect(count, "pierced");
    }
    // Down, a piece at a time off the stick's foot.
    for (std::int32_t count = size - 1; count >= 0; --count) {
      model->ClearStickFromBottom(1, false);
      expect(count, "taken off");
    }
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
