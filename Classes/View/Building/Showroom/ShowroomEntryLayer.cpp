/*
 * Builds the screen of gear sets and the scrolling list inside it. The layer's init makes the bar,
 * the list and the mask but leaves bar and list hidden; updateInventory then asks for the
 * equipment data, and the notification that answers it drives the rest. The list and the layer
 * observe that notification separately: the list refits itself and rebuilds its rows from the
 * released sets, while the layer makes list and bar visible. A tap on a row hands the set's id to
 * the detail screen, and a tap on the bar's button opens the help text.
 */
#include "Classes/View/Building/Showroom/ShowroomEntryLayer.h"

#include <algorithm>

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/ShowroomConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Logic/Equipment/EquipmentManager.h"
#include "Classes/View/Building/Showroom/ShowroomDetailLayer.h"
#include "Classes/View/Building/Showroom/ShowroomSlots.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

// Used twice: as the height at which the bar is placed and, added to the bar's own height, as the
// list's bottom margin. Changing it moves both together.
constexpr float kEntryListBottom = 150;
constexpr int32_t kEntryListZOrder = 400;
constexpr float kHelpCaptionSize = 21;

// Slots count from 0 but the layout's panels from 1, so slot 0 is "Panel_21" and slot 6 is
// "Panel_27".
std::string slotPanel(size_t index) { return "Panel_2" + std::to_string(index + 1); }

}  // namespace

// The list.

bool ShowroomEntryScrollView::init() {
    // The margins of the last initScrollView call are used again, so that call has to come before
    // the first post. It also makes the row template, without which refreshView would add no rows.
    observe(this, note::kUiEquipmentDataUpdated, [this](engine::Payload) {
        initScrollView(topMargin, bottomMargin);
        refreshView();
    });
    return true;
}

// Can be called again at will: the measures are worked out anew, while the template is made once.
void ShowroomEntryScrollView::initScrollView(float top, float bottom) {
    topMargin = top;
    bottomMargin = bottom;
    fitBetween(top, bottom);
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    // The template stays hidden in the container and serves as the source of the clones that
    // refreshView shows.
    if (!rowTemplate) {
        rowTemplate = game::ui::createWidget(container, "build_show_2_1", engine::Vec2{});
        if (rowTemplate) rowTemplate->setVisible(false);
    }
    resize();
}

void ShowroomEntryScrollView::recycleCopiedItems() {
    // A row that has already lost its parent is skipped, and the vector is cleared afterwards so
    // that onClick cannot test a removed row.
    for (engine::Widget* row : rows)
        if (row->getParent()) row->removeFromParent();
    rows.clear();
}

void ShowroomEntryScrollView::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Vertical);
}

void ShowroomEntryScrollView::refreshView() {
    recycleCopiedItems();
    actualHeight = topBorder + bottomBorder;
    cursorY = height - topBorder - bottomBorder;
    std::vector<std::shared_ptr<ShowroomConfig>> sets;
    for (const int32_t id : ConfigManager::getInstance()->getGearSetReleaseIds()) {
        // A released id without a configuration is left out, so the sort and the rows below can
        // use the pointers unchecked.
        if (auto set = ShowroomConfig::getShowroomConfig(id)) sets.push_back(std::move(set));
    }
    // Highest order first, and sets of equal order keep the sequence of the release ids: orders 1,
    // 3, 3 become 3, 3, 1 with the two 3s unswapped.
    std::ranges::stable_sort(sets, std::greater{}, [](const auto& set) { return set->getOrderList(); });
    for (const auto& set : sets) {
        engine::Widget* row = rowTemplate ? widget_clone(rowTemplate) : nullptr;
        // A missing template would fail for the following sets too, so the loop ends here; resize
        // below still runs.
        if (!row) break;
        container->addChild(row);
        row->setVisible(true);
        // onClick reads the set's id back from here to open the right set.
        row->setDataIndex(set->getId());
        rows.push_back(row);
        game::ui::fill(row, {Fill::key("Label_name", set->getName()), Fill::image("Image_icon", set->getIcon())});
        // The cursor drops by the row's height before the row is placed. From 800 with rows 200
        // high, the first stands at 600 and the second at 400, while actualHeight grows by 200 for
        // both.
        cursorY -= row->getContentSize().height;
        actualHeight += row->getContentSize().height;
        row->setPosition({0, cursorY});

        // One slot per gear entry of the set, instead of the default count of seven.
        const auto slots = game::showroom::fillSlots(*set, static_cast<int32_t>(set->gearList.size()));
        for (size_t index = 0; index < slots.size(); ++index) {
            engine::Widget* panel = ui_get_child_widget(row, slotPanel(index));
            // A slot without a panel in the layout is not drawn, but it still counts in the
            // summary below.
            if (!panel) continue;
            const game::showroom::Slot& slot = slots[index];
            if (const auto equipment = EquipmentConfig::getEquipmentConfig(slot.equipmentId)) {
                game::ui::fill(panel, {Fill::image("Image_eq", equipment->getIcon())});
            }
            // Piece id 0 means that the player holds nothing for this slot. Its quality is then
            // -1, so no quality background is looked up and the dark cover is shown instead.
            if (slot.pieceId == 0) {
                game::ui::fill(panel, {Fill::hidden("Image_lv"), Fill::shown("Image_black")});
            } else {
                game::ui::fill(panel, {Fill::image("Image_lv", ResourceController::getQualityBackground(slot.quality)),
                                       Fill::hidden("Image_black")});
            }
        }
        const auto [filled, lowest] = game::showroom::summarize(slots);
        // The mark needs seven filled slots. With qualities 3, 4, 2, 5, 5, 3, 4 the set is
        // complete and takes the colour of quality 2.
        const bool complete = filled == game::showroom::kSlots;
        game::ui::fill(row, {Fill::shown("Image_colour", complete)});
        if (engine::Widget* mark = ui_get_child_widget(row, "Image_colour"); mark && complete) {
            mark->setColor(ResourceController::getGearColor(lowest));
        }
    }
    // Comes after the loop, when actualHeight includes the rows just added.
    resize();
}

