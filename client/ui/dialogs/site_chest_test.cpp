/*
 * Tests the currency slot and the chest preview on small scenes built in code. The slot tests call
 * UpdateCurrency directly and read back the widgets, the flag and the tweens, while the preview
 * tests pass a record to Handle and compare the tiles as short strings. Both run their case tables
 * on one object without resetting it, so each case also checks that the one before leaves nothing
 * behind.
 */
#include "client/ui/dialogs/site_chest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/dialogs/quest_dialogs_fixture_test.h"
#include "framework/engine/progress_bar_component.h"
#include "framework/engine/tooltip_trigger.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "platform/engine/tween.h"

namespace Vavovi {
namespace {

using QuestDialogsTesting::PreviewTileDouble;
using QuestDialogsTesting::QuestDialogsFixture;
using Vessa::Extensions::Tessel::IndexedImage;
using Vessa::NullableString;

// Builds one slot with its button, bar, icon and mark wired by hand instead of through the field
// table, and keeps raw pointers to the parts the tests read.
class BankingSlotTest : public QuestDialogsFixture {
protected:
  void SetUp() override {
    QuestDialogsFixture::SetUp();
    Text("Vavovi.Model.CurrencyTypes.Ring", "Rings");
    auto* o = world->CreateUIObject("Slot", canvas);
    slot = o->AddComponent<BankingCurrencyComponent>();
    auto* button = world->CreateUIObject("Button", o);
    button->AddComponent<Engine::Image>();
    look = button->AddComponent<IndexedImage>();
    slot->BackGroundButton = button->AddComponent<Engine::Button>()->GetRefAs<Engine::Button>();
    auto* barObject = world->CreateUIObject("Bar", o);
    bar = barObject->AddComponent<Vessa::Extensions::Tessel::ProgressBarComponent>();
    bar->Slider = Add<Engine::Image>(barObject, "Fill")->GetRefAs<Engine::Image>();
    bar->PercentTxt = Label(barObject, "Caption");
    slot->ProgressBar = bar->GetRefAs<Vessa::Extensions::Tessel::ProgressBarComponent>();
    auto* icon = world->CreateUIObject("Icon", o);
    iconImage = icon->AddComponent<Engine::Image>();
    tip = icon->AddComponent<Vessa::Extensions::Tessel::TooltipTrigger>();
    slot->CurrencyIcon = icon->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
    mark = world->CreateUIObject("Ok", o);
    // Differs from the default scale of 1 that the slot falls back on, so a scale that was never
    // taken from the scene would show up.
    mark->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    slot->OkIcon = mark->GetRef();
    world->Step(0.02);
  }
  BankingCurrencyComponent* slot = nullptr;
  IndexedImage* look = nullptr;
  Vessa::Extensions::Tessel::ProgressBarComponent* bar = nullptr;
  Engine::Image* iconImage = nullptr;
  Vessa::Extensions::Tessel::TooltipTrigger* tip = nullptr;
  Engine::SceneObject* mark = nullptr;
};

TEST_F(BankingSlotTest, ASlotIsFullAtOrAboveTheAmountAndShowsTheBalanceOverIt) {
  struct Case {
    const char* name;
    std::int32_t value, max;
    const char* caption;
    bool full;
  };
  const Case cases[] = {
      {"Below", 40, 100, "40/100", false},
      {"Equal", 100, 100, "100/100", true},
      {"Above", 120, 100, "120/100", true},
      {"Empty", 0, 100, "0/100", false},
  };
  // The order is useful: Empty follows two full cases, so it also proves that the button, mark and
  // pulse are withdrawn again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slot->UpdateCurrency(Model::CurrencyTypes::Ring, c.value, c.max);
    EXPECT_EQ(bar->PercentTxt.Get()->GetText(), c.caption);
    EXPECT_EQ(slot->IsFull(), c.full);
    EXPECT_EQ(look->currentSprite, c.full ? 1 : 0);
    EXPECT_EQ(slot->BackGroundButton.Get()->GetSceneObject().ActiveSelf(), c.full);
    EXPECT_EQ(mark->ActiveSelf(), c.full);
    EXPECT_EQ(iconImage->RaycastTarget, !c.full) << "the tip is reachable only while not full";
    EXPECT_EQ(slot->CurrencyIcon.Get()->currentSprite, static_cast<int>(Model::CurrencyTypes::Ring));
    EXPECT_EQ(tip->text.value_or(""), "Rings");
    // Kill returns how many tweens it ended, which tells whether a pulse was running. It also
    // stops that pulse, so the next case starts without one.
    EXPECT_EQ(world->Tweens().Kill(&mark->GetTransform()) > 0, c.full) << "the mark pulses only when full";
  }
}

TEST_F(BankingSlotTest, TheReadyMarkPulsesFromItsSceneScaleEndlessly) {
  slot->UpdateCurrency(Model::CurrencyTypes::Ring, 100, 100);
  // No time has passed since the update, so the mark is still at its resting scale.
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 0.8f);
  // Three steps of 0.1 s match the 0.3 s of one swing, which puts the mark at its peak of 1.3.
  for (int i = 0; i < 3; ++i) world->Step(0.1);
  EXPECT_NEAR(mark->GetTransform().LocalScale().x, 1.3f, 0.01f);
  // With these 30 steps, 3.3 s have passed, or eleven swings. An odd number ends near the peak, so
  // the return to 0.8 checked below is a real reset.
  for (int i = 0; i < 30; ++i) world->Step(0.1);
  EXPECT_EQ(world->Tweens().ActiveCount() > 0, true) << "still looping";
  slot->UpdateCurrency(Model::CurrencyTypes::Ring, 100, 100);
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 0.8f) << "a new pulse starts from the scene's scale";
}

