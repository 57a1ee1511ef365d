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

/// What the switch's wait announces once the setting's answer has come, whenever it comes.
constexpr char kAfterRecruitChanged[] = "after_alliance_recruit_changed";

}  // namespace

bool AllianceManageRecruitLayer::init() {
    const StopWatch watch("recuit layer");
    setContentSize(visibleSize_);
    observe(this, kAfterRecruitChanged, &AllianceManageRecruitLayer::onAllianceRecruitUpdated);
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
    showBusy(toggle, BusyNotifications{.reply = note::kUiChangeAllianceSettingOk, .okRelay = kAfterRecruitChanged});
    AllianceManager::getInstance()->doChangeIsOpen(!open);
    return true;
}

// Several settings share the answer's notification; only the one that ended this screen's own wait comes here.
void AllianceManageRecruitLayer::onAllianceRecruitUpdated(engine::Payload payload) {
    if (!try_get_bool_value(paramsOf(payload), "flag")) return;
    open = !open;
    if (const auto alliance = AllianceDataManager::getInstance()->getAllianceData()) alliance->setIsOpen(open ? 1 : 0);
    fill(panel, {Fill::shown("Image_4", open)});
}
