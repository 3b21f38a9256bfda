/*
 * Keeps the energy and skill of one pet card and passes their changes to the view, the list and
 * the board. EnergyRest counts what is missing, so 0 means full, and casts set it back to
 * EnergyMax. Initialize binds the list, its board and the item, then AttachSkill subscribes to the
 * skill, whose events later drive SetState. Casting goes through Refusal first, then the skill,
 * and energy is settled only after the skill accepts.
 */
#include "game/skills/pet_card.h"

#include <cmath>

#include "framework/foundation/errors.h"
#include "game/board/dudod_board.h"
#include "game/board/game_plays.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/skills/pet_card_seams.h"
#include "game/skills/skill.h"
#include "game/skills/skill_manager.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game {

using Model::SkillStatusCode;

namespace {

bool IsMySide(Model::PlayerSides side) { return side == Model::PlayerSides::MySide; }

// An ability value from the configuration, truncated toward zero; values a
// 32-bit count cannot hold (or not a number) count as none.
std::int32_t TruncatedCount(std::optional<float> value) {
  // Infinity and NaN are dropped here because converting them to an integer is undefined.
  if (!value || !std::isfinite(*value)) return 0;
  const float t = std::trunc(*value);
  // Converting an out-of-range float is undefined too, so the test precedes the cast. The upper
  // bound is 2^31 because float cannot represent 2147483647. Thus 2.7 gives 2, 0.9 gives 0 and
  // 1e20 gives 0.
  if (t <= -2147483648.0f || t >= 2147483648.0f) return 0;
  return static_cast<std::int32_t>(t);
}

}  // namespace

DudodPet::DudodPet(IPetCardView* petComp) : PetView(petComp) { Vessa::ThrowIfNull(petComp, "petComp"); }

DudodPet::~DudodPet() { Release(); }

// Can be called repeatedly: disposed handles are emptied, and empty ones are skipped. The
// destructor, Initialize and AttachSkill rely on that.
void DudodPet::Release() {
  for (auto* handle : {&started_, &finished_, &extraBall_}) {
    if (*handle) (*handle)->Dispose();
    handle->reset();
  }
}

Vessa::NullableString DudodPet::PetKey() const { return PetItem ? PetItem->Pet : Vessa::NullableString(); }

// With 2 missing, 2 stored balls make the card ready and 1 does not. A disabled card is not ready
// even when full.
bool DudodPet::IsEnergyMax() const {
  if (!Skill || SkillDisabled) return false;
  return EnergyRest < 1 || (PetListMain && PetListMain->EnergyBall() >= EnergyRest);
}

bool DudodPet::IsEnergyFullyMax() const { return Skill && !SkillDisabled && EnergyRest < 1; }

// Only this query demands that the card be in the hand; CheckSkill and CastSkill do not look at
// State.
bool DudodPet::CanSkillCast() {
  return Skill && State == GamePetState::InBoard && SkillExtensions::CanSkillCast(CheckSkill());
}

bool DudodPet::IsSkillCasting() const { return Skill && Skill->IsSkillCasting(); }

bool DudodPet::IsBuffSkill() const {
  if (!Info) return false;
  return IsMySide(Side) ? Info->AttackSkill == Model::AttackSkillTypes::CreateBuff
                        : Info->DefendSkill == Model::DefendSkillTypes::CreateBuff;
}

void DudodPet::Initialize(IPetCardList* petList, Model::PlayerSides side,
                          std::shared_ptr<const Model::PlayerPetItem> petItem) {
  // Both checks run before any field changes, so a refused call leaves the card as it was.
  Vessa::ThrowIfNull(petList, "petList");
  if (!petList->Board()) throw Vessa::ArgumentException(std::string(Vessa::ErrorMessages::Argument), "petList");
  Release();
  PetListMain = petList;
  Board = petList->Board();
  // The token expires with the board, which is how LiveBoard tells a dead board from the raw
  // pointer that still names it.
  boardAlive_ = Board->TurnLifeToken();
  boardTracked_ = true;
  Side = side;
  PetItem = std::move(petItem);
  Info = PetItem ? PetItem->GetPetObject() : nullptr;
  // The skill comes before the view's first energy update, so a face shows
  // the card's energy from the start rather than the skill-less "?".
  AttachSkill(SkillManager::CreateSkill(side, PetItem));
  const auto& setup = GamePlays::Setup();
  CardBackMode = side == Model::PlayerSides::DefenderSide && setup && !setup->ShowDefenderCards();
  BonusTimes = 1;
  if (PetItem) {
    // The card starts empty: everything is missing.
    EnergyMax = EnergyRest = PetItem->GetSkillEnergy(side, 0);
    PetView->ShowPet();
    if (Info) {
      switch (Info->Rare) {
        case Model::RareValue::Rare: BonusTimes = 2; break;
        case Model::RareValue::Epic: BonusTimes = 3; break;
        case Model::RareValue::Legend: BonusTimes = 4; break;
        default: BonusTimes = 1; break;
      }
    }
  } else {
    PetView->HidePet();
  }
  if (Info) FavorateFood = Info->FavorateFood;
  PetView->SetCardDeckProfession(setup ? setup->GetCardDeckProfession(side) : Model::CardProfession::Neutral);
  PetView->UpdateEnergy();
  PetView->UpdateCardBackMode();
}

