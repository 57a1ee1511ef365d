/*
 * Shows an alliance's comment board as a list whose rows are as tall as their messages. The screen
 * requests the comments; when they are loaded, the measurer stores the size of each text on its
 * record and only then sends the second notification, on which the screen builds or refills its
 * list. The order matters, because cell heights are read from the stored sizes. Screen, list and
 * rows share the records of the page data: a row's translate button flips a flag on the record and
 * notifies, and the list lays itself out again.
 */
#include "Classes/View/Alliance/Board/NewAllianceCommentLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Alliance/Profile/AllianceManageProfileLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/UIPoolManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

// Given both to the portrait download of a row and to the download controller when a row is
// destroyed, so the two uses have to keep the same name.
constexpr char kCommentRowName[] = "NewAllianceCommentWidget";
constexpr uint8_t kCommentMaskOpacity = 175;
constexpr float kCommentWriteFontSize = 21;

using CommentList = std::vector<std::shared_ptr<AllianceComment>>;

/// Every record of every loaded page, in page order and then list order.
CommentList loadedComments() {
    CommentList all;
    const auto pages = AllianceDataManager::getInstance()->getCommentPageData();
    if (!pages) return all;
    for (const auto& [number, page] : pages->getPages()) {
        for (const auto& comment : page) {
            // Empty entries are dropped here, which lets the measuring, the sorting and the cells
            // dereference every record without a test. The pointers are shared, so a size stored
            // through this list is seen by all later readers.
            if (comment) all.push_back(comment);
        }
    }
    return all;
}

/// Measures the texts that `text` of each record gives, for the records whose `size` is still unknown, in one batch;
/// a batch that does not answer every text stores nothing.
template <class Text, class Size, class SetSize>
void measureComments(engine::Text* label, Text text, Size size, SetSize setSize) {
    if (!label) return;
    CommentList pending;
    std::vector<std::string> texts;
    for (const auto& comment : loadedComments()) {
        const engine::Size known = ((*comment).*size)();
        // Only 0 by 0 counts as unknown, so a later load measures just the new records. A text
        // that really measures 0 by 0 is taken up again each time.
        if (known.width != 0 || known.height != 0) continue;
        pending.push_back(comment);
        texts.push_back(((*comment).*text)());
    }
    if (pending.empty()) return;
    const std::vector<engine::Size> sizes = label->measure(texts);
    // Sizes and records are matched by position alone; with a differing count a comment could get
    // the height of another.
    if (sizes.size() != pending.size()) return;
    for (size_t i = 0; i < pending.size(); ++i) ((*pending[i]).*setSize)(sizes[i]);
}

// Used for the measuring label and for the label of each row alike. Font, size and wrapping have
// to be the same in both, or the measured heights no longer fit the text that is drawn.
void styleCommentText(engine::Text* text) {
    text->setEnabled(false);
    text->setTouchEnabled(false);
    text->setSwallowTouches(false);
    text->setFontName(game::ui::kSystemFont);
    text->setFontSize(NewAllianceCommentUIManager::kTextFontSize);
    text->setAlignment(engine::TextAlign::Left);
    text->setVerticalAlignment(engine::TextVerticalAlign::Top);
    text->setLineBreakWithoutSpace(true);
    // A message takes as many lines as it needs, the row growing with it; a word longer than the row breaks.
    text->setFormat(with(text->getFormat(), &engine::TextFormat::wrap, true));
}

void moveCommentChild(engine::Widget* item, std::string_view name, float y) {
    engine::Widget* widget = ui_get_child_widget(item, name);
    if (VERIFY(widget) && widget->getPositionY() != y) widget->setPositionY(y);
}

void resizeCommentChild(engine::Widget* item, std::string_view name, float height) {
    engine::Widget* widget = ui_get_child_widget(item, name);
    if (VERIFY(widget)) widget->setContentSize({widget->getContentSize().width, height});
}

}  // namespace

// The measurer.

NewAllianceCommentUIManager::~NewAllianceCommentUIManager() {
    // Gives back the reference that initText took.
    if (text_) text_->release();
}

