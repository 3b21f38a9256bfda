#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/frame_hash.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "testing/typed_names.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DUDOD_SOURCE_DIR;
const fs::path kGolden = kSource / "data/screenshots/SdlDemo_360x640.png";

// No display and no sound card here: SDL's dummy drivers stand in, set
// before SDL starts a subsystem.
class SdlEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
};
[[maybe_unused]] const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

WorldSettings DemoSettings() {
  WorldSettings s;
  s.ScreenWidth = 360;
  s.ScreenHeight = 640;
  s.RandomSeed = 7;
  s.FrameDelta = 1.0 / 60;
  s.ScenesFolder = (kSource / "data/scenes").string();
  return s;
}

// The demo scene with its pack; a tap on the play button drops a spark
// from the pack's template, shakes it and fades the title.
void LoadDemo(World& w) {
  ASSERT_TRUE(LoadResourcePack(w, kSource / "data/packs/demo").Loaded);
  ASSERT_TRUE(w.LoadScene("SdlDemo"));
  auto* button = w.FindByBindingId("play")->GetComponent<Button>();
  button->OnClick.Add([&w] {
    SceneObject* spark = InstantiateTemplate(w, "Spark");
    spark->GetTransform().SetPosition({0, -1, 0});
    Tweens::MoveY(spark->GetTransform(), 3, 0.6f)->SetEase(Ease::OutQuint);
    Tweens::ShakeRotation(spark->GetTransform(), 0.6f, 30);
    Tweens::Fade(*w.Find("Canvas/Title")->GetComponent<Text>(), 0.3f, 0.5f)->SetLoops(2, LoopType::Yoyo);
  });
}

std::shared_ptr<SdlBackend> Offscreen(int width, int height, bool audio = false) {
  SdlSettings s;
  s.Offscreen = true;
  s.Width = width;
  s.Height = height;
  s.Audio = audio;
  std::string error;
  auto b = SdlBackend::Create(s, &error);
  EXPECT_TRUE(b) << error;
  return b;
}

struct Pixel {
  int r, g, b, a;
};
Pixel At(const SdlBackend::Pixels& p, int x, int yFromTop) {
  const std::uint8_t* q = &p.Rgba[(static_cast<std::size_t>(yFromTop) * p.Width + x) * 4];
  return {q[0], q[1], q[2], q[3]};
}

TEST(SdlRenderTest, TheDemoSceneMatchesItsStoredScreenshot) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(360, 640);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  w.RunFrames(2);
  SdlBackend::Pixels got = backend->ReadPixels();
  ASSERT_EQ(got.Width, 360);
  ASSERT_EQ(got.Height, 640);
  if (std::getenv("DUDOD_UPDATE_SCREENSHOTS")) {
    ASSERT_TRUE(backend->SaveScreenshot(kGolden));
    GTEST_SKIP() << "stored a new " << kGolden;
  }
  std::string error;
  SdlBackend::Pixels want = LoadPngPixels(kGolden, &error);
  ASSERT_EQ(want.Width, 360) << error;
  ASSERT_EQ(want.Height, 640);
  // Tolerance: font rasterisers and SDL's software renderer may round an
  // edge differently from one version to the next. A pixel counts as
  // different when a channel is off by more than 40; at most 1 % of the
  // pixels may differ, and the mean difference must stay under 1.5.
  std::size_t differing = 0;
  double total = 0;
  for (std::size_t i = 0; i < got.Rgba.size(); i += 4) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(static_cast<int>(got.Rgba[i + c]) - static_cast<int>(want.Rgba[i + c]));
      worst = std::max(worst, d);
      total += d;
    }
    if (worst > 40) ++differing;
  }
  const std::size_t pixels = got.Rgba.size() / 4;
  EXPECT_LE(differing, pixels / 100) << "pixels off; DUDOD_UPDATE_SCREENSHOTS=1 stores a new screenshot";
  EXPECT_LT(total / (pixels * 3.0), 1.5);
  if (HasFailure()) backend->SaveScreenshot(fs::temp_directory_path() / "SdlDemo_360x640.actual.png");
}

// Points of the demo at 360 x 640 (half the reference size, 50 pixels a
// world unit), each checking one rule of the renderer.
TEST(SdlRenderTest, BackgroundSortingTintFadeFillAndMask) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(360, 640);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  w.RunFrames(2);
  SdlBackend::Pixels p = backend->ReadPixels();
  auto near = [](Pixel a, Pixel b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
  };
  // The camera's background colour where nothing is drawn.
  EXPECT_TRUE(near(At(p, 5, 630), {0x20, 0x30, 0x40, 255}, 2));
  // The tinted star (cyan tint on yellow: green-ish) lies over the ball
  // where they overlap: sorting order 1 over 0. The star's centre is at
  // world (-1.4, 4.6): pixel (110, 90).
  Pixel star = At(p, 110, 90);
  EXPECT_LT(star.r, 140);
  EXPECT_GT(star.g, 150);
  // The faded ball (alpha 0.4) lets the background show through: darker
  // and bluer than the solid ball at the same place of the sprite.
  Pixel solid = At(p, 80, 110), ghost = At(p, 280, 110);
  EXPECT_LT(ghost.r, solid.r);
  EXPECT_GT(ghost.r, 0x20);
  // The filled bar shows 60 % of its width: 400 units wide centred at x
  // 180 px, so it ends at 180 - 100 + 120 = 200 px.
  Pixel inBar = At(p, 190, 425), pastBar = At(p, 210, 425);
  EXPECT_GT(inBar.r, pastBar.r + 20);
  // The list's fifth row lies below its viewport: the mask hides it, so the
  // panel shows under the list's bottom edge.
  Pixel belowList = At(p, 180, 395);
  EXPECT_FALSE(near(belowList, {0xd9, 0xe5, 0xff, 255}, 40));
}

