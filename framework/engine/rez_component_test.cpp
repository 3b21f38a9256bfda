/*
 * Runs binding components, the expression engine and the widget listeners inside a small world and
 * checks what ends up on the widgets. A binding test writes data or switches to the global tree,
 * gives a component its entries, identifier and classes, and lets one world step do the binding;
 * later writes must then show without another step. The tree is shared by the whole process, so
 * tests keep to paths and identifiers with a T number in them. The tests outside the fixture build
 * their own engine or world and call the operators directly.
 */
#include "framework/engine/rez_component.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/engine/engine_test_support.h"
#include "framework/engine/expression_engine.h"
#include "framework/engine/tessel_rez_extensions.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree_extensions.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

using Rez::RezTree;

// Fixture for the tests that need a started component. Each test gets a fresh world, while the
// tree and the singleton behind the components are shared and therefore reset around it.
class BindingTest : public ::testing::Test {
protected:
  void SetUp() override { TesselRezSingleton::ResetAfterWorldEnd(); }
  void TearDown() override {
    // The world goes first, so that the singleton is reset only when none of this test's
    // components exists any more.
    world_.reset();
    TesselRezSingleton::ResetAfterWorldEnd();
  }
  // A UI object with a text, an image and a button, and its binding component.
  RezComponent* Make(const std::string& name, std::vector<std::string> binds, std::string id = {}, std::string cls = {}) {
    // Each call replaces obj_, so a test with several widgets has to save the pointer before it
    // calls Make again.
    obj_ = world_->CreateUIObject(name);
    obj_->AddComponent<Engine::Text>();
    obj_->AddComponent<Engine::Image>();
    obj_->AddComponent<Engine::Button>();
    auto* c = obj_->AddComponent<RezComponent>();
    // The fields are filled in after the component was added, which works because they are read
    // when the world steps and not when the component is created.
    c->Binds = std::move(binds);
    c->Id = std::move(id);
    c->Class = std::move(cls);
    return c;
  }
  // The step is what makes the components bind. Everything a binding must find, such as a child
  // object, has to be in place before it.
  void Start() { world_->Step(); }
  // Needs an object that has a Text component, since the pointer is not checked.
  std::string Text(Engine::SceneObject* o) { return o->GetComponent<Engine::Text>()->GetText(); }

  // Declared before the world, so it exists from before the world is built until after it is
  // destroyed.
  Testing::LogRecorder log_;
  std::unique_ptr<Engine::World> world_ = std::make_unique<Engine::World>();
  // The object built last by Make. The world owns it, so the pointer is of no use after TearDown.
  Engine::SceneObject* obj_ = nullptr;
};

TEST_F(BindingTest, TextEntriesBindOwnAndChildTextsAndMalformedOnesBindNothing) {
  RezTree::Global()->SetData("T1.Player.Name", std::string("Ada"));
  // Two good entries and three malformed ones: ":T1.X" names no target, "text:" names no path, and
  // the last has no colon to split at. The part before the dot in "Label.text" is the name of a
  // child object.
  auto* c = Make("Panel", {"text:T1.Player.Name", "Label.text:T1.Player.Name", ":T1.X", "text:", "no colon"});
  // The child is created after the component but before the step, because the name is looked up at
  // binding time.
  auto* label = world_->CreateUIObject("Label", obj_);
  label->AddComponent<Engine::Text>();
  (void)c;
  Start();
  EXPECT_EQ(Text(obj_), "Ada");
  EXPECT_EQ(Text(label), "Ada");
  RezTree::Global()->SetData("T1.Player.Name", std::string("Bob"));
  EXPECT_EQ(Text(obj_), "Bob");
  EXPECT_EQ(Text(label), "Bob");
  // An empty box stands for null, which a text shows as the empty string and does not ignore.
  RezTree::Global()->SetBoxed("T1.Player.Name", Boxed());
  EXPECT_EQ(Text(obj_), "");
  // Malformed entries are skipped silently: neither an error nor a warning is logged for the three
  // above.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(BindingTest, BlanksAroundBothPartsAreTrimmed) {
  RezTree::Global()->SetData("T2.Name", std::string("Eve"));
  // Splitting at the colon leaves "  text " and " T2.Name  ". Untrimmed, neither would match the
  // target name or the path written above.
  Make("Own", {"  text : T2.Name  "});
  Start();
  EXPECT_EQ(Text(obj_), "Eve");
}