bool ShowroomEntryScrollView::onClick(engine::Touch* touch) {
    for (engine::Widget* row : rows) {
        // The first row under the touch wins and ends the search.
        if (!ui_is_clicked(row, touch)) continue;
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            // The detail screen gets its set before it is shown. Without a main scene nothing
            // opens, yet the tap still counts as handled.
            if (auto* detail = scene->getShowroomDetailLayer())
                detail->updateInventory(static_cast<int32_t>(row->getDataIndex()));
            scene->showShowroomDetailLayer();
        }
        return true;
    }
    return false;
}

// The screen.

bool ShowroomEntryLayer::init() {
    const engine::Size visible = game::ui::visibleSize();
    setContentSize(visible);
    observe(this, note::kUiEquipmentDataUpdated, &ShowroomEntryLayer::onEquipmentDataUpdated);
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kShowroom);
    // The title comes from the building's description, so without one init fails before the bar
    // and the list exist. The observer is registered by then, which is why onEquipmentDataUpdated
    // checks both pointers.
    if (!desc) return false;
    addUIMenu(desc->getName());
    game::ui::addPanelFrame(this, background, visible);
    addPoolWidget(this, &poolWidgets_, bottomBar, "new/build_show_3_1", {0, kEntryListBottom});
    if (bottomBar) {
        helpButton = ui_get_child_widget(bottomBar, "Button_1");
        game::ui::fill(bottomBar, {Fill::key("Button_1", "B100191"), Fill::hidden("Image_barracks")});
        // The button is kept as a plain widget; the font size can be set only if it really is a
        // Button.
        if (auto* help = dynamic_cast<engine::Button*>(helpButton)) {
            help->setTitleFontSize(kHelpCaptionSize);
            // Alone on the bar, without the picture above it, the button stands in the bar's middle.
            help->setPositionY(help->getParent()->getContentSize().height * 0.5f);
        }
        // Stays hidden until the equipment data have come.
        bottomBar->setVisible(false);
    }
    const float barHeight = bottomBar ? bottomBar->getContentSize().height : 0;
    if (!list) {
        list = ShowroomEntryScrollView::create();
        if (!list) return false;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        // What the menu, the bar and the gap leave over: with a height of 1000, a menu of 100 and
        // a bar of 80, the list gets 1000 - 100 - 80 - 150 = 670.
        list->setContentSize(
            {visible.width, visible.height - getUIResourceMenuHeight() - barHeight - kEntryListBottom});
        game::ui::hangInChain(this, list, kEntryListZOrder);
        // The list remembers these two margins and fits itself between them again on later posts.
        list->initScrollView(getUIResourceMenuHeight(), barHeight + kEntryListBottom);
        list->setVisible(false);
    }
    maskLayer = game::ui::addMask(this, visible);
    return true;
}

void ShowroomEntryLayer::updateInventory() {
    // A second call while a reply is awaited sends no second request.
    if (isBusy(this)) return;
    showBusy(this, {.reply = note::kUiEquipmentDataUpdated}, maskLayer);
    EquipmentManager::getInstance()->doGetEquipmentData();
}

void ShowroomEntryLayer::onEquipmentDataUpdated(engine::Payload /*payload*/) {
    // The list rebuilds itself on every post; the screen shows it and its bar once the data have come.
    if (list) list->setVisible(true);
    if (bottomBar) bottomBar->setVisible(true);
}

bool ShowroomEntryLayer::onClick(engine::Touch* touch) {
    // Opening the help does not change the result: the method returns false with or without it.
    if (helpButton && ui_button_is_clicked(helpButton, touch)) {
        WindowController::getInstance()->showAlertWindow("144607", tr("144608") + "\n" + tr("144609"), nullptr,
                                                         {.buttonText = "B100033"});
    }
    // The help is no handled click.
    return false;
}

// Does nothing until init has made the list.
void ShowroomEntryLayer::setListScrollCan() {
    if (list) list->setScrollCan();
}
