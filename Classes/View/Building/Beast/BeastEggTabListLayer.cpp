/*
 * Gathers the beast eggs the player holds and lays them out as cells, each tagged with its egg's
 * item id so that a tap can be led back to the egg. init subscribes to four notifications, and
 * each leads to refreshView, which rebuilds the list from the user's items. The tags and
 * placedRows left by the last refresh are what onClick reads. While no egg is held, a panel
 * offering a special bag is shown, and init requests that bag if the store does not know it yet.
 */
#include "Classes/View/Building/Beast/BeastEggTabListLayer.h"

#include <algorithm>

#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastEggUseDialog.h"
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Recharge/SpecialBags.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// Under "ui/new/", as the list loads it.
constexpr char kEggRowLayout[] = "build_monster_5_1";
constexpr char kMoreEggsLayout[] = "new/build_monster_2_1";
constexpr char kMoreEggsBag[] = "more_egg";
constexpr char kHatchProcessSwitch[] = "beastiary_hatch_process";
constexpr char kEggStandBy[] = "icon_material_0000";
constexpr int32_t kMoreEggsZOrder = 500;

// An item counts as an egg by the type in its config row, not by its id. Entries with a count
// below 1 and items without a config row are left out.
std::vector<int32_t> heldEggs() {
    std::vector<int32_t> eggs;
    for (const auto& [id, item] : GameUser::getInstance()->getItems()) {
        if (!item || item->getCount() < 1) continue;
        const auto rule = ItemConfig::getItemConfig(item->getItemId());
        if (rule && rule->getType() == game::beast::kEggItemType) eggs.push_back(item->getItemId());
    }
    // Ascending ids keep the eggs in the same order from one refresh to the next, whatever order
    // the items are walked in.
    std::ranges::sort(eggs);
    return eggs;
}

int32_t eggsHeld(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

}  // namespace

BeastEggTabListLayer* BeastEggTabListLayer::create() { return createScreen<BeastEggTabListLayer>(); }

bool BeastEggTabListLayer::init() {
    if (!ScrollLayer::init()) return false;
    for (const char* name :
         {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList, note::kUiSuperBeastDataChange})
        observe(this, name, &BeastEggTabListLayer::onBeastListUpdated);
    initBeastList("N92030");
    createWidget(moreEggs, kMoreEggsLayout);
    if (moreEggs) {
        moreEggs->setPositionY(height * 0.5f);
        addChild(moreEggs, kMoreEggsZOrder);
        fill(moreEggs,
             {Fill::hidden("Image_bg"), Fill::key("Label_text", "144507"), Fill::key("Button_gold", "B100197")});
    }
    refreshView();
    if (!RechargeDataManager::getInstance()->specialBagIds.contains(kMoreEggsBag))
        UserManager::getInstance()->doGetSpecialGiftbag({kMoreEggsBag});
    return true;
}

void BeastEggTabListLayer::onBeastListUpdated(engine::Payload /*payload*/) { refreshView(); }

void BeastEggTabListLayer::refreshView() {
    startRows();
    // The ids must be in place before placeCellRows runs, because its callback looks up each
    // cell's egg by index in this list.
    eggIds = heldEggs();
    // The rows are clones of a fresh copy of their layout, kept hidden in the list.
    if (rowShape) rowShape->removeFromParent();
    rowShape = container ? game::ui::createWidget(container, kEggRowLayout, engine::Vec2{0, 0}) : nullptr;
    if (rowShape) rowShape->setVisible(false);
    if (moreEggs) moreEggs->setVisible(eggIds.empty());
    placeCellRows(rowShape, eggIds.size(), [this](engine::Widget* cell, size_t index) {
        const int32_t egg = eggIds[index];
        // The tag is set before the description is looked up, so a cell whose egg has no
        // description still opens the right egg.
        cell->setTag(egg);
        const auto desc = ItemDesc::getItemDesc(egg);
        if (!desc) return;
        fill(cell, {Fill::text("Label_s", tr("140302", eggsHeld(egg))), Fill::text("Label_name", desc->getName())});
        ImageDownloaderNode::downloadImage(cell, "Image_icon", desc->getIconBg(), kEggStandBy);
        show_item_num_icon(cell, desc->getIconNum());
    });
    resize();
}

bool BeastEggTabListLayer::onClick(engine::Touch* touch) {
    if (moreEggs && moreEggs->isVisible() && ui_child_button_is_clicked(moreEggs, "Button_gold", touch)) {
        logClick("moreEggBtn_click");
        game::store::offerSpecialBag(kMoreEggsBag);
        return true;
    }
    // Hidden cells are passed over, so a place in a row that holds no visible egg does not react.
    // The first hit ends the search.
    for (engine::Widget* row : placedRows) {
        for (const char* name : kCellNames) {
            engine::Widget* cell = ui_get_child_widget(row, name);
            if (!cell || !cell->isVisible() || !ui_is_clicked(cell, touch)) continue;
            openEgg(cell->getTag());
            return true;
        }
    }
    return false;
}

void BeastEggTabListLayer::openEgg(int32_t eggId) {
    // The function switch chooses between the animated hatching screen and the plain dialog; both
    // are given the same egg id.
    if (FunctionDesc::isOpen(kHatchProcessSwitch)) {
        BeastEggUseLayer::showWindow(eggId);
    } else {
        BeastEggUseDialog::showWindow(eggId);
    }
}
