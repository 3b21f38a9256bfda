// Scene descriptions as hostile files give them: nested past any sense or
// referring to themselves in circles. Each ends in an error or warnings,
// never a crash, a hang or an exhausted stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

std::string Repeat(const std::string& part, int times) {
  std::string out;
  out.reserve(part.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST(SceneInputTest, DescriptionsNestedPastTheLimitAreRefusedWithAReason) {
  constexpr int kDeep = 300000;
  struct Case {
    const char* What;
    std::string Json;
  };
  const Case cases[] = {
      {"objects in children", R"({"name":"Deep","objects":[)" + Repeat(R"({"children":[)", kDeep) +
                                  Repeat("]}", kDeep) + "]}"},
      {"arrays in a property", R"({"name":"Deep","objects":[{"components":[{"type":"Text","text":)" +
                                   Repeat("[", kDeep) + Repeat("]", kDeep) + "}]}]}"},
      {"cut short inside the nesting", R"({"name":"Deep","objects":[)" + Repeat(R"({"children":[)", kDeep)},
  };
  for (const auto& c : cases) {
    World w;
    std::string error;
    EXPECT_FALSE(w.Scenes().AddDescription(c.Json, &error)) << c.What;
    EXPECT_FALSE(error.empty()) << c.What;
    EXPECT_FALSE(w.LoadScene("Deep")) << c.What;
  }
}

TEST(SceneInputTest, ObjectsNestedDeeperThanTheLimitAreLeftOutWithAWarning) {
  constexpr int kDeep = 100;  // within what the reader takes, past what a scene may nest
  World w;
  const std::string json = R"({"name":"Deep","objects":[)" + Repeat(R"({"name":"o","children":[)", kDeep) +
                           Repeat("]}", kDeep) + "]}";
  ASSERT_TRUE(w.Scenes().AddDescription(json));
  const auto warnings = w.CheckScene("Deep");
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.front(), "objects nested deeper than the limit were left out");
  ASSERT_TRUE(w.LoadScene("Deep"));
  w.RunFrames(2);
  int depth = 0;
  for (SceneObject* o = w.Find("o"); o && o->ChildCount() > 0; o = o->GetChild(0)) ++depth;
  EXPECT_GT(depth, 0);
  EXPECT_LT(depth, kDeep);
}

// A scroll area whose content is itself or its ancestor, a caption that is
// the dropdown's own object, an input field whose text is its own: each
// runs its frames and lets go of the scene.
TEST(SceneInputTest, ReferencesInACircleLoadRunAndUnload) {
  World w;
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"name":"Cyclic","objects":[{"name":"Canvas","rect":{},
      "components":[{"type":"Canvas"}],"children":[
      {"name":"Area","rect":{"size":[100,100]},"components":[{"type":"ScrollArea","content":"Canvas/Area","viewport":"Canvas"},
        {"type":"LayoutGroup"}],"children":[{"name":"Inner","rect":{},
        "components":[{"type":"ScrollArea","content":"Canvas","viewport":"Canvas/Area/Inner"},{"type":"GridLayoutGroup"}]}]},
      {"name":"Pick","rect":{},"components":[{"type":"Dropdown","captionText":"Canvas/Pick","options":["a","b"],"value":1},
        {"type":"Text","text":"x"}]},
      {"name":"Field","rect":{},"components":[{"type":"InputField","textComponent":"Canvas/Field","text":"typed"},
        {"type":"Text"}]}]}]})"));
  ASSERT_TRUE(w.Scenes().AddDescription(R"({"name":"Empty","objects":[]})"));
  (void)w.CheckScene("Cyclic");
  ASSERT_TRUE(w.LoadScene("Cyclic"));
  w.RunFrames(5);
  ASSERT_NE(w.Find("Canvas/Area"), nullptr);
  ASSERT_TRUE(w.LoadScene("Empty"));
  w.RunFrames(1);
  EXPECT_EQ(w.LiveObjectCount(), 0);
}

}  // namespace
}  // namespace Engine