void NewAllianceCommentUIManager::init() {
    observe(this, note::kUiGetAllianceCommentListOk, &NewAllianceCommentUIManager::onCommentUpdated);
}

void NewAllianceCommentUIManager::onCommentUpdated(engine::Payload payload) {
    // The label comes first, since measuring without it does nothing. Both sizes of a record are
    // stored before the notification below, because the list reads them as soon as it hears it.
    initText();
    const std::string id;
    initMessageSizes(id);
    initTranslatedMessageSizes(id);
    notify(note::kUiUpdateAllianceCommentListOk, paramsOf(payload));
}

void NewAllianceCommentUIManager::initText() {
    // One label serves all loads. If the layout or its text was missing, text_ is still null and
    // the next load tries again.
    if (text_) return;
    engine::Widget* row = UIPoolManager::getInstance()->getWidget(NewAllianceCommentWidget::kLayout);
    if (!VERIFY(row)) return;
    if (engine::Text* label = ui_get_child_text(row, "Label_5")) text_ = text_clone(label);
    // Only the clone is needed, so the row goes straight back to the pool.
    UIPoolManager::getInstance()->recycleWidget(row);
    if (!VERIFY(text_)) return;
    // The clone is added to no parent here, so this reference is what keeps it alive between
    // loads.
    text_->retain();
    styleCommentText(text_);
    text_->setAnchorPoint(engine::anchors::kBottomLeft);
    text_->setVisible(false);
    // No height: the measured text wraps and grows downwards, so that a word longer than the row is broken across
    // lines at the row's size rather than shrunk into one.
    text_->setContentSize({kTextWidth, 0});
    text_->setTextAreaSize({kTextWidth, 0});
}

// The page data holds one board at a time, so the id chooses nothing.
void NewAllianceCommentUIManager::initMessageSizes(const std::string&) {
    measureComments(text_, &AllianceComment::getMessage, &AllianceComment::getMessageSize,
                    &AllianceComment::setMessageSize);
}

void NewAllianceCommentUIManager::initTranslatedMessageSizes(const std::string&) {
    measureComments(text_, &AllianceComment::getTranslatedMessage, &AllianceComment::getTranslatedMessageSize,
                    &AllianceComment::setTranslatedMessageSize);
}

// A row.

NewAllianceCommentWidget::~NewAllianceCommentWidget() { ImageDownloadController::setCloseName(kCommentRowName); }

// The lord's own comments appear as written, whatever their flag says. Height and text both go by
// this one test, so a row cannot be sized for one version and show the other.
bool NewAllianceCommentWidget::showsTranslation(const AllianceComment& comment) {
    return !comment.isSelf() && comment.isTranslateShowing();
}

float NewAllianceCommentWidget::shownTextHeight(const AllianceComment& comment) {
    return showsTranslation(comment) ? comment.getTranslatedMessageSize().height : comment.getMessageSize().height;
}

// kRowHeight already has room for a text of the minimum height, so only the excess is added. A
// text 30 points taller than the minimum gives kRowHeight + 30; a shorter one, or one not measured
// yet, gives kRowHeight.
float NewAllianceCommentWidget::getWidgetHeight(float textHeight) {
    return std::max(textHeight, NewAllianceCommentUIManager::kTextMinHeight) + kRowHeight -
           NewAllianceCommentUIManager::kTextMinHeight;
}

void NewAllianceCommentWidget::initItem() {
    if (!ui_) {
        // The layout is taken from the pool on first use only; a row that is filled again keeps
        // it.
        addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    } else {
        ui_->setVisible(true);
    }
}

void NewAllianceCommentWidget::initText(engine::Widget* item) {
    textLabel = ui_get_child_text(item, "Label_5");
    if (VERIFY(textLabel)) styleCommentText(textLabel);
}

