/*
 * Lays out a flat map that cannot zoom: size, borders and equal scale limits are set before the
 * scroll view is made.
 */
#include "Classes/View/World/OverviewMapLayer.h"

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/PanZoomView.h"

void OverviewMapLayer::initOverviewMap(engine::Size size) {
    mapSize = size;
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kBottomInset;
    minScale = 1.0f;
    maxScale = 1.0f;
    initZoomScrollLayer();
    scrollView->setZoomScale(1.0f);
    scheduleUpdate();
}
