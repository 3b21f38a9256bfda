// The site dialog and the quest detail as the ui pack builds them, opened
// on fixture data: every reference of the templates set and the rows and
// slots filled. DUDOD_SITE_SCREENSHOT and DUDOD_QUEST_DETAIL_SCREENSHOT name
// PNGs to keep the frames for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/entry/client_components.h"
#include "client/entry/resource_sub_system.h"
#include "client/ui/dialogs/dialog_components.h"
#include "client/ui/dialogs/dialog_host.h"
#include "client/ui/dialogs/dialog_host_fixture_test.h"
#include "client/ui/dialogs/offscreen_window_fixture_test.h"
#include "client/ui/dialogs/quest_detail_dialog.h"
#include "client/ui/dialogs/quest_dialogs_fixture_test.h"
#include "client/ui/dialogs/site_chest.h"
#include "client/ui/dialogs/site_dialog.h"
#include "framework/engine/indexed_image.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/rez_component.h"
#include "platform/engine/canvas.h"
#include "platform/engine/input.h"
#include "platform/engine/layout.h"
#include "platform/engine/log.h"
#include "platform/engine/resource_pack.h"
#include "platform/engine/scene.h"
#include "platform/engine/sdl/sdl_backend.h"
#include "testing/seen/seen.h"

