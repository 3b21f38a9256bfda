/*
 * Builds small widget trees in a world and checks what IsSeen answers for them and, where the
 * cause matters, the words of its message. The fixture gives each test a fresh world with one
 * canvas, and its helpers place a widget and give it a picture or a caption. The tests vary what a
 * widget draws, where it lies and what lies over it.
 */
#include "testing/seen/seen.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine::Testing {
namespace {

// An overlay canvas (pixels) on a 720 x 1280 screen, with widgets placed by
// their centre and size from the screen's bottom-left corner.
class SeenTest : public ::testing::Test {
public:
  SeenTest() {
    root_ = world_.CreateUIObject("Canvas");
    root_->AddComponent<Canvas>();
    world_.Step();
  }

  // Without a parent the anchors sit in the canvas's bottom-left corner, so `centre` is a screen
  // pixel. With one they sit in the parent's middle and `centre` is an offset from it: {0, 0} in a
  // button at (200, 200) lies at (200, 200).
  SceneObject* Widget(const char* name, Vector2 centre, Vector2 size, SceneObject* parent = nullptr) {
    SceneObject* o = world_.CreateUIObject(name, parent ? parent : root_);
    RectTransform* r = o->GetRectTransform();
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetSizeDelta(size);
    if (parent) {
      r->SetAnchorMin({0.5f, 0.5f});
      r->SetAnchorMax({0.5f, 0.5f});
    }
    r->SetAnchoredPosition(centre);
    return o;
  }
  Image* Picture(SceneObject* o) {
    auto* image = o->AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>();
    sprite->Name = "Icon";
    sprite->Size = {32, 32};
    image->SetSprite(sprite);
    return image;
  }
  Text* Caption(SceneObject* o, const char* text) {
    auto* label = o->AddComponent<Text>();
    label->SetText(text);
    return label;
  }

  World world_;
  SceneObject* root_ = nullptr;
};

TEST_F(SeenTest, AWidgetOnTheScreenWithASpriteOrATextIsSeen) {
  SceneObject* icon = Widget("Icon", {100, 100}, {64, 64});
  Picture(icon);
  SceneObject* label = Widget("Label", {300, 100}, {200, 40});
  Caption(label, "Play");
  EXPECT_SEEN(world_, icon);
  EXPECT_SEEN(world_, label);
}

TEST_F(SeenTest, WhatThePlayerCannotSeeFailsWithItsReason) {
  struct Case {
    const char* name;
    void (*make)(SeenTest&, SceneObject*);
    const char* reason;
  };
  // The lambdas capture nothing, because only such lambdas convert to the plain function pointer
  // in `make`; the fixture comes in as an argument.
  const Case cases[] = {
      {"inactive", [](SeenTest& t, SceneObject* o) { t.Picture(o), o->SetActive(false); }, "not active"},
      {"no sprite", [](SeenTest&, SceneObject* o) { o->AddComponent<Image>(); }, "no sprite and no text"},
      {"empty text", [](SeenTest& t, SceneObject* o) { t.Caption(o, ""); }, "no sprite and no text"},
      {"transparent", [](SeenTest& t, SceneObject* o) { t.Picture(o)->SetColor({1, 1, 1, 0}); },
       "no sprite and no text"},
      {"half off the right edge",
       [](SeenTest& t, SceneObject* o) {
         t.Picture(o);
         // The 64 wide widget now spans x from 688 to 752 on a screen 720 wide, so half of it
         // shows, less than kSeenShare asks.
         o->GetRectTransform()->SetAnchoredPosition({720, 100});
       },
       "% on the screen"},
      {"under a later sibling",
       [](SeenTest& t, SceneObject* o) {
         t.Picture(o);
         // Made later under the same canvas, the cover is drawn over the widget. Its image has no
         // sprite: too little to be seen itself, yet enough to hide what is below.
         t.Widget("Cover", {100, 100}, {200, 200})->AddComponent<Image>();
       },
       "covered at its centre (100, 100) by Canvas/Cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = Widget(c.name, {100, 100}, {64, 64});
    c.make(*this, o);
    world_.Step();
    ::testing::AssertionResult seen = IsSeen(world_, o);
    EXPECT_FALSE(seen);
    EXPECT_NE(std::string(seen.message()).find(c.reason), std::string::npos) << seen.message();
    // The cases share one canvas, so each clears away its widgets before the next begins.
    world_.Destroy(o);
    if (SceneObject* cover = root_->Find("Cover")) world_.Destroy(cover);
    world_.Step();
  }
}

TEST_F(SeenTest, ItsOwnChildrenAndOtherTextsDoNotCoverIt) {
  SceneObject* button = Widget("Button", {200, 200}, {160, 60});
  Picture(button);
  Caption(Widget("Caption", {0, 0}, {160, 60}, button), "Claim");
  // A wide label of a neighbour reaches over the button: its glyphs are
  // elsewhere, so it hides nothing.
  Caption(Widget("Neighbour", {200, 200}, {700, 60}), "Gold");
  EXPECT_SEEN(world_, button);
  EXPECT_SEEN(world_, button->Find("Caption"));
}

TEST_F(SeenTest, AnOverlayCanvasAboveCoversWhatIsUnderIt) {
  SceneObject* icon = Widget("Icon", {100, 100}, {64, 64});
  Picture(icon);
  SceneObject* dialogs = world_.CreateUIObject("Dialogs");
  dialogs->AddComponent<Canvas>()->SortingOrder = 1;
  SceneObject* mask = world_.CreateUIObject("Mask", dialogs);
  mask->GetRectTransform()->SetAnchorMin({0, 0});
  mask->GetRectTransform()->SetAnchorMax({1, 1});
  // Half transparent and without a sprite, the mask must still count as a cover.
  mask->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
  world_.Step();
  ::testing::AssertionResult seen = IsSeen(world_, icon);
  EXPECT_FALSE(seen);
  EXPECT_NE(std::string(seen.message()).find("Dialogs/Mask"), std::string::npos) << seen.message();
}

}  // namespace
}  // namespace Engine::Testing
