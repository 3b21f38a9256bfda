// The shop page of the shipped "MainUI" scene with the built-in pack's
// shop: what a player sees of its rows as the finger scrolls it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "client/app/zozad.h"
#include "client/entry/card_image_component.h"
#include "client/entry/client_components.h"
#include "client/entry/glue/dudod_purchaser.h"
#include "client/entry/gui_sub_system.h"
#include "client/app/op_settings.h"
#include "client/texts/client_text.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/door_component.h"
#include "client/ui/dialogs/purchase_offers.h"
#include "client/ui/dialogs/shop_dialogs.h"
#include "client/app/pop_up_window_component.h"
#include "client/ui/items/purchase_tiles.h"
#include "client/ui/items/reward_items.h"
#include "client/ui/items/season_items.h"
#include "client/ui/items/shop_offers.h"
#include "client/ui/pages/channel_two_writes.h"
#include "client/ui/pages/main_screen_rules_test_support.h"
#include "client/ui/pages/page_components.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/ui/pages/shop_pages.h"
#include "client/ui/pages/screen_drag.h"
#include "framework/data/data_storage.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/digi_image_group.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/tessel_rez_application.h"
#include "framework/engine/tooltip_component.h"
#include "framework/foundation/remote_date_time.h"
#include "framework/net/network_client_test_support.h"
#include "model/cache/client_game_data_cache.h"
#include "model/config/season_config.h"
#include "model/config/shop_config.h"
#include "model/config/social_config.h"
#include "model/core/currency_records.h"
#include "model/core/purchase_records.h"
#include "model/core/model.h"
#include "model/player/statistics_records.h"
#include "model/player/game_data.h"
#include "platform/engine/application.h"
#include "platform/engine/input.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/selectable.h"
#include "platform/sdk/purchase_sheet.h"
#include "platform/sdk/store_package.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "platform/engine/graphic.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "protocol/messages/purchase_messages.h"
#include "testing/manual_device.h"
#include "platform/engine/canvas.h"
#include "platform/engine/draw_order.h"
#include "testing/seen/seen.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "model/core/card_records.h"
#include "model/pets/pet_info.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

constexpr const char* kShop = "Canvas/MainUI/Pages/Strip/ShopPage/";

struct WindowShape {
  int Width, Height;
};
void PrintTo(const WindowShape& shape, std::ostream* os) { *os << shape.Width << "x" << shape.Height; }
// The shapes the screens are fitted to, as the windows' fit suite walks
// them: dudod's window and the screens' tests' own, a little wider and a
// little taller than 9:16, 2:3, a tablet, the long phones up to 21:9, a
// square window and a landscape one.
constexpr WindowShape kFittedShapes[] = {{720, 1280}, {360, 640},   {180, 320},   {720, 1260}, {720, 1300},
                                         {1200, 1800}, {720, 1134}, {768, 1024},  {1080, 2340}, {1080, 2400},
                                         {1080, 2520}, {1024, 1024}, {1280, 720}};

class ShopSceneFixture : public PagesTesting::ShippedSceneFixture {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    // The built-in pack's records and English texts, as the data module
    // loads them: its shop offers the daily adverts and the sign-in.
    Vessa::DataStorage::Clear(true);
    for (const char* file : {"data.json", Texts()}) {
      std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }

    // The card pack's pictures, as the client loads them: a reward picture
    // is drawn at its own size, over what lies around its space.
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    PagesTesting::ProvideShippedPictures(keep_);
    ConnectClient();
    save_ = std::make_shared<Model::GameData>();
    save_->CharacterLevel = 1;
    save_->OpenedGameSystem = {Model::GameSystemEnum::ShopCard};
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save_);
    BeforeScene();

    // An offscreen window of the suite's shape, without sound.
    Engine::SdlSettings settings;
    settings.Offscreen = true;
    settings.Audio = false;
    settings.Width = Shape().Width;
    settings.Height = Shape().Height;
    std::string error;
    backend_ = Engine::SdlBackend::Create(settings, &error);
    ASSERT_TRUE(backend_) << error;
    backend_->Attach(*world_);
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
    Vavovi::Zozad::Get().GuiTweenToPage.Invoke(3);
    Frames(60);
    shop_ = world_->Find("Canvas/MainUI/Pages/Strip/ShopPage");
    ASSERT_NE(shop_, nullptr);
  }
  // What a suite adds to the save before the scene starts from it.
  virtual void BeforeScene() {}
  // The window the scene is drawn in: dudod's, unless a suite says.
  virtual WindowShape Shape() const { return {720, 1280}; }
  // The pack's texts the suite reads.
  virtual const char* Texts() const { return "en_us.json"; }
  // As after the login, with the server's clock: the rows show the day's
  // rewards. The test's end signs out again, while the world still lives.
  void SignInWithTheServersClock() {
    Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(std::make_shared<Vessa::RemoteDateTime>(device_->UtcNow()));
    Vavovi::Zozad::Get().IsInGameServer.SetValue(true);
  }
  void TearDown() override {
    // The flag is the application's, not the world's: a suite that signed
    // in leaves the next one signed out.
    Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
    for (auto& k : keep_) k->Dispose();
    ShippedSceneFixture::TearDown();
    // The pack's configurations leave the singletons' caches with the data,
    // so that the next test reads its own.
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }
  // A finger's slow drag up the screen's middle by `dy` pixels, held
  // still before it lifts so that the page does not coast.
  void DragUp(float dy) {
    auto& input = world_->GetInput();
    Engine::Vector2 at{static_cast<float>(world_->ScreenWidth()) / 2, static_cast<float>(world_->ScreenHeight()) * 0.3f};
    input.MovePointer(at);
    input.PressPointer(at);
    Frames(1);
    for (int i = 1; i <= 20; ++i) {
      at.y += dy / 20;
      input.MovePointer(at);
      Frames(1);
    }
    Frames(5);
    input.ReleasePointer(at);
    Frames(60);
  }
  // The home page's season levels, scrolled into view on the page that
  // holds `level`.
  void ShowSeasonPage(std::int32_t level) {
    Vavovi::Zozad::Get().GuiTweenToPage.Invoke(2);
    Frames(60);
    auto* home = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
    ASSERT_NE(home, nullptr);
    home->GetComponent<ScreenDragPageComponent>()->SetPosition(home->GetTransform().LocalPosition() +
                                                               Engine::Vector3{0, 2000, 0});
    auto* group = world_->FindFirstOfType<Gui_Group_SeasonBehavior>();
    ASSERT_NE(group, nullptr);
    group->GotoLevel(level);
    group->UpdateDisplay();
    Frames(2);
  }
  // The day's card offers, one a tile, as the server gives them, and the
  // page drawn with them.
  void OfferCards() {
    auto* page = shop_->GetComponent<Gui_PageShopBehavior>();
    ASSERT_NE(page, nullptr);
    for (const std::string& key : Vessa::DataStorage::GetKeys<Model::PetInfo>()) {
      if (save_->ShopCardItems.size() >= page->ShopCardItems.size()) break;
      auto offer = std::make_shared<Model::ShopCardItem>();
      offer->Card = key;
      save_->ShopCardItems.push_back(offer);
    }
    page->UpdateCurrency();
    Frames(2);
  }
  void Tap(const Engine::SceneObject& o) {
    const Engine::Rect r = Engine::Testing::SeenBounds(*world_, o);
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
  }
  const Engine::SceneObject* Find(const std::string& path) const {
    auto* o = world_->Find(std::string(kShop) + path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }

  std::shared_ptr<Model::GameData> save_;
  Engine::SceneObject* shop_ = nullptr;
  std::vector<std::shared_ptr<Vessa::IDisposable>> keep_;
};

// The page opens at its top with the daily advert rewards in view under
// the header; the finger scrolls it down to its last row, the sign-in.
TEST_F(ShopSceneFixture, TheFingerScrollsThePageFromTheAdvertRowToItsLastRow) {
  ASSERT_NO_FATAL_FAILURE(OfferCards());
  for (const char* slot : {"Layout/DailyAds/Slot0", "Layout/DailyAds/Slot2"}) EXPECT_SEEN(*world_, Find(slot));
  // At rest the sign-in row runs under the navigation bar.
  EXPECT_NOT_SEEN(*world_, Find("Layout/DailySign/Slot6"));
  DragUp(400);
  for (const char* slot : {"Layout/DailySign/Slot0", "Layout/DailySign/Slot6"}) EXPECT_SEEN(*world_, Find(slot));
  for (const char* pack : {"Layout/Diamonds/GemsA/Icon", "Layout/Chests/Chest0/Chest"}) EXPECT_SEEN(*world_, Find(pack));
}

