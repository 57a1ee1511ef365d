/*
 * Shows the members of one alliance as a screen, a table inside it and the table's rows. The
 * screen loads a sprite sheet first, then asks AllianceManager for the members; the notification
 * of their arrival builds the table on first use and refills it after that. The table turns the
 * stored members into rows grouped by rank, with a height for each, and gives a row its data when
 * it needs a cell. A row looks its member up in AllianceDataManager by id, both to draw and to
 * answer a tap. Taps go back through two callbacks to the table, which opens the mail or the lord
 * screen.
 */
#include "Classes/View/Alliance/Profile/AllianceManageMemberLayer.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"

namespace {

constexpr char kOtherMembersTitle[] = "135003";
constexpr char kOtherMembersSheetTexture[] = "plist/league-0.pvr.ccz";
constexpr char kOtherMembersSheetPlist[] = "plist/league-0.plist";
/// What the screen's wait announces once the members have come.
constexpr char kOtherMembersArrived[] = "alliance_other_members_arrived";
/// The name under which the rows' head downloads go, and end with the rows.
constexpr char kOtherMemberRowName[] = "AllianceManageMemberWidget";
/// The title of each rank, from rank 1 up.
constexpr const char* kOtherRankTitles[] = {"135501", "135502", "135503", "135504", "135505"};

void registerAllianceOtherMemberScreens(ScreenRegistry& screens) {
    screens.add<AllianceManageMemberLayer>(ScreenId::AllianceManageMemberLayer);
}
// The constant exists for its initialiser, which runs during static initialisation and hands the
// family to the registry. Nothing reads the value, hence maybe_unused.
[[maybe_unused]] const bool kAllianceOtherMemberScreensRegistered =
    ScreenRegistry::family(&registerAllianceOtherMemberScreens);

}  // namespace

// The row

AllianceManageMemberWidget::~AllianceManageMemberWidget() {
    // The name has to be the one that updateMemberWidget gives to setCustomHead, since it is what
    // ties the downloads to these rows.
    ImageDownloadController::setCloseName(kOtherMemberRowName);
}

bool AllianceManageMemberWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    // A starting size only: updateMember sets the size that fits the row's kind.
    setContentSize({game::ui::visibleSize().width, kTitleHeight});
    return true;
}

void AllianceManageMemberWidget::onExit() {
    // The headline is a child of memberLayout, so it comes off before that layout is recycled;
    // otherwise it would go along with it.
    removeHeadline();
    recycleWidget(&titleLayout);
    recycleWidget(&memberLayout);
    UIWidget::onExit();
}

// The heights here must stay equal to the content sizes that updateTitleWidget and
// updateMemberWidget set, because the table reserves each row's room from this method before the
// row is drawn.
float AllianceManageMemberWidget::getHeight(const Info& row) {
    switch (row.rowType) {
        case kTitle: return kTitleHeight;
        case kMember: return kMemberHeight;
        default: return 0;
    }
}

void AllianceManageMemberWidget::removeHeadline() {
    if (headline) headline->removeFromParent();
    // The parent may have held the last reference, so the pointer is cleared at once. That also
    // makes a second call harmless.
    headline = nullptr;
}

void AllianceManageMemberWidget::updateMember(const Info& row) {
    // The copy comes first: both update methods and later onClick read info, not the argument.
    info = row;
    row.isMember() ? updateMemberWidget() : updateTitleWidget();
}

void AllianceManageMemberWidget::updateTitleWidget() {
    removeHeadline();
    // One row object can serve as a title and later as a member. The layout of the other kind is
    // given back, while a layout of the right kind that is already there is filled again.
    recycleWidget(&memberLayout);
    if (!titleLayout) addPoolWidget(this, &poolWidgets_, titleLayout, kTitleLayout);
    if (!VERIFY(titleLayout)) return;
    titleLayout->setVisible(true);
    fill(titleLayout, {Fill::image("Image_3", ResourceController::getAlliancePrivilegeIcon(info.rank))});
    // The check keeps the index inside the five titles: rank 1 reads entry 0, "135501", and rank 5
    // reads entry 4, "135505". For another rank the label is left alone.
    if (info.rank >= 1 && info.rank <= 5) fill(titleLayout, {Fill::key("Label_4", kOtherRankTitles[info.rank - 1])});
    setContentSize({game::ui::visibleSize().width, kTitleHeight});
}

