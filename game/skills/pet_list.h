#pragma once
// One side's pet cards: the deck built from the game setup, the hand of at
// most three cards drawn from the front of the library, the side's store of
// energy balls, every way energy reaches the cards, the generator every
// card's skill seed is drawn from, and the cast flow from a tap to the
// after-cast abilities.
//
// The list is made by its hand view, which holds it; callbacks the list
// hands to views and timers name it through a liveness token, so one that
// fires after the list is gone does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/foundation/disposable.h"
#include "framework/foundation/seeded_random.h"
#include "game/board/board_fwd.h"
#include "game/board/origin_position_types.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_card_seams.h"
#include "model/pets/board_enums.h"
#include "model/pets/pet_enums.h"
#include "platform/engine/math.h"

namespace Vavovi::Infos {
struct PieceInfo;
}

namespace Vavovi::Game {

class DudodSkill;
class IPetListView;
class IPetListCardView;

class DudodPetList final : public IPetCardList {
public:
  using PetPtr = std::shared_ptr<DudodPet>;
  using PetCondition = std::function<bool(const DudodPet&)>;

  static constexpr std::int32_t NumMaxPetInBoard = 3;
  static constexpr float Duration_FillEnergy = 0.6f;

  // A null view: ArgumentNullException. The view outlives the list.
  explicit DudodPetList(IPetListView* petListComp);
  ~DudodPetList() override;
  DudodPetList(const DudodPetList&) = delete;
  DudodPetList& operator=(const DudodPetList&) = delete;

  IPetListView* PetListView;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  // The player's list, which pays for UseEnergyBallToBlast on both sides;
  // the wiring sets it on the defender's list (my list answers itself).
  DudodPetList* MyPetList = nullptr;

  PetPtr CastingPet;
  std::int32_t CastingPetIndex = -1;
  bool IsSkillFocusing = false;
  std::shared_ptr<DudodSkill> LastUsedSkill;
  std::int32_t LastUsedSkillIndex = -1;
  std::int32_t EnergyIncrementCounter = 0;
  std::int32_t EnergyIncrementByFoodCounter = 0;
  bool AnyFavFoodMode = false;
  bool EnergyDisabled = false;
  std::int32_t EnergyBallCount = 0;
  std::int32_t AdditionalFillCard = 0;

  const std::vector<PetPtr>& AllPets() const { return _allPets; }
  const std::vector<PetPtr>& InBoardPets() const { return _inBoardPets; }
  const std::vector<PetPtr>& InLibPets() const { return _inLibPets; }
  std::int32_t InBoardPetCount() const { return static_cast<std::int32_t>(_inBoardPets.size()); }
  std::int32_t InLibPetCount() const { return static_cast<std::int32_t>(_inLibPets.size()); }
  std::int32_t Seed() const { return _rndSeed; }
  std::int32_t EnergyBallStorageMax() const;
  bool IsAllEnergyMax() const;
  bool IsAllEnergyFullyMax() const;
  bool IsAnySkillReady();
  bool IsSkillCasting() const { return CastingPet != nullptr; }

  // IPetCardList.
  DudodBoard* Board() override;
  std::int32_t EnergyBall() override { return EnergyBallCount; }
  std::int32_t MyPetListEnergyBall() override;
  void IncreaseEnergyBall(std::int32_t value) override;
  void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toFocus, bool giveEnergy,
                              float duration) override;
  void DoControllerAction(std::string_view key, std::int32_t value) override;
  void PlaySound(std::string_view key) override;
  std::shared_ptr<ISkillBoardView> SkillBoardView() override;

  // Deck.
  void ReloadAllPets(std::int32_t shuffleSeed);
  void AddGamePet(std::shared_ptr<Model::PlayerPetItem> petItem, bool tween);
  void DeleteAllGamePets(bool tween);
  void DeleteGamePets(std::vector<PetPtr>& list, bool tween);
  bool RemoveGamePet(std::string_view key, bool tween);
  void PreviewAllPets(float delay);
  void FinishPreviewAllPets();
  void AniFakeMoveOutAllPets();
  void HandleNewTurn();

  // Drawing.
  void FillPets();
  bool FillExtraPets(std::int32_t count);
  std::int32_t FillPets(const PetCondition& condition, std::int32_t count, bool extraFill);
  bool FillOnePet(const DudodPet* except, bool extraFill);
  void InternalFillPet(const PetPtr& pet, bool extraFill);
  void CleanUpInboardPets(const DudodPet* except, bool moveOutAni);
  PetPtr PickUpFirstPetInLib(const DudodPet* except, bool exceptExtraFill);
  bool PickUpPetInLib(const DudodPet& pet);
  PetPtr PickUpRandomPetInLib();
  void BringPetToBoard(std::string_view petKey);

