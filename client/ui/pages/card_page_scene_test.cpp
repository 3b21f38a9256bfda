// The card page in the real "MainUI" scene over the loopback game
// connection: deck A's pets in their slots, the owned grid, the equip
// choice and its request, the tile's tap, and a look at the page and at the
// shop page beside it.
#include "client/ui/pages/card_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/card_image_factory.h"
#include "client/entry/client_components.h"
#include "client/entry/main_screen_seams.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/text_bind_component.h"
#include "client/ui/items/card_tile_badges_test.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/screen_drag.h"
#include "client/ui/pages/shop_pages.h"
#include "client/viewobjects/card_vos.h"
#include "client/viewobjects/dialog_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/foundation/format.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "framework/types/error_result.h"
#include "game/board/economy_services.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/game_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/purchase_records.h"
#include "model/pets/level_curve.h"
#include "model/config/player_config.h"
#include "model/core/fake_model_data_test.h"
#include "model/pets/pet_info.h"
#include "model/pets/profession_records.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/graphic.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/pet_messages.h"
#include "testing/manual_device.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

using Vavovi::Zozad;
using Vavovi::Model::CardDeckTypes;
using Vessa::Networking::Testing::LoopbackTransport;

// The deck service as the support module keeps it: the attack deck is the
// save's.
class CardSceneDecks final : public Vessa::RootObject, public Vavovi::Game::ICardDeckService {
public:
  const Vessa::Type& GetType() const override { return ICardDeckService::StaticType(); }
  CardDeckTypes AttackCardDeck() const override {
    auto data = Vavovi::VavoviClientGlobal::DataCache()->Data();
    return data ? data->SelectedAttackCardDeck : CardDeckTypes::A;
  }
  CardDeckTypes DefendCardDeck() const override {
    auto data = Vavovi::VavoviClientGlobal::DataCache()->Data();
    return data ? data->SelectedDefendCardDeck : CardDeckTypes::A;
  }
  void UpdateFocusingCardDeck() override {}
  bool RequestChangeAttackCardDeck(CardDeckTypes deck) override {
    Changes.push_back("attack " + std::to_string(static_cast<int>(deck)));
    Vavovi::VavoviClientGlobal::DataCache()->Data()->SelectedAttackCardDeck = deck;
    return true;
  }
  bool RequestChangeDefendCardDeck(CardDeckTypes deck) override {
    Changes.push_back("defend " + std::to_string(static_cast<int>(deck)));
    Vavovi::VavoviClientGlobal::DataCache()->Data()->SelectedDefendCardDeck = deck;
    return true;
  }
  std::vector<std::string> Changes;
};

class CardSceneDialogs final : public Vessa::RootObject,
                               public Vessa::Rez::IRezHandler<Vavovi::ClientModel::OkDialogVo>,
                               public Vessa::Rez::IRezHandler<Vavovi::ClientModel::CardInfoVo>,
                               public Vessa::Rez::IRezHandler<Vessa::ErrorResult> {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CardSceneDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::OkDialogVo>& vo) override { Ok.push_back(vo); }
  void Handle(const std::shared_ptr<Vavovi::ClientModel::CardInfoVo>& vo) override { Info.push_back(vo); }
  void Handle(const std::shared_ptr<Vessa::ErrorResult>& e) override { Errors.push_back(e); }
  std::vector<std::shared_ptr<Vavovi::ClientModel::OkDialogVo>> Ok;
  std::vector<std::shared_ptr<Vavovi::ClientModel::CardInfoVo>> Info;
  std::vector<std::shared_ptr<Vessa::ErrorResult>> Errors;
};

// A player at level 4 with three open slots of six; deck A holds Pet_0,
// Pet_1 and Pet_2, the player owns Pet_0..Pet_4 (Pet_3 new), and Pet_5
// is configured but not owned.
class CardPageScene : public ::testing::Test {
protected:
  void SetUp() override {
    device = Vessa::Testing::ManualDevice::Install();
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
    ChannelTwoWrites::Global().Reset();
    scope = std::make_unique<Vavovi::VavoviClientGlobal::TestScope>();
    auto& z = Zozad::Get();
    z.ApplicationStarted.SetValue(true);
    z.GuiInputEnabled.SetValue(true);
    z.GuiScreenDragEnabled.SetValue(true);
    z.FocusingPetCard.SetValue(Vessa::NullableString());
    z.OpenDoorTargetPage.SetValue(Vavovi::Functions::PageId::Home);
    auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
    // Five levels, so that the cache keeps the player at level 4.
    for (int l = 1; l <= 5; ++l) {
      auto level = std::make_shared<Vavovi::Model::CharacterLevelConfig>();
      level->VitalityMax = 60;
      level->GoldStorageMax = 1000;
      level->CardDeckCount = 2;
      player->CharacterLevelConfigs.push_back(level);
    }
    Vavovi::Model::PlayerConfig::SetDefault(player);
    for (int i = 0; i < 6; ++i) {
      auto info = std::make_shared<Vavovi::Model::PetInfo>();
      info->Enabled = true;
      info->Rare = static_cast<Vavovi::Model::RareValue>(i % 4);
      info->UnlockCharacterLevel = i;
      data.Add<Vavovi::Model::PetInfo>("Pet_" + std::to_string(i), info);
    }

    world = PagesTesting::MakeShippedWorld();
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "cards");
    static const bool ruled = [] {
      const auto& rules = Vavovi::MainScreenMapping();
      for (auto rule : {rules.MainUIMediator, rules.HeaderMediator, rules.NaviBarItemNotProvided, rules.SpanNotProvided,
                        rules.SpanLayoutNotProvided, rules.DragPageNotProvided, rules.CardItemNotProvided,
                        rules.CardItemMediator, rules.CardPageMediator, rules.EquipSlotNotProvided,
                        rules.EquipSlotMediator})
        rule();
      return true;
    }();
    static_cast<void>(ruled);
    ProvideCardItemProducers(subs);

