#pragma once
// The card-image module: the mapper's ICardImageFactory once the modules
// have started, until the module ends. It keeps no state: every call loads
// the template from the built-in resources and copies it anew.
#include <memory>
#include <string>
#include <string_view>

#include "client/entry/card_image_factory.h"
#include "framework/engine/rez_module.h"

namespace Engine {
class SceneObject;
}

namespace Vavovi {

class CardImageSubSystem final : public Vessa::Rez::RezModule, public ICardImageFactory {
public:
  VESSA_DECLARE_TYPE()

  CardImageComponent* CreateCurrencyCard(std::string_view key) override;
  CardImageComponent* CreateSkill(Model::SkillIcons skillIcon) override;
  CardImageComponent* CreateStickCard(std::string_view key) override;
  CardImageComponent* CreatePetCard(std::string_view key) override;
  CardImageComponent* CreateLevelCard(std::string_view key) override;
  CardImageComponent* CreateHotpotCard(std::string_view key) override;
  CardImageComponent* CreateInventoryCard(std::string_view key) override;
  CardImageComponent* CreateFoodCard(Model::PetFoodType foodType) override;
  CardImageComponent* CreateGameSystem(Model::GameSystemEnum gameSystem) override;
  CardImageComponent* CreatePiece(std::string_view pieceKey) override;
  CardImageComponent* CreateProfession(Model::CardProfession profession) override;
  CardImageComponent* CreateCustom(std::string_view key) override;

  // A copy of "SkillCard/" + key, else of "NoneCard" with an error line;
  // null when neither exists. No factory operation uses it.
  static Engine::SceneObject* GetSkillResource(std::string_view key);

protected:
  void OnStart() override;

private:
  friend class Vessa::Rez::RezModule;
  CardImageSubSystem() = default;
};

}  // namespace Vavovi