TEST_F(BindingTest, AMissingChildIsReported) {
  Make("Panel", {"Missing.text:T3.Name"});
  Start();
  // The message carries the whole left part of the entry, "Missing.text", and not just the child's
  // name.
  EXPECT_TRUE(log_.Has(EngineLogLevel::Error, "Child game object not found : Missing.text"));
}

TEST_F(BindingTest, ActiveExpressionListensToThePathItReads) {
  RezTree::Global()->SetData("T4.Flag", false);
  // The "@" after the colon marks an expression instead of a plain path. The second argument of
  // getBool is the value used when the path holds no boolean.
  Make("Flagged", {"active:@getBool(\"T4.Flag\", false)"});
  Start();
  EXPECT_FALSE(obj_->ActiveSelf());
  // The expression names its path only inside a function call, so this passes only if reading the
  // path during evaluation also subscribes to it.
  RezTree::Global()->SetData("T4.Flag", true);
  EXPECT_TRUE(obj_->ActiveSelf());
  // A string is not a boolean, so getBool falls back to false and the object goes from active to
  // inactive.
  RezTree::Global()->SetData("T4.Flag", std::string("yes"));
  EXPECT_FALSE(obj_->ActiveSelf());
}

TEST_F(BindingTest, ColourFromAnIntegerOrBlack) {
  // The bytes are read as red, green, blue, alpha from the highest down: 00, FF, 00, FF gives (0,
  // 1, 0, 1), an opaque green.
  RezTree::Global()->SetData("T5.Colour", static_cast<std::int32_t>(0x00FF00FF));
  Make("Swatch", {"color:T5.Colour"});
  Start();
  EXPECT_EQ(obj_->GetComponent<Engine::Text>()->GetColor(), Engine::Color(0, 1, 0, 1));
  // Anything that cannot be read as an integer colour gives black; a colour name is not looked up,
  // and the previous green does not stay.
  RezTree::Global()->SetData("T5.Colour", std::string("green"));
  EXPECT_EQ(obj_->GetComponent<Engine::Text>()->GetColor(), Engine::Color::Black());
}

TEST_F(BindingTest, TextExpressionsJoinTextAndNumbers) {
  // Stored as a double on purpose: joined to a text, 3.0 must read "3" without a decimal part.
  RezTree::Global()->SetData("T6.Level", 3.0);
  Make("Level", {"text:@'Lv ' + get('T6.Level')"});
  Start();
  EXPECT_EQ(Text(obj_), "Lv 3");
  RezTree::Global()->SetData("T6.Level", 4.0);
  EXPECT_EQ(Text(obj_), "Lv 4");
}

TEST_F(BindingTest, AnIdentifierWithoutClassGetsNoAutomaticBinding) {
  Make("Loose", {}, "T7Loose");
  Start();
  // The object can still be found by its identifier; what it lacks without a class is the binding
  // that follows the switches.
  EXPECT_EQ(RezComponent::GetObjectsById("T7Loose"), std::vector<Engine::SceneObject*>{obj_});
  RezComponent::SetActiveById("T7Loose", false);
  EXPECT_TRUE(obj_->ActiveSelf());
}

TEST_F(BindingTest, IdentifierSwitchesWinOverClassSwitches) {
  Make("Btn", {}, "T8Btn", "T8Class");
  Start();
  // Three steps of precedence: the class alone switches the object off, the identifier's own
  // switch then overrides it, and removing that switch lets the class decide again.
  RezComponent::SetActiveByClass("T8Class", false);
  EXPECT_FALSE(obj_->ActiveSelf());
  RezComponent::SetActiveById("T8Btn", true);
  EXPECT_TRUE(obj_->ActiveSelf());
  RezComponent::UnsetActiveById("T8Btn");
  EXPECT_FALSE(obj_->ActiveSelf());
}

