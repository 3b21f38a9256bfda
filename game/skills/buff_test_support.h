/*
 * Turns what buffs, their row and the board ask of the scene into lines of text, so that a test
 * can compare a whole sequence of effects. A row view builds a component with its model, hands the
 * model back to the caller and keeps the component until a destroy call takes it out. Lines start
 * with the component's name, "row" or "board", which tells the sources apart when the fakes are
 * given the same log. The fixture base supplies pets and weapon sticks that are found by key, and
 * undoes changes to the shared configuration when it is destroyed.
 */
#pragma once
// Doubles of the buff and buff-row components and of the board as the buffs
// reach it, recording every call in one log in order; and a small pet store.
// The row's component owns the buffs' components and each buff component
// owns its model, as the scene does; a destroy request removes the
// component at once (the tests read the log for the delays).
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/rules/game_config_info.h"
#include "game/rules/rule_tables.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_views.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/stick_records.h"

namespace Vavovi::Game::Testing {

using Log = std::shared_ptr<std::vector<std::string>>;

// Expected log strings must use the %g form: 1.0f gives "1", and 0.6f gives "0.6" although its
// double value is slightly off, because only six significant digits are kept.
inline std::string Num(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

// Declared early because a component points back at its row; the two destroy methods that use the
// pointer are defined after the row class, where the type is complete.
class FakeBuffListView;

class FakeBuffView final : public IBuffView {
public:
  FakeBuffView(Log log, std::string name) : log_(std::move(log)), name_(std::move(name)) {}
  // Assigned by NewComponent after construction, since the model's constructor takes the finished
  // view. UpdateHp reads it without a check, so a view built by hand needs a model first.
  std::shared_ptr<DudodBuff> Model;
  // Not owning. Null for a view outside a row, whose destroy calls then only log.
  FakeBuffListView* Owner = nullptr;

  // Logs the HP the model holds at the moment of the call, so a model that asked for the update
  // before changing its HP would show the old number.
  void UpdateHp(bool shake) override { Add("UpdateHp " + std::to_string(Model->Hp()) + (shake ? " shake" : "")); }
  void SetHolyShield(bool holyShield) override { Add(std::string("SetHolyShield ") + (holyShield ? "on" : "off")); }
  void SetWrap(Infos::PieceWrapType w, Infos::PieceWrapType last) override {
    Add("SetWrap " + std::to_string(static_cast<int>(w)) + " from " + std::to_string(static_cast<int>(last)));
  }
  void ClearSumRecord() override { Add("ClearSumRecord"); }
  void ScaleUpDownEffect(float scale, float duration) override {
    Add("ScaleUpDown " + Num(scale) + " " + Num(duration));
  }
  void PlaySound(std::string_view sound) override { Add("Sound " + std::string(sound)); }
  void ScaleZeroDestroy(float delay, float duration) override;
  void DamageDestroy(IBuffBoard*, float delay) override;
  void ShowBuffDamage(std::int32_t amount) override { Add("ShowBuffDamage " + std::to_string(amount)); }
  void HighlightEffect() override { Add("Highlight"); }
  Engine::Vector3 WorldPosition() const override { return {1, 2, 0}; }

  const std::string& Name() const { return name_; }

private:
  void Add(const std::string& text) { log_->push_back(name_ + ": " + text); }
  Log log_;
  std::string name_;
};

class FakeBuffBoard final : public IBuffBoard {
public:
  explicit FakeBuffBoard(Log log) : log_(std::move(log)) {}
  // Set by the test to play the stick in hand; ResetStickToDefault empties it, so a later read
  // gives null.
  std::shared_ptr<Model::StickInfo> Carried;

  void CalculateAbility() override { log_->push_back("board: CalculateAbility"); }
  std::shared_ptr<Model::StickInfo> CarriedStickInfo() const override { return Carried; }
  void ResetStickToDefault() override {
    log_->push_back("board: ResetStick");
    Carried = nullptr;
  }
  // Only the key reaches the log; which buff was passed can't be checked from it.
  void DoControllerAction(std::string_view key, const std::shared_ptr<DudodBuff>&) override {
    log_->push_back("board: Action " + std::string(key));
  }
  void ShowMultipleBuffNotice(bool notEnoughSpace) override {
    log_->push_back(notEnoughSpace ? "board: Notice NotEnoughSpace red" : "board: Notice CreateMultipleBuff");
  }

private:
  Log log_;
};

class FakeBuffListView final : public IBuffListView {
public:
  // The board is kept as a plain pointer and returned as given, so it must outlive its use through
  // the row, and null stands for a scene without a board.
  FakeBuffListView(Log log, Model::PlayerSides side, IBuffBoard* board)
      : log_(std::move(log)), side_(side), board_(board) {}
  // Holds the components in creation order. Removing one here drops the row's ownership of it.
  std::vector<std::shared_ptr<FakeBuffView>> Components;

  // The component exists and is listed before SetupBuff runs, so calls the setup makes on its view
  // are logged under the pet's key. An item without a key is named "?".
  std::shared_ptr<DudodBuff> CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) override {
    auto view = NewComponent(item->Pet.value_or("?"));
    view->Model->SetupBuff(side_, item);
    return view->Model;
  }
  // Shields all carry the same name, so the log can't tell two of them apart.
  std::shared_ptr<DudodBuff> CreateShield(std::int32_t hp) override {
    auto view = NewComponent("shield");
    view->Model->SetupAsShield(side_, hp);
    return view->Model;
  }
  void StartBuffReplaceEffect(const std::shared_ptr<DudodBuff>& buff) override { Add("Replace " + NameOf(buff)); }
  void StartBuffEnterEffect(const std::shared_ptr<DudodBuff>& buff, OriginPositionTypes from) override {
    Add("Enter " + NameOf(buff) + " from " + std::to_string(static_cast<int>(from)));
  }
  void UpdateBuffPositions(bool tween, float delay, float duration) override {
    Add(std::string("Positions ") + (tween ? "tween " : "") + Num(delay) + " " + Num(duration));
  }
  IBuffBoard* BoardMain() override { return board_; }

  // Matches by address and does nothing for a view that isn't listed. It may release the last
  // reference to the view.
  void Destroy(FakeBuffView* view) {
    std::erase_if(Components, [view](const auto& c) { return c.get() == view; });
  }
  // Finds the name through the component, so a buff whose component was already removed reads "?".
  std::string NameOf(const std::shared_ptr<DudodBuff>& buff) const {
    for (const auto& c : Components)
      if (c->Model == buff) return c->Name();
    return "?";
  }

private:
  // The view has to be in a shared pointer before the model is made from it, and the list then
  // keeps it alive after this returns.
  std::shared_ptr<FakeBuffView> NewComponent(const std::string& name) {
    auto view = std::make_shared<FakeBuffView>(log_, name);
    view->Model = std::make_shared<DudodBuff>(view);
    view->Owner = this;
    Components.push_back(view);
    return view;
  }
  void Add(const std::string& text) { log_->push_back("row: " + text); }
  Log log_;
  Model::PlayerSides side_;
  IBuffBoard* board_;
};

// Logging comes first because Destroy may free this object, together with the name and log pointer
// that Add uses.
inline void FakeBuffView::ScaleZeroDestroy(float delay, float duration) {
  Add("ScaleZeroDestroy " + Num(delay) + " " + Num(duration));
  if (Owner) Owner->Destroy(this);
}
inline void FakeBuffView::DamageDestroy(IBuffBoard*, float delay) {
  Add("DamageDestroy " + Num(delay));
  if (Owner) Owner->Destroy(this);
}

// Pets kept in a store the models look up by key, and the configuration
// switches reset after each test.
class BuffFixtureBase {
public:
  BuffFixtureBase() {
#ifdef DUDOD_BOARD_SAMPLE
    // The file is read only while no configuration is loaded, so later fixtures in the same
    // process skip it.
    if (!Infos::GameConfigInfo::Default()) {
      std::ifstream in(DUDOD_BOARD_SAMPLE);
      std::stringstream text;
      text << in.rdbuf();
      Infos::LoadRuleTables(text.str());
    }
#endif
    config_ = Infos::GameConfigInfo::Default();
    if (config_) saved_ = *config_;
  }
  ~BuffFixtureBase() {
    // Writes the values back into the same object instead of swapping the pointer, so code that
    // holds the shared configuration sees them restored.
    if (config_) *config_ = saved_;
  }
  // A copy would restore the configuration at its own end as well, perhaps in the middle of a
  // test.
  BuffFixtureBase(const BuffFixtureBase&) = delete;
  BuffFixtureBase& operator=(const BuffFixtureBase&) = delete;

