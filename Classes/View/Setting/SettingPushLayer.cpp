/*
 * Shows one row per group of notification descriptions, with a slider that stands for a level of
 * 0, 1 or 2. Every change ends in applySetting(), which snaps the slider, stores the level and
 * sends the settings. A tap on a stop mark gets there at once. A drag only notes its type and
 * time, and a scheduled check applies it after the slider has rested, or onExit() does if the list
 * goes first.
 */
#include "Classes/View/Setting/SettingPushLayer.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NotificationDesc.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

// Each percent is a level times kLevelPercent, so a tapped mark already sits on a stop. The
// header's extern declaration gives this const map external linkage.
const std::map<std::string, int32_t> clickImages = {{"Image_0", 0}, {"Image_50", 50}, {"Image_100", 100}};

namespace {

using game::ui::Fill;

// Turns a level into a slider percent: levels 0, 1 and 2 stand at 0, 50 and 100.
constexpr int32_t kLevelPercent = 50;
/// What a row's layout keeps above and below its description.
constexpr float kRowFrame = 30;

void registerPushScreens(ScreenRegistry& screens) { screens.add<SettingPushLayer>(ScreenId::SettingPushLayer); }
[[maybe_unused]] const bool kPushScreensRegistered = ScreenRegistry::family(&registerPushScreens);

/// The kind's description, then the names of its active notifications.
std::string describe(const NotificationDesc::List& group) {
    // The group must not be empty: the description is taken from its first entry.
    std::string text = tr(group.front()->getType1Des()) + " ";
    std::string names;
    for (const auto& row : group) {
        if (row->getActive()) names += tr(row->getName()) + ", ";
    }
    // Cuts the last ", ", so "A, B, " becomes "A, B". With no active notification the string is
    // empty, and size() - 2 would wrap round to a huge length.
    if (!names.empty()) names.resize(names.size() - 2);
    return text + names;
}

}  // namespace

// The list

bool SettingPushListLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomRoom);
    actualHeight = topBorder + bottomBorder;
    std::vector<NotificationDesc::List> groups;
    NotificationDesc::getNotificationDescs(groups);
    for (const NotificationDesc::List& group : groups) {
        // describe() and the row's type, id and title all read the first entry, which an empty
        // group does not have.
        if (group.empty()) continue;
        engine::Widget* row = nullptr;
        addWidget(container, row, kRowLayout);
        if (!row) continue;
        PushWidgetInfo info{.widget = row, .type = group.front()->getType1(), .id = group.front()->getId()};
        LanguageDownloaderNode::setText(row, "Label_top", group.front()->getType1Name());
        if (engine::Text* description = ui_get_child_text(row, "Label_txt")) {
            const float layoutHeight = row->getContentSize().height;
            game::ui::setMultiLineText(description, describe(group), {.raw = true});
            // The row grows with its wrapped description: a layout of 120 with 90 of text becomes
            // 120 - 30 + 90 = 180. The text is set first because its height is known only then.
            row->setContentSize(
                {row->getContentSize().width, layoutHeight - kRowFrame + description->getContentSize().height});
        }
        game::ui::fill(
            row, {Fill::key("Label_1", "202712"), Fill::key("Label_2", "202713"), Fill::key("Label_3", "202714")});
        info.slider = dynamic_cast<engine::Slider*>(ui_get_child_widget(row, "Slider_1"));
        if (info.slider) {
            row->setEnabled(true);
            row->setTouchEnabled(true);
            // The tag carries the type to onSliderPercentChanged(), which is given nothing but the
            // slider.
            info.slider->setTag(info.type);
            // Set before the callback is attached, so showing the stored level cannot count as a
            // change by the player.
            info.slider->setPercent(static_cast<int32_t>(getTargetPercent(info.type)));
            info.slider->setEnabled(true);
            info.slider->setTouchEnabled(true);
            info.slider->setEventCallback([this](engine::Slider* sender, engine::Slider::EventType type) {
                if (type == engine::Slider::EventType::PercentChanged) onSliderPercentChanged(sender);
            });
        }
        pushWidgets.push_back(info);
    }
    // Placed in a second pass, when every row has its final height. Rows touch each other, each
    // one positioned at the y left after its own height is taken off.
    float y = rowsTop();
    for (const PushWidgetInfo& info : pushWidgets) {
        const float h = info.widget->getContentSize().height;
        y -= h;
        info.widget->setPositionY(y);
        actualHeight += h;
    }
    resize();
    return true;
}

float SettingPushListLayer::getTargetPercent(int32_t type) {
    return static_cast<float>(UserDataManager::getInstance()->getNotificationSetting(type) * kLevelPercent);
}

int32_t SettingPushListLayer::getSliderSetting(int32_t type) {
    for (const PushWidgetInfo& info : pushWidgets) {
        if (info.type != type || !info.slider) continue;
        const int32_t percent = info.slider->getPercent();
        // 0 to 24 gives level 0, 25 to 75 level 1 and 76 upward level 2. A slider let go at 30 is
        // thus moved to 50 and gives 1.
        const int32_t level = percent <= 24 ? 0 : percent > 75 ? 2 : 1;
        info.slider->setPercent(level * kLevelPercent);
        return level;
    }
    return 0;
}

void SettingPushListLayer::applySetting(int32_t type) {
    // doSetPush() is given no level, so the new one has to be stored before it is called.
    UserDataManager::getInstance()->setNotificationSetting(type, getSliderSetting(type));
    UserManager::getInstance()->doSetPush();
}

void SettingPushListLayer::onSliderPercentChanged(engine::Slider* sender) {
    pendingType = sender->getTag();
    // Every change restarts the wait, so a drag with many steps is sent once, after its last step.
    // The check is scheduled only if it is not running already.
    pendingTime = client_timestamp();
    if (!isScheduled(&SettingPushListLayer::updatePercent)) schedule(&SettingPushListLayer::updatePercent);
}

void SettingPushListLayer::updatePercent(float /*delta*/) {
    // A type of -1 means that nothing is pending. With the last change at 10000 ms, the calls up
    // to 10499 return here and the first one from 10500 on applies the level.
    if (pendingType == -1 || client_timestamp() - pendingTime < kSettleMs) return;
    applySetting(pendingType);
    pendingType = -1;
    pendingTime = 0;
    // The check runs each frame only while a change is pending; the next drag schedules it again.
    unschedule(&SettingPushListLayer::updatePercent);
}

void SettingPushListLayer::onExit() {
    if (pendingType != -1) {
        applySetting(pendingType);
        pendingType = -1;
        pendingTime = 0;
    }
    ScrollLayer::onExit();
}

bool SettingPushListLayer::onClick(engine::Touch* touch) {
    for (const PushWidgetInfo& info : pushWidgets) {
        if (!info.slider || !ui_is_clicked(info.widget, touch)) continue;
        for (const auto& [name, percent] : clickImages) {
            if (!ui_child_is_clicked(info.widget, name, touch)) continue;
            // applySetting() reads the level back from the slider, so the slider has to be moved
            // first: the mark at 50 gives level 1.
            info.slider->setPercent(percent);
            applySetting(info.type);
            return true;
        }
    }
    return false;
}

// The screen

bool SettingPushLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    // The list is sized only if it was added, to the visible height less the resource bar.
    if (game::ui::addListLayer(this, listLayer))
        listLayer->setContentSize({size.width, size.height - getUIResourceMenuHeight()});
    return true;
}
