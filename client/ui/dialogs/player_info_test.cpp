// The player card as the ui pack builds it: another player's card and the
// own one, the tiles reused from record to record, the castle held to its
// pictures, a level without numbers, other players' texts shown as typed,
// the guild buttons, the kick over a loopback connection, the copy, and the
// ship's bob. DUDOD_PLAYERINFO_SCREENSHOT names a PNG to keep the frame.
#include "client/ui/dialogs/player_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/app/zozad.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/texts/string_helper.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/viewobjects/dialog_vos.h"
#include "client/viewobjects/guild_vos.h"
#include "client/viewobjects/player_vos.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/net/network_client_test_support.h"
#include "framework/reactive/rez_mapper.h"
#include "model/config/game_config.h"
#include "model/config/player_config.h"
#include "model/guild/guild_config.h"
#include "model/guild/guild_records.h"
#include "model/pets/profession_records.h"
#include "model/player/profile_records.h"
#include "model/player/statistics_records.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/selectable.h"
#include "platform/engine/transform.h"
#include "protocol/messages/guild_messages.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
namespace CardGM = GuildModel;
using Vessa::Networking::Testing::LoopbackTransport;

// The TV tile of the items above: it records the pets it is shown.
class PlayerCardTileDouble final : public Engine::ComponentBase<PlayerCardTileDouble>, public ITvCardTileView {
public:
  std::string_view TypeName() const override { return "PlayerCardTileDouble"; }
  // The record is kept by shared pointer, so a test can read Shown->Pet to learn which pet reached
  // which tile, and in what order.
  void Display(const std::shared_ptr<Model::PlayerPetItem>& item) override { Shown = item; }
  void ClearDisplay() override { Shown = nullptr; }
  std::shared_ptr<Model::PlayerPetItem> Shown;
};

// Stands in for the real yes/no and guild detail dialogs. SetUp registers it with the mapper for
// both view objects, and it keeps what arrives instead of opening anything, so a test can inspect
// a question and call its OnYes by hand.
class PlayerCardDialogs final : public Vessa::RootObject,
                                public Vessa::Rez::IRezHandler<ClientModel::YesNoDialogVo>,
                                public Vessa::Rez::IRezHandler<ClientModel::GuildDetailVo> {
public:
  // The function-local static is built on the first call, and GetType hands out that same object.
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.PlayerCardDialogs"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void Handle(const std::shared_ptr<ClientModel::YesNoDialogVo>& vo) override { Asks.push_back(vo); }
  void Handle(const std::shared_ptr<ClientModel::GuildDetailVo>& vo) override { Details.push_back(vo); }
  std::vector<std::shared_ptr<ClientModel::YesNoDialogVo>> Asks;
  std::vector<std::shared_ptr<ClientModel::GuildDetailVo>> Details;
};

// These ids tie the parts together: the cached player and the first guild member carry 7001, the
// record made by Other() and the second member carry 7002. Giving a record the first id turns it
// into a lookup of the own player.
constexpr std::int64_t kCardMe = 7001, kCardOther = 7002;

