// Two lists are indexed by position (the strip's pages, the home page's
// highlights by game system), so an entry that names no such component keeps
// its empty place; their field tables' rows keep the places. A clone must
// keep the places and point at its own tree.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/ui/pages/home_page.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/screen_drag.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/world.h"

namespace {

using VavoviScripts::GuiComponent::Gui_PageHomeBehavior;
using VavoviScripts::GuiComponent::ScreenDragComponent;
using VavoviScripts::GuiComponent::ScreenDragPageComponent;

struct PlacedList {
  const char* type;  // the holder's component
  const char* key;
  const char* item;  // the component an entry names
  // The entries of the holder's list, as what each points at.
  std::function<std::vector<const void*>(const Engine::SceneObject&)> entries;
};

template <class T, class Item>
std::vector<const void*> EntriesOf(const Engine::SceneObject& holder,
                                   std::vector<Engine::Ref<Item>> T::*list) {
  std::vector<const void*> out;
  const T* c = holder.GetComponent<T>();
  if (!c) return out;
  for (const auto& r : c->*list) out.push_back(r.Get());
  return out;
}

template <class Item>
const void* ItemOn(const Engine::SceneObject& holder, const char* child) {
  const Engine::SceneObject* o = holder.Find(child);
  return o ? static_cast<const void*>(o->GetComponent<Item>()) : nullptr;
}

const PlacedList kLists[] = {
    {"ScreenDragComponent", "Pages", "ScreenDragPageComponent",
     [](const Engine::SceneObject& h) { return EntriesOf(h, &ScreenDragComponent::Pages); }},
    {"Gui_PageHomeBehavior", "GameSystemHighlights", "Image",
     [](const Engine::SceneObject& h) { return EntriesOf(h, &Gui_PageHomeBehavior::GameSystemHighlights); }},
};

class PlacedListTest : public ::testing::TestWithParam<PlacedList> {
protected:
  PlacedListTest() { Vavovi::RegisterPageComponents(world.Components()); }

  Engine::SceneObject* Build() {
    const PlacedList& p = GetParam();
    // "B" carries no item: its place stays empty. "D" names no object.
    const std::string item = std::string(R"("components":[{"type":")") + p.item + R"("}])";
    const std::string text = std::string(R"({"name":"Holder","rect":{},"components":[{"type":")") + p.type +
                             R"(",")" + p.key + R"(":["Holder/A","Holder/B","Holder/D","Holder/C"]}],)" +
                             R"("children":[{"name":"A","rect":{},)" + item + R"(},{"name":"B","rect":{}},)" +
                             R"({"name":"C","rect":{},)" + item + "}]}";
    std::string error;
    auto desc = Engine::ParseSceneJson(text, &error);
    EXPECT_TRUE(desc) << error;
    if (!desc) return nullptr;
    std::vector<std::string> warnings;
    return world.BuildTemplate(*desc, warnings);
  }

  Engine::World world;
};

TEST_P(PlacedListTest, EmptyPlacesStayOnLoadAndInAClone) {
  const PlacedList& p = GetParam();
  Engine::SceneObject* holder = Build();
  ASSERT_NE(holder, nullptr);
  const std::vector<const void*> loaded{p.entries(*holder)};
  // Compared by the item's component type: the template holds one per child.
  auto expectedIn = [&](const Engine::SceneObject& tree) {
    if (std::string(p.item) == "Image")
      return std::vector<const void*>{ItemOn<Engine::Image>(tree, "A"), nullptr, nullptr,
                                      ItemOn<Engine::Image>(tree, "C")};
    return std::vector<const void*>{ItemOn<ScreenDragPageComponent>(tree, "A"), nullptr, nullptr,
                                    ItemOn<ScreenDragPageComponent>(tree, "C")};
  };
  EXPECT_EQ(loaded, expectedIn(*holder));
  Engine::SceneObject* copy = world.Instantiate(holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(p.entries(*copy), expectedIn(*copy)) << "the clone's entries keep their places in its own tree";
}

INSTANTIATE_TEST_SUITE_P(Lists, PlacedListTest, ::testing::ValuesIn(kLists),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace
