/*
 * Checks the two digit widgets and IndexedImage against a real Engine::World, without mocks. Each
 * fixture builds a small object tree by hand, and world.Step runs a frame so that components start
 * and pending destroys take effect. Sprites are told apart by the name given to MakeSprite, so a
 * drawn text can be compared as a list of names. The last test builds the widgets from a scene
 * description instead and compares the warnings that its bad values cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/digi_image_group.h"
#include "framework/engine/digi_sprite.h"
#include "framework/engine/indexed_image.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Vessa::Extensions::Tessel {
namespace {

using Engine::MakeSprite;

// Only 1, 2, percent and space have sprites here, so a test text that needs another glyph must set
// it first. Alignment and width keep their defaults, Left and 10, unless a test changes them.
class DigiImageGroupTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* obj = world.CreateUIObject("Digits");
    // The sample is a child of the group's own object, so it counts in ChildCount next to the
    // glyphs.
    auto* sample = world.CreateUIObject("Sample", obj);
    sampleImage = sample->AddComponent<Engine::Image>();
    group = obj->AddComponent<DigiImageGroup>();
    group->ImageSample = sampleImage->GetRefAs<Engine::Image>();
    group->Number1 = MakeSprite("n1");
    group->Number2 = MakeSprite("n2");
    group->SymbolPercent = MakeSprite("pct");
    group->SymbolSpace = MakeSprite("space");
  }
  // Lists object:sprite pairs in list order, which is the reverse of reading order. It
  // dereferences each sprite, so it must not be called while a glyph's sprite is null.
  std::string Names() const {
    std::string out;
    for (auto& r : group->Images()) out += r->GetSceneObject().Name() + ":" + r->GetSprite()->Name + " ";
    return out;
  }
  Engine::World world;
  Engine::Image* sampleImage = nullptr;
  DigiImageGroup* group = nullptr;
};

TEST_F(DigiImageGroupTest, RightAlignedTextIsLaidOutInReverseList) {
  group->AlignMode = AlignModes::Right;
  group->InitialText = "12%";
  world.Step(0.02);
  // The sample serves only as a pattern and is hidden once the group has started.
  EXPECT_FALSE(sampleImage->GetSceneObject().ActiveSelf());
  ASSERT_EQ(group->Images().size(), 3u);
  EXPECT_EQ(Names(), "c1:pct c2:n2 c3:n1 ");
  // Right alignment puts list entry i at -(i + 1) * Width. With width 10 the leftmost character,
  // last in the list, is at -30 and the percent sign at -10.
  EXPECT_FLOAT_EQ(group->Images()[2]->GetTransform().LocalPosition().x, -30);
  EXPECT_FLOAT_EQ(group->Images()[1]->GetTransform().LocalPosition().x, -20);
  EXPECT_FLOAT_EQ(group->Images()[0]->GetTransform().LocalPosition().x, -10);
  for (auto& r : group->Images()) {
    EXPECT_TRUE(r->GetSceneObject().ActiveSelf());
    EXPECT_EQ(r->GetColor(), Engine::Color::White());
  }
}

TEST_F(DigiImageGroupTest, TheSceneTextIsDrawnOnceAndTheSameTextAgainIsLeftAloneStartedOrNot) {
  group->InitialText = "1";
  group->UpdateText("1");  // the scene's text, never drawn yet: drawn
  ASSERT_EQ(group->Images().size(), 1u);
  // The cleared sprite is a marker: a redraw would put n1 back, so a sprite that is still null
  // proves that the text was not drawn again.
  group->Images()[0]->SetSprite(nullptr);
  group->UpdateText("1");  // a hidden group never starts: left alone all the same
  EXPECT_EQ(group->Images()[0]->GetSprite(), nullptr);
  world.Step(0.02);
  ASSERT_EQ(group->Images().size(), 1u);
  group->UpdateText("1");  // started and unchanged: left alone
  EXPECT_EQ(group->Images()[0]->GetSprite(), nullptr);
  group->UpdateText("2");
  // The one glyph is reused for the new text: its object is still c1 and only the sprite changes.
  EXPECT_EQ(Names(), "c1:n2 ");
}

TEST_F(DigiImageGroupTest, AClonesGlyphsAreItsOwn) {
  group->UpdateText("12");
  world.Step(0.02);
  auto* copy = world.Instantiate(&group->GetSceneObject());
  ASSERT_NE(copy, nullptr);
  auto* other = copy->GetComponent<DigiImageGroup>();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->Images().size(), 2u);
  // Had the copied references not been remapped, they would lead to the original's glyphs, whose
  // parent is another object.
  for (const auto& glyph : other->Images()) EXPECT_EQ(glyph->GetSceneObject().Parent(), copy);
  // Changing the copy is the second half of the proof: with shared glyphs this call would turn the
  // original's list into n1, n2.
  other->UpdateText("21");
  EXPECT_EQ(Names(), "c1:n2 c2:n1 ") << "the original keeps its glyphs";
}

TEST_F(DigiImageGroupTest, ShrinkingAndEmptyTextDestroyGlyphs) {
  group->AlignMode = AlignModes::Center;
  world.Step(0.02);
  group->UpdateText("12");
  // Centred text starts half its total width left of the origin: two glyphs of width 10 begin at
  // -10, one begins at -5.
  EXPECT_FLOAT_EQ(group->Images()[1]->GetTransform().LocalPosition().x, -10);
  group->UpdateText("1");
  ASSERT_EQ(group->Images().size(), 1u);
  EXPECT_FLOAT_EQ(group->Images()[0]->GetTransform().LocalPosition().x, -5);
  // A null text counts as empty: text() then answers an empty string, not a null.
  group->UpdateText(std::nullopt);
  EXPECT_TRUE(group->Images().empty());
  EXPECT_EQ(group->text(), "");
  // The list is empty at once, but the glyph objects may last until the frame ends, so a step
  // comes before the children are counted.
  world.Step(0.02);
  EXPECT_EQ(group->GetSceneObject().ChildCount(), 1);  // the sample only
}

TEST_F(DigiImageGroupTest, UnknownAndMultiByteCharactersTakeOneSpaceGlyph) {
  world.Step(0.02);
  // The three escaped bytes are one UTF-8 code point, so the text has three characters and gets
  // three glyphs; counting bytes would give five. Neither the code point nor the x has a sprite of
  // its own, so both show the space glyph.
  group->UpdateText("1\xE4\xB8\xAD"  "x");
  EXPECT_EQ(Names(), "c1:space c2:space c3:n1 ");
}

TEST_F(DigiImageGroupTest, ColourZeroBecomesWhiteAndUpdatesGlyphs) {
  // An initial colour equal to ZeroColor, transparent black, is taken as not set and becomes white
  // at start.
  group->InitialColor = group->ZeroColor;
  group->InitialText = "1";
  world.Step(0.02);
  EXPECT_EQ(group->color(), Engine::Color::White());
  group->color(Engine::Color{1, 0, 0, 1});
  EXPECT_EQ(group->Images()[0]->GetColor(), (Engine::Color{1, 0, 0, 1}));
}

// Uses no fixture, because the fixture always sets a sample image.
TEST(DigiImageGroupNoSample, DrawsNothingAndDoesNotCrash) {
  Engine::World world;
  auto* group = world.CreateUIObject("Digits")->AddComponent<DigiImageGroup>();
  group->InitialText = "123";
  world.Step(0.02);
  EXPECT_TRUE(group->Images().empty());
}

// The sample is a separate root object, so the children of the Combo object are the clones and
// nothing else.
class DigiSpriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* obj = world.CreateObject("Combo");
    auto* sample = world.CreateObject("Sample");
    digi = obj->AddComponent<DigiSprite>();
    digi->DigiFontImage = sample->AddComponent<Engine::SpriteRenderer>()->GetRefAs<Engine::SpriteRenderer>();
    digi->Number0 = MakeSprite("d0");
    digi->Number1 = MakeSprite("d1");
    digi->Number2 = MakeSprite("d2");
    digi->Font_Combo = MakeSprite("combo");
    // Starting the component draws nothing: the tests below still expect a last value of -1 and no
    // digits after this step.
    world.Step(0.02);
  }
  Engine::World world;
  DigiSprite* digi = nullptr;
};

TEST_F(DigiSpriteTest, DigitsAreRightAlignedHalfAUnitApart) {
  digi->UpdateDigi(120);
  ASSERT_EQ(digi->AllDigi.size(), 3u);
  EXPECT_EQ(digi->AllDigi[0]->GetSceneObject().Name(), "DigiFontImage0");
  EXPECT_EQ(digi->AllDigi[2]->GetSceneObject().Name(), "DigiFontImage2");
  EXPECT_EQ(digi->AllDigi[0]->GetSprite()->Name, "d1");
  EXPECT_EQ(digi->AllDigi[2]->GetSprite()->Name, "d0");
  // Three digits start at -(3 * 0.5 + 1) = -2.5 and end at -1.5; the single digit below sits at
  // -1.5 too, so the right edge holds still as the number shrinks.
  EXPECT_FLOAT_EQ(digi->AllDigi[0]->GetTransform().LocalPosition().x, -2.5f);
  EXPECT_FLOAT_EQ(digi->AllDigi[2]->GetTransform().LocalPosition().x, -1.5f);
  digi->UpdateDigi(2);
  EXPECT_EQ(digi->CloneNum(), 1);
  EXPECT_EQ(digi->AllDigi[0]->GetSprite()->Name, "d2");
  EXPECT_FLOAT_EQ(digi->AllDigi[0]->GetTransform().LocalPosition().x, -1.5f);
}

TEST_F(DigiSpriteTest, NegativeAndRepeatedValuesAreIgnored) {
  digi->UpdateDigi(-5);
  EXPECT_EQ(digi->LastValue(), -1);
  EXPECT_TRUE(digi->AllDigi.empty());
  digi->UpdateDigi(1);
  // Clearing the sprite shows whether the repeated value is drawn again; a redraw would restore
  // d1.
  digi->AllDigi[0]->SetSprite(nullptr);
  digi->UpdateDigi(1);
  EXPECT_EQ(digi->AllDigi[0]->GetSprite(), nullptr);
}

TEST_F(DigiSpriteTest, ComboIsMadeOnceAndClearRemovesEverything) {
  digi->UpdateDigi(10);
  digi->ShowImage();
  digi->ShowImage();
  EXPECT_EQ(digi->CloneComboNum(), 1);
  ASSERT_NE(digi->ComboImage(), nullptr);
  EXPECT_EQ(digi->ComboImage()->GetSceneObject().Name(), "FontComboImage");
  EXPECT_EQ(digi->ComboImage()->GetSprite()->Name, "combo");
  // Two digits for 10 and one combo word, although ShowImage ran twice.
  EXPECT_EQ(digi->GetSceneObject().ChildCount(), 3);
  digi->ClearArtFont();
  // The step lets the destroys take effect before the children are counted.
  world.Step(0.02);
  EXPECT_EQ(digi->GetSceneObject().ChildCount(), 0);
  EXPECT_EQ(digi->LastValue(), -1);
  digi->UpdateDigi(10);  // the same value draws again after a clear
  EXPECT_EQ(digi->CloneNum(), 2);
}

// The index is left at its default of -1, which asks for a random pick at start.
class IndexedImageTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto* obj = world.CreateUIObject("Icon");
    image = obj->AddComponent<Engine::Image>();
    indexed = obj->AddComponent<IndexedImage>();
    indexed->sprites = {MakeSprite("a"), MakeSprite("b"), MakeSprite("c")};
  }
  Engine::World world;
  Engine::Image* image = nullptr;
  IndexedImage* indexed = nullptr;
};

TEST_F(IndexedImageTest, NegativeIndexPicksARandomSpriteAtStartAndKeepsIt) {
  world.Step(0.02);
  // The pick is random, so the test checks its range and that the image shows that very sprite,
  // not a fixed name.
  ASSERT_GE(indexed->currentSprite, 0);
  ASSERT_LT(indexed->currentSprite, 3);
  EXPECT_EQ(image->GetSprite(), indexed->sprites[static_cast<std::size_t>(indexed->currentSprite)]);
}

TEST_F(IndexedImageTest, IndexPastTheEndIsClampedAndNamesAreExact) {
  // No step has run yet: UpdateIndex works before the component starts. With three sprites, 9 is
  // clamped to 2.
  indexed->UpdateIndex(9);
  EXPECT_EQ(indexed->currentSprite, 2);
  EXPECT_EQ(image->GetSprite()->Name, "c");
  EXPECT_TRUE(indexed->UpdateName("b"));
  EXPECT_EQ(image->GetSprite()->Name, "b");
  // Names are compared with case, and a failed lookup keeps both the index and the image as they
  // were.
  EXPECT_FALSE(indexed->UpdateName("B"));
  EXPECT_EQ(indexed->currentSprite, 1);
}

TEST_F(IndexedImageTest, EmptyListDoesNothing) {
  indexed->sprites.clear();
  // A sprite set beforehand shows that an empty list leaves the image alone and does not clear it.
  image->SetSprite(MakeSprite("editor"));
  indexed->UpdateIndex(0);
  EXPECT_EQ(image->GetSprite()->Name, "editor");
  EXPECT_FALSE(indexed->UpdateName("a"));
}

// A scene describes both widgets by their field names; a value of the wrong
// kind, an unknown alignment or a path to nothing leaves the field as it
// was, and the widget then draws what it can.
TEST(DigiWidgetsInAScene, FieldsAreReadByNameAndBadValuesKeepTheirDefaults) {
  Engine::World world;
  // The description names its component types by these strings, so they are registered before the
  // scene is loaded.
  world.Components().Register<DigiImageGroup>("DigiImageGroup");
  world.Components().Register<IndexedImage>("IndexedImage");
  std::string error;
  // Good has valid values throughout, Bad has a wrong one in each field it sets, Picked mixes a
  // number into its sprite names, and Unpicked gives a text where a list and a whole number
  // belong.
  ASSERT_TRUE(world.Scenes().AddDescription(R"({"format": 1, "name": "Digits", "objects": [
    {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
      {"name": "Good", "rect": {}, "components": [{"type": "DigiImageGroup", "ImageSample": "Canvas/Good/Sample",
        "Number1": "one", "SymbolPercent": "pct", "Width": 24, "AlignMode": "Right", "InitialText": "1%",
        "InitialColor": [1, 0, 0, 1]}],
        "children": [{"name": "Sample", "rect": {}, "components": [{"type": "Image"}]}]},
      {"name": "Bad", "rect": {}, "components": [{"type": "DigiImageGroup", "ImageSample": "Canvas/NoSuch",
        "Number1": 5, "Width": "wide", "AlignMode": "Sideways", "InitialText": 7}]},
      {"name": "Picked", "rect": {}, "components": [{"type": "Image"},
        {"type": "IndexedImage", "sprites": ["a", "b", 3], "currentSprite": 1}]},
      {"name": "Unpicked", "rect": {}, "components": [{"type": "Image"},
        {"type": "IndexedImage", "sprites": "a", "currentSprite": "first"}]}]}]})",
                                            &error))
      << error;
  ASSERT_TRUE(world.LoadScene("Digits"));
  // Each bad value is named (the glyphs the fixture leaves out aside).
  std::vector<std::string> named;
  // Glyph sprites that the description does not mention cause warnings too; they are filtered out
  // by their wording so that the list below holds bad values alone.
  for (const auto& warning : world.LastSceneWarnings())
    if (warning.find("which the scene leaves out") == std::string::npos) named.push_back(warning);
  // The whole list is compared, so a missing, extra or reordered warning fails the test. The order
  // is that of the objects in the description, then of the fields within each.
  EXPECT_EQ(named, (std::vector<std::string>{
                       "DigiImageGroup on \"Canvas/Bad\": \"ImageSample\" \"Canvas/NoSuch\" names no object of the scene",
                       "DigiImageGroup on \"Canvas/Bad\": \"Number1\" a value of the wrong kind is no sprite name",
                       "DigiImageGroup on \"Canvas/Bad\": \"Width\" is \"wide\" where a number is read",
                       "DigiImageGroup on \"Canvas/Bad\": \"AlignMode\" is \"Sideways\" where one of Left, Right, Center is read",
                       "DigiImageGroup on \"Canvas/Bad\": \"InitialText\" is 7 where a text is read",
                       "IndexedImage on \"Canvas/Picked\": \"sprites\" a value of the wrong kind is no sprite name",
                       "IndexedImage on \"Canvas/Unpicked\": \"sprites\" \"a\" is no list",
                       "IndexedImage on \"Canvas/Unpicked\": \"currentSprite\" is \"first\" where a whole number is read"}));
  auto* good = world.Find("Canvas/Good")->GetComponent<DigiImageGroup>();
  auto* bad = world.Find("Canvas/Bad")->GetComponent<DigiImageGroup>();
  auto* picked = world.Find("Canvas/Picked")->GetComponent<IndexedImage>();
  auto* unpicked = world.Find("Canvas/Unpicked")->GetComponent<IndexedImage>();
  ASSERT_TRUE(good && bad && picked && unpicked);
  // The valid texts are drawn at start, so the glyphs are checked only after this step.
  world.Step(0.02);

  ASSERT_EQ(good->Images().size(), 2u);
  EXPECT_EQ(good->Images()[0]->GetSprite()->Name, "pct") << "the last character first";
  EXPECT_EQ(good->Images()[1]->GetSprite()->Name, "one");
  // Two glyphs of width 24 put the leftmost at -(2 * 24) = -48, which also shows that Width was
  // read from the scene.
  EXPECT_FLOAT_EQ(good->Images()[1]->GetTransform().LocalPosition().x, -48) << "right aligned, 24 apart";
  EXPECT_EQ(good->Images()[0]->GetColor(), (Engine::Color{1, 0, 0, 1}));

  EXPECT_EQ(bad->ImageSample.Get(), nullptr);
  EXPECT_EQ(bad->Number1, nullptr);
  EXPECT_FLOAT_EQ(bad->Width, 10);
  EXPECT_EQ(bad->AlignMode, AlignModes::Left);
  EXPECT_EQ(bad->text(), "");
  bad->UpdateText("11");
  EXPECT_TRUE(bad->Images().empty()) << "no sample, nothing to draw with";

  // Dropping the 3 leaves a and b, so index 1 still picks b.
  ASSERT_EQ(picked->sprites.size(), 2u) << "a name that is no text is left out";
  EXPECT_EQ(picked->currentSprite, 1);
  EXPECT_EQ(picked->GetComponent<Engine::Image>()->GetSprite()->Name, "b");
  EXPECT_TRUE(unpicked->sprites.empty());
  EXPECT_EQ(unpicked->currentSprite, -1);
}

}  // namespace
}  // namespace Vessa::Extensions::Tessel
