/*
 * Fills one row with one message: the player's own on one dialogue layout, another player's or the
 * system's on a second, and a recalled one as a notice. updateMessage picks the case, fetches the
 * layout from UIPoolManager if its slot is empty, fills it and recycles what the case does not
 * use. Since rows and pooled layouts are reused, each fill has to undo what a former message may
 * have left, such as hidden labels, title copies or rich text. A dialogue is laid out from the
 * bottom up, with the time first, then the text at the height the caller passes in, then the name
 * with its badge and titles. Alliance cards and battle reports are children of the row beside the
 * dialogue, not inside it, so they are placed and recycled separately.
 */
#include "Classes/View/Chat/MessageWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/MailController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/Chat/ChatUIManager.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kMyDialogueLayout[] = "new/mail_letter_detail_03_1";
constexpr char kUserDialogueLayout[] = "new/mail_letter_detail_02_1";
constexpr char kAllianceCardLayout[] = "new/league_news_03_1";
constexpr char kBattleReportLayout[] = "new/league_news_04_1";
constexpr char kRecallLayout[] = "new/mail_letter_detail_06_1";
constexpr char kBubbleCloseName[] = "MessageWidget";
constexpr char kBubbleFont[] = "Thonburi";
constexpr char kBubbleRankParam[] = "miniGameRank";
constexpr int32_t kDialogueZOrder = 500;
// One above the dialogue, so that a card is drawn over it.
constexpr int32_t kCardZOrder = 501;
/// Names and titles of the player's own messages end here; those of others start at kNameStart.
constexpr int32_t kTitleLineEnd = 500;
constexpr float kNameStart = 110;
// This and kTitleRise are measured from the text's top edge, as placeText returns it, not from the
// bottom of the row.
constexpr float kNameRise = 24;
constexpr float kTitleRise = 20;
constexpr float kBubbleWidth = 510;
constexpr float kOneLineText = 40;
constexpr float kTimeWidth = 120;
constexpr float kTimeHeight = 24;
/// A recalled own message may be taken back into the input for this long.
constexpr int64_t kReEditMs = 301000;
constexpr size_t kLongPower = 15;
const engine::Color kBubbleTextColour{180, 186, 198};
const engine::Color kBubbleTimeColour{131, 134, 139};
const engine::Color kBubbleNameColour{0, 200, 215};

// These values are compared with "subtype" in a battle report's parameters, so they must match the
// data. Any other subtype leaves the card's title empty.
enum class BubbleSubtype : int64_t { kMonster = 24, kPlayerBattle = 12, kScout = 7 };

// Shows the label as well as writing it, because a reused dialogue may have had it hidden, as
// placeCards does with the time and the name. An unchanged text is not written again.
void setBubbleText(engine::Widget* parent, std::string_view name, const std::string& text) {
    engine::Text* label = ui_get_child_text(parent, name);
    if (!VERIFY(label)) return;
    label->setVisible(true);
    if (label->getString() != text) game::ui::writeText(label, text);
}

void setBubbleShown(engine::Widget* parent, std::string_view name, bool shown) {
    engine::Widget* widget = ui_get_child_widget(parent, name);
    if (VERIFY(widget)) widget->setVisible(shown);
}

float bubbleWidthOf(engine::Widget* parent, std::string_view name) {
    engine::Widget* widget = ui_get_child_widget(parent, name);
    return widget ? widget->getContentSize().width : 0;
}

// The width of the drawn text rather than of the label's box, which bubbleWidthOf would give. The
// titles are lined up against the name by this width, so the name has to be written first.
float renderedWidthOf(engine::Widget* parent, std::string_view name) {
    engine::Text* text = ui_get_child_text(parent, name);
    return text ? text->getRenderedSize().width : 0;
}

/// A card's "Label_19": the sender's name at its bottom, in the bubble's name colour, at `nameX`.
engine::Text* showCardName(engine::Widget* card, const std::string& name, float nameX) {
    engine::Text* label = ui_get_child_text(card, "Label_19");
    if (!VERIFY(label)) return label;
    setBubbleText(card, "Label_19", name);
    label->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
    label->setTextColor(kBubbleNameColour);
    label->setPositionX(nameX);
    return label;
}

/// Removes the title copies that a former message left.
void clearTitles(engine::Widget* dialogue) {
    for (int32_t i = 0;; ++i) {
        engine::Node* title = dialogue->getChildByName("title_" + std::to_string(i));
        if (!title) break;
        title->removeFromParent();
    }
}

