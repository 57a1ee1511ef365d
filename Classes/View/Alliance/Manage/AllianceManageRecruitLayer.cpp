#include "Classes/View/Alliance/Manage/AllianceManageRecruitLayer.h"

#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// What the switch's wait announces once the setting's answer has come, whenever it comes: each change names what it
/// asked for, so that an answer that comes late, while another change waits, sets what its own request asked.
constexpr char kAfterRecruitOpened[] = "after_alliance_recruit_opened";
constexpr char kAfterRecruitClosed[] = "after_alliance_recruit_closed";

}  // namespace

bool AllianceManageRecruitLayer::init() {
    const StopWatch watch("recuit layer");
    setContentSize(visibleSize_);
    observe(this, kAfterRecruitOpened,
            [this](const engine::Payload& payload) { onAllianceRecruitUpdated(payload, true); });
    observe(this, kAfterRecruitClosed,
            [this](const engine::Payload& payload) { onAllianceRecruitUpdated(payload, false); });
    game::ui::addPanelFrame(this, background, visibleSize_);
    addPoolWidget(this, &poolWidgets_, panel, kPanelLayout,
                  {0, visibleSize_.height - getUIResourceMenuHeight() - kPanelDrop});
    if (!VERIFY(panel)) return true;
    buttonWidgets_.push_back(panel);
    const auto alliance = AllianceDataManager::getInstance()->getAllianceData();
    open = alliance && alliance->getIsOpen() == 1;
    fill(panel, {Fill::key("Label_5", "135105"), Fill::key("Label_6", "135106"), Fill::shown("Image_4", open)});
    return true;
}

engine::Widget* AllianceManageRecruitLayer::getSwitch() const { return ui_get_child_widget(panel, "Image_3"); }

// One change at a time: the switch waits for the answer, a refusal or 30 seconds.
bool AllianceManageRecruitLayer::onClick(engine::Touch* touch) {
    engine::Widget* toggle = getSwitch();
    if (!toggle || !ui_is_clicked(toggle, touch)) return false;
    if (isBusy(toggle)) return true;
    const bool asked = !open;
    showBusy(toggle, BusyNotifications{.reply = note::kUiChangeAllianceSettingOk,
                                       .okRelay = asked ? kAfterRecruitOpened : kAfterRecruitClosed});
    AllianceManager::getInstance()->doChangeIsOpen(asked);
    return true;
}

// Several settings share the answer's notification; only the answers of this screen's own changes come here, each
// with what it asked for.
void AllianceManageRecruitLayer::onAllianceRecruitUpdated(const engine::Payload& payload, bool asked) {
    if (!try_get_bool_value(paramsOf(payload), "flag")) return;
    open = asked;
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) alliance->setIsOpen(open ? 1 : 0);
    fill(panel, {Fill::shown("Image_4", open)});
}
