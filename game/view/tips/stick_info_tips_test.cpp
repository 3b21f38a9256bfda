// The stick info panel on a headless battle: opened through the mapper with
// the stick's four values, closed by the next touch, deaf once gone.
#include "game/view/tips/stick_info_tips.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/viewobjects/card_vos.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_play_ability.h"
#include "game/view/board_view/board_service.h"
#include "game/view/pets/pets_test_support.h"
#include "model/config/client_text_info.h"
#include "model/core/fake_model_data_test.h"
#include "platform/engine/input.h"

namespace Vavovi::Game::Testing {
namespace {

// Supplies the four client texts the panel formats, on top of the battle that the base fixture
// sets up. Each pattern starts with its own key, so the expected string shows which text went to
// which line.
class StickInfoTipsTest : public PetViewTest {
protected:
  void SetUp() override {
    PetViewTest::SetUp();
    for (const char* key : {"StickLength", "StickNumFood", "StickTouchPower", "DishLength"}) {
      auto text = std::make_shared<Model::ClientTextInfo>();
      // For example "StickLength {0}" stored under "ClientText.StickInfo_StickLength".
      text->Text = std::string(key) + " {0}";
      texts.Add(std::string("ClientText.StickInfo_") + key, text);
    }
  }
  Model::Testing::FakeModelData texts;
};

TEST_F(StickInfoTipsTest, TheRecordOpensThePanelWithTheSticksValuesAndATouchClosesIt) {
  Engine::SceneObject* obj = world->CreateObject("StickInfo");
  auto* tips = obj->AddComponent<StickInfoTips>();
  // Set by hand, since no scene description fills the field here.
  tips->InfoText = world->CreateObject("Info", obj)->AddComponent<Engine::Text>()->GetRefAs<Engine::Text>();
  EXPECT_FALSE(obj->ActiveSelf()) << "hidden from the start";

  // The harness's board as the battle under way (not owned here).
  const std::shared_ptr<DudodBoard> board(battle->Board.get(), [](DudodBoard*) {});
  // The board pointer above has a deleter that does nothing, because `battle` keeps ownership; the
  // service is disposed at the end of the test.
  auto service = DudodBoardService::Provide(board);
  auto stick = battle->Board->StickMain();
  ASSERT_NE(stick, nullptr);
  // The values 7, 2 and 4 differ from one another, so lines given each other's value would fail
  // the comparison.
  stick->StickSize = 7;
  stick->StickAttackPower = 2;
  GamePlays::Ability()->Attack_DishLength = 4;

  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::StickInfoTipsVo>());
  EXPECT_TRUE(obj->ActiveSelf());
  // The piece count is read from the stick, as this test does not set it.
  EXPECT_EQ(tips->InfoText.Get()->GetText(), "StickLength 7\r\nStickNumFood " + std::to_string(stick->PieceCount()) + "\r\n" "StickTouchPower 2\r\nDishLength 4");
  // Frames without a touch must leave the panel open.
  Frames(3);
  EXPECT_TRUE(obj->ActiveSelf());
  world->GetInput().PressPointer({10, 10});
  // The press only takes effect in the panel's next update, hence the frame.
  Frames(1);
  EXPECT_FALSE(obj->ActiveSelf()) << "closed by the next touch";
  world->GetInput().ReleasePointer();

  world->Destroy(obj);
  Frames(1);
  // Sent with the panel destroyed. There is no expectation to check: the step passes when the call
  // returns without reaching the dead component.
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::StickInfoTipsVo>());
  service->Dispose();
}

}  // namespace
}  // namespace Vavovi::Game::Testing
