/*
 * Builds the mail home on its first update: a head bar, the store banner when it can be shown, and
 * a scrolling list of folder rows. The list makes its rows once in init; updateList later rewrites
 * their badges from the counts that MailDataManager holds. A tap on a row runs the callback stored
 * with it, which leads to showOverviewLayer, and that fills the target screen before MainScene
 * shows it. Messages and gathering reports go to screens of their own, while the other folders
 * share MailOverviewLayer.
 */
#include "Classes/View/Mail/Home/NewMailLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/List/MailOverviewLayer.h"
#include "Classes/View/Mail/Message/MailMessageLayer.h"
#include "Classes/View/Mail/Report/MailReportResourceGatherLayer.h"
#include "Classes/View/Mail/Write/MailWriteLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Menu/Bars/MenuBottomLayer.h"
#include "Classes/View/Recharge/RechargeBannerWidget.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

// The overview screens load the same layout for their head, so a change to it shows in both
// places; the code decides which of its buttons stay visible.
constexpr char kMailHomeTopBar[] = "new/mail_main_view_03";
constexpr char kMailFolderRow[] = "new/mail_main_view_01_1";
constexpr char kMailTitleRow[] = "new/mail_main_view_02_1";
/// The switch of the message folder.
constexpr char kMailMessageSwitch[] = "mail_message";

/// The head's buttons that the home leaves hidden: it only writes and closes.
constexpr std::string_view kMailHomeHidden[] = {"Button_4",  "Button_12", "Button_13",
                                                "Button_15", "Button_16", "Panel_7"};

// The name is a text key that Fill::key resolves. The count is left out because it is read from
// the model whenever the badges are drawn.
struct MailFolderRow {
    MailType type;
    const char* nameKey;
    const char* icon;
};

/// The folders in their order; a heading stands before the gathering reports.
constexpr MailFolderRow kMailFolders[] = {
    {MailType::kInbox, "130001", "mail_mian_1"},    {MailType::kBattleReport, "130002", "mail_mian_2"},
    {MailType::kAlliance, "130003", "mail_mian_3"}, {MailType::kSystem, "130004", "mail_mian_4"},
    {MailType::kOfficial, "130005", "mail_mian_5"}, {MailType::kSaved, "130006", "mail_mian_6"},
};
// Kept out of kMailFolders because the heading has to be added between the last of those rows and
// this one.
constexpr MailFolderRow kMailGatherFolder{MailType::kGatherReport, "130007", "mail_mian_7"};
// Added only while its switch is open, so getFolderRow can give null for this type.
constexpr MailFolderRow kMailMessageFolder{MailType::kMessage, "130010", "mail_mian_12"};

// The scene can be null, so the callers test it before use.
MainScene* mailHomeScene() { return UIManager::getInstance()->getMainScene(); }

/// Opens a folder of the marches, which has its own screen, once its mails count as read.
void readWholeFolder(MailType type) {
    // The local list, if the model has one, is marked at once without waiting for an answer. The
    // caller refreshes and shows the screen afterwards, so that screen is filled from mails
    // already marked.
    MailManager::getInstance()->doReadAllMail(type);
    if (const auto list = MailDataManager::getInstance()->getMailListData(type)) list->markAllMailsAsRead(true);
}

// With the anchor at the bottom left, a position names the widget's lower left corner, which the
// row arithmetic in init relies on.
void placeMailHomeWidget(engine::Widget* widget, engine::Vec2 position, int32_t zOrder) {
    widget->setAnchorPoint(engine::anchors::kBottomLeft);
    widget->setPosition(position);
    widget->setLocalZOrder(zOrder);
    widget->setVisible(true);
    widget->setTouchEnabled(false);
}

}  // namespace

// The folder list

