#pragma once
// What the pet, ability and hotpot tests of the cache share: pet
// configurations with abilities, buffs and score rates, a save builder, and
// a cache that records its change events in order.
#include <memory>
#include <string>
#include <vector>

#include "model/cache/cache_test_support_test.h"
#include "model/cache/cache_text.h"
#include "model/cache/game_data_cache.h"
#include "model/pets/skill_records.h"
#include "model/pets/stick_records.h"
#include "model/cache/cache_push_records.h"

namespace Vavovi::Storage::Testing {

// Records each change event as one line, in the order raised.
class EventLogCache final : public GameDataCache {
public:
  EventLogCache() {
    keep(PetUpdated.AddListener([this](const auto& n) { log.push_back("pet " + Internal::Text(n->Item->Pet)); }));
    keep(PetEquiped.AddListener([this](const auto& n) {
      log.push_back("equip " + Internal::Text(n->Key) + " " + std::to_string(static_cast<int>(n->CardDeck)) + " " +
                    std::to_string(n->Index));
    }));
    keep(EquipPetOpenSlotUpdated.AddListener(
        [this](const auto& n) { log.push_back("slots " + std::to_string(n->EquipPetSlots)); }));
    keep(CardDeckChanged.AddListener([this](const auto& n) {
      log.push_back("decks " + std::to_string(static_cast<int>(n->AttackCardDeck)) + " " +
                    std::to_string(static_cast<int>(n->DefendCardDeck)));
    }));
    keep(ProfessionUnlocked.AddListener(
        [this](const auto& n) { log.push_back("unlock " + std::to_string(static_cast<int>(n->Profession))); }));
    keep(ProfessionChanged.AddListener([this](const auto& n) {
      log.push_back("profession " + std::to_string(static_cast<int>(n->CardDeck)) + " " +
                    std::to_string(static_cast<int>(n->Profession)));
    }));
    keep(MagicItemUpdated.AddListener(
        [this](const auto& n) { log.push_back("magic " + std::to_string(n->MagicItem->CardNum)); }));
    keep(HotpotSlotUpdated.AddListener([this](const auto& n) { log.push_back("hotpot " + std::to_string(n->Index)); }));
    keep(CookingSlotUpdated.AddListener([this](const auto& n) { log.push_back("cooking " + std::to_string(n->Index)); }));
    keep(ProtectionCatStateUpdated.AddListener([this](const auto&) { log.push_back("cat"); }));
  }
  std::vector<std::string> log;
  std::vector<std::string> added;

protected:
  void OnPetAdded(const std::shared_ptr<Model::PlayerPetItem>& pet) override { added.push_back(Internal::Text(pet->Pet)); }

private:
  void keep(std::shared_ptr<Vessa::IDisposable> handle) { handles_.push_back(std::move(handle)); }
  std::vector<std::shared_ptr<Vessa::IDisposable>> handles_;
};

class PetCacheTest : public CacheTest {
protected:
  // A curve of the given values stored under the key.
  void AddCurve(const std::string& key, std::vector<float> values) {
    auto curve = std::make_shared<Model::ValueLevelUpInfo>();
    curve->LevelUps = std::move(values);
    data.Add(key, curve);
  }

  // An enabled pet configuration that unlocks at the character level.
  std::shared_ptr<Model::PetInfo> AddPetInfo(const std::string& key, int unlockLevel = 0,
                                             Model::RareValue rare = Model::RareValue::Normal) {
    auto info = std::make_shared<Model::PetInfo>();
    info->Enabled = true;
    info->Version = 2;
    info->UnlockCharacterLevel = unlockLevel;
    info->Rare = rare;
    data.Add(key, info);
    return info;
  }

  // An ability entry of the pet whose value at card level 1 is `value`.
  template <class Entry, class Ability>
  void AddAbility(Ability ability, bool staticMode, float value, std::vector<std::shared_ptr<Entry>>& into) {
    const std::string curve = "Curve_" + std::to_string(curves_++);
    AddCurve(curve, {value});
    auto entry = std::make_shared<Entry>();
    entry->Ability = ability;
    entry->LevelUps = curve;
    entry->StaticMode = staticMode;
    into.push_back(entry);
  }
  void AddAttack(Model::PetInfo& info, Model::AttackAbilities ability, bool staticMode, float value) {
    AddAbility<Model::AttackAbilityInfo>(ability, staticMode, value, info.AttackAbilities);
  }
  void AddDefend(Model::PetInfo& info, Model::DefendAbilities ability, bool staticMode, float value) {
    AddAbility<Model::DefendAbilityInfo>(ability, staticMode, value, info.DefendAbilities);
  }
  // The pet's buff of an attack ability, through the stick it stands for.
  void AddAttackBuff(Model::PetInfo& info, Model::AttackAbilities ability, float value) {
    auto stick = std::make_shared<Model::StickInfo>();
    AddAbility<Model::AttackAbilityInfo>(ability, true, value, stick->AttackAbilities);
    const std::string key = "Stick_" + std::to_string(curves_++);
    data.Add(key, stick);
    info.PetAsStick = key;
  }
  void SetScoreRate(Model::PetInfo& info, float rate) {
    const std::string curve = "Curve_" + std::to_string(curves_++);
    AddCurve(curve, {rate});
    info.ScoreRate = curve;
  }

  // A pet card at level 1.
  static std::shared_ptr<Model::PlayerPetItem> Card(const std::string& key) {
    auto pet = Pet(key);
    pet->Level = 1;
    return pet;
  }

  // A save at the character level owning the pets, with `slots` open slots.
  static std::shared_ptr<Model::GameData> SaveWith(const std::vector<std::string>& pets, int slots, int level = 10) {
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = level;
    save->EquipPetAttackSlots = slots;
    for (const auto& key : pets) save->Pets.push_back(Card(key));
    return save;
  }

  static std::vector<std::string> Cards(const Model::PlayerCardDeck& deck) {
    std::vector<std::string> out;
    for (const auto& key : deck.Cards) out.push_back(key.value_or("-"));
    return out;
  }

private:
  int curves_ = 0;
};

}  // namespace Vavovi::Storage::Testing
