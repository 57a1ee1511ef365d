/*
 * Lets the player choose a kind of target on the world map and a level, and starts the search for
 * it. Opening requests the searchable ids; the reply sorts them into tabs, and from then on a tab
 * or cell choice sets selectedId, from which first the level limit and then the remembered level
 * follow. Cells report a tap by notification and get the selection back through the strip. The
 * current tab, the chosen kind and the scroll place of each tab live in the process-wide Memory
 * and so outlast the window, while the level of each kind is kept by LocalDataManager. Several
 * methods also obey the tutorial, whose step names a button in its area text.
 */
#include "Classes/View/World/Search/WorldSearchWindow.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/BuildingQueue.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/SFSClient.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ScrollPercent.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Singleton.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr std::array<const char*, WorldSearchWindow::kTabCount> kSearchTabNames{"N607024", "N607025", "N607026"};
// The order is the ranking: researchTier returns the place of the last one that the player has,
// counted from 1, and that number becomes the level limit.
constexpr std::array<int32_t, 5> kSearchResearches{2030000, 2030500, 2031100, 2031500, 2032200};
// Tab 0 is Button_4 in the layout, tab 1 is Button_5, and so on.
constexpr int32_t kFirstTabButton = 4;
/// The kinds whose levels follow the player's research, and those that show only their name.
constexpr int32_t kResearchedKind = 2;
constexpr int32_t kNamedKind = 3;
/// The tab whose levels go one above the strongest monster that the player has killed.
constexpr int32_t kMonsterTab = 2;
// This key is the beginning of the next one, so it is compared as a whole, while the longer one is
// searched for within the part.
constexpr char kSearchGuideKey[] = "button_search";
constexpr char kSearchGuideOkKey[] = "button_search_ok";
/// The slider's ends that a tap on its track does not reach.
constexpr float kTrackMargin = 20;
constexpr float kMarqueeMargin = 10;
constexpr float kMarqueeY = 3;
/// Where the tutorial's rectangle round a guided button is anchored.
constexpr engine::Vec2 kGuideAnchor{1, 147};

void worldSearchRegisterSearchScreens(ScreenRegistry& screens) {
    screens.add<WorldSearchWindow>(ScreenId::WorldSearchWindow);
}
[[maybe_unused]] const bool kWorldSearchScreensRegistered = ScreenRegistry::family(&worldSearchRegisterSearchScreens);

// Splits the area of the current tutorial step; empty when there is no step or the step is not
// limited. Callers read part 1 as the key of the guided button and part 2 as a kind's id, so they
// check the size first.
std::vector<std::string> searchGuideParts() {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isLimit()) return {};
    return getStringVectorFromRegex(step->getArea());
}

// Null without a main scene, and also when the scene's map layer is absent or of another type;
// callers test for it.
WorldMapLayer* searchMapLayer() {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    return scene ? dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer()) : nullptr;
}

void setMapWindowMark(bool open) {
    if (WorldMapLayer* map = searchMapLayer(); map && map->getBackgroundLayer())
        map->getBackgroundLayer()->setWndFalg(open);
}

/// A tap in the rectangle of the button's scaled size, anchored as the tutorial draws it.
bool inGuideRect(const engine::Widget* button, const engine::Touch* touch) {
    // A missing, hidden or dimmed button takes no guided tap.
    if (!button || !button->isVisible() || !button->isBright()) return false;
    const engine::Size size(button->getContentSize().width * button->getScaleX(),
                            button->getContentSize().height * button->getScaleY());
    const engine::Vec2 corner =
        button->convertToWorldSpaceAR({}) - engine::Vec2(size.width * kGuideAnchor.x, size.height * kGuideAnchor.y);
    return engine::Rect(corner.x, corner.y, size.width, size.height).contains(touch->getLocation());
}

}  // namespace

// A cell.

bool SearchResourceAndMonsterCell::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, body, kLayout);
    if (!VERIFY(body)) return false;
    ui_ = body;
    setContentSize(body->getContentSize());
    return true;
}

void SearchResourceAndMonsterCell::setData(const SearchConfig::Ptr& row, int32_t selected) {
    kind = row;
    selectedId = selected;
    refreshView();
}

void SearchResourceAndMonsterCell::setSelectId(int32_t id) {
    selectedId = id;
    refreshView();
}

