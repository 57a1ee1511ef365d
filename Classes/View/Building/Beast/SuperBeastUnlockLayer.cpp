/*
 * Shows the needs of one locked super beast as rows and sends the unlock request once the player
 * taps the button. setMonsterId and the observed notices both end in refreshView, which drops all
 * rows and builds them again from the config and the player's present holdings. While the rows are
 * added, the vertical cursor runs down and actualHeight grows, and the two met flags are gathered;
 * they decide at the end whether the button is lit. The tap sends the request under a busy wait,
 * and its answer dims the button until the next rebuild.
 */
#include "Classes/View/Building/Beast/SuperBeastUnlockLayer.h"

#include <cstdlib>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/SuperBeastNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Beast/SuperBeastParts.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kUnlockTopPanel[] = "new/super_monster_03_1";
/// Posted with the answer of an unlock, also one that comes after its wait's 30 seconds.
constexpr char kUnlockAnswered[] = "super_beast_unlock_answered";
constexpr char kUnlockHeadingRow[] = "new/build_miao_4_1";
constexpr char kUnlockNeedRow[] = "new/super_monster_list01_1";
constexpr float kUnlockBottom = 150;
constexpr float kUnlockHeadingX = 10;
constexpr float kUnlockGap = 5;
constexpr int32_t kUnlockPanelZOrder = 500;

constexpr const char* kUnlockRefreshedBy[] = {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList};

