#include "game/view/board_view/battle_hosts.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/foundation/function_context.h"
#include "framework/foundation/type.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/board_defense_host.h"
#include "game/board/board_effects.h"
#include "game/board/board_tile_ops.h"
#include "game/board/board_turn_hosts.h"
#include "game/board/dudod_board.h"
#include "game/board/dudod_stick.h"
#include "game/board/effect_service_seams.h"
#include "game/board/stick_touch_host.h"
#include "game/board/zozad_entries.h"
#include "game/skills/buff.h"
#include "game/skills/buff_list.h"
#include "game/skills/buff_reads.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/pet_list_board_hosts.h"
#include "game/skills/pet_list_hosts.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/board_matching.h"
#include "game/pieces/move_hints.h"
#include "game/pieces/actions/attack_actions.h"
#include "game/pieces/finder_extensions.h"
#include "game/view/board_view/board_component.h"
#include "game/view/buffs/game_buff_list_component.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/hud/board_hud_effects.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/pets/board_pet_host.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/view/tips/board_tutorial.h"
#include "game/view/tips/skill_tips_component.h"
#include "game/view/tile_view/tile_view.h"
#include "model/config/client_text_info.h"
#include "model/quests/quest_event_objects.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"

namespace Vavovi::Game {

const Vessa::Type& IBoardViewApplication::StaticType() {
  static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.IBoardViewApplication", Vessa::TypeKind::Interface});
  return type;
}

namespace {

using Model::PlayerSides;

// The close-area food fills: one food flying from the stick, started at
// once, and the board's seeded pick of cells. Both draw from the board's
// random, so a board not yet seeded places and finds nothing.
void PlaceFood(DudodBoard& board, std::int32_t u, std::int32_t v, float duration) {
  if (!board.HasRandom()) return;
  if (auto placer = PlacerExtensions::CreateFoodPlacer(board, u, v, board.Random(), OriginPositionTypes::Stick,
                                                       PlayerSides::MySide, duration))
    placer->Start();
}

std::vector<Int2> FindCells(DudodBoard& board, std::int32_t count, const CellPredicate& condition) {
  if (!board.HasRandom()) return {};
  return PieceFinderExtensions::FindPositions(board, count, board.Random(), condition, Model::AreaModes::All);
}

// The abilities the moves name when they show an ability's origin or take
// its cost; a name outside the table shows nothing and costs nothing.
struct NamedAbility {
  std::string_view Name;
  Model::AttackAbilities Ability;
};
constexpr std::array<NamedAbility, 4> kMoveAbilities{{
    {"AdditionalPopPower", Model::AttackAbilities::AdditionalPopPower},
    {"BoardMatchPopStick", Model::AttackAbilities::BoardMatchPopStick},
    {"SwapPieceAllArea", Model::AttackAbilities::SwapPieceAllArea},
    {"SwapPieceFreeByHp", Model::AttackAbilities::SwapPieceFreeByHp},
}};

const Model::AttackAbilities* FindMoveAbility(std::string_view name) {
  for (const auto& entry : kMoveAbilities)
    if (entry.Name == name) return &entry.Ability;
  return nullptr;
}

// The run a match collection popped last. A pop step marks the run at
// the collection's cursor popped together with every run crossing it; the
// cursor run is the first of the newly popped ones in the collection's
// order, since every run before the cursor is popped already. The popped
// marks of the last look are kept to tell the new ones; a collection that
// is not the one looked at before (another address or run count, or a
// mark gone) starts again from none.
struct PoppedRun {
  // Held weakly: a popped piece goes with its pop.
  std::vector<std::weak_ptr<DudodPiece>> Pieces;

  std::vector<PiecePtr> Take() {
    std::vector<PiecePtr> out;
    for (const auto& weak : Pieces)
      if (PiecePtr piece = weak.lock()) out.push_back(piece);
    Pieces.clear();
    return out;
  }

