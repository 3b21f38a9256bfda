// The fixed client texts: the key list, the three members of each key, and
// their answers with and without data, through a language layer and after a
// reload.
#include "client/texts/client_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "client/texts/texts_test_support_test.h"

namespace Vavovi::Client {
namespace {

using Testing::TextsTest;

// One key's name, its constant and pointers to its two functions, so the tests can loop over
// members that the key list generates.
struct Member {
  std::string_view Name;
  std::string_view Key;
  std::string (*Text)();
  std::shared_ptr<Model::ClientTextInfo> (*Record)();
};

const std::vector<Member>& Members() {
// Expands to one row per key and takes the name from the key's own spelling, so a key added to the
// list is covered without a change here.
#define DUDOD_MEMBER_ROW(K) Member{#K, ClientText::Key_##K, &ClientText::K, &ClientText::Get##K},
  static const std::vector<Member> members{DUDOD_CLIENT_TEXT_KEYS(DUDOD_MEMBER_ROW)};
#undef DUDOD_MEMBER_ROW
  return members;
}

std::vector<std::string> GoldenKeys() {
  std::istringstream in(Testing::ReadTestData("client_text_keys.txt"));
  std::vector<std::string> keys;
  // Blank lines and lines starting with "#" are skipped, so the data file can carry remarks.
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') keys.push_back(line);
  return keys;
}

class ClientTextTest : public TextsTest {};

TEST_F(ClientTextTest, KeysAreTheGoldenListInItsOrder) {
  const auto golden = GoldenKeys();
  // Asserted before the loop because both lists are read by the same index.
  ASSERT_EQ(Members().size(), golden.size());
  for (std::size_t i = 0; i < golden.size(); ++i) {
    EXPECT_EQ(Members()[i].Name, golden[i]) << "row " << i;
    EXPECT_EQ(Members()[i].Key, "ClientText." + golden[i]);
  }
  // Written out in full as a check that does not depend on the joining used in the loop.
  EXPECT_EQ(ClientText::Key_StatusCodes_UnLogin, "ClientText.StatusCodes_UnLogin");
}

TEST_F(ClientTextTest, WithoutDataEveryKeyAnswersEmptyTextAndAFallbackRecordOfItsKey) {
  for (const Member& m : Members()) {
    EXPECT_EQ(m.Text(), "") << m.Name;
    const auto first = m.Record();
    ASSERT_NE(first, nullptr) << m.Name;
    EXPECT_EQ(first->Text, std::string(m.Key));
    EXPECT_EQ(first->Description, std::string());
    EXPECT_EQ(first->Brief, std::string());
    EXPECT_EQ(first->FontSizeRate, 0.0f);
    EXPECT_FALSE(first->NeedTraslate);
    const auto second = m.Record();
    // The pointers are compared, not the contents: two calls give two objects with equal text.
    EXPECT_NE(first, second) << m.Name << ": a fallback is made anew and never stored";
    EXPECT_EQ(second->Text, first->Text);
  }
  // Runs after every fallback has been made twice, so a fallback slipping into the store would be
  // found here.
  EXPECT_EQ(Vessa::DataStorage::GetObject<Model::ClientTextInfo>("ClientText.ButtonText_OK"), nullptr);
}

TEST_F(ClientTextTest, StoredRecordsAnswerThemselvesAndTheirText) {
  LoadTexts();
  EXPECT_EQ(ClientText::ButtonText_OK(), "OK");
  const auto record = ClientText::GetButtonText_OK();
  // Compares pointers, so a caller holding the record shares it with the store and must not treat
  // it as a private copy.
  EXPECT_EQ(record, Vessa::DataStorage::GetObject<Model::ClientTextInfo>("ClientText.ButtonText_OK"));
  EXPECT_EQ(ClientText::GetButtonText_OK(), record) << "the very stored record";
  // An empty and a null Text both read as empty; the record is still the stored one.
  EXPECT_EQ(ClientText::Title_Reward(), "");
  EXPECT_EQ(ClientText::GetTitle_Reward()->Text, std::string());
  // This record exists with a null Text, which is why its Description can still be read below.
  EXPECT_EQ(ClientText::Lv(), "");
  EXPECT_EQ(ClientText::GetLv()->Description, "no text");
  // Prefixed and bare names are different records.
  EXPECT_EQ(ClientText::StatusCodes_UnLogin(), "Please sign in");
  // The bare name has no record here, so the empty answer shows that the lookup does not fall back
  // to the prefixed key.
  EXPECT_EQ(ClientText::UnLogin(), "");
}

TEST_F(ClientTextTest, LanguageLayerWinsAndFallsBackToTheBaseData) {
  LoadTexts("zh_cn");
  EXPECT_EQ(ClientText::ButtonText_OK(), "确定");
  EXPECT_EQ(ClientText::ButtonText_Cancel(), "取消");
  // The first language layer is removed before the next is pushed; otherwise a key missing from
  // the English layer would find the Chinese text before the base record.
  Vessa::DataStorage::PopDataLayer();
  Vessa::DataStorage::PushDataLayer()->Load(Testing::ReadTestData("en_us_texts.json"), Vessa::DataConflictMode::Override);
  EXPECT_EQ(ClientText::ButtonText_OK(), "Okay") << "nothing cached: the new layer shows at the next call";
  EXPECT_EQ(ClientText::ButtonText_Cancel(), "Cancel") << "missing in the layer: the base record";
  // Empties the store including the pushed layer, since neither the layer's text nor the base one
  // is found afterwards.
  Vessa::DataStorage::Clear(true);
  EXPECT_EQ(ClientText::ButtonText_OK(), "");
}

TEST_F(ClientTextTest, KeysAreCaseSensitive) {
  LoadTexts();
  // Differs from the stored key only in one letter's case and must find nothing.
  EXPECT_EQ(ClientText::TextOf("ClientText.buttonText_OK"), "");
  EXPECT_EQ(ClientText::TextOf("ClientText.ButtonText_OK"), "OK");
}

}  // namespace
}  // namespace Vavovi::Client
