/*
 * Lays out the window of a resource field from top to bottom and keeps its figures current.
 * showWindow works out panelState_, the holder times ten plus the kind of field, and runs the
 * sections in a fixed order: a section places its widgets under cursor_ and moves it down, while
 * totalHeight_ grows into the height of the background. The sections look the tile up again
 * through tileId_, which must be set before. For the player's own field, update refreshes the load
 * and closes the window when the gathering ends. onClick chooses the action from the same
 * panelState_.
 */
#include "Classes/View/World/Window/Resource/NewWorldResourceWindow.h"

#include "Classes/View/World/Window/WorldWindowLayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceInfoWindow.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceWindowRewardLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kResourceLayout[] = "new/world_map_07_1";
constexpr int32_t kWorldResourceTitleHeight = 55;
constexpr int32_t kTitleOffset = 25;
constexpr int32_t kWorldResourceTextGap = 10;
constexpr int32_t kRewardCaptionHeight = 40;
constexpr int32_t kRewardListGap = 15;
constexpr int32_t kListHeight = 185;
// Used when the open resources do not fit into one row of
// NewWorldResourceWindowRewardLayer::kColumns.
constexpr int32_t kLongListHeight = 277;
constexpr int32_t kRewardBackExtra = 4;
constexpr int32_t kListLeft = 13;
constexpr size_t kRewardsShown = 4;
constexpr int32_t kOwnerHeight = 90;
constexpr int32_t kLoadHeight = 40;
constexpr int32_t kLoadOffset = 35;
constexpr int32_t kButtonRowHeight = 80;
constexpr float kButtonColumns[] = {180, 460};
constexpr int32_t kBackMargin = 15;
constexpr float kOwnerGap = 5;
constexpr double kRefreshSeconds = 1.0;
/// Forces the first live refresh at once.
constexpr float kFirstRefresh = 2.0F;
constexpr int32_t kSpoilsType = 3;

/// The row panels by state, in the order in which they are laid out: the main action's row last.
struct ButtonRows {
    int32_t holder;
    std::vector<const char*> panels;
};
// Panels fill rows of two from left to right, so the four of kOther make two rows and the other
// entries one. A holder without an entry here gets no buttons and no height for them.
const ButtonRows kButtonRows[] = {
    {NewWorldResourceWindow::kFree, {"Panel_41", "Panel_41_0"}},
    {NewWorldResourceWindow::kOwn, {"Panel_41", "Panel_41_0"}},
    {NewWorldResourceWindow::kAlliance, {"Panel_41", "Panel_42"}},
    {NewWorldResourceWindow::kOther, {"Panel_42", "Panel_42_0", "Panel_41", "Panel_41_0"}},
};

// Needs no window, so the deferred tasks of onClick can call it after the window has gone.
void logResourceClick(const std::string& event) {
    VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"}, {"1", "NewWorldResourceWindow"}, {"2", event}});
}

/// After the touch is handled: the window may be gone by then, so the task holds none of it.
void afterTouch(std::function<void()> task) { engine::Scheduler::getInstance()->runOnMainThread(std::move(task)); }

/// A button of the rows under the finger, dimmed or not: a dimmed one does nothing, but takes the tap.
bool rowButtonTapped(engine::Widget* root, const char* name, const engine::Touch* touch) {
    engine::Widget* button = ui_get_child_widget(root, name);
    // The parents have to be visible too, because showBtn hides the row panels and not the buttons
    // inside them.
    return button && button->isVisibleInTree() && button->isEnabled() && ui_is_clicked(button, touch);
}

std::shared_ptr<ResourceTierConfig> tierOf(int32_t id) {
    return id != 0 ? ResourceTierConfig::getResourceTierConfig(id) : nullptr;
}

/// The player's first march at work that ends on the tile.
std::shared_ptr<MarchQueue> marchOn(int64_t tileId) {
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        // generateId turns the march's end point into a tile id, so the two can be compared. A
        // march that is not busy is passed over even if it ends here.
        if (march && march->isBusy() && TileData::generateId(march->getEndVec3()) == tileId) return march;
    }
    return nullptr;
}

std::vector<int32_t> idsOf(const std::string& list) {
    std::vector<int32_t> ids;
    for (const std::string& part : splitAtAny(list, "|")) ids.push_back(string_to_long(part));
    return ids;
}

}  // namespace

