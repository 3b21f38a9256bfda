#pragma once
// The battle history of the home page: Gui_Group_BattleStateBehavior lists
// the data cache's battle notifications (the newest on top) and
// Gui_Item_BattleBehavior shows one: the opponent, the result, the time
// since, the currency and rank changes, and four taps (the opponent's
// info, the notification's own replay, revenge, sharing in the guild).
//
// Names another player chose (the opponent's display name, and the result
// sentence made of it) are escaped before they reach a rich-text label.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/home_page_groups.h"
#include "framework/engine/rez_behaviour.h"
#include "model/battle/notify_records.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class IndexedImage;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

// The title a row shows for the opponent, escaped for rich text: the
// replay's attacker in the defend kinds, its defender in the attack kinds;
// a computer opponent (id 0) whose stored name is a number shows that
// NPC's name. Empty for the kind None.
std::string BattleRowOpponentTitle(const Vavovi::Model::BattleNotifyItem& d);
// The opponent's player id (0 for a computer or the kind None).
std::int64_t BattleRowOpponentId(const Vavovi::Model::BattleNotifyItem& d);

class Gui_Item_BattleBehavior final
    : public Engine::ComponentBase<Gui_Item_BattleBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::Model::BattleNotifyItem>> {
public:
  std::string_view TypeName() const override { return "Gui_Item_BattleBehavior"; }
  // A row is never the mapper's handler of notifications: the group hands
  // each row its own.
  Gui_Item_BattleBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_BattleBehavior(const Gui_Item_BattleBehavior&) = delete;

  Engine::Ref<Engine::Text> Title, Name, Time;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> Level, RankNum, TowerCount, RankIncrementNum,
      GoldIncrementNum, RingIncrementNum, DiamondIncrementNum;
  Engine::Ref<Engine::SceneObject> TowerIconGroup, GetRank, GoldIcon, RingIcon, DiamondIcon;
  Engine::Ref<Engine::Image> Hotpot;
  Engine::Ref<Vessa::Extensions::Tessel::IndexedImage> HotpotType, Star;
  Engine::Ref<Engine::Button> RevengeBtn, RevengeButton, CharacterInfoBtn, ReplayButton, ShareButton;

  // The record's position in the data cache's notification list.
  std::int32_t Index = 0;

  void OnCharacterInfoClick();
  void OnReplayClick();
  void OnShareClick();
  // The revenge, request by request: the protection question, a queued
  // step, the hotpot question, then the request.
  void HandleRevenge();
  void OnRevangeClick();
  void RevangeHandle();

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Item_BattleBehavior& o);

protected:
  void UpdateDisplayOnStart() override;
  void UpdateDisplay() override;

private:
  std::int64_t briefInfoId_ = 0;
  bool hasBriefInfo_ = false;
};

class Gui_Group_BattleStateBehavior final
    : public Engine::ComponentBase<Gui_Group_BattleStateBehavior, Vessa::Rez::ViewBehaviour>,
      public IBattleHistoryList {
public:
  std::string_view TypeName() const override { return "Gui_Group_BattleStateBehavior"; }
  Gui_Group_BattleStateBehavior() : ComponentBase(false) {}
  // It reads no scene key: a copy starts with none of the original's run-time state.
  Gui_Group_BattleStateBehavior(const Gui_Group_BattleStateBehavior& o) : ComponentBase(o) {}

  void PerformDisplay(const std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>>& items) override;
  int ItemCount() const override { return static_cast<int>(items_.size()); }
  float SpanHeight() const override { return height_; }
  Vessa::Rez::RezEventHandle<>& PageUpdated() override { return pageUpdated_; }

  // The rows, top first.
  const std::vector<Engine::Ref<Gui_Item_BattleBehavior>>& Items() const { return items_; }

protected:
  void UpdateDisplay() override;
  void OnUpdate() override;

private:
  std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>> list_;
  std::vector<Engine::Ref<Gui_Item_BattleBehavior>> items_;
  float height_ = 0;
  Vessa::Rez::RezEventHandle<> pageUpdated_;
};

// How many rows a list of `count` shows: MatchConfig's NotifyItemMax bounds
// it (no bound without a configuration).
int NotifyRowCount(std::size_t count);

// The resource module's producer of battle rows, from the row's view row;
// what it registers goes into keep. RegisterBattleRowRules hands it to the
// resource module once, and gives the mapping module its rule for the rows:
// many live at once, so none registers as a service.
void ProvideBattleRowProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);
void RegisterBattleRowRules();

}  // namespace VavoviScripts::GuiComponent