TEST(SdlRenderTest, HostilePlacementsAndSizesDrawNothingAndDoNotCrash) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  auto* far = w.CreateObject("far");
  far->GetTransform().SetPosition({1e30f, -1e30f, 0});
  far->AddComponent<SpriteRenderer>()->SetSprite(w.GetResources().GetSprite("ball"));
  auto* nan = w.CreateObject("nan");
  nan->GetTransform().SetLocalScale({NAN, 1, 1});
  nan->AddComponent<SpriteRenderer>()->SetSprite(w.GetResources().GetSprite("star"));
  auto* canvas = w.Find("Canvas");
  auto* huge = w.CreateUIObject("huge", canvas);
  huge->GetRectTransform()->SetSizeDelta({1e20f, 1e20f});
  auto* t = huge->AddComponent<Text>();
  t->SetText("big");
  t->FontSize = 1 << 30;
  auto* empty = w.CreateUIObject("empty", canvas);
  empty->GetRectTransform()->SetSizeDelta({0, 0});
  empty->AddComponent<Text>()->SetText("x");
  w.RunFrames(2);
  EXPECT_EQ(backend->FramesRendered(), 2);
}

// Frames stepped with drawing off leave the last drawn frame as it was and
// are not counted; drawing on again draws the world as it is now.
TEST(SdlRenderTest, FramesRunWithDrawingOffAreNotDrawn) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  w.RunFrames(1);
  const SdlBackend::Pixels before = backend->ReadPixels();
  auto* cover = w.CreateUIObject("cover", w.Find("Canvas"));
  cover->GetRectTransform()->SetSizeDelta({4000, 4000});
  cover->AddComponent<Image>()->SetColor(Color{1, 0, 0, 1});
  backend->SetDrawing(false);
  w.RunFrames(3);
  EXPECT_EQ(backend->FramesRendered(), 1);
  EXPECT_EQ(backend->ReadPixels().Rgba, before.Rgba);
  backend->SetDrawing(true);
  w.RunFrames(1);
  EXPECT_EQ(backend->FramesRendered(), 2);
  const SdlBackend::Pixels after = backend->ReadPixels();
  EXPECT_NE(after.Rgba, before.Rgba);
  EXPECT_GT(At(after, 32, 32).r, 200);
}

// The rows and columns with ink (any channel over 128) of a drawing.
struct Ink {
  int top = 1 << 30, bottom = -1, left = 1 << 30, right = -1;
};
Ink InkOf(const SdlBackend::Pixels& p) {
  Ink k;
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x) {
      Pixel q = At(p, x, y);
      if (std::max({q.r, q.g, q.b}) <= 128) continue;
      k.top = std::min(k.top, y);
      k.bottom = std::max(k.bottom, y);
      k.left = std::min(k.left, x);
      k.right = std::max(k.right, x);
    }
  return k;
}

TEST(SdlRenderTest, TextWrapsAtSpacesAndBetweenCjkCharacters) {
  struct Case {
    const char* text;
    int minLines;
  };
  for (Case c : {Case{"wrap these words into lines", 3}, Case{"一二三四五六七八九十", 2}, Case{"short", 1}}) {
    WorldSettings s;
    s.ScreenWidth = 200;
    s.ScreenHeight = 200;
    World w(s);
    auto* canvas = w.CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* label = w.CreateUIObject("label", canvas);
    label->GetRectTransform()->SetSizeDelta({100, 180});
    label->GetRectTransform()->SetPosition({100, 100, 0});
    auto* t = label->AddComponent<Text>();
    t->FontSize = 20;
    t->SetText(c.text);
    auto backend = Offscreen(200, 200);
    ASSERT_TRUE(backend);
    backend->Attach(w);
    w.Step();
    Ink ink = InkOf(backend->ReadPixels());
    ASSERT_GE(ink.bottom, 0) << c.text;
    EXPECT_GE(ink.left, 50) << c.text;
    EXPECT_LE(ink.right, 150) << c.text;  // inside the box's width
    EXPECT_GE(ink.bottom - ink.top + 1, 20 * c.minLines - 8) << c.text;
    if (c.minLines == 1) {
      EXPECT_LT(ink.bottom - ink.top + 1, 30) << c.text;
    }
  }
}

const SdlRenderer::DrawnText* DrawnOf(const SdlBackend& backend, const SceneObject& o) {
  for (const auto& d : backend.Drawing().DrawnTexts())
    if (d.Object == o.InstanceId()) return &d;
  return nullptr;
}

// Glyphs start at the pen position; half a pixel either way is rounding.
bool Inside(const SDL_FRect& ink, const SDL_FRect& box) {
  return ink.x >= box.x - 0.5f && ink.y >= box.y - 0.5f && ink.x + ink.w <= box.x + box.w + 0.5f &&
         ink.y + ink.h <= box.y + box.h + 0.5f;
}

std::string WithoutEllipsis(std::string s) {
  const std::string mark = "\u2026";
  if (s.size() >= mark.size() && s.compare(s.size() - mark.size(), mark.size(), mark) == 0)
    s.erase(s.size() - mark.size());
  return s;
}

