// The card info window as the ui pack builds it: every reference of the
// template set, ten boxes in its list, and one of the player's cards shown
// with its abilities, numbers and level-up box. DUDOD_CARDINFO_SCREENSHOT
// names a PNG to keep the frame for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/app/window_manager_component.h"
#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_dialogs_fixture_test.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/character_abilities.h"
#include "framework/engine/share.h"
#include "model/config/ads_config.h"
#include "model/config/social_config.h"
#include "model/guild/guild_records.h"
#include "model/pets/profession_records.h"
#include "model/player/state_records.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/purchase_offers.h"
#include "client/ui/dialogs/shipped_texts_fixture_test.h"
#include "client/ui/dialogs/shop_dialogs.h"
#include "client/ui/dialogs/strengthen_window.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/rez_component.h"
#include "framework/reactive/rez_mapper.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/graphic.h"
#include "platform/engine/sdl/sdl_renderer.h"
#include "platform/engine/draw_order.h"
#include "platform/engine/sprite.h"
#include "platform/engine/scene_value.h"
#include "framework/data/data_storage.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using CardDialogsTesting::CardDialogsFixture;
using CardDialogsTesting::TileDouble;
using ShippedTextsTesting::AddShippedTexts;
using ShippedTextsTesting::CaptionEstimatedToFit;
using ShippedTextsTesting::ShippedDescriptions;
using ShippedTextsTesting::ShippedTexts;

// The ui pack's windows drawn offscreen, the card tile double known to
// the world and made for every card the windows ask for.
class CardDialogsSceneTest : public CardDialogsFixture {
protected:
  void TearDown() override {
    // A test that stopped early leaves its listener: it must not outlive `logs`.
    if (logId_) Engine::RemoveLogListener(logId_);
    for (auto& k : keep) k->Dispose();
    keep.clear();
    backend.reset();
    CardDialogsFixture::TearDown();
  }
  // The framework's, client's and dialogs' components and the tile double,
  // the window, and the ui pack read into it.
  void OpenUiPack() {
    Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
    RegisterClientComponents(world->Components());
    RegisterDialogComponents(world->Components());
    world->Components().Register<TileDouble>("TileDouble");
    backend = DialogsTesting::AttachOffscreenWindow(*world);
    ASSERT_TRUE(backend);
    ASSERT_TRUE(Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui").Loaded);
  }
  // Every warning and error logged from here, kept in `logs`, but the text
  // store's misses: the bound captions read it, and these tests leave it
  // empty.
  void WatchLogs() {
    logId_ = Engine::AddLogListener([this](const Engine::LogMessage& m) {
      if (m.Type != Engine::LogType::Log && std::string_view(m.Text).rfind("ClientTextInfo not found", 0) != 0)
        logs.push_back(std::string(m.Text));
    });
  }
  void ExpectNothingLogged() {
    Engine::RemoveLogListener(logId_);
    logId_ = 0;
    EXPECT_TRUE(logs.empty()) << logs.front();
  }
  // The card tile the windows' items ask for: a card of `color` with the
  // seam on it.
  void ProvideTiles(Engine::Color color) {
    keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<GameObjectResource>(
        std::make_shared<ResourceProducer<GameObjectResource>>([this, color](const Vessa::NullableString&) {
          auto* tile = world->CreateUIObject("Tile");
          tile->GetRectTransform()->SetSizeDelta({400, 520});
          tile->AddComponent<Engine::Image>()->SetColor(color);
          tile->AddComponent<TileDouble>();
          auto product = std::make_shared<GameObjectResource>();
          product->Object = tile->GetRef();
          return product;
        })));
  }
  // Keeps the frame when the variable names a file.
  void Keep(const char* variable) { DialogsTesting::KeepFrame(*backend, variable); }

  std::shared_ptr<Engine::SdlBackend> backend;
  std::vector<std::string> logs;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep;

private:
  std::uint64_t logId_ = 0;
};

