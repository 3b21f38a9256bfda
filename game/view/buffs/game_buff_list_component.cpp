/*
 * Turns the row model's requests into buff views. Both create calls clone the template through one
 * helper, let the clone's own model set itself up and then hand the view the shared picture
 * library. The entry flight and the layout read the index from the buff model and move the view's
 * transform to match, so order is decided in the model and only shown here. The row's model is
 * built on first demand and carries a copy of Side, which SetSide and the start step keep equal to
 * the field.
 */
#include "game/view/buffs/game_buff_list_component.h"

#include <string>

#include "game/board/zozad_entries.h"
#include "game/view/buffs/game_buff_component.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_helper.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

using Engine::Ease;
using Engine::Vector3;

// Leaves buffListMain_ out on purpose: a copied pointer would tie the clone to a model whose view
// is the source row.
void GameBuffListComponent::CopyRunState(const GameBuffListComponent& o) {
  Board = o.Board;
  BuffImageLibrary = o.BuffImageLibrary;
}

// The sprite library is the board's, given at run time and no scene key.
void GameBuffListComponent::RemapReferences(const Engine::CloneMap& map) {
  BuffImageLibrary = map.Remap(BuffImageLibrary);
}

bool GameBuffListComponent::Gone() const { return !HasOwner() || IsPendingDestroy() || IsDestroyed(); }

// Built on demand because shared_from_this() works only once a shared_ptr owns the component,
// which rules out the constructor. The casts are needed as the getter is const while the model
// wants a view it can change.
std::shared_ptr<DudodBuffList> GameBuffListComponent::BuffListMain() const {
  if (!buffListMain_) {
    auto self = std::static_pointer_cast<const GameBuffListComponent>(shared_from_this());
    buffListMain_ = std::make_shared<DudodBuffList>(
        std::static_pointer_cast<IBuffListView>(std::const_pointer_cast<GameBuffListComponent>(self)));
    buffListMain_->Side = Side;
  }
  return buffListMain_;
}

void GameBuffListComponent::SetSide(Model::PlayerSides side) {
  Side = side;
  BuffListMain()->Side = side;
}

// Side is a plain field and can be written without SetSide, so a model made before that write is
// brought up to date here.
void GameBuffListComponent::OnStart() { BuffListMain()->Side = Side; }

GameBuffComponent* GameBuffListComponent::ViewOf(const DudodBuff& buff) {
  return dynamic_cast<GameBuffComponent*>(buff.BuffView().get());
}

// An index without a buff, a buff shown by another kind of view and a destroyed view all give
// nullopt.
std::optional<Vector3> GameBuffListComponent::GetBuffGlobalPosition(std::int32_t index) const {
  const auto buff = BuffListMain()->GetBuffAt(index);
  GameBuffComponent* view = buff ? ViewOf(*buff) : nullptr;
  if (!view || view->IsDestroyed()) return std::nullopt;
  return view->GetTransform().Position();
}

GameBuffComponent* GameBuffListComponent::NewView() {
  GameBuffComponent* type = GameBuffType.Get();
  if (!type || Gone()) return nullptr;
  Engine::SceneObject* copy = GetWorld().Instantiate(&type->GetSceneObject(), &GetSceneObject(), false);
  GameBuffComponent* view = copy ? copy->GetComponent<GameBuffComponent>() : nullptr;
  if (!view) return nullptr;
  // The template is kept inactive and its clone starts the same way, so it has to be switched on.
  copy->SetActive(true);
  view->Board = Board;
  return view;
}

std::shared_ptr<DudodBuff> GameBuffListComponent::CreateBuff(const std::shared_ptr<Model::PlayerPetItem>& item) {
  GameBuffComponent* view = NewView();
  if (!view) return nullptr;
  view->BuffMain()->SetupBuff(Side, item);
  // Without a library the buff is still made and returned; just the picture setup is skipped.
  if (SpriteLibraryComponent* library = BuffImageLibrary.Get()) view->SetupBuffView(library);
  return view->BuffMain();
}

