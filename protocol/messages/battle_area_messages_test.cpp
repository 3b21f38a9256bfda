// What the family harness does not show for the battle, debug, island,
// season and social messages: enumerations by value name with the lowest
// value for an unknown one, the misspelt wire name that binds, bodies
// without fields, the link getters, and hostile bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/foundation/errors.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "framework/types/object_type.h"
#include "model/battle/finish_level_info.h"
#include "model/battle/match_records.h"
#include "model/battle/notify_records.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/record_conformance_test.h"
#include "model/core/reward_info.h"
#include "model/pets/hotpot_info.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_info.h"
#include "model/player/profile_records.h"
#include "model/player/statistics_records.h"
#include "protocol/messages/battle_messages.h"
#include "protocol/messages/debug_messages.h"
#include "protocol/messages/island_messages.h"
#include "protocol/messages/message_routes.h"
#include "protocol/messages/link_getters_test.h"
#include "protocol/messages/protocol_conformance_test.h"
#include "protocol/messages/season_messages.h"
#include "protocol/messages/social_messages.h"

namespace Vavovi::Protocol {
namespace {

class BattleAreaMessages : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Conformance::RegisterFamilies(); }
};

template <class T>
std::shared_ptr<T> FromJson(const std::string& json) {
  Vessa::JsonDataReader r(json);
  return ProtocolFormatter::TypeInfoOf<T>()->Read(&r).template GetRef<T>();
}

template <class T>
std::string ToJson(const std::shared_ptr<T>& message) {
  Vessa::JsonDataWriter w;
  ProtocolFormatter::TypeInfoOf<T>()->Write(&w, Vessa::Boxed(message));
  return w.ToString().value_or("");
}

TEST_F(BattleAreaMessages, DeckAndCurrencyTravelByNameAndAnUnknownNameReadsAsTheLowestValue) {
  using Model::CardDeckTypes;
  using Model::CurrencyTypes;
  struct Case {
    std::string Json;
    CardDeckTypes Deck;
  };
  const Case decks[] = {
      {R"({"CardDeck":"A"})", CardDeckTypes::A}, {R"({"CardDeck":"C"})", CardDeckTypes::C},
      {R"({"CardDeck":"E"})", CardDeckTypes::E}, {R"({"CardDeck":""})", CardDeckTypes::A},
      {R"({"CardDeck":"F"})", CardDeckTypes::A}, {R"({"CardDeck":"c"})", CardDeckTypes::A},
  };
  for (const Case& c : decks) {
    EXPECT_EQ(FromJson<StartResIslandBattle>(c.Json)->CardDeck, c.Deck) << c.Json;
    EXPECT_EQ(FromJson<AdsStarChestUp>(c.Json)->CardDeck, c.Deck) << c.Json;
    EXPECT_EQ(FromJson<StartBattle>(c.Json)->CardDeck, c.Deck) << c.Json;
  }
  auto start = std::make_shared<StartResIslandBattle>();
  start->CardDeck = CardDeckTypes::D;
  EXPECT_NE(ToJson(start).find(R"("CardDeck":"D")"), std::string::npos) << ToJson(start);

  EXPECT_EQ(FromJson<DebugSetCurrency>(R"({"Type":"Rank","Value":501})")->Type, CurrencyTypes::Rank);
  EXPECT_EQ(FromJson<DebugSetCurrency>(R"({"Type":"","Value":501})")->Type, CurrencyTypes::None);
  EXPECT_EQ(FromJson<DebugSetCurrency>(R"({"Type":"Ranks","Value":501})")->Type, CurrencyTypes::None);
}

TEST_F(BattleAreaMessages, TheStackTraceIsFoundOnlyUnderItsMisspeltName) {
  EXPECT_EQ(FromJson<DebugClientError>(R"j({"Error":"e","Detial":"at Foo()"})j")->Detial, "at Foo()");
  EXPECT_EQ(FromJson<DebugClientError>(R"j({"Error":"e","Detail":"at Foo()"})j")->Detial, std::nullopt);
  auto report = std::make_shared<DebugClientError>();
  report->Detial = "trace";
  EXPECT_NE(ToJson(report).find(R"("Detial":"trace")"), std::string::npos) << ToJson(report);
}

