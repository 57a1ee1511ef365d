/*
 * Shows a kingdom's king and the holders of its titles, and gives the king access to his powers or
 * to renaming the kingdom. updateInfo stores the kingdom's id and requests its data; the
 * notification that follows makes doUpdateInfo fill the king panel and the title list from the
 * record in WorldDataManager. The other methods look that record up again by the same id, and do
 * nothing while there is none. powerMode, read during the fill, decides what the king's button
 * looks like, what it does, and whether the frame update has a cooldown to count down.
 */
#include "Classes/View/World/KingdomCity/WorldKingdomCityLayer.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Dialog/World/ModifyKingdomNameDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

using Fill = game::ui::Fill;

// Picture downloads for the king panel are made under this name, and the destructor closes that
// same name, so both places must use the one constant.
constexpr char kKingdomCityOwner[] = "WorldKingdomCityLayer";
constexpr char kKingPowerSwitch[] = "king_power";
// The values of powerMode that give the king a button: the first opens the screen of his powers,
// the second the dialog for a new kingdom name.
constexpr int32_t kKingPowersMode = 1;
constexpr int32_t kRenameMode = 2;
/// A held title's effect text that runs taller than this is written smaller.
constexpr float kTitleTextHeight = 60;
constexpr float kTitleSmallFont = 15;

// The device's clock shifted by the user's stored time difference, so that a wrongly set device
// does not distort the comparison with a cooldown's end.
int64_t kingdomNowMs() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

void registerKingdomCityScreens(ScreenRegistry& screens) {
    screens.add<WorldKingdomCityLayer>(ScreenId::WorldKingdomCityLayer);
    screens.steps.showWorldKingdomCityLayer = screenStep(&WorldKingdomCityLayer::updateInfo);
}
// Initialising this constant is what passes the registration on, before any screen is asked for;
// its value is not read.
[[maybe_unused]] const bool kKingdomCityScreensRegistered = ScreenRegistry::family(&registerKingdomCityScreens);

/// The king's or a holder's profile.
void showLordProfile(const std::string& uid) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // An empty id means that nobody holds the place, so there is no profile to open.
    if (!scene || uid.empty()) return;
    scene->showNewLordInfoLayer(uid);
}

}  // namespace

// ---- Title rows
// ------------------------------------------------------------------------------------------------------

std::string KingdomCityTitleInfo::holderDisplay() const { return taggedName(holderAllianceShortName, holderNickname); }

namespace game::kingdom {

// Joins a title's fixed description with its present holder. Without a holder the three holder
// fields stay empty, and an empty holderUid is what the row widget and the tap later take as
// "vacant".
KingdomCityTitleInfo titleRow(const KingdomWarTitleDesc& desc, int32_t kingdomServerId,
                              const KingdomWarData::Titles& holders) {
    KingdomCityTitleInfo row;
    row.titleId = desc.getId();
    row.order = desc.getOrder();
    row.icon = desc.getIcon();
    row.name = desc.getName();
    row.description = desc.getDescription();
    row.kingdomServerId = kingdomServerId;
    // Holders are stored under a key made of kingdom and title, and an entry may exist with a null
    // holder, which counts as vacant too.
    if (const auto found = holders.find(KingdomWarData::titleKey(kingdomServerId, desc.getId()));
        found != holders.end() && found->second) {
        row.holderUid = found->second->getUid();
        row.holderNickname = found->second->getNickname();
        row.holderAllianceShortName = found->second->getAllianceShortName();
    }
    return row;
}

// Collects the titles of one type, with their holders, leaving out those listed in excluded. The
// rows come in the order of the description map; showRows puts them in display order.
std::vector<KingdomCityTitleInfo> titleRows(int32_t crossTitleType, int32_t kingdomServerId,
                                            const KingdomWarData::Titles& holders,
                                            const std::vector<int32_t>& excluded) {
    KingdomWarTitleDesc::RowMap released;
    WorldConfigManager::getInstance()->getKingdomWarTitleDescs(released);
    std::vector<KingdomCityTitleInfo> rows;
    for (const auto& [id, desc] : released) {
        // An order below 1 keeps a title off the list: order 0 is skipped, order 1 is shown.
        if (!desc || desc->getOrder() < 1 || desc->getType() != crossTitleType) continue;
        if (std::ranges::find(excluded, desc->getId()) != excluded.end()) continue;
        rows.push_back(titleRow(*desc, kingdomServerId, holders));
    }
    return rows;
}

// Makes a picture's file name from the name in the kingdom's data. "king7" becomes "king7.png",
// whereas "a/b", "a\b" and "a..b" give an empty string, as does an empty name; the caller then
// falls back to the standard head.
std::string safeHeadFile(const std::string& head) {
    if (head.empty() || head.find('/') != std::string::npos || head.find('\\') != std::string::npos ||
        head.find("..") != std::string::npos)
        return {};
    return head + ".png";
}

}  // namespace game::kingdom

