// The windows that show a card large (the card info, buying and
// strengthening windows), on the shipped "MainUI" scene with the built-in pack's
// cards and pictures, in the three languages: every card's pet stands clear
// of its food and energy plate, inside its card and as wide as most of it,
// as the card page's small tile has them; every skill box of the card info
// window shows its skill's own icon; and the window closes up under the
// boxes it shows, leaving no empty band above its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/app/pop_up_window_component.h"
#include "client/entry/card_image_component.h"
#include "client/ui/dialogs/ability_boxes.h"
#include "client/ui/dialogs/card_windows.h"
#include "client/ui/dialogs/shop_dialogs.h"
#include "client/ui/dialogs/strengthen_window.h"
#include "client/ui/items/card_item.h"
#include "client/ui/pages/panel_bands_fixture_test.h"
#include "client/ui/pages/shipped_scene_fixture_test.h"
#include "client/viewobjects/card_vos.h"
#include "framework/data/data_storage.h"
#include "framework/engine/indexed_image.h"
#include "framework/reactive/rez_mapper.h"
#include "model/cache/client_game_data_cache.h"
#include "model/core/card_records.h"
#include "model/core/model.h"
#include "model/pets/pet_info.h"
#include "model/pets/player_pet_item.h"
#include "model/player/game_data.h"
#include "platform/engine/graphic.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/world.h"
#include "protocol/core/vavovi_client_global.h"
#include "testing/seen/seen.h"

