/*
 * Shows released gems in rows, one row for each group, on a screen with optional tabs.
 * `initScrollView` resets the layout and makes a hidden model row; `refreshView` then filters and
 * groups the configuration and starts the frame updates, which copy the model a few groups at a
 * time. When the last group is done the model is removed and the newest release is stored as seen.
 * The screen places the list below its menu and tab bar and repeats both calls, in that order,
 * when a tab is tapped.
 */
#include "Classes/View/Building/NewIronSmith/GemHandbookLayer.h"

#include <algorithm>
#include <string>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/NewIronSmith/ForgeLists.h"
#include "Classes/View/Dialog/Hero/GemInfoDialog.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UICamera.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr float kHandbookBottom = 150;

void registerGemHandbookScreens(ScreenRegistry& screens) { screens.add<GemHandbookLayer>(ScreenId::GemHandbookLayer); }
// The initialiser registers the screen while the program's statics are set up. The value itself is
// not read, hence the attribute.
[[maybe_unused]] const bool kGemHandbookRegistered = ScreenRegistry::family(&registerGemHandbookScreens);

// Configuration holds releases in milliseconds, while the stored time of the last seen gem is in
// seconds: 1,700,000,000,000 becomes 1,700,000,000, which fits 32 bits.
int32_t releaseSeconds(const GemConfig& gem) { return static_cast<int32_t>(gem.getRelease() / kMsPerSecond); }

}  // namespace

// The list

bool GemHandbookListLayer::init() { return engine::Layer::init(); }

// Starts the layout over and stops a build that is still running. Rows already made stay in place
// until `refreshView` recycles them.
void GemHandbookListLayer::initScrollView(int32_t top, int32_t bottom) {
    unscheduleUpdate();
    // The window is the screen's height; the rows stand between the borders.
    fitScreenBetween(static_cast<float>(top), static_cast<float>(bottom));
    actualHeight = topBorder + bottomBorder;
    // The height counts only the borders and the cursor stands at the top, as for a list without
    // rows.
    cursorY = rowsTop();
    if (rowTemplate) rowTemplate->removeFromParent();
    rowTemplate = nullptr;
    rowTemplate = game::ui::createWidget(container, kRowLayout, engine::Vec2{0, 0});
    if (rowTemplate) {
        rowTemplate->setVisible(false);
        game::ui::fill(rowTemplate, {Fill::hidden("Image_new")});
    }
    resize();
}

// `gemPanels` points at children of the rows, so it has to be emptied with them; `onClick` would
// otherwise test panels of removed rows.
void GemHandbookListLayer::recycleCopiedItems() {
    for (engine::Widget* row : rows) row->removeFromParent();
    rows.clear();
    gemPanels.clear();
}

// Only prepares the groups; the rows appear in the following frames through `update`. Without
// `slotTabs` the tab number has no effect and gems of every slot are listed.
void GemHandbookListLayer::refreshView(bool slotTabs, int32_t tab) {
    recycleCopiedItems();
    // A finished build let its row model go: the list is laid out from the top again, with a new one.
    if (!rowTemplate) initScrollView(static_cast<int32_t>(topBorder), static_cast<int32_t>(bottomBorder));
    groups.clear();
    groupKeys.clear();
    nextGroup = groupCount = 0;
    const int64_t now = server_timestamp();
    for (const auto& [id, gem] : GemConfig::getGemConfigs()) {
        // A type order of 0 keeps a gem out of the handbook, as does a release that is still to
        // come.
        if (gem->getTypeOrder() == 0 || gem->getRelease() > now) continue;
        // Each tab drops the other tab's slot instead of asking for its own, so a gem whose slot
        // is neither 0 nor 1 appears under both.
        if (slotTabs && tab == 0 && gem->getSlot() == 1) continue;
        if (slotTabs && tab == 1 && gem->getSlot() == 0) continue;
        // Only ever raised here, so changing to a tab with older gems does not lower it.
        latestGemRelease = std::max(latestGemRelease, releaseSeconds(*gem));
        groups[gem->getTypeOrder()].push_back(id);
    }
    for (const auto& [key, gems] : groups) groupKeys.push_back(key);
    // Groups with the highest type order come first.
    std::ranges::sort(groupKeys, std::greater<>());
    groupCount = static_cast<int32_t>(groupKeys.size());
    scheduleUpdate();
}