// ---- A title
// ---------------------------------------------------------------------------------------------------------

bool WorldKingdomCityTitleWidget::init() {
    if (!engine::Widget::init()) return false;
    engine::Widget* root = loadLayout(this, kLayout);
    if (!root) return false;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(root->getContentSize());
    // The layout's font size is noted before the first fill, because updateInfo may later shrink
    // this very label and the original size could no longer be read from it.
    if (auto* effect = dynamic_cast<engine::Text*>(ui_get_child_widget(child("Panel_10"), "Label_5_1")))
        heldEffectFont_ = effect->getFontSize();
    return true;
}

// The layout has one panel for a held title and one for a vacant title, and exactly one of them is
// shown. Both use the same label names, so the panel is picked once and the fills that follow work
// inside it.
void WorldKingdomCityTitleWidget::updateInfo(const KingdomCityTitleInfo& info) {
    const bool held = !info.holderUid.empty();
    fill({Fill::image("Image_icon", info.icon), Fill::shown("Panel_11", !held), Fill::shown("Panel_10", held)});
    engine::Widget* panel = child(held ? "Panel_10" : "Panel_11");
    // The icon and the choice of panel are already applied at this point; without the panel the
    // texts and the row's ids stay as they were.
    if (!panel) return;
    const std::string server = game::ui::kingdomName(info.kingdomServerId, "302600");
    fill(panel, {Fill::text("Label_5_0", tr(info.name) + " " + server)});
    if (held) fill(panel, {Fill::text("Label_5", info.holderDisplay()), Fill::shown("Button_next")});
    if (auto* effect = dynamic_cast<engine::Text*>(ui_get_child_widget(panel, "Label_5_1"))) {
        // Every fill starts from the layout's font: a reused row may have shrunk it for its last holder's title.
        if (held) effect->setFontSize(heldEffectFont_);
        game::ui::setMultiLineText(effect, info.description);
        // The height can be judged only after the text has been set at the full font size. A text
        // 80 high is switched to size 15, while one of exactly 60 keeps the layout's size.
        if (held && effect->getContentSize().height > kTitleTextHeight) effect->setFontSize(kTitleSmallFont);
    }
    // The digits of both numbers are written one after the other: kingdom 12 and title 3 give 123.
    setDataIndex(std::stoll(std::to_string(info.kingdomServerId) + std::to_string(info.titleId)));
    setDataId(info.holderUid);
}

// ---- The list of titles
// ----------------------------------------------------------------------------------------------

bool WorldKingdomCityTableViewLayer::init() {
    // The list begins under the resource bar and the king panel, so a change to the panel's height
    // moves it too.
    fitVisibleScreen(kCellHeight, getUIResourceMenuHeight() + WorldKingdomCityLayer::kKingPanelHeight, kBottomBorder);
    return true;
}