  void Note(IPieceMatchCollection& matches) {
    Pieces.clear();
    const auto* collection = dynamic_cast<const PieceMatchCollection*>(&matches);
    if (!collection) {
      marks_.clear();
      seen_ = nullptr;
      return;
    }
    const auto& runs = collection->GetMatches();
    bool same = seen_ == collection && marks_.size() == runs.size();
    for (std::size_t i = 0; same && i < runs.size(); ++i)
      if (marks_[i] && !runs[i]->Popped) same = false;
    if (!same) marks_.assign(runs.size(), false);
    seen_ = collection;
    bool found = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (!runs[i]->Popped || marks_[i]) continue;
      marks_[i] = true;
      if (!found) Pieces.assign(runs[i]->MatchedPieces.begin(), runs[i]->MatchedPieces.end());
      found = true;
    }
  }

private:
  // Compared, never followed: the collection may be gone by the next look.
  const void* seen_ = nullptr;
  std::vector<bool> marks_;
};

// The moves' host over the board itself: its pops, scores, combo and
// ability costs, the stick the view shows and the goal the view made. The
// board is reached through its turn life token and the view through the
// board's own link, so a call after either has gone does nothing.
class BoardViewMoveHost final : public BoardTurnHosts {
public:
  BoardViewMoveHost(DudodBoard& board, BoardComponent& view, std::shared_ptr<BoardPetHost> screen)
      : BoardTurnHosts(board), view_(view.GetRefAs<BoardComponent>()), screen_(std::move(screen)) {}

  Model::LevelStats* StatsRound() override {
    DudodBoard* board = Board();
    return board ? &board->StatsRound : nullptr;
  }
  Model::LevelStats* StatsLevel() override {
    DudodBoard* board = Board();
    return board ? &board->StatsLevel : nullptr;
  }
  void PopPiece(const std::shared_ptr<DudodPiece>& piece) override {
    if (DudodBoard* board = Board())
      board->PopPiece(piece, Model::PopIntent::Normal, PopSiblingMode::ByPiece, true, false, true, false);
  }
  void QueueEnergyPiece(std::int32_t u, std::int32_t v, const Vessa::NullableString& hintTypeId) override {
    if (DudodBoard* board = Board()) board->QueueEnergyPiece(u, v, hintTypeId);
  }
  // The collection does not name the energy piece its run made, so the
  // score is counted without its floating number. The run just popped is
  // kept for the stick's fly-off, which the board asks for right after.
  void HandleMatchPopScore(IPieceMatchCollection& matches) override {
    poppedRun_.Note(matches);
    if (DudodBoard* board = Board()) board->HandleMatchPopScore(std::nullopt);
  }
  void IncreaseCombo() override {
    if (DudodBoard* board = Board()) board->IncreaseCombo();
  }
  void HandleReduceBuffHp(std::string_view ability) override {
    DudodBoard* board = Board();
    const Model::AttackAbilities* known = FindMoveAbility(ability);
    if (board && known) board->HandleReduceBuffHp(*known);
  }
  bool StickContainsTypeId(const std::string& typeId) override {
    auto stick = Stick();
    return stick && stick->ContainsTypeId(typeId);
  }
  // The fly-off from the run just popped to the stick, drawn by the stick.
  void StickPopBackEffect() override {
    BoardComponent* view = Board() ? View() : nullptr;
    StickComponent* stick = view ? view->StickComponentMain() : nullptr;
    if (stick && !stick->IsDestroyed()) stick->StickPopBackEffect(poppedRun_.Take());
  }
  void StickPopPieceByTypeId(const std::string& typeId) override {
    if (auto stick = Stick()) stick->PopPieceByTypeId(typeId);
  }
  bool GoalHandleCollect(DudodPiece& piece, std::function<void()> winResult) override {
    DudodBoard* board = Board();
    return board && board->LevelGoal && board->LevelGoal->HandleCollect(piece, std::move(winResult));
  }
  void ShowAbilityOrigin(std::string_view ability) override {
    DudodBoard* board = Board();
    const Model::AttackAbilities* known = FindMoveAbility(ability);
    if (board && known) board->FindOriginPosition(*known, true);
  }
  // The pop sound that rises with this step's combo: the board view's
  // PlaySound_Compo, through the board's effects seam as every other
  // caller of it goes (unset, as on a bare board, nothing plays).
  void PlayComboSound() override {
    DudodBoard* board = Board();
    if (board && board->Effects) board->Effects->PlaySound_Compo();
  }
  void ShowCombo(std::int32_t count) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowCombo(count);
  }
  // The board calls this from its own CancelHighlightPieces once it has
  // dropped its allowed cells: only the looks are cleared here (tiles back
  // to their order, focus marks, the dark layer, the fingers), and nothing
  // here calls the board's cancel again.
  void CancelTutorialHighlight(Infos::LayerId layerId) override {
    DudodBoard* board = Board();
    if (!board || !View()) return;
    BoardTutorial(board, Vessa::Rez::RezMapper::Global()->Get<IFingerTips>(), screen_.get())
        .TutorialCancelHighlight(layerId);
  }

private:
  BoardComponent* View() const {
    BoardComponent* view = view_.Get();
    return view && !view->IsDestroyed() ? view : nullptr;
  }
  std::shared_ptr<DudodStick> Stick() const {
    BoardComponent* view = Board() ? View() : nullptr;
    return view ? view->StickMain() : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = Board() ? View() : nullptr;
    return view ? view->LiveHud() : nullptr;
  }
  Engine::Ref<BoardComponent> view_;
  std::shared_ptr<BoardPetHost> screen_;
  PoppedRun poppedRun_;
};

