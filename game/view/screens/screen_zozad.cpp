/*
 * Gives the screens typed access to shared state and actions kept in the global RezTree. Nothing
 * is stored in ScreenZozad itself: a getter reads the tree at its entry's path, the matching
 * setter writes at the same path, and the remaining methods invoke an action there. Whatever is
 * set through one caller is therefore what the next reader of that path gets. A getter and its
 * setter must keep to one value type as well as one path.
 */
#include "game/view/screens/screen_zozad.h"

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"

namespace Vavovi::Game {

namespace {
const std::shared_ptr<Vessa::Rez::RezTree>& Tree() { return Vessa::Rez::RezTree::Global(); }
// Each entry's path parsed once and never destroyed, as the global tree,
// so an entry used at exit still finds it; the tree is asked each time.
template <const char* const& Text>
const Vessa::Rez::RezPath& PathOf() {
  // Text is a template argument, so each path constant gets its own static, parsed on the first
  // call for it. LocalLevelRequest and SetLocalLevelRequest name the same constant and so share
  // one RezPath.
  static const Vessa::Rez::RezPath* path = new Vessa::Rez::RezPath(Text);
  return *path;
}
}  // namespace

Vessa::Boxed ScreenZozad::LocalLevelRequest() { return Tree()->GetData<Vessa::Boxed>(PathOf<LocalLevelRequestPath>()); }
void ScreenZozad::SetLocalLevelRequest(const Vessa::Boxed& request) {
  Tree()->SetData(PathOf<LocalLevelRequestPath>(), request);
}
bool ScreenZozad::IsGameServerStopping() { return Tree()->GetData<bool>(PathOf<IsGameServerStoppingPath>()); }
void ScreenZozad::SetIsGameServerStopping(bool stopping) {
  Tree()->SetData(PathOf<IsGameServerStoppingPath>(), stopping);
}
std::shared_ptr<Model::RewardInfo> ScreenZozad::DelayRewards() {
  // What travels through the tree is a shared pointer, not a copy of the reward: a change made
  // through it is seen by everyone holding the same RewardInfo.
  return Tree()->GetData<std::shared_ptr<Model::RewardInfo>>(PathOf<DelayRewardsPath>());
}
void ScreenZozad::SetDelayRewards(const std::shared_ptr<Model::RewardInfo>& rewards) {
  Tree()->SetData(PathOf<DelayRewardsPath>(), rewards);
}
std::int32_t ScreenZozad::DelayStar() { return Tree()->GetData<std::int32_t>(PathOf<DelayStarPath>()); }
void ScreenZozad::SetDelayStar(std::int32_t star) { Tree()->SetData(PathOf<DelayStarPath>(), star); }
std::int32_t ScreenZozad::DelayRank() { return Tree()->GetData<std::int32_t>(PathOf<DelayRankPath>()); }
void ScreenZozad::SetDelayRank(std::int32_t rank) { Tree()->SetData(PathOf<DelayRankPath>(), rank); }
void ScreenZozad::CloseDoorToMainScene(Functions::PageId page) {
  // The action object is a temporary that lives for this one call; the path ties it to the entry,
  // and its template argument must match the payload passed to Invoke.
  Vessa::Rez::RezAction<Functions::PageId>(Tree(), PathOf<CloseDoorToMainScenePath>()).Invoke(page);
}
void ScreenZozad::CloseDoorToGameScene() {
  Vessa::Rez::RezAction<>(Tree(), PathOf<CloseDoorToGameScenePath>()).Invoke();
}

bool ScreenZozad::SubPageShowing() { return Tree()->GetData<bool>(PathOf<SubPageShowingPath>()); }
void ScreenZozad::SetSubPageShowing(bool showing) { Tree()->SetData(PathOf<SubPageShowingPath>(), showing); }
void ScreenZozad::TutorialHoldOn(float seconds) {
  Vessa::Rez::RezAction<float>(Tree(), PathOf<TutorialHoldOnPath>()).Invoke(seconds);
}
void ScreenZozad::GuiHighlightGameSystem(Model::GameSystemEnum system) {
  Vessa::Rez::RezAction<Model::GameSystemEnum>(Tree(), PathOf<GuiHighlightGameSystemPath>()).Invoke(system);
}

}  // namespace Vavovi::Game
