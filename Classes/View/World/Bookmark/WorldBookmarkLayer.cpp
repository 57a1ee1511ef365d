/*
 * Lists the player's map bookmarks under tabs that can be combined, and lets the player delete,
 * edit or visit each one. The brightness of the tab buttons is the state of the filter: a tap
 * flips it, `updateBookmark` on the screen turns the bright tabs into kinds, and the list collects
 * the matching bookmarks from the world model. The list holds ids, not bookmarks, and looks each
 * one up again when a row is drawn or tapped. Deleting goes through a confirmation and editing
 * through a window owned by the screen; both end by building the list again.
 */
#include "Classes/View/World/Bookmark/WorldBookmarkLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/SceneLayers.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/Overlays.h"
#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/TableView.h"
#include "Engine/Widgets/Text.h"

namespace {

using BookmarkKind = TileMapBookmark::Type;

/// The "all" tab, then a tab for each kind, in the order in which the kinds are collected.
constexpr char kAllBookmarksTab[] = "Button_1";
// Ties a tab's button to its caption key and the kind it lets through. The place in the array
// below is the index `flipTab` takes, and that place plus one goes into the click log, so
// reordering the entries changes both.
struct BookmarkTab {
    const char* button;
    const char* caption;
    BookmarkKind kind;
};
constexpr std::array<BookmarkTab, 3> kBookmarkTabs{{
    {"Button_2", "300002", BookmarkKind::Star},
    {"Button_3", "300003", BookmarkKind::Friend},
    {"Button_4", "300004", BookmarkKind::Kill},
}};

void registerBookmarkScreens(ScreenRegistry& screens) { screens.add<WorldBookmarkLayer>(ScreenId::WorldBookmarkLayer); }
// Nobody reads the constant: its initialization does the work, registering the screen at program
// start.
[[maybe_unused]] const bool kBookmarkScreensRegistered = ScreenRegistry::family(&registerBookmarkScreens);

engine::Widget* bookmarkTab(engine::Widget* panel, const char* name) { return ui_get_child_widget(panel, name); }

// A missing tab counts as dimmed, so its kind is left out of the filter.
bool isBright(engine::Widget* panel, const char* name) {
    const engine::Widget* tab = bookmarkTab(panel, name);
    return tab && tab->isBright();
}

}  // namespace

// A row.

void WorldBookmarkItemWidget::initItem() {
    // The layout is loaded once and then kept, so `updateBookmark` can call this each time a row
    // is reused.
    if (!ui_) addPoolWidget(this, &poolWidgets_, ui_, kLayout);
    if (ui_) setContentSize(ui_->getContentSize());
}

// The id is set on the row as well as on its root, because the list's `onClick` reads it from the
// row to find the bookmark.
void WorldBookmarkItemWidget::updateBookmark(const TileMapBookmark& bookmark) {
    initItem();
    setDataIndex(bookmark.getId());
    updateBookmark(ui_, bookmark);
}

void WorldBookmarkItemWidget::updateBookmark(engine::Widget* root, const TileMapBookmark& bookmark) {
    if (!root) return;
    root->setDataIndex(bookmark.getId());
    // A kingdom without a row of its own shows its id.
    const auto server = BattleServerConfig::getBattleServerConfig(bookmark.getServerId());
    // If the bookmark's kingdom 12 has a config row whose shown id is 5, the text says 5; without
    // a row it says 12. Going to the bookmark still uses the bookmark's own server id.
    const int32_t shown = server ? server->getShowServerId() : bookmark.getServerId();
    game::ui::fill(
        root, {Fill::image("Image_icon", bookmark.getBookmarkIcon()),
               Fill::text("Label_4", tr("300101", std::to_string(shown), std::to_string(bookmark.getX()),
                                        std::to_string(bookmark.getY()))),
               Fill::key("Button_5", "B100032"), Fill::key("Button_6", "B100031"), Fill::key("Button_7", "B100071")});
    // The text is set only when it differs, which spares a reused row needless work on an
    // unchanged name.
    if (engine::Text* name = ui_get_child_text(root, "Label_3")) {
        name->setVisible(true);
        if (name->getString() != bookmark.getName()) name->setString(bookmark.getName());
    }
}

// The list.