// The preview over three tiles.
class ChestPreviewTest : public QuestDialogsFixture {
protected:
  // Registers four pets but only three tiles, so one case can overflow the row. The player owns
  // Pet_B alone, at level 7 with 12 cards, values that cannot be confused with the level-1 card
  // made for a missing pet.
  void SetUp() override {
    QuestDialogsFixture::SetUp();
    for (const char* pet : {"Pet_A", "Pet_B", "Pet_C", "Pet_D"}) {
      auto info = std::make_shared<Model::PetInfo>();
      info->Enabled = true;
      data.Add(pet, info);
    }
    auto owned = std::make_shared<Model::PlayerPetItem>();
    owned->Pet = std::string("Pet_B");
    owned->Level = 7;
    owned->CardNum = 12;
    game->Pets.push_back(owned);
    VavoviClientGlobal::DataCache()->SetData(game);
    // Stops the setup here if the cache did not take the owned pet; otherwise the tile checks
    // would fail for a misleading reason.
    ASSERT_NE(VavoviClientGlobal::DataCache()->GetPetItem("Pet_B"), nullptr);
    root = Window("Preview");
    preview = root->AddComponent<SiteChestPreviewDialog>();
    preview->CloseButton = MakeButton(root, "Close");
    auto* icon = world->CreateUIObject("Food", root);
    icon->AddComponent<Engine::Image>();
    preview->Icon = icon->AddComponent<IndexedImage>()->GetRefAs<IndexedImage>();
    for (int i = 0; i < 3; ++i) {
      auto* tile = world->CreateUIObject("Tile" + std::to_string(i), root);
      tiles.push_back(tile->AddComponent<PreviewTileDouble>());
      preview->Cards.push_back(tile->GetRef());
    }
    world->Step(0.02);
  }
  // What each tile shows: "pet:level:count[:new]", "-" when hidden.
  std::vector<std::string> Tiles() const {
    // A tile that was not set to display only gains ":use". No expected string contains it, so
    // each comparison also checks that SetDisplayOnly was called.
    std::vector<std::string> out;
    for (auto* t : tiles) {
      if (!t->GetSceneObject().ActiveSelf() || !t->Card) {
        out.push_back("-");
        continue;
      }
      out.push_back(t->Card->Pet.value_or("") + ":" + std::to_string(t->Card->Level) + ":" +
                    std::to_string(t->Card->CardNum) + (t->Card->IsNew ? ":new" : "") + (t->DisplayOnly ? "" : ":use"));
    }
    return out;
  }
  Engine::SceneObject* root = nullptr;
  SiteChestPreviewDialog* preview = nullptr;
  std::vector<PreviewTileDouble*> tiles;
};

TEST_F(ChestPreviewTest, TilesFollowTheKeysByIndexOwnedOrNewAtLevelOne) {
  struct Case {
    const char* name;
    std::vector<NullableString> pets;
    std::vector<std::string> tiles;
  };
  // The gap case comes right after one that drew Pet_B in the middle tile, so its "-" shows that
  // the old card was cleared, and Pet_C in the last tile shows that later keys do not move up.
  const Case cases[] = {
      {"NoPets", {}, {"-", "-", "-"}},
      {"OwnedAndUnowned", {std::string("Pet_A"), std::string("Pet_B")}, {"Pet_A:1:1:new", "Pet_B:7:12", "-"}},
      {"AKeyWithoutAPetLeavesItsGap",
       {std::string("Pet_A"), std::string("Nobody"), std::string("Pet_C")},
       {"Pet_A:1:1:new", "-", "Pet_C:1:1:new"}},
      {"KeysBeyondTheTilesAreIgnored",
       {std::string("Pet_A"), std::string("Pet_B"), std::string("Pet_C"), std::string("Pet_D")},
       {"Pet_A:1:1:new", "Pet_B:7:12", "Pet_C:1:1:new"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto vo = std::make_shared<ClientModel::SiteChestPreviewDialogVo>();
    vo->FoodType = Model::PetFoodType::Sushi;
    vo->Pets = c.pets;
    // The fixture's recorder serves the record in the mapper: hand it over.
    preview->Handle(vo);
    world->Step(0.02);
    EXPECT_TRUE(root->GetComponent<PopUpWindowComponent>()->IsPoppedUp());
    // The sprite index is the food's enum value itself, with no table between them.
    EXPECT_EQ(preview->Icon.Get()->currentSprite, static_cast<int>(Model::PetFoodType::Sushi));
    EXPECT_EQ(Tiles(), c.tiles);
  }
}

}  // namespace
}  // namespace Vavovi