void SearchResourceAndMonsterCell::refreshView() {
    if (!kind || !body) return;
    const bool open = kind->isOpen();
    // The name keeps to one line of its area, shrinking where it is long, so that every name of the strip stands on
    // one line under its icon and the backings are alike.
    fill({Fill::image("Image_1", kind->getIcon()), Fill::shown("Image_2", !open), Fill::shown("Image_3", !open),
          Fill::shown("Image_6", kind->getId() == selectedId), Fill::key("Label_5", kind->getName())});
    engine::Text* name = child<engine::Text>("Label_5");
    if (!name) return;
    // Sized after the fill, because the new text decides the label's height. The backing is 6
    // higher than the name and its top lies 3 above the name's position: a name 24 high gets a
    // backing of 30.
    if (engine::Widget* back = child("text_bg")) {
        back->setAnchorPoint(engine::anchors::kMiddleTop);
        back->setPosition(name->getPosition() + engine::Vec2(0, 3));
        back->setContentSize({back->getContentSize().width, name->getContentSize().height + 6});
    }
}

// Changes nothing in the cell itself: the window hears the notification, stores the choice and
// sends it back through setSelectId. The chosen cell ignores further taps. A kind that is not open
// can still be chosen, and the search button then stays dim.
bool SearchResourceAndMonsterCell::onClick(engine::Touch* touch) {
    if (!kind || kind->getId() == selectedId || !ui_child_is_clicked(body, "Image_1", touch)) return false;
    notify(note::kOnSearchItemClick, ValueMap{{"select_id", kind->getId()}});
    return true;
}

// The strip.

SearchResourceAndMonsterTab* SearchResourceAndMonsterTab::create(int32_t filter, int32_t width, int32_t height) {
    auto* strip = new (std::nothrow) SearchResourceAndMonsterTab();
    if (!strip) return nullptr;
    if (!strip->init(filter, width, height)) {
        strip->release();
        return nullptr;
    }
    // The caller has to add the strip to a parent, as refreshMonsterAndResourceTab does, for it to
    // outlive the autorelease pool.
    strip->autorelease();
    return strip;
}

bool SearchResourceAndMonsterTab::init(int32_t kindFilter, int32_t stripWidth, int32_t stripHeight) {
    filter = kindFilter;
    width = static_cast<float>(stripWidth);
    height = static_cast<float>(stripHeight);
    setContentSize({width, height});
    scrollView->setDirection(engine::ScrollDirection::Horizontal);
    // The cells stand where they are put.
    scrollView->setLayoutType(engine::Layout::Type::Absolute);
    container->setVisible(false);
    generateData();
    return true;
}

// refreshScrollView, refreshView and onClick find cells by walking this list, so it has to cover
// the kinds of each tab that the strip may show.
void SearchResourceAndMonsterTab::generateData() { SearchConfig::getSearchConfigByTab(filter, kinds); }

// Marks only the cells that exist now; those made later take the selection from setData in
// refreshScrollView.
void SearchResourceAndMonsterTab::setSelectId(int32_t id) {
    if (id == selectedId) return;
    selectedId = id;
    refreshView();
}

void SearchResourceAndMonsterTab::setCurrentTableId(int32_t table) {
    if (table == currentTable) return;
    currentTable = table;
    refreshScrollView();
}

// The tag is the kind's id, set in refreshScrollView. Kinds of the tabs not shown have no cell, so
// null is a normal answer here.
SearchResourceAndMonsterCell* SearchResourceAndMonsterTab::cellOf(int32_t id) const {
    return dynamic_cast<SearchResourceAndMonsterCell*>(scrollView->getChildByTag(id));
}

void SearchResourceAndMonsterTab::refreshView() {
    for (const auto& kind : kinds) {
        if (SearchResourceAndMonsterCell* cell = cellOf(kind->getId())) cell->setSelectId(selectedId);
    }
}