void WorldKingdomCityTableViewLayer::showRows(std::vector<KingdomCityTitleInfo> titles) {
    // Titles of equal order keep no particular order among themselves.
    std::ranges::sort(titles, {}, &KingdomCityTitleInfo::order);
    rows = std::move(titles);
    // All rows are equally high, so the content's height is simply their number times the cell
    // height, and zero for an empty list.
    reloadRows(kCellHeight * static_cast<float>(rows.size()));
}

void WorldKingdomCityTableViewLayer::updateTitles(int32_t kingdom) {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    // Without data for the kingdom the rows and serverId keep their former values.
    if (!war) return;
    serverId = kingdom;
    showRows(game::kingdom::titleRows(war->getCrossTitleType(), kingdom, war->getTitles()));
}

int32_t WorldKingdomCityTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(rows.size());
}

engine::Widget* WorldKingdomCityTableViewLayer::createItem(int32_t) { return WorldKingdomCityTitleWidget::create(); }

engine::TableViewCell* WorldKingdomCityTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::Widget* content = nullptr;
    engine::TableViewCell* cell = prepareCell(table, index, &content);
    auto* row = dynamic_cast<WorldKingdomCityTitleWidget*>(content);
    // The index is checked against the present rows, and the content must really be a title row,
    // before the cell is filled.
    if (row && index >= 0 && static_cast<size_t>(index) < rows.size())
        row->updateInfo(rows[static_cast<size_t>(index)]);
    return cell;
}

int32_t WorldKingdomCityTableViewLayer::rowAt(const engine::Touch* touch) const {
    // By the cell's own index: the joined number of kingdom and title is not unique (1|23 and 12|3).
    for (const auto& [index, row] : itemWidgets) {
        if (row && ui_is_clicked(row, touch) && index >= 0 && static_cast<size_t>(index) < rows.size()) return index;
    }
    return -1;
}

bool WorldKingdomCityTableViewLayer::onClick(engine::Touch* touch) {
    const int32_t index = rowAt(touch);
    // A tap beside the rows is left for others to handle. A tap on a vacant title is taken all the
    // same, though it opens nothing.
    if (index < 0) return false;
    const KingdomCityTitleInfo& row = rows[static_cast<size_t>(index)];
    if (!row.holderUid.empty()) showLordProfile(row.holderUid);
    return true;
}

// ---- The kingdom city screen
// -----------------------------------------------------------------------------------------

WorldKingdomCityLayer::~WorldKingdomCityLayer() { ImageDownloadController::setCloseName(kKingdomCityOwner); }

bool WorldKingdomCityLayer::init() {
    const engine::Size visible = visibleSize_;
    setContentSize(visible);
    const float top = visible.height - getUIResourceMenuHeight();
    addUIMenu("302200");
    // A missing background is tolerated, but without the king panel or the title list init fails
    // and the screen is not usable.
    VERIFY(game::ui::addPanelFrame(this, background, visible));
    addWidget(this, kingPanel, kKingPanelLayout, {0, top - kKingPanelHeight});
    if (!VERIFY(kingPanel)) return false;
    fill(kingPanel, {Fill::hidden("Panel_king"), Fill::key("Button_3", "B100047")});
    // The panel holds only the layout's sample content so far; doUpdateKingInfo shows it once real
    // data has been filled in.
    kingPanel->setVisible(false);

    if (!VERIFY(game::ui::addListLayer(this, titleList, {visible.width, top - kKingPanelHeight}, kListZOrder)))
        return false;

    // New kingdom data and a successful rename lead to the same full refresh.
    observe(this, note::kUiWorldKingdomWarUpdated, &WorldKingdomCityLayer::onKingdomWarUpdate);
    observe(this, note::kModifyServerNameOk, &WorldKingdomCityLayer::onKingdomWarUpdate);
    // Needed for the rename cooldown, whose remaining time is rewritten from update.
    scheduleUpdate();
    return true;
}