// A hand of the scene as the board view's list field sees it; once the
// component has gone it answers no list.
class HandField final : public IBoardPetListView {
public:
  explicit HandField(GamePetListComponent& hand) : hand_(hand.GetRefAs<GamePetListComponent>()) {}
  std::shared_ptr<DudodPetList> PetListMain() const override {
    GamePetListComponent* hand = hand_.Get();
    return hand ? hand->PetListMain() : nullptr;
  }
  void SetSide(PlayerSides side) override {
    if (GamePetListComponent* hand = hand_.Get()) hand->SetSide(side);
  }
  GamePetListComponent* Hand() const { return hand_.Get(); }

private:
  Engine::Ref<GamePetListComponent> hand_;
};

class RowField final : public IBoardBuffListView {
public:
  explicit RowField(GameBuffListComponent& row) : row_(row.GetRefAs<GameBuffListComponent>()) {}
  std::shared_ptr<DudodBuffList> BuffListMain() const override {
    GameBuffListComponent* row = row_.Get();
    return row ? row->BuffListMain() : nullptr;
  }
  void SetSide(PlayerSides side) override {
    if (GameBuffListComponent* row = row_.Get()) row->SetSide(side);
  }
  std::optional<Engine::Vector3> GetBuffGlobalPosition(std::int32_t index) const override {
    GameBuffListComponent* row = row_.Get();
    return row ? row->GetBuffGlobalPosition(index) : std::nullopt;
  }

private:
  Engine::Ref<GameBuffListComponent> row_;
};

// A buff as the value of a controller event: the listeners read an event's
// value as a reference object, which the board's buff is not.
class BuffEventValue final : public Vessa::RootObject, public Model::IQuestEventBuff {
public:
  explicit BuffEventValue(BoardBuffPtr buff) : buff_(std::move(buff)) {}
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.Game.BuffEventValue"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  bool HasStickPetItem() const override {
    const auto* buff = dynamic_cast<const DudodBuff*>(buff_.get());
    return buff && buff->HasStickPetItem();
  }
  const BoardBuffPtr& Buff() const { return buff_; }

private:
  BoardBuffPtr buff_;
};

// The board's buff seam over the view's two rows and the two hands.
class BoardViewBuffHost final : public IBoardBuffHost {
public:
  BoardViewBuffHost(BoardComponent& view, std::shared_ptr<DudodPetListSides> sides)
      : view_(view.GetRefAs<BoardComponent>()), sides_(std::move(sides)) {}

