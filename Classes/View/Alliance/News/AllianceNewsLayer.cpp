/*
 * Shows the alliance's news screen: an announcement in the header and below it a list of news
 * grouped under time headings. The screen builds both parts, hands the announcement its text and
 * has the list ask for the current page. When the news notification arrives, the list rebuilds its
 * entries from the alliance data and resets its table. A single cell type draws items, headings
 * and the load-more row, creating the panel for a kind when it is first needed and hiding the
 * other two. A tap on the load-more button requests a page, and its reply takes the same path.
 */
#include "Classes/View/Alliance/News/AllianceNewsLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Config/Alliance/AllianceNewsDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceStatistics.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kNewsTitle[] = "137100";
constexpr char kNoAnnouncement[] = "137101";
constexpr char kMoreCaption[] = "B100176";
constexpr char kNewsTimeFont[] = "Arial";
constexpr float kNewsTimeFontSize = 20;
constexpr engine::Size kNewsTimeSize{240, 30};
constexpr int32_t kNewsListPriority = 400;
constexpr int32_t kNewsCellZOrder = 500;

// Where the announcement stands in the header: its view, its wrapping width and its panel.
constexpr float kAnnouncementTop = 17.5f;
// Equals the top offset plus the view height, 17.5 + 110 = 127.5. Change the three together, or
// the view no longer fits exactly between its top and bottom borders.
constexpr float kAnnouncementBelowBar = 127.5f;
constexpr float kAnnouncementWidth = 550;
constexpr float kAnnouncementHeight = 110;
constexpr engine::Vec2 kAnnouncementPosition{25, 0};

// The one source of row heights for both the table and the cells. An unknown kind gets no height,
// which matches updateWidget drawing nothing for it.
float newsRowHeight(int32_t kind) {
    switch (kind) {
        case AllianceNewsInfo::Item: return 80;
        case AllianceNewsInfo::Heading: return 30;
        case AllianceNewsInfo::More: return 70;
        default: return 0;
    }
}

void registerAllianceNewsScreens(ScreenRegistry& screens) {
    screens.add<AllianceNewsLayer>(ScreenId::AllianceNewsLayer);
}
// Initialising this constant is what hands over the registration function, before any screen is
// asked for by id. Its value is never read, hence the attribute.
[[maybe_unused]] const bool kAllianceNewsScreensRegistered = ScreenRegistry::family(&registerAllianceNewsScreens);

}  // namespace

// The announcement

bool AllianceNewsAnnouncementScrollLayer::init() {
    setAnchorPoint({0, 0});
    setLocalZOrder(kZOrder);
    return true;
}

// Lays out the text in a view of fixed height and lets it scroll if it is taller. May be called
// again with other text: the panel is kept and everything else is set anew. The order matters,
// since the text must be wrapped to the width before its height can be measured, and the scroll
// area depends on that height.
void AllianceNewsAnnouncementScrollLayer::updateLayer(const std::string& text, float top, float bottom, float textWidth,
                                                      float viewHeight, engine::Vec2 position, engine::Color colour) {
    topBorder = top;
    bottomBorder = bottom;
    setScrollArea({width, viewHeight}, {0, bottom});
    // Created on the first call only; later calls reuse it.
    if (!textPanel) addPoolWidget(container, &poolWidgets_, textPanel, kTextLayout);
    auto* label = textPanel ? ui_get_child_text(textPanel, "Label_6") : nullptr;
    engine::Widget* frame = textPanel ? ui_get_child_widget(textPanel, "Panel_1") : nullptr;
    if (!label || !frame) return;
    const engine::Size box{textWidth, viewHeight};
    // The label needs its wrapping width before the text is set, as its height is read back
    // afterwards.
    label->setContentSize(box);
    frame->setContentSize(box);
    textPanel->setContentSize(box);
    textPanel->setPosition(position);
    label->setLineBreakWithoutSpace(false);
    label->setTextColor(colour);
    game::ui::setMultiLineText(label, text, {.raw = true});
    // Never less than the view: a text 60 high gives 110, one 180 high gives 180. A short text
    // thus fills the view and does not scroll.
    const float textHeight = std::max(label->getContentSize().height, viewHeight);
    frame->setContentSize({textWidth, textHeight});
    textPanel->setContentSize({textWidth, textHeight});
    // Puts the label's upper edge at the panel's upper edge whatever its anchor. With a panel of
    // 110 and a label of 60, an anchor of 1 gives y = 110 and an anchor of 0 gives y = 50; both
    // put the upper edge at 110.
    label->setPosition(
        {label->getPosition().x, textHeight - label->getContentSize().height * (1 - label->getAnchorPoint().y)});
    const bool scrolls = textHeight > viewHeight;
    container->setContentSize({width, textHeight});
    container->setPosition({});
    scrollView->setInnerContainerSize({width, textHeight});
    scrollView->setContentSize({width, viewHeight});
    scrollView->setBounceEnabled(scrolls);
    // A long text starts at its beginning, even if an earlier one had been scrolled.
    if (scrolls) scrollView->jumpToTop();
}

