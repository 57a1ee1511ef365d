/*
 * Draws one row of the member list from either of two pooled layouts, a rank header or a member,
 * so the same widget can change kind when it is filled again. updateMember picks the path, and
 * each path stores the row's ids, sets the size, fetches its own layout if it has none and gives
 * the other one back. For a member, showBackground then settles shade and height before the
 * store's data and the online state are filled in. The mode and the two callbacks are public
 * fields: mode is read while filling, the callbacks when a tap comes. onExit returns both layouts.
 */
#include "Classes/View/Alliance/Member/NewAllianceMemberWidget.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Alliance/Member/AllianceMemberRows.h"
#include "Classes/View/Alliance/Member/NewAllianceMemberTableViewLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/NineSlice.h"

namespace {

constexpr char kMemberOnlineSign[] = "member_online_sign";
constexpr char kMemberOnlineSignType[] = "member_online_sign_type";
constexpr char kMemberOddShade[] = "league_9patch_23.png";
constexpr char kMemberEvenShade[] = "league_9patch_21.png";
constexpr char kMemberWidgetGroupEdge[] = "league_9patch_22.png";
constexpr char kMemberOnlineText[] = "136700";
constexpr char kMemberWithheldText[] = "A30012";
constexpr char kMemberSettingCaption[] = "B100224";
constexpr float kMemberSliceWidth = 610;
constexpr float kMemberSliceCentre = 320;
constexpr int32_t kMemberBackgroundZ = 1;
constexpr int32_t kMemberEdgeZ = 2;

/// The online-status choices: 0 shows the state to everyone, 1 only to ranks above 3, 2 only to the leader.
constexpr int32_t kMemberHiddenFromRank[] = {0, 3, 4};

engine::NineSlice* makeMemberSlice(engine::Node* parent, const char* frame, int32_t zOrder) {
    engine::NineSlice* slice = engine::NineSlice::create();
    if (!slice) return nullptr;
    // A frame missing from the cache leaves the slice without a picture, but it is still added and
    // returned, so callers can size and place it as usual.
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        slice->setSpriteFrame(picture);
    slice->setCapInsets({{15, 1}, {1, 1}});
    // The anchor is the middle of the lower edge, so the position names that point: centred on 320
    // with a width of 610, the slice spans 15 to 625 of the 640 wide row.
    slice->setAnchorPoint({0.5f, 0});
    slice->setPosition({kMemberSliceCentre, 0});
    parent->addChild(slice, zOrder);
    return slice;
}

void setMemberSliceFrame(engine::NineSlice* slice, const char* frame) {
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame))
        slice->setSpriteFrame(picture);
}

}  // namespace

NewAllianceMemberWidget::~NewAllianceMemberWidget() = default;

bool NewAllianceMemberWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kHeaderHeight});
    return true;
}

void NewAllianceMemberWidget::onExit() {
    recycleWidget(&headerLayout);
    recycleWidget(&memberLayout);
    // The flag describes the layout just handed back, so it is cleared with it, and the next
    // layout is judged afresh by shiftPowerOnce.
    powerShifted = false;
    UIWidget::onExit();
}

void NewAllianceMemberWidget::updateMember(const AllianceMemberTableInfo& row) {
    row.isMember() ? updateItem(row) : updateTop(row);
}

void NewAllianceMemberWidget::updateTop(const AllianceMemberTableInfo& row) {
    setVisible(true);
    allianceId = row.allianceId;
    rank = row.rank;
    // The id must not be empty, because onClick turns away rows with an empty id before it reaches
    // the answer meant for headers.
    memberId = kHeaderId;
    setContentSize({kRowWidth, kHeaderHeight});
    if (!headerLayout) addPoolWidget(this, &poolWidgets_, headerLayout, kHeaderLayout);
    if (!VERIFY(headerLayout)) return;
    headerLayout->setVisible(true);
    recycleWidget(&memberLayout);
    powerShifted = false;
    if (background) background->setVisible(false);
    // The edge is removed and nulled, since showBackground creates it again on a null pointer. The
    // background is only hidden and used again.
    if (bottomEdge) {
        bottomEdge->removeFromParent();
        bottomEdge = nullptr;
    }
    game::ui::setAlliancePrivilegeImage(headerLayout, "Image_3", rank);
    fill(headerLayout, {Fill::key("Label_4", getAllianceRankLanguageId(rank))});
}

// Needs memberLayout to be set. The last row of a rank lifts its layout and shade by kEdgeHeight
// to make room for the group edge and grows by as much: a layout 51 high gives a row of 59. Other
// rows must undo the lift, because the widget may have been a last row before.
void NewAllianceMemberWidget::showBackground(const AllianceMemberTableInfo& row) {
    const float layoutHeight = memberLayout->getContentSize().height;
    if (!background) background = makeMemberSlice(this, kMemberOddShade, kMemberBackgroundZ);
    if (background) {
        // The shade is set on each fill, as a kept slice still has its previous row's picture.
        // Index 1 in the rank takes the odd shade, 0 and 2 the even one.
        setMemberSliceFrame(background, row.indexInRank % 2 == 1 ? kMemberOddShade : kMemberEvenShade);
        background->setVisible(true);
        background->setContentSize({kMemberSliceWidth, layoutHeight});
    }
    if (!row.isLastInRank()) {
        if (bottomEdge) bottomEdge->removeFromParent();
        bottomEdge = nullptr;
        memberLayout->setPosition({0, 0});
        if (background) background->setPosition({kMemberSliceCentre, 0});
        return;
    }
    if (!bottomEdge) bottomEdge = makeMemberSlice(this, kMemberWidgetGroupEdge, kMemberEdgeZ);
    if (bottomEdge) bottomEdge->setContentSize({kMemberSliceWidth, kEdgeHeight});
    memberLayout->setPosition({0, kEdgeHeight});
    if (background) background->setPosition({kMemberSliceCentre, kEdgeHeight});
    setContentSize({memberLayout->getContentSize().width, layoutHeight + kEdgeHeight});
}

