/*
 * Changes the picture and the material of one card image on request. The picture loaders remember
 * a key where they have one, ask the global mapper or the piece table for a sprite and hand it to
 * ChangeSprite, which ignores missing and already shown pictures. Greying swaps the image's
 * material and depends on having noted the original first, whether SetGray or OnStart comes
 * earlier.
 */
#include "client/entry/card_image_component.h"

#include <string>

#include "client/entry/resource_sub_system.h"
#include "client/texts/res_path_helper.h"
#include "framework/reactive/rez_mapper.h"
#include "game/rules/rule_tables.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"

namespace Vavovi {

namespace {

// The product's key is folder and key joined without a separator. A null result makes ChangeSprite
// keep the current picture.
Engine::SpritePtr ProduceSprite(std::string_view folder, std::string_view key) {
  auto product = Vessa::Rez::RezMapper::Global()->Produce<SpriteResource>(std::string(folder) + std::string(key));
  return product ? product->Sprite : nullptr;
}

}  // namespace

// Fetched on first need and kept. A failed fetch is not remembered, so the next call asks again.
const std::shared_ptr<Engine::Material>& CardImageComponent::GrayMaterial() {
  if (!grayMaterial_)
    if (auto product = Vessa::Rez::RezMapper::Global()->Produce<MaterialResource>(std::string("Gray")))
      grayMaterial_ = product->Material;
  return grayMaterial_;
}

void CardImageComponent::OnStart() {
  GrayMaterial();
  // Taken only when no earlier SetGray took it: by now Card may already
  // wear the gray material.
  if (!default_)
    if (auto* card = Card.Get()) default_ = card->MaterialRef;
  // Applies the flag read from the template, or a wish recorded while Card was missing.
  SetGray(isGray_);
}

void CardImageComponent::SetGray(bool gray) {
  auto* card = Card.Get();
  // The original has to be noted before the first swap, or gray would be taken for the card's own
  // material and could not be undone.
  if (!default_ && card) default_ = card->MaterialRef;
  isGray_ = gray;
  if (!card) return;
  card->MaterialRef = gray ? GrayMaterial() : default_;
}

void CardImageComponent::SetColor(Engine::Color color) {
  if (auto* card = Card.Get()) card->SetColor(color);
}

void CardImageComponent::LoadPetCard(std::string_view key) {
  if (cardKey_ && *cardKey_ == key) return;
  cardKey_ = std::string(key);
  ChangeSprite(ProduceSprite(ResPathHelper::Path_PetCard, key));
}

void CardImageComponent::LoadInventory(std::string_view key) {
  if (cardKey_ && *cardKey_ == key) return;
  cardKey_ = std::string(key);
  ChangeSprite(ProduceSprite(ResPathHelper::Path_Inventory, key));
}

void CardImageComponent::LoadHotpotCard(std::string_view key) {
  cardKey_ = std::string(key);
  ChangeSprite(ProduceSprite(ResPathHelper::Path_Hotpot, key));
}

void CardImageComponent::LoadPieceCard(std::string_view key) {
  auto piece = Infos::PieceInfoManager::Global().GetInfo(key, false);
  if (!piece) return;
  if (auto sprite = piece->GetPieceSprite()) ChangeSprite(sprite);
}

void CardImageComponent::LoadCardBack() {
  cardKey_ = std::string();
  ChangeSprite(CardBack);
}

void CardImageComponent::ClearPicture() {
  if (auto* card = Card.Get()) card->SetSprite(nullptr);
}

void CardImageComponent::LoadStickCard(const Vessa::NullableString& key) {
  cardKey_ = key;
  ClearPicture();
}

void CardImageComponent::LoadSkillCard(const Vessa::NullableString& key) {
  cardKey_ = key;
  ClearPicture();
}

void CardImageComponent::LoadLevelCard(const Vessa::NullableString& key) {
  cardKey_ = key;
  ClearPicture();
}

void CardImageComponent::ChangeSprite(const Engine::SpritePtr& img) {
  auto* card = Card.Get();
  if (!card || !img) return;
  auto shown = card->GetSprite();
  // Compared by name, not by pointer, so a different sprite object with the same name is not put
  // on.
  if (shown && shown->Name == img->Name) return;
  card->SetSprite(img);
}

void CardImageComponent::ChangeSpriteFromTexture(const Engine::SpritePtr& texture) {
  auto* card = Card.Get();
  if (!card || !texture) return;
  // Pivot and border are changed on a copy, because the sprite passed in may be in use elsewhere.
  auto whole = std::make_shared<Engine::Sprite>(*texture);
  whole->Pivot = {0.5f, 0.5f};
  for (float& b : whole->Border) b = 0;
  card->SetSprite(whole);
}

void CardImageComponent::RemapReferences(const Engine::CloneMap&) {
  // A copy's card shows its own picture and material.
  cardKey_.reset();
  default_.reset();
}

const Engine::FieldTable& CardImageComponent::Fields() {
  using C = CardImageComponent;
  static const Engine::FieldTable table({
      Engine::Field("card", &C::Card),
      // Only a hotpot card selects a frame.
      Engine::Field("cardType", &C::CardType).Optional(),
      Engine::Field("cardBack", &C::CardBack),
      Engine::Field("isGray", &C::isGray_),
  });
  return table;
}

}  // namespace Vavovi