/// A copy of the VIP badge showing a kingdom title.
void addTitle(engine::Widget* badge, int32_t index, int32_t title, engine::Vec2 position) {
    engine::Widget* copy = widget_clone(badge);
    if (!copy) return;
    copy->setName("title_" + std::to_string(index));
    copy->setVisible(true);
    copy->setPosition(position);
    badge->getParent()->addChild(copy, badge->getLocalZOrder());
    // A title's icon comes from the content server.
    const auto desc = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(title);
    // Without a description for the title the copy stays, still with the badge's picture.
    if (auto* bubble = dynamic_cast<engine::Widget*>(badge->getParent()); desc && bubble)
        ImageDownloaderNode::downloadImage(bubble, copy->getName(), desc->getIcon());
}

}  // namespace

// Expects a JSON array and takes its first element, so [{"name":"A"}] gives the map with "name".
// An empty string, a value that is no array, an empty array, and a first element that is no object
// or an empty one all give nullopt; the card methods then return before they write anything.
std::optional<ValueMap> chatCardParams(const std::string& localParams) {
    if (localParams.empty()) return std::nullopt;
    const Value parsed = RapidJSONUtil::getValueFromJsonString(localParams);
    if (!parsed.isVector() || parsed.asValueVector().empty()) return std::nullopt;
    const Value& first = parsed.asValueVector().front();
    if (!first.isMap() || first.asValueMap().empty()) return std::nullopt;
    return first.asValueMap();
}

// "ABC" and "Tom" give "(ABC)Tom"; without an alliance the nickname stands alone.
std::string chatDisplayName(const std::string& allianceShortName, const std::string& nickname) {
    return allianceShortName.empty() ? nickname : "(" + allianceShortName + ")" + nickname;
}

// Counts how many icons must go until the line is shorter than `width`. With length 580, icons of
// 40 and width 500 it goes 580, 540, 500, 460 and returns 3: a line of exactly `width` still
// counts as too long. Without the check on iconWidth the loop would never end for a width of 0.
int32_t chatTitlesOver(int32_t length, int32_t iconWidth, int32_t width) {
    if (iconWidth <= 0) return 0;
    int32_t count = 0;
    while (length >= width) {
        length -= iconWidth;
        ++count;
    }
    return count;
}

template <class T>
MessageWidget<T>* MessageWidget<T>::create() {
    auto* widget = new (std::nothrow) MessageWidget<T>();
    if (widget && widget->init()) {
        // Autoreleased only once init has succeeded, so that the delete below is the sole release
        // of a widget that failed.
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

template <class T>
bool MessageWidget<T>::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kRowHeight});
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({});
    setVisible(true);
    return true;
}

// Hands all five parts back, so that a row which leaves the screen keeps no pooled widget. The
// slots are null afterwards, and the next updateMessage fetches what it needs.
template <class T>
void MessageWidget<T>::onExit() {
    ImageDownloadController::setCloseName(kBubbleCloseName);
    for (engine::Widget** slot : {&myDialogue, &userDialogue, &allianceCard, &battleReportCard, &recallNotice}) {
        recycleWidget(slot);
    }
    messageText = nullptr;
    cardNameText = nullptr;
    engine::Widget::onExit();
}

template <class T>
void MessageWidget<T>::recycleWidget(engine::Widget** slot) {
    engine::Widget* widget = *slot;
    if (!widget) return;
    // messageText and cardNameText only point into the parts. They are cleared when their part
    // goes, or they would point into a widget that another row may be using.
    if (widget == cardNameText || (cardNameText && cardNameText->getParent() == widget)) cardNameText = nullptr;
    if (messageText && messageText->getParent() == widget) messageText = nullptr;
    // The pool gets the widget before the row lets go of it; the other way round, the removal
    // could drop the last reference first.
    UIPoolManager::getInstance()->recycleWidget(widget);
    widget->removeFromParent();
    *slot = nullptr;
}

// The recall notice goes first in every case and is fetched again if needed. A revoke time of 0 or
// less means that the message stands. The sender's id is compared before the system check, so a
// message under the player's own id takes the own layout. A null message ends here, with the
// dialogues and cards left as they are.
template <class T>
void MessageWidget<T>::updateMessage(T message, float width, float height) {
    setMessageData(message);
    recycleWidget(&recallNotice);
    if (!message) return;
    if (message->getRevokeTime() <= 0) {
        if (message->getUID() == GameUser::getInstance()->getId()) {
            initMyDialogue();
            updateMyMessage(message, width, height);
            recycleWidget(&userDialogue);
        } else {
            initUserDialogue();
            if (message->isSystemMessage()) {
                updateSystemMessage(message, width, height);
            } else {
                updateUserMessage(message, width, height);
            }
            // Only the other dialogue is recycled here. The cards belong to the row and may serve
            // either side, so placeCards or initSystemMessage decides about them.
            recycleWidget(&myDialogue);
        }
        return;
    }
    // A recalled message keeps nothing of its bubble, so all four other slots are emptied before
    // the notice is added.
    for (engine::Widget** slot : {&myDialogue, &userDialogue, &allianceCard, &battleReportCard}) recycleWidget(slot);
    initMessageRecall();
    updateMessageRecall(message, width);
}