void DudodPet::AttachSkill(std::shared_ptr<DudodSkill> skill) {
  // Ends the previous skill's subscriptions first, so its late events cannot change the state of a
  // card that has a new skill.
  Release();
  Skill = std::move(skill);
  if (!Skill) return;
  if (PetListMain) Skill->SkillView = PetListMain->SkillBoardView();
  Skill->PositionType = PositionType;
  // The handlers name the card weakly: a skill kept alive by a flight or a
  // queued finish never reaches a card that is gone.
  std::weak_ptr<DudodPet> weak = weak_from_this();
  // The state changes before the card's own event is raised, so listeners already see
  // SkillCasting. The weak pointer is filled only for a card owned by a shared_ptr; for any other
  // card the handlers do nothing.
  started_ = Skill->SkillStarted.Add([weak]() {
    if (auto self = weak.lock()) {
      self->SetState(GamePetState::SkillCasting);
      self->PetSkillStarted.Raise(*self);
    }
  });
  finished_ = Skill->SkillFinished.Add([weak]() {
    if (auto self = weak.lock()) {
      self->SetState(GamePetState::SkillCasted);
      self->PetSkillFinished.Raise(*self);
    }
  });
  extraBall_ = Skill->SkillUseExtraEnergyBall.Add([weak](std::int32_t value) {
    if (auto self = weak.lock()) self->UseExtraEnergyBall(value);
  });
}

// Also forgets the flights counted so far, so CanIncreaseEnergy starts from zero flights in the
// new state.
void DudodPet::SetState(GamePetState state) {
  EnergyIncreasing = 0;
  State = state;
  PetView->UpdateState();
}

// Only 0 to 2 map to a slot. Index 3 is stored, but PositionType stays at its last value, and the
// skill is given that same value.
void DudodPet::UpdateIndex(std::int32_t index) {
  Index = index;
  if (index >= 0 && index <= 2)
    PositionType = static_cast<OriginPositionTypes>(static_cast<std::int32_t>(OriginPositionTypes::Skill1) + index);
  if (Skill) Skill->PositionType = PositionType;
}

bool DudodPet::IsFavorateFood(Model::PetFoodType type) const {
  return type == FavorateFood || FavorateFood == Model::PetFoodType::Any;
}

// The order decides which reason the caller gets. A cast empties the card, so a running skill
// reports InCD until the energy is covered again, and only then SkillCasting.
SkillStatusCode DudodPet::Refusal() const {
  if (!Skill) return SkillStatusCode::SkillNotExsit;
  if (SkillDisabled) return SkillStatusCode::SkillDisabled;
  if (!IsEnergyMax()) return SkillStatusCode::InCD;
  if (Skill->IsSkillCasting()) return SkillStatusCode::SkillCasting;
  return SkillStatusCode::None;
}

SkillStatusCode DudodPet::CheckSkill() {
  if (const SkillStatusCode refused = Refusal(); refused != SkillStatusCode::None) return refused;
  return Skill->CheckSkill(Board);
}

SkillStatusCode DudodPet::CastSkill() {
  if (const SkillStatusCode refused = Refusal(); refused != SkillStatusCode::None) return refused;
  // The cast may end the card's life (its skill finishing inside the cast
  // can let the list drop it): hold both until the energy is settled.
  const auto keepCard = weak_from_this().lock();
  const auto skill = Skill;
  const SkillStatusCode code = skill->CastSkill(Board);
  // A refused cast leaves here before any energy or ball is spent.
  if (!SkillExtensions::CanSkillCast(code)) return code;
  // The missing part is paid from stored balls, which Refusal has found sufficient. With 2 of 5
  // missing, 2 balls are taken and EnergyRest then becomes 5.
  if (EnergyRest > 0) {
    const std::int32_t used = EnergyRest;
    PetListMain->IncreaseEnergyBall(-used);
    PetListMain->DoControllerAction(IsMySide(Side) ? "AttackerUseEnergyBall" : "DefenderUseEnergyBall", used);
  }
  EnergyRest = EnergyMax;
  if (PetItem && PetItem->HasPetAbility(Model::AttackAbilities::UseEnergyBallToBlast)) {
    const std::int32_t n = TruncatedCount(PetItem->GetAbilityValue(Model::AttackAbilities::UseEnergyBallToBlast));
    if (n > 0 && PetListMain->MyPetListEnergyBall() >= n) {
      skill->SkillCastDoBlast = true;
      UseExtraEnergyBall(n);
    }
  }
  return code;
}

