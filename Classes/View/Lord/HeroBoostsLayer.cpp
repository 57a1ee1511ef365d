/*
 * Builds the scrolling list of boosts under a header, and the page that holds it. The page creates
 * the list once, then has it laid out and refilled at each update. Widgets are placed from the top
 * down by a cursor, while the content height grows by the same amount. Titles and items stay in
 * one row list, where tags hold their state and data ids their section, so a click rearranges
 * existing widgets instead of building new ones.
 */
#include "Classes/View/Lord/HeroBoostsLayer.h"

#include <algorithm>
#include <map>

#include "Classes/Config/Hero/HeroBoostConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/HeroBoostValues.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kBoostsPower[] = "161100";
constexpr char kBoostsHeader[] = "new/lords_new_70_1";
constexpr char kBoostsTitleRow[] = "lords_new_71_1";
constexpr char kBoostsItemRow[] = "lords_new_72_1";
constexpr float kBoostsListDrop = 85;
constexpr float kBoostsListBottom = 150;
constexpr int32_t kBoostsListOrder = 400;
/// Under each section's title.
constexpr float kBoostsSectionGap = 5;
/// The frame of a section after a collapse or an expansion.
constexpr float kBoostsFrameBase = 60;

float heroBoostsHeightOf(const engine::Widget* widget) { return widget ? widget->getContentSize().height : 0; }

/// The section's frame hangs from the top of its title over the section's lines.
void sizeFrame(engine::Widget* title, float frameWidth, float frameHeight) {
    engine::Widget* frame = ui_get_child_widget(title, "Image_bg");
    if (!frame) return;
    // With the anchor on the top edge, a new height moves only the bottom of the frame.
    frame->setAnchorPoint({0.5F, 1});
    frame->setPositionY(heroBoostsHeightOf(title));
    frame->setContentSize({frameWidth, frameHeight});
}

float frameWidthOf(engine::Widget* title) {
    engine::Widget* frame = ui_get_child_widget(title, "Image_bg");
    // Without a frame the 0 has no effect, because sizeFrame returns early in that case too.
    return frame ? frame->getContentSize().width : 0;
}

bool isTitle(const engine::Widget* widget) {
    return widget->getTag() == HeroBoostsScrollView::kTitleExpanded ||
           widget->getTag() == HeroBoostsScrollView::kTitleCollapsed;
}

bool isItem(const engine::Widget* widget) {
    return widget->getTag() == HeroBoostsScrollView::kItemShown ||
           widget->getTag() == HeroBoostsScrollView::kItemHidden;
}

}  // namespace

// The list.

void HeroBoostsScrollView::removeBuilt() {
    recycleCopiedItems();
    // The loop goes over the addresses of the members so that it can null them; on the first build
    // all three are null already.
    for (engine::Widget** built : {&header, &titleTemplate, &itemTemplate}) {
        if (*built) (*built)->removeFromParent();
        *built = nullptr;
    }
}

// Cursor and content height move in step: from a cursor of 500, a widget 40 high with a gap of 5
// leaves the cursor at 455 and adds 45 to the height.
void HeroBoostsScrollView::place(engine::Widget* widget, float extraGap) {
    widget->setAnchorPoint({0, 1});
    widget->setPosition({0, cursor});
    const float used = heroBoostsHeightOf(widget) + extraGap;
    actualHeight += used;
    cursor -= used;
}

// Needs the size from setViewSize first, and must run before refreshView, which clones the
// templates made here. Rows of an earlier build are removed as well.
void HeroBoostsScrollView::initScrollView(float top, float bottom) {
    removeBuilt();
    topBorder = top;
    bottomBorder = bottom;
    const float area = height - topBorder - bottomBorder;
    setScrollArea({width, area}, {0, bottomBorder});
    // The borders count as content from the start. With a height of 800 and borders of 100 and
    // 150, the area and cursor are 550 and the content height is 250.
    actualHeight = topBorder + bottomBorder;
    cursor = area;

    itemTemplate = game::ui::createWidget(container, kBoostsItemRow, engine::Vec2{});
    titleTemplate = game::ui::createWidget(container, kBoostsTitleRow, engine::Vec2{});
    // The templates stay hidden in the container and serve only as models, so each clone has to be
    // made visible.
    for (engine::Widget* model : {itemTemplate, titleTemplate}) {
        if (VERIFY(model)) model->setVisible(false);
    }

    addHeader();
    // Saved after the header is placed, so that refreshView2 can rewind to just below it without
    // building the header again.
    savedCursor = cursor;
    savedHeight = actualHeight;
    resize();
}