namespace {

// Sets anchor and visibility on every fetch, since a pooled widget may come back with the values
// of its last use. Returns null if the layout cannot be had; the init methods then leave the slot
// null, and the update methods return early on it.
engine::Widget* bubblePart(engine::Widget* row, const char* layout, engine::Vec2 anchor, int32_t z) {
    engine::Widget* part = UIPoolManager::getInstance()->getWidget(layout);
    if (!VERIFY(part)) return nullptr;
    part->setAnchorPoint(anchor);
    part->setVisible(true);
    row->addChild(part, z);
    return part;
}

engine::Widget* bubbleDialogue(engine::Widget* row, const char* layout) {
    engine::Widget* dialogue = bubblePart(row, layout, engine::anchors::kBottomLeft, kDialogueZOrder);
    // Centres the dialogue: one 600 wide in a row of 640 starts at 20. MessageWidget<int> serves
    // only to name the constant.
    if (dialogue) dialogue->setPosition({(MessageWidget<int>::kRowWidth - dialogue->getContentSize().width) / 2, 0});
    return dialogue;
}

}  // namespace

template <class T>
void MessageWidget<T>::initMyDialogue() {
    if (!myDialogue) myDialogue = bubbleDialogue(this, kMyDialogueLayout);
}

template <class T>
void MessageWidget<T>::initUserDialogue() {
    if (!userDialogue) userDialogue = bubbleDialogue(this, kUserDialogueLayout);
}

template <class T>
void MessageWidget<T>::initMessageRecall() {
    if (recallNotice) return;
    recallNotice = bubblePart(this, kRecallLayout, {0.5f, 0}, kDialogueZOrder);
    if (recallNotice) recallNotice->setPosition({kRowWidth / 2, 0});
}

template <class T>
void MessageWidget<T>::initAllianceCard() {
    if (!allianceCard) allianceCard = bubblePart(this, kAllianceCardLayout, engine::anchors::kBottomLeft, kCardZOrder);
}

template <class T>
void MessageWidget<T>::initBattleReportCard() {
    if (!battleReportCard)
        battleReportCard = bubblePart(this, kBattleReportLayout, engine::anchors::kBottomLeft, kCardZOrder);
}

// The player's own messages appear as written, without a look at any translation. The data id is
// the message's id, not the sender's.
template <class T>
void MessageWidget<T>::updateMyMessage(const T& message, float, float height) {
    if (!myDialogue) return;
    myDialogue->setVisible(true);
    myDialogue->setDataId(std::to_string(message->getId()));
    initMyMessage(message, chatDisplayName(message->getAllianceShortName(), message->getNickname()),
                  message->getMessage(), height);
}

template <class T>
void MessageWidget<T>::updateUserMessage(const T& message, float, float height) {
    if (!userDialogue) return;
    userDialogue->setVisible(true);
    userDialogue->setDataId(std::to_string(message->getId()));
    // One flag picks both text and language, so they cannot disagree. The height passed in must
    // have been measured for the text chosen here, as the bubble is sized from it and not from the
    // label.
    const bool translated = message->canShowTranslatedMessage();
    initUserMessage(message, chatDisplayName(message->getAllianceShortName(), message->getNickname()),
                    translated ? message->getTranslatedMessage() : message->getMessage(),
                    translated ? message->getLanguage() : "", height);
}

template <class T>
void MessageWidget<T>::updateSystemMessage(const T& message, float, float height) {
    if (!userDialogue) return;
    userDialogue->setVisible(true);
    userDialogue->setDataId(std::to_string(message->getId()));
    initSystemMessage(message, message->getMessage(), height);
}

// Sets the label up from scratch on each call, since the same label serves plain and rich
// messages. The font, wrapping and width have to agree with the label that measured the text, or
// the height passed in would not fit it.
template <class T>
void MessageWidget<T>::initText(engine::Widget* dialogue, const std::string& name, const std::string& text) {
    messageText = ui_get_child_text(dialogue, name);
    if (!VERIFY(messageText)) return;
    // Removes the rich text that initRichText may have hung on this label for a former message.
    messageText->removeAllChildren();
    messageText->setFontName(kBubbleFont);
    messageText->setEnabled(false);
    messageText->setTouchEnabled(false);
    messageText->setSwallowTouches(false);
    messageText->setTextColor(kBubbleTextColour);
    messageText->setAlignment(engine::TextAlign::Left);
    messageText->setVerticalAlignment(engine::TextVerticalAlign::Bottom);
    messageText->setAnchorPoint(engine::anchors::kBottomLeft);
    // Lets a long run without spaces wrap too, instead of running out of the bubble.
    messageText->setLineBreakWithoutSpace(true);
    // It wraps as it was measured, never shrinking into fewer lines.
    messageText->setFormat(engine::with(messageText->getFormat(), &engine::TextFormat::wrap, true));
    messageText->setOverflow(engine::TextOverflow::Visible);
    const std::string shown = game::ui::removeEscapeChars(text);
    if (messageText->getString() != shown) game::ui::writeText(messageText, shown);
}