bool NewWorldResourceWindow::init() {
    if (!engine::Widget::init() || !loadLayout(this, kResourceLayout)) return false;
    // Panel_63 is the pattern for the list's cells, so it stays hidden itself.
    fill({Fill::hidden("Panel_63"), Fill::key("Button_21", "B100039"), Fill::key("Button_22", "B100037"),
          Fill::key("Button_23", "B100047"), Fill::key("Button_24", "B100038")});
    setContentSize(ui_->getContentSize());
    return true;
}

void NewWorldResourceWindow::onEnter() {
    WorldTileWindow::onEnter();
    // Paired with stopObserving in onExit: a registration left behind would still point at this
    // window.
    observe(this, note::kCellSelect, &NewWorldResourceWindow::onSelect);
}

void NewWorldResourceWindow::onExit() {
    stopObserving(this, note::kCellSelect);
    WorldTileWindow::onExit();
}

void NewWorldResourceWindow::onSelect(engine::Payload payload) {
    const auto* chosen = payload.as<int32_t>();
    if (!chosen) return;
    chosenResource_ = *chosen;
    // The layout is already done, so only the texts and icons change; passing true would move the
    // cursor down by another 90.
    showOwnerInfo(false);
}

// Combines who holds the field with what kind of field it is. The other methods split the result
// again: / 10 gives the holder and % 10 the kind, so 32 is holder 3 with kind 2. A tile that is
// not found, or has no config row, gives kPlain.
int32_t NewWorldResourceWindow::getPanelState() const {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    if (!desc) return kPlain;
    int32_t kind = kPlain;
    if (desc->getChoosable() == 1) {
        kind = kChoice;
    } else if (desc->getChoosable() == 0) {
        // A field without a choice counts as kRewards only if its row lists reward icons.
        kind = desc->getIconReward().empty() ? kPlain : kRewards;
    } else {
        return kPlain;
    }
    // The first match wins: a field with an occupant is kOther only when it is neither the
    // player's nor a friend's.
    const int32_t holder = tile->isSelf()                 ? kOwn
                           : tile->isFriend()             ? kAlliance
                           : !tile->getOccupied().empty() ? kOther
                                                          : kFree;
    return holder * 10 + kind;
}

void NewWorldResourceWindow::showWindow(TileData& tile) {
    if (!TileDesc::getTileDesc(tile.getResourceId())) return;
    // Has to come before the sections, which read panelState_. It goes by tileId_ and not by the
    // argument, so tileId_ must already be this tile's.
    panelState_ = getPanelState();
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
    // Only the height needs a reset here, as showTitle sets cursor_ anew.
    totalHeight_ = 0;
    showTitle();
    showDescription();
    showResourceIcon();
    showRewardIcon();
    showOwnerInfo(true);
    showLoadInfo();
    showBtn();
    setBGHeight();
    showRewardBG();
    fill({Fill::percent("ProgressBar_44", 0)});
    // Comes last because it may close the windows at once, when the player's load is already full.
    update(kFirstRefresh);
}

// y grows upwards, so going down the window lowers cursor_ while the height grows: from 500 and
// 115, a section of 60 leads to 440 and 175.
void NewWorldResourceWindow::advance(int32_t height) {
    cursor_ -= height;
    totalHeight_ += height;
}

void NewWorldResourceWindow::showTitle() {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    if (desc) fill({Fill::text("Label_top", desc->getNameStr())});
    const engine::Widget* title = child("Label_top");
    // This is where the layout starts: a title at y 700 puts cursor_ at 675. A missing title
    // counts as 0.
    cursor_ = static_cast<int32_t>(title ? title->getPositionY() : 0) - kTitleOffset;
    totalHeight_ += kWorldResourceTitleHeight;
}

void NewWorldResourceWindow::showDescription() {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    engine::Widget* text = child("Label_11");
    if (!desc || !text) return;
    fill({Fill::lines("Label_11", desc->getDesc())});
    const int32_t height = static_cast<int32_t>(text->getContentSize().height) + kWorldResourceTextGap;
    // Puts the text in the middle of its band: with cursor_ at 600 and a text 50 high, the band is
    // 60, the text sits at 570 and the next section starts at 540.
    text->setPositionY(static_cast<float>(cursor_) - static_cast<float>(height) / 2);
    advance(height);
}

