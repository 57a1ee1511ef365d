#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Classes/Config/World/SearchConfig.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

/// One kind of search target: its icon and name, its lock while it is not open, and the frame of the chosen one.
class SearchResourceAndMonsterCell : public UIWidget {
public:
    static constexpr char kLayout[] = "new/world_map_44";

    static SearchResourceAndMonsterCell* create() { return createScreen<SearchResourceAndMonsterCell>(); }

    bool init();
    void setData(const SearchConfig::Ptr& kind, int32_t selectedId);
    void setSelectId(int32_t id);
    /// True when the tap chose another kind.
    bool onClick(engine::Touch* touch);

    const SearchConfig::Ptr& getKind() const { return kind; }

private:
    void refreshView();

    SearchConfig::Ptr kind;
    int32_t selectedId = 0;
    engine::Widget* body = nullptr;
};

/// The strip of the kinds of one tab, side by side, which scrolls sideways and keeps its place for each tab.
class SearchResourceAndMonsterTab : public ScrollLayer {
public:
    static constexpr float kCellGap = 15;
    static constexpr float kFirstCellX = 10;

    static SearchResourceAndMonsterTab* create(int32_t filter, int32_t width, int32_t height);

    bool init(int32_t filter, int32_t width, int32_t height);
    void setSelectId(int32_t id);
    int32_t getSelectId() const { return selectedId; }
    void setSearchTableId(const std::vector<std::vector<int32_t>>& ids) { tableIds = ids; }
    void setCurrentTableId(int32_t table);
    void refreshScrollView();
    bool onClick(engine::Touch* touch) override;
    bool onGuideClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;

    int32_t getCurrentTable() const { return currentTable; }
    engine::ScrollView* getScrollView() const { return scrollView; }
    /// The cell of a search id, or null.
    SearchResourceAndMonsterCell* cellOf(int32_t id) const;

private:
    void generateData();
    void refreshView();

    int32_t selectedId = 0;
    int32_t currentTable = 0;
    int32_t filter = 0;
    SearchConfig::List kinds;
    std::vector<std::vector<int32_t>> tableIds;
};

/// The world search: tabs of search kinds, a strip of the kinds of the shown tab, the level to search for and the
/// search button, which asks for the nearest matching tile and, pressed again, steps to the next one.
class WorldSearchWindow : public TouchChainMiddleLayer {
public:
    static constexpr char kLayout[] = "new/world_map_43";
    static constexpr char kSheetTexture[] = "plist/tech-0.pvr.ccz";
    static constexpr char kSheetPlist[] = "plist/tech-0.plist";
    static constexpr int32_t kRootZOrder = 9999;
    static constexpr int32_t kTabCount = 3;
    /// Ticks of 0.1 s before the search button reacts again.
    static constexpr int32_t kCoolDownTicks = 10;
    static constexpr float kTickSeconds = 0.1f;
    /// Outside the tutorial, a touch that moves farther than this is no tap.
    static constexpr float kTapDistance = 10;

    /// What the window remembers while the app runs.
    struct Memory {
        int32_t currentTab = -1;
        std::map<int32_t, int32_t> selectedIdOfTab;
        std::map<int32_t, float> scrollPercentOfTab;
    };
    static Memory& memory();

    static WorldSearchWindow* create() { return createScreen<WorldSearchWindow>(); }
    ~WorldSearchWindow() override;

    bool init();
    /// Opens the window over the world map; both arguments are ignored.
    static void showWindow(int32_t tab, int32_t kind);
    static void showBuffWindow(int32_t tab, int32_t kind);
    static void closeLayer();
    void initWindow();

    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesEnded(const engine::Touches& touches, engine::Event* event) override;
    bool onClick(engine::Touch*) override { return false; }
    bool isWindowShowing() override { return false; }
    /// Its own close, which gives the world map its menus back.
    bool closeOnBackKey() override {
        closeLayer();
        return true;
    }
    engine::Widget* getUIButton(int32_t* index) override;
    bool onGuideClick(engine::Touch* touch) override;

    void onCellSelect(engine::Payload payload);
    void onSearchInfoBack(engine::Payload payload);
    void onSearchComplete(engine::Payload payload);
    void onSwitchToVillageEndEvent(engine::Payload) { closeLayer(); }
    void onAddClick() { setCurrentLv(currentLevel + 1); }
    void onSubClick() { setCurrentLv(currentLevel - 1); }
    void setCurrentLv(int32_t level);
    void refreshBtnStatus();
    void resetMaxValue();
    void resetMinAndMax();
    void initMinAndMax();
    void setCache();
    void labelMarquees();
    void refreshMonsterAndResourceTab();
    void initWindowData();
    void tick(float seconds);

    /// 1 + the index of the last of the search researches done, 0 for none.
    static int32_t researchTier();

    int32_t getCurrentLevel() const { return currentLevel; }
    int32_t getMaxLevel() const { return maxLevel; }
    int32_t getSelectedId() const { return selectedId; }
    bool isSearching();
    const std::vector<std::vector<int32_t>>& getTabLists() const { return tabLists; }
    const std::vector<engine::Button*>& getTabButtons() const { return tabButtons; }
    SearchResourceAndMonsterTab* getStrip() const { return strip; }
    engine::Widget* getLayout() const { return ui_; }

private:
    void startSearch(bool guideTap);
    void chooseTab(int32_t tab);
    void setLevelFromTrack(engine::Touch* touch);
    /// The tutorial's step of this window: the second and third parts of its area, or empty.
    static std::vector<std::string> guideArea();

    engine::Vec2 touchStart;
    engine::Button* searchButton = nullptr;
    engine::Button* plusButton = nullptr;
    engine::Button* minusButton = nullptr;
    engine::Slider* slider = nullptr;
    engine::Widget* kindPanel = nullptr;
    engine::Widget* levelPanel = nullptr;
    int32_t maxLevel = 1;
    int32_t currentLevel = 1;
    int32_t selectedId = -1;
    SearchResourceAndMonsterTab* strip = nullptr;
    std::vector<std::vector<int32_t>> tabLists;
    std::vector<engine::Button*> tabButtons;
    std::vector<engine::Vec2> tabButtonPlaces;
    int32_t coolDown = kCoolDownTicks;
    int32_t tier = 0;
    std::map<int32_t, int32_t> levelOfKind;
};