// The cells are made only once a tab is shown.
void SearchResourceAndMonsterTab::refreshScrollView() {
    for (const auto& kind : kinds) {
        if (SearchResourceAndMonsterCell* cell = cellOf(kind->getId())) cell->removeFromParent();
    }
    // Table -1, which the window sets at first, and a table without a list leave the strip empty,
    // since the old cells are already removed.
    if (currentTable < 0 || static_cast<size_t>(currentTable) >= tableIds.size()) return;
    float x = kFirstCellX;
    float cellWidth = 0;
    int32_t count = 0;
    for (const int32_t id : tableIds[static_cast<size_t>(currentTable)]) {
        const auto kind = SearchConfig::getSearchConfig(id);
        SearchResourceAndMonsterCell* cell = kind ? SearchResourceAndMonsterCell::create() : nullptr;
        // An id without a configuration leaves no gap, because x moves on only after a cell is
        // placed.
        if (!cell) continue;
        cell->setData(kind, selectedId);
        cell->setTag(id);
        cellWidth = cell->getContentSize().width;
        cell->setAnchorPoint(engine::anchors::kBottomLeft);
        cell->setPosition({x, (height - cell->getContentSize().height) * 0.5f});
        scrollView->addChild(cell);
        x += cellWidth + kCellGap;
        ++count;
    }
    scrollView->setContentSize({width, height});
    scrollView->setPosition({0, 0});
    // The inner width assumes cells of equal width. Say five cells 100 wide, a gap of 10 and a
    // first x of 20: 5 × 110 + 20 = 570.
    scrollView->setInnerContainerSize({static_cast<float>(count) * (cellWidth + kCellGap) + kFirstCellX, height});
    const auto& places = WorldSearchWindow::memory().scrollPercentOfTab;
    const auto place = places.find(currentTable);
    // Comes after the inner size is set, because the percentage is a share of that width. A tab
    // with no stored place starts at its left end.
    scrollView->jumpToPercentHorizontal(place == places.end() ? 0 : place->second);
}

bool SearchResourceAndMonsterTab::onClick(engine::Touch* touch) {
    for (const auto& kind : kinds) {
        SearchResourceAndMonsterCell* cell = cellOf(kind->getId());
        if (!cell || !cell->onClick(touch)) continue;
        // Stored only when a tap chooses a cell, for the next time this tab is rebuilt; scrolling
        // alone does not change the remembered place.
        WorldSearchWindow::memory().scrollPercentOfTab[currentTable] = game::ui::horizontalScrollPercent(*scrollView);
        return true;
    }
    return false;
}

// Finds the cell that the tutorial points at and prepares the screen for it: the map's move flag
// is cleared, the cell is scrolled into reach and the strip's own scrolling is locked.
// onGuideClick and the window's touchesEnded turn the scrolling on again. Null when the step names
// no cell of the shown tab.
engine::Widget* SearchResourceAndMonsterTab::getUIButton(int32_t* index) {
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    const auto parts = searchGuideParts();
    if (!step || !step->getUIButtonInfo() || parts.size() < 3 || parts[1] != kSearchGuideKey) return nullptr;
    SearchResourceAndMonsterCell* cell = cellOf(static_cast<int32_t>(string_to_long(parts[2])));
    if (!cell) return nullptr;
    if (WorldMapLayer* map = searchMapLayer()) map->setBGMoveFalg(false);
    // Scrolled left a cell at a time until the cell stands in the strip's left half.
    const float cellWidth = cell->getContentSize().width;
    // In a strip 600 wide, a cell 100 wide at x 450 moves to 350 and then to 250, which is no
    // longer beyond 300. The limit of one step for each kind ends the loop where scrolling does
    // not bring the cell that far.
    for (int32_t step = 0; step < static_cast<int32_t>(kinds.size()) && cell->convertToWorldSpace({}).x > width * 0.5f;
         ++step) {
        scrollView->setInnerContainerPosition(scrollView->getInnerContainerPosition() - engine::Vec2(cellWidth, 0));
    }
    scrollView->setTouchEnabled(false);
    if (index) *index = 1;
    return cell;
}

// Without a usable step the base class decides. For both search keys the tap is accepted wherever
// it lands and scrolling is unlocked; other keys have no button in getUIButton and so are refused.
bool SearchResourceAndMonsterTab::onGuideClick(engine::Touch* touch) {
    const auto parts = searchGuideParts();
    if (parts.size() < 2) return TouchChainNode::onGuideClick(touch);
    if (parts[1] == kSearchGuideKey || parts[1].find(kSearchGuideOkKey) != std::string::npos) {
        scrollView->setTouchEnabled(true);
        return true;
    }
    int32_t index = 0;
    return inGuideRect(getUIButton(&index), touch);
}

// The window.

WorldSearchWindow::Memory& WorldSearchWindow::memory() { return engine::processState<Memory>(); }

WorldSearchWindow::~WorldSearchWindow() {
    WorldController::getInstance()->setSearchWindowOpen(false);
    // Levels are also saved at each search; saving here keeps those that the player set without
    // searching.
    LocalDataManager::getInstance()->setSearchCurrentLvCache(levelOfKind);
}

