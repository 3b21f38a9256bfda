// Every scene of data/scenes and every template of the packs gives each of
// its components what the component reads, and nothing else: a reference or
// sprite left out or naming nothing loads as a blank widget without a word,
// so the load's warnings are the check. And a clone of any of their objects
// references its own tree, not the one it was cloned from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/entry/client_components.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/pages/page_components.h"
#include "framework/engine/rez_component.h"
#include "game/view/battle_view_components.h"
#include "platform/engine/fields.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace {

const std::filesystem::path kData = DUDOD_DATA_FOLDER;

std::unique_ptr<Engine::World> MakeWorld() {
  Engine::WorldSettings s;
  s.ScenesFolder = (kData / "scenes").string();
  auto world = std::make_unique<Engine::World>(s);
  // The packs give all the art, as the client's do: a sprite name none of
  // them gives is a fault of the scene.
  world->GetResources().ReportUnknownSprites = true;
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  Vavovi::RegisterClientComponents(world->Components());
  Vavovi::RegisterDialogComponents(world->Components());
  Vavovi::RegisterPageComponents(world->Components());
  Vavovi::Game::RegisterBattleViewComponents(world->Components());
  return world;
}

std::vector<std::filesystem::path> Sorted(const std::filesystem::path& folder, bool folders) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (folders ? std::filesystem::exists(e.path() / "pack.json") : e.path().extension() == ".json")
      out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// The packs in the order the client loads them (the boot's ui and sounds,
// the built-in texts, the cards, the battle's art, the main screen's art),
// then any other by name: a pack's templates may draw on the art of a pack
// loaded before it, never after.
std::vector<std::filesystem::path> InClientOrder(std::vector<std::filesystem::path> packs) {
  static const std::vector<std::string> kOrder{"ui", "sounds", "builtin", "cards", "battle", "mainui"};
  const auto rank = [](const std::filesystem::path& p) {
    const auto at = std::find(kOrder.begin(), kOrder.end(), p.filename().string());
    return static_cast<std::size_t>(at - kOrder.begin());
  };
  std::stable_sort(packs.begin(), packs.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
  return packs;
}

TEST(SceneContract, EveryTemplateOfThePacksGivesItsComponentsWhatTheyRead) {
  auto world = MakeWorld();
  const auto packs = InClientOrder(Sorted(kData / "packs", true));
  ASSERT_FALSE(packs.empty());
  for (const auto& pack : packs) {
    auto loaded = Engine::LoadResourcePack(*world, pack);
    EXPECT_TRUE(loaded.Loaded) << pack;
    for (const auto& w : loaded.Warnings) ADD_FAILURE() << pack.filename().string() << ": " << w;
  }
}

// With every pack loaded, as the client has them: scenes name the packs'
// templates too.
TEST(SceneContract, EverySceneGivesItsComponentsWhatTheyRead) {
  auto world = MakeWorld();
  for (const auto& pack : InClientOrder(Sorted(kData / "packs", true))) Engine::LoadResourcePack(*world, pack);
  const auto scenes = Sorted(kData / "scenes", false);
  ASSERT_FALSE(scenes.empty());
  for (const auto& scene : scenes)
    for (const auto& w : world->CheckScene(scene.stem().string()))
      ADD_FAILURE() << scene.stem().string() << ": " << w;
}

// Every object and component of a tree, by the address a clone map keys.
void AddressesOf(const Engine::SceneObject& o, std::set<const void*>& out) {
  out.insert(&o);
  for (const auto& c : o.Components()) out.insert(c.get());
  for (int i = 0; i < o.ChildCount(); ++i) AddressesOf(*o.GetChild(i), out);
}

// Each declared reference of the clone's components (lists included) that
// still points into the tree it was cloned from, or that the clone lost
// where its original holds one, by component, object and key.
void ReferencesIntoTheOriginal(const Engine::SceneObject& clone, const Engine::SceneObject& from,
                               const std::set<const void*>& original, const std::string& path,
                               std::vector<std::string>& out) {
  const auto& components = clone.Components();
  const auto& originals = from.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    const auto& c = components[i];
    const Engine::FieldTable* table = c->DeclaredFields();
    if (!table) continue;
    const Engine::Component* before = i < originals.size() ? originals[i].get() : nullptr;
    for (const auto& row : table->Rows()) {
      const std::string where = std::string(c->TypeName()) + " on " + path + ": \"" + row.Info().Key + "\"";
      std::vector<const void*> held, given;
      row.VisitTargets(*c, [&](const void* at) { held.push_back(at); });
      if (before) row.VisitTargets(*before, [&](const void* at) { given.push_back(at); });
      for (const void* at : held)
        if (at && original.count(at)) out.push_back(where + " points into the original");
      const auto lost = std::count(held.begin(), held.end(), nullptr) - std::count(given.begin(), given.end(), nullptr);
      if (held.size() != given.size() || lost > 0) out.push_back(where + " loses what the original holds");
    }
  }
  for (int i = 0; i < clone.ChildCount() && i < from.ChildCount(); ++i)
    ReferencesIntoTheOriginal(*clone.GetChild(i), *from.GetChild(i), original, path + "/" + clone.GetChild(i)->Name(),
                              out);
}

