/*
 * Checks the info elements built from boxed values and from JSON text by writing them into a
 * RawNodeWriter and reading the resulting nodes back. The tests cover names, previews, icons and
 * status, the error elements that stand in for members without a preview, and the exceptions that
 * reach the caller. The record tests register the fixture family first, because only registered
 * types are described through their JSON form. The depth test pins both sides of the nesting
 * limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/data_exception.h"
#include "framework/types/fixture_records_test.h"
#include "framework/data/node_reading_extensions.h"
#include "framework/data/raw_node_writer.h"

namespace Vessa::NodeQuery {
namespace {

// The marker keeps a missing attribute distinct from one that is present but empty.
std::string Attr(const INodeReader& node, const char* name) { return node.GetAttribute(name).value_or("<none>"); }

TEST(InfoNodeJsonTest, ObjectInfoOfPlainValues) {
  RawNodeWriter w("root");
  InfoNodeExtensions::WriteObjectInfo(w, Boxed(), "x");
  InfoNodeExtensions::WriteObjectInfo(w, Boxed("abc"), "t");
  InfoNodeExtensions::WriteObjectInfo(w, Boxed::FromValue(std::vector<int>{1}), "v");
  const auto& root = *w.Result();
  ASSERT_EQ(root.ChildCount(), 3);
  EXPECT_EQ(Attr(*root.Node("x"), "preview"), "null");
  EXPECT_EQ(Attr(*root.Node("x"), "text"), "x");
  // Just "text" and "preview": a Normal status is not written, and the plain branches pass no
  // icon.
  EXPECT_EQ(root.Node("x")->Attributes().Count(), 2);
  EXPECT_EQ(Attr(*root.Node("t"), "preview"), "\"abc\"");
  // Checks only that some preview exists, so the text form of an unregistered type is not fixed
  // here.
  EXPECT_NE(Attr(*root.Node("v"), "preview"), "<none>");
  // An unregistered type and a null value both skip the JSON path, so the missing name is refused
  // instead of being replaced.
  EXPECT_THROW(InfoNodeExtensions::WriteObjectInfo(w, Boxed::FromValue(std::vector<int>{2}), std::nullopt), ArgumentNullException);
  EXPECT_THROW(InfoNodeExtensions::WriteObjectInfo(w, Boxed(), std::nullopt), ArgumentNullException);
  // A registered primitive takes the JSON path, where a missing name is "node".
  InfoNodeExtensions::WriteObjectInfo(w, Boxed(1.5f), std::nullopt);
  EXPECT_TRUE(w.Result()->Node("node")->Exist());
}

TEST(InfoNodeJsonTest, RecordsShowTheirJsonForm) {
  Fixture::RegisterFixtureFamily();
  auto record = std::make_shared<Fixture::AllKinds>();
  record->Count = 42;
  record->Nested = std::make_shared<Fixture::MagicItemDiamondConsume>();
  record->Numbers = {1, 2, 3};
  RawNodeWriter w("root");
  InfoNodeExtensions::WriteObjectInfo(w, Boxed(record), std::string());
  const auto& info = *w.Result()->Node("node");
  ASSERT_TRUE(info.Exist());
  EXPECT_EQ(Attr(info, "icon"), "*CoreIcon|Structure");
  // Searches for the type name within the preview, so the test does not depend on the exact form
  // of the tag.
  EXPECT_NE(Attr(info, "preview").find("AllKinds"), std::string::npos) << Attr(info, "preview");
  EXPECT_EQ(Attr(*info.Node("Count"), "preview"), "42");
  EXPECT_EQ(Attr(*info.Node("Count"), "icon"), "*CoreIcon|Value");
  // The JSON literal false is shown as "False", the text ValueText gives booleans.
  EXPECT_EQ(Attr(*info.Node("Flag"), "preview"), "False");
  // A nested record carries no type tag: it cannot be previewed.
  EXPECT_EQ(Attr(*info.Node("Nested"), "preview"), "Error");
  EXPECT_EQ(Attr(*info.Node("Nested"), "status"), "Error");
  EXPECT_EQ(Attr(*info.Node("Numbers"), "icon"), "*CoreIcon|Array");
  EXPECT_EQ(Attr(*info.Node("Numbers"), "preview"), "[3 items]");
  // Item names count from zero, so "[2]" is the third number, 3.
  EXPECT_EQ(Attr(*info.Node("Numbers")->Node("[2]"), "preview"), "3");
  EXPECT_FALSE(info.Node("@type")->Exist());
}

// Regression: the info tree recursed once per JSON level with no bound and
// ran out of stack about a thousand levels deep under the address
// sanitizer. Past the record readers' 128 levels it is their error, never
// an error element that lets the walk go on.
TEST(InfoNodeJsonTest, DeepValuesStopWithTheReadersError) {
  Fixture::RegisterFixtureFamily();
  // Depth 2 gives [[1]] or {"@type":"T","a":{"@type":"T","a":1}}. Each object needs its tag, or
  // the walk would end at a missing preview before it reached the depth limit.
  const auto nestedText = [](int depth, bool arrays) {
    std::string json;
    for (int i = 0; i < depth; ++i) json += arrays ? "[" : R"({"@type":"T","a":)";
    json += "1";
    for (int i = 0; i < depth; ++i) json += arrays ? "]" : "}";
    return json;
  };
  // Builds from the tail, so each new link becomes the head and takes over the chain made so far.
  const auto chainOf = [](int depth) {
    std::shared_ptr<Fixture::Chain> head;
    for (int i = 0; i < depth; ++i) {
      auto link = std::make_shared<Fixture::Chain>();
      link->Next = std::move(head);
      head = std::move(link);
    }
    return head;
  };
  const auto drop = [](std::shared_ptr<Fixture::Chain> head) {
    while (head) head = std::move(head->Next);
  };
  // Compares the message because the error comes from two places, the info walk and the record's
  // JSON form. An exception of another type passes through and fails the test.
  const auto tooDeep = [](const std::function<void()>& write) {
    try {
      write();
    } catch (const DataException& e) {
      return std::string(e.what()) == "Data is nested too deeply.";
    }
    return false;
  };
  for (const bool arrays : {false, true}) {
    SCOPED_TRACE(arrays ? "arrays" : "objects");
    // 129 is the first refused depth. 1000 stays below simdjson's own limit of 1,024, so the text
    // still parses and it is the walk that must stop.
    for (const int depth : {129, 1000}) {
      RawNodeWriter w("root");
      EXPECT_TRUE(tooDeep([&] { InfoNodeExtensions::WriteJsonInfo(w, nestedText(depth, arrays), "n"); })) << depth;
    }
    RawNodeWriter ok("root");
    // The deepest accepted nesting: the container at level 128 is written, and the plain 1 inside
    // it is not subject to the check.
    InfoNodeExtensions::WriteJsonInfo(ok, nestedText(128, arrays), "n");
    EXPECT_TRUE(ok.Result()->Node("n")->Exist());
  }
  // A record 10,000 deep stops in its JSON form, with the same error.
  const auto deep = chainOf(10000);
  RawNodeWriter w("root");
  EXPECT_TRUE(tooDeep([&] { InfoNodeExtensions::WriteObjectInfo(w, Boxed(deep), "c"); }));
  // Frees the links one at a time; letting the head's destructor do it would recurse 10,000
  // levels. `deep` still owns the first link, but its Next has been moved out, so nothing long is
  // left to unwind.
  drop(deep);
  const auto shallow = chainOf(3);
  RawNodeWriter fine("root");
  InfoNodeExtensions::WriteObjectInfo(fine, Boxed(shallow), "c");
  // Asks only for existence, since a nested record without a type tag may show up as an error
  // element.
  EXPECT_TRUE(fine.Result()->Node("c")->Node("Next")->Exist());
}

TEST(InfoNodeJsonTest, JsonArraysAndObjects) {
  RawNodeWriter w("root");
  InfoNodeExtensions::WriteJsonArray(w, R"([true, "s", null])", std::string());
  const auto& array = *w.Result()->Node("node");
  EXPECT_EQ(Attr(array, "preview"), "[3 items]");
  std::vector<std::string> names;
  for (const auto& n : array.NodeNames()) names.push_back(*n);
  EXPECT_EQ(names, (std::vector<std::string>{"[0]", "[1]", "[2]"}));
  EXPECT_EQ(Attr(*array.Node(0), "preview"), "True");
  EXPECT_EQ(Attr(*array.Node(1), "preview"), "\"s\"");
  EXPECT_EQ(Attr(*array.Node(2), "preview"), "null");

  // "a" is a plain number, "b" has no tag to be previewed by, and "d" has both, where "@text" wins
  // over "@type".
  InfoNodeExtensions::WriteJsonInfo(w, R"({"@type":"T.Tag","a":1.5,"b":{"c":1},"d":{"@text":"shown","@type":"x"}})", "o");
  const auto& object = *w.Result()->Node("o");
  EXPECT_EQ(Attr(object, "preview"), "T.Tag");
  EXPECT_EQ(Attr(*object.Node("a"), "preview"), "1.5");
  EXPECT_EQ(Attr(*object.Node("b"), "preview"), "Error");
  EXPECT_EQ(Attr(*object.Node("b"), "status"), "Error");
  // The missing preview is noticed before any member is visited, so "c" leaves no trace below the
  // error element.
  EXPECT_EQ(object.Node("b")->ChildCount(), 0);
  EXPECT_EQ(Attr(*object.Node("d"), "preview"), "shown");

  EXPECT_THROW(InfoNodeExtensions::WriteJsonObject(w, R"({"a":1})", "top"), NullReferenceException);
  // The exception comes before the element is added, so the writer holds nothing named "top".
  EXPECT_FALSE(w.Result()->Node("top")->Exist());
  EXPECT_THROW(InfoNodeExtensions::WriteJsonInfo(w, "{not json", "bad"), FormatException);
  // "{}" is valid JSON, so it passes the parser and is refused by the check for an array, unlike
  // the malformed text before it.
  EXPECT_THROW(InfoNodeExtensions::WriteJsonArray(w, "{}", "bad"), ArgumentException);
}

}  // namespace
}  // namespace Vessa::NodeQuery