// False until updateLayer has created the panel. Afterwards it compares the same two heights that
// decide about the bounce.
bool AllianceNewsAnnouncementScrollLayer::isScrollable() const {
    return textPanel && textPanel->getContentSize().height > scrollView->getContentSize().height;
}

// Reports no tap as handled, so the touch is left for others in the chain.
bool AllianceNewsAnnouncementScrollLayer::onClick(engine::Touch*) { return false; }

// A cell

bool AllianceNewsWidget::init() {
    if (!engine::Widget::init()) return false;
    // A starting size only; each update sets the size for the kind it shows.
    setContentSize({kWidth, newsRowHeight(AllianceNewsInfo::Item)});
    return true;
}

// Static, so the table can learn a row's height before a cell for it exists.
float AllianceNewsWidget::getWidgetHeight(const AllianceNewsInfo& info) { return newsRowHeight(info.kind); }

// A cell may be reused for an entry of another kind. Each case therefore makes sure its panel
// exists first, then fills and shows it and hides the other two.
void AllianceNewsWidget::updateWidget(const AllianceNewsInfo& info) {
    switch (info.kind) {
        case AllianceNewsInfo::More:
            initMoreBtn();
            updateMoreBtn(info.page);
            break;
        case AllianceNewsInfo::Heading:
            initTime();
            // The timestamp is in milliseconds and is cut to whole seconds: 90500 becomes 90.
            updateTime(getTimeDateString_minutes(info.timestamp / 1000));
            break;
        case AllianceNewsInfo::Item:
            initItem();
            updateItem(info);
            break;
        default: break;
    }
}

void AllianceNewsWidget::initItem() {
    if (itemPanel) return;
    itemPanel = game::ui::createWidget(this, kItemLayout, engine::Vec2{});
    if (itemPanel) itemPanel->setLocalZOrder(kNewsCellZOrder);
}

// News without a description leaves the cell untouched. buildEntries filters such news out, so
// listed items normally have one.
void AllianceNewsWidget::updateItem(const AllianceNewsInfo& info) {
    const auto desc = info.news ? AllianceNewsDesc::getAllianceNewsDesc(info.news->getNewsId()) : nullptr;
    if (!itemPanel || !desc) return;
    // Colour 0 shows the first background and colour 1 the second; another value shows neither.
    fill(itemPanel, {Fill::shown("Image_bg1", desc->getColor() == 0), Fill::shown("Image_bg2", desc->getColor() == 1),
                     Fill::image("Image_icon", desc->getIcon(info.news))});
    game::ui::setMultiLineText(itemPanel, "Label_text", desc->getDescription(info.news), {.raw = true});
    itemPanel->setVisible(true);
    setContentSize(itemPanel->getContentSize());
    if (timeLabel) timeLabel->setVisible(false);
    if (morePanel) morePanel->setVisible(false);
}

void AllianceNewsWidget::initTime() {
    if (timeLabel) return;
    timeLabel = engine::Text::create("", kNewsTimeFont, kNewsTimeFontSize);
    timeLabel->setTextColor(engine::colors::kWhite);
    timeLabel->setAlignment(engine::TextAlign::Center);
    timeLabel->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the label's middle, so this centres it across the cell and over a row height
    // of 30, at y = 15.
    timeLabel->setPosition({kWidth / 2, kNewsTimeSize.height / 2});
    timeLabel->setContentSize(kNewsTimeSize);
    addChild(timeLabel, kNewsCellZOrder);
}

