/*
 * Fills a scrolling grid with clones of a template cell and lets a touch choose one of them. The
 * list offers a touch to its cells in order, and the first that accepts it posts its id through
 * postCellSelect. The picking cell does not mark itself: the cells observe that notification while
 * they are in the scene, and each compares the posted id with its own. The first choice of a
 * resource list takes the same route.
 */
#include "Classes/View/World/Window/Resource/NewWorldResourceWindowRewardLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

using game::ui::Fill;

constexpr char kRewardPlaceholder[] = "icon_material_0000";
/// A short row is centred on this x.
constexpr float kRewardRowMiddle = 266;

/// The player's record of a resource; null for one that the player does not have.
std::shared_ptr<NewResourceInfo> resourceRecord(int32_t id) {
    const auto resources = GameUser::getInstance()->getResource();
    return resources ? resources->getReourceById(id) : nullptr;
}

}  // namespace

// The payload is the address of this function's own parameter, so an observer must copy the number
// while the post runs and must not keep the pointer.
void postCellSelect(int32_t id) { engine::NotificationCenter::getInstance()->post(note::kCellSelect, &id); }

void NewWorldResourceWindowRewardCell::onEnter() {
    engine::Widget::onEnter();
    observe(this, note::kCellSelect, &NewWorldResourceWindowRewardCell::onSelect);
}

void NewWorldResourceWindowRewardCell::onExit() {
    stopObserving(this, note::kCellSelect);
    engine::Widget::onExit();
}

// Without a template view_ stays null; refreshView, onClick and onSelect test for that, so such a
// cell stays empty and takes no touch.
void NewWorldResourceWindowRewardCell::setData(int32_t id, engine::Widget* cellTemplate, int32_t mode) {
    id_ = id;
    mode_ = mode;
    view_ = cellTemplate ? widget_clone(cellTemplate) : nullptr;
    if (!view_) return;
    view_->setVisible(true);
    view_->setPosition({});
    game::ui::fill(view_, {Fill::hidden("Image_select")});
    addChild(view_);
    refreshView();
}

void NewWorldResourceWindowRewardCell::refreshView() {
    if (!view_) return;
    // Hidden before the modes part, because an item cell and a resource without a tier row both
    // finish without touching this image again.
    game::ui::fill(view_, {Fill::hidden("Image_12")});
    if (mode_ == kResource) {
        const auto tier = ResourceTierConfig::getResourceTierConfig(id_);
        if (!tier) return;
        const auto record = resourceRecord(id_);
        // Image_12 needs a record that is open and yet cannot be gathered; a resource with no
        // record at all does not show it.
        game::ui::fill(view_, {Fill::image("Image_11", tier->getIcon()), Fill::key("Label_13", tier->getName()),
                               Fill::hidden("Image_lv"),
                               Fill::shown("Image_12", record && !record->canGather() && record->isOpen())});
        return;
    }
    ImageDownloaderNode::downloadImage(view_, "Image_11", ItemController::getItemIcon(id_), kRewardPlaceholder);
    LanguageDownloaderNode::setText(view_, "Label_13", ItemController::getItemName(id_, false));
    // A negative colour means no quality: the badge is hidden and no background is asked for.
    const int32_t color = ItemController::getItemColor(id_);
    game::ui::fill(view_, {Fill::shown("Image_lv", color >= 0)});
    if (color >= 0) game::ui::fill(view_, {Fill::image("Image_lv", ResourceController::getQualityBackground(color))});
    show_item_num_icon(view_, ItemController::getItemIconNum(id_));
}

// Only a record that exists and refuses gathering blocks the touch; an id without a record goes on
// to the picture test.
bool NewWorldResourceWindowRewardCell::onClick(engine::Touch* touch) {
    const auto record = resourceRecord(id_);
    if (record && !record->canGather()) return false;
    return view_ && ui_child_is_clicked(view_, "Image_11", touch);
}

bool NewWorldResourceWindowRewardCell::select(bool /*selected*/) {
    postCellSelect(id_);
    return true;
}

// A payload without an id clears the mark, as does the id of another cell.
void NewWorldResourceWindowRewardCell::onSelect(engine::Payload payload) {
    if (!view_) return;
    const auto* chosen = payload.as<int32_t>();
    game::ui::fill(view_, {Fill::shown("Image_select", chosen && *chosen == id_)});
}

bool NewWorldResourceWindowRewardLayer::onClick(engine::Touch* touch) {
    if (!selectable_) return false;
    for (NewWorldResourceWindowRewardCell* cell : cells_) {
        if (cell->onClick(touch)) return cell->select();
    }
    return false;
}

void NewWorldResourceWindowRewardLayer::refreshView(const std::vector<int32_t>& ids, engine::Widget* cellTemplate,
                                                    int32_t mode, int32_t visibleHeight, bool selectable) {
    selectable_ = selectable;
    const auto count = static_cast<int32_t>(ids.size());
    // Rounds up to whole rows: 5 ids give (5 + 3) / 4 = 2 rows and a content height of 370; no ids
    // give 0 rows.
    const int32_t rows = (count + kColumns - 1) / kColumns;
    const float contentHeight = static_cast<float>(rows) * kCellHeight;
    width = getContentSize().width;
    height = static_cast<float>(visibleHeight);
    setScrollArea({width, height}, {});
    // The x of the first column. A full row starts at 0; one cell starts at 266 - 66.5 = 199.5,
    // cut to 199, and three start at 66.5, cut to 66.
    const float left =
        count >= kColumns
            ? 0
            : std::trunc(kRewardRowMiddle - kCellWidth / 2 - static_cast<float>(count - 1) * kCellWidth / 2);
    // The y of the first row, counted down from the taller of content and view. One row in a view
    // of 400 lies at 215, so a short list hangs from the top.
    const float top = std::max(contentHeight, height) - kCellHeight;
    NewWorldResourceWindowRewardCell* gatherable = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto* cell = NewWorldResourceWindowRewardCell::create();
        if (!cell) continue;
        cell->setData(ids[size_t(i)], cellTemplate, mode);
        cell->setPosition({left + static_cast<float>(i % kColumns) * kCellWidth,
                           top - static_cast<float>(i / kColumns) * kCellHeight});
        container->addChild(cell);
        cells_.push_back(cell);
        if (const auto record = resourceRecord(ids[size_t(i)]); record && record->canGather()) gatherable = cell;
    }
    if (mode == NewWorldResourceWindowRewardCell::kResource && gatherable) {
        // The window's choice starts on the last resource that can be gathered, once the cells are in the scene.
        const int32_t chosen = gatherable->getId();
        // Cells start to observe in onEnter, so a post made right here could come before they
        // listen and leave the choice unmarked.
        engine::Scheduler::getInstance()->runOnMainThread(this, [chosen] { postCellSelect(chosen); });
    }
    scrollView->setContentSize({width, height});
    actualHeight = contentHeight;
    scrollView->setInnerContainerSize({width, std::max(contentHeight, height)});
    container->setContentSize({width, std::max(contentHeight, height)});
}