bool WorldBookmarkTableViewLayer::init() {
    fitVisibleScreen(kRowHeight, getUIResourceMenuHeight() + kTabRoom, kBottomBorder);
    actualHeight = bottomBorder + topBorder;
    initTableView();
    addEmptyTipWidget(this, &pool, emptyTip, "300005");
    // The tip stays hidden until the first `updateBookmark`, so the list doesn't claim to be empty
    // before the bookmarks have been collected.
    if (emptyTip) emptyTip->setVisible(false);
    return true;
}

// Collects, sorts and shows the bookmarks of the chosen kinds. No chosen kind means no rows, and
// then the empty tip shows. `keepPlace` holds the scroll position, as after a deletion; a change
// of tabs passes false.
void WorldBookmarkTableViewLayer::updateBookmark(const std::vector<BookmarkKind>& chosen, bool keepPlace) {
    kinds = chosen;
    shownIds.clear();
    auto* world = WorldDataManager::getInstance();
    // Filter and sort work on the same local table, so the ids gathered from it are found again
    // while sorting.
    const WorldDataManager::Bookmarks bookmarks = world->getTileMapBookmarks();
    for (const auto& [id, bookmark] : bookmarks) {
        if (bookmark && std::ranges::find(kinds, bookmark->getType()) != kinds.end()) shownIds.push_back(id);
    }
    // Oldest first; a pair with a bookmark that has gone is not ordered.
    std::ranges::sort(shownIds, [&](int64_t a, int64_t b) {
        const auto first = bookmarks.find(a);
        const auto second = bookmarks.find(b);
        if (first == bookmarks.end() || second == bookmarks.end()) return false;
        return first->second->getCreatedAt() < second->second->getCreatedAt();
    });
    actualHeight = bottomBorder + topBorder + kRowAdvance * static_cast<float>(shownIds.size());
    if (keepPlace) {
        resetTableViewAndHoldPosition();
    } else {
        resetTableView();
    }
    if (emptyTip) emptyTip->setVisible(shownIds.empty());
}

int32_t WorldBookmarkTableViewLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<int32_t>(shownIds.size());
}

engine::Widget* WorldBookmarkTableViewLayer::createItem(int32_t) { return WorldBookmarkItemWidget::create(); }

// A bookmark that has left the table since the rebuild keeps the row as it was.
engine::TableViewCell* WorldBookmarkTableViewLayer::tableCellAtIndex(engine::TableView* table, int32_t index) {
    engine::TableViewCell* cell = nullptr;
    auto* row = prepareRow<WorldBookmarkItemWidget>(table, index, shownIds, &cell);
    if (!row) return cell;
    // Rows are known by their place in the list.
    row->setDataIndex(shownIds[static_cast<size_t>(index)]);
    if (const auto bookmark = WorldDataManager::getInstance()->getTileMapBookmark(shownIds[static_cast<size_t>(index)]))
        row->updateBookmark(*bookmark);
    return cell;
}

// A tap is matched to a row, then to the bookmark by the row's id. If that bookmark has gone
// meanwhile, the tap does nothing on the row.
bool WorldBookmarkTableViewLayer::onClick(engine::Touch* touch) {
    for (WorldBookmarkItemWidget* row : shownRows<WorldBookmarkItemWidget>()) {
        if (!row->getRoot() || !ui_is_clicked(row, touch)) continue;
        const auto bookmark = WorldDataManager::getInstance()->getTileMapBookmark(row->getDataIndex());
        if (bookmark && onRowClick(row->getRoot(), *bookmark, touch)) return true;
    }
    return false;
}

// The actions capture the id or a copy, never the reference, so they don't depend on how long the
// caller's bookmark lives.
bool WorldBookmarkTableViewLayer::onRowClick(engine::Widget* row, const TileMapBookmark& bookmark,
                                             engine::Touch* touch) {
    const int64_t id = bookmark.getId();
    return onClicks(row, touch,
                    {{"Button_5", "deleteBtn_click", [this, id] { deleteBookmark(id); }},
                     {"Button_6", "editBtn_click",
                      [this, id] {
                          if (WorldBookmarkLayer* layer = getBookmarkLayer()) layer->showBookmarkWindow(id);
                      }},
                     {"Button_7", "gotoBtn_click", [copy = bookmark] { goToBookmark(copy); }}});
}

