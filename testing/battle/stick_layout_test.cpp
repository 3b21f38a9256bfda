// Where the player's stick rests on the battle scene: between the hand's
// cards, whole on the screen, and, after a pierce, under the pierced column.
// For every stick size a level of the built-in pack deals, every window
// shape the battle tests use and every column of the board, the stick at
// its rest height is filled to its last place and each piece on it, and its
// picture, lie on the screen and over none of the three cards, each of which
// the player still sees. The stick's picture once ran eight units down from
// its rest height, half of it below the screen's foot and across the middle
// card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/data/data_storage.h"
#include "game/board/board_layer.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_modes.h"
#include "game/rules/level_records.h"
#include "game/rules/rule_tables.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/view/board_view/board_component.h"
#include "game/view/pets/game_pet_component.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/stick/stick_component.h"
#include "model/config/config_records.h"
#include "model/config/game_config.h"
#include "model/core/model_data.h"
#include "model/core/model_formatter.h"
#include "model/pets/pets_formatter.h"
#include "model/pets/stick_records.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "testing/battle/battle_world.h"
#include "testing/board/moves_doubles.h"
#include "testing/seen/seen.h"

namespace Vavovi::Game::Testing {
namespace {

using Engine::Rect;
using Engine::SceneObject;

// The new player's cards (data/packs/builtin/server_samples.py).
const std::vector<std::string> kHand = {"Sprout", "Clover", "Saffron"};

struct Shape {
  int Width, Height;
};
// The window shapes of the battle tests: dudod's window, the drawn battle
// tests' and the battle harness's own.
constexpr Shape kShapes[] = {{720, 1280}, {360, 640}, {180, 320}};

void LoadPack() {
  if (!Model::ModelFormatter::IsInitialized()) {
    Model::AddPetsModelTypes();
    Model::ConfigRecords::Register();
  }
  std::ifstream in(DUDOD_BUILTIN_DATA);
  std::stringstream text;
  text << in.rdbuf();
  Model::ModelFormatter();
  Vessa::DataStorage::Load(text.str(), Vessa::DataConflictMode::Override);
  Model::DudodGameConfig::SetDefault(nullptr);
}

// Every level of the built-in pack's rules as the client's level game sets
// it up, each dealing its stick; and the stick a player whose character
// abilities are enabled gets instead.
std::set<std::int32_t> PackStickSizes() {
  LoadPack();
  LoadMovesRules(DUDOD_BUILTIN_RULES);
  std::set<std::int32_t> sizes;
  const auto levels = Infos::LevelInfoManager::Global().ToArray();
  EXPECT_FALSE(levels.empty());
  for (const auto& level : levels) {
    const auto stick = GameSetups::GameSetupLevel(level->Key, Model::LevelHeroMode::Normal, 1).GetDefaultStick();
    EXPECT_NE(stick, nullptr) << level->Key;
    if (stick) sizes.insert(stick->StickLength);
  }
  const auto game = Model::ModelData::GetFirstObject<Model::DudodGameConfig>();
  const auto enabled = game ? game->GetDefaultStickObject() : nullptr;
  EXPECT_NE(enabled, nullptr);
  if (enabled) sizes.insert(enabled->StickLength);
  return sizes;
}

bool Overlap(const Rect& a, const Rect& b) {
  return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) &&
         std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin());
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.width > 0 && inner.height > 0 && inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
         inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
}

std::string Text(const Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
  return out.str();
}

