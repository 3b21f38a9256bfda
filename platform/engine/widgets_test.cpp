/*
 * Checks rich text parsing, image fill, layout groups, audio playback and particle emission
 * against figures worked out by hand. Apart from the text cases, each test builds its own World,
 * so no objects carry over between them. Layout is driven either by calling Rebuild directly or by
 * stepping the world, while audio and particles run on a fixed FrameDelta, which makes elapsed
 * time a matter of counting frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// One input with the text left after stripping and the number of runs parsing must give.
struct RichCase {
  const char* text;
  const char* plain;
  std::size_t runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, TagsApplyAndBadTagsStayText) {
  EXPECT_EQ(StripRichText(GetParam().text), GetParam().plain);
  EXPECT_EQ(ParseRichText(GetParam().text, Color::White()).size(), GetParam().runs);
}

// Runs split where the style changes: a, b, c and d make four, since the bold tag parts c from b.
// A colour that cannot be read leaves both its tags as text, a size tag vanishes without
// splitting, and empty text has no run at all.
INSTANTIATE_TEST_SUITE_P(Cases, RichTextTest,
                         ::testing::Values(RichCase{"plain", "plain", 1},
                                           RichCase{"<color=#FF0000>red</color> rest", "red rest", 2},
                                           RichCase{"<color=#00FF0080>half</color>", "half", 1},
                                           RichCase{"a<color=red>b<b>c</b></color>d", "abcd", 4},
                                           RichCase{"<color=#GG0000>x</color>", "<color=#GG0000>x</color>", 1},
                                           RichCase{"</color>x", "</color>x", 1},
                                           RichCase{"<size=40>big</size>", "big", 1},
                                           RichCase{"a < b > c", "a < b > c", 1},
                                           RichCase{"<color=red>unclosed", "unclosed", 1},
                                           RichCase{"", "", 0}));

TEST(RichTextTest, ColoursOfRuns) {
  auto runs = ParseRichText("a<color=#336699>b</color>c", Color::White());
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Tint, Color::White());
  // The hex pairs are 51, 102 and 153 out of 255, so 0.2, 0.4 and 0.6; with no alpha digits the
  // colour is opaque.
  EXPECT_EQ(runs[1].Tint, (Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
  EXPECT_EQ(runs[2].Tint, Color::White());
}

TEST(ImageTest, FillAmountIsClamped) {
  World w;
  auto* img = w.CreateUIObject("i")->AddComponent<Image>();
  // NaN needs its own case because it compares false with both bounds, so a plain pair of
  // comparisons could let it through.
  for (auto [in, out] : {std::pair{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}}) {
    img->SetFillAmount(in);
    EXPECT_EQ(img->FillAmount(), out);
  }
}

TEST(LayoutTest, GridFillsRowsFromTheTopLeft) {
  World w;
  auto* grid = w.CreateUIObject("grid");
  grid->GetRectTransform()->SetSizeDelta({300, 300});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->CellSize = {100, 50};
  g->Spacing = {10, 5};
  g->Pad = {5, 0, 7, 0};
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(w.CreateUIObject("c", grid));
  cells[1]->SetActive(false);  // inactive children take no cell
  g->Rebuild();
  EXPECT_EQ(g->ColumnCount(4), 2);  // 2 * 100 + 10 fits 295, 3 cells do not
  // Corner 1 is the top left one. The 300 by 300 grid is centred on 0, so its own is at -150, 150,
  // and the padding of 5 and 7 puts the first cell at -145, 143.
  auto topLeft = [](SceneObject* o) { return o->GetRectTransform()->GetWorldCorners()[1]; };
  EXPECT_EQ(topLeft(cells[0]), (Vector3{-145, 143, 0}));
  // The third child takes the second slot, as the inactive one is skipped: -145 + 100 + 10 = -35.
  EXPECT_EQ(topLeft(cells[2]), (Vector3{-35, 143, 0}));
  // The third shown cell starts the second row, at 143 - 50 - 5 = 88.
  EXPECT_EQ(topLeft(cells[3]), (Vector3{-145, 88, 0}));
  g->Constraint = GridConstraint::FixedColumnCount;
  g->ConstraintCount = 3;
  g->Rebuild();
  // With three columns forced, this cell is third in the first row: -145 + 2 * 110 = 75. The fixed
  // count holds although three cells need 320 and only 295 is free.
  EXPECT_EQ(topLeft(cells[3]), (Vector3{75, 143, 0}));
  EXPECT_EQ(topLeft(cells[4]), (Vector3{-145, 88, 0}));
}

TEST(LayoutTest, TheLoopPlacesChildrenEachFrame) {
  World w;
  auto* list = w.CreateUIObject("list");
  list->GetRectTransform()->SetSizeDelta({100, 300});
  auto* l = list->AddComponent<LayoutGroup>();
  l->Spacing = 4;
  auto* a = w.CreateUIObject("a", list);
  a->GetRectTransform()->SetSizeDelta({50, 20});
  auto* b = w.CreateUIObject("b", list);
  b->GetRectTransform()->SetSizeDelta({50, 30});
  w.Step();
  // The second child starts below the first one's height of 20 and the spacing of 4. The preferred
  // size is 20 + 4 + 30 = 54.
  EXPECT_EQ(b->GetRectTransform()->GetWorldCorners()[1], (Vector3{-50, 150 - 24, 0}));
  EXPECT_FLOAT_EQ(l->PreferredSize(), 54);
}

// A centred row keeps the run of its shown children in the middle of its
// rectangle, for every number of them shown and along either axis.
TEST(LayoutTest, ACentredGroupKeepsItsShownChildrenInTheMiddle) {
  for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    for (int shown = 1; shown <= 4; ++shown) {
      World w;
      auto* row = w.CreateUIObject("row");
      row->GetRectTransform()->SetSizeDelta({400, 400});
      auto* l = row->AddComponent<LayoutGroup>();
      l->Direction = axis;
      l->Spacing = 10;
      // Equal padding on all sides leaves the middle of the rectangle at 0, which the checks below
      // rely on.
      l->Pad = {6, 6, 6, 6};
      l->Centre = true;
      std::vector<SceneObject*> kids;
      for (int i = 0; i < 4; ++i) {
        kids.push_back(w.CreateUIObject("c" + std::to_string(i), row));
        kids.back()->GetRectTransform()->SetSizeDelta({60, 60});
        // Only the first `shown` children are active; the hidden ones must add neither size nor
        // spacing.
        kids.back()->SetActive(i < shown);
      }
      w.Step();
      const auto first = kids.front()->GetRectTransform()->GetWorldCorners();
      const auto last = kids[static_cast<std::size_t>(shown - 1)]->GetRectTransform()->GetWorldCorners();
      auto along = [axis](const Vector3& v) { return axis == Axis::Horizontal ? v.x : v.y; };
      // The run's two ends sit as far from the rectangle's centre, at 0,
      // on either side.
      const float lo = std::min({along(first[0]), along(first[2]), along(last[0]), along(last[2])});
      const float hi = std::max({along(first[0]), along(first[2]), along(last[0]), along(last[2])});
      EXPECT_FLOAT_EQ(lo + hi, 0) << "shown " << shown << " horizontal " << (axis == Axis::Horizontal);
      // Three shown children span 3 * 60 + 2 * 10 = 200, so the ends lie at -100 and 100.
      EXPECT_FLOAT_EQ(hi - lo, 60.0f * static_cast<float>(shown) + 10.0f * static_cast<float>(shown - 1));
    }
  }
}

TEST(AudioTest, ClipsEndOrLoopOnEngineTime) {
  WorldSettings s;
  s.FrameDelta = 0.25;
  World w(s);
  auto* src = w.CreateObject("a")->AddComponent<AudioSource>();
  auto clip = std::make_shared<AudioClip>();
  clip->Length = 1;
  src->Clip = clip;
  src->Play();
  // Three frames make 0.75 s of a 1 s clip, so it still plays; two more bring 1.25 s, past its
  // end.
  w.RunFrames(3);
  EXPECT_TRUE(src->IsPlaying());
  w.RunFrames(2);
  EXPECT_FALSE(src->IsPlaying());
  src->Loop = true;
  src->Play();
  w.RunFrames(6);
  EXPECT_TRUE(src->IsPlaying());
  // Six frames are 1.5 s, which wraps once round the 1 s clip and leaves 0.5.
  EXPECT_NEAR(src->PlayTime(), 0.5f, 1e-6);
  src->SetVolume(3);
  EXPECT_EQ(src->Volume(), 1);
}

TEST(ParticleTest, EmissionFollowsTheRateAtAnyFrameRate) {
  // At 144 frames a second a frame is due only about 0.21 of a particle, so the fractions must
  // carry over between frames or none would ever appear.
  for (double fps : {30.0, 60.0, 144.0}) {
    WorldSettings s;
    s.FrameDelta = 1 / fps;
    World w(s);
    auto* e = w.CreateObject("e")->AddComponent<ParticleEmitter>();
    e->EmissionRate = 30;
    // Longer than the second simulated, so no particle expires before the count.
    e->StartLifetime = 10;
    w.RunFrames(static_cast<int>(fps));  // one second
    EXPECT_NEAR(e->ParticleCount(), 30, 1) << fps;
  }
}

// A particle leaves from where the emitter is, along the emitter's up
// within the spread, and keeps going where it was sent.
TEST(ParticleTest, ParticlesLeaveAlongTheEmittersUpAndStayInTheWorld) {
  WorldSettings s;
  s.FrameDelta = 0.02;
  World w(s);
  auto* o = w.CreateObject("e");
  o->GetTransform().SetPosition({3, 1, 0});
  o->GetTransform().SetLocalRotation(90);  // up turned to the left
  auto* e = o->AddComponent<ParticleEmitter>();
  // Stops the steady emission, so that Emit is the only source and the count of 1 below is exact.
  e->Stop();
  e->StartSpeed = 2;
  e->Spread = 0;
  e->StartLifetime = 5;
  e->Emit(1);
  o->GetTransform().SetPosition({0, 0, 0});  // the emitted one does not follow
  w.RunFrames(25);
  ASSERT_EQ(e->ParticleCount(), 1);
  // 25 frames of 0.02 s at speed 2 carry the particle 1 unit to the left of its start at x = 3.
  EXPECT_NEAR(e->Particles()[0].Position.x, 3 - 1, 1e-4);
  EXPECT_NEAR(e->Particles()[0].Position.y, 1, 1e-4);
  e->Spread = 90;
  e->Emit(200);
  // A spread of 90 reaches 45 degrees to either side of the emitter's up, so the leftward speed is
  // at least 2 * cos 45, about 1.41. The first particle, sent straight left at 2, passes as well.
  for (const auto& p : e->Particles()) EXPECT_LE(p.Velocity.x, -2 * std::cos(3.14159265f / 4) + 1e-4);
}

}  // namespace
}  // namespace Engine