TEST_F(CardDialogsSceneTest, TheCardInfoTemplateShowsAnOwnCardOnScreen) {
  // Before the pack: its templates' bound captions read them as they are made.
  Text("Lv", "Lv.{0}");
  Text("ButtonText_Arrange", "Arrange");
  Text("ButtonText_Equip", "Equip");
  Text("ButtonText_Share", "Share");
  WatchLogs();
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ASSERT_NE(Engine::WorldResources(*world).FindTemplate("GuiItems/AdditionBox"), nullptr);

  // The card tile of the items above: a coloured card with the seam on it.
  ProvideTiles({0.85f, 0.45f, 0.6f, 1});
  Text("Pet_AbilityDesc_GroupAttack", "Hits {0} pieces at once");
  Text("StickLimitEnergyOne", "Takes one energy only");
  Table(Model::RareValue::Epic, {{2, 120, 0, 15}, {4, 480, 0, 40}, {8, 960, 0, 80}});
  auto pet = Pet("Pet_Scene", Model::RareValue::Epic);
  Curve("Curve_Scene", {2, 4.5f, 7});
  Curve("Rate_Scene", {1.25f, 1.3f, 1.4f});
  pet->ScoreRate = std::string("Rate_Scene");
  pet->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Scene", Model::SkillIcons::Bomb)};
  pet->DefendAbilities = {DefendAbility(Model::DefendAbilities{}, "Curve_Scene", Model::SkillIcons::Shield)};
  auto table = std::make_shared<Model::SkillUpgradeInfo>();
  table->Items = {Model::SkillUpgradeTypes::None, Model::SkillUpgradeTypes::GroupAttack};
  table->Attack = 3;
  pet->Upgrades = table;
  auto stick = std::make_shared<Model::StickInfo>();
  stick->LimitOneEnergy = true;
  data.Add("Stick_Scene", stick);
  pet->PetAsStick = std::string("Stick_Scene");

  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/CardInfo"});
  ASSERT_NE(host, nullptr);
  auto* window = host->Made()[0].Get()->GetComponent<CardInfoWindowComponent>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->AttackAdditionBoxes.size(), 10u);
  for (const auto& box : window->AttackAdditionBoxes) {
    ASSERT_NE(box.Get(), nullptr);
    EXPECT_NE(box.Get()->AbilityIcon.Get(), nullptr);
    EXPECT_NE(box.Get()->LevelUpArrow.Get(), nullptr);
  }
  for (const auto* digits : {window->GoldText.Get(), window->RingText.Get(), window->ExpText.Get(),
                             window->ScoreText.Get(), window->AttackText.Get(), window->DefendText.Get()})
    EXPECT_NE(digits, nullptr);

  auto vo = std::make_shared<ClientModel::CardInfoVo>();
  vo->Pet = Card("Pet_Scene", 1, 5);
  vo->State = ClientModel::CardUseState::Equip;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(window->CardLevel.Get()->GetText(), "Lv.1");
  EXPECT_EQ(window->GoldText.Get()->text(), "480");
  EXPECT_TRUE(window->LevelupBox.Get()->ActiveSelf());
  int shown = 0;
  for (const auto& box : window->AttackAdditionBoxes) shown += box.Get()->GetSceneObject().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4) << "attack and defend ability, one-energy stick, group attack";
  // Each box holds its texts, apart from each other: the next level's
  // preview used to sit on the box's top edge and a two-line description
  // ran out of its box.
  auto box = [](const Engine::SceneObject& o) {
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};
  };
  auto inside = [](const std::array<float, 4>& in, const std::array<float, 4>& out) {
    return in[0] >= out[0] - 0.01f && in[1] >= out[1] - 0.01f && in[2] <= out[2] + 0.01f && in[3] <= out[3] + 0.01f;
  };
  auto apart = [](const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[2] <= b[0] + 0.01f || b[2] <= a[0] + 0.01f || a[3] <= b[1] + 0.01f || b[3] <= a[1] + 0.01f;
  };
  const auto* view = window->AttackAdditionBoxes[0].Get()->GetSceneObject().Parent()->Parent();
  for (const auto& ref : window->AttackAdditionBoxes) {
    auto* b = ref.Get();
    const auto outer = box(b->GetSceneObject());
    const auto description = box(b->AbilityDescriptionText.Get()->GetSceneObject());
    const auto preview = box(b->AbilityLevelUpText.Get()->GetSceneObject());
    const auto gain = box(b->AdditionalLevelUpText.Get()->GetSceneObject());
    for (const auto& part : {description, preview, gain}) EXPECT_TRUE(inside(part, outer));
    EXPECT_TRUE(apart(description, preview));
    EXPECT_TRUE(apart(description, gain));
    EXPECT_TRUE(apart(preview, gain));
    if (b->GetSceneObject().ActiveSelf()) {
      EXPECT_TRUE(inside(outer, box(*view))) << "a shown box in the view";
    }
  }
  {
    const auto icon = box(window->ShareBtnIcon.Get()->GetSceneObject());
    const auto caption = box(window->ShareBtnText.Get()->GetSceneObject());
    EXPECT_TRUE(apart(icon, caption)) << "the share icon beside its caption";
  }
  Keep("DUDOD_CARDINFO_SCREENSHOT");
  ExpectNothingLogged();
}

TEST_F(CardDialogsSceneTest, TheStrengthenTemplateShowsAnOwnCardWithItsRingPrice) {
  Text("Strengthen", "Strengthen");
  WatchLogs();
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ProvideTiles({0.4f, 0.6f, 0.9f, 1});
  auto readers = Model::PetConfigReaders::Installed();
  readers.StrengthenRingPrice = [](Model::RareValue, std::int32_t level) { return 25 * level; };
  Model::PetConfigReaders::Install(std::move(readers));
  Pet("Pet_Strong", Model::RareValue::Rare);
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/Strengthen"});
  ASSERT_NE(host, nullptr);
  auto* window = host->Made()[0].Get()->GetComponent<StrengthenComponent>();
  ASSERT_NE(window, nullptr);
  auto vo = std::make_shared<ClientModel::StrengthenVo>();
  vo->PlayerPet = Card("Pet_Strong", 4, 0);
  vo->PlayerPet->Strengthen = 1;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(window->PriceLabel.Get()->GetText(), "100");
  EXPECT_FALSE(window->PriceGold.Get()->ActiveSelf());
  EXPECT_TRUE(window->PriceRing.Get()->ActiveSelf());
  EXPECT_EQ(window->AbilityContainer.Get()->ChildCount(), 3);
  Keep("DUDOD_STRENGTHEN_SCREENSHOT");
  ExpectNothingLogged();
}