// The label itself is emptied and only carries the rich text as its child; a former plain text
// would otherwise show beneath it. It still serves as messageText, so placeText can size and place
// both kinds alike.
template <class T>
void MessageWidget<T>::initRichText(engine::Widget* dialogue, const std::string& name, const std::string& markup) {
    messageText = ui_get_child_text(dialogue, name);
    if (!VERIFY(messageText)) return;
    messageText->removeAllChildren();
    if (!messageText->getString().empty()) game::ui::writeText(messageText, "");
    engine::RichText* rich = engine::RichText::create(markup);
    if (!rich) return;
    rich->setTextAreaSize({kTextWidth, 100});
    rich->setAnchorPoint(engine::anchors::kBottomLeft);
    rich->setAlignment(engine::TextAlign::Left);
    messageText->addChild(rich);
}

// Puts the text directly on top of the time and returns its top edge, from which the name and
// titles are placed. With the time at y 10 and 24 high, a text of 48 starts at 34 and ends at 82,
// so the name goes to 106 and the titles to 102. Returns 0 if either label is missing.
template <class T>
float MessageWidget<T>::placeText(engine::Widget* dialogue, const T& message, const std::string& text, float height) {
    // The mere presence of the key chooses the rich text; its value is not read.
    if (containsKey(message->getChatParams(), kBubbleRankParam)) {
        initRichText(dialogue, "Label_7", chatRankMarkup(text, true));
    } else {
        initText(dialogue, "Label_7", text);
    }
    engine::Widget* time = ui_get_child_widget(dialogue, "Label_6");
    if (!messageText || !VERIFY(time)) return 0;
    messageText->setContentSize({kTextWidth, height});
    messageText->setPositionY(time->getPositionY() + time->getContentSize().height);
    return messageText->getPositionY() + messageText->getContentSize().height;
}

template <class T>
void MessageWidget<T>::placeHead(engine::Widget* dialogue, const T& message) {
    const std::string icon = WorldController::getInstance()->getPlayerIcon(message);
    // The custom portrait is tried first, and the standard head is set if there is none or if
    // setCustomHead returns false. The frame follows the standard head's id in both cases.
    if (message->getCustomHead().empty() ||
        !game::ui::setCustomHead(dialogue, "Image_3", message->getCustomHead(), kBubbleCloseName)) {
        game::ui::setPlayerHead(dialogue, "Image_3", message->getHead(), icon);
    }
    game::ui::setPlayerBorder(dialogue, "Image_face_kuang", message->getHead(),
                              WorldController::getInstance()->getPlayerBorder(message));
}

// The bubble holds the text, the time and a margin that is smaller for low texts: with a time 24
// high, a text of 30 gives 30 + 24 + 20 = 74 and one of 48 gives 48 + 24 + 24 = 96.
template <class T>
void MessageWidget<T>::sizeBubble(engine::Widget* dialogue, const char* bubble, float height) {
    engine::Widget* image = ui_get_child_widget(dialogue, bubble);
    engine::Widget* time = ui_get_child_widget(dialogue, "Label_6");
    if (!VERIFY(image && time)) return;
    const float margin = height < kOneLineText ? 20 : 24;
    image->setContentSize({kBubbleWidth, height + time->getContentSize().height + margin});
}

// Brings the row's cards in line with the message: at most one is kept, and a plain message
// recycles both. It must run after the time, name and translation labels are written, because
// writing shows them and a card needs them hidden.
template <class T>
void MessageWidget<T>::placeCards(engine::Widget* dialogue, const T& message, const std::string& name, bool own,
                                  float nameX) {
    setBubbleShown(dialogue, "Panel_9", !message->isAllianceCard() && !message->isBattleReport());
    const float x = own ? 10 : 120;
    const int32_t side = own ? 1 : 2;
    // The card's own name label takes over from the hidden "Label_5". For an own message it
    // follows the computed name position, so a nameX of 80 gives 50; for others it starts at the
    // card's left edge.
    const float cardNameX = own ? nameX - 30 : 0;
    if (message->isAllianceCard() || message->isBattleReport()) {
        // "Label_8" tells of the translation in the other players' dialogue but counts undrawn
        // titles in the player's own, so it is hidden only for others.
        if (!own) setBubbleShown(dialogue, "Label_8", false);
        setBubbleShown(dialogue, "Label_6", false);
        setBubbleShown(dialogue, "Label_5", false);
    }
    if (message->isAllianceCard()) {
        initAllianceCard();
        if (allianceCard) allianceCard->setPosition({x, 0});
        updateAllianceCard(message, name, side, cardNameX);
        recycleWidget(&battleReportCard);
    } else if (message->isBattleReport()) {
        initBattleReportCard();
        if (battleReportCard) battleReportCard->setPosition({x, -12});
        updateBattleReportCard(message, name, side, cardNameX);
        recycleWidget(&allianceCard);
    } else {
        recycleWidget(&allianceCard);
        recycleWidget(&battleReportCard);
    }
}

