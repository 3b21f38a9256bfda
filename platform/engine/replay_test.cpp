#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/random.h"
#include "platform/engine/selectable.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// A scripted run: the demo scene, taps on its button that spawn pieces
// which fly, shake and fade, and a text fed from the effect random source.
// The trace records every frame, so any difference shows where it starts.
std::vector<std::string> ScriptedRun() {
  WorldSettings s;
  s.ScenesFolder = std::string(DUDOD_SOURCE_DIR) + "/data/scenes";
  s.RandomSeed = 2024;
  s.FrameDelta = 1.0 / 60;
  World w(s);
  std::vector<std::string> trace;
  EXPECT_TRUE(w.LoadScene("EngineDemo"));
  SceneObject* board = w.Find("Board");
  SceneObject* piece = w.Find("Board/Piece");
  auto* button = w.Find("Canvas/Panel/PlayButton")->GetComponent<Button>();
  button->OnClick.Add([&] {
    SceneObject* p = w.Instantiate(piece, board, false);
    trace.push_back("spawn " + p->Name() + " at frame " + std::to_string(w.GetTime().FrameCount()));
    auto fly = Tweens::Move(p->GetTransform(), {w.Random().Range(-3.0f, 3.0f), 4, 0}, 0.5f);
    fly->SetEase(Ease::OutBack).OnComplete([&w, p = p->GetRef(), &trace] {
      if (auto* o = p.Get()) {
        trace.push_back("landed at frame " + std::to_string(w.GetTime().FrameCount()));
        Tweens::ShakePosition(o->GetTransform(), 0.3f, 0.2f);
        Tweens::Fade(*o->GetComponent<SpriteRenderer>(), 0, 0.3f);
        w.Destroy(o, 0.35f);
      }
    });
  });
  // The button sits 200 pixels below the centre of a 720 x 1280 screen.
  Vector2 at{360, 640 - 200};
  InputScript script;
  script.Tap(5, at).Tap(20, at, 0).Tap(21, at).Drag(40, {10, 10}, {300, 300}, 10).Key(60, KeyCode::Escape);
  w.GetInput().SetScript(script);
  for (int f = 0; f < 120; ++f) {
    w.Step();
    char line[256];
    std::snprintf(line, sizeof line, "%d objects=%lld tweens=%d", f, static_cast<long long>(w.LiveObjectCount()),
                  w.Tweens().ActiveCount());
    std::string l = line;
    for (int i = 0; i < board->ChildCount(); ++i) {
      Vector3 p = board->GetChild(i)->GetTransform().Position();
      std::snprintf(line, sizeof line, " (%a,%a)", p.x, p.y);  // exact bits
      l += line;
    }
    trace.push_back(l);
  }
  return trace;
}

TEST(ReplayTest, TheSameScriptedRunGivesTheSameTrace) {
  auto a = ScriptedRun();
  auto b = ScriptedRun();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "first difference at line " << i;
  int spawns = 0;
  for (auto& l : a) spawns += l.rfind("spawn", 0) == 0;
  EXPECT_EQ(spawns, 3);
}

}  // namespace
}  // namespace Engine
