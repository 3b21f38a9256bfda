/*
 * Runs the battle board's view: the constructor builds a DudodBoard with a Link as its view,
 * OnStart plugs hosts and effect seams into the board before initializing it, and OnUpdate steps
 * it by the frame time. The board calls back through the Link, whose owner pointer becomes null
 * when the view ends. The three board hosts hold that link weakly and look the view up at the
 * moment of each call, so a late call finds nothing and does nothing. The time scale lives in the
 * reactive tree and is forwarded from there to the engine. Aiming marks, borders and highlights
 * are kept in lists of handles that the clearing methods empty.
 */
#include "game/view/board_view/board_component.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/texts/client_text.h"
#include "client/texts/enum_text_classes.h"
#include "client/viewobjects/battle_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/gui_types.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/format.h"
#include "model/battle/match_records.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/client_text_info.h"
#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/reactive/rez_tree.h"
#include "game/board/board_layer.h"
#include "model/config/battle_config.h"
#include "game/board/dudod_stick.h"
#include "game/board/game_plays.h"
#include "game/board/layer_transforms.h"
#include "game/board/setups/dudod_game_setup.h"
#include "game/board/zozad_entries.h"
#include "game/rules/game_config_info.h"
#include "game/rules/level_records.h"
#include "game/skills/buff_list.h"
#include "game/skills/pet_card.h"
#include "game/skills/pet_list.h"
#include "game/skills/skill.h"
#include "game/pieces/actions/action_factories.h"
#include "game/pieces/move_hints.h"
#include "game/pieces/stick_hints.h"
#include "game/board/board_start.h"
#include "game/board/board_turn_host.h"
#include "game/board/effect_service_seams.h"
#include "game/board/board_result_host.h"
#include "game/board/game_replayer.h"
#include "game/view/board_view/battle_hosts.h"
#include "game/view/board_view/board_goal_panels.h"
#include "game/view/board_view/board_service.h"
#include "game/view/board_view/board_skill_view.h"
#include "game/view/board_view/board_support_host.h"
#include "game/view/board_view/board_view_effects.h"
#include "game/view/board_view/name_plate.h"
#include "game/view/board_view/scene_flying_effect.h"
#include "game/view/effects/board_effect_components.h"
#include "game/view/effects/effect_actor_keys.h"
#include "game/view/effects/effect_helper.h"
#include "game/view/effects/effect_type_component.h"
#include "game/view/goals/goal_widgets.h"
#include "game/view/goals/level_goals.h"
#include "game/view/hud/board_hud_effects.h"
#include "game/view/hud/indicator_component.h"
#include "game/view/stick/stick_component.h"
#include "game/view/stick/stick_defend_component.h"
#include "game/view/stick/stick_step_host.h"
#include "game/view/tile_view/tile_view.h"
#include "platform/engine/fields.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/canvas.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

using Engine::SceneObject;
using Engine::Vector3;
using Model::PlayerSides;

namespace {
// The client text of a notice key ("ClientText.<key>"); a missing text
// shows the key itself.
std::string NoticeText(const std::string& key) {
  // Searching with rfind from position 0 matches the prefix at the very start and nowhere else.
  // "ClientText.Game_Notice_FastEnergyMode" is looked up as "Game_Notice_FastEnergyMode", while a
  // key without the prefix is looked up as it stands. The fallback returns the key as it was
  // passed in, prefix included.
  constexpr std::string_view prefix = "ClientText.";
  const std::string bare = key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : key;
  return Model::ClientTextInfo::GetClientText(bare).value_or(key);
}

// The scene's reward preview of a player battle, shown or hidden; none in a
// scene without one.
ChallengeRewardPreviewPanel* RewardPreview(const Engine::World& world) {
  return world.FindFirstOfType<ChallengeRewardPreviewPanel>(true);
}

// Silently does nothing in a scene without the panel. The callers here use it to hide the preview;
// SetupAssessment shows it by calling the panel directly, because it must fill in the match first.
void ShowRewardPreview(const Engine::World& world, bool visible, bool animated) {
  ChallengeRewardPreviewPanel* panel = RewardPreview(world);
  if (!panel) return;
  if (animated) panel->SetGoalRewardVisibleAnimated(visible);
  else panel->SetGoalRewardVisible(visible);
}

// The server clock's time, which the hotpot offers run by; the clock's
// start without one.
Vessa::DateTime ServerNow() {
  // The cache and its clock are tested separately, since a cache may exist before it has a server
  // time. Callers get a default DateTime instead of an error, so time-limited offers are then
  // judged against that value.
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache && cache->ServerTime() ? cache->ServerTime()->RemoteNow() : Vessa::DateTime{};
}

// Level 0 stands for a player whose data is not loaded, so the reward preview can still be set up.
std::int32_t MyCharacterLevel() {
  const auto& cache = VavoviClientGlobal::DataCache();
  return cache && cache->Data() ? cache->Data()->CharacterLevel : 0;
}
}  // namespace

// What the board model holds as its view. The component cuts the link when
// it ends; from then on every call is skipped, so a queued action or a
// flight that lands late never reaches a destroyed view.
class BoardComponent::Link final : public IBoardView,
                                   public IPieceEffectSpace,
                                   public IEffectBoardView,
                                   public IStickBoardView,
                                   public BoardSupportKindHost {
public:
  // The owner is a plain pointer and the link does not keep the view alive. The view must
  // therefore call Cut before it dies; both OnDestroy and the destructor do so, and a second Cut
  // merely stores null again.
  explicit Link(BoardComponent* owner) : owner_(owner) {}
  void Cut() { owner_ = nullptr; }
  BoardComponent* Owner() const { return owner_; }

  // --- the board's view ---
  std::shared_ptr<DudodPiece> CreatePiece() override { return owner_ ? owner_->CreatePiece() : nullptr; }
  void CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t amount) override {
    if (owner_) owner_->CreateReduceHpPop(u, v, amount);
  }
  SceneObject* PieceSpace() override { return owner_ ? owner_->PieceSpace.Get() : nullptr; }
  // Returns a snapshot by value. A caller that keeps it does not see later changes to the view's
  // fields, and after Cut it gets the defaults of BoardGeometry.
  BoardGeometry Geometry() const override {
    BoardGeometry g;
    if (!owner_) return g;
    g.CellWidth = owner_->CellWidth;
    g.CellHeight = owner_->CellHeight;
    g.OffsetX = owner_->OffsetX;
    g.OffsetY = owner_->OffsetY;
    g.LayerMainZ = owner_->LayerMainZ;
    g.LayerDownZ = owner_->LayerDownZ;
    g.LayerUpZ = owner_->LayerUpZ;
    g.LayerDirectionZ = owner_->LayerDirectionZ;
    g.LayerAreaZ = owner_->LayerAreaZ;
    return g;
  }

  // --- piece action flights ---
  std::shared_ptr<IFlyingEffect> CreateProjectileAtOriginPosition(std::string_view effectKey, std::int32_t origin,
                                                                  std::int32_t side) override {
    // The interface passes origin and side as plain integers, so they are cast back to their enums
    // here. A null result is allowed: CurveMoveToUV and CurveMoveToPiece take a null effect and
    // run the landing callback at once.
    if (!owner_) return nullptr;
    SceneObject* o = EffectHelper::CreateProjectileAtOriginPosition(
        *this, effectKey, static_cast<OriginPositionTypes>(origin), static_cast<PlayerSides>(side), true);
    return o ? std::make_shared<SceneFlyingEffect>(*o) : nullptr;
  }
  std::shared_ptr<IFlyingEffect> CreateImageEffectAtOriginPosition(std::int32_t origin, std::int32_t side,
                                                                   std::int32_t sortingOrder) override {
    // The image flight is cloned from the table's StandardEffectType, so without a table nothing
    // can be made. This one check also covers a cut link, for which table is null too.
    EffectTypeComponent* table = owner_ ? owner_->EffectTypeTableComponent() : nullptr;
    if (!table) return nullptr;
    SceneObject* o = EffectHelper::CreateImageEffectAtOriginPosition(*this, table->StandardEffectType.Get(),
                                                                     static_cast<OriginPositionTypes>(origin),
                                                                     static_cast<PlayerSides>(side), sortingOrder);
    return o ? std::make_shared<SceneFlyingEffect>(*o) : nullptr;
  }
  // Without an object to fly (none could be made, or it has gone) or without
  // layers the action lands at once, as a view that cannot fly does: the
  // board's action must still finish.
  void CurveMoveToUV(const std::shared_ptr<IFlyingEffect>& effect, std::int32_t u, std::int32_t v, float duration,
                     FlightLanding landed, CellFlightPath path = {}) override {
    // The conditional yields a shared_ptr of its own, and binding it to the const reference
    // extends its life to the end of the function. The board therefore stays valid here even if
    // the view lets go of it meanwhile.
    SceneObject* o = FlyingObject(effect.get());
    const std::shared_ptr<DudodBoard>& board = owner_ ? owner_->BoardMain() : nullptr;
    if (!o || !board || !board->HasLayers()) {
      if (landed) landed();
      return;
    }
    // Handed on as it is, kept in place down to the flight's updater.
    if (path.Aim == CellAim::Middle)
      EffectHelper::CurveMoveToUVMid(board->LayerMain(), *o, u, v, 1.0f, duration, path.CurvePower, std::move(landed));
    else
      EffectHelper::CurveMoveToUV(board->LayerMain(), *o, u, v, 1.0f, duration, path.CurvePower, std::move(landed));
  }
  void CurveMoveToPiece(const std::shared_ptr<IFlyingEffect>& effect, const std::shared_ptr<DudodPiece>& piece,
                        float duration, FlightLanding landed,
                        float curvePower = CellFlightPath{}.CurvePower) override {
    SceneObject* o = FlyingObject(effect.get());
    // Layers are not tested here as they are in CurveMoveToUV: the flight aims at a piece object
    // and needs no cell coordinates. The early return still has to call landed, or the action
    // waiting for the flight would never finish.
    if (!o || !owner_ || !piece) {
      if (landed) landed();
      return;
    }
    EffectHelper::CurveMoveToPiece(*o, *piece, 1.0f, duration, curvePower, std::move(landed));
  }

  // --- the tile views' effect space ---
  SceneObject* EffectSpace() override { return owner_ ? owner_->EffectSpace.Get() : nullptr; }

  // --- the effects' board view ---
  SceneObject* BoardObject() override { return owner_ ? &owner_->Self() : nullptr; }
  Vector3 GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) override {
    return owner_ ? owner_->GetOriginPosition(type, side, global) : Vector3{};
  }
  EffectTypeComponent* EffectTypes() override { return owner_ ? owner_->EffectTypeTableComponent() : nullptr; }

  // --- the stick's board view ---
  DudodBoard* BoardMain() override { return owner_ ? owner_->boardMain_.get() : nullptr; }
  // After Cut the sizes fall back to usable numbers instead of zero. A cell size of 1 keeps a
  // caller's division by the cell size finite, and the 8 by 8 board keeps its loops over cells
  // within an ordinary range.
  float CellWidth() const override { return owner_ ? owner_->CellWidth : 1; }
  float CellHeight() const override { return owner_ ? owner_->CellHeight : 1; }
  std::int32_t BoardSizeU() const override { return owner_ ? owner_->BoardSizeU : 8; }
  std::int32_t BoardSizeV() const override { return owner_ ? owner_->BoardSizeV : 8; }
  std::int32_t StickInitialV() const override { return owner_ ? owner_->StickInitialV : 7; }
  float LayerMainZ() const override { return owner_ ? owner_->LayerMainZ : -3; }
  // The stick works in two dimensions, so the depth is dropped here. With global false the point
  // is in the board's local space, as BoardComponent::GetMousePosition gives it.
  Engine::Vector2 GetMousePosition(bool global) override {
    if (!owner_) return {};
    const Vector3 p = owner_->GetMousePosition(global);
    return {p.x, p.y};
  }
  StickHintCollection* StickHints() override { return owner_ ? owner_->StickHints.get() : nullptr; }
  void CheckShowStickHint(bool force) override {
    if (owner_) owner_->CheckShowStickHint(force);
  }
  // Refreshes the player's hand alone; the stick belongs to the player, and the defender's list is
  // not touched from here.
  void UpdatePetStates() override {
    if (!owner_) return;
    if (auto pets = owner_->MyPetListMain()) pets->UpdatePetStates();
  }
  void ShowStickFull(bool matched, bool withText) override {
    if (!owner_) return;
    // This call and HideStickIndicators go through the IBoardIndicator interface and work with any
    // implementation of it. The calls that use Hud() need the concrete IndicatorComponent and do
    // nothing with another kind of indicator.
    if (auto indicator = owner_->Indicator.lock()) indicator->ShowStickFull(matched, withText);
  }
  void HideStickIndicators() override {
    if (!owner_) return;
    if (auto indicator = owner_->Indicator.lock()) indicator->HideStickIndicators();
  }
  void ShowClickToMoveDown() override {
    if (owner_) owner_->ShowClickToMoveDown();
  }
  void ShowStickSiblingPopEffect(std::int32_t u, std::int32_t v) override {
    if (owner_) owner_->ShowStickSiblingPopEffect(u, v);
  }
  bool HitStickInitIndicator(float x, float y) override {
    IndicatorComponent* hud = Hud();
    return hud && hud->HitStickInitIndicator(x, y);
  }
  void ShowSmallNotifyText(std::string_view text) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowSmallNotifyText(std::string(text));
  }
  void ShowUndoButton() override {
    if (IndicatorComponent* hud = Hud()) hud->ShowUndo();
  }
  void HideUndoButton() override {
    if (IndicatorComponent* hud = Hud()) hud->HideUndo();
  }
  void HideMatchCount() override {
    if (IndicatorComponent* hud = Hud()) hud->HideMatchCount();
  }
  void CurvePieceToLocal(const std::shared_ptr<DudodPiece>& piece, Vector3 goal, float scale, float duration,
                         float curvePower, std::function<void()> landed) override {
    // The tests run from the outside in: the view, the piece, its piece view, and whether that
    // view is still alive. If one fails, obj is null and the move counts as landed at once, so the
    // stick's waiting step goes on without the animation.
    SceneObject* obj = owner_ && piece && piece->PieceView && piece->PieceView->IsAlive()
                           ? piece->PieceView->ViewObject()
                           : nullptr;
    if (!obj) {
      if (landed) landed();
      return;
    }
    // The flight keeps the piece until it lands.
    EffectHelper::CurveMoveToGoal(*obj, goal, scale, duration, curvePower,
                                  [piece, landed = std::move(landed)] {
                                    if (landed) landed();
                                  });
  }

private:
  // The support kinds' host reaches the view through the same link.
  BoardComponent* SupportOwner() const override { return owner_; }

  // The scene's head-up display, when the indicator is the real one.
  IndicatorComponent* Hud() const { return owner_ ? owner_->LiveHud() : nullptr; }

  BoardComponent* owner_;
};

// What the mapper holds for the tutorial's highlight circle: the board
// view's highlight template while the view lives.
class BoardHighlightService final : public Vessa::RootObject, public IBoardHighlightSource {
public:
  // The mapper holds this service, so its lifetime is not tied to the view. Holding the link
  // weakly means that a registration which outlasts the view neither keeps the link alive nor
  // reaches a dead component.
  explicit BoardHighlightService(std::weak_ptr<BoardComponent::Link> link) : link_(std::move(link)) {}
  // The type object is built on first use and shared by later calls. The interfaces array is
  // static as well, so it lives as long as the type that was built from it.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type* const interfaces[] = {&IBoardHighlightSource::StaticType()};
    static const Vessa::Type type(
        Vessa::Type::Init{"Vavovi.Game.BoardHighlightService", Vessa::TypeKind::Class, nullptr, interfaces});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  // The template is looked up afresh on each call and not stored, so a table that is destroyed
  // later gives null and not a stale pointer. The caller must be ready for null, which also comes
  // back when the table's slot is empty.
  SceneObject* HighlightTemplate() override {
    auto link = link_.lock();
    BoardComponent* owner = link ? link->Owner() : nullptr;
    EffectTypeComponent* table = owner ? owner->EffectTypeTableComponent() : nullptr;
    return table ? table->HighlightType.Get() : nullptr;
  }

private:
  std::weak_ptr<BoardComponent::Link> link_;
};