// The list outlives a confirmation only with its screen: the deletion finds it again through the scene.
void WorldBookmarkTableViewLayer::deleteBookmark(int64_t id) {
    // Captures the id alone, without `this`, because the player may confirm after the list has
    // gone. The deletion goes ahead even then; just the refresh is skipped.
    const auto remove = [id] {
        WorldDataManager::getInstance()->removeTileMapBookmark(id);
        MainScene* scene = UIManager::getInstance()->getMainScene();
        auto* layer = scene ? dynamic_cast<WorldBookmarkLayer*>(scene->find(ScreenId::WorldBookmarkLayer)) : nullptr;
        if (layer && layer->getList()) layer->getList()->updateBookmark(layer->getSelectedKinds(), true);
    };
    WindowController::getInstance()->showConfirmWindow("A10005", "A40005", engine::call(remove));
}

void WorldBookmarkTableViewLayer::goToBookmark(const TileMapBookmark& bookmark) {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    if (SceneWorldMap* map = scene->getWorldMapLayer()) {
        // The server id travels as the third coordinate, so a bookmark in another kingdom keeps
        // its kingdom along with x and y.
        map->goTo(engine::Vec3(bookmark.getX(), bookmark.getY(), bookmark.getServerId()), false, false);
    }
    scene->closeWorldBookmarkLayer();
}

// Relies on the list being a direct child of the screen; under another parent the result is null
// and the edit button does nothing.
WorldBookmarkLayer* WorldBookmarkTableViewLayer::getBookmarkLayer() {
    return dynamic_cast<WorldBookmarkLayer*>(getParent());
}

// The screen.

WorldBookmarkLayer::~WorldBookmarkLayer() = default;

// Builds the frame, the tab panel and the list, and fails if the panel or the list can't be made.
// The bookmarks aren't requested here: that takes a call to `showBookmarks`.
bool WorldBookmarkLayer::init() {
    const float height = visibleSize_.height;
    const float resourceBar = getUIResourceMenuHeight();
    setContentSize(visibleSize_);
    addUIMenu("300000");
    game::ui::addPanelFrame(this, background, visibleSize_);
    // The panel sits `kTabRoom` below the resource bar, the same room the list leaves free at its
    // top. Change the two together, or rows and tabs overlap.
    addPoolWidget(this, &poolWidgets_, tabPanel, kTabLayout,
                  {0, height - resourceBar - WorldBookmarkTableViewLayer::kTabRoom});
    if (!VERIFY(tabPanel)) return false;
    // All tabs start bright, so the first update lets all three kinds through.
    fill(tabPanel, {Fill::key(kAllBookmarksTab, "300001"), Fill::bright(kAllBookmarksTab, true)});
    for (const BookmarkTab& tab : kBookmarkTabs) {
        fill(tabPanel, {Fill::key(tab.button, tab.caption), Fill::bright(tab.button, true)});
    }
    buttonWidgets_.push_back(tabPanel);

    if (!VERIFY(game::ui::addListLayer(this, list, kListZOrder))) return false;

    observe(this, note::kUiGetWorldMapFavoriteOk, &WorldBookmarkLayer::onBookmarkUpdated);
    notify(note::kUiSearchWindowClose);
    return true;
}

// Asks the server for the bookmarks. A second call while the first is still waiting sends nothing.
void WorldBookmarkLayer::showBookmarks() {
    // The list waits for the reply under the busy mark, which a refusal or 30 seconds end as well.
    if (isBusy(list)) return;
    showBusy(list, note::kUiGetWorldMapFavoriteOk);
    WorldManager::getInstance()->doGetUserMapFavorite();
}

// Reads the filter from the buttons and keeps it in `selectedKinds`, which a confirmed deletion
// uses later to rebuild the list with the same filter.
void WorldBookmarkLayer::updateBookmark() {
    selectedKinds.clear();
    for (const BookmarkTab& tab : kBookmarkTabs) {
        if (isBright(tabPanel, tab.button)) selectedKinds.push_back(tab.kind);
    }
    if (list) list->updateBookmark(selectedKinds, false);
}

