// The player window on the shipped "MainUI" scene, in each language: its
// figures stand close over the rank box (the rank box stood about a
// hundred units under the figures), and every card, the player's own and
// another's, with each number of pets a deck holds and with and without a
// guild, shows no band taller than a button where nothing is drawn (a card
// without pets or guild stood empty for about 365 units under the rank
// box).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/ui/dialogs/player_info.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/fake_model_data_test.h"
#include "model/guild/guild_enums.h"
#include "model/guild/guild_records.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "model/player/profile_records.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;
namespace GuildModel = Vavovi::GuildModel;

class PlayerInfoBandsScene : public PagesTesting::ShippedSceneFixture,
                             public ::testing::WithParamInterface<const char*> {
protected:
  void Load() {
    const auto texts = Vavovi::ShippedTextsTesting::ShippedTexts(GetParam());
    ASSERT_FALSE(texts.empty());
    Vavovi::ShippedTextsTesting::AddShippedTexts(data_, texts, rows_);
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->Id = 1;
    save->PlayerName = std::string("Pepper");
    save->CharacterLevel = 12;
    auto& cache = Vavovi::VavoviClientGlobal::DataCache();
    cache->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    cache->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }

  Model::Testing::FakeModelData data_;
  int rows_ = 0;
};

TEST_P(PlayerInfoBandsScene, TheRankBoxFollowsTheFigures) {
  ASSERT_NO_FATAL_FAILURE(Load());
  Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
  Frames(60);
  auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
  ASSERT_NE(window, nullptr);
  Engine::SceneObject& root = window->GetSceneObject();
  ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";
  ASSERT_NE(window->BattleGroup.Get(), nullptr);
  Engine::SceneObject& battle = *window->BattleGroup.Get();
  EXPECT_SEEN(*world_, battle.Find("RankCaption"));
  Engine::SceneObject* panel = root.Find("Panel");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->GetRectTransform(), nullptr);
  const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
  const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
  // A button's height of the reference canvas, in this screen's pixels.
  const float button = 84 * scale;
  // From the lowest figure shown to the rank box: every figure, not only
  // the last row's first.
  Engine::SceneObject* figures = root.Find("Figures");
  ASSERT_NE(figures, nullptr);
  const Engine::Rect box = Engine::Testing::SeenBounds(*world_, battle);
  // The vertical gap between the figure nearest the box and the box.
  float gap = -1;
  for (int i = 0; i < figures->ChildCount(); ++i) {
    Engine::SceneObject* figure = figures->GetChild(i);
    if (!figure->ActiveInHierarchy()) continue;
    EXPECT_SEEN(*world_, figure->Find("Caption"));
    // A holder draws nothing of its own: its caption stands for it (its
    // digits lie under the caption, within the gap allowed).
    const Engine::Rect r = Engine::Testing::SeenBounds(*world_, *figure->Find("Caption"));
    const float apart = std::max(r.yMin() - box.yMax(), box.yMin() - r.yMax());
    gap = gap < 0 ? std::max(apart, 0.f) : std::min(gap, std::max(apart, 0.f));
  }
  ASSERT_GE(gap, 0) << "the figures are drawn";
  EXPECT_LE(gap, button) << "an empty band of " << gap / scale << " units between the figures and the rank box";
}