void DudodPet::UseExtraEnergyBall(std::int32_t value) {
  if (!PetListMain) return;
  // giveEnergy is false, so the flight is asked not to fill the card, while the stored balls are
  // deducted at once.
  PetListMain->AniFillEnergyBallToPet(*this, value, true, false, 0.5f);
  PetListMain->IncreaseEnergyBall(-value);
}

void DudodPet::UpdateSkillCasting(DudodBoard& board) {
  if (Skill && Skill->IsSkillCasting()) Skill->OnUpdateSkillCasting(board);
}

void DudodPet::SetSkillDisabled(bool disabled) {
  // The colour changes only on a real switch, but the finger tip is hidden on every call.
  if (SkillDisabled != disabled) {
    SkillDisabled = disabled;
    PetView->SetColorDisabled(disabled);
  }
  PetView->SetFingerTipsShow(false);
}

bool DudodPet::CanIncreaseEnergy(bool withIncreasingEnergy) const {
  if (!Info || !Skill || State != GamePetState::InBoard) return false;
  // A full card normally takes nothing, but a disabled full card passes this test.
  if (!SkillDisabled && EnergyRest < 1) return false;
  if (BonusTimes < 1) return false;
  if (!withIncreasingEnergy) return true;
  // Flights under way count as landed: 2 missing with 1 flying leaves room, with 2 flying it does
  // not.
  return EnergyRest - EnergyIncreasing > 0;
}

bool DudodPet::IncreaseEnergy(std::int32_t count) {
  if (State != GamePetState::InBoard || BonusTimes < 1) return false;
  // In 64 bits: a huge or negative count from a script neither wraps nor
  // pushes the card past empty.
  std::int64_t rest = static_cast<std::int64_t>(EnergyRest) - count;
  // With 3 of 5 missing, a count of 5 gives -2 and stops at 0; a count of -9 gives 12 and stops at
  // 5.
  if (rest < 0) rest = 0;
  if (rest > EnergyMax) rest = EnergyMax;
  EnergyRest = static_cast<std::int32_t>(rest);
  PetView->UpdateEnergy();
  // Scripts receive the count as passed in, not the part that fitted.
  PetListMain->DoControllerAction(IsMySide(Side) ? "AttackerAddFoodEnergy" : "DefenderAddFoodEnergy", count);
  if (DudodBoard* board = LiveBoard(); board && IsMySide(Side)) {
    // Counts successful calls, not the energy added.
    ++board->StatsLevel.FoodEnergyAdded;
    ++board->StatsRound.FoodEnergyAdded;
  }
  return true;
}

// Takes the energy present, not the missing part: 2 of 5 leaves EnergyRest 3. Unlike the three
// methods below, it works without bonus uses.
void DudodPet::SetEnergy(std::int32_t energy) {
  std::int64_t rest = static_cast<std::int64_t>(EnergyMax) - energy;
  if (rest < 0) rest = 0;
  if (rest > EnergyMax) rest = EnergyMax;
  EnergyRest = static_cast<std::int32_t>(rest);
  PetView->UpdateEnergy();
}

void DudodPet::MaximunEnergy() {
  if (BonusTimes <= 0) return;
  EnergyRest = 0;
  PetView->UpdateEnergy();
}

void DudodPet::EnsureHalfEnergy() {
  if (BonusTimes <= 0) return;
  // Integer division rounds the missing part down: of 5, at most 2 stay missing. A card missing
  // less keeps its value.
  const std::int32_t half = EnergyMax / 2;
  if (half < EnergyRest) EnergyRest = half;
  PetView->UpdateEnergy();
}

void DudodPet::CoolDownEnergy() {
  if (BonusTimes <= 0) return;
  EnergyRest = EnergyMax;
  PetView->UpdateEnergy();
}

// At zero uses nothing is counted, flashed or played, but the view still refreshes its state.
void DudodPet::DecreaseBonusTimes() {
  if (BonusTimes > 0) {
    --BonusTimes;
    PetView->StartFlashEffect();
    if (PetListMain) PetListMain->PlaySound("Game_SkillCast_Me");
  }
  PetView->UpdateState();
}

}  // namespace Vavovi::Game
