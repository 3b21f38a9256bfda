#pragma once
// The resource module: the mapper's producer of display resources by name,
// all from the application's built-in resources (never a downloaded pack).
// Scene objects are new instances of templates ("NoneCard" stands in for a
// missing one); sprites come from the sprite resources or, once read, from
// a template's sprite renderer; textures are image resources ("NoneCard"
// again as the fallback); materials lie under "Materials/".
//
// The item views (card tiles, slots, rows, the bonus box) are made from the
// templates under "GuiItems/": ItemViewRows says which template each view
// uses and whether the requested name becomes the item's RezTreeComponent
// id. Each view registers its producer with ProduceItemView once it exists.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_module.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper_contracts.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"

namespace Vavovi {

// The products handed out through the mapper. A scene object is held by
// handle: the world owns it, and a product kept past its destruction reads
// as gone.
class GameObjectResource final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Engine::Ref<Engine::SceneObject> Object;
};
class SpriteResource final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Engine::SpritePtr Sprite;
};
// An image resource asked for as a texture.
class Texture2D final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  Engine::SpritePtr Image;
};
class MaterialResource final : public Vessa::RootObject {
public:
  VESSA_DECLARE_TYPE()
  std::shared_ptr<Engine::Material> Material;
};

// The item templates; their names are the template names under "GuiItems/".
enum class ItemPrefabsNames : std::int32_t {
  PetCard = 0,
  Hotpot = 1,
  SlotHotpot = 2,
  SlotCooking = 3,
  SlotBattleHistory = 4,
  SlotBattleTV = 5,
  TVPetCard = 6,
  AdditionBox = 7,
  Castle = 8,
};
std::string_view ItemPrefabName(ItemPrefabsNames value);

// How one item view is made.
struct ItemViewRow {
  std::string_view View;
  ItemPrefabsNames Template;
  bool NameAsId;
};
// The ten item views, in their order of registration.
extern const std::array<ItemViewRow, 10> ItemViewRows;
// The row of a view, or null.
const ItemViewRow* FindItemViewRow(std::string_view view);

// A mapper producer that forwards to a function and takes nothing back.
template <class T>
class ResourceProducer final : public Vessa::RootObject, public Vessa::Rez::IRezProducer<T> {
public:
  using Make = std::function<std::shared_ptr<T>(const Vessa::NullableString&)>;
  explicit ResourceProducer(Make make) : make_(std::move(make)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type t(Vessa::Type::Init{"Vavovi.ResourceProducer"});
    return t;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  std::shared_ptr<T> Produce(const Vessa::NullableString& name) override { return make_(name); }
  // Products are never taken back: the caller owns what it received.
  bool Recycle(const Vessa::NullableString&, const std::shared_ptr<T>&) override { return false; }

private:
  Make make_;
};

// The item views above this folder add their producers here (each library
// when it registers its components); ProvideProducers runs every hook and
// keeps what it registers with its own producers.
using ItemViewProducerHook = void (*)(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);
std::vector<ItemViewProducerHook>& ItemViewProducerHooks();

class ResourceSubSystem final : public Vessa::Rez::RezModule {
public:
  VESSA_DECLARE_TYPE()

  // A new instance (the caller places and destroys it), or null.
  Engine::SceneObject* ProduceObject(const Vessa::NullableString& name);
  // Null for an empty name; throws ArgumentException "Resource not found : "
  // + name when the name is neither a sprite nor a template.
  Engine::SpritePtr ProduceSprite(const Vessa::NullableString& name);
  Engine::SpritePtr ProduceTexture(const Vessa::NullableString& name);
  std::shared_ptr<Engine::Material> ProduceMaterial(const Vessa::NullableString& name);

  // The template "GuiItems/<name>".
  static Engine::SceneObject* GetPrefab(ItemPrefabsNames name, bool instantiate);
  // The template at path; with instantiate a new root instance at the local
  // origin. Null without a world or template.
  static Engine::SceneObject* GetPrefab(const std::string& path, bool instantiate);
  // A new "NoneCard" instance, or null.
  static Engine::SceneObject* GetDummy();

  // A new instance of the view's template and its view component T, named
  // by `name` when the row says so; null when the template or component is
  // missing.
  template <class T>
  static T* ProduceItemView(const ItemViewRow& row, const Vessa::NullableString& name) {
    auto* obj = GetPrefab(row.Template, true);
    if (!obj) return nullptr;
    auto* view = obj->GetComponent<T>();
    if (!view) return nullptr;
    if (row.NameAsId) NameItem(*obj, name);
    return view;
  }

  // Registers the four resource producers in the global mapper, kept in
  // Listeners; the start does it.
  void ProvideProducers();

  std::size_t CachedSpriteCount() const { return spriteCache_.size(); }

protected:
  void OnStart() override;

private:
  friend class Vessa::Rez::RezModule;
  ResourceSubSystem() = default;

  static void NameItem(Engine::SceneObject& item, const Vessa::NullableString& name);

  std::map<std::string, Engine::SpritePtr, std::less<>> spriteCache_;
};

}  // namespace Vavovi
