#pragma once
// The magic item bar of the battle screen and its buttons: a use is paid
// with an owned item card or, without one, with diamonds after the player
// agrees, and asks the game server to spend the item.
//
// Each button is a scene object with an engine button, a GameMagicItem (what
// it shows: the item's name and owned count) and one spending component; the
// bar (GameMagicItemList) names the five buttons and refreshes their counts
// whenever it is shown.
//
// Only the items whose effect the board carries out take a press: clearing
// the stick and adding steps (ItemsEnabled). Their button asks only while
// the board would take the item, and the effect follows the server's
// acceptance at the board's next rest, recorded like any other action. The
// items aimed at a cell and the shuffle have no effect on the board: their
// buttons are drawn off and never ask or send, so none charges the player
// for nothing. The counts shown follow the server's pushes.
//
// Lifetime: every dialog answer and request answer names its button by
// engine handle, so one that arrives after the button went reaches nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/callback.h"
#include "framework/types/error_result.h"
#include "model/core/card_records.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "protocol/messages/item_messages.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Text;
}  // namespace Engine

namespace Vavovi::Game {

class BoardComponent;
class DudodBoard;
class GameMagicItem;

void RegisterMagicItemComponents(Engine::ComponentRegistry& registry);

class MagicBaseComponent : public Vessa::Rez::RezBehaviour {
public:
  // Whether the button acts: only an item whose effect the board carries
  // out. Off, its button is drawn off and nothing asks or sends.
  virtual bool ItemsEnabled() const { return false; }
  // A use asked for, sent, or accepted and waiting for the board's rest.
  bool UseUnderWay() const { return inFlight_ || pending_; }

  // The item of the button: its GameMagicItem's type, or the kind's own
  // type while the object has none.
  Model::MagicItemTypes MagicType() const;
  // The GameMagicItem on the same scene object, looked up once and kept.
  GameMagicItem* MagicItem() const;
  Vessa::Callback<void()> _onNoCallback;

  virtual void GUI_UseMagic() {}
  virtual void UseMagicItem() { CanUseMagicItem(MagicType()); }
  virtual void UseMagicItem(std::int32_t, std::int32_t) {}
  virtual void OnUseMagicItem() { RequestUseMagicItem(false); }
  virtual void OnRequestResult(const Protocol::UseMagicItemResult&) {}
  virtual void OnRequestError(const std::shared_ptr<Vessa::ErrorResult>&) {}

  // An owned card pays at once; without one the diamond question is asked,
  // with the item's diamond price (at least 1).
  void CanUseMagicItem(Model::MagicItemTypes type);
  void RequestUseMagicItem(bool consumeDiamond);

protected:
  MagicBaseComponent() = default;
  MagicBaseComponent(const MagicBaseComponent& o);
  // The type a kind answers while its object has no GameMagicItem.
  void SetOwnType(Model::MagicItemTypes type) { ownType_ = type; }
  // Listens to the engine button on the same object: a press is the item
  // button's GUI_UseMagic.
  void OnStart() override;
  void OnDestroy() override;

  void OnUpdate() override;

  // A handle to this button, for answers that may come after it went.
  template <class T>
  Engine::Ref<T> Self() {
    return GetRefAs<T>();
  }

  // The board of the scene's board view; null without one.
  DudodBoard* Board();
  // Whether a press may start a use now: the item acts, no use is under
  // way and the board would take it.
  bool BoardTakesItem();
  // The server spent the item: the board carries it out at its next rest
  // (at once when it rests now). A game decided before then takes nothing.
  void ApplyOnBoard();

private:
  void TryApply();