void WorldKingdomCityLayer::updateInfo(int32_t kingdom) {
    serverId = kingdom;
    // A request while the mark turns keeps the one mark.
    if (!isBusy(this)) showBusy(this, BusyNotifications{.reply = note::kUiWorldKingdomWarUpdated});
    // The request goes out after the busy mark has been set up, so the mark is already waiting
    // when the reply is announced.
    WorldManager::getInstance()->doGetKingdomInfo(kingdom);
}

void WorldKingdomCityLayer::onKingdomWarUpdate(engine::Payload) { doUpdateInfo(); }

// The two halves do not depend on each other: each looks up the record itself and leaves its part
// alone if there is none.
void WorldKingdomCityLayer::doUpdateInfo() {
    doUpdateKingInfo();
    if (titleList) titleList->updateTitles(serverId);
}

// Fills the whole king panel from the record. It runs again on each notification over the same
// widgets, so parts that depend on a condition, such as the headline box or the position, are
// hidden as well as shown.
void WorldKingdomCityLayer::doUpdateKingInfo() {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId);
    if (!war || !kingPanel) return;
    // Read before the button is chosen further down. If the switch has no description, powerMode
    // keeps its last value.
    if (const auto power = FunctionDesc::getFunctionDesc(kKingPowerSwitch)) powerMode = power->getOpen();

    // The headline widget is created on the first fill and kept; later fills only change its text.
    if (!kingHeadline) {
        kingHeadline =
            AllianceHeadlineWidget::create(ui_get_child_text(kingPanel, "Label_text"), {0, 0}, {0, 0}, false);
        if (kingHeadline) addChild(kingHeadline);
    }
    if (kingHeadline) kingHeadline->setText(war->getKingHeadline());
    // A king without a headline leaves no empty box.
    fill(kingPanel, {Fill::shown("Panel_headline", !war->getKingHeadline().empty())});

    const bool hasKing = !war->getKingUserId().empty();
    const std::string kingAlliance = taggedName(war->getKingAllianceShortName(), war->getKingAllianceName());
    // Three cases: a single space in place of the alliance when there is no king, a fixed text
    // when the king has no alliance, and otherwise the alliance's short name and name.
    fill(kingPanel, {Fill::text("Label_1", tr("302201", !hasKing               ? std::string(" ")
                                                        : kingAlliance.empty() ? tr("300308")
                                                                               : kingAlliance))});
    // A server-sent name is a file name only while it stays in the picture folder.
    if (const std::string head = game::kingdom::safeHeadFile(war->getKingdomCustomHead()); !head.empty()) {
        const std::string name = kingPanel->getName();
        // The panel bears the owner's name only while the download is requested, the name that the
        // destructor closes. Its own name is put back straight afterwards, so that it can still be
        // found by it.
        kingPanel->setName(kKingdomCityOwner);
        ImageDownloadController::downloadAndSetImage(ActivityDataManager::getInstance()->getCustomHeadCdnUrl(), head,
                                                     kingPanel, "Image_player");
        kingPanel->setName(name);
    } else {
        game::ui::setPlayerHead(kingPanel, "Image_player", war->getKingUserHead(), "");
    }
    game::ui::setPlayerBorder(kingPanel, "Image_face_kuang", war->getKingUserHead());
    const bool vip = war->getKingVipStatus() >= 1;
    fill(kingPanel, {Fill::shown("Image_vip", vip)});
    // The icon depends on the VIP level, so it is set only for a king whose VIP status is at least
    // 1; otherwise the image is hidden and its old content does not matter.
    if (vip) fill(kingPanel, {Fill::image("Image_vip", ResourceController::getVipRankIcon(war->getKingVipLevel()))});
    fill(kingPanel, {Fill::text("Label_2", war->getKingUserNickname()),
                     Fill::text("Label_3", tr("302202", game::ui::kingdomName(serverId, "")))});
    // Without a king there is no position to write. The label keeps its old text but is hidden
    // right below.
    if (hasKing) {
        fill(kingPanel,
             {Fill::text("Label_4", tr("302104", std::to_string(game::ui::shownServerId(war->getKingServerId())),
                                       std::to_string(war->getKingX()), std::to_string(war->getKingY())))});
    }
    fill(kingPanel, {Fill::shown("Label_4", hasKing)});

    const bool isKing = war->getKingUserId() == GameUser::getInstance()->getId();
    // All three conditions must hold. In mode 2 the king may rename while the kingdom is not at
    // war; during a war, or for any other player, Panel_king is hidden and the rules text is set
    // on Button_1.
    const bool offersPowers = war->getStatus() != KingdomWarData::kWar && isKing &&
                              (powerMode == kKingPowersMode || powerMode == kRenameMode);
    if (offersPowers) {
        fill(kingPanel, {Fill::hidden("Button_1"), Fill::shown("Panel_king")});
        // The mode may have changed from 2 to 1 since the last fill, with a cooldown still shown.
        // The labels are therefore hidden and the button made bright and enabled again.
        if (powerMode == kKingPowersMode) {
            fill(kingPanel, {Fill::hidden("Label_up"), Fill::hidden("Label_down"), Fill::key("Button_2", "B100260"),
                             Fill::bright("Button_2", true)});
            if (engine::Widget* action = ui_get_child_widget(kingPanel, "Button_2")) action->setEnabled(true);
        } else {
            showRenameCooldown(*war);
        }
    } else if (war->getStatus() == KingdomWarData::kWar || (powerMode >= 0 && powerMode <= kRenameMode)) {
        fill(kingPanel, {Fill::key("Button_1", "B100047"), Fill::hidden("Panel_king")});
    }
    fill(kingPanel, {Fill::key("Label_5", "302203")});
    // Comes last, so the panel appears only when everything in it has been filled.
    kingPanel->setVisible(true);
}