  // Needs a loaded configuration; the pointer is not checked.
  Infos::GameConfigInfo& Config() { return *config_; }

  // A pet as the tests need it, named field by field.
  struct PetTraits {
    explicit PetTraits(std::string key) : Key(std::move(key)) {}
    std::string Key;
    std::int32_t Duration = 3;
    std::int32_t Attack = 1;
    // While this is false, Pet ignores both weapon ability lists and makes no stick.
    bool Weapon = false;
    Model::AttackSkillTypes AttackSkill{};
    Model::AttackAbilities AttackBuff{};
    Model::DefendSkillTypes DefendSkill{};
    Model::DefendAbilities DefendBuff{};
    std::vector<Model::AttackAbilities> Abilities;
    std::vector<Model::DefendAbilities> DefendAbilities;
    std::vector<Model::AttackAbilities> WeaponAbilities;
    std::vector<Model::DefendAbilities> WeaponDefendAbilities;
    // The setters return the same object for chaining. On a temporary, the chain must be used
    // within one expression, as in Pet(PetTraits("Fox").WithDuration(5)); a reference kept longer
    // would dangle.
    PetTraits& WithDuration(std::int32_t value) {
      Duration = std::move(value);
      return *this;
    }
    PetTraits& WithAttack(std::int32_t value) {
      Attack = std::move(value);
      return *this;
    }
    PetTraits& WithWeapon(bool value) {
      Weapon = std::move(value);
      return *this;
    }
    PetTraits& WithAttackSkill(Model::AttackSkillTypes value) {
      AttackSkill = std::move(value);
      return *this;
    }
    PetTraits& WithAttackBuff(Model::AttackAbilities value) {
      AttackBuff = std::move(value);
      return *this;
    }
    PetTraits& WithDefendSkill(Model::DefendSkillTypes value) {
      DefendSkill = std::move(value);
      return *this;
    }
    PetTraits& WithDefendBuff(Model::DefendAbilities value) {
      DefendBuff = std::move(value);
      return *this;
    }
    PetTraits& WithAbilities(std::vector<Model::AttackAbilities> value) {
      Abilities = std::move(value);
      return *this;
    }
    PetTraits& WithDefendAbilities(std::vector<Model::DefendAbilities> value) {
      DefendAbilities = std::move(value);
      return *this;
    }
    PetTraits& WithWeaponAbilities(std::vector<Model::AttackAbilities> value) {
      WeaponAbilities = std::move(value);
      return *this;
    }
    PetTraits& WithWeaponDefendAbilities(std::vector<Model::DefendAbilities> value) {
      WeaponDefendAbilities = std::move(value);
      return *this;
    }
  };

