#include "game/view/screens/screen_zozad.h"

#include "framework/reactive/rez_action.h"
#include "framework/reactive/rez_tree.h"

namespace Vavovi::Game {

namespace {
const std::shared_ptr<Vessa::Rez::RezTree>& Tree() { return Vessa::Rez::RezTree::Global(); }
}  // namespace

Vessa::Boxed ScreenZozad::LocalLevelRequest() { return Tree()->GetData<Vessa::Boxed>(LocalLevelRequestPath); }
void ScreenZozad::SetLocalLevelRequest(const Vessa::Boxed& request) {
  Tree()->SetData(LocalLevelRequestPath, request);
}
bool ScreenZozad::IsGameServerStopping() { return Tree()->GetData<bool>(IsGameServerStoppingPath); }
void ScreenZozad::SetIsGameServerStopping(bool stopping) { Tree()->SetData(IsGameServerStoppingPath, stopping); }
std::shared_ptr<Model::RewardInfo> ScreenZozad::DelayRewards() {
  return Tree()->GetData<std::shared_ptr<Model::RewardInfo>>(DelayRewardsPath);
}
void ScreenZozad::SetDelayRewards(const std::shared_ptr<Model::RewardInfo>& rewards) {
  Tree()->SetData(DelayRewardsPath, rewards);
}
std::int32_t ScreenZozad::DelayStar() { return Tree()->GetData<std::int32_t>(DelayStarPath); }
void ScreenZozad::SetDelayStar(std::int32_t star) { Tree()->SetData(DelayStarPath, star); }
std::int32_t ScreenZozad::DelayRank() { return Tree()->GetData<std::int32_t>(DelayRankPath); }
void ScreenZozad::SetDelayRank(std::int32_t rank) { Tree()->SetData(DelayRankPath, rank); }
void ScreenZozad::CloseDoorToMainScene(Functions::PageId page) {
  Vessa::Rez::RezAction<Functions::PageId>(Tree(), Vessa::Rez::RezPath(CloseDoorToMainScenePath)).Invoke(page);
}
void ScreenZozad::CloseDoorToGameScene() {
  Vessa::Rez::RezAction<>(Tree(), Vessa::Rez::RezPath(CloseDoorToGameScenePath)).Invoke();
}

bool ScreenZozad::SubPageShowing() { return Tree()->GetData<bool>(SubPageShowingPath); }
void ScreenZozad::SetSubPageShowing(bool showing) { Tree()->SetData(SubPageShowingPath, showing); }
void ScreenZozad::TutorialHoldOn(float seconds) {
  Vessa::Rez::RezAction<float>(Tree(), Vessa::Rez::RezPath(TutorialHoldOnPath)).Invoke(seconds);
}
void ScreenZozad::GuiHighlightGameSystem(Model::GameSystemEnum system) {
  Vessa::Rez::RezAction<Model::GameSystemEnum>(Tree(), Vessa::Rez::RezPath(GuiHighlightGameSystemPath)).Invoke(system);
}

}  // namespace Vavovi::Game