// Makes the list on first use and then returns the same one, which the choice and the reward
// sections share. It hangs in Panel_pic, so moving that panel moves the list. Null if the panel is
// missing or the list cannot be created.
NewWorldResourceWindowRewardLayer* NewWorldResourceWindow::rewardList() {
    if (rewardList_) return rewardList_;
    engine::Widget* holder = child("Panel_pic");
    if (!holder) return nullptr;
    rewardList_ = NewWorldResourceWindowRewardLayer::create();
    if (!rewardList_) return nullptr;
    rewardList_->setContentSize({holder->getContentSize().width, kListHeight});
    rewardList_->setPosition({kListLeft, 0});
    holder->addChild(rewardList_);
    return rewardList_;
}

void NewWorldResourceWindow::showResourceIcon() {
    // The choice is offered for a bare kChoice and for a choice field held by kOther; in other
    // states this section takes no room.
    if (panelState_ != kChoice && panelState_ != kOther * 10 + kChoice) return;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    engine::Widget* caption = child("Label_12");
    if (!desc || !caption) return;
    fill({Fill::lines("Label_12", "300215")});
    const int32_t captionHeight = static_cast<int32_t>(caption->getContentSize().height) + kWorldResourceTextGap;
    caption->setPositionY(static_cast<float>(cursor_) - static_cast<float>(captionHeight) / 2);
    std::vector<int32_t> open;
    const auto resources = GameUser::getInstance()->getResource();
    for (const int32_t id : idsOf(desc->getRSS())) {
        const auto record = resources ? resources->getReourceById(id) : nullptr;
        // A resource without a record, or one that is not open to the player, is left out of the
        // choice.
        if (record && record->isOpen()) open.push_back(id);
    }
    const bool shortList = open.size() <= NewWorldResourceWindowRewardLayer::kColumns;
    const int32_t listHeight = shortList ? kListHeight : kLongListHeight;
    // With cursor_ at 600, a caption band of 40 and a list of 185, the list's panel sits at 375
    // and the background is 40 + 185 + 4 = 229 high; advance then takes 235, down to 365.
    const int32_t listY = cursor_ - captionHeight - listHeight;
    if (auto* list = rewardList(); list && child("Panel_63")) {
        list->setContentSize({list->getContentSize().width, static_cast<float>(listHeight)});
        list->refreshView(open, child("Panel_63"), 1, listHeight, true);
    }
    for (const char* name : {"Panel_pic", "Panel_pic_0"}) {
        if (engine::Widget* part = child(name)) part->setPositionY(static_cast<float>(listY));
    }
    if (engine::Widget* back = child("Image_hk1")) {
        back->setContentSize(
            {back->getContentSize().width, static_cast<float>(captionHeight + listHeight + kRewardBackExtra)});
    }
    advance(captionHeight + listHeight + kWorldResourceTextGap);
}

void NewWorldResourceWindow::showRewardIcon() {
    // Only the kind counts, so the rewards show whoever holds the field.
    if (panelState_ % 10 != kRewards) return;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    engine::Widget* caption = child("Label_12");
    if (!desc || !caption) return;
    fill({Fill::key("Label_12", "300214")});
    caption->setPositionY(static_cast<float>(cursor_ - kRewardCaptionHeight / 2));
    std::vector<int32_t> rewards = idsOf(desc->getIconReward());
    // Ids past the fourth are dropped, in the order of the config row; a shorter list stays as it
    // is.
    if (rewards.size() > kRewardsShown) rewards.resize(kRewardsShown);
    // From 600 the caption lands at 580 and the list's panel at 600 - 40 - 185 = 375; advance then
    // takes 240.
    const int32_t listY = cursor_ - kRewardCaptionHeight - kListHeight;
    if (auto* list = rewardList(); list && child("Panel_63"))
        list->refreshView(rewards, child("Panel_63"), 0, kListHeight, false);
    for (const char* name : {"Panel_pic", "Panel_pic_0"}) {
        if (engine::Widget* part = child(name)) part->setPositionY(static_cast<float>(listY));
    }
    if (engine::Widget* back = child("Image_hk1")) {
        back->setContentSize(
            {back->getContentSize().width, static_cast<float>(kRewardCaptionHeight + kListHeight + kRewardBackExtra)});
    }
    advance(kRewardCaptionHeight + kListHeight + kRewardListGap);
}

