// The queue of channel-2 writes: one in flight, the rest in order, a kind
// asked for while pending, and answers after a reset or after the queue is
// gone reaching nothing.
#include "client/ui/pages/channel_two_writes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace VavoviScripts::GuiComponent {
namespace {

// A scripted channel: records what was sent and answers when told.
struct ScriptedChannel {
  std::vector<std::string> Sent;
  std::vector<Vessa::Callback<void()>> Waiting;

  ChannelTwoWrites::Write Writes(std::string what) {
    return [this, what](Vessa::Callback<void()> done) {
      Sent.push_back(what);
      Waiting.push_back(std::move(done));
    };
  }
  void AnswerOldest() {
    auto done = Waiting.front();
    Waiting.erase(Waiting.begin());
    done();
  }
};

TEST(ChannelTwoWritesTest, TheShipPositionIsNotLostWhileAVitalityRequestWaits) {
  ChannelTwoWrites writes;
  ScriptedChannel channel;
  writes.Send("VitalityRecover", channel.Writes("VitalityRecover"));
  writes.Send("UpdateShipPosition", channel.Writes("UpdateShipPosition"));
  EXPECT_EQ(channel.Sent, std::vector<std::string>{"VitalityRecover"}) << "one request in flight on the channel";
  EXPECT_TRUE(writes.IsPending("UpdateShipPosition"));
  channel.AnswerOldest();
  EXPECT_EQ(channel.Sent, (std::vector<std::string>{"VitalityRecover", "UpdateShipPosition"}));
  EXPECT_FALSE(writes.IsPending("VitalityRecover"));
  channel.AnswerOldest();
  EXPECT_FALSE(writes.Busy());
}

TEST(ChannelTwoWritesTest, ADoneCalledTwiceOrAWriteThatCannotSendKeepsTheOrder) {
  ChannelTwoWrites writes;
  ScriptedChannel channel;
  std::vector<std::string> order;
  // Nothing to send: it finishes inside its own start, and the next write
  // goes at once.
  writes.Send("GoldCatReceive", [&](Vessa::Callback<void()> done) {
    order.push_back("GoldCatReceive");
    done();
    done();
  });
  writes.Send("UpdatePetIsNew", channel.Writes("UpdatePetIsNew"));
  writes.Send("UpdateQuestIsNew", channel.Writes("UpdateQuestIsNew"));
  EXPECT_EQ(order, std::vector<std::string>{"GoldCatReceive"});
  EXPECT_EQ(channel.Sent, std::vector<std::string>{"UpdatePetIsNew"});
  auto first = channel.Waiting.front();
  channel.AnswerOldest();
  first();  // a second answer of the same write starts nothing more
  EXPECT_EQ(channel.Sent, (std::vector<std::string>{"UpdatePetIsNew", "UpdateQuestIsNew"}));
}

TEST(ChannelTwoWritesTest, AnAnswerAfterAResetOrAfterTheQueueIsGoneReachesNothing) {
  ScriptedChannel channel;
  {
    ChannelTwoWrites writes;
    writes.Send("DailyResetTime", channel.Writes("DailyResetTime"));
    writes.Send("VitalityRecover", channel.Writes("VitalityRecover"));
    writes.Reset();
    EXPECT_FALSE(writes.IsPending("VitalityRecover"));
    channel.AnswerOldest();
    EXPECT_EQ(channel.Sent, std::vector<std::string>{"DailyResetTime"}) << "the reset dropped the queued write";
    writes.Send("VitalityRecover", channel.Writes("VitalityRecover"));
  }
  channel.AnswerOldest();  // the queue is gone
  EXPECT_EQ(channel.Sent.size(), 2u);
}

}  // namespace
}  // namespace VavoviScripts::GuiComponent
