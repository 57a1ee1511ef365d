/*
 * Fills a read-only equipment window from a General::EquipmentInfo, and starts the item purchase
 * that leads to the lord head chooser. init builds the layout and must succeed before showWindow,
 * which looks the equipment up in the configuration and writes into that layout. The two tap
 * handlers test the same layout: one answers for the close button, the other for the window as a
 * whole. openLordHeadChange shares no state with the class; its second half runs in a callback
 * handed to the buy window.
 */
#include "Classes/View/Lord/OtherHeroEquipmentWindow.h"

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Lord/LordHeadsLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr char kOtherEquipmentLayout[] = "lords_new_21_1";
constexpr float kOtherEquipmentHeight = 220;

}  // namespace

bool OtherHeroEquipmentWindow::init() {
    if (!UIWidget::init()) return false;
    layout = game::ui::createWidget(this, kOtherEquipmentLayout, {0, 0});
    if (!layout) return false;
    // The width comes from the loaded layout but the height is fixed, so the widget and its
    // Panel_1 get the same size whatever height the layout has.
    const engine::Size size{layout->getContentSize().width, kOtherEquipmentHeight};
    setContentSize(size);
    if (engine::Widget* panel = layout->findWidget("Panel_1")) panel->setContentSize(size);
    game::ui::fill(
        layout, {Fill::hidden("Panel_3"), Fill::hidden("Panel_4"), Fill::hidden("Panel_5"), Fill::hidden("Panel_6")});
    return true;
}

// An equipment id without a configuration row returns before anything is written, so the window
// keeps what it showed before.
void OtherHeroEquipmentWindow::showWindow(const General::EquipmentInfo& info) {
    const auto row = EquipmentConfig::getEquipmentConfig(info.equipmentId);
    if (!row) return;
    LanguageDownloaderNode::setText(layout, "Label_4", row->getName(), row->getName());
    ImageDownloaderNode::downloadImage(layout, "Image_icon", row->getIcon(), "icon_equipment_0000");
    game::ui::fill(layout, {Fill::image("Image_27", ResourceController::getQualityBackground(info.quality))});
    LanguageDownloaderNode::setText(layout, "Label_2", row->getDescription(), row->getDescription());
}

bool OtherHeroEquipmentWindow::onClickAndClose(engine::Touch* touch) {
    return ui_child_is_clicked(layout, "Button_close", touch);
}

bool OtherHeroEquipmentWindow::onClickAndStay(engine::Touch* touch) { return ui_is_clicked(layout, touch); }

void openLordHeadChange(const std::string& profileClass) {
    VAZIZO::getInstance()->logEventByWebsocket(
        {{"0", "click"}, {"1", profileClass}, {"2", "headBtn_click"}, {"3", "BuyItemConfigWnd_open"}});
    ItemController::getInstance()->showBuyItemConfigWnd(
        LordInfo::kHeadItem,
        [] {
            // One held item is enough to go on. With none held the coins must cover the price, and
            // an item without a configuration row counts as costing 0.
            const auto held = GameUser::getInstance()->getItem(LordInfo::kHeadItem);
            const auto item = ItemConfig::getItemConfig(LordInfo::kHeadItem);
            if (!(held && held->getCount() >= 1) && !hasEnoughCoins(item ? item->getPrice() : 0)) return;
            queueMainSceneAction([](MainScene& scene) {
                // The heads are updated before the layer is shown; when the scene has no such
                // layer, only the update is skipped.
                if (LordHeadsLayer* heads = scene.getLordHeadsLayer()) heads->updateHeads();
                scene.showLordHeadsLayer();
                VAZIZO::getInstance()->logEventByWebsocket({{"0", "click"},
                                                            {"1", "BuyItemConfigWnd"},
                                                            {"2", "Get&UseBtn_click"},
                                                            {"3", "changeLordHeadsLayer_open"}});
            });
        },
        1, "");
}