void NewAllianceMemberWidget::updateItem(const AllianceMemberTableInfo& row) {
    setVisible(true);
    allianceId = row.allianceId;
    rank = row.rank;
    memberId = row.memberId;
    setContentSize({kRowWidth, kMemberHeight});
    if (!memberLayout) addPoolWidget(this, &poolWidgets_, memberLayout, kMemberLayout);
    if (!VERIFY(memberLayout)) return;
    memberLayout->setVisible(true);
    memberLayout->setPosition({0, 0});
    recycleWidget(&headerLayout);
    showBackground(row);

    const auto member = AllianceDataManager::getInstance()->getMember(allianceId, memberId);
    if (!member) return;
    // The callbacks receive only the layout, so the member's id travels on it.
    memberLayout->setDataId(memberId);
    // A nickname is the player's own words: it is shown as typed, never looked up as a text.
    fill(memberLayout,
         {Fill::text("Label_9", member->getNickname()),
          Fill::text("Label_10_0", toThousandSeparatorString(static_cast<long long>(member->getPower())))});
    // This must come before the withheld check below, which hides the two state images again and
    // replaces the label's text.
    showOnlineState(*member);
    const bool own = memberId == GameUser::getInstance()->getId();
    fill(memberLayout, {Fill::shown("Button_8", !own)});
    if (FunctionDesc::isOpen(kMemberOnlineSign) && FunctionDesc::isOpen(kMemberOnlineSignType)) {
        // Button_b is touched only in Normal mode, so mode has to be set before the row is filled.
        if (mode == NewAllianceMemberTableViewLayer::Normal) {
            fill(memberLayout, {Fill::shown("Button_b", own)});
            if (own) fill(memberLayout, {Fill::key("Button_b", kMemberSettingCaption)});
        }
        const bool withheld = !own && isOnlineWithheld(*member);
        fill(memberLayout, {Fill::shown("Image_a", withheld)});
        if (withheld) {
            fill(memberLayout,
                 {Fill::hidden("Image_8"), Fill::hidden("Image_9"), Fill::key("Label_10", kMemberWithheldText)});
        }
    } else {
        fill(memberLayout, {Fill::hidden("Image_a")});
    }
}

void NewAllianceMemberWidget::showOnlineState(const AllianceMember& member) {
    if (!FunctionDesc::isOpen(kMemberOnlineSign)) {
        fill(memberLayout, {Fill::hidden("Image_8"), Fill::hidden("Image_9"), Fill::hidden("Label_10")});
        shiftPowerOnce();
        return;
    }
    const bool online = member.getOnline() != 0;
    fill(memberLayout, {Fill::shown("Image_8", online), Fill::shown("Image_9", !online),
                        online ? Fill::key("Label_10", kMemberOnlineText)
                               : Fill::text("Label_10", ui_get_time_interval_string(member.getOfflineTime()))});
}

// A status outside 1 and 2 hides nothing, which also keeps the table index in range. With status 1
// the limit is 3: a viewer of rank 3 is refused and one of rank 4 is not. A viewer without member
// information counts as rank 0 and is refused under both.
bool NewAllianceMemberWidget::isOnlineWithheld(const AllianceMember& member) const {
    const int32_t status = member.getOnlineStatus();
    if (status < 1 || status > 2) return false;
    const auto viewer = AllianceDataManager::getInstance()->getMemberInfo();
    const int32_t viewerRank = viewer ? viewer->getAlliancePrivilege() : 0;
    return viewerRank <= kMemberHiddenFromRank[status];
}

// The shift is added to the current position, so without the flag a layout filled three times
// would move its power by 240 instead of 80.
void NewAllianceMemberWidget::shiftPowerOnce() {
    if (powerShifted) return;
    powerShifted = true;
    for (const char* name : {"Image_7", "Label_10_0"}) {
        if (engine::Widget* widget = ui_get_child_widget(memberLayout, name))
            widget->setPositionX(widget->getPositionX() + kPowerShift);
    }
}

bool NewAllianceMemberWidget::onClick(engine::Touch* touch) {
    if (!ui_is_clicked(this, touch) || allianceId.empty() || memberId.empty()) return false;
    if (!memberLayout) return true;
    // Either callback may be unset, in which case its button does nothing.
    const auto call = [this](const Callback& callback) {
        if (callback) callback(memberLayout);
    };
    onClicks(memberLayout, touch,
             {{"Button_8", "", [&] { call(clickCallback); }}, {"Button_b", "", [&] { call(settingCallback); }}});
    return false;
}