// The window of the ui pack in a dialog host, with a loopback game
// connection, the player (7001, level 5) in a guild with member 7002, and
// three character levels.
class PlayerCardFixture : public CardDialogsFixture {
protected:
  void SetUp() override {
    CardDialogsFixture::SetUp();
    Text("AskKickGuildMember", "Expel {0}?");
    Text("Notice_TextCopied", "Copied");
    // The component types are registered before the pack is loaded and before the dialog host
    // builds the window; the GetComponent<PlayerInfoWindow>() at the end of the set-up relies on
    // that.
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    Engine::SdlSettings settings;
    // The frame is drawn offscreen and without sound, so the tests need no visible window, yet a
    // screenshot can still be saved from it.
    settings.Offscreen = true;
    settings.Audio = false;
    settings.Width = 540;
    settings.Height = 960;
    std::string error;
    backend = Engine::SdlBackend::Create(settings, &error);
    // A fatal failure here leaves SetUp at once, so the null backend is not dereferenced by the
    // Attach below.
    ASSERT_TRUE(backend) << error;
    backend->Attach(*world);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
    // The client and the fixture share this transport: what the card sends is read from
    // game_->Sent, and game_->Reply plays the server's answer.
    game_ = std::make_shared<LoopbackTransport>(8, 8);
    VavoviClientGlobal::InitializeClient(game_);
    game_->Connect("127.0.0.1", 4000);
    world->Step(0.02);
    // The data cache goes on using this same object after SetData, which is why a test can change
    // game->CharacterLevel later and see it on the next opening of the own card.
    game->Id = kCardMe;
    game->PlayerName = std::string("Me");
    game->CharacterLevel = 5;
    VavoviClientGlobal::DataCache()->SetData(game);
    VavoviClientGlobal::DataCache()->PlayerPubId = std::string("PUB-ME");
    auto player = std::make_shared<Model::PlayerConfig>();
    // The rows run in level order from 1 to 20, and their four columns differ at each level, so a
    // figure fed from the wrong column shows up. Level 5 gives 500, 5, 35 and 15; level 3, the
    // default of Other(), gives 500's counterpart 300. A level above 20 has no row.
    for (int level = 1; level <= 20; ++level) {
      auto row = std::make_shared<Model::CharacterLevelConfig>();
      row->GoldCatPerHour = 100 * level;
      row->ProtectionCatHours = level;
      row->VitalityMax = 30 + level;
      row->GameStep = 10 + level;
      player->CharacterLevelConfigs.push_back(row);
    }
    // The default config is global to the process, so TearDown has to put it back to null or the
    // table would reach later tests.
    Model::PlayerConfig::SetDefault(player);
    // The returned registrations are kept in keep_ because they are ended by Dispose in TearDown.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::YesNoDialogVo>(dialogs_));
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideHandler<ClientModel::GuildDetailVo>(dialogs_));
    // The castle pictures and the tiles come through the mapper's producers.
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<SpriteResource>(
        std::make_shared<ResourceProducer<SpriteResource>>([this](const Vessa::NullableString& name) {
          // The requested name is noted before the lookup, so castles_ shows what the card asked
          // for whether or not the pack has such a sprite; a null name is noted as an empty
          // string.
          castles_.push_back(name.value_or(""));
          auto product = std::make_shared<SpriteResource>();
          product->Sprite = Engine::WorldResources(*world).FindSprite(name.value_or(""));
          return product;
        })));
    keep_.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<GameObjectResource>(
        std::make_shared<ResourceProducer<GameObjectResource>>([this](const Vessa::NullableString&) {
          auto* tile = world->CreateUIObject("Tile");
          // At the card's tile scale of 0.13 this 400 unit square is drawn 52 units wide. The
          // image colour makes it visible in a saved screenshot.
          tile->GetRectTransform()->SetSizeDelta({400, 400});
          tile->AddComponent<Engine::Image>()->SetColor({0.85f, 0.45f, 0.6f, 1});
          tile->AddComponent<PlayerCardTileDouble>();
          // Counts tiles produced, not tiles shown. A count that stays the same from one card to
          // the next proves that the earlier tiles were used again.
          ++made_;
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tile->GetRef();
          return product;
        })));
    // The window is built last, when the config, the handlers and the producers are in place. One
    // dialog is asked for, so it is the first entry of Made().
    auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/PlayerInfo"});
    ASSERT_NE(host, nullptr);
    window_ = host->Made()[0].Get()->GetComponent<PlayerInfoWindow>();
    ASSERT_NE(window_, nullptr);
  }
  // The registrations go first because the producers capture this fixture and its world. Both
  // default configs are then cleared, the guild one too, although a single test sets it, so that
  // nothing global outlives a test.
  void TearDown() override {
    for (auto& k : keep_) k->Dispose();
    keep_.clear();
    Model::PlayerConfig::SetDefault(nullptr);
    CardGM::GuildConfig::SetDefault(nullptr);
    game_->Dispose();
    CardDialogsFixture::TearDown();
  }
  // The default is 6 steps of 0.05, that is 0.3 seconds of world time; the tests that wait for an
  // answer ask for 12 steps, 0.6 seconds.
  void Steps(int n = 6) {
    for (int i = 0; i < n; ++i) world->Step(0.05);
  }
  // Puts both players into guild g-1, the id that Other() also gives its record. The titles decide
  // which member buttons the card offers. The guild's name carries markup and differs from the
  // name in the record, so a test can tell which of the two a card took.
  void JoinGuild(CardGM::GuildMemberTitle myTitle, CardGM::GuildMemberTitle otherTitle) {
    auto guild = std::make_shared<CardGM::GuildData>();
    guild->Id = std::string("g-1");
    guild->Name = std::string("<color=#ff0000>Cooks</color>");
    auto me = std::make_shared<CardGM::GuildMemberInfo>();
    me->Id = kCardMe;
    me->Title = myTitle;
    me->Contribution = 42;
    auto other = std::make_shared<CardGM::GuildMemberInfo>();
    other->Id = kCardOther;
    other->Title = otherTitle;
    guild->Members = {me, other};
    VavoviClientGlobal::DataCache()->UpdateGuild(guild);
  }
  // Builds a fresh record on each call, so a test may alter it freely. The player and guild names
  // hold markup on purpose, and the pets are named Pet0, Pet1 and so on, so that a tile's pet
  // tells its place in the list.
  static std::shared_ptr<Model::PlayerPublicInfo> Other(std::size_t pets, std::int32_t level = 3) {
    auto info = std::make_shared<Model::PlayerPublicInfo>();
    info->PlayerId = kCardOther;
    info->PlayerName = std::string("<size=200>spam</size>");
    info->PlayerPubId = std::string("PUB-7002");
    info->CharacterLevel = level;
    info->BattleRank = 900;
    info->Brief = std::make_shared<Model::PlayerBriefInfo>();
    info->Brief->WinTimes = 12;
    info->GuildId = std::string("g-1");
    info->GuildName = std::string("<b>Cooks</b>");
    info->GuildTitle = CardGM::GuildMemberTitle::Manager;
    info->GuildContribution = 17;
    for (std::size_t i = 0; i < pets; ++i) info->AttackPets.push_back(Card("Pet" + std::to_string(i), 1, 1));
    return info;
  }
  // Opens the card through the mapper rather than by calling the window, so the window's own
  // registration is exercised too, then steps the world so that the card has settled before a test
  // looks at it.
  void ShowOther(const std::shared_ptr<Model::PlayerPublicInfo>& info, bool member) {
    auto vo = std::make_shared<ClientModel::PlayerInfoVo>();
    vo->Info = info;
    vo->GuildMember = member;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Steps();
  }
  // A holder without a digit display gives "?", which matches no expected number, so a missing
  // display fails the comparison instead of crashing it.
  std::string Figure(const Engine::Ref<Engine::SceneObject>& holder) const {
    auto* digits = holder.Get()->GetComponentInChildren<Vessa::Extensions::Tessel::DigiImageGroup>(true);
    return digits ? digits->text() : "?";
  }
  // Looks at the object's own switch, not at its parents: a button can count as shown while the
  // group around it is hidden. A null component counts as not shown.
  static bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveSelf(); }

  std::shared_ptr<Engine::SdlBackend> backend;
  std::shared_ptr<LoopbackTransport> game_;
  std::shared_ptr<PlayerCardDialogs> dialogs_ = std::make_shared<PlayerCardDialogs>();
  // Holds the mapper registrations and the action listeners the tests add; TearDown disposes them
  // all.
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
  std::vector<std::string> castles_;
  // A plain pointer into the scene. The tests that destroy the window set it to null straight
  // away, since it would dangle otherwise.
  PlayerInfoWindow* window_ = nullptr;
  int made_ = 0;
};