// Fills in what the field gives, how much is left and who holds it. relayout is true while
// showWindow builds the layout; onSelect passes false to refresh the same widgets in place.
void NewWorldResourceWindow::showOwnerInfo(bool relayout) {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    if (!tile || !desc) return;
    // Both badges are hidden first, so those of a former holder do not stay when the tile has
    // changed.
    fill({Fill::hidden("Image_59"), Fill::hidden("Image_7"),
          Fill::key("Label_18", toThousandSeparatorString(tile->getRemainValue()))});

    // What the troops carry home: the chosen resource, or the field's own.
    std::string icon = WorldController::getInstance()->getSmallIcon(*tile);
    std::string line;
    // Spoils get a fixed line. Otherwise the player's choice wins over the field's own resource
    // id; if no tier is found, as with id 0, the line names the tile's type and the icon stays the
    // tile's small one.
    if (desc->getType() == kSpoilsType) {
        line = game::ui::getText("300217");
    } else if (const auto tier = tierOf(chosenResource_ != 0 ? chosenResource_ : tile->getWildRSSID())) {
        icon = tier->getIcon();
        line = ui_get_string_with_arg_1("300216", game::ui::getText(tier->getName()));
    } else {
        line = ui_get_string_with_arg_1("300216", ui_get_resource_name(tile->getType()));
    }
    fill({Fill::text("Label_17", line), Fill::image("Image_15", icon), Fill::key("Label_20", "300207")});

    // Who holds it, with the holder's rank and VIP badges before the name.
    const bool occupied = !tile->getOccupied().empty();
    if (occupied) {
        if (tile->getVipStatus() != 0)
            fill({Fill::image("Image_7", ResourceController::getVipRankIcon(tile->getVipLevel()))});
        if (tile->getPrivilege() > 0) {
            show("Image_59");
            game::ui::setAlliancePrivilegeImage(ui_, "Image_59", tile->getPrivilege());
        }
        fill({Fill::text("Label_21", taggedName(tile->getOccupiedAllianceName(), tile->getOccupiedName()))});
    } else {
        fill({Fill::key("Label_21", "300210")});
    }
    engine::Widget* caption = child("Label_20");
    engine::Widget* name = child("Label_21");
    if (caption && name) {
        // Anchored at the left edge, both texts begin at their x position, which the sum below
        // relies on.
        caption->setAnchorPoint({0, 0.5f});
        name->setAnchorPoint({0, 0.5f});
        float x = caption->getPositionX() + caption->getContentSize().width + kOwnerGap;
        for (const char* badge : {"Image_59", "Image_7"}) {
            engine::Widget* image = child(badge);
            if (!image || !image->isVisible()) continue;
            // A caption at 20 that is 100 wide gives x = 125; a visible badge 30 wide is then
            // centred at 140 and moves x to 155, where the next badge or the name begins. Hidden
            // badges take no room.
            image->setPositionX(x + image->getContentSize().width / 2);
            x += image->getContentSize().width;
        }
        name->setPositionX(x);
    }
    if (!relayout) return;
    for (const char* part : {"Panel_text", "Panel_text01"}) {
        if (engine::Widget* panel = child(part)) panel->setPositionY(static_cast<float>(cursor_ - kOwnerHeight));
    }
    advance(kOwnerHeight);
}

void NewWorldResourceWindow::showLoadInfo() {
    const int32_t holder = panelState_ / 10;
    engine::Widget* load = child("Panel_43");
    // Only the player's own field has a load to show; for other holders the panel is hidden and
    // cursor_ does not move.
    if (holder != kOwn) {
        hide("Panel_43");
        return;
    }
    if (load) {
        load->setVisible(true);
        load->setPositionY(static_cast<float>(cursor_ - kLoadOffset));
    }
    advance(kLoadHeight);
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    if (tile && desc) {
        // On a choice field the chosen resource comes before the field's own; if no tier is found,
        // the icon stays as it is.
        if (desc->getChoosable() == 1) {
            if (const auto tier = tierOf(chosenResource_ != 0 ? chosenResource_ : tile->getWildRSSID()))
                fill({Fill::image("Image_15_0", tier->getIcon())});
        } else if (const auto tier = tierOf(tile->getWildRSSID())) {
            fill({Fill::image("Image_15_0", tier->getIcon())});
        } else {
            fill({Fill::image("Image_15_0", WorldController::getInstance()->getSmallIcon(*tile))});
        }
    }
    // Reached only for an own field, so this method starts no timed refresh for other holders.
    scheduleUpdate();
}