// Lays the name line out from the right: titles end at kTitleLineEnd, the name stands before them
// and the VIP badge before the name. The order matters, since the text gives the height of the
// line, the written name gives its width, and only then can nameX be found, which badge and card
// need.
template <class T>
void MessageWidget<T>::initMyMessage(const T& message, const std::string& name, const std::string& text, float height) {
    engine::Widget* dialogue = myDialogue;
    const bool vip = message->getVIPStatus() >= 1;
    setBubbleShown(dialogue, "Label_1vip", false);
    // Hidden first, as a former message with too many titles may have left its count on show.
    setBubbleShown(dialogue, "Label_8", false);
    engine::Widget* badge = ui_get_child_widget(dialogue, "Image_vip");
    if (VERIFY(badge)) {
        badge->setVisible(vip);
        if (vip) ui_set_image(dialogue, "Image_vip", ResourceController::getVipRankIcon(message->getVIP()));
    }
    if (engine::Text* time = ui_get_child_text(dialogue, "Label_6"); VERIFY(time)) {
        time->setTextColor(kBubbleTimeColour);
        time->setAlignment(engine::TextAlign::Left);
        setBubbleText(dialogue, "Label_6", ui_get_time_interval_string(message->getTime()));
    }
    const float top = placeText(dialogue, message, text, height);
    engine::Text* nameText = ui_get_child_text(dialogue, "Label_5");
    if (VERIFY(nameText)) {
        setBubbleText(dialogue, "Label_5", name);
        nameText->setTextColor(kBubbleNameColour);
        nameText->setPositionY(top + kNameRise);
    }
    clearTitles(dialogue);
    const std::vector<int32_t>& titles = message->getKingdomTitles();
    const auto n = static_cast<int32_t>(titles.size());
    const auto icon = static_cast<int32_t>(bubbleWidthOf(dialogue, "Image_vip"));
    const auto nameWidth = static_cast<int32_t>(renderedWidthOf(dialogue, "Label_5"));
    float nameX = static_cast<float>(kTitleLineEnd - nameWidth);
    if (n >= 1 && badge) {
        // The VIP badge counts as one more icon of the same width. A name 300 wide with a badge, 3
        // titles and icons of 40 gives 300 + 40 + 120 = 460, which fits.
        const int32_t length = nameWidth + (vip ? icon : 0) + n * icon;
        if (length <= kTitleLineEnd) {
            // Runs from the last title at the right edge to the first beside the name, so they
            // read in list order. In the example above titles 2, 1 and 0 go to x 460, 420 and 380,
            // and the name starts at 500 - 120 - 300 = 80.
            for (int32_t i = n - 1, k = 1; i >= 0; --i, ++k) {
                addTitle(badge, i, titles[i], {static_cast<float>(kTitleLineEnd - k * icon), top + kTitleRise});
            }
            nameX = static_cast<float>(kTitleLineEnd - n * icon - nameWidth);
        } else {
            // One more title than chatTitlesOver reports is left out, to make room for the count
            // itself. With a name of 300, a badge, 6 titles and icons of 40 the length is 580 and
            // `over` is 3: the label reads +4, titles 0 and 1 are drawn, and the name starts at
            // 500 - 3 * 40 - 300 = 80.
            const int32_t over = chatTitlesOver(length, icon, kTitleLineEnd);
            engine::Text* more = ui_get_child_text(dialogue, "Label_8");
            float moreWidth = 0;
            if (VERIFY(more)) {
                setBubbleText(dialogue, "Label_8", tr("+" + std::to_string(over + 1)));
                more->setPositionY(top + kTitleRise);
                moreWidth = more->getContentSize().width;
            }
            // The length includes the name and the badge, so `over` can exceed the number of
            // titles; the limit of 0 then means that none is drawn.
            const int32_t drawn = std::max(n - over - 1, 0);
            for (int32_t i = drawn - 1, k = 1; i >= 0; --i, ++k) {
                addTitle(badge, i, titles[i],
                         {kTitleLineEnd - moreWidth - static_cast<float>(k * icon), top + kTitleRise});
            }
            nameX = static_cast<float>(kTitleLineEnd - (n - over) * icon - nameWidth);
        }
    }
    if (nameText) nameText->setPositionX(nameX);
    // Placed last, one badge width before the name, because nameX depends on the titles.
    if (vip && badge) badge->setPosition({nameX - badge->getContentSize().width, top + kTitleRise});
    placeHead(dialogue, message);
    sizeBubble(dialogue, "Image_4", height);
    placeCards(dialogue, message, name, true, nameX);
}