  std::shared_ptr<IBoardBuffList> BuffList(PlayerSides side) override {
    BoardComponent* view = view_.Get();
    if (!view) return nullptr;
    return side == PlayerSides::MySide ? view->MyBuffListMain() : view->DefenderBuffListMain();
  }
  // Where a defender's ability comes from: the row's buff that holds it
  // (highlighted when asked), else the hand's card that has it.
  OriginPositionTypes FindDefenderBuffPosition(Model::DefendAbilities ability, bool highlight) override {
    BoardComponent* view = view_.Get();
    auto row = view ? view->DefenderBuffListMain() : nullptr;
    return row ? row->FindPosition(ability, highlight) : OriginPositionTypes::None;
  }
  OriginPositionTypes FindDefenderPetPosition(Model::DefendAbilities ability) override {
    BoardComponent* view = view_.Get();
    auto hand = view ? view->DefenderPetListMain() : nullptr;
    return hand && hand->FindGamePet(ability) ? hand->FindPosition(ability) : OriginPositionTypes::None;
  }
  // Where a piece the defender picks up for an ability flies: the anchor of
  // the hand's card that has it, in world space; none without such a card,
  // and the piece then falls where it is.
  std::optional<Engine::Vector3> FindGamePetPosition(PlayerSides side, Model::DefendAbilities ability) override {
    BoardComponent* view = view_.Get();
    auto hand = view ? (side == PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain()) : nullptr;
    if (!hand || !hand->FindGamePet(ability)) return std::nullopt;
    return view->GetOriginPosition(hand->FindPosition(ability), side, true);
  }
  void AniFillEnergyForHigherOne(PlayerSides side, OriginPositionTypes from, std::int32_t value,
                                 float duration) override {
    sides_->AniFillEnergyForHigherOne(side, from, value, duration);
  }
  void FillEnergyAll(PlayerSides side, std::int32_t value) override { sides_->FillEnergyAll(side, value); }
  std::vector<std::string> FindFavorateFoods(PlayerSides side) override { return sides_->FindFavorateFoods(side); }
  std::int32_t EnergyIncrementByFoodCounter(PlayerSides side) override {
    return sides_->EnergyIncrementByFoodCounter(side);
  }
  void HandlePetsNewTurn(PlayerSides side) override { sides_->HandlePetsNewTurn(side); }
  // The turn window listens for whose turn begins.
  void ShowTurnDialog(PlayerSides side) override { BoardZozad::ShowTurnDialog(side); }
  // The scripts' controller and the quest listeners get the event with the
  // buff as its value, in a form the listeners' buff conditions read.
  void DoControllerAction(std::string_view eventKey, const BoardBuffPtr& buff) override {
    Vessa::Boxed value;
    if (buff) value = Vessa::Boxed(std::make_shared<BuffEventValue>(buff));
    BoardZozad::DoControllerAction(std::make_shared<Vessa::FunctionContext>(std::string(eventKey), std::move(value)));
  }
  // The piece's view flies on a curve to the card (scale 0.5, 1 s, curve
  // power 3), drawn above everything, and `arrived` runs when it lands (the
  // board then destroys the piece, so no order is put back); a piece without
  // a view to fly arrives at once. A view destroyed on the way takes its
  // flight with it.
  void FlyPieceToPet(DudodPiece& piece, Engine::Vector3 position, PlayerSides side,
                     std::function<void()> arrived) override {
    Engine::SceneObject* obj =
        piece.PieceView && piece.PieceView->IsAlive() ? piece.PieceView->ViewObject() : nullptr;
    if (!obj) {
      if (arrived) arrived();
      return;
    }
    piece.PieceView->SetRenderOrder(PieceComponent::PieceFlyingRenderOrder);
    // The flight's goal is in the space of the view's parent (the pieces'
    // space, which is offset from the board view's own).
    const Engine::SceneObject* parent = obj->Parent();
    const Engine::Vector3 goal = parent ? parent->GetTransform().InverseTransformPoint(position) : position;
    EffectHelper::CurveMoveToLocalPosition(*obj, goal, side, 0.5f, 1.0f, 3.0f,
                                           [arrived = std::move(arrived)] {
                                             if (arrived) arrived();
                                           });
  }
  // Every hinted move, in the hint collection's order (duplicates kept),
  // on the whole board and during a replay too: the ability that carries
  // them out is game logic, which a replay repeats.
  std::vector<std::pair<Int2, Int2>> CalculateMoveHints(DudodBoard& board) override {
    PieceMoveHintCollection hints;
    hints.Calculate(board, false, false);
    std::vector<std::pair<Int2, Int2>> out;
    out.reserve(hints.Hints.size());
    for (const auto& hint : hints.Hints)
      out.emplace_back(Int2{hint->FromU, hint->FromV}, Int2{hint->ToU, hint->ToV});
    return out;
  }

private:
  Engine::Ref<BoardComponent> view_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The stick touch's calls above the board: the rows' weapons, the hands'
// energy, the head-up display, the board view's cells and markers, the
// piece views' looks, the pointer, and the tutorial's highlights and
// fingers. The tutorial's screen is the pet host, which names the view by
// handle; the fingers are the mapper's at each call, since the client's
// overlay may register them after the battle has started.
class BoardViewTouchHost final : public IStickTouchHost {
public:
  BoardViewTouchHost(DudodBoard& board, BoardComponent& view, std::shared_ptr<BoardPetHost> screen,
                     Engine::Ref<StickDefendComponent> defend, std::shared_ptr<DudodPetListSides> sides)
      : board_(&board),
        view_(view.GetRefAs<BoardComponent>()),
        screen_(std::move(screen)),
        defend_(defend),
        sides_(std::move(sides)) {}

