#pragma once
// One side's hand on the battle screen: up to three cards, the next library
// card behind them and the side's energy-ball counter. It makes the side's
// pet list (DudodPetList) and is the list's view: it makes and lays out the
// card views, previews the deck and flies energy. Every energy flight is
// kept until it lands, and the board waits while any is in the air
// (IsUpdaterIdle).
//
// The list names this component through a link that answers harmlessly
// once the component has gone, and the list keeps that link alive, so a
// list held by the board view beyond the scene never reaches a freed view.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "game/skills/pet_list.h"
#include "game/skills/pet_list_seams.h"
#include "game/view/board_view/board_view_parts.h"
#include "game/view/pets/energy_flights.h"
#include "game/view/pets/pet_view_seams.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Game {

class EnergyBallComponent;
class GamePetComponent;

class GamePetListComponent final : public Engine::ComponentBase<GamePetListComponent>, public IBoardPetListView {
public:
  using Obj = Engine::Ref<Engine::SceneObject>;

  static constexpr float FillInPosition = 400.0f;

  GamePetListComponent();
  // A clone makes a list of its own.
  // A clone starts from a fresh component given the declared fields and
  // CopyRunState's.
  GamePetListComponent(const GamePetListComponent&) = delete;
  ~GamePetListComponent() override;

  std::string_view TypeName() const override { return "GamePetListComponent"; }

  // Scene settings.
  std::weak_ptr<IPetViewBoard> Board;
  Model::PlayerSides Side = Model::PlayerSides::MySide;
  Engine::Ref<GamePetComponent> GamePetType;
  Obj Position1, Position2, Position3, Position4, PositionCast;
  Engine::Vector2 InBoardPreviewOffset;
  Engine::Vector2 InLibPreviewOffset;
  // The stored energy balls' counter; optional: a row without one stores
  // and spends no balls on the screen.
  Engine::Ref<EnergyBallComponent> EnergyBall;

  // IBoardPetListView.
  std::shared_ptr<DudodPetList> PetListMain() const override { return petListMain_; }
  void SetSide(Model::PlayerSides side) override;

  // The list's view (what DudodPetList calls).
  IPetListView& View();
  bool IsUpdaterIdle() const { return flights_->Empty(); }
  bool IsUpdaterRunning() const { return !flights_->Empty(); }
  std::size_t FlightCount() const { return flights_->Count(); }
  DudodBoard* BoardMain() const;
  // The card view of a card of this hand, or null.
  GamePetComponent* CardOf(const DudodPet& pet) const;

  std::shared_ptr<DudodPet> CreatePet(bool fillIn);
  void DestroyPet(DudodPet& pet, bool moveOut);
  Engine::Vector3 GetCastPositon() const;
  void MovePetToFillInPosition(DudodPet& pet);
  void UpdatePetsPosition(bool tween, bool ignoreCasted);
  // Slot 0 to 3; any other index gives (0, 0, 0).
  Engine::Vector3 GetPetPosition(std::int32_t index, bool global) const;
  void SetPetPosition(DudodPet& pet, std::int32_t index);
  void UpdatePreviewPosition_InLibPets(bool tween);
  void UpdatePreviewPosition(bool tween, float duration, float delay);
  // `onComplete` (may be empty) runs 1 s later in unscaled time, unless
  // this component has gone by then.
  void FadeInFromOtherList(GamePetListComponent& otherList, std::function<void()> onComplete);
  std::int32_t AniFillEnergy(Engine::Vector3 globalPosition, std::int32_t count, std::int32_t foodIndex,
                             DudodPet& pet, float duration);
  void AniFillEnergyBall(Engine::Vector3 globalPosition, std::int32_t count, float duration);
  void AniFillEnergyBallToPet(DudodPet& pet, std::int32_t count, bool toSkillFocusPosition, bool increaseEnergy,
                              float duration);
  // The card info view of the card's item, through the mapper.
  static void ShowCardInfo(DudodPet& pet);
  void UpdateEnergyBall();
  void SetEnergyBallUsePreview(DudodPet& pet);
  void CancelEnergyBallUsePreview();

  // The settings a scene description names (a missing key keeps the field).
  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const GamePetListComponent& o);

protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

private:
  class Link;
  struct Card {
    std::weak_ptr<DudodPet> Pet;
    Engine::Ref<GamePetComponent> View;
  };

  // A card of the deck preview and where it goes.
  struct PreviewMove {
    Engine::Ref<GamePetComponent> Card;
    Engine::Vector3 Target;
    float Scale = 1;
  };

  Engine::Vector3 SlotLocal(std::int32_t index) const;
  // Keeps every row of the preview within the main camera's view.
  void FitPreviewRows(std::vector<PreviewMove>& moves) const;
  void MoveCard(GamePetComponent& card, Engine::Vector3 target, float scale, bool tween, float duration,
                float delay);
  IEffectBoardView* EffectView() const;
  bool Gone() const;

  std::shared_ptr<Link> link_;
  std::shared_ptr<DudodPetList> petListMain_;
  std::shared_ptr<EnergyFlightList> flights_ = std::make_shared<EnergyFlightList>();
  std::vector<Card> cards_;
  friend class Link;
};

}  // namespace Vavovi::Game
