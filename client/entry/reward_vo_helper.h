#pragma once
// Turns the model's reward descriptions into displayable reward records
// (RewardVo) with the amounts the player holds, and makes the card picture
// of one record through the card-image factory. Reads the player data cache
// of VavoviClientGlobal; changes nothing. Main thread only.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "client/texts/reward_vo.h"
#include "model/core/currency_records.h"
#include "model/core/rare_value.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"

namespace Vavovi::Model {
struct RewardInfo;
struct RewardItem;
struct CardInstance;
struct PlayerInventoryItem;
struct CurrencyValue;
}  // namespace Vavovi::Model
namespace Vavovi::QuestModel {
struct SiteShopItem;
struct QuestIcon;
}  // namespace Vavovi::QuestModel

namespace Vavovi {

class ICardImageFactory;
class CardImageComponent;

struct RewardVoHelper {
  RewardVoHelper() = delete;
  using RewardVo = Client::RewardVo;
  using RewardVos = std::shared_ptr<const std::vector<std::shared_ptr<RewardVo>>>;

  // Every part of a bundle: the currencies (Gold, Vitality, Ring, Wasabi,
  // Ketchup, Beer, Sala, SoySauce, Jam, BlackIronCoin, Diamond, Experience),
  // the hotpots, the cards by SortRare, the items. A missing or empty bundle
  // gives one shared empty list.
  static RewardVos CreateRewardVos(const Model::RewardInfo* reward);
  static RewardVos CreateRewardVos(std::span<const std::shared_ptr<Model::CurrencyValue>> values);
  static RewardVos CreateRewardVos(std::span<const std::shared_ptr<Model::PlayerInventoryItem>> items);
  // The single picture that stands for a bundle, or null.
  static std::shared_ptr<RewardVo> CreateRewardVoOne(const Model::RewardInfo* reward);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::RewardItem* item);
  static std::shared_ptr<RewardVo> CreateRewardVo(const QuestModel::SiteShopItem* shopItem);
  static std::shared_ptr<RewardVo> CreateRewardVo(const QuestModel::QuestIcon* questIcon);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::CurrencyTypes currencyType);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::HotpotTypes type, Model::RareValue rare);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::PetFoodType type);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::SkillIcons skill);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::GameSystemEnum gameSystem);
  static std::shared_ptr<RewardVo> CreateRewardVo(Model::CardProfession profession);
  // Null for an empty key.
  static std::shared_ptr<RewardVo> CreateRewardVoPet(std::string_view petKey);
  static std::shared_ptr<RewardVo> CreateRewardVoInventory(std::string_view itemKey);
  // The key is kept as it is, empty included.
  static std::shared_ptr<RewardVo> CreateRewardVoPiece(std::string_view pieceKey);
  static std::shared_ptr<RewardVo> CreateRewardVoCustom(std::string_view key);

  // A new list by rarity of the pet, then count; cards equal in both keep
  // their order. A card without a pet configuration counts as Normal.
  static std::vector<std::shared_ptr<Model::CardInstance>> SortRare(
      const std::vector<std::shared_ptr<Model::CardInstance>>& cards);

  // The record's card picture, or null. A null factory is the argument
  // error "factory". isNew is set for pets only.
  static CardImageComponent* CreateCard(ICardImageFactory* factory, const RewardVo* msg, bool& isNew);

  // The card-type frame of a hotpot type, or -1 for none.
  static int HotpotFrameIndex(Model::HotpotTypes type);

  // Fills the reward items' view-record hooks of the model with the
  // client's builders.
  static void InstallRewardItemViews();
};

}  // namespace Vavovi
