/*
 * Builds the option groups as data, draws them as rows and turns taps into stored changes. Each
 * line or choice carries callbacks into LocalDataManager, so the layer itself holds no option
 * values. init() fits the layer and calls updateOptions(), which makes the groups, creates a
 * widget for each and stacks them downward. The row widgets are written back into the shared line
 * objects, and onShow() and onClick() later use them to find the rows again. The sound page at the
 * end hosts the same list with the sound group alone.
 */
#include "Classes/View/Setting/SettingOptionLayer.h"

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;
using Line = SettingOptionLineInfo;
using Choice = SettingMultiOptionLineInfo;

// Only the sound page is registered here. The constant below exists for its initializer, which
// hands this function to the registry while the program's statics are set up; nothing reads it.
void registerOptionScreens(ScreenRegistry& screens) { screens.add<SettingSoundLayer>(ScreenId::SettingSoundLayer); }
[[maybe_unused]] const bool kOptionScreensRegistered = ScreenRegistry::family(&registerOptionScreens);

// Looked up at each use, so the callbacks that the lines keep capture member pointers and no
// pointer to the store.
LocalDataManager& localStore() { return *LocalDataManager::getInstance(); }

/// A switch kept in the local store by a getter and a setter of LocalDataManager, with what a change applies.
std::shared_ptr<Line> storedSwitch(const char* text, bool (LocalDataManager::*isOn)() const,
                                   void (LocalDataManager::*setOn)(bool), std::function<void(bool)> apply = {}) {
    // The getter and setter are captured as member pointers and run on the store at each call, so
    // isOn() gives the stored value of that moment.
    return std::make_shared<Line>(
        text, [isOn] { return (localStore().*isOn)(); },
        [setOn, apply = std::move(apply)](bool on) {
            (localStore().*setOn)(on);
            // Runs after the setter, so whatever it triggers finds the new value in the store. It
            // is empty for switches that only store a value, and calling an empty std::function
            // would throw.
            if (apply) apply(on);
        });
}

// Builds a group that holds one number. The choices are copied into shared objects because the
// initializer list's own array does not outlive the call, while the layer later writes each
// choice's row widget into its object.
std::shared_ptr<SettingOptionInfo> storedChoice(const char* title, std::initializer_list<Choice> choices,
                                                int32_t (LocalDataManager::*get)() const,
                                                void (LocalDataManager::*set)(int32_t)) {
    SettingOptionInfo::Choices lines;
    for (const Choice& choice : choices) lines.push_back(std::make_shared<Choice>(choice));
    return std::make_shared<SettingOptionInfo>(
        title, std::move(lines), [get] { return (localStore().*get)(); },
        [set](int32_t value) { (localStore().*set)(value); });
}

// The notification goes out without the new value, so a listener has to read the option from the
// store.
void taskPanelChanged(bool) { notify(note::kUiTaskPanelShowOrHide); }

/// The switches of a group whose lines need an open feature switch: the lines whose switch is open, or that need none.
SettingOptionInfo::Lines openLines(std::initializer_list<std::pair<const char*, std::shared_ptr<Line>>> lines) {
    SettingOptionInfo::Lines open;
    for (const auto& [feature, line] : lines) {
        // A null name has to be tested first, as it means that the line needs no feature. The
        // features are asked once, while the groups are built; onShow() only marks existing rows,
        // so a feature that opens later adds no row until the groups are built again.
        if (!feature || FunctionDesc::isOpen(feature)) open.push_back(line);
    }
    return open;
}

}  // namespace