// A label that is told to fit: at its own size when the text fits, smaller
// down to its minimum when it does not, and past that cut at its rectangle
// with an ellipsis; what is drawn is the text's start, on one line for a
// label that does not wrap and on the lines that fit for one that does.
TEST(SdlRenderTest, AFittingLabelShrinksToItsMinimumThenCutsWithAnEllipsis) {
  struct Mode {
    const char* name;
    HorizontalWrapMode wrap;
    float height;
  };
  auto backend = Offscreen(400, 200);
  ASSERT_TRUE(backend);
  for (Mode mode : {Mode{"one line", HorizontalWrapMode::Overflow, 30}, Mode{"wrapped", HorizontalWrapMode::Wrap, 60}})
    for (bool cjk : {false, true})
      for (int length = 1; length <= 64; ++length) {
        WorldSettings ws;
        ws.ScreenWidth = 400;
        ws.ScreenHeight = 200;
        World w(ws);
        auto* canvas = w.CreateUIObject("Canvas");
        canvas->AddComponent<Canvas>();
        auto* label = w.CreateUIObject("label", canvas);
        label->GetRectTransform()->SetSizeDelta({200, mode.height});
        label->GetRectTransform()->SetPosition({200, 100, 0});
        auto* t = label->AddComponent<Text>();
        t->FontSize = 24;
        t->BestFit = true;
        t->MinFontSize = 14;
        t->HorizontalOverflow = mode.wrap;
        t->VerticalOverflow = VerticalWrapMode::Truncate;
        t->Alignment = TextAnchor::MiddleLeft;
        const std::string name = Vessa::Testing::TypedName(length, cjk);
        t->SetText(name);
        backend->Attach(w);
        w.Step();
        const auto* d = DrawnOf(*backend, *label);
        const std::string at = std::string(mode.name) + (cjk ? " CJK " : " Latin ") + std::to_string(length);
        ASSERT_NE(d, nullptr) << at;
        EXPECT_TRUE(Inside(d->Ink, d->Box)) << at << ": ink " << d->Ink.x << "," << d->Ink.y << " " << d->Ink.w
                                            << "x" << d->Ink.h;
        EXPECT_LE(d->PixelSize, 24) << at;
        EXPECT_GE(d->PixelSize, 14) << at;
        ASSERT_FALSE(d->Lines.empty()) << at;
        if (mode.wrap == HorizontalWrapMode::Overflow) {
          EXPECT_EQ(d->Lines.size(), 1u) << at;
        }
        std::string shown;
        for (const auto& line : d->Lines) shown += line;
        const bool cut = shown.ends_with("\u2026");
        // Cut only at the smallest size, and what is kept is the start.
        if (cut) {
          EXPECT_EQ(d->PixelSize, 14) << at;
        }
        std::string kept = WithoutEllipsis(shown);
        std::string spaceless = name;
        std::erase(spaceless, ' ');
        std::erase(kept, ' ');
        EXPECT_TRUE(spaceless.starts_with(kept)) << at << ": " << shown;
        if (!cut) {
          EXPECT_EQ(kept, spaceless) << at;
        }
        if (length <= 3) {
          EXPECT_EQ(d->PixelSize, 24) << at << ": a short text keeps its size";
        }
      }
}

// Without the settings a label keeps its size and draws all its text, as
// it always did.
TEST(SdlRenderTest, ALabelWithoutFitSettingsKeepsItsSizeAndItsText) {
  WorldSettings ws;
  ws.ScreenWidth = 400;
  ws.ScreenHeight = 200;
  World w(ws);
  auto* canvas = w.CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* label = w.CreateUIObject("label", canvas);
  label->GetRectTransform()->SetSizeDelta({200, 30});
  label->GetRectTransform()->SetPosition({200, 100, 0});
  auto* t = label->AddComponent<Text>();
  t->FontSize = 24;
  t->SetText(Vessa::Testing::TypedName(40, false));
  auto backend = Offscreen(400, 200);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  w.Step();
  const auto* d = DrawnOf(*backend, *label);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->PixelSize, 24);
  EXPECT_GT(d->Lines.size(), 1u);
}

// Typed past its width, a field scrolls: the caret stays inside it and the
// end of what was typed is what shows before it. Once the edit ends the
// text shows from its start, cut with an ellipsis.
TEST(SdlRenderTest, AnInputFieldTypedPastItsWidthKeepsItsCaretInside) {
  for (bool cjk : {false, true}) {
    WorldSettings ws;
    ws.ScreenWidth = 400;
    ws.ScreenHeight = 200;
    World w(ws);
    auto* canvas = w.CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* fieldObject = w.CreateUIObject("field", canvas);
    fieldObject->GetRectTransform()->SetSizeDelta({160, 40});
    fieldObject->GetRectTransform()->SetPosition({200, 100, 0});
    fieldObject->AddComponent<Image>();
    auto* textObject = w.CreateUIObject("Text", fieldObject);
    textObject->GetRectTransform()->SetSizeDelta({150, 36});
    auto* t = textObject->AddComponent<Text>();
    t->FontSize = 22;
    t->Alignment = TextAnchor::MiddleLeft;
    t->SetColor({0, 0, 0, 1});
    auto* field = fieldObject->AddComponent<InputField>();
    field->TextComponent = t->GetRefAs<Text>();
    auto backend = Offscreen(400, 200);
    ASSERT_TRUE(backend);
    backend->Attach(w);
    field->ActivateInputField();
    ASSERT_TRUE(field->IsFocused());
    for (int length = 1; length <= 64; ++length) {
      const std::string typed = Vessa::Testing::TypedName(length, cjk);
      field->SetText(typed);
      w.Step();
      const std::string at = (cjk ? "CJK " : "Latin ") + std::to_string(length);
      const auto* d = DrawnOf(*backend, *textObject);
      ASSERT_NE(d, nullptr) << at;
      ASSERT_EQ(d->Lines.size(), 1u) << at;
      EXPECT_GT(d->Caret.w, 0) << at;
      EXPECT_TRUE(Inside(d->Caret, d->Box)) << at << ": caret at " << d->Caret.x;
      EXPECT_TRUE(Inside(d->Ink, d->Box)) << at;
      EXPECT_TRUE(typed.ends_with(d->Lines[0])) << at << ": " << d->Lines[0];
      EXPECT_FALSE(d->Lines[0].empty()) << at;
    }
    field->DeactivateInputField();
    w.Step();
    const auto* d = DrawnOf(*backend, *textObject);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Caret.w, 0);
    EXPECT_TRUE(Inside(d->Ink, d->Box));
    ASSERT_EQ(d->Lines.size(), 1u);
    EXPECT_TRUE(d->Lines[0].ends_with("\u2026")) << d->Lines[0];
    EXPECT_TRUE(Vessa::Testing::TypedName(64, cjk).starts_with(WithoutEllipsis(d->Lines[0]))) << d->Lines[0];
  }
}

