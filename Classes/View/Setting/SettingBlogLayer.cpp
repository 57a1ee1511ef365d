/*
 * Lists the news entries as cards of varying height and opens an entry's page in a web view. The
 * table measures each row on a hidden copy of the card layout, with the same text and height
 * functions that the card uses to lay itself out. A clicked card hands its entry to the main
 * scene, or posts the address if there is no main scene. The page screen loads the address under a
 * busy mark, stores the opening time and notifies the cards, which then redraw their badges. The
 * time spent on the page is logged when the screen exits.
 */
#include "Classes/View/Setting/SettingBlogLayer.h"

#include <cmath>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/SettingNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/WebView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kBlogIconStandIn[] = "events_challenge_mini_type";
/// A new entry's title is measured behind the room of its badge.
constexpr char kBadgeRoom[] = "              ";
constexpr float kTitleGap = 7;
constexpr float kCardPadding = 15;
constexpr float kUpperPanelDrop = 120;
constexpr float kLowerPanelDrop = 185;
constexpr int32_t kSettingBlogCardZOrder = 500;
constexpr int32_t kBlogListZOrder = 2;
constexpr int32_t kBlogWebViewZOrder = 500;

void registerBlogScreens(ScreenRegistry& screens) {
    screens.add<SettingBlogListLayer>(ScreenId::SettingBlogListLayer);
    screens.add<SettingBlogLayer>(ScreenId::SettingBlogLayer);
    // The step runs setData on the page screen, which is how an entry reaches a page that is
    // created without one.
    screens.steps.showBlogLayer = screenStep(&SettingBlogLayer::setData);
}
[[maybe_unused]] const bool kBlogScreensRegistered = ScreenRegistry::family(&registerBlogScreens);

// A missing widget counts as height 0, so a layout without one of the labels still gives a usable
// card height.
float heightOf(engine::Widget* root, const char* name) {
    engine::Widget* widget = ui_get_child_widget(root, name);
    return widget ? widget->getContentSize().height : 0;
}

/// The title and the description, wrapped in their labels.
void writeTexts(engine::Widget* root, const std::string& title, const BlogConfig& entry) {
    game::ui::setMultiLineText(root, "Label_7", title, {.raw = true});
    game::ui::setMultiLineText(root, "Label_8", entry.getDescription());
}

}  // namespace

std::string newsTitle() {
    for (const auto& row : MoreConfig::getMoreConfigs()) {
        if (row->getKey() == MoreConfig::kNews) return row->getName();
    }
    return "";
}

// A card

SettingBlogTableCell::~SettingBlogTableCell() = default;

bool SettingBlogTableCell::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, rootWidget, kLayout);
    observe(this, note::kBlogTimeChange, &SettingBlogTableCell::onBlogReadTimeChange);
    return true;
}

// Rounding down happens in two parts, title with gap and then description. A title of 30.5 and a
// description of 40.2 give 37 + 40 = 77, and 92 with the padding; a result below kMinHeight is
// raised to it.
float SettingBlogTableCell::cardHeight(float titleHeight, float descriptionHeight) {
    const float below = std::floor(titleHeight + kTitleGap) + std::floor(descriptionHeight);
    return std::max(below + kCardPadding, kMinHeight);
}

void SettingBlogTableCell::setData(std::shared_ptr<BlogConfig> entry) {
    blogConfig = std::move(entry);
    refreshView();
}

