// The client text record's key forms, the fallbacks its readers show, and
// formatting of patterns that come from data.
#include <gtest/gtest.h>

#include "framework/foundation/format.h"
#include "model/config/client_text_info.h"
#include "model/config/config_test_support_test.h"
#include "model/core/currency_records.h"

namespace Vavovi::Model {
namespace {

using Testing::ConfigTest;
using Vessa::LogMessageType;

class ClientTextTest : public ConfigTest {};

// Fields left out are null, not empty. The tests rely on that difference, since several readers
// answer null and empty texts differently.
std::shared_ptr<ClientTextInfo> Text(Vessa::NullableString text, Vessa::NullableString description = std::nullopt,
                                     Vessa::NullableString brief = std::nullopt) {
  auto info = std::make_shared<ClientTextInfo>();
  info->Text = std::move(text);
  info->Description = std::move(description);
  info->Brief = std::move(brief);
  return info;
}

// Runs the same key first with nothing stored and then with a record whose Text is null, because
// GetClientText answers the empty string in the first case and null in the second.
TEST_F(ClientTextTest, FixedKeysAnswerTheStoredTextOrTheirFallbacks) {
  // Nothing stored: the property is empty, the accessor a fallback record.
  EXPECT_EQ(ClientTextInfo::GetClientText("LvOpen"), std::string());
  const auto fallback = ClientTextInfo::GetClientTextInfo("LvOpen");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->Text, "ClientText.LvOpen");
  EXPECT_EQ(fallback->Description, std::string());
  EXPECT_EQ(fallback->Brief, std::string());
  EXPECT_EQ(fallback->FontSizeRate, 0.0f);
  EXPECT_FALSE(fallback->NeedTraslate);

  const auto stored = Text(std::nullopt);
  data.Add("ClientText.LvOpen", stored);
  EXPECT_EQ(ClientTextInfo::GetClientText("LvOpen"), std::nullopt) << "a stored null text stays null";
  // Compares pointers, so the stored record itself must come back, not a copy and not a new
  // fallback.
  EXPECT_EQ(ClientTextInfo::GetClientTextInfo("LvOpen"), stored);
}

TEST_F(ClientTextTest, EnumerationValuesAreKeyedByTypeNameAndValueName) {
  const Vessa::Boxed gold(CurrencyTypes::Gold);
  // The number 3 is the value of Gold, and the key is built from its name.
  EXPECT_EQ(ClientTextInfo::EnumValueKey(Vessa::TypeOf<CurrencyTypes>(), 3), "Vavovi.Model.CurrencyTypes.Gold");
  EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(gold), nullptr);
  EXPECT_EQ(ClientTextInfo::GetTextByEnumValue(gold), "Gold");
  EXPECT_EQ(ClientTextInfo::GetTextInfoByEnumValue(Vessa::Boxed()), nullptr);
  // No enumerator has the number 977, so the digits serve as the name, and with no record stored
  // they are also the text.
  EXPECT_EQ(ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(static_cast<CurrencyTypes>(977))), "977");
  EXPECT_EQ(EnumTextLookup::GetText(gold), "miss-text:Gold");
  EXPECT_EQ(EnumTextLookup::GetDescription(gold), "miss-desc:Gold");
  EXPECT_EQ(EnumTextLookup::GetBrief(gold), "miss-brf:Gold");

  data.Add("Vavovi.Model.CurrencyTypes.Gold", Text("Gold coins", "Shiny", std::nullopt));
  EXPECT_EQ(ClientTextInfo::GetTextByEnumValue(gold), "Gold coins");
  EXPECT_EQ(EnumTextLookup::GetDescription(gold), "Shiny");
  // The record exists and its Brief is null, so the answer is empty without the "miss-brf:"
  // prefix.
  EXPECT_EQ(EnumTextLookup::GetBrief(gold), "");

  // Here a record is found, yet the name is shown, because GetTextByEnumValue treats a null Text
  // like a missing record.
  data.Add("Vavovi.Model.CurrencyTypes.Ring", Text(std::nullopt));
  EXPECT_EQ(ClientTextInfo::GetTextByEnumValue(Vessa::Boxed(CurrencyTypes::Ring)), "Ring") << "a null text";
}