// Writes to the label without a check, so initTime has to run first, as updateWidget sees to.
void AllianceNewsWidget::updateTime(const std::string& text) {
    game::ui::writeText(timeLabel, text);
    timeLabel->setVisible(true);
    setContentSize(kNewsTimeSize);
    if (itemPanel) itemPanel->setVisible(false);
    if (morePanel) morePanel->setVisible(false);
}

void AllianceNewsWidget::initMoreBtn() {
    if (morePanel) return;
    addWidget(this, morePanel, kMoreLayout);
    if (!VERIFY(morePanel)) return;
    morePanel->setLocalZOrder(kNewsCellZOrder);
    fill(morePanel, {Fill::key("Button_5", kMoreCaption)});
}

void AllianceNewsWidget::updateMoreBtn(int32_t nextPage) {
    if (!morePanel) return;
    morePanel->setVisible(true);
    // Kept for onClick, which runs later and no longer has the entry at hand.
    page = nextPage;
    setContentSize({kWidth, newsRowHeight(AllianceNewsInfo::More)});
    if (itemPanel) itemPanel->setVisible(false);
    if (timeLabel) timeLabel->setVisible(false);
}

// Only a cell that currently shows the load-more panel reacts. The visibility check matters
// because a reused cell may still own a hidden one.
bool AllianceNewsWidget::onClick(engine::Touch* touch) {
    if (!morePanel || !morePanel->isVisible()) return false;
    return onClicks(morePanel, touch, {{"Button_5", "", [this] {
                                            engine::Widget* button = ui_get_child_widget(morePanel, "Button_5");
                                            // Further taps are dropped while the button waits for
                                            // the news notification, so one page is not asked for
                                            // twice.
                                            if (isBusy(button)) return;
                                            showBusy(button, note::kUiGetAllianceNews);
                                            AllianceManager::getInstance()->doGetAllianceNews(page);
                                        }}});
}

// The list

bool AllianceNewsTableViewLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    fitVisibleScreen(newsRowHeight(AllianceNewsInfo::Item), getUIResourceMenuHeight() + kHeaderRoom, kBottomBorder);
    actualHeight = topBorder + bottomBorder;
    initTableView();
    overlay = game::ui::addMask(this, visible);
    // The same notification answers the first request and those of the load-more button, so both
    // end in onNewsArrived.
    observe(this, note::kUiGetAllianceNews, &AllianceNewsTableViewLayer::onNewsArrived);
    return true;
}

// A lord without an alliance has no news to ask for.
void AllianceNewsTableViewLayer::updateNews() {
    if (isBusy(this) || !AllianceDataManager::getInstance()->hasAlliance()) return;
    showBusy(this, {.reply = note::kUiGetAllianceNews}, overlay);
    AllianceManager::getInstance()->doGetAllianceNews(AllianceDataManager::getInstance()->getNewsCurrentPage());
}

// Turns the stored news into rows, newest first: a heading, the items that belong to it, the next
// heading and so on, with a load-more row at the end if the server has more. Reads the store and
// changes nothing in it.
std::vector<AllianceNewsInfo> AllianceNewsTableViewLayer::buildEntries() {
    const auto& store = *AllianceDataManager::getInstance();
    const auto& news = store.getNews();
    std::vector<std::shared_ptr<AllianceNewsData>> kept;
    for (const auto& [id, item] : news) {
        // News without a configured description could not be drawn and would leave a blank row.
        if (item && AllianceNewsDesc::getAllianceNewsDesc(item->getNewsId())) kept.push_back(item);
    }
    // A stable sort keeps news of the same time in the store's order, so they do not swap places
    // between rebuilds.
    std::ranges::stable_sort(kept, [](const auto& a, const auto& b) { return a->getTimestamp() > b->getTimestamp(); });
    std::vector<AllianceNewsInfo> built;
    int64_t heading = 0;
    for (const auto& item : kept) {
        // The span is measured from the heading, not from the item before. With a span of 100 and
        // times 500, 450 and 380, the headings are 500 and 380, because 500 - 380 = 120 exceeds
        // it. A heading of 0 means that none has been set yet.
        if (heading == 0 || heading - item->getTimestamp() > kHeadingSpanMs) {
            heading = item->getTimestamp();
            built.push_back({.kind = AllianceNewsInfo::Heading, .timestamp = heading});
        }
        built.push_back({.kind = AllianceNewsInfo::Item, .timestamp = item->getTimestamp(), .news = item});
    }
    // Counts all stored news, including those dropped above, since the server's total and page
    // size know nothing of that filter.
    const auto loaded = static_cast<int64_t>(news.size());
    if (loaded < store.getNewsCount()) {
        const int32_t current = store.getNewsCurrentPage();
        // Asks for the next page only once the pages so far are full. On page 2 with 20 per page,
        // 40 loaded items lead to page 3, while 33 ask for page 2 again.
        const bool pageFull = loaded >= static_cast<int64_t>(current) * store.getNewsPerPage();
        built.push_back({.kind = AllianceNewsInfo::More, .more = true, .page = pageFull ? current + 1 : current});
    }
    return built;
}