// Lays the name line out from the left: badge, name, then titles. It shares its dialogue with
// initSystemMessage, so it first hides the herald's pictures and brings back the player's bubble.
template <class T>
void MessageWidget<T>::initUserMessage(const T& message, const std::string& name, const std::string& text,
                                       const std::string& language, float height) {
    engine::Widget* dialogue = userDialogue;
    const bool vip = message->getVIPStatus() >= 1;
    setBubbleShown(dialogue, "Label_1vip", false);
    setBubbleShown(dialogue, "Image_herald", false);
    setBubbleShown(dialogue, "Image_sysytem", false);
    setBubbleShown(dialogue, "Image_4", true);
    setBubbleShown(dialogue, "Label_9", false);
    engine::Widget* badge = ui_get_child_widget(dialogue, "Image_vip");
    if (VERIFY(badge)) {
        badge->setVisible(vip);
        if (vip) ui_set_image(dialogue, "Image_vip", ResourceController::getVipRankIcon(message->getVIP()));
    }
    engine::Text* nameText = ui_get_child_text(dialogue, "Label_5");
    if (VERIFY(nameText)) {
        setBubbleText(dialogue, "Label_5", name);
        nameText->setTextColor(kBubbleNameColour);
    }
    placeHead(dialogue, message);
    if (engine::Text* time = ui_get_child_text(dialogue, "Label_6"); VERIFY(time)) {
        time->setTextColor(kBubbleTimeColour);
        time->setAlignment(engine::TextAlign::Left);
        setBubbleText(dialogue, "Label_6", ui_get_time_interval_string(message->getTime()));
        // The size has to be fixed before placeText, which puts the text on top of the time, and
        // before sizeBubble, which adds the time's height.
        time->setContentSize({kTimeWidth, kTimeHeight});
    }
    const float top = placeText(dialogue, message, text, height);
    if (nameText) nameText->setPositionY(top + kNameRise);
    const float icon = bubbleWidthOf(dialogue, "Image_vip");
    // The name moves right by one icon when the badge stands at kNameStart: with an icon of 40 it
    // starts at 150 instead of 110.
    const float nameX = vip ? icon + kNameStart : kNameStart;
    if (nameText) nameText->setPositionX(nameX);
    // Done for messages without titles too, as the reused dialogue may still carry the copies of a
    // former sender.
    clearTitles(dialogue);
    const std::vector<int32_t>& titles = message->getKingdomTitles();
    const auto n = static_cast<int32_t>(titles.size());
    if (n >= 1 && badge) {
        const auto nameWidth = static_cast<int32_t>(renderedWidthOf(dialogue, "Label_5"));
        const auto iconWidth = static_cast<int32_t>(icon);
        const int32_t length = nameWidth + (vip ? iconWidth : 0) + n * iconWidth;
        int32_t drawn = n;
        if (length > kTitleLineEnd) {
            // Counts the one extra title here rather than below, so 6 titles at a length of 580
            // with icons of 40 give 1 + 3 = 4: the label reads +4 and 2 titles are drawn.
            const int32_t over = 1 + chatTitlesOver(length, iconWidth, kTitleLineEnd);
            if (engine::Text* more = ui_get_child_text(dialogue, "Label_9"); VERIFY(more)) {
                setBubbleText(dialogue, "Label_9", tr("+" + std::to_string(over)));
                more->setPositionY(top + kTitleRise);
            }
            drawn = std::max(n - over, 0);
        }
        for (int32_t i = 0; i < drawn; ++i) {
            // Titles follow the name directly: with nameX 150, a name of 300 and icons of 40 they
            // stand at 450, 490 and so on.
            addTitle(badge, i, titles[i], {nameX + static_cast<float>(nameWidth + i * iconWidth), top + kTitleRise});
        }
    }
    if (vip && badge) badge->setPosition({kNameStart, top + kTitleRise});
    sizeBubble(dialogue, "Image_4", height);
    // The note appears as soon as a translation exists, even while the original is on show; its
    // text tells the two states apart. Only the first two characters of the language are used, so
    // "en_US" gives "en", and a shorter code is taken whole.
    if (message->hasTranslatedMessage()) {
        setBubbleShown(dialogue, "Image_fanyi", true);
        setBubbleText(dialogue, "Label_8",
                      message->canShowTranslatedMessage()
                          ? game::ui::getText("202205", "%s", language.substr(0, 2).c_str())
                          : tr("202206"));
    } else {
        setBubbleShown(dialogue, "Image_fanyi", false);
        setBubbleShown(dialogue, "Label_8", false);
    }
    placeCards(dialogue, message, name, false, nameX);
}

