// The engine side of the board's piece kinds: shape templates and sprites.
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "platform/engine/graphic.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi::Infos {

void PieceInfo::InitResource() {
  // A row that already has its template returns here, so CreatePieceShape and GetPieceSprite can
  // call this each time without a new search.
  if (shape_) return;
  Engine::World* world = Engine::World::Current();
  if (world == nullptr) return;
  const Engine::Resources& resources = world->GetResources();
  // The loop variable is a copy because the elements of an initializer list are const; that lets
  // the name be moved into shapeName_ below. For key B with ResourceKey Art the order is
  // "Pieces/Art", then "Pieces/Piece_Miss".
  for (std::string name : {"Pieces/" + (ResourceKey.empty() ? Key : ResourceKey), std::string("Pieces/Piece_Miss")}) {
    if (Engine::SceneObject* found = resources.FindTemplate(name)) {
      // The handle and the name are set together and must stay a pair: GetPieceSprite reads
      // through the handle, while CreatePieceShape instantiates by the name.
      shape_ = found->GetRef();
      shapeName_ = std::move(name);
      return;
    }
  }
}

Engine::SceneObject* PieceInfo::GetPrefabPieceShape() const { return shape_.Get(); }

Engine::SceneObject* PieceInfo::CreatePieceShape(Engine::SceneObject* parent) {
  InitResource();
  Engine::World* world = Engine::World::Current();
  if (world == nullptr || !shape_) return nullptr;
  return Engine::InstantiateTemplate(*world, shapeName_, parent);
}

std::shared_ptr<const Engine::Sprite> PieceInfo::GetPieceSprite() {
  InitResource();
  // The sprite is read from the template itself, so asking for it creates no scene object.
  const Engine::SceneObject* shape = shape_.Get();
  if (shape == nullptr) return nullptr;
  const Engine::SceneObject* image = shape->Find("image");
  if (image == nullptr) return nullptr;
  const auto* renderer = image->GetComponent<Engine::SpriteRenderer>();
  return renderer != nullptr ? renderer->GetSprite() : nullptr;
}

Engine::SceneObject* PieceSetup::CreatePieceShape(Engine::SceneObject* parent) const {
  const auto piece = Piece_Object();
  return piece ? piece->CreatePieceShape(parent) : nullptr;
}

Engine::SceneObject* PieceInfoManager::CreatePieceShape(std::string_view key, Engine::SceneObject* parent) const {
  // With false as the second argument an unknown key comes back as null, which the next line
  // passes on to the caller.
  const auto piece = GetInfo(key, false);
  return piece ? piece->CreatePieceShape(parent) : nullptr;
}

}  // namespace Vavovi::Infos
