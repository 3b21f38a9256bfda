#pragma once
// Small pieces the tab lists' rows share: scene references, the sign and
// visibility rules of their widgets, the server clock, and the one road a
// watched replay takes (checked, then played).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/foundation/datetime.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_value.h"

namespace Vavovi::Model {
struct BattleNotifyItem;
struct PlayerReplayItem;
}  // namespace Vavovi::Model

namespace VavoviScripts::GuiComponent {

template <class C>
Engine::Ref<C> TabResolveRef(const Engine::SceneValue& props, std::string_view key, Engine::SceneLoadContext& ctx,
                             Engine::Ref<C> fallback) {
  if (!ctx.Given(props, key)) return fallback;
  if constexpr (std::is_same_v<C, Engine::SceneObject>) {
    auto* o = ctx.ResolveObject(props[key]);
    return o ? o->GetRef() : fallback;
  } else {
    auto* c = ctx.ResolveComponent<C>(props[key]);
    return c ? c->template GetRefAs<C>() : fallback;
  }
}

// Shows or hides a widget's object; nothing for a missing widget.
template <class C>
void TabSetShown(const Engine::Ref<C>& ref, bool shown) {
  if (auto* c = ref.Get()) {
    if constexpr (std::is_same_v<C, Engine::SceneObject>) c->SetActive(shown);
    else c->GetSceneObject().SetActive(shown);
  }
}

// A change as the rows show it: "+" before a positive value, a negative
// one with its own "-".
std::string SignedChangeText(std::int32_t value);

// The server clock's now; the device's UTC without a data cache or clock.
Vessa::DateTime TabServerNow();

// Whether a watched record may be played: the replay is another player's
// data, so it is replayed headless first and plays only when that run ends
// cleanly. The headless run in this process refuses every record while
// an application runs (it would take that application over), so a host
// that runs one installs a check that runs elsewhere: the dudod program
// runs itself as a child (apps/dudod/watched_replay.h). An empty check
// puts the in-process run back.
using WatchedReplayCheck = std::function<bool(const std::shared_ptr<Vavovi::Model::PlayerReplayItem>&)>;
void SetWatchedReplayCheck(WatchedReplayCheck check);
bool CheckWatchedReplay(const std::shared_ptr<Vavovi::Model::PlayerReplayItem>& replay);

// Plays the notification's replay (the battle setup, then the door to the
// battle scene) when it carries a record that passes the check; otherwise
// the OK dialog "ReplayNotExist". Answers whether it played.
bool PlayWatchedReplay(const std::shared_ptr<Vavovi::Model::BattleNotifyItem>& notify);

// The OK dialog of a client text key.
void ShowOkText(std::string_view fullKey);

}  // namespace VavoviScripts::GuiComponent