// Hides what only a player's message has and shows the herald's picture and bubble instead;
// initUserMessage reverses this when the dialogue is used again. The text is set plainly through
// initText, without the check for ranking messages in placeText.
template <class T>
void MessageWidget<T>::initSystemMessage(const T& message, const std::string& text, float height) {
    engine::Widget* dialogue = userDialogue;
    for (const char* hidden : {"Label_1vip", "Image_vip", "Image_fanyi", "Image_4", "Label_8", "Label_9"}) {
        setBubbleShown(dialogue, hidden, false);
    }
    setBubbleShown(dialogue, "Image_herald", true);
    setBubbleShown(dialogue, "Image_sysytem", true);
    clearTitles(dialogue);
    if (engine::Text* time = ui_get_child_text(dialogue, "Label_6"); VERIFY(time)) {
        time->setTextColor(kBubbleTimeColour);
        time->setAlignment(engine::TextAlign::Left);
        setBubbleText(dialogue, "Label_6", ui_get_time_interval_string(message->getTime()));
    }
    initText(dialogue, "Label_7", text);
    engine::Widget* time = ui_get_child_widget(dialogue, "Label_6");
    float top = 0;
    if (messageText && time) {
        messageText->setContentSize({kTextWidth, height});
        messageText->setPositionY(time->getPositionY() + time->getContentSize().height);
        // Without the text or the time label `top` stays 0, and the name is placed from the bottom
        // of the dialogue.
        top = messageText->getPositionY() + height;
    }
    if (engine::Text* nameText = ui_get_child_text(dialogue, "Label_5"); VERIFY(nameText)) {
        // The nickname of a system message is a text key and goes through tr, unlike a player's
        // name.
        setBubbleText(dialogue, "Label_5", tr(message->getNickname()));
        nameText->setTextColor(kBubbleNameColour);
        nameText->setPosition({kNameStart, top + kNameRise});
    }
    ui_set_image(dialogue, "Image_3", "lord_herald_head");
    sizeBubble(dialogue, "Image_sysytem", height);
    // placeCards is not called on this path, so a card from the row's former message has to be
    // recycled here.
    recycleWidget(&allianceCard);
    recycleWidget(&battleReportCard);
}

// Fills the card from the message's parameters, while `name` is the sender, who need not be the
// leader named on it. Without usable parameters the card keeps the texts it has.
template <class T>
void MessageWidget<T>::updateAllianceCard(const T& message, const std::string& name, int32_t, float nameX) {
    if (!allianceCard) return;
    const std::optional<ValueMap> params = chatCardParams(message->getLocalParams());
    if (!params) return;
    engine::Widget* card = allianceCard;
    updateAllianceFlag(card, "Image_flag_bg1", try_get_int_value(*params, "banner1"), "Image_flag_bg2",
                       try_get_int_value(*params, "banner2"), "Image_flag_icon", try_get_int_value(*params, "banner3"));
    setBubbleText(card, "Label_14_4",
                  chatDisplayName(try_get_string_value(*params, "short_name"), try_get_string_value(*params, "name")));
    setBubbleText(card, "Label_people",
                  game::ui::getText("136905", "%s", try_get_string_value(*params, "leader_nickname").c_str()));
    setBubbleText(card, "Label_gift", std::to_string(try_get_int_value(*params, "member")));
    const int64_t power = try_get_longlong_value(*params, "power");
    std::string powerText = toThousandSeparatorString(static_cast<long>(power));
    // Long numbers take the short form. With one-character separators, 999,999,999,999 has 15
    // characters and stays, while 1,000,000,000,000 has 17 and goes through num_to_text.
    if (powerText.size() > kLongPower) powerText = num_to_text(static_cast<double>(power));
    setBubbleText(card, "Label_kills", powerText);
    setBubbleText(card, "Label_power", tr("135002"));
    setBubbleText(card, "Label_en", tr("135003"));
    setBubbleShown(card, "Label_20", false);
    cardNameText = showCardName(card, name, nameX);
}