TEST_F(BattleAreaMessages, ANullTextReadsBackNullInJson) {
  // CancelBattle goes out with a null version; binary and BSON keep no null
  // text and bring it back empty, as for every text.
  const auto back = FromJson<CancelBattle>(ToJson(std::make_shared<CancelBattle>()));
  EXPECT_EQ(back->GameResVersion, std::nullopt);
  auto stat = std::make_shared<AddStatEvent>();
  stat->Parameters.push_back(std::make_shared<StatEventParameter>());
  stat->Parameters[0]->Name = "count";
  const auto statBack = FromJson<AddStatEvent>(ToJson(stat));
  ASSERT_EQ(statBack->Parameters.size(), 1u);
  EXPECT_EQ(statBack->Parameters[0]->Name, "count");
  EXPECT_EQ(statBack->Parameters[0]->Value, std::nullopt);
}

// A body without fields writes nothing behind its present mark; any two are equal, and a clone
// into a given target is that very target.
template <class T>
void CheckEmptyBody() {
  SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
  auto* info = ProtocolFormatter::TypeInfoOf<T>();
  ASSERT_NE(info, nullptr);
  Vessa::BinaryDataWriter w;
  info->Write(&w, Vessa::Boxed(std::make_shared<T>()));
  Vessa::BinaryDataWriter presentMarkOnly;
  presentMarkOnly.WriteEmpty(false);
  const auto bytes = w.ToBytes();
  EXPECT_EQ(bytes, presentMarkOnly.ToBytes());
  Vessa::BinaryDataReader r(bytes);
  EXPECT_NE(info->Read(&r).template TryGetRef<T>(), nullptr);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(std::make_shared<T>()), Vessa::Boxed(std::make_shared<T>())));
  const auto source = std::make_shared<T>();
  const auto target = std::make_shared<T>();
  EXPECT_EQ(Vessa::ObjectType::Clone(source, target), target);
}

TEST_F(BattleAreaMessages, BodiesWithoutFieldsWriteNothingAndCloneIntoTheirTarget) {
  CheckEmptyBody<RefreshBattleResult>();
  CheckEmptyBody<RefreshRevengeResult>();
  CheckEmptyBody<SetupDefenseTowerResult>();
  CheckEmptyBody<GetGuildInvitationCode>();
  CheckEmptyBody<UpdateResourceIsland>();
  CheckEmptyBody<DebugAddBattleNotifyResult>();
  CheckEmptyBody<DebugSetCurrencyResult>();
  CheckEmptyBody<DebugClientErrorResult>();
  CheckEmptyBody<AdsRecoverVitality>();
  CheckEmptyBody<AdsCookingSpeedUpResult>();
  CheckEmptyBody<AdsSiteChestUpResult>();
}

TEST_F(BattleAreaMessages, ACloneWithAutomaticCreationFillsAnAbsentNotification) {
  const auto source = std::make_shared<DebugAddBattleNotify>();
  EXPECT_EQ(Vessa::ObjectType::Clone(source)->Notify, nullptr);
  const auto filled = Vessa::ObjectType::Clone(source, std::shared_ptr<DebugAddBattleNotify>(), true);
  ASSERT_NE(filled->Notify, nullptr);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Vessa::Boxed(filled->Notify),
                                              Vessa::Boxed(std::make_shared<Model::BattleNotifyItem>())));
}

TEST_F(BattleAreaMessages, LinkGettersAnswerOnlyARecordOfTheirTypeUnderTheKey) {
  Model::Testing::FakeModelData data;
  const auto level = std::make_shared<Model::LevelBasicInfo>();
  const auto pet = std::make_shared<Model::PetInfo>();
  const auto hotpot = std::make_shared<Model::HotpotInfo>();
  data.Add("L1", level);
  data.Add("P1", pet);
  data.Add("H1", hotpot);
  // Another type under the key each getter asks for.
  data.Add("L2", std::make_shared<Model::PetInfo>());
  data.Add("P2", std::make_shared<Model::HotpotInfo>());
  data.Add("H2", std::make_shared<Model::LevelBasicInfo>());

  using Testing::Link;
  const Testing::LinkCase cases[] = {
      {"RefreshRevenge", Link(RefreshRevenge{}, &RefreshRevenge::Level, [](const RefreshRevenge& m) { return m.GetLevelObject(); }),
       "L1", "L2", level},
      {"RevengeStateNotify",
       Link(RevengeStateNotify{}, &RevengeStateNotify::Level, [](const RevengeStateNotify& m) { return m.GetLevelObject(); }),
       "L1", "L2", level},
      {"SocialShareNewCard",
       Link(SocialShareNewCard{}, &SocialShareNewCard::Card, [](const SocialShareNewCard& m) { return m.GetCardObject(); }),
       "P1", "P2", pet},
      {"GetCardInvitationCode",
       Link(GetCardInvitationCode{}, &GetCardInvitationCode::Card,
            [](const GetCardInvitationCode& m) { return m.GetCardObject(); }),
       "P1", "P2", pet},
      {"DebugAddHotpot",
       Link(DebugAddHotpot{}, &DebugAddHotpot::Hotpot, [](const DebugAddHotpot& m) { return m.GetHotpotObject(); }),
       "H1", "H2", hotpot},
  };
  Testing::CheckLinkGetters(cases);
}

