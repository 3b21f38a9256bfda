/*
 * Runs a magic item from press to effect: ask the player, ask the server, then act on the board. A
 * press or a bar call reaches CanUseMagicItem, which picks between an owned card and a diamond
 * question; both ways end in RequestUseMagicItem. An accepted request goes to ApplyOnBoard in the
 * kinds that act, and the update loop repeats the attempt until the board takes it. Two flags,
 * inFlight_ while the server is asked and pending_ while the board is awaited, keep a button to
 * one use at a time. Counts on display come separately, from the cached player state.
 */
#include "game/view/screens/magic_items.h"

#include <exception>
#include <utility>

#include "client/texts/text_helper.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/dudod_board.h"
#include "game/view/board_view/board_component.h"
#include "game/view/screens/battle_requests.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/player/state_records.h"
#include "platform/engine/ease.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/tweens.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

using Model::MagicItemTypes;

void RegisterMagicItemComponents(Engine::ComponentRegistry& registry) {
  registry.Register<GameMagicItem>("GameMagicItem");
  registry.Register<GameMagicItemList>("GameMagicItemList");
  registry.Register<ClearStickComponent>("ClearStickComponent");
  // One class stands behind two names, so each name needs its own factory to pass the kind to the
  // constructor.
  registry.Register("ClearOneComponent", [] { return std::make_shared<ClearCellComponent>(MagicItemTypes::ClearOne); });
  registry.Register("ClearKindComponent",
                    [] { return std::make_shared<ClearCellComponent>(MagicItemTypes::ClearKind); });
  registry.Register<AddStepComponent>("AddStepComponent");
  registry.Register<PieceRandomComponent>("PieceRandomComponent");
}

// ---- the base of the buttons

// A copy looks up its own item and listens to its own button.
MagicBaseComponent::MagicBaseComponent(const MagicBaseComponent& o)
    : Vessa::Rez::RezBehaviour(o), _onNoCallback(o._onNoCallback), ownType_(o.ownType_) {}

// The flag is set before the search, so a miss is remembered too: a GameMagicItem must be on the
// object before the first call. Without an owner nothing is recorded, and a later call tries
// again.
GameMagicItem* MagicBaseComponent::MagicItem() const {
  if (!lookedUp_ && HasOwner()) {
    lookedUp_ = true;
    if (auto* item = GetSceneObject().GetComponent<GameMagicItem>()) magicItem_ = item->GetRefAs<GameMagicItem>();
  }
  return magicItem_.Get();
}

// The display's type wins over the kind's own: a ClearCellComponent built as ClearOne beside a
// GameMagicItem set to ClearKind answers ClearKind.
Model::MagicItemTypes MagicBaseComponent::MagicType() const {
  if (const GameMagicItem* item = MagicItem()) return item->MagicType;
  return ownType_;
}

void MagicBaseComponent::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  auto* button = GetSceneObject().GetComponent<Engine::Button>();
  if (!button) return;
  // An item without an effect is drawn off, not as a live button.
  button->SetInteractable(ItemsEnabled());
  // The handle and the listener id are kept together because OnDestroy needs both to take the
  // listener off again.
  button_ = button->GetRefAs<Engine::Button>();
  const auto self = GetRefAs<MagicBaseComponent>();
  click_ = button->OnClick.Add([self] {
    if (auto* me = self.Get()) me->GUI_UseMagic();
  });
}

void MagicBaseComponent::OnDestroy() {
  // The engine button may have gone first; the handle is then empty and there is nothing to
  // remove.
  if (auto* b = button_.Get()) b->OnClick.Remove(click_);
  button_ = {};
  Vessa::Rez::RezBehaviour::OnDestroy();
}

void MagicBaseComponent::OnUpdate() {
  if (pending_) TryApply();
}

// Only the view is kept, and it is searched for again once its handle is empty. The board is read
// from the view on each call, so a replaced board is picked up; use the pointer at once and do not
// store it.
DudodBoard* MagicBaseComponent::Board() {
  if (!board_.Get())
    if (auto* view = GetWorld().FindFirstOfType<BoardComponent>(true)) board_ = view->GetRefAs<BoardComponent>();
  BoardComponent* view = board_.Get();
  return view ? view->BoardMain().get() : nullptr;
}