// The subtype decides the title, the opponent's line and the panels. A monster has a level and a
// name key instead of a nickname, so its "Label_24" is put together from those.
template <class T>
void MessageWidget<T>::updateBattleReportCard(const T& message, const std::string& name, int32_t, float nameX) {
    if (!battleReportCard) return;
    const std::optional<ValueMap> params = chatCardParams(message->getLocalParams());
    if (!params) return;
    engine::Widget* card = battleReportCard;
    const auto text = [&](const char* key) { return try_get_string_value(*params, key); };
    const auto number = [&](const char* key) { return try_get_longlong_value(*params, key); };
    const int64_t subtype = number("subtype");
    const int64_t level = number("monster_level");
    std::string title;
    if (subtype == static_cast<int64_t>(BubbleSubtype::kMonster)) {
        // A value of 0 or less, or the reader's result for a missing key if that is 0, gives the
        // title with level and name; a positive one gives a fixed title.
        title = number("monster_cirt") <= 0
                    ? game::ui::getText("131302", "%s|%s", toThousandSeparatorString(static_cast<long>(level)).c_str(),
                                        tr(text("monster_name")).c_str())
                    : tr("131317");
    } else if (subtype == static_cast<int64_t>(BubbleSubtype::kPlayerBattle)) {
        title = tr(MailController::getBattleReportTitle(static_cast<int32_t>(number("battle_status")),
                                                        static_cast<int32_t>(number("battle_new_status"))));
    } else if (subtype == static_cast<int64_t>(BubbleSubtype::kScout)) {
        title = tr("130902");
    }
    setBubbleText(card, "Label_14_4", title);
    setBubbleText(card, "Label_21", chatDisplayName(text("my_alliance_short_name"), text("my_alliance_name")));
    setBubbleText(card, "Label_23", text("my_nickname"));
    setBubbleText(card, "Label_22", chatDisplayName(text("other_alliance_short_name"), text("other_alliance_name")));
    setBubbleText(
        card, "Label_24",
        subtype == static_cast<int64_t>(BubbleSubtype::kMonster)
            ? game::ui::getText("131307", "%lld|%s", static_cast<long long>(level), tr(text("monster_name")).c_str())
            : text("other_nickname"));
    // Set for every subtype, since a pooled card may show the panels of its last report. Panel_21
    // is there for all but monsters, Panel_22 for scouting and Panel_23 for battles between
    // players.
    setBubbleShown(card, "Panel_21", subtype != static_cast<int64_t>(BubbleSubtype::kMonster));
    setBubbleShown(card, "Panel_22", subtype == static_cast<int64_t>(BubbleSubtype::kScout));
    setBubbleShown(card, "Panel_23", subtype == static_cast<int64_t>(BubbleSubtype::kPlayerBattle));
    setBubbleShown(card, "Label_20", false);
    cardNameText = showCardName(card, name, nameX);
}

// The sender sees his own notice and, for a while, a button that takes the text back into the
// input; others see a notice with the sender's name and no button.
template <class T>
void MessageWidget<T>::updateMessageRecall(const T& message, float) {
    if (!recallNotice) return;
    recallNotice->setVisible(true);
    recallNotice->setDataId(std::to_string(message->getId()));
    engine::Widget* label = ui_get_child_widget(recallNotice, "Label_3");
    engine::Button* button = ui_get_child_button(recallNotice, "Button_4");
    if (message->getUID() == GameUser::getInstance()->getId()) {
        setBubbleText(recallNotice, "Label_3", tr("202210"));
        if (!VERIFY(button && label)) return;
        // The age is tested only here, when the row is filled. A message recalled 120000 ms ago
        // shows the button, and one at exactly 301000 ms no longer does.
        const bool recent = client_timestamp() - message->getRevokeTime() < kReEditMs;
        button->setVisible(recent);
        button->setEnabled(true);
        button->setTouchEnabled(true);
        game::ui::setButtonText(button, "202211");
        button->setAnchorPoint({0, 0.5f});
        // The button starts half a label's width to the right of the label's position, so the
        // notice has to be written first: a label at x 300 and 200 wide puts it at 400. The anchor
        // on the left edge makes that the button's start.
        button->setPosition({label->getPositionX() + label->getContentSize().width * 0.5f, label->getPositionY()});
        const std::string recalled = message->getMessage();
        // The callback keeps its own copy of the text, as the row may show another message by the
        // time of the click. Observers get only the address of that copy, so one that needs the
        // text later must copy it.
        button->setClickCallback([recalled](engine::Widget*) {
            engine::NotificationCenter::getInstance()->post(note::kUiChatReEdit, &recalled);
        });
    } else {
        setBubbleText(recallNotice, "Label_3",
                      ui_get_string_with_arg_1(
                          "202209", chatDisplayName(message->getAllianceShortName(), message->getNickname())));
        if (button) button->setVisible(false);
    }
}

// The template's methods are defined in this file, so only the types listed here can be linked
// elsewhere. A further message type needs its own line, and has to offer all the getters used
// above.
template class MessageWidget<std::shared_ptr<MessageData>>;
template class MessageWidget<std::shared_ptr<UserComment>>;