// Regression: the name rule filed DebugAddBattleNotify, which ends in
// "Notify", as a push; it is a request answered by its own result.
TEST_F(BattleAreaMessages, DebugAddBattleNotifyIsARequestDespiteItsName) {
  EXPECT_EQ(KindOfMessage("DebugAddBattleNotify"), MessageKind::Request);
  const MessageRoute* route = FindRoute("DebugAddBattleNotify");
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->Kind, MessageKind::Request);
  ASSERT_EQ(route->Answers.size(), 1u);
  EXPECT_EQ(route->Answers[0], "DebugAddBattleNotifyResult");
}

// Every strict prefix of a filled body is the readers' error (the kind the
// codec and the fuzz target catch), never a crash, another exception, or a
// record made up from bytes past the end.
template <class T>
void CheckTruncatedBinaryIsAnError() {
  SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
  auto* info = ProtocolFormatter::TypeInfoOf<T>();
  Vessa::BinaryDataWriter w;
  info->Write(&w, Vessa::Boxed(Model::Conformance::Filled<T>(1)));
  const auto bytes = w.ToBytes();
  ASSERT_GT(bytes.size(), 0u);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    Vessa::BinaryDataReader r(cut);
    EXPECT_THROW(info->Read(&r), Vessa::Exception) << n << " of " << bytes.size() << " bytes";
  }
}

// A BSON body cut short or with a byte changed reads as some record or
// fails with the readers' error; anything else escapes the catch and fails
// the test (the sanitizer build checks the reads).
template <class T>
void CheckDamagedBsonIsHandled() {
  SCOPED_TRACE(Vessa::TypeOf<T>().FullName());
  auto* info = ProtocolFormatter::TypeInfoOf<T>();
  Vessa::BsonDataWriter w;
  info->Write(&w, Vessa::Boxed(Model::Conformance::Filled<T>(1)));
  const auto bytes = w.ToBytes();
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<std::uint8_t> flipped = bytes;
    flipped[n] = static_cast<std::uint8_t>(flipped[n] ^ 0xFF);
    for (const auto* input : {&cut, &flipped}) {
      try {
        Vessa::BsonDataReader r(*input);
        (void)info->Read(&r);
      } catch (const Vessa::Exception&) {
      }
    }
  }
}

TEST_F(BattleAreaMessages, DamagedBodiesAreErrorsNotCrashes) {
  CheckTruncatedBinaryIsAnError<FinishBattleResult>();
  CheckTruncatedBinaryIsAnError<GetBattleBriefResult>();
  CheckTruncatedBinaryIsAnError<AddStatEvent>();
  CheckTruncatedBinaryIsAnError<FinishSoloAdventure>();
  CheckTruncatedBinaryIsAnError<GetInvitationRewardResult>();
  CheckTruncatedBinaryIsAnError<SeasonDataNotify>();
  CheckDamagedBsonIsHandled<FinishBattleResult>();
  CheckDamagedBsonIsHandled<AddStatEvent>();
  CheckDamagedBsonIsHandled<StartResIslandBattle>();
}

TEST_F(BattleAreaMessages, AnOversizedListCountIsAnError) {
  // A new AddStatEvent ends in its 16-bit count of no parameters; the
  // escape 0xFFFF and a 32-bit count of 2^31 - 1 parameters with no bytes
  // behind it take its place.
  auto* info = ProtocolFormatter::TypeInfoOf<AddStatEvent>();
  Vessa::BinaryDataWriter w;
  info->Write(&w, Vessa::Boxed(std::make_shared<AddStatEvent>()));
  std::vector<std::uint8_t> bytes = w.ToBytes();
  ASSERT_GE(bytes.size(), 2u);
  ASSERT_EQ(bytes[bytes.size() - 2], 0);
  ASSERT_EQ(bytes[bytes.size() - 1], 0);
  bytes.resize(bytes.size() - 2);
  bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  Vessa::BinaryDataReader r(bytes);
  EXPECT_THROW(info->Read(&r), Vessa::Exception);
}

}  // namespace
}  // namespace Vavovi::Protocol