// Reads the leading decimal number and gives 0 for text without one, so a malformed config field
// ends up as id or count 0.
int32_t unlockWhole(const std::string& text) { return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

bool SuperBeastUnlockLayer::init() {
    if (!TouchChainNode::init()) return false;
    for (const char* name : kUnlockRefreshedBy) observe(this, name, &SuperBeastUnlockLayer::onBeastListUpdated);
    observe(this, kUnlockAnswered, [this](engine::Payload) {
        if (topPanel) game::ui::fill(topPanel, {Fill::bright("Button", false)});
    });
    game::beast::preloadIronsmithSheet();
    width = game::ui::visibleSize().width;
    height = game::ui::visibleSize().height;
    setContentSize(game::ui::visibleSize());
    addUIMenu("N92031");
    game::ui::addPanelFrame(this, background, game::ui::visibleSize());
    topBorder = getUIResourceMenuHeight();
    bottomBorder = kUnlockBottom;
    topPanel = game::beast::addLayout(this, kUnlockTopPanel, engine::Vec2{});
    if (topPanel) {
        topPanel->setLocalZOrder(kUnlockPanelZOrder);
        // The border grows before the panel is placed, as the panel's position is its lower edge.
        // With a height of 1000, a menu of 100 and a panel of 200, the border is 300, the panel
        // sits at 700, and the scroll area below gets 1000 - 300 - 150 = 550.
        topBorder += topPanel->getContentSize().height;
        topPanel->setPositionY(height - topBorder);
        game::ui::fill(topPanel, {Fill::key("Button", "B100216")});
    }
    setScrollArea({width, height - topBorder - bottomBorder}, {0, bottomBorder});
    actualHeight = topBorder + bottomBorder;
    resize();
    return true;
}

void SuperBeastUnlockLayer::setMonsterId(int32_t id) {
    monsterId = id;
    refreshView();
}

// Puts a row directly under the last one; a negative x keeps the x of the row's own layout. The
// cursor drops before the row is placed: from 550, a row 60 high lands at 490. If the layout does
// not load, neither cursor nor height moves, so no hole is left.
engine::Widget* SuperBeastUnlockLayer::addRow(const char* layout, float x) {
    engine::Widget* row = game::beast::addLayout(container, layout, engine::Vec2{});
    if (!row) return nullptr;
    const float rowHeight = row->getContentSize().height;
    actualHeight += rowHeight;
    cursor -= rowHeight;
    row->setPosition({x < 0 ? row->getPositionX() : x, static_cast<float>(cursor)});
    return row;
}

void SuperBeastUnlockLayer::refreshView(engine::Payload /*payload*/) {
    container->removeAllChildren();
    const auto row = SuperBeastConfig::getSuperBeastConfig(monsterId);
    if (!row) return;
    if (topPanel) game::ui::setImage(topPanel, "Image_25", row->getIcon());
    cursor = height - topBorder - bottomBorder;
    actualHeight = topBorder + bottomBorder;
    // The flags start on opposite sides: the building must be proved, while the other needs hold
    // until one of them fails, so a beast that asks for no beasts or items passes that part.
    buildingMet = false;
    othersMet = true;
    const auto heading = [this](const char* key) {
        if (engine::Widget* line = addRow(kUnlockHeadingRow, kUnlockHeadingX))
            game::building::fillNeedHeading(line, key);
    };
    const auto need = [this](const game::building::CountedNeed& counted) {
        engine::Widget* line = addRow(kUnlockNeedRow, -1);
        // When the row can't be built, the need is still judged by its plain numbers, so a layout
        // that fails to load does not count as met or unmet by itself.
        return line ? game::building::fillCountedNeedRow(line, counted) : counted.have >= counted.need;
    };
    heading("144522");
    const auto desc = BuildingConfigManager::getInstance()->getBuildingDesc(game::beast::kBeastiaryType);
    const auto building = Building::getHighestLevelBuilding(game::beast::kBeastiaryType);
    if (!desc || !building) return resize();
    // The level is turned into a need of 1: with level 10 asked, a beastiary of level 12 counts as
    // 1 of 1 and one of level 9 as 0 of 1.
    buildingMet = need({desc->getIcon(), tr("144523", row->getUnlockBuilding()), "",
                        building->getLevel() >= row->getUnlockBuilding() ? 1 : 0, 1});
    // A gap has to change cursor and actualHeight together, as addRow does, or the scroll range no
    // longer fits the rows.
    cursor -= kUnlockGap;
    actualHeight += kUnlockGap;
    heading("144524");
    for (const std::string& id : string_split(row->getUnlockMonster(), "|")) {
        const auto beast = BaseBeastConfig::getBaseBeastConfig(unlockWhole(id));
        if (!beast) continue;
        const bool owned = BuildingDataManager::getInstance()->getBeastiaryData(unlockWhole(id)) != nullptr;
        // need stands left of && on purpose of order: it also adds the row, and with othersMet
        // first, the rows after an unmet need would never be built.
        othersMet = need({beast->getIcon(), tr(beast->getName()), "", owned ? 1 : 0, 1}) && othersMet;
    }
    for (const std::string& entry : string_split(row->getUnlockItem(), "|")) {
        // An entry is an item id and a count, so "12;3" asks for three of item 12. Entries with
        // another number of fields add no row and do not affect the result.
        const std::vector<std::string> fields = string_split(entry, ";");
        if (fields.size() != 2) continue;
        const int32_t itemId = unlockWhole(fields[0]);
        const auto item = GameUser::getInstance()->getItem(itemId);
        const int32_t have = item ? item->getCount() : ItemController::getItemNum(itemId);
        othersMet = need({ItemController::getItemIcon(itemId), ItemController::getItemName(itemId, false),
                          ItemController::getItemIconNum(itemId), have, unlockWhole(fields[1])}) &&
                    othersMet;
    }
    if (topPanel) game::ui::fill(topPanel, {Fill::bright("Button", buildingMet && othersMet)});
    resize();
}

bool SuperBeastUnlockLayer::onClick(engine::Touch* touch) {
    if (!topPanel || !ui_child_button_is_clicked(topPanel, "Button", touch)) return false;
    if (monsterId <= 0) return false;
    const auto row = SuperBeastConfig::getSuperBeastConfig(monsterId);
    if (!row) return true;
    // The button stays dim after the reply, also a late one, until the rows are built again; a wait that ends
    // otherwise gives it back.
    engine::Widget* button = ui_get_child_widget(topPanel, "Button");
    // One request at a time: a second tap during the wait is swallowed.
    if (isBusy(button)) return true;
    // The wait starts before the request goes out, so that it is already listening when the reply
    // comes. The request itself takes the beast's type, not monsterId.
    showBusy(button, BusyNotifications{.reply = note::kUiSuperBeastDataChange, .okRelay = kUnlockAnswered});
    BuildingManager::getInstance()->doUnlockSuperBeast(row->getType());
    return true;
}
