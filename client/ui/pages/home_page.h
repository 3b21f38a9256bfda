#pragma once
// The home page, the centre of the main screen's strip: the player's name,
// battle rank, castle and character level, the price of a battle match,
// the protection bar, the bobbing ship, the stoves, hotpot and cat slots
// and the four tabbed lists below them. Its mediator (home_page_mediator.h)
// holds what the buttons and tabs do; the page holds what it shows and the
// two sub-page moves (the island map opened over it, and the way back).
//
// The groups it hosts are items built elsewhere: the page holds the scene
// objects that carry them and reaches each through its interface
// (client/ui/items/home_page_groups.h), skipping an object or interface the
// scene does not hold.
//
// Lifetime: every queued step and tween the page starts holds it by handle;
// one that runs after the page is gone does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/text.h"
#include "model/player/game_data.h"
#include "platform/engine/math.h"

namespace Engine {
class Button;
class Image;
class Text;
class Toggle;
class ToggleGroup;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class ProgressBarComponent;
class DigiImageGroup;
class TooltipTrigger;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

class Gui_SpanBehavior;
class IBattleHistoryList;
class ITVBattleList;
class IMailList;
class ISeasonGroup;
class IStoveSlots;
class IHotpotSlots;

// What the home page asks of the island map it opens, besides the map's
// page seam (IIslandPage).
class IHomeIslandMap {
public:
  virtual ~IHomeIslandMap() = default;
  virtual void UpdateDisplay() = 0;
  virtual void DoSiteUnlockAnimation(const std::string& site) = 0;
  virtual void DoSiteHighlightAnimation(const std::string& site) = 0;
  virtual void DoLevelUnlockAnimation(const std::string& level) = 0;
};

// The level tooltip: "{0}{1} {2}" of the castle caption, the level caption
// and the experience caption over the next level's need, the last in dark
// green.
std::string CharacterLevelTip(const std::string& castle, const std::string& level, const std::string& experience);
// The ship's local y at t seconds: -65 - 5 cos t, between -70 and -60.
float ShipBobY(float t);
// The rank icon's sprite name: "Rank/" and the rank level, at least 1.
std::string RankIconName(std::int32_t rankLevel);

class Gui_PageCastleBehavior;

class Gui_PageHomeBehavior final
    : public Engine::ComponentBase<Gui_PageHomeBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_PageHomeBehavior"; }
  Gui_PageHomeBehavior() = default;
  Gui_PageHomeBehavior(const Gui_PageHomeBehavior& o) = default;

  // Objects carrying the hosted groups and the island map.
  Engine::Ref<Engine::SceneObject> LevelIslandPage, StoveSlots, HotpotSlots, CatSlots, SeasonStates, BattleStates,
      TVBattleStates, MailStates;
  Engine::Ref<Engine::SceneObject> TopBar, BottomBar, PageBox, ProtectBar, BattleGoldIcon, BattleEmpty, DefenseGroup;
  Engine::Ref<Engine::Text> ProtectText, BattleEmptyLabel, ChallengeUnlockNotice, UserName, RankText, LevelText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> BattleGoldText;
  Engine::Ref<Engine::Button> ShipBtn, ChallengeBtn, IslandBtn, FunctionBtn, EmptyAeraBtn, PlayerInfoBtn,
      DefenseSetupButton, PlayBtn;
  Engine::Ref<Engine::Toggle> SeasonBtn, BattleStateBtn, TVBattleStateBtn, MailButton;
  Engine::Ref<Engine::Image> RankIcon, Castle, NewIcon;
  Engine::Ref<Vessa::Extensions::Tessel::TooltipTrigger> RankTipBtn, CharactorLvTips;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> CharacterLevelBar;
  Engine::Ref<Engine::ToggleGroup> HotpotToggleGroup;
  Engine::Ref<Gui_SpanBehavior> BattleList;
  // The rank page the castle opens over the home page.
  Engine::Ref<Gui_PageCastleBehavior> CastlePage;
  // Indexed by GameSystemEnum; empty entries allowed.
  std::vector<Engine::Ref<Engine::Image>> GameSystemHighlights;
  float OpenLevelDuration = 0.3f;

  // The hosted groups, null when the scene holds none.
  IStoveSlots* Stoves() const;
  IHotpotSlots* Hotpots() const;
  ISeasonGroup* Season() const;
  IBattleHistoryList* BattleHistory() const;
  ITVBattleList* TVBattles() const;
  IMailList* Mails() const;
  IHomeIslandMap* IslandMap() const;

  void UpdateCurrency();
  void UpdateCharacterLevel();
  void UpdatePageMaxY();
  void CheckMail();
  void MarkOrigin();
  void UpdateCastle();
  void UpdateCastle(const std::string& id);
  void UpdateRankIcon();
  void UpdateBattleGold();
  // "Level NN" of the level Play starts.
  void UpdateLevelText();
  void OpenIsland();
  void OpenRankPage();
  // Scrolls the page so that the tabs stand right under the top bar and
  // the list `tab` shows below them, within the page's scroll limit: the
  // lists lie under the navigation bar wherever the page rests.
  void ShowTabRows(const Engine::Toggle& tab);
  // The page's scroll that puts a tab whose top edge is `tabTop` (world y)
  // `margin` under the top bar's lower edge `barBottom` (world y), for a
  // page at `scroll` moving `worldPerUnit` world units per unit of scroll,
  // held to [0, maxY].
  static float TabRowsScroll(float scroll, float tabTop, float barBottom, float margin, float worldPerUnit, float maxY);
  void BackHomePage();
  // The page's scroll limit set by UpdatePageMaxY: the list block's height
  // and 580.
  static float PageMaxYFor(float battleListHeight) { return battleListHeight + 580.0f; }

  // The level Play starts for the displayed record, or null before any
  // record or without a main line.
  Vessa::NullableString PlayLevel() const;
  void OnPlayClick();

  bool OriginMarked() const { return originMarked_; }
  Engine::Vector3 TopBarOrigin() const { return topBarOrigin_; }
  Engine::Vector3 BottomBarOrigin() const { return bottomBarOrigin_; }

  static const Engine::FieldTable& Fields();

protected:
  void OnUpdate() override;
  void UpdateDisplay() override;
  void UpdateDisplayOnStart() override;

private:
  float moveDistance_ = 200.0f;
  bool originMarked_ = false;
  bool barsAway_ = false;  // the bottom bar slid away for a sub-page
  bool topBarAway_ = false;  // the top bar slid away for the rank page
  Engine::Vector3 topBarOrigin_{}, bottomBarOrigin_{}, pageOrigin_{}, pageOriginScale_{1, 1, 1};
};

// The main line's data ids in table order, from the data service (empty
// without one).
std::vector<std::string> MainLineKeys();

}  // namespace VavoviScripts::GuiComponent