// Every card a player opens, walked: the own card with each size of attack
// deck from none to a full deck, another player's with none to more than
// the six shown, each with and without a guild. No empty band taller than
// a button across the card; every pet tile shown is seen inside the pets'
// row, apart from the others; the guild's contribution shows its picture.
TEST_P(PlayerInfoBandsScene, EveryCardShowsNoEmptyBandWhateverItsPetsAndGuild) {
  ASSERT_NO_FATAL_FAILURE(Load());
  auto& cache = Vavovi::VavoviClientGlobal::DataCache();
  const auto save = cache->Data();
  ASSERT_NE(save, nullptr);
  constexpr int kDeckSlots = 6;
  for (int i = 0; i <= kDeckSlots; ++i) {
    auto info = std::make_shared<Model::PetInfo>();
    info->Enabled = true;
    info->Rare = static_cast<Model::RareValue>(i % 4);
    data_.Add<Model::PetInfo>("Pet_" + std::to_string(i), info);
  }
  auto pets = [](int n) {
    std::vector<std::shared_ptr<Model::PlayerPetItem>> out;
    for (int i = 0; i < n; ++i) {
      auto pet = std::make_shared<Model::PlayerPetItem>();
      pet->Pet = "Pet_" + std::to_string(i);
      // One digit and two, the shortest and the longest.
      constexpr std::int32_t kLevels[] = {1, 9, 10, 12, 99, 15, 42};
      pet->Level = kLevels[i % 7];
      out.push_back(pet);
    }
    return out;
  };
  auto guild = std::make_shared<GuildModel::GuildData>();
  guild->Id = std::string("G1");
  guild->Name = std::string("Loopback Cooks");
  auto me = std::make_shared<GuildModel::GuildMemberInfo>();
  me->Id = save->Id;
  me->Title = GuildModel::GuildMemberTitle::Captain;
  me->Contribution = 145;
  guild->Members.push_back(me);
  struct Card {
    bool Own;
    int Pets;
    bool Guild;
  };
  std::vector<Card> cards;
  for (const bool own : {true, false})
    for (int n = 0; n <= (own ? kDeckSlots : kDeckSlots + 1); ++n)
      for (const bool inGuild : {false, true}) cards.push_back({own, n, inGuild});
  for (const Card& card : cards) {
    SCOPED_TRACE(std::string(card.Own ? "own card, " : "another's card, ") + std::to_string(card.Pets) + " pets, " +
                 (card.Guild ? "in a guild" : "no guild"));
    if (card.Own) {
      save->Pets = pets(card.Pets);
      save->CardDecks.clear();
      save->CardDecks.push_back(std::make_shared<Model::PlayerCardDeck>());
      for (const auto& pet : save->Pets) save->CardDecks[0]->Cards.push_back(pet->Pet);
      save->SelectedAttackCardDeck = static_cast<Model::CardDeckTypes>(0);
      cache->SetData(save);
      cache->UpdateGuild(card.Guild ? guild : nullptr);
      Vessa::Rez::RezMapper::Global()->Handle(Vavovi::ClientModel::MyPlayerInfoVo::Empty());
    } else {
      auto vo = std::make_shared<Vavovi::ClientModel::PlayerInfoVo>();
      vo->Info = std::make_shared<Model::PlayerPublicInfo>();
      vo->Info->PlayerId = 2;
      vo->Info->PlayerName = std::string("Pepper Rival");
      vo->Info->PlayerPubId = std::string("P5000000777");
      vo->Info->CharacterLevel = 12;
      vo->Info->AttackPets = pets(card.Pets);
      if (card.Guild) {
        vo->Info->GuildId = guild->Id;
        vo->Info->GuildName = guild->Name;
        vo->Info->GuildContribution = 310;
      }
      Vessa::Rez::RezMapper::Global()->Handle(vo);
    }
    Frames(30);
    auto* window = world_->FindFirstOfType<Vavovi::PlayerInfoWindow>(true);
    ASSERT_NE(window, nullptr);
    Engine::SceneObject& root = window->GetSceneObject();
    ASSERT_TRUE(root.ActiveInHierarchy()) << "the window opens";
    Engine::SceneObject* panel = root.Find("Panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(root.GetRectTransform(), nullptr);
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    const float scale = ground.height / root.GetRectTransform()->GetRect().height;
    ASSERT_GT(scale, 0);
    const float button = 84 * scale;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), root, *panel);
    EXPECT_LE(band.Height, button) << "an empty band of " << band.Height / scale << " units, " << band.Top / scale
                                   << " units under the card's top";
    // The tiles shown: the whole deck on the own card, six at most on
    // another's.
    const int most = static_cast<int>(Vavovi::PlayerInfoWindow::kOtherPlayerPets);
    const int shown = card.Own ? card.Pets : std::min(card.Pets, most);
    std::vector<Engine::SceneObject*> tiles;
    for (auto* tile : window->PetTiles())
      if (tile && tile->ActiveInHierarchy()) tiles.push_back(tile);
    ASSERT_EQ(static_cast<int>(tiles.size()), shown);
    if (shown > 0) {
      ASSERT_NE(window->CardGroup.Get(), nullptr);
      const Engine::Rect row = Engine::Testing::SeenBounds(*world_, *window->CardGroup.Get());
      std::vector<Engine::Rect> placed;
      for (auto* tile : tiles) {
        Engine::SceneObject* picture = tile->Find("CardImage");
        ASSERT_NE(picture, nullptr);
        EXPECT_SEEN(*world_, picture);
        const Engine::Rect at = Engine::Testing::SeenBounds(*world_, *picture);
        EXPECT_TRUE(at.xMin() >= row.xMin() && at.xMax() <= row.xMax() && at.yMin() >= row.yMin() &&
                    at.yMax() <= row.yMax())
            << "the tile lies inside the pets' row";
        for (const Engine::Rect& other : placed)
          EXPECT_FALSE(at.xMin() < other.xMax() && other.xMin() < at.xMax()) << "the tiles stand apart";
        placed.push_back(at);
        // The level's digits once stood at the badge's left over the
        // card's foot: they stand in the middle of their badge, inside it,
        // and the badge above the card's foot and under the pet.
        const auto* badge = tile->Find("LevelBg");
        const auto* back = tile->Find("Back");
        const auto* level = badge ? badge->Find("CardLevel") : nullptr;
        const auto* digits = level ? level->GetComponent<Vessa::Extensions::Tessel::DigiImageGroup>() : nullptr;
        ASSERT_TRUE(badge && back && digits);
        const Engine::Rect plate = Engine::Testing::SeenBounds(*world_, *badge);
        const Engine::Rect card = Engine::Testing::SeenBounds(*world_, *back);
        EXPECT_GE(plate.yMin(), card.yMin() + 1) << "the badge above the card's foot";
        EXPECT_LE(plate.yMax(), at.yMin() + 0.5f) << "the badge under the pet";
        float left = 1e9f, right = -1e9f;
        for (const auto& glyph : digits->Images()) {
          const auto* g = glyph.Get();
          if (!g || !g->GetSceneObject().ActiveInHierarchy()) continue;
          EXPECT_SEEN(*world_, &g->GetSceneObject());
          const Engine::Rect r = Engine::Testing::SeenBounds(*world_, g->GetSceneObject());
          EXPECT_TRUE(r.xMin() >= plate.xMin() - 0.5f && r.xMax() <= plate.xMax() + 0.5f &&
                      r.yMin() >= plate.yMin() - 0.5f && r.yMax() <= plate.yMax() + 0.5f)
              << "level " << digits->text() << ": a digit on its badge";
          left = std::min(left, r.xMin());
          right = std::max(right, r.xMax());
        }
        ASSERT_LT(left, right) << "the level's digits are drawn";
        EXPECT_NEAR((left + right) / 2, plate.x + plate.width / 2, 1.0f) << "level " << digits->text() << " centred";
      }
    }
    ASSERT_NE(window->GuildGroup.Get(), nullptr);
    EXPECT_EQ(window->GuildGroup.Get()->ActiveSelf(), card.Guild);
    if (card.Guild && card.Own) {
      Engine::Image* icon = window->GuildContributionIcon.Get();
      ASSERT_NE(icon, nullptr);
      EXPECT_SEEN(*world_, &icon->GetSceneObject());
      EXPECT_NE(icon->GetSprite(), nullptr) << "the contribution shows its picture, not a plain square";
      ASSERT_NE(window->GuildContributionText.Get(), nullptr);
      EXPECT_SEEN(*world_, &window->GuildContributionText.Get()->GetSceneObject());
    }
    if (card.Own && card.Pets == 3 && card.Guild) Keep("DUDOD_PLAYER_CARD_SCREENSHOT");
    if (!card.Own && card.Pets == 0 && !card.Guild) Keep("DUDOD_PLAYER_CARD_BARE_SCREENSHOT");
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayerInfoBandsScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
