// The board view's tutorial hooks on a headless battle: the dark layer, the
// stick indicator's highlight and the finger window's calls. (The harness's
// tiles have no tile views, so no tile is lifted above the dark layer and
// no finger points at one.)
#include "game/view/tips/board_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/board_layer.h"
#include "game/board/effect_service_seams.h"
#include "game/view/pets/pets_test_support.h"
#include "game/view/tile_view/tile_view_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

class RecordingFingers final : public IFingerTips, public ITutorialScreen {
public:
  std::vector<std::string> Log;
  // Where each finger was asked for, in order.
  std::vector<Engine::Vector3> At;
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 at, float scale) override {
    Log.push_back("Finger " + std::to_string(scale));
    At.push_back(at);
    return nullptr;
  }
  Engine::SceneObject* ShowFingerTips(Engine::Vector3 at, std::int32_t u, std::int32_t v, float) override {
    Log.push_back("Finger " + std::to_string(u) + "," + std::to_string(v));
    At.push_back(at);
    return nullptr;
  }
  bool RemovePosition(std::int32_t u, std::int32_t v) override {
    Log.push_back("Remove " + std::to_string(u) + "," + std::to_string(v));
    return true;
  }
  void Close() override { Log.push_back("Close"); }
  void ShowBlackScreen(float alpha, float duration) override {
    Log.push_back("Black " + std::to_string(alpha) + " " + std::to_string(duration));
  }
  void HideBlackScreen(float duration) override { Log.push_back("Unblack " + std::to_string(duration)); }
  void SetStickIndicatorHighlight(bool on) override { Log.push_back(on ? "Highlight on" : "Highlight off"); }
};

using BoardTutorialTest = PetViewTest;

TEST_F(BoardTutorialTest, TheDarkLayerComesWithEveryHighlightAndGoesWithTheCancel) {
  auto fingers = std::make_shared<RecordingFingers>();
  BoardTutorial tutorial(battle->Board.get(), fingers, fingers.get());
  const std::string black = "Black " + std::to_string(0.6f) + " " + std::to_string(0.8f);
  struct Case {
    const char* name;
    std::function<void()> call;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"by type on every layer", [&] { tutorial.TutortialShowPiecesByTypeId("Nothing", Infos::LayerId::None); },
       {black, "Highlight on"}},
      {"cells without tiles: no finger",
       [&] { tutorial.TutorialHighLightPieces({Int2{-1, -1}, Int2{99, 99}}, Infos::LayerId::Main, false); },
       {black, "Highlight on"}},
      {"multiple, cells without tiles",
       [&] { tutorial.TutorialHighLightPieces({Int2{-1, -1}}, Infos::LayerId::Main, true); },
       {black, "Highlight on"}},
      {"a tapped cell", [&] { tutorial.TutorialRemoveHighlightPosition(2, 3); }, {"Remove 2,3"}},
      {"cancel", [&] { tutorial.TutorialCancelHighlight(Infos::LayerId::None); },
       {"Unblack " + std::to_string(0.8f), "Highlight off", "Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fingers->Log.clear();
    c.call();
    EXPECT_EQ(fingers->Log, c.log);
  }
}

TEST_F(BoardTutorialTest, WithoutBoardFingersOrScreenNothingIsReached) {
  BoardTutorial tutorial(nullptr, nullptr, nullptr);
  tutorial.TutortialShowPiecesByTypeId("Food_A", Infos::LayerId::None);
  tutorial.TutorialHighLightPieces({Int2{0, 0}}, Infos::LayerId::Main, true);
  tutorial.TutorialRemoveHighlightPosition(0, 0);
  tutorial.TutorialCancelHighlight(Infos::LayerId::Main);
  SUCCEED();
}

// The hooks on tiles with real views, one tile on each of the three layers.
class BoardTutorialOnViewsTest : public TileViewTest {
protected:
  // A tile of `key` on `layer` at (u, 0), its view placed at `at`.
  std::shared_ptr<DudodPiece> PutOn(Infos::LayerId layer, std::int32_t u, Engine::Vector3 at,
                                    const std::string& key = "Apple") {
    auto p = board->CreatePiece(key);
    EXPECT_NE(p, nullptr);
    if (!p) return nullptr;
    board->GetLayer(layer)->SetPiece(u, 0, p, false, Engine::Ease::OutBack, 0, 0, false, nullptr);
    ViewOf(*p).SetPosition(at, true);
    return p;
  }
  static std::int32_t Order(const DudodPiece& p) {
    auto* sprite = ViewOf(p).GetShapeChildComponent<Engine::SpriteRenderer>("image");
    return sprite ? sprite->SortingOrder : -1;
  }
  // The tile's focus notice: made on its first focus, then shown and hidden.
  static Engine::SceneObject* Notice(const DudodPiece& p) {
    const Engine::SceneObject& view = ViewOf(p).GetSceneObject();
    const std::string name = "Fx" + std::to_string(static_cast<int>(PieceEffectKind::TargetNoticeType));
    for (int i = 0; i < view.ChildCount(); ++i)
      if (view.GetChild(i)->Name().starts_with(name)) return view.GetChild(i);
    return nullptr;
  }
};

void ExpectAt(const std::vector<Engine::Vector3>& actual, const std::vector<Engine::Vector3>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
  }
}

