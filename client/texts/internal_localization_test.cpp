// The built-in texts by the stored language: every operation in the three
// languages and in one without texts.
#include "client/texts/internal_localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "framework/engine/localization_manager.h"
#include "platform/engine/preferences.h"
#include "testing/manual_device.h"

namespace Vavovi::Client {
namespace {

using L = InternalLocalization;
using Vessa::Extensions::Tessel::LocalizationManager;

// Gives each test its own preference store and points the localization manager at it, so a code
// written by Use is what the next text call reads.
class InternalLocalizationTest : public ::testing::Test {
protected:
  void SetUp() override {
    Vessa::Testing::ManualDevice::Install();
    LocalizationManager::SetPreferences(&prefs);
  }
  // The manager was handed the address of a member of this fixture. It is cleared here because the
  // fixture, and prefs with it, is destroyed right after TearDown, which would leave the manager
  // with a dangling pointer.
  void TearDown() override { LocalizationManager::SetPreferences(nullptr); }
  // Writes under the same "Language" key that the manager reads; the code is stored as given,
  // valid or not.
  void Use(const char* code) { prefs.SetString("Language", code); }

  // Never saved: the file is only named.
  Engine::Preferences prefs{std::filesystem::path("/nonexistent/dudod-texts-test/prefs.json")};
};

// One text under test: how to fetch it and what it must read in each of the three columns. Name
// serves only to tell the rows apart in a failure message.
struct Row {
  const char* Name;
  // A function and not a finished string, since the text has to be fetched anew after each change
  // of language. Texts that need arguments are wrapped in a lambda that fixes them.
  std::function<std::string()> Get;
  const char* ZhCn;
  const char* ZhTw;
  const char* EnUs;
};

// The expected texts are written out a second time, apart from the implementation's rows, so a
// swapped column or an accidental edit on either side shows as a mismatch. A new text needs a row
// here to be covered, as nothing gathers the functions by itself.
const std::vector<Row>& Rows() {
  // Built at the first call and then shared. Building it fetches no text, so it does not matter
  // which language is stored at that moment. Captions fetched by name fall back to "?", which
  // matches no expected text: a missing table entry fails as an ordinary mismatch instead of
  // throwing.
  static const std::vector<Row> rows{
      {"ButtonText_Login", L::ButtonText_Login, "登录", "登入", "Sign in"},
      {"ButtonText_Facebook", L::ButtonText_Facebook, "Facebook 登录", "Facebook 登入", "Facebook"},
      {"ButtonText_Guest", L::ButtonText_Guest, "游客", "遊客", "Guest"},
      {"ButtonText_Messenger", L::ButtonText_Messenger, "聊天账号", "聊天帳號", "Messenger"},
      {"ButtonText_NewAccount", L::ButtonText_NewAccount, "新账号", "新帳號", "New account"},
      {"ButtonText_KeepAccount", L::ButtonText_KeepAccount, "保留账号", "保留帳號", "Keep account"},
      // Traditional Chinese writes 確定; the simplified 确定 was a fault.
      {"ButtonText_OK", L::ButtonText_OK, "确定", "確定", "OK"},
      {"ButtonText_Retry", L::ButtonText_Retry, "重试", "重試", "Retry"},
      // The boot's windows read theirs by name, as their scenes give it.
      {"ButtonText_Yes", [] { return L::WindowCaption("ButtonText_Yes").value_or("?"); }, "是", "是", "Yes"},
      {"ButtonText_No", [] { return L::WindowCaption("ButtonText_No").value_or("?"); }, "否", "否", "No"},
      {"ButtonText_YesAd", [] { return L::WindowCaption("ButtonText_YesAd").value_or("?"); }, "是（看广告）",
       "是（看廣告）", "Yes (ad)"},
      {"ButtonText_Relogin", [] { return L::WindowCaption("ButtonText_Relogin").value_or("?"); }, "重新登录",
       "重新登入", "Log in again"},
      {"Title_YourName", [] { return L::WindowCaption("Title_YourName").value_or("?"); }, "你的名字", "你的名字",
       "Your name"},
      {"Label_ConnectionLost", [] { return L::WindowCaption("Label_ConnectionLost").value_or("?"); }, "连接已断开",
       "連線已斷開", "Connection lost"},
      {"ButtonText_OK by name", [] { return L::WindowCaption("ButtonText_OK").value_or("?"); }, "确定", "確定", "OK"},
      {"ButtonText_Retry by name", [] { return L::WindowCaption("ButtonText_Retry").value_or("?"); }, "重试", "重試",
       "Retry"},
      {"ButtonText_DownloadNow", L::ButtonText_DownloadNow, "立即下载", "立即下載", "Download now"},
      {"ButtonText_DownloadAgain", L::ButtonText_DownloadAgain, "重新下载", "重新下載", "Download again"},
      {"Bootstrap_Initialize", L::Bootstrap_Initialize, "正在初始化...", "正在初始化\u2026", "Initializing..."},
      {"Bootstrap_RequireDownloadNewApp", L::Bootstrap_RequireDownloadNewApp, "需要下载新版本客户端",
       "需要下載新版本用戶端", "Need to download new version of client"},
      {"Bootstrap_RequireRedownload", L::Bootstrap_RequireRedownload, "网络出错\uFF0C重新下载", "網路出錯\uFF0C重新下載",
       "Network error, download again"},
      // 损坏 / 損壞 (damaged), where 埙 / 塤 (an ocarina) once stood.
      {"Bootstrap_DataCorrupted", L::Bootstrap_DataCorrupted, "数据描述文件已损坏", "資料描述檔案已損壞",
       "Data description file is corrupted"},
      {"Bootstrap_TurnOnNetworkConnection", L::Bootstrap_TurnOnNetworkConnection, "请开启网络连接", "請開啟網路連線",
       "Please turn on the network connection"},
      {"Data_StartDownloadResource", L::Data_StartDownloadResource, "开始下载资源", "開始下載資源",
       "Start downloading resources"},
      {"Account_CheckVersionInfo", L::Account_CheckVersionInfo, "检查版本信息...", "檢查版本資訊\u2026",
       "Checking version info..."},
      {"Account_ConnectAccountServerFailed", L::Account_ConnectAccountServerFailed, "连接账号服务器失败",
       "連線帳號伺服器失敗", "Failed to connect to account server"},
      {"Account_LoginFailed", L::Account_LoginFailed, "登录失败", "登入失敗", "Login Failed"},
      {"Account_IosLoginGameCenter", L::Account_IosLoginGameCenter, "登录 Game Center...", "登入Game Center\u2026",
       "Login Game Center..."},
      {"Account_IosLoginGameCenterFailed", L::Account_IosLoginGameCenterFailed, "Game Center 登录失败",
       "Game Center登入失敗", "Game Center login Failed"},
      {"Account_IosLoginGameCenterHelp", L::Account_IosLoginGameCenterHelp,
       "Game Center 登录失败\uFF0C请在设置-> Game Center 中打开 Game Center 并重试\u3002",
       "Game Center登入失敗\uFF0C請在設定-> Game Center中開啟Game Center並重試\u3002",
       "Game center login failed. Please open game center in settings - > game center and try again."},
      {"Account_FaceBookLoginFailed", L::Account_FaceBookLoginFailed, "FaceBook 登录失败", "FaceBook 登入失敗",
       "FaceBook login Failed"},
      {"Account_GooglePlayLoginFailed", L::Account_GooglePlayLoginFailed, "GooglePlay 登录失败", "GooglePlay 登入失敗",
       "GooglePlay login Failed"},
      {"Account_UWPLoginFailed", L::Account_UWPLoginFailed, "UWP 登录失败", "UWP 登入失敗", "UWP login Failed"},
      {"Account_GameLoginFailed", L::Account_GameLoginFailed, "游戏登录失败", "遊戲登入失敗", "Game login failed"},
      {"Account_GameLoginDataProblem", L::Account_GameLoginDataProblem, "游戏登录成功但数据有问题",
       "遊戲登入成功但資料有問題", "The game is successfully logged in, but there is a problem with the data."},
      {"Account_GameLogin", L::Account_GameLogin, "游戏登录", "遊戲登入", "Game login"},
      {"Account_GameLogout", L::Account_GameLogout, "游戏登出", "遊戲登出", "Game logout"},
      {"GetTimeAgo_Just", L::GetTimeAgo_Just, "刚刚", "剛剛", "Just"},
      {"GetTimeAgo_Years", L::GetTimeAgo_Years, "多年前", "多年前", "many years ago"},
      {"GetToday", L::GetToday, "今天", "今天", "Today"},
      {"GetYesterday", L::GetYesterday, "昨天", "昨天", "Yesterday"},
      {"GetNetworkProblem", [] { return L::GetNetworkProblem("vl"); }, "网络连接失败(vl)", "網路連線失敗(vl)",
       "Network connection failed(vl)"},
      {"GetNetworkProblem empty", [] { return L::GetNetworkProblem(""); }, "网络连接失败()", "網路連線失敗()",
       "Network connection failed()"},
      {"Bootstrap_RequireDownloadResource", [] { return L::Bootstrap_RequireDownloadResource("12.5M"); },
       "需要下载12.5M资源\u3002", "需要下載12.5M資源\u3002", "Need to download 12.5M resources"},
      {"GetTimeAgo_Days", [] { return L::GetTimeAgo_Days(-3); }, "-3天前", "-3天前", "-3 days ago"},
      {"GetTimeAgo_Hours", [] { return L::GetTimeAgo_Hours(23); }, "23小时前", "23小時前", "23 hours ago"},
      // A count of one reads singular in English, and only one.
      {"GetTimeAgo_Days one", [] { return L::GetTimeAgo_Days(1); }, "1天前", "1天前", "1 day ago"},
      {"GetTimeAgo_Hours one", [] { return L::GetTimeAgo_Hours(1); }, "1小时前", "1小時前", "1 hour ago"},
      {"GetTimeAgo_Minutes", [] { return L::GetTimeAgo_Minutes(1); }, "1分钟前", "1分鐘前", "1 minute ago"},
      {"GetTimeAgo_Minutes many", [] { return L::GetTimeAgo_Minutes(2); }, "2分钟前", "2分鐘前", "2 minutes ago"},
      {"GetTime_Day", [] { return L::GetTime_Day(12000); }, "12000天", "12000天", "12000 days"},
      {"GetTime_Day one", [] { return L::GetTime_Day(1); }, "1天", "1天", "1 day"},
      {"GetTime_HourMinuteSecond", [] { return L::GetTime_HourMinuteSecond(1, 5, 9); }, "1时5分9秒", "1時5分9秒",
       "1 hour"},
      {"GetTime_HourMinuteSecond many", [] { return L::GetTime_HourMinuteSecond(2, 5, 9); }, "2时5分9秒", "2時5分9秒",
       "2 hours"},
      {"GetTime_MinuteSecond", [] { return L::GetTime_MinuteSecond(0, 42); }, "0分42秒", "0分42秒", "0 minutes"},
      {"GetTime_MinuteSecond one", [] { return L::GetTime_MinuteSecond(1, 42); }, "1分42秒", "1分42秒", "1 minute"},
  };
  // The reference stays valid to the end of the program because the vector is static.
  return rows;
}

// Runs each row through nine stored codes: three with a column of their own, two that are
// languages without one, and four that name no language.
TEST_F(InternalLocalizationTest, EveryTextInEveryLanguage) {
  // The language is set again before each fetch, so no row depends on what the row before it left
  // in the store.
  for (const Row& row : Rows()) {
    Use("zh_cn");
    // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong texts, each
    // with its row's name.
    EXPECT_EQ(row.Get(), row.ZhCn) << row.Name;
    Use("zh_tw");
    EXPECT_EQ(row.Get(), row.ZhTw) << row.Name;
    Use("en_us");
    EXPECT_EQ(row.Get(), row.EnUs) << row.Name;
    // No built-in text in these: English, never an empty text.
    for (const char* none : {"jp", "en_uk"}) {
      // These two parse as languages and reach English through the column fallback, a different
      // path from the codes below.
      Use(none);
      EXPECT_EQ(row.Get(), row.EnUs) << row.Name << " in " << none;
    }
    // Here the parsing itself falls back to en_us. The codes cover wrong case, an unknown
    // language, a trailing space that must not be trimmed, and a digit in place of a name.
    for (const char* unparsable : {"ZH_CN", "fr", "zh_cn ", "2"}) {
      Use(unparsable);
      EXPECT_EQ(row.Get(), row.EnUs) << row.Name << " in " << unparsable;
    }
  }
}

// Checks the parsing by itself, which the texts cannot show: jp and en_us read the same English
// text, yet must stay different codes.
TEST_F(InternalLocalizationTest, LanguageCodes) {
  using Model::LanguageCodes;
  // Pairs a stored code with the language it must parse to.
  struct Case {
    const char* Stored;
    LanguageCodes Code;
  };
  // The first four must come back as themselves, even the two without built-in texts. "Zh_tw"
  // differs from a valid name only in case and the empty code names nothing, so both become en_us.
  for (const Case& c : {Case{"zh_cn", LanguageCodes::zh_cn}, Case{"zh_tw", LanguageCodes::zh_tw},
                        Case{"jp", LanguageCodes::jp}, Case{"en_uk", LanguageCodes::en_uk},
                        Case{"Zh_tw", LanguageCodes::en_us}, Case{"", LanguageCodes::en_us}}) {
    // Passes the code straight in, so this part does not depend on the preference store.
    EXPECT_EQ(L::GetLanguageCode(c.Stored), c.Code) << c.Stored;
  }
  // From here the code travels the whole way, from the store through the manager to the parser.
  Use("zh_tw");
  EXPECT_EQ(L::GetCurrentLanguageCode(), LanguageCodes::zh_tw);
  Use("zh_cn");
  // The store was just changed from zh_tw to zh_cn. A language remembered from the earlier call
  // would give the traditional "重試" here.
  EXPECT_EQ(L::ButtonText_Retry(), "重试") << "a change of the stored language shows at the next call";
}

// An unknown name must give nullopt and not an empty or English text, so that a caller can tell it
// from a real caption.
TEST_F(InternalLocalizationTest, AWindowCaptionNamedWronglyIsNone) {
  // A valid language is stored, so a nullopt can come only from the name.
  Use("zh_cn");
  // The names are an empty one, one wrong in case, one of a function that exists but is not a
  // window caption, and one with a trailing space. The comparison must be exact for all four to
  // fail.
  for (const char* name : {"", "ButtonText_Ok", "Bootstrap_Initialize", "ButtonText_OK "})
    EXPECT_EQ(L::WindowCaption(name), std::nullopt) << '"' << name << '"';
}

}  // namespace
}  // namespace Vavovi::Client
