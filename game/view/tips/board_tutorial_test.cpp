// The board view's tutorial hooks on a headless battle: the dark layer, the
// stick indicator's highlight and the finger window's calls. (The harness's
// tiles have no tile views, so no tile is lifted above the dark layer and
// no finger points at one.)
#include "game/view/tips/board_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/board/effect_service_seams.h"
#include "game/view/pets/pets_test_support.h"

namespace Vavovi::Game::Testing {
namespace {

class RecordingFingers final : public IFingerTips, public ITutorialScreen {
public:
  std::vector<std::string> Log;
  Engine::SceneObject* ShowFingerTips(Engine::Vector3, float scale) override {
    Log.push_back("Finger " + std::to_string(scale));
    return nullptr;
  }
  Engine::SceneObject* ShowFingerTips(Engine::Vector3, std::int32_t u, std::int32_t v, float) override {
    Log.push_back("Finger " + std::to_string(u) + "," + std::to_string(v));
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

}  // namespace
}  // namespace Vavovi::Game::Testing