void HeroBoostsScrollView::addHeader() {
    addWidget(container, header, kBoostsHeader);
    // Without a header the cursor doesn't move, and the first section starts at the top.
    if (!VERIFY(header)) return;
    place(header);
    const auto lord = GameUser::getInstance()->getGeneral();
    const double power = lord ? static_cast<double>(lord->getPower()) : 0;
    fill(header, {Fill::text("Label_3", tr(kBoostsPower, num_to_english_text(power)))});
}

// The rows are plain pointers, so the list is emptied together with the removal to leave none
// behind to a widget that may be gone.
void HeroBoostsScrollView::recycleCopiedItems() {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
}

std::string HeroBoostsScrollView::getEffectValue(const std::vector<int32_t>& ids) const {
    return heroboost::listValueText(int32_t(heroboost::Kind::Number), ids);
}

std::string HeroBoostsScrollView::getEffectPercent(const std::vector<int32_t>& ids) const {
    return heroboost::listValueText(int32_t(heroboost::Kind::Percent), ids);
}

std::string HeroBoostsScrollView::getEffectTimeDeviation(const std::vector<int32_t>& ids) const {
    return heroboost::listValueText(int32_t(heroboost::Kind::Time), ids);
}

std::vector<HeroBoostsScrollView::Line> HeroBoostsScrollView::collectLines() {
    std::vector<Line> lines;
    for (const HeroBoostConfig* row : heroboost::releasedRows()) {
        const std::vector<int32_t> ids = heroboost::effectIds(row->getEffect());
        const std::string value = heroboost::listValueText(row->getType1(), ids);
        const std::string zero = heroboost::listZeroText(row->getType1());
        // Compared before the sign is added, since "+0" would not equal "0". A kind without a zero
        // text is kept.
        if (row->getTypeShow() == 1 && !zero.empty() && value == zero) continue;
        lines.push_back({.section = row->getTypeName(),
                         .order = row->getOrder(),
                         .name = row->getName(),
                         .value = heroboost::signText(row->getType2()) + value});
    }
    return lines;
}

// Starts at the current cursor and doesn't rewind it, so initScrollView has to come before each
// call, as in updateBoosts.
void HeroBoostsScrollView::refreshView() {
    recycleCopiedItems();
    if (!titleTemplate || !itemTemplate) return;
    // Sections in the text order of their group keys, each line in its own order.
    std::map<std::string, std::vector<Line>> sections;
    for (Line& line : collectLines()) sections[line.section].push_back(std::move(line));
    const float titleHeight = heroBoostsHeightOf(titleTemplate), itemHeight = heroBoostsHeightOf(itemTemplate);
    for (auto& [section, lines] : sections) {
        // The sort is stable, so lines with equal order keep the order in which they were
        // collected.
        std::ranges::stable_sort(lines, {}, &Line::order);
        engine::Widget* title = widget_clone(titleTemplate);
        if (!VERIFY(title)) continue;
        container->addChild(title);
        title->setVisible(true);
        rows.push_back(title);
        // The section is looked up twice: the first result is the key for the second.
        fill(title, {Fill::hidden("Image_right"), Fill::shown("Image_down"), Fill::text("Label_t", tr(tr(section)))});
        // The data id ties a title to its items; refreshView2 finds the clicked section's rows by
        // it.
        title->setDataId(section);
        title->setTag(kTitleExpanded);
        place(title, kBoostsSectionGap);
        // Counts all lines, also those without a widget. A title of 50 and three lines of 40 make
        // a frame of 170.
        sizeFrame(title, frameWidthOf(title), titleHeight + itemHeight * static_cast<float>(lines.size()));

        // Advances only for items really made, so that the stripes alternate without a break over
        // skipped lines.
        size_t stripe = 0;
        for (const Line& line : lines) {
            if (!line.made) continue;
            engine::Widget* item = widget_clone(itemTemplate);
            if (!VERIFY(item)) continue;
            container->addChild(item);
            item->setVisible(true);
            item->setTag(kItemShown);
            item->setDataId(section);
            place(item);
            fill(item, {Fill::text("Label_left", tr(line.name)), Fill::text("Label_right", tr(line.value)),
                        Fill::shown("Image_6", stripe % 2 == 0)});
            ++stripe;
            rows.push_back(item);
        }
    }
    resize();
}

