/*
 * Passes the list's last mail id as the starting point of a folder's next page; without a list
 * nothing is sent.
 */
#include "Classes/View/Mail/Message/MailFolderLayer.h"

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"

void requestNextFolderPage(MailType folder) {
    const auto list = MailDataManager::getInstance()->getMailListData(folder);
    if (list) MailManager::getInstance()->doGetMailByType(folder, list->getLastMailId());
}
