// The pet, card-deck, profession and magic-item updaters against a
// logged-in cache.
#include "protocol/core/pet_updaters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "protocol/core/domain_updaters_test.h"
#include "protocol/messages/item_messages.h"

namespace Vavovi::Protocol::Testing {
namespace {

using Model::CardDeckTypes;
using Model::CardProfession;

// The table of cases: what to prepare, which record to send, the events expected and a check of
// the cache or save. raisesReceived is set for the updaters that hand their whole record to the
// cache, such as PetItemNotify, and left out for those that unpack it into single values, such as
// PetEquipNotify. A new case should follow the same distinction.
std::vector<UpdaterCase> PetCases() {
  return {
      {.name = "StickItemNotifyChangesNothing",
       .apply = Sends<StickItemNotifyUpdater>([](auto& m) {
         // The item has to be present, or the updater returns before it calls the cache and the
         // case would show nothing about UpdateCardStick.
         m.Item = std::make_shared<Model::PlayerStickItem>();
         m.Item->Stick = "Stick_1";
         m.Item->CardNum = 3;
       }),
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.cache.GetStickItem("Stick_1"), nullptr); },
       .reachesSave = false},
      {.name = "PetItemNotifyCopiesThePushedCardIntoTheCachedPet",
       .arrange = [](UpdaterFixture& t) { t.AddPet("Pet_A"); },
       .apply = Sends<PetItemNotifyUpdater>([](auto& m) {
         // A separate object with the same key as the prepared pet, so the values checked below
         // must have come across from the push.
         m.Item = UpdaterFixture::Pet("Pet_A");
         m.Item->CardNum = 4;
         m.Item->Level = 2;
       }),
       .events = {"PetUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             // Looked up again by its key; the check compares values, not pointers.
             auto pet = t.cache.GetPetItem("Pet_A");
             ASSERT_NE(pet, nullptr);
             EXPECT_EQ(pet->CardNum, 4);
             EXPECT_EQ(pet->Level, 2);
           },
       .raisesReceived = true},
      {.name = "CharacterAbilityNotifyReplacesTheAbilities",
       .apply = Sends<CharacterAbilityNotifyUpdater>(
           [](auto& m) { m.Ability = std::make_shared<Model::CharacterAbilityInfo>(); }),
       .events = {"CharacterAbilityUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr& sent) {
             // Compares pointers: the save holds the ability object that was sent, not a copy of
             // it.
             EXPECT_EQ(t.save->CharacterAbility, Sent<CharacterAbilityNotify>(sent)->Ability);
           },
       .raisesReceived = true},
      {.name = "PetEquipNotifyPutsThePetIntoTheSlot",
       .arrange =
           [](UpdaterFixture& t) {
             // One open slot: the login equips Pet_A, Pet_B waits.
             for (const char* key : {"Pet_A", "Pet_B"}) {
               t.AddPet(key);
               t.save->Pets.push_back(UpdaterFixture::Pet(key));
             }
             // With a single slot Pet_A fills the deck and Pet_B stays outside. The push therefore
             // replaces the pet in slot 0, and the case keeps clear of moving a pet of the deck
             // onto an empty slot, which throws.
             t.save->EquipPetAttackSlots = 1;
           },
       .apply = Sends<PetEquipNotifyUpdater>([](auto& m) {
         m.Key = "Pet_B";
         m.CardDeck = CardDeckTypes::C;
         m.Index = 0;
       }),
       .events = {"PetEquiped"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             auto pet = t.cache.GetEquipedPet(CardDeckTypes::C, 0);
             // The slot is read on the next line, so an empty one has to end the check here.
             ASSERT_NE(pet, nullptr);
             EXPECT_EQ(pet->Pet, "Pet_B");
           }},
      {.name = "ProfessionUnlockNotifyAddsTheProfession",
       .apply = Sends<ProfessionUnlockNotifyUpdater>([](auto& m) { m.Profession = CardProfession::Potion; }),
       .events = {"ProfessionUnlocked"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             const auto& unlocked = t.save->CharacterAbility->Professions;
             // Only membership is checked, as the list may hold other professions and their order
             // does not matter.
             EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), CardProfession::Potion), unlocked.end());
           }},
      {.name = "ProfessionNotifySetsTheDecksProfession",
       .apply = Sends<ProfessionNotifyUpdater>([](auto& m) {
         // The push names its deck, so the check reads the profession from deck B and from no
         // other.
         m.CardDeck = CardDeckTypes::B;
         m.Profession = CardProfession::Spell;
       }),
       .events = {"ProfessionChanged"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.cache.GetCardDeck(CardDeckTypes::B)->Profession, CardProfession::Spell);
           },
       .raisesReceived = true},
      {.name = "CardDeckNotifySelectsTheAttackAndDefendDecks",
       .apply = Sends<CardDeckNotifyUpdater>([](auto& m) {
         // Attack and defence are separate selections, each checked on its own, although both go
         // to deck C. One push that sets both is expected to raise CardDeckChanged once.
         m.AttackCardDeck = CardDeckTypes::C;
         m.DefendCardDeck = CardDeckTypes::C;
       }),
       .events = {"CardDeckChanged"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             EXPECT_EQ(t.save->SelectedAttackCardDeck, CardDeckTypes::C);
             EXPECT_EQ(t.save->SelectedDefendCardDeck, CardDeckTypes::C);
           },
       .raisesReceived = true},
      {.name = "EquipPetOpenSlotNotifyRaisesTheOpenSlotCount",
       .apply = Sends<EquipPetOpenSlotNotifyUpdater>([](auto& m) { m.EquipPetSlots = 4; }),
       .events = {"EquipPetOpenSlotUpdated"},
       .check = [](UpdaterFixture& t, const RecordPtr&) { EXPECT_EQ(t.save->EquipPetAttackSlots, 4); },
       .raisesReceived = true},
      {.name = "MagicItemStateNotifySetsTheCardCountOfItsType",
       .apply = Sends<MagicItemStateNotifyUpdater>([](auto& m) {
         // Without this record the updater would log a warning and return, since there would be no
         // type to set.
         m.MagicItem = std::make_shared<Model::MagicItemState>();
         m.MagicItem->MagicItemType = Model::MagicItemTypes::AddStep;
         // The pushed number is the new count: 3 is sent and 3 is read back.
         m.MagicItem->CardNum = 3;
       }),
       .events = {"MagicItemUpdated"},
       .check =
           [](UpdaterFixture& t, const RecordPtr&) {
             // Found by the type that was pushed, which is the only key the cache is given for the
             // entry.
             auto item = t.cache.GetMagicItemState(Model::MagicItemTypes::AddStep);
             ASSERT_NE(item, nullptr);
             EXPECT_EQ(item->CardNum, 3);
           }},
  };
}

// Takes the table as a whole, so a further case needs only an entry in PetCases.
DUDOD_UPDATER_CASES(Pet, PetCases);

}  // namespace
}  // namespace Vavovi::Protocol::Testing