std::shared_ptr<SettingOptionInfo> SettingOptionLayer::makeSoundInfo() {
    using LDM = LocalDataManager;
    // The music switch ignores its flag and has the audio controller reset the music, after the
    // option is stored. The effects switch acts on the flag directly and resumes or pauses every
    // effect.
    return std::make_shared<SettingOptionInfo>(
        "202500", SettingOptionInfo::Lines{
                      storedSwitch("202501", &LDM::isUserMusicOn, &LDM::setUserMusicOn,
                                   [](bool) { AudioController::getInstance()->resetMusic(); }),
                      storedSwitch("202502", &LDM::isUserMusicEffectOn, &LDM::setUserMusicEffectOn, [](bool on) {
                          on ? engine::AudioEngine::getInstance()->resumeAllEffects()
                             : engine::AudioEngine::getInstance()->pauseAllEffects();
                      })});
}

// Makes new line objects at each call, with their widgets still null; updateOptionWidget() fills
// those in. The order of the push_back calls is the order of the groups on the screen.
std::vector<std::shared_ptr<SettingOptionInfo>> SettingOptionLayer::makeOptionInfos() {
    using LDM = LocalDataManager;
    std::vector<std::shared_ptr<SettingOptionInfo>> groups;
    groups.push_back(makeSoundInfo());
    // Built by hand because this option is stored as a number, which the bool signatures of
    // storedSwitch() do not fit. Only 1 counts as on; a change writes 1 or 0 and then passes the
    // flag on to UserManager.
    const auto autoUse = std::make_shared<Line>(
        "202522", [] { return localStore().getMoreOptionAutoUseItemsAlert() == 1; },
        [](bool on) {
            localStore().setMoreOptionAutoUseItemsAlert(on ? 1 : 0);
            UserManager::getInstance()->doMoreOptionsAutoUseItem(on);
        });
    groups.push_back(std::make_shared<SettingOptionInfo>(
        "202504",
        openLines({{"idle_guide", storedSwitch("202505", &LDM::isIdleGuideOn, &LDM::setIdleGuideOn)},
                   {nullptr, storedSwitch("202506", &LDM::isTaskGuideOn, &LDM::setTaskGuideOn, taskPanelChanged)},
                   {nullptr, storedSwitch("202507", &LDM::isMarchHeroAlertOn, &LDM::setMarchHeroAlertOn)},
                   {"kingdom_map", storedSwitch("202516", &LDM::isShowMyPositionOnMap, &LDM::setShowMyPositionOnMap)},
                   {nullptr, storedSwitch("202517", &LDM::isShowEventReachedPopup, &LDM::setShowEventReachedPopup)},
                   {"more_option_auto_submit", autoUse}})));
    // The number beside each text is what the store keeps, not a position in the list: choosing
    // "202510" writes 1, and a stored 2 marks "202511". Renumbering the choices would change the
    // meaning of values already stored on devices.
    groups.push_back(storedChoice("202508", {{"202509", 0}, {"202510", 1}, {"202511", 2}}, &LDM::getDiamondCostAlert,
                                  &LDM::setDiamondCostAlert));
    // Here the feature gates the whole group, title included, while openLines() drops single
    // lines.
    if (FunctionDesc::isOpen("more_option_loyalty")) {
        groups.push_back(storedChoice("202518", {{"202509", 0}, {"202520", 1}, {"202521", 2}},
                                      &LDM::getLoyaltyPointCostAlert, &LDM::setLoyaltyPointCostAlert));
    }
    groups.push_back(std::make_shared<SettingOptionInfo>(
        "202513",
        SettingOptionInfo::Lines{
            storedSwitch("202514", &LDM::isResourceReverseOrderOn, &LDM::setResourceReverseOrderOn, taskPanelChanged),
            storedSwitch("202515", &LDM::isSpeedupReverseOrderOn, &LDM::setSpeedupReverseOrderOn)}));
    SettingOptionInfo::Lines display = openLines(
        {{"hero_image", storedSwitch("202524", &LDM::isHeroUse3d, &LDM::setHeroUse3d)},
         {nullptr, storedSwitch("202525", &LDM::isShowWorldMapFootPrintAll, &LDM::setIsShowWorldMapFootPrintAll)},
         {"show_building_name",
          storedSwitch("202526", &LDM::isShowCityBuildingName, &LDM::setIsShowCityBuildingName)}});
    if (!display.empty()) groups.push_back(std::make_shared<SettingOptionInfo>("202523", std::move(display)));
    return groups;
}

