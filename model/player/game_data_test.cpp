// The player's save: the cases of the record that the family harness does
// not show, and the checked-in save of a player some weeks into the game,
// which every encoding must carry unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/foundation/boxed.h"
#include "framework/types/binary_data.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"
#include "model/core/fake_model_data_test.h"
#include "model/core/model_formatter.h"
#include "model/pets/level_records.h"
#include "model/pets/pet_info.h"
#include "model/player/full_save_sample_test.h"
#include "model/player/game_data.h"
#include "model/player/player_records.h"
#include "model/quests/quest_model_formatter.h"
#include "model/quests/quest_records.h"
#include "model/quests/site_records.h"

namespace Vavovi::Model {
namespace {

// Static helpers that send a save through one encoding and back. They all go through Info(), so
// the tests exercise the record's type information with only the reader or writer changing.
class SaveRecord : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Registration comes before any test body asks for Info(). FullSaveFixture inherits this
    // function, so one run of the program calls it once for each of the two suites, and all three
    // calls must tolerate being repeated.
    PlayerRecords::Register();
    ModelFormatter();
    QuestModel::QuestModelFormatter();
  }
  static Vessa::ClassTypeInfo* Info() { return ModelFormatter::TypeInfoOf<GameData>(); }
  static bool Equal(const std::shared_ptr<GameData>& a, const std::shared_ptr<GameData>& b) {
    // Compares contents, not addresses: two separately built saves with equal fields are equal.
    return Info()->ObjectEquals(Vessa::Boxed(a), Vessa::Boxed(b));
  }
  static std::shared_ptr<GameData> Clone(const std::shared_ptr<GameData>& a) {
    // The empty second argument means there is no target, so a new save comes back. The cloning
    // test passes an existing save there instead.
    return Info()->Clone(Vessa::Boxed(a), Vessa::Boxed(), false).GetRef<GameData>();
  }

  static std::vector<std::uint8_t> ToBinary(const std::shared_ptr<GameData>& s) {
    Vessa::BinaryDataWriter w;
    Info()->Write(&w, Vessa::Boxed(s));
    return w.ToBytes();
  }
  static std::shared_ptr<GameData> FromBinary(const std::vector<std::uint8_t>& bytes) {
    Vessa::BinaryDataReader r(bytes);
    auto s = Info()->Read(&r).GetRef<GameData>();
    // Bytes left over would mean that the writer and the reader disagree about the layout, even if
    // the fields read so far look right.
    EXPECT_EQ(0, r.Rest());
    return s;
  }
  static std::vector<std::uint8_t> ToBson(const std::shared_ptr<GameData>& s) {
    Vessa::BsonDataWriter w;
    Info()->Write(&w, Vessa::Boxed(s));
    return w.ToBytes();
  }
  static std::shared_ptr<GameData> FromBson(const std::vector<std::uint8_t>& bytes) {
    Vessa::BsonDataReader r(bytes);
    return Info()->Read(&r).GetRef<GameData>();
  }
  static std::string ToJson(const std::shared_ptr<GameData>& s) {
    Vessa::JsonDataWriter w;
    Info()->Write(&w, Vessa::Boxed(s));
    return w.ToString().value_or("");
  }
  static std::shared_ptr<GameData> FromJson(const std::string& json) {
    Vessa::JsonDataReader r(json);
    return Info()->Read(&r).GetRef<GameData>();
  }
};

TEST_F(SaveRecord, ANewSaveHasEmptyListsNoNestedRecordsAndDeckA) {
  const GameData s;
  EXPECT_TRUE(s.Pets.empty() && s.Mails.empty() && s.Quests.empty() && s.Authority.empty());
  EXPECT_EQ(nullptr, s.CharacterAbility);
  EXPECT_EQ(nullptr, s.Guild);
  EXPECT_EQ(nullptr, s.Stats);
  EXPECT_EQ(nullptr, s.ShipPosition);
  // Holds only as long as A is the enumerator with value zero, since the record initialises the
  // decks with empty braces.
  EXPECT_EQ(CardDeckTypes::A, s.SelectedAttackCardDeck);
  EXPECT_EQ(CardDeckTypes::A, s.SelectedDefendCardDeck);
}

