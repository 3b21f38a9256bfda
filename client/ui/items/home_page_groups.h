#pragma once
// What the home page reaches of the groups it hosts: the stoves, the hotpot
// slots and the four tab lists. The groups are items; the home page only
// knows them through these, and skips a group its scene does not hold.
#include <memory>
#include <optional>
#include <vector>

#include "framework/reactive/rez_event_handle.h"
#include "model/player/game_data.h"
#include "platform/engine/math.h"

namespace VavoviScripts::GuiComponent {

// One block of the home page's tab area.
class IHomePageList {
public:
  virtual ~IHomePageList() = default;
  // Rows shown.
  virtual int ItemCount() const = 0;
  // The height of the block as laid out.
  virtual float SpanHeight() const = 0;
  // Raised when the rows changed, for the page to move its scroll limit.
  virtual Vessa::Rez::RezEventHandle<>& PageUpdated() = 0;
};

// The battle history tab: the cache's battle notifications.
class IBattleHistoryList : public IHomePageList {
public:
  virtual void PerformDisplay(const std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>>& items) = 0;
};

// The recorded-battle tab: the cache's replays of other players' battles.
class ITVBattleList : public IHomePageList {
public:
  virtual void PerformDisplay(const std::vector<std::shared_ptr<Vavovi::Model::BattleNotifyItem>>& items) = 0;
  // Whether rows are shown already (an error keeps them).
  virtual bool IsFresh() const = 0;
};

// The mail tab: the player's mails.
class IMailList : public IHomePageList {
public:
  virtual void PerformDisplay(const std::shared_ptr<Vavovi::Model::GameData>& data) = 0;
};

// The season tab: its levels a page at a time.
class ISeasonGroup {
public:
  virtual ~ISeasonGroup() = default;
  virtual void UpdateDisplay() = 0;
  // Pages to the page holding that season level.
  virtual void GotoLevel(int level) = 0;
};

// A group that shows its part of the player's record: the stoves their
// cooking slots, the hotpot slots theirs, the cat slots the whole record.
// The record goes by value, as a view of the whole record takes it, so that
// such a view answers both with one function.
class IHomeDataGroup {
public:
  virtual ~IHomeDataGroup() = default;
  virtual void PerformDisplay(std::shared_ptr<Vavovi::Model::GameData> data) = 0;
};

// A stove or a hotpot slot a hotpot can fly into.
class IHotpotFlyTarget {
public:
  virtual ~IHotpotFlyTarget() = default;
  // Flies the slot's hotpot in from a world position after the delay.
  virtual void HotpotFadeIn(Engine::Vector3 globalPositionFrom, float delay) = 0;
};

// The stoves.
class IStoveSlots {
public:
  virtual ~IStoveSlots() = default;
  // The stove at that position, null outside the list.
  virtual IHotpotFlyTarget* GetSlotAt(int index) = 0;
};

// The hotpot slots.
class IHotpotSlots {
public:
  virtual ~IHotpotSlots() = default;
  // The slot at that position, null outside the list.
  virtual IHotpotFlyTarget* GetSlotAt(int index) = 0;
  // The world position of the hotpot tile the slot at that index holds;
  // none when the slot is missing or holds no tile.
  virtual std::optional<Engine::Vector3> HotpotItemPosition(int index) const = 0;
};

}  // namespace VavoviScripts::GuiComponent