bool NewMailListLayer::init() {
    // The height starts with both borders, and addRow then adds each row to it, so the finished
    // sum covers the borders as well as the rows.
    topBorder = getUIResourceMenuHeight() + RechargeBannerWidget::getBannerHeight();
    bottomBorder = kListBottomBorder;
    actualHeight = topBorder + bottomBorder;
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});

    createWidget(itemTemplate, kMailFolderRow);
    if (!itemTemplate) return false;
    // The template is never added to the container, so this reference keeps it alive while the
    // rows are cloned from it.
    const engine::Ref<engine::Widget> holdTemplate(itemTemplate);
    // Gives each row a callback with its own copy of the type. The captured list pointer stays
    // valid because the callbacks are stored in the list itself.
    const auto opener = [this](MailType type) { return [this, type] { showOverviewLayer(type); }; };
    for (const MailFolderRow& folder : kMailFolders)
        createItem(folder.type, folder.nameKey, folder.icon, opener(folder.type));
    createTitleItem("130008", "");
    createItem(kMailGatherFolder.type, kMailGatherFolder.nameKey, kMailGatherFolder.icon,
               opener(kMailGatherFolder.type));
    // The switch is read once, when the list is built; opening it later adds no row to a list that
    // already exists.
    if (FunctionDesc::isOpen(kMailMessageSwitch))
        createItem(kMailMessageFolder.type, kMailMessageFolder.nameKey, kMailMessageFolder.icon,
                   opener(kMailMessageFolder.type));
    // The reference above ends with this method, so the member must not go on pointing at the
    // template. From here on createItem adds nothing.
    itemTemplate = nullptr;

    // Content shorter than the window is stretched to its height: rows and borders of 900 in a
    // window of 1200 give 1200.
    actualHeight = std::max(actualHeight, height);
    resize();
    // The rows stand from the top of the window down, whatever the content's height.
    float top = rowsTop();
    for (const auto& [row, rowHeight] : placedRows) {
        // The anchor is the lower corner, so the height comes off before the row is placed. If the
        // top is 1000 and folder rows are 100 high, the six folders stand at 900 down to 400, the
        // heading of 40 at 360 and the gathering reports at 260.
        top -= rowHeight;
        row->setPosition({0, top});
    }
    jumpToTop();
    return true;
}

// The position given here is provisional, since the final height is still unknown; init places the
// rows again from placedRows, in the order in which they were added.
void NewMailListLayer::addRow(engine::Widget* row, float rowHeight) {
    placeMailHomeWidget(row, {0, height - actualHeight - rowHeight}, kRowZOrder);
    container->addChild(row);
    placedRows.emplace_back(row, rowHeight);
    actualHeight += rowHeight;
}

// Clones the template, so it works only while init holds one. The row and its callback are stored
// under the type, which lets updateList and onClick find them again.
void NewMailListLayer::createItem(MailType type, const std::string& nameKey, const std::string& icon,
                                  std::function<void()> callback) {
    engine::Widget* row = itemTemplate ? itemTemplate->clone() : nullptr;
    if (!row) return;
    const int32_t count = MailDataManager::getInstance()->getMailCount(type);
    // The count is written here even when it is zero. Hiding an empty badge is left to updateList,
    // which the home calls right after it has made the list.
    fill(row,
         {Fill::image("Image_2", icon), Fill::key("Label_6", nameKey), Fill::text("Label_7", to99PlusString(count))});
    folderItems[type] = {row, std::move(callback)};
    addRow(row, row->getContentSize().height);
}

// The heading has no picture.
void NewMailListLayer::createTitleItem(const std::string& titleKey, const std::string&) {
    engine::Widget* row = nullptr;
    createWidget(row, kMailTitleRow);
    if (!row) return;
    fill(row, {Fill::key("Label_3", titleKey)});
    // The heading takes a fixed height instead of its layout's own. It is not entered in
    // folderItems, so it has no badge and no tap.
    addRow(row, kTitleRowHeight);
}

void NewMailListLayer::updateList() {
    for (const auto& [type, item] : folderItems) {
        const int32_t count = MailDataManager::getInstance()->getMailCount(type);
        // A count of zero hides both the number and the picture behind it, and a later count above
        // zero brings both back.
        fill(item.first, {Fill::text("Label_7", to99PlusString(count)), Fill::shown("Label_7", count > 0),
                          Fill::shown("Image_bg", count > 0)});
    }
}

engine::Widget* NewMailListLayer::getFolderRow(MailType type) const {
    const auto found = folderItems.find(type);
    return found == folderItems.end() ? nullptr : found->second.first;
}

// Rows are tried in the order of the MailType values, not in the order on the screen, and the
// first one hit takes the tap. A row without a callback is passed over.
bool NewMailListLayer::onClick(engine::Touch* touch) {
    for (const auto& [type, item] : folderItems) {
        if (!ui_child_is_clicked(item.first, "Panel_1", touch) || !item.second) continue;
        item.second();
        return true;
    }
    return false;
}