namespace {
// A shared copy of a goal condition of the four kinds; null for any other.
std::shared_ptr<Infos::LevelWinCondition> CopyWinCondition(const Infos::LevelWinCondition& condition) {
  // Copying through the base class would slice off the fields of the concrete kind, so each kind
  // is copied as itself. A kind added to SetupLevelGoal must be added here too, or a script's
  // switch to it turns into a null condition, which hides the panels and sets no goal.
  if (auto* c = dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(&condition))
    return std::make_shared<Infos::LevelWinCondition_PopPiece>(*c);
  if (auto* c = dynamic_cast<const Infos::LevelWinCondition_Battle*>(&condition))
    return std::make_shared<Infos::LevelWinCondition_Battle>(*c);
  if (auto* c = dynamic_cast<const Infos::LevelWinCondition_DefeatBoss*>(&condition))
    return std::make_shared<Infos::LevelWinCondition_DefeatBoss>(*c);
  if (auto* c = dynamic_cast<const Infos::LevelWinCondition_FreeBattle*>(&condition))
    return std::make_shared<Infos::LevelWinCondition_FreeBattle>(*c);
  return nullptr;
}
}  // namespace

// The board view's part of the game start and reset. It reaches the view
// through the model's link, so a start the board runs after the view has
// gone (a restart from a queued action) finds no view and skips the view's
// part. The pet lists' and backgrounds' parts are not the board view's and
// are skipped here.
// What the stick hints read and show: the two hands' energy foods, the
// board's click pieces, the skill panel, the cell centres, the pieces'
// focus and the head-up display's hint indicator. Reaches the view through
// the model's link, so a hint shown after the view went shows nothing.
class BoardViewStickHintHost final : public IStickHintHost {
public:
  explicit BoardViewStickHintHost(std::weak_ptr<BoardComponent::Link> link) : link_(std::move(link)) {}

  std::int32_t GetEnergyMatchedPetCount(PlayerSides side, const Infos::PieceInfo& food) const override {
    BoardComponent* view = View();
    if (!view) return 0;
    // A side other than MySide reads the defender's hand. A missing hand counts as no matching
    // pets, the same answer as a view that has gone.
    const auto pets = side == PlayerSides::MySide ? view->MyPetListMain() : view->DefenderPetListMain();
    return pets ? pets->GetEnergyMatchedPetCount(&food) : 0;
  }
  bool HasClickInteractionPiece(std::int32_t u, std::int32_t v) const override {
    BoardComponent* view = View();
    return view && view->BoardMain() && view->BoardMain()->GetClickInteractionPiece(u, v) != nullptr;
  }
  bool IsSkillPanelOpen() const override {
    BoardComponent* view = View();
    return view && view->IsSkillPanelOpened();
  }
  std::array<float, 2> GetPiecePositionCenter(std::int32_t u, std::int32_t v) const override {
    BoardComponent* view = View();
    if (!view) return {0, 0};
    // The centre is asked for in world coordinates, as the third argument says, because the
    // indicator that uses it is not positioned relative to the board. Only x and y are passed on.
    const Vector3 at = view->GetPiecePositionCenter(u, v, true);
    return {at.x, at.y};
  }
  void ShowFocusShort(DudodPiece& piece, float delay) override {
    // The piece could be focused without the view, but the check keeps a hint that fires late from
    // starting an animation once the battle view has ended.
    if (!View()) return;
    if (PieceComponent* shown = PieceComponent::Of(piece)) shown->ShowFocusShort(delay);
  }
  void ShowStickHintIndicator(float x, float y) override {
    BoardComponent* view = View();
    if (!view) return;
    if (IndicatorComponent* hud = view->LiveHud()) hud->ShowStickHintIndicator(x, y);
  }

private:
  BoardComponent* View() const {
    auto link = link_.lock();
    return link ? link->Owner() : nullptr;
  }
  std::weak_ptr<BoardComponent::Link> link_;
};

class BoardViewStartHost final : public IBoardStartHost {
public:
  explicit BoardViewStartHost(std::weak_ptr<BoardComponent::Link> link) : link_(std::move(link)) {}

  std::shared_ptr<ILevelGoal> SetupLevelGoal(const Infos::LevelInfo& level) override {
    BoardComponent* view = View();
    if (!view) return nullptr;
    // The board has just taken its level: the game (first or restarted)
    // gets stick hints of its own level's foods, planned from nothing.
    view->RenewStickHints();
    // Installed before the goal panel is chosen, so a level whose condition has no panel, and for
    // which SetupLevelGoal returns null, still gets it.
    InstallGoalWinResult(*view->BoardMain());
    return view->SetupLevelGoal(level);
  }
  // A script's new goal: the panel of the condition's kind, its counter set
  // up and, when asked, its preview. The condition arrives by reference, so
  // the goal keeps a copy of it.
  std::shared_ptr<ILevelGoal> ChangeLevelGoal(const Infos::LevelWinCondition& condition,
                                              float previewSeconds) override {
    // Unlike the first setup, this does not renew the stick hints, since a new goal leaves the
    // level itself in place. A goal that is not a LevelGoalComponent is returned without a counter
    // or preview. A previewSeconds of 0 or less sets up the counter and shows no preview.
    BoardComponent* view = View();
    if (!view) return nullptr;
    InstallGoalWinResult(*view->BoardMain());
    std::shared_ptr<ILevelGoal> goal = view->SetupLevelGoal(CopyWinCondition(condition));
    if (auto* panel = dynamic_cast<LevelGoalComponent*>(goal.get())) {
      panel->SetupCounter();
      if (previewSeconds > 0) panel->ShowPreview(previewSeconds);
    }
    return goal;
  }
  void HideGoalAndPlayerBars() override {
    BoardComponent* view = View();
    if (!view) return;
    view->HideGoalBar();
    view->HideMyBar();
  }
  // The pet lists' part: PetListStartHost answers these from the two hands
  // and never asks the view.
  void UpdateSkillEnergy(PlayerSides) override {}
  void SetupPetList(PlayerSides, std::int32_t, std::int32_t) override {}
  PetItems GetPetItems(PlayerSides) override { return {}; }
  PetItems GetBuffPetItems(PlayerSides) override { return {}; }
  void SetAnyFavFoodMode(PlayerSides, bool) override {}
  bool AnyFavFoodMode(PlayerSides) override { return false; }
  // The board's own refresh of the display's figures.
  void UpdateBasicUI(bool animate) override {
    if (BoardComponent* view = View()) view->BoardMain()->UpdateBasicUI(animate);
  }
  void SetupEmptyStick() override {
    BoardComponent* view = View();
    // An empty stick is set up from null pieces on purpose. The stick model is taken from
    // StickMain, so this works whether the scene gave a stick view or a stick component.
    if (auto stick = view ? view->StickMain() : nullptr) stick->SetupStick(nullptr, nullptr, false, nullptr);
  }
  void HideStickIndicators() override {
    BoardComponent* view = View();
    if (auto indicator = view ? view->Indicator.lock() : nullptr) indicator->HideStickIndicators();
  }
  void UpdateBackground(std::int32_t index, Infos::SceneColorMode mode) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateBackground(index, mode);
  }
  void SetAutoFillClosed(bool closed) override {
    if (IndicatorComponent* hud = Hud()) hud->SetAutoFillClosed(closed);
  }
  void CreateRowLogicEffects() override {
    if (BoardComponent* view = View()) view->CreateRowLogicEffects();
  }
  void DestroyRowLogicEffects() override {
    if (BoardComponent* view = View()) view->DestroyRowLogicEffects();
  }
  void ShowInfoText(PlayerSides side, const std::string& name, std::int32_t level) override {
    if (BoardComponent* view = View()) view->ShowInfoText(side, name, level);
  }
  void HideInfoText(PlayerSides side) override {
    if (BoardComponent* view = View()) view->HideInfoText(side);
  }
  void CheckShowStickHint(bool force) override {
    if (BoardComponent* view = View()) view->CheckShowStickHint(force);
  }
  void ShowDebugLevelKey(const std::string& key) override {
    if (BoardComponent* view = View()) view->ShowDebugLevelText(key);
  }
  // The display shows no profession (IndicatorComponent::UpdateProfession
  // draws nothing either).
  void UpdateProfession(std::int32_t, Model::CardProfession) override {}
  // The pet lists' part: PetListStartHost places the towers from the hands.
  std::int32_t PlaceTowersAndUpgrade(DudodBoard&, bool) override { return 0; }
  void AfterFill(DudodBoard& board) override {
    // The counter is set up after the fill, when the board holds the pieces it starts with. It
    // works from the board passed in and never asks for the view, so it also runs when the view
    // has gone.
    if (auto* goal = dynamic_cast<ILevelGoalResult*>(board.LevelGoal.get())) goal->SetupCounter();
  }
  void ControllerEvent(const std::string& key) override {
    // The view is not used by the event itself; the test stops controller events of a start that
    // runs after the battle view has ended.
    if (View()) BoardZozad::DoControllerEvent(Vessa::NullableString(key));
  }
  // The pet lists' part: PetListStartHost reads the side's hand.
  bool ContainsFavorateFood(PlayerSides, const std::string&) override { return false; }
  bool IsSkillPanelOpened() override {
    BoardComponent* view = View();
    return view && view->IsSkillPanelOpened();
  }
  void ClearForReset() override {
    BoardComponent* view = View();
    if (!view) return;
    // The order of these two calls matters. ClearSkillAiming ends with CheckShowTouchHint, which
    // can put the touch marks back from hints that are still stored. ClearStickTouchAiming has to
    // follow it, or a reset board would start with marks from the last game.
    view->ClearSkillAiming();
    view->ClearStickTouchAiming();
    view->ClearMyBorderDisplay();
    view->ClearTargetHighLight();
    view->HideLevelGoal();
    if (IndicatorComponent* hud = Hud()) hud->HideCombo();
  }
  // BoardComponent::OnStart fires Zozad's SceneEntered itself, once the
  // whole scene is up; the board's own notice adds nothing to it.
  void SceneEntered() override {}

private:
  BoardComponent* View() const {
    auto link = link_.lock();
    return link ? link->Owner() : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = View();
    return view ? view->LiveHud() : nullptr;
  }
  std::weak_ptr<BoardComponent::Link> link_;
};

// The board view's part of the steps, clocks and the end of a game: the
// frame time, the head-up display's figures, the stick's automation and
// undo, and the board view's win, lose and battle-start screens. Like the
// start host it reaches the view through the model's link. The pet lists'
// part of the win and the bonus dishes are not the board view's and are
// skipped.
class BoardViewResultHost final : public IBoardResultHost {
public:
  explicit BoardViewResultHost(std::weak_ptr<BoardComponent::Link> link) : link_(std::move(link)) {}

  float FrameTime() const override {
    BoardComponent* view = View();
    // Without a view no time passes: a frame time of 0 leaves the board's clocks where they are.
    return view ? view->GetWorld().GetTime().DeltaTime() : 0.0f;
  }
  void ShowSteps(std::int32_t steps, bool red) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateStepText(steps, red);
  }
  void ShowStepShield(std::int32_t shield, bool animate) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateStepShieldText(shield, animate);
  }
  void ShowStickCount(std::int32_t count, std::int32_t size) override {
    // The number is updated first, then the prompt is checked. With a stick of size 7 that drops
    // from 7 to 4 pieces while the full prompt is up, 4 < 7 leads to CheckShowStickHint, which
    // sees a stick that is no longer full and takes the prompt down. Passing false reuses the
    // stored hints, which spares a recalculation at each change of the count.
    IndicatorComponent* hud = Hud();
    if (!hud) return;
    hud->UpdateStickNumText(count, size);
    // The full stick's prompt was chosen when the stick filled; a clear, an
    // overflow or a pop by kind takes pieces off without choosing again, and
    // the prompt would go on saying the stick is full.
    if (hud->FullIndicatorShown() && count < size)
      if (BoardComponent* view = View()) view->CheckShowStickHint(false);
  }
  void HideStickCount() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStickNumText();
  }
  void ShowDishLength(std::int32_t length) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateDishLenText(length);
  }
  void ShowScoreRate(float rate) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateScoreRate(rate);
  }
  void ShowStepTime(std::int32_t seconds) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateStepTime(seconds);
  }
  void HideStepTime() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStepTime();
  }
  void ShowBattleRestTime(Vessa::TimeSpan rest) override {
    // The battle's rest time and its extra time share one display. The flag tells which is meant,
    // so the later of the two calls replaces the earlier, and HideBattleRestTime removes both.
    if (IndicatorComponent* hud = Hud()) hud->UpdateRestTime(rest, false);
  }
  void ShowBattleExtraTime(Vessa::TimeSpan extra) override {
    if (IndicatorComponent* hud = Hud()) hud->UpdateRestTime(extra, true);
  }
  void HideBattleRestTime() override {
    if (IndicatorComponent* hud = Hud()) hud->HideRestTime();
  }
  void HideStickIndicators() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStickIndicators();
  }
  void ShowLevelClear() override {
    if (IndicatorComponent* hud = Hud()) hud->ShowLevelClear();
  }
  void ShakeMainBody(float strength) override {
    if (IndicatorComponent* hud = Hud()) hud->ShakeMainBody(strength);
  }
  // A step's time run out costs it: the display's minus-one-step banner.
  void ShowLostStep() override {
    if (IndicatorComponent* hud = Hud()) hud->ShowReduceOneStep();
  }
  void ShakeSteps(float strength) override {
    if (IndicatorComponent* hud = Hud()) hud->ShakeStep(strength);
  }
  void CreateReduceStepPop(std::int32_t damaged) override {
    // The pop starts at the world position of the display's step counter, so it needs the view for
    // the template and the display for the place. If either is missing the lost steps still count;
    // just the number is not drawn.
    BoardComponent* view = View();
    IndicatorComponent* hud = Hud();
    SceneObject* at = hud ? hud->StepDisplay.Get() : nullptr;
    if (!view || !at) return;
    SceneObject* space = view->PopScoreSpace.Get() ? view->PopScoreSpace.Get() : &view->GetSceneObject();
    CreateReducePop(view->ReduceHpPopScoreType.Get(), space, at->GetTransform().Position(), damaged);
  }
  void SetSettingsButtonVisible(bool visible) override {
    if (IndicatorComponent* hud = Hud()) hud->SetSettingButtonVisible(visible);
  }
  bool IsStickAutomationWorking() const override {
    StickComponent* stick = Stick();
    return stick && stick->IsStickAutomationWorking();
  }
  void StickMatchPop(bool forceFinishStep) override {
    if (StickComponent* stick = Stick()) stick->Steps().MatchPop(forceFinishStep);
  }
  void UndoStickActions() override {
    if (StickComponent* stick = Stick()) stick->Steps().UndoStickActions();
  }
  // The pet lists' part: PetListResultHost hands these to the two hands
  // (DudodPetListSides) and never asks the view.
  void SetPetsForLevelClear() override {}
  std::vector<OriginPositionTypes> TakeWinBonusPets() override { return {}; }
  void FinishPreviewAllPets(PlayerSides) override {}
  // Started here, not left to the board's resting pass: the win sequence
  // never rests before the game is decided, so a queued dish would pick its
  // cell and land only after the result, when a replay has already stopped
  // and the live game goes on drawing the board's random.
  void CreateBonusDish(DudodBoard& board, OriginPositionTypes from, Infos::DishTypes dishType,
                       float score) override {
    // The dish is placed for the player's side over the whole board. The placer may be null, and
    // it may come back already started, so Start is called only when neither is the case; a second
    // start would run the placement again.
    auto placer = PlacerExtensions::CreatePlacerDish(board, from, Model::PlayerSides::MySide, Model::AreaModes::All,
                                                     dishType, NullableKey(), NullableKey(), score);
    if (placer && !placer->IsStarted()) placer->Start();
  }
  void HandleWinFinal() override {
    if (BoardComponent* view = View()) view->HandleWinFinal();
  }
  void HandleLoseFinal() override {
    if (BoardComponent* view = View()) view->HandleLoseFinal();
  }
  void SetupBattleStart() override {
    if (BoardComponent* view = View()) view->SetupBattleStart();
  }
  void UpdateScore() override {
    if (BoardComponent* view = View()) view->UpdateScore();
  }
  void HideMyBar() override {
    if (BoardComponent* view = View()) view->HideMyBar();
  }
  void CheckShowStickHint(bool force) override {
    if (BoardComponent* view = View()) view->CheckShowStickHint(force);
  }

