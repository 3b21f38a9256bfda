#include "platform/engine/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/graphic.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

enum class Mood { Calm = 0, Cross = 1 };

// Reads no settings of its own: the sample that holds it gives its parts,
// and its table only says which of them a clone remaps.
class Gauge : public ComponentBase<Gauge> {
public:
  std::string_view TypeName() const override { return "Gauge"; }
  Ref<Image> Fill;
  int Steps = 10;
  static const FieldTable& Fields() {
    static const FieldTable table({Held("Fill", &Gauge::Fill)});
    return table;
  }
};

// Lists whose positions mean something: an entry naming nothing keeps its
// place.
class Strip : public ComponentBase<Strip> {
public:
  std::string_view TypeName() const override { return "Strip"; }
  std::vector<Ref<Image>> Pages;
  std::vector<SpritePtr> Marks;
  static const FieldTable& Fields() {
    static const FieldTable table({Places("pages", &Strip::Pages).Required(), Places("marks", &Strip::Marks)});
    return table;
  }
};

// One row of every kind a table can hold; registered as "Sample". It owns a
// run-time handle a clone must make afresh, so it is cloned from its table.
class Sample : public ComponentBase<Sample> {
public:
  std::string_view TypeName() const override { return "Sample"; }
  Sample() = default;
  Sample(const Sample&) = delete;

  bool Flag = false;
  int Count = 3;
  float Speed = 1;
  Vector2 Size{1, 2};
  std::string Caption = "none";
  Color Tint = Color::White();
  Mood Temper = Mood::Calm;
  Ref<SceneObject> Target;
  Ref<Image> Picture;
  SpritePtr Icon;
  std::vector<Ref<SceneObject>> Targets;
  std::vector<SpritePtr> Icons;
  std::vector<std::string> Words;
  Ref<SceneObject> Shape;
  int Index = -1;
  Ref<Text> Label;
  Ref<Text> LabelText;
  Ref<Gauge> Meter;
  int ByHand = 0;
  // References kept together in a struct of their own, one an array.
  struct Parts {
    Ref<Text> Heading;
    std::array<Ref<Image>, 2> Marks;
  };
  Parts Group;
  std::array<Ref<SceneObject>, 2> Ends;
  // Run-time state: copied by hand, and a handle of its own per component.
  int Runs = 0;
  std::shared_ptr<int> Own = std::make_shared<int>(0);

  static const FieldTable& Fields() {
    static const FieldTable table({
        Field("flag", &Sample::Flag),
        Field("count", &Sample::Count),
        Field("speed", &Sample::Speed),
        Field("size", &Sample::Size),
        Field("caption", &Sample::Caption),
        Field("tint", &Sample::Tint),
        Field("temper", &Sample::Temper, {{"Calm", Mood::Calm}, {"Cross", Mood::Cross}}),
        Field("target", &Sample::Target).Optional(),
        Field("picture", &Sample::Picture).Optional(),
        Field("icon", &Sample::Icon).Optional(),
        Field("targets", &Sample::Targets),
        Field("icons", &Sample::Icons),
        Field("words", &Sample::Words),
        Template("shape", &Sample::Shape),
        Field("index", &Sample::Index).Required(),
        Field("label", &Sample::Label).Or("labelText"),
        Field("labelText", &Sample::LabelText).Optional(),
        Field("meter", &Sample::Meter).Optional(),
        Into("meterFill", &Sample::Meter, &Gauge::Fill),
        Into("meterSteps", &Sample::Meter, &Gauge::Steps),
        Key("byHand", FieldKind::Integer),
        Field("groupHeading", &Sample::Group, &Parts::Heading).Optional(),
        Field("mark1", &Sample::Group, &Parts::Marks, 0).Optional(),
        Field("mark2", &Sample::Group, &Parts::Marks, 1).Optional(),
        Field("end1", &Sample::Ends, 0).Optional(),
        Field("end2", &Sample::Ends, 1).Optional(),
    });
    return table;
  }
  void LoadProperties(const SceneValue& props, SceneLoadContext&) override { ByHand = props["byHand"].AsInt(0) * 2; }
  void CopyRunState(const Sample& o) { Runs = o.Runs; }
};

WorldSettings Settings() {
  WorldSettings s;
  s.RandomSeed = 1;
  return s;
}

