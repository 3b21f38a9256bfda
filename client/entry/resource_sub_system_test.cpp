/*
 * Checks the resource module against a small world that is built anew for each test, while a
 * single module serves the whole fixture suite. The module finds its resources through the current
 * world, so replacing the fixture's world changes what it sees, but its sprite cache stays from
 * test to test. The producers are reached both directly and through the global mapper, which also
 * outlives a test. The closing test needs no world and compares the item view table row by row.
 */
#include "client/entry/resource_sub_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/engine/rez_component.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi {
namespace {

using Vessa::Extensions::Tessel::RezTreeComponent;

class ResourceTest : public ::testing::Test {
protected:
  // Only the raw pointer is kept, so the suite relies on the framework holding the module after
  // Create returns.
  static void SetUpTestSuite() { module = Vessa::Rez::RezModule::Create<ResourceSubSystem>().get(); }

  void SetUp() override {
    auto& res = Engine::WorldResources(*world);
    // Present only as a sprite resource, so it exercises the direct path that leaves the cache
    // alone.
    res.AddSprite(Engine::MakeSprite("Rank/Gold"));
    // "Castle/Big" exists only as the sprite of a template of that name.
    auto* castle = Template("Castle/Big");
    // The art's name differs from the template's, so a test can tell that the sprite came from the
    // renderer.
    castle->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::MakeSprite("castle-big-art"));
    Template("Effects/Star");
    Template("NoneCard");
    // NoneCard is added a second time, as an image, because the texture fallback does not look at
    // templates.
    res.AddSprite(Engine::MakeSprite("NoneCard"));
    auto* card = Template("GuiItems/PetCard");
    // The id and the position are markers: an instance that still reads "Template" was not
    // renamed, and one at x = 3 was not moved to the origin.
    card->AddComponent<RezTreeComponent>()->Id = "Template";
    card->GetTransform().SetLocalPosition({3, 4, 0});
  }

  // Object and template share one name, so world->Find(name) returns the template itself for
  // comparison with an instance.
  Engine::SceneObject* Template(const std::string& name) {
    auto* obj = world->CreateObject(name);
    obj->SetActive(false);
    Engine::WorldResources(*world).AddTemplate(name, obj->GetRef());
    return obj;
  }

  static inline ResourceSubSystem* module = nullptr;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
};

TEST_F(ResourceTest, SpritesFromResourcesOrOnceFromATemplate) {
  EXPECT_EQ(module->ProduceSprite(std::nullopt), nullptr);
  EXPECT_EQ(module->ProduceSprite(std::string()), nullptr);

  // Compared as a difference, since the cache may already hold entries from another test on the
  // same module.
  const auto before = module->CachedSpriteCount();
  auto direct = module->ProduceSprite(std::string("Rank/Gold"));
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->Name, "Rank/Gold");
  EXPECT_EQ(module->CachedSpriteCount(), before) << "direct sprites are not cached";

  auto first = module->ProduceSprite(std::string("Castle/Big"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, "castle-big-art");
  // The cache answers now, even once the template is gone.
  world->Destroy(world->Find("Castle/Big"));
  // Comparing pointers shows that the very same sprite comes back, not an equal one read again.
  EXPECT_EQ(module->ProduceSprite(std::string("Castle/Big")), first);

  // Asked twice to show that a failed lookup leaves nothing behind that would change the second
  // answer.
  for (int i = 0; i < 2; ++i) {
    try {
      module->ProduceSprite(std::string("Nowhere"));
      FAIL() << "no error";
    } catch (const Vessa::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "Resource not found : Nowhere");
    }
  }
  // A template without a sprite renderer shows nothing and caches nothing.
  const auto cached = module->CachedSpriteCount();
  // The template is found, so this is a null answer and not the "Resource not found" error.
  EXPECT_EQ(module->ProduceSprite(std::string("Effects/Star")), nullptr);
  EXPECT_EQ(module->CachedSpriteCount(), cached);
}

TEST_F(ResourceTest, ObjectsTexturesAndMaterialsWithTheirFallbacks) {
  auto* star = module->ProduceObject(std::string("Effects/Star"));
  ASSERT_NE(star, nullptr);
  // The result must be an instance; Find returns the inactive template.
  EXPECT_NE(star, world->Find("Effects/Star"));
  auto* a = module->ProduceObject(std::string("Missing"));
  auto* b = module->ProduceObject(std::string("Missing"));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b) << "a new stand-in each time";
  // rfind at position 0 is a starts-with test, which leaves room for a suffix on an instance's
  // name.
  EXPECT_EQ(a->Name().rfind("NoneCard", 0), 0u);

  auto tex = module->ProduceTexture(std::string("Rank/Gold"));
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Name, "Rank/Gold");
  // A template is no texture.
  tex = module->ProduceTexture(std::string("Effects/Star"));
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->Name, "NoneCard");

  auto gray = module->ProduceMaterial(std::string("Gray"));
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->Name(), "Materials/Gray");
}

TEST_F(ResourceTest, WithoutNoneCardMissingObjectsAndTexturesAreNull) {
  // The replacement world is empty, so the NoneCard fallbacks miss as well as the names asked for.
  world = std::make_unique<Engine::World>();
  EXPECT_EQ(module->ProduceObject(std::string("Missing")), nullptr);
  EXPECT_EQ(module->ProduceTexture(std::string("Missing")), nullptr);
  EXPECT_EQ(ResourceSubSystem::GetDummy(), nullptr);
}