// Every button of the shop page, at its rest and scrolled to its foot, as
// after the login (the day's sign-in claimable): one whose centre lies
// between the header and the navigation bar takes a tap there, and none is
// drawn under either bar, where a tap meant for it reaches the bar.
TEST_F(ShopSceneFixture, EveryButtonOfThePageTakesItsTapOrIsOutOfTheViewAndNoneIsDrawnUnderABar) {
  SignInWithTheServersClock();
  Frames(10);
  auto* canvas = shop_->GetComponentInParent<Engine::Canvas>();
  const Engine::Camera* camera = canvas ? canvas->GetCamera() : nullptr;
  const auto bounds = [&](const char* path) {
    const auto* o = world_->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? Engine::ScreenBounds(*o->GetRectTransform(), camera) : Engine::Rect{};
  };
  const Engine::Rect header = bounds("Canvas/MainUI/Header"), bar = bounds("Canvas/MainUI/NaviBar");
  const float viewLow = bar.yMax(), viewHigh = header.yMin();
  ASSERT_LT(viewLow, viewHigh);
  const auto isUnder = [](const Engine::SceneObject* o, const Engine::SceneObject& root) {
    for (; o; o = o->Parent())
      if (o == &root) return true;
    return false;
  };
  int claims = 0;
  for (const char* where : {"at rest", "at its foot"}) {
    SCOPED_TRACE(where);
    if (std::string(where) == "at its foot") DragUp(700);
    std::vector<Engine::Selectable*> buttons;
    shop_->GetComponentsInChildren<Engine::Selectable>(buttons);
    const std::vector<Engine::DrawItem> list = Engine::BuildDrawList(*world_);
    int reached = 0;
    for (const Engine::Selectable* button : buttons) {
      if (!button->IsInteractable() || !button->GetSceneObject().ActiveInHierarchy()) continue;
      const Engine::SceneObject& o = button->GetSceneObject();
      const std::string path = Engine::Testing::PathOf(o);
      claims += o.Name() == "Claim";
      const Engine::Rect r = Engine::ScreenBounds(*o.GetRectTransform(), camera);
      const Engine::Vector2 centre = r.Center();
      if (centre.y > viewLow && centre.y < viewHigh && centre.x > 0 &&
          centre.x < static_cast<float>(world_->ScreenWidth())) {
        const Engine::SceneObject* taker = world_->GetInput().RaycastTop(centre);
        EXPECT_TRUE(isUnder(taker, o)) << path << ": a tap at its centre reaches "
                                       << (taker ? Engine::Testing::PathOf(*taker) : std::string("nothing"));
        ++reached;
      }
      // What is drawn of it, each graphic as its clip leaves it.
      for (const Engine::DrawItem& d : list) {
        const Engine::SceneObject* owner = Engine::ItemOwner(d);
        if (!owner || !isUnder(owner, o) || !Engine::Draws(d)) continue;
        const Engine::Rect shown = Engine::Intersect(Engine::ItemBounds(d), d.Clip);
        for (const Engine::Rect& cover : {header, bar}) {
          const Engine::Rect under = Engine::Intersect(shown, cover);
          EXPECT_FALSE(under.width > 0.5f && under.height > 0.5f)
              << Engine::Testing::PathOf(*owner) << " is drawn under a bar at (" << under.x << ", " << under.y
              << ") " << under.width << " x " << under.height;
        }
      }
    }
    EXPECT_GT(reached, 3) << "the view holds the page's buttons";
  }
  EXPECT_GT(claims, 0) << "the sign-in's claim is among them";
}

// The season levels' experience bars: a level reached, or the level in
// progress with more experience than it needs (a rate of 1 or more), shows
// the bar whole in its full overlay; below 1 the fill is seen.
TEST_F(ShopSceneFixture, ASeasonLevelsBarAtOrOverItsGoalIsSeenFull) {
  Vavovi::Zozad::Get().GuiTweenToPage.Invoke(2);
  Frames(60);
  auto* home = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
  ASSERT_NE(home, nullptr);
  // The page scrolled as far down as it goes, to its tabs.
  auto* page = home->GetComponent<ScreenDragPageComponent>();
  ASSERT_NE(page, nullptr);
  page->SetPosition(home->GetTransform().LocalPosition() + Engine::Vector3{0, 2000, 0});
  Frames(2);
  const std::string level = "Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/Level1/Exp";
  auto* exp = world_->Find(level);
  ASSERT_NE(exp, nullptr);
  auto* bar = exp->GetComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
  ASSERT_NE(bar, nullptr);
  struct Case {
    float Rate;
    bool Full;
  };
  for (const Case c : {Case{1, true}, Case{1650.0f / 700.0f, true}, Case{0.5f, false}}) {
    SCOPED_TRACE(c.Rate);
    bar->UpdateProgress(c.Rate, false);
    Frames(2);
    auto* full = world_->Find(level + "/Full");
    if (c.Full) {
      EXPECT_SEEN(*world_, full);
      EXPECT_NOT_SEEN(*world_, world_->Find(level + "/Fill"));
    } else {
      EXPECT_NOT_SEEN(*world_, full);
      EXPECT_SEEN(*world_, world_->Find(level + "/Fill"));
    }
  }
}

// The season ladder of the built-in season, down the home page: the level
// in progress shows its experience in a tip on a tap, a reached level none;
// the season chest counts the pack's chest item and offers its claim only
// once the player holds enough of it.
TEST_F(ShopSceneFixture, TheSeasonShowsTheLevelsExperienceOnATapAndTheChestsItemCount) {
  const auto season = Model::SeasonConfig::Default();
  ASSERT_NE(season, nullptr);
  ASSERT_GE(season->ExpRewards.size(), 7u);
  const std::string item = season->ChestInventoryItem.value_or("");
  ASSERT_FALSE(item.empty()) << "the season chest asks for an item";
  ASSERT_GT(season->ChestItemCount, 0) << "and is not claimable from the start";
  const std::int32_t need = season->ExpRewards[6]->Experience;
  save_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  save_->SeasonData->SeasonId = season->SeasonId;
  save_->SeasonData->Level = 6;
  save_->SeasonData->Experience = need / 2;

  ASSERT_NO_FATAL_FAILURE(ShowSeasonPage(6));  // the page of levels 5 to 8
  auto* group = world_->FindFirstOfType<Gui_Group_SeasonBehavior>();
  auto* tooltip = Vessa::Extensions::Tessel::ToolTipComponent::Instance();
  ASSERT_NE(tooltip, nullptr);
  const std::string levels = "Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/";
  auto* reached = world_->Find(levels + "Level1/Exp");
  auto* progress = world_->Find(levels + "Level2/Exp");
  ASSERT_TRUE(reached && progress);
  EXPECT_SEEN(*world_, world_->Find(levels + "Level2/Exp/Fill")) << "below its need the fill shows";
  Tap(*reached);
  EXPECT_FALSE(tooltip->IsActive()) << "a reached level has no tip";
  Tap(*progress);
  ASSERT_TRUE(tooltip->IsActive()) << "the level in progress shows its tip";
  EXPECT_EQ(tooltip->TooltipText.Get()->GetText(), std::to_string(need / 2) + "/" + std::to_string(need));
  EXPECT_SEEN(*world_, &tooltip->TooltipText.Get()->GetSceneObject());
  tooltip->HideTooltip();
  Frames(2);

  ASSERT_NE(group->ChestClaimButton.Get(), nullptr);
  const Engine::SceneObject* claim = &group->ChestClaimButton.Get()->GetSceneObject();
  struct Case {
    std::int32_t Held;
    bool Claimable;
  };
  for (const Case c : {Case{0, false}, Case{season->ChestItemCount - 1, false}, Case{season->ChestItemCount, true}}) {
    SCOPED_TRACE(c.Held);
    auto held = std::make_shared<Model::PlayerInventoryItem>();
    held->Item = item;
    held->Count = c.Held;
    save_->InventoryItems = {held};
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save_);  // as a login's save
    group->UpdateDisplay();
    Frames(2);
    EXPECT_EQ(group->InventoryItemNum.Get()->text(),
              std::to_string(c.Held) + "/" + std::to_string(season->ChestItemCount));
    EXPECT_SEEN(*world_, world_->Find(levels + "Chest/Picture")) << "the chest itself beside its item";
    if (c.Claimable) EXPECT_SEEN(*world_, claim);
    else EXPECT_NOT_SEEN(*world_, claim);
  }
}

// The shop page puts the first-purchase offer at the foot of its column:
// hidden while the player has no such offer, seen with its buy button once
// the offer is open and the page is scrolled down to it; bought, it goes.
TEST_F(ShopSceneFixture, TheFirstPurchaseOfferStandsAtTheFootOfThePageWhileItIsOpen) {
  auto* holder = world_->Find(std::string(kShop) + "Layout/FirstCharge");
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->ChildCount(), 1) << "the page made the offer panel";
  auto* panel = holder->GetChild(0);
  auto* offer = panel->GetComponent<Vavovi::FirstChargeComponent>();
  ASSERT_NE(offer, nullptr);
  Vavovi::Zozad::Get().IsInGameServer.SetValue(true);  // as after the login
  Frames(2);
  EXPECT_FALSE(panel->ActiveSelf()) << "no offer yet";

  const auto shop = Model::ShopConfig::Default();
  ASSERT_NE(shop, nullptr);
  auto promotion = std::make_shared<Model::PromotionItem>();
  promotion->ProductName = shop->FirstChargeProductName;
  const auto push = [](const std::shared_ptr<Model::PromotionItem>& item) {
    auto notify = std::make_shared<Vavovi::Protocol::PromotionNotify>();
    notify->Promotion = item;
    Vavovi::VavoviClientGlobal::DataCache()->PromotionUpdated.Invoke(notify);
  };
  push(promotion);
  Frames(2);
  DragUp(700);
  EXPECT_TRUE(panel->ActiveSelf()) << "the offer is open";
  EXPECT_SEEN(*world_, panel->Find("BuyButton/Label"));
  EXPECT_SEEN(*world_, panel->Find("Currency"));

  auto bought = std::make_shared<Model::PromotionItem>(*promotion);
  bought->Purchased = true;
  push(bought);
  Frames(2);
  EXPECT_FALSE(panel->ActiveSelf()) << "bought, the offer goes";
  Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
}

