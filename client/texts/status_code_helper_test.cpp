// Status names: which enumeration value a name stands for after the four
// enumerations are walked, the key of each, and the text shown.
#include "client/texts/status_code_helper.h"

#include <gtest/gtest.h>

#include "client/texts/enum_text_classes.h"
#include "client/texts/texts_test_support_test.h"

namespace Vavovi::Client {
namespace {

using Testing::TextsTest;

class StatusCodeHelperTest : public TextsTest {};

// Covers names that one enumeration alone supplies to the table and names where a later one has
// overwritten an earlier, with the value and the key checked together so the two cannot drift
// apart.
TEST_F(StatusCodeHelperTest, NamesMapToTheLastEnumerationThatDeclaresThem) {
  struct Case {
    const char* Name;
    // The number alone does not tell values apart: 42 is TimeOut among the framework's statuses
    // and ChallengingByAnotherPlayer among the game's. The expected enumeration is therefore part
    // of each case.
    const Vessa::Type* Enum;
    std::int64_t Number;
    const char* Key;
  };
  const Vessa::Type* status = &Vessa::TypeOf<Vessa::StatusCodes>();
  const Vessa::Type* game = &Vessa::TypeOf<Model::VavoviStatusCode>();
  const Vessa::Type* account = &Vessa::TypeOf<Model::AccountStatusCode>();
  const Vessa::Type* phase = &Vessa::TypeOf<Model::BattlePhase>();
  for (const Case& c : {
           Case{"NotLoggedIn", status, 22, "ClientText.StatusCodes_UnLogin"},
           Case{"ConnectionClosed", status, 11, "ClientText.StatusCodes_ConnectionClosed"},
           Case{"TimeOut", status, 42, "TimeOut"},
           Case{"NotEnoughGold", game, 23, "Vavovi.Model.VavoviStatusCode.NotEnoughGold"},
           Case{"ChallengingByAnotherPlayer", game, 42, "Vavovi.Model.VavoviStatusCode.ChallengingByAnotherPlayer"},
           Case{"None", phase, 0, "Vavovi.Model.BattlePhase.None"},
           Case{"DataNotFound", game, 16, "Vavovi.Model.VavoviStatusCode.DataNotFound"},
           Case{"InternalError", account, 14, "Vavovi.Model.AccountStatusCode.InternalError"},
           Case{"ServerClosed", account, 11, "Vavovi.Model.AccountStatusCode.ServerClosed"},
           Case{"RequestNewResVersion", account, 8, "Vavovi.Model.AccountStatusCode.RequestNewResVersion"},
       }) {
    const Vessa::Boxed value = StatusCodeHelper::GetEnumObject(std::string(c.Name));
    // Asserted, not just expected, because the next line dereferences the enum value and must not
    // run without one.
    ASSERT_TRUE(value.IsEnum()) << c.Name;
    EXPECT_EQ(*value.TryGetEnum(), (Vessa::EnumBox{c.Enum, c.Number})) << c.Name;
    EXPECT_EQ(StatusCodeHelper::GetKey(Vessa::NullableString(c.Name)), c.Key);
  }
}

// Names are neither folded, trimmed nor read as numbers. "22" is the number of NotLoggedIn yet
// finds nothing, because the table is keyed by name; the empty string is looked up and missed,
// while null returns before any lookup.
TEST_F(StatusCodeHelperTest, UnknownNamesAnswerNothing) {
  for (const Vessa::NullableString& code :
       {Vessa::NullableString("notloggedin"), Vessa::NullableString(""), Vessa::NullableString(),
        Vessa::NullableString("22"), Vessa::NullableString("NotLoggedIn ")}) {
    EXPECT_TRUE(StatusCodeHelper::GetEnumObject(code).IsNull()) << code.value_or("<null>");
    EXPECT_EQ(StatusCodeHelper::GetKey(code), std::nullopt);
    // The unknown name is not repeated in the marker; GetLogText is the one that quotes it.
    EXPECT_EQ(StatusCodeHelper::GetText(code), "miss-text:");
  }
}

// Calls the overload that takes a status, which goes straight to the switch and never touches the
// table. That is why DataNotFound keeps its bare name here, though the same name looked up as text
// belongs to VavoviStatusCode.
TEST_F(StatusCodeHelperTest, FrameworkStatusKeys) {
  using S = Vessa::StatusCodes;
  struct Case {
    S Status;
    const char* Key;
  };
  // BadRequest, DataNotFound and the undeclared 7 take the default branch; the other eleven have a
  // case of their own in the switch.
  for (const Case& c : {Case{S::None, "ClientText.StatusCodes_None"},
                        Case{S::ServerInternalError, "ClientText.StatusCodes_ServerInternalError"},
                        Case{S::ServerNoResponse, "ClientText.StatusCodes_ServerNoResponse"},
                        Case{S::ServerNotImplemented, "ClientText.StatusCodes_ServerNotImplemented"},
                        Case{S::UnknownRequest, "ClientText.StatusCodes_UnknownRequest"},
                        Case{S::BadRequest, "BadRequest"},
                        Case{S::ConnectionClosed, "ClientText.StatusCodes_ConnectionClosed"},
                        Case{S::ClientError, "ClientText.StatusCodes_ClientError"},
                        Case{S::ChannelNotIdle, "ClientText.StatusCodes_ChannelNotIdle"},
                        Case{S::NotLoggedIn, "ClientText.StatusCodes_UnLogin"},
                        Case{S::NoPermission, "ClientText.StatusCodes_NoPermission"},
                        Case{S::InvalidCast, "ClientText.StatusCodes_InvalidCast"},
                        Case{S::DataNotFound, "DataNotFound"},
                        Case{static_cast<S>(7), "7"}})
    EXPECT_EQ(StatusCodeHelper::GetKey(c.Status), c.Key);
}

TEST_F(StatusCodeHelperTest, TextsComeFromTheDataStore) {
  // Must come before the GetText checks, which read the store at the moment of the call.
  LoadTexts();
  EXPECT_EQ(StatusCodeHelper::GetText(std::string("NotLoggedIn")), "Please sign in");
  EXPECT_EQ(StatusCodeHelper::GetText(std::string("NotEnoughGold")), "Not enough gold");
  // TimeOut is mapped, so its key is known, but no record is stored under that key even after
  // loading. The marker therefore names the key, unlike the bare one an unmapped name gets.
  EXPECT_EQ(StatusCodeHelper::GetText(std::string("TimeOut")), "miss-text:TimeOut");
  // The lookups above have already filled the table, so this call is a repeat. "None" is the
  // telling name to check, since a partial refill could hand it back to an earlier enumeration.
  StatusCodeHelper::Initialize();
  EXPECT_EQ(StatusCodeHelper::GetKey(Vessa::NullableString("None")), "Vavovi.Model.BattlePhase.None")
      << "a second Initialize changes nothing";
}

// A log line names the status in words, with or without the configuration's
// texts: never the screen's marker, never an empty line.
TEST_F(StatusCodeHelperTest, LogTextsNameTheStatusInWords) {
  struct Case {
    // Nullable so that the empty string and null can be separate cases; both must read as "no
    // status".
    Vessa::NullableString Code;
    const char* Before;  // before the texts are read
    const char* After;   // once they are
  };
  // Only the two names with a configured text differ between the columns. TimeOut has a key
  // without a text, "Lost" has no key at all, and the last two carry no name.
  const Case cases[] = {
      {std::string("TimeOut"), "TimeOut (no text for \"TimeOut\")", "TimeOut (no text for \"TimeOut\")"},
      {std::string("NotLoggedIn"), "NotLoggedIn (no text for \"ClientText.StatusCodes_UnLogin\")",
       "Please sign in (NotLoggedIn)"},
      {std::string("NotEnoughGold"), "NotEnoughGold (no text for \"Vavovi.Model.VavoviStatusCode.NotEnoughGold\")",
       "Not enough gold (NotEnoughGold)"},
      {std::string("Lost"), "unknown status \"Lost\"", "unknown status \"Lost\""},
      {std::string(""), "no status", "no status"},
      {std::nullopt, "no status", "no status"},
  };
  // The pass without texts has to run first, as nothing in the loop unloads them again. The second
  // pass uses the table filled in the first, which shows that the entries do not depend on when
  // the texts arrive.
  for (bool loaded : {false, true}) {
    if (loaded) LoadTexts();
    for (const Case& c : cases) {
      const std::string line = StatusCodeHelper::GetLogText(c.Code);
      EXPECT_EQ(line, loaded ? c.After : c.Before) << c.Code.value_or("<null>");
      // The shared beginning of the markers is searched for, so "miss-text:", "miss-desc:" and
      // "miss-prev:" would all be caught.
      EXPECT_EQ(line.find("miss-"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace Vavovi::Client
