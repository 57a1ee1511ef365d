/*
 * Shows a player's letter as a column of blocks: the letter panel, a row for each attached
 * position, the quoted history and the command bar. MailDetailLayer is the frame and hands each
 * mail to its body, MailDetailScrollLayer, whose updateUi places the blocks from the top down and
 * adds their heights to actualHeight. Switching the translation does not rebuild the column:
 * changeTranslateStatus measures the new text and shifts what lies below by the difference.
 * attachmentRows and attachmentRecords run in parallel, so code that adds to or clears one must do
 * the same to the other.
 */
#include "Classes/View/Mail/Reader/MailDetailLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Mail/Reader/MailCommandWidget.h"
#include "Classes/View/Mail/Report/NewMailReportTitleWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kLetterPanelLayout[] = "new/mail_letter_view_05_1";
constexpr char kLetterPositionLayout[] = "new/mail_letter_view_13_1";
constexpr char kLetterHistoryLayout[] = "new/mail_letter_view_16_1";
constexpr char kLetterOwner[] = "MailDetailScrollLayer";
constexpr int32_t kLetterBodyPriority = 400;
constexpr int32_t kLetterBlockZOrder = 500;
// The panel's height with a text of up to kLetterOneLine. A text 90 high adds 60, which makes the
// panel 280.
constexpr float kLetterPanelHeight = 220;
constexpr float kLetterPanelWidth = 640;
/// A text up to this height fits the panel; a taller one grows it.
constexpr float kLetterOneLine = 30;
constexpr float kLetterPositionHeight = 90;
constexpr float kLetterHistoryLineHeight = 26;
// Used for the letter's own text as well as the history, since both labels go through initFormat.
constexpr float kLetterHistoryFontSize = 18;
/// Room under the command bar at the content's end.
constexpr float kLetterEndRoom = 100;

/// The keys that an attached position must have.
constexpr const char* kLetterPositionKeys[] = {"tileType", "tileHead", "server_id", "x", "y", "name", "type"};

// Built from the same three numbers that addBookmark passes to the bookmark window, so the
// button's state and the window concern the same tile.
int64_t letterTileId(const SMDSLAttachmentInfo& info) {
    return TileData::generateId(
        {static_cast<float>(info.x), static_cast<float>(info.y), static_cast<float>(info.serverId)});
}

bool isBookmarked(int64_t tileId) { return WorldDataManager::getInstance()->getTileMapBookmark(tileId) != nullptr; }

// Both the first fill and the translation switch take their text from here, so escape characters
// are removed in the same way each time.
std::string letterText(const MailData& mail, bool translated) {
    return game::ui::removeEscapeChars(translated ? mail.getTranslatedMessage() : mail.getMessage());
}

void registerMailLetterScreens(ScreenRegistry& screens) { screens.add<MailDetailLayer>(ScreenId::MailDetailLayer); }
// The constant exists for its initialiser, which hands the registration function to the registry
// during static initialisation; nothing reads the value.
[[maybe_unused]] const bool kMailLetterScreensRegistered = ScreenRegistry::family(&registerMailLetterScreens);

}  // namespace

// The reader

bool MailDetailLayer::init() {
    if (!initFrame()) return false;
    body = MailDetailScrollLayer::create();
    addBody(body, kLetterBodyPriority);
    // updateUi uses body without a check, so a missing body has to make init fail.
    return body != nullptr;
}

void MailDetailLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    if (!mail) return;
    showFrame(mail, type, place);
    body->updateUi(mail, type, place);
}

void MailDetailLayer::changeTranslateStatus(int32_t id) {
    if (titleWidget) titleWidget->updateTitle(id);
}

void MailDetailLayer::onBackButtonClicked() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeMailDetailLayer();
}

// The body

bool MailDetailScrollLayer::init() {
    if (!initBody()) return false;
    // Once a bookmark has been added, the rows are checked again and the buttons of bookmarked
    // tiles go away.
    observe(this, note::kUiAddBookmarkOk, &MailDetailScrollLayer::updateBookMark);
    return true;
}

// The name must be the one that updateUi passes to setCustomHead.
MailDetailScrollLayer::~MailDetailScrollLayer() { ImageDownloadController::setCloseName(kLetterOwner); }

void MailDetailScrollLayer::onExit() {
    removeAttachmentRows();
    MailReaderBody::onExit();
}

