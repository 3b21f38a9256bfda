/*
 * Supplies built-in client texts, each as a row of three columns picked by the stored language at
 * the moment of the call. Plain texts go through Pick, texts that wrap an argument through Around,
 * and counted ones through PickCounted and then Fill, which puts the numbers in. All of them get
 * their column from Column, which asks GetCurrentLanguageCode and falls back to English. Nothing
 * is cached here, so no call has to come before another and a language change needs no refresh.
 */
#include "client/texts/internal_localization.h"

#include <array>
#include <initializer_list>
#include <utility>

#include "framework/engine/localization_manager.h"
#include "framework/foundation/type.h"

namespace Vavovi::Client {
namespace {

using Model::LanguageCodes;
// zh_cn, zh_tw, en_us: indexed by the language's number.
using Row = std::array<std::string_view, 3>;

// The row's column of the current language. A language with no built-in
// column (en_uk, jp) reads English: an empty text would leave a dialog shown
// before the configuration is read with nothing to say.
std::size_t Column() {
  // The language's number doubles as the column index, so the order of LanguageCodes and the order
  // of texts in every Row must stay in step. The signed type lets the next line turn away a
  // negative number as well as one that is too large.
  const auto code = static_cast<std::int32_t>(InternalLocalization::GetCurrentLanguageCode());
  // The 3 here is the size of Row: a further column has to be added in both places, or its
  // language would go on reading English.
  if (code < 0 || code >= 3) return static_cast<std::size_t>(LanguageCodes::en_us);
  return static_cast<std::size_t>(code);
}

// Returns a string of its own, not a view. A row written with fewer than three texts still
// compiles and leaves the last columns empty, so each row below must spell out all three.
std::string Pick(const Row& row) { return std::string(row[Column()]); }

// Replaces {0}, {1}, {2} of a built-in pattern by plain decimal integers.
std::string Fill(std::string_view pattern, std::initializer_list<std::int32_t> args) {
  // The pattern is walked once and inserted numbers are not scanned again. Arguments that the
  // pattern does not mention are dropped: with {1, 5, 9}, "{0}时{1}分{2}秒" gives "1时5分9秒" but "{0}
  // hour" gives "1 hour".
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Exactly one character may stand between the braces, so "{10}" would be copied as it is. The
    // length test comes first to keep the look ahead inside the pattern.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}') {
      // A character below '0' wraps to a huge unsigned value, so the single comparison below
      // rejects it together with digits that have no argument.
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '0');
      if (n < args.size()) {
        out += std::to_string(args.begin()[n]);
        // Two steps here and one from the loop pass over the three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    // Ordinary bytes land here, and so does a brace that opens no usable placeholder. Copying byte
    // by byte keeps the UTF-8 of the Chinese texts intact.
    out += pattern[i];
  }
  return out;
}

// A count's row: English reads its own singular for one ("1 day ago", not
// "1 days ago"); the Chinese columns have no plural.
std::string PickCounted(const Row& row, std::string_view englishOne, std::int32_t count) {
  // The test is on the column, not the language, so jp and en_uk get the singular too. Only
  // exactly 1 counts: 0 and -3 take the plural row. The text returned still holds its placeholder
  // and must go through Fill.
  if (count == 1 && Column() == static_cast<std::size_t>(LanguageCodes::en_us)) return std::string(englishOne);
  return Pick(row);
}

std::string Around(const Row& prefix, const Row& suffix, std::string_view arg) {
  // The column is read once, so prefix and suffix are sure to be in the same language. The
  // argument goes in unchanged, and braces in it mean nothing.
  const std::size_t i = Column();
  return std::string(prefix[i]) + std::string(arg) + std::string(suffix[i]);
}

}  // namespace

// The lookup compares with the enum's own names, so jp and en_uk come back as themselves here; it
// is Column that later shows them in English.
LanguageCodes InternalLocalization::GetLanguageCode(std::string_view lang) {
  if (const Vessa::EnumValueName* v = Vessa::TypeOf<LanguageCodes>().FindEnumName(lang))
    return static_cast<LanguageCodes>(v->Value);
  return LanguageCodes::en_us;
}

// Any stored code ends as a member of LanguageCodes, because a name that is not found, the empty
// one included, becomes en_us.
LanguageCodes InternalLocalization::GetCurrentLanguageCode() {
  return GetLanguageCode(Vessa::Extensions::Tessel::LocalizationManager::Language());
}

