#include "model/player/mail_records.h"

namespace Vavovi::Model {

VESSA_DEFINE_TYPE(MailState, "Vavovi.Model.MailState", nullptr)
VESSA_DEFINE_TYPE(MailInfo, "Vavovi.Model.MailInfo", nullptr)

// A mail chooses its text exactly as a notice does.
std::shared_ptr<MailLanguageItem> MailState::GetContent(std::string_view language) const {
  NoticeInfo texts;
  texts.Contents = Contents;
  return texts.GetContent(language);
}

std::shared_ptr<MailLanguageItem> MailState::GetContentOrDefault(std::string_view language) const {
  NoticeInfo texts;
  texts.Contents = Contents;
  return texts.GetContentOrDefault(language);
}

}  // namespace Vavovi::Model