bool WorldSearchWindow::init() {
    setContentSize(visibleSize_);
    setAnchorPoint(engine::anchors::kBottomLeft);
    setPosition({0, 0});
    setVisible(true);
    // Only the timer and the open flag start here; the layout waits for initWindow, which
    // showWindow calls once the window is visible.
    schedule(&WorldSearchWindow::tick, engine::Timing(kTickSeconds));
    WorldController::getInstance()->setSearchWindowOpen(true);
    return true;
}

void WorldSearchWindow::showWindow(int32_t, int32_t) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    WorldSearchWindow* window = scene ? scene->getWorldSearchWindow() : nullptr;
    if (!window) return;
    window->setVisible(true);
    window->setTouchChainEnabled(true);
    window->onShow();
    window->initWindow();
}

void WorldSearchWindow::showBuffWindow(int32_t tab, int32_t kind) { showWindow(tab, kind); }

void WorldSearchWindow::closeLayer() {
    notify(note::kHideSearchPointer);
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeWorldSearchWindow();
}

// The layout is loaded and its parts looked up once, while the research tier, the saved levels and
// the request to the server are renewed at each call.
void WorldSearchWindow::initWindow() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetPlist, kSheetTexture);
    if (!ui_) {
        if (!loadLayout(this, kLayout)) return;
        ui_->setLocalZOrder(kRootZOrder);
        kindPanel = child("Panel_b");
        levelPanel = child("Panel_a");
        searchButton = child<engine::Button>("Button_1");
        plusButton = ui_get_child_button(levelPanel, "Button_3");
        minusButton = ui_get_child_button(levelPanel, "Button_2");
        slider = ui_get_child_slider(levelPanel, "Slider_1");
        fill({Fill::key("Button_1", "B100064")});
        if (slider) {
            slider->setPercent(0);
            slider->setEventCallback([this](engine::Slider* moved, engine::Slider::EventType type) {
                if (type != engine::Slider::EventType::PercentChanged) return;
                // Maps 0 to 100 percent onto 1 to maxLevel and cuts off the fraction: with a
                // maxLevel of 11, 50 percent gives 50 × 10 / 100 + 1 = 6.
                setCurrentLv(static_cast<int32_t>(
                    static_cast<float>(moved->getPercent()) * static_cast<float>(maxLevel - 1) / 100 + 1));
            });
        }
        for (int32_t tab = 0; tab < kTabCount; ++tab) {
            auto* button = child<engine::Button>("Button_" + std::to_string(tab + kFirstTabButton));
            if (!VERIFY(button)) continue;
            button->setVisible(true);
            button->setTitleText(tr(kSearchTabNames[static_cast<size_t>(tab)]));
            tabButtons.push_back(button);
            // The layout's places are kept because onSearchInfoBack hands them out again to the
            // tabs that have something to show. Until that reply the buttons stay hidden.
            tabButtonPlaces.push_back(button->getPosition());
            button->setVisible(false);
        }
        ui_->setTouchEnabled(true);
        ui_->setEnabled(true);
    }
    tier = researchTier();
    initWindowData();
    initMinAndMax();
    observe(this, note::kOnSearchItemClick, &WorldSearchWindow::onCellSelect);
    observe(this, note::kUiSearchWindowOpen, &WorldSearchWindow::onSearchInfoBack);
    observe(this, note::kUiSearchComplete, &WorldSearchWindow::onSearchComplete);
    observe(this, note::kUiSearchWindowClose, &WorldSearchWindow::onSwitchToVillageEndEvent);
    // Sent last, so that the observers are in place and the tier and levels are loaded before an
    // answer can arrive.
    SFSClient::getInstance()->send({cmd::kGetSearchInfo, {}, false});
}

// The highest completed research decides, whatever is missing below it: with only the third at
// level 1 the tier is 3. Without any it is 0, which resetMaxValue treats as locked.
int32_t WorldSearchWindow::researchTier() {
    int32_t found = 0;
    for (size_t index = 0; index < kSearchResearches.size(); ++index) {
        const auto tech = GameUser::getInstance()->getTechData(kSearchResearches[index]);
        if (tech && tech->getLevel() >= 1) found = static_cast<int32_t>(index) + 1;
    }
    return found;
}

void WorldSearchWindow::initWindowData() { currentLevel = std::max(currentLevel, 1); }

