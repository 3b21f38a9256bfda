/*
 * Builds card pictures by copying a template and letting the copy's CardImageComponent choose what
 * to show. There are three ways: a template per key with "NoneCard" as fallback, a template per
 * kind whose widget loads a sprite by key, and a template per kind whose IndexedImage is switched
 * by number or name. OnStart registers the object with the global mapper as ICardImageFactory, so
 * it has to run before callers can find the factory there.
 */
#include "client/entry/card_image_sub_system.h"

#include <array>

#include "client/app/data_service.h"
#include "client/entry/card_image_component.h"
#include "client/entry/reward_vo_helper.h"
#include "client/texts/res_path_helper.h"
#include "framework/engine/indexed_image.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "model/core/currency_records.h"
#include "model/pets/level_series.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"

VESSA_DEFINE_ABSTRACT_TYPE(Vavovi::CardImageSubSystem, "Vavovi.CardImageSubSystem", &Vessa::Rez::RezModule::StaticType())

namespace Vavovi {

namespace {

// The position in this table is the enum's value: PieceImage is 7 and reads the eighth entry. A
// new kind needs its name at the matching place, and the array size raised.
constexpr std::array<std::string_view, 10> kCardImageNames = {
    "PetCardImage",    "LevelCardImage", "HotpotCardImage", "FoodImage",       "InventoryImage",
    "SkillImage",      "GameSystemImage", "PieceImage",     "ProfessionImage", "CustomImage",
};

// A new copy of the template at path (no parent), or null without a world
// or template.
Engine::SceneObject* CopyTemplate(const std::string& path) {
  auto* world = Engine::World::Current();
  // The template is looked up before it is instantiated, so a missing one ends in null here and
  // the callers can choose a fallback.
  if (!world || !Engine::WorldResources(*world).FindTemplate(path)) return nullptr;
  return Engine::InstantiateTemplate(*world, path);
}

// Null for a missing copy and also for a copy whose object carries no card widget.
CardImageComponent* CardOf(Engine::SceneObject* copy) {
  return copy ? copy->GetComponent<CardImageComponent>() : nullptr;
}

CardImageComponent* CreateCard(CardImageNames name) {
  // For PetCardImage the path is the prefab folder's prefix followed by "PetCardImage".
  return CardOf(CopyTemplate(std::string(ResPathHelper::Path_CardImagePrefabs) + std::string(CardImageName(name))));
}

// The kinds chosen by value: Card's indexed image shows the value's number.
CardImageComponent* CreateIndexed(CardImageNames name, int index) {
  auto* card = CreateCard(name);
  if (!card) return nullptr;
  // A template without Card or without an IndexedImage is still returned, showing whatever picture
  // it was made with.
  if (auto* image = card->Card.Get())
    if (auto* indexed = image->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) indexed->UpdateIndex(index);
  return card;
}

// The template at folder + key, else "NoneCard" with the error line.
Engine::SceneObject* CopyWithFallback(std::string_view folder, std::string_view key, const char* failure) {
  // A missing key template is logged and does not stop the caller; the result is null only when
  // "NoneCard" cannot be copied either.
  if (auto* copy = CopyTemplate(std::string(folder) + std::string(key))) return copy;
  auto* dummy = CopyTemplate("NoneCard");
  Vessa::Logs::LogError(Vessa::Boxed(std::string(failure) + std::string(key)));
  return dummy;
}

}  // namespace

std::string_view CardImageName(CardImageNames value) {
  // A negative value turns into a huge unsigned number, so the single comparison rejects both ends
  // of the range and answers an empty name.
  const auto i = static_cast<std::size_t>(value);
  return i < kCardImageNames.size() ? kCardImageNames[i] : std::string_view();
}

const Vessa::Type& ICardImageFactory::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.ICardImageFactory", Vessa::TypeKind::Interface});
  return type;
}

