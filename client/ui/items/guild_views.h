#pragma once
// The two views of the guild page. Gui_GuildNaviBehavior is the page of a
// player without a guild: create one, search guilds by keyword, browse the
// recommended ones (each a Gui_GuildBriefItemBehavior row). Gui_GuildMainBehavior
// is the player's own guild: its tile, level and experience, the rest of the
// weekly reward period, four weekly reward bars (Gui_GuildRewardProgressBehavior)
// with their claims, the adventure panel and the message board. Both are
// views of the player's GameData but read the data cache.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "framework/foundation/datetime.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_records.h"
#include "model/player/game_data.h"

namespace Engine {
class Button;
class ComponentRegistry;
class Image;
class InputField;
class Text;
}  // namespace Engine
namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
class ProgressBarComponent;
}  // namespace Vessa::Extensions::Tessel

namespace VavoviScripts::GuiComponent {

class Gui_GuildBriefItemBehavior;
class Gui_GuildMessageBehavior;

// The search rules of the navigation view, kept apart so they can be read
// (and tested) as rules.
struct GuildSearchRules {
  // Fewest bytes (in the default encoding) a keyword must have.
  static constexpr std::int32_t MinKeywordBytes = 3;
  // Seconds on the local clock between two searches.
  static constexpr std::int64_t MinIntervalSeconds = 2;
  // The cap on what is sent without a guild configuration.
  static constexpr std::int32_t DefaultMaxKeywordBytes = 64;

  // Whether a tap with this keyword, the last search at `last` and the
  // local clock at `now`, sends a search.
  static bool Allowed(std::string_view keyword, Vessa::DateTime last, Vessa::DateTime now);
  // The keyword as sent: cut, at a whole character, to the configured
  // longest guild name (GuildConfig.GuildNameLengthMax, counted in the
  // same bytes), or to DefaultMaxKeywordBytes without a configuration.
  static std::string Capped(std::string_view keyword);
};

class Gui_GuildRewardProgressBehavior final
    : public Engine::ComponentBase<Gui_GuildRewardProgressBehavior,
                                   Vessa::Rez::ViewBehaviourOf<Vavovi::GuildModel::GuildMemberInfo>> {
public:
  std::string_view TypeName() const override { return "Gui_GuildRewardProgressBehavior"; }
  Gui_GuildRewardProgressBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildRewardProgressBehavior(const Gui_GuildRewardProgressBehavior&) = delete;

  Engine::Ref<Engine::Text> TextName;
  Engine::Ref<Engine::Text> TextClaimNotice;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> Progress;
  Engine::Ref<Engine::Image> OkIcon;
  Engine::Ref<Engine::Button> ClaimButton;
  Engine::Ref<Engine::Button> ChestPreviewButton;
  Vavovi::GuildModel::PlayerGuildRewardTypes RewardType{};

  void UpdateProgress(std::int32_t point, std::int32_t maxPoint, bool claimable);
  void UpdateName(const std::string& name);
  void OnClaimClick();
  void OnPreviewClick();

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_GuildRewardProgressBehavior& o);

protected:
  void UpdateDisplayOnStart() override;

private:
  bool _progressDrawn = false;
};

class Gui_GuildMainBehavior final
    : public Engine::ComponentBase<Gui_GuildMainBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_GuildMainBehavior"; }
  Gui_GuildMainBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildMainBehavior(const Gui_GuildMainBehavior&) = delete;

  Engine::Ref<Gui_GuildBriefItemBehavior> Brief;
  Engine::Ref<Engine::Text> TimeRestText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> GuildLevelNum;
  Engine::Ref<Vessa::Extensions::Tessel::ProgressBarComponent> GuildExpProgress;
  Engine::Ref<Gui_GuildRewardProgressBehavior> ProgressChallenge;
  Engine::Ref<Gui_GuildRewardProgressBehavior> ProgressResIsland;
  Engine::Ref<Gui_GuildRewardProgressBehavior> ProgressAdventure;
  Engine::Ref<Gui_GuildRewardProgressBehavior> ProgressOfferQuest;
  // The adventure panel's object; its view is the component on it that
  // shows a GuildAdventureInfo. An object without that view counts as no
  // adventure and stays hidden.
  Engine::Ref<Engine::SceneObject> Adventure;
  Engine::Ref<Gui_GuildMessageBehavior> Message;

  void UpdateDisplay() override;
  // The steps the redraw and the subscriptions run; each does nothing
  // without a guild.
  void UpdateLevel();
  void UpdateContribution();
  void UpdateRestTime();
  void UpdateMessage();

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void UpdateAdventure();
};

class Gui_GuildNaviBehavior final
    : public Engine::ComponentBase<Gui_GuildNaviBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  std::string_view TypeName() const override { return "Gui_GuildNaviBehavior"; }
  Gui_GuildNaviBehavior() : ComponentBase(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_GuildNaviBehavior(const Gui_GuildNaviBehavior&) = delete;

  Engine::Ref<Engine::Button> ButtonCreateGuild;
  Engine::Ref<Engine::InputField> InputSearch;
  Engine::Ref<Engine::Button> ButtonSearch;
  Engine::Ref<Engine::Text> TextSearchResult;
  // The template name of one row ("GuiItems/...").
  std::string GuildBriefItemPrefab;
  Engine::Ref<Engine::SceneObject> GuildBriefItemSpace;

  // The local clock of the search interval; the device's clock unless a
  // test sets its own.
  std::function<Vessa::DateTime()> LocalClock;

  void RequestShowRecommendedGuilds();
  void OnCreateGuildClick();
  void OnSearchClick();

  const std::vector<Engine::Ref<Gui_GuildBriefItemBehavior>>& Items() const { return _items; }
  bool HasAnswer() const { return _hasAnswer; }

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_GuildNaviBehavior& o);

protected:
  void OnStart() override;

private:
  void ClearResults();
  void UpdateGuildBrief();
  Vessa::DateTime LocalNow() const;

  // The guilds of the last answer; _hasAnswer tells an empty answer from
  // none yet.
  std::vector<std::shared_ptr<Vavovi::GuildModel::GuildBriefInfo>> _recommendedGuilds;
  bool _hasAnswer = false;
  std::vector<Engine::Ref<Gui_GuildBriefItemBehavior>> _items;
  Vessa::DateTime _lastSearchTime = Vessa::DateTime::MinValue();
};

void RegisterGuildViews(Engine::ComponentRegistry& registry);

}  // namespace VavoviScripts::GuiComponent