    client = PagesTesting::ConnectLoopbackClient(*world);
    auto game = std::make_shared<Vavovi::Model::GameData>();
    game->Gold = 500;
    game->CharacterLevel = 4;
    game->EquipPetAttackSlots = 3;
    for (int d = 0; d < 5; ++d) game->CardDecks.push_back(std::make_shared<Vavovi::Model::PlayerCardDeck>());
    for (int i = 0; i < 3; ++i) game->CardDecks[0]->Cards.emplace_back("Pet_" + std::to_string(i));
    for (int i = 0; i < 5; ++i) {
      auto pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
      pet->Pet = "Pet_" + std::to_string(i);
      pet->Level = 1 + i;
      pet->IsNew = i == 3;
      game->Pets.push_back(pet);
    }
    game->SelectedDefendCardDeck = CardDeckTypes::B;
    Vavovi::VavoviClientGlobal::DataCache()->SetData(game);

    auto mapper = Vessa::Rez::RezMapper::Global();
    decks = std::make_shared<CardSceneDecks>();
    subs.push_back(mapper->Provide<Vavovi::Game::ICardDeckService>(
        std::shared_ptr<Vavovi::Game::ICardDeckService>(decks, decks.get())));
    // The start-up's card pictures and the packs' sprites, as a player sees them.
    PagesTesting::ProvideShippedPictures(subs);
    dialogs = std::make_shared<CardSceneDialogs>();
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::OkDialogVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vavovi::ClientModel::CardInfoVo>(dialogs));
    subs.push_back(mapper->ProvideHandler<Vessa::ErrorResult>(dialogs));
    subs.push_back(z.AddStat.AddActionListener(Vessa::Callback<void(const Vessa::NullableString&, const Vavovi::ObjectMap&)>(
        [this](const Vessa::NullableString& name, const Vavovi::ObjectMap&) { stats.push_back(name.value_or("")); })));
  }

  void TearDown() override {
    Zozad::Get().FocusingPetCard.SetValue(Vessa::NullableString());
    Zozad::Get().GuiScreenDragEnabled.SetValue(true);
    for (auto& s : subs) s->Dispose();
    world.reset();
    client->Dispose();
    client.reset();
    scope.reset();
    ChannelTwoWrites::Global().Reset();
    Vavovi::Model::PlayerConfig::SetDefault(nullptr);
    Vessa::Extensions::Tessel::TesselRezSingleton::ResetAfterWorldEnd();
  }

  void Load() {
    ASSERT_TRUE(world->LoadScene("MainUI"));
    for (const auto& warning : world->LastSceneWarnings()) ADD_FAILURE() << warning;
    world->Step();
    // The strip keeps only its current page active: once the screen has
    // settled on home, swipe to the cards.
    Frames(40);
    Zozad::Get().GuiTweenToPage.Invoke(1);
    Frames(40);
    page = world->FindFirstOfType<Gui_PageCardBehavior>();
    ASSERT_NE(page, nullptr);
    Frames(3);
  }
  void Frame() {
    world->Step();
    device->RunQueuedActions();
  }
  // Only the last of the frames is drawn (DrawOnlyTheLast).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Vavovi::DialogsTesting::DrawOnlyTheLast(*world, i, n);
      Frame();
    }
  }
  int SentCount(std::string_view typeName) const { return PagesTesting::SentCount(*client, typeName); }
  template <class T>
  std::shared_ptr<T> LastSent() const {
    for (auto it = client->Sent.rbegin(); it != client->Sent.rend(); ++it)
      if (auto p = it->Body.template TryGetRef<T>()) return p;
    return nullptr;
  }
  Gui_Slot_EquipBehavior* Slot(int i) const { return page->SlotAt(i); }

  std::shared_ptr<Vessa::Testing::ManualDevice> device;
  std::unique_ptr<Vavovi::VavoviClientGlobal::TestScope> scope;
  Vavovi::Model::Testing::FakeModelData data;
  std::unique_ptr<Engine::World> world;
  std::shared_ptr<LoopbackTransport> client;
  std::shared_ptr<CardSceneDecks> decks;
  std::shared_ptr<CardSceneDialogs> dialogs;
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  std::vector<std::string> stats;
  Gui_PageCardBehavior* page = nullptr;
};

TEST(CardPageFigures, TheScoreRateIsAWholePercentage) {
  struct Case {
    float rate;
    const char* text;
  };
  for (const auto& c : {Case{1.234f, "123%"}, Case{1.0f, "100%"}, Case{0.5f, "50%"}, Case{0.0f, "0%"}, Case{2.5f, "250%"}})
    EXPECT_EQ(ScoreRateText(c.rate), c.text) << c.rate;
}

TEST(CardPageFitCamera, APetTileOutsideTheWindowMovesThePageBackInside) {
  struct Case {
    float y, move;
  };
  for (const auto& c : {Case{-4, 1}, Case{-2, 0}, Case{-3, 0}, Case{6.2f, 0}, Case{7.2f, -1}, Case{0, 0}})
    EXPECT_NEAR(PetTileFitMove(c.y), c.move, 1e-5f) << c.y;
}

TEST(CardPageSlots, ThreeOpenSlotsOfSixOpenTheFourthWhenTheLevelAllows) {
  struct Case {
    int index;
    bool levelAllows, open, canOpen;
  };
  const Case cases[] = {
      {0, true, true, true}, {2, true, true, true}, {3, true, false, true}, {3, false, false, false},
      {4, true, false, false}, {5, true, false, false},
  };
  for (const auto& c : cases) {
    const auto s = EquipSlotStateAt(c.index, 3, c.levelAllows);
    EXPECT_EQ(s.Open, c.open) << c.index;
    EXPECT_EQ(s.CanOpen, c.canOpen) << c.index << " allows " << c.levelAllows;
  }
}