TEST_F(BindingTest, OneOfTwoClassesKeepsTheObjectActive) {
  // The switches live in the process-wide tree: start from both on, whatever
  // an earlier run in this process left.
  RezComponent::SetActiveByClass("T9A", true);
  RezComponent::SetActiveByClass("T9B", true);
  // The class list is split at commas and each name is trimmed, so this gives exactly "T9A" and
  // "T9B".
  auto* c = Make("Two", {}, {}, " T9A , T9B ");
  Start();
  EXPECT_EQ(c->GetClasses(), (std::vector<std::string>{"T9A", "T9B"}));
  // With several classes the object is active while at least one of them is on: off and on gives
  // active, off and off gives inactive.
  RezComponent::SetActiveByClass("T9A", false);
  EXPECT_TRUE(obj_->ActiveSelf());
  RezComponent::SetActiveByClass("T9B", false);
  EXPECT_FALSE(obj_->ActiveSelf());
}

// Regression: a second parse used to prefix the identifier again
// ("Left_Left_Btn") and leave the old click handlers on the button.
TEST_F(BindingTest, TreePrefixIsAppliedOnceAndUpdateBindsLeavesOneClickHandler) {
  auto* treeObj = world_->CreateObject("Side");
  auto* tree = treeObj->AddComponent<RezTreeComponent>();
  // The tree's identifier becomes the prefix, joined by an underscore: "Left" and "Btn" give
  // "Left_Btn".
  tree->Id = "Left";
  auto* c = Make("Btn", {}, "Btn", "T10Class");
  c->Tree = tree->GetRefAs<RezTreeComponent>();
  Start();
  EXPECT_EQ(c->Id, "Left_Btn");
  // Parses a second time, now starting from the identifier that already carries its prefix.
  c->UpdateBinds();
  EXPECT_EQ(c->Id, "Left_Btn");
  std::vector<std::string> clicks;
  // Kept in a variable because the same callback has to be passed again to remove it.
  Callback<void(const std::string&)> handler([&](const std::string& id) { clicks.push_back(id); });
  RezComponent::AddButtonClick(handler);
  int treeClicks = 0;
  // The click is also fired as an action on the component's own tree, under a path built from the
  // prefixed identifier.
  auto l = tree->Tree()->AddActionListener<Boxed>("TesselRez.Id.Left_Btn.Click",
                                                  Callback<void(const Boxed&)>([&](const Boxed&) { ++treeClicks; }));
  obj_->GetComponent<Engine::Button>()->Press();
  RezComponent::RemoveButtonClick(handler);
  // One press must give one entry. A handler left over from the first parse would add a second.
  EXPECT_EQ(clicks, std::vector<std::string>{"Left_Btn"});
  EXPECT_EQ(treeClicks, 1);
  EXPECT_EQ(RezComponent::GetObjectsById("Left_Btn").size(), 1u);
}

TEST_F(BindingTest, ANewIdentifierLeavesNothingUnderTheOldOne) {
  auto* c = Make("Npc", {}, "T14Old", "T14Class");
  Start();
  ASSERT_EQ(RezComponent::GetObjectsById("T14Old"), std::vector<Engine::SceneObject*>{obj_});
  // Changing the field does nothing by itself; the registration moves from the old identifier to
  // the new one in UpdateBinds.
  c->Id = "T14New";
  c->UpdateBinds();
  EXPECT_TRUE(RezComponent::GetObjectsById("T14Old").empty());
  EXPECT_EQ(RezComponent::GetObjectsById("T14New"), std::vector<Engine::SceneObject*>{obj_});
  c->Class = "T14Other";  // classes found before stay; a new one joins them
  // Clearing has to withdraw the object from every lookup: by identifier, by class and in the list
  // of all buttons.
  c->ClearBinds();
  EXPECT_TRUE(RezComponent::GetObjectsById("T14New").empty());
  EXPECT_TRUE(RezComponent::GetObjectsByClass("T14Class").empty());
  const auto buttons = RezComponent::GetAllButtons();
  EXPECT_EQ(std::count(buttons.begin(), buttons.end(), obj_->GetComponent<Engine::Button>()), 0);
}