private:
  BoardComponent* View() const {
    auto link = link_.lock();
    return link ? link->Owner() : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = View();
    return view ? view->LiveHud() : nullptr;
  }
  StickComponent* Stick() const {
    BoardComponent* view = View();
    return view ? view->StickComponentMain() : nullptr;
  }
  std::weak_ptr<BoardComponent::Link> link_;
};

// The board view's part of the turn machine: the head-up display, the
// board view's screens and marks, the goal's counter, the stick hints, the
// stick's undo and automation, and the sounds, music, turn dialog and
// controller events. The pets' operations are PetListTurnHost's, which
// answers them from the two hands and never asks this host. The buff rows'
// operations pass through to the view's two rows (MyBuffList and
// DefenderBuffList), and the battle phase to the board. Reaches the view
// through the model's link.
class BoardViewTurnHost final : public IBoardTurnHost {
public:
  explicit BoardViewTurnHost(std::weak_ptr<BoardComponent::Link> link) : link_(std::move(link)) {}

  // The pet operations in this group give the answers of a side without pets: idle, no cast,
  // nothing ready, no energy gained. They exist to satisfy the interface and must stay free of
  // side effects.
  bool IsUpdaterIdle(PlayerSides) override { return true; }
  Model::SkillStatusCode ShowAndCastSkill(std::int32_t) override { return Model::SkillStatusCode::CanNotUse; }
  Model::SkillStatusCode AutoShowAndCastSkill(std::int32_t) override { return Model::SkillStatusCode::CanNotUse; }
  bool UpdateSkillCasting(PlayerSides) override { return false; }
  bool IsAnySkillReady(PlayerSides) override { return false; }
  bool IsBuffListFull(PlayerSides side) override {
    // A missing row counts as not full, so a turn that asks is not held back by a scene without
    // buff rows.
    const auto row = Row(side);
    return row && row->IsBuffFull();
  }
  void AniFillEnergyBall(PlayerSides, std::int32_t, float) override {}
  void MaximunEnergy(PlayerSides) override {}
  void UpdatePetStates(PlayerSides) override {}
  void FillPets(PlayerSides) override {}
  void PreviewAllPets(PlayerSides, float) override {}
  void NextSkillSeed(PlayerSides) override {}
  void ResetEnergyCounters(PlayerSides) override {}
  std::int32_t EnergyIncrementByFoodCounter() override { return 0; }
  void ShowPetUseHints() override {}
  void SetInBoardPetsInBoard(PlayerSides) override {}
  void DefeatInBoardPets(PlayerSides) override {}
  void AniFakeMoveOutAllPets() override {}
  void DefenderPetsNewTurn() override {}
  // The defender's row ages its buffs at the player's new step; true when
  // that changed the row, so the board recalculates its abilities.
  bool DefenderBuffsNewTurn() override {
    const auto row = Row(PlayerSides::DefenderSide);
    return row && row->HandleNewTurn();
  }
  void ClearBuffs(PlayerSides side) override {
    if (const auto row = Row(side)) row->Clear();
  }
  void ClearMySummedRecord() override {
    if (const auto row = Row(PlayerSides::MySide)) row->ClearSumRecord();
  }
  // Hiding the skill panel and closing the skill tips act on the same window, so one forwards to
  // the other and they cannot drift apart.
  void HideSkillPanel() override { CloseSkillTips(); }
  void SetBattlePhase(Model::BattlePhase phase) override {
    BoardComponent* view = View();
    if (view && view->BoardMain()) view->BoardMain()->SetBattlePhase(phase);
  }

  void ShowStickCount() override {
    BoardComponent* view = View();
    IndicatorComponent* hud = Hud();
    // The count is read from the stick model itself, unlike the result host's version, which is
    // told the numbers. This one leaves the full-stick prompt alone.
    auto stick = view ? view->StickMain() : nullptr;
    if (hud && stick) hud->UpdateStickNumText(stick->PieceCount(), stick->StickSize);
  }
  // One indicator serves both sides' buff attacks.
  void ShowBuffAttack(PlayerSides) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowBuffAttack();
  }
  void ShowRoundRank(std::int32_t rank) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowRank(rank);
  }
  // The turn's notices are big and white.
  void ShowNotice(const std::string& key) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowBigNotifyText(NoticeText(key));
  }
  // Big and red; once it has shown, the fast-energy notice follows it, unless
  // another banner cuts it short.
  void ShowStepRestWarning(std::int32_t steps) override {
    IndicatorComponent* hud = Hud();
    if (!hud) return;
    // The notice text carries a placeholder that Format fills with the number of steps left. The
    // follow-up captures a handle to the display's object, not the hud pointer, because the banner
    // may finish after the display was destroyed. It then fetches the component again, and it
    // passes an empty callback so that the chain ends after the second banner.
    const Engine::Color red{1, 0, 0, 1};
    hud->ShowBigNotifyText(Vessa::Format(NoticeText("ClientText.Game_Notice_StepRestWarning"), {steps}), red,
                           [hudRef = Engine::Ref<Engine::SceneObject>(hud->GetSceneObject().GetRef()), red] {
                             Engine::SceneObject* o = hudRef.Get();
                             auto* h = o ? o->GetComponent<IndicatorComponent>() : nullptr;
                             if (h) h->ShowBigNotifyText(NoticeText("ClientText.Game_Notice_FastEnergyMode"), red, {});
                           });
  }
  void ShowStickDownRing(float duration) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowStickDownRing(duration);
  }
  void HideStickIndicators() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStickIndicators();
  }
  void HideUndoButton() override {
    if (IndicatorComponent* hud = Hud()) hud->HideUndo();
  }
  void HideMatchCount() override {
    if (IndicatorComponent* hud = Hud()) hud->HideMatchCount();
  }
  void HideStepTime() override {
    if (IndicatorComponent* hud = Hud()) hud->HideStepTime();
  }
  void HideSettingsButton() override {
    if (IndicatorComponent* hud = Hud()) hud->SetSettingButtonVisible(false);
  }
  void ShowShield(bool animate) override {
    BoardComponent* view = View();
    IndicatorComponent* hud = Hud();
    // The shield value is read from the board at the moment of the call, so the caller need not
    // pass it and cannot pass an old one.
    if (view && hud) hud->UpdateStepShieldText(view->BoardMain()->StepShield, animate);
  }
  void ShowCombo(std::int32_t combo) override {
    if (IndicatorComponent* hud = Hud()) hud->ShowCombo(combo);
  }
  void HideCombo() override {
    if (IndicatorComponent* hud = Hud()) hud->HideCombo();
  }
  void ShowGoalBar() override {
    if (BoardComponent* view = View()) view->ShowGoalBar();
  }

  // The application's window manager counts the open windows by layer; a
  // battle without one has none open.
  bool IsAnyWindowPopped() override {
    // Windows in a layer outside these three do not count as open. A layer added to
    // TurnWindowLayer that should hold up the turn must be added to this list.
    for (const TurnWindowLayer layer : {TurnWindowLayer::Normal, TurnWindowLayer::Dialog, TurnWindowLayer::TopDialog})
      if (IsWindowPopped(layer)) return true;
    return false;
  }
  bool IsWindowPopped(TurnWindowLayer layer) override {
    BoardComponent* view = View();
    // The enum value is passed on as the window manager's layer number, so the two numberings have
    // to agree. With the view or the application gone the answer is false, and the turn does not
    // wait for a window that can no longer close.
    auto app = view ? view->Application.lock() : nullptr;
    return app && app->OpenWindowCount(static_cast<std::int32_t>(layer)) > 0;
  }
  void UpdateSkillWindow(bool show) override {
    if (BoardComponent* view = View()) view->UpdateSkillWindow(show);
  }
  void RefreshStickHint() override {
    // True asks for a new calculation of the food and touch hints before they are shown, where
    // other callers pass false and keep the stored ones.
    if (BoardComponent* view = View()) view->CheckShowStickHint(true);
  }
  void ClearTargetHighlight() override {
    if (BoardComponent* view = View()) view->ClearTargetHighLight();
  }
  void SetupAssessmentScreen() override {
    if (BoardComponent* view = View()) view->SetupAssessment();
  }
  void ShowTargetHints(float delay) override {
    if (BoardComponent* view = View()) view->ShowTargetHints(delay);
  }
  void HideGoalRewardPreview() override {
    if (BoardComponent* view = View()) view->HideGoalRewardPreview();
  }
  void CloseSkillTips() override {
    if (BoardComponent* view = View()) view->CloseSkillTipsWindow();
  }
  void ClearSkillAiming() override {
    if (BoardComponent* view = View()) view->ClearSkillAiming();
  }
  void ClearStickTouchAiming() override {
    if (BoardComponent* view = View()) view->ClearStickTouchAiming();
  }
  void DefenderStickNewTurn() override {
    if (BoardComponent* view = View())
      if (StickDefendComponent* defend = view->StickDefend()) defend->HandleNewTurn();
  }
  void SetupGoalCounter(float previewSeconds) override {
    BoardComponent* view = View();
    // The counter belongs to the panel kind of goal. A board with no goal, or with one that is not
    // a LevelGoalComponent, is left as it is.
    auto* goal = view ? dynamic_cast<LevelGoalComponent*>(view->BoardMain()->LevelGoal.get()) : nullptr;
    if (!goal) return;
    goal->SetupCounter();
    if (previewSeconds > 0) goal->ShowPreview(previewSeconds);
  }
  bool IsTowerGoal() override {
    BoardComponent* view = View();
    // Decided by the type of the goal the board holds now and not by the level's condition, so it
    // follows a goal that a script has changed.
    return view && dynamic_cast<LevelGoalTowerComponent*>(view->BoardMain()->LevelGoal.get());
  }

  bool ShowMoveHints() override {
    BoardComponent* view = View();
    return view && view->MoveHints && view->MoveHints->ShowHints(*view->BoardMain());
  }
  void ShowStickHints(bool qte) override {
    if (StickHintCollection* hints = Hints()) hints->ShowHints(qte);
  }
  void CalculateFoodHints() override {
    if (StickHintCollection* hints = Hints()) hints->CalculateFood(true);
  }
  void RecalculateMoveHints() override {
    BoardComponent* view = View();
    // The board must have layers, since the hints are worked out from the pieces on them. Before
    // InitializeBoard has made them, the call leaves the old hints as they are.
    if (view && view->MoveHints && view->BoardMain()->HasLayers())
      view->MoveHints->Calculate(*view->BoardMain(), true, true);
  }
  void ClearHints() override {
    // The two collections are made at different times: MoveHints with the board, StickHints with a
    // level. Each is therefore tested on its own, and a missing one does not stop the other from
    // being cleared.
    if (StickHintCollection* hints = Hints()) hints->Clear();
    if (BoardComponent* view = View(); view && view->MoveHints) view->MoveHints->Clear();
  }
  bool HasFoodHints() override {
    StickHintCollection* hints = Hints();
    return hints && !hints->FoodHints.empty();
  }
  bool HasTouchHint() override {
    StickHintCollection* hints = Hints();
    return hints && !hints->TouchHints.empty();
  }

  std::int32_t UndoStickActions() override {
    StickComponent* stick = Stick();
    // Without a stick 0 is returned, which tells the caller that nothing was undone.
    return stick ? stick->Steps().UndoStickActions() : 0;
  }
  bool IsStickAutomationWorking() override {
    StickComponent* stick = Stick();
    return stick && stick->IsStickAutomationWorking();
  }

  // The door is the loading scene's; a battle opened on its own has none.
  void OpenDoor() override { BoardZozad::OpenDoor(Vessa::Callback<void()>()); }
  void PlayBgm(std::int32_t bgmId) override { BoardZozad::PlayBGM_Game_Id(bgmId); }
  void PlaySound(const std::string& key) override { BoardZozad::PlaySound(Vessa::NullableString(key)); }
  void PlaySoundLoop(const std::string& key) override { BoardZozad::PlaySoundLoop(Vessa::NullableString(key)); }
  void StopSoundLoop(const std::string& key) override { BoardZozad::StopSoundLoop(Vessa::NullableString(key)); }
  void ShowTurnDialog(PlayerSides side) override { BoardZozad::ShowTurnDialog(side); }
  void ControllerEvent(const std::string& key) override { BoardZozad::DoControllerEvent(Vessa::NullableString(key)); }

private:
  BoardComponent* View() const {
    auto link = link_.lock();
    return link ? link->Owner() : nullptr;
  }
  IndicatorComponent* Hud() const {
    BoardComponent* view = View();
    return view ? view->LiveHud() : nullptr;
  }
  StickComponent* Stick() const {
    BoardComponent* view = View();
    return view ? view->StickComponentMain() : nullptr;
  }
  StickHintCollection* Hints() const {
    BoardComponent* view = View();
    return view ? view->StickHints.get() : nullptr;
  }
  std::shared_ptr<DudodBuffList> Row(PlayerSides side) const {
    BoardComponent* view = View();
    if (!view) return nullptr;
    // Any side other than MySide reads the defender's row. The returned pointer is shared, so the
    // row stays alive for the length of the caller's expression even if its view goes meanwhile.
    return side == PlayerSides::MySide ? view->MyBuffListMain() : view->DefenderBuffListMain();
  }
  std::weak_ptr<BoardComponent::Link> link_;
};

