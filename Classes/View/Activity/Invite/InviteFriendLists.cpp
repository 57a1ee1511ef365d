/*
 * Builds a scrolling column of two player sections and handles the two buttons on each player's
 * row. A function pointer given by the subclass fetches the players, so one view serves both the
 * invitation and the recall. refreshView() drops the old rows, resets the cursor and lays
 * everything out again from top to bottom. Two running values tie the add functions together:
 * cursorY is the top edge of the next row, and actualHeight is the total that the column needs.
 */
#include "Classes/View/Activity/Invite/InviteFriendLists.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"

#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/View/Activity/Invite/InviteRecords.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr float kFriendListTabRowOffset = 80;
constexpr float kFriendListBottom = 150;

InviteFriendListView::Sections invitedPlayers() {
    // The record is read anew on each call, so a refresh shows the players known at that moment.
    const LimitInviteData record = game::activity::currentInvitation();
    return {record.inviteFriends, record.responseFriends};
}

InviteFriendListView::Sections recalledFriends() {
    const auto record = ActivityDataManager::getInstance()->getRecallFriendListData();
    // No record gives two empty sections, and the view then shows both headings with their notes.
    if (!record) return {};
    return {record->backFriends, record->responseFriends};
}

}  // namespace

bool InviteFriendListView::init() {
    // Without this, update() would not run and the scroll view's touch state would never be
    // adjusted.
    scheduleUpdate();
    return true;
}

// Checked each frame, so scrolling stops while the enforced tutorial runs or a child window covers
// the scene, and comes back by itself afterwards.
void InviteFriendListView::update(float) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    const bool covered = scene && scene->isChildWindowShowing();
    scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial() && !covered);
}

void InviteFriendListView::initScrollView() {
    fitBetween(getUIResourceMenuHeight() + kFriendListTabRowOffset, kFriendListBottom);
    // The height starts with the two borders alone, and each row adds its own. Starting afresh
    // here keeps a second refresh from counting the earlier rows too.
    actualHeight = topBorder + bottomBorder;
    cursorY = rowsTop();
}

void InviteFriendListView::recycleCopiedItems() {
    for (engine::Widget* row : sectionRows) {
        if (row->getParent()) row->removeFromParent();
    }
    sectionRows.clear();
    // The slots pointed at rows that have just been removed, so they are cleared before the next
    // build fills them.
    firstHeading = secondHeading = firstNote = secondNote = nullptr;
}

// The order matters: old rows go first, then the cursor and height are reset, then the sections
// are added, and resize() comes last, when actualHeight covers all of them.
void InviteFriendListView::refreshView() {
    for (engine::Widget* row : friendRows) {
        if (row->getParent()) row->removeFromParent();
    }
    friendRows.clear();
    recycleCopiedItems();
    initScrollView();
    const Sections players = sections();
    addSection(firstHeading, firstNote, "206300", players.first);
    addSection(secondHeading, secondNote, "206301", players.second);
    resize();
}

void InviteFriendListView::addSection(engine::Widget*& heading, engine::Widget*& note, const char* key,
                                      const std::vector<InviteFriend>& players) {
    addSectionRow(heading, "new/invite_02_1", "Label_3", key);
    // The note takes the place of the rows, so a section is never a bare heading.
    if (players.empty()) addSectionRow(note, "new/invite_04_1", "Label_text", "206302");
    for (const InviteFriend& player : players) addFriendRow(player);
}

// Fills the slot it is given by reference. If the layout can't be created, nothing is added and
// the cursor stays, so no gap is left.
void InviteFriendListView::addSectionRow(engine::Widget*& slot, const char* layout, const char* label,
                                         const char* key) {
    addWidget(container, slot, layout);
    if (!slot) return;
    fill(slot, {Fill::key(label, key)});
    // A row is placed by its lower edge: with the cursor at 900 and a height of 60 it goes to y
    // 840, and the next row starts from there.
    const float rowHeight = slot->getContentSize().height;
    // A note narrower than the column stands in its middle.
    slot->setPosition({(width - slot->getContentSize().width) / 2, cursorY - rowHeight});
    actualHeight += rowHeight;
    cursorY -= rowHeight;
    sectionRows.push_back(slot);
}

void InviteFriendListView::addFriendRow(const InviteFriend& player) {
    engine::Widget* row = game::ui::createWidget(container, "league_new_league11_1", engine::Vec2{});
    if (!row) return;
    if (auto* headline = AllianceHeadlineWidget::create(ui_get_child_text(row, "Label_8"), {0, 0}, {0, 0}, false)) {
        row->addChild(headline);
        headline->setText(player.headlines);
    }
    // The row carries the player's id, which onClick() reads back to know whose button was
    // pressed.
    row->setDataId(player.uid);
    fill(row, {Fill::shown("Panel_15"), Fill::hidden("Button_10"), Fill::shown("Button_11"), Fill::hidden("Button_12"),
               Fill::hidden("Button_13"), Fill::shown("Button_14"), Fill::shown("Panel_17"), Fill::hidden("Panel_22"),
               Fill::text("Label_9", taggedName(player.allianceShortName, player.nickname)),
               Fill::text("Label_10", toThousandSeparatorString(player.power)),
               Fill::text("Label_11", toThousandSeparatorString(player.kills)), Fill::key("Button_11", "B100090"),
               Fill::key("Button_14", "B100132")});
    game::ui::setPlayerHead(row, "Image_7", player.head, "");
    game::ui::setPlayerBorder(row, "Image_face_kuang", player.head, "");
    const float rowHeight = row->getContentSize().height;
    actualHeight += rowHeight;
    row->setPositionY(cursorY - rowHeight);
    cursorY -= rowHeight;
    friendRows.push_back(row);
}

// Asks the rows in turn and stops at the first that takes the touch. The id is captured by value,
// so the callbacks don't depend on the row itself.
bool InviteFriendListView::onClick(engine::Touch* touch) {
    for (engine::Widget* row : friendRows) {
        const std::string uid = row->getDataId();
        if (onClicks(row, touch,
                     {{"Button_11", "", [uid] { openProfile(uid); }}, {"Button_14", "", [uid] { openComments(uid); }}}))
            return true;
    }
    return false;
}

void InviteFriendListView::openProfile(const std::string& /*uid*/) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // TODO(NewLordInfoLayer): if (auto* profile = scene->getNewLordInfoLayer()) profile->updateLordInfo(uid), then the show below
    scene->showNewLordInfoLayer();
}

void InviteFriendListView::openComments(const std::string& uid) { showUserCommentBoard(uid); }

LimitInviteFriendListLayer* LimitInviteFriendListLayer::create() { return createScreen<LimitInviteFriendListLayer>(); }

// Hands over the function itself, not its result; refreshView() calls it each time.
LimitInviteFriendListLayer::LimitInviteFriendListLayer() : InviteFriendListView(&invitedPlayers) {}

RecallBackFriendListLayer* RecallBackFriendListLayer::create() { return createScreen<RecallBackFriendListLayer>(); }

RecallBackFriendListLayer::RecallBackFriendListLayer() : InviteFriendListView(&recalledFriends) {}