TEST_F(CardPageScene, TheDecksPetsSitInTheirSlotsAndTheOthersInTheGrid) {
  Load();
  for (int i = 0; i < 3; ++i) {
    auto* card = Slot(i)->EquippedCard();
    ASSERT_TRUE(card) << i;
    EXPECT_EQ(card->Pet()->Pet.value_or(""), "Pet_" + std::to_string(i));
    EXPECT_EQ(card->UseState(), CardUseState::Equip);
    EXPECT_EQ(card->EquipIndex, i);
    EXPECT_TRUE(Slot(i)->IsOpened());
  }
  EXPECT_FALSE(Slot(3)->EquippedCard());
  EXPECT_FALSE(Slot(3)->IsOpened());
  EXPECT_FALSE(Slot(5)->CanOpened());
  auto* group = page->PetGroup.Get();
  ASSERT_TRUE(group);
  ASSERT_EQ(group->PetCards().size(), 2u);
  EXPECT_TRUE(group->CardOf("Pet_3"));
  EXPECT_TRUE(group->CardOf("Pet_4"));
  EXPECT_FLOAT_EQ(group->Height(), 160);
  // Two decks at level 4: tabs A and B; the defence mark on B; the
  // defence button live because A is not B.
  EXPECT_TRUE(page->CardDecks[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->CardDecks[2].Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(page->DefendIcons[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(page->DefendIcons[0].Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(page->DefendButton.Get()->Interactable());
  // Two rows of each grid fit on the screen at rest: the page does not scroll.
  EXPECT_FLOAT_EQ(page->ScrollBound(), 0);
}

TEST_F(CardPageScene, EquippingShakesTheOpenSlotsAndASlotTapSendsTheRequest) {
  Load();
  Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_3"));
  EXPECT_EQ(Zozad::Get().FocusingPetCard.Value().value_or(""), "Pet_3");
  EXPECT_FALSE(Zozad::Get().GuiScreenDragEnabled.Value());
  EXPECT_TRUE(page->EmptyButton.Get()->Interactable());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Slot(i)->IsShaking()) << i;
  EXPECT_FALSE(Slot(3)->IsShaking());
  EXPECT_TRUE(Slot(1)->SelectBtn.Get()->Interactable());
  Frames(2);
  Slot(1)->SelectBtn.Get()->OnClick.Invoke();
  Frame();
  EXPECT_FALSE(Slot(1)->IsShaking());
  EXPECT_TRUE(Zozad::Get().GuiScreenDragEnabled.Value());
  ASSERT_EQ(SentCount("EquipPetAt"), 1);
  auto sent = LastSent<Vavovi::Protocol::EquipPetAt>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Key.value_or(""), "Pet_3");
  EXPECT_EQ(sent->Index, 1);
  EXPECT_EQ(sent->CardDeck, CardDeckTypes::A);
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), 1);
  Frames(2);
  EXPECT_FALSE(Zozad::Get().FocusingPetCard.Value().has_value());
  EXPECT_EQ(stats, (std::vector<std::string>{"EquipPet"}));
}

TEST_F(CardPageScene, TheSwapArityOfEquipPetSparesItsSourceSlotAndOnlyItsOwnListenerAnswers) {
  Load();
  Zozad::Get().GuiSwapPet.Invoke(2, Vessa::NullableString("Pet_2"));
  // The one-argument listener did not take it: no focus key.
  EXPECT_FALSE(Zozad::Get().FocusingPetCard.Value().has_value());
  EXPECT_TRUE(Slot(0)->IsShaking());
  EXPECT_TRUE(Slot(1)->IsShaking());
  EXPECT_FALSE(Slot(2)->IsShaking());
  Zozad::Get().GuiSwapEquipPetToIndex.Invoke(0);
  Frame();
  ASSERT_EQ(SentCount("EquipPetAt"), 1);
  auto sent = LastSent<Vavovi::Protocol::EquipPetAt>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Key.value_or(""), "Pet_2");
  EXPECT_EQ(sent->Index, 0);
  // And the one-argument form opens an equip choice, not a swap.
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), 1);
  Frames(2);
  Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_4"));
  EXPECT_EQ(Zozad::Get().FocusingPetCard.Value().value_or(""), "Pet_4");
  EXPECT_TRUE(Slot(2)->IsShaking());
}

TEST_F(CardPageScene, AnUnknownPetOpensNoChoiceAndAFullSlotAnswersNoEquipSlot) {
  Load();
  Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_9"));
  EXPECT_FALSE(Zozad::Get().FocusingPetCard.Value().has_value());
  EXPECT_FALSE(Slot(0)->IsShaking());
  // Pet_5 is configured but not owned: the slot refuses it.
  Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_5"));
  Zozad::Get().GuiSwapEquipPetToIndex.Invoke(0);
  Frame();
  EXPECT_EQ(SentCount("EquipPetAt"), 0);
  ASSERT_EQ(dialogs->Ok.size(), 1u);
  EXPECT_EQ(dialogs->Ok[0]->Message.value_or(""), Vavovi::Client::ClientText::NoEquipSlot());
}

TEST_F(CardPageScene, TheEquipAnswerAfterThePageLeftReachesNothing) {
  Load();
  Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_4"));
  Zozad::Get().GuiSwapEquipPetToIndex.Invoke(2);
  Frame();
  ASSERT_EQ(SentCount("EquipPetAt"), 1);
  world->Destroy(&page->GetSceneObject());
  page = nullptr;
  Frames(2);
  client->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), 1);
  Frames(2);
  EXPECT_FALSE(Zozad::Get().FocusingPetCard.Value().has_value());
  EXPECT_EQ(stats, (std::vector<std::string>{"EquipPet"}));
}