// Building a limited number of groups in each frame spreads the cost of copying rows. An empty
// list passes straight to the closing steps in its first frame.
void GemHandbookListLayer::update(float /*seconds*/) {
    for (int32_t built = 0; built < kGroupsPerFrame && nextGroup < groupCount; ++built, ++nextGroup)
        buildRow(groups[groupKeys[static_cast<size_t>(nextGroup)]]);
    resize();
    if (nextGroup < groupCount) return;
    if (rowTemplate) rowTemplate->removeFromParent();
    rowTemplate = nullptr;
    LocalDataManager* local = LocalDataManager::getInstance();
    // Stored only after the last row, because `buildRow` compares with this value to mark new
    // gems; stored any earlier, rows still to be built would lose their mark.
    if (local->getGemNewTime() < latestGemRelease) local->setGemNewTime(latestGemRelease);
    unscheduleUpdate();
    nextGroup = groupCount = 0;
}

// The ids are taken by value, since they are sorted here and the group should stay as it was
// collected.
void GemHandbookListLayer::buildRow(std::vector<int32_t> gems) {
    // Only complete groups get a row. If the filter or a later release has removed one gem of a
    // set, the whole set is left out.
    if (gems.size() != kGemsPerRow || !rowTemplate) return;
    const auto orderOf = [](int32_t id) {
        const auto gem = GemConfig::getGemConfig(id);
        return gem ? gem->getOrder() : 0;
    };
    std::ranges::sort(gems, [&](int32_t left, int32_t right) { return orderOf(left) > orderOf(right); });
    engine::Widget* row = forge::addRowCopy(container, rowTemplate, cursorY, actualHeight);
    if (!VERIFY(row)) return;
    const auto first = GemConfig::getGemConfig(gems.front());
    if (first) {
        const int32_t release = releaseSeconds(*first);
        // A group is marked when its first gem belongs to the newest release and that release has
        // not been seen. With the newest at 2000 and 1500 stored, a group of 2000 is marked and
        // one of 1800 is not; once 2000 is stored, neither is.
        fill(row, {Fill::shown("Image_new", release == latestGemRelease &&
                                                LocalDataManager::getInstance()->getGemNewTime() < release),
                   Fill::key("Label_name", first->getName())});
    }
    for (size_t index = 0; index < gems.size(); ++index) {
        const auto gem = GemConfig::getGemConfig(gems[index]);
        engine::Widget* panel = ui_get_child_widget(row, "Panel_g" + std::to_string(index + 1));
        if (!gem || !VERIFY(panel)) continue;
        gemPanels.push_back({panel, gems[index]});
        // A gem the player has never held may have no record, which counts as 0 and gets the
        // colour for a shortage below.
        const auto held = EquipmentDataManager::getInstance()->getGemData(gems[index]);
        const int32_t count = held ? held->getGemNums() : 0;
        fill(panel, {Fill::text("Label_up", tr("142207", gem->getColor() + 1)),
                     Fill::text("Label_down", toThousandSeparatorString(count)), Fill::hidden("Image_select")});
        if (engine::Text* label = ui_get_child_text(panel, "Label_down"); count == 0 && label)
            label->setTextColor(game::ui::kShortText);
        ImageDownloaderNode::downloadImage(panel, "Image_gem", gem->getIcon(), picture::kIconMaterial0000);
    }
    rows.push_back(row);
}