// The first-purchase offer of every product the pack's shop sells for a
// currency, as the pack gives it and again with a card, in each language:
// the panel shows its title, its currency and amount, the card when there
// is one, and the buy button, with no empty band across it and no empty
// side down it. Without a card the currency is the offer's picture in the
// card's space. DUDOD_FIRST_CHARGE_CARD_SCREENSHOT names a PNG to keep the
// last offer's frame with a card.
class FirstChargePanelScene : public ShopSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  const char* Texts() const override { return GetParam(); }
};

TEST_P(FirstChargePanelScene, EveryOfferFillsItsPanelWithAndWithoutACard) {
  auto* holder = world_->Find(std::string(kShop) + "Layout/FirstCharge");
  ASSERT_TRUE(holder && holder->ChildCount() == 1);
  auto* panel = holder->GetChild(0);
  auto* offer = panel->GetComponent<Vavovi::FirstChargeComponent>();
  ASSERT_NE(offer, nullptr);
  const auto shop = Model::ShopConfig::Default();
  ASSERT_NE(shop, nullptr);
  std::vector<std::string> pets;
  for (const std::string& key : Vessa::DataStorage::GetKeys<Model::PetInfo>()) pets.push_back(key);
  ASSERT_FALSE(pets.empty());
  auto* page = shop_->GetComponent<ScreenDragPageComponent>();
  ASSERT_NE(page, nullptr);
  Vavovi::Zozad::Get().IsInGameServer.SetValue(true);
  Frames(2);
  const Vessa::NullableString named = shop->FirstChargeProductName;
  int offers = 0;
  for (const auto& product : shop->InAppPurchaseItems) {
    if (!product || product->Currency == Model::CurrencyTypes::None || product->Amount < 1) continue;
    SCOPED_TRACE(product->Name.value_or(""));
    const auto cards = product->Cards;
    for (const bool withCard : {false, true}) {
      SCOPED_TRACE(withCard ? "with a card" : "without a card");
      product->Cards.clear();
      if (withCard) {
        auto card = std::make_shared<Model::CardInstance>();
        card->PetCard = pets.front();
        card->Count = 3;
        product->Cards.push_back(card);
      }
      shop->FirstChargeProductName = product->Name;
      offer->ReadProduct();
      auto promotion = std::make_shared<Model::PromotionItem>();
      promotion->ProductName = product->Name;
      auto notify = std::make_shared<Vavovi::Protocol::PromotionNotify>();
      notify->Promotion = promotion;
      Vavovi::VavoviClientGlobal::DataCache()->PromotionUpdated.Invoke(notify);
      Frames(2);
      const Engine::Vector3 p = shop_->GetTransform().LocalPosition();
      page->SetPosition({p.x, 10000, p.z});
      Frames(2);
      ASSERT_TRUE(panel->ActiveSelf()) << "the offer is open";
      for (const char* part : {"Title", "BuyButton/Label", "Currency"}) EXPECT_SEEN(*world_, panel->Find(part));
      std::vector<Engine::SceneObject*> digits;
      for (int i = 0; i < panel->Find("CurrencyNum")->ChildCount(); ++i)
        if (panel->Find("CurrencyNum")->GetChild(i)->ActiveSelf()) digits.push_back(panel->Find("CurrencyNum")->GetChild(i));
      EXPECT_EQ(digits.size(), std::to_string(product->Amount).size()) << "the amount's digits";
      for (auto* d : digits) EXPECT_SEEN(*world_, d);
      EXPECT_EQ(panel->Find("Card")->ActiveSelf(), withCard);
      if (withCard) {
        const auto* space = panel->Find("Card");
        const auto list = Engine::BuildDrawList(*world_);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const Engine::DrawItem& d) {
          const auto* owner = Engine::ItemOwner(d);
          return owner && Engine::Draws(d) && owner->IsChildOf(*space);
        })) << "the card's picture is drawn";
        const auto* count = panel->Find("CardNum");
        int shownDigits = 0;
        for (int i = 0; i < count->ChildCount(); ++i)
          if (count->GetChild(i)->ActiveSelf() && count->GetChild(i)->Name() != "DigitGlyph") {
            ++shownDigits;
            EXPECT_SEEN(*world_, count->GetChild(i));
          }
        EXPECT_EQ(shownDigits, 1) << "the card's count";
      }
      // The currency and the card never overlap, nor the title and the
      // button anything.
      const Engine::Rect currency = Engine::Testing::SeenBounds(*world_, *panel->Find("Currency"));
      const Engine::Rect button = Engine::Testing::SeenBounds(*world_, *panel->Find("BuyButton"));
      const Engine::Rect title = Engine::Testing::SeenBounds(*world_, *panel->Find("Title"));
      for (const Engine::Rect& other : {button, title}) {
        const Engine::Rect both = Engine::Intersect(currency, other);
        EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f) << "the currency is drawn over the title or the button";
      }
      const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
      ASSERT_GT(ground.width, 0);
      const float scale = ground.width / panel->GetRectTransform()->GetRect().width;
      const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), *panel, *panel);
      EXPECT_LE(band.Height, 60 * scale) << "an empty band of " << band.Height / scale << " units, "
                                          << band.Top / scale << " under the panel's top";
      // A fifth of the panel's width at most: no side is left to a card the
      // offer does not have.
      const auto side = Vavovi::PanelBandsTesting::WidestEmptyColumn(*world_, backend_->Drawing(), *panel, *panel);
      EXPECT_LE(side.Width, ground.width / 5) << "an empty strip of " << side.Width / scale << " units, "
                                              << side.Left / scale << " from the panel's left";
      if (withCard) Keep("DUDOD_FIRST_CHARGE_CARD_SCREENSHOT");
      ++offers;
    }
    product->Cards = cards;
  }
  shop->FirstChargeProductName = named;
  EXPECT_GE(offers, 2) << "the pack sells currency";
  Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
}

INSTANTIATE_TEST_SUITE_P(InEachLanguage, FirstChargePanelScene,
                         ::testing::Values("en_us.json", "zh_cn.json", "zh_tw.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, 5);
                         });