// The price asked by the slot's add button, as the economy's question
// would state it.
class CardSceneEconomy final : public Vessa::RootObject, public Vavovi::Game::IEconomyService {
public:
  const Vessa::Type& GetType() const override { return IEconomyService::StaticType(); }
  void TestGoldOrDiamond(std::int32_t gold, ResultCallback, bool ask) override { Asked.push_back({gold, ask}); }
  void TestVitalityOrDiamond(std::int32_t, ResultCallback) override {}
  void TestRingOrDiamond(std::int32_t, ResultCallback, bool) override {}
  void TestGoldRingOrDiamond(std::int32_t, std::int32_t, ResultCallback, bool) override {}
  void TestDiamond(std::int32_t, const Vessa::NullableString&, const Vessa::NullableString&, bool,
                   ResultCallback) override {}
  bool CanUseGold(std::int32_t) override { return true; }
  bool CanUseDiamond(std::int32_t) override { return true; }
  bool CanUseRing(std::int32_t) override { return true; }
  std::vector<std::pair<std::int32_t, bool>> Asked;
};

// The slot curves shaped as the built-in pack's: two slots free from the
// first level, a third free at level 2, then slots bought from levels 4, 6
// and 9. The character levels run past the last slot's.
class CardPageSlotLevels : public CardPageScene {
protected:
  static constexpr std::array<float, 6> kLevels{1, 1, 2, 4, 6, 9};
  static constexpr std::array<float, 6> kPrices{0, 0, 0, 300, 800, 1800};
  static constexpr int kTopLevel = 10;

  void SetUp() override {
    CardPageScene::SetUp();
    auto player = std::make_shared<Vavovi::Model::PlayerConfig>();
    for (int l = 1; l <= kTopLevel; ++l) {
      auto level = std::make_shared<Vavovi::Model::CharacterLevelConfig>();
      level->VitalityMax = 60;
      level->GoldStorageMax = 100000;
      level->CardDeckCount = 2;
      player->CharacterLevelConfigs.push_back(level);
    }
    Vavovi::Model::PlayerConfig::SetDefault(player);
    for (const auto& [key, values] : {std::pair{"Curve_Levels", kLevels}, std::pair{"Curve_Prices", kPrices}}) {
      auto curve = std::make_shared<Vavovi::Model::ValueLevelUpInfo>();
      curve->LevelUps.assign(values.begin(), values.end());
      data.Add(key, curve);
    }
    auto game = std::make_shared<Vavovi::Model::DudodGameConfig>();
    game->OpenEquipPetSlotLevel = "Curve_Levels";
    game->OpenEquipPetSlotPrices = "Curve_Prices";
    Vavovi::Model::DudodGameConfig::SetDefault(game);
    economy = std::make_shared<CardSceneEconomy>();
    subs.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vavovi::Game::IEconomyService>(
        std::shared_ptr<Vavovi::Game::IEconomyService>(economy, economy.get())));
  }
  void TearDown() override {
    Vavovi::Model::DudodGameConfig::SetDefault(nullptr);
    CardPageScene::TearDown();
  }
  // A save at the level with no slot bought: the login opens the free ones.
  static std::shared_ptr<Vavovi::Model::GameData> SaveAt(int level) {
    auto game = std::make_shared<Vavovi::Model::GameData>();
    game->Gold = 5000;
    game->CharacterLevel = level;
    for (int d = 0; d < 5; ++d) game->CardDecks.push_back(std::make_shared<Vavovi::Model::PlayerCardDeck>());
    for (int i = 0; i < 5; ++i) {
      auto pet = std::make_shared<Vavovi::Model::PlayerPetItem>();
      pet->Pet = "Pet_" + std::to_string(i);
      pet->Level = 1;
      game->Pets.push_back(pet);
    }
    game->SelectedDefendCardDeck = CardDeckTypes::B;
    return game;
  }
  // The slots the game server holds open at a level: the free ones the
  // level reaches, counted from the first.
  static int ServerOpenAt(int level) {
    int open = 0;
    while (open < static_cast<int>(kLevels.size()) && kLevels[static_cast<std::size_t>(open)] <= level &&
           kPrices[static_cast<std::size_t>(open)] <= 0)
      ++open;
    return open;
  }
  // Each slot as a player at `level` sees it: open with no price or lock,
  // the next one offered at its own price where the level reaches it, the
  // others locked at their own level. The add button asks that price.
  void ExpectSlotsAt(int level, const std::string& how) {
    const int open = ServerOpenAt(level);
    for (int i = 0; i < static_cast<int>(kLevels.size()); ++i) {
      SCOPED_TRACE(how + ", level " + std::to_string(level) + ", slot " + std::to_string(i));
      auto* slot = Slot(i);
      ASSERT_NE(slot, nullptr);
      const auto at = static_cast<std::size_t>(i);
      auto* add = slot->AddBtn.Get();
      auto* lock = slot->LevelOpenText.Get();
      auto* price = slot->GoldText.Get();
      ASSERT_TRUE(add && lock && price);
      EXPECT_EQ(slot->IsOpened(), i < open);
      const bool forSale = i == open && kLevels[at] <= level;
      if (i < open) {
        EXPECT_FALSE(add->GetSceneObject().ActiveInHierarchy());
        EXPECT_FALSE(lock->GetSceneObject().ActiveInHierarchy());
      } else if (forSale) {
        ASSERT_NE(add->GetSceneObject().Find("Plus"), nullptr);
        EXPECT_SEEN(*world, add->GetSceneObject().Find("Plus"));
        EXPECT_FALSE(lock->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(price->text(), std::to_string(static_cast<int>(kPrices[at])));
        add->Press();
        Frame();
        ASSERT_FALSE(economy->Asked.empty()) << "the add button asks";
        EXPECT_EQ(economy->Asked.back().first, static_cast<int>(kPrices[at])) << "the question states the real price";
        EXPECT_GT(economy->Asked.back().first, 0) << "a question that asks nothing";
      } else {
        EXPECT_FALSE(add->GetSceneObject().ActiveInHierarchy()) << "a slot out of reach offers no button";
        // The fixture loads no texts: the lock's caption is checked by its
        // text, the place it is drawn by the button's.
        EXPECT_TRUE(lock->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(lock->GetText(), Vessa::Format(Vavovi::Client::ClientText::LvOpen(),
                                              {std::to_string(static_cast<int>(kLevels[at]))}));
      }
    }
  }
  std::shared_ptr<CardSceneEconomy> economy;
};

// Every slot for a player at each level: signed in at that level, and
// reaching it in play from each level below (the level's push, then the
// full redisplay of a return to the menu).
TEST_F(CardPageSlotLevels, EverySlotShowsWhatTheServerWouldSellAtEveryLevel) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  auto& cache = *Vavovi::VavoviClientGlobal::DataCache();
  cache.SetData(SaveAt(1));
  Load();
  for (int to = 1; to <= kTopLevel; ++to) {
    cache.SetData(SaveAt(to));
    page->PerformDisplay(cache.Data());
    Frames(3);
    ExpectSlotsAt(to, "signed in");
    for (int from = 1; from < to; ++from) {
      cache.SetData(SaveAt(from));
      page->PerformDisplay(cache.Data());
      Frames(3);
      cache.UpdateCharacterLevel(to);
      Frames(3);
      page->PerformDisplay(cache.Data());
      Frames(3);
      ExpectSlotsAt(to, "redrawn after levelling up from " + std::to_string(from));
    }
  }
}