namespace Vavovi {
namespace {

using QuestDialogsTesting::InventoryTileDouble;
using QuestDialogsTesting::PreviewTileDouble;
using QuestDialogsTesting::ProgressRowDouble;
using QuestDialogsTesting::QuestDialogsFixture;
using QuestDialogsTesting::QuestRowDouble;

// The tests compare rectangles measured on the built dialogs and not layout settings, so a change
// in the pack that pushes something out of its panel or window shows up here.
class QuestDialogsSceneTest : public QuestDialogsFixture {
protected:
  // An object's rectangle in world space: left, bottom, right, top.
  static std::array<float, 4> Box(const Engine::SceneObject& o) {
    // Corner 0 is taken as bottom left and corner 2 as top right, so in the result index 1 is the
    // bottom edge and index 3 the top. World y grows upwards: a row below the window has the
    // smaller value.
    const auto c = o.GetRectTransform()->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x, c[2].y};
  }
};

// The order of the steps matters: texts and components, then the pack, the player's data, the
// dialogs, and last the view object that opens the site. The checks share one open dialog, so a
// block that scrolls it or changes the site must leave a state the next block can start from.
TEST_F(QuestDialogsSceneTest, TheSiteTemplateShowsItsQuestsAndBankingChestOnScreen) {
  RawText("Isle", "Turtle Isle");
  RawText("NPC_Captain", "Captain Mo");
  Text("BankingChestTitle", "{0} chest");
  Text("Status_TimeRest", "Ends in {0}");
  // Registration comes before the pack is loaded and the dialogs are built, since the component
  // lookups on those dialogs further down depend on these types being known to the world.
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  // The rows of the items above: coloured stand-ins with the seams on them,
  // made under their template names.
  std::vector<std::string> produced;
  keep.push_back(Vessa::Rez::RezMapper::Global()->ProvideProducer<GameObjectResource>(
      std::make_shared<ResourceProducer<GameObjectResource>>([this, &produced](const Vessa::NullableString& name) {
        // A null name becomes an empty one and falls through to the last branch, which also serves
        // names not listed here.
        const std::string n = name.value_or("");
        // The names are collected so that the counts further down can prove how many rows and
        // previews were asked for.
        produced.push_back(n);
        auto* row = world->CreateUIObject(n);
        auto* image = row->AddComponent<Engine::Image>();
        if (n == "GuiItems/QuestItem") {
          // The scroll checks need the rows to outgrow the window: six of them at 110 units come
          // to 660 before any spacing.
          row->GetRectTransform()->SetSizeDelta({600, 110});
          image->SetColor({0.3f, 0.45f, 0.7f, 1});
          row->AddComponent<QuestRowDouble>()->Background = row->GetRef();
        } else if (n == "GuiItems/InventoryPreview") {
          row->GetRectTransform()->SetSizeDelta({120, 60});
          image->SetColor({0.7f, 0.6f, 0.3f, 1});
          row->AddComponent<InventoryTileDouble>();
        } else if (n == "GuiItems/QuestProgressItem") {
          row->AddComponent<ProgressRowDouble>();
        } else {
          row->AddComponent<PreviewTileDouble>();
        }
        auto product = std::make_shared<GameObjectResource>();
        product->Object = row->GetRef();
        return product;
      })));
  auto backend = DialogsTesting::AttachOffscreenWindow(*world);
  // ASSERT leaves the test body at once on failure, which is why the last line can dereference
  // backend without another check.
  ASSERT_TRUE(backend);
  const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
  ASSERT_TRUE(pack.Loaded);

  auto site = std::make_shared<QuestModel::SiteInfo>();
  site->SiteNpc = std::string("NPC_Captain");
  // The game record below holds 120 gold and 12 rings, so the first slot is covered (120 of 80)
  // and the second is not (12 of 30). One site thus tests both answers of IsFull.
  site->BankingCurrency1 = Model::CurrencyTypes::Gold;
  site->BankingAmount1 = 80;
  site->BankingCurrency2 = Model::CurrencyTypes::Ring;
  site->BankingAmount2 = 30;
  site->FavFood = Model::PetFoodType::Sushi;
  site->InventoryItems = {std::string("Shell"), std::string("Pearl")};
  data.Add("NPC_Captain", std::make_shared<QuestModel::NpcInfo>());
  // The key Isle joins three things: the text shown as the title, this stored record and the
  // player's site item. They must stay equal for the checks below to hold.
  Stored("Sites", "Isle", site);
  const std::string siteId = "Isle";  // sites go by their key in the save
  auto siteItem = std::make_shared<QuestModel::PlayerSiteItem>();
  siteItem->Site = siteId;
  siteItem->OfferEnabled = true;
  siteItem->TimeEnabled = true;
  // The offer began a minute before kNow and ends 93909 seconds after it, which is 1 day, 2 hours,
  // 5 minutes and 9 seconds, so kNow lies inside it.
  siteItem->StartTime = kNow - Vessa::TimeSpan::FromSeconds(60);
  siteItem->EndTime = kNow + Vessa::TimeSpan::FromSeconds(26 * 3600 + 5 * 60 + 9);
  // Three shop items and three quests: more rows than the window shows.
  for (const char* key : {"Crate", "Barrel", "Net"}) {
    auto shop = std::make_shared<QuestModel::SiteShopItem>();
    shop->Key = std::string(key);
    siteItem->ShopItems.push_back(shop);
  }
  game->Sites.push_back(siteItem);
  for (const char* key : {"Q_Main", "Q_Side", "Q_Third"}) {
    auto info = std::make_shared<QuestModel::QuestInfo>();
    // OwnerSite ties the quest to the site. The player's quest carries just the key under which
    // this info is stored.
    info->OwnerSite = siteId;
    Stored("Quests", key, info);
    auto quest = std::make_shared<QuestModel::PlayerQuest>();
    quest->Quest = std::string(key);
    game->Quests.push_back(quest);
  }
  game->Gold = 120;
  game->Ring = 12;
  game->InventoryItems.push_back(Item("Shell", 4));
  // The record is complete before it is handed over, and it is in the cache before the dialog
  // opens and shows amounts and rows from it.
  VavoviClientGlobal::DataCache()->SetData(game);

  // Made keeps the order of this list: index 0 is the site, 1 the quest detail and 2 the chest
  // preview. A name added in the middle would shift the lookups below.
  auto* host = DialogsTesting::BuildDialogHost(
      *world, {"Dialogs/Site", "Dialogs/QuestDetail", "Dialogs/SiteChestPreview"});
  ASSERT_NE(host, nullptr);
  auto* dialog = host->Made()[0].Get()->GetComponent<SiteDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(host->Made()[1].Get()->GetComponent<QuestDetailDialog>(), nullptr);
  EXPECT_NE(host->Made()[2].Get()->GetComponent<SiteChestPreviewDialog>(), nullptr);
  // The template has eight row slots and the data fills six, so the two left over show that unused
  // rows are hidden.
  ASSERT_EQ(dialog->QuestItems.size(), 8u);
  for (std::size_t i = 0; i < dialog->QuestItems.size(); ++i) EXPECT_NE(dialog->Row(i), nullptr) << i;
  // The slot and its bar are dereferenced many times below without another check, so a missing one
  // has to end the test here.
  ASSERT_NE(dialog->BankingCurrency1.Get(), nullptr);
  ASSERT_NE(dialog->BankingCurrency1.Get()->ProgressBar.Get(), nullptr);
  EXPECT_NE(dialog->BankingCurrency1.Get()->ProgressBar.Get()->PercentTxt.Get(), nullptr);

  // Handing the view object to the mapper is what opens the dialog. Twenty-four frames of 0.05 s
  // give it 1.2 s before its state, texts and positions are read.
  auto vo = std::make_shared<ClientModel::SiteDialogVo>();
  vo->Site = site;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vavovi::DialogsTesting::StepFrames(*world, 24, 0.05);
  EXPECT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(dialog->IslandTitleText.Get()->GetText(), "Turtle Isle");
  EXPECT_EQ(dialog->SiteNpcName.Get()->GetText(), "Captain Mo");
  EXPECT_EQ(dialog->BankingCurrency1.Get()->ProgressBar.Get()->PercentTxt.Get()->GetText(), "120/80");
  EXPECT_TRUE(dialog->BankingCurrency1.Get()->IsFull());
  EXPECT_FALSE(dialog->BankingCurrency2.Get()->IsFull());
  // A full slot opens from a tap anywhere on it, its bar included.
  {
    auto* slot = dialog->BankingCurrency1.Get();
    // The point is the bar's own position, where the bar could be hit first. The raycast must
    // still name the button's object, so a part of the bar that takes taps would fail here.
    const auto at = Engine::Canvas::WorldToScreenPoint(
        nullptr, slot->ProgressBar.Get()->GetSceneObject().GetTransform().Position());
    EXPECT_EQ(world->GetInput().RaycastTop(at), &slot->BackGroundButton.Get()->GetSceneObject());
  }
  int rows = 0;
  for (const auto& r : dialog->QuestItems) rows += r.Get()->ActiveSelf() ? 1 : 0;
  // The site used to have four rows, and the quests after the shop items
  // were left out.
  EXPECT_EQ(rows, 6) << "three shop items and three quests";
  // Eight requests match the eight slots: filling six rows and hiding two asked for no further
  // objects.
  EXPECT_EQ(std::count(produced.begin(), produced.end(), "GuiItems/QuestItem"), 8);
  // Rows past the window scroll into view, the last one to the area's end.
  {
    // The scroll area sits two levels above a row: the row's parent is the area that moves, and
    // the parent of that is the window it moves in.
    auto* rowsArea = dialog->QuestItems[0].Get()->Parent();
    ASSERT_NE(rowsArea, nullptr);
    auto* view = rowsArea->Parent();
    ASSERT_NE(view, nullptr);
    auto* scroll = view->GetComponent<Engine::ScrollArea>();
    ASSERT_NE(scroll, nullptr);
    // Measured once, since scrolling moves the rows and not the window. It is the fixed frame for
    // the comparisons that follow.
    const auto viewBox = Box(*view);
    EXPECT_LT(Box(*dialog->QuestItems[5].Get())[1], viewBox[1]) << "the sixth row starts below the window";
    EXPECT_NEAR(Box(*dialog->QuestItems[0].Get())[3], viewBox[3], 0.5f) << "the first row at the top";
    // Normalized position 0 is the end of the list and 1 its start. After each change a frame is
    // stepped before the boxes are read again.
    scroll->SetVerticalNormalizedPosition(0);
    world->Step(0.05);
    EXPECT_NEAR(Box(*dialog->QuestItems[5].Get())[1], viewBox[1], 0.5f) << "scrolled, the last row ends the area";
    // A redraw (the one after a claim, say) keeps the rows where the player
    // scrolled them; a page chosen starts from its first row. The redraw
    // once brought the first row back to the top.
    for (const bool redraw : {true, false}) {
      SCOPED_TRACE(redraw ? "redraw" : "page chosen");
      // Each round begins at the end of the list, so the page round cannot pass merely because the
      // first row was already at the top.
      scroll->SetVerticalNormalizedPosition(0);
      world->Step(0.05);
      if (redraw) dialog->Redisplay();
      else dialog->UpdatePageType(SiteDialog::QuestPageTypes::Main);
      world->Step(0.05);
      if (redraw) EXPECT_NEAR(Box(*dialog->QuestItems[5].Get())[1], viewBox[1], 0.5f);
      else EXPECT_NEAR(Box(*dialog->QuestItems[0].Get())[3], viewBox[3], 0.5f);
    }
    // Back to the top, so that what follows does not depend on where the last round left the list.
    scroll->SetVerticalNormalizedPosition(1);
    world->Step(0.05);
  }
  // Both banking slots lie inside the banking panel, and each icon is its
  // currency's (gold used to be a pink disc).
  {
    // Left and bottom may not be smaller than the panel's, right and top not larger; edges that
    // touch pass.
    const auto panel = Box(*dialog->BankingGroup.Get());
    for (auto* slot : {dialog->BankingCurrency1.Get(), dialog->BankingCurrency2.Get()}) {
      const auto b = Box(slot->GetSceneObject());
      EXPECT_GE(b[0], panel[0]);
      EXPECT_GE(b[1], panel[1]) << "the slot sticks out below the panel";
      EXPECT_LE(b[2], panel[2]);
      EXPECT_LE(b[3], panel[3]);
    }
    auto* icon = dialog->BankingCurrency1.Get()->CurrencyIcon.Get();
    ASSERT_NE(icon, nullptr);
    const auto* image = icon->GetSceneObject().GetComponent<Engine::Image>();
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name, "UI/Icon_Gold");
    // The currency's enum value serves as the index into the icon's sprite list, so the order of
    // that list must follow the enum. The loops further down hold the foods and the other
    // currencies to the same rule.
    EXPECT_EQ(icon->currentSprite, static_cast<int>(Model::CurrencyTypes::Gold));
  }
  EXPECT_EQ(std::count(produced.begin(), produced.end(), "GuiItems/InventoryPreview"), 3);
  // Every food and currency the window can name is seen with a picture of
  // its own: each pair differs in outline, not in colour alone (they were
  // discs of one size in many hues).
  {
    auto* food = dialog->BankingFavFoodIcon.Get();
    auto* currency = dialog->BankingCurrency2.Get()->CurrencyIcon.Get();
    ASSERT_NE(food, nullptr);
    ASSERT_NE(currency, nullptr);
    for (auto* list : {food, currency}) {
      SCOPED_TRACE(list->GetSceneObject().Name());
      std::vector<std::pair<std::string, std::vector<bool>>> outlines;
      for (const auto& sprite : list->sprites) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_FALSE(sprite->File.empty()) << sprite->Name << " is drawn";
        std::string error;
        const auto pixels = Engine::LoadPngPixels(sprite->File, &error);
        ASSERT_GT(pixels.Width, 0) << sprite->Name << ": " << error;
        // One flag for each pixel. The width is widened before the multiplication, so the product
        // is computed in size_t and not in int.
        std::vector<bool> outline(static_cast<std::size_t>(pixels.Width) * pixels.Height);
        // A pixel takes four bytes with alpha last: pixel 2 is read at byte 2 * 4 + 3 = 11. Half
        // opaque or more counts as part of the shape, and colour plays no part.
        for (std::size_t i = 0; i < outline.size(); ++i) outline[i] = pixels.Rgba[i * 4 + 3] >= 128;
        for (const auto& [name, other] : outlines) {
          // Pictures of different sizes count as wholly apart: the count starts at the full size,
          // and the loop's first condition then skips it. This also keeps other[i] in range, as
          // the loop runs just for equal sizes.
          std::size_t apart = outline.size() == other.size() ? 0 : outline.size();
          for (std::size_t i = 0; apart < outline.size() && i < outline.size(); ++i) apart += outline[i] != other[i];
          // At least one pixel in fifty must differ. For a picture of 64 by 64 that means 82 of
          // 4096: 82 * 50 = 4100 passes, 81 * 50 = 4050 does not.
          EXPECT_GE(apart * 50, outline.size()) << sprite->Name << " and " << name << " share an outline";
        }
        // Added after the comparisons, so each pair is compared once and no picture with itself.
        outlines.emplace_back(sprite->Name, std::move(outline));
      }
    }
    // An ASSERT in here leaves the lambda and not the test, so a value without a sprite is
    // reported and the loop goes on. Comparing pointers proves that the icon took the very entry
    // at that index, not one that looks like it.
    const auto seenWith = [&](Vessa::Extensions::Tessel::IndexedImage* icon, int value) {
      const auto* image = icon->GetSceneObject().GetComponent<Engine::Image>();
      ASSERT_NE(image->GetSprite(), nullptr) << value;
      EXPECT_EQ(image->GetSprite(), icon->sprites[static_cast<std::size_t>(value)]) << value;
      EXPECT_SEEN(*world, &icon->GetSceneObject()) << value;
    };
    // vo holds the same site object that the loops below change, so handing it over again shows
    // the new value in the dialog already open. Four frames give it 0.2 s.
    const auto show = [&] {
      Vessa::Rez::RezMapper::Global()->Handle(vo);
      Vavovi::DialogsTesting::StepFrames(*world, 4, 0.05);
    };
    // The chest names the site's favourite food; the energy ball and any
    // food are no site's.
    for (int value = static_cast<int>(Model::PetFoodType::MeetBall); value <= static_cast<int>(Model::PetFoodType::Gel);
         ++value) {
      // Counting with an int visits each number from MeetBall to Gel, so a food added between the
      // two is covered without a change here.
      site->FavFood = static_cast<Model::PetFoodType>(value);
      show();
      seenWith(food, value);
    }
    // The loop ends at the size of the sprite list, so a currency picture added there is tested
    // too. Values below Experience are left out.
    for (int value = static_cast<int>(Model::CurrencyTypes::Experience);
         value < static_cast<int>(currency->sprites.size()); ++value) {
      // The second slot is varied while the first stays on gold.
      site->BankingCurrency2 = static_cast<Model::CurrencyTypes>(value);
      show();
      seenWith(currency, value);
    }
  }
  // The loops have left the last food and the last currency in the dialog, and a kept frame shows
  // those and not the values set at the start.
  DialogsTesting::KeepFrame(*backend, "DUDOD_SITE_SCREENSHOT");
}