TEST_F(PlayerCardFixture, TheGuildFlagIsDrawnFromTheGuildFlagsByKey) {
  // The pack's card lists the guild flags by key: a flag the guild windows
  // draw is drawn here too, not left as a blank square.
  auto info = Other(0);
  info->GuildFlagKey = std::string("Flag/Pepper");
  ShowOther(info, false);
  auto* flag = window_->GuildFlagIcon.Get();
  ASSERT_NE(flag, nullptr);
  auto* image = flag->GetSceneObject().GetComponent<Engine::Image>();
  ASSERT_NE(image, nullptr);
  // Needed before the comparison: if the pack had no such flag, both sides would be null and would
  // compare equal.
  ASSERT_NE(image->GetSprite(), nullptr);
  EXPECT_EQ(image->GetSprite(), Engine::WorldResources(*world).FindSprite("Flag/Pepper"));
}

TEST_F(PlayerCardFixture, AnotherPlayersCardShowsSixPetsAndReusesItsTiles) {
  ShowOther(Other(8), false);
  EXPECT_TRUE(window_->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  auto tiles = window_->PetTiles();
  // Eight pets are in the record, but the card stops at kOtherPlayerPets, so Pet6 and Pet7 get no
  // tile and the last one shown is Pet5.
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_EQ(made_, 6);
  for (auto* t : tiles) {
    EXPECT_EQ(t->Parent(), window_->CardGroup.Get());
    EXPECT_FLOAT_EQ(t->GetTransform().LocalScale().x, PlayerInfoWindow::kTileScale);
  }
  EXPECT_EQ(tiles[5]->GetComponent<PlayerCardTileDouble>()->Shown->Pet, std::string("Pet5"));
  EXPECT_EQ(window_->PubId.Get()->GetText(), "ID : PUB-7002");
  EXPECT_EQ(Figure(window_->WinTimes), "12");
  // Level 3 in the set-up's table: 3 times 100.
  EXPECT_EQ(Figure(window_->GoldCatPerHour), "300");
  if (const char* path = std::getenv("DUDOD_PLAYERINFO_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(path, &error)) << error;
  }

  // Two pets: the first two tiles again, in order; the rest go.
  ShowOther(Other(2), false);
  const auto again = window_->PetTiles();
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0], tiles[0]);
  EXPECT_EQ(again[1], tiles[1]);
  // Still six: the second card asked the producer for no new tile.
  EXPECT_EQ(made_, 6);
  EXPECT_EQ(again[1]->GetComponent<PlayerCardTileDouble>()->Shown->Pet, std::string("Pet1"));
  // The four surplus tiles have left the group as well as the window's list, so the count is 2 and
  // not 6.
  EXPECT_EQ(window_->CardGroup.Get()->ChildCount(), 2);

  // None: the basic group instead; the tiles stay in the hidden group.
  ShowOther(Other(0), false);
  EXPECT_FALSE(window_->CardGroup.Get()->ActiveSelf());
  EXPECT_TRUE(window_->BasicGroup.Get()->ActiveSelf());
  EXPECT_EQ(window_->PetTiles().size(), 2u);
}

