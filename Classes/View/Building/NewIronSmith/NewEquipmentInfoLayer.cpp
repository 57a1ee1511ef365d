/*
 * Stacks an equipment's gem panel and effect panel from the top down in a scrolling container.
 * updateEquipment() creates each panel on first use, later only refreshes it, and places it
 * through stack(), which also adds its height to the scrollable total. Scrolling can be switched
 * off from outside, and the kUiEquipmentInfoShow note switches it on again.
 */
#include "Classes/View/Building/NewIronSmith/NewEquipmentInfoLayer.h"

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/View/Building/NewIronSmith/EquipmentEffectWidget.h"
#include "Classes/View/Building/NewIronSmith/GemCommandWidget.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"

bool NewEquipmentInfoLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomBorder);
    actualHeight = height;
    observe(this, note::kUiEquipmentInfoShow, &NewEquipmentInfoLayer::onEquipmentInfoShow);
    return true;
}

// With y at 600, a panel 200 high is put at 400 and y stays there for the next one.
void NewEquipmentInfoLayer::stack(engine::Node* panel, float& y) {
    const float panelHeight = panel->getContentSize().height;
    y -= panelHeight;
    actualHeight += panelHeight;
    panel->setPositionY(y);
}

// Both totals restart on each call, so refreshing does not count a panel twice. Each panel is
// updated before it is stacked, because stack() reads its height.
void NewEquipmentInfoLayer::updateEquipment(int32_t equipmentId) {
    float y = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    if (!gemPanel) {
        // The callbacks are the owner's as they stand now; later changes do not reach the panel.
        gemPanel = GemCommandWidget::create();
        if (gemPanel) {
            gemPanel->onInlayClicked = onInlayClicked;
            gemPanel->onRemoveClicked = onRemoveClicked;
            gemPanel->onGemClicked = onGemClicked;
            container->addChild(gemPanel);
        }
    }
    if (gemPanel) {
        gemPanel->updateCommand(equipmentId);
        stack(gemPanel, y);
    }
    if (!effectPanel) {
        effectPanel = EquipmentInfoEffectWidget::create();
        if (effectPanel) container->addChild(effectPanel);
    }
    if (effectPanel) {
        effectPanel->updateEffects(equipmentId);
        stack(effectPanel, y);
    }
    // Runs last, once actualHeight includes both panels.
    resize();
}

void NewEquipmentInfoLayer::setScrollEnabled(bool enabled) { scrollView->setTouchEnabled(enabled); }

void NewEquipmentInfoLayer::onEquipmentInfoShow(engine::Payload /*payload*/) { setScrollEnabled(true); }

bool NewEquipmentInfoLayer::onClick(engine::Touch* touch) { return gemPanel && gemPanel->onClick(touch); }
