/*
 * Shows one level of a castle ladder: its picture, name, band of rank scores and a grid of cards
 * for the level's pets. UpdateDisplay clamps RankLevel against the configured bands, fills the
 * widgets and then rebuilds the cards, so a repeated display never piles them up. ClearDisplay and
 * OnDestroy both drop the cards through ClearPetCards. GetItemSpace works from the pet list and
 * the template's parts, not from the cards, so the height is known before anything is displayed.
 * The free functions hold the arithmetic and touch no scene.
 */
#include "client/ui/items/castle_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/client_text.h"
#include "client/texts/res_path_helper.h"
#include "client/ui/dialogs/dialog_frame.h"
#include "framework/foundation/format.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/battle_config.h"
#include "model/pets/pet_info.h"
#include "platform/engine/fields.h"
#include "platform/engine/graphic.h"
#include "platform/engine/layout.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace VavoviScripts::GuiComponent {

namespace {

std::vector<std::int32_t> CastleBandRanks() {
  std::vector<std::int32_t> ranks;
  // A null band still adds an entry, because the position stands for the level: level n reads
  // entry n - 1. Without a config the list stays empty and the level is clamped to 0.
  if (const auto config = Vavovi::Model::BattleConfig::Default())
    for (const auto& band : config->RankConfigs) ranks.push_back(band ? band->Rank : 0);
  return ranks;
}

}  // namespace

// std::clamp would not do here: its result is undefined when the upper bound lies below the lower,
// as it does with 0 bands.
std::int32_t ClampRankLevel(std::int32_t level, std::int32_t bands) {
  // Raised to 1 first, then lowered to n: an empty table gives 0.
  return std::min(std::max(level, 1), bands);
}

std::string RankBandText(const std::vector<std::int32_t>& ranks, std::int32_t level) {
  if (ranks.empty()) return {};
  const auto last = static_cast<std::int32_t>(ranks.size()) - 1;
  // Both indexes are 0-based. With ranks 0, 100, 200, level 2 gives at = 1 and next = 2, so "100 -
  // 199". Level 3 gives 2 for both, which marks the last band: "200 +". Callers pass a level that
  // ClampRankLevel has already bounded.
  const std::int32_t at = std::clamp(level - 1, 0, last);
  const std::int32_t next = std::clamp(level, 0, last);
  const auto a = ranks[static_cast<std::size_t>(at)];
  if (next == at) return std::to_string(a) + " +";
  return std::to_string(a) + " - " + std::to_string(ranks[static_cast<std::size_t>(next)] - 1);
}

float CardGridHeight(std::int32_t count, std::int32_t perRow, float cellHeight, float spacing, float margins) {
  // Started rows: a last row that is not full still takes its height, and
  // a level without pets takes only the margins.
  const std::int32_t c = std::max(perRow, 1);
  // Integer division rounded up: 7 cards at 3 to a row give (7 + 2) / 3 = 3 rows.
  const std::int32_t rows = (std::max(count, 0) + c - 1) / c;
  // Without this exit, rows - 1 would be -1 and take one spacing off the margins.
  if (rows == 0) return margins;
  return static_cast<float>(rows) * cellHeight + static_cast<float>(rows - 1) * spacing + margins;
}

const Engine::FieldTable& Gui_Item_CastleBehavior::Fields() {
  using C = Gui_Item_CastleBehavior;
  using Engine::Field;
  // Built on the first call and shared by all items. RankLevel is not listed, which is why
  // CopyRunState has to carry it over.
  static const Engine::FieldTable table({
      Field("RankImg", &C::RankImg),
      Field("Content", &C::Content),
      Field("RankScore", &C::RankScore),
      Field("CardGridLayout", &C::CardGridLayout),
      Field("CardScale", &C::CardScale),
      Field("CardFrame", &C::CardFrame),
      Field("ItemSpace", &C::ItemSpace).Required(),
  });
  return table;
}

// The rank a page gave the template is no scene key.
void Gui_Item_CastleBehavior::CopyRunState(const Gui_Item_CastleBehavior& o) { RankLevel = o.RankLevel; }

void Gui_Item_CastleBehavior::OnDestroy() {
  // Runs before the base teardown, so an item destroyed while displayed leaves no cards behind.
  ClearPetCards();
  Base::OnDestroy();
}

