/*
 * Shows the comment board of a lord, from the server's reply to the rows on screen. The screen
 * waits for the lord's profile, then has its list request the comments and subscribes to the
 * board. The measurer hears the reply first, stores the text sizes on the comments and sends a
 * second note, on which the list collects ids and heights and rebuilds. Rows keep ids instead of
 * comments and look the comment up in GameUser when they need it, so the stored comments are the
 * shared state. Taps on a row go back to the list through callbacks, which open a profile, delete
 * or open the thread.
 */
#include "Classes/View/Lord/Comment/UserCommentLayer.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CommentNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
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
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kBoardRowName[] = "UserCommentWidget";
constexpr char kBoardTitle[] = "160402";

using Comments = std::vector<std::shared_ptr<UserComment>>;

/// The comments of a board or a thread, newest first.
Comments commentsOf(const std::shared_ptr<UserCommentList>& list) {
    Comments comments;
    if (!list) return comments;
    for (int32_t id : list->getIds()) {
        // An id whose comment is no longer stored is skipped, so the result can be shorter than
        // the id list.
        if (auto comment = list->getComment(id)) comments.push_back(std::move(comment));
    }
    return comments;
}

/// The height of the text that a comment shows: its translation's while that is shown.
float shownTextHeight(const UserComment& comment) {
    return comment.isTranslateShowing() ? comment.getTranslatedMessageSize().height : comment.getMessageSize().height;
}

/// Measures, in one call, the texts of the first comments whose size is still unknown; a call that does not answer
/// every text stores nothing.
template <class Text, class Size, class SetSize>
void measureComments(const Comments& comments, engine::Text* label, Text text, Size size, SetSize setSize) {
    // The text, the stored size and its setter come in as member pointers, so that originals and
    // translations share this code. Without a label nothing is measured.
    if (!label) return;
    Comments pending;
    std::vector<std::string> texts;
    for (const auto& comment : comments) {
        const engine::Size known = ((*comment).*size)();
        // Zero by zero stands for not measured yet; a stored size keeps the comment out of later
        // batches.
        if (known.width != 0 || known.height != 0) continue;
        pending.push_back(comment);
        texts.push_back(((*comment).*text)());
        // Comments beyond the batch keep their unknown size until a later call takes them up.
        if (pending.size() >= UserCommentUIMananger::kMeasureBatch) break;
    }
    if (pending.empty()) return;
    const std::vector<engine::Size> sizes = label->measure(texts);
    if (sizes.size() != pending.size()) return;
    // Texts and sizes are matched by position alone, which is why the counts have to agree before
    // anything is stored.
    for (size_t i = 0; i < pending.size(); ++i) ((*pending[i]).*setSize)(sizes[i]);
}

/// A hidden copy of a layout's text that lays comments out as the rows do.
engine::Text* makeMeasureText(const UserCommentUIMananger::MeasureLook& look) {
    // Borrows the layout from the pool just long enough to clone its text, and gives it back even
    // when the text was not found. The caller owns one reference to the returned label, or gets
    // null.
    engine::Widget* layout = UIPoolManager::getInstance()->getWidget(look.layout);
    engine::Text* source = layout ? ui_get_child_text(layout, look.text) : nullptr;
    engine::Text* text = VERIFY(source) ? text_clone(source) : nullptr;
    if (layout) UIPoolManager::getInstance()->recycleWidget(layout);
    if (!text) return nullptr;
    // The copy has no parent that would keep it alive, so it is retained here and released by the
    // measurer's destructor.
    text->retain();
    text->setEnabled(false);
    text->setTouchEnabled(false);
    text->setSwallowTouches(false);
    text->setFontName(game::ui::kSystemFont);
    text->setFontSize(look.fontSize);
    text->setAlignment(engine::TextAlign::Left);
    text->setVerticalAlignment(engine::TextVerticalAlign::Top);
    text->setAnchorPoint(engine::anchors::kBottomLeft);
    text->setVisible(false);
    text->setLineBreakWithoutSpace(true);
    // Every line counts, however many the area would hold.
    text->setOverflow(engine::TextOverflow::Visible);
    text->setFormat(engine::with(text->getFormat(), &engine::TextFormat::wrap, true));
    // The look's area sets the width at which the lines break, and with it the height that is
    // measured.
    text->setContentSize(look.area);
    text->setTextAreaSize(look.area);
    return text;
}