void AllianceManageMemberWidget::updateMemberWidget() {
    const auto member = AllianceDataManager::getInstance()->getMember(info.allianceId, info.memberId);
    if (!member) return;
    recycleWidget(&titleLayout);
    removeHeadline();
    if (!memberLayout) addPoolWidget(this, &poolWidgets_, memberLayout, kMemberLayout);
    if (!VERIFY(memberLayout)) return;
    memberLayout->setVisible(true);
    headline = AllianceHeadlineWidget::create(ui_get_child_text(memberLayout, "Label_8"), {0, 0}, {0, 0}, false);
    // As a child of the layout the headline moves and hides with it, which is why removeHeadline
    // runs before each new one is made.
    if (headline) {
        memberLayout->addChild(headline);
        headline->setText(member->getHeadlines());
    }
    fill(memberLayout,
         {Fill::hidden("Label_9"), Fill::hidden("Panel_15"), Fill::shown("Panel_17"), Fill::shown("Panel_22")});
    // A head that the lord uploaded comes from the portraits' address; a name that would leave the picture folder
    // is refused there, and the lord's head shows instead.
    if (member->getCustomHead().empty() ||
        !game::ui::setCustomHead(memberLayout, "Image_7", member->getCustomHead(), kOtherMemberRowName)) {
        game::ui::setPlayerHead(memberLayout, "Image_7", member->getHead());
    }
    // The border goes by the lord's head even when an uploaded picture is shown inside it.
    game::ui::setPlayerBorder(memberLayout, "Image_face_kuang", member->getHead());
    // A nickname is the player's own words: it is shown as typed, never looked up as a text.
    fill(memberLayout, {Fill::text("Label_28", member->getNickname()),
                        Fill::text("Label_10", toThousandSeparatorString(static_cast<long long>(member->getPower()))),
                        Fill::text("Label_11", toThousandSeparatorString(static_cast<long long>(member->getKills())))});
    setContentSize({game::ui::visibleSize().width, kMemberHeight});
}

bool AllianceManageMemberWidget::onClick(engine::Touch* touch) {
    // Titles take no taps, nor does a member row whose layout is absent or hidden.
    if (!info.isMember() || !memberLayout || !memberLayout->isVisible()) return false;
    const auto member = AllianceDataManager::getInstance()->getMember(info.allianceId, info.memberId);
    if (!member) return false;
    // The id and the name are copied so that the callbacks do not depend on info or on the
    // member's record, either of which may change once another screen opens.
    const std::string memberId = info.memberId;
    const std::string nickname = member->getNickname();
    return onClicks(memberLayout, touch,
                    {{"Image_7", "", [this, memberId] { headCallback(memberId); }},
                     {"Image_16", "", [this, memberId, nickname] { mailCallback(memberId, nickname); }}});
}

// The list

bool AllianceManageMemberTableViewLayer::init() {
    fitVisibleScreen(AllianceManageMemberWidget::kMemberHeight, getUIResourceMenuHeight(), kBottomBorder);
    // There are no rows yet, so the content is as high as its two borders.
    actualHeight = topBorder + bottomBorder;
    initTableView();
    return true;
}

void AllianceManageMemberTableViewLayer::updateMembers(const std::string& allianceId) {
    const auto members = AllianceDataManager::getInstance()->getMembers(allianceId);
    // An alliance with no stored members gives an empty table, not an error.
    rows = groupMembersByRank(allianceId, members ? *members : AllianceMemberTable{});
    // rowHeights runs parallel to rows, index for index. A title followed by two members gives 65,
    // 135, 135. Both vectors must be complete before resetTableView, because the table's count and
    // sizes are answered from them.
    rowHeights.clear();
    for (const AllianceManageMemberWidget::Info& row : rows)
        rowHeights.push_back(AllianceManageMemberWidget::getHeight(row));
    resetTableView();
}

