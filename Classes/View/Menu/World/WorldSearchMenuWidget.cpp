/*
 * Shows the world map's search button and opens the search window when it is tapped. init builds
 * the layout and subscribes to three notes; the search-start and search-back notes lead to
 * refreshView, which shows the button again. The third tells of a dying monster, and
 * onMonsterPlayDead then clears the search result held by WorldDataManager if that monster was its
 * target. The widget keeps no search state of its own.
 */
#include "Classes/View/Menu/World/WorldSearchMenuWidget.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Data/World/WorldSearchInfo.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/World/Search/WorldSearchWindow.h"

namespace {

constexpr char kWorldSearchMenuLayout[] = "world_map_45";
constexpr char kButton[] = "Button_1";

}  // namespace

WorldSearchMenuWidget* WorldSearchMenuWidget::create() { return createNoThrow<WorldSearchMenuWidget>(); }

bool WorldSearchMenuWidget::init() {
    rootWidget = game::ui::createWidget(this, kWorldSearchMenuLayout, engine::Vec2{});
    // Without a layout init fails here, before ui_ is set or a note is observed.
    if (!VERIFY(rootWidget)) return false;
    ui_ = rootWidget;
    setAnchorPoint(engine::anchors::kBottomLeft);
    setContentSize(rootWidget->getContentSize());
    observe(this, note::kSearchInfoBack, &WorldSearchMenuWidget::onSearchBack);
    observe(this, note::kSearchStart, &WorldSearchMenuWidget::onSearchStart);
    observe(this, note::kUiMonsterWillPlayDead, &WorldSearchMenuWidget::onMonsterPlayDead);
    refreshView();
    return true;
}

// This can only show the button. After refreshVisible(false), the next search note or startSearch
// brings it back.
void WorldSearchMenuWidget::refreshView() { game::ui::show(rootWidget, kButton); }

void WorldSearchMenuWidget::refreshVisible(bool visible) { game::ui::setVisible(rootWidget, kButton, visible); }

void WorldSearchMenuWidget::startSearch() { refreshView(); }

void WorldSearchMenuWidget::onSearchBack(engine::Payload) { refreshView(); }

void WorldSearchMenuWidget::onSearchStart(engine::Payload) { refreshView(); }

void WorldSearchMenuWidget::onMonsterPlayDead(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // A note without an id stops here, so the fallback 0 below is not compared with a tile.
    if (!containsKey(params, "id")) return;
    const int64_t id = try_get_longlong_value(params, "id", 0);
    WorldDataManager* world = WorldDataManager::getInstance();
    const std::shared_ptr<WorldSearchInfo> search = world->getSearchResult();
    if (!search) return;
    const engine::Vec3 tile(static_cast<float>(search->getPosX()), static_cast<float>(search->getPosY()),
                            static_cast<float>(search->getServerId()));
    // The id is built from x, y and server together, so the death of a monster on another tile
    // leaves the search as it is.
    if (TileData::generateId(tile) == id)
        world->resetSearch(search->getPosX(), search->getPosY(), search->getServerId());
}

bool WorldSearchMenuWidget::onClick(engine::Touch* touch) {
    if (!isVisible() || !ui_child_is_clicked(rootWidget, kButton, touch)) return false;
    logClick("worldSearchBtn_click");
    WorldSearchWindow::showWindow(-1, 1);
    // The window opens even when there is no main scene; only the hiding of the menus is skipped.
    if (MainScene* scene = UIManager::findMainScene()) scene->searchHideAllMenu();
    return true;
}