// Originals and translations are measured together, each with a batch of its own, so that
// switching a row to its translation can use a size already stored.
void measureBoard(const Comments& comments, engine::Text* text) {
    UserCommentUIMananger::initMessageSizes(comments, text);
    UserCommentUIMananger::initTranslatedMessageSizes(comments, text);
}

// A text is as wide as its rendered letters, whatever its box; other widgets count with their
// scale, so an image 60 wide at scale 0.5 takes 30.
float widthOf(engine::Widget* widget) {
    if (auto* text = dynamic_cast<engine::Text*>(widget)) return text->getRenderedSize().width;
    return widget->getContentSize().width * widget->getScaleX();
}

// The check for an empty id keeps a comment without a sender from matching while the player's own
// id is empty too.
bool isPlayer(const std::string& uid) { return !uid.empty() && uid == GameUser::getInstance()->getId(); }

}  // namespace

// The measurer.

UserCommentUIMananger::~UserCommentUIMananger() {
    // Gives back the references that makeMeasureText retained; a label that was never made is
    // null.
    if (boardMeasureText) boardMeasureText->release();
    if (threadMeasureText) threadMeasureText->release();
}

// A comment pushed by the server takes the same path as a thread reply, since it can change both
// the thread and the board.
void UserCommentUIMananger::init() {
    observe(this, note::kUiGetUserCommentListOk, &UserCommentUIMananger::onCommentListOk);
    observe(this, note::kUiGetUserCommentSessionOk, &UserCommentUIMananger::onCommentSessionOk);
    observe(this, note::kUiSyncAddUserCommentOk, &UserCommentUIMananger::onCommentSessionOk);
}

void UserCommentUIMananger::initText() {
    // Made at the first need and kept. If the layout could not be had, the pointer stays null and
    // the next call tries again.
    if (!boardMeasureText) boardMeasureText = makeMeasureText(kBoardLook);
}

void UserCommentUIMananger::initSessionText() {
    if (!threadMeasureText) threadMeasureText = makeMeasureText(kThreadLook);
}

void UserCommentUIMananger::initMessageSizes(const Comments& comments, engine::Text* text) {
    measureComments(comments, text, &UserComment::getContent, &UserComment::getMessageSize,
                    &UserComment::setMessageSize);
}

void UserCommentUIMananger::initTranslatedMessageSizes(const Comments& comments, engine::Text* text) {
    measureComments(comments, text, &UserComment::getTranslatedContent, &UserComment::getTranslatedMessageSize,
                    &UserComment::setTranslatedMessageSize);
}

void UserCommentUIMananger::onCommentListOk(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // Without the board's uid the reply cannot be tied to a stored list, so it is dropped.
    if (!containsKey(reply, "target_uid")) return;
    const auto board = GameUser::getInstance()->getUserCommentList(try_get_string_value(reply, "target_uid"));
    initText();
    if (!board || !boardMeasureText) return;
    measureBoard(commentsOf(board), boardMeasureText);
    // Sent after the measuring, because the list reads the heights as soon as it hears this. The
    // reply goes along so that the list can tell whose board it is.
    notify(note::kUiUserCommentListUpdated, reply);
}

