#pragma once
// One rung of the castle page's ladder: the castle picture and name of its
// level, the level's band of rank scores and the cards of the pets that
// unlock at that character level. The castle page sets the level, stacks
// the items by GetItemSpace and displays an item only while it is in view;
// the pet cards exist only while it is displayed. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/rez_behaviour.h"
#include "model/player/game_data.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

namespace Engine {
class Image;
class Text;
class GridLayoutGroup;
class RectTransform;
class ComponentRegistry;
}  // namespace Engine
namespace Vavovi {
class CardImageComponent;
}

namespace VavoviScripts::GuiComponent {

// The band text of rank level `level` (1-based) over the bands' lower
// ranks: "a - (b-1)", or "a +" for the last band; empty without bands.
std::string RankBandText(const std::vector<std::int32_t>& ranks, std::int32_t level);
// The rank level clamped into [1, n] (0 for no bands).
std::int32_t ClampRankLevel(std::int32_t level, std::int32_t bands);
// The height of a grid of `count` cards: started rows of the cell height
// with the spacing between them, and the inner margins.
float CardGridHeight(std::int32_t count, std::int32_t perRow, float cellHeight, float spacing, float margins);

class Gui_Item_CastleBehavior final
    : public Engine::ComponentBase<Gui_Item_CastleBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>> {
public:
  using Base = Engine::ComponentBase<Gui_Item_CastleBehavior, Vessa::Rez::ViewBehaviourOf<Vavovi::Model::GameData>>;
  std::string_view TypeName() const override { return "Gui_Item_CastleBehavior"; }
  Gui_Item_CastleBehavior() : Base(false) {}
  // A clone starts from a fresh one given the declared fields.
  Gui_Item_CastleBehavior(const Gui_Item_CastleBehavior&) = delete;

  std::int32_t RankLevel = 0;
  Engine::Ref<Engine::Image> RankImg;
  Engine::Ref<Engine::Text> Content;
  Engine::Ref<Engine::Text> RankScore;
  Engine::Ref<Engine::GridLayoutGroup> CardGridLayout;
  Engine::Vector3 CardScale{1, 1, 1};
  // The card each pet's picture is drawn on, one grid cell in size.
  Engine::SpritePtr CardFrame;
  std::vector<Engine::Ref<Engine::RectTransform>> ItemSpace;
  float ItemSpaceF = 0;

  float GetItemSpace(std::int32_t level);
  void ClearPetCards();
  std::size_t CardCount() const { return _cards.size(); }

  void UpdateDisplay() override;
  void ClearDisplay() override;

  static const Engine::FieldTable& Fields();
  // What a clone copies besides the declared fields.
  void CopyRunState(const Gui_Item_CastleBehavior& o);

protected:
  void OnDestroy() override;

private:
  std::vector<Engine::Ref<Vavovi::CardImageComponent>> _cards;
  // The grid's cells, each a card with its pet's picture on it.
  std::vector<Engine::Ref<Engine::SceneObject>> _cells;
};

void RegisterCastleItem(Engine::ComponentRegistry& registry);
// The producer of castle items in the global mapper.
void ProvideCastleItemProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep);

}  // namespace VavoviScripts::GuiComponent