// Chinese line breaking: at every width a line may wrap at, no line starts
// with a closing mark or ends with an opening one, and nothing is lost.
TEST(SdlRenderTest, NoLineStartsWithAClosingMarkOrEndsWithAnOpeningOne) {
  const std::string closing[] = {"，", "。", "、", "」", "』", "）", "！", "？", "：", "；", "》", "】", "”"};
  const std::string opening[] = {"「", "『", "（", "《", "【", "“"};
  const std::string texts[] = {"帳號資料已另存為「4200000001.json.bad-1」，帳號將重新開始。",
                               "（注意）「一二」『三四』《五六》【七八】，“九十”！好？是：的；",
                               "Saved as \"a.json\", start again. 中文「混」排。"};
  for (const std::string& text : texts) {
    const auto units = LineBreakUnits(text);
    std::string joined;
    for (const auto& unit : units) {
      joined += unit;
      // A line wraps only between two units: each unit's start may begin a
      // line and its end may end one.
      for (const auto& mark : closing) EXPECT_NE(unit.rfind(mark, 0), 0u) << unit;
      for (const auto& mark : opening)
        EXPECT_FALSE(unit.size() >= mark.size() && unit.compare(unit.size() - mark.size(), mark.size(), mark) == 0)
            << unit;
    }
    EXPECT_EQ(joined, text);
    EXPECT_GT(units.size(), 8u) << "still breaks between the other characters: " << text;
  }
}

// A line break written as "\r\n" (the boot's messages, texts from other
// systems) breaks the line as "\n" does: the return used to be drawn as a
// missing-glyph box at the line's end.
TEST(SdlRenderTest, AReturnBeforeANewlineIsPartOfTheBreak) {
  auto pixelsOf = [](const char* text) {
    WorldSettings s;
    s.ScreenWidth = 200;
    s.ScreenHeight = 120;
    World w(s);
    auto* canvas = w.CreateUIObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* label = w.CreateUIObject("label", canvas);
    label->GetRectTransform()->SetSizeDelta({180, 100});
    label->GetRectTransform()->SetPosition({100, 60, 0});
    label->AddComponent<Text>()->FontSize = 20;
    label->GetComponent<Text>()->SetText(text);
    auto backend = Offscreen(200, 120);
    EXPECT_TRUE(backend);
    if (!backend) return std::vector<std::uint8_t>{};
    backend->Attach(w);
    w.Step();
    return backend->ReadPixels().Rgba;
  };
  const auto unix = pixelsOf("Login Failed\nNo server");
  ASSERT_FALSE(unix.empty());
  EXPECT_TRUE(unix == pixelsOf("Login Failed\r\nNo server"));
}

