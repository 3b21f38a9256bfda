// The defence editor as the seasoned sample player reaches it: the home
// page's defence button, the protection cat's window and its button, the
// battle scene loaded behind the door, and the editor's deck panel tapped
// deck by deck. For each deck the player has, the defender's preview shows
// that deck's cards, every one of them seen with its picture and its level
// badge; and the first deck again at the end. The shipped scenes, packs,
// built-in records and rules, and the sample world's save.
// DUDOD_DEFENSE_DECKS_SCREENSHOT names a PNG prefix that keeps each deck's
// frame for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "client/entry/card_image_component.h"
#include "client/ui/dialogs/defense_setup_dialog.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/items/card_item.h"
#include "client/ui/items/card_tile_badges_test.h"
#include "client/ui/pages/defense_editor_fixture_test.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/seeded_random.h"
#include "framework/reactive/rez_mapper.h"
#include "game/board/game_plays.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/battle_config.h"
#include "model/config/pet_config_rules.h"
#include "model/config/player_config.h"
#include "model/core/model.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/input.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

// One card of the defender's preview as the player sees it.
struct DefenceDecksCard {
  std::string Key;
  std::string Level;
  bool operator==(const DefenceDecksCard&) const = default;
};

void PrintTo(const DefenceDecksCard& c, std::ostream* out) { *out << c.Key << " level " << c.Level; }

class DefenceEditorDecks : public PagesTesting::DefenseEditorFixture {
protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(DefenseEditorFixture::SetUp());
    ASSERT_FALSE(save_->CardDecks.empty());
  }

  // The defender's cards the preview shows, from left to right: each card
  // tile under the defender's hand that is drawn, with the key of the
  // picture it draws and the digits of its level badge. Each picture and
  // each badge digit must be seen.
  std::vector<DefenceDecksCard> PreviewSeen() const {
    std::vector<std::pair<float, DefenceDecksCard>> shown;
    const auto* hand = world_->Find("Board/DefenderPetList");
    EXPECT_NE(hand, nullptr) << "the battle scene's defender hand";
    if (!hand) return {};
    std::vector<Gui_CardItemBehavior*> tiles;
    hand->GetComponentsInChildren<Gui_CardItemBehavior>(tiles);
    for (const auto* tile : tiles) {
      if (!tile->GetSceneObject().ActiveInHierarchy()) continue;
      const auto* picture = tile->CardItem() ? tile->CardItem()->Card.Get() : nullptr;
      if (!picture) {
        ADD_FAILURE() << Engine::Testing::PathOf(tile->GetSceneObject()) << " draws no card picture";
        continue;
      }
      // The tile's frame is drawn over its picture; nothing else may be.
      const auto* frame = tile->GetSceneObject().Find("Frame");
      EXPECT_SEEN(*world_, frame ? frame : &picture->GetSceneObject());
      const auto centre = Engine::Testing::SeenBounds(*world_, picture->GetSceneObject()).Center();
      const auto* top = Engine::Testing::TopmostDrawnAt(*world_, centre);
      EXPECT_TRUE(top && (top == &tile->GetSceneObject() || top->IsChildOf(tile->GetSceneObject())))
          << Engine::Testing::PathOf(picture->GetSceneObject()) << " lies under "
          << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
      const auto sprite = picture->GetSprite();
      std::string key = sprite ? sprite->Name : std::string("(no picture)");
      if (const auto slash = key.rfind('/'); slash != std::string::npos) key = key.substr(slash + 1);
      std::string level = "(no badge)";
      if (const auto* digits = tile->CardLevelText.Get(); digits && digits->GetSceneObject().ActiveInHierarchy()) {
        level = digits->text();
        EXPECT_FALSE(digits->Images().empty()) << key << "'s badge draws no digit";
        for (const auto& glyph : digits->Images()) {
          if (const auto* g = glyph.Get(); g && g->GetSceneObject().ActiveInHierarchy()) {
            EXPECT_SEEN(*world_, &g->GetSceneObject()) << key << "'s level";
          }
        }
      }
      shown.push_back({Engine::Testing::SeenBounds(*world_, picture->GetSceneObject()).Center().x, {key, level}});
    }
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DefenceDecksCard> out;
    for (auto& [x, card] : shown) out.push_back(std::move(card));
    return out;
  }
  // What the preview must show for a deck (none: the defence's own cards),
  // in the deck's order, each with its level.
  std::vector<DefenceDecksCard> Expected(std::optional<Model::CardDeckTypes> deck) const {
    const auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    const auto pets = deck ? cache->GetSelectedPets(*deck) : cache->GetAttackPets();
    std::vector<DefenceDecksCard> out;
    for (const auto& pet : pets)
      if (pet) out.push_back({pet->Pet.value_or(""), std::to_string(pet->Level)});
    return out;
  }
  // Each preview card at every length of level, as the preview draws it
  // (its level and energy at their grown size): its level badge clear of
  // its food and of its pet's face, every digit on the badge. The level
  // badge once lay over the food icon.
  void ExpectBadgesAtEveryLevel() {
    const auto* hand = world_->Find("Board/DefenderPetList");
    ASSERT_NE(hand, nullptr);
    std::vector<Gui_CardItemBehavior*> tiles;
    hand->GetComponentsInChildren<Gui_CardItemBehavior>(tiles);
    std::vector<std::pair<Gui_CardItemBehavior*, std::int32_t>> shown;
    for (auto* tile : tiles)
      if (tile->GetSceneObject().ActiveInHierarchy() && tile->Pet()) shown.emplace_back(tile, tile->Pet()->Level);
    ASSERT_FALSE(shown.empty());
    for (const std::int32_t level : {1, 9, 10, 12, 99}) {
      SCOPED_TRACE("level " + std::to_string(level));
      for (auto& [tile, saved] : shown) {
        tile->Pet()->Level = level;
        tile->UpdateDisplay();
        tile->SetLevelVisible(true);
      }
      Frames(2);
      EXPECT_EQ(CardTileTesting::ExpectBadgesClearOfTheFaceAndDigitsOnTheirBadge(*world_, *backend_, *hand,
                                                                                [this] { Frames(1); }),
                static_cast<int>(shown.size()));
    }
    for (auto& [tile, saved] : shown) {
      tile->Pet()->Level = saved;
      tile->UpdateDisplay();
      tile->SetLevelVisible(true);
    }
    Frames(2);
  }
  void KeepDeck(const std::string& name) {
    if (const char* prefix = std::getenv("DUDOD_DEFENSE_DECKS_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend_->SaveScreenshot(std::string(prefix) + "." + name + ".png", &error)) << error;
    }
  }
};