// Whatever the page's blocks hide (an advert row, the card offers, the
// chests, the store's packs while purchases are off, the finished sign-in,
// the bought offer), its column shows no empty band: at rest the first shown
// block stands where the advert row does under the header, each shown block
// follows the one above it by a small gap, a caption shows only over its
// block, and dragged to its foot the page ends at its last shown block, just
// above the navigation bar. Every combination of shown and hidden blocks;
// the sign-in row says what it is.
TEST_F(ShopSceneFixture, DraggedToItsFootThePageEndsAtItsLastShownBlockWhateverHidesThere) {
  auto* holder = world_->Find(std::string(kShop) + "Layout/FirstCharge");
  ASSERT_TRUE(holder && holder->ChildCount() == 1) << "the page made the offer panel";
  ASSERT_NO_FATAL_FAILURE(OfferCards());
  Vavovi::Zozad::Get().IsInGameServer.SetValue(true);
  Frames(2);
  ASSERT_NE(Model::ShopConfig::Default(), nullptr);
  const auto push = [](bool purchased) {
    auto item = std::make_shared<Model::PromotionItem>();
    item->ProductName = Model::ShopConfig::Default()->FirstChargeProductName;
    item->Purchased = purchased;
    auto notify = std::make_shared<Vavovi::Protocol::PromotionNotify>();
    notify->Promotion = item;
    Vavovi::VavoviClientGlobal::DataCache()->PromotionUpdated.Invoke(notify);
  };
  auto* page = shop_->GetComponent<ScreenDragPageComponent>();
  ASSERT_NE(page, nullptr);
  const auto scrollTo = [&](float y) {
    const Engine::Vector3 p = shop_->GetTransform().LocalPosition();
    page->SetPosition({p.x, y, p.z});
    Frames(2);
  };
  const Engine::Rect navi = Engine::Testing::SeenBounds(*world_, *world_->Find("Canvas/MainUI/NaviBar"));
  // A block by what its owner hides: the rows' own components hide their
  // rows, the page hides the tiles it has no offer for and the packs while
  // purchases are off, and the offer goes with its purchase.
  struct Block {
    const char* Name;
    std::vector<Engine::SceneObject*> Hidden;  // set inactive to hide it
    const char* Caption;                        // the caption over it, or none
    const Engine::SceneObject* Root = nullptr;
    const Engine::SceneObject* CaptionObject = nullptr;
  };
  std::vector<Block> blocks = {{"DailyAds", {}, nullptr},   {"Cards", {}, "CardsCaption"},
                               {"Chests", {}, "ChestsCaption"}, {"Diamonds", {}, nullptr},
                               {"DailySign", {}, nullptr},  {"FirstCharge", {}, nullptr}};
  for (auto& b : blocks) {
    auto* o = world_->Find(std::string(kShop) + "Layout/" + b.Name);
    ASSERT_NE(o, nullptr) << b.Name;
    b.Root = o;
    if (b.Caption) {
      b.CaptionObject = world_->Find(std::string(kShop) + "Layout/" + b.Caption);
      ASSERT_NE(b.CaptionObject, nullptr) << b.Caption;
    }
    if (std::string(b.Name) == "Cards" || std::string(b.Name) == "Chests") {
      for (int i = 0; i < o->ChildCount(); ++i) b.Hidden.push_back(o->GetChild(i));
    } else if (std::string(b.Name) != "FirstCharge") {
      b.Hidden.push_back(o);
    }
  }
  // What a block draws with its caption, the box around every graphic
  // under either (screen pixels, origin bottom-left); empty when it draws
  // nothing.
  const auto drawn = [&](const Block& b) {
    std::vector<const Engine::SceneObject*> roots = {b.Root};
    if (b.CaptionObject) roots.push_back(b.CaptionObject);
    Engine::Rect box{};
    bool any = false;
    for (const Engine::DrawItem& d : Engine::BuildDrawList(*world_)) {
      const Engine::SceneObject* owner = Engine::ItemOwner(d);
      if (!owner || !Engine::Draws(d)) continue;
      if (std::none_of(roots.begin(), roots.end(),
                       [&](const Engine::SceneObject* r) { return r && (owner == r || owner->IsChildOf(*r)); }))
        continue;
      const Engine::Rect r = Engine::ItemBounds(d);
      if (r.width <= 0 || r.height <= 0) continue;
      if (!any) box = r;
      const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
      const float x1 = std::max(box.xMax(), r.xMax()), y1 = std::max(box.yMax(), r.yMax());
      box = {x0, y0, x1 - x0, y1 - y0};
      any = true;
    }
    return box;
  };
  float columnTop = 0;  // the advert row's top at rest, every block shown
  const int all = (1 << blocks.size()) - 1;
  for (int shown = all; shown >= 0; --shown) {
    std::string name;
    for (std::size_t i = 0; i < blocks.size(); ++i)
      if (shown & (1 << i)) name += std::string(name.empty() ? "" : "+") + blocks[i].Name;
    SCOPED_TRACE("shown: " + (name.empty() ? std::string("nothing") : name));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const bool on = shown & (1 << i);
      for (auto* o : blocks[i].Hidden) o->SetActive(on);
      if (std::string(blocks[i].Name) == "FirstCharge") push(!on);
    }
    Frames(2);
    scrollTo(-10000);
    // The shown blocks top down, each as it is drawn.
    std::vector<std::pair<const Block*, Engine::Rect>> column;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      const Engine::Rect r = drawn(blocks[i]);
      EXPECT_EQ(r.height > 0, (shown & (1 << i)) != 0) << blocks[i].Name << " is drawn exactly while it shows";
      if (r.height > 0) column.emplace_back(&blocks[i], r);
      if (const auto* caption = blocks[i].CaptionObject) {
        EXPECT_EQ(caption->ActiveInHierarchy(), (shown & (1 << i)) != 0)
            << blocks[i].Caption << " shows with its block";
      }
    }
    if (column.empty()) {
      EXPECT_EQ(page->MaxY, 0.0f) << "nothing to scroll to";
      continue;
    }
    if (shown == all) columnTop = column.front().second.yMax();
    EXPECT_NEAR(column.front().second.yMax(), columnTop, 1.0f)
        << column.front().first->Name << " stands at the column's top";
    for (std::size_t k = 1; k < column.size(); ++k) {
      const float gap = column[k - 1].second.yMin() - column[k].second.yMax();
      EXPECT_LE(gap, 30.0f) << "an empty band of " << gap << " px between " << column[k - 1].first->Name << " and "
                            << column[k].first->Name;
      EXPECT_GE(gap, 0.0f) << column[k - 1].first->Name << " overlaps " << column[k].first->Name;
    }
    const float rest = shop_->GetTransform().LocalPosition().y;
    scrollTo(10000);
    const Block& last = *column.back().first;
    const Engine::Rect foot = drawn(last);
    EXPECT_GE(foot.yMin(), navi.yMax() - 0.5f) << last.Name << " stands above the bar";
    // A column shorter than the view does not scroll: it all stands there
    // at rest, under the header.
    if (shop_->GetTransform().LocalPosition().y > rest + 0.5f)
      EXPECT_LE(foot.yMin() - navi.yMax(), 40.0f)
          << "an empty band of " << foot.yMin() - navi.yMax() << " px under " << last.Name;
    else
      EXPECT_NEAR(column.front().second.yMax(), columnTop, 1.0f) << "the page stays at its rest";
    if (shown & (1 << 4)) {
      auto* sign = world_->Find(std::string(kShop) + "Layout/DailySign/Caption");
      EXPECT_SEEN(*world_, sign);
      EXPECT_FALSE(sign->GetComponent<Engine::Text>()->GetText().empty());
    }
  }
  Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
}