void MailDetailScrollLayer::removeAttachmentRows() {
    // The exchange empties the member before the first row is detached, so the list never holds a
    // row that has already been removed. The records are cleared along with it to keep the two in
    // step.
    for (engine::Widget* row : std::exchange(attachmentRows, {})) row->removeFromParent();
    attachmentRecords.clear();
}

// Null when the parent is not a MailDetailLayer; toggleTranslation then leaves out the title and
// the notification.
MailDetailLayer* MailDetailScrollLayer::getMailDetailLayer() const {
    return dynamic_cast<MailDetailLayer*>(getParent());
}

void MailDetailScrollLayer::updateUi(const MailData::Ptr& mail, MailType type, MailDataPlace place) {
    // Rows belong to one mail and are built anew each time, while the letter and history panels
    // are made once and refilled.
    removeAttachmentRows();
    beginContent();
    const float area = height - topBorder - bottomBorder;
    if (!mail) return resize();
    // Only the id is kept; toggleTranslation looks the mail up again by it.
    mailId = mail->getId();

    if (!mailPanel) {
        addWidget(container, mailPanel, kLetterPanelLayout, {0, area - kLetterPanelHeight});
        if (!mailPanel) return resize();
        mailPanel->setLocalZOrder(kLetterBlockZOrder);
        // The panel takes no touches itself: onClick tests its parts, such as Image_7, by hand.
        mailPanel->setEnabled(false);
        mailPanel->setTouchEnabled(false);
    }
    const std::string customHead = mail->getOwnercustomhead();
    // The custom picture is tried first. The stock head is set when there is none or when
    // setCustomHead returns false.
    if (customHead.empty() || !game::ui::setCustomHead(mailPanel, "Image_4", customHead, kLetterOwner)) {
        game::ui::setPlayerHead(mailPanel, "Image_4", mail->getOwnerHead(),
                                WorldController::getInstance()->getPlayerIcon(mail));
    }
    game::ui::setPlayerBorder(mailPanel, "Image_face_kuang", mail->getOwnerHead(),
                              WorldController::getInstance()->getPlayerBorder(mail));
    // Names and letters are the players' own words: shown as written, never looked up as keys.
    fill(mailPanel,
         {Fill::text("Label_5", taggedName(mail->getOwnerAllianceShortName(), mail->getOwnerName())),
          Fill::shown("Panel_6", !mail->getTranslatedTopic().empty() || !mail->getTranslatedMessage().empty())});
    float extra = 0;
    if (engine::Text* label = ui_get_child_text(mailPanel, "Label_20")) {
        // The format has to be set before placeText, because the font size decides how the text
        // wraps and how high it becomes.
        initFormat(label);
        const float textHeight = placeText(label, letterText(*mail, mail->isTranslateShowing()));
        extra = std::max(0.0f, textHeight - kLetterOneLine);
    }
    actualHeight += kLetterPanelHeight + extra;
    mailPanel->setContentSize({kLetterPanelWidth, kLetterPanelHeight + extra});
    // The panel grows downwards, as its position drops by the same extra that its height gains.
    // With an area of 1000 and a text 90 high, it is 280 high and sits at 720, so its top stays at
    // 1000.
    mailPanel->setPositionY(area - kLetterPanelHeight - extra);
    showTranslateState(mail->isTranslateShowing(), mail->getLanguage());

    const ValueMap& params = mail->getParam();
    if (params.contains("favorite")) {
        const ValueVector& entries = try_get_value_vector(params, "favorite");
        for (size_t index = 0; index < entries.size(); ++index) {
            engine::Widget* row = nullptr;
            // Rows hang below the panel in steps of 90: with the panel at 780 they sit at 690, 600
            // and so on. The step follows the entry's index, while the height added after the loop
            // counts the rows that were really made.
            addWidget(container, row, kLetterPositionLayout,
                      {0, mailPanel->getPositionY() - kLetterPositionHeight * static_cast<float>(index + 1)});
            if (!row) continue;
            row->setLocalZOrder(kLetterBlockZOrder);
            attachmentRows.push_back(row);
            // An entry that is not a map is passed on as an empty one, which gives a blank row and
            // an empty record, so the row and record indices still match.
            initAttchmentUi(row, entries[index].isMap() ? entries[index].asValueMap() : ValueMap{});
        }
        actualHeight += kLetterPositionHeight * static_cast<float>(attachmentRows.size());
    }

    if (!historyPanel) {
        addWidget(container, historyPanel, kLetterHistoryLayout);
        if (historyPanel) {
            historyPanel->setLocalZOrder(kLetterBlockZOrder);
            historyPanel->setEnabled(false);
            historyPanel->setTouchEnabled(false);
        }
    }
    if (historyPanel) {
        // Hidden first, because the panel is kept between mails and would otherwise still show the
        // quotes of the previous one.
        historyPanel->setVisible(false);
        std::string history;
        int32_t lines = 0;
        MailDataManager::getInstance()->getHistoryMailReplyListText(type, mail, history, lines);
        engine::Text* label = ui_get_child_text(historyPanel, "Label_text");
        if (!history.empty() && label) {
            historyPanel->setVisible(true);
            historyHeight = static_cast<int32_t>(kLetterHistoryLineHeight * static_cast<float>(lines));
            initFormat(label);
            const float historyTextHeight = placeText(label, history);
            if (engine::Widget* back = ui_get_child_widget(historyPanel, "Image_bg"))
                back->setContentSize({static_cast<float>(historyWidth), historyTextHeight});
            historyPanel->setContentSize({static_cast<float>(historyWidth), historyTextHeight});
            historyPanel->setPositionY(nextY(historyTextHeight));
            actualHeight += historyTextHeight;
        }
    }
    // Comes last because the bar lies under all the other blocks.
    endWithCommandBar(mail, type, place, kLetterEndRoom);
}