  // The weapons are the side's buff row's (PetListTouchHost, wrapped over
  // this host, answers them the same way).
  bool HasWeaponBuff(PlayerSides side) override {
    const auto row = Row(side);
    return row && row->GetWeapon() != nullptr;
  }
  void RemoveWeaponBuff(PlayerSides side) override {
    if (const auto row = Row(side)) row->RemoveWeaponBuff(nullptr);
  }
  std::int32_t WeaponBuffCount(PlayerSides side) override {
    const auto row = Row(side);
    return row ? static_cast<std::int32_t>(row->WeaponBuffs().size()) : 0;
  }
  // The defender's weapon `index` strikes: the stick takes that weapon's
  // card, the head-up display shows the buff attack, and the strike runs
  // on the stick's own tweens.
  void DefenderStickAttack(std::int32_t index) override {
    StickDefendComponent* defend = defend_.Get();
    auto row = Row(PlayerSides::DefenderSide);
    if (!defend || defend->IsDestroyed() || !row) return;
    const auto weapons = row->WeaponBuffs();
    if (index < 0 || static_cast<std::size_t>(index) >= weapons.size() || !weapons[static_cast<std::size_t>(index)])
      return;
    defend->SetupStick(weapons[static_cast<std::size_t>(index)]->PetItem());
    if (IndicatorComponent* hud = Hud()) hud->ShowBuffAttack();
    defend->DoAttack();
  }
  // Every card of the side's hand takes the energy at once.
  void FillEnergyAll(PlayerSides side, std::int32_t count) override {
    if (sides_) sides_->FillEnergyAll(side, count);
  }
  // A stick touch and an overflow shake the head-up display's main body.
  void ShakeHud(float strength) override {
    if (IndicatorComponent* hud = Hud()) hud->ShakeMainBody(strength);
  }
  // An overflow costs a step: the display's minus-one-step banner.
  void ShowLostStep() override {
    if (IndicatorComponent* hud = Hud()) hud->ShowReduceOneStep();
  }
  // The client text "ClientText." + key (empty when the data lack it), as
  // the display's small or big notice.
  void ShowNotice(std::string_view textKey, bool small) override {
    if (IndicatorComponent* hud = Hud())
      hud->ShowNotifyText(Model::ClientTextInfo::GetClientText(textKey).value_or(std::string()), !small);
  }
  // The number floats at the player's score-reduce anchor.
  void ShowScoreReduce(std::int32_t value) override {
    BoardComponent* view = View();
    if (!view) return;
    CreatePopNumber(view->PopScoreType.Get(), view->PopScoreSpace.Get(),
                    view->GetOriginPosition(OriginPositionTypes::ScoreReduce, PlayerSides::MySide, true), value);
  }
  // The stick-touch effect actor of the hit count, on the cell.
  void ShowHitEffect(std::int32_t u, std::int32_t v, std::int32_t hits) override {
    StartEffectActorAtCell(u, v, EffectActorKeys::GetStickTouch(hits));
  }
  // The stick prompts and touch markers, with the hints worked out again.
  void CheckShowStickHint() override {
    if (BoardComponent* view = View()) view->CheckShowStickHint(true);
  }
  bool IsStickAutomationWorking() const override {
    BoardComponent* view = View();
    StickComponent* stick = view ? view->StickComponentMain() : nullptr;
    return stick && !stick->IsDestroyed() && stick->IsStickAutomationWorking();
  }
  // The refusal shake of the piece's view.
  void WrongMoveShake(DudodPiece& piece, float strength, float duration) override {
    if (PieceComponent* look = PieceComponent::Of(piece)) look->WrongEffect(strength, duration);
  }
  // The slight shake of an unwrapped piece.
  void ShakePiece(DudodPiece& piece, float strength) override {
    if (PieceComponent* look = PieceComponent::Of(piece)) look->SmallShake(strength);
  }
  // The piece's notice that it blocks the stick from the side.
  void ShowSideBlocking(DudodPiece& piece) override {
    if (PieceComponent* look = PieceComponent::Of(piece)) look->ShowSideBlockingNotice();
  }
  // The cell under the pointer, which the debug tools act on; none once the
  // view has gone.
  std::optional<Int2> GetMouseUVPosition() override {
    const BoardComponent* view = View();
    if (!view || !board_->HasLayers()) return std::nullopt;
    return view->GetMouseUVPosition();
  }
  // The border of the player's attack area, drawn again.
  void UpdateMyBorder() override {
    if (BoardComponent* view = View()) view->UpdateMyBorder();
  }
  void TutorialRemoveHighlightPosition(std::int32_t u, std::int32_t v) override {
    Tutorial().TutorialRemoveHighlightPosition(u, v);
  }
  // The direction is the board's; the tutorial marks every direction.
  void TutortialShowPiecesByTypeId(const std::string& typeId, Infos::LayerId layerId, std::int32_t) override {
    Tutorial().TutortialShowPiecesByTypeId(typeId, layerId);
  }
  void TutorialShowPieceDrag(DudodPiece& from, DudodPiece& to) override { Tutorial().TutorialShowPieceDrag(from, to); }
  void TutorialHighLightPieces(const std::vector<Int2>& positions, Infos::LayerId layerId, bool multiple) override {
    Tutorial().TutorialHighLightPieces(positions, layerId, multiple);
  }

private:
  BoardComponent* View() const {
    BoardComponent* view = view_.Get();
    return view && !view->IsDestroyed() ? view : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = View();
    return view ? view->LiveHud() : nullptr;
  }
  std::shared_ptr<DudodBuffList> Row(PlayerSides side) const {
    return std::dynamic_pointer_cast<DudodBuffList>(board_->GetBuffList(side));
  }
  // The effect actor under the board view, at the cell's centre of the
  // Main layer and in front of the pieces; nothing without the client's
  // effect actors.
  void StartEffectActorAtCell(std::int32_t u, std::int32_t v, std::string_view name) const {
    BoardComponent* view = View();
    const auto actors = Vessa::Rez::RezMapper::Global()->Get<IEffectActorManager>();
    if (!view || !actors || !board_->HasLayers()) return;
    const Engine::Vector3 at = board_->LayerMain().GetPiecePosition(u, v) + Engine::Vector3{0.5f, -0.5f, -10.0f};
    actors->StartBatch(&view->GetSceneObject(), name, at, 1.0f, false);
  }
  BoardTutorial Tutorial() const {
    return BoardTutorial(board_, Vessa::Rez::RezMapper::Global()->Get<IFingerTips>(), screen_.get());
  }

