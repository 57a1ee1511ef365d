/*
 * Builds the pop-up of a finished city errand from two separate layouts, a notice and a reward
 * panel, which fade in one after the other over a burst of light. Making it with an id fills it at
 * once; if the errand's data, its row or a headquarters is missing, it schedules its own closing
 * instead. Either panel may be absent when its layout fails to load, so the touch handlers test
 * both pointers before using them.
 */
#include "Classes/View/Quest/Chapter/CityMiniEventRewardWindow.h"

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/CityMiniEventConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/Building/BuildingUpdateWindow.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Quest/Chapter/ChapterFlow.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"

namespace {

constexpr char kErrandInfoLayout[] = "Popup_window_levelup4_1";
constexpr char kErrandRewardLayout[] = "Popup_window_levelup3_1";
constexpr int32_t kErrandRewardZOrder = 400;
constexpr float kErrandMaskOpacity = 180;
constexpr float kErrandPanelY = 100;
constexpr float kErrandFade = 0.5f;
// Timed as a chain: the notice starts at 1.0 and is fully visible at 1.5, just when the reward
// panel begins its own fade. The list's wait of 1.8 falls inside that second fade, which ends at
// 2.0.
constexpr float kErrandInfoWait = 1.0f;
constexpr float kErrandRewardWait = 1.5f;
constexpr float kErrandListWait = 1.8f;

void fadeInAfter(engine::Node* node, float wait) {
    // Lets the children follow the node's opacity; otherwise they would show at full strength
    // while the panel is still transparent.
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    node->runAction(engine::sequence(engine::delay(wait), engine::fadeIn(kErrandFade)));
}

}  // namespace

// Null if the window cannot be made. Otherwise the result may be an empty window that is about to
// close itself.
CityMiniEventRewardWindow* CityMiniEventRewardWindow::create(int32_t id) {
    CityMiniEventRewardWindow* window = create();
    if (window) window->showWindow(id);
    return window;
}

bool CityMiniEventRewardWindow::init() {
    if (!UIWidget::init()) return false;
    setContentSize(game::ui::visibleSize());
    return true;
}

void CityMiniEventRewardWindow::showWindow(int32_t id) {
    // Stored ahead of the checks, so getEventId answers even for a pop-up that stays empty, and
    // the notice's button can find its row later.
    eventId = id;
    const auto data = QuestDataManager::getInstance()->getCityMiniEventDataById(id);
    const auto row = CityMiniEventConfig::getCityMiniEventConfig(id);
    // Closing goes through the scheduler because this runs inside create(id), before the caller
    // has received the window.
    if (!data || !row || !Building::getHighestLevelBuilding(BuildingType::kHeadquarters)) {
        // Nothing would close a pop-up with nothing in it.
        scheduleOnce("close empty errand", 0, [this](float) { doCloseWindow(); });
        return;
    }
    const engine::Size size = game::ui::visibleSize();
    setMaskOpacity(kErrandMaskOpacity);
    playLevelUpBurst(this, size);

    // A notice that fails to load does not stop the method; the reward panel is still built below.
    if ((infoPanel = game::ui::createWidget(this, kErrandInfoLayout, engine::Vec2(0, 0)))) {
        engine::Widget* picture = ui_get_child_widget(infoPanel, "Panel_3");
        fill(infoPanel, {Fill::key("Label_top", row->getNameDone()), Fill::key("Label_20", row->getDesDone()),
                         Fill::key("Button_21", "B100071"), Fill::shown("Panel_3")});
        if (picture) {
            ImageDownloaderNode::downloadImage(picture, "Image_icon", row->getIconDone(), row->getIconDone(), false);
            fill(picture, {Fill::hidden("Image_kuang")});
        }
        // Centres the panel by height: on a screen 1000 high, a panel of 400 gets y = 500 - 200 =
        // 300.
        infoPanel->setPositionY(size.height / 2 - infoPanel->getContentSize().height / 2);
        fadeInAfter(infoPanel, kErrandInfoWait);
    }

    if (!(rewardPanel = game::ui::createWidget(this, kErrandRewardLayout, engine::Vec2(0, 0)))) return;
    for (const char* part : {"Image_sin", "Image_kuang", "Image_icon"}) {
        if (engine::Widget* widget = ui_get_child_widget(rewardPanel, part); VERIFY(widget)) widget->setVisible(false);
    }
    rewardPanel->setLocalZOrder(kErrandRewardZOrder);
    fadeInAfter(rewardPanel, kErrandRewardWait);
    fill(rewardPanel, {Fill::key("Label_top", "150303"), Fill::key("Button_bt", "B100058")});
    // The fraction is cut off: a screen 1334 high gives 500.25, so 500. Background, panel and
    // reward list all use this one height and therefore stay aligned.
    const auto height = static_cast<int32_t>(0.375f * size.height);
    const engine::Size panelSize{rewardPanel->getContentSize().width, static_cast<float>(height)};
    if (engine::Widget* background = ui_get_child_widget(rewardPanel, "Image_bg"))
        background->setContentSize(panelSize);
    rewardPanel->setContentSize(panelSize);
    rewardPanel->setPositionY(kErrandPanelY);
    addLevelUpRewardList(rewardPanel, height, data->getRewardContent(), kErrandListWait);
}

bool CityMiniEventRewardWindow::onClickAndClose(engine::Touch* touch) {
    // With neither panel there is no button to hit, so every touch counts as the closing one.
    if (!infoPanel && !rewardPanel) return true;
    if (infoPanel && ui_child_is_clicked(infoPanel, "Button_21", touch)) {
        NewTutorialLayer* tutorial = game::chapter::tutorialLayer();
        // Without a tutorial layer the button cannot lead anywhere, and the touch is reported as
        // no hit.
        if (!tutorial) return false;
        if (const auto row = CityMiniEventConfig::getCityMiniEventConfig(eventId))
            tutorial->showGuideById(string_to_long(row->getTutorialDone()), 0);
        return true;
    }
    // The reward button starts nothing here; its touch is only reported to the caller.
    return rewardPanel && ui_child_is_clicked(rewardPanel, "Button_bt", touch);
}

// Covers the reward panel's whole area. Touches on the notice are not counted here.
bool CityMiniEventRewardWindow::onClickAndStay(engine::Touch* touch) {
    return rewardPanel && ui_is_clicked(rewardPanel, touch);
}