TEST_F(DefenceEditorDecks, EveryDeckThePlayerHasIsPreviewedWithItsCardsAndTheirLevels) {
  Vavovi::DefenseSetupDialog* editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheEditor(editor));
  EXPECT_EQ(PreviewSeen(), Expected(std::nullopt)) << "the defence's own cards at the opening";

  const Engine::Toggle* toggles[] = {editor->AttackA.Get(), editor->AttackB.Get(), editor->AttackC.Get(),
                                     editor->AttackD.Get(), editor->AttackE.Get()};
  const auto row = Model::PlayerConfig::Default()->GetCharLevelConfigMinMax(save_->CharacterLevel);
  ASSERT_NE(row, nullptr);
  const int offered = std::min<int>(row->CardDeckCount, static_cast<int>(save_->CardDecks.size()));
  ASSERT_GE(offered, 2) << "a seasoned player chooses among decks";
  std::vector<int> order;
  for (int i = 0; i < offered; ++i) order.push_back(i);
  order.push_back(0);  // and back to the first
  for (const int i : order) {
    const auto deck = static_cast<Model::CardDeckTypes>(i);
    const std::string name(1, static_cast<char>('A' + i));
    SCOPED_TRACE("deck " + name);
    ASSERT_NO_FATAL_FAILURE(Tap(editor->ChangeCardDeckButton.Get()));
    Frames(30);
    ASSERT_NE(toggles[i], nullptr);
    ASSERT_NO_FATAL_FAILURE(Tap(toggles[i]));
    Frames(10);
    EXPECT_EQ(editor->CardDeckType(), deck);
    // A tap beside the panel closes it; the preview has settled by then.
    ASSERT_NO_FATAL_FAILURE(Tap(editor->BGCloseButton.Get()));
    Frames(60);
    const auto expected = Expected(deck);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(PreviewSeen(), expected);
    ExpectBadgesAtEveryLevel();
    KeepDeck(name);
  }
}


