// The battle's rows read their settings under the scene's contract: a
// reference the scene leaves out or that names nothing, a number that is no
// number and a side that names none are each named by the load, and the
// field keeps its default. The buff row, which reads them through its field
// table, stands for the hands, the pet rows and the defender stick.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/view/battle_view_components.h"
#include "game/view/buffs/game_buff_component.h"
#include "game/view/buffs/game_buff_list_component.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

std::string SceneWith(const std::string& listSettings) {
  return R"({"format": 1, "name": "Fields", "objects": [
    {"name": "Buff", "components": [{"type": "GameBuffComponent"}]},
    {"name": "List", "components": [{"type": "GameBuffListComponent")" +
         listSettings + "}]}]}";
}

TEST(SceneFieldsTest, ASettingLeftOutNamingNothingOrOfTheWrongKindIsNamedAndTheDefaultKept) {
  struct Case {
    const char* Name;
    std::string Settings;
    std::vector<std::string> Warnings;
    float StepOffset;
    Model::PlayerSides Side;
    bool HasType;
  };
  const std::string who = "GameBuffListComponent on \"List\"";
  const std::string rest = R"(, "StepOffset": 1.5, "Side": "DefenderSide")";
  const Case cases[] = {
      {"all given", R"(, "GameBuffType": "Buff")" + rest, {}, 1.5f, Model::PlayerSides::DefenderSide, true},
      {"reference left out", rest, {who + " needs \"GameBuffType\", which the scene leaves out"}, 1.5f,
       Model::PlayerSides::DefenderSide, false},
      {"reference naming nothing", R"(, "GameBuffType": "Nowhere")" + rest,
       {who + ": \"GameBuffType\" \"Nowhere\" names no object of the scene"}, 1.5f, Model::PlayerSides::DefenderSide,
       false},
      {"number and side left out", R"(, "GameBuffType": "Buff")", {}, 0.0f, Model::PlayerSides::MySide, true},
      {"number as a name", R"(, "GameBuffType": "Buff", "StepOffset": "wide", "Side": "DefenderSide")",
       {who + ": \"StepOffset\" is \"wide\" where a number is read"}, 0.0f, Model::PlayerSides::DefenderSide, true},
      {"side outside the list", R"(, "GameBuffType": "Buff", "StepOffset": 1.5, "Side": "Left")",
       {who + ": \"Side\" is \"Left\" where one of MySide, DefenderSide is read"}, 1.5f, Model::PlayerSides::MySide,
       true},
      {"side as a number", R"(, "GameBuffType": "Buff", "StepOffset": 1.5, "Side": 1)",
       {who + ": \"Side\" is 1 where one of MySide, DefenderSide is read"}, 1.5f,
       Model::PlayerSides::MySide, true},
  };
  for (const auto& c : cases) {
    Engine::World world;
    RegisterBattleViewComponents(world.Components());
    std::string error;
    ASSERT_TRUE(world.Scenes().AddDescription(SceneWith(c.Settings), &error)) << c.Name << ": " << error;
    ASSERT_TRUE(world.LoadScene("Fields")) << c.Name;
    EXPECT_EQ(world.LastSceneWarnings(), c.Warnings) << c.Name;
    const auto* list = world.FindFirstOfType<GameBuffListComponent>(true);
    ASSERT_NE(list, nullptr) << c.Name;
    EXPECT_FLOAT_EQ(list->StepOffset, c.StepOffset) << c.Name;
    EXPECT_EQ(list->Side, c.Side) << c.Name;
    EXPECT_EQ(list->GameBuffType.Get() != nullptr, c.HasType) << c.Name;
  }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