// The text hangs from its place under the sender, wrapped at the width that the layout gives it, and the panel keeps
// its children to its top as it grows.
float MailDetailScrollLayer::placeText(engine::Text* label, const std::string& text) {
    // try_emplace stores the width at a label's first use and returns that one ever after, so
    // later size changes cannot alter the wrapping. Labels can serve as keys because their panels
    // are kept once made.
    const auto laidOut = textWidths.try_emplace(label, label->getContentSize().width).first->second;
    label->setAutoSize(false);
    label->setTextAreaSize({laidOut, 0});
    // The players' own words: shown as written.
    label->setString(text);
    // Read after the text is set, since the height depends on how it wraps. Storing it as the
    // label's content height also matters: changeTranslateStatus reads it back as the old height.
    const float textHeight = label->getNaturalSize().height;
    label->setContentSize({laidOut, textHeight});
    return textHeight;
}

void MailDetailScrollLayer::showTranslateState(bool showing, const std::string& language) {
    if (!mailPanel) return;
    // With a translation showing but no language known, neither branch runs and the label keeps
    // its text.
    if (showing && !language.empty()) {
        fill(mailPanel, {Fill::text("Label_8", tr("202205", language))});
    } else if (!showing) {
        fill(mailPanel, {Fill::key("Label_8", "202206")});
    }
}

void MailDetailScrollLayer::initAttchmentUi(engine::Widget* row, const ValueMap& entry) {
    // An empty record is added before the keys are checked, so that an early return still leaves
    // one for this row.
    attachmentRecords.emplace_back();
    for (const char* key : kLetterPositionKeys) {
        if (!entry.contains(key)) {
            fill(row, {Fill::hidden("Button_18")});
            return;
        }
    }
    const SMDSLAttachmentInfo info{.serverId = try_get_int_value(entry, "server_id"),
                                   .x = try_get_int_value(entry, "x"),
                                   .y = try_get_int_value(entry, "y"),
                                   .bookmarkType = try_get_int_value(entry, "type"),
                                   .tileType = try_get_int_value(entry, "tileType"),
                                   .tileHead = try_get_int_value(entry, "tileHead"),
                                   .name = try_get_string_value(entry, "name")};
    attachmentRecords.back() = info;
    const int64_t tileId = letterTileId(info);
    fill(row, {Fill::image("Image_13", TileMapBookmark::getIcon(static_cast<TileMapBookmark::Type>(info.bookmarkType))),
               Fill::text("Label_14", info.name), Fill::shown("Button_18", !isBookmarked(tileId))});
    ui_set_coordinates(row, "Label_15", info.serverId, info.x, info.y);
}