// Loads the levels saved by earlier searches and windows; resetMinAndMax reads from this map and
// setCache writes to it.
void WorldSearchWindow::initMinAndMax() { levelOfKind = LocalDataManager::getInstance()->getSearchCurrentLvCache(); }

void WorldSearchWindow::onSearchInfoBack(engine::Payload payload) {
    // Emptied first, so that a second reply replaces the lists instead of adding to them.
    tabLists.assign(kTabCount, {});
    for (const int32_t id : toIntVector(paramsOf(payload), "search_ids")) {
        // getSearchTabByID counts tabs from 1, while the lists, the buttons and currentTab count
        // from 0: tab 2 goes into tabLists[1]. Ids of other tabs are dropped.
        const int32_t tab = SearchConfig::getSearchTabByID(id);
        if (tab >= 1 && tab <= kTabCount) tabLists[static_cast<size_t>(tab - 1)].push_back(id);
    }
    Memory& remembered = memory();
    // Shown buttons close up over the hidden ones: if only tabs 0 and 2 have kinds, the button of
    // tab 2 takes the second place.
    size_t place = 0;
    for (size_t tab = 0; tab < tabButtons.size(); ++tab) {
        if (tabLists[tab].empty()) {
            tabButtons[tab]->setVisible(false);
            continue;
        }
        // A negative value means that no tab was chosen yet, and the first one with kinds is
        // taken; a remembered tab stays.
        if (remembered.currentTab < 0) remembered.currentTab = static_cast<int32_t>(tab);
        tabButtons[tab]->setVisible(true);
        tabButtons[tab]->setPosition(tabButtonPlaces[place++]);
    }
    // Makes the strip on the first reply, so that refreshBtnStatus has one to give the selection
    // and the tab to.
    refreshMonsterAndResourceTab();
    refreshBtnStatus();
    if (strip) {
        strip->setSearchTableId(tabLists);
        // setCurrentTableId does nothing while the tab number is unchanged, so new lists need this
        // rebuild of the cells.
        strip->refreshScrollView();
    }
}

void WorldSearchWindow::refreshBtnStatus() {
    Memory& remembered = memory();
    const int32_t current = remembered.currentTab;
    for (size_t tab = 0; tab < tabButtons.size(); ++tab)
        tabButtons[tab]->setBright(static_cast<int32_t>(tab) == current);
    if (current >= 0 && static_cast<size_t>(current) < tabLists.size() &&
        !tabLists[static_cast<size_t>(current)].empty()) {
        const auto& ids = tabLists[static_cast<size_t>(current)];
        const auto chosen = remembered.selectedIdOfTab.find(current);
        selectedId = chosen != remembered.selectedIdOfTab.end() && chosen->second != 0 ? chosen->second : -1;
        // A remembered kind may be missing from the new list; the first kind then takes its place,
        // in Memory too.
        if (std::ranges::find(ids, selectedId) == ids.end()) {
            selectedId = ids.front();
            remembered.selectedIdOfTab[current] = selectedId;
        }
        // The limit has to be known before setCurrentLv clamps the remembered level: a saved 9
        // becomes 6 where the limit is now 6.
        resetMaxValue();
        if (strip) strip->setSelectId(selectedId);
        resetMinAndMax();
        setCurrentLv(currentLevel);
    }
    // Follows setSelectId, because the cells made here take their mark from the strip's selection.
    // It stands outside the test, so that changing to a tab without kinds still clears the old
    // cells.
    if (strip) strip->setCurrentTableId(current);
}

void WorldSearchWindow::onCellSelect(engine::Payload payload) {
    const int32_t chosen = try_get_int_value(paramsOf(payload), "select_id");
    if (chosen == selectedId) return;
    selectedId = chosen;
    // Remembered under the current tab, so that coming back to this tab finds the same kind.
    memory().selectedIdOfTab[memory().currentTab] = chosen;
    // Must precede refreshMonsterAndResourceTab, whose setCurrentLv clamps to the limit set here.
    resetMaxValue();
    resetMinAndMax();
    refreshMonsterAndResourceTab();
}

void WorldSearchWindow::refreshMonsterAndResourceTab() {
    if (!kindPanel) return;
    if (!strip) {
        const engine::Size size = kindPanel->getContentSize();
        strip = SearchResourceAndMonsterTab::create(SearchConfig::kAllTabs, static_cast<int32_t>(size.width),
                                                    static_cast<int32_t>(size.height));
        if (!VERIFY(strip)) return;
        strip->setSearchTableId(tabLists);
        // No tab yet: the cells wait until refreshBtnStatus names one.
        strip->setCurrentTableId(-1);
        kindPanel->addChild(strip);
    }
    kindPanel->setVisible(true);
    strip->setSelectId(selectedId);
    resetMinAndMax();
    setCurrentLv(currentLevel);
}

