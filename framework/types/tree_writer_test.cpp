// The streaming JSON and BSON writers refuse a child writer used after its
// parent moved on, instead of writing it into another member.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/foundation/errors.h"
#include "framework/types/bson_data.h"
#include "framework/types/json_data.h"

namespace Vessa {
namespace {

std::string Output(JsonDataWriter& w) { return w.ToString().value_or("<null>"); }
std::string Output(BsonDataWriter& w) {
  const auto bytes = w.ToBytes();
  return std::string(bytes.begin(), bytes.end());
}

struct StaleCase {
  const char* name;
  // Writes a document and answers the stale use, which must throw and leave
  // the document as it was.
  std::function<std::function<void()>(IDataWriter&)> write;
};

const std::vector<StaleCase>& StaleCases() {
  static const std::vector<StaleCase> cases = {
      {"sibling node",
       [](IDataWriter& w) {
         IDataWriter& a = w.Node("a");
         w.Node("b").WriteInt32(2);
         return std::function<void()>([&a] { a.WriteInt32(1); });
       }},
      {"sibling node not yet written",
       [](IDataWriter& w) {
         IDataWriter& a = w.Node("a");
         w.Node("b");
         return std::function<void()>([&a] { a.Node("x").WriteInt32(1); });
       }},
      {"grandchild after its parent's sibling became an object",
       [](IDataWriter& w) {
         IDataWriter& x = w.Node("a").Node("x");
         w.Node("b").WriteTypeName("T");
         return std::function<void()>([&x] { x.WriteInt32(1); });
       }},
      {"earlier list item",
       [](IDataWriter& w) {
         IDataArrayWriter& list = w.Nodes("list", 2);
         IDataWriter& first = list.Item();
         list.Item().WriteInt32(2);
         return std::function<void()>([&first] { first.WriteInt32(1); });
       }},
      {"earlier list",
       [](IDataWriter& w) {
         IDataArrayWriter& list = w.Nodes("list", 1);
         w.Nodes("other", 1).Item().WriteInt32(2);
         return std::function<void()>([&list] { list.Item().WriteInt32(1); });
       }},
      {"list after a member of its owner",
       [](IDataWriter& w) {
         IDataArrayWriter& list = w.Nodes("list", 1);
         w.Node("after").WriteInt32(2);
         return std::function<void()>([&list] { list.Item().WriteInt32(1); });
       }},
  };
  return cases;
}

template <class W>
class StaleChildWriter : public ::testing::Test {};
using Writers = ::testing::Types<JsonDataWriter, BsonDataWriter>;
TYPED_TEST_SUITE(StaleChildWriter, Writers);

TYPED_TEST(StaleChildWriter, IsAnInvalidOperationAndWritesNothing) {
  for (const auto& c : StaleCases()) {
    SCOPED_TRACE(c.name);
    TypeParam w;
    auto stale = c.write(w);
    const std::string before = Output(w);
    EXPECT_THROW(stale(), InvalidOperationException);
    EXPECT_EQ(Output(w), before);
    // A writer reused after Reset hands out fresh children that work.
    w.Reset();
    w.Node("a").WriteInt32(1);
    w.Node("b").Node("c").WriteInt32(2);
    TypeParam fresh;
    fresh.Node("a").WriteInt32(1);
    fresh.Node("b").Node("c").WriteInt32(2);
    EXPECT_EQ(Output(w), Output(fresh));
  }
}

}  // namespace
}  // namespace Vessa