// The shop's windows: each template builds in a host with every reference
// resolved, and a record opens it. DUDOD_BUYING_SCREENSHOT keeps the card
// offer's frame.
TEST_F(CardDialogsSceneTest, TheShopTemplatesBuildAndOpen) {
  Text("AvailableBuyTimes", " ({0} left)");
  Text("Button_Buy", "Buy");
  WatchLogs();
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ASSERT_NE(Engine::WorldResources(*world).FindTemplate("GuiItems/FirstCharge"), nullptr);
  ProvideTiles({0.5f, 0.8f, 0.5f, 1});
  Pet("Pet_Offer", Model::RareValue::Epic);
  auto* host = DialogsTesting::BuildDialogHost(
      *world, {"Dialogs/ShopChest", "Dialogs/SeasonPass", "Dialogs/BuyingCard"});
  ASSERT_NE(host, nullptr);
  auto* chest = host->Made()[0].Get()->GetComponent<ShopChestDialog>();
  ASSERT_NE(chest, nullptr);
  for (const auto* line : {chest->CurrencyGold.Get(), chest->CardLegend.Get()}) EXPECT_NE(line, nullptr);
  EXPECT_NE(chest->PriceNumber.Get(), nullptr);
  EXPECT_NE(host->Made()[1].Get()->GetComponent<SeasonPassPromotionDialog>(), nullptr);
  auto* buying = host->Made()[2].Get()->GetComponent<BuyingWindowComponent>();
  ASSERT_NE(buying, nullptr);
  auto vo = std::make_shared<ClientModel::BuyingCardVo>();
  vo->Card = std::make_shared<Model::ShopCardItem>();
  vo->Card->Card = std::string("Pet_Offer");
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(buying->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_FALSE(buying->BuyOneBtn.Get()->IsInteractable()) << "no shop configuration: no price";
  Keep("DUDOD_BUYING_SCREENSHOT");
  ExpectNothingLogged();
}

// The character ability window over its template: a Warrior whose two
// filled slots show, one unlocked. DUDOD_ABILITIES_SCREENSHOT keeps the
// frame.
TEST_F(CardDialogsSceneTest, TheCharacterAbilityTemplateShowsTheCurrentProfession) {
  WatchLogs();
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  EXPECT_NE(Engine::WorldResources(*world).FindTemplate("Ability/Match6FoodFloat"), nullptr);
  auto warrior = std::make_shared<Model::ProfessionInfo>();
  warrior->Profession = Model::CardProfession::Warrior;
  for (const auto& [slot, ability] : {std::pair{Model::ProfessionSlots::Top, Model::CharacterAbilities::DishLength},
                                      std::pair{Model::ProfessionSlots::LeftSide, Model::CharacterAbilities::StickTouch}}) {
    auto entry = std::make_shared<Model::ProfessionAbilityInfo>();
    entry->Slot = slot;
    entry->Ability = ability;
    entry->Value = 2;
    entry->DisplayValue = true;
    warrior->Abilities.push_back(entry);
  }
  Model::ProfessionInfo::CreateCache({warrior});
  auto state = std::make_shared<Model::CharacterAbilityInfo>();
  state->Enabled = true;
  state->Professions = {Model::CardProfession::Cooking, Model::CardProfession::Warrior};
  state->Abilities = {Model::CharacterAbilities::DishLength};
  game->CharacterAbility = state;
  auto deck = std::make_shared<Model::PlayerCardDeck>();
  deck->Profession = Model::CardProfession::Warrior;
  game->CardDecks = {deck};
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/CharacterAbility", "Dialogs/CharacterAbilityDetail"});
  ASSERT_NE(host, nullptr);
  auto* dialog = host->Made()[0].Get()->GetComponent<CharacterAbilityDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(host->Made()[1].Get()->GetComponent<CharacterAbilityDetailDialog>(), nullptr);
  ASSERT_EQ(dialog->ProfessionIcons.size(), 6u);
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  ASSERT_EQ(dialog->Icons().size(), 8u);
  EXPECT_TRUE(dialog->Icons()[0].Get()->Icon.Get()->GetSceneObject().ActiveSelf());
  EXPECT_FALSE(dialog->Icons()[1].Get()->Icon.Get()->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(dialog->ProfessionIcons[2].Get()->GetSceneObject().ActiveSelf());
  Keep("DUDOD_ABILITIES_SCREENSHOT");
  ExpectNothingLogged();
  Model::ProfessionInfo::CreateCache({});
}

// Each ability's value, one digit or two, reads on its slot: the white
// digits stand out from what lies under them (the pale slot, the picture's
// corner), in every one of the window's eight slots.
TEST_F(CardDialogsSceneTest, EveryAbilitysValueReadsOnItsSlot) {
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  const auto contrast = [](const Engine::SdlBackend::Pixels& pixels, const Engine::Rect& box) {
    const auto luminance = [](const std::uint8_t* p) {
      float l = 0;
      const float weights[] = {0.2126f, 0.7152f, 0.0722f};
      for (int i = 0; i < 3; ++i) {
        const float c = static_cast<float>(p[i]) / 255.0f;
        l += weights[i] * (c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f));
      }
      return l;
    };
    float lightest = 0, darkest = 1;
    for (int y = static_cast<int>(box.yMin()) + 1; y < static_cast<int>(box.yMax()) - 1; ++y)
      for (int x = static_cast<int>(box.xMin()) + 1; x < static_cast<int>(box.xMax()) - 1; ++x) {
        if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
        const float l = luminance(&pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4]);
        lightest = std::max(lightest, l);
        darkest = std::min(darkest, l);
      }
    return lightest < darkest ? 1.0f : (lightest + 0.05f) / (darkest + 0.05f);
  };
  using Slot = Model::ProfessionSlots;
  using A = Model::CharacterAbilities;
  const std::pair<Slot, A> filled[] = {{Slot::Top, A::Match45AddShield},     {Slot::LeftSide, A::Match6AddShield},
                                       {Slot::RightSide, A::AddStepShieldEachStep}, {Slot::Match45, A::Match45AddEnergy},
                                       {Slot::Match6, A::Match6AddEnergy},   {Slot::StickLength, A::StickTouch},
                                       {Slot::DishLength, A::DishLength},    {Slot::Step, A::EnergyEachStep}};
  {
    auto warrior = std::make_shared<Model::ProfessionInfo>();
    warrior->Profession = Model::CardProfession::Warrior;
    auto state = std::make_shared<Model::CharacterAbilityInfo>();
    state->Enabled = true;
    state->Professions = {Model::CardProfession::Warrior};
    // One digit in half the slots, two in the others.
    int expected = 0;
    for (const auto& [slot, ability] : filled) {
      auto entry = std::make_shared<Model::ProfessionAbilityInfo>();
      entry->Slot = slot;
      entry->Ability = ability;
      entry->Value = static_cast<int>(slot) % 2 ? 12 : 3;
      expected += entry->Value > 9 ? 2 : 1;
      entry->DisplayValue = true;
      warrior->Abilities.push_back(entry);
      state->Abilities.push_back(ability);
    }
    Model::ProfessionInfo::CreateCache({warrior});
    game->CharacterAbility = state;
    auto deck = std::make_shared<Model::PlayerCardDeck>();
    deck->Profession = Model::CardProfession::Warrior;
    game->CardDecks = {deck};
    auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/CharacterAbility"});
    ASSERT_NE(host, nullptr);
    auto* dialog = host->Made()[0].Get()->GetComponent<CharacterAbilityDialog>();
    ASSERT_NE(dialog, nullptr);
    Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
    Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
    ASSERT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    const auto pixels = backend->ReadPixels();
    int digits = 0;
    for (const auto& ref : dialog->Icons()) {
      auto* icon = ref.Get();
      ASSERT_NE(icon, nullptr);
      auto* number = icon->ValueNumber.Get();
      if (!icon->GetSceneObject().ActiveInHierarchy() || !number || !number->GetSceneObject().ActiveInHierarchy()) continue;
      SCOPED_TRACE(Engine::Testing::PathOf(icon->GetSceneObject()));
      const auto& group = number->GetSceneObject();
      for (int g = 0; g < group.ChildCount(); ++g) {
        const auto* glyph = group.GetChild(g);
        if (!glyph->ActiveInHierarchy() || glyph->Name().rfind('c', 0) != 0) continue;
        ++digits;
        EXPECT_SEEN(*world, glyph);
        EXPECT_GE(contrast(pixels, Engine::Testing::SeenBounds(*world, *glyph)), 3.0f) << "digit " << glyph->Name();
      }
    }
    EXPECT_EQ(digits, expected) << "every slot shows its value";
  }
  Model::ProfessionInfo::CreateCache({});
}