TEST_F(BoardTutorialOnViewsTest, FingersSitOffTheTilesTheyPointAt) {
  auto a = PutOn(Infos::LayerId::Main, 0, {2, -3, 0});
  auto b = PutOn(Infos::LayerId::Main, 1, {5, -3, 0});
  auto fingers = std::make_shared<RecordingFingers>();
  BoardTutorial tutorial(board.get(), fingers, fingers.get());

  // One finger for a single highlight, at the first cell, (1.4, -1.5) off.
  tutorial.TutorialHighLightPieces({Int2{0, 0}, Int2{1, 0}}, Infos::LayerId::Main, false);
  ExpectAt(fingers->At, {{3.4f, -4.5f, 0}});
  EXPECT_EQ(Order(*a), PieceComponent::PieceHighlightRenderOrder);
  EXPECT_EQ(Order(*b), PieceComponent::PieceHighlightRenderOrder);

  // A finger per cell in multiple mode, (1, -1) off, named by its cell.
  fingers->At.clear();
  fingers->Log.clear();
  tutorial.TutorialHighLightPieces({Int2{1, 0}, Int2{0, 0}}, Infos::LayerId::Main, true);
  ExpectAt(fingers->At, {{6, -4, 0}, {3, -4, 0}});
  EXPECT_EQ(fingers->Log[0], "Finger 1,0");
  EXPECT_EQ(fingers->Log[1], "Finger 0,0");

  // A drag goes from one tile to the other, both (1.4, -1.5) off.
  fingers->At.clear();
  tutorial.TutorialShowPieceDrag(*a, *b);
  ExpectAt(fingers->At, {{3.4f, -4.5f, 0}});
}

// No layer stands for Main, Down and Up; a cancel resets only the layer it
// names. (The order of the three cannot show here: a kind belongs to one
// layer, so a search by kind finds tiles on one layer only.)
TEST_F(BoardTutorialOnViewsTest, NoLayerWorksOnMainDownAndUpAndACancelActsPerLayer) {
  auto main = PutOn(Infos::LayerId::Main, 0, {0, 0, 0}, "Apple");
  auto down = PutOn(Infos::LayerId::Down, 1, {1, 0, 0}, "Grass");
  auto up = PutOn(Infos::LayerId::Up, 2, {2, 0, 0}, "Chain1");
  auto fingers = std::make_shared<RecordingFingers>();
  BoardTutorial tutorial(board.get(), fingers, fingers.get());

  for (const auto& p : {main, down, up}) {
    SCOPED_TRACE(p->TypeId());
    tutorial.TutortialShowPiecesByTypeId(p->TypeId(), Infos::LayerId::None);
    EXPECT_EQ(Order(*p), PieceComponent::PieceHighlightRenderOrder);
    ASSERT_NE(Notice(*p), nullptr);
    EXPECT_TRUE(Notice(*p)->ActiveSelf());
  }
  // A named layer is searched alone.
  auto other = PutOn(Infos::LayerId::Main, 3, {3, 0, 0}, "Apple");
  tutorial.TutortialShowPiecesByTypeId("Apple", Infos::LayerId::Down);
  EXPECT_EQ(Order(*other), 0);

  tutorial.TutorialCancelHighlight(Infos::LayerId::Down);
  EXPECT_EQ(Order(*down), 0);
  EXPECT_FALSE(Notice(*down)->ActiveSelf());
  for (const auto& p : {main, up}) {
    EXPECT_EQ(Order(*p), PieceComponent::PieceHighlightRenderOrder);
    EXPECT_TRUE(Notice(*p)->ActiveSelf());
  }
  tutorial.TutorialCancelHighlight(Infos::LayerId::Main);
  EXPECT_EQ(Order(*main), 0);
  EXPECT_FALSE(Notice(*main)->ActiveSelf());
  EXPECT_EQ(Order(*up), PieceComponent::PieceHighlightRenderOrder);
  tutorial.TutorialCancelHighlight(Infos::LayerId::None);
  EXPECT_EQ(Order(*up), 0);
  EXPECT_FALSE(Notice(*up)->ActiveSelf());
  EXPECT_EQ(std::count(fingers->Log.begin(), fingers->Log.end(), "Close"), 3);
}

}  // namespace
}  // namespace Vavovi::Game::Testing
