/*
 * Ties the client's component classes to the strings by which a component registry knows them. It
 * holds no state: one function makes a run of independent registrations on the registry it is
 * given, so each registry that is to build client components needs its own call. The includes are
 * here because each Register call needs the full class.
 */
#include "client/entry/client_components.h"

#include "client/app/helpers/prefab_library_component.h"
#include "client/app/helpers/save_data_example.h"
#include "client/app/helpers/scene_effect_components.h"
#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/card_image_component.h"
#include "client/entry/dudod_startup.h"
#include "client/entry/effect_actor_manager.h"
#include "client/entry/effect_actor_projectile.h"
#include "client/entry/finger_tips_component.h"
#include "client/entry/guide_dialog.h"
#include "client/entry/highlight_circle_component.h"
#include "client/entry/glue/dudod_analytics.h"
#include "client/entry/glue/dudod_purchaser.h"
#include "client/entry/glue/dudod_shan_jia_ad.h"
#include "client/entry/glue/dudod_share_sdk.h"
#include "client/entry/loading_scene.h"
#include "client/entry/login_panels.h"
#include "client/entry/scenario_panel.h"
#include "platform/engine/scene.h"
#include "platform/sdk/share_sdk.h"

namespace Vavovi {

// The strings are data that scene descriptions refer to and are not derived from the classes.
// Renaming a class must leave its string alone, or scenes that use the old name no longer match. A
// new component type needs its own line here.
void RegisterClientComponents(Engine::ComponentRegistry& registry) {
  registry.Register<DudodStartup>("DudodStartup");
  registry.Register<DudodLoading>("DudodLoading");
  registry.Register<GameLoadingComponent>("GameLoadingComponent");
  registry.Register<BlackFadeScreen>("BlackFadeScreen");
  // Class and string share this spelling; changing the string would break the match with scenes
  // that use it.
  registry.Register<LogoAnimactionComponent>("LogoAnimactionComponent");
  registry.Register<PasswordLoginRegisterComponent>("PasswordLoginRegisterComponent");
  registry.Register<CountDownComponent>("CountDownComponent");
  registry.Register<WindowManagerComponent>("WindowManagerComponent");
  registry.Register<PopUpWindowComponent>("PopUpWindowComponent");
  registry.Register<PositionConstrainBehaviour>("PositionConstrainBehaviour");
  registry.Register<PrefabLibraryComponent>("PrefabLibraryComponent");
  registry.Register<RepeatCreateComponent>("RepeatCreateComponent");
  registry.Register<RotatorComponent>("RotatorComponent");
  registry.Register<SaveDataExample>("SaveDataExample");
  registry.Register<ScaleDownDestroyComponent>("ScaleDownDestroyComponent");
  registry.Register<ScaleUpComponent>("ScaleUpComponent");
  registry.Register<ShakeComponent>("ShakeComponent");
  registry.Register<SmallShakeComponent>("SmallShakeComponent");
  registry.Register<EffectActorManager>("EffectActorManager");
  registry.Register<EffectActorProjectile>("EffectActorProjectile");
  registry.Register<ETFXProjectileScript>("ETFXProjectileScript");
  registry.Register<CardImageComponent>("CardImageComponent");
  registry.Register<GuideDialog>("GuideDialog");
  registry.Register<FingerTipsComponent>("FingerTipsComponent");
  registry.Register<HighlightCircleComponent>("HighlightCircleComponent");
  registry.Register<ScenarioPanel>("ScenarioPanel");
  // Both ad components are registered without a condition, so a scene gets whichever of the two it
  // names.
  registry.Register<DudodShanJiaAd>("DudodShanJiaAd");
  registry.Register<DudodDebugAd>("DudodDebugAd");
  registry.Register<DudodPurchaser>("DudodPurchaser");
  registry.Register<DudodShareSDK>("DudodShareSDK");
  // This class comes from the platform's SDK namespace, and its registered name differs from the
  // class name in case: ShareSDK, not ShareSdk.
  registry.Register<Sdk::Share::ShareSdk>("ShareSDK");
  registry.Register<DudodTapDB>("DudodTapDB");
  registry.Register<DudodPPEvent>("DudodPPEvent");
}

}  // namespace Vavovi
