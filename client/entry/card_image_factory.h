#pragma once
// The card-image factory: small card-shaped pictures of cards, currencies,
// items, hotpots, skills, foods, game systems, pieces, professions and
// custom pictures, each a new copy of a card template whose card widget
// has chosen its picture. The caller owns the copy (places it, destroys
// it). CardImageSubSystem implements it; callers ask the global mapper.
#include <cstdint>
#include <string_view>

#include "framework/foundation/type.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi {

class CardImageComponent;

// The card templates: "CardImagePrefabs/" + the value's name. Explicit
// values: the templates are named by them.
enum class CardImageNames : std::int32_t {
  PetCardImage = 0,
  LevelCardImage = 1,
  HotpotCardImage = 2,
  FoodImage = 3,
  InventoryImage = 4,
  SkillImage = 5,
  GameSystemImage = 6,
  PieceImage = 7,
  ProfessionImage = 8,
  CustomImage = 9,
};
std::string_view CardImageName(CardImageNames value);

// Each operation answers the new copy's card widget, or null.
class ICardImageFactory {
public:
  virtual ~ICardImageFactory() = default;
  static const Vessa::Type& StaticType();
  virtual CardImageComponent* CreateCurrencyCard(std::string_view key) = 0;
  virtual CardImageComponent* CreateSkill(Model::SkillIcons skillIcon) = 0;
  // Always null: stick cards have no picture.
  virtual CardImageComponent* CreateStickCard(std::string_view key) = 0;
  virtual CardImageComponent* CreatePetCard(std::string_view key) = 0;
  virtual CardImageComponent* CreateLevelCard(std::string_view key) = 0;
  virtual CardImageComponent* CreateHotpotCard(std::string_view key) = 0;
  virtual CardImageComponent* CreateInventoryCard(std::string_view key) = 0;
  virtual CardImageComponent* CreateFoodCard(Model::PetFoodType foodType) = 0;
  virtual CardImageComponent* CreateGameSystem(Model::GameSystemEnum gameSystem) = 0;
  virtual CardImageComponent* CreatePiece(std::string_view pieceKey) = 0;
  virtual CardImageComponent* CreateProfession(Model::CardProfession profession) = 0;
  virtual CardImageComponent* CreateCustom(std::string_view key) = 0;
};

}  // namespace Vavovi