// No site or game record is set up here: the view object carries a quest with its ShopItem filled
// in, and that is enough for the dialog.
TEST_F(QuestDialogsSceneTest, TheQuestDetailTemplateShowsAShopItemWithItsPricesOnScreen) {
  Text("ButtonText_Buy", "Buy");
  Text("Crate", "Sailor's crate", "Rope, tar and a little gold");
  Vessa::Extensions::Tessel::RegisterFrameworkComponents(world->Components());
  RegisterClientComponents(world->Components());
  RegisterDialogComponents(world->Components());
  auto backend = DialogsTesting::AttachOffscreenWindow(*world);
  ASSERT_TRUE(backend);
  const auto pack = Engine::LoadResourcePack(*world, std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "ui");
  ASSERT_TRUE(pack.Loaded);
  auto* host = DialogsTesting::BuildDialogHost(*world, {"Dialogs/QuestDetail"});
  ASSERT_NE(host, nullptr);
  auto* dialog = host->Made()[0].Get()->GetComponent<QuestDetailDialog>();
  ASSERT_NE(dialog, nullptr);
  // The slots come from the template and have to cover the two prices, one item and one reward set
  // below.
  ASSERT_EQ(dialog->PriceIcons.size(), 4u);
  ASSERT_EQ(dialog->RewardIcons.size(), 3u);
  for (const auto& slot : dialog->PriceIcons) ASSERT_NE(slot.Get(), nullptr);

  auto shop = std::make_shared<QuestModel::SiteShopItem>();
  // The key is given here with its ClientText. prefix, while the Text helper above took the bare
  // Crate. The title check below shows that the two meet.
  shop->Text = std::string("ClientText.Crate");
  shop->Quality = Model::ChestQuality::Quality3;
  shop->Prices = {Price(Model::CurrencyTypes::Gold, 50), Price(Model::CurrencyTypes::Ring, 500)};
  shop->InventoryItemCosts = {Item("Shell", 2)};
  shop->Reward = std::make_shared<Model::RewardInfo>();
  shop->Reward->Gold = 300;
  auto quest = std::make_shared<QuestModel::PlayerQuest>();
  quest->ShopItem = shop;
  auto vo = std::make_shared<ClientModel::QuestDetailDialogVo>();
  vo->Quest = quest;
  Vessa::Rez::RezMapper::Global()->Handle(vo);
  Vavovi::DialogsTesting::StepFrames(*world, 12, 0.05);
  EXPECT_TRUE(dialog->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
  EXPECT_EQ(dialog->TitleText.Get()->GetText(), "Sailor's crate");
  EXPECT_EQ(dialog->MainButtonText.Get()->GetText(), "Buy");
  EXPECT_EQ(dialog->PlacedCards(), 4u) << "two prices, one item, one reward";
  DialogsTesting::KeepFrame(*backend, "DUDOD_QUEST_DETAIL_SCREENSHOT");
}

}  // namespace
}  // namespace Vavovi
