#include "client/ui/pages/home_page.h"

#include <algorithm>
#include <string>

#include "client/app/data_service.h"
#include "client/app/zozad.h"
#include "client/ui/pages/level_keys.h"
#include "framework/data/data_collection.h"
#include "framework/foundation/logs.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_value.h"
#include "platform/engine/selectable.h"

namespace VavoviScripts::GuiComponent {

namespace {

template <class C>
Engine::Ref<C> HomeResolveRef(const Engine::SceneValue& props, std::string_view key, Engine::SceneLoadContext& ctx,
                              Engine::Ref<C> fallback) {
  if (!props.Has(key)) return fallback;
  auto* c = ctx.ResolveComponent<C>(props[key]);
  return c ? c->template GetRefAs<C>() : fallback;
}

}  // namespace

std::vector<std::string> MainLineKeys() {
  std::vector<std::string> keys;
  const auto data = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
  const auto levels = data ? data->MainLevelData() : nullptr;
  if (!levels) return keys;
  for (int i = 0; i < levels->Count(); ++i)
    if (auto id = levels->GetDataIdAt(i); id && !id->empty()) keys.push_back(*id);
  return keys;
}

Gui_PageHomeBehavior::Gui_PageHomeBehavior(const Gui_PageHomeBehavior& o)
    : Engine::ComponentBase<Gui_PageHomeBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>(o),
      UserName(o.UserName),
      RankText(o.RankText),
      LevelText(o.LevelText),
      PlayBtn(o.PlayBtn) {}

void Gui_PageHomeBehavior::LoadProperties(const Engine::SceneValue& props, Engine::SceneLoadContext& ctx) {
  UserName = HomeResolveRef(props, "UserName", ctx, UserName);
  RankText = HomeResolveRef(props, "RankText", ctx, RankText);
  LevelText = HomeResolveRef(props, "LevelText", ctx, LevelText);
  PlayBtn = HomeResolveRef(props, "PlayBtn", ctx, PlayBtn);
}

void Gui_PageHomeBehavior::RemapReferences(const Engine::CloneMap& map) {
  UserName = map.Remap(UserName);
  RankText = map.Remap(RankText);
  LevelText = map.Remap(LevelText);
  PlayBtn = map.Remap(PlayBtn);
}

void Gui_PageHomeBehavior::UpdateDisplayOnStart() {
  // The button's listener holds the page by handle: a click that arrives
  // after the page is gone reaches nothing.
  const Engine::Ref<Gui_PageHomeBehavior> self = GetRefAs<Gui_PageHomeBehavior>();
  if (auto* b = PlayBtn.Get())
    b->OnClick.Add([self] {
      if (auto* me = self.Get()) me->OnPlayClick();
    });
  ViewBehaviourOf::UpdateDisplayOnStart();
}

Vessa::NullableString Gui_PageHomeBehavior::PlayLevel() const {
  const auto& data = DisplayedData();
  if (!data) return std::nullopt;
  return NextMainLevel(MainLineKeys(), data->MainLevels);
}

void Gui_PageHomeBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto& data = DisplayedData();
  if (!data) return;
  if (auto* t = UserName.Get()) t->SetText(data->PlayerName.value_or(""));
  if (auto* t = RankText.Get()) t->SetText("Rank " + std::to_string(std::max(data->BattleRank, 0)));
  if (auto* t = LevelText.Get()) {
    const auto level = PlayLevel();
    const auto dataService = Vessa::Rez::RezMapper::Global()->Get<Vavovi::IDataService>();
    const int index = level && dataService ? dataService->GetMainLevelIndex(*level) : -1;
    t->SetText(index < 0 ? std::string("Level --") : "Level " + LevelNumberText(index));
  }
}

void Gui_PageHomeBehavior::OnPlayClick() {
  const auto level = PlayLevel();
  if (!level) {
    Vessa::Logs::LogWarning(Vessa::Boxed(std::string("Play : no main level to start")));
    return;
  }
  Vavovi::Zozad::Get().StartLevel.Invoke(level);
}

}  // namespace VavoviScripts::GuiComponent