// A text under no canvas stands in the world: the camera draws it as it
// draws sprites, at the object's place, its font size in world units, its
// alignment around the object's position, and in the sprites' order (a
// text sorts as a sprite of order 0). It used to be drawn nowhere.
TEST(SdlRenderTest, TextOutsideACanvasIsDrawnInTheWorldThroughTheCamera) {
  struct Case {
    const char* Name;
    Vector3 Position;
    TextAnchor Alignment;
    int CoverOrder;  // a black square over the text's place; 0: none
    // Where the ink must lie (pixels from the top left), or no ink at all.
    bool Shows;
    int Left, Top, Right, Bottom;
  };
  // 100 x 100 pixels over 5 x 5 world units: 20 pixels a unit, the world's
  // origin at pixel (50, 50); a font size of 1 unit is 20 pixels.
  const Case cases[] = {
      {"centred on the origin", {0, 0, 0}, TextAnchor::MiddleCenter, 0, true, 30, 35, 70, 65},
      {"upper left corner at (-2, 2)", {-2, 2, 0}, TextAnchor::UpperLeft, 0, true, 10, 10, 50, 40},
      {"lower right corner at (2, -2)", {2, -2, 0}, TextAnchor::LowerRight, 0, true, 50, 60, 90, 90},
      {"under a sprite of order 1", {0, 0, 0}, TextAnchor::MiddleCenter, 1, false, 0, 0, 0, 0},
      {"over a sprite of order -1", {0, 0, 0}, TextAnchor::MiddleCenter, -1, true, 30, 35, 70, 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WorldSettings ws;
    ws.ScreenWidth = ws.ScreenHeight = 100;
    World w(ws);
    auto* camObject = w.CreateObject("Camera");
    camObject->GetTransform().SetPosition({0, 0, -10});
    camObject->AddComponent<Camera>()->OrthographicSize = 2.5f;
    auto* label = w.CreateObject("label");
    label->GetTransform().SetPosition(c.Position);
    auto* t = label->AddComponent<Text>();
    t->FontSize = 1;
    t->Alignment = c.Alignment;
    t->SetText("HH");
    if (c.CoverOrder != 0) {
      auto* cover = w.CreateObject("cover");
      cover->GetTransform().SetLocalScale({4, 4, 1});
      auto square = std::make_shared<Sprite>();
      auto* r = cover->AddComponent<SpriteRenderer>();
      r->SetSprite(square);
      r->SetColor({0, 0, 0, 1});
      r->SortingOrder = c.CoverOrder;
    }
    auto backend = Offscreen(100, 100);
    ASSERT_TRUE(backend);
    backend->Attach(w);
    w.Step();
    const Ink ink = InkOf(backend->ReadPixels());
    if (!c.Shows) {
      EXPECT_LT(ink.bottom, 0) << "ink at " << ink.left << "," << ink.top;
      continue;
    }
    ASSERT_GE(ink.bottom, 0) << "no ink";
    EXPECT_GE(ink.left, c.Left);
    EXPECT_GE(ink.top, c.Top);
    EXPECT_LE(ink.right, c.Right);
    EXPECT_LE(ink.bottom, c.Bottom);
    EXPECT_GE(ink.bottom - ink.top + 1, 10) << "a 20-pixel font's capitals";
    EXPECT_GE(ink.right - ink.left + 1, 16);
  }
}

// A button in each of its states (normal, under the pointer, pressed,
// disabled), drawn offscreen side by side and compared with a stored
// 32 x 8 image (DUDOD_UPDATE_SCREENSHOTS=1 stores a new one).
TEST(SdlRenderTest, AButtonShowsEachOfItsStates) {
  WorldSettings ws;
  ws.ScreenWidth = ws.ScreenHeight = 8;
  World w(ws);
  auto* canvas = w.CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* o = w.CreateUIObject("button", canvas);
  o->GetRectTransform()->SetAnchorMin({0, 0});
  o->GetRectTransform()->SetAnchorMax({1, 1});
  o->GetRectTransform()->SetSizeDelta({0, 0});
  auto* image = o->AddComponent<Image>();
  image->SetColor({0.2f, 0.6f, 1, 1});
  auto* button = o->AddComponent<Button>();
  button->TargetGraphic = image->GetRefAs<Graphic>();
  auto backend = Offscreen(8, 8);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  Input& in = w.GetInput();
  const struct {
    const char* name;
    std::function<void()> act;
    SelectionState state;
  } steps[] = {
      {"normal", [&] { in.MovePointer({100, 100}); }, SelectionState::Normal},
      {"highlighted", [&] { in.MovePointer({4, 4}); }, SelectionState::Highlighted},
      {"pressed", [&] { in.PressPointer({4, 4}); }, SelectionState::Pressed},
      {"disabled",
       [&] {
         in.ReleasePointer({4, 4});
         button->SetInteractable(false);
       },
       SelectionState::Disabled},
  };
  SdlBackend::Pixels strip;
  strip.Width = 32;
  strip.Height = 8;
  strip.Rgba.assign(32 * 8 * 4, 0);
  for (int i = 0; i < 4; ++i) {
    steps[i].act();
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), steps[i].state) << steps[i].name;
    EXPECT_EQ(image->GetColor(), (Color{0.2f, 0.6f, 1, 1})) << "the tint never changes the colour";
    SdlBackend::Pixels p = backend->ReadPixels();
    ASSERT_EQ(p.Width, 8);
    for (int y = 0; y < 8; ++y)
      std::copy_n(&p.Rgba[static_cast<std::size_t>(y) * 8 * 4], 8 * 4,
                  &strip.Rgba[(static_cast<std::size_t>(y) * 32 + i * 8) * 4]);
  }
  // Each state looks different from the others.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      Pixel pa = At(strip, a * 8 + 4, 4), pb = At(strip, b * 8 + 4, 4);
      EXPECT_TRUE(pa.r != pb.r || pa.g != pb.g || pa.b != pb.b) << steps[a].name << " / " << steps[b].name;
    }
  const fs::path golden = kSource / "data/screenshots/ButtonStates_32x8.png";
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormatFrom(strip.Rgba.data(), 32, 8, 32, 32 * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surf, nullptr);
  if (std::getenv("DUDOD_UPDATE_SCREENSHOTS")) {
    EXPECT_EQ(IMG_SavePNG(surf, golden.string().c_str()), 0);
    SDL_FreeSurface(surf);
    GTEST_SKIP() << "stored a new " << golden;
  }
  SDL_FreeSurface(surf);
  std::string error;
  SdlBackend::Pixels want = LoadPngPixels(golden, &error);
  ASSERT_EQ(want.Width, 32) << error;
  ASSERT_EQ(want.Height, 8);
  for (std::size_t i = 0; i < strip.Rgba.size(); ++i)
    if (i % 4 != 3) {
      ASSERT_NEAR(strip.Rgba[i], want.Rgba[i], 2) << "pixel " << i / 4 % 32 << ", " << i / 4 / 32;
    }
}