void NewAllianceCommentWidget::updateAllianceComment(const std::string&, AllianceComment& comment) {
    // The plain size stands if the layout cannot be had and the method returns early; otherwise
    // the grown size replaces it below.
    setContentSize({kRowWidth, kRowHeight});
    initItem();
    engine::Widget* item = ui_;
    if (!VERIFY(item)) return;
    userId = comment.getUserId();
    allianceId = comment.getAllianceId();
    // The id is the row's only link back to its record: toggleTranslation looks the comment up by
    // it.
    item->setDataIndex(comment.getId());

    const bool translated = showsTranslation(comment);
    // How far the text exceeds the minimum height, never negative. It is the same growth that
    // getWidgetHeight adds to the cell, so the two have to change together.
    const float extra = std::max(shownTextHeight(comment), NewAllianceCommentUIManager::kTextMinHeight) -
                        NewAllianceCommentUIManager::kTextMinHeight;
    setContentSize({kRowWidth, kRowHeight + extra});
    item->setContentSize({kRowWidth, kRowHeight + extra});
    resizeCommentChild(item, "Panel_1", kRowHeight + extra);
    resizeCommentChild(item, "Image_2", 120 + extra);
    // Half the growth, since the picture itself grows by the whole of it. For an extra of 30 its
    // height goes from 120 to 150 and its position from 65 to 80, which for an anchor in the
    // middle leaves the lower edge at 5. The parts below move by the full 30, keeping their
    // distance from the top of the row.
    moveCommentChild(item, "Image_2", 65 + extra / 2);
    moveCommentChild(item, "Image_3", 75 + extra);
    moveCommentChild(item, "Image_face_kuang", 75 + extra);
    moveCommentChild(item, "Panel_10", 40 + extra);
    moveCommentChild(item, "Label_4", 85 + extra);

    initText(item);
    if (textLabel) {
        // The label rises with the top of the row and grows by the same amount, so its lower edge
        // stays put and the added lines fill the new room.
        textLabel->setPositionY(82 + extra);
        textLabel->setContentSize({NewAllianceCommentUIManager::kTextWidth, 24 + extra});
        game::ui::writeText(textLabel, translated ? comment.getTranslatedMessage() : comment.getMessage());
    }

    showAuthor(item, comment);
    // The translate button needs another lord's comment and a translation that has arrived, the
    // same conditions that toggleTranslation tests again.
    game::ui::fill(item, {Fill::text("Label_6", ui_get_time_interval_string(comment.getCreateTime())),
                          Fill::shown("Label_8", translated),
                          Fill::shown("Button_10", !comment.isSelf() && !comment.getTranslatedMessage().empty())});
    if (translated && !comment.getLanguage().empty())
        game::ui::setText(item, "Label_8", "202205", "%s", comment.getLanguage().c_str());
}

// An alliance id on the comment decides the face of the row: flag and alliance name, or portrait
// and nickname. Each branch shows its own widgets and hides those of the other, because a row may
// have shown another kind of author before.
void NewAllianceCommentWidget::showAuthor(engine::Widget* item, AllianceComment& comment) {
    if (!comment.getAllianceId().empty()) {
        const std::string& tag = comment.getAllianceShortName();
        // With the tag "ABC" and the name "Wolves" the label reads "(ABC)Wolves"; without a tag it
        // is the name alone.
        game::ui::fill(item, {Fill::hidden("Image_3"), Fill::hidden("Image_face_kuang"), Fill::shown("Panel_10"),
                              Fill::text("Label_4", tag.empty() ? comment.getAllianceName()
                                                                : "(" + tag + ")" + comment.getAllianceName())});
        updateAllianceFlag(item, "Image_11", comment.getFlagShape(), "Image_12", comment.getFlagColor(), "Image_13",
                           comment.getFlagIcon());
        flagPanel = ui_get_child_widget(item, "Panel_10");
        // onClick goes by these two pointers, so the one that does not apply is cleared; a value
        // left from an earlier comment would make a hidden widget answer touches.
        headImage = nullptr;
        return;
    }
    game::ui::fill(item, {Fill::hidden("Panel_10"), Fill::shown("Image_3"), Fill::shown("Image_face_kuang"),
                          Fill::text("Label_4", tr(comment.getNickname()))});
    // A name that would leave the portraits' folder is no portrait: the lord's head shows instead.
    if (!game::ui::setCustomHead(item, "Image_3", comment.getCustomHead(), kCommentRowName))
        game::ui::setPlayerHead(item, "Image_3", comment.getHead(),
                                WorldController::getInstance()->getPlayerIcon(comment));
    // The border follows the lord's head even where a custom portrait is shown.
    game::ui::setPlayerBorder(item, "Image_face_kuang", comment.getHead(),
                              WorldController::getInstance()->getPlayerBorder(comment));
    headImage = ui_get_child_widget(item, "Image_3");
    flagPanel = nullptr;
}