void AllianceNewsTableViewLayer::onNewsArrived(engine::Payload) {
    entries = buildEntries();
    // Keeps the scroll position, so a newly loaded page does not throw the reader back to the top.
    resetTableViewAndHoldPosition();
}

int32_t AllianceNewsTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(entries.size());
}

engine::Size AllianceNewsTableViewLayer::tableCellSizeForIndex(engine::TableView*, int32_t index) {
    // An index beyond the entries gets a row without height instead of a read out of range.
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return {AllianceNewsWidget::kWidth, 0};
    return {AllianceNewsWidget::kWidth, AllianceNewsWidget::getWidgetHeight(entries[static_cast<size_t>(index)])};
}

engine::Widget* AllianceNewsTableViewLayer::createItem(int32_t) { return AllianceNewsWidget::create(); }

engine::TableViewCell* AllianceNewsTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    // If no row could be prepared, the cell is returned as prepareRow left it.
    if (auto* row = prepareRow<AllianceNewsWidget>(table, index, entries, &cell))
        row->updateWidget(entries[static_cast<size_t>(index)]);
    return cell;
}

bool AllianceNewsTableViewLayer::onClick(engine::Touch* touch) { return clickShownRows<AllianceNewsWidget>(touch); }

// The screen

bool AllianceNewsLayer::init() {
    setContentSize(visibleSize_);
    addUIMenu(kNewsTitle);
    game::ui::addPanelFrame(this, root, visibleSize_);
    const float bar = getUIResourceMenuHeight();
    header = game::ui::createWidget(this, kHeaderLayout, bar);
    const auto alliance = AllianceDataManager::getInstance()->hasAlliance()
                              ? AllianceDataManager::getInstance()->getAllianceData()
                              : nullptr;
    // Falls back to the default text both without an alliance and with an empty announcement.
    const std::string text =
        alliance && !alliance->getNewsAnnouncement().empty() ? alliance->getNewsAnnouncement() : tr(kNoAnnouncement);
    announcement = AllianceNewsAnnouncementScrollLayer::create();
    if (announcement) {
        addChild(announcement);
        announcement->setVisible(true);
        announcement->setTouchChainEnabled(true);
        announcement->setTouchChainPriority(AllianceNewsAnnouncementScrollLayer::kZOrder);
        addTouchChainNode(announcement);
        announcement->onShow();
        // The top and bottom borders are distances from the two screen edges. For a height of 1000
        // and a bar of 100 they are 117.5 and 772.5, which leaves 110 for the view.
        announcement->updateLayer(text, bar + kAnnouncementTop, visibleSize_.height - bar - kAnnouncementBelowBar,
                                  kAnnouncementWidth, kAnnouncementHeight, kAnnouncementPosition,
                                  engine::colors::kWhite);
    }
    // If the header could not be created, the list takes its room as well.
    const float headerHeight = header ? header->getContentSize().height : 0;
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - bar - headerHeight},
                           kNewsListPriority);
    if (list) {
        list->onShow();
        // The first request; the list stays without rows until the reply comes.
        list->updateNews();
    }
    return true;
}

bool AllianceNewsLayer::onClick(engine::Touch*) { return false; }