TEST_F(BindingTest, ABindingComponentIsNotRegisteredInTheMapper) {
  // Registered by type, a second bound widget would take the first one's
  // place as "the" service of its type.
  Make("Quiet", {}, "T15Quiet", "T15Class");
  // Saved because the next Make call replaces obj_, and the clone below is made from this first
  // object.
  Engine::SceneObject* firstObj = obj_;
  auto* second = Make("Loud", {}, "T15Loud", "T15Class");
  // Cloning creates a component by another route than AddComponent, and that route must not
  // register it either.
  auto* clone = world_->Instantiate(firstObj);
  Start();
  // Looks at both ways a component could be registered: as the first instance for its own type, or
  // as the preset object of an entry kept under some other type.
  auto standsForABinding = [&] {
    for (const auto& c : Rez::RezMapper::Global()->ObjectTypes()) {
      if (c->RequestType() == &TypeOf<RezComponent>() && c->First()) return true;
      for (const auto& info : c->Infos())
        if (Rez::RezBehaviourObject::Unwrap<RezComponent>(info->PresetObject())) return true;
    }
    return false;
  };
  EXPECT_FALSE(standsForABinding());
  ASSERT_NE(clone->GetComponent<RezComponent>(), nullptr);
  // Asked by type, the mapper finds no registration: at most the scene's
  // first one through the outside resolver, never the latest one made.
  EXPECT_NE(Rez::RezBehaviour::Get<RezComponent>().get(), second);
}

// Regression: the automatic bindings applied nothing until a switch
// changed, so an object bound while its class was switched off showed.
TEST_F(BindingTest, AutomaticBindingsShowTheSwitchesAsTheyAreAtBindTime) {
  // The switches are set before any object exists, so no change notification can reach the
  // components; they have to read the current state when they bind.
  RezComponent::SetActiveByClass("T16Hidden", false);
  RezComponent::SetEnableByClass("T16Hidden", false);
  auto* hidden = Make("Hidden", {}, "T16HiddenBtn", "T16Hidden");
  Engine::SceneObject* hiddenObj = obj_;
  (void)hidden;
  // The identifier's switch wins over the class's, at bind time too.
  RezComponent::SetActiveById("T16Forced", true);
  Make("Forced", {}, "T16Forced", "T16Hidden");
  Engine::SceneObject* forcedObj = obj_;
  // Only the enabled switch is off here, and the class has no switch at all, so the object must
  // stay visible while its button is blocked.
  RezComponent::SetEnableById("T16Off", false);
  Make("Off", {}, "T16Off", "T16Shown");
  Engine::SceneObject* offObj = obj_;
  Start();
  EXPECT_FALSE(hiddenObj->ActiveSelf());
  EXPECT_TRUE(forcedObj->ActiveSelf());
  EXPECT_TRUE(offObj->ActiveSelf());
  EXPECT_FALSE(offObj->GetComponent<Engine::Button>()->Interactable());
  EXPECT_FALSE(forcedObj->GetComponent<Engine::Button>()->Interactable());  // its class is off
  // And they go on following the switches.
  RezComponent::SetActiveByClass("T16Hidden", true);
  EXPECT_TRUE(hiddenObj->ActiveSelf());
  // With the identifier's switch gone and none set for its class, the button falls back to being
  // usable.
  RezComponent::UnsetEnableById("T16Off");
  EXPECT_TRUE(offObj->GetComponent<Engine::Button>()->Interactable());
  // The remaining lines put the shared switches back, as the tree keeps them after this test.
  RezComponent::UnsetActiveById("T16Forced");
  RezComponent::SetEnableByClass("T16Hidden", true);
}

TEST_F(BindingTest, AButtonFiresItsIdentifierThenItsClassClick) {
  Make("Ok", {}, "T11Ok", "NormalButton");
  Start();
  std::vector<std::string> fired;
  // Both listeners append to one list, so the check covers the order of the two actions as well as
  // their number.
  auto a = RezTree::Global()->AddActionListener<Boxed>("TesselRez.Id.T11Ok.Click",
                                                       Callback<void(const Boxed&)>([&](const Boxed&) { fired.push_back("id"); }));
  auto b = RezTree::Global()->AddActionListener<Boxed>(
      "TesselRez.Class.NormalButton.Click", Callback<void(const Boxed&)>([&](const Boxed&) { fired.push_back("class"); }));
  obj_->GetComponent<Engine::Button>()->Press();
  EXPECT_EQ(fired, (std::vector<std::string>{"id", "class"}));
  // The listeners write into a local list, so they are released before it goes.
  a->Dispose();
  b->Dispose();
}

