#pragma once

#include <cstdint>
#include <vector>

#include "Classes/Config/World/TileMapBookmark.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class WorldBookmarkLayer;
class WorldBookmarkWindow;

namespace engine {
class ColorLayer;
}

/// One bookmark of the list: its kind's icon, its name, where it lies, and its delete, edit and go-to buttons.
class WorldBookmarkItemWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/world_map_03_1";

    static WorldBookmarkItemWidget* create() { return createScreen<WorldBookmarkItemWidget>(); }

    bool init() { return engine::Widget::init(); }
    void initItem();
    void updateBookmark(const TileMapBookmark& bookmark);
    /// Fills a row; nothing for a null one.
    static void updateBookmark(engine::Widget* root, const TileMapBookmark& bookmark);

    engine::Widget* getRoot() const { return ui_; }
};

/// The bookmarks of the kinds that the tabs choose, oldest first, with the tip of an empty list.
class WorldBookmarkTableViewLayer : public TableViewLayer {
public:
    static constexpr float kRowHeight = 160;
    /// What each shown bookmark adds to the reported height.
    static constexpr float kRowAdvance = 145;
    static constexpr float kBottomBorder = 150;
    /// Below the resource bar, for the tab row.
    static constexpr float kTabRoom = 60;

    static WorldBookmarkTableViewLayer* create() { return createScreen<WorldBookmarkTableViewLayer>(); }

    bool init();
    /// Rebuilds the list from the bookmark table; `keepPlace` keeps the scroll position.
    void updateBookmark(const std::vector<TileMapBookmark::Type>& kinds, bool keepPlace);

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    bool onClick(engine::Touch* touch) override;
    WorldBookmarkLayer* getBookmarkLayer();

    const std::vector<int64_t>& getShownIds() const { return shownIds; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    bool onRowClick(engine::Widget* row, const TileMapBookmark& bookmark, engine::Touch* touch);
    void deleteBookmark(int64_t id);
    static void goToBookmark(const TileMapBookmark& bookmark);

    engine::Widget* emptyTip = nullptr;
    std::vector<engine::Widget*> pool;
    std::vector<TileMapBookmark::Type> kinds;
    std::vector<int64_t> shownIds;
};

/// The full-screen list of the player's bookmarks, with four tabs that choose the kinds shown, and the bookmark window
/// in which a row is edited.
class WorldBookmarkLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTabLayout[] = "new/world_map_02_1";
    static constexpr int32_t kListZOrder = 510;

    static WorldBookmarkLayer* create() { return createScreen<WorldBookmarkLayer>(); }
    ~WorldBookmarkLayer() override;

    bool init();
    /// Asks the server for the bookmarks; the list fills when they come.
    void showBookmarks();
    void onBookmarkUpdated(engine::Payload) { updateBookmark(); }
    /// The kinds of the bright tabs, and the list rebuilt for them.
    void updateBookmark();
    void showBookmarkWindow(int64_t id);
    void initBookmarkWindow();

    bool onClick(engine::Touch* touch) override;
    bool onBookmarkWindowClicked(engine::Touch* touch);
    bool isSelfWindowShowing() override;
    bool closeOnBackKey() override;

    WorldBookmarkTableViewLayer* getList() const { return list; }
    WorldBookmarkWindow* getBookmarkWindow() const { return window; }
    engine::Widget* getTabPanel() const { return tabPanel; }
    const std::vector<TileMapBookmark::Type>& getSelectedKinds() const { return selectedKinds; }

private:
    void flipTab(int32_t tab);
    void hideBookmarkWindow();

    WorldBookmarkTableViewLayer* list = nullptr;
    engine::Widget* tabPanel = nullptr;
    engine::Widget* background = nullptr;
    std::vector<TileMapBookmark::Type> selectedKinds;
    engine::ColorLayer* mask = nullptr;
    WorldBookmarkWindow* window = nullptr;
};
