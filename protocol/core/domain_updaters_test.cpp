// The shared half of the domain updaters' tests: the event recorder and the
// two parameterised tests that each domain's table instantiates.
#include "protocol/core/domain_updaters_test.h"

#include <algorithm>
#include <set>

#include "model/cache/cache_events.h"
#include "protocol/core/domain_updaters.h"
#include "protocol/messages/message_routes.h"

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

std::vector<UpdaterList> EveryDomain() {
  return {LevelUpdaters(), PetUpdaters(),  PlayerUpdaters(), CookingUpdaters(), ShopUpdaters(), BattleUpdaters(),
          DebugUpdaters(), SiteUpdaters(), AdUpdaters(),     SeasonUpdaters(),  GuildUpdaters()};
}

// A result that some request's route names, or a push with a route of its own.
bool IsReceived(std::string_view name) {
  if (KindOfMessage(name) == MessageKind::Push) return FindRoute(name) != nullptr;
  if (KindOfMessage(name) != MessageKind::Result) return false;
  return std::any_of(Routes().begin(), Routes().end(), [name](const MessageRoute& route) {
    return std::find(route.Answers.begin(), route.Answers.end(), name) != route.Answers.end();
  });
}

TEST_F(DomainUpdaters, EachIsFiledUnderTheFullNameOfOneReceivedType) {
  std::set<std::string> names;
  for (const auto& domain : EveryDomain())
    for (const auto& updater : domain) {
      const std::string name = updater->GetName().value_or("");
      SCOPED_TRACE(name);
      EXPECT_EQ(name, updater->ResultType().FullName());
      ASSERT_TRUE(name.starts_with("Vavovi.Protocol."));
      EXPECT_TRUE(IsReceived(std::string_view(name).substr(16))) << "not a result or push of the routes";
      EXPECT_TRUE(names.insert(name).second) << "a second updater of the type";
    }
}

TEST_F(DomainUpdaters, APacketWithoutBodyChangesNothing) {
  cache.SetData(save);
  CacheEventLog log(cache);
  for (const auto& domain : EveryDomain())
    for (const auto& updater : domain) Deliver(*updater, nullptr);
  EXPECT_TRUE(log.names.empty());
}

}  // namespace Vavovi::Protocol::Testing