// Breaking without spaces lets long runs of text wrap, as in languages that write none between
// words.
void MailDetailScrollLayer::initFormat(engine::Text* label) const {
    label->setFontName(game::ui::kSystemFont);
    label->setFontSize(kLetterHistoryFontSize);
    label->setAlignment(engine::TextAlign::Left);
    label->setVerticalAlignment(engine::TextVerticalAlign::Top);
    label->setLineBreakWithoutSpace(true);
}

// The translation switch is tried first, then the rows, then the command bar. A click on the
// button of a row without a record returns false at once, and the bar is not asked.
bool MailDetailScrollLayer::onClick(engine::Touch* touch) {
    if (mailPanel && ui_child_is_clicked(mailPanel, "Image_7", touch)) {
        toggleTranslation();
        return true;
    }
    for (size_t index = 0; index < attachmentRows.size(); ++index) {
        if (!ui_child_button_is_clicked(attachmentRows[index], "Button_18", touch)) continue;
        if (index >= attachmentRecords.size() || !attachmentRecords[index]) return false;
        addBookmark(index);
        return true;
    }
    return commandBar && commandBar->onClick(touch);
}

void MailDetailScrollLayer::toggleTranslation() {
    const MailData::Ptr mail = MailDataManager::getInstance()->getMailData_(mailId);
    // The same condition decides in updateUi whether Panel_6 is shown.
    if (!mail || (mail->getTranslatedTopic().empty() && mail->getTranslatedMessage().empty())) return;
    // The choice is stored in the mail itself, so a later updateUi with this mail shows the same
    // version.
    mail->setTranslateShowing(!mail->isTranslateShowing());
    const bool showing = mail->isTranslateShowing();
    changeTranslateStatus(showing, letterText(*mail, showing), mail->getLanguage());
    if (MailDetailLayer* reader = getMailDetailLayer()) {
        reader->changeTranslateStatus(mailId);
        notify(note::kUiMailTranslateStatusChanged, ValueMap{{"id", mailId}});
    }
}

void MailDetailScrollLayer::addBookmark(size_t row) {
    // The record must be present, which onClick has checked. This only opens the window; the row's
    // button goes away later, through updateBookMark.
    const SMDSLAttachmentInfo& info = *attachmentRecords[row];
    WorldController::getInstance()->showBookmarkWindow(
        {static_cast<float>(info.x), static_cast<float>(info.y), static_cast<float>(info.serverId)});
}

void MailDetailScrollLayer::changeTranslateStatus(bool showing, const std::string& text, const std::string& language) {
    engine::Text* label = mailPanel ? ui_get_child_text(mailPanel, "Label_20") : nullptr;
    if (!label) return;
    // The panel's room follows the text's height beyond one line, as the fill gave it.
    const auto beyondOneLine = [](float textHeight) { return std::max(0.0f, textHeight - kLetterOneLine); };
    // Has to be read before placeText overwrites the label's height.
    const float before = beyondOneLine(label->getContentSize().height);
    label->setVisible(true);
    // Going from a text 54 high to one 90 high gives 60 - 24 = 36: the panel grows by 36 and all
    // below it moves down by 36. Switching back gives -36. Between two texts of at most 30 the
    // change is 0.
    const float change = beyondOneLine(placeText(label, text)) - before;
    actualHeight += change;
    mailPanel->setContentSize({kLetterPanelWidth, mailPanel->getContentSize().height + change});
    mailPanel->setPositionY(mailPanel->getPositionY() - change);
    showTranslateState(showing, language);
    for (engine::Widget* row : attachmentRows) row->setPositionY(row->getPositionY() - change);
    if (historyPanel) historyPanel->setPositionY(historyPanel->getPositionY() - change);
    if (commandBar) commandBar->setPositionY(commandBar->getPositionY() - change);
    // Runs after actualHeight has taken in the change and the blocks have moved.
    resize();
}

// The notification brings no tile to this handler, so each recorded row is checked again. Two rows
// with the same position lose their buttons together.
void MailDetailScrollLayer::updateBookMark() {
    for (size_t index = 0; index < attachmentRows.size() && index < attachmentRecords.size(); ++index) {
        if (attachmentRecords[index])
            fill(attachmentRows[index],
                 {Fill::shown("Button_18", !isBookmarked(letterTileId(*attachmentRecords[index])))});
    }
}
