#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Classes/Data/Chat/ChatDataManager.h"
#include "Classes/View/Chat/MessageWidget.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"

class ChatLayer;
class MessageData;

/// A row of the chat list: a bubble that keeps only its message's id and reads the message from the model, so that it
/// always acts on the current record.
class ChatTableCellWidget : public ChatMessageWidget {
public:
    static ChatTableCellWidget* create();
    void setMessageData(std::shared_ptr<MessageData> message) override;
    std::shared_ptr<MessageData> getMessageData() override;
    int64_t getMessageId() const { return messageId; }

protected:
    engine::Widget* makeBlank() const override { return create(); }

private:
    int64_t messageId = 0;
};

/// The messages of one channel, newest at the bottom, at most the 100 newest, in rows of the heights measured in
/// advance. New messages wait while the player reads older ones, until the newest row is in view again.
class ChatTableViewLayer : public TableViewLayer {
public:
    static constexpr int32_t kMaxRows = 100;
    static constexpr float kRowWidth = 640;
    static constexpr float kBottomBorder = 98;
    static constexpr float kTemplateRowHeight = 156;
    static constexpr float kRowHeight = 125;
    static constexpr float kOneLineText = 32;
    static constexpr float kRecalledRowHeight = 50;
    /// Start and end of a tap further apart than this are a drag.
    static constexpr float kTapSlop = 15;

    static ChatTableViewLayer* create();
    ~ChatTableViewLayer() override;
    virtual bool init();

    void updateMessages(int32_t channel, bool force, bool holdPosition);
    void refresh(bool holdPosition) { updateMessages(channel, false, holdPosition); }
    bool isBottom();
    void update(float seconds) override;
    void onTranslateClicked(MessageData& message);
    bool onClick(engine::Touch* touch) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    /// Short content keeps its touch off, whatever windows come and go.
    void updateTableViewStatus(float seconds) override;

    ChatLayer* getChatLayer();
    engine::Size getContainerSize() const;
    engine::Vec2 getContentOffset() const;
    void setContentOffset(engine::Vec2 offset);

    int32_t getChannel() const { return channel; }
    const std::vector<std::shared_ptr<MessageData>>& getMessages() const { return messages; }
    engine::TableView* getTableView() const { return tableView; }

    void onKeyboardDidShow(engine::Payload) {}
    void onChatListShow(engine::Payload);

private:
    /// The messages of the channel, by id.
    static const ChatDataManager::MessageList& channelMessages(int32_t channel);
    bool isListed(const MessageData& message) const;
    /// Whether the message is of the room or the private chat that the window shows: their lists hold one conversation,
    /// but a word said in another room, or another lord's private word, arrives into the same list.
    bool isOfConversationShown(const MessageData& message) const;
    float rowHeightOf(const MessageData& message) const;
    /// The tap on one row: whether it was taken, or none when the next row is to be tried.
    std::optional<bool> clickRow(ChatTableCellWidget* row, engine::Touch* touch);
    bool avatarRule(const std::shared_ptr<MessageData>& message, bool& goOn);
    bool bubbleRule(const std::shared_ptr<MessageData>& message, const std::string& uid);

    int32_t channel = 0;
    std::vector<std::shared_ptr<MessageData>> messages;
    std::unordered_map<int32_t, float> rowHeights;
    bool firstFill = false;
    /// Whether the content is shorter than the view, which keeps the table from scrolling.
    bool shortContent = false;
};
