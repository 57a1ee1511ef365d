/*
 * Draws one button of the arc from its record and passes its taps to BuildingController. setData
 * stores the record and redraws; for the bull's training buttons update then repeats the work each
 * frame, so that the countdown and the costs stay current. Both paths switch between a one-line
 * and a two-line form, which start from the caption height and icon size measured in init. The
 * layout must therefore be loaded before a record can be shown.
 */
#include "Classes/View/Building/Ring/BuildingOperateWidget.h"

#include <cstdio>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Data/User/Village.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kOperateLayout[] = "new/dra_build_new_41";

// Missing bull data reads as status 0, which refreshView treats like status 1.
int32_t bullStatus() {
    const auto bull = UserDataManager::getInstance()->tameBullOXData;
    return bull ? bull->getOX_status() : 0;
}

// 0 means that no training runs, which is why the callers test for at least 1 before they compare
// with the server's time.
int64_t bullTrainingEnd() {
    const auto bull = UserDataManager::getInstance()->tameBullOXData;
    return bull ? bull->getOX_train_countdown() : 0;
}

// The sound of a bull button's tap; 0 for none.
int32_t bullSound(int32_t type) {
    switch (type) {
        case kOperateBullTrainTime: return 35102;
        case kOperateBullTrainGold: return 35103;
        case kOperateBullTrainItem: return 35104;
        default: return 0;
    }
}

// "(held/needed)".
std::string costLine(const std::string& held, int32_t needed) {
    // Held "25" and needed 10 give "(25/10)". A longer line would be cut to 63 characters.
    char line[64];
    std::snprintf(line, sizeof(line), "(%s/%d)", held.c_str(), needed);
    return line;
}

}  // namespace

bool BuildingOperateWidget::init() {
    addWidget(this, layout, kOperateLayout);
    // Init still succeeds without a layout; refreshView and update then return early and getBtn
    // gives null.
    if (!VERIFY(layout)) return true;
    fill(layout, {Fill::hidden("Panel_4"), Fill::hidden("Image_10"), Fill::hidden("Label_9"),
                  Fill::image("Image_6", "icon_600005")});
    glowImage = layout->findWidget("Image_10");
    secondLabel = layout->findWidget("Label_9");
    captionLabel = layout->findWidget("Label_3");
    // The caption's height and the icon's size are measured here, before the two-line form changes
    // them, so that showSingleLine can restore them.
    if (captionLabel) captionY = captionLabel->getPositionY();
    iconImage = layout->findWidget("Image_8");
    if (iconImage) iconSize = iconImage->getContentSize();
    setContentSize(layout->getContentSize());
    scheduleUpdate();
    return true;
}

void BuildingOperateWidget::setData(std::shared_ptr<BuildingOperateWidgetData> record) {
    data = std::move(record);
    refreshView();
}

// Undoes everything that showTwoLines changes: the second label, the caption's anchor and height,
// and the icon's size. A property added to one form has to be reset in the other.
void BuildingOperateWidget::showSingleLine(const std::string& caption) {
    if (secondLabel) secondLabel->setVisible(false);
    if (captionLabel) {
        captionLabel->setAnchorPoint(engine::anchors::kMiddle);
        captionLabel->setPositionY(captionY);
        game::ui::writeText(dynamic_cast<engine::Text*>(captionLabel), caption);
        captionLabel->setVisible(true);
    }
    if (iconImage) iconImage->setContentSize(iconSize);
}

void BuildingOperateWidget::showTwoLines(const std::string& second, const std::string& caption) {
    if (secondLabel) {
        game::ui::writeText(dynamic_cast<engine::Text*>(secondLabel), second);
        secondLabel->setVisible(true);
    }
    if (captionLabel) {
        captionLabel->setAnchorPoint(engine::anchors::kMiddleTop);
        // Counted from the stored height and not from the current one, so that calling this every
        // frame does not push the caption further down. With a stored height of 60 and a caption
        // 20 high, its top edge sits at 50.
        captionLabel->setPositionY(captionY - captionLabel->getContentSize().height / 2);
        game::ui::writeText(dynamic_cast<engine::Text*>(captionLabel), caption);
        captionLabel->setVisible(true);
    }
    // Twice the stored height, not the current one: an icon of 40 by 30 stays at 40 by 60 however
    // often this runs.
    if (iconImage) iconImage->setContentSize({iconSize.width, iconSize.height * 2});
}

// Has to run before costText, which uses both values. Without the configuration the price is 0 and
// the item is -1.
void BuildingOperateWidget::readTrainingCost() {
    const auto training = ConfigManager::getInstance()->getDataConfig("new_monster");
    trainingPrice = training ? static_cast<int32_t>(training->getValue("k4")) : 0;
    trainingItem = training ? static_cast<int32_t>(training->getValue("k6")) : -1;
}