namespace {

constexpr const char* kApplicationStartedPath = "System.ApplicationStarted";
constexpr const char* kInitializeLocalDataPath = "Data.Actions.InitializeLocalData";
constexpr const char* kTutorialHoldOnPath = "Tutortial.Board.TutorialHoldOn";
constexpr const char* kCloseDoorToMainScenePath = "Scene.Actions.CloseDoorToMainScene";
// The text of the closing dialog for a game under a debugging setup. A win and a loss show the
// same words, because a level test has no result to report.
constexpr const char* kLevelTestEnded = "关卡测试结束";

// A missing or unusable value is the normal speed: a tree without the
// entry must not freeze the battle at scale 0.
float ReadTimeScale() {
  // The value is first read untyped to tell a missing entry from a stored number. A stored -1, an
  // infinity or a NaN gives 1, while a stored 0 passes the test and is returned, so a deliberate
  // stop of the clock is kept.
  const Vessa::Boxed value = Vessa::Rez::RezTree::Global()->GetData(Vessa::Rez::RezPath(BoardComponent::TimeScalePath));
  if (value.IsNull()) return 1.0f;
  const float scale = Vessa::Rez::RezTree::Global()->GetData<float>(Vessa::Rez::RezPath(BoardComponent::TimeScalePath));
  return std::isfinite(scale) && scale >= 0 ? scale : 1.0f;
}

// Looks up the current world at the time of the call. Between two scenes there may be none, and
// the scale is then dropped here; the next OnStart reads it from the tree again.
void ApplyToCurrentWorld(float scale) {
  if (auto* world = Engine::World::Current()) world->GetTime().SetTimeScale(scale);
}

// The dialog is sent as a view object through the mapper, so this code needs no link to the window
// that shows it. The callback moves into that object and may run long after the battle view has
// ended, so it must not capture the view by pointer.
void HandOkDialog(const std::string& message, ClientModel::ViewCallback onOk) {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = message;
  vo->OnOk = std::move(onOk);
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// Fires a tree action and uses nothing of the board view. That is why the losing replay's dialog
// can hold it as a plain function and still work when OK is pressed after the scene has gone.
void CloseDoorToHome() {
  Vessa::Rez::RezAction<Functions::PageId>(Vessa::Rez::RezTree::Global(),
                                           Vessa::Rez::RezPath(kCloseDoorToMainScenePath))
      .Invoke(Functions::PageId::Home);
}

// No setup counts as not debugging, so a battle without one ends with the ordinary dialogs.
bool SetupIsDebugging() {
  const auto& setup = GamePlays::Setup();
  return setup && setup->IsDebuging();
}

// The "image" child of a mark and its sprite renderer; either may be
// missing.
SceneObject* ImageOf(SceneObject* mark) { return mark ? mark->Find("image") : nullptr; }
Engine::SpriteRenderer* RendererOf(SceneObject* image) {
  return image ? image->GetComponent<Engine::SpriteRenderer>() : nullptr;
}

// A mark's pulse is made of separate tweens: one scales the image object, another colours its
// renderer. They are registered on different targets, so both targets have to be killed; stopping
// one would leave the other looping.
void StopImageTweens(SceneObject* mark) {
  SceneObject* image = ImageOf(mark);
  if (!image) return;
  image->GetWorld().Tweens().Kill(image);
  if (auto* r = RendererOf(image)) image->GetWorld().Tweens().Kill(r);
}

// The first sprite renderer of the object or its children.
Engine::SpriteRenderer* FirstRenderer(SceneObject* o) {
  return o ? o->GetComponentInChildren<Engine::SpriteRenderer>(true) : nullptr;
}

// The old fade is killed before the colour is reset, because a running endless fade would
// overwrite the white in the next frame. White also restores full opacity. With flashing on, the
// mark then fades to 0.3 in 0.4 seconds and back in another 0.4, so one blink takes 0.8 seconds.
// Marks that have been destroyed or have no renderer are skipped.
void SetFlashing(const std::vector<Engine::Ref<SceneObject>>& marks, bool flashing) {
  for (const auto& ref : marks) {
    auto* r = FirstRenderer(ref.Get());
    if (!r) continue;
    r->GetSceneObject().GetWorld().Tweens().Kill(r);
    r->SetColor(Engine::Color::White());
    if (flashing)
      Engine::Tweens::Fade(*r, 0.3f, 0.4f)->SetEase(Engine::Ease::Linear).SetLoops(-1, Engine::LoopType::Yoyo);
  }
}

// Decides which pieces skill aiming may dim. ClearSkillAiming and HideUnaimedFoodsAndObstacles
// both walk the board through this test, so whatever was dimmed is also found again when the
// opacity is restored.
bool IsDimmable(const DudodPiece& p) { return p.IsFood() || p.IsObstacle() || p.IsBoss() || p.IsRainbow(); }

}  // namespace

// Returns the display only if it is the concrete component and not on its way out. The shared
// pointer is released on return, so the raw pointer is meant for use at once; a caller that needs
// the display later must ask again or keep an engine handle.
IndicatorComponent* BoardComponent::LiveHud() const {
  auto indicator = Indicator.lock();
  auto* hud = dynamic_cast<IndicatorComponent*>(indicator.get());
  return hud && !hud->IsDestroyed() && !hud->IsPendingDestroy() ? hud : nullptr;
}

// --- life ---------------------------------------------------------------------

BoardComponent::BoardComponent() { MakeBoard(); }

// Copies just the weak links to neighbouring views. The board, the link and the skill view are
// left out because they belong to one component: a shared link would send the board's calls to the
// component it was made for, not to the copy.
void BoardComponent::CopyRunState(const BoardComponent& o) {
  Indicator = o.Indicator;
  StickView = o.StickView;
  MyPetList = o.MyPetList;
  DefenderPetList = o.DefenderPetList;
  MyBuffList = o.MyBuffList;
  DefenderBuffList = o.DefenderBuffList;
  LevelGoalPopPiece = o.LevelGoalPopPiece;
  LevelGoalTower = o.LevelGoalTower;
  LevelGoalBoss = o.LevelGoalBoss;
  LevelGoalFreeBattle = o.LevelGoalFreeBattle;
  Application = o.Application;
}

// Covers a component that is destroyed without OnDestroy having run. The board, the link or the
// skill view may still be held by a queued action, and after this they no longer lead back to
// freed memory.
BoardComponent::~BoardComponent() {
  if (link_) link_->Cut();
  if (skillView_) skillView_->Cut();
}

// The link has to exist before the board, which receives it as its view in the constructor. The
// board can therefore be used as a model before OnStart, but it has no hosts until then.
void BoardComponent::MakeBoard() {
  link_ = std::make_shared<Link>(this);
  skillView_ = std::make_shared<BoardSkillView>(this);
  boardMain_ = std::make_shared<DudodBoard>(link_);
  MoveHints = std::make_shared<PieceMoveHintCollection>();
}

// Writes the scale to the tree alone. The engine follows through the listener of
// EnsureTimeScaleForwarder, so other listeners on the same path see the same value.
void BoardComponent::SetTimeScale(float scale) {
  Vessa::Rez::RezTree::Global()->SetData<float>(Vessa::Rez::RezPath(TimeScalePath), scale);
}

void BoardComponent::EnsureTimeScaleForwarder() {
  // Once per tree for the whole process: a battle scene that ends leaves
  // the engine following the tree, and a new global tree (a test's) gets a
  // forwarder of its own. It names no world: it reaches the one current
  // when it fires.
  static std::weak_ptr<Vessa::Rez::RezTree> subscribedTree;
  static std::shared_ptr<Vessa::IDisposable> forwarder;
  // Both tests are needed: an expired weak pointer locks to null, which would compare equal to a
  // null tree. When the tree has changed, the old forwarder is disposed before a new one is added,
  // so two trees never drive the engine at once. The listener ignores negative and non-finite
  // values and keeps the last good scale.
  const auto& tree = Vessa::Rez::RezTree::Global();
  if (!subscribedTree.expired() && subscribedTree.lock() == tree) return;
  if (forwarder) forwarder->Dispose();
  forwarder = tree->AddDataListener<float>(Vessa::Rez::RezPath(TimeScalePath), [](const float& scale) {
    if (std::isfinite(scale) && scale >= 0) ApplyToCurrentWorld(scale);
  });
  subscribedTree = tree;
}

// Order matters here. Templates and the stick come first, then the hosts and effect seams, then
// the check that nothing is missing. Only after that are the sides assigned, the display and stick
// initialized, and the board itself initialized, since it calls into what was installed above.
// SceneEntered is announced last, when the board is ready to answer.
void BoardComponent::OnStart() {
  RezBehaviour::OnStart();
  Listeners += DudodBoardService::Provide(boardMain_);
  Listeners += Vessa::Rez::RezMapper::Global()->Provide<IBoardHighlightSource>(
      std::make_shared<BoardHighlightService>(link_));
  FillTemplatesFromTable();
  // The board's stick model and stick hosts are set here, ahead of the seam check, and the later
  // StickMain()->Initialize() finds the stick in place.
  InstallStick();
  // A start host the scene's assembly set (a tool, a test) is kept.
  if (!boardMain_->StartHost) boardMain_->StartHost = std::make_shared<BoardViewStartHost>(link_);
  if (!boardMain_->ResultHost) boardMain_->ResultHost = std::make_shared<BoardViewResultHost>(link_);
  if (!boardMain_->TurnHost) boardMain_->TurnHost = std::make_shared<BoardViewTurnHost>(link_);
  battleHosts_ = InstallBattleHosts(*this);
  // The effect seams, unless the scene's assembly set its own.
  effects_ = std::make_shared<BoardViewEffects>(*this);
  if (!boardMain_->Effects) boardMain_->Effects = effects_;
  if (!boardMain_->AreaEffects) boardMain_->AreaEffects = effects_;
  if (!boardMain_->TransformEffects) boardMain_->TransformEffects = effects_;
  // This check has to stay below the install steps above; moved up, it would report seams that
  // were about to be set. On failure startError_ remains set, which is what keeps OnUpdate from
  // stepping the board.
  if (const std::vector<std::string> missing = MissingBoardSeams(*boardMain_); !missing.empty()) {
    // A board that would skip what an unset seam does (a sound, a score, a
    // recorded step) is no game: the battle does not start.
    startError_ = "the battle scene starts with the board's seams unset:";
    for (const std::string& name : missing) startError_ += " " + name;
    Engine::LogError(startError_);
    return;
  }
  auto app = Application.lock();
  if (app) app->SetWindowManager();

  // A scale stored before this scene started is applied to the new world directly, since the
  // forwarder passes on later writes. Near the end of OnStart the scale is then set to 1 through
  // the tree.
  GetWorld().GetTime().SetTimeScale(ReadTimeScale());
  EnsureTimeScaleForwarder();

  // The battle scene opened without the loading scene (development).
  const auto& tree = Vessa::Rez::RezTree::Global();
  // The flag is stored before the rest runs, so these steps happen once per tree: a second battle
  // scene, or one reached through the normal loading path, finds it true and skips them.
  if (!tree->GetData<bool>(Vessa::Rez::RezPath(kApplicationStartedPath))) {
    tree->SetData<bool>(Vessa::Rez::RezPath(kApplicationStartedPath), true);
    Vessa::Extensions::Tessel::TesselRezSingleton::Instance();
    if (app) app->EnsurePersistentObject();
    Vessa::Rez::RezAction<>(tree, Vessa::Rez::RezPath(kInitializeLocalDataPath)).Invoke();
    if (app) {
      app->DisableReconnect();
      // Ownership of the test setup moves to GamePlays, where the rest of the battle reads it
      // through GamePlays::Setup(). Without a test setup the current one is left alone.
      if (auto setup = app->LevelTestSetup()) GamePlays::SetupLevel(std::move(setup));
    }
  }

  // Each model first, then its view.
  auto sideList = [](const std::weak_ptr<IBoardPetListView>& view, PlayerSides side) {
    auto v = view.lock();
    if (!v) return;
    if (auto m = v->PetListMain()) m->Side = side;
    v->SetSide(side);
  };
  auto sideBuffs = [](const std::weak_ptr<IBoardBuffListView>& view, PlayerSides side) {
    auto v = view.lock();
    if (!v) return;
    if (auto m = v->BuffListMain()) m->Side = side;
    v->SetSide(side);
  };
  sideList(MyPetList, PlayerSides::MySide);
  sideList(DefenderPetList, PlayerSides::DefenderSide);
  sideBuffs(MyBuffList, PlayerSides::MySide);
  sideBuffs(DefenderBuffList, PlayerSides::DefenderSide);

  if (auto indicator = Indicator.lock()) indicator->Initialize();
  if (auto stick = StickMain()) stick->Initialize();
  // Comes after the display's Initialize, so that the click is added to the button the display
  // will really use.
  BindUndoButton();

  // The boss panel is left to SetupLevelGoal, which hides all four.
  for (const auto* panel : {&LevelGoalPopPiece, &LevelGoalTower, &LevelGoalFreeBattle})
    if (auto p = panel->lock())
      if (auto* o = p->PanelObject()) o->SetActive(false);
  if (auto* debugText = DebugInfoText.Get()) debugText->SetActive(false);

  boardMain_->InitializeBoard();

  // Read after InitializeBoard, when the board has its level. The component is added by name and
  // only if it is registered, so a build or test world without it still starts the level, just
  // without that movement.
  if (const auto& level = boardMain_->PlayingLevel();
      level && level->DoDirection && GetWorld().Components().Has("BoardDirectionMove"))
    Self().AddComponentByName("BoardDirectionMove");

  // The listener captures the link weakly instead of this. If the action fires after the view has
  // ended, the lock fails or the owner is null, and no timer is created. The timer itself has no
  // callback; it just occupies the board for the given seconds.
  std::weak_ptr<Link> link = link_;
  Listeners += tree->AddActionListener<float>(Vessa::Rez::RezPath(kTutorialHoldOnPath), [link](const float& seconds) {
    auto l = link.lock();
    if (!l || !l->Owner()) return;
    PopperExtension::CreatePopperTimer(*l->Owner()->BoardMain(), OriginPositionTypes::Stick, PlayerSides::MySide,
                                       seconds, nullptr);
  });

  BoardZozad::SceneEntered();
  // Clears a fast or stopped scale left in the tree by an earlier battle. It goes through the
  // forwarder, so EnsureTimeScaleForwarder must have run before.
  SetTimeScale(1);
  if (auto indicator = Indicator.lock()) {
    // The speed button and the watching state are for replays. HideStickHintsAndReplaySpeed takes
    // the button away again once the game is decided.
    indicator->SetReplaySpeedButtonEnabled(GamePlays::IsReplaying());
    indicator->SetWatching(GamePlays::IsReplaying());
  }
}

void BoardComponent::OnUpdate() {
  // After a failed start the board has seams unset and was never initialized, so it must not be
  // stepped. The scene stays open but still.
  if (!startError_.empty()) return;
  boardMain_->Update(GetWorld().GetTime().DeltaTime());
}

void BoardComponent::OnDestroy() {
  // The scale is reset in both places: the tree, so that the next scene starts at normal speed,
  // and this view's own world, because the forwarder reaches whichever world is current, which
  // need not be this one.
  SetTimeScale(1);
  GetWorld().GetTime().SetTimeScale(1);
  RezBehaviour::OnDestroy();
  ClearMyBorderDisplay();
  // The row effects have no parent: they would outlive the view.
  DestroyRowLogicEffects();
  // The board may outlive the view (a queued call holds it): the effect
  // seams this view set go with the view.
  if (effects_) {
    // Each slot is compared with this view's own effects before it is cleared, so an effect object
    // that the scene or a test supplied is left in place.
    if (boardMain_->Effects == effects_) boardMain_->Effects = nullptr;
    if (boardMain_->AreaEffects == effects_) boardMain_->AreaEffects = nullptr;
    if (boardMain_->TransformEffects == effects_) boardMain_->TransformEffects = nullptr;
    effects_.reset();
  }
  // The hints hold raw pointers to the board, the hint host and the world's random source, so they
  // go before those can. Cutting the links comes last, as the steps above still work on a whole
  // view.
  StickHints.reset();
  link_->Cut();
  skillView_->Cut();
}

// Run at the start of each game, so that no hint of an old level survives a restart. The
// collection takes the board and the host as raw pointers; both are owned by this component and
// must outlive it. The host holds nothing of the level and is made once and reused.
void BoardComponent::RenewStickHints() {
  if (!boardMain_->PlayingLevel()) {
    StickHints.reset();
    return;
  }
  if (!stickHintHost_) stickHintHost_ = std::make_shared<BoardViewStickHintHost>(link_);
  // Their shuffles draw from the world's effect random: the hint a tap on
  // the indicator plays is the same on every run of the same input.
  StickHints = std::make_shared<StickHintCollection>(boardMain_.get(), stickHintHost_.get(), &GetWorld().Random());
}

std::shared_ptr<ISkillBoardView> BoardComponent::SkillBoardView() const { return skillView_; }

StickDefendComponent* BoardComponent::StickDefend() const {
  // The battle hosts exist from OnStart on. Before that, or after a destroyed component has
  // emptied the handle, the answer is null and callers skip the defender's stick.
  return battleHosts_ ? battleHosts_->StickDefend.Get() : nullptr;
}

void BoardComponent::CreateRowLogicEffects() {
  const std::shared_ptr<DudodBoard>& board = BoardMain();
  EffectTypeComponent* table = EffectTypeTableComponent();
  // Rows take their height from the main layer's cell in column 0, so both the layers and the
  // level must be there. RowLogicEffects is made on first use and then kept, which lets a reset
  // destroy the effects and create them again through the same object.
  if (!board || !board->HasLayers() || !board->PlayingLevel()) return;
  if (!rowEffects_) rowEffects_ = std::make_shared<RowLogicEffects>();
  BoardLayer& main = board->LayerMain();
  rowEffects_->Create(GetWorld(), table ? table->RowLogicType.Get() : nullptr, *board->PlayingLevel(),
                      [&main](std::int32_t row) { return main.GetPiecePosition(0, row).y; });
}

void BoardComponent::DestroyRowLogicEffects() {
  if (rowEffects_) rowEffects_->Destroy(GetWorld());
}

SceneObject* BoardComponent::RowLogicEffect(std::int32_t row) const {
  return rowEffects_ ? rowEffects_->Slot(row) : nullptr;
}

// --- scene description ----------------------------------------------------------------

const Engine::FieldTable& BoardComponent::Fields() {
  using C = BoardComponent;
  using T = BoardViewTemplates;
  using Engine::Field;
  using Engine::FieldKind;
  using Engine::Key;
  // Built once and shared by all boards. Note the two similar names: the scene key "EffectTypes"
  // fills the reference EffectTypeTable, while the member EffectTypes is the struct of single
  // templates. The entries with two member pointers write into that struct, and Or names the key
  // that may supply them instead.
  static const Engine::FieldTable table({
      Field("CurrentLevelKey", &C::CurrentLevelKey),
      Field("EffectTypes", &C::EffectTypeTable),
      // The table fills the templates the board leaves unset.
      Field("PieceObjectType", &C::EffectTypes, &T::PieceObjectType).Or("EffectTypes"),
      Field("StickTouchEffectType", &C::EffectTypes, &T::StickTouchEffectType).Or("EffectTypes"),
      Field("SkillAimEffectType", &C::EffectTypes, &T::SkillAimEffectType).Or("EffectTypes"),
      Field("PieceBorderType", &C::EffectTypes, &T::PieceBorderType).Or("EffectTypes"),
      Field("TargetHighLightType", &C::EffectTypes, &T::TargetHighLightType).Or("EffectTypes"),
      Field("PopScoreType", &C::PopScoreType),
      Field("AdditionalPopScoreType", &C::AdditionalPopScoreType),
      Field("TargetPopScoreType", &C::TargetPopScoreType),
      Field("ReduceHpPopScoreType", &C::ReduceHpPopScoreType),
      Field("PieceSpace", &C::PieceSpace),
      Field("BorderSpace", &C::BorderSpace),
      Field("EffectSpace", &C::EffectSpace),
      Field("PopScoreSpace", &C::PopScoreSpace),
      Field("Stick", &C::Stick),
      Field("StickSiblingEffect", &C::StickSiblingEffect),
      Field("TowerPosition", &C::TowerPosition),
      Field("StepPosition", &C::StepPosition),
      Field("ScoreReducePosition", &C::ScoreReducePosition),
      Field("MyEnergyBallPosition", &C::MyEnergyBallPosition),
      Field("DefenderEnergyBallPosition", &C::DefenderEnergyBallPosition),
      Field("BoardCenterPosition", &C::BoardCenterPosition),
      Field("MySkillCastPosition", &C::MySkillCastPosition),
      Field("DefenderSkillCastPosition", &C::DefenderSkillCastPosition),
      Field("MySkillPositions", &C::MySkillPositions).Required(),
      Field("DefenderSkillPositions", &C::DefenderSkillPositions).Required(),
      Field("DebugInfoText", &C::DebugInfoText),
      Field("MyInfoText", &C::MyInfoText),
      Field("OpponentInfoText", &C::OpponentInfoText),
      Field("GoalBar", &C::GoalBar),
      Field("MyBar", &C::MyBar),
      Field("CellWidth", &C::CellWidth),
      Field("CellHeight", &C::CellHeight),
      Field("OffsetX", &C::OffsetX),
      Field("OffsetY", &C::OffsetY),
      Field("BoardSizeU", &C::BoardSizeU),
      Field("BoardSizeV", &C::BoardSizeV),
      Field("BoardSizeVAll", &C::BoardSizeVAll),
      Field("LayerUpZ", &C::LayerUpZ),
      Field("LayerMainZ", &C::LayerMainZ),
      Field("LayerDownZ", &C::LayerDownZ),
      Field("LayerDirectionZ", &C::LayerDirectionZ),
      Field("LayerAreaZ", &C::LayerAreaZ),
      Field("StickInitialV", &C::StickInitialV),
      // Read by hand: the display and the goal panels are held as the
      // board's interfaces, not as references.
      Key("Indicator", FieldKind::Component),
      Key("LevelGoalPopPiece", FieldKind::Object),
      Key("LevelGoalTower", FieldKind::Object),
      Key("LevelGoalBoss", FieldKind::Object),
      Key("LevelGoalFreeBattle", FieldKind::Object),
  });
  return table;
}

void BoardComponent::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  // The shared pointer is built from the component's own ownership but points at its
  // IBoardIndicator side. Indicator stores it weakly, so the board does not keep the display alive
  // after the scene destroys it.
  if (ctx.Given(props, "Indicator"))
    if (auto* hud = ctx.ResolveComponent<IndicatorComponent>(props["Indicator"]))
      Indicator = std::shared_ptr<IBoardIndicator>(hud->shared_from_this(), hud);
  // The goal panels: the goal component on each named object.
  const auto panel = [&](const char* key, std::weak_ptr<IBoardGoalPanel>& field) {
    if (!ctx.Given(props, key)) return;
    SceneObject* o = ctx.ResolveObject(props[key]);
    LevelGoalComponent* goal = nullptr;
    if (o)
      for (auto* c : o->GetComponents<Engine::Component>())
        if ((goal = dynamic_cast<LevelGoalComponent*>(c))) break;
    // An object without a goal component leaves the field empty, and the level goal code then
    // treats that panel as missing.
    if (!goal) return;
    auto made = std::make_shared<BoardGoalPanel>(*goal, *this);
    // The fields are weak pointers, so this list holds the owning reference. Without it the new
    // panel would be freed at the end of the lambda and the field would expire at once.
    ownGoalPanels_.push_back(made);
    field = made;
  };
  panel("LevelGoalPopPiece", LevelGoalPopPiece);
  panel("LevelGoalTower", LevelGoalTower);
  panel("LevelGoalBoss", LevelGoalBoss);
  panel("LevelGoalFreeBattle", LevelGoalFreeBattle);
}