void SettingBlogTableCell::refreshView() {
    if (!rootWidget || !blogConfig) return;
    const bool isNew = blogConfig->isNew();
    game::ui::fill(rootWidget, {Fill::shown("Image_5", isNew)});
    ImageDownloaderNode::downloadImage(rootWidget, "Image_icon", blogConfig->getIcon(), kBlogIconStandIn, true);
    engine::Widget* title = ui_get_child_widget(rootWidget, "Label_7");
    engine::Widget* badge = ui_get_child_widget(rootWidget, "Image_5");
    // A new entry's title starts half a badge width past the badge's position: a badge at 40 that
    // is 60 wide puts it at 70. Otherwise the title goes back to 0, which also undoes the shift
    // once the entry is no longer new.
    if (title) title->setPositionX(isNew && badge ? badge->getPositionX() + badge->getContentSize().width / 2 : 0);
    // The texts must be written before the heights are read, since the wrapped labels decide the
    // size of the card.
    writeTexts(rootWidget, tr(blogConfig->getName()), *blogConfig);
    const float titleHeight = heightOf(rootWidget, "Label_7");
    const float height = cardHeight(titleHeight, heightOf(rootWidget, "Label_8"));
    if (engine::Widget* description = ui_get_child_widget(rootWidget, "Label_8"); description && title)
        description->setPositionY(std::floor(title->getPositionY() - std::floor(titleHeight + kTitleGap)));
    if (engine::Widget* background = ui_get_child_widget(rootWidget, "Image_11"))
        background->setContentSize({background->getContentSize().width, height});
    if (engine::Widget* panel = ui_get_child_widget(rootWidget, "Panel_2"))
        panel->setPositionY(height - kUpperPanelDrop);
    if (engine::Widget* panel = ui_get_child_widget(rootWidget, "Panel_4"))
        panel->setPositionY(height - kLowerPanelDrop);
    rootWidget->setContentSize({rootWidget->getContentSize().width, height});
    setContentSize(rootWidget->getContentSize());
}

float SettingBlogTableCell::getCellH() const { return rootWidget ? rootWidget->getContentSize().height : 0; }

// The notification names no entry, so each card that hears it asks its own entry again whether it
// is new.
void SettingBlogTableCell::onBlogReadTimeChange(engine::Payload /*payload*/) { refreshView(); }

bool SettingBlogTableCell::onClick(engine::Touch* touch) {
    if (!rootWidget || !blogConfig || !ui_is_clicked(rootWidget, touch)) return false;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        scene->showBlogLayer(blogConfig);
        logClick("blog_show", blogConfig->getName());
    } else {
        // The loading screen opens the page: its address goes as a text.
        const std::string url = blogConfig->getUrl();
        // The payload points to a local string, so a receiver must copy the text before post
        // returns.
        engine::NotificationCenter::getInstance()->post(note::kUiShowBlogWebView, &url);
    }
    return true;
}

// The list

bool SettingBlogTableViewLayer::init() {
    fitVisibleScreen(kDefaultRowHeight, getUIResourceMenuHeight(), kBottomRoom);
    initTableView();
    // The table has to exist by now, because generateData ends by resetting it.
    generateData();
    return true;
}

void SettingBlogTableViewLayer::generateData() {
    blogData.clear();
    BlogConfig::getBlogConfig(blogData);
    resetTableView();
}

// The given entries replace those from BlogConfig until generateData runs again.
void SettingBlogTableViewLayer::setBlogData(const std::vector<std::shared_ptr<BlogConfig>>& entries) {
    blogData = entries;
    resetTableView();
}

int32_t SettingBlogTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(blogData.size());
}

engine::Size SettingBlogTableViewLayer::tableCellSizeForIndex(engine::TableView* table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= blogData.size()) return {};
    // One hidden copy of the layout is made at the first request and then reused for all rows. If
    // it cannot be made, the row falls back to the minimum height.
    if (!measureWidget) {
        addWidget(this, measureWidget, SettingBlogTableCell::kLayout);
        if (measureWidget) measureWidget->setVisible(false);
    }
    const BlogConfig& entry = *blogData[static_cast<size_t>(index)];
    const std::string title = entry.isNew() ? kBadgeRoom + tr(entry.getName()) : tr(entry.getName());
    float height = SettingBlogTableCell::kMinHeight;
    if (measureWidget) {
        writeTexts(measureWidget, title, entry);
        height =
            SettingBlogTableCell::cardHeight(heightOf(measureWidget, "Label_7"), heightOf(measureWidget, "Label_8"));
    }
    // The gap between cards belongs to the row and not to the card: a card 200 high takes 200 plus
    // kRowGap.
    return {table->getContentSize().width, height + kRowGap};
}

engine::TableViewCell* SettingBlogTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* card = game::ui::tableRow<SettingBlogTableCell>(table, index, blogData, &cell);
    if (!card) return cell;
    card->setLocalZOrder(kSettingBlogCardZOrder);
    // The data is set before the height is read, because setData is what resizes the card.
    card->setData(blogData[static_cast<size_t>(index)]);
    lastCellHeight = static_cast<int32_t>(card->getCellH());
    return cell;
}

bool SettingBlogTableViewLayer::onClick(engine::Touch* touch) {
    for (SettingBlogTableCell* card : shownRows<SettingBlogTableCell>()) {
        if (card->onClick(touch)) return true;
    }
    return false;
}