TEST_F(BindingTest, AnActiveEntryOnAChildSwitchesOffTheOwnAutomaticBinding) {
  // The entry targets the child, yet it also turns off the automatic active binding of the parent
  // that carries it. The class switch below therefore leaves the parent active.
  auto* c = Make("Parent", {"Child.active:T12.Show"}, "T12Parent", "T12Class");
  world_->CreateUIObject("Child", obj_);
  (void)c;
  Start();
  RezComponent::SetActiveByClass("T12Class", false);
  EXPECT_TRUE(obj_->ActiveSelf());
}

TEST(ExpressionEngine, BothFormsCallHostFunctionsAndReportErrors) {
  ExpressionEngine e;
  // A host function that answers the number 2 for "N" and the text "x" for anything else, so the
  // results below can be worked out by hand.
  e.SetFunction("get", [](std::span<const Boxed> a) {
    return a[0] == Boxed(std::string("N")) ? Boxed(2.0) : Boxed(std::string("x"));
  });
  // 2 * 3 + 1 gives 7. This form is written with double quotes, the value form below with single
  // ones.
  EXPECT_EQ(e.Interpret("get(\"N\") * 3 + 1", ExpressionKind::Number), Boxed(7.0));
  EXPECT_EQ(e.Interpret("get('N') > 1 ? 'big' : 'small'", ExpressionKind::Value), Boxed(std::string("big")));
  // Compile returns a callable that is run here at once: 'a' joined to "x" gives "ax".
  EXPECT_EQ(e.Compile("'a' + get('S')", ExpressionKind::Value)(), Boxed(std::string("ax")));
  EXPECT_THROW(e.Interpret("1 +", ExpressionKind::Number), ExpressionException);
  EXPECT_THROW(e.Interpret("1 +", ExpressionKind::Value), ExpressionException);
  EXPECT_THROW(e.Interpret("nope(1)", ExpressionKind::Value), ExpressionException);
  // A thousand open brackets must end in the same exception as any other bad input and not exhaust
  // the stack.
  EXPECT_THROW(e.Interpret(std::string(1000, '('), ExpressionKind::Value), ExpressionException);
  // After removal the name is as unknown as "nope" above, and calling it throws.
  e.RemoveFunction("get");
  EXPECT_THROW(e.Interpret("get('N')", ExpressionKind::Value), ExpressionException);
}

TEST(WidgetListeners, ClicksReachSubscribersInOrderUntilDisposed) {
  Engine::World world;
  auto* obj = world.CreateUIObject("Go");
  auto* button = obj->AddComponent<Engine::Button>();
  auto listener = TesselRezExtensions::AsRezListener(button);
  std::vector<std::string> seen;
  listener->Subscribe(Callback<void(const Boxed&)>([&](const Boxed& v) { seen.push_back("1:" + v.Get<std::string>()); }));
  listener->Subscribe(Callback<void(const Boxed&)>([&](const Boxed& v) { seen.push_back("2:" + v.Get<std::string>()); }));
  // Push makes no delivery of its own to the subscribers: after it and one press, each has been
  // called once, with the object's name as the value.
  listener->Push();
  button->Press();
  EXPECT_EQ(seen, (std::vector<std::string>{"1:Go", "2:Go"}));
  listener->Dispose();
  button->Press();
  EXPECT_EQ(seen.size(), 2u);
  auto* plain = world.CreateUIObject("Plain");
  // An object without a button gives a usable listener with nobody subscribed, not a null pointer.
  EXPECT_FALSE(TesselRezExtensions::ButtonClickAsRezListener(plain)->HasSubscribers());
  EXPECT_EQ(TesselRezExtensions::FindChild(plain, "Nowhere"), nullptr);
  // The cast picks the overload, since a bare nullptr would fit several widget types.
  EXPECT_THROW(TesselRezExtensions::AsRezListener(static_cast<Engine::Button*>(nullptr)), ArgumentNullException);
}

TEST(WidgetListeners, ApplyEnabledWithoutAWidgetGivesTheSourceBack) {
  Engine::World world;
  auto* obj = world.CreateUIObject("Bare");
  auto source = Rez::RezTreeExtensions::AsRezListener<Boxed>(RezTree::Global(), "T13.Enabled");
  auto result = TesselRezExtensions::ApplyEnabled<Boxed>(source, obj, [](const Boxed&) { return false; });
  // Without a widget to act on there is nothing to wrap, so the very same listener comes back and
  // a chain of operators can go on.
  EXPECT_EQ(result, source);
  auto* text = obj->AddComponent<Engine::Text>();
  // A visible starting text shows that the null result is really written and not skipped.
  text->SetText("before");
  auto applied = TesselRezExtensions::ApplyText<Boxed>(source, obj, [](const Boxed&) { return NullableString(); });
  RezTree::Global()->SetData("T13.Enabled", true);
  EXPECT_EQ(text->GetText(), "") << "a null text is applied as the empty one";
  applied->Dispose();
}