// The store's packs go when purchases are off or the shop names none of
// their products; the sign-in row then comes up under the chests, as the
// page itself hides the packs.
TEST_F(ShopSceneFixture, WithoutTheStoresPacksTheSignInFollowsTheChests) {
  ASSERT_NO_FATAL_FAILURE(OfferCards());
  auto* page = shop_->GetComponent<Gui_PageShopBehavior>();
  const auto social = Model::SocialConfig::Default();
  const auto shop = Model::ShopConfig::Default();
  ASSERT_TRUE(page && social && shop);
  auto* canvas = shop_->GetComponentInParent<Engine::Canvas>();
  const Engine::Camera* camera = canvas ? canvas->GetCamera() : nullptr;
  const auto bounds = [&](const char* path) {
    const auto* o = Find(path);
    return o ? Engine::ScreenBounds(*o->GetRectTransform(), camera) : Engine::Rect{};
  };
  const auto packs = shop->InAppPurchaseItems;
  const auto* pack = Find("Layout/Diamonds/GemsA");
  ASSERT_NE(pack, nullptr);
  const struct {
    const char* Name;
    bool Purchases;
    bool Products;
  } cases[] = {{"purchases off", false, true}, {"no product named", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    social->InAppPurchaseEnabled = c.Purchases;
    shop->InAppPurchaseItems = c.Products ? packs : decltype(packs){};
    page->UpdateCurrency();
    Frames(2);
    EXPECT_FALSE(pack->ActiveInHierarchy()) << "no pack is shown";
    const float gap = bounds("Layout/Chests").yMin() - bounds("Layout/DailySign/Caption").yMax();
    EXPECT_GE(gap, 0.0f);
    EXPECT_LE(gap, 30.0f) << "an empty band of " << gap << " px where the packs were";
  }
  social->InAppPurchaseEnabled = true;
  shop->InAppPurchaseItems = packs;
}

// Sent to buy gems or gold, by the header's buttons or by a shortfall's
// way to the shop, the player lands on the gem packs, each wholly between
// the header and the navigation bar, with adverts on and off, on every
// window shape. (Without purchases the built-in shop sells no currency and
// the ways do nothing.) The page used to stay at its top, the packs under
// the bar.
class ShopWaysOnEachShape : public ShopSceneFixture, public ::testing::WithParamInterface<WindowShape> {
protected:
  WindowShape Shape() const override { return GetParam(); }
};

TEST_P(ShopWaysOnEachShape, EveryWayToTheShopShowsWhereGemsAndGoldAreHad) {
  ASSERT_EQ(world_->ScreenWidth(), GetParam().Width);
  ASSERT_EQ(world_->ScreenHeight(), GetParam().Height);
  ASSERT_NO_FATAL_FAILURE(OfferCards());
  auto& z = Vavovi::Zozad::Get();
  std::vector<std::shared_ptr<Vessa::IDisposable>> subs;
  // The navigation as the GUI module wires it.
  subs.push_back(z.GuiNavigateToDiamondShop.AddActionListener(
      Vessa::Callback<void()>([] { Vavovi::GuiSubSystem::NavigateToShop(true); })));
  subs.push_back(z.GuiNavigateToGoldShop.AddActionListener(
      Vessa::Callback<void()>([] { Vavovi::GuiSubSystem::NavigateToShop(false); })));
  auto* page = shop_->GetComponent<Gui_PageShopBehavior>();
  auto* drag = shop_->GetComponent<ScreenDragPageComponent>();
  const auto social = Model::SocialConfig::Default();
  ASSERT_TRUE(page && drag && social);
  const auto platform = social->Platform;
  auto* canvas = shop_->GetComponentInParent<Engine::Canvas>();
  const Engine::Camera* camera = canvas ? canvas->GetCamera() : nullptr;
  const auto bounds = [&](const Engine::SceneObject& o) { return Engine::ScreenBounds(*o.GetRectTransform(), camera); };
  const Engine::Rect header = bounds(*world_->Find("Canvas/MainUI/Header"));
  const Engine::Rect bar = bounds(*world_->Find("Canvas/MainUI/NaviBar"));
  // Where the page itself runs past the window's sides (the canvas, scaled
  // by its height, on the phones longer than 9:16), the row's end packs are
  // cut with the whole page: that is the canvas's fit, not where a way
  // lands, so there a pack is held to be seen when it lies across the
  // window. Once the page fits the window's width, every pack is.
  const float width = static_cast<float>(world_->ScreenWidth());
  const Engine::Rect whole = bounds(*shop_);
  const bool pageFits = whole.xMin() >= -0.5f && whole.xMax() <= width + 0.5f;
  const struct {
    const char* Name;
    bool Adverts, Purchases;
    const char* Section;
  } states[] = {{"adverts and purchases", true, true, "Layout/Diamonds"},
                // Last: the advert row stays hidden once the adverts are off.
                {"purchases without adverts", false, true, "Layout/Diamonds"}};
  const struct {
    const char* Name;
    const char* Button;  // tapped on the header, else the gem shop is asked for
  } ways[] = {{"the header's gems", "Canvas/MainUI/Header/DiamondBtn"},
              {"the header's gold", "Canvas/MainUI/Header/GoldBtn"},
              {"a shortfall of gems", nullptr}};
  for (const auto& state : states) {
    SCOPED_TRACE(state.Name);
    social->Platform = state.Adverts ? platform : Model::AdsPlatforms::None;
    social->InAppPurchaseEnabled = state.Purchases;
    ASSERT_EQ(Vavovi::OpSettings::AdsEnabled(), state.Adverts);
    page->UpdateCurrency();
    Frames(2);
    for (const auto& way : ways) {
      SCOPED_TRACE(way.Name);
      // From another page, the shop back at its top.
      z.GuiTweenToPage.Invoke(2);
      Frames(60);
      drag->ResetPosition();
      Frames(2);
      if (way.Button) {
        const auto* button = world_->Find(way.Button);
        ASSERT_NE(button, nullptr);
        Tap(*button);
      } else {
        z.GuiNavigateToDiamondShop.Invoke();
      }
      Frames(120);
      const auto* section = Find(state.Section);
      ASSERT_NE(section, nullptr);
      int tiles = 0;
      for (int i = 0; i < section->ChildCount(); ++i) {
        const auto* tile = section->GetChild(i);
        if (!tile->ActiveInHierarchy()) continue;
        ++tiles;
        const Engine::Rect r = bounds(*tile);
        EXPECT_GE(r.yMin(), bar.yMax() - 0.5f) << tile->Name() << " runs under the navigation bar";
        EXPECT_LE(r.yMax(), header.yMin() + 0.5f) << tile->Name() << " runs under the header";
        // A pack is seen by its picture, an advert's reward by its slot.
        const auto* icon = tile->Find("Icon");
        if (pageFits || (r.xMin() >= -0.5f && r.xMax() <= width + 0.5f)) {
          EXPECT_SEEN(*world_, icon && icon->GetComponent<Engine::Image>() ? icon : tile);
        }
      }
      EXPECT_GT(tiles, 0);
      // DUDOD_SHOP_WAYS_SCREENSHOT=/tmp/ways.png keeps the last way's frame.
      Keep("DUDOD_SHOP_WAYS_SCREENSHOT");
    }
  }
  social->Platform = platform;
  social->InAppPurchaseEnabled = true;
}

INSTANTIATE_TEST_SUITE_P(FittedShapes, ShopWaysOnEachShape, ::testing::ValuesIn(kFittedShapes),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                           return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

// Every chest's preview, as its "?" opens it: the lines it shows close up
// under the title, and the price and the button follow the last of them,
// with no band over 60 units empty across the panel. Its hidden lines
// used to keep their rows, a blank of about 150 px over the price.
TEST_F(ShopSceneFixture, EveryChestsPreviewClosesUpItsLinesOverThePrice) {
  const auto chests = world_->FindAllOfType<Gui_Item_ShopChestBehavior>();
  const auto shop = Model::ShopConfig::Default();
  ASSERT_TRUE(shop);
  ASSERT_FALSE(chests.empty());
  int previews = 0;
  for (auto* chest : chests) {
    if (!chest->GetSceneObject().ActiveInHierarchy()) continue;
    SCOPED_TRACE(Engine::Testing::PathOf(chest->GetSceneObject()));
    ASSERT_NE(chest->PreviewBtn.Get(), nullptr);
    Tap(chest->PreviewBtn.Get()->GetSceneObject());
    Frames(40);
    auto* dialog = world_->FindFirstOfType<Vavovi::ShopChestDialog>(true);
    ASSERT_NE(dialog, nullptr) << "the scene's host makes the window";
    const Engine::SceneObject& window = dialog->GetSceneObject();
    ASSERT_TRUE(window.ActiveInHierarchy()) << "the preview opens";
    const auto* panel = window.Find("Panel");
    ASSERT_NE(panel, nullptr);
    int lines = 0;
    for (const auto* line : {&dialog->CurrencyGold, &dialog->CurrencyRing, &dialog->CurrencyExp, &dialog->CurrencyDiamond,
                             &dialog->CardNormal, &dialog->CardRare, &dialog->CardEpic, &dialog->CardLegend}) {
      const auto* o = line->Get();
      ASSERT_NE(o, nullptr);
      if (!o->ActiveInHierarchy()) continue;
      ++lines;
      EXPECT_SEEN(*world_, o->Find("Caption"));
    }
    EXPECT_GT(lines, 0);
    EXPECT_SEEN(*world_, &dialog->ActionButtonText.Get()->GetSceneObject());
    const Engine::Rect ground = Engine::Testing::SeenBounds(*world_, *panel);
    ASSERT_GT(ground.height, 0);
    const float scale = ground.height / panel->GetRectTransform()->GetRect().height;
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), window, *panel);
    EXPECT_LE(band.Height, 60 * scale) << "an empty band of " << band.Height / scale << " units, "
                                        << band.Top / scale << " under the panel's top, over " << lines << " lines";
    Keep("DUDOD_SHOP_CHEST_SCREENSHOT");
    if (auto* popup = window.GetComponent<Vavovi::PopUpWindowComponent>()) popup->Close(false);
    Frames(40);
    ++previews;
  }
  EXPECT_EQ(previews, static_cast<int>(shop->ShopChests.size())) << "every chest of the shop has its tile";
}

// A level's reward that can be claimed blinks its claim button white over
// the reward, from clear to opaque and back. Its "Claim" used to be white
// on that very box, gone at the blink's height. Through a whole blink the
// caption of the free and of the extra reward stands apart from what is
// under it by the 3:1 that large text asks.
TEST_F(ShopSceneFixture, ASeasonLevelsClaimCaptionReadsThroughTheClaimButtonsBlink) {
  const auto season = Model::SeasonConfig::Default();
  ASSERT_NE(season, nullptr);
  ASSERT_GE(season->ExpRewards.size(), 4u);
  ASSERT_TRUE(season->ExpRewards[2]->Reward && season->ExpRewards[2]->RewardEx) << "level 3 has both rewards";
  save_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
  save_->SeasonData->SeasonId = season->SeasonId;
  save_->SeasonData->Level = 6;
  save_->SeasonData->ClaimedLevel = 2;  // level 3 is the next of each track to claim
  save_->SeasonData->ClaimedLevelEx = 2;
  Vavovi::VavoviClientGlobal::DataCache()->SetData(save_);

  ASSERT_NO_FATAL_FAILURE(ShowSeasonPage(3));  // the page of levels 1 to 4
  auto* level = world_->Find("Canvas/MainUI/Pages/Strip/HomePage/SeasonStates/Level2")
                    ->GetComponent<Gui_Item_SeasonLevelRewardBehavior>();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->Level, 3);
  for (auto* button : {level->BtnClaim.Get(), level->BtnClaimEx.Get()}) {
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(Engine::Testing::PathOf(button->GetSceneObject()));
    auto* caption = button->GetSceneObject().GetComponentInChildren<Engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_SEEN(*world_, &caption->GetSceneObject());
    float worst = 1e9f;
    // The blink takes 0.5 s each way: a frame every 0.05 s meets its height.
    for (int frame = 0; frame < 24; ++frame) {
      Seconds(1, 0.05);
      worst = std::min(worst, PagesTesting::ContrastInside(*backend_, Engine::Testing::SeenBounds(*world_, caption->GetSceneObject())));
    }
    EXPECT_GE(worst, 3.0f) << "the weakest contrast of the caption against its box";
  }
}

