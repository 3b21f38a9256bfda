#pragma once
// The texts the client needs before its configuration data is loaded (boot,
// download and login lines and dialogs) and the time texts, built in for
// three languages: zh_cn, zh_tw and en_us. Every call reads the "Language"
// preference anew; a code that is not exactly a language's name counts as
// en_us, and en_uk and jp, which have no built-in texts, read the en_us
// ones (rather than the empty string, which left the boot's dialogs blank).
// Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/config/ads_config.h"

namespace Vavovi::Client {

class InternalLocalization {
public:
  InternalLocalization() = delete;

  // The language named exactly (case included) by lang; en_us otherwise.
  static Model::LanguageCodes GetLanguageCode(std::string_view lang);
  // GetLanguageCode of the stored "Language" code.
  static Model::LanguageCodes GetCurrentLanguageCode();

  static std::string ButtonText_Login();
  // The social login forms' buttons, which show before the configuration.
  static std::string ButtonText_Facebook();
  static std::string ButtonText_Guest();
  static std::string ButtonText_Messenger();
  static std::string ButtonText_NewAccount();
  static std::string ButtonText_KeepAccount();
  static std::string ButtonText_OK();
  static std::string ButtonText_Retry();
  // The boot's own windows (the message dialogs, the lost connection, the
  // name input), made before any client text is loaded.
  static std::string ButtonText_Yes();
  static std::string ButtonText_No();
  static std::string ButtonText_YesAd();
  static std::string ButtonText_Relogin();
  static std::string Title_YourName();
  static std::string Label_ConnectionLost();
  static std::string ButtonText_DownloadNow();
  static std::string ButtonText_DownloadAgain();
  static std::string Bootstrap_Initialize();
  static std::string Bootstrap_RequireDownloadNewApp();
  static std::string Bootstrap_RequireRedownload();
  static std::string Bootstrap_DataCorrupted();
  static std::string Bootstrap_TurnOnNetworkConnection();
  static std::string Data_StartDownloadResource();
  static std::string Account_CheckVersionInfo();
  static std::string Account_ConnectAccountServerFailed();
  static std::string Account_LoginFailed();
  static std::string Account_IosLoginGameCenter();
  static std::string Account_IosLoginGameCenterFailed();
  static std::string Account_IosLoginGameCenterHelp();
  static std::string Account_FaceBookLoginFailed();
  static std::string Account_GooglePlayLoginFailed();
  static std::string Account_UWPLoginFailed();
  static std::string Account_GameLoginFailed();
  static std::string Account_GameLoginDataProblem();
  static std::string Account_GameLogin();
  static std::string Account_GameLogout();
  // The password form's status while its request is under way, and the name
  // input's refusal of an empty name: both windows may show before the
  // configuration's texts are read.
  static std::string Account_LoginRequesting();
  static std::string Account_RegisterRequesting();
  static std::string Message_EmptyName();
  static std::string GetTimeAgo_Just();
  static std::string GetTimeAgo_Years();
  static std::string GetToday();
  static std::string GetYesterday();

  // A caption of the boot's windows by its name (the name of its function
  // above, "ButtonText_OK"), in the current language; nullopt for a name
  // that is none of them.
  static std::optional<std::string> WindowCaption(std::string_view name);

  // Prefix, the argument unchanged, suffix.
  static std::string GetNetworkProblem(std::string_view code);
  static std::string Bootstrap_RequireDownloadResource(std::string_view sizeStr);

  // Integer arguments in plain decimal. The English durations name only the
  // largest unit, and no English text has a singular form.
  static std::string GetTimeAgo_Days(std::int32_t days);
  static std::string GetTimeAgo_Hours(std::int32_t hours);
  static std::string GetTimeAgo_Minutes(std::int32_t minutes);
  static std::string GetTime_Day(std::int32_t days);
  static std::string GetTime_HourMinuteSecond(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);
  static std::string GetTime_MinuteSecond(std::int32_t minutes, std::int32_t seconds);
};

}  // namespace Vavovi::Client