// The news screen

bool SettingBlogListLayer::init() {
    setContentSize(game::ui::visibleSize());
    addUIMenu(newsTitle());
    game::ui::addPanelFrame(this, backgroundWidget, game::ui::visibleSize());
    initTableViewLayer();
    return true;
}

void SettingBlogListLayer::initTableViewLayer() { game::ui::addListLayer(this, tableViewLayer, kBlogListZOrder); }

bool SettingBlogListLayer::onClick(engine::Touch* touch) {
    // A list that is not attached to a parent takes no clicks, and the touch is reported as
    // unused.
    return tableViewLayer && tableViewLayer->getParent() && tableViewLayer->onClick(touch);
}

// The page of one entry

SettingBlogLayer::~SettingBlogLayer() = default;

bool SettingBlogLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(newsTitle());
    game::ui::addPanelFrame(this, backgroundWidget, size);
    webView = engine::WebView::create();
    if (webView) {
        // The page fills the room between the menu and the bottom strip. On a screen 1136 high, a
        // menu of 86 and a bottom room of 150 would leave a height of 900, centred at 600.
        const float height = size.height - getUIResourceMenuHeight() - kBottomRoom;
        webView->setContentSize({size.width, height});
        webView->setAnchorPoint(engine::anchors::kMiddle);
        webView->setPosition({size.width / 2, kBottomRoom + height / 2});
        webView->setLocalZOrder(kBlogWebViewZOrder);
        webView->setVisible(false);
        // Every address may load, including links followed inside the page.
        webView->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
        // Success and failure share this handler, so a failed load also ends the wait that setData
        // began. A load that ends while the screen is hidden leaves the web view hidden, and
        // doShow brings it up later.
        const auto loaded = [this](engine::WebView*, const std::string&) {
            if (!hidden) webView->setVisible(true);
            notify(note::kUiBlogDidFinishLoading);
        };
        webView->setOnDidFinishLoading(loaded);
        webView->setOnDidFailLoading(loaded);
        addChild(webView);
    }
    observe(this, note::kUiRechargeWindowOpened, &SettingBlogLayer::onRechargeWindowOpened);
    observe(this, note::kUiRechargeWindowClosed, &SettingBlogLayer::onRechargeWindowClosed);
    return true;
}

void SettingBlogLayer::setData(const std::shared_ptr<BlogConfig>& entry) {
    if (!entry) return;
    blogConfig = entry;
    // The wait starts before the load, so that the notification at the end of the load finds it in
    // place.
    showBusy(this, note::kUiBlogDidFinishLoading);
    if (webView) webView->loadURL(entry->getUrl());
    // The time is stored before the notification, because the cards check their entries again
    // while it is being delivered.
    LocalDataManager::getInstance()->updateBlogLastOpenTime(entry->getId());
    notify(note::kBlogTimeChange);
}

void SettingBlogLayer::onShow() {
    // The count starts anew each time the screen is shown, so the logged time runs from the latest
    // showing.
    openTime = server_second_by_device();
    TouchChainMiddleLayer::onShow();
    doShow();
}

void SettingBlogLayer::doShow() {
    hidden = false;
    // While the page still loads the web view stays hidden; clearing the flag above lets the load
    // handler show it.
    if (webView && !isBusy(this)) webView->setVisible(true);
}

void SettingBlogLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    doHide();
}

// The flag outlives this call: it keeps a load that finishes later from showing the web view.
void SettingBlogLayer::doHide() {
    hidden = true;
    if (webView) webView->setVisible(false);
}

void SettingBlogLayer::onExit() {
    logRecord();
    TouchChainMiddleLayer::onExit();
    doHide();
}

// Nothing is logged if no entry was ever set. A page shown at second 1000 and left at 1045 sends
// 45 as V2.
void SettingBlogLayer::logRecord() {
    if (!blogConfig) return;
    VAZIZO::getInstance()->logGameEventByHttp(
        "blog", {{"V1", blogConfig->getId()}, {"V2", server_second_by_device() - openTime}});
}

// The web view gives way while the recharge window is open and returns through doShow, which still
// waits for an unfinished load.
void SettingBlogLayer::onRechargeWindowOpened(engine::Payload /*payload*/) { doHide(); }

void SettingBlogLayer::onRechargeWindowClosed(engine::Payload /*payload*/) { doShow(); }
