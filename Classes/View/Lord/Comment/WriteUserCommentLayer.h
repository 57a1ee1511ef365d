/*
 * Declares the comment thread screen in three layers: the bubble for one comment, the scrolling
 * list of bubbles, and the screen that owns the list and the input bar. The screen passes the
 * owner's uid down to the list, which reads the comments from GameUser by id and keeps only ids
 * and text heights itself. A tap on translate travels from the command menu through the screen to
 * the list, which redraws its rows.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Chat/MessageWidget.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class CommentInputWidget;
class UserComment;
// Declared ahead because the list returns a pointer to the screen, which is defined after it.
class WriteUserCommentLayer;

namespace engine {
class ColorLayer;
}  // namespace engine

/// One comment of a thread in the chat's bubbles: the player's own on the right, the others' on the left.
class UserCommentSessionWidget : public MessageWidget<std::shared_ptr<UserComment>> {
public:
    static UserCommentSessionWidget* create();

protected:
    // Lets code that knows only the base class get an empty bubble of this type; null if create
    // fails.
    engine::Widget* makeBlank() const override { return create(); }
};

/// A thread's comments, oldest at the top, scrolled to the newest when they fill more than the view.
class UserCommentSessionTableViewLayer : public TableViewLayer {
public:
    // Space left free at the bottom of the list for the input bar.
    static constexpr float kBottomBorder = 98;
    // Equals the height of the area in kThreadLook, with which the thread's texts are measured;
    // change the two together.
    static constexpr float kOneLineHeight = 32;
    // Full height of a row whose text fits in one line, so the part around the text is 125 - 32 =
    // 93.
    static constexpr float kRowHeight = 125;
    // The list stops after passing this number, so it holds up to 101 comments.
    static constexpr size_t kMostIds = 100;

    static UserCommentSessionTableViewLayer* create() { return createScreen<UserCommentSessionTableViewLayer>(); }
    ~UserCommentSessionTableViewLayer() override;
    bool init();

    void updateComments(const std::string& uid);
    void doUpdateComments();
    void updateCommentTextSizes();
    void updateCommentWidget(UserCommentSessionWidget* widget, int32_t row);
    void onTranslateClicked(UserComment& comment);
    WriteUserCommentLayer* getWriteUserCommentLayer() const;
    void onCommentDeleted(engine::Payload payload);

    /// The height of a bubble row whose text is h high.
    static float rowHeightOf(float h);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    // Claims no tap, leaving it to the rest of the touch chain.
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    const std::vector<int32_t>& getCommentIds() const { return commentIds; }
    int32_t getContentHeight() const { return contentHeight; }

private:
    std::string uid;
    // Runs parallel to commentIds, index for index; the two have to be refilled together.
    std::vector<float> rowTextHeights;
    std::vector<int32_t> commentIds;
    // Sum of the row heights, compared with the view's height to decide whether to scroll to the
    // newest comment.
    int32_t contentHeight = 0;
};

/// The thread with a board's owner: the comments as chat bubbles, and the bar to write a new one.
class WriteUserCommentLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kSendLayout[] = "new/mail_letter_detail_05_1";
    // Given to the input widget as its limit in init.
    static constexpr int32_t kMaxLength = 500;

    static WriteUserCommentLayer* create() { return createScreen<WriteUserCommentLayer>(); }
    ~WriteUserCommentLayer() override;
    bool init();

    void updateComments(const std::string& uid, int32_t serverId);
    void doUpdateComments();
    void doSendComment(const std::string& text);
    bool onClickSendBtn(engine::Touch* touch);
    bool onClick(engine::Touch* touch) override;
    bool isSelfWindowShowing() override { return false; }

    void onUserCommentSessionUpdated(engine::Payload payload);
    void onWriteCommentSuccess(engine::Payload payload);
    void onWriteCommentFail(engine::Payload payload);
    void onTranslateClicked(UserComment& comment);

    void initCommandWidget();
    void updateCommand(UserComment& comment);
    void changeSenderPos(float y);
    bool isIMEOpening() const { return false; }
    void initInputStatus() {}
    void onInputTextCompleted(const std::string& text);
    void onKeyboardDidShow(engine::Payload payload);

    UserCommentSessionTableViewLayer* getTableLayer() const { return tableLayer; }
    CommentInputWidget* getInputWidget() const { return inputWidget; }
    engine::Widget* getSendButton() const { return sendButton; }
    engine::Widget* getSendPanel() const { return sendPanel; }
    const std::string& getUid() const { return uid; }

private:
    // Null until the first list update arrives.
    UserCommentSessionTableViewLayer* tableLayer = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* sendPanel = nullptr;
    engine::Widget* sendButton = nullptr;
    // Covers the screen during the wait for a thread.
    engine::ColorLayer* mask = nullptr;
    std::string uid;
    // Sent along with a new comment; set together with uid in updateComments.
    int32_t serverId = 0;
    // Null until a command is first asked for. The object is a UserCommentCommandWidget, and the
    // code casts it back to that type.
    engine::Node* commandWidget = nullptr;
    CommentInputWidget* inputWidget = nullptr;
};
