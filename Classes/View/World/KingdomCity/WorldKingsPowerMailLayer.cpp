/*
 * Lets the king write a letter to the whole kingdom, with a subject, a body and attached map
 * bookmarks, and shows its cost or the cooldown before the next one. The opener calls
 * setOriginalMail, which builds the form and reveals the cost panel that init left hidden. The
 * bookmark picker is given the current selection, and setBookmarkInfo takes a new one and
 * refreshes the same form. Sending hands the letter to the mail manager and closes the screen, as
 * do the mail notifications for success and failure.
 */
#include "Classes/View/World/KingdomCity/WorldKingsPowerMailLayer.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Mail/Write/MailWriteAttachmentLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/TextField.h"

namespace {
constexpr char kLetterTip[] = "302806";
constexpr char kLetterFieldFrame[] = "ui_9patch_empty.png";
constexpr float kLetterCostY = 150;
constexpr float kLetterFormHeight = 450;
constexpr float kLetterFormDrop = 36;
constexpr float kLetterBookmarksY = 114;
// The form and the cost panel lie at this level; the bookmark list is placed 100 below it and the
// panel behind the list 101 below.
constexpr int32_t kLetterZOrder = 500;

void closeKingLetter() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeWorldKingsPowerMailLayer();
}
}  // namespace

bool WorldKingsPowerMailLayer::init() {
    observe(this, note::kUiMailWrite, &WorldKingsPowerMailLayer::onMailSendUpdate);
    observe(this, note::kUiMailFail, &WorldKingsPowerMailLayer::onMailSendFailed);
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    // Also yields tipHeight_, which buildForm needs for placing the form and the list.
    addTipWidget(this, tip_, &tipHeight_, {0, visible.height - getUIResourceMenuHeight()}, kLetterTip);
    addWidget(this, costPanel_, kCostLayout, {0, kLetterCostY});
    if (!costPanel_) return false;
    costPanel_->setLocalZOrder(kLetterZOrder);
    fill(costPanel_, {Fill::hidden("Panel_8")});
    fill(ui_get_child_widget(costPanel_, "Panel_6"), {Fill::key("Label_9", "B100135")});
    fill(ui_get_child_widget(costPanel_, "Panel_7"), {Fill::key("Label_9", "B100135")});
    // Stays hidden until setOriginalMail has supplied the cost; update also does nothing while it
    // is hidden.
    costPanel_->setVisible(false);
    scheduleUpdate();
    return true;
}