TEST_F(ResourceTest, TheMapperReachesTheProducersAndTakesNothingBack) {
  auto mapper = Vessa::Rez::RezMapper::Global();
  // Once for the suite's module; the start-up test may have started
  // another, whose producers answer the same from the current world.
  static bool provided = false;
  // The flag is static because the mapper outlives the test: running the test again in one process
  // must not register the producers twice.
  if (!provided) {
    module->ProvideProducers();
    provided = true;
  }
  auto obj = mapper->Produce<GameObjectResource>(std::string("Effects/Star"));
  ASSERT_TRUE(obj && obj->Object);
  auto sprite = mapper->Produce<SpriteResource>(std::string("Rank/Gold"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Sprite->Name, "Rank/Gold");
  // "Missing" shows that the fallback also works when the request comes through the mapper.
  auto tex = mapper->Produce<Texture2D>(std::string("Missing"));
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Image->Name, "NoneCard");
  auto gray = mapper->Produce<MaterialResource>(std::string("Gray"));
  ASSERT_NE(gray, nullptr);
  EXPECT_EQ(gray->Material->Name(), "Materials/Gray");
  // Built by hand to reach Recycle; its function is never called, as Recycle ignores its arguments
  // and answers false.
  ResourceProducer<GameObjectResource> producer([](const Vessa::NullableString&) { return nullptr; });
  EXPECT_FALSE(producer.Recycle(std::string("Effects/Star"), obj));
  EXPECT_FALSE(obj->Object->IsPendingDestroy());
  // A product outlives its object without reaching it.
  world->Destroy(obj->Object.Get());
  // The step lets the world finish the destruction before the handle is read.
  world->Step();
  EXPECT_FALSE(obj->Object);
}

TEST_F(ResourceTest, ItemViewsNameTheirItemWhenTheirRowSaysSo) {
  const auto* row = FindItemViewRow("Gui_CardItemBehavior");
  ASSERT_NE(row, nullptr);
  // RezTreeComponent stands in for a view component here; ProduceItemView only needs a type the
  // instance carries.
  auto* named = ResourceSubSystem::ProduceItemView<RezTreeComponent>(*row, std::string("Shop.Card3"));
  ASSERT_NE(named, nullptr);
  EXPECT_EQ(named->Id, "Shop.Card3");
  EXPECT_EQ(named->GetSceneObject().GetTransform().LocalPosition().x, 0) << "at the local origin";
  auto* unnamed = ResourceSubSystem::ProduceItemView<RezTreeComponent>(*row, std::string());
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->Id, "Template");
  // Pairs a template this fixture has with NameAsId false, so only the flag can explain why the
  // name "X" is ignored.
  const ItemViewRow anonymous{"Gui_Item_BattleBehavior", ItemPrefabsNames::PetCard, false};
  EXPECT_EQ(ResourceSubSystem::ProduceItemView<RezTreeComponent>(anonymous, std::string("X"))->Id, "Template");
  EXPECT_EQ(ResourceSubSystem::ProduceItemView<RezTreeComponent>(*FindItemViewRow("AdditionBoxComponent"), {}), nullptr)
      << "no template";
}

TEST(ItemViewRowsTest, HoldTheTenViewsTheirTemplatesAndNaming) {
  struct Row {
    const char* view;
    const char* path;
    bool nameAsId;
  };
  // The views live above this folder and hand their producers to the
  // module through ItemViewProducerHooks; the items' test holds which rows
  // are still pending.
  const Row expected[] = {{"Gui_CardItemBehavior", "GuiItems/PetCard", true},
                          {"ICardItemView", "GuiItems/PetCard", true},
                          {"Gui_Slot_CookingBehavior", "GuiItems/SlotCooking", true},
                          {"Gui_Slot_HotpotBehavior", "GuiItems/SlotHotpot", true},
                          {"Gui_Item_BattleBehavior", "GuiItems/SlotBattleHistory", false},
                          {"Gui_Item_TVBattleBehavior", "GuiItems/SlotBattleTV", false},
                          {"Gui_Item_TVCardBehavior", "GuiItems/TVPetCard", false},
                          {"Gui_Item_CastleBehavior", "GuiItems/Castle", false},
                          {"Gui_Item_HotpotBehavior", "GuiItems/Hotpot", true},
                          {"AdditionBoxComponent", "GuiItems/AdditionBox", false}};
  // Stops the test on a mismatch, since the loop indexes both arrays with one counter.
  ASSERT_EQ(ItemViewRows.size(), std::size(expected));
  for (std::size_t i = 0; i < ItemViewRows.size(); ++i) {
    const auto& r = ItemViewRows[i];
    EXPECT_EQ(r.View, expected[i].view);
    // Goes through ItemPrefabName, so this covers the enum's names as well as the row's template.
    EXPECT_EQ("GuiItems/" + std::string(ItemPrefabName(r.Template)), expected[i].path) << r.View;
    EXPECT_EQ(r.NameAsId, expected[i].nameAsId) << r.View;
  }
  EXPECT_EQ(FindItemViewRow("NoSuchView"), nullptr);
}

}  // namespace
}  // namespace Vavovi