// The demo's play button, as a user meets it: a touch darker under the
// pointer, darker still while pressed, back to normal once the pointer leaves.
TEST(SdlRenderTest, TheDemosButtonChangesUnderThePointerAndWhenPressed) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(360, 640);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  auto* button = w.FindByBindingId("play")->GetComponent<Button>();
  Input& in = w.GetInput();
  // The button spans screen x 120 to 240 around (180, 110); (130, 110) is
  // on its face, clear of the label.
  const Vector2 onFace{130, 110};
  const struct {
    const char* name;
    std::function<void()> act;
    SelectionState state;
  } steps[] = {
      {"away", [&] { in.MovePointer({10, 600}); }, SelectionState::Normal},
      {"under the pointer", [&] { in.MovePointer(onFace); }, SelectionState::Highlighted},
      {"pressed", [&] { in.PressPointer(onFace); }, SelectionState::Pressed},
      {"left", [&] {
         in.ReleasePointer(onFace);
         in.MovePointer({10, 600});
       },
       SelectionState::Normal},
  };
  std::vector<Pixel> seen;
  for (const auto& step : steps) {
    step.act();
    w.Step();
    EXPECT_EQ(button->CurrentSelectionState(), step.state) << step.name;
    const SdlBackend::Pixels p = backend->ReadPixels();
    seen.push_back(At(p, 130, p.Height - 110));
  }
  auto brightness = [](const Pixel& p) { return p.r + p.g + p.b; };
  EXPECT_GT(brightness(seen[0]), 0) << "the button is drawn";
  EXPECT_GT(brightness(seen[0]), brightness(seen[1])) << "highlighted is a touch darker than white";
  EXPECT_GT(brightness(seen[1]), brightness(seen[2])) << "pressed is darker still";
  EXPECT_EQ(brightness(seen[3]), brightness(seen[0])) << "normal again";
}

// Particles are drawn: a square each (no sprite), at its place, its size
// and colour going from the start values to the end ones over its life.
TEST(SdlRenderTest, ParticlesAreDrawnWithTheirSizeAndColourOverLife) {
  WorldSettings ws;
  ws.ScreenWidth = ws.ScreenHeight = 64;
  ws.FrameDelta = 0.02;
  ws.RandomSeed = 3;
  World w(ws);
  auto* cam = w.CreateObject("cam");
  cam->GetTransform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->OrthographicSize = 1;  // 32 pixels a unit
  auto* e = w.CreateObject("sparks")->AddComponent<ParticleEmitter>();
  e->Stop();  // made playing: only the burst below
  e->StartLifetime = 1;
  e->StartSpeed = 0;
  e->StartSize = 0.5f;
  e->EndSize = 1;
  e->StartColor = {1, 0, 0, 1};
  e->EndColor = {0, 0, 1, 1};
  auto backend = Offscreen(64, 64);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  e->Emit(1);
  w.RunFrames(25);  // half its life
  ASSERT_EQ(e->ParticleCount(), 1);
  SdlBackend::Pixels p = backend->ReadPixels();
  int left = 64, right = -1;
  for (int x = 0; x < 64; ++x)
    if (At(p, x, 32).r + At(p, x, 32).b > 100) {
      left = std::min(left, x);
      right = std::max(right, x);
    }
  EXPECT_NEAR(right - left + 1, 24, 2);  // 0.75 units
  EXPECT_NEAR((left + right) / 2.0, 31.5, 1.5);
  Pixel mid = At(p, 32, 32);
  EXPECT_NEAR(mid.r, 128, 8);
  EXPECT_NEAR(mid.b, 128, 8);
  w.RunFrames(30);  // past its life
  EXPECT_EQ(e->ParticleCount(), 0);
  EXPECT_EQ(At(backend->ReadPixels(), 32, 32).r, 0);
}

// A label whose scale grows and shrinks asks for a new font size nearly
// every frame (as a dialog's opening tween does): the faces and the line
// textures stay within their caps all along, and the lines go once the
// label is gone.
TEST(SdlRenderTest, AScaledLabelKeepsTheRenderersCachesWithinTheirCaps) {
  WorldSettings ws;
  ws.ScreenWidth = 320;
  ws.ScreenHeight = 320;
  World w(ws);
  auto* canvas = w.CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  auto* label = w.CreateUIObject("label", canvas);
  label->GetRectTransform()->SetSizeDelta({300, 100});
  label->GetRectTransform()->SetPosition({160, 160, 0});
  auto* t = label->AddComponent<Text>();
  t->FontSize = 24;
  t->SetText("Victory!\nTwo lines");
  SdlSettings s;
  s.Offscreen = true;
  s.Width = s.Height = 320;
  s.Audio = false;
  s.Limits.MaxFontFaces = 4;
  s.Limits.MaxTextBytes = 512 << 10;
  std::string error;
  auto backend = SdlBackend::Create(s, &error);
  ASSERT_TRUE(backend) << error;
  backend->Attach(w);
  SdlBackend::CacheUse most;
  for (int frame = 0; frame < 1000; ++frame) {
    // 0.2 to 4 and back, every 200 frames.
    float phase = static_cast<float>(frame % 200) / 100.0f;
    float scale = 0.2f + 3.8f * (phase < 1 ? phase : 2 - phase);
    label->GetTransform().SetLocalScale({scale, scale, 1});
    w.Step();
    SdlBackend::CacheUse now = backend->RendererCacheUse();
    most.FontFaces = std::max(most.FontFaces, now.FontFaces);
    most.TextBytes = std::max(most.TextBytes, now.TextBytes);
  }
  EXPECT_LE(most.FontFaces, 4);
  EXPECT_LE(most.TextBytes, 512 << 10);
  EXPECT_GT(most.TextBytes, 0);
  // The label still draws after all that.
  label->GetTransform().SetLocalScale({1, 1, 1});
  w.Step();
  EXPECT_GE(InkOf(backend->ReadPixels()).bottom, 0);
  w.Destroy(label);
  w.RunFrames(200);
  EXPECT_EQ(backend->RendererCacheUse().TextBytes, 0);
}

