#pragma once
// What the dialogs ask of the list items and pages, which sit above them and
// may not be included here: the pet card tile a level-up shows, the home
// page's hotpot slots a hotpot flies into, the hotpot tile whose menu toggle
// decides whether its own detail tip opens, and the rows the quest, site and
// guild dialogs fill. The items and pages
// implement them; a dialog that finds none shows nothing and fails nothing.
//
// Threads: main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/foundation/type.h"
#include "model/pets/pet_enums.h"
#include "model/pets/record_enums.h"
#include "framework/reactive/rez_event_handle.h"
#include "platform/engine/math.h"

namespace Vavovi::Model {
struct PlayerPetItem;
struct PlayerInventoryItem;
}  // namespace Vavovi::Model
namespace Vavovi::QuestModel {
struct PlayerQuest;
struct QuestConditionItem;
struct PlayerQuestProgress;
}  // namespace Vavovi::QuestModel
namespace Vavovi::GuildModel {
struct GuildMemberInfo;
struct GuildAdventurePlayerInfo;
}  // namespace Vavovi::GuildModel
namespace Vavovi::Functions {
struct RewardViewItem;
}
namespace Engine {
class SceneObject;
}
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
}

namespace Vavovi {

// The pet card tile ("GuiItems/PetCard"). A dialog produces the template
// and takes the component on it that implements this.
class ICardTileView {
public:
  virtual ~ICardTileView() = default;
  virtual void Display(const std::shared_ptr<Model::PlayerPetItem>& item) = 0;
  virtual void Clear() = 0;
  // The card is only looked at (use state Show): no level, no card count,
  // no tap.
  virtual void SetDisplayOnly() = 0;
  virtual void SetDeckProfession(Model::CardProfession profession, bool showLock) = 0;
  // The bar of the card count; null when the tile has none.
  virtual Vessa::Extensions::Tessel::ProgressBarComponent* CardNumBar() = 0;
  virtual void DisableToggle() = 0;
};

// The home page, registered in the mapper while it lives.
class IHomeHotpotSlots {
public:
  virtual ~IHomeHotpotSlots() = default;
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.IHomeHotpotSlots", Vessa::TypeKind::Interface});
    return type;
  }
  // Starts the hotpot of slot `index` flying in from `worldFrom` after
  // `delay` seconds; false when there is no such slot.
  virtual bool HotpotFadeIn(std::int32_t index, Engine::Vector3 worldFrom, float delay) = 0;
};

// The hotpot tile, found on the parent of the tile's own detail tip.
class IHotpotTileMenu {
public:
  virtual ~IHotpotTileMenu() = default;
  virtual bool IsMenuToggleOn() const = 0;
};

class IQuestRowView;
// A claim pressed on a quest row's detail dialog: the row, and false for
// the plain claim, true for the claim with the advert bonus. (An event
// carries one argument.)
struct QuestRowClaim {
  IQuestRowView* Row = nullptr;
  bool Additional = false;
};

// A quest row of the site dialog ("GuiItems/QuestItem"). The events carry
// the row as sender; the dialog reads the row's shown record back through
// `Shown`. The sender is only valid during the call.
class IQuestRowView {
public:
  virtual ~IQuestRowView() = default;
  virtual void Display(const std::shared_ptr<QuestModel::PlayerQuest>& quest) = 0;
  virtual void ClearDisplay() = 0;
  virtual std::shared_ptr<QuestModel::PlayerQuest> Shown() const = 0;
  virtual void SetOfferMode(bool offer) = 0;
  // The row's background, the object a claimed reward flies from.
  virtual Engine::SceneObject* BackgroundObject() = 0;
  virtual Vessa::Rez::IRezEvent<IQuestRowView*>& NavigateRequired() = 0;
  virtual Vessa::Rez::IRezEvent<QuestRowClaim>& ClaimRewardRequired() = 0;
  virtual Vessa::Rez::IRezEvent<IQuestRowView*>& BuyRequired() = 0;
};

// One condition line of the quest detail dialog.
class IQuestProgressRowView {
public:
  virtual ~IQuestProgressRowView() = default;
  virtual void Display(const std::shared_ptr<QuestModel::QuestConditionItem>& condition) = 0;
  virtual void UpdateProgress(const std::shared_ptr<QuestModel::PlayerQuestProgress>& progress) = 0;
  virtual void ClearDisplay() = 0;
};

// The small inventory tile: an item's icon and count.
class IInventoryPreviewView {
public:
  virtual ~IInventoryPreviewView() = default;
  virtual void Display(const std::shared_ptr<Model::PlayerInventoryItem>& item) = 0;
  virtual void ClearDisplay() = 0;
};

// One reward slot with a claim button; it claims nothing itself.
class ICommonRewardRowView {
public:
  virtual ~ICommonRewardRowView() = default;
  virtual void Display(const std::shared_ptr<Functions::RewardViewItem>& reward) = 0;
  virtual void ClearDisplay() = 0;
  virtual Vessa::Rez::IRezEvent<std::shared_ptr<Functions::RewardViewItem>>& ClaimRequested() = 0;
};

// A member row of the guild detail dialog.
class IGuildMemberRowView {
public:
  virtual ~IGuildMemberRowView() = default;
  virtual void Display(const std::shared_ptr<GuildModel::GuildMemberInfo>& member) = 0;
  // The member's 1-based place in the whole list.
  virtual void UpdateOrder(std::int32_t order) = 0;
  virtual void ClearDisplay() = 0;
  // Asked while drawing: whether the dialog shows the player's own guild.
  virtual void SetIsMyGuild(std::function<bool()> isMyGuild) = 0;
};

// A row of the guild adventure's ranking dialog.
class IGuildAdventurePlayerRowView {
public:
  virtual ~IGuildAdventurePlayerRowView() = default;
  virtual void Display(const std::shared_ptr<GuildModel::GuildAdventurePlayerInfo>& player) = 0;
  virtual void UpdateOrder(std::int32_t order) = 0;
  virtual void ClearDisplay() = 0;
};

// A selectable flag tile of the guild create and edit dialog.
class IGuildFlagChoiceView {
public:
  virtual ~IGuildFlagChoiceView() = default;
  virtual void SetFlagName(const std::string& name) = 0;
  virtual const std::string& FlagName() const = 0;
  virtual void SetBackground(bool show) = 0;
  // Raised after each tap, with the tile as sender (valid during the call).
  virtual Vessa::Rez::IRezEvent<IGuildFlagChoiceView*>& FlagClicked() = 0;
};

// The small pet card of a recorded battle and of the player card
// ("GuiItems/TVPetCard").
class ITvCardTileView {
public:
  virtual ~ITvCardTileView() = default;
  virtual void Display(const std::shared_ptr<Model::PlayerPetItem>& item) = 0;
  virtual void ClearDisplay() = 0;
};

}  // namespace Vavovi
