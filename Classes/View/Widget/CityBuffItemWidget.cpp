/*
 * Draws one row of a buff list from an ItemInfo, in a layout that depends on its hasTime.
 * updateItem stores the info, gives back the layout of the other kind, gets its own if the row has
 * none yet, fills it and gives the layout and the row the same size. The other methods read the
 * stored info, so updateProgress does nothing until updateItem has shown a running buff; after
 * that it can be called again for the time now.
 */
#include "Classes/View/Widget/CityBuffItemWidget.h"

#include <algorithm>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kAvailableLayout[] = "new/gain_new_02_1";
constexpr char kRunningLayout[] = "new/gain_new_03_1";
constexpr float kAvailableHeight = 74;
constexpr float kRunningHeight = 100;
// A description of one line is this high; a longer one makes the row taller.
constexpr float kOneLine = 30;

// The client's clock shifted by the user's time difference, in milliseconds like the info's
// startTime and endTime, which it is compared with.
int64_t buffServerNowMs() { return client_timestamp() + GameUser::getInstance()->getTimeDiff(); }

}  // namespace

bool CityBuffItemWidget::init() {
    setAnchorPoint(engine::anchors::kBottomLeft);
    return true;
}

void CityBuffItemWidget::onExit() {
    recycleWidget(&availableLayout);
    recycleWidget(&runningLayout);
    UIWidget::onExit();
}

// Gives 0 for a description up to 30 high, or when the layout has no Label_6. One 52 high gives
// 22, which makes an available row 22 + 74 = 96 high.
float CityBuffItemWidget::fillLayout(engine::Widget* layout) {
    fill(layout, {Fill::image("Image_4", info.icon), Fill::key("Label_5", info.name)});
    // A running buff tells what started it.
    std::string description = tr(info.description);
    if (buffServerNowMs() < info.endTime) {
        // The id is looked up among the items first and then among the kingdom buffs, whose name
        // is a text that takes the buff's value. If neither has it, the row keeps the description
        // from its info.
        if (const ItemDesc::Ptr item = ItemDesc::getItemDesc(info.itemId)) {
            const std::string itemName = static_cast<const ItemDesc&>(*item).getName();
            description = ui_get_string_with_arg_1("D1399", tr(itemName));
        } else {
            const auto& buffs = WorldDataManager::getInstance()->getKingdomBuffConfigs();
            const auto buff =
                std::ranges::find_if(buffs, [&](const auto& row) { return row && row->getId() == info.itemId; });
            if (buff != buffs.end()) {
                description = ui_get_string_with_arg_1(
                    "D1399", ui_get_string_with_arg_1((*buff)->getName(), std::to_string((*buff)->getValue())));
            }
        }
    }
    auto* label = layout->findWidget<engine::Text>("Label_6");
    if (!label) return 0;
    game::ui::setMultiLineText(label, description, {.raw = true});
    return std::max(0.0f, label->getContentSize().height - kOneLine);
}

void CityBuffItemWidget::updateArrow(engine::Widget* layout) {
    const CityBuffDesc::Ptr desc = CityBuffDesc::getCityBuffDesc(info.id);
    // The two constants overrule the config: 5 shows the arrow even without content, 3 hides it
    // even with some. With another value the arrow needs a config entry whose content is not
    // empty.
    const bool shown = info.show == kShowArrow || (info.show != kShowNoArrow && desc && !desc->getContent().empty());
    game::ui::setVisible(layout, "Image_3", shown);
}

void CityBuffItemWidget::updateItem(const ItemInfo& item) {
    info = item;
    const float screenWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Widget** kept = nullptr;
    float height = 0;
    if (info.hasTime == kAvailable) {
        recycleWidget(&runningLayout);
        if (!availableLayout) addCacheWidget(this, availableLayout, kAvailableLayout, {});
        if (!availableLayout) return;
        height = fillLayout(availableLayout) + kAvailableHeight;
        kept = &availableLayout;
    } else if (info.hasTime == kRunning) {
        recycleWidget(&availableLayout);
        if (!runningLayout) addCacheWidget(this, runningLayout, kRunningLayout, {});
        if (!runningLayout) return;
        const float extra = fillLayout(runningLayout);
        updateProgress();
        // Without a countdown updateProgress has hidden the bar and the clock, so the row needs
        // only the lower height.
        height = extra + (info.status == kStatusWithoutTime ? kAvailableHeight : kRunningHeight);
        kept = &runningLayout;
    } else {
        return;
    }
    (*kept)->setContentSize({screenWidth, height});
    setContentSize({screenWidth, height});
    updateArrow(*kept);
}

void CityBuffItemWidget::updateProgress() {
    if (info.hasTime != kRunning || !runningLayout) return;
    if (info.status == kStatusWithoutTime) {
        fill(runningLayout, {Fill::hidden("Image_8"), Fill::hidden("ProgressBar_9"), Fill::hidden("Label_10")});
        return;
    }
    // A row that showed a buff without a countdown gets its clock back.
    // The share left in whole percents, as the buff's milliseconds count it.
    const int64_t span = info.endTime - info.startTime;
    // Multiplied by 100 before the integer division, which would otherwise cut the share to 0:
    // 15500 ms left of 60000 give 1550000 / 60000 = 25. An empty span counts as nothing left and
    // avoids a division by zero.
    const auto left = static_cast<float>(span == 0 ? 0 : (info.endTime - buffServerNowMs()) * 100 / span);
    fill(runningLayout,
         {Fill::shown("Image_8"),
          Fill::text("Label_10", ui_get_string_with_arg_1("200002", getTimestampDeviationString(info.endTime, true))),
          Fill::shown("ProgressBar_9"), Fill::percent("ProgressBar_9", left)});
}
