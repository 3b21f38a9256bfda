#pragma once
// The battle's pictures by name. The battle pack (data/packs/battle, drawn
// by its generate.py) registers them in the world's named resources; the
// scene names its effect and head-up display sprites itself, and the view
// gives each piece kind's shape the kind's own picture:
//
//   "Pieces/" + ResourceKey (Key when that is empty)   a piece kind
//   "Digits/0" … "Digits/9"                              the digit display
//
// The sprites only draw: nothing here touches a placement, a colour, an
// object name or the effects' random source, so a battle's frame digest is
// the same with the pack as without it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Resources;
class SceneObject;
class World;
struct Sprite;
}  // namespace Engine

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vessa::Extensions::Tessel {
class DigiSprite;
}

namespace Vavovi::Game {

std::string PieceKindSpriteName(const Infos::PieceInfo& info);
// The kind's sprite as a pack registered it; null when none did (never a
// placeholder).
std::shared_ptr<const Engine::Sprite> FindPieceKindSprite(const Engine::Resources& resources,
                                                          const Infos::PieceInfo& info);

// The kind's shape (Infos::PieceInfo::CreatePieceShape) under `parent`, its
// "image" showing the kind's sprite when a pack gives one; else the shape
// keeps the template's own picture. Null without a shape template.
Engine::SceneObject* CreatePieceKindShape(Infos::PieceInfo& info, Engine::SceneObject* parent);

std::string DigitSpriteName(int digit);
// Fills the digit sprites the display lacks from the resources; those it has
// stay.
void TakeDigitSprites(const Engine::Resources& resources, Vessa::Extensions::Tessel::DigiSprite& display);

// What the battle asks for and no pack gives, one line each, naming it: a
// sprite a renderer or image of the loaded scenes names (templates
// included), the sprite of every piece kind of the rules, and each digit.
// Empty when everything resolves.
std::vector<std::string> MissingBattleSprites(Engine::World& world);

}  // namespace Vavovi::Game