// --- models -----------------------------------------------------------------------

std::shared_ptr<DudodStick> BoardComponent::StickMain() const {
  // A stick view, when set, has the last word: its answer is returned even if it is null. The
  // component in the scene is asked only when there is no such view.
  if (auto v = StickView.lock()) return v->StickMain();
  StickComponent* stick = StickComponentMain();
  return stick ? stick->StickMain() : nullptr;
}

StickComponent* BoardComponent::StickComponentMain() const {
  // If the Stick reference points to an object, that object alone decides, and a dying component
  // on it gives null with no further search. Without the reference the direct children are tried
  // in order and the first live stick wins; deeper descendants are not searched.
  auto live = [](StickComponent* c) { return c && !c->IsDestroyed() && !c->IsPendingDestroy() ? c : nullptr; };
  if (SceneObject* o = Stick.Get()) return live(o->GetComponent<StickComponent>());
  for (int i = 0; i < Self().ChildCount(); ++i)
    if (SceneObject* child = Self().GetChild(i))
      if (StickComponent* c = live(child->GetComponent<StickComponent>())) return c;
  return nullptr;
}

// Fills the Stick reference when the stick was found among the children, because GetOriginPosition
// falls back to that anchor for origins it does not know. The view is attached before the model is
// handed to the board. The two hosts refer to the component itself, so a replaced stick has to be
// installed anew.
void BoardComponent::InstallStick() {
  StickComponent* stick = StickComponentMain();
  if (!stick) return;
  if (!Stick.Get()) Stick = stick->GetSceneObject().GetRef();
  stick->SetBoardView(*this);
  boardMain_->SetStickMain(stick->StickMain());
  boardMain_->StickStepHost = std::make_shared<StickStepHost>(*stick);
  boardMain_->ReplayHost = std::make_shared<StickViewReplayHost>(*stick);
}

// Always returns the link, even after Cut, when it gives neutral answers. StickBoardView returns
// null in that state, so its callers have to test the pointer.
IEffectBoardView& BoardComponent::EffectBoardView() { return *link_; }

IStickBoardView* BoardComponent::StickBoardView() { return link_->Owner() ? link_.get() : nullptr; }

// A table that is already marked for destruction counts as missing, so no new effect is cloned
// from templates that are about to go.
EffectTypeComponent* BoardComponent::EffectTypeTableComponent() const {
  SceneObject* table = EffectTypeTable.Get();
  return table && !table->IsPendingDestroy() ? table->GetComponent<EffectTypeComponent>() : nullptr;
}

void BoardComponent::FillTemplatesFromTable() {
  EffectTypeComponent* table = EffectTypeTableComponent();
  if (!table) return;
  // What the scene set on the board view itself wins over the table.
  auto fill = [](Engine::Ref<SceneObject>& field, const Engine::Ref<SceneObject>& from) {
    if (!field.Get()) field = from;
  };
  fill(EffectTypes.PieceObjectType, table->PieceObjectType);
  fill(EffectTypes.StickTouchEffectType, table->StickTouchEffectType);
  fill(EffectTypes.SkillAimEffectType, table->SkillAimEffectType);
  fill(EffectTypes.PieceBorderType, table->PieceBorderType);
  fill(EffectTypes.TargetHighLightType, table->TargetHighLightType);
}
// Null means either no list view or one that has gone. The shared result keeps the model alive
// while the caller works with it, so callers fetch it anew each time and do not store it.
std::shared_ptr<DudodPetList> BoardComponent::MyPetListMain() const {
  auto v = MyPetList.lock();
  return v ? v->PetListMain() : nullptr;
}
std::shared_ptr<DudodPetList> BoardComponent::DefenderPetListMain() const {
  auto v = DefenderPetList.lock();
  return v ? v->PetListMain() : nullptr;
}
std::shared_ptr<DudodBuffList> BoardComponent::MyBuffListMain() const {
  auto v = MyBuffList.lock();
  return v ? v->BuffListMain() : nullptr;
}
std::shared_ptr<DudodBuffList> BoardComponent::DefenderBuffListMain() const {
  auto v = DefenderBuffList.lock();
  return v ? v->BuffListMain() : nullptr;
}

// --- goals, name plates and the end of a game ----------------------------------------

std::shared_ptr<ILevelGoal> BoardComponent::SetupLevelGoal(const Infos::LevelInfo& level) {
  return SetupLevelGoal(level.WinCondition);
}

std::shared_ptr<ILevelGoal> BoardComponent::SetupLevelGoal(const std::shared_ptr<Infos::LevelWinCondition>& condition) {
  // A scene may lack any of the panels; a missing one is skipped here as it
  // is everywhere else.
  for (const auto* panel : {&LevelGoalPopPiece, &LevelGoalTower, &LevelGoalBoss, &LevelGoalFreeBattle})
    if (auto p = panel->lock())
      if (auto* o = p->PanelObject()) o->SetActive(false);
  if (!condition) return nullptr;
  // Maps the condition's kind to its panel: pop pieces, battle (the tower panel), boss, free
  // battle. The first match wins. An unknown kind or a missing panel returns null, and by then the
  // old panels are already hidden, so no goal of the previous game stays on screen.
  const std::weak_ptr<IBoardGoalPanel>* chosen = nullptr;
  const Infos::LevelWinCondition* c = condition.get();
  if (dynamic_cast<const Infos::LevelWinCondition_PopPiece*>(c)) chosen = &LevelGoalPopPiece;
  else if (dynamic_cast<const Infos::LevelWinCondition_Battle*>(c)) chosen = &LevelGoalTower;
  else if (dynamic_cast<const Infos::LevelWinCondition_DefeatBoss*>(c)) chosen = &LevelGoalBoss;
  else if (dynamic_cast<const Infos::LevelWinCondition_FreeBattle*>(c)) chosen = &LevelGoalFreeBattle;
  if (!chosen) return nullptr;
  auto panel = chosen->lock();
  if (!panel) return nullptr;
  // The panel is switched on before its goal is set up, so SetupGoal works on an active object.
  // The condition is passed as a shared pointer, which lets the goal hold on to it.
  if (auto* o = panel->PanelObject()) o->SetActive(true);
  return panel->SetupGoal(*boardMain_, condition);
}

// Prepares the screen before the battle: stops the fill sound, moves the stick away, hides or
// previews the pieces, and hands the mapper a dialog object that suits the game mode.
// SetupBattleStart brings the stick and pieces back. The challenge branch returns early; the other
// modes go on to hide the reward preview.
void BoardComponent::SetupAssessment() {
  BoardZozad::StopSoundLoop(Vessa::NullableString("Game_PieceInitialize"));
  // At its rest the stick stands across the middle card of the deck
  // preview, and a press on the panel slides it along: it waits below the
  // screen until the battle starts.
  if (StickComponent* stick = StickComponentMain()) stick->SetInvisiblePosition();
  if (SceneObject* space = PieceSpace.Get()) {
    // The pieces stay visible behind the dialog only if the battle configuration asks for a
    // preview. A missing configuration hides them.
    const auto battle = Model::BattleConfig::Default();
    space->SetActive(battle && battle->BoardPreview);
  }
  const auto& setup = GamePlays::Setup();
  auto app = Application.lock();
  auto indicator = Indicator.lock();
  // Without a setup the mode is None, which matches no branch below. That is why the branches may
  // use setup without testing it again.
  const auto mode = setup ? setup->GameMode() : Model::GameModeEnum::None;
  if (mode == Model::GameModeEnum::GuildAdventure) {
    auto vo = std::make_shared<ClientModel::AssessmentGuildAdventureVo>();
    vo->Data = setup->GuildAdventure();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  } else if (mode == Model::GameModeEnum::ResourceIsland) {
    auto vo = std::make_shared<ClientModel::AssessmentResourceIslandVo>();
    vo->Data = setup->ResourceIsland();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
  } else if (mode == Model::GameModeEnum::ChallengeBattle) {
    if (app) {
      app->InitializeBattleMatch(setup->BattleMatch());
      app->SetGoalRewardVisible(true, false);
    }
    // The player sees what the battle may win before choosing to fight it.
    if (const auto& match = setup->BattleMatch()) {
      // The time is taken once and given to both the panel and the goal bar. Two separate readings
      // could fall on either side of an offer's end and show rewards that disagree.
      const Vessa::DateTime now = ServerNow();
      if (ChallengeRewardPreviewPanel* panel = RewardPreview(GetWorld())) {
        panel->InitializeBattleMatch(*match, MyCharacterLevel(), now);
        panel->SetGoalRewardVisible(true);
      }
      SceneObject* barObject = GoalBar.Get();
      if (auto* bar = barObject ? barObject->GetComponent<GoalProgressBar>() : nullptr)
        bar->InitializeBattleMatch(match.get(), now);
    }
    auto vo = std::make_shared<ClientModel::AssessmentChallengeVo>();
    vo->Match = setup->BattleMatch();
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    if (indicator) {
      indicator->SetSettingButtonVisible(false);
      indicator->UpdateStickNumVisible(false);
    }
    // Returning here keeps the rewards just shown on screen; the code below would hide them again.
    // The button and count were therefore hidden inside this branch as well.
    return;
  }
  if (app) app->SetGoalRewardVisible(false, false);
  ShowRewardPreview(GetWorld(), false, false);
  if (indicator) {
    indicator->SetSettingButtonVisible(false);
    indicator->UpdateStickNumVisible(false);
  }
}