void Gui_Item_CastleBehavior::UpdateDisplay() {
  if (!IsStarted()) return;
  const auto ranks = CastleBandRanks();
  // The clamped level is written back to the member: the picture, name, band and pets below must
  // all speak of the same level.
  RankLevel = ClampRankLevel(RankLevel, static_cast<std::int32_t>(ranks.size()));
  if (auto* image = RankImg.Get())
    if (auto sprite = Produce<Vavovi::SpriteResource>(std::string(Vavovi::ResPathHelper::Path_Castle) +
                                                      std::to_string(RankLevel)))
      image->SetSprite(sprite->Sprite);
  if (auto* content = Content.Get()) {
    const auto name = Vavovi::Client::ClientText::GetCastleNameWithLv();
    // A missing name or text falls back to an empty format string instead of a null dereference.
    content->SetText(Vessa::Format(name && name->Text ? *name->Text : std::string(), {std::to_string(RankLevel)}));
  }
  if (auto* score = RankScore.Get()) score->SetText(RankBandText(ranks, RankLevel));
  // Comes before the exit below, so the old level's cards disappear even when there is no factory
  // or grid to make new ones.
  ClearPetCards();
  auto factory = Get<Vavovi::ICardImageFactory>();
  auto* grid = CardGridLayout.Get();
  if (!factory || !grid) return;
  for (const auto& key : Vavovi::Model::PetInfo::GetPetsInCharacterLevel(RankLevel)) {
    auto* card = factory->CreatePetCard(key);
    // Skipped before a cell is made, so a pet without a card leaves no empty frame in the grid.
    if (!card) continue;
    // The grid lays out the cells; each draws its card under the picture.
    Engine::SceneObject* cell = GetWorld().CreateUIObject("PetCard", &grid->GetSceneObject());
    if (auto* rect = cell->GetRectTransform()) rect->SetSizeDelta(grid->CellSize);
    if (CardFrame) {
      auto* frame = cell->AddComponent<Engine::Image>();
      frame->SetSprite(CardFrame);
      frame->RaycastTarget = false;
    }
    Engine::SceneObject& o = card->GetSceneObject();
    // The parent is set first, because the position and scale that follow are relative to the
    // cell.
    o.SetParent(cell, false);
    o.GetTransform().SetLocalPosition({0, 0, 0});
    o.GetTransform().SetLocalScale(CardScale);
    _cards.push_back(card->GetRefAs<Vavovi::CardImageComponent>());
    _cells.push_back(cell->GetRef());
  }
}

void Gui_Item_CastleBehavior::ClearDisplay() { ClearPetCards(); }

void Gui_Item_CastleBehavior::ClearPetCards() {
  // The cards go before the cells that are their parents. A ref that no longer resolves is
  // skipped, and emptying both lists makes a second call harmless.
  for (auto& ref : _cards)
    if (auto* card = ref.Get()) card->GetWorld().Destroy(&card->GetSceneObject());
  _cards.clear();
  for (auto& ref : _cells)
    if (auto* cell = ref.Get()) cell->GetWorld().Destroy(cell);
  _cells.clear();
}

// Sums the heights of the ItemSpace parts. A part with a grid is computed from the level's pet
// count; another part counts with its own height times its scale. A 160 header and three pets in
// one row of 80-high cells with margins of 20 give 160 + 80 + 20 = 260. The level is not clamped
// here, and 0 takes no space.
float Gui_Item_CastleBehavior::GetItemSpace(std::int32_t level) {
  if (level == 0) return 0;
  float sum = 0;
  for (const auto& ref : ItemSpace) {
    auto* part = ref.Get();
    if (!part) continue;
    if (auto* grid = part->GetSceneObject().GetComponent<Engine::GridLayoutGroup>()) {
      const auto pets = static_cast<std::int32_t>(Vavovi::Model::PetInfo::GetPetsInCharacterLevel(level).size());
      // The member keeps the height of the last grid measured, while the local sum covers all
      // parts.
      ItemSpaceF = CardGridHeight(pets, grid->ConstraintCount, grid->CellSize.y, grid->Spacing.y,
                                  grid->Pad.Top + grid->Pad.Bottom);
      sum += ItemSpaceF;
    } else {
      sum += part->SizeDelta().y * part->LocalScale().y;
    }
  }
  return sum;
}

void RegisterCastleItem(Engine::ComponentRegistry& registry) {
  registry.Register<Gui_Item_CastleBehavior>("Gui_Item_CastleBehavior");
}

void ProvideCastleItemProducer(std::vector<std::shared_ptr<Vessa::IDisposable>>& keep) {
  // The registration is handed to the caller as a disposable, so the caller decides when the
  // producer is withdrawn.
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<Gui_Item_CastleBehavior>(
      std::make_shared<Vavovi::ResourceProducer<Gui_Item_CastleBehavior>>(
          [](const Vessa::NullableString& name) -> std::shared_ptr<Gui_Item_CastleBehavior> {
            const auto* row = Vavovi::FindItemViewRow("Gui_Item_CastleBehavior");
            auto* item = row ? Vavovi::ResourceSubSystem::ProduceItemView<Gui_Item_CastleBehavior>(*row, name) : nullptr;
            if (!item) return nullptr;
            // Shares the ownership count the item already has; a new shared_ptr built from the raw
            // pointer would start a second one and delete the item twice.
            return std::static_pointer_cast<Gui_Item_CastleBehavior>(item->shared_from_this());
          })));
}

}  // namespace VavoviScripts::GuiComponent