// A negative index means the "all" tab, which sets the other three to its own new state. Otherwise
// one tab flips and "all" follows: with everything bright, index 1 dims `Button_3` and "all",
// leaving Star and Kill; a second tap brightens both again.
void WorldBookmarkLayer::flipTab(int32_t index) {
    if (index < 0) {
        const bool all = !isBright(tabPanel, kAllBookmarksTab);
        fill(tabPanel, {Fill::bright(kAllBookmarksTab, all)});
        for (const BookmarkTab& tab : kBookmarkTabs) fill(tabPanel, {Fill::bright(tab.button, all)});
    } else {
        const char* button = kBookmarkTabs[static_cast<size_t>(index)].button;
        fill(tabPanel, {Fill::bright(button, !isBright(tabPanel, button))});
        // Has to come after the flip above, as it reads the brightness back from the buttons.
        const bool all =
            std::ranges::all_of(kBookmarkTabs, [&](const BookmarkTab& tab) { return isBright(tabPanel, tab.button); });
        fill(tabPanel, {Fill::bright(kAllBookmarksTab, all)});
    }
    updateBookmark();
}

// A tab is chosen while its button is bright, so a dimmed tab takes the tap as well.
bool WorldBookmarkLayer::onClick(engine::Touch* touch) {
    // While the window shows, it takes the tap whatever the outcome, so a tap beside it can't flip
    // a tab underneath.
    if (isSelfWindowShowing()) {
        onBookmarkWindowClicked(touch);
        return true;
    }
    if (ui_is_clicked(bookmarkTab(tabPanel, kAllBookmarksTab), touch)) {
        logClick("allTabBtn_click");
        flipTab(-1);
        return true;
    }
    for (size_t index = 0; index < kBookmarkTabs.size(); ++index) {
        if (!ui_is_clicked(bookmarkTab(tabPanel, kBookmarkTabs[index].button), touch)) continue;
        logClick("tabBtn_click", "tab_" + std::to_string(index + 1));
        flipTab(static_cast<int32_t>(index));
        return true;
    }
    return false;
}

// The window is made on first use and then reused, so it is filled with the new bookmark before it
// becomes visible. An id without a bookmark opens nothing.
void WorldBookmarkLayer::showBookmarkWindow(int64_t id) {
    const auto bookmark = WorldDataManager::getInstance()->getTileMapBookmark(id);
    if (!bookmark) return;
    initBookmarkWindow();
    if (!window) return;
    window->showBookmark(*bookmark);
    window->setVisible(true);
    mask->setVisible(true);
}

// Window and mask are created together and once. `showBookmarkWindow` depends on that: it checks
// `window` alone and then uses `mask` too.
void WorldBookmarkLayer::initBookmarkWindow() {
    if (window) return;
    window = WorldBookmarkWindow::create();
    if (!VERIFY(window)) return;
    window->setAnchorPoint(engine::anchors::kMiddle);
    window->setPosition({visibleSize_.width / 2, visibleSize_.height / 2});
    addChild(window, game::ui::kWindowZOrder);
    mask = game::ui::addMask(this, visibleSize_);
}

// True when the tap closed the window. The close button is tested first and leaves the list alone;
// a tap the window itself accepts hides it and rebuilds the list, so that a changed bookmark
// shows.
bool WorldBookmarkLayer::onBookmarkWindowClicked(engine::Touch* touch) {
    if (!isSelfWindowShowing() || !ui_is_clicked(window, touch)) return false;
    if (ui_child_is_clicked(window, "Button_close", touch)) {
        logClick("bookmarkWindowCloseBtn_click");
        hideBookmarkWindow();
        return true;
    }
    if (!window->onClick(touch)) return false;
    hideBookmarkWindow();
    updateBookmark();
    return true;
}

void WorldBookmarkLayer::hideBookmarkWindow() {
    if (window) window->setVisible(false);
    if (mask) mask->setVisible(false);
}

// A hidden window still exists, so the pointer alone doesn't tell whether it is open.
bool WorldBookmarkLayer::isSelfWindowShowing() { return window && window->isVisible(); }

// The first press closes the open window and stops there; with no window showing, the press goes
// on to the base class. The log entry is the same as for the close button.
bool WorldBookmarkLayer::closeOnBackKey() {
    if (!isSelfWindowShowing()) return TouchChainMiddleLayer::closeOnBackKey();
    logClick("bookmarkWindowCloseBtn_click");
    hideBookmarkWindow();
    return true;
}
