#pragma once

#include <string>

#include "Classes/Data/Chat/ChatDataManager.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// Measures each newly arrived chat message once, in batches, and keeps the size in the message, so that the lists
/// size their rows without laying out text while they scroll. A message is listed only once it has been measured.
class ChatUIManager : public engine::Object, public engine::Singleton<ChatUIManager> {
public:
    static constexpr int32_t kBatchSize = 100;
    static constexpr float kTextWidth = 450;
    static constexpr float kTextHeight = 48;
    static constexpr float kFontSize = 24;
    /// The fixed size of an alliance card and of a shared battle report.
    static constexpr float kCardWidth = 440;
    static constexpr float kCardHeight = 130;
    static constexpr float kRecalledHeight = 50;

    ~ChatUIManager() override;
    /// Observes the chat model for as long as the game runs.
    void init();

    virtual bool isEnabled() { return enabled; }
    virtual void setEnabled(bool on) { enabled = on; }

    void onChatUpdated(engine::Payload payload);
    /// Measures what is new in the four channels.
    void doUpdateUI();
    void initMessageSizes(const ChatDataManager::MessageList& messages);
    void initTranslatedMessageSizes(const ChatDataManager::MessageList& messages);
    static float getRichTextH(const std::string& markup, float width);
    void initText();
    /// The measuring label: a copy of the dialogue's text, set up as the bubble sets its own.
    static engine::Widget* initText(engine::Text** slot, const std::string& name, int32_t fontSize);

private:
    /// Measures the newest unmeasured messages of a channel, through `text` and into `store`.
    void measure(const ChatDataManager::MessageList& messages, bool translated);

    engine::Text* measureText = nullptr;
    bool enabled = false;
};

/// The markup of a puzzle-ranking message: the title in gold, then the text, in grey when `tinted`; a player's markup
/// characters are escaped, so that his words stay words.
std::string chatRankMarkup(const std::string& text, bool tinted);