// A chest bought by watching an advert shows the advert's mark where the
// others show their currency: a picture with a mark on it, not a flat
// square of colour.
TEST_F(ShopSceneFixture, AnAdvertChestShowsTheAdvertsMarkInItsPricesPlace) {
  int adverts = 0;
  for (auto* chest : world_->FindAllOfType<Gui_Item_ShopChestBehavior>()) {
    auto* icon = chest->AdIcon.Get();
    ASSERT_NE(icon, nullptr);
    if (!icon->ActiveInHierarchy()) continue;
    ++adverts;
    SCOPED_TRACE(Engine::Testing::PathOf(*icon));
    EXPECT_SEEN(*world_, icon);
    EXPECT_GE(PagesTesting::ContrastInside(*backend_, Engine::Testing::SeenBounds(*world_, *icon)), 3.0f)
        << "the mark stands out from its ground";
  }
  EXPECT_GT(adverts, 0) << "the built-in shop sells a chest for an advert";
}

// The daily rows' badge marks a reward an advert unlocks. It has two
// pictures (the advert's and the season pass's) and no row sets which: the
// scene gives the advert's, so every slot shows it at each start, not the
// pass's crown about half the time.
// Each daily reward's count is read whole: every digit is seen (topmost at
// its centre), inside its slot's edge and clear of the reward's picture,
// in each slot of both rows, the sign-in row once the finger has brought it
// up from under the navigation bar.
TEST_F(ShopSceneFixture, EveryDailyRewardsCountIsSeenInsideItsSlotClearOfItsPicture) {
  const auto inside = [](const Engine::Rect& a, const Engine::Rect& b) {
    return a.x >= b.x - 0.5f && a.y >= b.y - 0.5f && a.x + a.width <= b.x + b.width + 0.5f &&
           a.y + a.height <= b.y + b.height + 0.5f;
  };
  SignInWithTheServersClock();
  Frames(10);
  int digits = 0;
  for (const char* panel : {"Layout/DailyAds", "Layout/DailySign"}) {
    if (std::string(panel) == "Layout/DailySign") DragUp(400);
    const auto* holder = Find(panel);
    ASSERT_NE(holder, nullptr);
    int slots = 0;
    for (int i = 0; i < holder->ChildCount(); ++i) {
      const auto* slot = holder->GetChild(i);
      const auto* count = slot->Find("Count");
      if (!count) continue;
      ++slots;
      SCOPED_TRACE(Engine::Testing::PathOf(*slot));
      const Engine::Rect slotBox = Engine::Testing::SeenBounds(*world_, *slot);
      std::vector<Engine::Image*> pictures;
      slot->Find("Icon")->GetComponentsInChildren<Engine::Image>(pictures);
      ASSERT_FALSE(pictures.empty()) << "the reward's picture";
      int shown = 0;
      for (int g = 0; g < count->ChildCount(); ++g) {
        const auto* glyph = count->GetChild(g);
        if (!glyph->ActiveInHierarchy()) continue;
        ++shown;
        ++digits;
        EXPECT_SEEN(*world_, glyph);
        const Engine::Rect box = Engine::Testing::SeenBounds(*world_, *glyph);
        EXPECT_TRUE(inside(box, slotBox)) << "digit " << g << " at y " << box.y << ".." << box.y + box.height
                                          << " past the slot's " << slotBox.y << ".." << slotBox.y + slotBox.height;
        for (const auto* picture : pictures) {
          if (!picture->GetSceneObject().ActiveInHierarchy()) continue;
          const Engine::Rect over = Engine::Intersect(box, Engine::Testing::SeenBounds(*world_, picture->GetSceneObject()));
          EXPECT_FALSE(over.width > 0.5f && over.height > 0.5f)
              << "digit " << g << " over " << Engine::Testing::PathOf(picture->GetSceneObject());
        }
      }
      EXPECT_GT(shown, 0) << "the count's digits";
    }
    EXPECT_GT(slots, 2) << panel;
  }
  EXPECT_GT(digits, 10);
}

// A reward that can be claimed blinks: through the whole blink, at its
// height too, its picture and its count stand out from what lies around
// them, in each claimable slot of both rows; a reward claimed shows the
// claimed mark's picture, not a bare square of colour.
TEST_F(ShopSceneFixture, EveryClaimableDailyRewardReadsThroughItsClaimBlink) {
  SignInWithTheServersClock();
  Frames(10);
  int claimable = 0;
  for (const char* panel : {"Layout/DailyAds", "Layout/DailySign"}) {
    if (std::string(panel) == "Layout/DailySign") DragUp(400);
    auto* holder = world_->Find(std::string(kShop) + panel);
    ASSERT_NE(holder, nullptr);
    std::vector<Gui_Item_CommonRewardBehavior*> rows;
    holder->GetComponentsInChildren<Gui_Item_CommonRewardBehavior>(rows);
    ASSERT_GT(rows.size(), 2u) << panel;
    for (auto* row : rows) {
      SCOPED_TRACE(Engine::Testing::PathOf(row->GetSceneObject()));
      auto* mark = row->ImgClaimed.Get();
      ASSERT_NE(mark, nullptr);
      auto* markImage = mark->GetComponent<Engine::Image>();
      ASSERT_NE(markImage, nullptr);
      EXPECT_NE(markImage->GetSprite(), nullptr) << "the claimed mark draws its picture";
      auto* claim = row->BtnClaim.Get();
      if (!claim || !claim->GetSceneObject().ActiveInHierarchy()) continue;
      ++claimable;
      const auto* picture = row->GetSceneObject().Find("Icon");
      const auto* count = row->GetSceneObject().Find("Count");
      ASSERT_NE(picture, nullptr);
      ASSERT_NE(count, nullptr);
      std::vector<Engine::Image*> pictures;
      picture->GetComponentsInChildren<Engine::Image>(pictures);
      ASSERT_FALSE(pictures.empty()) << "the reward's picture";
      float worstPicture = 1e9f, worstCount = 1e9f;
      // The blink takes 0.5 s each way: a frame every 0.05 s meets its height.
      for (int frame = 0; frame < 24; ++frame) {
        Seconds(1, 0.05);
        // Each picture the reward draws (one of its parts may draw nothing).
        for (auto* image : pictures) {
          const Engine::Rect box = Engine::Testing::SeenBounds(*world_, image->GetSceneObject());
          if (!image->GetSceneObject().ActiveInHierarchy() || box.width < 1 || box.height < 1) continue;
          worstPicture = std::min(worstPicture, PagesTesting::ContrastInside(*backend_, box));
        }
        for (int g = 0; g < count->ChildCount(); ++g)
          if (count->GetChild(g)->ActiveInHierarchy())
            worstCount = std::min(worstCount, PagesTesting::ContrastInside(
                                                  *backend_, Engine::Testing::SeenBounds(*world_, *count->GetChild(g))));
      }
      EXPECT_GE(worstPicture, 3.0f) << "the weakest contrast of the reward's picture in its space";
      EXPECT_GE(worstCount, 3.0f) << "the weakest contrast of a digit of the count in its place";
    }
  }
  EXPECT_GT(claimable, 0) << "after the login the day's sign-in can be claimed";
}

// Each store pack's name is drawn inside its tile: a name that takes two
// lines at the readable size does not spill over the tile's top edge.
TEST_F(ShopSceneFixture, EveryStorePacksNameIsDrawnInsideItsTile) {
  DragUp(400);
  Frames(2);
  const auto pixels = backend_->ReadPixels();
  int packs = 0;
  for (auto* pack : world_->FindAllOfType<Gui_Item_InAppPurchaseBehavior>()) {
    if (!pack->GetSceneObject().ActiveInHierarchy()) continue;
    ++packs;
    SCOPED_TRACE(Engine::Testing::PathOf(pack->GetSceneObject()));
    auto* name = pack->TextProduct.Get();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->GetText().empty());
    EXPECT_SEEN(*world_, &name->GetSceneObject());
    const Engine::Rect tile = Engine::Testing::SeenBounds(*world_, pack->GetSceneObject());
    // The band just over the tile holds the page's ground only: no light
    // pixel of a caption line drawn past the tile's edge.
    int light = 0;
    for (int y = static_cast<int>(tile.yMax()) + 1; y < static_cast<int>(tile.yMax()) + 14; ++y)
      for (int x = static_cast<int>(tile.xMin()) + 1; x < static_cast<int>(tile.xMax()) - 1; ++x) {
        if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height) continue;
        const auto* p = &pixels.Rgba[(static_cast<std::size_t>(pixels.Height - 1 - y) * pixels.Width + x) * 4];
        if (PagesTesting::RelativeLuminance(p) > 0.5f) ++light;
      }
    EXPECT_EQ(light, 0) << "caption pixels over the tile's top";
  }
  EXPECT_EQ(packs, 6) << "the built-in store's packs";
}