// A widget's rectangle in screen pixels, through the camera.
Rect ScreenRectOf(const Engine::Camera& camera, const SceneObject& o) {
  const auto* rect = o.GetComponent<Engine::RectTransform>();
  if (!rect) return {};
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Engine::Vector3& corner : rect->GetWorldCorners()) {
    const Engine::Vector3 at = camera.WorldToScreenPoint(corner);
    x0 = std::min(x0, at.x);
    y0 = std::min(y0, at.y);
    x1 = std::max(x1, at.x);
    y1 = std::max(y1, at.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The drawn rectangles of what hangs on the stick: its pieces' pictures.
void PiecesUnder(const Engine::World& world, const SceneObject& o, const SceneObject* skip, std::vector<Rect>& out) {
  for (int i = 0; i < o.ChildCount(); ++i) {
    const SceneObject* child = o.GetChild(i);
    if (child == skip || !child->ActiveInHierarchy()) continue;
    const Rect drawn = Engine::Testing::SeenBounds(world, *child);
    if (drawn.width > 0 && drawn.height > 0) out.push_back(drawn);
    PiecesUnder(world, *child, skip, out);
  }
}

// A battle of M.1 on the production scene at one window shape, its stick
// dealt `size` places and filled to its last one from the board's bottom
// row, as pierces fill it, with no match checked, so that nothing pops.
class FilledStick {
public:
  FilledStick(std::int32_t size, const Shape& shape, const std::shared_ptr<Model::StickInfo>& packStick) {
    BattlePlan plan;
    plan.RulesFile = DUDOD_BUILTIN_RULES;
    plan.LevelKey = "M.1";
    plan.Traced = Tracing::Nothing;
    plan.ScreenWidth = shape.Width;
    plan.ScreenHeight = shape.Height;
    plan.PetsFile = DUDOD_BUILTIN_DATA;
    plan.MyPets = kHand;
    plan.PetLevel = 1;
    plan.EnergyBallsEachStep = 0;
    plan.Stick = std::make_shared<Model::StickInfo>(*packStick);
    plan.Stick->StickLength = size;
    world_ = std::make_unique<BattleWorld>(plan);
    if (!world_->Ready()) {
      error_ = world_->Error();
      return;
    }
    if (!world_->WaitForMove()) {
      error_ = "the player never got the move";
      return;
    }
    const auto model = world_->Stick().StickMain();
    BoardLayer& main = world_->Board().LayerMain();
    for (std::int32_t u = 0; model->PieceCount() < size && u < main.SizeU(); ++u)
      for (std::int32_t v = main.SizeV() - 1; model->PieceCount() < size && v >= 0; --v)
        if (const PiecePtr piece = main.GetPieceShared(u, v); piece && piece->CanPutInStick())
          model->InternalInsert(piece, true);
    if (model->PieceCount() != size) error_ = "the board gave the stick too few pieces";
    // The pierce pulse ends.
    world_->Frames(60);
  }

  const std::string& Error() const { return error_; }
  BattleWorld& World() { return *world_; }

  // Everything the stick draws on the screen and over none of the hand's
  // three cards, each of which the player still sees at its centre.
  void ExpectClearOfTheHand() {
    const Engine::World& world = world_->World();
    StickComponent& stick = world_->Stick();
    const Engine::Camera* camera = world.MainCamera();
    ASSERT_NE(camera, nullptr);
    const Rect screen = camera->PixelRect();
    SceneObject* picture = stick.Shape.Get();
    ASSERT_NE(picture, nullptr);
    const Rect rod = Engine::Testing::SeenBounds(world, *picture);
    EXPECT_TRUE(Inside(rod, screen)) << "the stick's picture " << Text(rod) << " on the screen " << Text(screen);
    std::vector<Rect> pieces;
    PiecesUnder(world, stick.GetSceneObject(), picture, pieces);
    EXPECT_GE(pieces.size(), static_cast<std::size_t>(stick.StickMain()->StickSize))
        << "a picture for each piece on the stick";
    for (const Rect& piece : pieces)
      EXPECT_TRUE(Inside(piece, screen)) << "a piece on the stick " << Text(piece) << " on the screen";

    SceneObject* hand = world_->View().GetSceneObject().Find("MyPetList");
    ASSERT_NE(hand, nullptr);
    auto* handView = hand->GetComponent<GamePetListComponent>();
    ASSERT_NE(handView, nullptr);
    const auto cards = world_->View().MyPetListMain()->InBoardPets();
    ASSERT_EQ(cards.size(), kHand.size());
    for (const auto& pet : cards) {
      ASSERT_NE(pet, nullptr);
      GamePetComponent* card = handView->CardOf(*pet);
      ASSERT_NE(card, nullptr);
      // The card's picture: the client draws the card's face inside it.
      Engine::Image* face = card->PetImage.Get();
      ASSERT_NE(face, nullptr);
      const Rect drawn = ScreenRectOf(*camera, face->GetSceneObject());
      EXPECT_TRUE(Inside(drawn, screen)) << "the card " << Text(drawn) << " on the screen";
      const SceneObject* top = Engine::Testing::TopmostDrawnAt(world, drawn.Center());
      EXPECT_FALSE(top && top->IsChildOf(stick.GetSceneObject()))
          << Engine::Testing::PathOf(*top) << " lies over the card's centre";
      EXPECT_FALSE(Overlap(drawn, rod)) << "the stick's picture " << Text(rod) << " lies over the card " << Text(drawn);
      for (const Rect& piece : pieces)
        EXPECT_FALSE(Overlap(drawn, piece)) << "a piece on the stick " << Text(piece) << " lies over the card "
                                            << Text(drawn);
    }
  }

private:
  std::unique_ptr<BattleWorld> world_;
  std::string error_;
};

std::shared_ptr<Model::StickInfo> PackStick() {
  const auto game = Model::ModelData::GetFirstObject<Model::DudodGameConfig>();
  return game ? game->GetLv0BranchStickObject() : nullptr;
}

TEST(StickLayoutTest, AtRestTheFullStickLiesOnTheScreenOverNoCardOfTheHand) {
  const std::set<std::int32_t> sizes = PackStickSizes();
  ASSERT_FALSE(sizes.empty());
  const auto packStick = PackStick();
  ASSERT_NE(packStick, nullptr);
  for (const std::int32_t size : sizes)
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(testing::Message() << "a stick of " << size << " at " << shape.Width << "x" << shape.Height);
      FilledStick b(size, shape, packStick);
      ASSERT_EQ(b.Error(), "");
      StickComponent& stick = b.World().Stick();
      EXPECT_FLOAT_EQ(stick.StickLocalY(), stick.GetStickInitialY()) << "the stick is at rest";
      b.ExpectClearOfTheHand();
    }
}

// A pierce takes the stick up its column and brings it back down to its
// rest height there; a slide below the board leaves it under any column.
// Once idle it lies over no card: it once stayed under the pierced column,
// its pieces across the card below it.
TEST(StickLayoutTest, UnderEveryColumnThePiercedStickLiesOverNoCardOfTheHand) {
  const std::set<std::int32_t> sizes = PackStickSizes();
  ASSERT_FALSE(sizes.empty());
  const auto packStick = PackStick();
  ASSERT_NE(packStick, nullptr);
  for (const std::int32_t size : sizes)
    for (const Shape& shape : kShapes) {
      FilledStick b(size, shape, packStick);
      ASSERT_EQ(b.Error(), "") << "a stick of " << size << " at " << shape.Width << "x" << shape.Height;
      StickComponent& stick = b.World().Stick();
      const BoardLayer& main = b.World().Board().LayerMain();
      for (std::int32_t u = 0; u < main.SizeU(); ++u) {
        SCOPED_TRACE(testing::Message() << "a stick of " << size << " at " << shape.Width << "x" << shape.Height
                                        << " under column " << u);
        // Where the stick's descent ends after a pierce of column u.
        stick.UpdateLocalPosition(main.GetX(u) + stick.CellWidth() * 0.5f, stick.GetStickInitialY());
        ASSERT_EQ(stick.GetStickU(), u);
        b.World().Frames(2);
        EXPECT_FALSE(stick.IsStickAutomationWorking());
        EXPECT_FLOAT_EQ(stick.StickLocalY(), stick.GetStickInitialY()) << "the stick is at rest";
        b.ExpectClearOfTheHand();
      }
    }
}

}  // namespace
}  // namespace Vavovi::Game::Testing
