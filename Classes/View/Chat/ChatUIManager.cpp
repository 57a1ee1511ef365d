/*
 * Measures chat texts before they are shown and stores the sizes on the messages. A message update
 * starts a pass over four channels, first for the original texts and then for the translations,
 * and a second notification follows once the sizes are stored. One hidden text widget, cloned from
 * a layout when first needed and kept until the manager is destroyed, does the measuring. Messages
 * with the rank parameter take their height from rich text, because they are shown with an extra
 * heading.
 */
#include "Classes/View/Chat/ChatUIManager.h"

#include <vector>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kChatMeasureLayout[] = "new/mail_letter_detail_02_1";
constexpr char kChatMeasureLabel[] = "Label_7";
constexpr char kChatMeasureFont[] = "Thonburi";
constexpr char kChatRankKey[] = "208130";
constexpr char kMeasureRankParam[] = "miniGameRank";
constexpr char kChatRankMarkup[] = "<font size='24' color='#e1ce4e' face='Verdana.ttf'>%s %s</font>";
constexpr char kChatRankTextMarkup[] = "<font size='24' color='#83868b' face='Verdana.ttf'>%s</font>";

/// Another player's words inside markup stay words.
std::string escapeChatMarkup(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each character is replaced once, so the ampersand of a new entity is not escaped again: a<b
    // becomes a&lt;b. Bytes of longer UTF-8 characters never equal these five and pass unchanged.
    for (const char c : text) {
        switch (c) {
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '&': escaped += "&amp;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

bool isUnmeasured(const engine::Size& size) { return size.width == 0 && size.height == 0; }

}  // namespace

// The words are escaped before they are put between the tags; doing it afterwards would turn the
// tags into visible text. With tinted set, the words get a font tag of their own inside the outer
// one.
std::string chatRankMarkup(const std::string& text, bool tinted) {
    const std::string words = escapeChatMarkup(text);
    return string_printf(kChatRankMarkup, escapeChatMarkup(tr(kChatRankKey)),
                         tinted ? string_printf(kChatRankTextMarkup, words) : words);
}

void ChatUIManager::init() { observe(this, note::kUiMessageUpdated, &ChatUIManager::onChatUpdated); }

ChatUIManager::~ChatUIManager() {
    // Balances the retain in initText(), which is the widget's only owner here.
    if (measureText) measureText->release();
}

void ChatUIManager::onChatUpdated(engine::Payload payload) {
    // While disabled, nothing is measured and the second notification is not sent either.
    if (!enabled) return;
    doUpdateUI();
    // Sent after the measuring, so that listeners find the new sizes on the messages.
    notify(note::kUiMessageInfoUpdated, paramsOf(payload));
}

void ChatUIManager::doUpdateUI() {
    initText();
    ChatDataManager* chat = ChatDataManager::getInstance();
    for (const ChatDataManager::Channel channel :
         {ChatDataManager::kWorld, ChatDataManager::kAlliance, ChatDataManager::kPrivate, ChatDataManager::kRoom}) {
        const ChatDataManager::MessageList copy = chat->getMessageDatas(channel);
        initMessageSizes(copy);
        initTranslatedMessageSizes(copy);
    }
}

void ChatUIManager::initMessageSizes(const ChatDataManager::MessageList& messages) { measure(messages, false); }

void ChatUIManager::initTranslatedMessageSizes(const ChatDataManager::MessageList& messages) {
    measure(messages, true);
}

// Takes the newest unmeasured messages, at most kBatchSize in one call. Measured ones are passed
// over without counting, so later calls reach the older messages.
void ChatUIManager::measure(const ChatDataManager::MessageList& messages, bool translated) {
    std::vector<std::shared_ptr<MessageData>> listed;
    for (auto entry = messages.rbegin(); entry != messages.rend() && listed.size() < kBatchSize; ++entry) {
        const std::shared_ptr<MessageData>& message = entry->second;
        if (!message) continue;
        if (translated) {
            if (message->hasTranslatedMessage() && isUnmeasured(message->getTranslatedMessageSize()))
                listed.push_back(message);
            continue;
        }
        if (message->isAllianceCard() || message->isBattleReport()) {
            // Cards have a fixed size whatever their text, so they need no measuring and take no
            // place in the batch.
            message->setMessageSize({kCardWidth, kCardHeight});
        } else if (isUnmeasured(message->getMessageSize())) {
            listed.push_back(message);
        }
    }
    if (listed.empty()) return;
    initText();
    if (!measureText) return;
    std::vector<std::string> texts;
    texts.reserve(listed.size());
    for (const auto& message : listed) {
        texts.push_back(translated ? message->getTranslatedMessage() : message->getMessage());
    }
    const std::vector<engine::Size> sizes = measureText->measure(texts);
    // Sizes belong to messages by index alone. If the counts differ the whole batch is dropped,
    // and its messages stay unmeasured for a later call.
    if (sizes.size() != listed.size()) return;
    for (size_t i = 0; i < listed.size(); ++i) {
        MessageData& message = *listed[i];
        float height = sizes[i].height;
        if (containsKey(message.getChatParams(), kMeasureRankParam)) {
            // Only the height is replaced; the width stays that of the plain text. The untinted
            // markup is enough, since both font tags have the same size and face.
            height = getRichTextH(chatRankMarkup(texts[i], false), kTextWidth);
        }
        // Comes after the rank case, so a recalled message has this height whatever it contained.
        if (message.getRevokeTime() > 0) height = kRecalledHeight;
        const engine::Size size{sizes[i].width, height};
        if (translated) {
            message.setTranslatedMessageSize(size);
        } else {
            message.setMessageSize(size);
        }
    }
}

float ChatUIManager::getRichTextH(const std::string& markup, float width) {
    engine::RichText* text = engine::RichText::create(markup);
    if (!text) return 0;
    // The width is fixed and the height left at 0, so the rendered height follows from the number
    // of lines.
    text->setTextAreaSize({width, 0});
    text->setAlignment(engine::TextAlign::Left);
    text->setFontSize(kFontSize);
    return text->getRenderedSize().height;
}

void ChatUIManager::initText() {
    // Does nothing once the widget exists. The settings below are applied again on each call,
    // before anything is measured.
    initText(&measureText, kChatMeasureLabel, static_cast<int32_t>(kFontSize));
    if (!measureText) return;
    measureText->setContentSize({kTextWidth, kTextHeight});
    // Measured by its width alone: a text is as tall as its lines, however many.
    measureText->setTextAreaSize({kTextWidth, 0});
    measureText->setFormat(engine::with(measureText->getFormat(), &engine::TextFormat::wrap, true));
    measureText->setOverflow(engine::TextOverflow::Visible);
}

engine::Widget* ChatUIManager::initText(engine::Text** slot, const std::string& name, int32_t fontSize) {
    // A filled slot is left alone. An empty one stays empty when the layout or its label is not
    // found, so the next call tries again.
    if (*slot) return nullptr;
    engine::Widget* layout = UIPoolManager::getInstance()->getWidget(kChatMeasureLayout);
    if (!layout) return nullptr;
    engine::Text* label = ui_get_child_text(layout, name);
    if (VERIFY(label)) {
        if (engine::Text* copy = text_clone(label)) {
            // The copy is not added to any parent, so this reference is what keeps it alive
            // between measurements.
            copy->retain();
            copy->setEnabled(false);
            copy->setTouchEnabled(false);
            copy->setSwallowTouches(false);
            copy->setFontName(kChatMeasureFont);
            copy->setFontSize(static_cast<float>(fontSize));
            copy->setAlignment(engine::TextAlign::Left);
            copy->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
            copy->setAnchorPoint(engine::anchors::kBottomLeft);
            copy->setPosition({});
            copy->setVisible(false);
            // Lets a long run of text without spaces wrap too, so that its height counts all of
            // its lines.
            copy->setLineBreakWithoutSpace(true);
            *slot = copy;
        }
    }
    // The layout goes back to the pool whether or not the label was found; the slot keeps only the
    // clone.
    UIPoolManager::getInstance()->recycleWidget(layout);
    return layout;
}