// A deck holding more cards than the player has open slots: the closed
// slot shows its lock alone, not the card under it.
TEST_F(CardPageScene, AClosedSlotShowsItsLockAloneWhateverTheDeckHolds) {
  Vavovi::VavoviClientGlobal::DataCache()->Data()->EquipPetAttackSlots = 2;
  Load();
  Frames(2);
  EXPECT_TRUE(Slot(1)->EquippedCard());
  EXPECT_FALSE(Slot(2)->IsOpened());
  EXPECT_FALSE(Slot(2)->EquippedCard()) << "the third card is not drawn in the closed slot";
}

// A new player's deck A is both the attack and the defence deck: the
// defence button is dead from the first frame, and drawn so.
TEST_F(CardPageScene, DeckAAsBothDecksDrawsTheDefendButtonDead) {
  Vavovi::VavoviClientGlobal::DataCache()->Data()->SelectedDefendCardDeck = CardDeckTypes::A;
  Load();
  Frames(2);
  auto* button = page->DefendButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Interactable());
  auto* picture = button->GetSceneObject().GetComponent<Engine::Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(picture->StateTint().a, 1.0f) << "drawn as not interactable";
}

// The defence deck's tab carries a mark of its own: it was the tile's
// padlock, which reads as a deck the player cannot use. Deck B defends:
// its mark is seen on its tab, a picture with pixels, and no other tab
// shows one; every tab's mark is the same picture.
TEST_F(CardPageScene, TheDefenceDecksTabShowsAShieldNotAPadlock) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  {
    const CardDeckTypes deck = CardDeckTypes::B;
    Load();
    Frames(2);
    auto* tile = page->PetGroup.Get()->CardOf("Pet_3");
    ASSERT_TRUE(tile && tile->LockIcon.Get());
    const auto padlock = tile->LockIcon.Get()->GetSprite();
    ASSERT_TRUE(padlock);
    for (std::size_t i = 0; i < page->DefendIcons.size(); ++i) {
      auto* mark = page->DefendIcons[i].Get();
      ASSERT_NE(mark, nullptr);
      ASSERT_TRUE(mark->GetSprite());
      EXPECT_EQ(mark->GetSprite()->Name, page->DefendIcons[0].Get()->GetSprite()->Name);
      if (static_cast<int>(i) != static_cast<int>(deck)) {
        EXPECT_NOT_SEEN(*world, &mark->GetSceneObject()) << "tab " << i;
      } else {
        EXPECT_SEEN(*world, &mark->GetSceneObject());
      }
      EXPECT_FALSE(mark->GetSprite()->File.empty()) << "a picture with pixels";
      EXPECT_NE(mark->GetSprite()->Name, padlock->Name) << "not the padlock";
      EXPECT_NE(mark->GetSprite()->File, padlock->File) << "not the padlock";
    }
  }
}

TEST_F(CardPageScene, ChoosingADeckTwiceThroughTheSameTabChangesItOnce) {
  Load();
  auto* tabB = page->CardDecks[1].Get();
  tabB->SetIsOn(true);
  Frames(2);
  tabB->SetIsOn(false);
  tabB->SetIsOn(true);
  Frames(2);
  EXPECT_EQ(decks->Changes, (std::vector<std::string>{"attack 1"}));
  // Deck B is also the defence deck now: the button goes dead, and looks
  // it: its picture takes the disabled tint.
  auto* button = page->DefendButton.Get();
  EXPECT_FALSE(button->Interactable());
  auto* picture = button->GetSceneObject().GetComponent<Engine::Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_LT(picture->StateTint().a, 1.0f) << "drawn as not interactable";
  tabB->SetIsOn(false);
  page->CardDecks[0].Get()->SetIsOn(true);
  Frames(2);
  EXPECT_TRUE(button->Interactable());
  EXPECT_FLOAT_EQ(picture->StateTint().a, 1.0f);
}

TEST_F(CardPageScene, TappingANewTileOpensItsWindowAndClearsTheMarkOnce) {
  Load();
  auto* tile = page->PetGroup.Get()->CardOf("Pet_3");
  ASSERT_TRUE(tile);
  ASSERT_TRUE(tile->CanShowInfo);
  tile->MenuBtn.Get()->SetIsOn(true);
  Frame();
  ASSERT_EQ(dialogs->Info.size(), 1u);
  EXPECT_EQ(dialogs->Info[0]->Pet->Pet.value_or(""), "Pet_3");
  EXPECT_FALSE(tile->MenuBtn.Get()->IsOn());
  EXPECT_EQ(SentCount("UpdatePetIsNew"), 1);
  auto sent = LastSent<Vavovi::Protocol::UpdatePetIsNew>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Key.value_or(""), "Pet_3");
  EXPECT_FALSE(sent->IsNew);
  // A tile without the new mark sends nothing.
  auto* other = page->PetGroup.Get()->CardOf("Pet_4");
  other->MenuBtn.Get()->SetIsOn(true);
  Frame();
  EXPECT_EQ(dialogs->Info.size(), 2u);
  EXPECT_EQ(SentCount("UpdatePetIsNew"), 1);
}