// Images: one with more pixels than the cap is refused (from its header,
// before it is decoded) and drawn as a missing image; the textures of the
// others stay within their byte cap.
TEST(SdlRenderTest, ImagesStayWithinTheirCaps) {
  fs::path dir = fs::temp_directory_path() / ("dudod_images_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto png = [&](const char* name, int width, int height) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 255, 255, 255, 255));
    fs::path p = dir / name;
    EXPECT_EQ(IMG_SavePNG(surf, p.string().c_str()), 0);
    SDL_FreeSurface(surf);
    return p.string();
  };
  WorldSettings ws;
  ws.ScreenWidth = ws.ScreenHeight = 64;
  World w(ws);
  auto* canvas = w.CreateUIObject("Canvas");
  canvas->AddComponent<Canvas>();
  std::vector<Image*> images;
  for (const char* name : {"a.png", "b.png", "c.png", "huge.png"}) {
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = name;
    bool huge = std::string(name) == "huge.png";
    sprite->File = png(name, huge ? 300 : 32, huge ? 300 : 32);
    auto* o = w.CreateUIObject(name, canvas);
    o->GetRectTransform()->SetSizeDelta({16, 16});
    o->GetRectTransform()->SetPosition({32, 32, 0});
    auto* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor({1, 0, 0, 1});  // tints the white pixels; the colour alone when missing
    images.push_back(image);
  }
  SdlSettings s;
  s.Offscreen = true;
  s.Width = s.Height = 64;
  s.Audio = false;
  s.Limits.MaxImageBytes = 2 * 32 * 32 * 4;  // two of the small ones
  s.Limits.MaxImagePixels = 200 * 200;
  std::string error;
  auto backend = SdlBackend::Create(s, &error);
  ASSERT_TRUE(backend) << error;
  backend->Attach(w);
  std::vector<std::string> warnings;
  LogSink old = SetLogSink([&](LogType type, std::string_view line) {
    if (type == LogType::Warning) warnings.emplace_back(line);
  });
  w.RunFrames(3);
  SetLogSink(old);
  EXPECT_LE(backend->RendererCacheUse().ImageBytes, s.Limits.MaxImageBytes);
  EXPECT_GT(backend->RendererCacheUse().ImageBytes, 0);
  ASSERT_EQ(warnings.size(), 1u);  // once, not every frame
  EXPECT_NE(warnings[0].find("300 x 300 pixels"), std::string::npos) << warnings[0];
  // The missing image shows its colour where the image would be.
  Pixel mid = At(backend->ReadPixels(), 32, 32);
  EXPECT_EQ(mid.r, 255);
  EXPECT_EQ(mid.g, 0);
  fs::remove_all(dir);
}

std::vector<std::uint64_t> ScriptedRun(bool sdl) {
  World w(DemoSettings());
  LoadDemo(w);
  std::shared_ptr<SdlBackend> backend;
  if (sdl) {
    backend = Offscreen(360, 640, true);  // with sound: the device must not move the world's clocks
    backend->Attach(w);
  }
  w.Find("Music")->GetComponent<AudioSource>()->Play();
  // Button at canvas (0, -420) = screen (180, 110); the list at screen (180,
  // 320 + 15 - 0) is dragged up.
  InputScript script;
  script.Tap(5, {180, 110}).Tap(50, {180, 110}, 3).Drag(70, {180, 300}, {180, 360}, 6).Tap(100, {10, 10});
  w.GetInput().SetScript(script);
  std::vector<std::uint64_t> hashes;
  for (int i = 0; i < 150; ++i) {
    w.Step();
    hashes.push_back(FrameHash(w));
  }
  return hashes;
}

TEST(SdlReplayTest, ScriptedTapsGiveTheSameWorldHeadlessAndOffscreen) {
  auto headless = ScriptedRun(false), drawn = ScriptedRun(true);
  ASSERT_EQ(headless.size(), drawn.size());
  for (std::size_t i = 0; i < headless.size(); ++i) ASSERT_EQ(headless[i], drawn[i]) << "first differs at frame " << i + 1;
  // The taps did something: the world changed after the first tap.
  EXPECT_NE(headless[3], headless[20]);
}

TEST(SdlAudioTest, ClipsPlayLoopStopAndKeepTheirLength) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(64, 64, true);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  if (!backend->AudioAvailable()) GTEST_SKIP() << "no dummy audio driver in this SDL";
  auto ping = w.GetResources().FindAudioClip("ping");
  ASSERT_TRUE(ping);
  EXPECT_NEAR(backend->DecodedClipLength(*ping), 0.25, 0.005);
  EXPECT_NEAR(ping->Length, 0.25, 1e-4);
  auto* src = w.CreateObject("src")->AddComponent<AudioSource>();
  src->Clip = ping;
  src->Play();
  EXPECT_TRUE(backend->IsSounding(*src));
  src->SetMute(true);
  src->SetVolume(0.3f);
  EXPECT_TRUE(backend->IsSounding(*src));  // muted still plays, silently
  src->Pause();
  EXPECT_FALSE(backend->IsSounding(*src));
  src->Play();
  src->Stop();
  EXPECT_FALSE(backend->IsSounding(*src));
  // A destroyed source stops its sound.
  src->Loop = true;
  src->Play();
  EXPECT_EQ(backend->SoundsPlaying(), 1);
  w.Destroy(&src->GetSceneObject());
  EXPECT_EQ(backend->SoundsPlaying(), 0);
}

