/*
 * Builds the resource names of piece kind and digit sprites, looks them up, and hands the results
 * to piece shapes and the digit display. MissingBattleSprites goes through the same name builders
 * as the drawing code, so its report asks for the very names the view uses. A sprite whose File is
 * empty counts there as missing, just like a null one from the lookup. Nothing is cached between
 * calls; state lives in the world and its resources.
 */
#include "game/view/battle_sprites.h"

#include <utility>

#include "framework/engine/digi_sprite.h"
#include "game/rules/board_kinds.h"
#include "game/rules/rule_tables.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

namespace {

// Searches direct children only, and the first one named "image" wins; a deeper one is not found.
Engine::SceneObject* ImageChildOf(const Engine::SceneObject& shape) {
  for (int i = 0; i < shape.ChildCount(); ++i)
    if (Engine::SceneObject* c = shape.GetChild(i); c && c->Name() == "image") return c;
  return nullptr;
}

std::string ObjectPath(const Engine::SceneObject& o) {
  std::string path = o.Name();
  // Parents are prepended on the way up, so "image" under "Shape" under "Board" gives
  // "Board/Shape/image".
  for (const Engine::SceneObject* p = o.Parent(); p; p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

// A sprite that a scene named and no pack gave is the engine's placeholder:
// a name without a file.
void CheckNamed(const Engine::SceneObject& o, const Engine::SpritePtr& sprite, std::vector<std::string>& missing) {
  // A null sprite is not reported, since the object then names no picture at all.
  if (sprite && sprite->File.empty())
    missing.push_back("\"" + ObjectPath(o) + "\" names the sprite \"" + sprite->Name + "\", which no pack gives");
}

}  // namespace

std::string PieceKindSpriteName(const Infos::PieceInfo& info) {
  // With Key "a" and ResourceKey "b" this gives "Pieces/b"; with ResourceKey empty, "Pieces/a".
  return "Pieces/" + (info.ResourceKey.empty() ? info.Key : info.ResourceKey);
}

Engine::SpritePtr FindPieceKindSprite(const Engine::Resources& resources, const Infos::PieceInfo& info) {
  Engine::SpritePtr sprite = resources.FindSprite(PieceKindSpriteName(info));
  // A placeholder is not null, so without the File test it would replace the template's picture in
  // CreatePieceKindShape.
  return sprite && !sprite->File.empty() ? sprite : nullptr;
}

Engine::SceneObject* CreatePieceKindShape(Infos::PieceInfo& info, Engine::SceneObject* parent) {
  Engine::SceneObject* shape = info.CreatePieceShape(parent);
  if (!shape) return nullptr;
  // If the child, its renderer or the sprite is absent, the shape is still returned, unchanged.
  if (Engine::SceneObject* image = ImageChildOf(*shape))
    if (auto* renderer = image->GetComponent<Engine::SpriteRenderer>())
      if (Engine::SpritePtr sprite = FindPieceKindSprite(shape->GetWorld().GetResources(), info))
        renderer->SetSprite(std::move(sprite));
  return shape;
}

std::string DigitSpriteName(int digit) { return "Digits/" + std::to_string(digit); }

void TakeDigitSprites(const Engine::Resources& resources, Vessa::Extensions::Tessel::DigiSprite& display) {
  // Slot order must follow the digits, because the index d also forms the sprite's name.
  Engine::SpritePtr* slots[10] = {&display.Number0, &display.Number1, &display.Number2, &display.Number3,
                                  &display.Number4, &display.Number5, &display.Number6, &display.Number7,
                                  &display.Number8, &display.Number9};
  for (int d = 0; d < 10; ++d)
    if (!*slots[d]) *slots[d] = resources.FindSprite(DigitSpriteName(d));
}

std::vector<std::string> MissingBattleSprites(Engine::World& world) {
  std::vector<std::string> missing;
  // Entries are per object, so two objects naming one absent sprite give two lines.
  for (const auto* r : world.FindAllOfType<Engine::SpriteRenderer>(true))
    CheckNamed(r->GetSceneObject(), r->GetSprite(), missing);
  for (const auto* image : world.FindAllOfType<Engine::Image>(true))
    CheckNamed(image->GetSceneObject(), image->GetSprite(), missing);
  const Engine::Resources& resources = world.GetResources();
  // Null table entries are skipped.
  for (const auto& info : Infos::PieceInfoManager::Global().ToArray())
    if (info && !FindPieceKindSprite(resources, *info))
      missing.push_back("the piece kind \"" + info->Key + "\" has no sprite \"" + PieceKindSpriteName(*info) + "\"");
  for (int d = 0; d < 10; ++d) {
    const Engine::SpritePtr sprite = resources.FindSprite(DigitSpriteName(d));
    if (!sprite || sprite->File.empty()) missing.push_back("no digit sprite \"" + DigitSpriteName(d) + "\"");
  }
  return missing;
}

}  // namespace Vavovi::Game