TEST_F(PlayerCardFixture, OtherPlayersTextsAreShownAsTyped) {
  JoinGuild(CardGM::GuildMemberTitle::Captain, CardGM::GuildMemberTitle::Member);
  ShowOther(Other(1), true);
  EXPECT_EQ(window_->Name.Get()->GetText(), Client::StringHelper::EscapeRichText("<size=200>spam</size>"));
  // Guards the line above, which would also hold if escaping changed nothing.
  EXPECT_NE(window_->Name.Get()->GetText(), "<size=200>spam</size>");
  EXPECT_EQ(window_->GuildNameText.Get()->GetText(), Client::StringHelper::EscapeRichText("<b>Cooks</b>"));
  // Goes through the button's click event, so the wiring from button to PressKickGuildMember is
  // tested along with the question it asks.
  window_->KickGuildMemberButton.Get()->OnClick.Invoke();
  ASSERT_EQ(dialogs_->Asks.size(), 1u);
  EXPECT_EQ(dialogs_->Asks[0]->Message, "Expel " + Client::StringHelper::EscapeRichText("<size=200>spam</size>") + "?");
  // The own card's guild name is another player's text too (its captain's).
  Vessa::Rez::RezMapper::Global()->Handle(ClientModel::MyPlayerInfoVo::Empty());
  Steps();
  // The expected name is the one from JoinGuild, not the record's: the own card takes its guild
  // from the data cache.
  EXPECT_EQ(window_->GuildNameText.Get()->GetText(),
            Client::StringHelper::EscapeRichText("<color=#ff0000>Cooks</color>"));
}