// Goes on through all panels after a hit, so that the former selection is cleared in the same
// pass. With a main scene present the result is false even for a hit.
bool GemHandbookListLayer::onClick(engine::Touch* touch) {
    if (!UIManager::getInstance()->getMainScene()) return true;
    for (const GemPanel& gem : gemPanels) {
        const bool hit = ui_is_clicked(gem.panel, touch);
        game::ui::fill(gem.panel, {Fill::shown("Image_select", hit)});
        if (!hit) continue;
        GemInfoDialog::showWindow(gem.gemId);
        // Scrolling is locked once the gem's dialog has been opened, and stays so until
        // `setScrollCan` is called.
        if (scrollView) scrollView->setDirection(engine::ScrollView::Direction::None);
        const auto config = GemConfig::getGemConfig(gem.gemId);
        if (config && config->getExchange() > 0) UserManager::getInstance()->doGetGemShopBag({config->getExchange()});
    }
    return false;
}

void GemHandbookListLayer::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollView::Direction::Vertical);
}

// The screen

bool GemHandbookLayer::init() {
    if (!engine::Layer::init()) return false;
    setContentSize(visibleSize_);
    addUIMenu("141909");
    game::ui::addPanelFrame(this, background, visibleSize_);
    const float menuHeight = getUIResourceMenuHeight();
    // The tabs depend on this function's configuration row. Without it no bar is made, and the
    // list shows all slots together.
    slotTabs = FunctionDesc::getFunctionDesc("gem_4th") != nullptr;
    if (slotTabs) {
        addWidget(this, tabBar, kTabBarLayout, {0, 0});
        if (tabBar) {
            tabBarHeight = tabBar->getContentSize().height;
            // Puts the bar directly under the menu: a screen 1000 high with a menu of 80 and a bar
            // of 60 gives 860.
            tabBar->setPosition({0, visibleSize_.height - menuHeight - tabBarHeight});
            fill(tabBar, {Fill::key("Label_left", "141912"), Fill::key("Label_right", "141913"),
                          Fill::shown("Image_left"), Fill::hidden("Image_right")});
        }
    }
    handbookList = GemHandbookListLayer::create();
    if (!handbookList) return false;
    handbookList->setAnchorPoint({0, 0});
    handbookList->setPosition({0, 0});
    handbookList->setContentSize(
        {visibleSize_.width, visibleSize_.height - menuHeight - tabBarHeight - kHandbookBottom});
    game::ui::hangInChain(this, handbookList, kListOrder);
    // These are the same borders that `onClick` passes when the tab changes; if they differed, the
    // rows would shift at the first tap.
    handbookList->initScrollView(static_cast<int32_t>(menuHeight + tabBarHeight),
                                 static_cast<int32_t>(kHandbookBottom));
    maskLayer = game::ui::addMask(this, visibleSize_);
    applyUICameraMask(maskLayer);
    return true;
}

void GemHandbookLayer::refreshview() {
    if (handbookList) handbookList->refreshView(slotTabs, 0);
}

void GemHandbookLayer::setListScrollCan() {
    if (handbookList) handbookList->setScrollCan();
}

bool GemHandbookLayer::onClick(engine::Touch* touch) {
    // Handles the tab bar only, so without one there is nothing to test.
    if (!tabBar || !handbookList) return false;
    int32_t tab = 0;
    if (ui_child_is_clicked(tabBar, "Panel_2", touch)) {
        tab = 0;
    } else if (ui_child_is_clicked(tabBar, "Panel_3", touch)) {
        tab = 1;
    } else {
        return false;
    }
    fill(tabBar, {Fill::shown("Image_left", tab == 0), Fill::shown("Image_right", tab == 1)});
    // Must come before `refreshView`, which resets the layout by itself only when the model row is
    // gone. During an unfinished build the model still exists, and the new tab's rows would start
    // where the old ones had stopped.
    handbookList->initScrollView(static_cast<int32_t>(getUIResourceMenuHeight() + tabBarHeight),
                                 static_cast<int32_t>(kHandbookBottom));
    handbookList->refreshView(slotTabs, tab);
    return true;
}

void GemHandbookLayer::updateInventory() {
    // Nothing observes its reply: the inventory that opens the handbook has fetched the data already.
    if (isBusy(this)) return;
    // The mark is set before the request goes out, so a second call finds the screen busy and
    // sends nothing.
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}