void NewWorldResourceWindow::showBtn() {
    WorldCrossServerController* cross = WorldCrossServerController::getInstance();
    const bool occupy = cross->canOccupyResource(tileId_);
    const bool attack = cross->canAttack(tileId_);
    // Clears what an earlier field may have left: both buttons bright again and the row panels
    // hidden until the holder's own are chosen.
    fill({Fill::bright("Button_22", true), Fill::bright("Button_24", true), Fill::hidden("Panel_42"),
          Fill::hidden("Panel_42_0"), Fill::hidden("Panel_41_0"), Fill::hidden("Panel_41")});
    const int32_t holder = panelState_ / 10;
    switch (holder) {
        case kOwn: fill({Fill::key("Button_24", "B100041")}); break;
        // A dimmed button still takes its tap; onClick asks the controller again before it acts.
        case kOther: fill({Fill::bright("Button_22", occupy), Fill::bright("Button_24", attack)}); break;
        case kFree: fill({Fill::bright("Button_24", attack), Fill::key("Button_24", "B100036")}); break;
        default: break;
    }
    const auto rows = std::ranges::find(kButtonRows, holder, &ButtonRows::holder);
    if (rows == std::end(kButtonRows)) return;
    for (size_t i = 0; i < rows->panels.size(); ++i) {
        engine::Widget* panel = child(rows->panels[i]);
        if (!panel) continue;
        panel->setVisible(true);
        // i % 2 picks the column and i / 2 the row. With cursor_ at 400, the third panel (i = 2)
        // sits at x 180 and y 400 - 80 - 40 = 280.
        panel->setPosition(
            {kButtonColumns[i % 2],
             static_cast<float>(cursor_ - kButtonRowHeight * static_cast<int32_t>(i / 2) - kButtonRowHeight / 2)});
    }
    // Rounds up, so a row that is half filled counts in full: 2 panels take 80, 3 or 4 take 160.
    advance(kButtonRowHeight * static_cast<int32_t>((rows->panels.size() + 1) / 2));
}

void NewWorldResourceWindow::setBGHeight() {
    totalHeight_ += kBackMargin;
    const auto total = static_cast<float>(totalHeight_);
    if (engine::Widget* back = child("Image_bg")) back->setContentSize({back->getContentSize().width, total});
    setContentSize({ui_->getContentSize().width, total});
    // Lines up the top edges: with a total of 515 and a layout 700 high, the layout goes to -185,
    // and -185 + 700 is 515 again.
    ui_->setPositionY(total - ui_->getContentSize().height);
}

void NewWorldResourceWindow::showRewardBG() {
    const int32_t state = panelState_;
    // The tens are the holder and the units the kind: kind 2 shows the list panels for holders 0
    // to 3, kind 3 only for holders 0 and 3.
    const bool shown = state == 2 || state == 3 || state == 12 || state == 22 || state == 32 || state == 33;
    setVisible("Panel_pic_0", shown);
    setVisible("Panel_pic", shown);
}

void NewWorldResourceWindow::closeWorldWindows() {
    // Stops the refresh first, so that update does not run on for a hidden window.
    unscheduleUpdate();
    if (WorldWindowLayer* layer = WorldController::getInstance()->getWorldWindowLayer()) layer->hideAllWindows();
}

