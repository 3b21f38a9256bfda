/*
 * Checks how a piece row finds its shape template, falls back to the missing shape, copies the
 * template and reads its sprite. Each test registers templates in the fixture's world, loads a
 * small rule document and then asks the global piece table for rows. The order of those two steps
 * matters, since storing a row already tries to load its shape; one test reverses it on purpose to
 * see the later retry. The rule tables outlive a test while the world does not, so TearDown loads
 * a document without piece rows.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/rule_tables.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi::Infos {
namespace {

// An empty resource leaves the ResourceKey element out altogether, so the row looks its shape up
// by Key.
std::string Piece(const std::string& key, const std::string& resource = {}) {
  return "<PieceInfo><Key>" + key + "</Key>" +
         (resource.empty() ? std::string() : "<ResourceKey>" + resource + "</ResourceKey>") + "</PieceInfo>";
}

// Group G names piece A in every document, even when the caller passes no row for A, as TearDown
// does.
std::string Document(const std::string& pieces) {
  return "<data><Config><GameConfigInfo><Key>default</Key></GameConfigInfo></Config><Level/><Piece>" + pieces +
         "</Piece><PieceGroup><PieceGroup><Key>G</Key><Pieces><s>A</s></Pieces></PieceGroup></PieceGroup></data>";
}

class PieceResourcesTest : public ::testing::Test {
protected:
  // A template named `name` whose child "image" shows a sprite of the same name.
  void AddShape(const std::string& name, bool withImage = true) {
    // The root bears the resource name, which is what the "(Clone)" check on copied shapes relies
    // on.
    Engine::SceneObject* root = world_.CreateObject(name);
    if (withImage) {
      Engine::SceneObject* image = world_.CreateObject("image", root);
      image->AddComponent<Engine::SpriteRenderer>()->SetSprite(Engine::MakeSprite(name));
    }
    world_.KeepAcrossLoads(root);
    // The resources receive a handle to this root and not a copy, so the template stays an
    // ordinary object of world_ that a test can destroy.
    world_.GetResources().AddTemplate(name, root->GetRef());
  }
  // Runs before world_ is destroyed, so the rows holding handles into this world are replaced
  // while it still exists.
  void TearDown() override { LoadRuleTables(Document({})); }

  // The rows are not given this world; InitResource reaches it through Engine::World::Current().
  Engine::World world_;
};

TEST_F(PieceResourcesTest, ShapesComeFromTheResourceKeyOrTheKeyElseTheMissingShape) {
  AddShape("Pieces/A");
  AddShape("Pieces/Art");
  AddShape("Pieces/Piece_Miss");
  AddShape("Pieces/Blank", false);
  LoadRuleTables(Document(Piece("A") + Piece("B", "Art") + Piece("C") + Piece("D", "Blank")));
  struct Case {
    const char* key;
    const char* sprite;  // null: no sprite
  };
  // A is found by its key and B by its resource key. C has no template of its own and gets the
  // missing shape. D has a template without an "image" child, so its sprite is null although its
  // shape can still be copied.
  const Case cases[] = {{"A", "Pieces/A"}, {"B", "Pieces/Art"}, {"C", "Pieces/Piece_Miss"}, {"D", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const auto piece = PieceInfoManager::Global().GetInfo(c.key, true);
    ASSERT_NE(piece->GetPrefabPieceShape(), nullptr);  // loaded when the row was stored
    const auto sprite = piece->GetPieceSprite();
    if (c.sprite == nullptr) {
      EXPECT_EQ(sprite, nullptr);
    } else {
      ASSERT_NE(sprite, nullptr);
      EXPECT_EQ(sprite->Name, c.sprite);
    }
    Engine::SceneObject* shape = PieceInfoManager::Global().CreatePieceShape(c.key);
    ASSERT_NE(shape, nullptr);
    // The copy must be a separate object from the template; for key A it is named
    // "Pieces/A(Clone)".
    EXPECT_NE(shape, piece->GetPrefabPieceShape());
    EXPECT_EQ(shape->Name(), piece->GetPrefabPieceShape()->Name() + "(Clone)");
  }
  EXPECT_EQ(PieceInfoManager::Global().CreatePieceShape("Nope"), nullptr);
}

TEST_F(PieceResourcesTest, WithoutAnyShapeNothingIsKeptAndALaterCallTriesAgain) {
  // No template exists yet, so the attempt made while the row is stored finds neither name.
  LoadRuleTables(Document(Piece("A")));
  const auto piece = PieceInfoManager::Global().GetInfo("A", true);
  EXPECT_EQ(piece->GetPrefabPieceShape(), nullptr);
  EXPECT_EQ(piece->GetPieceSprite(), nullptr);
  EXPECT_EQ(piece->CreatePieceShape(), nullptr);
  AddShape("Pieces/Piece_Miss");
  // The row is not reloaded: GetPieceSprite calls InitResource again, which misses "Pieces/A" and
  // now finds the fallback. GetPrefabPieceShape only reads the handle and would not start a
  // search.
  const auto sprite = piece->GetPieceSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Name, "Pieces/Piece_Miss");

  PieceSetup setup;
  setup.Piece = "A";
  EXPECT_NE(setup.CreatePieceShape(), nullptr);
  // The setup resolves its key on each call, so changing Piece on the same object is enough to
  // reach the unknown-key case.
  setup.Piece = "Nope";
  EXPECT_EQ(setup.CreatePieceShape(), nullptr);
}

// The piece rows hold their template only by a handle: once the engine has
// destroyed it, the row answers null instead of reaching freed memory.
TEST_F(PieceResourcesTest, ADestroyedTemplateReadsAsAbsent) {
  // No "Pieces/Piece_Miss" is added here, so a new search would have no fallback that could hide
  // the destroyed template.
  AddShape("Pieces/A");
  LoadRuleTables(Document(Piece("A")));
  const auto piece = PieceInfoManager::Global().GetInfo("A", true);
  world_.Destroy(piece->GetPrefabPieceShape());
  world_.Step();
  world_.Step();
  EXPECT_EQ(piece->GetPrefabPieceShape(), nullptr);
  EXPECT_EQ(piece->GetPieceSprite(), nullptr);
}

}  // namespace
}  // namespace Vavovi::Infos