void UserCommentUIMananger::onCommentSessionOk(engine::Payload payload) {
    const ValueMap& reply = paramsOf(payload);
    // The uid is read from "target_uid" where the reply has it, otherwise from "comment_uid".
    const std::string uid = containsKey(reply, "target_uid") ? try_get_string_value(reply, "target_uid")
                                                             : try_get_string_value(reply, "comment_uid");
    initSessionText();
    const auto thread = GameUser::getInstance()->getUserCommentSession(uid);
    if (thread && threadMeasureText) {
        const Comments comments = commentsOf(thread);
        initMessageSizes(comments, threadMeasureText);
        initTranslatedMessageSizes(comments, threadMeasureText);
        // Announces the thread alone. The board's sizes are refreshed below without a note from
        // here.
        notify(note::kUiUserCommentSessionListUpdated, reply);
    }
    initText();
    if (const auto board = GameUser::getInstance()->getUserCommentList(uid); board && boardMeasureText)
        measureBoard(commentsOf(board), boardMeasureText);
}

// A row.

UserCommentWidget::~UserCommentWidget() { ImageDownloadController::setCloseName(kBoardRowName); }

// Loads the row's layout and keeps its buttons. A missing layout fails the row, while a missing
// button is tolerated and checked for where it is used.
bool UserCommentWidget::init() {
    if (!engine::Widget::init()) return false;
    rowWidget = loadLayout(this, kLayout);
    if (!VERIFY(rowWidget)) return false;
    setContentSize({kRowWidth, kRowHeight});
    profileButton = child("Button_01");
    deleteButton = child("Button_02");
    replyButton = child("Button_03");
    translateButton = child("Button_s");
    fill({Fill::key("Button_01", "B100039"), Fill::key("Button_02", "B100032"), Fill::key("Button_03", "B100218")});
    // These settings repeat those of the measuring label. If they differed, lines would break
    // elsewhere and the measured height would no longer fit the text.
    if (engine::Text* text = child<engine::Text>("Label_text")) {
        text->setAlignment(engine::TextAlign::Left);
        text->setVerticalAlignment(engine::TextVerticalAlign::Top);
        text->setLineBreakWithoutSpace(true);
        text->setOverflow(engine::TextOverflow::Visible);
        text->setFormat(engine::with(text->getFormat(), &engine::TextFormat::wrap, true));
    }
    return true;
}

// Turns a text height into a row height: a text of up to kOneLineHeight gives kRowHeight, and one
// 30 higher than that gives kRowHeight + 30.
float UserCommentWidget::getHeight(float h) { return std::max(h, kOneLineHeight) - kOneLineHeight + kRowHeight; }

// Looked up anew at each use, so a comment deleted in the meantime gives null instead of an
// outdated one.
std::shared_ptr<UserComment> UserCommentWidget::comment() const {
    return GameUser::getInstance()->getUserComment(ownerUid, commentId);
}

