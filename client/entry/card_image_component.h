#pragma once
// The card widget on every card template: the card picture, the card-type
// frame and the card-back picture; it swaps the picture by key through the
// mapper's sprite producer and greys the card with the shared "Gray"
// material. Main thread only.
#include <memory>
#include <string_view>

#include "framework/foundation/text.h"
#include "platform/engine/component.h"
#include "platform/engine/graphic.h"
#include "platform/engine/handle.h"
#include "platform/engine/sprite.h"

namespace Vavovi {

class CardImageComponent : public Engine::ComponentBase<CardImageComponent> {
public:
  std::string_view TypeName() const override { return "CardImageComponent"; }

  // Set in the template.
  Engine::Ref<Engine::Image> Card;
  Engine::Ref<Engine::Image> CardType;
  Engine::SpritePtr CardBack;

  // The card's own material, or the gray one; a card without Card only
  // records the wish.
  void SetGray(bool gray);
  bool IsGray() const { return isGray_; }
  void SetColor(Engine::Color color);

  // Skip when key is the shown key; the key is taken before the sprite is
  // produced, so a producer failure still leaves the new key.
  void LoadPetCard(std::string_view key);
  void LoadInventory(std::string_view key);
  // No equal-key test.
  void LoadHotpotCard(std::string_view key);
  // The piece table's picture of the piece; the key is left alone.
  void LoadPieceCard(std::string_view key);
  // The card back; the key is forgotten.
  void LoadCardBack();
  // Remember the key and show no picture.
  void LoadStickCard(const Vessa::NullableString& key);
  void LoadSkillCard(const Vessa::NullableString& key);
  void LoadLevelCard(const Vessa::NullableString& key);

  // Puts the picture on Card unless it already shows one of that name; a
  // missing picture changes nothing.
  void ChangeSprite(const Engine::SpritePtr& img);
  // A picture of the whole texture, pivot at its centre, without the name
  // test.
  void ChangeSpriteFromTexture(const Engine::SpritePtr& texture);

  const Vessa::NullableString& CardKey() const { return cardKey_; }

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  const std::shared_ptr<Engine::Material>& GrayMaterial();
  void ClearPicture();

  std::shared_ptr<Engine::Material> default_;
  std::shared_ptr<Engine::Material> grayMaterial_;
  Vessa::NullableString cardKey_;
  bool isGray_ = false;
};

}  // namespace Vavovi