  // The board that owns this host.
  DudodBoard* board_;
  Engine::Ref<BoardComponent> view_;
  std::shared_ptr<BoardPetHost> screen_;
  Engine::Ref<StickDefendComponent> defend_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The defence set-up's and the cards' calls above the board: the hands'
// decks and presses, the defender's cards fading in, the skill panels, the
// stick, the head-up display, the border and the defence-edit view.
class BoardViewDefenseHost final : public IBoardDefenseHost {
public:
  BoardViewDefenseHost(BoardComponent& view, std::shared_ptr<DudodPetListSides> sides)
      : view_(view.GetRefAs<BoardComponent>()), sides_(std::move(sides)) {}

  // The decks, energies and presses are the hands' (PetListDefenseHost,
  // wrapped over this host, answers them the same way).
  void ReloadAllPets(PlayerSides side, std::int32_t seed) override {
    if (sides_) sides_->ReloadAllPets(side, seed);
  }
  void SetInitialEnergy(PlayerSides side) override {
    if (sides_) sides_->SetInitialEnergy(side);
  }
  bool HasPet(PlayerSides side, std::int32_t index) override { return sides_ && sides_->HasPet(side, index); }
  bool IsCardPressed(PlayerSides side, std::int32_t index) override {
    return sides_ && sides_->IsCardPressed(side, index);
  }
  void PressCard(PlayerSides side, std::int32_t index) override {
    if (sides_) sides_->PressCard(side, index);
  }
  void UnpressCards(PlayerSides side) override {
    if (sides_) sides_->UnpressCards(side);
  }
  // The defender's cards come in from the player's card places; without
  // both hands on screen there is nothing to fade and `finished` runs at
  // once.
  void FadeInDefenderCards(std::function<void()> finished) override {
    BoardComponent* view = View();
    GamePetListComponent* mine = view ? HandOf(view->MyPetList) : nullptr;
    GamePetListComponent* defender = view ? HandOf(view->DefenderPetList) : nullptr;
    if (!mine || !defender) {
      if (finished) finished();
      return;
    }
    defender->FadeInFromOtherList(*mine, std::move(finished));
  }
  // The player's card `index` has a skill that wants this step's stick
  // actions undone before its panel opens.
  bool RequireUndoStickAction(std::int32_t index) override {
    BoardComponent* view = View();
    auto list = view ? view->MyPetListMain() : nullptr;
    auto pet = list ? list->GetDudodPet(index) : nullptr;
    return pet && pet->Skill && pet->Skill->RequireUndoStickAction();
  }
  void ShowPetSkillPanel(PlayerSides side, std::int32_t index) override {
    BoardComponent* view = View();
    if (!view) return;
    auto list = side == PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
    auto pet = list ? list->GetDudodPet(index) : nullptr;
    if (!pet) return;
    if (side == PlayerSides::MySide) view->ShowMyPetSkillPanel(*pet);
    else view->ShowDefenderSkillPanel(*pet);
  }
  // The stick model's switch: a disabled stick takes no piece.
  void SetStickEnabled(bool enabled) override {
    BoardComponent* view = View();
    if (auto stick = view ? view->StickMain() : nullptr) stick->StickEnabled = enabled;
  }
  void HideStickCount() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStickNumText();
  }
  void ShowDefenseEditStart() override {
    if (IndicatorComponent* hud = Hud()) hud->ShowDefendEditStart();
  }
  void ClearMyBorder() override {
    if (BoardComponent* view = View()) view->ClearMyBorderDisplay();
  }
  void SetupDefenseSetup() override {
    if (BoardComponent* view = View()) view->SetupDefenseSetup();
  }

private:
  BoardComponent* View() const {
    BoardComponent* view = view_.Get();
    return view && !view->IsDestroyed() ? view : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = View();
    return view ? view->LiveHud() : nullptr;
  }
  // The scene's hand behind a list field: the field made here, or a hand
  // the scene's assembly set itself.
  static GamePetListComponent* HandOf(const std::weak_ptr<IBoardPetListView>& field) {
    const auto list = field.lock();
    GamePetListComponent* hand = nullptr;
    if (const auto* made = dynamic_cast<const HandField*>(list.get())) hand = made->Hand();
    else hand = dynamic_cast<GamePetListComponent*>(list.get());
    return hand && !hand->IsDestroyed() ? hand : nullptr;
  }

