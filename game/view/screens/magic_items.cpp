#include "game/view/screens/magic_items.h"

#include <exception>

#include "client/texts/text_helper.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "game/view/screens/battle_requests.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/shop_config.h"
#include "model/player/state_records.h"
#include "protocol/core/vavovi_client_global.h"

namespace Vavovi::Game {

bool MagicBaseComponent::ItemsEnabled = false;

void MagicBaseComponent::CanUseMagicItem(Model::MagicItemTypes type) {
  if (!ItemsEnabled) return;
  const auto& cache = VavoviClientGlobal::DataCache();
  const auto state = cache ? cache->GetMagicItemState(type) : nullptr;
  if (state && state->CardNum != 0) {
    OnUseMagicItem();
    return;
  }
  const auto shop = Model::ShopConfig::Default();
  const std::int32_t price = shop ? shop->ConvertDiamondFromMagicItem(type) : 1;
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Vessa::Format(Client::TextHelper::GetText("ClientText.AskDiamondUseMaigc"),
                              {Vessa::FormatArg(price < 1 ? 1 : price)});
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  vo->OnYes = ClientModel::ViewCallback([weak] {
    if (auto self = weak.lock()) self->RequestUseMagicItem(true);
  });
  vo->OnNo = ClientModel::ViewCallback([weak] {
    auto self = weak.lock();
    if (self && self->_onNoCallback) self->_onNoCallback();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void MagicBaseComponent::RequestUseMagicItem(bool consumeDiamond) {
  if (!ItemsEnabled) return;
  auto request = std::make_shared<Protocol::UseMagicItem>();
  request->MagicItemType = MagicType;
  request->ConsumeDiamond = consumeDiamond;
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  BattleRequests()
      .UseMagicItem(request)
      ->OnResult([weak](const std::shared_ptr<Protocol::UseMagicItemResult>& result) {
        auto self = weak.lock();
        if (self && result) self->OnRequestResult(*result);
      })
      .OnError([weak](const std::shared_ptr<Vessa::ErrorResult>& error) {
        if (auto self = weak.lock()) self->OnRequestError(error);
      });
}

ClearStickComponent::ClearStickComponent() {
  _onNoCallback = Vessa::Callback<void()>([] {});
}

void ClearStickComponent::GUI_UseMagic() {
  if (!ItemsEnabled) return;
  auto vo = std::make_shared<ClientModel::ClearStickVo>();
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  vo->OnYes = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<ClearStickComponent>(weak.lock())) self->ClearStickUse();
  });
  vo->OnNo = ClientModel::ViewCallback([] {});
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void ClearStickComponent::NoOpenShop() {
  auto vo = std::make_shared<ClientModel::OkDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.NoOpenShop");
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  vo->OnOk = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<ClearStickComponent>(weak.lock())) self->DonotUse();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

ClearCellComponent::ClearCellComponent() {
  // "No" reports an error without one, which the base ignores.
  _onNoCallback = Vessa::Callback<void()>([] {});
}

void ClearCellComponent::UseMagicItem(std::int32_t u, std::int32_t v) {
  _u = u;
  _v = v;
  CanUseMagicItem(MagicType);
}

AddStepComponent::AddStepComponent() {
  MagicType = Model::MagicItemTypes::AddStep;
  _onNoCallback = Vessa::Callback<void()>([] {});
}

void AddStepComponent::OnUseMagicItem() {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = Client::TextHelper::GetText("ClientText.MagicAddStep");
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  vo->OnYes = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<AddStepComponent>(weak.lock())) self->IsAddStep();
  });
  vo->OnNo = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<AddStepComponent>(weak.lock())) self->IsNotAddStep();
  });
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

PieceRandomComponent::PieceRandomComponent() {
  MagicType = Model::MagicItemTypes::AllPieceRandom;
  _onNoCallback = Vessa::Callback<void()>([] {});
}

void PieceRandomComponent::OnUseMagicItem() {
  auto vo = std::make_shared<ClientModel::YesNoDialogVo>();
  vo->Message = "ClientText.MagicAddStep";
  std::weak_ptr<MagicBaseComponent> weak = weak_from_this();
  vo->OnYes = ClientModel::ViewCallback([weak] {
    if (auto self = std::static_pointer_cast<PieceRandomComponent>(weak.lock())) self->PieceRandom();
  });
  vo->OnNo = ClientModel::ViewCallback([] {});
  Vessa::Rez::RezMapper::Global()->Handle(vo);
}

void GameMagicItem::MagicItemDisplay() {
  const auto& cache = VavoviClientGlobal::DataCache();
  std::shared_ptr<Model::MagicItemState> state;
  try {
    state = cache ? cache->GetMagicItemState(MagicType) : nullptr;
  } catch (const std::exception&) {
    // A failed lookup shows as an item without a state.
  }
  if (!state) {
    CardNumText.clear();
    return;
  }
  CardNum = state->CardNum;
  SkillNameText = Name;
  CardNumText = std::to_string(CardNum);
}

void GameMagicItemList::GameItemDisplay() {
  for (auto* b : {&ClearStick, &ClearOne, &AllPieceRandom, &AddStep, &ClearKind}) b->Item.MagicItemDisplay();
}

GameMagicItemList::Button* GameMagicItemList::GetMagicItem(Model::MagicItemTypes type) {
  switch (type) {
    case Model::MagicItemTypes::ClearStick: return &ClearStick;
    case Model::MagicItemTypes::ClearOne: return &ClearOne;
    case Model::MagicItemTypes::ClearKind: return &ClearKind;
    case Model::MagicItemTypes::AddStep: return &AddStep;
    case Model::MagicItemTypes::AllPieceRandom: return &AllPieceRandom;
    default: return nullptr;
  }
}

void GameMagicItemList::SetItemHighLight(Model::MagicItemTypes type, bool highLight) {
  if (auto* button = GetMagicItem(type)) MoveButton(*button, highLight ? 10.0f : -10.0f);
}

void GameMagicItemList::UseMagicItem(Model::MagicItemTypes type, std::int32_t, std::int32_t, bool anyWindowOpen) {
  if (anyWindowOpen) return;
  if (type != Model::MagicItemTypes::AllPieceRandom && type != Model::MagicItemTypes::AddStep &&
      type != Model::MagicItemTypes::ClearStick)
    return;
  auto* button = GetMagicItem(type);
  if (button && button->Component) button->Component->UseMagicItem();
}

}  // namespace Vavovi::Game
