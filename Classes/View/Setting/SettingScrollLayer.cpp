/*
 * Keeps actualHeight and layoutCursor in step while rows are stacked downward. initSettingFrame()
 * has to run first, since it fits the list and then resets both values through clearRows().
 */
#include "Classes/View/Setting/SettingScrollLayer.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/Widget.h"

void SettingScrollLayer::initSettingFrame(const std::string& titleKey, float header) {
    addUIMenu(titleKey);
    game::ui::addPanelFrame(this, backgroundWidget, engine::Director::getInstance()->getVisibleSize());
    fitScreenBetween(getUIResourceMenuHeight() + header, kBottomRoom);
    clearRows();
}

const engine::RefVector<engine::Node>& SettingScrollLayer::getRows() const { return container->getChildren(); }

void SettingScrollLayer::clearRows() {
    container->removeAllChildren();
    actualHeight = topBorder + bottomBorder;
    layoutCursor = rowsTop();
}

void SettingScrollLayer::stackRow(engine::Node* row, float rowHeight, float y) {
    container->addChild(row);
    // Moves the cursor to the row's bottom before placing it: from 1000, a row of 80 with y 10
    // leaves the cursor at 920 and stands at 930.
    addGap(rowHeight);
    row->setPositionY(layoutCursor + y);
}

void SettingScrollLayer::addGap(float gap) {
    actualHeight += gap;
    layoutCursor -= gap;
}