// The widest band across the whole width of `panel` (screen pixels) in
// which nothing under `window` is drawn: texts count by their ink, pictures
// by their boxes; the panel's own ground does not count. The margins above
// the first row and under the last are bands too.
float WidestEmptyBand(const Engine::World& world, const Engine::SdlRenderer& renderer,
                      const Engine::SceneObject& window, const Engine::SceneObject& panel) {
  const Engine::Rect ground = Engine::Testing::SeenBounds(world, panel);
  const float screenHeight = static_cast<float>(world.ScreenHeight());
  std::vector<std::pair<float, float>> covered;
  auto add = [&](Engine::Rect r) {
    if (!(r.height > 0) || !(r.width > 0)) return;
    const float lo = std::max(r.yMin(), ground.yMin()), hi = std::min(r.yMax(), ground.yMax());
    if (hi > lo && !(r.yMin() <= ground.yMin() + 0.5f && r.yMax() >= ground.yMax() - 0.5f)) covered.emplace_back(lo, hi);
  };
  for (const Engine::DrawItem& d : Engine::BuildDrawList(world)) {
    const Engine::SceneObject* owner = Engine::ItemOwner(d);
    if (!owner || !Engine::Draws(d) || owner == &panel || !owner->IsChildOf(window)) continue;
    if (owner->GetComponent<Engine::Text>()) {
      for (const auto& t : renderer.DrawnTexts())
        if (t.Object == owner->InstanceId() && t.Ink.w > 0) add({t.Ink.x, screenHeight - t.Ink.y - t.Ink.h, t.Ink.w, t.Ink.h});
      continue;
    }
    add(Engine::ItemBounds(d));
  }
  std::sort(covered.begin(), covered.end());
  float widest = 0, reached = ground.yMin();
  for (const auto& [lo, hi] : covered) {
    widest = std::max(widest, lo - reached);
    reached = std::max(reached, hi);
  }
  return std::max(widest, ground.yMax() - reached);
}

