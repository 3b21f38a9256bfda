/*
 * Ties component classes to the names under which a registry knows them, and runs two row rule
 * registrations along the way. It keeps no state of its own: the classes go into the registry
 * passed in, while the two rule calls take no argument and so leave it untouched.
 */
#include "client/ui/items/tab_items_registration.h"

#include "client/ui/items/battle_rows.h"
#include "client/ui/items/cat_items.h"
#include "client/ui/items/mail_items.h"
#include "client/ui/items/reward_items.h"
#include "client/ui/items/season_items.h"
#include "client/ui/items/tv_rows.h"
#include "platform/engine/scene.h"

namespace Vavovi {

void RegisterTabItemComponents(Engine::ComponentRegistry& registry) {
  using namespace VavoviScripts::GuiComponent;
  // The key is the class's own name written out by hand. Renaming a class does not rename its key,
  // and the compiler does not notice when the two part.
  registry.Register<Gui_Group_BattleStateBehavior>("Gui_Group_BattleStateBehavior");
  registry.Register<Gui_Item_BattleBehavior>("Gui_Item_BattleBehavior");
  registry.Register<Gui_Group_TVBattleBehavior>("Gui_Group_TVBattleBehavior");
  registry.Register<Gui_Item_TVBattleBehavior>("Gui_Item_TVBattleBehavior");
  registry.Register<Gui_Item_TVCardBehavior>("Gui_Item_TVCardBehavior");
  // These two are not bound to the registry, so calling this function for a second registry runs
  // them again.
  RegisterBattleRowRules();
  RegisterTVRowRules();
  registry.Register<Gui_Group_MailBehavior>("Gui_Group_MailBehavior");
  registry.Register<Gui_Item_MailBehavior>("Gui_Item_MailBehavior");
  registry.Register<Gui_Group_SeasonBehavior>("Gui_Group_SeasonBehavior");
  registry.Register<Gui_Item_SeasonLevelRewardBehavior>("Gui_Item_SeasonLevelRewardBehavior");
  registry.Register<Gui_Item_CommonRewardBehavior>("Gui_Item_CommonRewardBehavior");
  registry.Register<Gui_Item_StoryRewardBehavior>("Gui_Item_StoryRewardBehavior");
  registry.Register<Gui_Group_CatSlotBehavior>("Gui_Group_CatSlotBehavior");
  registry.Register<Gui_Item_CatGoldBehavior>("Gui_Item_CatGoldBehavior");
  registry.Register<Gui_Item_CatProtectBehavior>("Gui_Item_CatProtectBehavior");
  registry.Register<Gui_Item_CatRingBehavior>("Gui_Item_CatRingBehavior");
  registry.Register<Gui_Item_CatChallengeBehavior>("Gui_Item_CatChallengeBehavior");
  registry.Register<Gui_Item_CatSeasonActivityBehavior>("Gui_Item_CatSeasonActivityBehavior");
}

}  // namespace Vavovi
