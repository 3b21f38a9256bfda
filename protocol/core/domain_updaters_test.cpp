// The shared half of the domain updaters' tests: the event recorder and the
// two parameterised tests that each domain's table instantiates.
#include "protocol/core/domain_updaters_test.h"

#include <algorithm>
#include <utility>

#include "model/cache/cache_events.h"
#include "protocol/core/domain_updaters.h"
#include "protocol/core/protocol_message_list.h"

namespace Vavovi::Protocol::Testing {

template <class E, class T>
void CacheEventLog::Listen(E& event, const char* name) {
  handles_.push_back(event.AddListener([this, name](const std::shared_ptr<T>& record) { Note(name, record); }));
}

CacheEventLog::CacheEventLog(Storage::GameDataCache& cache) {
#define DUDOD_LOG_CACHE_EVENT(Raiser, Field, Type) Listen<decltype(cache.Field), Type>(cache.Field, #Field);
  DUDOD_CACHE_EVENTS(DUDOD_LOG_CACHE_EVENT)
#undef DUDOD_LOG_CACHE_EVENT
  Listen<decltype(cache.SiteAdded), QuestModel::PlayerSiteItem>(cache.SiteAdded, "SiteAdded");
  Listen<decltype(cache.SiteRemoved), QuestModel::PlayerSiteItem>(cache.SiteRemoved, "SiteRemoved");
  handles_.push_back(cache.QuestAdded.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest, bool /*isInit*/) { Note("QuestAdded", quest); }));
  handles_.push_back(cache.QuestRemoved.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestRemoved", quest); }));
  handles_.push_back(cache.QuestCompleted.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestCompleted", quest); }));
  handles_.push_back(cache.QuestProgress.Add(
      [this](const std::shared_ptr<QuestModel::PlayerQuest>& quest) { Note("QuestProgress", quest); }));
}

CacheEventLog::~CacheEventLog() {
  for (const auto& handle : handles_) handle->Dispose();
}

std::vector<UpdaterCase> ReachingTheSave(const std::vector<UpdaterCase>& cases) {
  std::vector<UpdaterCase> out;
  std::copy_if(cases.begin(), cases.end(), std::back_inserter(out), [](const UpdaterCase& c) { return c.reachesSave; });
  return out;
}

void PrintTo(const UpdaterCase& c, std::ostream* os) { *os << c.name; }

std::string CaseName(const ::testing::TestParamInfo<UpdaterCase>& info) { return info.param.name; }

TEST_P(UpdaterCases, ApplyChangesTheCacheThroughItsOperation) {
  const UpdaterCase& c = GetParam();
  if (c.arrange) c.arrange(*this);
  cache.SetData(save);
  if (c.loggedIn) c.loggedIn(*this);
  CacheEventLog log(cache);
  const RecordPtr sent = c.apply(*this);
  EXPECT_EQ(log.names, c.events);
  if (c.raisesReceived && !log.records.empty()) {
    EXPECT_EQ(log.records.front(), sent) << "the received record itself";
  }
  if (c.check) c.check(*this, sent);
}

TEST_P(UpdatersBeforeLogin, ARecordBeforeTheFirstLoginIsIgnoredWithAWarning) {
  const UpdaterCase& c = GetParam();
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
    EXPECT_EQ(names, ReceivedOf(domain));
  }
}

TEST_F(DomainUpdaters, APacketWithoutBodyChangesNothing) {
  cache.SetData(save);
  CacheEventLog log(cache);
  for (const auto& [domain, updaters] : EveryDomain())
    for (const auto& updater : updaters) Deliver(*updater, nullptr);
  EXPECT_TRUE(log.names.empty());
}

}  // namespace Vavovi::Protocol::Testing