// The touch has to hit both the row and its layout. Portrait, flag and translate button are then
// tried in turn, and the first that is hit uses the touch up; a touch elsewhere on the row returns
// false and stays free for others.
bool NewAllianceCommentWidget::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_is_clicked(this, touch) || !ui_is_clicked(ui_, touch)) return false;
    if (headImage && !userId.empty() && ui_is_clicked(headImage, touch)) {
        logClick("headBtn_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showNewLordInfoLayer(userId);
        return true;
    }
    if (flagPanel && !allianceId.empty() && ui_is_clicked(flagPanel, touch)) {
        logClick("allianceFlagBtn_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            if (AllianceManageProfileLayer* profile = scene->getAllianceManageProfileLayer())
                profile->updateAllianceProfile(allianceId);
            scene->showAllianceManageProfileLayer();
        }
        return true;
    }
    // The switch serves every message that shows it, whether its author has an alliance or not.
    if (clicked("Button_10", touch)) {
        logClick("translateBtn_click");
        toggleTranslation();
        return true;
    }
    return false;
}

void NewAllianceCommentWidget::toggleTranslation() {
    const auto pages = AllianceDataManager::getInstance()->getCommentPageData();
    // The record is looked up afresh by its id, as the pages may have changed since the row was
    // filled; a comment that is gone ends the click without effect.
    const auto comment = pages ? pages->getAllianceComment(static_cast<int32_t>(ui_->getDataIndex())) : nullptr;
    if (!comment || comment->isSelf() || comment->getTranslatedMessage().empty()) return;
    comment->setTranslateShowing(!comment->isTranslateShowing());
    // The flag is already switched when the list hears this, so it reads the height of the version
    // now shown.
    notify(note::kUiAllianceCommentRefresh);
}

// The list.

NewAllianceCommentTableViewLayer::~NewAllianceCommentTableViewLayer() = default;

bool NewAllianceCommentTableViewLayer::init() {
    fitVisibleScreen(kDefaultCellHeight, getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    addEmptyTipWidget(this, &poolWidgets_, emptyTip, "135145");
    if (emptyTip) emptyTip->setVisible(false);
    observe(this, note::kUiAllianceCommentRefresh, &NewAllianceCommentTableViewLayer::onAllianceCommentRefresh);
    return true;
}

void NewAllianceCommentTableViewLayer::updateComment(const std::string& id) {
    allianceId = id;
    takeComments();
    // A newly loaded board starts afresh, whereas the refresh below keeps its place.
    resetTableView();
}

void NewAllianceCommentTableViewLayer::onAllianceCommentRefresh(engine::Payload) {
    takeComments();
    // Switching a translation changes the height of a row, and the list is laid out again without
    // taking the reader away from the comment just touched.
    resetTableViewAndHoldPosition();
}

void NewAllianceCommentTableViewLayer::takeComments() {
    // The list works on its own copy of the pointers until the next take, so the cell count and
    // the indexes stay in step while the table is drawn. Newest comes first: times 100, 300 and
    // 200 end up as 300, 200, 100.
    comments = loadedComments();
    // Equal times keep no order of their own.
    std::ranges::sort(comments, [](const auto& a, const auto& b) { return a->getCreateTime() > b->getCreateTime(); });
    if (emptyTip) emptyTip->setVisible(comments.empty());
}

int32_t NewAllianceCommentTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(comments.size());
}