// Through the input, as a player taps: an idle deck card opens its info
// as a deck card; while a swap choice is open, the same spot on another
// slot picks that slot.
TEST_F(CardPageScene, ATapOnAnIdleDeckCardReachesTheCardAndAShakingSlotTakesIt) {
  Load();
  const auto screenOf = [](const Engine::SceneObject& o) {
    auto* canvas = o.GetComponentInParent<Engine::Canvas>();
    return Engine::Canvas::WorldToScreenPoint(canvas ? canvas->GetCamera() : nullptr, o.GetTransform().Position());
  };
  const auto tap = [this](Engine::Vector2 at) {
    auto& input = world->GetInput();
    input.MovePointer(at);
    input.PressPointer(at);
    Frame();
    input.ReleasePointer(at);
    Frames(2);
  };
  auto* card = Slot(2)->EquippedCard();
  ASSERT_TRUE(card);
  tap(screenOf(card->GetSceneObject()));
  ASSERT_EQ(dialogs->Info.size(), 1u);
  EXPECT_EQ(dialogs->Info[0]->Pet->Pet.value_or(""), "Pet_2");
  EXPECT_EQ(dialogs->Info[0]->State, CardUseState::Equip);
  EXPECT_EQ(dialogs->Info[0]->EquipIndex, 2);

  // The window's equip button asks for a swap of that slot.
  Zozad::Get().GuiSwapPet.Invoke(2, Vessa::NullableString("Pet_2"));
  Frames(2);
  tap(screenOf(Slot(0)->EquippedCard()->GetSceneObject()));
  EXPECT_EQ(dialogs->Info.size(), 1u) << "a shaking slot's card opens no window";
  ASSERT_EQ(SentCount("EquipPetAt"), 1);
  auto sent = LastSent<Vavovi::Protocol::EquipPetAt>();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->Key.value_or(""), "Pet_2");
  EXPECT_EQ(sent->Index, 0);
}

// The page scrolled in: deck A's pets in their slots above the owned grid.
// DUDOD_CARDPAGE_SCREENSHOT names a PNG to keep the frame for a look.
TEST_F(CardPageScene, TheCardPageDrawsItsSlotsAndGrid) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Frames(30);
  // A page the strip hid before it started keeps its place in the strip.
  EXPECT_FLOAT_EQ(page->GetSceneObject().GetTransform().LocalPosition().x, 720);
  const auto pixels = backend->ReadPixels();
  ASSERT_EQ(pixels.Width, 720);
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_CARDPAGE_SCREENSHOT");
}


// Every word a tile shows on the page (the new-card badge, the card-count
// bar, an unlock hint) reads at 16 px or more of the 720 x 1280 screen:
// the tiles are drawn at a fraction of their own size.
TEST_F(CardPageScene, EveryShownTextOfThePageReadsAtSixteenPixelsOrMore) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Frames(30);
  auto* fresh = page->PetGroup.Get()->CardOf("Pet_3");
  ASSERT_TRUE(fresh);
  ASSERT_TRUE(fresh->NewImage.Get() && fresh->NewImage.Get()->GetSceneObject().ActiveInHierarchy())
      << "the fixture's new pet shows its badge";
  const auto WorldWidth = [](const Engine::SceneObject& o) {
    const auto corners = o.GetRectTransform()->GetWorldCorners();
    return std::abs(corners[2].x - corners[0].x);
  };
  const auto& pageObject = page->GetSceneObject();
  ASSERT_FLOAT_EQ(pageObject.GetRectTransform()->GetRect().width, 720);
  std::vector<Engine::Text*> texts;
  page->GetSceneObject().GetComponentsInChildren<Engine::Text>(texts);
  bool badge = false;
  for (auto* text : texts) {
    const auto& o = text->GetSceneObject();
    if (text->DisplayedText().empty() || !o.ActiveInHierarchy()) continue;
    SCOPED_TRACE(Engine::Testing::PathOf(o) + " \"" + text->DisplayedText() + "\"");
    badge = badge || o.Parent() == &fresh->NewImage.Get()->GetSceneObject();
    // The label's scale against the page's, whose units are the screen's
    // pixels (the page spans the 720 of them).
    const float units = o.GetRectTransform()->GetRect().width;
    ASSERT_GT(units, 0);
    // A bound caption is drawn at its scene size once its text is there
    // (the fixture loads no texts, and a missing one is drawn smaller).
    const auto* bind = o.GetComponent<Vavovi::TextBindComponent>();
    const int size = bind ? bind->OriginSize() : text->FontSize;
    const float px = static_cast<float>(size) * (WorldWidth(o) / units) / (WorldWidth(pageObject) / 720.0f);
    EXPECT_GE(px, 15.5f);
  }
  EXPECT_TRUE(badge) << "the badge's word was among the texts";
}