class FieldTableTest : public ::testing::Test {
protected:
  FieldTableTest() : w(Settings()) {
    w.Components().Register<Sample>("Sample");
    w.Components().Register<Gauge>("Gauge");
    w.Components().Register<Strip>("Strip");
    w.GetResources().AddSprite(MakeSprite("Art/One"));
    w.GetResources().AddSprite(MakeSprite("Art/Two"));
    w.GetResources().ReportUnknownSprites = true;
  }
  // A scene of one sample on "Root/S" with these settings, and the objects
  // it may name: "Root/A" and "Root/B" (with an image), "Root/L" (a text).
  std::vector<std::string> Load(const std::string& settings) {
    const std::string json = R"({"name":"F","objects":[{"name":"Root","rect":{},"components":[{"type":"Canvas"}],
        "children":[{"name":"A","rect":{}},{"name":"B","rect":{},"components":[{"type":"Image"}]},
        {"name":"L","rect":{},"components":[{"type":"Text"}]},
        {"name":"G","rect":{},"components":[{"type":"Gauge"}]},
        {"name":"S","rect":{},"components":[{"type":"Sample")" +
                             (settings.empty() ? "" : "," + settings) + "}]}]}]}";
    std::string err;
    EXPECT_TRUE(w.Scenes().AddDescription(json, &err)) << err;
    EXPECT_TRUE(w.LoadScene("F"));
    sample = w.Find("Root/S") ? w.Find("Root/S")->GetComponent<Sample>() : nullptr;
    return w.LastSceneWarnings();
  }
  // The same objects with a strip on "Root/P" instead of the sample.
  std::vector<std::string> LoadStrip(const std::string& settings) {
    const std::string json = R"({"name":"P","objects":[{"name":"Root","rect":{},"components":[{"type":"Canvas"}],
        "children":[{"name":"A","rect":{}},{"name":"B","rect":{},"components":[{"type":"Image"}]},
        {"name":"P","rect":{},"components":[{"type":"Strip")" +
                             (settings.empty() ? "" : "," + settings) + "}]}]}]}";
    std::string err;
    EXPECT_TRUE(w.Scenes().AddDescription(json, &err)) << err;
    EXPECT_TRUE(w.LoadScene("P"));
    strip = w.Find("Root/P") ? w.Find("Root/P")->GetComponent<Strip>() : nullptr;
    return w.LastSceneWarnings();
  }
  World w;
  Sample* sample = nullptr;
  Strip* strip = nullptr;
};

// What every scene must give the sample, so that a case adds only its own.
const std::string kNeeded = R"("index":1,"label":"Root/L","shape":"Root/A")";

struct WrongRow {
  const char* name;
  const char* settings;  // besides kNeeded
  const char* warning;   // after "Sample on \"Root/S\""
};

class WrongRowTest : public FieldTableTest, public ::testing::WithParamInterface<WrongRow> {};

// Each kind of row names its key when the scene gives it in a form it
// cannot read, and the member keeps its default.
TEST_P(WrongRowTest, TheLoadNamesTheKeyAndTheMemberKeepsItsDefault) {
  const std::string settings = GetParam().settings;
  const auto warnings = Load(settings.find("\"shape\"") == std::string::npos
                                 ? kNeeded + "," + settings
                                 : std::string(R"("index":1,"label":"Root/L",)") + settings);
  EXPECT_EQ(warnings, std::vector<std::string>{std::string("Sample on \"Root/S\"") + GetParam().warning});
  ASSERT_NE(sample, nullptr);
  EXPECT_FALSE(sample->Flag);
  EXPECT_EQ(sample->Count, 3);
  EXPECT_EQ(sample->Speed, 1.0f);
  EXPECT_EQ(sample->Size.y, 2.0f);
  EXPECT_EQ(sample->Caption, "none");
  EXPECT_EQ(sample->Tint, Color::White());
  EXPECT_EQ(sample->Temper, Mood::Calm);
  EXPECT_EQ(sample->Target.Get(), nullptr);
  EXPECT_EQ(sample->Picture.Get(), nullptr);
  EXPECT_EQ(sample->Group.Heading.Get(), nullptr);
  EXPECT_EQ(sample->Group.Marks[1].Get(), nullptr);
  EXPECT_EQ(sample->Ends[1].Get(), nullptr);
  EXPECT_EQ(sample->Shape.Get(), std::string(GetParam().name) == "Template" ? nullptr : w.Find("Root/A"));
}

const WrongRow kWrongRows[] = {
    {"Bool", R"("flag":"yes")", R"(: "flag" is "yes" where true or false is read)"},
    {"Integer", R"("count":"3")", R"(: "count" is "3" where a whole number is read)"},
    {"Float", R"("speed":"fast")", R"(: "speed" is "fast" where a number is read)"},
    {"Vector", R"("size":[1])", R"(: "size" is a list where a list of two numbers is read)"},
    {"Text", R"("caption":5)", R"(: "caption" is 5 where a text is read)"},
    {"Colour", R"("tint":"#12345Z")",
     R"(: "tint" is "#12345Z" where a colour ("#RRGGBB", "#RRGGBBAA" or a list of three or four numbers) is read)"},
    {"UnlistedName", R"("temper":"Crass")", R"(: "temper" is "Crass" where one of Calm, Cross is read)"},
    {"Object", R"("target":"Root/Nowhere")", R"(: "target" "Root/Nowhere" names no object of the scene)"},
    {"Component", R"("picture":"Root/A")", R"(: "picture" "Root/A" has no such component)"},
    // The placeholder keeps the widget's place.
    {"Sprite", R"("icon":"Art/Three")", R"(: "icon" "Art/Three" is no sprite name)"},
    {"List", R"("targets":"Root/A")", R"(: "targets" "Root/A" is no list)"},
    {"ListItem", R"("targets":["Root/A","Root/Nowhere"])", R"(: "targets" "Root/Nowhere" names no object of the scene)"},
    {"Template", R"("shape":"Nowhere")", R"(: "shape" "Nowhere" names no object of the scene)"},
    {"MemberOfAMember", R"("groupHeading":"Root/B")", R"(: "groupHeading" "Root/B" has no such component)"},
    {"ItemOfAMembersArray", R"("mark2":"Root/A")", R"(: "mark2" "Root/A" has no such component)"},
    {"ItemOfAnArray", R"("end2":"Root/Nowhere")", R"(: "end2" "Root/Nowhere" names no object of the scene)"},
};

INSTANTIATE_TEST_SUITE_P(Rows, WrongRowTest, ::testing::ValuesIn(kWrongRows),
                         [](const auto& info) { return std::string(info.param.name); });

// What a row needs: a required scalar, a reference given neither way of an
// either-or pair, and a template left out are each named.
TEST_F(FieldTableTest, ARequiredKeyLeftOutIsNamed) {
  struct Case {
    const char* settings;
    const char* missing;
  } cases[] = {
      {R"("label":"Root/L","shape":"Root/A")", "index"},
      {R"("index":1,"shape":"Root/A")", "label"},
      {R"("index":1,"label":"Root/L")", "shape"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    EXPECT_EQ(Load(c.settings),
              std::vector<std::string>{std::string("Sample on \"Root/S\" needs \"") + c.missing +
                                       "\", which the scene leaves out"});
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->Index, std::string(c.missing) == "index" ? -1 : 1);
  }
  // The other key of the pair will do.
  EXPECT_EQ(Load(R"("index":1,"labelText":"Root/L","shape":"Root/A")"), std::vector<std::string>{});
}

TEST_F(FieldTableTest, EveryRowLoadsItsValueInSilence) {
  const auto warnings = Load(kNeeded + R"(,"flag":true,"count":7,"speed":2.5,"size":[3,4],"caption":"hi",
      "tint":"#FF000080","temper":"Cross","target":"Root/A","picture":"Root/B","icon":"Art/One",
      "targets":["Root/A","Root/B"],"icons":["Art/One","Art/Two"],"words":["a","b"],"byHand":4,
      "groupHeading":"Root/L","mark1":"Root/B","mark2":"Root/B","end1":"Root/B","end2":"Root/A")");
  EXPECT_EQ(warnings, std::vector<std::string>{});
  ASSERT_NE(sample, nullptr);
  EXPECT_TRUE(sample->Flag);
  EXPECT_EQ(sample->Count, 7);
  EXPECT_EQ(sample->Speed, 2.5f);
  EXPECT_EQ(sample->Size.x, 3.0f);
  EXPECT_EQ(sample->Caption, "hi");
  EXPECT_EQ(sample->Tint.a, 128.0f / 255.0f);
  EXPECT_EQ(sample->Temper, Mood::Cross);
  EXPECT_EQ(sample->Target.Get(), w.Find("Root/A"));
  EXPECT_EQ(sample->Picture.Get(), w.Find("Root/B")->GetComponent<Image>());
  ASSERT_NE(sample->Icon, nullptr);
  EXPECT_EQ(sample->Icon->Name, "Art/One");
  ASSERT_EQ(sample->Targets.size(), 2u);
  EXPECT_EQ(sample->Targets[1].Get(), w.Find("Root/B"));
  ASSERT_EQ(sample->Icons.size(), 2u);
  EXPECT_EQ(sample->Words, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(sample->Shape.Get(), w.Find("Root/A"));
  EXPECT_EQ(sample->Label.Get(), w.Find("Root/L")->GetComponent<Text>());
  EXPECT_EQ(sample->ByHand, 8);  // the component's own step ran after the table
  EXPECT_EQ(sample->Group.Heading.Get(), w.Find("Root/L")->GetComponent<Text>());
  EXPECT_EQ(sample->Group.Marks[0].Get(), w.Find("Root/B")->GetComponent<Image>());
  EXPECT_EQ(sample->Group.Marks[1].Get(), w.Find("Root/B")->GetComponent<Image>());
  EXPECT_EQ(sample->Ends[0].Get(), w.Find("Root/B"));
  EXPECT_EQ(sample->Ends[1].Get(), w.Find("Root/A"));
}

// Keys that fill the parts of a component the sample names go into it;
// left out they are named as its own would be, and with no such component
// named they are read by nobody.
TEST_F(FieldTableTest, KeysIntoAnotherComponentFillItsMembers) {
  EXPECT_EQ(Load(kNeeded + R"(,"meter":"Root/G","meterFill":"Root/B","meterSteps":4)"), std::vector<std::string>{});
  auto* gauge = w.Find("Root/G")->GetComponent<Gauge>();
  EXPECT_EQ(gauge->Fill.Get(), w.Find("Root/B")->GetComponent<Image>());
  EXPECT_EQ(gauge->Steps, 4);
  EXPECT_EQ(Load(kNeeded + R"(,"meter":"Root/G")"),
            std::vector<std::string>{"Sample on \"Root/S\" needs \"meterFill\", which the scene leaves out"});
  EXPECT_EQ(Load(kNeeded + R"(,"meterFill":"Root/B")"),
            std::vector<std::string>{"Sample on \"Root/S\": no component reads \"meterFill\""});
}

// A template field takes a world template when no object of the scene has
// that path.
TEST_F(FieldTableTest, ATemplateRowFallsBackOnAWorldTemplate) {
  std::vector<std::string> warnings;
  SceneObject* t = w.BuildTemplate(*ParseSceneJson(R"({"name":"Star","rect":{}})"), warnings);
  ASSERT_NE(t, nullptr);
  w.GetResources().AddTemplate("Shapes/Star", t->GetRef());
  EXPECT_EQ(Load(R"("index":1,"label":"Root/L","shape":"Shapes/Star")"), std::vector<std::string>{});
  EXPECT_EQ(sample->Shape.Get(), t);
}

// A clone of a component that cannot be copied whole gets the declared
// fields, what it copies by hand, a fresh run-time handle, and every
// reference of its tree (lists included) pointing into the clone.
TEST_F(FieldTableTest, ACloneCopiesTheDeclaredFieldsAndRemapsEveryReference) {
  ASSERT_EQ(Load(kNeeded + R"(,"count":9,"target":"Root/A","picture":"Root/B","targets":["Root/A","Root/B"],
      "icons":["Art/Two"],"groupHeading":"Root/L","mark2":"Root/B","end1":"Root/A")"),
            std::vector<std::string>{});
  sample->Runs = 5;
  SceneObject* root = w.Find("Root");
  SceneObject* copy = w.Instantiate(root);
  ASSERT_NE(copy, nullptr);
  auto* cloned = copy->Find("S")->GetComponent<Sample>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Count, 9);
  EXPECT_EQ(cloned->Runs, 5);
  EXPECT_NE(cloned->Own, sample->Own);
  ASSERT_EQ(cloned->Icons.size(), 1u);
  EXPECT_EQ(cloned->Icons[0]->Name, "Art/Two");
  EXPECT_EQ(cloned->Target.Get(), copy->Find("A"));
  EXPECT_EQ(cloned->Picture.Get(), copy->Find("B")->GetComponent<Image>());
  ASSERT_EQ(cloned->Targets.size(), 2u);
  EXPECT_EQ(cloned->Targets[0].Get(), copy->Find("A"));
  EXPECT_EQ(cloned->Targets[1].Get(), copy->Find("B"));
  EXPECT_EQ(cloned->Shape.Get(), copy->Find("A"));
  EXPECT_EQ(cloned->Label.Get(), copy->Find("L")->GetComponent<Text>());
  EXPECT_EQ(cloned->Group.Heading.Get(), copy->Find("L")->GetComponent<Text>());
  EXPECT_EQ(cloned->Group.Marks[0].Get(), nullptr);
  EXPECT_EQ(cloned->Group.Marks[1].Get(), copy->Find("B")->GetComponent<Image>());
  EXPECT_EQ(cloned->Ends[0].Get(), copy->Find("A"));
  EXPECT_EQ(cloned->Ends[1].Get(), nullptr);
  // The table sees every reference it declares, at what the clone map keys.
  std::vector<const void*> seen;
  Sample::Fields().VisitTargets(*cloned, [&](const void* at) { seen.push_back(at); });
  const std::vector<const void*> expected{copy->Find("A"),
                                          static_cast<const Component*>(copy->Find("B")->GetComponent<Image>()),
                                          copy->Find("A"),
                                          copy->Find("B"),
                                          copy->Find("A"),
                                          static_cast<const Component*>(copy->Find("L")->GetComponent<Text>()),
                                          nullptr,
                                          nullptr,
                                          static_cast<const Component*>(copy->Find("L")->GetComponent<Text>()),
                                          nullptr,
                                          static_cast<const Component*>(copy->Find("B")->GetComponent<Image>()),
                                          copy->Find("A"),
                                          nullptr};
  EXPECT_EQ(seen, expected);
}

// A list of places keeps one item per entry: one naming nothing is empty
// (and named by the load unless it is null), so every later item keeps its
// position, in the scene and in a clone.
TEST_F(FieldTableTest, AListOfPlacesKeepsThePlaceOfAnEntryThatNamesNothing) {
  EXPECT_EQ(LoadStrip(R"("pages":["Root/B","Root/A",null,"Root/B"],"marks":["Art/One",null,"Art/Two"])"),
            std::vector<std::string>{"Strip on \"Root/P\": \"pages\" \"Root/A\" has no such component"});
  ASSERT_NE(strip, nullptr);
  Image* b = w.Find("Root/B")->GetComponent<Image>();
  ASSERT_EQ(strip->Pages.size(), 4u);
  EXPECT_EQ(strip->Pages[0].Get(), b);
  EXPECT_EQ(strip->Pages[1].Get(), nullptr);
  EXPECT_EQ(strip->Pages[2].Get(), nullptr);
  EXPECT_EQ(strip->Pages[3].Get(), b);
  ASSERT_EQ(strip->Marks.size(), 3u);
  EXPECT_EQ(strip->Marks[0]->Name, "Art/One");
  EXPECT_EQ(strip->Marks[1], nullptr);
  EXPECT_EQ(strip->Marks[2]->Name, "Art/Two");

  SceneObject* copy = w.Instantiate(w.Find("Root"));
  ASSERT_NE(copy, nullptr);
  auto* cloned = copy->Find("P")->GetComponent<Strip>();
  Image* copyB = copy->Find("B")->GetComponent<Image>();
  ASSERT_EQ(cloned->Pages.size(), 4u);
  EXPECT_EQ(cloned->Pages[0].Get(), copyB);
  EXPECT_EQ(cloned->Pages[1].Get(), nullptr);
  EXPECT_EQ(cloned->Pages[2].Get(), nullptr);
  EXPECT_EQ(cloned->Pages[3].Get(), copyB);

  EXPECT_EQ(LoadStrip(""), std::vector<std::string>{"Strip on \"Root/P\" needs \"pages\", which the scene leaves out"});
  EXPECT_TRUE(strip->Pages.empty());
  EXPECT_EQ(LoadStrip(R"("pages":"Root/B")"), std::vector<std::string>{"Strip on \"Root/P\": \"pages\" \"Root/B\" is no list"});
}

// A held reference is no key: the sample fills it through its own row, a
// scene that names it on the gauge is told nobody reads it, and a clone
// of the two points it into the clone.
TEST_F(FieldTableTest, AHeldReferenceIsRemappedThoughNoKeyOfItsOwnSetsIt) {
  ASSERT_EQ(Load(kNeeded + R"(,"meter":"Root/G","meterFill":"Root/B")"), std::vector<std::string>{});
  SceneObject* copy = w.Instantiate(w.Find("Root"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Find("G")->GetComponent<Gauge>()->Fill.Get(), copy->Find("B")->GetComponent<Image>());
  EXPECT_EQ(copy->Find("S")->GetComponent<Sample>()->Meter.Get(), copy->Find("G")->GetComponent<Gauge>());

  const std::string json = R"({"name":"H","objects":[{"name":"Root","rect":{},"components":[{"type":"Canvas"}],
      "children":[{"name":"B","rect":{},"components":[{"type":"Image"}]},
      {"name":"G","rect":{},"components":[{"type":"Gauge","Fill":"Root/B"}]}]}]})";
  ASSERT_TRUE(w.Scenes().AddDescription(json, nullptr));
  ASSERT_TRUE(w.LoadScene("H"));
  EXPECT_EQ(w.LastSceneWarnings(), std::vector<std::string>{"Gauge on \"Root/G\": no component reads \"Fill\""});
  EXPECT_EQ(w.Find("Root/G")->GetComponent<Gauge>()->Fill.Get(), nullptr);
}

// An item past an array's end is a fault of the table, refused when the
// table is made rather than read past the array at a load.
TEST(FieldTable, ARowPastAnArraysEndIsRefused) {
  struct Arrays : ComponentBase<Arrays> {
    std::string_view TypeName() const override { return "Arrays"; }
    struct Parts {
      std::array<Ref<Image>, 2> Marks;
    };
    Parts Group;
    std::array<int, 3> Counts{};
  };
  EXPECT_NO_THROW(Field("last", &Arrays::Counts, 2));
  EXPECT_THROW(Field("past", &Arrays::Counts, 3), std::out_of_range);
  EXPECT_NO_THROW(Field("last", &Arrays::Group, &Arrays::Parts::Marks, 1));
  EXPECT_THROW(Field("past", &Arrays::Group, &Arrays::Parts::Marks, 2), std::out_of_range);
}

// The schema says of each key what the table does.
TEST(FieldSchema, GivesEachKeyItsKindNamesAndNeed) {
  ComponentRegistry registry;
  registry.Register<Sample>("Sample");
  registry.Register<Gauge>("Gauge");
  registry.Register<Strip>("Strip");
  const std::string schema = FieldSchemaJson(registry);
  for (const char* row : {
           R"("flag": {"kind": "bool", "required": false})",
           R"("count": {"kind": "integer", "required": false})",
           R"("size": {"kind": "vector", "required": false})",
           R"("tint": {"kind": "colour", "required": false})",
           R"("temper": {"kind": "enumeration", "names": ["Calm", "Cross"], "required": false})",
           R"("target": {"kind": "object", "required": false})",
           R"("picture": {"kind": "component", "required": false})",
           R"("icons": {"kind": "list", "item": "sprite", "required": false})",
           R"("words": {"kind": "list", "item": "text", "required": false})",
           R"("shape": {"kind": "template", "required": true})",
           R"("index": {"kind": "integer", "required": true})",
           R"("label": {"kind": "component", "required": true, "or": "labelText"})",
           R"("byHand": {"kind": "integer", "required": false})",
           R"("meterFill": {"kind": "component", "required": true})",
           R"("meterSteps": {"kind": "integer", "required": false})",
           R"("groupHeading": {"kind": "component", "required": false})",
           R"("mark2": {"kind": "component", "required": false})",
           R"("end1": {"kind": "object", "required": false})",
           R"("pages": {"kind": "list", "item": "component", "required": true})",
           R"("marks": {"kind": "list", "item": "sprite", "required": false})",
           // The gauge's table holds no key: its part is held, not read.
           R"("Gauge": {})",
       })
    EXPECT_NE(schema.find(row), std::string::npos) << row << "\n" << schema;
  // A type without a table is left out; the engine's own are there.
  ComponentRegistry engine;
  const std::string own = FieldSchemaJson(engine);
  for (const char* type : {"\"Text\"", "\"Image\"", "\"Button\"", "\"Canvas\"", "\"ScrollArea\""})
    EXPECT_NE(own.find(type), std::string::npos) << type;
  EXPECT_EQ(own.find("\"Sample\""), std::string::npos);
}

}  // namespace
}  // namespace Engine