  Engine::Ref<BoardComponent> view_;
  std::shared_ptr<DudodPetListSides> sides_;
};

// The board view's skill tips when the scene's assembly set no application:
// the scene's window, named by handle, so a card pressed after the window
// has gone shows nothing. The rest of the application's part goes to the
// application the client registered, held weakly, or is left as in a
// battle without one.
class SceneSkillTips final : public IBoardViewApplication {
public:
  SceneSkillTips(SkillTipsComponent& tips, std::weak_ptr<IBoardViewApplication> rest)
      : tips_(tips.GetRefAs<SkillTipsComponent>()), rest_(std::move(rest)) {}

  void SetWindowManager() override {
    if (auto app = rest_.lock()) app->SetWindowManager();
  }
  std::int32_t OpenWindowCount(std::int32_t layer) override {
    auto app = rest_.lock();
    return app ? app->OpenWindowCount(layer) : 0;
  }
  void EnsurePersistentObject() override {
    if (auto app = rest_.lock()) app->EnsurePersistentObject();
  }
  void DisableReconnect() override {
    if (auto app = rest_.lock()) app->DisableReconnect();
  }
  std::shared_ptr<GameSetups::DudodGameSetup> LevelTestSetup() override {
    auto app = rest_.lock();
    return app ? app->LevelTestSetup() : nullptr;
  }
  void InitializeBattleMatch(const std::shared_ptr<Model::BattleMatchInfo>& match) override {
    if (auto app = rest_.lock()) app->InitializeBattleMatch(match);
  }
  void SetGoalRewardVisible(bool visible, bool animated) override {
    if (auto app = rest_.lock()) app->SetGoalRewardVisible(visible, animated);
  }

  void ShowSkillTips(DudodBoard& board, DudodPet& pet, bool canUse, std::function<void()> use,
                     std::function<void()> close) override {
    if (SkillTipsComponent* tips = Tips()) tips->SetupWindow(&board, pet.shared_from_this(), canUse, use, close);
  }
  void CloseSkillTipsWindow() override {
    if (SkillTipsComponent* tips = Tips()) tips->CloseWindow();
  }
  bool IsSkillPanelOpened() override {
    SkillTipsComponent* tips = Tips();
    return tips && tips->IsPoppedUp();
  }
  void UpdateSkillWindow(bool skillEnabled) override {
    if (SkillTipsComponent* tips = Tips()) tips->UpdateWindow(skillEnabled);
  }

private:
  SkillTipsComponent* Tips() const {
    SkillTipsComponent* tips = tips_.Get();
    return tips && !tips->IsDestroyed() && !tips->IsPendingDestroy() ? tips : nullptr;
  }
  Engine::Ref<SkillTipsComponent> tips_;
  std::weak_ptr<IBoardViewApplication> rest_;
};

// The scene's component of type T on the board object's child `name`,
// else one made there.
template <class T>
T* ChildComponent(BoardComponent& view, const char* name) {
  Engine::SceneObject& board = view.GetSceneObject();
  Engine::SceneObject* child = board.Find(name);
  if (!child) child = view.GetWorld().CreateObject(name, &board);
  if (T* found = child->GetComponent<T>()) return found;
  return child->AddComponent<T>();
}

}  // namespace

