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
#include <string>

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
  // The answers that take no item: declining, and the shop button that
  // leads nowhere in the battle.
  void DonotUse() {}
  void MoveTopShop() {}
  // The shop cannot open here: an OK dialog with the client text
  // "ClientText.NoOpenShop" says so, and its OK does nothing more.
  void NoOpenShop();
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

// The all-pieces-random item. Its own button does nothing; the item bar
// starts it. An owned item is confirmed with a question whose message is
// the add-step key itself, as the item has always shown it.
class PieceRandomComponent final : public MagicBaseComponent {
public:
  PieceRandomComponent();
  void GUI_UseMagic() override {}
  void OnUseMagicItem() override;
  void OnRequestResult(const Protocol::UseMagicItemResult&) override {}
  void PieceRandom() { RequestUseMagicItem(false); }
  void IsNotPieceRandom() {}
};

// What an item button shows: the item's name and the owned count.
struct GameMagicItem {
  Model::MagicItemTypes MagicType{};
  std::string Name;
  std::string CardNumText;
  std::string SkillNameText;
  std::int32_t CardNum = 0;
  // The count from the player's state; without a state the count text is
  // emptied and the rest kept.
  void MagicItemDisplay();
};

// The battle's item buttons, each with its display.
class GameMagicItemList {
public:
  virtual ~GameMagicItemList() = default;

  struct Button {
    std::shared_ptr<MagicBaseComponent> Component;
    GameMagicItem Item;
    float LocalY = 0;  // where the button stands; a highlight moves it
  };
  Button ClearStick, ClearOne, AllPieceRandom, AddStep, ClearKind;

  // Every display refreshed, in the bar's order.
  void GameItemDisplay();
  // The button of the type; null for a type without one.
  Button* GetMagicItem(Model::MagicItemTypes type);
  // Lifts the button by 10 (or lowers it), from where it stands now.
  void SetItemHighLight(Model::MagicItemTypes type, bool highLight);
  // Starts the item without a cell, for the items that need none, only
  // while no window is open.
  void UseMagicItem(Model::MagicItemTypes type, std::int32_t u, std::int32_t v, bool anyWindowOpen);

protected:
  // The scene moves the button by `dy` over 0.1 s (out-back).
  virtual void MoveButton(Button& button, float dy) { button.LocalY += dy; }
};

}  // namespace Vavovi::Game