// Fills the row from the stored comment. Rows can be filled again for another comment, so
// visibility, texts and sizes are set for both outcomes of a condition. With no comment stored,
// the ids change but the row keeps its former look.
void UserCommentWidget::updateComment(const std::string& owner, int32_t id) {
    ownerUid = owner;
    commentId = id;
    const auto shown = comment();
    if (!shown || !rowWidget) return;
    const UserComment& c = *shown;

    // The sender's own picture comes first; the standard head is set when that call returns false.
    if (!game::ui::setCustomHead(rowWidget, "Image_face", c.getSenderCustomHead(), kBoardRowName))
        game::ui::setPlayerHead(rowWidget, "Image_face", c.getSenderHead(),
                                WorldController::getInstance()->getPlayerIcon(*shown));
    game::ui::setPlayerBorder(rowWidget, "Image_face_kuang", c.getSenderHead(),
                              WorldController::getInstance()->getPlayerBorder(*shown));

    const bool inAlliance = !c.getSenderAllianceId().empty();
    const std::string& tag = c.getSenderAllianceShortName();
    // An alliance tag goes in brackets before the name: tag "ABC" and name "Rook" show as
    // "(ABC)Rook".
    fill({Fill::shown("Panel_flag", inAlliance), Fill::shown("Image_vip", c.getSenderVipStatus() >= 1),
          Fill::shown("Image_lv", inAlliance),
          Fill::text("Label_name", tag.empty() ? c.getSenderNickname() : "(" + tag + ")" + c.getSenderNickname())});
    if (inAlliance) {
        updateAllianceFlag(rowWidget, "Image_flag01", c.getSenderFlagShape(), "Image_flag02", c.getSenderFlagColor(),
                           "Image_flag03", c.getSenderFlagIcon());
        ui_set_image(rowWidget, "Image_lv", ResourceController::getAlliancePrivilegeIcon(c.getSenderPrivilege()));
    }
    if (c.getSenderVipStatus() >= 1)
        ui_set_image(rowWidget, "Image_vip", ResourceController::getVipRankIcon(c.getSenderVip()));
    // Comes after the name and the icons are set, because it reads their widths and visibility.
    layOutBadges();

    const bool translated = c.isTranslateShowing();
    const engine::Size size = translated ? c.getTranslatedMessageSize() : c.getMessageSize();
    const float height = getHeight(size.height);
    // The part of the height beyond a one-line row; 0 for short texts.
    const float growth = height - kRowHeight;
    rowWidget->setContentSize({kRowWidth, height});
    setContentSize({kRowWidth, height});
    // What stands above the text rises with it; the card behind grows.
    if (engine::Widget* top = child("Panel_top")) top->setPositionY(growth);
    if (engine::Widget* card = child("Image_bg")) {
        // The card stays 10 shorter than the row and sits at its middle height, which leaves a gap
        // between neighbouring cards.
        card->setContentSize({card->getContentSize().width, height - 10});
        card->setPositionY(height / 2);
    }
    if (engine::Text* text = child<engine::Text>("Label_text")) {
        text->setVisible(true);
        game::ui::writeText(text, game::ui::removeEscapeChars(translated ? c.getTranslatedContent() : c.getContent()));
        // Uses the size the measurer stored, the same one the row height was derived from, so text
        // and card agree.
        text->setTextAreaSize(size);
        text->setContentSize(size);
    }

    const bool mine = isPlayer(c.getSenderId());
    // Delete is lit for the board's owner and for the comment's author; reply is lit on comments
    // of others.
    if (deleteButton) deleteButton->setBright(isPlayer(ownerUid) || mine);
    if (replyButton) replyButton->setBright(!mine);
    if (translateButton) translateButton->setVisible(c.hasTranslatedMessage());
    fill({Fill::text("Label_time", ui_get_time_interval_string(c.getCreateTime() / 1000)),
          Fill::shown("Label_fe", c.hasTranslatedMessage())});
    if (!c.hasTranslatedMessage()) return;
    // The label depends on what is shown: one text beside the original, one naming the source
    // language beside a translation. With the language unknown it is emptied, so that no text from
    // an earlier fill remains.
    if (!translated) {
        game::ui::setText(rowWidget, "Label_fe", "202206");
    } else if (!c.getLanguage().empty()) {
        game::ui::setText(rowWidget, "Label_fe", "202205", "%s", c.getLanguage().c_str());
    } else {
        setText("Label_fe", "");
    }
}

// Lines up the visible badges and the name from left to right, each placed by its middle. Widths
// of 30, 40 and 100 give positions 15, 50 and 120; with the first hidden, the other two move to 20
// and 90.
void UserCommentWidget::layOutBadges() {
    float right = 0;
    for (const char* name : {"Image_vip", "Image_lv", "Label_name"}) {
        engine::Widget* badge = child(name);
        if (!badge || !badge->isVisible()) continue;
        const float width = widthOf(badge);
        badge->setPositionX(right + width / 2);
        right += width;
    }
}