std::shared_ptr<BattleHosts> InstallBattleHosts(BoardComponent& view) {
  auto hosts = std::make_shared<BattleHosts>();
  DudodBoard& board = *view.BoardMain();
  hosts->PetHost = std::make_shared<BoardPetHost>(view);

  const std::pair<std::weak_ptr<IBoardPetListView>*, const char*> hands[] = {
      {&view.MyPetList, "MyPetList"}, {&view.DefenderPetList, "DefenderPetList"}};
  for (const auto& [field, name] : hands) {
    if (!field->expired()) continue;
    auto* hand = ChildComponent<GamePetListComponent>(view, name);
    if (hand->Board.expired()) hand->Board = hosts->PetHost;
    auto made = std::make_shared<HandField>(*hand);
    *field = made;
    hosts->Fields.push_back(made);
  }
  const std::pair<std::weak_ptr<IBoardBuffListView>*, const char*> rows[] = {
      {&view.MyBuffList, "MyBuffList"}, {&view.DefenderBuffList, "DefenderBuffList"}};
  for (const auto& [field, name] : rows) {
    if (!field->expired()) continue;
    auto* row = ChildComponent<GameBuffListComponent>(view, name);
    if (row->Board.expired()) row->Board = hosts->PetHost;
    auto made = std::make_shared<RowField>(*row);
    *field = made;
    hosts->Fields.push_back(made);
  }
  auto* defend = ChildComponent<StickDefendComponent>(view, "StickDefend");
  if (defend->Board.expired()) defend->Board = hosts->PetHost;
  hosts->StickDefend = defend->GetRefAs<StickDefendComponent>();

  if (view.Application.expired()) {
    // The client's application, when it registered one; the mapper keeps
    // it, the view only names it.
    const std::shared_ptr<IBoardViewApplication> registered =
        Vessa::Rez::RezMapper::Global()->Get<IBoardViewApplication>();
    view.Application = registered;
    if (auto* tips = view.GetWorld().FindFirstOfType<SkillTipsComponent>(true)) {
      if (tips->Host.expired()) tips->Host = hosts->PetHost;
      hosts->TipsApplication = std::make_shared<SceneSkillTips>(*tips, registered);
      view.Application = hosts->TipsApplication;
    }
  }

  auto my = view.MyPetListMain();
  auto defender = view.DefenderPetListMain();
  if (my) my->Side = PlayerSides::MySide;
  if (defender) defender->Side = PlayerSides::DefenderSide;
  hosts->Sides = std::make_shared<DudodPetListSides>(my, defender);

  if (!board.MoveHost) board.MoveHost = std::make_shared<BoardViewMoveHost>(board, view, hosts->PetHost);
  hosts->MoveHost = board.MoveHost;
  if (!board.Sides) board.Sides = hosts->Sides;
  if (!board.BuffHost) board.BuffHost = std::make_shared<BoardViewBuffHost>(view, hosts->Sides);
  board.StartHost = std::make_shared<PetListStartHost>(board.StartHost, hosts->Sides);
  board.ResultHost = std::make_shared<PetListResultHost>(board.ResultHost, hosts->Sides);
  board.TurnHost = std::make_shared<PetListTurnHost>(board.TurnHost, hosts->Sides);
  if (!board.TouchHost)
    board.TouchHost = std::make_shared<BoardViewTouchHost>(board, view, hosts->PetHost, hosts->StickDefend, hosts->Sides);
  board.TouchHost = std::make_shared<PetListTouchHost>(board.TouchHost, hosts->Sides);
  if (!board.DefenseHost) board.DefenseHost = std::make_shared<BoardViewDefenseHost>(view, hosts->Sides);
  board.DefenseHost = std::make_shared<PetListDefenseHost>(board.DefenseHost, hosts->Sides);
  if (!board.AttackActions) {
    auto attacks = std::make_shared<BoardAttackActions>();
    attacks->Buffs = std::make_shared<DudodBuffReads>();
    board.AttackActions = attacks;
  }
  if (!board.PieceActions) board.PieceActions = std::make_shared<BoardPieceActions>();
  BoardPieceOps::Install(board, PlaceFood, FindCells);
  return hosts;
}

}  // namespace Vavovi::Game