engine::Size NewAllianceCommentTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index outside the list gets the default cell size instead of reading past the end.
    if (index < 0 || static_cast<size_t>(index) >= comments.size()) return {cellWidth, cellHeight};
    return {cellWidth, NewAllianceCommentWidget::getWidgetHeight(
                           NewAllianceCommentWidget::shownTextHeight(*comments[static_cast<size_t>(index)]))};
}

// The row comes back empty; tableCellAtIndex fills it with the comment of its index.
engine::Widget* NewAllianceCommentTableViewLayer::createItem(int32_t) {
    NewAllianceCommentWidget* row = NewAllianceCommentWidget::create();
    return row;
}

engine::TableViewCell* NewAllianceCommentTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<NewAllianceCommentWidget>(table, index, comments, &cell);
    // Without a row there is nothing to fill, and the cell is returned just as prepareRow left it.
    if (!row) return cell;
    AllianceComment& comment = *comments[static_cast<size_t>(index)];
    row->setDataIndex(comment.getId());
    row->updateAllianceComment(allianceId, comment);
    return cell;
}

bool NewAllianceCommentTableViewLayer::onClick(engine::Touch* touch) {
    for (const auto& [index, content] : itemWidgets) {
        auto* row = dynamic_cast<NewAllianceCommentWidget*>(content);
        // The first row that uses the touch ends the search.
        if (row && row->onClick(touch)) return true;
    }
    return false;
}

// The screen.

NewAllianceCommentLayer::~NewAllianceCommentLayer() = default;

// Only the frame, footer and mask are made here. The list waits for the first measured comments,
// in onCommentUpdated.
bool NewAllianceCommentLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu("135008");
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, footer, kFooterLayout, {0, kFooterY});
    writeButton = ui_get_child_widget(footer, "Button_3");
    if (VERIFY(writeButton)) {
        game::ui::setButtonText(footer, "Button_3", "B100254");
        if (auto* title = dynamic_cast<engine::Button*>(writeButton)) title->setTitleFontSize(kCommentWriteFontSize);
    }
    mask = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    if (mask) mask->setOpacity(kCommentMaskOpacity);
    observe(this, note::kUiUpdateAllianceCommentListOk, &NewAllianceCommentLayer::onCommentUpdated);
    return true;
}

void NewAllianceCommentLayer::updateComment(const std::string& id) {
    allianceId = id;
    // No alliance, no board to read.
    if (allianceId.empty()) return;
    // The mark ends on the list, on a refusal, or after 30 seconds, and hides the mask each time.
    if (!isBusy(this)) showBusy(this, {.reply = note::kUiUpdateAllianceCommentListOk}, mask);
    // Sent even when a mark is already up; only a second mark is held back. The mark waits for the
    // measurer's notification rather than for the load itself, so it covers the measuring too.
    AllianceManager::getInstance()->doGetAllianceCommentList(allianceId, 0);
}

void NewAllianceCommentLayer::onCommentUpdated(engine::Payload) {
    // The payload is not read: the list takes its records from the page data, under the id last
    // asked for.
    initTableViewLayer();
    if (list) list->updateComment(allianceId);
}

void NewAllianceCommentLayer::initTableViewLayer() {
    // Later answers refill the existing list rather than stack a second one on it.
    if (list) return;
    game::ui::addListLayer(this, list,
                           {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight() - kListRoom});
    if (list) list->onShow();
}

bool NewAllianceCommentLayer::onClick(engine::Touch* touch) {
    return onClicks(footer, touch, {{"Button_3", "", [this] { write(); }}});
}

void NewAllianceCommentLayer::write() {
    if (AllianceDataManager::getInstance()->allianceCommentBlockStatus) {
        WindowController::getInstance()->showAlertWindow("W10000", "W30016");
        // A blocked lord gets the alert alone: the writing screen does not open and the click is
        // not logged.
        return;
    }
    if (MainScene* scene = UIManager::getInstance()->getMainScene())
        scene->showNewAllianceCommentWriteLayer(allianceId);
    logClick("commentBtn_click");
}