TEST_F(SaveRecord, ANullNameSurvivesJsonButComesBackEmptyFromBinary) {
  auto s = std::make_shared<GameData>();
  EXPECT_TRUE(Equal(s, FromJson(ToJson(s))));
  const auto fromBinary = FromBinary(ToBinary(s));
  // The binary form doesn't distinguish null from empty, which is why the comparison after it must
  // fail.
  EXPECT_EQ(std::optional<std::string>(""), fromBinary->PlayerName);
  EXPECT_FALSE(Equal(s, fromBinary));
}

TEST_F(SaveRecord, MissingNodesReadAsTheConstructorLeftThem) {
  const auto s = FromJson(R"({"Id":7,"PlayerName":"x"})");
  ASSERT_NE(nullptr, s);
  EXPECT_TRUE(s->Mails.empty());
  EXPECT_EQ(nullptr, s->Guild);
  // A null nested record stays null in binary, in contrast to a null string.
  const auto back = FromBinary(ToBinary(s));
  EXPECT_EQ(nullptr, back->Guild);
}

TEST_F(SaveRecord, WideIdsAndEnumerationNamesTravelUnchanged) {
  auto s = std::make_shared<GameData>();
  // 1 shifted by 40 is 1099511627776, far above the 32-bit maximum of 2147483647. Cut to 32 bits
  // it would become 0, so any narrowing on the way shows. The 64-bit operand is needed because
  // shifting a 32-bit int that far is undefined.
  s->Id = std::int64_t{1} << 40;
  s->OpenedGameSystem = {GameSystemEnum::Guild};
  s->SelectedAttackCardDeck = CardDeckTypes::E;
  const std::string json = ToJson(s);
  EXPECT_NE(std::string::npos, json.find(R"("OpenedGameSystem":["Guild"])")) << json;
  EXPECT_NE(std::string::npos, json.find(R"("SelectedAttackCardDeck":"E")"));
  for (const auto& back : {FromJson(json), FromBson(ToBson(s)), FromBinary(ToBinary(s))}) {
    EXPECT_EQ(std::int64_t{1} << 40, back->Id);
    ASSERT_EQ(1u, back->OpenedGameSystem.size());
    EXPECT_EQ(GameSystemEnum::Guild, back->OpenedGameSystem[0]);
  }
  // Unknown names fall back to a default and raise no error. The list entry is kept, so the size
  // stays 1.
  const auto unknown = FromJson(R"({"OpenedGameSystem":["NoSuchSystem"],"SelectedDefendCardDeck":"Z"})");
  ASSERT_EQ(1u, unknown->OpenedGameSystem.size());
  EXPECT_EQ(GameSystemEnum::GoldCat, unknown->OpenedGameSystem[0]);
  EXPECT_EQ(CardDeckTypes::A, unknown->SelectedDefendCardDeck);
}