std::shared_ptr<DudodBuff> GameBuffListComponent::CreateShield(std::int32_t hp) {
  GameBuffComponent* view = NewView();
  if (!view) return nullptr;
  view->BuffMain()->SetupAsShield(Side, hp);
  if (SpriteLibraryComponent* library = BuffImageLibrary.Get()) view->SetupBuffView(library);
  return view->BuffMain();
}

void GameBuffListComponent::StartBuffReplaceEffect(const std::shared_ptr<DudodBuff>& buff) {
  GameBuffComponent* view = buff ? ViewOf(*buff) : nullptr;
  if (!view) return;
  view->ScaleUpDownEffect(1.6f, 0.3f);
  view->PlaySound("Game_PieceReplace");
}

void GameBuffListComponent::StartBuffEnterEffect(const std::shared_ptr<DudodBuff>& buff, OriginPositionTypes fromPos) {
  GameBuffComponent* view = buff ? ViewOf(*buff) : nullptr;
  if (!view || Gone()) return;
  // An older tween on the view would go on writing its position and fight the flight.
  GetWorld().Tweens().Kill(&view->GetSceneObject());
  const auto board = Board.lock();
  if (IEffectBoardView* effects = board ? board->EffectView() : nullptr)
    view->GetTransform().SetPosition(effects->GetOriginPosition(fromPos, Side, true));
  // Slot in the row's local space, fixed when the flight begins: with StepOffset 100, index 3
  // lands at (300, 0, 0). A later index change needs UpdateBuffPositions.
  const Vector3 target{StepOffset * static_cast<float>(buff->Index()), 0, 0};
  // The view may be destroyed during the 0.5 s flight, so the landing step looks it up through a
  // handle.
  const Engine::Ref<GameBuffComponent> ref = view->GetRefAs<GameBuffComponent>();
  Engine::Tweens::MoveLocal(view->GetTransform(), target, 0.5f)->SetEase(Ease::OutQuad).OnComplete([ref] {
    GameBuffComponent* v = ref.Get();
    if (!v) return;
    v->PlacementDustEffect();
    v->ScaleUpDownEffect(1.6f, 0.3f);
    v->PlaySound("Game_BuffPlace");
  });
}

void GameBuffListComponent::UpdateBuffPositions(bool tween, float delay, float duration) {
  if (Gone()) return;
  for (const auto& entry : BuffListMain()->Buffs()) {
    auto buff = std::dynamic_pointer_cast<DudodBuff>(entry);
    GameBuffComponent* view = buff ? ViewOf(*buff) : nullptr;
    if (!view || view->IsPendingDestroy()) continue;
    const Vector3 target{StepOffset * static_cast<float>(buff->Index()), 0, 0};
    // Stops an entry flight or pulse still under way. A pulse cut short would leave the view at an
    // odd size, hence the scale reset straight after.
    GetWorld().Tweens().Kill(&view->GetSceneObject());
    view->ScaleReset();
    if (tween)
      Engine::Tweens::MoveLocal(view->GetTransform(), target, duration)->SetDelay(delay).SetEase(Ease::OutQuad);
    else
      view->GetTransform().SetLocalPosition(target);
  }
}

IBuffBoard* GameBuffListComponent::BoardMain() {
  // The lock lasts for this call alone, so the returned pointer is good only as long as someone
  // else owns the board.
  const auto board = Board.lock();
  return board ? board->BuffBoard() : nullptr;
}

const Engine::FieldTable& GameBuffListComponent::Fields() {
  using C = GameBuffListComponent;
  static const Engine::FieldTable table({
      Engine::Field("StepOffset", &C::StepOffset),
      Engine::Field("Side", &C::Side,
                    {{"MySide", Model::PlayerSides::MySide}, {"DefenderSide", Model::PlayerSides::DefenderSide}}),
      Engine::Field("GameBuffType", &C::GameBuffType),
  });
  return table;
}

}  // namespace Vavovi::Game