TEST_F(PlayerCardFixture, TheGuildPartFollowsMembershipRightsAndVisibility) {
  struct Case {
    const char* what;
    bool member;
    CardGM::GuildMemberTitle mine;
    CardGM::GuildVisibilityTypes visibility;
    bool title, kick, contribution;
  };
  using T = CardGM::GuildMemberTitle;
  using V = CardGM::GuildVisibilityTypes;
  // The first row shows that a captain's rights offer no buttons on a player who is not marked as
  // a member. The third hides the points from a viewer without a title, and the last hides them
  // even from a captain, while both buttons stay.
  const Case cases[] = {
      {"not a member of mine", false, T::Captain, V::All, false, false, true},
      {"member, I am captain", true, T::Captain, V::All, true, true, true},
      {"member, I am a member", true, T::Member, V::TitledMember, false, false, false},
      {"member, points hidden", true, T::Captain, V::None, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JoinGuild(c.mine, T::Member);
    auto config = std::make_shared<CardGM::GuildConfig>();
    config->PointVisibility = c.visibility;
    // Set before the card opens, because the card applies the visibility rule while it is being
    // filled.
    CardGM::GuildConfig::SetDefault(config);
    auto info = Other(1);
    // Other() makes the player a Manager; the record is changed to agree with the title that
    // JoinGuild gave the same player.
    info->GuildTitle = T::Member;
    ShowOther(info, c.member);
    EXPECT_EQ(Shown(window_->ChangeGuildTitleButton.Get()), c.title);
    EXPECT_EQ(Shown(window_->KickGuildMemberButton.Get()), c.kick);
    EXPECT_EQ(Shown(window_->GuildContributionText.Get()), c.contribution);
    EXPECT_TRUE(window_->GuildGroup.Get()->ActiveSelf());
    EXPECT_EQ(window_->ShownGuildId(), std::string("g-1"));
  }
  // Outside any guild: no guild part, and its button asks nothing.
  auto info = Other(1);
  info->GuildId = std::nullopt;
  ShowOther(info, false);
  EXPECT_FALSE(window_->GuildGroup.Get()->ActiveSelf());
  // The count is compared with itself rather than with zero, so messages sent earlier do not
  // matter.
  const auto sent = game_->Sent.size();
  window_->PressGuildDetail();
  EXPECT_EQ(game_->Sent.size(), sent);
}

TEST_F(PlayerCardFixture, TheOwnCardHoldsTheCastleToItsPicturesAndALevelWithoutNumbersShowsZero) {
  // A deck of six slots, one of them empty: five tiles.
  auto deck = std::make_shared<Model::PlayerCardDeck>();
  for (const char* k : {"A", "B", "C", "D", "E"}) {
    Pet(k);
    game->Pets.push_back(Card(k, 1, 1));
    deck->Cards.push_back(std::string(k));
  }
  // The deck becomes A, B, empty, C, D, E. With the gap skipped, C moves up to tile index 2, which
  // is checked further down.
  deck->Cards.insert(deck->Cards.begin() + 2, std::nullopt);
  game->CardDecks = {deck};
  VavoviClientGlobal::DataCache()->SetData(game);
  ASSERT_EQ(VavoviClientGlobal::DataCache()->GetAttackPets().size(), 5u);
  struct Case {
    std::int32_t level;
    const char* castle;
    const char* gold;
  };
  // The picture and the figures part ways above level 12: at 15 the castle stays at 12 while the
  // gold still comes from row 15. At 25 there is no row, so the figures fall back to 0, but the
  // level itself is still shown as 25.
  const Case cases[] = {{5, "Castle/5", "500"},
                        {12, "Castle/12", "1200"},
                        {15, "Castle/12", "1500"},
                        {25, "Castle/12", "0"}};  // beyond the table: no numbers
  for (const Case& c : cases) {
    game->CharacterLevel = c.level;
    // Cleared for each case so that the size check below proves one castle request per opening.
    castles_.clear();
    Vessa::Rez::RezMapper::Global()->Handle(ClientModel::MyPlayerInfoVo::Empty());
    Steps();
    ASSERT_EQ(castles_.size(), 1u) << c.level;
    EXPECT_EQ(castles_[0], c.castle);
    EXPECT_EQ(Figure(window_->GoldCatPerHour), c.gold) << c.level;
    EXPECT_EQ(Figure(window_->GameStep), c.level > 20 ? "0" : std::to_string(10 + c.level));
    EXPECT_EQ(Figure(window_->CharacterLevel), std::to_string(c.level));
  }
  ASSERT_EQ(window_->PetTiles().size(), 5u);
  EXPECT_EQ(window_->PetTiles()[2]->GetComponent<PlayerCardTileDouble>()->Shown->Pet, std::string("C"))
      << "the empty slot is skipped";
  EXPECT_EQ(window_->ShownInfo(), nullptr);
  EXPECT_EQ(window_->PubId.Get()->GetText(), "ID : PUB-ME");
  EXPECT_FALSE(Shown(window_->KickGuildMemberButton.Get()));
  EXPECT_FALSE(window_->GuildGroup.Get()->ActiveSelf()) << "not in a guild";

  // A lookup of the own id shows the own card.
  auto info = Other(1);
  info->PlayerId = kCardMe;
  ShowOther(info, true);
  // The record said guild member and held one pet, yet the id matched the own player, so the card
  // kept no record and drew from the cache.
  EXPECT_EQ(window_->ShownInfo(), nullptr);
  EXPECT_EQ(window_->PetTiles().size(), 5u) << "the own deck, not the record's one pet";
}

// Every figure the card shows, on another player's card and on the own,
// has its number under its caption: a figure no code writes is not shown
// as a caption over nothing. The walk takes every holder of the figures'
// group, so a figure added without its number is caught as well.
TEST_F(PlayerCardFixture, EveryFigureShownHasItsNumber) {
  // Gives the own card a source for its battle counts, as Other() does with Brief for the other
  // card.
  game->Stats = std::make_shared<Model::PlayerBriefInfo>();
  game->Stats->WinTimes = 3;
  // The group is found through one known holder, so the walk covers the holders in the pack's
  // scene and not a list kept in this test.
  auto* figures = window_->WinTimes.Get()->Parent();
  ASSERT_NE(figures, nullptr);
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "own card" : "another player's card");
    if (own) {
      Vessa::Rez::RezMapper::Global()->Handle(ClientModel::MyPlayerInfoVo::Empty());
      Steps();
    } else {
      ShowOther(Other(1), false);
    }
    ASSERT_TRUE(window_->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    int shown = 0;
    for (int i = 0; i < figures->ChildCount(); ++i) {
      auto* holder = figures->GetChild(i);
      SCOPED_TRACE(holder->Name());
      if (!holder->ActiveInHierarchy()) continue;
      ++shown;
      auto* digits = holder->GetComponentInChildren<Vessa::Extensions::Tessel::DigiImageGroup>(true);
      ASSERT_NE(digits, nullptr);
      EXPECT_FALSE(digits->text().empty()) << "a caption without its number";
    }
    // Without this count the test would pass if the whole group were hidden, since hidden holders
    // are skipped.
    EXPECT_EQ(shown, 8);
    EXPECT_FALSE(window_->PerfectProtectedTimes.Get()->ActiveInHierarchy()) << "no code writes its count";
  }
}