  Model::MagicItemTypes ownType_{};
  Engine::Ref<BoardComponent> board_;
  bool inFlight_ = false;
  bool pending_ = false;
  // Found at first use, so a button made in code finds its display too.
  mutable Engine::Ref<GameMagicItem> magicItem_;
  mutable bool lookedUp_ = false;
  Engine::Ref<Engine::Button> button_;
  std::uint64_t click_ = 0;
};

// The stick item: confirmed first through the clear-stick dialog.
class ClearStickComponent final : public Engine::ComponentBase<ClearStickComponent, MagicBaseComponent> {
public:
  std::string_view TypeName() const override { return "ClearStickComponent"; }
  ClearStickComponent();
  bool ItemsEnabled() const override { return true; }
  // Asks only while the stick holds pieces the board may clear.
  void GUI_UseMagic() override;
  void UseMagicItem() override {
    if (BoardTakesItem()) CanUseMagicItem(MagicType());
  }
  // Accepted: the stick is cleared on the board.
  void OnRequestResult(const Protocol::UseMagicItemResult&) override { ApplyOnBoard(); }
  void ClearStickUse() { CanUseMagicItem(MagicType()); }
  // The answers that take no item: declining, and the shop button that
  // leads nowhere in the battle.
  void DonotUse() {}
  void MoveTopShop() {}
  // The shop cannot open here: an OK dialog with the client text
  // "ClientText.NoOpenShop" says so, and its OK does nothing more.
  void NoOpenShop();
};

// The items aimed at a board cell (clear one, clear a kind, clear a cross):
// one class, registered under the name of each kind the bar carries.
class ClearCellComponent final : public Engine::ComponentBase<ClearCellComponent, MagicBaseComponent> {
public:
  std::string_view TypeName() const override { return "ClearCellComponent"; }
  explicit ClearCellComponent(Model::MagicItemTypes type = Model::MagicItemTypes::ClearOne);
  void UseMagicItem(std::int32_t u, std::int32_t v) override;
  std::int32_t _u = 0;
  std::int32_t _v = 0;
};

// The add-step item: an owned item is confirmed with the add-step question
// first; declining either question does nothing.
class AddStepComponent final : public Engine::ComponentBase<AddStepComponent, MagicBaseComponent> {
public:
  std::string_view TypeName() const override { return "AddStepComponent"; }
  AddStepComponent();
  bool ItemsEnabled() const override { return true; }
  void GUI_UseMagic() override {
    if (BoardTakesItem()) CanUseMagicItem(MagicType());
  }
  void UseMagicItem() override { GUI_UseMagic(); }
  void OnUseMagicItem() override;
  // Accepted: the board gives the steps.
  void OnRequestResult(const Protocol::UseMagicItemResult&) override { ApplyOnBoard(); }
  void IsAddStep() { RequestUseMagicItem(false); }
  void IsNotAddStep() {}
};

// The all-pieces-random item. Its own button does nothing; the item bar
// starts it. An owned item is confirmed with a question whose message is
// the add-step key itself, as the item has always shown it.
class PieceRandomComponent final : public Engine::ComponentBase<PieceRandomComponent, MagicBaseComponent> {
public:
  std::string_view TypeName() const override { return "PieceRandomComponent"; }
  PieceRandomComponent();
  // The item starts from the bar only.
  void GUI_UseMagic() override {}
  void OnUseMagicItem() override;
  // The board has no shuffle of its own for it: the item stays off.
  void OnRequestResult(const Protocol::UseMagicItemResult&) override {}
  void PieceRandom() { RequestUseMagicItem(false); }
  void IsNotPieceRandom() {}
};

// What an item button shows: the item's name and the owned count.
class GameMagicItem final : public Engine::ComponentBase<GameMagicItem> {
public:
  std::string_view TypeName() const override { return "GameMagicItem"; }
  Model::MagicItemTypes MagicType{};
  Engine::Ref<Engine::Text> CardNumText;
  Engine::Ref<Engine::Text> SkillNameText;
  std::string Name;
  std::int32_t CardNum = 0;
  // The name in the player's language and the owned count from the
  // player's state; without a state the count is 0.
  void MagicItemDisplay();

  static const Engine::FieldTable& Fields();
};

// The battle's item bar: its five buttons, each with its display.
class GameMagicItemList final : public Engine::ComponentBase<GameMagicItemList, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "GameMagicItemList"; }

  Engine::Ref<ClearStickComponent> ClearStick;
  Engine::Ref<ClearCellComponent> ClearOne;
  Engine::Ref<PieceRandomComponent> AllPieceRandom;
  Engine::Ref<AddStepComponent> AddStep;
  Engine::Ref<ClearCellComponent> ClearKind;

  // Every display refreshed, in the bar's order.
  void GameItemDisplay();
  // The button of the type; null for a type without one.
  MagicBaseComponent* GetMagicItem(Model::MagicItemTypes type);
  // Lifts the button by 10 (or lowers it) over 0.1 s, from where it stands
  // now.
  void SetItemHighLight(Model::MagicItemTypes type, bool highLight);
  // Starts the item without a cell, for the items that need none, only
  // while no window is open.
  void UseMagicItem(Model::MagicItemTypes type, std::int32_t u, std::int32_t v, bool anyWindowOpen);

  static const Engine::FieldTable& Fields();

protected:
  // Shown again, the counts are the player's of now; while shown, each
  // push of an item's state shows its new count.
  void OnEnable() override;
  void OnStart() override;
};

}  // namespace Vavovi::Game