// Draws the rename button in one of two states and sets every part in both, because it is called
// again and again as the state changes. While cooling, the two labels show the caption and the
// remaining time in place of the button's own text; afterwards the caption returns to the button.
void WorldKingdomCityLayer::showRenameCooldown(const KingdomWarData& war) {
    engine::Widget* action = ui_get_child_widget(kingPanel, "Button_2");
    // The end itself counts as over: the button is free as soon as the clock equals the cooldown's
    // end.
    const bool cooling = war.getCooldownTime() > kingdomNowMs();
    if (cooling) {
        fill(kingPanel,
             {Fill::key("Label_up", "B100346"),
              Fill::text("Label_down", tr("B100347", getTimestampDeviationString(war.getCooldownTime(), true))),
              Fill::text("Button_2", ""), Fill::bright("Button_2", false)});
    } else {
        fill(kingPanel, {Fill::hidden("Label_up"), Fill::hidden("Label_down"), Fill::key("Button_2", "B100346"),
                         Fill::bright("Button_2", true)});
    }
    // Fill::bright deals with the look only, so the button is also disabled here while the
    // cooldown runs.
    if (action) action->setEnabled(!cooling);
}

// Runs each frame and redraws the cooldown, so the button comes free when the time is up without
// waiting for new kingdom data. It works only in rename mode, outside a war and while Panel_king
// is visible, which the fill allows for the king alone.
void WorldKingdomCityLayer::update(float) {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId);
    if (!war || !kingPanel || war->getStatus() == KingdomWarData::kWar || powerMode != kRenameMode) return;
    if (ui_is_visible(kingPanel, "Panel_king")) showRenameCooldown(*war);
}

void WorldKingdomCityLayer::showKingProfile() {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId);
    // The king is read from the record at the moment of the tap, so the profile is that of the
    // present king and not of the one last drawn.
    if (war && !war->getKingUserId().empty()) showLordProfile(war->getKingUserId());
}

void WorldKingdomCityLayer::showRules() { WindowController::getInstance()->showAlertWindow("302300", "302307"); }