// The counterpart of SetupAssessment: the pieces are shown whatever the preview setting was, the
// stick returns to its starting place, and the reward preview leaves with its animation, where the
// other hiding calls remove it at once.
void BoardComponent::SetupBattleStart() {
  if (SceneObject* space = PieceSpace.Get()) space->SetActive(true);
  // Below its rest height the idle stick would only sink further.
  if (StickComponent* stick = StickComponentMain()) stick->SetInitialPosition();
  if (auto app = Application.lock()) app->SetGoalRewardVisible(false, true);
  ShowRewardPreview(GetWorld(), false, true);
}

void BoardComponent::SetupDefenseSetup() {
  static constexpr std::string_view kDefenseSetup = "DefenseSetupComponent";
  bool present = false;
  // Components are compared by type name, so this code needs no knowledge of the class. A second
  // call finds the component and does not add another, and a world in which the name is not
  // registered is skipped, while the view object is still sent.
  for (auto* c : Self().GetComponents<Engine::Component>()) present = present || c->TypeName() == kDefenseSetup;
  if (!present && GetWorld().Components().Has(kDefenseSetup)) Self().AddComponentByName(kDefenseSetup);
  if (auto app = Application.lock()) app->SetGoalRewardVisible(false, false);
  ShowRewardPreview(GetWorld(), false, false);
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::DefenseSetupVo::Empty());
}

void BoardComponent::HideGoalRewardPreview() {
  if (auto app = Application.lock()) app->SetGoalRewardVisible(false, false);
  ShowRewardPreview(GetWorld(), false, false);
}

void BoardComponent::ShowMyPetSkillPanel(DudodPet& gamePet) {
  auto app = Application.lock();
  if (!app) return;
  // The window's buttons hold the link, not the view: a button pressed
  // after the battle scene has gone does nothing.
  std::weak_ptr<Link> link = link_;
  // The callbacks keep the pet's index and not a reference, since the pet may be replaced or
  // destroyed while the window is open. The board finds the pet again by index at the cast.
  const std::int32_t index = gamePet.Index;
  auto use = [link, index] {
    auto l = link.lock();
    BoardComponent* self = l ? l->Owner() : nullptr;
    if (!self) return;
    DudodBoard& board = *self->boardMain_;
    // Tested again at the press, although the window was opened with CanUserMove as its enabled
    // state: the board may have begun to move since then, or a script may have disabled skills.
    if (!board.CanUserMove() || board.Config.SkillDisabled) return;
    // A refused cast comes back as a status code whose text is shown in a dialog. The pet's
    // pressed look is removed in either case, so a refused skill does not leave the card stuck
    // down.
    const Model::SkillStatusCode code = board.CastMyPetSkill(index, false);
    if (!SkillExtensions::CanSkillCast(code)) HandOkDialog(Model::SkillStatusCodeText::GetText(code), nullptr);
    if (auto pets = self->MyPetListMain()) pets->UnsetGamePetPressing();
  };
  auto close = [link] {
    auto l = link.lock();
    if (BoardComponent* self = l ? l->Owner() : nullptr)
      if (auto pets = self->MyPetListMain()) pets->UnsetGamePetPressing();
  };
  app->ShowSkillTips(*boardMain_, gamePet, boardMain_->CanUserMove(), use, close);
}

void BoardComponent::ShowDefenderSkillPanel(DudodPet& gamePet) {
  auto app = Application.lock();
  if (!app) return;
  std::weak_ptr<Link> link = link_;
  // The defender's panel is for reading only: it is opened disabled and without a use callback.
  // Closing it releases the pressed look in the defender's list, not in the player's.
  auto close = [link] {
    auto l = link.lock();
    if (BoardComponent* self = l ? l->Owner() : nullptr)
      if (auto pets = self->DefenderPetListMain()) pets->UnsetGamePetPressing();
  };
  app->ShowSkillTips(*boardMain_, gamePet, false, nullptr, close);
}

void BoardComponent::CloseSkillTipsWindow() {
  if (auto app = Application.lock()) app->CloseSkillTipsWindow();
}

bool BoardComponent::IsSkillPanelOpened() const {
  auto app = Application.lock();
  return app && app->IsSkillPanelOpened();
}

// The window is updated only while it is open, so a change in the turn does not touch or bring up
// a closed one.
void BoardComponent::UpdateSkillWindow(bool skillEnabled) {
  if (auto app = Application.lock())
    if (app->IsSkillPanelOpened()) app->UpdateSkillWindow(skillEnabled);
}

// The head-up display's undo button is the player's undo. The click holds
// the view by handle: a button that outlives the view does nothing.
void BoardComponent::BindUndoButton() {
  auto* hud = dynamic_cast<IndicatorComponent*>(Indicator.lock().get());
  SceneObject* undo = hud ? hud->UndoButton.Get() : nullptr;
  auto* button = undo ? undo->GetComponent<Engine::Button>() : nullptr;
  if (!button) return;
  // The handler is added to the button's click list and stays there for the button's life. The
  // engine handle returns null once the component is destroyed, so nothing has to be removed when
  // the view ends.
  button->OnClick.Add([self = GetRefAs<BoardComponent>()] {
    if (BoardComponent* view = self.Get()) view->GuiPerformUndo();
  });
}

void BoardComponent::GuiPerformUndo() {
  // Undo is ignored while the board is busy. Taking a move back in the middle of falling or
  // popping pieces would restore a state that the running actions do not expect.
  if (boardMain_->CanUserMove()) boardMain_->PerformUndo();
}

// The game is decided: the stick hints go, and so does the speed button
// the start showed for a watched game, before the end's dialog.
void BoardComponent::HideStickHintsAndReplaySpeed() {
  auto indicator = Indicator.lock();
  if (!indicator) return;
  indicator->HideStickHintIndicators();
  if (boardMain_ && boardMain_->IsReplaying()) indicator->SetReplaySpeedButtonEnabled(false);
}

// Marks and windows are cleared before the result is shown, so nothing of the play is left under
// it. The closing dialog is chosen in a fixed order: a debugging setup first, then a replay, then
// the ordinary win. A replay of a level under a debugging setup therefore ends with the level
// test's text.
void BoardComponent::HandleWinFinal() {
  ClearStickTouchAiming();
  ClearTargetHighLight();
  CloseSkillTipsWindow();
  HideStickHintsAndReplaySpeed();
  SetTimeScale(1);
  if (SetupIsDebugging()) HandOkDialog(kLevelTestEnded, nullptr);
  else if (boardMain_->Replayer()) HandOkDialog(Client::ClientText::ReplayEnded(), nullptr);
  else Vessa::Rez::RezMapper::Global()->Handle(ClientModel::WinVo::Empty());
}

// Chooses in the same order as the win. In a replay the OK button here leads back to the home
// page, while the win's replay dialog has no action of its own.
void BoardComponent::HandleLoseFinal() {
  ClearStickTouchAiming();
  ClearTargetHighLight();
  CloseSkillTipsWindow();
  HideStickHintsAndReplaySpeed();
  if (SetupIsDebugging()) HandOkDialog(kLevelTestEnded, nullptr);
  else if (boardMain_->Replayer())
    HandOkDialog(Client::ClientText::ReplayEnded(), ClientModel::ViewCallback(&CloseDoorToHome));
  else Vessa::Rez::RezMapper::Global()->Handle(ClientModel::LoseVo::Lose());
}

void BoardComponent::ShowInfoText(PlayerSides side, const std::string& name, std::int32_t level) {
  SceneObject* plate = side == PlayerSides::MySide ? MyInfoText.Get() : OpponentInfoText.Get();
  if (!plate) return;
  // The plate is shown even when it has no text component, as it may carry other graphics. A scene
  // without the plate is skipped.
  plate->SetActive(true);
  if (auto* text = plate->GetComponent<Engine::Text>()) text->SetText(PlayerTitleText(name, level));
}

void BoardComponent::HideInfoText(PlayerSides side) {
  if (SceneObject* plate = side == PlayerSides::MySide ? MyInfoText.Get() : OpponentInfoText.Get())
    plate->SetActive(false);
}

void BoardComponent::ShowDebugLevelText(const std::string& key) {
  SceneObject* o = DebugInfoText.Get();
  if (!o) return;
  o->SetActive(true);
  // The key is escaped so that characters which look like rich-text markup are printed as they are
  // and do not change the style.
  if (auto* text = o->GetComponent<Engine::Text>()) text->SetText(EscapeRichText(key));
}

// --- positions ------------------------------------------------------------------------

Vector3 BoardComponent::GetMousePosition(bool global) const {
  Engine::World& world = GetWorld();
  Vector3 point{};
  // The pointer is projected through the main camera and flattened to z 0, the plane the board is
  // compared in. Without a camera the point stays at the world origin, and it is still converted
  // when the caller wants local coordinates.
  if (auto* camera = world.MainCamera()) {
    const Engine::Vector2 screen = world.GetInput().PointerPosition();
    point = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    point.z = 0;
  }
  return global ? point : GetTransform().InverseTransformPoint(point);
}

Int2 BoardComponent::GetMouseUVPosition() const {
  // No range check: a pointer off the board gives a cell off the board.
  const Vector3 p = GetMousePosition(false);
  if (!boardMain_->HasLayers()) return {};
  const BoardLayer& main = boardMain_->LayerMain();
  return {main.GetU(p.x), main.GetV(p.y)};
}

Vector3 BoardComponent::PositionOf(const Engine::Ref<SceneObject>& anchor, bool global) const {
  SceneObject* o = anchor.Get();
  // An unset or destroyed anchor gives the zero vector. The local position is relative to the
  // anchor's own parent and not to the board, so it can be used as a board position only for an
  // anchor placed directly under the board.
  if (!o) return {};
  return global ? o->GetTransform().Position() : o->GetTransform().LocalPosition();
}

Vector3 BoardComponent::GetOriginPosition(OriginPositionTypes type, PlayerSides side, bool global) const {
  // Most origins read one anchor, and some pick it by side: Base is the tower for the defender and
  // the step counter for the player. Skill and buff origins are turned into an index by
  // subtracting the first enumerator, so Skill3 gives 2. This relies on the enumerators being
  // consecutive. An origin not handled here falls back to the stick.
  const bool defender = side == PlayerSides::DefenderSide;
  const auto t = static_cast<std::int32_t>(type);
  switch (type) {
    case OriginPositionTypes::BoardCenter: return PositionOf(BoardCenterPosition, global);
    case OriginPositionTypes::Tower: return PositionOf(TowerPosition, global);
    case OriginPositionTypes::Step: return PositionOf(StepPosition, global);
    case OriginPositionTypes::Base: return PositionOf(defender ? TowerPosition : StepPosition, global);
    case OriginPositionTypes::ScoreReduce: return PositionOf(ScoreReducePosition, global);
    case OriginPositionTypes::EnergyBall:
      return PositionOf(defender ? DefenderEnergyBallPosition : MyEnergyBallPosition, global);
    case OriginPositionTypes::Skill1:
    case OriginPositionTypes::Skill2:
    case OriginPositionTypes::Skill3:
      return GetSkillIndicatorPosition(side, t - static_cast<std::int32_t>(OriginPositionTypes::Skill1), global);
    case OriginPositionTypes::SkillFocus:
      return PositionOf(defender ? DefenderSkillCastPosition : MySkillCastPosition, global);
    default: break;
  }
  // The buff origins are tested as a range instead of as twelve cases. Buff1 gives index 0 and
  // Buff12 gives 11, so these enumerators must stay in an unbroken row.
  if (t >= static_cast<std::int32_t>(OriginPositionTypes::Buff1) &&
      t <= static_cast<std::int32_t>(OriginPositionTypes::Buff12))
    return GetBuffPosition(side, t - static_cast<std::int32_t>(OriginPositionTypes::Buff1), global);
  return PositionOf(Stick, global);
}

Vector3 BoardComponent::GetSkillIndicatorPosition(PlayerSides side, std::int32_t index, bool global) const {
  const auto& anchors = side == PlayerSides::MySide ? MySkillPositions : DefenderSkillPositions;
  // The number of anchors comes from the scene, so the index is checked against the list and not
  // against a constant. With two anchors, index 2 falls back to the stick instead of reading past
  // the end.
  if (index < 0 || index >= static_cast<std::int32_t>(anchors.size())) return PositionOf(Stick, global);
  return PositionOf(anchors[static_cast<std::size_t>(index)], global);
}

Vector3 BoardComponent::GetBuffPosition(PlayerSides side, std::int32_t index, bool global) const {
  // The row knows its places in world space, so a local result is converted into the board's
  // space. When there is no row, or it has no position for this index, the effect starts at the
  // side's base instead: the step counter or the tower.
  auto view = (side == PlayerSides::MySide ? MyBuffList : DefenderBuffList).lock();
  if (view)
    if (auto world = view->GetBuffGlobalPosition(index))
      return global ? *world : GetTransform().InverseTransformPoint(*world);
  return PositionOf(side == PlayerSides::MySide ? StepPosition : TowerPosition, global);
}

Vector3 BoardComponent::GetPiecePositionCenter(std::int32_t u, std::int32_t v, bool global) const {
  // Half a cell up, not down: the flights and hints are placed from this
  // point, and replays and recorded scenes match it.
  Vector3 p = boardMain_->HasLayers() ? boardMain_->LayerUp().GetPiecePosition(u, v) : Vector3{};
  // With a cell of 1 by 1 whose layer position is (2, 5), the result is (2.5, 5.5) before the
  // change to world space. Before the layers exist, the half cell is added to the board's own
  // origin, so callers that need a real cell must test HasLayers first.
  p.x += CellWidth / 2;
  p.y += CellHeight / 2;
  return global ? GetTransform().TransformPoint(p) : p;
}

Vector3 BoardComponent::GetPiecePosition(std::int32_t u, std::int32_t v, bool global) const {
  // The layer's plain position of the cell, without the half cell that GetPiecePositionCenter
  // adds. Both read the upper layer, so they share its depth.
  const Vector3 p = boardMain_->HasLayers() ? boardMain_->LayerUp().GetPiecePosition(u, v) : Vector3{};
  return global ? GetTransform().TransformPoint(p) : p;
}

std::shared_ptr<DudodPiece> BoardComponent::CreatePiece() {
  SceneObject* pieceTemplate = EffectTypes.PieceObjectType.Get();
  // The tile view binds its piece itself; other views are taken as the
  // template's IPieceView component.
  if (pieceTemplate && pieceTemplate->GetComponent<PieceComponent>())
    return PieceComponent::CreatePiece(*pieceTemplate, PieceSpace.Get());
  // The clone is searched for a component that implements IPieceView. The shared pointer shares
  // the component's ownership but points at the interface, so the piece and the engine agree on
  // its lifetime. If no such component is found, the clone is destroyed again, or it would stay in
  // the scene with no piece to remove it.
  SceneObject* clone = GetWorld().Instantiate(pieceTemplate);
  if (!clone) return nullptr;
  for (auto* c : clone->GetComponents<Engine::Component>())
    if (auto* view = dynamic_cast<IPieceView*>(c))
      return std::make_shared<DudodPiece>(std::shared_ptr<IPieceView>(c->shared_from_this(), view));
  GetWorld().Destroy(clone);
  return nullptr;
}

