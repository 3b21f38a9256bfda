// The shared half of the domain updaters' tests: the two parameterised tests
// that each domain's table instantiates (the event recorder they read is in
// cache_event_log_test.cpp).
#include "protocol/core/domain_updaters_test.h"

#include <algorithm>
#include <utility>

#include "protocol/core/domain_updaters.h"
#include "protocol/core/protocol_message_list.h"

namespace Vavovi::Protocol::Testing {

// Keeps the table's order. A row that leaves the save alone must be dropped, because the
// before-login test demands a warning that such an updater has no reason to log.
std::vector<UpdaterCase> ReachingTheSave(const std::vector<UpdaterCase>& cases) {
  std::vector<UpdaterCase> out;
  std::copy_if(cases.begin(), cases.end(), std::back_inserter(out), [](const UpdaterCase& c) { return c.reachesSave; });
  return out;
}

void PrintTo(const UpdaterCase& c, std::ostream* os) { *os << c.name; }

// gtest builds the test's name from this text, so row names must be unique within a table and use
// only letters, digits and underscores.
std::string CaseName(const ::testing::TestParamInfo<UpdaterCase>& info) { return info.param.name; }

TEST_P(UpdaterCases, ApplyChangesTheCacheThroughItsOperation) {
  const UpdaterCase& c = GetParam();
  // The order matters: arrange fills the configuration and the save before SetData hands the save
  // to the cache, while loggedIn needs the cache to hold it already.
  if (c.arrange) c.arrange(*this);
  cache.SetData(save);
  if (c.loggedIn) c.loggedIn(*this);
  // Created only after the login steps, so the events they raise stay out of the comparison below.
  CacheEventLog log(cache);
  const RecordPtr sent = c.apply(*this);
  // Compares the whole list, so an extra, missing or reordered event fails. A row that names no
  // events thereby demands silence.
  EXPECT_EQ(log.names, c.events);
  // front() on an empty vector is undefined, hence the guard; a missing event has already failed
  // the comparison above.
  if (c.raisesReceived && !log.records.empty()) {
    EXPECT_EQ(log.records.front(), sent) << "the received record itself";
  }
  if (c.check) c.check(*this, sent);
}

TEST_P(UpdatersBeforeLogin, ARecordBeforeTheFirstLoginIsIgnoredWithAWarning) {
  const UpdaterCase& c = GetParam();
  // The save may be arranged, but it is never given to the cache, so Data() must still be null
  // after the record.
  if (c.arrange) c.arrange(*this);
  CacheEventLog log(cache);
  c.apply(*this);
  EXPECT_TRUE(log.names.empty());
  EXPECT_EQ(cache.Data(), nullptr);
  const auto warnings = Warnings();
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("before login") != std::string::npos; }))
      << "no warning line";
}

// Each domain's function beside its part of the protocol's received list.
std::vector<std::pair<ProtocolDomain, UpdaterList>> EveryDomain() {
  return {{ProtocolDomain::Levels, LevelUpdaters()},     {ProtocolDomain::Pets, PetUpdaters()},
          {ProtocolDomain::Vitality, PlayerUpdaters()},  {ProtocolDomain::Cooking, CookingUpdaters()},
          {ProtocolDomain::Daily, ShopUpdaters()},       {ProtocolDomain::Battles, BattleUpdaters()},
          {ProtocolDomain::Debug, DebugUpdaters()},      {ProtocolDomain::Sites, SiteUpdaters()},
          {ProtocolDomain::Ads, AdUpdaters()},           {ProtocolDomain::Season, SeasonUpdaters()},
          {ProtocolDomain::Guild, GuildUpdaters()}};
}

std::vector<std::string> ReceivedOf(ProtocolDomain domain) {
  std::vector<std::string> out;
#define DUDOD_RECEIVED_OF(Domain, Type) \
  if (ProtocolDomain::Domain == domain) out.push_back("Vavovi.Protocol." #Type);
  // Expands to one if statement per received type, in list order. Asked for Debug, an entry
  // (Debug, DebugAddHotpotResult) pushes "Vavovi.Protocol.DebugAddHotpotResult" and entries of
  // other domains push nothing.
  VAVOVI_PROTOCOL_RECEIVED(DUDOD_RECEIVED_OF)
#undef DUDOD_RECEIVED_OF
  return out;
}

TEST_F(DomainUpdaters, EachDomainFilesOneUpdaterPerReceivedTypeInTheListsOrder) {
  for (const auto& [domain, updaters] : EveryDomain()) {
    SCOPED_TRACE(static_cast<int>(domain));
    std::vector<std::string> names;
    for (const auto& updater : updaters) {
      names.push_back(updater->GetName().value_or(""));
      EXPECT_EQ(names.back(), updater->ResultType().FullName()) << "filed under another type";
    }
    // Comparing whole lists catches an updater that is missing, doubled or out of order, which the
    // check per updater above cannot see.
    EXPECT_EQ(names, ReceivedOf(domain));
  }
}

TEST_F(DomainUpdaters, APacketWithoutBodyChangesNothing) {
  // Logged in first, so that the silence comes from the missing body and not from the missing
  // save.
  cache.SetData(save);
  CacheEventLog log(cache);
  for (const auto& [domain, updaters] : EveryDomain())
    for (const auto& updater : updaters) Deliver(*updater, nullptr);
  EXPECT_TRUE(log.names.empty());
}

}  // namespace Vavovi::Protocol::Testing