void WorldKingdomCityLayer::runKingAction() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Follows the same powerMode that chose the button's look, so caption and action agree. In any
    // other mode, or without a main scene in the first one, nothing happens.
    if (powerMode == kKingPowersMode && scene) {
        scene->showWorldKingsPowerLayer(serverId);
    } else if (powerMode == kRenameMode) {
        ModifyKingdomNameDialog::showWindow(serverId);
    }
}

bool WorldKingdomCityLayer::onClick(engine::Touch* touch) {
    // While the busy mark turns, every tap is taken without effect, so nothing acts on data that
    // is about to be replaced.
    if (isBusy(this)) return true;
    // Taps outside the king panel are passed on; any tap inside it counts as handled, even when it
    // hits no button.
    if (!kingPanel || !ui_is_clicked(kingPanel, touch)) return false;
    if (ui_child_is_clicked(kingPanel, "Image_player", touch)) {
        logClick("kingHead_click");
        showKingProfile();
    } else if (ui_child_is_clicked(kingPanel, "Label_4", touch)) {
        logClick("kingPosition_click");
        if (const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId)) {
            // The target needs the server besides x and y. It comes from the king's own data and
            // not from serverId, as the king may stand in another kingdom than the one shown.
            WorldController::getInstance()->goToTile({static_cast<float>(war->getKingX()),
                                                      static_cast<float>(war->getKingY()),
                                                      static_cast<float>(war->getKingServerId())});
        }
    } else if (ui_child_button_is_clicked(kingPanel, "Button_1", touch)) {
        logClick("rulesBtn_click");
        // Button_2 and Button_3 belong to the king's part of the panel, so they are tested only
        // while that part is visible.
        showRules();
    } else if (ui_is_visible(kingPanel, "Panel_king")) {
        onClicks(kingPanel, touch,
                 {{"Button_3", "rulesBtn_click", [this] { showRules(); }},
                  {"Button_2", "kingPowerBtn_click", [this] { runKingAction(); }}});
    }
    return true;
}

// ---- The rules
// -------------------------------------------------------------------------------------------------------

bool WorldKingdomCityDetailInfoWindow::init() {
    if (!engine::Widget::init()) return false;
    engine::Widget* root = loadLayout(this, kLayout);
    if (!root) return false;
    // The root and the inner panel both react to touches without swallowing them, so a touch on
    // the page can still reach what lies under it. A part that the layout lacks is skipped.
    for (engine::Widget* part : {root, child("Panel_15")}) {
        if (!part) continue;
        part->setEnabled(true);
        part->setTouchEnabled(true);
        part->setSwallowTouches(false);
    }
    // The layout has room for four pairs of heading and text, but the rules fill only three, so
    // the fourth pair is hidden.
    fill({Fill::key("Label_top", "302300"), Fill::key("Label_11", "302301"), Fill::key("Label_12", "302302"),
          Fill::key("Label_21", "302303"), Fill::key("Label_22", "302304"), Fill::key("Label_31", "302305"),
          Fill::key("Label_32", "302306"), Fill::hidden("Label_41"), Fill::hidden("Label_42"),
          Fill::key("Button_down", "B100033")});
    // The page keeps the layout's size, which holds the texts; the scroll view takes touches without keeping them.
    for (const char* name : {"Panel_15", "Image_bg", "Panel_1"}) {
        if (engine::Widget* part = child(name)) part->setVisible(true);
    }
    if (auto* scroll = child<engine::ScrollView>("ScrollView_16")) {
        scroll->setEnabled(true);
        scroll->setTouchEnabled(true);
        scroll->setSwallowTouches(false);
    }
    setContentSize(root->getContentSize());
    return true;
}

// Only answers whether the tap asks for closing, which the cross and the lower button both do.
// Before the layout has been loaded ui_ is null and the answer is no.
bool WorldKingdomCityDetailInfoWindow::onClickAndClose(engine::Touch* touch) {
    return ui_ && (ui_child_is_clicked(ui_, "Button_close", touch) || ui_child_is_clicked(ui_, "Button_down", touch));
}