void BoardComponent::CreateReduceHpPop(std::int32_t u, std::int32_t v, std::int32_t value) {
  // The number is placed in world coordinates, because the pop space can be an object elsewhere in
  // the scene. Without a pop space it hangs under the board itself.
  SceneObject* space = PopScoreSpace.Get() ? PopScoreSpace.Get() : &Self();
  CreateReducePop(ReduceHpPopScoreType.Get(), space, GetPiecePositionCenter(u, v, true), value);
}

void BoardComponent::CreateReduceHpPop(Vector3 worldPosition, std::int32_t value) {
  SceneObject* space = PopScoreSpace.Get() ? PopScoreSpace.Get() : &Self();
  CreateReducePop(ReduceHpPopScoreType.Get(), space, worldPosition, value);
}

void BoardComponent::SetPiecePosition(DudodPiece& piece, Vector3 position, bool global) {
  if (!piece.PieceView || !piece.PieceView->IsAlive()) return;
  // The parent is set before the position. A local position is read relative to the current
  // parent, so the other order would place the piece in the space of its old one.
  piece.PieceView->SetParent(&Self());
  if (global) piece.PieceView->SetWorldPosition(position);
  else piece.PieceView->SetLocalPosition(position);
}

// --- stick prompts and touch marks -------------------------------------------------------

void BoardComponent::CheckShowStickHint(bool calc) {
  // Exactly one state is shown, tested by priority: no stick, game decided, stick full, pieces of
  // this step that do not match, and last the ordinary food and touch hints. Each earlier case
  // returns, so a later prompt cannot appear on top of it.
  auto stick = StickMain();
  auto indicator = Indicator.lock();
  if (!stick || !stick->HasStick()) {
    if (indicator) indicator->HideStickIndicators();
    return;
  }
  // A decided game has no move to make: the clear bonus's pops fill and
  // empty the stick, and a prompt to pop or end a move would stand through
  // them and under the result's window.
  if (boardMain_->GameResult() != GameResults::None) {
    if (indicator) indicator->HideStickIndicators();
    if (StickHints) StickHints->Clear();
    return;
  }
  if (stick->IsFull()) {
    // The prompt is shown without a match, and its text only if the player may end the step; when
    // FinishStepDisabled is set, the text would offer something the board refuses.
    if (indicator) indicator->ShowStickFull(false, !boardMain_->Config.FinishStepDisabled);
    return;
  }
  // A full stick's prompt left from when the stick was full goes first.
  if (indicator && indicator->FullIndicatorShown()) indicator->HideStickIndicators();
  // Pieces were put on the stick in this step but make no match, so the helpful move is to end the
  // step. For example, two different foods picked up now give a step count of 2 and no match, and
  // the click-to-move-down prompt appears instead of hints.
  if (stick->PieceCountStep() > 0 && !stick->Match(false)) {
    ShowClickToMoveDown();
    return;
  }
  if (StickHints) {
    if (boardMain_->GameResult() != GameResults::None) {
      StickHints->Clear();
    } else if (calc) {
      StickHints->CalculateFood(true);
      StickHints->CalculateTouch(0);
    }
  }
  // The food indicator is only ever hidden here. Showing it is the work of the hint collection,
  // which calls back through ShowStickHintIndicator on its host.
  const bool noFood = !StickHints || StickHints->FoodHints.empty();
  if ((!boardMain_->AutoStickEnabled() || noFood) && indicator) indicator->HideStickHintIndicators();
  if (!StickHints || StickHints->TouchHints.empty()) ClearStickTouchAiming();
  else ShowStickTouchAiming();
}

void BoardComponent::CheckShowTouchHint(bool calc) {
  const auto& setup = GamePlays::Setup();
  // Marks are shown when the setup allows touch, a hint collection exists and it holds at least
  // one touch hint. In any other case the old marks are removed. With calc false the stored hints
  // are used, which is how ClearSkillAiming brings back marks that aiming had covered.
  if (setup && setup->StickTouch() && StickHints) {
    if (calc) StickHints->CalculateTouch(0);
    if (!StickHints->TouchHints.empty()) {
      ShowStickTouchAiming();
      return;
    }
  }
  ClearStickTouchAiming();
}

void BoardComponent::ShowClickToMoveDown() {
  // The test sits here so that both callers, the stick's own view call and CheckShowStickHint,
  // respect the setting.
  if (boardMain_->Config.FinishStepDisabled) return;
  if (auto indicator = Indicator.lock()) indicator->ShowClickToMoveDown();
}

void BoardComponent::ShowStickSiblingPopEffect(std::int32_t u, std::int32_t v) {
  SceneObject* effect = StickSiblingEffect.Get();
  auto* flash = effect ? effect->GetComponent<StickSiblingPopEffect>() : nullptr;
  if (!flash || !boardMain_->HasLayers()) return;
  const Vector3 p = boardMain_->LayerMain().GetPiecePosition(u, v);
  // One effect object is moved and reused, so a new flash replaces one still running. A layer
  // position of (3, 4, -3) becomes (3.5, 3.5, -13): half a unit right and down to the middle of
  // the tile, and 10 nearer to the camera so that it is drawn above the pieces.
  effect->GetTransform().SetLocalPosition({p.x + 0.5f, p.y - 0.5f, p.z - 10});
  flash->SiblingPopEffect();
}

void BoardComponent::ShowStickTouchAiming() {
  const auto& setup = GamePlays::Setup();
  auto stick = StickMain();
  // Called from several places, so the conditions are all tested again here; a missing or decided
  // game, a full stick or absent hints end with the marks cleared.
  if (boardMain_->GameResult() != GameResults::None || !setup || !setup->StickTouch() || (stick && stick->IsFull()) ||
      !StickHints) {
    ClearStickTouchAiming();
    return;
  }
  if (boardMain_->Config.StickTouchDisabled) {
    ClearStickTouchAiming();
  } else {
    // Copied: a hint walk must not see the list change under it.
    const std::vector<StickTouchHint> hints = StickHints->TouchHints;
    for (const auto& hint : hints) ShowStickTouchAiming(hint.Position.x, hint.Position.y, PieceOffsetX, PieceOffsetY);
  }
  const auto& hints = StickHints->TouchHints;
  // The second pass removes marks whose cell is no longer hinted. With marks on cells A and B and
  // new hints for B and C, the first pass restarts B and creates C, and this one removes A. If
  // touch is disabled the list is already empty and the loop does nothing.
  auto hinted = [&hints](Int2 cell) {
    return std::any_of(hints.begin(), hints.end(), [cell](const StickTouchHint& h) { return h.Position == cell; });
  };
  for (auto it = stickTouchAimings_.begin(); it != stickTouchAimings_.end();) {
    if (hinted(it->first)) {
      ++it;
      continue;
    }
    RemoveMark(it->second.Get());
    it = stickTouchAimings_.erase(it);
  }
}

void BoardComponent::ShowStickTouchAiming(std::int32_t u, std::int32_t v, float offsetX, float offsetY) {
  if (!boardMain_->HasLayers()) return;
  const Int2 cell{u, v};
  auto found = std::find_if(stickTouchAimings_.begin(), stickTouchAimings_.end(),
                            [cell](const auto& e) { return e.first == cell; });
  SceneObject* mark = found != stickTouchAimings_.end() ? found->second.Get() : nullptr;
  // A dead handle is dropped from the list before a new mark is made, so that a cell never has two
  // entries. Lookups take the first match and would keep finding the dead one.
  if (found != stickTouchAimings_.end() && !mark) stickTouchAimings_.erase(found);  // destroyed from outside
  if (!mark) {
    mark = NewMark(EffectTypes.StickTouchEffectType, 2);
    if (!mark) return;
    mark->SetParent(&Self(), true);
    Vector3 p = boardMain_->LayerMain().GetPiecePosition(u, v);
    mark->GetTransform().SetLocalPosition({p.x + offsetX, p.y + offsetY, p.z});
    stickTouchAimings_.emplace_back(cell, mark->GetRef());
  }
  Engine::TweenManager& tweens = GetWorld().Tweens();
  // A mark that already exists still runs its endless pulse. The tweens are stopped and the colour
  // and scale reset, or the old pulse would fight with the new appearance.
  tweens.Kill(mark);
  Engine::SpriteRenderer* renderer = RendererOf(ImageOf(mark));
  if (renderer) {
    tweens.Kill(renderer);
    renderer->SetColor(Engine::Color::White());
  }
  mark->GetTransform().SetLocalScale({0, 0, 0});
  // The mark may be destroyed before the opening tween completes, so the callback holds handles
  // and looks both objects up again. The timing is 0.3 seconds of waiting and 0.2 of growing to
  // full size; from 0.5 seconds on, the mark swings between scale 1 and 1.5 and between full and
  // half opacity, 0.4 seconds each way.
  Engine::Ref<SceneObject> markRef = mark->GetRef();
  Engine::Ref<Engine::SpriteRenderer> rendererRef =
      renderer ? renderer->GetRefAs<Engine::SpriteRenderer>() : Engine::Ref<Engine::SpriteRenderer>();
  Engine::Tweens::Scale(mark->GetTransform(), 1.0f, 0.2f)
      ->SetDelay(0.3f)
      .SetEase(Engine::Ease::Linear)
      .OnComplete([markRef, rendererRef] {
        SceneObject* m = markRef.Get();
        if (!m) return;
        Engine::Tweens::Scale(m->GetTransform(), 1.5f, 0.4f)
            ->SetEase(Engine::Ease::OutQuad)
            .SetLoops(-1, Engine::LoopType::Yoyo);
        if (auto* r = rendererRef.Get())
          Engine::Tweens::ColorTo(*r, {1, 1, 1, 0.5f}, 0.4f)
              ->SetEase(Engine::Ease::OutQuad)
              .SetLoops(-1, Engine::LoopType::Yoyo);
      });
}

void BoardComponent::ClearStickTouchAiming() {
  if (stickTouchAimings_.empty()) return;
  for (auto& [cell, ref] : stickTouchAimings_) RemoveMark(ref.Get());
  stickTouchAimings_.clear();
}

// --- skill aiming ----------------------------------------------------------------------

SceneObject* BoardComponent::NewMark(const Engine::Ref<SceneObject>& type, std::int32_t sortingOrder) {
  // The copy is switched on explicitly, since a template is commonly kept inactive in the scene.
  // All its sprite renderers get the same sorting order, so the mark keeps together in front of or
  // behind other sprites. The caller must place the mark and store it for later removal.
  SceneObject* mark = GetWorld().Instantiate(type.Get());
  if (!mark) return nullptr;
  mark->SetActive(true);
  std::vector<Engine::SpriteRenderer*> renderers;
  mark->GetComponentsInChildren<Engine::SpriteRenderer>(renderers, true);
  for (auto* r : renderers) r->SortingOrder = sortingOrder;
  return mark;
}

void BoardComponent::RemoveMark(SceneObject* mark) {
  if (!mark) return;
  // The endless tweens are stopped before the object is destroyed, so none of them goes on running
  // for a target that no longer exists. Null is accepted, as the lists can hold handles to objects
  // already gone.
  StopImageTweens(mark);
  mark->GetWorld().Tweens().Kill(mark);
  mark->GetWorld().Destroy(mark);
}

void BoardComponent::ShowSkillAiming(std::int32_t u, std::int32_t v, bool highLightMyArea) {
  if (boardMain_->GameResult() != GameResults::None) {
    ClearSkillAiming();
    return;
  }
  // Touch marks and skill marks would cover the same cells, so the touch marks go first.
  // ClearSkillAiming restores them when the aiming ends.
  ClearStickTouchAiming();
  ShowSkillAiming(u, v, NewMark(EffectTypes.SkillAimEffectType, 2), highLightMyArea, PieceOffsetX, PieceOffsetY);
}

