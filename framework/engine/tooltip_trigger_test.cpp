/*
 * Checks how a trigger picks its text and how its pointer and selection events drive the shared
 * tooltip panel. The text tests call GetText directly against records put into DataStorage, using
 * a local record type registered under the name the trigger looks up. The panel tests build a
 * canvas, a panel and a button, then send input through the world and read back the panel's
 * position and active state. The last test loads the same kind of setup from a scene description,
 * so field names and key loading are covered too.
 */
#include "framework/engine/tooltip_trigger.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/type.h"
#include "framework/data/data_storage.h"
#include "framework/types/object_type.h"
#include "framework/types/record.h"
#include "framework/types/record_io.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

// Stands in for the model's client text record: the same full name, the text
// first.
struct ClientTextStub final : RootObject {
  VESSA_DECLARE_TYPE()
  NullableString Text;
  NullableString Comment;
  static constexpr auto Fields() {
    // The name "Text" must stay as it is: GetText reads the record through the registry by that
    // property name, not through this struct.
    return Vessa::FieldList{Field("Text", &ClientTextStub::Text), Field("Comment", &ClientTextStub::Comment)};
  }
};

}  // namespace
}  // namespace Vessa::Extensions::Tessel

// Stands at global scope, so the namespaces are closed before it and reopened after. The quoted
// name must equal TooltipTrigger::ClientTextTypeName, or the lookup finds no type and each key
// ends in a placeholder.
VESSA_DEFINE_TYPE(Vessa::Extensions::Tessel::ClientTextStub, "Vavovi.Model.ClientTextInfo", nullptr)

namespace Vessa::Extensions::Tessel {
namespace {

using Engine::Vector2;

void RegisterClientTextStub() {
  // The static initialiser runs once per process, so further calls do not register the family
  // again.
  static const bool once = [] {
    RegisterRecordFamily("70011b0c-0000-4000-8000-000000000001", "Vavovi.Model.TooltipTests",
                         RecordType<ClientTextStub>("70011b0c-0000-4000-8000-000000000002"));
    return true;
  }();
  (void)once;
}

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class TooltipTextTest : public ::testing::Test {
protected:
  // DataStorage is reached statically and outlives the fixture, so records are cleared here to
  // keep them out of the next test.
  void TearDown() override { DataStorage::Clear(true); }
  Engine::World world;
  Testing::LogRecorder log;
  // Built from `world`, so it must be declared after it: members are initialised in declaration
  // order.
  TooltipTrigger* trigger = world.CreateUIObject("T")->AddComponent<TooltipTrigger>();
};

TEST_F(TooltipTextTest, TextOrPlaceholderWithItsWarning) {
  RegisterClientTextStub();
  auto record = std::make_shared<ClientTextStub>();
  record->Text = "Gold coins";
  DataStorage::AddDefaultObject<ClientTextStub>("gold_tip", "Text.1", record, DataConflictMode::Override);
  // Its Text stays null. The record is still found, so GetText returns an empty string without a
  // warning instead of the bracketed key.
  auto blank = std::make_shared<ClientTextStub>();
  DataStorage::AddDefaultObject<ClientTextStub>("blank_tip", "Text.2", blank, DataConflictMode::Override);
  struct Case {
    NullableString text, key;
    std::string expected, warning;
  };
  const Case cases[] = {
      {"Own text", "gold_tip", "Own text", ""},
      {"", "gold_tip", "Gold coins", ""},
      {std::nullopt, "blank_tip", "", ""},  // a record without text shows nothing
      {std::nullopt, std::nullopt, "[NoBindKey]", "BindKey not set."},
      {"", "", "[NoBindKey]", "BindKey not set."},
      {"", "missing_tip", "[missing_tip]", "ClientTextInfo not found : missing_tip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Drops the previous row's lines, so a warning found below belongs to this row, and a row
    // without one can demand an empty log.
    log.Clear();
    trigger->text = c.text;
    trigger->BindKey = c.key;
    EXPECT_EQ(trigger->GetText(), c.expected);
    if (c.warning.empty()) EXPECT_TRUE(log.Lines().empty());
    else EXPECT_TRUE(log.Has(EngineLogLevel::Warning, c.warning));
  }
}

TEST_F(TooltipTextTest, UnregisteredRecordTypeIsNotFound) {
  // Registrations last for the process; ctest runs each test alone.
  if (ObjectType::GetTypeInfo(TooltipTrigger::ClientTextTypeName)) GTEST_SKIP() << "record type registered";
  trigger->BindKey = "gold_tip";
  EXPECT_EQ(trigger->GetText(), "[gold_tip]");
  EXPECT_TRUE(log.Has(EngineLogLevel::Warning, "ClientTextInfo not found : gold_tip"));
}

// The panel and the canvas of TooltipPanelTest, and a trigger on a 100 x 40
// image centred at canvas (50, 100), screen (410, 740).
class TooltipTriggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* canvasObj = world.CreateUIObject("Canvas");
    canvasObj->AddComponent<Engine::Canvas>();
    panel = world.CreateUIObject("Tooltip", canvasObj);
    panel->GetRectTransform()->SetSizeDelta({200, 80});
    label = world.CreateUIObject("Label", panel)->AddComponent<Engine::Text>();
    // Keeps the label from taking pointer hits meant for the button.
    label->RaycastTarget = false;
    tip = panel->AddComponent<ToolTipComponent>();
    tip->TooltipText = label->GetRefAs<Engine::Text>();
    button = world.CreateUIObject("Button", canvasObj);
    button->GetRectTransform()->SetSizeDelta({100, 40});
    button->GetRectTransform()->SetAnchoredPosition({50, 100});
    button->AddComponent<Engine::Image>();
    trigger = button->AddComponent<TooltipTrigger>();
    trigger->text = "Hint";
    world.Step();
  }
  // `at` is in screen pixels. Press and release get a frame each: in the first, the panel's own
  // check hides it before the press reaches the trigger, and the second must leave a shown panel
  // open.
  void Press(Vector2 at) {
    world.GetInput().PressPointer(at);
    world.Step();
    world.GetInput().ReleasePointer(at);
    world.Step();
  }
  Vector2 PanelAt() const { return panel->GetRectTransform()->AnchoredPosition(); }