// A touch outside the row is refused before any button is tried. The handlers look the comment up
// again at the tap and do nothing when it has gone.
bool UserCommentWidget::onClick(engine::Touch* touch) {
    if (!rowWidget || !ui_is_clicked(this, touch)) return false;
    return onClicks(touch, {{"Button_01", "",
                             [this] {
                                 const auto shown = comment();
                                 if (!shown) return;
                                 logClick("profileBtn_click");
                                 profileCallback(shown->getSenderId());
                             }},
                            {"Button_02", "",
                             [this] {
                                 const auto shown = comment();
                                 if (ownerUid.empty() || !shown) return;
                                 logClick("deleteBtn_click");
                                 deleteCallback(commentId, shown->getServerId());
                             }},
                            {"Button_03", "",
                             [this] {
                                 const auto shown = comment();
                                 if (ownerUid.empty() || !shown) return;
                                 logClick("replyBtn_click");
                                 replyCallback(ownerUid, shown->getSenderServerId());
                             }},
                            {"Button_s", "", [this] { toggleTranslation(); }}});
}

void UserCommentWidget::toggleTranslation() {
    const auto shown = comment();
    if (ownerUid.empty() || !shown || !shown->hasTranslatedMessage()) return;
    // The choice is stored on the comment, not in the row, so it survives scrolling. It has to
    // change before the note goes out, because the list recomputes the row heights from it.
    shown->setTranslateShowing(!shown->isTranslateShowing());
    notify(note::kUiUserCommentTranslateStatusChanged);
    logClick("translateBtn_click");
}

// The list.

UserCommentTableViewLayer::~UserCommentTableViewLayer() = default;

bool UserCommentTableViewLayer::init() {
    // The rows fill the screen between the top bar and the write button: the borders keep them off both.
    fitVisibleScreen(1, getUIResourceMenuHeight(), kBottomBorder);
    // Taken after the screen fit, which determines height.
    actualHeight = height;
    initTableView();
    // The first note names a board and is checked against this one; the other four rebuild the
    // list from the stored comments without looking at their payload.
    observe(this, note::kUiUserCommentListUpdated, &UserCommentTableViewLayer::onListUpdated);
    observe(this, note::kUiDeleteUserCommentOk, &UserCommentTableViewLayer::onCommentsChanged);
    observe(this, note::kUiSyncAddUserCommentOk, &UserCommentTableViewLayer::onCommentsChanged);
    observe(this, note::kUiSyncDeleteUserCommentOk, &UserCommentTableViewLayer::onCommentsChanged);
    observe(this, note::kUiUserCommentTranslateStatusChanged, &UserCommentTableViewLayer::onCommentsChanged);
    return true;
}

// Made once, at the first call with a parent to hang it on, and reused for loading and deleting.
// Before the list is attached it returns null.
engine::ColorLayer* UserCommentTableViewLayer::tryAddMasking() {
    if (!mask && getParent()) mask = game::ui::addMask(getParent(), {width, height});
    return mask;
}

// Requests the board from the server. The profile has to be stored already, since it supplies the
// server id; without it nothing happens.
void UserCommentTableViewLayer::updateComments(const std::string& owner, bool hold) {
    const auto profile = GameUser::getInstance()->getLordInfo(owner);
    if (!profile) return;
    // Set before the busy check, so a call during a running request still decides whether its
    // reply keeps the scroll position. The uid changes after the check, so that the running reply
    // still matches its board.
    holdPosition = hold;
    if (isBusy(this)) return;
    uid = owner;
    // The mark ends on the measured list, on a refusal or after its wait, and hides the mask each time.
    showBusy(this, {.reply = note::kUiUserCommentListUpdated}, tryAddMasking());
    // Sends the time of the last comment known here, or 0 for a board not stored yet.
    // getLastCommentTime reads uid, which therefore has to be set before.
    UserManager::getInstance()->doGetUserCommentList(uid, profile->getServerId(), getLastCommentTime());
}