TEST_F(ShopSceneFixture, TheDailyRowsAdvertBadgeIsTheAdvertsMarkAtEachStart) {
  int badges = 0;
  for (const char* panel : {"Layout/DailyAds", "Layout/DailySign"}) {
    const auto* holder = Find(panel);
    ASSERT_NE(holder, nullptr);
    for (int i = 0; i < holder->ChildCount(); ++i) {
      auto* badge = holder->GetChild(i)->Find("Ad");
      if (!badge) continue;
      ++badges;
      SCOPED_TRACE(Engine::Testing::PathOf(*badge));
      badge->SetActive(true);
      Frames(1);
      auto* image = badge->GetComponent<Engine::Image>();
      ASSERT_NE(image, nullptr);
      ASSERT_NE(image->GetSprite(), nullptr);
      EXPECT_EQ(image->GetSprite()->Name, "MainUI/Advert");
    }
  }
  EXPECT_GT(badges, 0);
}

// Every sign-in slot, in each claim state, as the player sees it on the
// shop page scrolled to the row: the day's reward picture and its count are
// seen; a claimable slot's blink lies behind them at every phase from its
// light peak to its low and takes a tap on the picture; a claimed slot
// shows the picture dimmed under its tick, not a plain square over it.
TEST_F(ShopSceneFixture, EverySignInSlotShowsItsRewardInEachStateAndThroughTheClaimBlink) {
  using Model::RewardClaimState;
  SignInWithTheServersClock();
  Frames(10);
  DragUp(400);
  const auto* holder = Find("Layout/DailySign");
  ASSERT_NE(holder, nullptr);
  // The drawn images of the reward's picture.
  const auto pictureOf = [](const Engine::SceneObject& slot) {
    std::vector<Engine::Image*> images, drawn;
    slot.Find("Icon")->GetComponentsInChildren<Engine::Image>(images);
    for (auto* image : images)
      if (image->GetSprite() && image->DrawnColor().a > 0 && image->GetSceneObject().ActiveInHierarchy())
        drawn.push_back(image);
    return drawn;
  };
  const auto expectRewardSeen = [&](const Engine::SceneObject& slot, const std::string& when) {
    SCOPED_TRACE(when);
    const auto pictures = pictureOf(slot);
    EXPECT_FALSE(pictures.empty()) << "the reward's picture is drawn";
    for (const auto* picture : pictures) EXPECT_SEEN(*world_, &picture->GetSceneObject());
    const auto* count = slot.Find("Count");
    ASSERT_NE(count, nullptr);
    int digits = 0;
    for (int g = 0; g < count->ChildCount(); ++g)
      if (const auto* glyph = count->GetChild(g); glyph->ActiveInHierarchy()) {
        ++digits;
        EXPECT_SEEN(*world_, glyph);
      }
    EXPECT_GT(digits, 0) << "the count's digits";
  };
  int slots = 0;
  for (int i = 0; i < holder->ChildCount(); ++i) {
    auto* slotObject = holder->GetChild(i);
    auto* slot = slotObject->GetComponent<Gui_Item_CommonRewardBehavior>();
    if (!slot) continue;
    ++slots;
    SCOPED_TRACE(Engine::Testing::PathOf(*slotObject));
    ASSERT_NE(slot->DisplayedData(), nullptr) << "the day's reward";
    const auto day = slot->DisplayedData();
    for (const auto state : {RewardClaimState::CanNotClaim, RewardClaimState::CanClaim, RewardClaimState::Claimed}) {
      auto row = std::make_shared<Vavovi::Functions::RewardViewItem>();
      row->Index = day->Index;
      row->Reward = day->Reward;
      row->ClaimState = state;
      slot->Display(row);
      Frames(2);
      const auto* claim = slotObject->Find("Claim");
      const auto* mark = slotObject->Find("Claimed");
      ASSERT_TRUE(claim && mark);
      const std::string name = state == RewardClaimState::CanNotClaim ? "not yet"
                               : state == RewardClaimState::CanClaim  ? "claimable"
                                                                      : "claimed";
      switch (state) {
        case RewardClaimState::CanNotClaim:
          expectRewardSeen(*slotObject, name);
          EXPECT_FALSE(claim->ActiveInHierarchy());
          EXPECT_FALSE(mark->ActiveInHierarchy());
          break;
        case RewardClaimState::Claimed: {
          expectRewardSeen(*slotObject, name);
          EXPECT_FALSE(claim->ActiveInHierarchy());
          EXPECT_SEEN(*world_, mark);
          for (const auto* picture : pictureOf(*slotObject))
            EXPECT_LT(picture->DrawnColor().a, 1.f) << "a claimed reward is dimmed";
          break;
        }
        case RewardClaimState::CanClaim: {
          const auto* blink = claim->GetComponent<Engine::Image>();
          ASSERT_NE(blink, nullptr);
          float lightest = 0, faintest = 1;
          // One whole blink and a little more, a twentieth of a second a frame.
          for (int f = 0; f < 24; ++f) {
            const float a = blink->DrawnColor().a;
            lightest = std::max(lightest, a);
            faintest = std::min(faintest, a);
            expectRewardSeen(*slotObject, name + ", the blink at alpha " + std::to_string(a));
            for (const auto* picture : pictureOf(*slotObject)) {
              const auto at = Engine::Testing::SeenBounds(*world_, picture->GetSceneObject()).Center();
              EXPECT_EQ(world_->GetInput().RaycastTop(at), claim) << "a tap on the picture claims";
            }
            Seconds(1, 0.05);
          }
          EXPECT_GT(lightest, 0.9f) << "the blink's peak was walked";
          EXPECT_LT(faintest, 0.1f) << "the blink's low was walked";
          break;
        }
      }
    }
  }
  EXPECT_EQ(slots, 7);
}

// A player logs in with season progress in the save: the season tab draws
// its first page as its level widgets start, before any page turn. That
// first draw once lacked the unlock marks beside the unclaimed extra
// rewards and drew claimed rewards opaque; a redraw of the same data
// mended it. Every widget of the page looks the same at its first draw as
// after a redraw, and the looks are the claim states'.
class SeasonAtLoginFixture : public ShopSceneFixture {
protected:
  void BeforeScene() override {
    const auto season = Model::SeasonConfig::Default();
    ASSERT_NE(season, nullptr);
    save_->SeasonData = std::make_shared<Model::PlayerSeasonData>();
    save_->SeasonData->SeasonId = season->SeasonId;
    save_->SeasonData->Level = 6;
    save_->SeasonData->ClaimedLevel = 2;
    save_->SeasonData->ClaimedLevelEx = 0;
  }
};

struct SeasonWidgetLook {
  float FreeAlpha = -1, ExtraAlpha = -1;  // -1: no picture
  bool Claimed = false, ClaimedEx = false, UnlockMark = false, Claim = false, ClaimEx = false;
  bool operator==(const SeasonWidgetLook&) const = default;
};

float SeasonPictureAlpha(const Engine::Ref<Engine::SceneObject>& space) {
  auto* s = space.Get();
  auto* card = s ? s->GetComponentInChildren<Vavovi::CardImageComponent>() : nullptr;
  return card && card->Card.Get() ? card->Card.Get()->GetColor().a : -1;
}

SeasonWidgetLook SeasonLookOf(const Gui_Item_SeasonLevelRewardBehavior& w) {
  const auto shown = [](const auto& ref) { return ref.Get() && ref.Get()->GetSceneObject().ActiveInHierarchy(); };
  return {SeasonPictureAlpha(w.IconSpace), SeasonPictureAlpha(w.IconSpaceEx), shown(w.ImgClaimed), shown(w.ImgClaimedEx),
          shown(w.IconEx),           shown(w.BtnClaim),           shown(w.BtnClaimEx)};
}

std::string DescribeSeasonLook(const SeasonWidgetLook& l) {
  return "free " + std::to_string(l.FreeAlpha) + " extra " + std::to_string(l.ExtraAlpha) + " claimed " +
         std::to_string(l.Claimed) + "/" + std::to_string(l.ClaimedEx) + " mark " + std::to_string(l.UnlockMark) +
         " claim " + std::to_string(l.Claim) + "/" + std::to_string(l.ClaimEx);
}