// In the rows from here on the order is simplified Chinese, traditional Chinese, English. The
// compiler cannot notice two swapped texts; the expected values in the test do.
std::string InternalLocalization::ButtonText_Login() { return Pick({"登录", "登入", "Sign in"}); }
std::string InternalLocalization::ButtonText_Facebook() { return Pick({"Facebook 登录", "Facebook 登入", "Facebook"}); }
std::string InternalLocalization::ButtonText_Guest() { return Pick({"游客", "遊客", "Guest"}); }
std::string InternalLocalization::ButtonText_Messenger() { return Pick({"聊天账号", "聊天帳號", "Messenger"}); }
std::string InternalLocalization::ButtonText_NewAccount() { return Pick({"新账号", "新帳號", "New account"}); }
std::string InternalLocalization::ButtonText_KeepAccount() { return Pick({"保留账号", "保留帳號", "Keep account"}); }
std::string InternalLocalization::ButtonText_OK() { return Pick({"确定", "確定", "OK"}); }
std::string InternalLocalization::ButtonText_Retry() { return Pick({"重试", "重試", "Retry"}); }
std::string InternalLocalization::ButtonText_Yes() { return Pick({"是", "是", "Yes"}); }
std::string InternalLocalization::ButtonText_No() { return Pick({"否", "否", "No"}); }
std::string InternalLocalization::ButtonText_YesAd() { return Pick({"是（看广告）", "是（看廣告）", "Yes (ad)"}); }
std::string InternalLocalization::ButtonText_Relogin() { return Pick({"重新登录", "重新登入", "Log in again"}); }
std::string InternalLocalization::Title_YourName() { return Pick({"你的名字", "你的名字", "Your name"}); }
std::string InternalLocalization::Label_ConnectionLost() { return Pick({"连接已断开", "連線已斷開", "Connection lost"}); }

std::optional<std::string> InternalLocalization::WindowCaption(std::string_view name) {
  // The table holds functions, not texts: the language is chosen when the entry is called, so the
  // table can be constant while the answer follows the preference. A new caption needs its own
  // entry here, as having a function is not enough.
  static constexpr std::pair<std::string_view, std::string (*)()> kCaptions[] = {
      {"ButtonText_OK", &InternalLocalization::ButtonText_OK},
      {"ButtonText_Retry", &InternalLocalization::ButtonText_Retry},
      {"ButtonText_Yes", &InternalLocalization::ButtonText_Yes},
      {"ButtonText_No", &InternalLocalization::ButtonText_No},
      {"ButtonText_YesAd", &InternalLocalization::ButtonText_YesAd},
      {"ButtonText_Relogin", &InternalLocalization::ButtonText_Relogin},
      {"Title_YourName", &InternalLocalization::Title_YourName},
      {"Label_ConnectionLost", &InternalLocalization::Label_ConnectionLost},
  };
  for (const auto& [key, text] : kCaptions)
    if (key == name) return text();
  // Reached also for names of real functions that are not in the table, such as
  // "Bootstrap_Initialize".
  return std::nullopt;
}

std::string InternalLocalization::ButtonText_DownloadNow() { return Pick({"立即下载", "立即下載", "Download now"}); }
std::string InternalLocalization::ButtonText_DownloadAgain() { return Pick({"重新下载", "重新下載", "Download again"}); }
std::string InternalLocalization::Bootstrap_Initialize() { return Pick({"正在初始化...", "正在初始化…", "Initializing..."}); }
std::string InternalLocalization::Bootstrap_RequireDownloadNewApp() { return Pick({"需要下载新版本客户端", "需要下載新版本用戶端", "Need to download new version of client"}); }
std::string InternalLocalization::Bootstrap_RequireRedownload() { return Pick({"网络出错，重新下载", "網路出錯，重新下載", "Network error, download again"}); }
std::string InternalLocalization::Bootstrap_DataCorrupted() { return Pick({"数据描述文件已损坏", "資料描述檔案已損壞", "Data description file is corrupted"}); }
std::string InternalLocalization::Bootstrap_TurnOnNetworkConnection() { return Pick({"请开启网络连接", "請開啟網路連線", "Please turn on the network connection"}); }
std::string InternalLocalization::Data_StartDownloadResource() { return Pick({"开始下载资源", "開始下載資源", "Start downloading resources"}); }
std::string InternalLocalization::Account_CheckVersionInfo() { return Pick({"检查版本信息...", "檢查版本資訊…", "Checking version info..."}); }
std::string InternalLocalization::Account_ConnectAccountServerFailed() { return Pick({"连接账号服务器失败", "連線帳號伺服器失敗", "Failed to connect to account server"}); }
std::string InternalLocalization::Account_LoginFailed() { return Pick({"登录失败", "登入失敗", "Login Failed"}); }
std::string InternalLocalization::Account_IosLoginGameCenter() { return Pick({"登录 Game Center...", "登入Game Center…", "Login Game Center..."}); }
std::string InternalLocalization::Account_IosLoginGameCenterFailed() { return Pick({"Game Center 登录失败", "Game Center登入失敗", "Game Center login Failed"}); }
std::string InternalLocalization::Account_IosLoginGameCenterHelp() { return Pick({"Game Center 登录失败，请在设置-> Game Center 中打开 Game Center 并重试。", "Game Center登入失敗，請在設定-> Game Center中開啟Game Center並重試。", "Game center login failed. Please open game center in settings - > game center and try again."}); }
std::string InternalLocalization::Account_FaceBookLoginFailed() { return Pick({"FaceBook 登录失败", "FaceBook 登入失敗", "FaceBook login Failed"}); }
std::string InternalLocalization::Account_GooglePlayLoginFailed() { return Pick({"GooglePlay 登录失败", "GooglePlay 登入失敗", "GooglePlay login Failed"}); }
std::string InternalLocalization::Account_UWPLoginFailed() { return Pick({"UWP 登录失败", "UWP 登入失敗", "UWP login Failed"}); }
std::string InternalLocalization::Account_GameLoginFailed() { return Pick({"游戏登录失败", "遊戲登入失敗", "Game login failed"}); }
std::string InternalLocalization::Account_GameLoginDataProblem() { return Pick({"游戏登录成功但数据有问题", "遊戲登入成功但資料有問題", "The game is successfully logged in, but there is a problem with the data."}); }
std::string InternalLocalization::Account_GameLogin() { return Pick({"游戏登录", "遊戲登入", "Game login"}); }
std::string InternalLocalization::Account_GameLogout() { return Pick({"游戏登出", "遊戲登出", "Game logout"}); }
std::string InternalLocalization::Account_LoginRequesting() { return Pick({"登录请求中请稍后", "登入請求中，請稍候", "Signing in, please wait..."}); }
std::string InternalLocalization::Account_RegisterRequesting() { return Pick({"注册请求中请稍后", "註冊請求中，請稍候", "Creating your account, please wait..."}); }
std::string InternalLocalization::Message_EmptyName() { return Pick({"昵称不能空!", "暱稱不能空白！", "Your name can't be empty!"}); }
std::string InternalLocalization::GetTimeAgo_Just() { return Pick({"刚刚", "剛剛", "Just"}); }
std::string InternalLocalization::GetTimeAgo_Years() { return Pick({"多年前", "多年前", "many years ago"}); }
std::string InternalLocalization::GetToday() { return Pick({"今天", "今天", "Today"}); }
std::string InternalLocalization::GetYesterday() { return Pick({"昨天", "昨天", "Yesterday"}); }