TEST_F(PlayerCardFixture, AKickClosesTheCardAndRefreshesTheGuildOneQueuePassLater) {
  JoinGuild(CardGM::GuildMemberTitle::Captain, CardGM::GuildMemberTitle::Member);
  int refreshed = 0;
  keep_.push_back(Zozad::Get().UpdateGuildDisplay.AddActionListener([&refreshed] { ++refreshed; }));
  ShowOther(Other(1), true);
  window_->PressKickGuildMember();
  ASSERT_EQ(dialogs_->Asks.size(), 1u);
  // The question can be declined, and declining has no action attached, so a "no" leaves the
  // member and the card as they were.
  EXPECT_FALSE(dialogs_->Asks[0]->ForceClose);
  EXPECT_FALSE(dialogs_->Asks[0]->OnNo);
  // Plays the player's "yes". The kick request goes out at this point and not when the button is
  // pressed.
  dialogs_->Asks[0]->OnYes();
  ASSERT_FALSE(game_->Sent.empty());
  auto kick = game_->Sent.back().Body.TryGetRef<Protocol::KickGuildMember>();
  ASSERT_TRUE(kick);
  EXPECT_EQ(kick->MemberId, kCardOther);
  game_->Reply(Vessa::Boxed::FromObject(std::make_shared<Vessa::EmptyResult>()), 1);
  // The answer is handled over later steps, so the closing of the card and the single refresh are
  // checked after the world has moved on.
  Steps(12);
  EXPECT_FALSE(window_->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(refreshed, 1);
}

TEST_F(PlayerCardFixture, AnAnswerAfterTheCardWentReachesNothing) {
  JoinGuild(CardGM::GuildMemberTitle::Captain, CardGM::GuildMemberTitle::Member);
  ShowOther(Other(1), true);
  window_->PressGuildDetail();
  ASSERT_FALSE(game_->Sent.empty());
  EXPECT_TRUE(game_->Sent.back().Body.TryGetRef<Protocol::GetGuildData>());
  // The order is the point of the test: the request is already out, the window is destroyed and
  // the world stepped so that it is really gone, and the answer comes after that.
  world->Destroy(&window_->GetSceneObject());
  window_ = nullptr;
  Steps();
  game_->Reply(Vessa::Boxed::FromObject(std::make_shared<Protocol::GetGuildDataResult>()), 1);
  Steps(12);
  EXPECT_TRUE(dialogs_->Details.empty()) << "no guild opens over what the player went to";
}

TEST_F(PlayerCardFixture, CopyPutsTheIdOnTheClipboardOnlyWhenThereIsOne) {
  std::vector<std::string> notices;
  keep_.push_back(Zozad::Get().GuiShowCenterNotifyText.AddActionListener(
      [&notices](const Vessa::NullableString& t) { notices.push_back(t.value_or("")); }));
  auto info = Other(0);
  // An empty id, as opposed to a null one. The label then stays wholly empty instead of showing a
  // bare "ID : ".
  info->PlayerPubId = std::string();
  ShowOther(info, false);
  EXPECT_EQ(window_->PubId.Get()->GetText(), "");
  window_->CopyButton.Get()->OnClick.Invoke();
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(world->Application().Clipboard(), "");
  ShowOther(Other(0), false);
  window_->CopyButton.Get()->OnClick.Invoke();
  EXPECT_EQ(world->Application().Clipboard(), "PUB-7002");
  // Exactly one notice, although copy was pressed twice: the press without an id announced
  // nothing.
  EXPECT_EQ(notices, std::vector<std::string>{"Copied"});
}

TEST_F(PlayerCardFixture, TheShipBobsAroundItsHeightUntilItsSceneGoes) {
  ShowOther(Other(0), false);
  auto* ship = window_->Ship.Get();
  ASSERT_NE(ship, nullptr);
  // Moves the middle of the bob to a known height, which the expected values below are built on.
  ship->_posY = 10;
  for (int i = 0; i < 5; ++i) {
    world->Step(0.1);
    const double t = world->GetTime().TimeAsDouble();
    // The height follows world time, not a count of frames: it swings between 8 and 12 and takes
    // about 4.2 seconds for a full turn. The time is read after the step, so it is the one the
    // ship's update used.
    EXPECT_NEAR(ship->GetTransform().LocalPosition().y, 10 - 2 * std::cos(1.5 * t), 1e-3);
  }
  ship->FixShipPos = true;
  const float kept = ship->GetTransform().LocalPosition().y;
  world->Step(0.3);
  EXPECT_FLOAT_EQ(ship->GetTransform().LocalPosition().y, kept);
  // Both the bob and the once-a-second rank following are switched on again, so that the destroyed
  // ship had live work in both when its scene went.
  ship->FixShipPos = false;
  ship->FixNowShipSail = true;
  // The card's scene goes; its frames and ticks reach nothing.
  world->Destroy(&window_->GetSceneObject());
  window_ = nullptr;
  for (int i = 0; i < 3; ++i) world->Step(0.1);
  // Fired by hand because the three steps above add up to just 0.3 seconds. Nothing is compared
  // here; the test passes if the tick and the next frame run without touching the destroyed ship.
  Zozad::Get().SecondAction.Invoke();
  world->Step(0.1);
}

}  // namespace
}  // namespace Vavovi