  Engine::World world;
  Testing::LogRecorder log;
  Engine::SceneObject *panel = nullptr, *button = nullptr;
  Engine::Text* label = nullptr;
  ToolTipComponent* tip = nullptr;
  TooltipTrigger* trigger = nullptr;
};

TEST_F(TooltipTriggerTest, PressShowsBelowTheTriggerAndAPressElsewhereHides) {
  trigger->XOffSet = 5;
  Press({410, 740});
  EXPECT_TRUE(tip->IsActive());
  EXPECT_EQ(label->GetText(), "Hint");
  // The button's bottom edge is at y 80; less half the panel's height (40), plus the 13 overlap,
  // gives 53. Across, 50 - 13 + 5 gives 42.
  ExpectNear(PanelAt(), {50 - 13 + 5, 80 - 40 + 13});
  // Pressing the trigger again: hidden by the frame's check, shown again by
  // the press.
  Press({410, 740});
  EXPECT_TRUE(tip->IsActive());
  // Canvas (-260, -540), well off the button, so the hide is not followed by a new show.
  Press({100, 100});
  EXPECT_FALSE(tip->IsActive());
}

TEST_F(TooltipTriggerTest, WithoutAnchoringThePanelHangsBelowThePointer) {
  trigger->AnchorTo = false;
  trigger->XOffSet = 5;
  Press({420, 745});  // canvas (60, 105), shifted right by 5
  EXPECT_TRUE(tip->IsActive());
  // A show at a point uses neither the 13-unit left shift nor the overlap; it only drops the panel
  // by 0.7 of its height, 56 units.
  ExpectNear(PanelAt(), {65, 105 - 56});
}

TEST_F(TooltipTriggerTest, SelectShowsAtTheTriggerAndDeselectHides) {
  // Selection events arrive within the call, so no step is needed before checking.
  world.GetInput().SetSelected(button);
  EXPECT_TRUE(tip->IsActive());
  // OnSelect passes the widget's world position, which on an overlay canvas is in screen pixels,
  // and does not add XOffSet.
  ExpectNear(PanelAt(), {50, 100 - 56});
  world.GetInput().SetSelected(nullptr);
  EXPECT_FALSE(tip->IsActive());
}

TEST_F(TooltipTriggerTest, ShowFromCodeAndTheArgumentOffsetIsIgnored) {
  trigger->XOffSet = 8;
  trigger->ShowToolTip();
  ExpectNear(PanelAt(), {50 - 13 + 8, 53});
  tip->HideTooltip();
  // Were 500 used, x would be 537, then pulled back to 260 by the canvas edge, not 45.
  trigger->StartHover(button->GetRectTransform(), 500);
  ExpectNear(PanelAt(), {50 - 13 + 8, 53});
  trigger->StopHover();
  EXPECT_FALSE(tip->IsActive());
}

TEST_F(TooltipTriggerTest, DisabledTriggerShowsNothingButStillHides) {
  trigger->TriggerEnabled = false;
  Press({410, 740});
  trigger->ShowToolTip();
  trigger->StartHover(Engine::Vector3{1, 2, 0});
  EXPECT_FALSE(tip->IsActive());
  trigger->TriggerEnabled = true;
  trigger->ShowToolTip();
  trigger->TriggerEnabled = false;
  // StopHover does not look at TriggerEnabled, so a trigger disabled while its tip is open can
  // still close it.
  trigger->StopHover();
  EXPECT_FALSE(tip->IsActive());
}

TEST_F(TooltipTriggerTest, ATriggerWithoutAPanelWarnsAndGoesOn) {
  // `tip` and `label` go with the panel and must not be used from here on. The registered handle
  // then reads as absent and the search finds no other panel.
  world.Destroy(panel);
  Press({410, 740});
  trigger->ShowToolTip();
  trigger->StopHover();
  EXPECT_TRUE(log.Has(EngineLogLevel::Warning, "no ToolTipComponent"));
}

TEST(TooltipSceneTest, ScenesNameBothComponents) {
  Engine::World world;
  Testing::LogRecorder log;
  // Must come before the load, which creates components from the type names in the description.
  RegisterFrameworkComponents(world.Components());
  ASSERT_TRUE(world.Scenes().AddDescription(R"({"format": 1, "name": "TooltipScene", "objects": [
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"name": "Tooltip", "rect": {"size": [200, 80]},
       "components": [{"type": "ToolTipComponent", "TooltipText": "Canvas/Tooltip/Label"}],
       "children": [{"name": "Label", "rect": {}, "components": [{"type": "Text", "raycastTarget": false}]}]},
      {"name": "Info", "rect": {"size": [100, 40], "position": [50, 100]},
       "components": [{"type": "Image"},
                      {"type": "TooltipTrigger", "BindKey": "info_tip", "AnchorTo": false, "XOffSet": 4}]}]}]})"));
  ASSERT_TRUE(world.LoadScene("TooltipScene"));
  world.Step();
  auto* tip = ToolTipComponent::Instance();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->IsActive());
  auto* trigger = world.Find("Canvas/Info")->GetComponent<TooltipTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_FALSE(trigger->AnchorTo);
  EXPECT_EQ(trigger->XOffSet, 4);
  world.GetInput().PressPointer({410, 740});
  world.Step();
  EXPECT_TRUE(tip->IsActive());
  // No record is stored under the key, so the bracketed placeholder shows that BindKey was loaded
  // from the scene and that the press reached the trigger.
  EXPECT_EQ(tip->TooltipText->GetText(), "[info_tip]");
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