// The profession row over its template, with the built-in professions'
// slots: whichever professions a player has unlocked, and however many,
// their buttons stand side by side in the middle of the panel, each
// picture whole in its box; the one the attack deck uses (whose button is
// not selectable) alone wears its ring; and the window shows no empty band
// between its slots and its row. The cases are each sample player's
// professions and every count of the professions taken from either end,
// each with every one of them chosen in turn.
TEST_F(CardDialogsSceneTest, TheUnlockedProfessionsStandInTheMiddleOfTheRowWithTheChosenOneRinged) {
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  using P = Model::CardProfession;
  const std::vector<P> all = {P::Neutral, P::Cooking, P::Warrior, P::Energy, P::Spell, P::Potion};
  const char* names[] = {"Neutral", "Cooking", "Warrior", "Energy", "Spell", "Potion"};
  const char* slotNames[] = {"Top", "LeftSide", "RightSide", "Match45", "Match6", "StickLength", "DishLength", "Step",
                             "Defend"};
  // The built-in pack's professions, each slot with an ability of its own.
  std::vector<std::shared_ptr<Model::ProfessionInfo>> shipped;
  {
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / "data.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto doc = Engine::ParseSceneJson(text.str());
    ASSERT_TRUE(doc);
    int ability = 0;
    for (const auto& table : (*doc)["DataCollection"].Items())
      for (const auto& row : table["Data"].Items())
        for (const auto& record : row["Component"].Items()) {
          if (record["@type"].AsString("") != "Vavovi.Model.ProfessionInfo") continue;
          const auto* at = std::find(std::begin(names), std::end(names), record["Profession"].AsString(""));
          ASSERT_NE(at, std::end(names));
          auto info = std::make_shared<Model::ProfessionInfo>();
          info->Profession = static_cast<P>(at - std::begin(names));
          for (const auto& entry : record["Abilities"].Items()) {
            const auto* slot = std::find(std::begin(slotNames), std::end(slotNames), entry["Slot"].AsString(""));
            ASSERT_NE(slot, std::end(slotNames));
            auto e = std::make_shared<Model::ProfessionAbilityInfo>();
            e->Slot = static_cast<Model::ProfessionSlots>(slot - std::begin(slotNames));
            e->Ability = static_cast<Model::CharacterAbilities>(ability++ % 27);
            e->Value = 1;
            e->DisplayValue = entry["DisplayValue"].AsBool(true);
            info->Abilities.push_back(e);
          }
          shipped.push_back(info);
        }
  }
  ASSERT_FALSE(shipped.empty()) << "the pack's professions";
  Model::ProfessionInfo::CreateCache(shipped);
  struct ClearCache {
    ~ClearCache() { Model::ProfessionInfo::CreateCache({}); }
  } clear;
  auto state = std::make_shared<Model::CharacterAbilityInfo>();
  state->Enabled = true;
  state->Professions = all;
  for (int a = 0; a < 27; ++a) state->Abilities.push_back(static_cast<Model::CharacterAbilities>(a));
  game->CharacterAbility = state;
  auto deck = std::make_shared<Model::PlayerCardDeck>();
  game->CardDecks = {deck};
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/CharacterAbility"});
  ASSERT_NE(host, nullptr);
  auto* dialog = host->Made()[0].Get()->GetComponent<CharacterAbilityDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->ProfessionIcons.size(), all.size());
  Vessa::Rez::RezMapper::Global()->Handle(std::make_shared<ClientModel::CharacterAbilityDialogVo>());
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  ASSERT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  const Engine::SceneObject& window = dialog->GetSceneObject();
  const Engine::SceneObject* panel = window.Find("Panel");
  ASSERT_NE(panel, nullptr);
  const Engine::Rect panelBox = Engine::Testing::SeenBounds(*world, *panel);

  std::vector<std::pair<std::string, std::vector<P>>> cases;
  // The sample saves as the loopback server reads them (the captain's
  // account starts from the new player's).
  for (const char* save : {"new_player.json", "seasoned_player.json"}) {
    std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "servers" / save);
    std::stringstream text;
    text << in.rdbuf();
    const auto document = Engine::ParseSceneJson(text.str());
    ASSERT_TRUE(document) << save;
    const auto& listed = (*document)["CharacterAbility"]["Professions"];
    ASSERT_TRUE(listed.IsArray()) << save;
    std::vector<P> professions;
    for (const auto& item : listed.Items()) {
      const auto* at = std::find(std::begin(names), std::end(names), item.AsString());
      ASSERT_NE(at, std::end(names)) << item.AsString();
      professions.push_back(static_cast<P>(at - std::begin(names)));
    }
    ASSERT_FALSE(professions.empty()) << save;
    cases.emplace_back(save, professions);
  }
  for (std::size_t n = 1; n <= all.size(); ++n) {
    cases.emplace_back("first " + std::to_string(n), std::vector<P>(all.begin(), all.begin() + n));
    cases.emplace_back("last " + std::to_string(n), std::vector<P>(all.end() - n, all.end()));
  }
  for (const auto& [name, professions] : cases)
    for (P chosen : professions) {
      SCOPED_TRACE(name + ", chosen " + names[static_cast<int>(chosen)]);
      state->Professions = professions;
      deck->Profession = chosen;
      dialog->UpdateDisplay();
      Vavovi::DialogsTesting::StepFrames(*world, 2, 0.05);
      float left = 1e9f, right = -1e9f;
      for (std::size_t p = 0; p < dialog->ProfessionIcons.size(); ++p) {
        auto* button = dialog->ProfessionIcons[p].Get();
        auto* o = &button->GetSceneObject();
        const bool unlocked = std::find(professions.begin(), professions.end(), static_cast<P>(p)) != professions.end();
        EXPECT_EQ(o->ActiveInHierarchy(), unlocked) << p;
        if (!o->ActiveInHierarchy()) continue;
        EXPECT_SEEN(*world, o);
        const Engine::Rect box = Engine::Testing::SeenBounds(*world, *o);
        left = std::min(left, box.xMin());
        right = std::max(right, box.xMax());
        EXPECT_GE(box.xMin(), panelBox.xMin()) << p;
        EXPECT_LE(box.xMax(), panelBox.xMax()) << p;
        // The ring is the button's tint target: drawn for the chosen one
        // only, over its picture's edge.
        const auto* ring = o->Find("Chosen");
        ASSERT_NE(ring, nullptr) << p;
        const auto* graphic = ring->GetComponent<Engine::Image>();
        ASSERT_NE(graphic, nullptr);
        const bool isChosen = static_cast<P>(p) == chosen;
        EXPECT_EQ(button->Interactable(), !isChosen) << p;
        EXPECT_FLOAT_EQ(graphic->DrawnColor().a, isChosen ? 1.0f : 0.0f) << p;
      }
      EXPECT_NEAR((left + right) / 2, panelBox.x + panelBox.width / 2, 1.0f) << "the row in the panel's middle";
      // A profession without slots of its own (the neutral and the cooking
      // decks have none in the built-in data) takes the slots' rows out and
      // the window closes up around its title and its buttons; the close
      // button stays inside it.
      const Engine::Rect back = Engine::Testing::SeenBounds(*world, *panel);
      EXPECT_LE(WidestEmptyBand(*world, backend->Drawing(), window, *panel), 60.0f) << "no empty band";
      std::vector<std::string> parts = {"Title", "CloseButton/Label"};
      for (std::size_t p = 0; p < dialog->ProfessionIcons.size(); ++p)
        if (dialog->ProfessionIcons[p].Get()->GetSceneObject().ActiveInHierarchy())
          parts.push_back("Professions/" + dialog->ProfessionIcons[p].Get()->GetSceneObject().Name());
      for (const std::string& part : parts) {
        const Engine::SceneObject* o = window.Find(part);
        ASSERT_NE(o, nullptr) << part;
        EXPECT_SEEN(*world, o);
        const Engine::Rect r = Engine::Testing::SeenBounds(*world, *o);
        EXPECT_TRUE(r.yMin() >= back.yMin() - 0.5f && r.yMax() <= back.yMax() + 0.5f)
            << part << " inside the window: " << r.yMin() << ".." << r.yMax() << " of " << back.yMin() << ".."
            << back.yMax();
      }
    }
  Keep("DUDOD_PROFESSIONS_SCREENSHOT");
}