TEST_F(ClientTextTest, TypesAreKeyedByTheirRegistrationKey) {
  const auto text = Text("a shop");
  // This is the key ShopConfig is registered under. The lookup goes from the type to its
  // registration to this key, so the literal must match the registered one exactly.
  data.Add("bc537204-b034-43d8-9a97-b063914ed95f", text);
  EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&Vessa::TypeOf<ShopConfig>()), text);
  // The fixture class serves as a type that has no registration.
  EXPECT_EQ(ClientTextInfo::GetTextInfoByType(&Vessa::TypeOf<Testing::ConfigTest>()), nullptr) << "not registered";
  EXPECT_EQ(ClientTextInfo::GetTextInfoByType(nullptr), nullptr);
}

TEST_F(ClientTextTest, KeyLookupsShowWhichTextIsMissing) {
  EXPECT_EQ(TextLookup::GetText("pet.cat"), "miss-text:pet.cat");
  EXPECT_EQ(TextLookup::GetDescription("pet.cat"), "miss-desc:pet.cat");
  EXPECT_EQ(TextLookup::GetPreview("pet.cat"), "miss-prev:pet.cat");
  // No arguments are needed, since a missing key returns before any formatting.
  EXPECT_EQ(TextLookup::GetDescriptionFormat("pet.cat", {}), "miss-desc:pet.cat");
  EXPECT_EQ(TextLookup::GetPreviewFormat("pet.cat", {}), "miss-prev:pet.cat");
  // Each field has its own content, so reading the wrong one would fail. With the argument 7,
  // "Level {0}" gives "Level 7" and "{0:D3}" pads to three digits, "007".
  data.Add("pet.cat", Text("Cat", "Level {0}", "{0:D3}"));
  const Vessa::FormatArg args[] = {7};
  EXPECT_EQ(TextLookup::GetText("pet.cat"), "Cat");
  EXPECT_EQ(TextLookup::GetDescriptionFormat("pet.cat", args), "Level 7");
  EXPECT_EQ(TextLookup::GetPreviewFormat("pet.cat", args), "007");
}

TEST_F(ClientTextTest, EachTextIsFormattedOnItsOwn) {
  // The placeholders stand in reverse order to show that they pick arguments by number: {1} is 3
  // and {0} is "gold".
  const auto info = Text(std::nullopt, "{1} of {0}", "");
  const Vessa::FormatArg args[] = {"gold", 3};
  EXPECT_EQ(info->GetTextFormat(args), "") << "a null text is not formatted";
  EXPECT_EQ(info->GetDescriptionFormat(args), "3 of gold");
  EXPECT_EQ(info->GetBriefFormat(args), "");
}

// A pattern from data that the formatter refuses is shown raw and
// logged; it never reaches the caller as an error.
TEST_F(ClientTextTest, AMalformedPatternFromDataIsLoggedAndShownRaw) {
  const Vessa::FormatArg one[] = {1};
  // With one argument given, the patterns are an unclosed brace, an unclosed placeholder, an index
  // beyond the arguments, a placeholder that is not a number, and a closing brace before an
  // opening one.
  for (const char* pattern : {"{", "{0", "value {1}", "{x}", "}{"}) {
    SCOPED_TRACE(pattern);
    const auto info = Text(pattern);
    // Cleared for each pattern, so that an error logged for an earlier one cannot satisfy the
    // check below.
    device->ClearLogs();
    EXPECT_EQ(info->GetTextFormat(one), pattern);
    EXPECT_TRUE(LoggedWith(LogMessageType::Error, std::string("\"") + pattern + "\" is not a valid format pattern"));
  }
}

TEST_F(ClientTextTest, BindingsPickTheirTextAndScaleTheFont) {
  const auto info = Text("t", "d", "b");
  EXPECT_EQ(info->GetBindText(TextBindTarget::Text), "t");
  EXPECT_EQ(info->GetBindText(TextBindTarget::Description), "d");
  EXPECT_EQ(info->GetBindText(TextBindTarget::Brief), "b");
  // The number 3 lies just past Brief, the last enumerator.
  EXPECT_EQ(info->GetBindText(static_cast<TextBindTarget>(3)), "");

  // All sizes start from a base of 25. The rate 1.5 gives 37.5 and is cut to 37, and 0.5 gives
  // 12.5 and is cut to 12. The rates 1e30 and NaN give no usable integer, so the base size stays.
  const std::pair<float, std::int32_t> rates[] = {
      {0, 25}, {1, 25}, {1.5f, 37}, {0.5f, 12}, {1e30f, 25}, {std::numeric_limits<float>::quiet_NaN(), 25}};
  for (const auto& [rate, size] : rates) {
    info->FontSizeRate = rate;
    EXPECT_EQ(info->GetFontSize(25), size) << rate;
  }
}

}  // namespace
}  // namespace Vavovi::Model
