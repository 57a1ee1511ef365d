#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Chat/AbstractChatCommandWidget.h"
#include "Engine/Core/Object.h"

class UserComment;

/// The command menu of a comment on a lord's profile board.
class UserCommentCommandWidget : public AbstractChatCommandWidget<UserComment> {
public:
    CREATE_WITH_INIT(UserCommentCommandWidget)

    /// Fills the menu for a tapped comment.
    void updateCommand(UserComment& comment);
    std::shared_ptr<UserComment> getMessageData() override;
    /// The lord whose conversation holds the comments, when the menu's owner shows one: the player's own comments
    /// stand in the other lord's thread.
    void setThreadUid(const std::string& uid) { threadUid = uid; }

private:
    std::string threadUid;
    std::string senderUid;
    int32_t commentId = 0;
};