// The code "vl" reads "Network connection failed(vl)" in English; an empty code leaves the bare
// parentheses.
std::string InternalLocalization::GetNetworkProblem(std::string_view code) {
  return Around({"网络连接失败(", "網路連線失敗(", "Network connection failed("}, {")", ")", ")"}, code);
}
// The size must arrive with its unit already written, as in "12.5M", since the row adds none.
std::string InternalLocalization::Bootstrap_RequireDownloadResource(std::string_view sizeStr) {
  return Around({"需要下载", "需要下載", "Need to download "}, {"资源。", "資源。", " resources"}, sizeStr);
}

// In English 1 picks "{0} day ago" and becomes "1 day ago", while -3 stays in the plural row as
// "-3 days ago". The sign is not checked.
std::string InternalLocalization::GetTimeAgo_Days(std::int32_t days) {
  return Fill(PickCounted({"{0}天前", "{0}天前", "{0} days ago"}, "{0} day ago", days), {days});
}
std::string InternalLocalization::GetTimeAgo_Hours(std::int32_t hours) {
  return Fill(PickCounted({"{0}小时前", "{0}小時前", "{0} hours ago"}, "{0} hour ago", hours), {hours});
}
std::string InternalLocalization::GetTimeAgo_Minutes(std::int32_t minutes) {
  return Fill(PickCounted({"{0}分钟前", "{0}分鐘前", "{0} minutes ago"}, "{0} minute ago", minutes), {minutes});
}
std::string InternalLocalization::GetTime_Day(std::int32_t days) {
  return Fill(PickCounted({"{0}天", "{0}天", "{0} days"}, "{0} day", days), {days});
}
// The numbers are shown as passed, with no carry between units and no leading zeros, so the caller
// splits the duration beforehand.
std::string InternalLocalization::GetTime_HourMinuteSecond(std::int32_t hours, std::int32_t minutes,
                                                           std::int32_t seconds) {
  // Hours alone decide between singular and plural, being the only number that the English text
  // shows.
  return Fill(PickCounted({"{0}时{1}分{2}秒", "{0}時{1}分{2}秒", "{0} hours"}, "{0} hour", hours), {hours, minutes, seconds});
}
std::string InternalLocalization::GetTime_MinuteSecond(std::int32_t minutes, std::int32_t seconds) {
  // For 0 minutes and 42 seconds the Chinese columns read "0分42秒" and English reads "0 minutes".
  return Fill(PickCounted({"{0}分{1}秒", "{0}分{1}秒", "{0} minutes"}, "{0} minute", minutes), {minutes, seconds});
}

}  // namespace Vavovi::Client
