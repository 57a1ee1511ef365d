/*
 * Explains one kind of resource field in a popup over a mask. showConfirmWindow gets the popup and
 * hands it a tile id; showWindow then builds the panel on first use, looks up the tile's config
 * row and measures the description before it sizes the rest. A row with rewards keeps the full
 * panel and gets a list under the text; one without shrinks the panel to the text. The world map
 * is held still from onEnter to onExit.
 */
#include "Classes/View/World/Window/Resource/NewWorldResourceInfoWindow.h"

#include <string>
#include <vector>

#include "Classes/Config/World/TileDesc.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Menu/Bars/UIMenuTopLayer.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/World/Window/Resource/NewWorldResourceWindowRewardLayer.h"
#include "Classes/View/World/Window/WorldWindow.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kResourceInfoLayout[] = "new/Popup_window_new_01_1";
constexpr char kResourceInfoTextLayout[] = "new/font_new_06_1";
constexpr char kResourceCellLayout[] = "new/world_map_07_1";
/// The text block hangs from this height of the panel.
constexpr float kResourceInfoTextTop = 660;
constexpr float kResourceInfoTextWidth = 560;
constexpr float kResourceInfoListLeft = 50;
constexpr float kResourceInfoListBottom = 10;
constexpr int32_t kResourceInfoListRoom = 50;
constexpr int32_t kResourceInfoTitleRoom = 40;
constexpr int32_t kResourceInfoFrameRoom = 100;
constexpr int32_t kResourceInfoListZOrder = 10000;
constexpr float kResourceInfoListWidth = 532;

void registerWorldResourceScreens(ScreenRegistry& screens) {
    screens.add<NewWorldResourceInfoWindow>(ScreenId::NewWorldResourceInfoWindow);
}
// The initialiser hands the registration function to ScreenRegistry at program start; the value
// itself is not read.
[[maybe_unused]] const bool kWorldResourceScreensRegistered = ScreenRegistry::family(&registerWorldResourceScreens);

}  // namespace

NewWorldResourceInfoWindow* NewWorldResourceInfoWindow::getPopupLayer() {
    return popupOf<NewWorldResourceInfoWindow>(ScreenId::NewWorldResourceInfoWindow);
}

void NewWorldResourceInfoWindow::showConfirmWindow(int64_t tileId) {
    if (NewWorldResourceInfoWindow* popup = getPopupLayer()) popup->showWindow(tileId);
}

void NewWorldResourceInfoWindow::closeLayer() { closeInScene(ScreenId::NewWorldResourceInfoWindow); }

bool NewWorldResourceInfoWindow::init() {
    if (!initFrame()) return false;
    mask_->setVisible(false);
    UIMenuTopLayer::addUIMenuTopCopy();
    return true;
}

// While the popup is up, the world map under it holds still.
void NewWorldResourceInfoWindow::onEnter() {
    DialogFrame::onEnter();
    WorldWindow::setSceneTouchMove(false);
}

void NewWorldResourceInfoWindow::onExit() {
    // Undoes onEnter in reverse order; without it the map would stay locked after the popup is
    // gone.
    WorldWindow::setSceneTouchMove(true);
    DialogFrame::onExit();
}

void NewWorldResourceInfoWindow::initWindow() {
    if (!ui_ && !loadLayout(this, kResourceInfoLayout)) return;
    ui_->setAnchorPoint({0, 0});
    ui_->setLocalZOrder(kWindowZOrder);
    // On the first call the text block does not exist yet, so it is placed below by hand at 660,
    // the same 700 - 40 that resetWndHeight gives. On later calls this restores the full height
    // that a field without rewards may have reduced.
    resetWndHeight(kPanelHeight);
    if (!textBlock_) {
        addWidget(ui_, textBlock_, kResourceInfoTextLayout);
        if (textBlock_) {
            textBlock_->setAnchorPoint({0, 1});
            textBlock_->setPosition({0, kResourceInfoTextTop});
        }
    }
}

void NewWorldResourceInfoWindow::resetWndHeight(int32_t height) {
    if (!ui_) return;
    const engine::Size size{visibleSize_.width, static_cast<float>(height)};
    ui_->setContentSize(size);
    setContentSize(size);
    // With a visible height of 1000 and a panel of 340, the panel starts at (1000 - 340) / 2 = 330
    // and the text block hangs from 340 - 40 = 300 inside it.
    ui_->setPositionY((visibleSize_.height - size.height) / 2);
    if (textBlock_) textBlock_->setPosition({0, size.height - kResourceInfoTitleRoom});
}

void NewWorldResourceInfoWindow::showWindow(int64_t tileId) {
    initWindow();
    if (!ui_) return;
    ui_->setVisible(true);
    mask_->setVisible(true);
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    const auto desc = tile ? TileDesc::getTileDesc(tile->getResourceId()) : nullptr;
    if (!desc || !textBlock_) return;
    auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(textBlock_, "Label_name"));
    if (!text) return;
    // Only the width is fixed; the height depends on the text, so textHeight is read after
    // setMultiLineText.
    text->setContentSize({kResourceInfoTextWidth, 0});
    text->setAnchorPoint({0.5f, 1});
    fill({Fill::key("Label_1", desc->getPopTitle())});
    game::ui::setMultiLineText(text, desc->getPopDes());
    auto* list = NewWorldResourceWindowRewardLayer::create();
    if (!list) return;
    addChild(list);
    const float textHeight = text->getContentSize().height;
    if (desc->getIconReward().empty()) {
        resetWndHeight(static_cast<int32_t>(textHeight + kResourceInfoTitleRoom + kResourceInfoFrameRoom));
        return;
    }
    std::vector<int32_t> ids;
    for (const std::string& part : splitAtAny(desc->getIconReward(), "|")) ids.push_back(string_to_long(part));
    // The list gets the room that the text leaves: a text 110 high gives 660 - 110 - 50 = 500.
    const auto listHeight = static_cast<int32_t>(kResourceInfoTextTop - textHeight - kResourceInfoListRoom);
    // Loaded once and kept hidden: only its Panel_63 is used, as the pattern for the list's cells.
    if (!cellSource_) {
        addWidget(this, cellSource_, kResourceCellLayout);
        if (cellSource_) cellSource_->setVisible(false);
    }
    engine::Widget* cell = cellSource_ ? ui_get_child_widget(cellSource_, "Panel_63") : nullptr;
    list->setContentSize({kResourceInfoListWidth, static_cast<float>(listHeight)});
    list->refreshView(ids, cell, 0, listHeight, false);
    list->setLocalZOrder(kResourceInfoListZOrder);
    // The list is a child of the popup and not of ui_, so the bottom edge of the full panel has to
    // be added to its own offset.
    list->setPosition({kResourceInfoListLeft, (visibleSize_.height - kPanelHeight) / 2 + kResourceInfoListBottom});
}

bool NewWorldResourceInfoWindow::onClick(engine::Touch* touch) {
    if (!ui_ || !ui_->isVisible()) return false;
    if (!clicked("Button_4", touch)) return false;
    closeLayer();
    return true;
}