void BoardComponent::ShowSkillAiming(std::int32_t u, std::int32_t v, SceneObject* effect, bool highLightMyArea,
                                     float offsetX, float offsetY) {
  // This overload takes over the effect it is given. On each refusal it destroys the effect,
  // because the caller has already created it and keeps no handle; otherwise the effect goes into
  // skillAimings_ and is removed by ClearSkillAiming.
  if (boardMain_->GameResult() != GameResults::None) {
    ClearSkillAiming();
    if (effect) GetWorld().Destroy(effect);
    return;
  }
  if (!effect) return;
  if (!boardMain_->HasLayers()) {
    GetWorld().Destroy(effect);
    return;
  }
  effect->SetParent(&Self(), true);
  const Vector3 p = boardMain_->LayerMain().GetPiecePosition(u, v);
  effect->GetTransform().SetLocalPosition({p.x + offsetX, p.y + offsetY, p.z});
  skillAimings_.push_back(effect->GetRef());
  // The flag is what HideUnaimedFoodsAndObstacles reads later, so the aims of a skill must be
  // shown before the rest of the board is dimmed.
  if (DudodPiece* piece = boardMain_->LayerMain().GetPiece(u, v)) piece->IsSkillAimed = true;
  if (SceneObject* image = ImageOf(effect)) {
    // The pulse is relative to the template's own image size: an image scaled 0.8 swings between
    // 0.8 and 1.2. Only the inner image is scaled, which leaves the mark's own scale and position
    // untouched.
    const Vector3 s = image->GetTransform().LocalScale();
    Engine::Tweens::Scale(image->GetTransform(), Vector3{s.x * 1.5f, s.y * 1.5f, s.z}, 0.4f)
        ->SetEase(Engine::Ease::OutQuad)
        .SetLoops(-1, Engine::LoopType::Yoyo);
    if (auto* r = RendererOf(image))
      Engine::Tweens::ColorTo(*r, {1, 1, 1, 0.5f}, 0.4f)
          ->SetEase(Engine::Ease::OutQuad)
          .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  if (highLightMyArea) SetMyBorderFlashing(true);
}

// The dish and piece shapes are drawn by the effect templates of the
// effects' part of the view; until a shape template is given the plain mark
// stands for them, at the same place.
void BoardComponent::ShowSkillAiming(std::int32_t u, std::int32_t v, Infos::DishTypes, bool highLightMyArea,
                                     float offsetX, float offsetY) {
  if (boardMain_->GameResult() != GameResults::None) {
    ClearSkillAiming();
    return;
  }
  ClearStickTouchAiming();
  ShowSkillAiming(u, v, NewMark(EffectTypes.SkillAimEffectType, 2), highLightMyArea, offsetX, offsetY);
}

void BoardComponent::ShowSkillAiming(std::int32_t u, std::int32_t v, std::string_view, std::int32_t sortingOrder,
                                     bool highLightMyArea, float offsetX, float offsetY) {
  if (boardMain_->GameResult() != GameResults::None) {
    ClearSkillAiming();
    return;
  }
  ClearStickTouchAiming();
  // The shape name is not used, but the caller's sorting order is, which is what sets this
  // overload apart from the one for dishes.
  ShowSkillAiming(u, v, NewMark(EffectTypes.SkillAimEffectType, sortingOrder), highLightMyArea, offsetX, offsetY);
}

template <class F>
void BoardComponent::ForEachDimmable(F&& action) {
  if (!boardMain_->HasLayers()) return;
  const BoardLayer& main = boardMain_->LayerMain();
  // Visits the main layer only, column by column. Empty cells and pieces that are not dimmable are
  // passed over, so the action always receives a real piece.
  for (std::int32_t u = 0; u < main.SizeU(); ++u)
    for (std::int32_t v = 0; v < main.SizeV(); ++v)
      if (DudodPiece* p = main.GetPiece(u, v); p && IsDimmable(*p)) action(*p);
}

void BoardComponent::ClearSkillAiming() {
  for (auto& ref : skillAimings_) RemoveMark(ref.Get());
  skillAimings_.clear();
  // An aimed piece was never dimmed, so it needs just its flag reset. The others may stand at
  // opacity 0.4 and are set back to 1.
  ForEachDimmable([](DudodPiece& p) {
    if (p.IsSkillAimed) p.IsSkillAimed = false;
    else if (IPieceView* view = p.View()) view->SetImageOpacity(1);
  });
  SetMyBorderFlashing(false);
  SetTargetHighLightFlashing(false);
  ClearTargetHighLight();
  // Comes last, when the skill marks are gone, and brings back the touch marks that
  // ShowSkillAiming removed. A caller that wants an empty board must clear the touch marks after
  // this method, as ClearForReset does.
  CheckShowTouchHint(false);
}

void BoardComponent::HideUnaimedFoodsAndObstacles() {
  ForEachDimmable([](DudodPiece& p) {
    // Aimed pieces keep full opacity and stand out against the rest at 0.4. ClearSkillAiming
    // undoes the dimming.
    if (p.IsSkillAimed) return;
    if (IPieceView* view = p.View()) view->SetImageOpacity(0.4f);
  });
}

// The stick view's part; the board view has no stick steps of its own.
std::int32_t BoardComponent::UndoStickActions() { return 0; }
bool BoardComponent::UnsafeMatchPop() { return false; }

// --- the attack-area border and target highlights ------------------------------------------

void BoardComponent::UpdateMyBorder() {
  // The border is rebuilt from nothing on each call, so cells that have left the attack area lose
  // their segments. If the layers or the configuration are missing, the old border is still
  // removed and no new one is drawn.
  ClearMyBorderDisplay();
  if (!boardMain_->HasLayers()) return;
  auto config = Infos::GameConfigInfo::Default();
  if (!config) return;
  const BoardLayer& area = boardMain_->LayerArea();
  for (const BorderInfo& segment : area.FindBorders(config->AttackAreaPiece)) {
    SceneObject* border = GetWorld().Instantiate(EffectTypes.PieceBorderType.Get());
    if (!border) return;
    SceneObject* image = border->Find("image");
    if (!image) {
      // A template without its image draws no border at all.
      GetWorld().Tweens().Kill(border);
      if (auto* r = FirstRenderer(border)) GetWorld().Tweens().Kill(r);
      GetWorld().Destroy(border);
      return;
    }
    border->SetActive(true);
    border->SetParent(BorderSpace.Get(), true);
    myBorders_.push_back(border->GetRef());
    // Set after the parent, because the position is local to BorderSpace. The area layer gives
    // both the segments and their positions, so the border lines up with the cells it was found
    // from.
    border->GetTransform().SetLocalPosition(area.GetPiecePosition(segment.U, segment.V));
    // The template's image is taken as the upper edge, so a segment facing up needs no turn. The
    // angle is added to the image's own rotation: an image resting at 10 degrees ends at 190 for
    // Dir_Down and at 100 for Dir_Left.
    float turn = 0;
    switch (segment.Direction) {
      case Infos::DirectionType::Dir_Down: turn = 180; break;
      case Infos::DirectionType::Dir_Left: turn = 90; break;
      case Infos::DirectionType::Dir_Right: turn = -90; break;
      default: break;
    }
    image->GetTransform().SetLocalRotation(image->GetTransform().LocalRotation() + turn);
  }
}

void BoardComponent::ClearMyBorderDisplay() {
  for (auto& ref : myBorders_) {
    SceneObject* border = ref.Get();
    if (!border) continue;
    // A flashing border has an endless fade on its renderer, which is stopped before the object
    // goes. Segments already destroyed with their parent are skipped.
    if (auto* r = FirstRenderer(border)) border->GetWorld().Tweens().Kill(r);
    border->GetWorld().Destroy(border);
  }
  myBorders_.clear();
}

void BoardComponent::SetMyBorderFlashing(bool flashing) { SetFlashing(myBorders_, flashing); }

void BoardComponent::ShowTargetHighLight(TargetFindModes mode, TargetShowModes showMode, bool flashing) {
  // Clearing comes before the test of showMode, so a call with TargetShowModes::None works as a
  // plain removal of the highlights.
  ClearTargetHighLight();
  if (showMode == TargetShowModes::None || !boardMain_->HasLayers()) return;
  const BoardLayer& main = boardMain_->LayerMain();
  // Rows outermost, unlike the layers' own column walks.
  for (std::int32_t v = 0; v < main.SizeV(); ++v)
    for (std::int32_t u = 0; u < main.SizeU(); ++u) {
      // A cell must first be a target under the given mode. With InOrBesideMyArea it must also lie
      // in or next to the attack area, so targets the player cannot reach at present are left
      // unmarked.
      if (!boardMain_->GetIsTargetAdvanced(u, v, mode)) continue;
      if (showMode == TargetShowModes::InOrBesideMyArea && !main.GetIsInOrBesideAttackArea(u, v)) continue;
      SceneObject* mark = GetWorld().Instantiate(EffectTypes.TargetHighLightType.Get());
      if (!mark) return;
      mark->SetActive(true);
      targetHighLights_.push_back(mark->GetRef());
      mark->SetParent(&Self(), true);
      mark->GetTransform().SetLocalPosition(boardMain_->LayerArea().GetPiecePosition(u, v));
    }
  // The blinking starts after the last mark is made, so that all marks fade in the same rhythm.
  if (flashing) SetTargetHighLightFlashing(true);
}

void BoardComponent::ClearTargetHighLight() {
  for (auto& ref : targetHighLights_)
    if (SceneObject* o = ref.Get()) o->GetWorld().Destroy(o);
  targetHighLights_.clear();
}

void BoardComponent::SetTargetHighLightFlashing(bool flashing) { SetFlashing(targetHighLights_, flashing); }

// Before the layers exist there are no cells to mark: the marks, borders
// and positions above answer nothing rather than reach a missing layer.
void BoardComponent::ShowTargetHints(float delay) {
  // Without a goal there is nothing to call a target. Both the main and the lower layer are
  // searched, since a target can lie under another piece, and the type is tested together with the
  // piece's small form.
  if (!boardMain_->LevelGoal || !boardMain_->HasLayers()) return;
  for (BoardLayer* layer : {&boardMain_->LayerMain(), &boardMain_->LayerDown()})
    for (std::int32_t u = 0; u < layer->SizeU(); ++u)
      for (std::int32_t v = 0; v < layer->SizeV(); ++v)
        if (DudodPiece* p = layer->GetPiece(u, v))
          if (boardMain_->GetIsTargetPieceType(p->PrimaryTypeId(), p->IsSmall()))
            if (IPieceView* view = p->View()) view->ScaleUpDownEffect(1.5f, 0.15f, 2, delay);
}

// --- head-up display, scores and effects ---------------------------------------------------

void BoardComponent::HideMyBar() {
  if (SceneObject* bar = MyBar.Get()) bar->SetActive(false);
}

void BoardComponent::HideGoalBar() {
  if (SceneObject* bar = GoalBar.Get()) bar->SetActive(false);
}

void BoardComponent::ShowGoalBar() {
  SceneObject* bar = GoalBar.Get();
  if (!bar) return;
  // The bar is activated and shrunk to nothing in the same call, so it is not seen at full size
  // before it grows to scale 1 in half a second.
  bar->SetActive(true);
  bar->GetTransform().SetLocalScale({0, 0, 0});
  Engine::Tweens::Scale(bar->GetTransform(), 1.0f, 0.5f);
}

void BoardComponent::HideLevelGoal() {
  for (const auto* panel : {&LevelGoalPopPiece, &LevelGoalTower})
    if (auto p = panel->lock())
      if (SceneObject* o = p->PanelObject()) o->SetActive(false);
}

void BoardComponent::UpdateScore() {
  SceneObject* o = GoalBar.Get();
  auto* bar = o ? o->GetComponent<GoalProgressBar>() : nullptr;
  const auto& setup = GamePlays::Setup();
  // Needs the bar component and the setup, which supplies the score limits for one, two and three
  // stars. ComputeGoalBar works out the state from those and both sides' scores, and ApplyGoalBar
  // puts it on the widget.
  if (!bar || !setup) return;
  ApplyGoalBar(*bar, ComputeGoalBar(boardMain_->Score, boardMain_->ScoreFromDefender, setup->GetStarScore(1),
                                    setup->GetStarScore(2), setup->GetStarScore(3)));
}

namespace {
// Gives pops a parent in each scene: the scene's own pop space if it has one, otherwise the
// board's object.
SceneObject* PopSpaceOf(BoardComponent& view) {
  return view.PopScoreSpace.Get() ? view.PopScoreSpace.Get() : &view.GetSceneObject();
}
}  // namespace

void BoardComponent::CreatePopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  // The cell is turned into a world position first, so both overloads share one path and the
  // number does not depend on where the pop space stands.
  CreatePopScore(GetPiecePositionCenter(u, v, true), value);
}

void BoardComponent::CreatePopScore(Vector3 worldPosition, std::int32_t value) {
  CreatePopNumber(PopScoreType.Get(), PopSpaceOf(*this), worldPosition, value);
}

void BoardComponent::CreateAdditionalPopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  CreateAdditionalPopScore(GetPiecePositionCenter(u, v, true), value);
}

void BoardComponent::CreateAdditionalPopScore(Vector3 worldPosition, std::int32_t value) {
  CreatePopNumber(AdditionalPopScoreType.Get(), PopSpaceOf(*this), worldPosition, value);
}

void BoardComponent::CreateTargetPopScore(std::int32_t u, std::int32_t v, std::int32_t value) {
  CreateTargetPopScore(GetPiecePositionCenter(u, v, true), value);
}

void BoardComponent::CreateTargetPopScore(Vector3 worldPosition, std::int32_t value) {
  CreatePopNumber(TargetPopScoreType.Get(), PopSpaceOf(*this), worldPosition, value);
}

void BoardComponent::PopScoreAtOriginPosition(OriginPositionTypes type, PlayerSides side, std::int32_t value) {
  // Uses the template for additional scores, as a score from a skill, buff or tower belongs to no
  // cell. The origin is read in world coordinates because the pop is placed that way.
  CreateAdditionalPopScore(GetOriginPosition(type, side, true), value);
}

void BoardComponent::MakeBlastingBG(std::int32_t u, std::int32_t v, std::int32_t bgIndex, bool shake) {
  if (!boardMain_->HasLayers()) return;
  EffectTypeComponent* table = EffectTypeTableComponent();
  const BoardLayer& main = boardMain_->LayerMain();
  // The depth is taken from the lower layer and moved 1 towards the camera, so at a depth of -1
  // the flash is drawn at -2, in front of the lower pieces. Column and row come from the main
  // layer.
  const Vector3 at = Vector3{main.GetX(u), main.GetY(v), boardMain_->LayerDown().GetPieceZ(v) - 1} +
                     PieceComponent::ShapeOffset;
  std::weak_ptr<DudodBoard> board = boardMain_;
  // The Game:: prefix selects the free function, whose name the member hides in this scope. The
  // duration is passed as a function that holds the board weakly, so a flash that asks after the
  // board has gone gets 0 and ends.
  Game::MakeBlastingBG(GetWorld(), table ? table->BlastBGType.Get() : nullptr, &Self(), at, bgIndex, 0,
                       [board] {
                         auto b = board.lock();
                         return b ? b->GetBlastIndicateDuration() : 0.0f;
                       });
  if (!shake) return;
  for (BoardLayer* layer : {&boardMain_->LayerMain(), &boardMain_->LayerDown()})
    if (DudodPiece* p = layer->GetPiece(u, v); p && p->CanPop() && p->CanPopByBlast())
      if (PieceComponent* view = PieceComponent::Of(*p)) view->StartShakeEffect(0.05f, 5, 0.03f);
}

void BoardComponent::CreateCloseAreaIndicate(std::int32_t u, std::int32_t v, float delay,
                                             std::function<void(Int2)> action) {
  // The action and its cell are packed into one callable that can be handed either to the flash or
  // to the delayed call below. An empty action is accepted and does nothing.
  auto run = [action = std::move(action), u, v] {
    if (action) action(Int2{u, v});
  };
  EffectTypeComponent* table = EffectTypeTableComponent();
  SceneObject* made = nullptr;
  if (boardMain_->HasLayers() && table && table->BlastBGType.Get()) {
    const BoardLayer& main = boardMain_->LayerMain();
    const Vector3 at = Vector3{main.GetX(u), main.GetY(v), boardMain_->LayerDown().GetPieceZ(v) - 1} +
                       PieceComponent::ShapeOffset;
    std::weak_ptr<DudodBoard> board = boardMain_;
    made = Game::MakeBlastingBG(
        GetWorld(), table->BlastBGType.Get(), &Self(), at, 0, delay,
        [board] {
          auto b = board.lock();
          return b ? b->GetBlastIndicateDuration() : 0.0f;
        },
        run);
  }
  // The action is a game rule (the close-area score): where no flash can
  // be drawn it still runs when the flash would have appeared.
  if (!made) Engine::Tweens::DelayedCall(GetWorld(), delay + 0.2f, run);
}

namespace {
void CreateAreaEffect(BoardComponent& view, SceneObject* effectTemplate, std::int32_t u, std::int32_t v) {
  const std::shared_ptr<DudodBoard>& board = view.BoardMain();
  if (!effectTemplate || !board->HasLayers()) return;
  // The effect is placed in local coordinates under its space, so a separate EffectSpace must
  // share the board's origin for it to sit on the cell. The offset puts it in the middle of the
  // tile and 10 in front of the layer.
  SceneObject* space = view.EffectSpace.Get() ? view.EffectSpace.Get() : &view.GetSceneObject();
  SceneObject* effect = view.GetWorld().Instantiate(effectTemplate, space, true);
  if (!effect) return;
  effect->SetActive(true);
  const Vector3 p = board->LayerArea().GetPiecePosition(u, v);
  effect->GetTransform().SetLocalPosition({p.x + 0.5f, p.y - 0.5f, p.z - 10});
}
}  // namespace

void BoardComponent::CreateAttackAreaEffect(std::int32_t u, std::int32_t v) {
  EffectTypeComponent* table = EffectTypeTableComponent();
  // A missing table or an empty slot gives a null template, and CreateAreaEffect then draws
  // nothing. The area itself is changed by the board and does not depend on this effect.
  CreateAreaEffect(*this, table ? table->AttackAreaCreateEffectType.Get() : nullptr, u, v);
}

void BoardComponent::CreateDefendAreaEffect(std::int32_t u, std::int32_t v) {
  EffectTypeComponent* table = EffectTypeTableComponent();
  CreateAreaEffect(*this, table ? table->DefendAreaCreateEffectType.Get() : nullptr, u, v);
}

void BoardComponent::StartEffectActorUV(std::int32_t u, std::int32_t v, std::string_view name) {
  if (!boardMain_->HasLayers()) return;
  // The actor manager is reached through the effect board view and may be absent, in which case
  // the effect is skipped. Unlike the area effects, this one has the board itself as its parent,
  // so the local position matches the layer's coordinates directly.
  const std::shared_ptr<IEffectActorManager> actors = EffectBoardView().EffectActors();
  if (!actors) return;
  const Vector3 p = boardMain_->LayerMain().GetPiecePosition(u, v);
  actors->StartBatch(&Self(), name, {p.x + 0.5f, p.y - 0.5f, p.z - 10}, 1, false);
}

void BoardComponent::MakeHitEffectUV(std::int32_t u, std::int32_t v, std::int32_t amount) {
  // The amount selects which effect is played through the key it is turned into; it does not
  // change how many are started.
  StartEffectActorUV(u, v, EffectActorKeys::GetStickTouch(amount));
}

void BoardComponent::MakeDishPopEffectUV(std::int32_t u, std::int32_t v, std::int32_t amount) {
  StartEffectActorUV(u, v, DishPopEffectActor(amount));
}

// The combo of the present round decides the sound, so this must be called after the board has
// counted the new combo. The Game:: prefix reaches the free function behind the member of the same
// name.
void BoardComponent::PlaySound_Compo() { Game::PlaySound_Compo(boardMain_->StatsRound.Combo); }

}  // namespace Vavovi::Game