void NewMailListLayer::showOverviewLayer(MailType type) {
    logClick("mailType_click", std::to_string(static_cast<int32_t>(type)));
    // Written for every folder, not just the saved one, so that opening another folder resets the
    // mark. This and the log entry happen even when there is no scene.
    LocalDataManager::getInstance()->setSavePage(type == MailType::kSaved ? 1 : 0);
    MainScene* scene = mailHomeScene();
    if (!scene) return;
    switch (type) {
        case MailType::kMessage:
            // Marking comes before updateMail, which comes before the screen is shown; the same
            // order holds for the gathering reports below.
            readWholeFolder(type);
            if (auto* messages = scene->getMailMessageLayer<MailMessageLayer>()) messages->updateMail();
            scene->showMailMessageLayer();
            break;
        case MailType::kGatherReport:
            readWholeFolder(type);
            if (auto* reports = scene->getMailReportResourceGatherLayer<MailReportResourceGatherLayer>())
                reports->updateMail();
            scene->showMailReportResourceGatherLayer();
            break;
        default:
            if (auto* overview = scene->getMailOverviewLayer<MailOverviewLayer>()) {
                // The type has to be set before updateMails, because the title and the request for
                // the list are both taken from it.
                overview->setMailType(type);
                overview->updateMails();
            }
            scene->showMailOverviewLayer();
    }
}

// The home

NewMailLayer::~NewMailLayer() = default;

// Nothing is drawn yet: the widgets are built by the first updateMail or by the first overview
// notification, whichever comes first.
bool NewMailLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiGetLetterOverviewOk, &NewMailLayer::onOverviewUpdated);
    return true;
}

void NewMailLayer::updateMail() { doUpdateMail(); }

void NewMailLayer::onOverviewUpdated(engine::Payload) { doUpdateMail(); }

void NewMailLayer::doUpdateMail() {
    // Built once. If the layout fails to load, topBar stays null and the next update tries again.
    if (!topBar) {
        addWidget(this, topBar, kMailHomeTopBar);
        if (!topBar) return;
        ui_ = topBar;
        placeMailHomeWidget(topBar, {0, visibleSize_.height - getUIResourceMenuHeight()}, kTopBarZOrder);
        // The write button is shown explicitly because this head is shared with the mail lists,
        // which hide it.
        fill({Fill::key("Label_5", "130000"), Fill::shown("Button_14")});
        for (const std::string_view name : kMailHomeHidden) hide(name);
        game::ui::addPanelFrame(this, background, visibleSize_);
    }
    // Stands outside the block that runs once, so a banner that becomes available later is still
    // added by a following update.
    if (!banner && RechargeBannerWidget::canShowBanner()) banner = RechargeBannerWidget::addBanner(this);
    // This call is what sets folderList; later updates pass the existing list, and the badges are
    // refreshed below.
    game::ui::addListLayer(this, folderList, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()},
                           kListZOrder);
    if (folderList) folderList->updateList();
}

// Takes no taps before the head exists. The folder rows are not tried here, since the list has its
// own onClick.
bool NewMailLayer::onClick(engine::Touch* touch) {
    if (!topBar) return false;
    if (onClicks(touch, {{"Button_3", "",
                          [] {
                              if (MainScene* scene = mailHomeScene()) scene->closeNewMailLayer();
                          }},
                         {"Button_14", "", [this] { writeMail(); }}}))
        return true;
    // Otherwise the banner's own buttons; a tap inside the banner is handled.
    return banner && banner->takesTouch(touch);
}

void NewMailLayer::writeMail() {
    MainScene* scene = mailHomeScene();
    if (!scene) return;
    // The editor is set to a new mail before it is shown, so that it does not open on an earlier
    // reply.
    if (auto* editor = scene->getMailWriteLayer()) editor->setOriginalMail(kWriteNewMail, 0);
    scene->showMailWriteLayer();
}

// The tabs of the bottom menu lose their highlight whichever way the home is left, not only
// through its close button.
void NewMailLayer::onExit() {
    MenuBottomLayer::unhighlightBottomTabs();
    TouchChainMiddleLayer::onExit();
}
