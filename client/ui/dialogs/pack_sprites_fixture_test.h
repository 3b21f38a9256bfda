#pragma once
// Sprites by name from the world's loaded packs, as the resource module
// produces them, for the windows' tests that draw with the shipped art.
#include <memory>
#include <string>

#include "client/entry/resource_sub_system.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi::DialogsTesting {

class PackSpritesDouble final : public Vessa::RootObject, public Vessa::Rez::IRezProducer<SpriteResource> {
public:
  explicit PackSpritesDouble(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.DialogsTesting.PackSpritesDouble"});
    return type;
  }
  std::shared_ptr<SpriteResource> Produce(const Vessa::NullableString& name) override {
    auto sprite = Engine::WorldResources(world_).FindSprite(name.value_or(std::string()));
    if (!sprite) return nullptr;
    auto r = std::make_shared<SpriteResource>();
    r->Sprite = sprite;
    return r;
  }
  bool Recycle(const Vessa::NullableString&, const std::shared_ptr<SpriteResource>&) override { return false; }

private:
  Engine::World& world_;
};

}  // namespace Vavovi::DialogsTesting