  // Queries.
  PetPtr GetInBoardPetAt(std::int32_t index) const;
  PetPtr GetInLibPetAt(std::int32_t index) const;
  PetPtr GetFirstInLibPet() const;
  PetPtr GetDudodPet(std::int32_t index) const;
  PetPtr GetDudodPet(std::string_view key) const;
  std::shared_ptr<DudodSkill> GetSkill(std::int32_t index) const;
  std::int32_t IndexOfInBoardPet(std::string_view key) const;
  PetPtr GetFirstReadySkill() const;
  PetPtr FindGamePet(Model::AttackAbilities ability) const;
  PetPtr FindGamePet(Model::DefendAbilities ability) const;
  OriginPositionTypes FindPosition(Model::AttackAbilities ability) const;
  OriginPositionTypes FindPosition(Model::DefendAbilities ability) const;
  std::vector<std::string> GetInBoardPetKeys() const;
  std::vector<std::string> GetInLibraryPetKeys() const;
  std::vector<std::string> GetDefeatedPetKeys() const;
  bool ContainsFavorateFood(std::string_view key) const;
  bool ContainsFavorateFood(const Infos::PieceInfo* info, const DudodSkill* except) const;
  std::vector<std::string> FindFavorateFoods() const;
  std::int32_t GetEnergyMatchedPetCount(const Infos::PieceInfo* info) const;
  bool IsAnyPetEnergyFull();

  // Energy.
  bool FillEnergyAll(std::int32_t count);
  bool FillEnergyForHigherOne(std::int32_t count);
  void FillEnergyMaxForPet(std::string_view petKey);
  void FillEnergyMaxForAll();
  void MaximunEnergy();
  void EnsureHalfEnergy();
  void SetInitialEnergy();
  void UpdateSkillEnergy();
  void ResetEnergyCounter();
  void SetAnyFavFoodMode(bool mode);
  bool AniFillEnergyBall(std::int32_t count, float duration);
  bool AniFillEnergyBall(OriginPositionTypes posType, std::int32_t count, float duration);
  bool AniFillEnergyBall(Engine::Vector3 globalPosition, std::int32_t count, float duration);
  bool AniFillEnergyAll(Engine::Vector3 globalPosition, std::int32_t count, float duration);
  bool AniFillEnergyFirst(Engine::Vector3 globalPosition, std::int32_t count, float duration);
  // `except`: a skill whose own card takes no energy from this food.
  bool AniFillEnergyByFood(const DudodPiece& piece, std::int32_t count, bool share, const DudodSkill* except,
                           float duration);
  bool AniFillEnergyForHigherOne(Engine::Vector3 globalPosition, std::int32_t count, float duration);
  void DecreaseEnergyBall(std::int32_t value) { IncreaseEnergyBall(-value); }

  // Seeds and views.
  void SetSeed(std::int32_t seed);
  void NextSkillSeed();
  void UpdatePetStates();
  void SetInBoardPetsState(GamePetState state);

  // Casting.
  bool GetGamePetIsPressing(std::int32_t index) const;
  void SetGamePetPressing(std::int32_t index);
  void UnsetGamePetPressing();
  Model::SkillStatusCode ShowAndCastSkill(std::int32_t index);
  Model::SkillStatusCode AutoShowAndCastSkill(std::int32_t index);
  void DoCastSkill();
  void CancelCastSkill();
  void UpdateSkillCasting();
  void ShowUseHints();
  void ShowFingerTips(std::int32_t index);
  void ShowFingerTips(std::string_view petKey);
  void CloseFingerTips();

  // The card view of a card, or null when its view is not a list's card view.
  static IPetListCardView* CardView(const DudodPet& pet);

private:
  struct Subscriptions {
    const DudodPet* Pet = nullptr;
    std::vector<std::shared_ptr<Vessa::IDisposable>> Handles;
  };

  PetPtr MakePet(const std::shared_ptr<Model::PlayerPetItem>& item, bool fillIn);
  void Unsubscribe(DudodPet& pet);
  void DestroyCard(const PetPtr& pet, bool tween);
  void ReIndex();
  void SortDrawingOrder();
  bool IsMySide() const { return Side == Model::PlayerSides::MySide; }
  std::int32_t AbilityInt(const DudodPet& pet, Model::AttackAbilities attack, Model::DefendAbilities defend,
                          bool withBuff) const;
  bool HasAbility(const DudodPet& pet, Model::AttackAbilities attack, Model::DefendAbilities defend,
                  bool orBuff) const;
  DudodPet* HigherOne() const;
  void HoldBoard(float seconds, std::function<void()> then);
  void FireEnergyFull(DudodPet& pet);
  std::function<void()> Guarded(std::function<void(DudodPetList&)> action);

  void Pet_PetClicked(DudodPet& pet);
  void Pet_PetSkillFinished(DudodPet& pet);
  void ApplyAfterCastAbilities(DudodPet& pet);
  void ShowExtraCardResult(std::int32_t drawn, std::string_view successNotice);

  std::vector<PetPtr> _allPets;
  std::vector<PetPtr> _inBoardPets;
  std::vector<PetPtr> _inLibPets;
  std::vector<PetPtr> _defeatedPets;
  std::int32_t _rndSeed = 0;
  Vessa::Helpers::SeededRandom _rnd;
  std::vector<Subscriptions> subscriptions_;
  // Callbacks handed out name the list through this token.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Vavovi::Game