int64_t UserCommentTableViewLayer::getLastCommentTime() const {
    const auto board = GameUser::getInstance()->getUserCommentList(uid);
    return board ? board->getLastCommentTime() : 0;
}

void UserCommentTableViewLayer::onListUpdated(engine::Payload payload) {
    // Another board's list is not this one's.
    const ValueMap& reply = paramsOf(payload);
    // A reply without a uid passes and rebuilds the list too.
    if (containsKey(reply, "target_uid") && try_get_string_value(reply, "target_uid") != uid) return;
    doUpdateComments();
}

void UserCommentTableViewLayer::onCommentsChanged(engine::Payload) { doUpdateComments(); }

// Copies the ids, then the heights that belong to them, and resets the table last, since the table
// asks for both while it lays out its cells. A board that is not stored leaves the old rows
// standing.
void UserCommentTableViewLayer::doUpdateComments() {
    const auto board = GameUser::getInstance()->getUserCommentList(uid);
    if (!board) return;
    commentIds.clear();
    for (int32_t id : board->getIds()) {
        if (commentIds.size() > kMostIds) break;
        commentIds.push_back(id);
    }
    updateCommentTextHeights();
    if (holdPosition) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
    // The wish to jump to the start holds for one rebuild; later ones, such as after a deletion,
    // keep the reader's place.
    holdPosition = true;
}

void UserCommentTableViewLayer::updateCommentTextHeights() {
    rowTextHeights.clear();
    const auto board = GameUser::getInstance()->getUserCommentList(uid);
    if (!board) return;
    for (int32_t id : commentIds) {
        // Stores text heights, not row heights; tableCellSizeForIndex converts them.
        if (const auto comment = board->getComment(id)) rowTextHeights.push_back(shownTextHeight(*comment));
    }
}

int32_t UserCommentTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    // The smaller of the two counts keeps a row index valid in both vectors.
    return static_cast<int32_t>(std::min(commentIds.size(), rowTextHeights.size()));
}

engine::Size UserCommentTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    if (!VERIFY(index >= 0 && static_cast<size_t>(index) < rowTextHeights.size())) return {cellWidth, cellHeight};
    // The row itself uses the same conversion in updateComment, so cell and content end up equally
    // high.
    return {cellWidth, UserCommentWidget::getHeight(rowTextHeights[static_cast<size_t>(index)])};
}

engine::Widget* UserCommentTableViewLayer::createItem(int32_t) { return UserCommentWidget::create(); }

engine::TableViewCell* UserCommentTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // Returns the row to fill and hands the cell that carries it back through the last argument.
    auto* row = prepareRow<UserCommentWidget>(table, index, commentIds, &cell);
    if (VERIFY(row)) updateCommentWidget(row, uid, commentIds[static_cast<size_t>(index)]);
    return cell;
}

void UserCommentTableViewLayer::updateCommentWidget(UserCommentWidget* widget, const std::string& owner,
                                                    int32_t commentId) {
    widget->updateComment(owner, commentId);
    // The row calls these without checking them, so it has to pass through here before it can be
    // tapped. They capture the list, which must outlive its rows' taps.
    widget->profileCallback = [this](const std::string& author) { onProfileClicked(author); };
    widget->deleteCallback = [this](int32_t id, int32_t serverId) { onDeleteClicked(id, serverId); };
    widget->replyCallback = [this](const std::string& owner, int32_t serverId) { onReplyClicked(owner, serverId); };
}

bool UserCommentTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<UserCommentWidget>(touch); }

void UserCommentTableViewLayer::onProfileClicked(const std::string& author) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    scene->showNewLordInfoLayer(author);
}

void UserCommentTableViewLayer::onDeleteClicked(int32_t commentId, int32_t serverId) {
    engine::Node* board = getParent();
    // The mark sits on the parent, apart from the list's own loading mark; while it lasts, further
    // delete taps are ignored.
    if (!board || isBusy(board)) return;
    // The mark ends on the deletion, a refusal or its wait; the list rebuilds on the deletion itself.
    showBusy(board, {.reply = note::kUiDeleteUserCommentOk}, tryAddMasking());
    UserManager::getInstance()->doDeleteUserComment(uid, commentId, serverId);
}