// Sets the level limit, the explaining text and the search button's light for the chosen kind. The
// branches are tried in order, so a kind's type comes before its tab, and a kind that fits none
// keeps the limit from its configuration.
void WorldSearchWindow::resetMaxValue() {
    const auto kind = SearchConfig::getSearchConfig(selectedId);
    if (!kind || !ui_) return;
    // Never below 1, because setCurrentLv divides by this value and clamps to it.
    maxLevel = std::max(kind->getMax(), 1);
    // Both texts are hidden before the branches, so that the text of the previously chosen kind
    // does not remain.
    fill({Fill::hidden("Label_2"), Fill::hidden("Label_3")});
    const auto village = GameUser::getInstance()->getVillage();
    const auto levelText = [&] {
        fill({Fill::text("Label_2", tr("300806", maxLevel, tr(kind->getName())))});
        labelMarquees();
    };
    bool open = kind->isOpen();
    if (kind->getType() == kNamedKind) {
        fill({Fill::hidden("Panel_a"), Fill::text("Label_3", tr("300807", tr(kind->getName())))});
    } else if (kind->getType() == kResearchedKind && tier == 0) {
        fill({Fill::hidden("Panel_a"), Fill::text("Label_3", tr("300808", tr("N2030000")))});
        // Overrules the kind's own state: without any research the button goes dim, and
        // touchesEnded starts no search from a dim button.
        open = false;
    } else if (kind->getType() == kResearchedKind) {
        fill({Fill::shown("Panel_a")});
        maxLevel = tier;
        levelText();
    } else if (kind->getTab() == kMonsterTab) {
        fill({Fill::shown("Panel_a")});
        // After a strongest kill of level 14 the limit is 15, and for a player without kills at
        // level 0 it is 1. Without a village the configured limit stands.
        if (village) maxLevel = std::max(village->getKilledMonsterLevel() + 1, 1);
        levelText();
    } else {
        fill({Fill::shown("Panel_a")});
    }
    // During a search the button belongs to the busy mark; onSearchComplete calls this method
    // again to set the right light afterwards.
    if (searchButton && !isSearching()) searchButton->setBright(open);
}

// A kind whose level was never set starts at 1. The value is not checked against the limit here;
// the setCurrentLv that follows does that.
void WorldSearchWindow::resetMinAndMax() {
    const auto level = levelOfKind.find(selectedId);
    currentLevel = level == levelOfKind.end() ? 1 : level->second;
}

// Every change of level comes through here, from the slider, the track, the buttons or a new kind,
// so that number, knob, button lights and remembered level agree.
void WorldSearchWindow::setCurrentLv(int32_t level) {
    currentLevel = std::clamp(level, 1, std::max(maxLevel, 1));
    if (!ui_) return;
    fill({Fill::text("Label_1", std::to_string(currentLevel) + "/" + std::to_string(maxLevel))});
    if (slider) {
        const int32_t percent = slider->getPercent();
        // Keeps the knob where the finger put it as long as that place means the same level. With
        // a maxLevel of 11, 57 percent is level 6 and stays; raising the level to 7 moves the knob
        // to 700 / 11 = 63, which reads back as 7. Below 10 percent the knob is set to the level's
        // own place, 9 for level 1.
        const bool matches = percent >= 10 && maxLevel > 1 &&
                             static_cast<int32_t>(static_cast<float>(percent) * static_cast<float>(maxLevel - 1) / 100 +
                                                  1) == currentLevel;
        if (!matches) slider->setPercent(currentLevel * 100 / maxLevel);
    }
    if (minusButton) minusButton->setBright(currentLevel > 1);
    if (plusButton) plusButton->setBright(currentLevel < maxLevel);
    setCache();
}

// Changes only the window's map, which startSearch and the destructor pass on for keeping. A
// negative id means that no kind is chosen.
void WorldSearchWindow::setCache() {
    if (selectedId >= 0) levelOfKind[selectedId] = currentLevel;
}

