#include "Classes/Logic/User/UserManager.h"

#include "Classes/Logic/Chat/ChatHandlers.h"
#include "Classes/Logic/Quest/QuestHandlers.h"
#include "Classes/Logic/User/UserHandlers.h"

void UserManager::init() {
    addUserReplies(replies_);
    addItemReplies(replies_);
    addStoreReplies(replies_);
    addBankReplies(replies_);
    addChatUserReplies(replies_);
    addQuestUserReplies(replies_);
}
