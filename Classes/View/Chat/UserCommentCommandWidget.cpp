/*
 * Fills the command menu for one tapped comment and later finds that comment again from the two
 * ids it kept, looking in the thread's session if one is set, otherwise in the sender's.
 */
#include "Classes/View/Chat/UserCommentCommandWidget.h"

#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"

void UserCommentCommandWidget::updateCommand(UserComment& comment) {
    senderUid = comment.getSenderId();
    commentId = comment.getId();
    if (senderUid == GameUser::getInstance()->getId()) {
        updateSelf(comment);
    } else if (comment.hasTranslatedMessage()) {
        updateOtherWithTranslate(comment);
    } else {
        updateOther(comment);
    }
}

std::shared_ptr<UserComment> UserCommentCommandWidget::getMessageData() {
    return GameUser::getInstance()->getUserCommentFromSession(threadUid.empty() ? senderUid : threadUid, commentId);
}