void WorldKingsPowerMailLayer::onExit() {
    // The boxes are hidden and the text input and keyboard closed before the base class leaves the
    // scene, so that no open input outlives the screen.
    for (engine::EditBox* box : {recipientBox_, subjectBox_, bodyBox_}) {
        if (box) box->setVisible(false);
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    TouchChainMiddleLayer::onExit();
}

void WorldKingsPowerMailLayer::setOriginalMail(int32_t type, int32_t originalMailId, const std::string& title,
                                               int32_t cost, int32_t serverId) {
    // The values are stored first, since showCost reads the cost and the later taps read the
    // title, kingdom and type. The form must exist before the boxes are set up below.
    type_ = type;
    originalMailId_ = originalMailId;
    title_ = title;
    cost_ = cost;
    serverId_ = serverId;
    addUIMenu(title);
    buildForm();
    if (type_ == kKingLetter && recipientBox_ && subjectBox_) {
        subjectBox_->setEnabled(true);
        subjectBox_->setTouchEnabled(true);
        // A king's letter goes to the kingdom as a whole, so the recipient is only displayed and
        // cannot be edited, while the subject stays open.
        recipientBox_->setEnabled(false);
        recipientBox_->setTouchEnabled(false);
        recipientBox_->setText(WorldDataManager::getInstance()->getKingdomName());
    }
    showCost();
    costPanel_->setVisible(true);
}

// Shows one of two panels: Panel_7 while the cooldown runs, else Panel_6 with the price. At
// exactly the end of the cooldown the letter counts as ready. The button is bright when the score
// covers the cost: with a cost of 600, a score of 600 is enough and 599 is not.
void WorldKingsPowerMailLayer::showCost() {
    const WorldDataManager* world = WorldDataManager::getInstance();
    const bool cooling = server_timestamp() < world->getKingdomLetterTimestamp();
    engine::Widget* ready = ui_get_child_widget(costPanel_, "Panel_6");
    engine::Widget* waiting = ui_get_child_widget(costPanel_, "Panel_7");
    fill(costPanel_, {Fill::shown("Panel_6", !cooling), Fill::shown("Panel_7", cooling)});
    if (cooling) {
        fill(waiting, {Fill::bright("Button_b", false)});
        return;
    }
    fill(ready, {Fill::text("Label_n", toThousandSeparatorString(static_cast<long long>(cost_))),
                 Fill::bright("Button_b", world->getKingdomScore() >= cost_)});
}

engine::EditBox* WorldKingsPowerMailLayer::addEditBox(const std::string& fieldName, engine::EditBox::InputMode mode) {
    auto* field = dynamic_cast<engine::TextField*>(ui_get_child_widget(form_, fieldName));
    engine::EditBox* box = createEditBox(field, this, kLetterFieldFrame);
    if (!box) return nullptr;
    box->setMaxLength(kLongestText);
    box->setInputFlag(engine::EditBox::InputFlag::InitialCapsSentence);
    box->setReturnKey(engine::EditBox::ReturnKey::Done);
    box->setInputMode(mode);
    // The box takes the number of its field: "TextField_14" gives "EditBox_14".
    box->setName("EditBox_" + fieldName.substr(fieldName.rfind('_') + 1));
    // Added to the field's own parent, so that the box shares the field's coordinates and moves
    // along with the form.
    if (field->getParent()) field->getParent()->addChild(box);
    return box;
}

// Can be called repeatedly: the form, the list and the bookmarks panel are each created once, and
// later calls only refresh what depends on the bookmarks. Text already typed is kept, because the
// boxes are made only together with the form.
void WorldKingsPowerMailLayer::buildForm() {
    const engine::Size visible = game::ui::visibleSize();
    const float top = getUIResourceMenuHeight();
    game::ui::addPanelFrame(this, background_, visible);
    if (!form_) {
        // The y is counted from the bottom: with 1136 visible, a menu of 100 and a tip of 60 it is
        // 1136 - 100 - 450 - 60 - 36 = 490.
        addWidget(this, form_, kFormLayout,
                  {0, visible.height - top - kLetterFormHeight - tipHeight_ - kLetterFormDrop});
        if (!form_) return;
        form_->setLocalZOrder(kLetterZOrder);
        fill(form_, {Fill::hidden("Button_7")});
        form_->setEnabled(true);
        for (const char* panel : {"Panel_2", "Panel_11", "Panel_12", "Panel_15"}) {
            if (engine::Widget* part = ui_get_child_widget(form_, panel)) part->setEnabled(true);
        }
        recipientBox_ = addEditBox("TextField_14", engine::EditBox::InputMode::SingleLine);
        subjectBox_ = addEditBox("TextField_15", engine::EditBox::InputMode::SingleLine);
        bodyBox_ = addEditBox("TextField_16", engine::EditBox::InputMode::Any);
    }
    // The space taken above the list. With a menu of 100 and a tip of 60 it is 100 + 450 + 10 + 60
    // = 620, which at 1136 visible leaves the list 1136 - 620 - 150 = 366 high and the panel
    // behind it 376.
    const auto listTop = static_cast<int32_t>(top + kLetterFormHeight + 10 + tipHeight_);
    if (!bookmarkList_) {
        bookmarkList_ = MailWriteBookMarkTableViewLayer::create();
        if (bookmarkList_) {
            bookmarkList_->setAnchorPoint({0, 0});
            bookmarkList_->setPosition({0, -kLetterFormDrop});
            bookmarkList_->setContentSize({visible.width, visible.height - static_cast<float>(listTop) - 150});
            bookmarkList_->setLocalZOrder(kLetterZOrder - 100);
            bookmarkList_->setTouchChainPriority(kLetterZOrder - 100);
            addChild(bookmarkList_);
            addTouchChainNode(bookmarkList_);
        }
    }
    if (bookmarkList_) {
        bookmarkList_->setTopBorder(listTop);
        bookmarkList_->setData(bookmarks_);
    }
    if (!bookmarksPanel_) {
        addWidget(this, bookmarksPanel_, kBookmarksLayout, {0, kLetterBookmarksY});
        if (bookmarksPanel_) {
            bookmarksPanel_->setLocalZOrder(kLetterZOrder - 101);
            bookmarksPanel_->setContentSize(
                {bookmarksPanel_->getContentSize().width, visible.height - static_cast<float>(listTop) - 150 + 10});
        }
    }
    // With no bookmarks chosen the panel would be an empty frame, so it is hidden.
    if (bookmarksPanel_) bookmarksPanel_->setVisible(!bookmarks_.empty());
}

void WorldKingsPowerMailLayer::setBookmarkInfo(const std::vector<int64_t>& tileIds) {
    bookmarks_ = tileIds;
    buildForm();
}

void WorldKingsPowerMailLayer::update(float) {
    // Runs on every frame, so it leaves early unless the cooldown panel is on screen.
    if (!costPanel_ || !costPanel_->isVisible()) return;
    engine::Widget* waiting = ui_get_child_widget(costPanel_, "Panel_7");
    if (!waiting || !waiting->isVisible()) return;
    const int64_t until = WorldDataManager::getInstance()->getKingdomLetterTimestamp();
    if (server_timestamp() >= until) {
        // The cooldown is over: the letter may go now.
        showCost();
        return;
    }
    const std::string left = tr("B100347", getTimestampDeviationString(until, true));
    // The label is filled only when the text has changed, and countdown_ is updated within the
    // same call, which spares the layout a write on each frame.
    if (left != countdown_) fill(waiting, {Fill::bright("Button_b", false), Fill::text("Label_10", countdown_ = left)});
}

bool WorldKingsPowerMailLayer::onClick(engine::Touch* touch) {
    if (isBusy(this)) return true;
    if (onClicks(ui_get_child_widget(costPanel_, "Panel_6"), touch,
                 {{"Button_b", "kingLetterSend_click", [this] { send(); }}})) {
        return true;
    }
    if (form_ && ui_child_is_clicked(form_, "Button_8", touch)) {
        logClick("kingLetterBookmark_click");
        MainScene* scene = UIManager::getInstance()->getMainScene();
        // The picker comes from the scene and may be missing; the tap is then still consumed. It
        // starts from the present bookmarks, so that the earlier choice is shown.
        if (auto* picker = scene ? scene->getMailWriteAttachmentLayer<MailWriteAttachmentLayer>() : nullptr) {
            picker->updateBookmark(bookmarks_, title_);
            scene->showMailWriteAttachmentLayer();
        }
        return true;
    }
    return false;
}

void WorldKingsPowerMailLayer::send() {
    const std::string subject = subjectBox_ ? subjectBox_->getText() : "";
    const std::string body = bodyBox_ ? bodyBox_->getText() : "";
    // A missing box counts as empty text. Only truly empty text is refused, and the screen then
    // stays open so that the player can go on writing.
    if (subject.empty() || body.empty()) {
        WindowController::getInstance()->showAlertWindow("W10000", "W60053");
        return;
    }
    ValueVector favourites;
    for (const int64_t tileId : bookmarks_) {
        // Ids whose bookmark can no longer be found are dropped, so fewer may be sent than were
        // chosen.
        if (const auto bookmark = WorldDataManager::getInstance()->getTileMapBookmark(tileId)) {
            favourites.emplace_back(bookmark->toValueMap());
        }
    }
    // Any other type sends nothing and leaves the screen open.
    if (type_ != kKingLetter) return;
    MailManager::getInstance()->doWriteKingMail(serverId_, subject, body, ValueMap{{"favorite", favourites}});
    // Closes without waiting for the server's answer.
    closeKingLetter();
}

// The payload is not looked at, so any notification of a written mail closes this screen while it
// is observing.
void WorldKingsPowerMailLayer::onMailSendUpdate(engine::Payload) { closeKingLetter(); }

void WorldKingsPowerMailLayer::onMailSendFailed(engine::Payload) { closeKingLetter(); }
