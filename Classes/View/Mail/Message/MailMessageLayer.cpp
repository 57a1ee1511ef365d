/*
 * Fits the folder templates to the message folder. The constants supply its texts and its command
 * and close steps, getMessageItem turns each mail id that updateReport hands it into a row's item,
 * and createItem makes the row widgets, whose load-more button leads back to askNextPage.
 */
#include "Classes/View/Mail/Message/MailMessageLayer.h"

#include "Classes/Constants/Time.h"
#include "Classes/Data/Mail/SystemMailTexts.h"
#include "Classes/Data/Mail/SystemMails.h"
#include "Classes/View/Mail/Message/MailFolderLayerImpl.h"
#include "Classes/View/Mail/Report/ReportTexts.h"
#include "Classes/View/Screens/ScreenRegistry.h"

// These instantiations produce the template members here, so other sources can use the classes
// with the declarations alone.
template class MailFolderTableLayer<MailMessageItemWidget>;
template class MailFolderLayer<MailMessageTableviewLayer>;

namespace {

constexpr MailFolderTexts kMessageFolder{
    .folder = MailType::kMessage,
    .titleKey = "130010",
    .emptyKey = "132502",
    .captionKey = "132500",
    .picture = "image_mail_19",
    .tipKey = "132501",
    .showCommands = &MailCommandWidget::updateMessageShowStatus,
    .close = &MainScene::closeMailMessageLayer,
};

void registerMailMessageScreens(ScreenRegistry& screens) { screens.add<MailMessageLayer>(ScreenId::MailMessageLayer); }
// Exists for its initialiser, which hands over the registration function during static
// initialisation; the value itself is not read.
[[maybe_unused]] const bool kMailMessageScreensRegistered = ScreenRegistry::family(&registerMailMessageScreens);

}  // namespace

bool MailMessageLayer::init() { return initFolder(kMessageFolder); }

std::pair<bool, MailMessageTableviewLayer::Item> MailMessageTableviewLayer::getMessageItem(int32_t mailId) {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    const auto message = mail ? MessageMailData::newInstance(mail) : nullptr;
    // False makes updateReport leave the mail out, so the list has no blank row for it.
    if (!message) return {false, {}};
    Item item;
    item.title.text = mail->getTitle();
    item.title.time = mail->getDateTime();
    item.title.timeText = local_date_time_text(mail->getDateTime());
    item.content = game::mail::templatedText(getSystemMailContent<MessageMailData>(mail), message->getStrParams(),
                                             message->getStrParamTypes());
    return {true, item};
}

engine::Widget* MailMessageTableviewLayer::createItem(int32_t) {
    MailMessageItemWidget* row = MailMessageItemWidget::create();
    if (!row) return nullptr;
    // The callback holds a plain pointer to the list, so a row must not call it once the list is
    // gone.
    row->onMore = [this] { onMoreClicked(); };
    row->moreReply = note::kUiMailListUpdated;
    return row;
}

// With no button passed, askNextPage marks only the list's own wait node.
void MailMessageTableviewLayer::onMoreClicked() { askNextPage(nullptr); }
