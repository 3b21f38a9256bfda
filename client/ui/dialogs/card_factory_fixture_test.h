#pragma once
// The card pictures the windows' tests ask for, without the start-up's
// factory and its art.
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "framework/foundation/type.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::DialogsTesting {

// Card pictures on fresh objects named "Card <key>"; none for a key in
// Refused. With Drawn, each is a plain 100x100 square that draws, the size
// of a reward card's art.
class CardFactoryDouble final : public Vessa::RootObject, public ICardImageFactory {
public:
  explicit CardFactoryDouble(Engine::World& world) : world_(world) {}
  const Vessa::Type& GetType() const override { return ICardImageFactory::StaticType(); }
  std::set<std::string> Refused;
  bool Drawn = false;

  CardImageComponent* Make(std::string_view key) {
    if (Refused.count(std::string(key))) return nullptr;
    auto* o = world_.CreateUIObject("Card " + std::string(key));
    if (!Drawn) return o->AddComponent<CardImageComponent>();
    o->GetRectTransform()->SetSizeDelta({100, 100});
    auto* image = o->AddComponent<Engine::Image>();
    image->SetColor({0.9f, 0.6f, 0.2f, 1});
    auto* card = o->AddComponent<CardImageComponent>();
    card->Card = image->GetRefAs<Engine::Image>();
    return card;
  }
  CardImageComponent* CreateCurrencyCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateSkill(Model::SkillIcons) override { return Make("skill"); }
  CardImageComponent* CreateStickCard(std::string_view) override { return nullptr; }
  CardImageComponent* CreatePetCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateLevelCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateHotpotCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateInventoryCard(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateFoodCard(Model::PetFoodType) override { return Make("food"); }
  CardImageComponent* CreateGameSystem(Model::GameSystemEnum) override { return Make("system"); }
  CardImageComponent* CreatePiece(std::string_view key) override { return Make(key); }
  CardImageComponent* CreateProfession(Model::CardProfession) override { return Make("profession"); }
  CardImageComponent* CreateCustom(std::string_view key) override { return Make(key); }

private:
  Engine::World& world_;
};

}  // namespace Vavovi::DialogsTesting