// Clones an object and each object under it, as the client clones rows,
// icons and effects from templates and from objects of its scenes, under a
// holder that stays inactive (no hook runs), and fails on each warning a
// clone logs (a handle its component's remap left pointing into the tree it
// was cloned from) and on each declared reference, in a list or not, that
// points into that tree or that the clone lost where its original holds it.
class CloneEveryObject {
public:
  explicit CloneEveryObject(Engine::World& world) : world_(world) {
    holder_ = world.CreateObject("CloneHolder");
    holder_->SetActive(false);
  }
  void Walk(Engine::SceneObject& o, const std::string& where) {
    std::vector<std::string> warnings;
    auto before = Engine::SetLogSink([&](Engine::LogType type, std::string_view text) {
      if (type != Engine::LogType::Log) warnings.emplace_back(text);
    });
    Engine::SceneObject* clone = world_.Instantiate(&o, holder_);
    Engine::SetLogSink(std::move(before));
    EXPECT_NE(clone, nullptr) << where << ": " << o.Name();
    if (clone) {
      std::set<const void*> original;
      AddressesOf(o, original);
      ReferencesIntoTheOriginal(*clone, o, original, clone->Name(), warnings);
      world_.Destroy(clone);
    }
    for (const auto& w : warnings) ADD_FAILURE() << where << ": " << w;
    for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.GetChild(i), where);
  }

private:
  Engine::World& world_;
  Engine::SceneObject* holder_ = nullptr;
};

TEST(SceneContract, ACloneOfAnyTemplateObjectReferencesItsOwnTree) {
  auto world = MakeWorld();
  for (const auto& pack : InClientOrder(Sorted(kData / "packs", true))) Engine::LoadResourcePack(*world, pack);
  const auto names = world->GetResources().TemplateNames();
  ASSERT_FALSE(names.empty());
  CloneEveryObject clones(*world);
  for (const auto& name : names) {
    Engine::SceneObject* t = world->GetResources().FindTemplate(name);
    ASSERT_NE(t, nullptr) << name;
    clones.Walk(*t, "template " + name);
    world->Step();
  }
}

TEST(SceneContract, ACloneOfAnySceneObjectReferencesItsOwnTree) {
  auto world = MakeWorld();
  for (const auto& pack : InClientOrder(Sorted(kData / "packs", true))) Engine::LoadResourcePack(*world, pack);
  CloneEveryObject clones(*world);
  for (const auto& scene : Sorted(kData / "scenes", false)) {
    const std::string name = scene.stem().string();
    world->CheckScene(name, [&](Engine::SceneObject& root) { clones.Walk(root, "scene " + name); });
    world->Step();
  }
}

}  // namespace