TEST(WidgetListeners, TogglesAndDropdownsDeliverTheirNewValues) {
  Engine::World world;
  auto* toggle = world.CreateUIObject("Check")->AddComponent<Engine::Toggle>();
  auto* dropdown = world.CreateUIObject("Pick")->AddComponent<Engine::Dropdown>();
  // Three options make 0 to 2 the valid range.
  dropdown->Options = {{"a", nullptr}, {"b", nullptr}, {"c", nullptr}};
  auto toggled = TesselRezExtensions::AsRezListener(toggle);
  auto picked = TesselRezExtensions::AsRezListener(dropdown);
  std::vector<std::string> seen;
  toggled->Subscribe(Callback<void(const bool&)>([&](const bool& on) { seen.push_back(on ? "on" : "off"); }));
  picked->Subscribe(Callback<void(const std::int32_t&)>([&](const std::int32_t& i) { seen.push_back(std::to_string(i)); }));
  // Puts the toggle into a known state silently, so that the next call is a real change and gives
  // the first "on".
  toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  dropdown->SetValue(2);
  dropdown->SetValue(9);  // clamped to the last option: no change, nothing delivered
  // Back to the first option without a delivery, so that selecting 1 further down is a change
  // again.
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"on", "off", "2"}));
  toggled->Dispose();
  picked->Dispose();
  // Flips whatever the state is, so the toggle certainly changes and a listener still attached
  // would show up in the count.
  toggle->SetIsOn(!toggle->IsOn());
  dropdown->SetValue(1);
  EXPECT_EQ(seen.size(), 3u) << "nothing after the listeners are disposed";
  EXPECT_THROW(TesselRezExtensions::AsRezListener(static_cast<Engine::Toggle*>(nullptr)), ArgumentNullException);
  EXPECT_THROW(TesselRezExtensions::AsRezListener(static_cast<Engine::Dropdown*>(nullptr)), ArgumentNullException);
}

TEST(WidgetListeners, DisabledWidgetsAreTintedHalfGreyOnlyWithASprite) {
  Engine::World world;
  auto* obj = world.CreateUIObject("Buy");
  auto* image = obj->AddComponent<Engine::Image>();
  auto* button = obj->AddComponent<Engine::Button>();
  // Names the graphic that takes the tint when the button is disabled.
  button->TargetGraphic = image->GetRefAs<Engine::Graphic>();
  const Engine::Color grey(0.5f, 0.5f, 0.5f, 1);
  // Different from both tints, so an untouched image can be told from a tinted one.
  const Engine::Color marked(0.2f, 0.4f, 0.6f, 0.8f);
  image->SetColor(marked);
  // No sprite yet: only the flag changes.
  Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(button, false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(image->GetColor(), marked);
  image->SetSprite(Engine::MakeSprite("coin"));
  Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(button, false);
  EXPECT_EQ(image->GetColor(), grey);
  // Enabling sets plain white; the colour the image had before it was disabled is not restored.
  Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(button, true);
  EXPECT_TRUE(button->Interactable());
  EXPECT_EQ(image->GetColor(), Engine::Color::White());
  // The apply operator tints the same way.
  auto source = Rez::RezTreeExtensions::AsRezListener<Boxed>(RezTree::Global(), "T16.Enabled");
  // Only a boxed true counts as enabled, so the false written next disables the button.
  auto applied = TesselRezExtensions::ApplyEnabled<Boxed>(source, obj, [](const Boxed& v) { return v == Boxed(true); });
  RezTree::Global()->SetData("T16.Enabled", false);
  EXPECT_FALSE(button->Interactable());
  EXPECT_EQ(image->GetColor(), grey);
  applied->Dispose();
  Vavovi::Helpers::ButtonHelper::SetEnabledWithEffect(nullptr, true);  // nothing to do, nothing to fail
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