void CardImageSubSystem::OnStart() {
  RezModule::OnStart();
  // The reward items' records are what these cards show.
  RewardVoHelper::InstallRewardItemViews();
  // The mapper is given a shared pointer to this very object, so the module must itself be owned
  // by one. The registration is kept with the module's other listeners.
  Listeners() += Vessa::Rez::RezMapper::Global()->Provide<ICardImageFactory>(
      std::dynamic_pointer_cast<CardImageSubSystem>(shared_from_this()));
}

CardImageComponent* CardImageSubSystem::CreateCurrencyCard(std::string_view key) {
  return CardOf(CopyWithFallback(ResPathHelper::Path_CurrencyCard, key, "Init currency resource FAILED : "));
}

Engine::SceneObject* CardImageSubSystem::GetSkillResource(std::string_view key) {
  return CopyWithFallback(ResPathHelper::Path_SkillCard, key, "Init skill resource FAILED : ");
}

CardImageComponent* CardImageSubSystem::CreateSkill(Model::SkillIcons skillIcon) {
  // The enum's number is used directly as the image index, so the order of the template's pictures
  // has to follow the enum. The food, game system and profession cards work the same way.
  return CreateIndexed(CardImageNames::SkillImage, static_cast<int>(skillIcon));
}

CardImageComponent* CardImageSubSystem::CreateStickCard(std::string_view) { return nullptr; }

CardImageComponent* CardImageSubSystem::CreatePetCard(std::string_view key) {
  auto* card = CreateCard(CardImageNames::PetCardImage);
  if (card) card->LoadPetCard(key);
  return card;
}

CardImageComponent* CardImageSubSystem::CreateLevelCard(std::string_view key) {
  auto* card = CreateCard(CardImageNames::LevelCardImage);
  if (!card) return nullptr;
  // The icon stays null when there is no data service or no series for the key; the card is still
  // returned, with that null recorded as its key and no picture.
  Vessa::NullableString icon;
  if (auto data = Vessa::Rez::RezMapper::Global()->Get<IDataService>())
    if (auto series = data->GetLevelSeries(key)) icon = series->Icon;
  card->LoadLevelCard(icon);
  return card;
}

CardImageComponent* CardImageSubSystem::CreateHotpotCard(std::string_view key) {
  auto* card = CreateCard(CardImageNames::HotpotCardImage);
  if (card) card->LoadHotpotCard(key);
  return card;
}

CardImageComponent* CardImageSubSystem::CreateInventoryCard(std::string_view key) {
  auto* card = CreateCard(CardImageNames::InventoryImage);
  if (card) card->LoadInventory(key);
  return card;
}

CardImageComponent* CardImageSubSystem::CreateFoodCard(Model::PetFoodType foodType) {
  return CreateIndexed(CardImageNames::FoodImage, static_cast<int>(foodType));
}

CardImageComponent* CardImageSubSystem::CreateGameSystem(Model::GameSystemEnum gameSystem) {
  return CreateIndexed(CardImageNames::GameSystemImage, static_cast<int>(gameSystem));
}

CardImageComponent* CardImageSubSystem::CreatePiece(std::string_view pieceKey) {
  auto* card = CreateCard(CardImageNames::PieceImage);
  // An unknown piece leaves the template's own picture in place, and the card is returned all the
  // same.
  if (card) card->LoadPieceCard(pieceKey);
  return card;
}

CardImageComponent* CardImageSubSystem::CreateProfession(Model::CardProfession profession) {
  return CreateIndexed(CardImageNames::ProfessionImage, static_cast<int>(profession));
}

CardImageComponent* CardImageSubSystem::CreateCustom(std::string_view key) {
  auto* card = CreateCard(CardImageNames::CustomImage);
  if (!card) return nullptr;
  // Chosen by name instead of number, since custom pictures have a key and no enum value.
  if (auto* image = card->Card.Get())
    if (auto* indexed = image->GetComponent<Vessa::Extensions::Tessel::IndexedImage>()) indexed->UpdateName(key);
  return card;
}

}  // namespace Vavovi