TEST_F(SeasonAtLoginFixture, TheLaddersFirstDrawIsItsRedrawAndShowsTheClaimStates) {
  Vavovi::Zozad::Get().GuiTweenToPage.Invoke(2);
  Frames(60);
  auto* home = world_->Find("Canvas/MainUI/Pages/Strip/HomePage");
  ASSERT_NE(home, nullptr);
  home->GetComponent<ScreenDragPageComponent>()->SetPosition(home->GetTransform().LocalPosition() +
                                                             Engine::Vector3{0, 2000, 0});
  Frames(2);
  auto* group = world_->FindFirstOfType<Gui_Group_SeasonBehavior>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->PageIndex, 0) << "no page was turned";
  std::vector<SeasonWidgetLook> first;
  for (const auto& ref : group->LevelRewardItems) first.push_back(SeasonLookOf(*ref.Get()));

  for (std::size_t i = 0; i < first.size(); ++i) {
    const auto& w = *group->LevelRewardItems[i].Get();
    SCOPED_TRACE("level " + std::to_string(w.Level) + ": " + DescribeSeasonLook(first[i]));
    const bool claimed = w.Level <= save_->SeasonData->ClaimedLevel;
    EXPECT_FLOAT_EQ(first[i].FreeAlpha, claimed ? 0.5f : 1.0f);
    EXPECT_EQ(first[i].Claimed, claimed);
    if (claimed) {
      EXPECT_SEEN(*world_, &w.ImgClaimed.Get()->GetSceneObject());
    }
    EXPECT_FLOAT_EQ(first[i].ExtraAlpha, 1.0f) << "no extra reward is claimed";
    // The built-in pack sells the season pass in the shop, not bought here.
    EXPECT_TRUE(first[i].UnlockMark) << "the pass's mark beside an unclaimed extra reward";
    if (first[i].UnlockMark) {
      EXPECT_SEEN(*world_, &w.IconEx.Get()->GetSceneObject());
    }
  }

  group->UpdateDisplay();
  Frames(2);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const auto again = SeasonLookOf(*group->LevelRewardItems[i].Get());
    EXPECT_EQ(again, first[i]) << "widget " << i << " first " << DescribeSeasonLook(first[i]) << ", redrawn " << DescribeSeasonLook(again);
  }
}

// The first-purchase offer's panel says what it offers, and a purchase of real money is asked on the store's own sheet before it is
// sent: the offer's buy button brings up the sheet with the product's name
// and price over the page; its Buy sends the purchase to the game server,
// its Cancel sends nothing, keeps nothing pending and tells the app the
// purchase failed.
class FirstChargeStoreScene : public ShopSceneFixture {
protected:
  void SetUp() override {
    ShopSceneFixture::SetUp();
    if (HasFatalFailure()) return;
    // The purchaser makes the desktop's store under the device's data
    // folder, as it does in the client.
    folder_ = std::filesystem::temp_directory_path() /
              ("dudod-store-scene-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    world_->Application().PersistentDataPath = folder_;
    ForgetStore();
    // The server's clock, which a purchase's digest is made against.
    Vavovi::VavoviClientGlobal::DataCache()->SetServerTime(
        std::make_shared<Vessa::RemoteDateTime>(Vessa::DateTime::UtcNow()));
    results_ = Vavovi::Zozad::Get().OnInAppPurchaseResult.AddActionListener(
        Vessa::Callback<void(const Vessa::NullableString&, const bool&)>([this](const Vessa::NullableString& id,
                                                                                 const bool& ok) {
          heard_.push_back(id.value_or("") + (ok ? ":bought" : ":failed"));
        }));
    // What goes to the game server, on its way there.
    realSend_ = Vavovi::DudodPurchaser::Send();
    Vavovi::DudodPurchaser::Send() = [this](const std::shared_ptr<Vavovi::Protocol::PurchaseInAppProduct>& request) {
      sent_.push_back(request->ProductId.value_or(""));
      return realSend_(request);
    };
    world_->CreateObject("Purchaser")->AddComponent<Vavovi::DudodPurchaser>();
    Frames(2);
    Vavovi::Zozad::Get().IsInGameServer.SetValue(true);
    Vavovi::Zozad::Get().GameLoggedIn.Invoke();
    Frames(5);
    ASSERT_TRUE(Vavovi::DudodPurchaser::IsInitialized());
  }
  void TearDown() override {
    if (results_) results_->Dispose();
    if (realSend_) Vavovi::DudodPurchaser::Send() = std::move(realSend_);
    Vavovi::Zozad::Get().IsInGameServer.SetValue(false);
    ShopSceneFixture::TearDown();
    ForgetStore();
    std::filesystem::remove_all(folder_);
  }
  static void ForgetStore() {
    Vavovi::DudodPurchaser::StoreController() = nullptr;
    Vavovi::DudodPurchaser::StoreExtensionProvider() = nullptr;
    Sdk::Store::StorePackage::Current() = nullptr;
  }
  // The offer opened and scrolled into view; its panel.
  Engine::SceneObject* OpenOffer() {
    auto* holder = world_->Find(std::string(kShop) + "Layout/FirstCharge");
    if (!holder || holder->ChildCount() != 1) return nullptr;
    auto promotion = std::make_shared<Model::PromotionItem>();
    promotion->ProductName = Model::ShopConfig::Default()->FirstChargeProductName;
    auto notify = std::make_shared<Vavovi::Protocol::PromotionNotify>();
    notify->Promotion = promotion;
    Vavovi::VavoviClientGlobal::DataCache()->PromotionUpdated.Invoke(notify);
    Frames(2);
    DragUp(700);
    return holder->GetChild(0);
  }
  Sdk::Store::PurchaseSheet* Sheet() const {
    for (auto* s : world_->FindAllOfType<Sdk::Store::PurchaseSheet>(true))
      if (!s->GetSceneObject().IsPendingDestroy()) return s;
    return nullptr;
  }
  // The screen point of an overlay widget's middle.
  Engine::Vector2 Middle(const Engine::SceneObject& o) const { return Engine::Testing::SeenBounds(*world_, o).Center(); }

  std::filesystem::path folder_;
  std::shared_ptr<Vessa::IDisposable> results_;
  std::vector<std::string> heard_;
  std::vector<std::string> sent_;
  Vavovi::DudodPurchaser::PurchaseSend realSend_;
};

TEST_F(FirstChargeStoreScene, TheOfferIsBoughtOnlyOnceTheStoresSheetIsAnsweredBuy) {
  const auto product = Model::ShopConfig::Default()->InAppPurchaseItems;
  const auto first = std::find_if(product.begin(), product.end(), [](const auto& p) {
    return p && p->Name == Model::ShopConfig::Default()->FirstChargeProductName;
  });
  ASSERT_NE(first, product.end());
  const std::string id = (*first)->ProductId.value_or("");
  const struct {
    bool buy;
    int sent;
    const char* heard;
  } cases[] = {{true, 1, nullptr}, {false, 0, ":failed"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buy ? "Buy" : "Cancel");
    auto* panel = OpenOffer();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->ActiveSelf()) << "the offer is open";
    EXPECT_SEEN(*world_, panel->Find("Title"));
    const auto* title = panel->Find("Title")->GetComponent<Engine::Text>();
    EXPECT_EQ(title->GetText(), "First purchase bonus");
    const auto* buyOffer = panel->Find("BuyButton/Label");
    ASSERT_SEEN(*world_, buyOffer);
    const int sentBefore = static_cast<int>(sent_.size());
    const auto pendingBefore = Sdk::Store::StorePackage::Current()->Pending().size();
    heard_.clear();
    TapAt(Middle(*buyOffer));
    Frames(3);
    auto* sheet = Sheet();
    ASSERT_NE(sheet, nullptr) << "the store asks before it buys";
    EXPECT_EQ(static_cast<int>(sent_.size()), sentBefore) << "nothing is sent unasked";
    const auto* name = sheet->GetSceneObject().Find("Sheet/Product");
    EXPECT_SEEN(*world_, name);
    EXPECT_EQ(name->GetComponent<Engine::Text>()->GetText(), Vavovi::Client::ClientText::TextOf(*(*first)->Title));
    EXPECT_SEEN(*world_, sheet->GetSceneObject().Find("Sheet/Price"));
    EXPECT_EQ(sheet->GetSceneObject().Find("Sheet/Price")->GetComponent<Engine::Text>()->GetText(),
              (*first)->DefaultPriceText.value_or(""));
    const auto* answer = c.buy ? sheet->GetSceneObject().Find("Sheet/BuyButton/Label")
                               : sheet->GetSceneObject().Find("Sheet/CancelButton/Label");
    ASSERT_SEEN(*world_, answer);
    Keep("DUDOD_STORE_SHEET_SCREENSHOT");
    // The sheet takes every tap beside it: the page under it is not reached.
    EXPECT_FALSE(Engine::Testing::IsSeen(*world_, buyOffer)) << "the offer lies under the store's sheet";
    const Engine::Vector2 beside{static_cast<float>(world_->ScreenWidth()) / 2, world_->ScreenHeight() * 0.75f};
    const auto* top = Engine::Testing::TopmostDrawnAt(*world_, beside);
    EXPECT_TRUE(top && top->Parent() == &sheet->GetSceneObject())
        << "above the sheet its dimmer is drawn, not " << (top ? Engine::Testing::PathOf(*top) : std::string("nothing"));
    TapAt(Middle(*answer));
    Frames(5);
    EXPECT_EQ(Sheet(), nullptr) << "the sheet goes with its answer";
    EXPECT_EQ(static_cast<int>(sent_.size()), sentBefore + c.sent);
    if (c.heard) {
      EXPECT_EQ(heard_, std::vector<std::string>{id + c.heard});
      EXPECT_EQ(Sdk::Store::StorePackage::Current()->Pending().size(), pendingBefore) << "nothing is bought";
    } else {
      EXPECT_EQ(Sdk::Store::StorePackage::Current()->Pending().size(), pendingBefore + 1)
          << "bought, pending until the server grants it";
    }
  }
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
