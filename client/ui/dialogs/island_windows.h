#pragma once
// The resource island window: the opponent, the island's tower count and
// score, what a win brings, and by the player's role at the server's now
// an action (scout, which starts the attack, or claim) or a status text.
// The role is tested again at the press, so a button shown before a
// deadline passed does nothing after it.
//
// The opponent's name is another player's text: it is escaped before it
// reaches the rich-text label.
//
// Lifetime: clicks hold the window by handle. Threads: main thread only.
#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "client/viewobjects/player_vos.h"
#include "framework/engine/rez_behaviour.h"
#include "platform/engine/handle.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Vessa::Extensions::Tessel {
class DigiImageGroup;
}

namespace Vavovi::Model {
struct ResourceIslandRewardItem;
}

namespace Vavovi {

class ResourceIslandWindowComponent final
    : public Engine::ComponentBase<ResourceIslandWindowComponent, Vessa::Rez::RezBehaviour> {
public:
  std::string_view TypeName() const override { return "ResourceIslandWindowComponent"; }
  ResourceIslandWindowComponent() = default;
  // A clone starts from a fresh component given the declared fields.
  ResourceIslandWindowComponent(const ResourceIslandWindowComponent&) = delete;

  static constexpr std::size_t RewardEntryCount = 14;

  Engine::Ref<Engine::Text> PlayerNameText;
  Engine::Ref<Vessa::Extensions::Tessel::DigiImageGroup> TowerCountText, ScoreText;
  Engine::Ref<Engine::Button> ActionButton;
  Engine::Ref<Engine::Text> ActionText, DefendText;
  Engine::Ref<Engine::SceneObject> CurrencyGold, CurrencyRing, CurrencyWasabi, CurrencyKetchup, CurrencyBeer,
      CurrencySala, CurrencySoySauce, CurrencyJam, CurrencyExp, CurrencyDiamond;
  Engine::Ref<Engine::SceneObject> CardNormal, CardRare, CardEpic, CardLegend;

  void Handle(const std::shared_ptr<ClientModel::ResourceIslandVo>& vo);
  // Its content drawn again from what it holds, as its opening draws it.
  void Redisplay() override;
  void ShowBattleInfo(const std::shared_ptr<Model::ResourceIslandBattleData>& data);
  void FitBody();
  void HandleActionButton();

  const std::shared_ptr<Model::ResourceIslandBattleData>& Data() const { return _data; }
  const std::shared_ptr<ClientModel::ResourceIslandVo>& Vo() const { return _vo; }
  // The fourteen entries in the order of the reward table: the ten
  // currencies, then the four card rarities.
  std::array<Engine::SceneObject*, RewardEntryCount> RewardEntries() const;

  static const Engine::FieldTable& Fields();

protected:
  void OnStart() override;

private:
  void ShowRewards(const Model::ResourceIslandRewardItem& reward, std::int32_t index);
  struct Place {
    Engine::Vector2 Position{};
    Engine::Vector2 Size{};
  };
  // The panel's and the rows' places as the scene gives them, and those of
  // the window's other parts, taken before the first fit moves them.
  bool _measured = false;
  Place _panelRest, _rewardsRest;
  std::vector<std::pair<Engine::Ref<Engine::SceneObject>, Engine::Vector2>> _partsRest;
  std::shared_ptr<Model::ResourceIslandBattleData> _data;
  std::shared_ptr<ClientModel::ResourceIslandVo> _vo;
};

}  // namespace Vavovi
