// The battle pack's pictures only draw: a game plays frame for frame the
// same without them. Drawn offscreen they show, not blanks: each food on the
// board in its own colour at its cell, the goal's piece in the goal panel
// and the undo button on the head-up display. The colours are the fills
// data/packs/battle/generate.py gives those pictures.
#include "testing/battle/battle_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/dudod_tile.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/canvas.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vavovi::Game::Testing {
namespace {

struct Rgb {
  int r, g, b;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Scaling and blending may move a flat fill by a step or two.
bool Near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 6 && std::abs(a.g - b.g) <= 6 && std::abs(a.b - b.b) <= 6; }

Rgb At(const Engine::SdlBackend::Pixels& p, Engine::Vector3 screen) {
  // Screen points count from the bottom left, the pixels' rows from the top.
  const int x = static_cast<int>(screen.x), y = p.Height - 1 - static_cast<int>(screen.y);
  if (x < 0 || y < 0 || x >= p.Width || y >= p.Height) return {-1, -1, -1};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.Width) +
                         static_cast<std::size_t>(x)) * 4;
  return {p.Rgba[i], p.Rgba[i + 1], p.Rgba[i + 2]};
}

TEST(BattleArtTest, ThePicturesChangeNoFrameOfAGame) {
  // A won game with flights, pops and the end screen, played with the pack,
  // then its taps without it: the pictures only draw, so every frame's
  // board, scene digest and logs are the same, and so are the effect
  // random's draws that the scene digest shows through shakes and flights.
  BattlePlan plan;
  plan.WinCondition = PopPieceGoal("Apple", 3);
  plan.Pieces = {{2, 7, "Apple"}, {3, 7, "Apple"}, {4, 7, "Apple"}};
  Engine::InputScript script;
  std::vector<FrameTrace> drawn;
  {
    BattleWorld battle(plan);
    ASSERT_TRUE(battle.Ready()) << battle.Error();
    for (int u = 2; u <= 4; ++u) ASSERT_TRUE(battle.TapCell(u, 7));
    ASSERT_TRUE(battle.WaitForEnd());
    battle.Frames(120);
    EXPECT_EQ(battle.Board().GameResult(), GameResults::Win);
    script = battle.Played();
    drawn = battle.Trace();
  }
  plan.WithoutArt = true;
  BattleWorld bare(plan);
  ASSERT_TRUE(bare.Ready()) << bare.Error();
  bare.PlayScript(script);
  bare.Frames(static_cast<int>(drawn.size() - bare.Trace().size()));
  ASSERT_EQ(bare.Trace().size(), drawn.size());
  for (std::size_t i = 0; i < drawn.size(); ++i)
    ASSERT_EQ(bare.Trace()[i], drawn[i]) << "first differs at frame " << i + 1;
}

TEST(BattleArtTest, TheBoardGoalAndButtonsDrawTheirPicturesOffscreen) {
  const std::map<std::string, Rgb> fills = {{"Apple", {222, 58, 58}},  {"Bean", {72, 176, 72}},
                                            {"Cherry", {236, 96, 170}}, {"Date", {240, 146, 44}},
                                            {"Egg", {246, 226, 160}},   {"Fig", {146, 88, 204}}};
  BattlePlan plan;
  plan.Windowed = true;
  // The pixels are read, not the frames' trace.
  plan.Traced = Tracing::Nothing;
  plan.ScreenWidth = 360;
  plan.ScreenHeight = 640;
  plan.WinCondition = PopPieceGoal("Apple", 3);
  plan.Pieces = {{2, 7, "Apple"}};
  BattleWorld battle(plan);
  ASSERT_TRUE(battle.Ready()) << battle.Error();
  // One pierce, so the undo button slides in; the frame is drawn after it.
  ASSERT_TRUE(battle.TapCell(2, 7));
  ASSERT_TRUE(battle.WaitForMove());
  battle.Frames(60);
  ASSERT_NE(battle.Backend(), nullptr);
  const Engine::SdlBackend::Pixels pixels = battle.Backend()->ReadPixels();
  Engine::Camera* camera = battle.World().MainCamera();
  ASSERT_NE(camera, nullptr);

  int checked = 0;
  BoardLayer& layer = battle.Board().LayerMain();
  for (std::int32_t v = 0; v < layer.SizeV(); ++v)
    for (std::int32_t u = 0; u < layer.SizeU(); ++u) {
      const DudodPiece* piece = layer.GetPiece(u, v);
      if (!piece) continue;
      const auto fill = fills.find(piece->TypeId());
      ASSERT_NE(fill, fills.end()) << "a board of food has \"" << piece->TypeId() << "\"";
      const PieceComponent* view = PieceComponent::Of(*piece);
      // Read after the frame drawn, so a piece still moving is where it was drawn.
      ASSERT_NE(view, nullptr);
      ASSERT_NE(view->ShapeImage(), nullptr);
      const Rgb got = At(pixels, camera->WorldToScreenPoint(view->ShapeImage()->GetTransform().Position()));
      EXPECT_TRUE(Near(got, fill->second)) << piece->TypeId() << " at " << u << "," << v << " shows " << got;
      ++checked;
    }
  EXPECT_GE(checked, 60);

  // The goal panel's icon is the goal's piece.
  const Engine::SceneObject* icon = battle.World().Find("Hud/LevelGoalPopPiece/Goal1/GoalIcon(Clone)");
  ASSERT_NE(icon, nullptr);
  const Rgb iconAt = At(pixels, camera->WorldToScreenPoint(icon->GetTransform().Position()));
  EXPECT_TRUE(Near(iconAt, fills.at("Apple"))) << "the goal icon shows " << iconAt;

  // The undo button's face, on the overlay canvas.
  const Engine::Vector2 undo = battle.WidgetPoint("HudCanvas/UndoButton");
  const Rgb undoAt = At(pixels, {undo.x, undo.y, 0});
  EXPECT_TRUE(Near(undoAt, {80, 120, 200})) << "the undo button at " << undo.x << "," << undo.y << " shows " << undoAt;
  if (HasFailure()) battle.Backend()->SaveScreenshot(std::filesystem::temp_directory_path() / "BattleArt.actual.png");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