// updateOptions() measures from the borders and rowsTop(), so the layer is fitted to the screen
// before it runs.
bool SettingOptionLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight(), kBottomRoom);
    if (shows == Shows::Everything) {
        game::ui::addPanelFrame(this, backgroundWidget, game::ui::visibleSize());
        // The list leaves kBottomRoom free under it while the panel is as large as the visible
        // screen, so the panel is moved down by that room.
        backgroundWidget->setPosition({0, -kBottomRoom});
        addUIMenu(kTitleKey);
    }
    updateOptions();
    resize();
    // Only the full list has a header with a clock, so the sound list schedules nothing.
    if (shows == Shows::Everything) schedule(&SettingOptionLayer::updatePerSecond, 1.0F);
    return true;
}

// Keeps two running values: actualHeight grows by everything added and gives the content's height,
// and y walks down from the top to place each piece. Both have to change together, or the scroll
// range and the rows drift apart.
void SettingOptionLayer::updateOptions() {
    actualHeight = topBorder + bottomBorder;
    float y = rowsTop();
    if (shows == Shows::Everything)
        headerWidget = game::ui::createWidget(container, kHeaderLayout, topBorder + bottomBorder);
    if (headerWidget) {
        game::ui::fill(headerWidget, {Fill::key("Label_top", "202503")});
        actualHeight += headerWidget->getContentSize().height;
        y -= headerWidget->getContentSize().height;
    }
    // The sound list makes its group directly and so skips the feature checks of the full list.
    optionInfos = shows == Shows::Sound ? std::vector{makeSoundInfo()} : makeOptionInfos();
    for (const auto& info : optionInfos) {
        engine::Widget* group = game::ui::createWidget(container, kGroupLayout, engine::Vec2{0, 0});
        if (!group) continue;
        info->widget = group;
        groupWidgets.push_back(group);
        // Must come before the height is read, since it stretches the group by its rows.
        updateOptionWidget(group, info);
        const float h = group->getContentSize().height;
        actualHeight += h + kGroupGap;
        // y moves before the group is placed, so the gap lies above the group. With y at 1000 and
        // a group 200 high, y becomes 795 and the group reaches up to 995.
        y -= h + kGroupGap;
        group->setPositionY(y);
    }
    resize();
    // Fills the clock at once; the schedule alone would leave it blank for the first second.
    updatePerSecond(0);
}

void SettingOptionLayer::updateOptionWidget(engine::Widget* groupWidget,
                                            const std::shared_ptr<SettingOptionInfo>& info) {
    if (!groupWidget || !info) return;
    game::ui::fill(groupWidget, {Fill::key("Label_top", info->title)});
    // Switch groups have no getValue, so the test keeps an empty function from being called; the 0
    // is then unused because such a group has no choices.
    const int32_t chosen = info->isMulti && info->getValue ? info->getValue() : 0;
    std::vector<engine::Widget*> rows;
    const auto addRow = [&](const std::string& text, bool checked) {
        engine::Widget* row = game::ui::createWidget(groupWidget, kLineLayout, engine::Vec2{0, 0});
        // The null goes back to the line or choice as its widget, and the click and show code
        // skips entries without one. Only rows that were created count towards the group's height.
        if (!row) return row;
        row->setName("Row_" + text);
        game::ui::setMultiLineText(row, "Label_text", text);
        game::ui::fill(row, {Fill::shown("Image_s1", checked)});
        rows.push_back(row);
        return row;
    };
    for (const auto& line : info->lines) line->widget = addRow(line->text, line->isOn());
    for (const auto& choice : info->multiLines) choice->widget = addRow(choice->text, choice->value == chosen);
    if (rows.empty()) return;
    const float rowHeight = rows.front()->getContentSize().height;
    const float grown = static_cast<float>(rows.size()) * rowHeight;
    // The frame and its picture stretch with the group and the title keeps to its top, as the layout holds them.
    groupWidget->setContentSize({groupWidget->getContentSize().width, groupWidget->getContentSize().height + grown});
    // Rows are placed from the bottom up with the first one on top. Three rows of 60 stand at 130,
    // 70 and 10, and the group has grown by 180.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPositionY(kLinesBottom + static_cast<float>(rows.size() - 1 - i) * rowHeight);
}

