/*
 * Serves display resources by name from the current world's resource store, either through the
 * Produce methods directly or through four mapper producers that wrap them. On start the module
 * first runs the item views' hooks and then registers its own producers, keeping the registrations
 * in Listeners. Hooks have to be added before that, since the list is read only while the
 * producers are being provided. The one state the module adds is its sprite cache, which nothing
 * here clears, so it carries over when the current world changes.
 */
#include "client/entry/resource_sub_system.h"

#include <algorithm>

#include "client/texts/res_path_helper.h"
#include "framework/engine/rez_component.h"
#include "framework/foundation/errors.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

namespace Vavovi {

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::ResourceSubSystem, "Vavovi.ResourceSubSystem", &Vessa::Rez::RezModule::StaticType())

VESSA_DEFINE_TYPE(Vavovi::GameObjectResource, "Vavovi.GameObjectResource", nullptr)
VESSA_DEFINE_TYPE(Vavovi::SpriteResource, "Vavovi.SpriteResource", nullptr)
VESSA_DEFINE_TYPE(Vavovi::Texture2D, "Vavovi.Texture2D", nullptr)
VESSA_DEFINE_TYPE(Vavovi::MaterialResource, "Vavovi.MaterialResource", nullptr)

namespace {

// GetDummy looks this name up as a template and ProduceTexture as an image, so a world needs both
// for the two fallbacks to work.
constexpr std::string_view kNoneCard = "NoneCard";

// The producers hold the module weakly: the mapper never keeps it alive,
// and a request after it went answers null.
template <class Product, class Make>
std::shared_ptr<ResourceProducer<Product>> MakeProducer(std::weak_ptr<ResourceSubSystem> weak, Make make) {
  return std::make_shared<ResourceProducer<Product>>(
      [weak, make](const Vessa::NullableString& name) -> std::shared_ptr<Product> {
        // The lock keeps the module alive for the length of the call, so make can take it by plain
        // reference.
        auto self = weak.lock();
        return self ? make(*self, name) : nullptr;
      });
}

}  // namespace

std::string_view ItemPrefabName(ItemPrefabsNames value) {
  switch (value) {
    case ItemPrefabsNames::PetCard: return "PetCard";
    case ItemPrefabsNames::Hotpot: return "Hotpot";
    case ItemPrefabsNames::SlotHotpot: return "SlotHotpot";
    case ItemPrefabsNames::SlotCooking: return "SlotCooking";
    case ItemPrefabsNames::SlotBattleHistory: return "SlotBattleHistory";
    case ItemPrefabsNames::SlotBattleTV: return "SlotBattleTV";
    case ItemPrefabsNames::TVPetCard: return "TVPetCard";
    case ItemPrefabsNames::AdditionBox: return "AdditionBox";
    case ItemPrefabsNames::Castle: return "Castle";
  }
  // Reached only by a number outside the enum; the empty name then leaves GetPrefab with the bare
  // folder as its path.
  return {};
}

// Two views share the PetCard template, so a row can be found by its view name but not by its
// template.
const std::array<ItemViewRow, 10> ItemViewRows = {{
    {"Gui_CardItemBehavior", ItemPrefabsNames::PetCard, true},
    {"ICardItemView", ItemPrefabsNames::PetCard, true},
    {"Gui_Slot_CookingBehavior", ItemPrefabsNames::SlotCooking, true},
    {"Gui_Slot_HotpotBehavior", ItemPrefabsNames::SlotHotpot, true},
    {"Gui_Item_BattleBehavior", ItemPrefabsNames::SlotBattleHistory, false},
    {"Gui_Item_TVBattleBehavior", ItemPrefabsNames::SlotBattleTV, false},
    {"Gui_Item_TVCardBehavior", ItemPrefabsNames::TVPetCard, false},
    {"Gui_Item_CastleBehavior", ItemPrefabsNames::Castle, false},
    {"Gui_Item_HotpotBehavior", ItemPrefabsNames::Hotpot, true},
    {"AdditionBoxComponent", ItemPrefabsNames::AdditionBox, false},
}};

// Matches the whole name exactly. The pointer leads into the constant table, so callers may keep
// it.
const ItemViewRow* FindItemViewRow(std::string_view view) {
  auto it = std::find_if(ItemViewRows.begin(), ItemViewRows.end(), [&](const auto& r) { return r.View == view; });
  return it == ItemViewRows.end() ? nullptr : &*it;
}

void ResourceSubSystem::OnStart() {
  RezModule::OnStart();
  ProvideProducers();
}

std::vector<ItemViewProducerHook>& ItemViewProducerHooks() {
  // Allocated once and never freed, so a library can add its hook during static initialization in
  // any order, and no exit-time destructor takes the list away.
  static std::vector<ItemViewProducerHook>* const hooks = new std::vector<ItemViewProducerHook>();
  return *hooks;
}

