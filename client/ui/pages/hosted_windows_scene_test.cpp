// Every window the shipped scenes' dialog hosts make, opened on the
// "MainUI" scene in each shipped language as the player meets it (as the
// fixture opens them). Its body is seen, and every text it shows is seen,
// reads in the language of the run (never a text key, never another
// language's text) and is drawn at 16 pixels or more of the 720 x 1280
// screen.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/pages/hosted_windows_fixture_test.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using HostedTesting::HostedWindowsFixture;
using Vavovi::PopUpWindowComponent;

// The smallest text a player reads, in pixels of the 720 x 1280 screen.
constexpr float kSmallestReadText = 16.f;

// The languages' own names, which the settings window offers in their own
// words whatever the language of the run.
const std::set<std::string> kLanguageNames = {"English", "简体中文", "繁體中文"};

// Whether a text holds a CJK ideograph or CJK punctuation.
bool HoldsCjk(const std::string& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xE3 && c <= 0xE9) return true;  // the lead bytes of U+3000..U+9FFF
    if (c == 0xEF && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBC) return true;  // fullwidth forms
  }
  return false;
}

class HostedWindowsScene : public HostedWindowsFixture, public ::testing::WithParamInterface<const char*> {
protected:
  // What a player reads of an open window: its body and each text it shows.
  void ExpectRead(const Engine::SceneObject& window) {
    const auto* popUp = window.GetComponent<PopUpWindowComponent>();
    const auto* body = HostedTesting::WindowBody(window, popUp ? popUp->MaskBG.Get() : nullptr);
    ASSERT_NE(body, nullptr) << "the window draws a body";
    // A body is a picture or a plate of colour: it lies on the screen and
    // the window is what is drawn at its middle.
    const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *body);
    const Engine::Rect screen{0, 0, static_cast<float>(world_->ScreenWidth()),
                              static_cast<float>(world_->ScreenHeight())};
    const Engine::Rect on = Engine::Intersect(box, screen);
    EXPECT_GE(on.width * on.height, Engine::Testing::kSeenShare * box.width * box.height)
        << Engine::Testing::PathOf(*body) << " lies on the screen";
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, on.Center());
    bool within = false;
    for (const auto* o = top; o; o = o->Parent()) within = within || o == &window;
    EXPECT_TRUE(within) << Engine::Testing::PathOf(*body) << " is covered at its middle by "
                        << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
    std::set<std::string> keys;
    for (const auto& [key, text] : texts_) keys.insert(key);
    std::set<std::string> mine, english;
    for (const auto& [key, text] : texts_) mine.insert(text);
    for (const auto& [key, text] : english_)
      if (Text(key) != text) english.insert(text);
    const bool chinese = std::string(GetParam()) != "en_us";
    std::vector<Engine::Text*> labels;
    window.GetComponentsInChildren<Engine::Text>(labels);
    const float scale = 1280.f / static_cast<float>(world_->ScreenHeight());
    int read = 0;
    for (const auto* label : labels) {
      const std::string shown = label->DisplayedText();
      if (!label->IsActiveAndEnabled() || shown.empty() || !(label->DrawnColor().a > 0)) continue;
      if (shown.find_first_not_of(" \t\n") == std::string::npos) continue;
      ++read;
      const auto& object = label->GetSceneObject();
      SCOPED_TRACE(Engine::Testing::PathOf(object) + " \"" + shown + "\"");
      EXPECT_SEEN(*world_, &object);
      EXPECT_EQ(shown.find("ClientText."), std::string::npos) << "a text key, not its text";
      EXPECT_EQ(keys.count(shown), 0u) << "a text key, not its text";
      // A language's own name reads in that language in every run.
      if (chinese) {
        EXPECT_FALSE(english.count(shown) && !mine.count(shown) && !kLanguageNames.count(shown))
            << "an English text in a Chinese run";
      } else {
        EXPECT_FALSE(HoldsCjk(shown) && !mine.count(shown) && !kLanguageNames.count(shown))
            << "a Chinese text in an English run";
      }
      const Engine::SdlRenderer::DrawnText* drawn = nullptr;
      for (const auto& d : backend_->Drawing().DrawnTexts())
        if (d.Object == object.InstanceId()) drawn = &d;
      ASSERT_NE(drawn, nullptr) << "the text is drawn";
      EXPECT_GE(static_cast<float>(drawn->PixelSize) * scale, kSmallestReadText)
          << "drawn at " << drawn->PixelSize << " px";
    }
    read_ += read;
    EXPECT_GT(read, 0) << "the window says something";
  }

  int read_ = 0;
};

// Each hosted window opened alone over the scene, read, and closed.
TEST_P(HostedWindowsScene, EveryHostedWindowShowsItsBodyAndItsTextsReadableInTheRunsLanguage) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  int opened = 0;
  for (auto* window : HostedWindows()) {
    SCOPED_TRACE(Engine::Testing::PathOf(*window));
    ASSERT_TRUE(Open(*window)) << "a hosted window this suite cannot open: open it here, or name it with a reason";
    // Past every window's and banner's opening.
    Seconds(40, 0.05);
    ++opened;
    ExpectRead(*window);
    Keep("DUDOD_HOSTED_WINDOW_SCREENSHOT");
    Close(*window);
  }
  EXPECT_GE(opened, 40);
  EXPECT_GT(read_, 0) << "the windows show texts";
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, HostedWindowsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