namespace VavoviScripts::GuiComponent {
namespace {

namespace Model = Vavovi::Model;

class BigCardScene : public PagesTesting::ShippedSceneFixture, public ::testing::WithParamInterface<const char*> {
protected:
  void SetUp() override {
    ShippedSceneFixture::SetUp();
    Vessa::DataStorage::Clear(true);
    const std::string texts = std::string(GetParam()) + ".json";
    for (const std::string& file : {std::string("data.json"), texts}) {
      std::ifstream in(std::filesystem::path(DUDOD_DATA_FOLDER) / "packs" / "builtin" / file, std::ios::binary);
      const std::string json{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      ASSERT_FALSE(json.empty()) << file;
      Vessa::DataStorage::CurrentLayer()->Load(json, Vessa::DataConflictMode::Override);
    }
    Model::Model::CreateCache();
    // Every card a player can hold: a disabled or abandoned pet is no card
    // of the game.
    for (const std::string& key : Vessa::DataStorage::GetKeys<Model::PetInfo>())
      if (auto info = Vessa::DataStorage::GetObject<Model::PetInfo>(key); info && info->Enabled && !info->Abandoned)
        keys_.push_back(key);
    ASSERT_FALSE(keys_.empty()) << "the pack's cards";
    ASSERT_NO_FATAL_FAILURE(MakeWorld({"ui", "cards"}));
    UseShippedPictures();
    ConnectClient();
    auto save = std::make_shared<Model::GameData>();
    save->CharacterLevel = 5;
    save->Gold = 100000;
    for (const auto& key : keys_) {
      auto pet = std::make_shared<Model::PlayerPetItem>();
      pet->Pet = key;
      pet->Level = 1;
      save->Pets.push_back(pet);
    }
    Vavovi::VavoviClientGlobal::DataCache()->SetData(save);
    ASSERT_NO_FATAL_FAILURE(AttachOffscreen());
    ASSERT_NO_FATAL_FAILURE(LoadBehindTheDoor("MainUI"));
  }
  void TearDown() override {
    EndScene();
    Vessa::DataStorage::Clear(true);
    Model::Model::CreateCache();
  }

  static std::shared_ptr<Model::PlayerPetItem> OwnCard(const std::string& key) {
    return Vavovi::VavoviClientGlobal::DataCache()->GetPetItem(key);
  }
  Vavovi::CardInfoWindowComponent* OpenCardInfo(const std::string& key) {
    auto vo = std::make_shared<Vavovi::ClientModel::CardInfoVo>();
    vo->Pet = OwnCard(key);
    vo->State = Vavovi::ClientModel::CardUseState::UnEquip;
    Vessa::Rez::RezMapper::Global()->Handle(vo);
    Seconds(12);
    return world_->FindFirstOfType<Vavovi::CardInfoWindowComponent>(true);
  }
  // The card tile `window` shows, with its pet and marks where a player
  // sees them: the pet inside the card and most of its width, the food and
  // the energy plate inside the card and clear of the pet, the pet seen.
  void ExpectCardLaidOut(const Engine::Component& window) {
    auto* tile = window.GetSceneObject().GetComponentInChildren<Gui_CardItemBehavior>(false);
    ASSERT_NE(tile, nullptr) << "the window's card";
    auto* picture = tile->CardItem();
    ASSERT_TRUE(picture && picture->Card.Get()) << "the card's picture";
    const Engine::SceneObject& pet = picture->Card.Get()->GetSceneObject();
    const Engine::SceneObject* frame = tile->GetSceneObject().Find("Frame");
    ASSERT_NE(frame, nullptr);
    const Engine::Rect card = Engine::Testing::SeenBounds(*world_, *frame);
    const Engine::Rect face = Engine::Testing::SeenBounds(*world_, pet);
    ASSERT_GT(card.width, 0) << "the card is drawn";
    EXPECT_TRUE(Inside(face, card)) << "the pet inside its card";
    EXPECT_GE(face.width, 0.6f * card.width) << "the pet fills most of its card's width";
    auto* group = tile->EnergyGroup();
    ASSERT_NE(group, nullptr);
    for (const char* part : {"Food", "Plate"}) {
      if (!group->ActiveInHierarchy()) break;
      SCOPED_TRACE(part);
      const Engine::SceneObject* o = group->Find(part);
      ASSERT_NE(o, nullptr);
      const Engine::Rect r = Engine::Testing::SeenBounds(*world_, *o);
      EXPECT_TRUE(Inside(r, card)) << "inside the card";
      EXPECT_TRUE(Apart(r, face)) << "clear of the pet";
      // Above the pet, and the energy plate in the card's left half, where the
      // small tile has them.
      EXPECT_GT(r.yMin() + r.height / 2, face.yMax() - 0.5f);
      if (std::string_view(part) == "Plate") {
        EXPECT_LT(r.xMin() + r.width / 2, card.xMin() + card.width / 2);
      }
    }
    if (auto* level = tile->CardLevelBg.Get(); level && level->GetSceneObject().ActiveInHierarchy()) {
      EXPECT_TRUE(Apart(Engine::Testing::SeenBounds(*world_, level->GetSceneObject()), face)) << "the level clear of the pet";
    }
  }
  static bool Inside(const Engine::Rect& in, const Engine::Rect& out) {
    return in.xMin() >= out.xMin() - 0.5f && in.xMax() <= out.xMax() + 0.5f && in.yMin() >= out.yMin() - 0.5f &&
           in.yMax() <= out.yMax() + 0.5f;
  }
  static bool Apart(const Engine::Rect& a, const Engine::Rect& b) {
    return a.xMax() <= b.xMin() + 0.5f || b.xMax() <= a.xMin() + 0.5f || a.yMax() <= b.yMin() + 0.5f ||
           b.yMax() <= a.yMin() + 0.5f;
  }

  std::vector<std::string> keys_;
};

// The card windows once drew the food 1.6 times the grid's over the pet,
// and left the card's lower half empty under a small picture.
TEST_P(BigCardScene, EveryWindowShowsEveryCardsPetClearOfItsMarks) {
  using Vavovi::ClientModel::BuyingCardVo;
  using Vavovi::ClientModel::StrengthenVo;
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Open;
    std::function<Engine::Component*()> Window;
  } windows[] = {
      {"card info window", [this](const std::string& key) { OpenCardInfo(key); },
       [this]() -> Engine::Component* { return world_->FindFirstOfType<Vavovi::CardInfoWindowComponent>(true); }},
      {"buying window",
       [](const std::string& key) {
         auto vo = std::make_shared<BuyingCardVo>();
         vo->Card = std::make_shared<Model::ShopCardItem>();
         vo->Card->Card = key;
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [this]() -> Engine::Component* { return world_->FindFirstOfType<Vavovi::BuyingWindowComponent>(true); }},
      {"strengthening window",
       [](const std::string& key) {
         auto vo = std::make_shared<StrengthenVo>();
         vo->PlayerPet = OwnCard(key);
         Vessa::Rez::RezMapper::Global()->Handle(vo);
       },
       [this]() -> Engine::Component* { return world_->FindFirstOfType<Vavovi::StrengthenComponent>(true); }},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.Name);
    for (const auto& key : keys_) {
      SCOPED_TRACE(key);
      w.Open(key);
      Seconds(12);
      auto* window = w.Window();
      ASSERT_NE(window, nullptr);
      auto* popUp = window->GetSceneObject().GetComponent<Vavovi::PopUpWindowComponent>();
      ASSERT_TRUE(popUp && popUp->IsPoppedUp());
      ExpectCardLaidOut(*window);
      popUp->Close();
      Seconds(12);
    }
  }
}

// Both skill boxes once showed the blank icon (the pack gave no skill its
// icon), and a card with few boxes left some 550 px empty above the buttons.
TEST_P(BigCardScene, EverySkillBoxShowsItsIconAndTheWindowClosesUpUnderTheBoxes) {
  for (const auto& key : keys_) {
    SCOPED_TRACE(key);
    auto* window = OpenCardInfo(key);
    ASSERT_NE(window, nullptr);
    std::vector<Vavovi::AdditionBoxComponent*> shown;
    for (const auto& ref : window->AttackAdditionBoxes)
      if (auto* box = ref.Get(); box && box->GetSceneObject().ActiveInHierarchy()) shown.push_back(box);
    ASSERT_FALSE(shown.empty()) << "every card of the pack has a skill";
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE("box " + std::to_string(i));
      auto* icon = shown[i]->AbilityIcon.Get();
      ASSERT_NE(icon, nullptr);
      EXPECT_SEEN(*world_, &icon->GetSceneObject());
      auto* image = icon->GetSceneObject().GetComponent<Engine::Image>();
      ASSERT_TRUE(image && image->GetSprite());
      EXPECT_NE(image->GetSprite()->Name, "SkillIcons/None") << "a feature's own icon";
    }
    const Engine::SceneObject* panel = window->GetSceneObject().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const auto band = Vavovi::PanelBandsTesting::WidestEmptyBand(*world_, backend_->Drawing(), window->GetSceneObject(),
                                                                   *panel);
    // The gaps a window keeps between its groups, and no more.
    EXPECT_LE(band.Height, 90.0f) << "an empty band " << band.Top << " px under the panel's top";
    for (auto* button : {window->CloseBtn.Get(), window->EquipBtn.Get()}) {
      ASSERT_NE(button, nullptr);
      auto* caption = button->GetSceneObject().GetComponentInChildren<Engine::Text>();
      ASSERT_NE(caption, nullptr);
      EXPECT_SEEN(*world_, &caption->GetSceneObject());
    }
    window->GetComponent<Vavovi::PopUpWindowComponent>()->Close();
    Seconds(12);
  }
}

// A window redrawn for another card (its record changed while it stays
// open) lays its boxes' view, the rows under it and its panel out as the
// window opened on that card does, whichever card it showed before.
TEST_P(BigCardScene, ARedrawForAnotherCardClosesUpAsAWindowOpenedOnIt) {
  struct Shape {
    int Boxes = 0;
    std::vector<Engine::Rect> Rows;
  };
  auto shapeOf = [this](Vavovi::CardInfoWindowComponent& window) {
    Shape shape;
    for (const auto& ref : window.AttackAdditionBoxes)
      if (auto* box = ref.Get(); box && box->GetSceneObject().ActiveInHierarchy()) ++shape.Boxes;
    for (const char* path : {"Panel", "Boxes", "LevelupBox", "SubmitButton", "EquipButton", "CloseButton", "Warning"})
      if (const Engine::SceneObject* o = window.GetSceneObject().Find(path); o && o->ActiveInHierarchy())
        shape.Rows.push_back(Engine::Testing::SeenBounds(*world_, *o));
    return shape;
  };
  std::vector<Shape> opened;
  for (const auto& key : keys_) {
    auto* window = OpenCardInfo(key);
    ASSERT_NE(window, nullptr) << key;
    opened.push_back(shapeOf(*window));
    window->GetComponent<Vavovi::PopUpWindowComponent>()->Close();
    Seconds(12);
  }
  int fewest = opened.front().Boxes, most = fewest;
  for (const auto& shape : opened) fewest = std::min(fewest, shape.Boxes), most = std::max(most, shape.Boxes);
  ASSERT_LT(fewest, most) << "the pack's cards show different numbers of boxes";
  // One window, its card's record switched to each card in turn (the card
  // with the most boxes first, then each other), as a change of the card
  // seen in an open window redraws it.
  auto* window = OpenCardInfo(keys_.front());
  ASSERT_NE(window, nullptr);
  auto pet = OwnCard(keys_.front());
  const auto own = pet->Pet;
  for (std::size_t round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      const bool widest = opened[i].Boxes == most;
      if ((round == 0) != widest) continue;
      SCOPED_TRACE(keys_[i]);
      pet->Pet = keys_[i];
      window->Redisplay();
      Seconds(12);
      const Shape shape = shapeOf(*window);
      EXPECT_EQ(shape.Boxes, opened[i].Boxes);
      ASSERT_EQ(shape.Rows.size(), opened[i].Rows.size());
      for (std::size_t r = 0; r < shape.Rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_NEAR(shape.Rows[r].yMin(), opened[i].Rows[r].yMin(), 0.5f);
        EXPECT_NEAR(shape.Rows[r].height, opened[i].Rows[r].height, 0.5f);
      }
    }
  pet->Pet = own;
  window->GetComponent<Vavovi::PopUpWindowComponent>()->Close();
  Seconds(12);
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, BigCardScene, ::testing::Values("en_us", "zh_cn", "zh_tw"));

}  // namespace
}  // namespace VavoviScripts::GuiComponent
