/*
 * Drives a World through scene descriptions written as JSON and checks which objects they build,
 * which warnings they raise, and how objects are cloned, replaced and found. SceneFixture owns the
 * world and a trace; a description enters the scene library, LoadScene builds it, and Step runs a
 * frame over the result. Two component types make the engine's behaviour visible: Probe writes its
 * lifecycle hooks into the shared trace, and Needs reads required and optional settings so that a
 * load has something to report. Two of the table-driven suites paste a fragment of settings into a
 * fixed scene and compare the warnings as a complete, ordered list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/audio_source.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/log.h"
#include "platform/engine/selectable.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

using Trace = std::vector<std::string>;

// Logs its hooks under its object's name; registered as "Probe" for scenes.
class Probe : public ComponentBase<Probe> {
public:
  std::string_view TypeName() const override { return "Probe"; }
  // Shared by every Probe, because a scene creates the components itself and a test has no chance
  // to hand one a trace. While it is null the hooks record nothing.
  static Trace* Log;
  Ref<SceneObject> Other;  // a reference a description can set

  // A path that resolves to no object leaves Other empty, so a test can tell an unresolved
  // reference from a resolved one.
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override {
    if (auto* o = ctx.ResolveObject(props["other"])) Other = o->GetRef();
  }

protected:
  // Entries read "object.Hook", such as "a1.Create", so one vector shows both the order of the
  // hooks and the objects they ran on.
  void Note(const char* hook) {
    if (Log) Log->push_back(GetSceneObject().Name() + "." + hook);
  }
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnDisable() override { Note("Disable"); }
  void OnDestroy() override { Note("Destroy"); }
  // Runs on the copy after cloning. A handle to an object inside the cloned tree becomes a handle
  // to that object's counterpart; without this line the copy's Other would still point at the
  // original.
  void RemapReferences(const CloneMap& map) override { Other = map.Remap(Other); }
};
Trace* Probe::Log = nullptr;

// Reads what a scene must give it ("target", "icon") and what it may leave
// out ("extra", "badge"); registered as "Needs".
class Needs : public ComponentBase<Needs> {
public:
  std::string_view TypeName() const override { return "Needs"; }
  Ref<SceneObject> Target, Extra;
  Image* Picture = nullptr;
  SpritePtr Icon, Badge;
  float Speed = 1;

  // How a key is read decides what the load reports. "target" and "icon" go through resolving
  // calls without being declared optional, so leaving them out is a warning; "speed" is a plain
  // value read with a fallback, so leaving it out is not.
  void LoadProperties(const SceneValue& props, SceneLoadContext& ctx) override {
    ctx.Optional({"extra", "badge"});
    if (auto* o = ctx.ResolveObject(props["target"])) Target = o->GetRef();
    if (auto* o = ctx.ResolveObject(props["extra"])) Extra = o->GetRef();
    Icon = ctx.ResolveSprite(props["icon"]);
    // The presence test keeps an absent badge from being resolved at all, so Badge stays empty.
    if (props.Has("badge")) Badge = ctx.ResolveSprite(props["badge"]);
    // Picture is overwritten for each item, so it ends as whatever the last path of the list
    // resolved to.
    for (const auto& item : props["pictures"].Items()) Picture = ctx.ResolveComponent<Image>(item);
    // The current value is its own fallback: a scene without "speed" keeps 1.
    Speed = props["speed"].AsFloat(Speed);
  }
};

// Takes the scenes folder from the source directory compiled into the test, so the demo scenes are
// found whatever directory the test is started from. The fixed seed makes random choices repeat
// from run to run.
WorldSettings DataSettings() {
  WorldSettings s;
  s.ScenesFolder = std::string(DUDOD_SOURCE_DIR) + "/data/scenes";
  s.RandomSeed = 1;
  return s;
}

class SceneFixture : public ::testing::Test {
protected:
  // Both types must be registered before a test loads a description that names them, since "type"
  // is looked up by the registered name.
  SceneFixture() : w(DataSettings()) {
    Probe::Log = &log;
    w.Components().Register<Probe>("Probe");
    w.Components().Register<Needs>("Needs");
  }
  // This body runs before the members are destroyed, so hooks that fire while the world is torn
  // down find a null Log and write nothing.
  ~SceneFixture() override { Probe::Log = nullptr; }
  // A fatal assertion leaves just the function it stands in. After a refused description the test
  // has failed but still goes on behind the call to Add.
  void Add(const char* json) {
    std::string err;
    ASSERT_TRUE(w.Scenes().AddDescription(json, &err)) << err;
  }
  Trace log;
  World w;
};

TEST_F(SceneFixture, BuildsTheDemoSceneFromItsDescription) {
  ASSERT_TRUE(w.LoadScene("EngineDemo"));
  EXPECT_EQ(w.ActiveSceneName(), "EngineDemo");
  EXPECT_TRUE(w.LastSceneWarnings().empty());
  SceneObject* button = w.Find("Canvas/Panel/PlayButton");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(w.FindByBindingId("play"), button);
  auto* b = button->GetComponent<Button>();
  ASSERT_NE(b, nullptr);
  // The button's target image is the Image on the same object, compared by address and not by its
  // contents.
  EXPECT_EQ(b->GetTargetImage(), button->GetComponent<Image>());
  EXPECT_EQ(button->GetComponent<Image>()->GetSprite()->Name, "button_green");
  auto* label = button->Find("Label")->GetComponent<Text>();
  EXPECT_EQ(label->DisplayedText(), "Play");
  EXPECT_EQ(label->Runs().at(0).Tint, (Color{1, 0.8f, 0, 1}));
  Camera* cam = w.MainCamera();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->OrthographicSize, 6.4f);
  auto* easy = w.Find("Easy")->GetComponent<Toggle>();
  auto* hard = w.Find("Hard")->GetComponent<Toggle>();
  EXPECT_TRUE(easy->IsOn());
  // The two toggles exclude each other: Easy starts on, and switching Hard on must switch Easy off
  // without a call on Easy itself.
  hard->SetIsOn(true);
  EXPECT_FALSE(easy->IsOn());
  auto* piece = w.Find("Board/Piece")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(piece->SortingOrder, 5);
  EXPECT_EQ(piece->MaterialRef->Name(), "Glow");
  EXPECT_NEAR(piece->GetTransform().Position().x, 1.5f, 1e-6);
  EXPECT_NEAR(piece->GetTransform().Position().y, -0.5f, 1e-6);
  // The music object asked to be kept.
  SceneObject* music = w.Find("Music");
  ASSERT_NE(music, nullptr);
  // Compares addresses: the object has to live in the world's own kept scene, not in some scene
  // that resembles it.
  EXPECT_EQ(music->GetScene(), &w.KeptScene());
  EXPECT_TRUE(music->GetComponent<AudioSource>()->Loop);
}

// Keeper stands between a1 and a2 on purpose. Its hooks show up in order when A loads, and the
// absence of a Disable or Destroy from it when B loads proves that it was passed over and not
// rebuilt.
TEST_F(SceneFixture, SceneLoadKeepsKeptObjectsAndOrdersTheHooks) {
  Add(R"({"name":"A","objects":[
      {"name":"a1","components":[{"type":"Probe"}]},
      {"name":"keeper","keep":true,"components":[{"type":"Probe"}]},
      {"name":"a2","components":[{"type":"Probe"}],"children":[{"name":"a2child","components":[{"type":"Probe"}]}]}]})");
  Add(R"({"name":"B","objects":[{"name":"b1","components":[{"type":"Probe"}]}]})");
  ASSERT_TRUE(w.LoadScene("A"));
  w.Step();
  // Create and Enable run as a pair for each object, parents before children, in the order of the
  // description. The Starts follow only after the last Enable, so a Start may count on every
  // object of the scene being enabled.
  EXPECT_EQ(log, (Trace{"a1.Create", "a1.Enable", "keeper.Create", "keeper.Enable", "a2.Create", "a2.Enable",
                        "a2child.Create", "a2child.Enable", "a1.Start", "keeper.Start", "a2.Start", "a2child.Start"}));
  // Emptied so that the second comparison holds just what replacing A with B causes.
  log.clear();
  ASSERT_TRUE(w.LoadScene("B"));
  w.Step();
  // Root by root; within a tree everything is disabled before anything is
  // destroyed.
  EXPECT_EQ(log, (Trace{"a1.Disable", "a1.Destroy", "a2.Disable", "a2child.Disable", "a2.Destroy",
                        "a2child.Destroy", "b1.Create", "b1.Enable", "b1.Start"}));
  EXPECT_NE(w.Find("keeper"), nullptr);
  EXPECT_EQ(w.Find("a1"), nullptr);
}

// The delayed call asks for B from inside a running frame. Swapping at once would destroy objects
// that the frame is still using, so the first Step must end with A active and the second must show
// B.
TEST_F(SceneFixture, LoadDuringAFrameHappensAtTheStartOfTheNext) {
  Add(R"({"name":"A","objects":[{"name":"a","components":[{"type":"Probe"}]}]})");
  Add(R"({"name":"B","objects":[{"name":"b","components":[{"type":"Probe"}]}]})");
  w.LoadScene("A");
  auto tw = w.Tweens().DelayedCall(0.01f, [&] { w.LoadScene("B"); });
  w.Step();
  EXPECT_EQ(w.ActiveSceneName(), "A");
  w.Step();
  EXPECT_EQ(w.ActiveSceneName(), "B");
}

// An asynchronous load takes two frames: after the first Step it stands at 0.9 with the old state
// still in place, and the second Step swaps the scene in and completes it.
TEST_F(SceneFixture, AsynchronousLoadCompletesOnTheSecondFrame) {
  Add(R"({"name":"B","objects":[{"name":"b"}]})");
  auto op = w.LoadSceneAsync("B");
  int completions = 0;
  op->Completed.Add([&](SceneLoadOperation& o) {
    // Counted, not flagged, so that a second notification for the same load would fail the test as
    // well.
    ++completions;
    EXPECT_TRUE(o.IsDone());
  });
  EXPECT_FALSE(op->IsDone());
  w.Step();
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(w.ActiveSceneName(), "");
  w.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Succeeded());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(w.ActiveSceneName(), "B");
  // A load that cannot succeed passes through the same two frames. It ends as done without
  // success, and B stays the active scene, so waiting on IsDone alone does not tell whether the
  // scene changed.
  auto missing = w.LoadSceneAsync("Nowhere");
  w.Step();
  w.Step();
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_EQ(w.ActiveSceneName(), "B");
}

// "first" comes before the object its path names. If paths were resolved while objects are still
// being created, "second/deep" would not exist yet and Other would stay empty.
TEST_F(SceneFixture, ReferencesInADescriptionResolveAfterEveryObjectExists) {
  Add(R"({"name":"R","objects":[
      {"name":"first","components":[{"type":"Probe","other":"second/deep"}]},
      {"name":"second","children":[{"name":"deep"}]}]})");
  w.LoadScene("R");
  auto* p = w.Find("first")->GetComponent<Probe>();
  EXPECT_EQ(p->Other.Get(), w.Find("second/deep"));
}

// One row of the contract table: a fragment of JSON and the exact warnings it must give, in the
// order they are reported.
struct ContractCase {
  const char* name;
  const char* settings;  // the members of the "Needs" component after "type"
  std::vector<std::string> warnings;
};

class SceneContractTest : public SceneFixture, public ::testing::WithParamInterface<ContractCase> {
protected:
  // The art a pack would give; any other name is misspelt.
  SceneContractTest() {
    // Turns on warnings for names outside the pack. With the flag off an unknown name quietly gets
    // a placeholder, and the misspelt-sprite case would see no warning.
    w.GetResources().ReportUnknownSprites = true;
    w.GetResources().AddSprite(MakeSprite("star", {16, 16}));
    w.GetResources().AddSprite(MakeSprite("dot", {8, 8}));
    // Code asked for this one by name before the load: a placeholder is
    // made for it, which is no sprite of the pack either.
    w.GetResources().GetSprite("strar");
  }
  // Pastes the settings into the open "Needs" object and then closes component, Holder, Root and
  // scene. The settings "speed":2 give {"type":"Needs","speed":2}. A comma already stands before
  // the fragment, so it may not be empty. Pic exists so that paths have an Image to name.
  std::string Scene() const {
    return std::string(R"({"name":"C","objects":[{"name":"Root","rect":{},"children":[
        {"name":"Pic","rect":{},"components":[{"type":"Image"}]},
        {"name":"Holder","rect":{},"components":[{"type":"Needs",)") +
           GetParam().settings + "}]}]}]}";
  }
};

// A scene that leaves out what a component needs, names what is not there,
// or gives what nothing reads, still loads, and the load names each fault;
// the same for a template, and for a check that loads nothing.
TEST_P(SceneContractTest, TheLoadNamesWhatTheSceneAndItsComponentsDisagreeOn) {
  Add(Scene().c_str());
  ASSERT_TRUE(w.LoadScene("C"));
  EXPECT_EQ(w.LastSceneWarnings(), GetParam().warnings);
  // Warnings do not stop a component from being added, whatever its settings lacked.
  EXPECT_NE(w.Find("Root/Holder")->GetComponent<Needs>(), nullptr);

  auto desc = ParseSceneJson(Scene());
  ASSERT_TRUE(desc);
  std::vector<std::string> templateWarnings;
  // Builds from the parsed "objects" list directly. Its first item is Root, which holds the whole
  // tree, so the warnings must match those of the full load, object paths included.
  ASSERT_NE(w.BuildTemplate((*desc)["objects"].Items()[0], templateWarnings), nullptr);
  EXPECT_EQ(templateWarnings, GetParam().warnings);

  // Replaces C first, so that a Root found after the check could only have come from CheckScene
  // itself.
  w.LoadScene("EngineDemo");
  log.clear();
  EXPECT_EQ(w.CheckScene("C"), GetParam().warnings);
  EXPECT_EQ(w.ActiveSceneName(), "EngineDemo");
  EXPECT_EQ(w.Find("Root"), nullptr);
}

// Must stay above the table: the rows build their expected texts from it during static
// initialization, which runs from top to bottom within a source file.
const std::string kWho = "Needs on \"Root/Holder\"";
// Names and keys match exactly, case included: "Star" is not "star", and "Speed" is a key nothing
// reads although "speed" is known. "strar" has a placeholder from the constructor and still counts
// as no sprite name. OptionalLeftOut also omits "speed" and "pictures", which raises no warning.
const ContractCase kContractCases[] = {
    {"EverythingGiven", R"("target":"Root/Pic","extra":{"ref":"Root"},"icon":"star","badge":"dot","pictures":["Root/Pic"],"speed":2)", {}},
    {"OptionalLeftOut", R"("target":"Root/Pic","icon":"star")", {}},
    {"RequiredLeftOut", R"("speed":2)",
     {kWho + " needs \"target\", which the scene leaves out", kWho + " needs \"icon\", which the scene leaves out"}},
    {"AnEmptyPathIsLeftOut", R"("target":"","icon":"star")", {kWho + " needs \"target\", which the scene leaves out"}},
    {"RequiredNamesNothing", R"("target":"Root/Gone","icon":"star")",
     {kWho + ": \"target\" \"Root/Gone\" names no object of the scene"}},
    {"OptionalNamesNothing", R"("target":"Root","extra":"Nowhere","icon":"star","badge":7)",
     {kWho + ": \"extra\" \"Nowhere\" names no object of the scene", kWho + ": \"badge\" a value of the wrong kind is no sprite name"}},
    {"MisspeltSprites", R"("target":"Root","icon":"Star","badge":"strar")",
     {kWho + ": \"icon\" \"Star\" is no sprite name", kWho + ": \"badge\" \"strar\" is no sprite name"}},
    {"AnItemOfAListWithoutTheComponent", R"("target":"Root","icon":"star","pictures":["Root/Pic","Root/Holder"])",
     {kWho + ": \"pictures\" \"Root/Holder\" has no such component"}},
    {"KeysNothingReads", R"("target":"Root","icon":"star","Speed":3,"colour":"red")",
     {kWho + ": no component reads \"Speed\"", kWho + ": no component reads \"colour\""}},
};

// The last argument turns each row's name into part of the test's name. GoogleTest accepts
// letters, digits and underscores there and requires the names to be unique, so new rows have to
// follow that.
INSTANTIATE_TEST_SUITE_P(Cases, SceneContractTest, ::testing::ValuesIn(kContractCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without complete art (a scene built without its packs), an unknown sprite
// name is its placeholder and no warning.
TEST_F(SceneFixture, AnUnknownSpriteIsAPlaceholderWhereTheArtIsNotComplete) {
  Add(R"({"name":"P","objects":[{"name":"Pic","rect":{},"components":[{"type":"Image","sprite":"Star"}]}]})");
  ASSERT_TRUE(w.LoadScene("P"));
  EXPECT_EQ(w.LastSceneWarnings(), std::vector<std::string>{});
  // The placeholder carries the name that was asked for, while HasSprite still denies it: making a
  // placeholder does not add to the known art.
  EXPECT_EQ(w.Find("Pic")->GetComponent<Image>()->GetSprite()->Name, "Star");
  EXPECT_FALSE(w.GetResources().HasSprite("Star"));
}

// The engine's own components may be given none of their references.
TEST_F(SceneFixture, TheEnginesWidgetsNeedNoReference) {
  // The dropdown's options mix a plain string with an object that has a "text" member, so both
  // forms are shown to load without a warning.
  Add(R"({"name":"W","objects":[{"name":"C","rect":{},"components":[{"type":"Canvas"}],"children":[
      {"name":"a","rect":{},"components":[{"type":"Image"},{"type":"Button"},{"type":"ScrollArea"}]},
      {"name":"b","rect":{},"components":[{"type":"Image"},{"type":"Toggle"}]},
      {"name":"c","rect":{},"components":[{"type":"Text"},{"type":"InputField"}]},
      {"name":"d","rect":{},"components":[{"type":"Image"},{"type":"Dropdown","options":["one",{"text":"two"}]}]},
      {"name":"e","components":[{"type":"SpriteRenderer"}]}]}]})");
  ASSERT_TRUE(w.LoadScene("W"));
  EXPECT_EQ(w.LastSceneWarnings(), std::vector<std::string>{});
}

// One row: the component to paste in and the two halves of the one warning expected from it. The
// row {..., "Text", "\"text\" is 5 ..."} becomes: Text on "C/w": "text" is 5 where a text is read.
struct WrongValueCase {
  const char* name;
  const char* component;  // the component's members, "type" first
  const char* who;
  const char* warning;    // after the component and the object
};

class WrongValueTest : public SceneFixture, public ::testing::WithParamInterface<WrongValueCase> {};

// A setting in a form its read cannot take keeps the widget's default, and
// the load names the component, the object, the key and what it expected:
// a misspelt enumeration name or a number written as text is found by the
// scene checks, not by a player.
TEST_P(WrongValueTest, TheLoadNamesTheKeyAndWhatItExpected) {
  const auto& c = GetParam();
  Add((std::string(R"({"name":"V","objects":[{"name":"C","rect":{},"components":[{"type":"Canvas"}],"children":[)") +
       R"({"name":"w","rect":{},"components":[{)" + c.component + "}]}]}]}")
          .c_str());
  ASSERT_TRUE(w.LoadScene("V"));
  // The whole list is compared, so a row fails on a second warning as much as on a missing one.
  EXPECT_EQ(w.LastSceneWarnings(), std::vector<std::string>{std::string(c.who) + " on \"C/w\": " + c.warning});
}

// Each row breaks a single setting in one way. "#GG0000" has the right length but G is no hex
// digit, 14.5 is a number but not a whole one, and [720] is a list but too short for a vector.
const WrongValueCase kWrongValues[] = {
    {"AnImageTypeMisspelt", R"("type":"Image","imageType":"Filed")", "Image",
     R"("imageType" is "Filed" where one of Simple, Sliced, Tiled, Filled is read)"},
    {"AFillMethodMisspelt", R"("type":"Image","fillMethod":"Horizontl")", "Image",
     R"("fillMethod" is "Horizontl" where one of Horizontal, Vertical, Radial90, Radial180, Radial360 is read)"},
    {"AnAlignmentMisspelt", R"("type":"Text","alignment":"MiddleCentre")", "Text",
     R"("alignment" is "MiddleCentre" where one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight is read)"},
    {"ARenderModeMisspelt", R"("type":"Canvas","renderMode":"ScreenSpaceOverlai")", "Canvas",
     R"("renderMode" is "ScreenSpaceOverlai" where one of ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace is read)"},
    {"AScaleModeMisspelt", R"("type":"Canvas","scaleMode":"ScaleWithScreen")", "Canvas",
     R"("scaleMode" is "ScaleWithScreen" where one of ConstantPixelSize, ScaleWithScreenSize is read)"},
    {"AnEnumerationAsANumber", R"("type":"Image","imageType":3)", "Image",
     R"("imageType" is 3 where one of Simple, Sliced, Tiled, Filled is read)"},
    {"AFontSizeAsText", R"("type":"Text","fontSize":"14")", "Text", R"("fontSize" is "14" where a whole number is read)"},
    {"AFontSizeWithAFraction", R"("type":"Text","fontSize":14.5)", "Text",
     R"("fontSize" is 14.5 where a whole number is read)"},
    {"AFillAmountAsText", R"("type":"Image","fillAmount":"0.5")", "Image",
     R"("fillAmount" is "0.5" where a number is read)"},
    {"ATextAsANumber", R"("type":"Text","text":5)", "Text", R"("text" is 5 where a text is read)"},
    {"AColourOfNoHexDigits", R"("type":"Image","color":"#GG0000")", "Image",
     R"("color" is "#GG0000" where a colour ("#RRGGBB", "#RRGGBBAA" or a list of three or four numbers) is read)"},
    {"AColourOfTwoNumbers", R"("type":"Image","color":[1,0])", "Image",
     R"("color" is a list where a colour ("#RRGGBB", "#RRGGBBAA" or a list of three or four numbers) is read)"},
    {"AFlagAsText", R"("type":"Image","preserveAspect":"true")", "Image",
     R"("preserveAspect" is "true" where true or false is read)"},
    {"AVectorOfOneNumber", R"("type":"Canvas","referenceResolution":[720])", "Canvas",
     R"("referenceResolution" is a list where a list of two numbers is read)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, WrongValueTest, ::testing::ValuesIn(kWrongValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The same settings in their right forms load without a word, and a
// setting written as null counts as left out.
TEST_F(SceneFixture, SettingsInTheirRightFormsLoadInSilence) {
  // The counterpart of the table above: an eight-digit colour with alpha, a three-number colour
  // list and a null font are accepted forms. The checks below also show that the written names
  // reach the right enumeration values.
  Add(R"({"name":"R","objects":[{"name":"C","rect":{},"components":[{"type":"Canvas","renderMode":"ScreenSpaceCamera",
      "scaleMode":"ScaleWithScreenSize","referenceResolution":[720,1280]}],"children":[
      {"name":"i","rect":{},"components":[{"type":"Image","imageType":"Filled","fillMethod":"Radial360",
       "fillAmount":0.5,"color":"#FF000080","preserveAspect":true}]},
      {"name":"t","rect":{},"components":[{"type":"Text","text":"x","fontSize":14,"alignment":"LowerRight",
       "color":[1,0,0],"font":null,"horizontalOverflow":"Overflow","verticalOverflow":"Truncate",
       "resizeTextForBestFit":true,"resizeTextMinSize":12}]}]}]})");
  ASSERT_TRUE(w.LoadScene("R"));
  EXPECT_EQ(w.LastSceneWarnings(), std::vector<std::string>{});
  const auto* image = w.Find("C/i")->GetComponent<Image>();
  EXPECT_EQ(image->Type, ImageType::Filled);
  EXPECT_EQ(image->Method, FillMethod::Radial360);
  const auto* text = w.Find("C/t")->GetComponent<Text>();
  EXPECT_EQ(text->Alignment, TextAnchor::LowerRight);
  EXPECT_EQ(text->HorizontalOverflow, HorizontalWrapMode::Overflow);
  EXPECT_EQ(text->VerticalOverflow, VerticalWrapMode::Truncate);
  EXPECT_TRUE(text->BestFit);
  EXPECT_EQ(text->MinFontSize, 12);
}

// A row's loads flag is what LoadScene should return. For a description refused earlier, when it
// is added, the flag has to be false.
struct BadScene {
  const char* name;
  const char* json;
  bool loads;
};

class BadSceneTest : public SceneFixture, public ::testing::WithParamInterface<BadScene> {};

// Hostile or careless descriptions never crash: they are refused, or they
// load what makes sense and report the rest.
TEST_P(BadSceneTest, NeverCrashes) {
  std::string err;
  // Refusing is allowed at either point, on adding or on loading. Once a description is refused
  // here there is nothing left to load, so the test ends.
  bool added = w.Scenes().AddDescription(GetParam().json, &err);
  if (!added) {
    EXPECT_FALSE(GetParam().loads) << err;
    return;
  }
  EXPECT_EQ(w.LoadScene("X"), GetParam().loads);
  // Runs a frame over whatever was built, since odd values may do no harm until components start
  // and update.
  w.Step();
}

// Accepted descriptions are named "X", the name the test loads. Rows marked true hold junk that is
// skipped or replaced by defaults: 1e300 is a valid number but far beyond an int, so the font size
// falls back.
const BadScene kBadScenes[] = {
    {"NotJson", "{\"name\":\"X\",", false},
    {"NoName", "{\"objects\":[]}", false},
    {"NameWithPath", "{\"name\":\"../X\",\"objects\":[]}", false},
    {"ObjectsNotArray", "{\"name\":\"X\",\"objects\":7}", true},
    {"ObjectNotObject", "{\"name\":\"X\",\"objects\":[1,\"two\",null]}", true},
    {"UnknownComponent", "{\"name\":\"X\",\"objects\":[{\"name\":\"o\",\"components\":[{\"type\":\"Nope\"},{}]}]}", true},
    {"WrongTypes",
     "{\"name\":\"X\",\"objects\":[{\"name\":5,\"active\":\"yes\",\"transform\":{\"position\":\"here\",\"scale\":[1]},"
     "\"components\":[{\"type\":\"Image\",\"fillAmount\":\"full\",\"color\":[1]},{\"type\":\"Text\",\"fontSize\":1e300},"
     "{\"type\":\"Dropdown\",\"value\":99,\"options\":[1,{\"text\":2}]}]}]}",
     true},
    {"BadRefs", "{\"name\":\"X\",\"objects\":[{\"name\":\"o\",\"rect\":{},\"components\":[{\"type\":\"Button\",\"targetGraphic\":\"/a//b/\"}]}]}", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadSceneTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

// A hundred nested objects stay within what the JSON conversion takes: each adds two levels, an
// object and its children array, so the innermost array lies at depth 201 of 256. The warnings
// therefore come from building the scene, which cuts the tree off and still loads.
TEST_F(SceneFixture, DeepNestingIsCutOffNotFollowed) {
  std::string json = "{\"name\":\"X\",\"objects\":[";
  for (int i = 0; i < 100; ++i) json += "{\"name\":\"n\",\"children\":[";
  for (int i = 0; i < 100; ++i) json += "]}";
  json += "]}";
  ASSERT_TRUE(w.Scenes().AddDescription(json));
  EXPECT_TRUE(w.LoadScene("X"));
  EXPECT_FALSE(w.LastSceneWarnings().empty());
  // Brackets that are opened 100000 times and never closed must be refused as text, before any
  // scene is built.
  std::string tooDeep(100000, '[');
  EXPECT_FALSE(w.Scenes().AddDescription(tooDeep));
}

// Covers a parent path, an absolute path, a leading dot and both kinds of slash. LoadScene and
// IsSafeName are both asked, so the rule and its use cannot drift apart.
TEST_F(SceneFixture, SceneNamesFromOutsideCannotLeaveTheFolder) {
  for (const char* n : {"../EngineDemo", "/etc/passwd", ".hidden", "a/b", "", "a\\b"}) {
    EXPECT_FALSE(w.LoadScene(n)) << n;
    EXPECT_FALSE(SceneLibrary::IsSafeName(n)) << n;
  }
}

TEST_F(SceneFixture, CloneCopiesTheTreeAndPointsReferencesIntoTheClone) {
  auto* root = w.CreateUIObject("Card");
  root->GetTransform().SetPosition({10, 20, 0});
  auto* img = root->AddComponent<Image>();
  img->SetColor({1, 0, 0, 1});
  auto* btn = root->AddComponent<Button>();
  btn->TargetGraphic = img->GetRefAs<Graphic>();
  int clicks = 0;
  btn->OnClick.Add([&] { ++clicks; });
  auto* child = w.CreateUIObject("Icon", root);
  // Deactivated before the Probe is added, so neither the original nor the copy runs its hooks,
  // which the empty log below confirms.
  child->SetActive(false);
  child->AddComponent<Probe>()->Other = root->GetRef();

  auto* parent = w.CreateObject("Parent");
  parent->GetTransform().SetPosition({100, 0, 0});
  log.clear();
  // With false the local position is kept: 10 under a parent at 100 gives a world x of 110.
  SceneObject* clone = w.Instantiate(root, parent, false);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Name(), "Card(Clone)");
  EXPECT_EQ(clone->Parent(), parent);
  EXPECT_NEAR(clone->GetTransform().Position().x, 110, 1e-4);  // local placement kept
  auto* cb = clone->GetComponent<Button>();
  // The handle must lead to the clone's own Image. If it still led to the original, the copy's
  // button would act on the wrong graphic.
  EXPECT_EQ(cb->TargetGraphic.Get(), clone->GetComponent<Image>());
  EXPECT_EQ(clone->GetComponent<Image>()->GetColor(), (Color{1, 0, 0, 1}));
  // Listeners added at run time stay with the original.
  cb->Press();
  EXPECT_EQ(clicks, 0);
  SceneObject* cchild = clone->Find("Icon");
  ASSERT_NE(cchild, nullptr);
  EXPECT_FALSE(cchild->ActiveSelf());
  EXPECT_EQ(cchild->GetComponent<Probe>()->Other.Get(), clone);
  EXPECT_TRUE(log.empty());  // the probe's object is inactive

  // With true the world position is kept instead: x stays 10, which under the parent at 100 means
  // a local x of -90.
  SceneObject* kept = w.Instantiate(root, parent, true);
  EXPECT_NEAR(kept->GetTransform().Position().x, 10, 1e-4);
  EXPECT_NEAR(kept->GetTransform().Position().y, 20, 1e-4);
  EXPECT_EQ(w.Instantiate(nullptr), nullptr);
}

// Holds handles into its own tree and one out of it, and remaps only those
// it is told to: a component whose remap left a field out.
class Handles : public ComponentBase<Handles> {
public:
  std::string_view TypeName() const override { return "Handles"; }
  Ref<SceneObject> Near;
  Ref<Image> Picture;
  Ref<SceneObject> Far;
  // Set on the template before cloning; the copy receives them with its other fields and consults
  // them when its own remap runs.
  bool RemapsNear = true, RemapsPicture = true;

protected:
  void RemapReferences(const CloneMap& map) override {
    if (RemapsNear) Near = map.Remap(Near);
    if (RemapsPicture) Picture = map.Remap(Picture);
    // Far names an object outside the cloned tree, for which Remap gives back the same handle.
    Far = map.Remap(Far);
  }
};

TEST_F(SceneFixture, ACloneWarnsOfEachHandleItsRemapLeftInTheTemplate) {
  struct Case {
    bool remapsNear, remapsPicture;
    std::vector<std::string> pointsAt;  // what the warnings name, in field order
  };
  // Each handle left unremapped adds one warning. An object is named by its path, a component by
  // its object's path with the type in brackets. Far never appears, because it does not point into
  // the template.
  const Case cases[] = {
      {true, true, {}},
      {false, true, {"Card/Icon"}},
      {true, false, {"Card (Image)"}},
      {false, false, {"Card/Icon", "Card (Image)"}},
  };
  auto* elsewhere = w.CreateObject("Elsewhere");
  for (const auto& c : cases) {
    auto* root = w.CreateUIObject("Card");
    auto* img = root->AddComponent<Image>();
    auto* icon = w.CreateUIObject("Icon", root);
    auto* h = icon->AddComponent<Handles>();
    h->Near = icon->GetRef();
    h->Picture = img->GetRefAs<Image>();
    h->Far = elsewhere->GetRef();
    h->RemapsNear = c.remapsNear;
    h->RemapsPicture = c.remapsPicture;

    std::vector<std::string> warnings;
    SetLogSink([&](LogType type, std::string_view text) {
      if (type == LogType::Warning) warnings.emplace_back(text);
    });
    SceneObject* clone = w.Instantiate(root);
    // Taken off before any assertion can leave the function: the sink refers to the local
    // warnings, which would be gone by the time something else is logged.
    SetLogSink(nullptr);
    ASSERT_NE(clone, nullptr);
    auto* copy = clone->Find("Icon")->GetComponent<Handles>();
    EXPECT_EQ(copy->Near.Get(), c.remapsNear ? clone->Find("Icon") : icon);
    EXPECT_EQ(copy->Picture.Get(), c.remapsPicture ? clone->GetComponent<Image>() : img);
    EXPECT_EQ(copy->Far.Get(), elsewhere);
    // Fatal on purpose, so that the loop never indexes past the expected list.
    ASSERT_EQ(warnings.size(), c.pointsAt.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      // The comparison stops at "byte" and resumes after the number, since the offset depends on
      // how the compiler lays out the class.
      EXPECT_NE(warnings[i].find("Instantiate Card: Handles on Card(Clone)/Icon keeps its handle at byte "),
                std::string::npos)
          << warnings[i];
      EXPECT_TRUE(warnings[i].ends_with("pointing into the template, at " + c.pointsAt[i])) << warnings[i];
    }
    // Both trees go before the next case, so that one case's Card does not linger into another.
    w.Destroy(root);
    w.Destroy(clone);
  }
}

TEST_F(SceneFixture, FindsObjectsAndComponentsOfLoadedScenes) {
  w.LoadScene("EngineDemo");
  EXPECT_NE(w.FindFirstOfType<Canvas>(), nullptr);
  EXPECT_NE(w.FindFirstOfType<AudioSource>(), nullptr);  // in the kept scene
  // Loading the next scene removes the demo's Canvas, while the AudioSource is still found because
  // its object is kept across loads.
  w.LoadScene("EngineDemoNext");
  EXPECT_EQ(w.FindFirstOfType<Canvas>(), nullptr);
  EXPECT_EQ(w.Find("Hidden"), nullptr);  // inactive objects are not found by name
  EXPECT_EQ(w.Find("Hidden/Inner"), nullptr);
  // Fatal, because the next line takes the root at index 1.
  ASSERT_EQ(w.ActiveScene().RootCount(), 2);
  EXPECT_NE(w.ActiveScene().GetRoot(1)->Find("Inner"), nullptr);  // but are by a parent
  EXPECT_EQ(w.FindFirstOfType<AudioSource>()->GetSceneObject().Name(), "Music");
}

}  // namespace
}  // namespace Engine