// Meant to run once per module: nothing here remembers an earlier call, and a second one would run
// every hook and register every producer again.
void ResourceSubSystem::ProvideProducers() {
  for (ItemViewProducerHook hook : ItemViewProducerHooks()) {
    // A hook only fills this list. Without the handover to Listeners its entries would be released
    // at the end of each pass.
    std::vector<std::shared_ptr<Vessa::IDisposable>> kept;
    hook(kept);
    for (auto& k : kept) Listeners() += k;
  }
  // shared_from_this gives a base pointer, hence the cast. The module must already be owned by a
  // shared_ptr at this point, so this cannot run from its constructor.
  auto weak = std::weak_ptr<ResourceSubSystem>(std::dynamic_pointer_cast<ResourceSubSystem>(shared_from_this()));
  auto& mapper = *Vessa::Rez::RezMapper::Global();
  Listeners() += mapper.ProvideProducer<GameObjectResource>(MakeProducer<GameObjectResource>(
      weak, [](ResourceSubSystem& m, const Vessa::NullableString& name) -> std::shared_ptr<GameObjectResource> {
        auto* obj = m.ProduceObject(name);
        // A null object becomes a null product, so whoever asks through the mapper needs one null
        // check, not two.
        if (!obj) return nullptr;
        auto product = std::make_shared<GameObjectResource>();
        product->Object = obj->GetRef();
        return product;
      }));
  Listeners() += mapper.ProvideProducer<SpriteResource>(MakeProducer<SpriteResource>(
      weak, [](ResourceSubSystem& m, const Vessa::NullableString& name) -> std::shared_ptr<SpriteResource> {
        auto sprite = m.ProduceSprite(name);
        if (!sprite) return nullptr;
        auto product = std::make_shared<SpriteResource>();
        product->Sprite = std::move(sprite);
        return product;
      }));
  Listeners() += mapper.ProvideProducer<Texture2D>(MakeProducer<Texture2D>(
      weak, [](ResourceSubSystem& m, const Vessa::NullableString& name) -> std::shared_ptr<Texture2D> {
        auto image = m.ProduceTexture(name);
        if (!image) return nullptr;
        auto product = std::make_shared<Texture2D>();
        product->Image = std::move(image);
        return product;
      }));
  Listeners() += mapper.ProvideProducer<MaterialResource>(MakeProducer<MaterialResource>(
      weak, [](ResourceSubSystem& m, const Vessa::NullableString& name) -> std::shared_ptr<MaterialResource> {
        auto material = m.ProduceMaterial(name);
        if (!material) return nullptr;
        auto product = std::make_shared<MaterialResource>();
        product->Material = std::move(material);
        return product;
      }));
}

// An absent name is looked up as an empty path and falls back like a missing one. Null is left
// only when there is no world or no NoneCard template either.
Engine::SceneObject* ResourceSubSystem::ProduceObject(const Vessa::NullableString& name) {
  if (auto* obj = GetPrefab(name.value_or(std::string()), true)) return obj;
  return GetDummy();
}

Engine::SpritePtr ResourceSubSystem::ProduceSprite(const Vessa::NullableString& name) {
  if (!name || name->empty()) return nullptr;
  // Asked before the world, so a name once read from a template is answered even with no world,
  // and ahead of a sprite resource added later under the same name.
  if (auto it = spriteCache_.find(*name); it != spriteCache_.end()) return it->second;
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  auto& resources = Engine::WorldResources(*world);
  // Returned without caching, because the resource store already finds it by name.
  if (auto sprite = resources.FindSprite(*name)) return sprite;
  auto* tmpl = resources.FindTemplate(*name);
  if (!tmpl) throw Vessa::ArgumentException("Resource not found : " + *name);
  // A template without a sprite renderer shows no sprite: nothing to cache.
  auto* renderer = tmpl->GetComponent<Engine::SpriteRenderer>();
  auto sprite = renderer ? renderer->GetSprite() : nullptr;
  // A null sprite is not stored, so a renderer that is given its sprite later is still picked up
  // by the next request.
  if (sprite) spriteCache_.emplace(*name, sprite);
  return sprite;
}

// Unlike ProduceSprite this neither throws nor looks at templates: a name that exists only as a
// template gets the NoneCard image.
Engine::SpritePtr ResourceSubSystem::ProduceTexture(const Vessa::NullableString& name) {
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  auto& resources = Engine::WorldResources(*world);
  auto image = resources.FindSprite(name.value_or(std::string()));
  if (!image) image = resources.FindSprite(kNoneCard);
  return image;
}

// The folder prefix is added here, so callers pass "Gray" and the store is asked for
// "Materials/Gray".
std::shared_ptr<Engine::Material> ResourceSubSystem::ProduceMaterial(const Vessa::NullableString& name) {
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  return Engine::WorldResources(*world).GetMaterial(std::string(ResPathHelper::Path_Material) +
                                                   name.value_or(std::string()));
}

Engine::SceneObject* ResourceSubSystem::GetPrefab(ItemPrefabsNames name, bool instantiate) {
  return GetPrefab(std::string(ResPathHelper::Path_GuiItems) + std::string(ItemPrefabName(name)), instantiate);
}

Engine::SceneObject* ResourceSubSystem::GetPrefab(const std::string& path, bool instantiate) {
  auto* world = Engine::World::Current();
  if (!world) return nullptr;
  // This is the shared template itself, not a copy; callers should read it and leave it unchanged.
  if (!instantiate) return Engine::WorldResources(*world).FindTemplate(path);
  auto* obj = Engine::InstantiateTemplate(*world, path);
  // An instance would otherwise start where its template sits: one at (3, 4, 0) is moved to (0, 0,
  // 0). Rotation and scale are left alone.
  if (obj) obj->GetTransform().SetLocalPosition({0, 0, 0});
  return obj;
}

Engine::SceneObject* ResourceSubSystem::GetDummy() { return GetPrefab(std::string(kNoneCard), true); }

void ResourceSubSystem::NameItem(Engine::SceneObject& item, const Vessa::NullableString& name) {
  // With no name the item keeps the id it got from its template.
  if (!name || name->empty()) return;
  if (auto* tree = item.GetComponent<Vessa::Extensions::Tessel::RezTreeComponent>()) tree->Id = *name;
}

}  // namespace Vavovi