bool HeroBoostsScrollView::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rows) {
        if (!isTitle(row) || !ui_is_clicked(ui_get_child_widget(row, "Panel_1"), touch)) continue;
        clickedSection = row->getDataId();
        // The tag must change before refreshView2, which reads the title's new state from it.
        row->setTag(row->getTag() == kTitleExpanded ? kTitleCollapsed : kTitleExpanded);
        refreshView2();
        return true;
    }
    return false;
}

// Works in two passes: the first flips the clicked section's items, the second places the rows
// again. Items start shown under an expanded title and flip with it, so their states stay matched.
void HeroBoostsScrollView::refreshView2() {
    int32_t counted = 0;
    for (engine::Widget* row : rows) {
        if (!isItem(row) || row->getDataId() != clickedSection) continue;
        row->setTag(row->getTag() == kItemShown ? kItemHidden : kItemShown);
        ++counted;
    }
    cursor = savedCursor;
    actualHeight = savedHeight;
    // Each title precedes its items in the list, so a single walk from the saved cursor restores
    // the layout.
    for (engine::Widget* row : rows) {
        if (isTitle(row)) {
            place(row, kBoostsSectionGap);
            if (row->getDataId() != clickedSection) continue;
            const bool expanded = row->getTag() == kTitleExpanded;
            fill(row, {Fill::shown("Image_right", !expanded), Fill::shown("Image_down", expanded)});
            sizeFrame(row, frameWidthOf(row),
                      kBoostsFrameBase + (expanded ? heroBoostsHeightOf(row) * static_cast<float>(counted) : 0));
        } else if (row->getTag() == kItemShown) {
            place(row);
            row->setVisible(true);
        } else if (row->getDataId() == clickedSection) {
            // Hidden items aren't placed and take no room. Those of other sections went invisible
            // when their own section was clicked, so they need nothing here.
            row->setVisible(false);
        }
    }
    resize();
}

// The page.

bool HeroBoostsLayer::initPage(const std::string& titleKey) {
    setContentSize(visibleSize_);
    addUIMenu(titleKey);
    addListPage(this, background, visibleSize_);
    return true;
}

void HeroBoostsLayer::updateBoosts() {
    const float menuHeight = getUIResourceMenuHeight();
    if (!scrollView) {
        scrollView = makeScrollView();
        // The member stays null after a failed creation, so the next call tries again.
        if (!scrollView) return;
        scrollView->setAnchorPoint({0, 0});
        scrollView->setPosition({0, 0});
        // Must precede initScrollView, which works from this height. A page of 1280 with a menu of
        // 100 gives a view of 1095, and the borders of 100 and 150 then leave an area of 845.
        scrollView->setViewSize({visibleSize_.width, visibleSize_.height - menuHeight - kBoostsListDrop});
        game::ui::hangInChain(this, scrollView, kBoostsListOrder);
    }
    // The border is cut to whole units: a menu height of 100.6 gives 100.
    scrollView->initScrollView(static_cast<float>(static_cast<int32_t>(menuHeight)), kBoostsListBottom);
    scrollView->refreshView();
}

namespace {

void registerHeroBoostsScreens(ScreenRegistry& screens) { screens.add<HeroBoostsLayer>(ScreenId::HeroBoostsLayer); }
// Initialising this constant makes the registering call during static initialisation; its value is
// never read, hence the attribute.
[[maybe_unused]] const bool kHeroBoostsScreensRegistered = ScreenRegistry::family(&registerHeroBoostsScreens);

}  // namespace