class CardInfoLanguages : public CardDialogsSceneTest, public ::testing::WithParamInterface<const char*> {
protected:
  // A fresh card window of its own, opened on the equipped Clover at level
  // 1 with 5 copies and popped up; `host` holds it.
  void OpenCloversCardWindow(CardInfoWindowComponent*& window, DialogHost** hostOut = nullptr) {
    auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/CardInfo"});
    if (hostOut) *hostOut = host;
    ASSERT_NE(host, nullptr);
    window = host->Made()[0].Get()->GetComponent<CardInfoWindowComponent>();
    ASSERT_NE(window, nullptr);
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = Card("Clover", 1, 5);
    vo->State = ClientModel::CardUseState::Equip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
    ASSERT_TRUE(window->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  }
};

// Every caption the card info window shows, bound or set by its code, is
// seen and fits its box in each shipped language.
TEST_P(CardInfoLanguages, EveryCaptionOfTheCardInfoWindowFitsAndIsSeen) {
  const auto texts = ShippedTexts(GetParam());
  ASSERT_GT(texts.size(), 100u) << "the language file";
  // The code's captions read the configuration, the bound ones the data
  // store: both get the language.
  Vessa::DataStorage::PushDataLayer();
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  AddShippedTexts(data, texts, rows);
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ProvideTiles({0.85f, 0.45f, 0.6f, 1});
  Table(Model::RareValue::Epic, {{2, 120, 0, 15}, {4, 480, 0, 40}, {8, 960, 0, 80}});
  // A sample pet, whose name each language holds.
  auto pet = Pet("Clover", Model::RareValue::Epic);
  Curve("Curve_Scene", {2, 4.5f, 7});
  Curve("Rate_Scene", {1.25f, 1.3f, 1.4f});
  pet->ScoreRate = std::string("Rate_Scene");
  pet->AttackAbilities = {AttackAbility(Model::AttackAbilities{}, "Curve_Scene", Model::SkillIcons::Bomb)};
  pet->DefendAbilities = {DefendAbility(Model::DefendAbilities{}, "Curve_Scene", Model::SkillIcons::Shield)};

  CardInfoWindowComponent* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCloversCardWindow(window));
  int checked = 0;
  std::vector<Engine::Text*> captions;
  window->GetSceneObject().GetComponentsInChildren<Engine::Text>(captions);
  for (auto* text : captions) {
    const std::string& caption = text->GetText();
    if (caption.empty() || !text->GetSceneObject().ActiveInHierarchy()) continue;
    const auto& o = text->GetSceneObject();
    SCOPED_TRACE(Engine::Testing::PathOf(o) + " \"" + caption + "\"");
    ++checked;
    EXPECT_SEEN(*world, &o);
    const auto size = o.GetRectTransform()->GetRect();
    EXPECT_TRUE(CaptionEstimatedToFit(caption, text->FontSize, size.width, size.height))
        << size.width << "x" << size.height << " at " << text->FontSize;
  }
  EXPECT_GT(checked, 8) << "the window's captions were found";
  if (const char* path = std::getenv("DUDOD_CARDINFO_LANGUAGE_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(backend->SaveScreenshot(std::string(path) + "." + GetParam() + ".png", &error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, CardInfoLanguages, ::testing::Values("en_us", "zh_cn", "zh_tw"));

// The card's score rate, as the window formats it, at every whole
// percentage from 0% to 100% and in each shipped language: a glyph for each
// character, each seen inside the number's box, clear of its caption, and
// the percent sign drawn as its own picture (its old one read as a 2).
TEST_P(CardInfoLanguages, EveryScorePercentageReadsWholeInItsBox) {
  const auto texts = ShippedTexts(GetParam());
  ASSERT_GT(texts.size(), 100u) << "the language file";
  Vessa::DataStorage::PushDataLayer();
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  AddShippedTexts(data, texts, rows);
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ProvideTiles({0.85f, 0.45f, 0.6f, 1});
  Table(Model::RareValue::Epic, {{2, 120, 0, 15}, {4, 480, 0, 40}, {8, 960, 0, 80}});
  auto pet = Pet("Clover", Model::RareValue::Epic);
  auto rate = Curve("Rate_Scene", {0, 0, 0});
  pet->ScoreRate = std::string("Rate_Scene");
  CardInfoWindowComponent* window = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenCloversCardWindow(window));
  auto* digits = window->ScoreText.Get();
  ASSERT_NE(digits, nullptr);
  const auto* row = digits->GetSceneObject().Parent();
  const auto* caption = row ? row->Find("Caption") : nullptr;
  ASSERT_NE(caption, nullptr);
  const Engine::Rect captionBox = Engine::Testing::SeenBounds(*world, *caption);
  // The number's box as laid out (it draws nothing itself).
  const auto corners = digits->GetSceneObject().GetRectTransform()->GetWorldCorners();
  for (int percent = 0; percent <= 100; ++percent) {
    SCOPED_TRACE(std::to_string(percent) + "%");
    rate->LevelUps = std::vector<float>(3, static_cast<float>(percent) / 100.0f);
    auto vo = std::make_shared<ClientModel::CardInfoVo>();
    vo->Pet = Card("Clover", 1, 5);
    vo->State = ClientModel::CardUseState::Equip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Vavovi::DialogsTesting::StepFrames(*world, 2, 0.05);
    const std::string expected = std::to_string(percent) + "%";
    ASSERT_EQ(digits->text(), expected);
    std::vector<Engine::Rect> drawn;
    const Engine::Image* sign = nullptr;
    for (const auto& glyph : digits->Images()) {
      const auto* image = glyph.Get();
      if (!image || !image->GetSceneObject().ActiveInHierarchy()) continue;
      EXPECT_SEEN(*world, &image->GetSceneObject());
      const Engine::Rect r = Engine::Testing::SeenBounds(*world, image->GetSceneObject());
      const auto c = image->GetSceneObject().GetRectTransform()->GetWorldCorners();
      EXPECT_TRUE(c[0].x >= corners[0].x - 0.01f && c[2].x <= corners[2].x + 0.01f) << "inside the number's box: " << c[0].x << ".." << c[2].x << " in " << corners[0].x << ".." << corners[2].x;
      EXPECT_TRUE(r.xMin() >= captionBox.xMax() - 0.5f) << "clear of the caption";
      for (const auto& other : drawn) EXPECT_TRUE(r.xMin() >= other.xMax() - 0.5f || other.xMin() >= r.xMax() - 0.5f);
      drawn.push_back(r);
      if (image->GetSprite() && image->GetSprite()->Name == "CardDialogs/Glyph_Percent") sign = image;
    }
    EXPECT_EQ(drawn.size(), expected.size()) << "a glyph a character";
    ASSERT_NE(sign, nullptr) << "the percent sign's own glyph";
    EXPECT_FALSE(sign->GetSprite()->File.empty()) << "a picture with pixels";
  }
}

// The share service the social mode needs; it shares nothing here.
class CaptionsShare final : public Vessa::RootObject, public Vessa::Social::IShare {
public:
  static const Vessa::Type& StaticType() {
    static const Vessa::Type type(Vessa::Type::Init{"Vavovi.CaptionsShare"});
    return type;
  }
  const Vessa::Type& GetType() const override { return StaticType(); }
  void ShowShareMenu(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>&) override {}
  void Share(const std::shared_ptr<Vessa::Social::SimpleImageShareContent>&) override {}
  void Invite(const std::string&) override {}
};

// Every button the card info window shows has its caption, seen and fitting
// its box, in each mode of its share button (share, invite, the advert and
// the guild request) and each shipped language: the advert's caption is a
// text's description, formatted with the count of cards the advert gives.
TEST_P(CardInfoLanguages, EveryButtonShowsItsCaptionInEveryShareMode) {
  const auto texts = ShippedTexts(GetParam());
  ASSERT_GT(texts.size(), 100u) << "the language file";
  const auto descriptions = ShippedDescriptions(GetParam());
  Vessa::DataStorage::PushDataLayer();
  struct PopLayer {
    ~PopLayer() { Vessa::DataStorage::PopDataLayer(); }
  } pop;
  int rows = 0;
  AddShippedTexts(data, texts, rows, &descriptions);
  ASSERT_NO_FATAL_FAILURE(OpenUiPack());
  ProvideTiles({0.85f, 0.45f, 0.6f, 1});
  auto table = Table(Model::RareValue::Epic, {{2, 120, 0, 15}, {4, 480, 0, 40}, {8, 960, 0, 80}});
  auto pet = Pet("Clover", Model::RareValue::Epic);
  pet->SocialAdditionCardEnabled = true;
  auto guild = std::make_shared<GuildModel::GuildData>();
  guild->Id = std::string("g-1");
  auto me = std::make_shared<GuildModel::GuildMemberInfo>();
  me->Id = game->Id;
  guild->Members = {me};

  using Mode = CardInfoWindowComponent::ShareMode;
  struct Case {
    const char* name;
    Mode mode;
    bool social, ads, guild;
    std::int32_t shares, invites, adCards;
    // The caption's text: the text of the key, or its description with the
    // count put in.
    const char* key;
    bool description;
  };
  const Case cases[] = {{"share", Mode::Social, true, false, false, 1, 1, 0, "ClientText.ButtonText_Share", false},
                        {"invite", Mode::Social, true, false, false, 0, 1, 0, "ClientText.ButtonText_Invite", false},
                        {"advert", Mode::Ad, false, true, false, 0, 0, 2, "ClientText.ButtonText_MoreCard", true},
                        {"request", Mode::Request, false, false, true, 0, 0, 0, "ClientText.ButtonText_Request",
                         false}};
  auto textOf = [&texts](const std::string& key) {
    for (const auto& [k, t] : texts)
      if (k == key) return t;
    return std::string();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto social = std::make_shared<Model::SocialConfig>();
    social->SocialShareEnabled = c.social;
    social->Platform = c.ads ? Model::AdsPlatforms::Custom : Model::AdsPlatforms::None;
    Model::SocialConfig::SetDefault(social);
    auto ads = std::make_shared<Model::AdsConfig>();
    ads->AdditionalCardEnabled = c.ads;
    Model::AdsConfig::SetDefault(ads);
    table->SocialShareRewardCountNew = c.shares;
    table->SocialInviteRewardCount = c.invites;
    table->AdsAdditionalCount = c.adCards;
    table->GuildCardRequestEnabled = c.guild;
    std::vector<std::shared_ptr<Vessa::IDisposable>> service;
    if (c.social)
      service.push_back(Vessa::Rez::RezMapper::Global()->Provide<Vessa::Social::IShare>(
          std::static_pointer_cast<Vessa::Social::IShare>(std::make_shared<CaptionsShare>())));
    VavoviClientGlobal::DataCache()->UpdateGuild(c.guild ? guild : std::shared_ptr<GuildModel::GuildData>());
    // A window of its own for each mode: the button's first showing is the
    // one that went wrong.
    CardInfoWindowComponent* window = nullptr;
    DialogHost* host = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenCloversCardWindow(window, &host));
    EXPECT_EQ(window->CurrentShareMode(), c.mode);
    ASSERT_TRUE(window->ShareBtn.Get()->GetSceneObject().ActiveInHierarchy()) << "the share button is offered";

    int buttons = 0;
    std::vector<Engine::Button*> all;
    window->GetSceneObject().GetComponentsInChildren<Engine::Button>(all);
    for (auto* button : all) {
      const auto& o = button->GetSceneObject();
      if (!o.ActiveInHierarchy()) continue;
      auto* caption = o.GetComponentInChildren<Engine::Text>(false);
      SCOPED_TRACE(Engine::Testing::PathOf(o));
      ASSERT_NE(caption, nullptr) << "a button without a caption";
      ++buttons;
      const std::string& text = caption->GetText();
      EXPECT_FALSE(text.empty()) << "an empty caption";
      EXPECT_EQ(text.find('{'), std::string::npos) << "\"" << text << "\" unformatted";
      EXPECT_SEEN(*world, &caption->GetSceneObject());
      EXPECT_GE(caption->FontSize, 16) << "\"" << text << "\" drawn too small to read";
      const auto size = caption->GetSceneObject().GetRectTransform()->GetRect();
      EXPECT_TRUE(CaptionEstimatedToFit(text, caption->FontSize, size.width, size.height))
          << "\"" << text << "\" in " << size.width << "x" << size.height << " at " << caption->FontSize;
    }
    EXPECT_GE(buttons, 3) << "equip, share and close at least";
    std::string expected = c.description ? descriptions.at(c.key) : textOf(c.key);
    if (const auto at = expected.find("{0}"); c.description && at != std::string::npos) expected.replace(at, 3, "2");
    EXPECT_FALSE(expected.empty()) << c.key;
    EXPECT_EQ(window->ShareBtnText.Get()->GetText(), expected);
    if (const char* path = std::getenv("DUDOD_CARDINFO_BUTTONS_SCREENSHOT")) {
      std::string error;
      EXPECT_TRUE(backend->SaveScreenshot(std::string(path) + "." + c.name + "." + GetParam() + ".png", &error))
          << error;
    }
    world->Destroy(host->GetSceneObject().Parent());
    Vavovi::DialogsTesting::StepFrames(*world, 4, 0.05);
    for (auto& d : service) d->Dispose();
  }
  VavoviClientGlobal::DataCache()->UpdateGuild(std::shared_ptr<GuildModel::GuildData>());
  Model::SocialConfig::SetDefault(nullptr);
  Model::AdsConfig::SetDefault(nullptr);
}

}  // namespace
}  // namespace Vavovi
