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

private:
    std::string senderUid;
    int32_t commentId = 0;
};