// Every tile of the page, in the deck's slots and in the grid, shows its
// level and its energy in digits at least 16 px high of the 720 x 1280
// screen, each energy digit on its dark plate and the plate clear of the
// food it counts.
TEST_F(CardPageScene, EveryTilesLevelAndEnergyDigitsReadAtSixteenPixelsBesideTheirFood) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Frames(30);
  const auto& pageObject = page->GetSceneObject();
  const auto corners = pageObject.GetRectTransform()->GetWorldCorners();
  // The page spans the 720 px of the reference screen.
  const float px = 720.0f / std::abs(corners[2].x - corners[0].x);
  struct Box {
    float x0, y0, x1, y1;
  };
  const auto box = [px](const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return Box{c[0].x * px, c[0].y * px, c[2].x * px, c[2].y * px};
  };
  const auto inside = [](const Box& in, const Box& out) {
    return in.x0 >= out.x0 - 0.01f && in.y0 >= out.y0 - 0.01f && in.x1 <= out.x1 + 0.01f && in.y1 <= out.y1 + 0.01f;
  };
  const auto apart = [](const Box& a, const Box& b) {
    return a.x1 <= b.x0 + 0.01f || b.x1 <= a.x0 + 0.01f || a.y1 <= b.y0 + 0.01f || b.y1 <= a.y0 + 0.01f;
  };
  // The digits a group shows, each at least 16 px high and seen.
  const auto readable = [&](Vessa::Extensions::Tessel::DigiImageGroup& digits) {
    std::vector<Box> glyphs;
    for (const auto& glyph : digits.Images()) {
      const auto* image = glyph.Get();
      if (!image || !image->GetSceneObject().ActiveInHierarchy()) continue;
      const Box b = box(image->GetSceneObject());
      EXPECT_GE(b.y1 - b.y0, 16.0f) << Engine::Testing::PathOf(image->GetSceneObject());
      EXPECT_SEEN(*world, &image->GetSceneObject());
      glyphs.push_back(b);
    }
    EXPECT_EQ(glyphs.size(), digits.text().size()) << "a glyph a digit of " << digits.text();
    return glyphs;
  };
  std::vector<Gui_CardItemBehavior*> tiles;
  pageObject.GetComponentsInChildren<Gui_CardItemBehavior>(tiles);
  int levels = 0, energies = 0;
  std::set<int> rarities;
  for (auto* tile : tiles) {
    if (!tile->GetSceneObject().ActiveInHierarchy()) continue;
    SCOPED_TRACE(Engine::Testing::PathOf(tile->GetSceneObject()));
    if (auto* level = tile->CardLevelText.Get(); level && level->GetSceneObject().ActiveInHierarchy()) {
      ++levels;
      readable(*level);
      // The white digits once stood on the light grey and gold discs of
      // the commons and the legends: every rarity's badge sets them apart
      // by the 4.5:1 of small text, in the middle of each glyph where its
      // strokes meet the disc.
      const auto pet = tile->Pet();
      const auto info = pet ? pet->GetPetObject() : nullptr;
      ASSERT_NE(info, nullptr);
      rarities.insert(static_cast<int>(info->Rare));
      const auto pixels = backend->ReadPixels();
      for (const auto& glyph : level->Images()) {
        const Engine::Rect b = Engine::Testing::SeenBounds(*world, glyph.Get()->GetSceneObject());
        const Engine::Rect middle{b.x + b.width / 4, b.y + b.height / 4, b.width / 2, b.height / 2};
        EXPECT_GE(PagesTesting::ContrastInside(pixels, middle), 4.5f) << "rarity " << static_cast<int>(info->Rare);
      }
    }
    auto* group = tile->EnergyGroup();
    auto* energy = tile->EnergyText.Get();
    if (!group || !group->ActiveInHierarchy() || !energy || !energy->GetSceneObject().ActiveInHierarchy()) continue;
    ++energies;
    const auto* food = group->Find("Food");
    const auto* plate = group->Find("Plate");
    ASSERT_TRUE(food && plate);
    const Box plateBox = box(*plate);
    EXPECT_TRUE(apart(plateBox, box(*food))) << "the plate beside the food, not over it";
    for (const Box& glyph : readable(*energy)) EXPECT_TRUE(inside(glyph, plateBox)) << "on its plate";
  }
  EXPECT_GT(levels, 0) << "tiles showing their level";
  EXPECT_EQ(rarities.size(), 4u) << "a badge of every rarity";
  EXPECT_GT(energies, 0) << "tiles showing their energy";
}

// Every tile of the page, in the deck's slots and in the grid, of every
// rarity, new and at every length of level: the new-card badge once lay
// over the pet's face and a two-digit level ran past its disc. Each badge
// stands clear of the pet's face and every digit lies on its badge.
TEST_F(CardPageScene, EveryTilesBadgesStayOffThePetsFaceAndItsLevelOnItsBadge) {
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Frames(30);
  const auto game = Vavovi::VavoviClientGlobal::DataCache()->Data();
  ASSERT_NE(game, nullptr);
  for (const std::int32_t level : {1, 9, 10, 12, 99}) {
    SCOPED_TRACE("level " + std::to_string(level));
    for (const auto& pet : game->Pets) {
      pet->Level = level;
      pet->IsNew = true;
    }
    std::vector<Gui_CardItemBehavior*> tiles;
    page->GetSceneObject().GetComponentsInChildren<Gui_CardItemBehavior>(tiles);
    std::set<int> rarities;
    int fresh = 0;
    for (auto* tile : tiles) {
      tile->UpdateDisplay();
      if (!tile->GetSceneObject().ActiveInHierarchy() || !tile->Pet()) continue;
      if (const auto info = tile->Pet()->GetPetObject()) rarities.insert(static_cast<int>(info->Rare));
      fresh += tile->NewImage.Get() && tile->NewImage.Get()->GetSceneObject().ActiveInHierarchy();
    }
    Frames(2);
    const int shown = CardTileTesting::ExpectBadgesClearOfTheFaceAndDigitsOnTheirBadge(
        *world, *backend, page->GetSceneObject(), [this] { Frames(1); });
    EXPECT_EQ(shown, static_cast<int>(game->Pets.size())) << "every owned pet shows its level";
    EXPECT_EQ(fresh, static_cast<int>(game->Pets.size())) << "every owned pet shows its new-card badge";
    EXPECT_EQ(rarities.size(), 4u) << "a tile of every rarity";
  }
}