TEST(SdlAudioTest, WithoutADeviceSourcesKeepTheirClocksOnRealTime) {
  World w(DemoSettings());
  LoadDemo(w);
  auto backend = Offscreen(64, 64, false);
  ASSERT_TRUE(backend);
  backend->Attach(w);
  EXPECT_FALSE(backend->AudioAvailable());
  auto* src = w.CreateObject("src")->AddComponent<AudioSource>();
  src->Clip = w.GetResources().FindAudioClip("ping");
  src->Play();
  // A stopped game clock does not stretch a sound.
  w.GetTime().SetTimeScale(0);
  w.RunFrames(10);
  EXPECT_NEAR(src->PlayTime(), 10 / 60.0, 1e-4);
  w.RunFrames(10);
  EXPECT_FALSE(src->IsPlaying());
}

// Saved placements from another screen, fitted to the screens of now.
TEST(WindowPlacementTest, ASavedPlacementFitsTheDisplaysThereAreNow) {
  const std::vector<DisplayArea> one{{0, 0, 1280, 1024}};
  const std::vector<DisplayArea> two{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
  const struct {
    const char* name;
    WindowPlacement wanted;
    std::vector<DisplayArea> displays;
    WindowPlacement want;
  } cases[] = {
      {"fits", {100, 50, 540, 960, true}, one, {100, 50, 540, 960, true}},
      {"too big for the screen", {-300, -300, 8000, 8000, true}, one, {0, 0, 1280, 1024, true}},
      {"too big, no position", {0, 0, 8000, 8000, false}, one, {0, 0, 1280, 1024, false}},
      {"below the minimum", {10, 10, 20, 5, true}, one, {10, 10, kMinWindowWidth, kMinWindowHeight, true}},
      {"hanging off the right", {1200, 900, 540, 960, true}, one, {740, 64, 540, 960, true}},
      {"on the second display", {2000, 100, 800, 600, true}, two, {2000, 100, 800, 600, true}},
      {"the second display gone", {2000, 100, 800, 600, true}, one, {0, 0, 800, 600, false}},
      {"mostly on the second", {1000, 0, 1000, 500, true}, two, {1280, 0, 1000, 500, true}},
      {"a display smaller than the minimum", {0, 0, 540, 960, true}, {{0, 0, 200, 300}}, {0, 0, 200, 300, true}},
      {"numbers at the ends of int", {2147483647, -2147483647, 2147483647, 2147483647, true}, one,
       {0, 0, 1280, 1024, false}},
      {"no displays known", {5, 5, 100, 9000, true}, {}, {5, 5, kMinWindowWidth, 9000, true}},
  };
  for (const auto& c : cases) {
    WindowPlacement got = FitWindowToDisplays(c.wanted, c.displays);
    EXPECT_EQ(got.HasPosition, c.want.HasPosition) << c.name;
    if (got.HasPosition) {
      EXPECT_EQ(got.X, c.want.X) << c.name;
      EXPECT_EQ(got.Y, c.want.Y) << c.name;
    }
    EXPECT_EQ(got.Width, c.want.Width) << c.name;
    EXPECT_EQ(got.Height, c.want.Height) << c.name;
  }
}

// With the dummy video driver a window exists without a display, and SDL
// events pushed into its queue stand for a user's.
class SdlWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    SdlSettings s;
    s.Width = 400;
    s.Height = 400;
    s.Audio = false;
    std::string error;
    backend = SdlBackend::Create(s, &error);
    if (!backend) GTEST_SKIP() << error;
    backend->Attach(w);
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  World w;
  std::shared_ptr<SdlBackend> backend;
};

TEST_F(SdlWindowTest, EventsBecomeTheNextFramesInput) {
  EXPECT_EQ(w.ScreenWidth(), 400);
  EXPECT_EQ(w.ScreenHeight(), 400);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 10;  // from the top
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  Push(e);
  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "\xe4\xbd\xa0");
  Push(e);
  EXPECT_TRUE(backend->PumpEvents(w));
  w.Step();
  Input& in = w.GetInput();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_EQ(in.PointerPosition(), (Vector2{30, 390}));  // origin at the bottom-left
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(in.InputString(), "\xe4\xbd\xa0");
  // A touch is the pointer too; a second finger is not.
  e = {};
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 30;
  e.button.y = 10;
  Push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e.tfinger.fingerId = 2;
  e.tfinger.x = 0.9f;
  Push(e);
  backend->PumpEvents(w);
  w.Step();
  EXPECT_TRUE(in.PointerHeld());
  EXPECT_EQ(in.PointerPosition(), (Vector2{200, 300}));
}

// The dummy driver's window is no window anyone sees, and says so.
TEST_F(SdlWindowTest, ADummyWindowSaysItIsNotShown) {
  EXPECT_EQ(backend->VideoDriver(), "dummy");
  EXPECT_FALSE(backend->ShowsWindow());
  EXPECT_NE(backend->Name().find("video driver dummy"), std::string::npos) << backend->Name();
  EXPECT_NE(backend->RendererName(), "none");
  auto off = Offscreen(8, 8);
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->ShowsWindow());
  EXPECT_EQ(off->RendererName(), "software");
}

TEST_F(SdlWindowTest, ClosingTheWindowIsReported) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_FALSE(backend->PumpEvents(w));
  EXPECT_TRUE(backend->CloseRequested());
}

}  // namespace
}  // namespace Engine