void WorldSearchWindow::labelMarquees() {
    engine::Text* label = child<engine::Text>("Label_2");
    engine::Widget* panel = child("Panel_19");
    if (!label || !panel) return;
    // A scrolling loop left over from a longer text would otherwise go on moving the new one.
    label->stopAllActions();
    const float textWidth = label->getContentSize().width;
    const float panelWidth = panel->getContentSize().width;
    if (textWidth > panelWidth) {
        // Scrolling needs the left edge as anchor. A text 300 wide in a panel of 200 runs from x
        // 10 to 200 - 300 - 10 = -110, where its end stands 10 inside the right edge, with a pause
        // at both ends.
        label->setAnchorPoint(engine::anchors::kBottomLeft);
        label->runAction(engine::repeatForever(engine::sequence(
            {engine::moveTo(0, {kMarqueeMargin, kMarqueeY}), engine::delay(1),
             engine::moveTo(2, {panelWidth - textWidth - kMarqueeMargin, kMarqueeY}), engine::delay(1)})));
    } else {
        label->setAnchorPoint(engine::anchors::kMiddle);
        label->setPosition({panelWidth / 2, panel->getContentSize().height / 2});
    }
}

bool WorldSearchWindow::isSearching() { return searchButton && isBusy(searchButton); }

void WorldSearchWindow::onSearchComplete(engine::Payload) {
    // The busy mark has ended on the same notification and lit the button again.
    resetMaxValue();
}

void WorldSearchWindow::tick(float seconds) {
    WorldDataManager::getInstance()->searchInfoTimer(seconds);
    // Counted in ticks of kTickSeconds, not in seconds, and it stops at 0, which startSearch's
    // caller tests for.
    if (coolDown > 0) --coolDown;
}

std::vector<std::string> WorldSearchWindow::guideArea() {
    if (!TutorialUIManager::getInstance()->getNewTutorialConfig()) return {};
    return searchGuideParts();
}

bool WorldSearchWindow::touchesBegan(const engine::Touches& touches, engine::Event*) {
    if (touches.empty() || !ui_) return false;
    // Kept for touchesEnded, which tells a tap from a drag by the distance between the two places.
    // The touch is not claimed here.
    touchStart = touches[0]->getLocation();
    // A press on the window's own pictures clears the mark on the map's background, and
    // touchesEnded sets it again wherever the finger lifts.
    if (ui_child_is_clicked(ui_, "Image_1", touches[0]) || ui_child_is_clicked(ui_, "Image_2", touches[0]))
        setMapWindowMark(false);
    return false;
}

// The order of the tests decides who gets the tap: the world menu, the tutorial, drags, taps
// outside, a running search, the level controls, and last the search button, the kinds and the
// tabs.
bool WorldSearchWindow::touchesEnded(const engine::Touches& touches, engine::Event*) {
    if (touches.empty() || !ui_) return false;
    engine::Touch* touch = touches[0];
    setMapWindowMark(true);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (scene && scene->getMenuLayer() && scene->getMenuLayer()->onWorldMenuClicked(touch)) return true;
    bool guideTap = false;
    const auto parts = TouchChainNode::isInGuide() || isInGuide() ? guideArea() : std::vector<std::string>{};
    if (parts.size() >= 3 && parts[1] == kSearchGuideKey) {
        TutorialUIManager::getInstance()->forceUpdateTutorial();
        guideTap = true;
    } else if (parts.size() >= 3 && parts[1].find(kSearchGuideOkKey) != std::string::npos) {
        if (WorldMapLayer* map = searchMapLayer()) map->setBGMoveFalg(true);
        if (strip && strip->getScrollView()) strip->getScrollView()->setTouchEnabled(true);
        selectedId = static_cast<int32_t>(string_to_long(parts[2]));
        TutorialUIManager::getInstance()->forceUpdateTutorial();
        closeLayer();
        guideTap = true;
    } else if (touchStart.distance(touch->getLocation()) > kTapDistance) {
        // A drag is swallowed without effect. This test is skipped for a guided search step, so a
        // finger that slid a little still completes the step.
        return true;
    }
    const bool inside = ui_child_is_clicked(ui_, "Image_1", touch) || ui_child_is_clicked(ui_, "Image_2", touch) ||
                        ui_child_is_clicked(ui_, "Panel_c", touch);
    if (!inside) {
        closeLayer();
        return true;
    }
    // Level, kind and tab stay fixed while a search runs. Closing by a tap outside was tested
    // earlier and still works.
    if (isSearching()) return true;
    if (plusButton && ui_is_clicked(plusButton, touch)) {
        onAddClick();
        return true;
    }
    if (minusButton && ui_is_clicked(minusButton, touch)) {
        onSubClick();
        return true;
    }
    if (ui_child_is_clicked(levelPanel, "Image_3", touch)) {
        setLevelFromTrack(touch);
        return true;
    }
    // The cool-down holds the search button alone: the kinds and the tabs answer at once.
    const auto kind = SearchConfig::getSearchConfig(selectedId);
    if (searchButton && ui_is_clicked(searchButton, touch)) {
        // A tap on a dim or cooling button does nothing and is not passed on to the kinds or tabs
        // below.
        if (coolDown == 0 && searchButton->isBright() && kind && kind->isOpen()) startSearch(guideTap);
    } else if (kindPanel && kindPanel->isVisible() && strip && strip->onClick(touch)) {
    } else {
        // Reached only when neither the search button nor a cell took the tap; the empty branch
        // above means that strip->onClick has already done the work.
        for (size_t tab = 0; tab < tabButtons.size(); ++tab) {
            if (static_cast<int32_t>(tab) == memory().currentTab || !ui_is_clicked(tabButtons[tab], touch)) continue;
            chooseTab(static_cast<int32_t>(tab));
            break;
        }
    }
    return true;
}