// DUDOD_SHOPPAGE_SCREENSHOT names a PNG to keep the shop page's frame.
TEST_F(CardPageScene, TheShopPageDrawsItsOffersAndChests) {
  using Vavovi::Model::CurrencyTypes;
  const auto savedShop = Vavovi::Model::ShopConfig::Default();
  auto shop = std::make_shared<Vavovi::Model::ShopConfig>();
  for (auto [currency, value] : {std::pair{CurrencyTypes::Gold, 300}, std::pair{CurrencyTypes::Diamond, 50},
                                 std::pair{CurrencyTypes::Diamond, 50}}) {
    auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
    chest->Currency = currency;
    chest->Value = value;
    chest->Rare = static_cast<Vavovi::Model::ChestQuality>(shop->ShopChests.size() + 1);
    shop->ShopChests.push_back(chest);
  }
  shop->ShopChests[2]->DailyCountLimit = 3;
  Vavovi::Model::ShopConfig::SetDefault(shop);
  const auto& game = Vavovi::VavoviClientGlobal::DataCache()->Data();
  game->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::ShopCard);
  for (int i = 0; i < 2; ++i) {
    auto offer = std::make_shared<Vavovi::Model::ShopCardItem>();
    offer->Card = Vessa::NullableString("Pet_" + std::to_string(i + 3));
    game->ShopCardItems.push_back(offer);
  }
  auto backend = Vavovi::DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  Load();
  Zozad::Get().GuiTweenToPage.Invoke(3);
  Frames(40);
  auto* shopPage = world->FindFirstOfType<Gui_PageShopBehavior>();
  ASSERT_NE(shopPage, nullptr);
  ASSERT_EQ(shopPage->ShopCardItems.size(), 3u);
  EXPECT_TRUE(shopPage->ShopCardItems[1].Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(shopPage->ShopCardItems[2].Get()->GetSceneObject().ActiveSelf()) << "past the save's offers";
  // Every offer's price and count are wired to the digits and label drawn.
  for (const auto& item : shopPage->ShopCardItems) {
    EXPECT_NE(item.Get()->Price.Get(), nullptr);
    EXPECT_NE(item.Get()->Name.Get(), nullptr);
  }
  ASSERT_EQ(shopPage->ShopChestItems.size(), 3u);
  EXPECT_EQ(shopPage->ShopChestItems[2].Get()->Index, 2);
  Vavovi::DialogsTesting::KeepFrame(*backend, "DUDOD_SHOPPAGE_SCREENSHOT");
  Vavovi::Model::ShopConfig::SetDefault(savedShop);
}

// A choice of slot holds the strip's drag while it is open. Left open when
// the player takes another page from the navigation bar, it once left that
// page unable to scroll (the shop's rows below its chests stayed under the
// bar): leaving the page drops the choice, whichever opened it, and the
// shop then follows the finger.
TEST_F(CardPageScene, LeavingThePageWithAChoiceOpenGivesTheDragBackToTheNextPage) {
  struct Case {
    const char* Name;
    std::function<void()> Open;
  };
  const Case cases[] = {
      {"an equip choice", [] { Zozad::Get().GuiEquipPet.Invoke(Vessa::NullableString("Pet_3")); }},
      {"a swap choice", [] { Zozad::Get().GuiSwapPet.Invoke(2, Vessa::NullableString("Pet_2")); }},
  };
  // An open shop taller than the view: card offers, chests and the store's
  // packs (a shop that fits the view does not scroll).
  const auto savedShop = Vavovi::Model::ShopConfig::Default();
  const auto savedSocial = Vavovi::Model::SocialConfig::Default();
  auto shopConfig = std::make_shared<Vavovi::Model::ShopConfig>();
  for (int i = 0; i < 3; ++i) {
    auto chest = std::make_shared<Vavovi::Model::ShopChestConfig>();
    chest->Currency = Vavovi::Model::CurrencyTypes::Gold;
    chest->Value = 300;
    shopConfig->ShopChests.push_back(chest);
  }
  for (const char* name : {"GemsA", "GemsB"}) {
    auto pack = std::make_shared<Vavovi::Model::InAppPurchaseInfo>();
    pack->Name = name;
    pack->Currency = Vavovi::Model::CurrencyTypes::Diamond;
    pack->Amount = 60;
    shopConfig->InAppPurchaseItems.push_back(pack);
  }
  Vavovi::Model::ShopConfig::SetDefault(shopConfig);
  auto social = std::make_shared<Vavovi::Model::SocialConfig>();
  social->InAppPurchaseEnabled = true;
  Vavovi::Model::SocialConfig::SetDefault(social);
  const auto& game = Vavovi::VavoviClientGlobal::DataCache()->Data();
  game->OpenedGameSystem.push_back(Vavovi::Model::GameSystemEnum::ShopCard);
  for (int i = 0; i < 3; ++i) {
    auto offer = std::make_shared<Vavovi::Model::ShopCardItem>();
    offer->Card = Vessa::NullableString("Pet_" + std::to_string(i + 3));
    game->ShopCardItems.push_back(offer);
  }
  Load();
  auto* strip = world->FindFirstOfType<ScreenDragComponent>();
  ASSERT_NE(strip, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Zozad::Get().GuiTweenToPage.Invoke(1);
    Frames(40);
    c.Open();
    ASSERT_FALSE(Zozad::Get().GuiScreenDragEnabled.Value()) << "the choice holds the drag";
    Zozad::Get().GuiTweenToPage.Invoke(3);
    Frames(40);
    ASSERT_EQ(strip->PageIndex(), 3);
    EXPECT_TRUE(Zozad::Get().GuiScreenDragEnabled.Value());
    EXPECT_FALSE(Zozad::Get().FocusingPetCard.Value().has_value());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Slot(i)->IsShaking()) << i;
    auto* shop = world->Find("Canvas/MainUI/Pages/Strip/ShopPage");
    ASSERT_NE(shop, nullptr);
    const float before = shop->GetTransform().LocalPosition().y;
    // A finger drags the shop page up.
    auto& input = world->GetInput();
    Engine::Vector2 at{360, 700};
    input.MovePointer(at);
    input.PressPointer(at);
    Frame();
    for (int step = 0; step < 10; ++step) {
      at.y += 30;
      input.MovePointer(at);
      Frame();
    }
    input.ReleasePointer(at);
    Frames(30);
    EXPECT_GT(shop->GetTransform().LocalPosition().y, before + 100) << "the shop page follows the finger";
  }
  Vavovi::Model::ShopConfig::SetDefault(savedShop);
  Vavovi::Model::SocialConfig::SetDefault(savedSocial);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
