// A script's tips bubble over a card of a side's hand, found by pet key.
#include "game/view/pets/pet_card_tips.h"

#include <gtest/gtest.h>

#include "game/skills/pet_list.h"
#include "game/view/pets/game_pet_list_component.h"
#include "game/view/pets/pets_test_support.h"
#include "model/pets/player_pet_item.h"

namespace Vavovi::Game::Testing {
namespace {

using Model::PlayerSides;

class PetCardTipsTest : public PetViewTest {
protected:
  // The list gets its board, card template and five slots before SetSide, and one frame runs
  // before a test adds pets.
  void SetUp() override {
    PetViewTest::SetUp();
    Engine::SceneObject* root = world->CreateObject("Hand");
    list = root->AddComponent<GamePetListComponent>();
    list->Board = host;
    list->GamePetType = MakeCardTemplate(*world, root)->GetRefAs<GamePetComponent>();
    Engine::Ref<Engine::SceneObject>* slots[] = {&list->Position1, &list->Position2, &list->Position3,
                                                 &list->Position4, &list->PositionCast};
    // Slot0 to Slot3 fill Position1 to Position4, and Slot4 fills PositionCast.
    for (int i = 0; i < 5; ++i) *slots[i] = world->CreateObject("Slot" + std::to_string(i), root)->GetRef();
    list->SetSide(PlayerSides::MySide);
    Frames(1);
  }
  // Puts a level 1 pet in the hand's list and returns its card, or null when the list has no pet
  // of that key or the hand no card for it. CardOf takes the list's own pet, not the item added,
  // hence the second lookup by key.
  GamePetComponent* Add(const char* key) {
    auto item = std::make_shared<Model::PlayerPetItem>();
    item->Pet = key;
    item->Level = 1;
    list->PetListMain()->AddGamePet(item, false);
    Frames(1);  // the card starts
    const auto pet = list->PetListMain()->GetDudodPet(key);
    return pet ? list->CardOf(*pet) : nullptr;
  }
  GamePetListComponent* list = nullptr;
};

TEST_F(PetCardTipsTest, TheNamedCardShowsTheMessageForThreeSeconds) {
  GamePetComponent* panda = Add("Panda");
  GamePetComponent* fox = Add("Fox");
  ASSERT_NE(panda, nullptr);
  ASSERT_NE(fox, nullptr);
  EXPECT_TRUE(ShowPetCardTips(list, "Fox", "Feed the fox"));
  EXPECT_EQ(fox->TipsTextAttack.Get()->GetText(), "Feed the fox");
  EXPECT_TRUE(fox->TipsGroupAttack.Get()->ActiveSelf());
  EXPECT_EQ(panda->TipsTextAttack.Get()->GetText(), "") << "only the named card";
  // At 1/60 s a frame, 179 frames make 2.98 s and 181 make 3.02 s, so the two checks sit one frame
  // either side of the three seconds.
  Frames(179);
  EXPECT_TRUE(fox->TipsGroupAttack.Get()->ActiveSelf());
  Frames(2);
  EXPECT_FALSE(fox->TipsGroupAttack.Get()->ActiveSelf());
  EXPECT_EQ(fox->TipsTextAttack.Get()->GetText(), "");
}

TEST_F(PetCardTipsTest, NoListNoCardOrNoBoardViewShowsNothing) {
  // Panda really is in the hand, so the null hand and the side call below fail for want of a hand
  // or a board view, not of a card.
  GamePetComponent* panda = Add("Panda");
  ASSERT_NE(panda, nullptr);
  EXPECT_FALSE(ShowPetCardTips(static_cast<GamePetListComponent*>(nullptr), "Panda", "hi"));
  EXPECT_FALSE(ShowPetCardTips(list, "Boar", "hi"));
  EXPECT_FALSE(ShowPetCardTips(list, "", "hi"));
  EXPECT_FALSE(ShowPetCardTips(PlayerSides::MySide, "Panda", "hi")) << "this battle has no board view";
  EXPECT_EQ(panda->TipsTextAttack.Get()->GetText(), "");
}

}  // namespace
}  // namespace Vavovi::Game::Testing