void WorldSearchWindow::setLevelFromTrack(engine::Touch* touch) {
    engine::Widget* track = ui_get_child_widget(levelPanel, "Image_3");
    if (!track) return;
    const float trackWidth = track->getContentSize().width;
    // The converted origin is the track's anchor point, so going back half the width finds the
    // left edge only for a track anchored at its middle.
    const float left = track->convertToWorldSpaceAR({}).x - trackWidth / 2;
    // On a track 240 wide the margins leave 200: a tap 120 from the left gives (120 - 20) × 100 /
    // 200 = 50 percent. Taps within a margin count as 0 or 100.
    const float percent = std::clamp(
        (touch->getLocation().x - left - kTrackMargin) * 100 / (trackWidth - 2 * kTrackMargin), 0.0f, 100.0f);
    // Scales by the whole maxLevel, unlike the slider's maxLevel - 1: 50 percent of 12 is level 6,
    // and 0 percent gives 0, which setCurrentLv raises to 1.
    setCurrentLv(static_cast<int32_t>(percent * static_cast<float>(maxLevel) / 100));
}

// The button's busy mark stands for the search: it ends on the result, on a refused search or after 30 seconds.
void WorldSearchWindow::startSearch(bool guideTap) {
    coolDown = kCoolDownTicks;
    // Set before the search begins, so that a completion announced at once still finds a mark to
    // end.
    showBusy(searchButton, note::kUiSearchComplete);
    logClick("searchBtn_click");
    WorldDataManager::getInstance()->onSearchStart(currentLevel, currentLevel, selectedId);
    LocalDataManager::getInstance()->setSearchCurrentLvCache(levelOfKind);
    if (guideTap) closeLayer();
}

void WorldSearchWindow::chooseTab(int32_t tab) {
    // Stored first, because refreshBtnStatus reads the tab from Memory and derives the kind,
    // limit, level and cells from it.
    memory().currentTab = tab;
    logClick("tabBtn_click", "tab_" + std::to_string(tab));
    refreshBtnStatus();
}

// Gives the tutorial the widget to point at: the search button itself, or a cell of the strip.
// Asking for a cell is not a mere query, since the strip scrolls to it and locks its scrolling.
engine::Widget* WorldSearchWindow::getUIButton(int32_t* index) {
    const auto parts = guideArea();
    if (parts.size() < 2) return TouchChainNode::getUIButton(index);
    if (parts[1].find(kSearchGuideOkKey) != std::string::npos) {
        if (index) *index = 1;
        return searchButton;
    }
    if (parts[1] == kSearchGuideKey) return strip ? strip->getUIButton(index) : nullptr;
    return nullptr;
}

bool WorldSearchWindow::onGuideClick(engine::Touch* touch) {
    const auto parts = guideArea();
    if (parts.size() < 2) return TouchChainNode::onGuideClick(touch);
    // Both search steps accept the tap wherever it lands, as touchesEnded has a branch of its own
    // for each of the two keys.
    if (parts[1] == kSearchGuideKey || parts[1].find(kSearchGuideOkKey) != std::string::npos) return true;
    int32_t index = 0;
    return inGuideRect(getUIButton(&index), touch);
}