// Every deck letter with every size a deck may hold, from none to six
// cards: the player has the most decks the rules give, each of another
// size, and chooses them one by one on the panel; the deck past the rules'
// count is chosen as the dialog's deck switch chooses it. Each choice
// shows that deck's cards and no card of the one before, each with its
// badge; an empty deck shows none; the defence's own cards come back last.
TEST_F(DefenceEditorDecks, EveryDeckOfEverySizeReplacesThePreviewWhole) {
  const auto config = Model::PlayerConfig::Default();
  ASSERT_NE(config, nullptr);
  // The lowest character level with the most decks the rules offer.
  std::int32_t level = 0, most = 0;
  for (std::int32_t l = 1; l <= config->CharacterLevelMax(); ++l)
    if (const auto row = config->GetCharLevelConfigMinMax(l); row && row->CardDeckCount > most) {
      most = row->CardDeckCount;
      level = l;
    }
  ASSERT_GE(most, 2);
  std::vector<std::string> owned;
  for (const auto& pet : save_->Pets)
    if (pet && pet->Pet && !pet->Pet->empty() &&
        std::find(owned.begin(), owned.end(), *pet->Pet) == owned.end())
      owned.push_back(*pet->Pet);
  ASSERT_GE(owned.size(), 6u) << "the seasoned player owns six cards";
  // Deck letter by deck letter its size: every size from none to six
  // appears, and each deck's first card differs from the one before.
  const int sizes[] = {0, 6, 1, 5, 3};
  save_->CharacterLevel = level;
  save_->CardDecks.clear();
  for (std::size_t d = 0; d < std::size(sizes); ++d) {
    auto deck = std::make_shared<Model::PlayerCardDeck>();
    for (int c = 0; c < sizes[d]; ++c) deck->Cards.push_back(owned[(d + static_cast<std::size_t>(c)) % owned.size()]);
    save_->CardDecks.push_back(std::move(deck));
  }
  // The defence's own cards: the attack deck, here the six.
  save_->SelectedAttackCardDeck = Model::CardDeckTypes::B;

  Vavovi::DefenseSetupDialog* editor = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheEditor(editor));
  EXPECT_EQ(PreviewSeen(), Expected(std::nullopt)) << "the defence's own six cards at the opening";

  const Engine::Toggle* toggles[] = {editor->AttackA.Get(), editor->AttackB.Get(), editor->AttackC.Get(),
                                     editor->AttackD.Get(), editor->AttackE.Get()};
  // Each size after each other, and back to the six.
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) order.push_back(i);
  order.push_back(1);
  for (const int i : order) {
    const auto deck = static_cast<Model::CardDeckTypes>(i);
    const std::string name(1, static_cast<char>('A' + i));
    SCOPED_TRACE("deck " + name + " of " + std::to_string(sizes[i]) + " cards");
    ASSERT_NE(toggles[i], nullptr);
    EXPECT_EQ(toggles[i]->GetSceneObject().ActiveSelf(), i < most) << "offered by the rules' deck count";
    if (i < most) {
      ASSERT_NO_FATAL_FAILURE(Tap(editor->ChangeCardDeckButton.Get()));
      Frames(30);
      ASSERT_NO_FATAL_FAILURE(Tap(toggles[i]));
      Frames(10);
      ASSERT_NO_FATAL_FAILURE(Tap(editor->BGCloseButton.Get()));
    } else {
      editor->ChangeAttack(deck);
    }
    Frames(60);
    EXPECT_EQ(editor->CardDeckType(), deck);
    const auto expected = Expected(deck);
    EXPECT_EQ(expected.size(), static_cast<std::size_t>(sizes[i]));
    EXPECT_EQ(PreviewSeen(), expected);
    KeepDeck("size" + name);
  }
  // And the defence's own cards again.
  ASSERT_NO_FATAL_FAILURE(Tap(editor->ChangeCardDeckButton.Get()));
  Frames(30);
  ASSERT_NO_FATAL_FAILURE(Tap(editor->Defend.Get()));
  Frames(10);
  ASSERT_NO_FATAL_FAILURE(Tap(editor->BGCloseButton.Get()));
  Frames(60);
  EXPECT_EQ(editor->CardDeckType(), std::nullopt);
  EXPECT_EQ(PreviewSeen(), Expected(std::nullopt)) << "the defence's own cards after the decks";
}

// The editor opens on the level its game plays, the one the player reads
// in the level list; that level is drawn afresh at each opening, and the
// time the device gives is all it depends on: held, every opening is on the
// same level. A pick from another source once made identical runs open on
// different levels.
TEST_F(DefenceEditorDecks, TheEditorOpensOnItsPlayedLevelAndOnTheSameOneAtTheSameTime) {
  const auto start = device_->UtcNow();
  const Vessa::TimeSpan offsets[] = {Vessa::TimeSpan(0), Vessa::TimeSpan(1), Vessa::TimeSpan::FromSeconds(1)};
  for (const auto& offset : offsets) {
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE("+" + std::to_string(offset.Ticks) + " ticks, opening " + std::to_string(opening));
      device_->SetUtcNow(start + offset);
      Vessa::Helpers::SeededRandom fresh;
      const auto drawn = Model::BattleConfig::Default()->GetRandomLevel(save_->BattleRank, fresh);
      ASSERT_TRUE(drawn) << "the player's band offers levels";

      Vavovi::DefenseSetupDialog* editor = nullptr;
      ASSERT_NO_FATAL_FAILURE(OpenTheEditor(editor));

      const auto playing = Vavovi::Game::GamePlays::Setup()->PlayingLevelKey();
      EXPECT_EQ(playing, *drawn) << "drawn at the device's time";
      ASSERT_TRUE(playing);
      EXPECT_EQ(editor->SelectLevelKey(), playing) << "the level list stands on the level played";
      const auto* levels = editor->LevelDropDown.Get();
      ASSERT_NE(levels, nullptr);
      const auto* caption = levels->CaptionText.Get();
      ASSERT_NE(caption, nullptr);
      EXPECT_SEEN(*world_, &caption->GetSceneObject());
      EXPECT_EQ(caption->DisplayedText(), Vavovi::DefenseSetupDialog::LevelOptionText(*playing));

      ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