int32_t AllianceManageMemberTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Size AllianceManageMemberTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // The negative test stands first, since a negative index cast to size_t would become a huge
    // number. An index outside the list gets a cell without height.
    if (index < 0 || static_cast<size_t>(index) >= rowHeights.size()) return {width, 0};
    return {width, rowHeights[static_cast<size_t>(index)]};
}

engine::TableViewCell* AllianceManageMemberTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = game::ui::tableRow<AllianceManageMemberWidget>(table, index, rows, &cell);
    // Without a row for this index the cell goes back just as tableRow left it, which may be null.
    if (!row) return cell;
    row->updateMember(rows[static_cast<size_t>(index)]);
    // The callbacks are set on every call, so a row that is used again for another index is wired
    // as well. The row passes the ids in, and the lambdas keep nothing but the list.
    row->mailCallback = [this](const std::string& memberId, const std::string& nickname) {
        onMailClicked(memberId, nickname);
    };
    row->headCallback = [this](const std::string& memberId) { onUserHeadClicked(memberId); };
    return cell;
}

bool AllianceManageMemberTableViewLayer::onClick(engine::Touch* touch) {
    return clickShownRows<AllianceManageMemberWidget>(touch);
}

void AllianceManageMemberTableViewLayer::onMailClicked(const std::string& memberId, const std::string& nickname) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    MailWriteLayer* mail = scene ? scene->getMailWriteLayer() : nullptr;
    if (!mail) return;
    // The receiver, a single pair of id and nickname, is set before the screen is shown.
    mail->setReceiveLordInfo({{memberId, nickname}});
    scene->showMailWriteLayer();
}

void AllianceManageMemberTableViewLayer::onUserHeadClicked(const std::string& memberId) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (memberId.empty() || !scene) return;
    scene->showNewLordInfoLayer(memberId);
}

// The screen

AllianceManageMemberLayer::~AllianceManageMemberLayer() = default;

bool AllianceManageMemberLayer::init() {
    setContentSize(visibleSize_);
    observe(this, kOtherMembersArrived, &AllianceManageMemberLayer::onMembersListUpdated);
    addUIMenu(kOtherMembersTitle);
    game::ui::addPanelFrame(this, background, visibleSize_);
    // The mask is kept because doUpdateMembers hands it to the wait. The list is not made here but
    // when the first members arrive.
    mask = game::ui::addMask(this, visibleSize_);
    return true;
}

// While the sheet is loading, a further call changes only the id, and the loader's callback then
// asks for the latest one: a call for A and then for B during the load sends one request, for B.
void AllianceManageMemberLayer::updateMembers(const std::string& id) {
    allianceId = id;
    if (sheetLoaded) return doUpdateMembers();
    if (sheetLoader) return;
    sheetLoader = std::make_shared<AsyncImageLoader>(kOtherMembersSheetTexture, kOtherMembersSheetPlist,
                                                     [this](engine::Texture*) {
                                                         sheetLoaded = true;
                                                         doUpdateMembers();
                                                     });
}

// The wait ends on the list, a refusal or 30 seconds; a list that comes later still fills the screen.
void AllianceManageMemberLayer::doUpdateMembers() {
    if (isBusy(this)) return;
    // The wait is set up before the request goes out, so that even a quick answer finds it. It
    // passes the good reply on as kOtherMembersArrived, which init observes.
    showBusy(this, {.reply = note::kUiGetAllianceMemberListOk, .okRelay = kOtherMembersArrived}, mask);
    AllianceManager::getInstance()->doGetAllianceMemberList(allianceId);
}

void AllianceManageMemberLayer::onMembersListUpdated(engine::Payload) {
    // The first arrival builds the list and enters it in the touch chain; later arrivals only
    // refill it.
    if (!list) {
        list = AllianceManageMemberTableViewLayer::create();
        if (!VERIFY(list)) return;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        list->setTouchChainPriority(kListPriority);
        addChild(list, kListPriority);
        addTouchChainNode(list);
        list->onShow();
    }
    list->updateMembers(allianceId);
}

// The screen takes no tap for itself; the list gets its own as a node of the touch chain.
bool AllianceManageMemberLayer::onClick(engine::Touch*) { return false; }