  // Stores the pet under its key and returns an item that carries just that key and a level, so
  // the item is useful only while the store still has the pet.
  std::shared_ptr<Model::PlayerPetItem> Pet(const PetTraits& traits) {
    auto pet = std::make_shared<Model::PetInfo>();
    pet->Enabled = true;
    pet->AttackUpgrades = std::make_shared<Model::SkillUpgradeInfo>();
    pet->AttackUpgrades->BuffDuration = traits.Duration;
    pet->AttackUpgrades->Attack = traits.Attack;
    pet->AttackSkill = traits.AttackSkill;
    pet->AttackBuff = traits.AttackBuff;
    pet->DefendSkill = traits.DefendSkill;
    pet->DefendBuff = traits.DefendBuff;
    for (auto a : traits.Abilities) {
      auto entry = std::make_shared<Model::AttackAbilityInfo>();
      entry->Ability = a;
      pet->AttackAbilities.push_back(entry);
    }
    for (auto a : traits.DefendAbilities) {
      auto entry = std::make_shared<Model::DefendAbilityInfo>();
      entry->Ability = a;
      pet->DefendAbilities.push_back(entry);
    }
    if (traits.Weapon) {
      auto stick = std::make_shared<Model::StickInfo>();
      for (auto a : traits.WeaponAbilities) {
        auto entry = std::make_shared<Model::AttackAbilityInfo>();
        entry->Ability = a;
        stick->AttackAbilities.push_back(entry);
      }
      for (auto a : traits.WeaponDefendAbilities) {
        auto entry = std::make_shared<Model::DefendAbilityInfo>();
        entry->Ability = a;
        stick->DefendAbilities.push_back(entry);
      }
      // A weapon pet "Fox" gets the stick key "FoxStick". The stick is also listed in Sticks, so a
      // test can reach it without a lookup.
      pet->PetAsStick = traits.Key + "Stick";
      store_.Add(*pet->PetAsStick, stick);
      Sticks.push_back(stick);
    }
    store_.Add(traits.Key, pet);
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = traits.Key;
    item->Level = 1;
    return item;
  }
  // Goes from item to pet to stick by key, so the item's pet must still be in the store.
  std::shared_ptr<Model::StickInfo> StickOf(const std::shared_ptr<Model::PlayerPetItem>& item) {
    return item->GetPetObject()->GetPetAsStickObject();
  }

  // Items handed out earlier keep their keys but lose the pets behind them, so make new items
  // afterwards.
  void ClearPets() {
    store_.Clear();
    Sticks.clear();
  }

  // One entry for each weapon pet, in the order Pet made them.
  std::vector<std::shared_ptr<Model::StickInfo>> Sticks;

private:
  Model::Testing::FakeModelData store_;
  std::shared_ptr<Infos::GameConfigInfo> config_;
  Infos::GameConfigInfo saved_;
};

}  // namespace Vavovi::Game::Testing
