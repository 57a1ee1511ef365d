#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Engine/Widgets/Widget.h"

namespace engine {
class Text;
}  // namespace engine

class MessageData;

/// The first element of a message's local parameters, when it is an object that holds something: what its card shows.
std::optional<ValueMap> chatCardParams(const std::string& localParams);

/// One chat message as a row 640 points wide: the sender's head, name, badges and titles, the time, the text in its
/// bubble, the translation status, or an alliance card or a shared battle report; the player's own messages lie on the
/// right. The text's size is measured in advance and handed in. T is a shared record of a message or a comment.
template <class T>
class MessageWidget : public engine::Widget {
public:
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 125;
    static constexpr float kTextWidth = 450;

    static MessageWidget* create();
    ~MessageWidget() override = default;
    void onExit() override;
    bool init();
    virtual void setMessageData(T message) { data = std::move(message); }
    virtual T getMessageData() { return data; }

    /// Shows the message, whose text measures width by height.
    void updateMessage(T message, float width, float height);

    engine::Widget* getMyDialogue() const { return myDialogue; }
    engine::Widget* getUserDialogue() const { return userDialogue; }
    engine::Widget* getAllianceCard() const { return allianceCard; }
    engine::Widget* getBattleReportCard() const { return battleReportCard; }
    engine::Widget* getRecallNotice() const { return recallNotice; }
    engine::Text* getMessageText() const { return messageText; }

protected:
    engine::Widget* makeBlank() const override { return create(); }
    void recycleWidget(engine::Widget** slot);

    void initMyDialogue();
    void initUserDialogue();
    void initMessageRecall();
    void initAllianceCard();
    void initBattleReportCard();
    void updateMyMessage(const T& message, float width, float height);
    void updateUserMessage(const T& message, float width, float height);
    void updateSystemMessage(const T& message, float width, float height);
    void updateMessageRecall(const T& message, float width);
    void initMyMessage(const T& message, const std::string& name, const std::string& text, float height);
    void initUserMessage(const T& message, const std::string& name, const std::string& text,
                         const std::string& language, float height);
    void initSystemMessage(const T& message, const std::string& text, float height);
    void initText(engine::Widget* dialogue, const std::string& name, const std::string& text);
    void initRichText(engine::Widget* dialogue, const std::string& name, const std::string& markup);
    void updateAllianceCard(const T& message, const std::string& name, int32_t side, float nameX);
    void updateBattleReportCard(const T& message, const std::string& name, int32_t side, float nameX);

    engine::Widget* myDialogue = nullptr;
    engine::Widget* userDialogue = nullptr;
    engine::Widget* allianceCard = nullptr;
    engine::Widget* battleReportCard = nullptr;
    engine::Widget* recallNotice = nullptr;
    engine::Text* messageText = nullptr;
    engine::Text* cardNameText = nullptr;
    T data{};

private:
    /// The message's text in the dialogue, plain or as a puzzle ranking's markup, on the time line, 450 by h.
    float placeText(engine::Widget* dialogue, const T& message, const std::string& text, float height);
    void placeHead(engine::Widget* dialogue, const T& message);
    void sizeBubble(engine::Widget* dialogue, const char* bubble, float height);
    void placeCards(engine::Widget* dialogue, const T& message, const std::string& name, bool own, float nameX);
};

using ChatMessageWidget = MessageWidget<std::shared_ptr<MessageData>>;

/// The display name of a sender: "(" + alliance tag + ")" + nickname, or the nickname alone.
std::string chatDisplayName(const std::string& allianceShortName, const std::string& nickname);
/// The number of titles that do not fit in a line of `width`, after the name and the badge: how many icon widths must
/// be taken from `length` until it is below the line.
int32_t chatTitlesOver(int32_t length, int32_t iconWidth, int32_t width);