bool MagicBaseComponent::BoardTakesItem() {
  if (!ItemsEnabled() || UseUnderWay()) return false;
  DudodBoard* board = Board();
  return board && board->CanUseMagicItem(MagicType());
}

// pending_ is raised before the first try, so a board that refuses now leaves the use waiting for
// OnUpdate.
void MagicBaseComponent::ApplyOnBoard() {
  if (!ItemsEnabled()) return;
  pending_ = true;
  TryApply();
}

void MagicBaseComponent::TryApply() {
  DudodBoard* board = Board();
  // The result is checked before the board is asked, so a use waiting when the game ends is
  // dropped. Otherwise pending_ could stay set, with UseUnderWay() blocking the button and a new
  // try on each update.
  if (!board || board->GameResult() != GameResults::None) {
    pending_ = false;
    Engine::LogWarning("A spent magic item found no game going on: nothing done");
    return;
  }
  // A refusal keeps pending_ set and the next update tries again; clearing it on success stops the
  // effect from being applied twice.
  if (board->UseMagicItem(MagicType())) pending_ = false;
}

// The type given here decides the card and the price, but the request is sent with MagicType(), so
// callers pass the button's own type.
void MagicBaseComponent::CanUseMagicItem(Model::MagicItemTypes type) {
  if (!ItemsEnabled()) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto state = cache ? cache->GetMagicItemState(type) : nullptr;
  if (state && state->CardNum != 0) {
    // Virtual on purpose: the base sends the request straight away, while AddStepComponent puts
    // its own question in between.
    OnUseMagicItem();
    return;
  }
  const auto shop = Model::ShopConfig::Default();
  // Without a shop configuration the price shown is 1. A configured 0 is also shown as 1, and a
  // configured 5 stays 5.
  const std::int32_t price = shop ? shop->ConvertDiamondFromMagicItem(type) : 1;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Vessa::Format(Client::TextHelper::GetText("ClientText.AskDiamondUseMaigc"),
                              {Vessa::FormatArg(price < 1 ? 1 : price)});
  const auto self = Self<MagicBaseComponent>();
  vo->OnYes = ClientModel::ViewCallback([self] {
    // A yes skips OnUseMagicItem, so a player paying with diamonds does not get the kind's own
    // confirmation as a second question.
    if (auto* me = self.Get()) me->RequestUseMagicItem(true);
  });
  vo->OnNo = ClientModel::ViewCallback([self] {
    auto* me = self.Get();
    if (me && me->_onNoCallback) me->_onNoCallback();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void MagicBaseComponent::RequestUseMagicItem(bool consumeDiamond) {
  // Checked again here because a dialog can be answered long after it was opened, when another use
  // may already be running.
  if (!ItemsEnabled() || UseUnderWay()) return;
  auto request = std::make_shared<Protocol::UseMagicItem>();
  request->MagicItemType = MagicType();
  request->ConsumeDiamond = consumeDiamond;
  const auto self = Self<MagicBaseComponent>();
  // Set before the call, so an answer arriving during it would still find the flag to clear and
  // could not leave it stuck on.
  inFlight_ = true;
  BattleRequests()
      .UseMagicItem(request)
      ->OnResult([self](const std::shared_ptr<Protocol::UseMagicItemResult>& result) {
        auto* me = self.Get();
        if (!me) return;
        // Cleared before the handler runs, in which ApplyOnBoard may raise pending_ and so keep
        // the use under way. An empty result frees the button without calling the handler.
        me->inFlight_ = false;
        if (result) me->OnRequestResult(*result);
      })
      .OnError([self](const std::shared_ptr<Vessa::ErrorResult>& error) {
        auto* me = self.Get();
        if (!me) return;
        me->inFlight_ = false;
        me->OnRequestError(error);
      });
}

// ---- the kinds

ClearStickComponent::ClearStickComponent() {
  SetOwnType(MagicItemTypes::ClearStick);
  _onNoCallback = Vessa::Callback<void()>([] {});
}

// With a card, a yes here leads straight to the request. Without one, CanUseMagicItem adds the
// diamond question, so the player answers two dialogs. A start from the bar goes through
// UseMagicItem() and skips this first dialog.
void ClearStickComponent::GUI_UseMagic() {
  if (!BoardTakesItem()) return;
  auto vo = std::make_shared<ClientModel::ClearStickVo>();
  const auto self = Self<ClearStickComponent>();
  vo->OnYes = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->ClearStickUse();
  });
  vo->OnNo = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->DonotUse();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void ClearStickComponent::NoOpenShop() {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.NoOpenShop");
  const auto self = Self<ClearStickComponent>();
  vo->OnOk = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->DonotUse();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

ClearCellComponent::ClearCellComponent(Model::MagicItemTypes type) {
  SetOwnType(type);
  // "No" reports an error without one, which the base ignores.
  _onNoCallback = Vessa::Callback<void()>([] {});
}

// The cell is stored first because CanUseMagicItem takes only a type. This class keeps the base's
// ItemsEnabled(), which is false, so that call returns before any question or request.
void ClearCellComponent::UseMagicItem(std::int32_t u, std::int32_t v) {
  _u = u;
  _v = v;
  CanUseMagicItem(MagicType());
}

AddStepComponent::AddStepComponent() {
  SetOwnType(MagicItemTypes::AddStep);
  _onNoCallback = Vessa::Callback<void()>([] {});
}

// Reached from CanUseMagicItem only when a card is owned, which is why a yes sends the request
// with ConsumeDiamond false.
void AddStepComponent::OnUseMagicItem() {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.MagicAddStep");
  const auto self = Self<AddStepComponent>();
  vo->OnYes = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->IsAddStep();
  });
  vo->OnNo = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->IsNotAddStep();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

PieceRandomComponent::PieceRandomComponent() {
  SetOwnType(MagicItemTypes::AllPieceRandom);
  _onNoCallback = Vessa::Callback<void()>([] {});
}

// CanUseMagicItem does not get this far while ItemsEnabled() is false, and even a yes would end in
// RequestUseMagicItem, which makes the same check.
void PieceRandomComponent::OnUseMagicItem() {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = "ClientText.MagicAddStep";
  const auto self = Self<PieceRandomComponent>();
  vo->OnYes = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->PieceRandom();
  });
  vo->OnNo = ClientModel::ViewCallback([self] {
    if (auto* me = self.Get()) me->IsNotPieceRandom();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

// ---- what a button shows

const Engine::FieldTable& GameMagicItem::Fields() {
  using C = GameMagicItem;
  using Engine::Field;
  // CardNum has no entry: MagicItemDisplay works it out anew from the player's state each time.
  static const Engine::FieldTable table({
      Field("MagicType", &C::MagicType,
            {{"ClearStick", MagicItemTypes::ClearStick},
             {"ClearOne", MagicItemTypes::ClearOne},
             {"ClearKind", MagicItemTypes::ClearKind},
             {"AddStep", MagicItemTypes::AddStep},
             {"AllPieceRandom", MagicItemTypes::AllPieceRandom},
             {"ClearCross", MagicItemTypes::ClearCross}}),
      Field("CardNumText", &C::CardNumText),
      Field("SkillNameText", &C::SkillNameText),
      Field("Name", &C::Name),
  });
  return table;
}

void GameMagicItem::MagicItemDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  std::shared_ptr<Model::MagicItemState> state;
  try {
    state = cache ? cache->GetMagicItemState(MagicType) : nullptr;
  } catch (const std::exception&) {
    // A failed lookup shows as an item without a state.
  }
  // An item the player has never held has no state: none are owned, and
  // the button still says what it is, so a use (which then asks for
  // diamonds) is not a guess at a bare icon.
  CardNum = state ? state->CardNum : 0;
  // The name is a client text's key, so it reads in the player's language.
  if (auto* t = SkillNameText.Get()) t->SetText(Client::TextHelper::GetText(Name));
  // Either text may be unset and is then skipped; CardNum is updated all the same.
  if (auto* t = CardNumText.Get()) t->SetText(std::to_string(CardNum));
}

// ---- the bar

const Engine::FieldTable& GameMagicItemList::Fields() {
  using C = GameMagicItemList;
  using Engine::Field;
  static const Engine::FieldTable table({
      Field("ClearStick", &C::ClearStick),
      Field("ClearOne", &C::ClearOne),
      Field("AllPieceRandom", &C::AllPieceRandom),
      Field("AddStep", &C::AddStep),
      Field("ClearKind", &C::ClearKind),
  });
  return table;
}

void GameMagicItemList::OnStart() {
  Vessa::Rez::RezBehaviour::OnStart();
  const auto& cache = VavoviClientGlobal::DataCache();
  // Without a cache there is no push to listen to, and the bar refreshes only when it is enabled.
  if (!cache) return;
  const auto self = GetRefAs<GameMagicItemList>();
  Listeners += cache->MagicItemUpdated.AddListener([self](const auto&) {
    auto* me = self.Get();
    // A push that comes while the bar is hidden is skipped; OnEnable reads the current counts when
    // the bar is shown again.
    if (me && me->GetSceneObject().ActiveInHierarchy()) me->GameItemDisplay();
  });
}

void GameMagicItemList::OnEnable() {
  Vessa::Rez::RezBehaviour::OnEnable();
  GameItemDisplay();
}

void GameMagicItemList::GameItemDisplay() {
  // The casts give the list one element type. An unset button is null here and is passed over, as
  // is one without a GameMagicItem.
  for (MagicBaseComponent* b : {static_cast<MagicBaseComponent*>(ClearStick.Get()),
                                static_cast<MagicBaseComponent*>(ClearOne.Get()),
                                static_cast<MagicBaseComponent*>(AllPieceRandom.Get()),
                                static_cast<MagicBaseComponent*>(AddStep.Get()),
                                static_cast<MagicBaseComponent*>(ClearKind.Get())})
    if (GameMagicItem* item = b ? b->MagicItem() : nullptr) item->MagicItemDisplay();
}

MagicBaseComponent* GameMagicItemList::GetMagicItem(Model::MagicItemTypes type) {
  switch (type) {
    case MagicItemTypes::ClearStick: return ClearStick.Get();
    case MagicItemTypes::ClearOne: return ClearOne.Get();
    case MagicItemTypes::ClearKind: return ClearKind.Get();
    case MagicItemTypes::AddStep: return AddStep.Get();
    case MagicItemTypes::AllPieceRandom: return AllPieceRandom.Get();
    // ClearCross ends here. An unset handle above also gives null, so callers must check the
    // result in either case.
    default: return nullptr;
  }
}

void GameMagicItemList::SetItemHighLight(Model::MagicItemTypes type, bool highLight) {
  MagicBaseComponent* button = GetMagicItem(type);
  if (!button) return;
  Engine::Transform& t = button->GetTransform();
  Engine::Vector3 to = t.LocalPosition();
  // The step is relative, so finished moves add up: from 0, two lifts reach 20 and one lowering
  // returns to 10. Each lift needs its own lowering to bring the button back.
  to.y += highLight ? 10.0f : -10.0f;
  Engine::Tweens::MoveLocal(t, to, 0.1f)->SetEase(Engine::Ease::OutBack);
}

void GameMagicItemList::UseMagicItem(Model::MagicItemTypes type, std::int32_t, std::int32_t, bool anyWindowOpen) {
  if (anyWindowOpen) return;
  // Items aimed at a cell are turned away, since the two coordinates are not used here. The
  // shuffle passes this test but stops in CanUseMagicItem; the other two ask the board first in
  // their own UseMagicItem().
  if (type != MagicItemTypes::AllPieceRandom && type != MagicItemTypes::AddStep && type != MagicItemTypes::ClearStick)
    return;
  if (MagicBaseComponent* button = GetMagicItem(type)) button->UseMagicItem();
}

}  // namespace Vavovi::Game
