#pragma once
// The magic item buttons: a use is paid with an owned item card or, without
// one, with diamonds after the player agrees, and asks the game server to
// spend the item.
//
// The board takes no action for a spent item yet, so a use would charge the
// player for nothing: the buttons stay off (ItemsEnabled is false) and send
// nothing until the board acts on the answer.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>

#include "framework/foundation/callback.h"
#include "framework/types/error_result.h"
#include "model/core/card_records.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Game {

class MagicBaseComponent : public std::enable_shared_from_this<MagicBaseComponent> {
public:
  virtual ~MagicBaseComponent() = default;

  // Whether item buttons act at all.
  static bool ItemsEnabled;

  // The item of the button (its GameMagicItem's type).
  Model::MagicItemTypes MagicType{};
  Vessa::Callback<void()> _onNoCallback;

  virtual void GUI_UseMagic() {}
  virtual void UseMagicItem() { CanUseMagicItem(MagicType); }
  virtual void UseMagicItem(std::int32_t, std::int32_t) {}
  virtual void OnUseMagicItem() { RequestUseMagicItem(false); }
  virtual void OnRequestResult(const Protocol::UseMagicItemResult&) {}
  virtual void OnRequestError(const std::shared_ptr<Vessa::ErrorResult>&) {}

  // An owned card pays at once; without one the diamond question is asked,
  // with the item's diamond price (at least 1).
  void CanUseMagicItem(Model::MagicItemTypes type);
  void RequestUseMagicItem(bool consumeDiamond);
};

// The stick item: confirmed first through the clear-stick dialog.
class ClearStickComponent final : public MagicBaseComponent {
public:
  ClearStickComponent();
  void GUI_UseMagic() override;
  void ClearStickUse() { CanUseMagicItem(MagicType); }
  void DonotUse() {}
};

// The items aimed at a board cell (clear one, clear a kind, clear a cross).
class ClearCellComponent final : public MagicBaseComponent {
public:
  ClearCellComponent();
  void UseMagicItem(std::int32_t u, std::int32_t v) override;
  std::int32_t _u = 0;
  std::int32_t _v = 0;
};

// The add-step item: an owned item is confirmed with the add-step question
// first; declining either question does nothing.
class AddStepComponent final : public MagicBaseComponent {
public:
  AddStepComponent();
  void GUI_UseMagic() override { CanUseMagicItem(MagicType); }
  void OnUseMagicItem() override;
  void OnRequestResult(const Protocol::UseMagicItemResult&) override {}
  void IsAddStep() { RequestUseMagicItem(false); }
  void IsNotAddStep() {}
};

}  // namespace Vavovi::Game
