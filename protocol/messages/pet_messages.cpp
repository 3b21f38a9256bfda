/*
 * Supplies two lists for the pet, card deck and profession messages that have to agree with each
 * other: one ties each C++ type to a position and an identifier, the other says which messages are
 * requests, how they are answered and which are pushes. Both use the same position for the same
 * message, so PetLevelUp is 39 in each. A result has a type row but no route of its own; it
 * appears as the answer inside its request's route.
 */
#include "protocol/messages/pet_messages.h"

#include <vector>

#include "protocol/messages/internal/message_areas.h"
#include "protocol/messages/protocol_rows_io.h"

namespace Vavovi::Protocol {

// Each of these lines completes a VESSA_DECLARE_TYPE in the header. The last part of the string is
// the short name that the routes below use, so renaming a type means changing the struct, this
// string and the routes together.
VESSA_DEFINE_TYPE(PetLevelUp, "Vavovi.Protocol.PetLevelUp", nullptr)
VESSA_DEFINE_TYPE(PetLevelUpResult, "Vavovi.Protocol.PetLevelUpResult", nullptr)
VESSA_DEFINE_TYPE(PetStrengthen, "Vavovi.Protocol.PetStrengthen", nullptr)
VESSA_DEFINE_TYPE(PetStrengthenResult, "Vavovi.Protocol.PetStrengthenResult", nullptr)
VESSA_DEFINE_TYPE(StickItemNotify, "Vavovi.Protocol.StickItemNotify", nullptr)
VESSA_DEFINE_TYPE(PetItemNotify, "Vavovi.Protocol.PetItemNotify", nullptr)
VESSA_DEFINE_TYPE(OpenPetSlot, "Vavovi.Protocol.OpenPetSlot", nullptr)
VESSA_DEFINE_TYPE(EquipPetAt, "Vavovi.Protocol.EquipPetAt", nullptr)
VESSA_DEFINE_TYPE(ChangeProfession, "Vavovi.Protocol.ChangeProfession", nullptr)
VESSA_DEFINE_TYPE(UpdatePetIsNew, "Vavovi.Protocol.UpdatePetIsNew", nullptr)
VESSA_DEFINE_TYPE(PetClearStrengthenCD, "Vavovi.Protocol.PetClearStrengthenCD", nullptr)
VESSA_DEFINE_TYPE(ChangeCardDeck, "Vavovi.Protocol.ChangeCardDeck", nullptr)
VESSA_DEFINE_TYPE(PetEquipNotify, "Vavovi.Protocol.PetEquipNotify", nullptr)
VESSA_DEFINE_TYPE(ProfessionUnlockNotify, "Vavovi.Protocol.ProfessionUnlockNotify", nullptr)
VESSA_DEFINE_TYPE(ProfessionNotify, "Vavovi.Protocol.ProfessionNotify", nullptr)
VESSA_DEFINE_TYPE(CardDeckNotify, "Vavovi.Protocol.CardDeckNotify", nullptr)
VESSA_DEFINE_TYPE(EquipPetOpenSlotNotify, "Vavovi.Protocol.EquipPetOpenSlotNotify", nullptr)

namespace Internal {

// Gives 17 rows, positions 39 to 56 without 45. Positions are written out rather than counted, so
// adding or removing a row shifts no other.
std::vector<ProtocolTypeRow> PetMessageRows() {
  return {
    MessageRow<PetLevelUp>(39, "84916717-1a10-4430-8800-f79a52b9f6b4"),
    MessageRow<PetLevelUpResult>(40, "29520ab7-587f-4065-97ab-6baf0f896a5d"),
    MessageRow<PetStrengthen>(41, "d12c840d-ddbe-4f65-b120-b2de0636926d"),
    MessageRow<PetStrengthenResult>(42, "eeafcec2-7b88-45a5-ba12-7672f43a7059"),
    MessageRow<StickItemNotify>(43, "96e66b3a-b77a-4eaa-952b-6e8be5474c91"),
    MessageRow<PetItemNotify>(44, "234c158b-2a4d-4e31-8114-c8e72fe3021e"),
    MessageRow<OpenPetSlot>(46, "ccbf1af9-99e5-40b4-a64e-e977d0ac734c"),
    MessageRow<EquipPetAt>(47, "a03a32cd-1ccf-4a46-bdd2-dc7654e90f24"),
    MessageRow<ChangeProfession>(48, "d354753b-6ffb-4e47-b012-81142ef126c7"),
    MessageRow<UpdatePetIsNew>(49, "d37a600c-c566-4350-b90b-2b1a293d4d54"),
    MessageRow<PetClearStrengthenCD>(50, "188dd844-38e4-416d-ad70-25417eea29c5"),
    MessageRow<ChangeCardDeck>(51, "80a003ed-5ea2-44ca-a7aa-65e697555feb"),
    MessageRow<PetEquipNotify>(52, "76253e0e-19f6-430f-baf8-fbf1d6191fd5"),
    MessageRow<ProfessionUnlockNotify>(53, "2b6c25fb-2994-4979-aa8d-ab8c24432847"),
    MessageRow<ProfessionNotify>(54, "09ea8114-8a37-4341-8752-ed8c45ac819c"),
    MessageRow<CardDeckNotify>(55, "74657347-607e-4843-a382-de4ab2ce1c12"),
    MessageRow<EquipPetOpenSlotNotify>(56, "af0c6020-d53e-4022-baee-ba65328210bb"),
  };
}

// Gives 15 routes: the 17 rows less the two results at 40 and 42. Types are named by string here,
// so a misspelt name still compiles and only a test or a lookup shows it. The first route reads:
// position 39, answered by PetLevelUpResult, on channel 1, causing the push PetItemNotify. A
// position or name used twice makes OrderRoutes throw.
std::vector<MessageRoute> PetMessageRoutes() {
  return {
    RequestRoute(39, "PetLevelUp", "PetLevelUpResult", 1, {"PetItemNotify"}),
    RequestRoute(41, "PetStrengthen", "PetStrengthenResult", 1, {"PetItemNotify"}),
    PushRoute(43, "StickItemNotify"),
    PushRoute(44, "PetItemNotify"),
    RequestRoute(46, "OpenPetSlot", "EmptyResult", 1),
    RequestRoute(47, "EquipPetAt", "EmptyResult", 1),
    RequestRoute(48, "ChangeProfession", "EmptyResult", 1),
    RequestRoute(49, "UpdatePetIsNew", "EmptyResult", 2),
    RequestRoute(50, "PetClearStrengthenCD", "EmptyResult", 1, {"PetItemNotify"}),
    RequestRoute(51, "ChangeCardDeck", "EmptyResult", 4),
    PushRoute(52, "PetEquipNotify"),
    PushRoute(53, "ProfessionUnlockNotify"),
    PushRoute(54, "ProfessionNotify"),
    PushRoute(55, "CardDeckNotify"),
    PushRoute(56, "EquipPetOpenSlotNotify"),
  };
}

}  // namespace Internal
}  // namespace Vavovi::Protocol