void NewWorldResourceWindow::update(float seconds) {
    // Adds up the frame times and goes on only above one second: four steps of 0.25 reach 1.0 and
    // still wait, the fifth refreshes. The clock then restarts at 0, without the remainder.
    updateClock_ += seconds;
    if (updateClock_ <= kRefreshSeconds) return;
    updateClock_ = 0;
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId_);
    if (!tile) return;
    setText("Label_18", toThousandSeparatorString(tile->getRemainValue()));
    if (tile->isSelf()) {
        const double gathered = tile->getGatheredValue();
        const double load = tile->getWildGatherValue();
        // A load of 0 is a gathering that has not begun to count yet, not a full one.
        if (load > 0 && gathered >= load) return closeWorldWindows();
        // The countdown comes from the march; without one at work on the tile the old text stays.
        if (const auto march = marchOn(tileId_))
            setText("Label_63", getTimestampDeviationString(march->getEndTime(), true));
        // The amount is rounded down, so 1234.7 shows as 1234 with its separator. With 250
        // gathered of 1000 the bar stands at 25; a load of 0 gives 0 and avoids the division.
        fill({Fill::text(
                  "Label_63_0",
                  game::ui::getText("300209", "%s|%s", toThousandSeparatorString(int64_t(std::floor(gathered))).c_str(),
                                    toThousandSeparatorString(int64_t(load)).c_str())),
              Fill::percent("ProgressBar_44",
                            load > 0 ? static_cast<float>(std::min(gathered / load * 100, 100.0)) : 0)});
        wasOwn_ = true;
    }
    // Closes the windows once when the field stops being the player's between two refreshes, as
    // after a recall.
    if (wasOwn_ && !tile->isSelf()) {
        wasOwn_ = false;
        closeWorldWindows();
    }
}

bool NewWorldResourceWindow::onBookmarkClick(engine::Touch* touch) {
    if (!clicked("Button_bookmark", touch)) return false;
    logClick("bookmarkBtn_click");
    return true;
}

bool NewWorldResourceWindow::onCloseClick(engine::Touch* touch) {
    if (!clicked("Button_close", touch)) return false;
    logClick("closeBtn_click");
    return true;
}

bool NewWorldResourceWindow::onClick(engine::Touch* touch) {
    // Copied for the deferred tasks, which must not reach into the window.
    const int64_t tileId = tileId_;
    WorldCrossServerController* cross = WorldCrossServerController::getInstance();
    if (rowButtonTapped(ui_, "Button_21", touch)) {
        afterTouch([tileId] {
            WorldController::getInstance()->showProfile(tileId);
            logResourceClick("profileBtn_click");
        });
        return true;
    }
    if (rowButtonTapped(ui_, "Button_22", touch)) {
        // The tap is taken even when scouting is not allowed, so it does not go on to the controls
        // below.
        if (cross->canScout(tileId)) {
            afterTouch([tileId] {
                WorldController::getInstance()->showScout(tileId);
                logResourceClick("scoutBtn_click");
            });
        }
        return true;
    }
    if (rowButtonTapped(ui_, "Button_23", touch)) {
        // Opens at once and not through afterTouch, and reports the tap as not taken.
        NewWorldResourceInfoWindow::showConfirmWindow(tileId);
        return false;
    }
    if (rowButtonTapped(ui_, "Button_24", touch)) {
        const int32_t holder = panelState_ / 10;
        if (holder == kOwn) {
            // On an own field the button recalls the troops. The march id is copied into the
            // callback because the player may confirm later, when this window may be gone. Without
            // a march the tap is taken and nothing happens.
            if (const auto march = marchOn(tileId)) {
                const int32_t marchId = march->getId();
                WindowController::getInstance()->showConfirmWindow(
                    "A200110", "A200111", engine::call([marchId] {
                        WorldManager::getInstance()->doMarchRecall(marchId);
                        logResourceClick("recallBtn_click");
                    }));
            }
            return true;
        }
        const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
        const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
        const int32_t chosen = chosenResource_;
        // A choice field needs a chosen resource first: with choosable 1 and nothing chosen, the
        // tap is taken but no march screen opens.
        if (cross->canAttack(tileId) && desc && (chosen > 0 || desc->getChoosable() != 1)) {
            // The march screen takes the chosen resource in the place of the march type.
            const auto resource = static_cast<MarchType>(chosen);
            if (holder == kFree) {
                // A free field needs the right to occupy on top of the right to attack; a held one
                // goes through showOccupyAndCheckShield instead.
                if (cross->canOccupyResource(tileId)) {
                    afterTouch([tileId, resource] {
                        WorldController::getInstance()->showOccupy(tileId, resource);
                        logResourceClick("occupyBtn_click");
                    });
                }
            } else {
                afterTouch(
                    [tileId, resource] { WorldController::getInstance()->showOccupyAndCheckShield(tileId, resource); });
            }
        }
        return true;
    }
    // Reached only when none of the four buttons took the tap. The list's own answer is not used;
    // false is returned either way.
    if (rewardList_) rewardList_->onClick(touch);
    return false;
}
