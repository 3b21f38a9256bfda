/*
 * Binds the components of the daily task, challenge, sign-in and ad reward dialogs to string names
 * in the registry it is given. The strings equal the class names, but nothing ties them together:
 * renaming a class leaves its string unchanged.
 */
#include "client/ui/dialogs/challenge_windows.h"
#include "client/ui/dialogs/daily_rewards.h"
#include "client/ui/dialogs/daily_task_window.h"
#include "client/ui/dialogs/dialog_components.h"
#include "platform/engine/scene.h"

namespace Vavovi::DialogRegistration {

void RegisterDailyDialogs(Engine::ComponentRegistry& registry) {
  registry.Register<DailyTaskWindow>("DailyTaskWindow");
  registry.Register<DayWorkBoxComponent>("DayWorkBoxComponent");
  registry.Register<ChallengeBoxComponent>("ChallengeBoxComponent");
  registry.Register<ChallengeCatWindowComponent>("ChallengeCatWindowComponent");
  registry.Register<ChallengeTipsWindowComponent>("ChallengeTipsWindowComponent");
  registry.Register<DailyAdsRewardComponent>("DailyAdsRewardComponent");
  registry.Register<DailySignComponent>("DailySignComponent");
}

}  // namespace Vavovi::DialogRegistration
