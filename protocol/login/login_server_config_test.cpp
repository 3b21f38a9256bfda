// The login server's settings: address building from the patterns, the
// suffix and operator searches with their misses, the evaluation entry, the
// operator's configuration lookups, and deep copies into a given record
// (the round trips are in the family's tests).
#include "protocol/login/login_server_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/types/object_type.h"
#include "model/core/fake_model_data_test.h"
#include "protocol/login/login_model_formatter.h"

namespace Vavovi::LoginModel {
namespace {

using Vessa::Boxed;
using Vessa::NullableString;

std::shared_ptr<ClientVersionConfig> Version(NullableString version, NullableString suffix) {
  auto v = std::make_shared<ClientVersionConfig>();
  v->ClientVersion = std::move(version);
  v->ResourceVersionSuffix = std::move(suffix);
  return v;
}

std::shared_ptr<OperatorConfig> Operator(NullableString id, NullableString name, NullableString version,
                                         NullableString overrideUrl = std::nullopt, bool enabled = true) {
  auto o = std::make_shared<OperatorConfig>();
  o->Enabled = enabled;
  o->OperatorId = std::move(id);
  o->OperatorName = std::move(name);
  o->ClientVersion = std::move(version);
  o->OverrideAppUrl = std::move(overrideUrl);
  return o;
}

// Two operators on 1.02 (suffix "7"), one on a version without entry, one
// disabled with an override, and 1.03 listed twice, first without suffix.
LoginServerConfig Settings() {
  LoginServerConfig c;
  c.DefaultOperator = "mob";
  c.BaseUrl = "http://cdn";
  c.AppUrlPattern = "{BaseUrl}/app/{Operator}/{ClientVersion}.{ResourceVersionSuffix}";
  c.ResourceUrlPattern = "{BaseUrl}/res/{ClientVersion}/{ResourceVersionSuffix}/{Operator}";
  c.CurrentVersion = "1.02";
  c.ClientVersions = {Version("1.02", "7"), Version("1.03", ""), Version("1.03", "9"), Version(std::nullopt, "n")};
  c.OperatorConfigs = {Operator("mob", "Mob Store", "1.02"), Operator("wechat", "WeChat", "1.02"),
                       Operator("old", "Old", "0.9"), Operator("gone", "Gone", "0.9", "http://elsewhere/app", false),
                       Operator("new", "New", "1.03")};
  return c;
}

struct UrlCase {
  const char* Name;
  std::function<void(LoginServerConfig&)> Change;
  std::function<NullableString(const LoginServerConfig&)> Ask;
  NullableString Expected;
};

TEST(LoginServerConfig, AddressesAndSuffixesFollowTheirRules) {
  const std::vector<UrlCase> cases = {
      {"operator's address", nullptr, [](const auto& c) { return c.GetAppUrl("wechat"); },
       "http://cdn/app/WeChat/1.02.7"},
      {"empty operator takes the default", nullptr, [](const auto& c) { return c.GetAppUrl(""); },
       "http://cdn/app/Mob Store/1.02.7"},
      {"absent operator takes the default", nullptr, [](const auto& c) { return c.GetAppUrl(std::nullopt); },
       "http://cdn/app/Mob Store/1.02.7"},
      {"default address", nullptr, [](const auto& c) { return c.GetDefaultAppUrl(); }, "http://cdn/app/Mob Store/1.02.7"},
      {"no default operator", [](auto& c) { c.DefaultOperator = ""; }, [](const auto& c) { return c.GetAppUrl(""); },
       std::nullopt},
      {"unknown operator", nullptr, [](const auto& c) { return c.GetAppUrl("nobody"); }, std::nullopt},
      {"operator ids match exactly", nullptr, [](const auto& c) { return c.GetAppUrl("WeChat"); }, std::nullopt},
      {"override even when disabled and without suffix", nullptr, [](const auto& c) { return c.GetAppUrl("gone"); },
       "http://elsewhere/app"},
      {"version without entry gives the empty text", nullptr, [](const auto& c) { return c.GetAppUrl("old"); }, ""},
      {"first entry's empty suffix gives the empty text", nullptr, [](const auto& c) { return c.GetAppUrl("new"); }, ""},
      {"absent operator name removes its placeholder", [](auto& c) { c.OperatorConfigs[1]->OperatorName.reset(); },
       [](const auto& c) { return c.GetAppUrl("wechat"); }, "http://cdn/app//1.02.7"},
      {"every occurrence is replaced", [](auto& c) { c.AppUrlPattern = "{BaseUrl}{BaseUrl}-{ResourceVersionSuffix}"; },
       [](const auto& c) { return c.GetAppUrl("mob"); }, "http://cdnhttp://cdn-7"},
      {"a placeholder a value brings in is replaced later",
       [](auto& c) { c.BaseUrl = "cdn/{ClientVersion}"; }, [](const auto& c) { return c.GetAppUrl("mob"); },
       "cdn/1.02/app/Mob Store/1.02.7"},
      {"a value holding its own placeholder is kept", [](auto& c) { c.BaseUrl = "x{BaseUrl}"; },
       [](const auto& c) { return c.GetResourceUrl("1.02"); }, "x{BaseUrl}/res/1.02/7/{Operator}"},
      {"absent base removes its placeholder", [](auto& c) { c.BaseUrl.reset(); },
       [](const auto& c) { return c.GetResourceUrl("1.02"); }, "/res/1.02/7/{Operator}"},
      {"no application pattern", [](auto& c) { c.AppUrlPattern.reset(); },
       [](const auto& c) { return c.GetAppUrl("mob"); }, std::nullopt},
      {"resource address keeps {Operator}", nullptr, [](const auto& c) { return c.GetResourceUrl("1.02"); },
       "http://cdn/res/1.02/7/{Operator}"},
      {"current resource address", nullptr, [](const auto& c) { return c.GetCurrentResourceUrl(); },
       "http://cdn/res/1.02/7/{Operator}"},
      {"resource address of an empty version", nullptr, [](const auto& c) { return c.GetResourceUrl(""); }, std::nullopt},
      {"resource address of an unlisted version", nullptr, [](const auto& c) { return c.GetResourceUrl("0.9"); },
       std::nullopt},
      {"resource address of an empty first suffix", nullptr, [](const auto& c) { return c.GetResourceUrl("1.03"); },
       std::nullopt},
      {"no resource pattern", [](auto& c) { c.ResourceUrlPattern.reset(); },
       [](const auto& c) { return c.GetResourceUrl("1.02"); }, std::nullopt},
      {"first suffix wins even when empty", nullptr, [](const auto& c) { return c.GetResourceSuffix("1.03"); }, ""},
      {"an absent version matches the absent entry", nullptr,
       [](const auto& c) { return c.GetResourceSuffix(std::nullopt); }, "n"},
      {"an empty version does not match the absent entry", nullptr, [](const auto& c) { return c.GetResourceSuffix(""); },
       std::nullopt},
      {"current suffix", nullptr, [](const auto& c) { return c.GetCurrentResourceSuffix(); }, "7"},
      {"full version", nullptr, [](const auto& c) { return NullableString(c.GetFullResourceVersion()); }, "1.02.7"},
      {"full version without suffix ends in the point", [](auto& c) { c.CurrentVersion = "0.9"; },
       [](const auto& c) { return NullableString(c.GetFullResourceVersion()); }, "0.9."},
      {"full version of nothing", [](auto& c) { c.CurrentVersion.reset(); c.ClientVersions.clear(); },
       [](const auto& c) { return NullableString(c.GetFullResourceVersion()); }, "."},
  };
  for (const UrlCase& c : cases) {
    LoginServerConfig settings = Settings();
    if (c.Change) c.Change(settings);
    EXPECT_EQ(c.Ask(settings), c.Expected) << c.Name;
  }
}

TEST(LoginServerConfig, OperatorLookupIgnoresEnabledAndTakesTheFirstMatch) {
  LoginServerConfig settings = Settings();
  settings.OperatorConfigs.push_back(Operator("mob", "Second", "1.02"));
  EXPECT_EQ(settings.GetOperatorConfig("mob"), settings.OperatorConfigs[0]);
  EXPECT_EQ(settings.GetOperatorConfig("gone"), settings.OperatorConfigs[3]);
  EXPECT_EQ(settings.GetOperatorConfig(""), nullptr);
  EXPECT_EQ(settings.GetOperatorConfig(std::nullopt), nullptr);
  settings.OperatorConfigs.insert(settings.OperatorConfigs.begin(), nullptr);  // a null entry is passed over
  EXPECT_EQ(settings.GetOperatorConfig("mob")->OperatorName, "Mob Store");
}

TEST(LoginServerConfig, TheEvaluationEntryCountsOnlyWhenEnabledAndMatching) {
  LoginServerConfig settings = Settings();
  EXPECT_EQ(settings.GetOpEvaluationConfig("mob", "1.02"), nullptr);  // no entry
  EXPECT_FALSE(settings.ConainsOpEvaluationServer("eval-1"));
  auto entry = std::make_shared<OpEvaluationConfig>();
  entry->EvaluationServerId = "eval-1";
  entry->OperatorId = "mob";
  entry->AppVersion = "1.02";
  settings.Evaluation = entry;
  EXPECT_EQ(settings.GetOpEvaluationConfig("mob", "1.02"), nullptr);  // disabled
  EXPECT_FALSE(settings.ConainsOpEvaluationServer("eval-1"));
  entry->Enabled = true;
  EXPECT_EQ(settings.GetOpEvaluationConfig("mob", "1.02"), entry);
  EXPECT_EQ(settings.GetOpEvaluationConfig("mob", "1.03"), nullptr);
  EXPECT_EQ(settings.GetOpEvaluationConfig("Mob", "1.02"), nullptr);
  EXPECT_TRUE(settings.ConainsOpEvaluationServer("eval-1"));
  EXPECT_FALSE(settings.ConainsOpEvaluationServer("eval-2"));
}

TEST(LoginServerConfig, TheDefaultIsAPlainSlot) {
  EXPECT_EQ(LoginServerConfig::Default(), nullptr);
  auto settings = std::make_shared<LoginServerConfig>();
  LoginServerConfig::SetDefault(settings);
  EXPECT_EQ(LoginServerConfig::Default(), settings);
  LoginServerConfig::SetDefault(nullptr);
  EXPECT_EQ(LoginServerConfig::Default(), nullptr);
}

TEST(OperatorConfig, EachLookupFindsItsOwnTypeUnderTheAdsKeyAnew) {
  Model::Testing::FakeModelData data;
  auto ads = std::make_shared<Model::AdsConfig>();
  auto shop = std::make_shared<Model::ShopConfig>();
  data.Add("op-ads", ads);
  data.Add("op-ads", shop);
  OperatorConfig op;
  EXPECT_EQ(op.GetAdsObject(), nullptr);  // no key
  op.Ads = "";
  EXPECT_EQ(op.GetShopConfig(), nullptr);
  EXPECT_EQ(data.Lookups(), 0);
  op.Ads = "op-ads";
  EXPECT_EQ(op.GetAdsObject(), ads);
  EXPECT_EQ(op.GetShopConfig(), shop);
  EXPECT_EQ(op.GetSocialConfig(), nullptr);
  EXPECT_EQ(op.GetIronSourceConfig(), nullptr);
  EXPECT_EQ(op.GetTouTiaoConfig(), nullptr);
  EXPECT_EQ(op.GetAdsObject(), ads);
  EXPECT_EQ(data.Lookups(), 6);
}

class LoginServerConfigCopies : public ::testing::Test {
protected:
  static void SetUpTestSuite() { LoginModelFormatter(); }
  static std::shared_ptr<LoginServerConfig> Filled() {
    auto settings = std::make_shared<LoginServerConfig>(Settings());
    auto file = std::make_shared<ResFileConfig>();
    file->ResFullName = "a.pack";
    file->FileSizeM = 3;
    settings->ResFileConfigs = {file};
    settings->Evaluation = std::make_shared<OpEvaluationConfig>();
    settings->Evaluation->EvaluationServerId = "eval-1";
    return settings;
  }
};

TEST_F(LoginServerConfigCopies, ACloneIntoAGivenRecordReplacesItsListsWithCopies) {
  const auto source = Filled();
  auto target = std::make_shared<LoginServerConfig>();
  target->ClientVersions = {Version("x", "y"), Version("z", "w"), Version("q", "r"), Version("s", "t"),
                            Version("u", "v")};
  const auto copy = Vessa::ObjectType::Clone(source, target);
  ASSERT_EQ(copy, target);
  EXPECT_TRUE(Vessa::ObjectType::ObjectEquals(Boxed(copy), Boxed(source)));
  ASSERT_EQ(copy->ClientVersions.size(), source->ClientVersions.size());
  for (std::size_t i = 0; i < copy->ClientVersions.size(); ++i)
    EXPECT_NE(copy->ClientVersions[i], source->ClientVersions[i]);
  EXPECT_NE(copy->Evaluation, source->Evaluation);
  EXPECT_NE(copy->ResFileConfigs[0], source->ResFileConfigs[0]);
}

}  // namespace
}  // namespace Vavovi::LoginModel
