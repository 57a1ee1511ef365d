/*
 * Shows a march found by its global id and follows it until it ends. showWindow stores the id and
 * asks for the route to be drawn, update looks the march up again by that id, and the destructor
 * asks for the same route to be hidden, so the two notifications must carry the same id.
 */
#include "Classes/View/World/Window/WorldPlayerMarchWindow.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/WorldDataManager.h"

namespace {

constexpr char kPlayerMarchLayout[] = "new/world_map_15_1";

std::string playerMarchTimeLeft(const MarchQueue& march) {
    return getTimestampDeviationString(march.getEndTime(), true);
}

}  // namespace

WorldPlayerMarchWindow::~WorldPlayerMarchWindow() {
    // The id is empty when showWindow was never called or turned the march away; no route was
    // asked for then, so none is hidden.
    if (!globalId_.empty()) notify(note::kUiWorldHideFullFootprint, {{"id", globalId_}});
}

bool WorldPlayerMarchWindow::init() {
    if (!UIWidget::init()) return false;
    if (!loadLayout(this, kPlayerMarchLayout)) return false;
    setContentSize(ui_->getContentSize());
    scheduleUpdate();
    return true;
}

void WorldPlayerMarchWindow::showWindow(MarchQueue& march) {
    if (!march.isBusy()) return;
    globalId_ = march.getGlobalId();
    fill({Fill::text("Label_1", taggedName(march.getAllianceShortName(), march.getNickname())),
          Fill::text("Label_2",
                     ui_get_string_with_arg_3("300305", std::to_string(kingdomNumberShown(march.getEndServerId())),
                                              std::to_string(march.getEndX()), std::to_string(march.getEndY()))),
          Fill::text("Label_3", playerMarchTimeLeft(march))});
    notify(note::kUiWorldShowFullFootprint, {{"id", globalId_}});
}

void WorldPlayerMarchWindow::update(float) {
    // The march is looked up anew in each frame and not kept, since it can vanish while the window
    // is open.
    const auto march = WorldDataManager::getInstance()->getMapMarchData(globalId_);
    const bool moving = march && march->isBusy() && WorldController::getInstance()->canUpdateWindow(*march);
    if (moving) followMarch(globalId_);
    // The map follows in every frame, but the text changes and the window closes only on each
    // kMarchRefreshFrames-th call, so a march that ends in between stays shown until then.
    if (++frameCount_ % kMarchRefreshFrames != 0) return;
    if (moving && march->getEndTime() > server_timestamp() && ui_) {
        setText("Label_3", playerMarchTimeLeft(*march));
    } else {
        endMarchWindow();
    }
}