// Sets the diamonds against the price for the gold button; every other type counts as the item
// button, where one item is needed, so three held items give "(3/1)". Callers check the type
// first.
std::string BuildingOperateWidget::costText() const {
    if (type == kOperateBullTrainGold) {
        const auto diamonds = static_cast<int64_t>(GameUser::getInstance()->getVillage()->getDiamond());
        return game::ui::getText(costLine(std::to_string(diamonds), trainingPrice));
    }
    return game::ui::getText(costLine(std::to_string(ItemController::getItemNum(trainingItem)), 1));
}

void BuildingOperateWidget::refreshView() {
    // The record and the layout are both needed, so nothing is drawn until setData has brought a
    // record.
    if (!data || !layout) return;
    buildingId = data->getBuildingId();
    extBuildingId = data->getExtBuildingId();
    type = data->getBtnType();
    const std::string caption = game::ui::getText(data->getBtnName());
    if (!isBull()) {
        showSingleLine(caption);
    } else {
        if (!UserDataManager::getInstance()->isCanShowTameBullOXGuide()) {
            showSingleLine(caption);
        } else {
            const int32_t status = bullStatus();
            trainingEnd = bullTrainingEnd();
            readTrainingCost();
            // Status 0 and 1 show the countdown or the costs, and 2 shows the plain caption. Any
            // other status leaves the labels as they are.
            if (status == 0 || status == 1) {
                if (type == kOperateBullTrainTime) {
                    if (trainingEnd >= 1 && server_timestamp() < trainingEnd) {
                        showTwoLines(getTimestampDeviationString(trainingEnd, true), caption);
                    } else {
                        showSingleLine(caption);
                    }
                } else if (type == kOperateBullTrainGold || type == kOperateBullTrainItem) {
                    showTwoLines(costText(), caption);
                }
            } else if (status == 2) {
                showSingleLine(caption);
            }
        }
        if (data->getIsBlinkLight()) startGlow();
    }
    if (auto* button = getBtn()) {
        // The pressed picture is also used for the button's third state.
        const std::string pressed = data->getBtnPic1() + ".png";
        button->loadTextures(data->getBtnPic() + ".png", pressed, pressed);
    }
}

void BuildingOperateWidget::startGlow() {
    // The tag shows that a glow is already running, so repeated refreshes do not stack a second
    // one on the image.
    if (!glowImage || glowImage->getActionByTag(kGlowTag)) return;
    using namespace engine;
    glowImage->setVisible(true);
    glowImage->setOpacity(0);
    // One round takes 5.2 seconds: two to fade in, two to fade out and a pause of 1.2. It starts
    // from the zero opacity set above, so the light does not flash at first.
    Action* glow = repeatForever(sequence(fadeIn(2.0f), fadeOut(2.0f), delay(1.2f)));
    glow->setTag(kGlowTag);
    glowImage->runAction(glow);
}

void BuildingOperateWidget::update(float) {
    if (!data || !layout || !isVisible() || !isBull()) return;
    // The bull's other buttons have nothing that changes with time, so they stop their own updates
    // for good.
    if (type != kOperateBullTrainTime && type != kOperateBullTrainGold && type != kOperateBullTrainItem) {
        unscheduleUpdate();
        return;
    }
    const int32_t status = bullStatus();
    trainingEnd = bullTrainingEnd();
    const std::string caption = game::ui::getText(data->getBtnName());
    // The item and gold buttons rewrite their costs on each update, so the held amount follows
    // what the player gains or spends.
    if (type != kOperateBullTrainTime) {
        if (!UserDataManager::getInstance()->isCanShowTameBullOXGuide() || status == 2) {
            showSingleLine(caption);
        } else if (status == 0 || status == 1) {
            showTwoLines(costText(), caption);
        }
        return;
    }
    if (!secondLabel) return;
    if (trainingEnd >= 1 && server_timestamp() < trainingEnd) {
        showTwoLines(getTimestampDeviationString(trainingEnd, true), caption);
    } else if (secondLabel->isVisible()) {
        showSingleLine(caption);
    }
}

bool BuildingOperateWidget::isClick(engine::Touch* touch) { return ui_is_clicked(getBtn(), touch); }

// Looked up on each call; null while there is no layout.
engine::Button* BuildingOperateWidget::getBtn() {
    return layout ? layout->findWidget<engine::Button>("Button_2") : nullptr;
}

bool BuildingOperateWidget::onClick(engine::Touch* touch) {
    if (!data || !isClick(touch)) return false;
    // Still reports the tap as taken, so it goes no further, but there is neither a sound nor an
    // action.
    if (data->getOperateTypeMode() != 0) return true;
    if (isBull()) {
        if (const int32_t sound = bullSound(type)) AudioController::getInstance()->triggerTameBullOxAuidoEffect(sound);
    }
    BuildingController::getInstance()->doWhenClick(type, data->getBuildingId(), data->getPos(),
                                                   data->getExtBuildingId());
    return true;
}