// Only the check marks are set again; rows, groups and scroll height stay as updateOptions() left
// them.
void SettingOptionLayer::onShow() {
    ScrollLayer::onShow();
    for (const auto& info : optionInfos) {
        for (const auto& line : info->lines) {
            if (line->widget) game::ui::fill(line->widget, {Fill::shown("Image_s1", line->isOn())});
        }
        const int32_t chosen = info->isMulti && info->getValue ? info->getValue() : 0;
        for (const auto& choice : info->multiLines) {
            if (choice->widget) game::ui::fill(choice->widget, {Fill::shown("Image_s1", choice->value == chosen)});
        }
    }
}

bool SettingOptionLayer::onBox(engine::Widget* row, engine::Touch* touch) {
    return ui_child_is_clicked(row, "Image_s1", touch) || ui_child_is_clicked(row, "Image_up1", touch);
}

bool SettingOptionLayer::onClick(engine::Touch* touch) {
    for (const auto& info : optionInfos) {
        // The first group under the touch takes the tap, and true is returned even if no box was
        // hit, so a tap on a title or between boxes goes no further.
        if (!info->widget || !ui_is_clicked(info->widget, touch)) continue;
        if (!info->isMulti) {
            for (const auto& line : info->lines) {
                if (!line->widget || !ui_is_clicked(line->widget, touch) || !onBox(line->widget, touch)) continue;
                engine::Widget* mark = ui_get_child_widget(line->widget, "Image_s1");
                // The new state is the opposite of what the mark shows, not of what the store
                // holds. onShow() keeps the two in step when the screen comes back.
                const bool on = mark && !mark->isVisible();
                if (mark) mark->setVisible(on);
                line->setOn(on);
                break;
            }
            return true;
        }
        for (const auto& choice : info->multiLines) {
            if (!choice->widget || !ui_is_clicked(choice->widget, touch) || !onBox(choice->widget, touch)) continue;
            engine::Widget* mark = ui_get_child_widget(choice->widget, "Image_s1");
            // The chosen value is already stored, so tapping it again neither writes it nor clears
            // the mark: a group of choices cannot be switched off.
            if (mark && mark->isVisible()) break;
            info->setValue(choice->value);
            // All rows of the group are marked again, which clears the former choice along with
            // setting the new one.
            for (const auto& each : info->multiLines)
                game::ui::fill(each->widget, {Fill::shown("Image_s1", each->value == choice->value)});
            break;
        }
        return true;
    }
    return false;
}

std::string SettingOptionLayer::serverTimeText(int64_t seconds) { return utc_time_text(seconds, "%m/%d/%Y %H:%M:%S"); }

void SettingOptionLayer::updatePerSecond(float /*delta*/) {
    // Stays null in the sound list, for which updateOptions() still calls this once.
    if (!headerWidget) return;
    const int64_t now = server_second_by_device();
    game::ui::fill(headerWidget, {Fill::text("Label_time", serverTimeText(now))});
}

// The sound page

bool SettingSoundLayer::init() {
    // A list made with Shows::Sound draws no panel or title, so the page adds both. The page's own
    // onClick() takes nothing; the hung list handles the taps on the rows.
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addUIMenu(kTitleKey);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    listLayer = SettingOptionLayer::create(SettingOptionLayer::Shows::Sound);
    if (listLayer) game::ui::hangListLayer(this, listLayer, game::ui::kListPriority);
    return true;
}