// A quest that stands for no site offer keeps no offer through every
// encoding; the row would otherwise take it for an offer.
TEST_F(SaveRecord, AQuestWithoutAShopOfferComesBackWithoutOne) {
  auto s = std::make_shared<GameData>();
  auto quest = std::make_shared<QuestModel::PlayerQuest>();
  quest->Quest = "Quest.Side";
  quest->Progress.push_back(std::make_shared<QuestModel::PlayerQuestProgress>());
  auto offer = std::make_shared<QuestModel::PlayerQuest>();
  offer->ShopItem = std::make_shared<QuestModel::SiteShopItem>();
  offer->ShopItem->Key = "Offer.Broth";
  // The quest without an offer stands next to one with an offer, so a reader that always creates
  // the offer and one that always drops it both fail.
  s->Quests = {quest, offer};
  struct Case {
    const char* Name;
    std::shared_ptr<GameData> Back;
  };
  const Case cases[] = {
      {"bson", FromBson(ToBson(s))}, {"json", FromJson(ToJson(s))}, {"binary", FromBinary(ToBinary(s))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(2u, c.Back->Quests.size());
    EXPECT_EQ(nullptr, c.Back->Quests[0]->ShopItem);
    ASSERT_NE(nullptr, c.Back->Quests[1]->ShopItem);
    EXPECT_EQ("Offer.Broth", c.Back->Quests[1]->ShopItem->Key);
  }
}

TEST_F(SaveRecord, CloningIntoASaveReplacesItsNestedRecordsAndRefillsItsLists) {
  const auto source = Samples::FullSave();
  auto target = Samples::FullSave();
  target->Stats->WinTimes = 1;
  // Holding the old objects keeps them alive, so their addresses can't be reused by the new ones
  // and the pointer comparisons below mean something.
  const auto oldStats = target->Stats;
  const auto oldPet = target->Pets.front();
  oldPet->Level = 99;
  // Works on target in place, so the result is ignored. The values 1 and 99 mark the old objects:
  // they must still be there afterwards, because the clone replaces nested records and doesn't
  // write into them.
  Info()->Clone(Vessa::Boxed(source), Vessa::Boxed(target), false);
  EXPECT_NE(oldStats, target->Stats);
  EXPECT_EQ(1, oldStats->WinTimes);
  EXPECT_EQ(source->Stats->WinTimes, target->Stats->WinTimes);
  EXPECT_NE(oldPet, target->Pets.front());
  EXPECT_EQ(99, oldPet->Level);
  // The new entries must not be shared with the source either, or a later change to one save would
  // alter the other.
  EXPECT_NE(source->Pets.front(), target->Pets.front());
  EXPECT_NE(source->Quests.front(), target->Quests.front());
  EXPECT_TRUE(Equal(source, target));
}

TEST_F(SaveRecord, OrderTimesAndNotANumberMakeSavesDiffer) {
  const auto base = Samples::FullSave();
  struct Case {
    const char* What;
    void (*Change)(GameData&);
  };
  // The changes rely on the sample having at least two differing pets, five quests, three sites
  // with two offers on the third, a ship position and a guild. The lambdas capture nothing, which
  // lets them convert to the plain function pointer.
  const Case cases[] = {
      {"pets in another order", [](GameData& s) { std::swap(s.Pets[0], s.Pets[1]); }},
      {"one time a tick later",
       [](GameData& s) { s.LastSystemMailTime = Vessa::DateTime(s.LastSystemMailTime.Ticks() + 1, s.LastSystemMailTime.Kind()); }},
      {"a quest's progress", [](GameData& s) { s.Quests[4]->Progress[0]->Progress += 1; }},
      {"a site's offer", [](GameData& s) { s.Sites[2]->ShopItems[1]->BuyTimes += 1; }},
      {"the ship's place", [](GameData& s) { s.ShipPosition->Type = QuestModel::ShipPositionTypes::Site; }},
      {"the guild title", [](GameData& s) { s.Guild->GuildTitle = GuildModel::GuildMemberTitle::Captain; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Each case starts from a fresh clone, and the equality check before the change shows that the
    // change alone causes the difference.
    auto changed = Clone(base);
    ASSERT_TRUE(Equal(base, changed));
    c.Change(*changed);
    EXPECT_FALSE(Equal(base, changed));
  }
  auto nan = Clone(base);
  nan->OnlineTimeHours = std::numeric_limits<double>::quiet_NaN();
  // The clone carries the NaN over, yet the two still differ.
  EXPECT_FALSE(Equal(nan, Clone(nan)));
}

TEST_F(SaveRecord, LevelGettersLookTheStoreUpAndRefuseOtherTypes) {
  Testing::FakeModelData data;
  data.Add("Level_Main_24", std::make_shared<LevelBasicInfo>());
  data.Add("Pet_1", std::make_shared<PetInfo>());
  GameData s;
  // CurrentLevel is still null here, and the getter must cope with that.
  EXPECT_EQ(nullptr, s.GetCurrentLevelObject());
  s.CurrentLevel = "Level_Main_24";
  EXPECT_NE(nullptr, s.GetCurrentLevelObject());
  // The key exists but leads to a PetInfo, so the getter has to refuse it.
  s.CurrentLevel = "Pet_1";
  EXPECT_EQ(nullptr, s.GetCurrentLevelObject());
  s.TopMainLevel = "Level_Main_99";
  EXPECT_EQ(nullptr, s.GetTopMainLevelObject());
}

// The checked-in save. Set DUDOD_UPDATE_FIXTURES=1 to write it again after
// a deliberate change of the sample or of the record.
class FullSaveFixture : public SaveRecord {
protected:
  static std::string PathOf(const char* name) { return std::string(MODEL_PLAYER_TESTDATA) + "/" + name; }
  // A file that can't be opened gives an empty vector, which the caller has to check. Binary mode
  // prevents newline translation from altering the bytes.
  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(FullSaveFixture, EveryEncodingCarriesTheCheckedInSaveUnchanged) {
  const auto built = ToBinary(Samples::FullSave());
  // Only the variable's presence counts, so setting it to 0 also rewrites the files. In such a run
  // the byte comparison below reads what was just written and can't fail on old contents; a run
  // without the variable does the real check.
  if (std::getenv("DUDOD_UPDATE_FIXTURES") != nullptr) {
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // it is read back below.
    std::ofstream(PathOf("full_save.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(built.data()), static_cast<std::streamsize>(built.size()));
    // Writes the save as read back from binary, not the sample itself. JSON would keep a null
    // string that binary turns into an empty one, and the last comparison of the two fixtures
    // would then fail.
    std::ofstream(PathOf("full_save.json")) << ToJson(FromBinary(built)) << '\n';
  }
  const auto bytes = ReadBytes(PathOf("full_save.bin"));
  ASSERT_FALSE(bytes.empty()) << "missing fixture " << PathOf("full_save.bin");
  EXPECT_EQ(built, bytes) << "the sample save no longer writes the checked-in bytes";

  const auto save = FromBinary(bytes);
  ASSERT_NE(nullptr, save);
  EXPECT_EQ(42u, save->Pets.size());
  EXPECT_EQ(15u, save->Quests.size());
  EXPECT_EQ(bytes, ToBinary(save)) << "binary: read and written back differs";
  // This save came from binary, so its strings are no longer null and the comparison is not upset
  // by the difference between null and empty.
  EXPECT_TRUE(Equal(save, FromBson(ToBson(save)))) << "bson";
  EXPECT_TRUE(Equal(save, FromJson(ToJson(save)))) << "json";

  std::ifstream json(PathOf("full_save.json"));
  const std::string text{std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(Equal(save, FromJson(text))) << "the JSON fixture and the binary one differ";
}

TEST_F(FullSaveFixture, ATruncatedSaveIsAnErrorNotACrash) {
  const auto bytes = ToBinary(Samples::FullSave());
  // Covers nothing at all, a single byte, a cut in the middle and a loss of just the last byte.
  // For 900 bytes the lengths would be 0, 1, 300 and 899.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{1}, bytes.size() / 3, bytes.size() - 1}) {
    SCOPED_TRACE(keep);
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep));
    // The reader is built inside the macro, so an exception from its constructor counts as well as
    // one from Read.
    EXPECT_ANY_THROW({
      Vessa::BinaryDataReader r(cut);
      Info()->Read(&r);
    });
  }
}

}  // namespace
}  // namespace Vavovi::Model