void UserCommentTableViewLayer::onReplyClicked(const std::string& owner, int32_t serverId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The thread gets its owner and server before it is shown, so that it opens with the right
    // comments requested.
    if (WriteUserCommentLayer* thread = scene->getWriteUserCommentLayer()) thread->updateComments(owner, serverId);
    scene->showWriteUserCommentLayer();
}

// The screen.

UserCommentLayer::~UserCommentLayer() {
    // Ends the subscription made in onLordInfoUpdated; an empty uid means that no board was ever
    // set.
    if (!uid.empty()) UserManager::getInstance()->doUnsubscribeUserComment(uid);
    if (!isFromProfile) return;
    // The profile that opened the board comes back once the board has gone.
    queueMainSceneAction([owner = uid](MainScene& scene) { scene.showNewLordInfoLayer(owner); });
}

bool UserCommentLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kBoardTitle);
    game::ui::addPanelFrame(this, rootWidget, visibleSize_);
    // Sets commentPanel, which the button lookup below and the clicks depend on.
    addPoolWidget(this, &poolWidgets_, commentPanel, kPanelLayout, {0, kPanelY});
    writeButton = ui_get_child_widget(commentPanel, "Button_3");
    if (VERIFY(writeButton)) game::ui::setButtonText(commentPanel, "Button_3", "B100132");
    observe(this, note::kUiLordInfoUpdated, &UserCommentLayer::onLordInfoUpdated);
    return true;
}

// Opens a board in one of two ways: with the profile stored it goes on at once, otherwise it asks
// for the profile and continues when the note arrives.
void UserCommentLayer::updateComments(const std::string& owner, bool hold) {
    holdPosition = hold;
    uid = owner;
    // The list has to be there first, since onLordInfoUpdated returns without it.
    game::ui::addListLayer(this, tableLayer);
    if (GameUser::getInstance()->getLordInfo(uid)) {
        // The handler does not read its payload, so it can be called directly with null.
        onLordInfoUpdated(nullptr);
    } else {
        UserManager::getInstance()->doGetLordInfo(uid);
    }
}

// Runs on any profile update while the board is open, not just the first one, and refreshes the
// list each time. After the first run holdPosition is true, so these refreshes do not move the
// reader.
void UserCommentLayer::onLordInfoUpdated(engine::Payload) {
    if (!tableLayer || uid.empty()) return;
    tableLayer->updateComments(uid, holdPosition);
    UserManager::getInstance()->doSubscribeUserComment(uid);
    holdPosition = true;
}

bool UserCommentLayer::onClick(engine::Touch* touch) {
    return onClicks(commentPanel, touch, {{"Button_3", "", [this] { write(); }}});
}

// Opens the thread with the board's owner. Until the profile is stored there is no server id to
// pass on, and the tap does nothing.
void UserCommentLayer::write() {
    const auto profile = GameUser::getInstance()->getLordInfo(uid);
    if (!profile) return;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        if (WriteUserCommentLayer* thread = scene->getWriteUserCommentLayer())
            thread->updateComments(profile->getTargetId(), profile->getServerId());
        scene->showWriteUserCommentLayer();
    }
    logClick("writeCommentBtn_click");
}

// Fills the board before showing it and starts it without holding a scroll position. The mark set
// for a call from the profile makes the board's destructor bring that profile back.
void showUserCommentBoard(const std::string& uid, bool fromProfile) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (UserCommentLayer* board = scene->getUserCommentLayer()) {
        board->updateComments(uid, false);
        if (fromProfile) board->setIsFromProfile(true);
    }
    scene->showUserCommentLayer();
}
