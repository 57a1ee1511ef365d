/*
 * Builds a scrolling list of beasts, grouped under headers, and opens the details of the one
 * tapped. listedBeasts decides which beasts appear, for the list and for the gift bags that
 * getGiftBag requests once in init. refreshView rebuilds the rows from scratch, at the start and
 * after each of the observed notifications. It refills cells as it goes, and onClick finds the
 * tapped beast through the tags set there.
 */
#include "Classes/View/Building/Beast/BeastArchiveTabListLayer.h"

#include <algorithm>
#include <map>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kArchiveHeaderLayout[] = "build_monster_3_1";
constexpr char kArchiveRowLayout[] = "build_monster_4_1";
constexpr char kArchiveStandBy[] = "icon_material_0000";
constexpr char kArchiveEggBagPrefix[] = "egg_";

}  // namespace

BeastArchiveTabListLayer* BeastArchiveTabListLayer::create() { return createScreen<BeastArchiveTabListLayer>(); }

bool BeastArchiveTabListLayer::init() {
    if (!ScrollLayer::init()) return false;
    for (const char* name : {note::kUiGetBeastListInfoOk, note::kUiUseItemOk, note::kUiPushItemList})
        observe(this, name, &BeastArchiveTabListLayer::onBeastListUpdated);
    initBeastList("N92031");
    // The two shapes serve as patterns for placeRow and placeCellRows. They are hidden so that
    // they do not appear as rows themselves, and they must exist before refreshView runs.
    headerShape = game::ui::createWidget(container, kArchiveHeaderLayout, engine::Vec2{0, 0});
    rowShape = game::ui::createWidget(container, kArchiveRowLayout, engine::Vec2{0, 0});
    for (engine::Widget* shape : {headerShape, rowShape}) {
        if (shape) shape->setVisible(false);
    }
    resize();
    getGiftBag();
    refreshView();
    return true;
}

void BeastArchiveTabListLayer::onBeastListUpdated(engine::Payload /*payload*/) { refreshView(); }

// Returns the ordinary beasts already released, followed by the active super beasts. The order is
// not the one on screen: refreshView sorts later.
std::vector<std::shared_ptr<BaseBeastConfig>> BeastArchiveTabListLayer::listedBeasts() {
    std::vector<std::shared_ptr<BaseBeastConfig>> beasts;
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    for (const auto& [id, row] : BeastConfig::getBeastConfigs()) {
        // The release time is compared with the client's clock corrected by the user's time
        // difference. A release of 0 or less means no waiting; one at 1000 is left out at 999 and
        // listed from 1000 on.
        if (!row || (row->getRelease() > 0 && row->getRelease() > now)) continue;
        beasts.push_back(row);
    }
    std::vector<int32_t> active;
    SuperBeastConfig::getAllActiveConfig(active);
    for (const int32_t id : active) {
        if (auto row = SuperBeastConfig::getSuperBeastConfig(id)) beasts.push_back(std::move(row));
    }
    return beasts;
}

void BeastArchiveTabListLayer::getGiftBag() {
    const auto& known = RechargeDataManager::getInstance()->specialBagIds;
    std::vector<std::string> missing;
    for (const auto& row : listedBeasts()) {
        const std::string name = kArchiveEggBagPrefix + std::to_string(row->getType());
        // Beasts of one type share a bag, so a name is requested once: two beasts of type 3 both
        // give "egg_3". Bags already known are left out, and if nothing remains no request is
        // sent.
        if (!known.contains(name) && std::ranges::find(missing, name) == missing.end()) missing.push_back(name);
    }
    if (!missing.empty()) UserManager::getInstance()->doGetSpecialGiftbag(missing);
}

/// The beasts' icons are spread over sheets of their own: each cell would read its icon's sheet in turn, and the list
/// waits for them all. Read together, the sheets decode side by side.
void BeastArchiveTabListLayer::readIconsAhead(const std::vector<std::shared_ptr<BaseBeastConfig>>& beasts) {
    std::vector<std::string> icons;
    for (const auto& beast : beasts) icons.push_back(beast->getIcon());
    game::ui::readImagesAhead(icons);
}

void BeastArchiveTabListLayer::refreshView() {
    startRows();
    // The cells are plain pointers to widgets of the previous build. They are dropped together
    // with the rows, so that onClick does not test old cells.
    cells.clear();
    auto beasts = listedBeasts();
    std::ranges::stable_sort(beasts, {}, [](const auto& row) { return row->getOrder(); });
    // Must come before the grouping, which moves the entries out of beasts and leaves null
    // pointers that readIconsAhead would follow.
    readIconsAhead(beasts);
    std::map<int32_t, std::vector<std::shared_ptr<BaseBeastConfig>>> groups;
    // The map orders the groups by type order, and the earlier sort carries over into each group.
    // Beasts A, B and C in that order with type orders 2, 1 and 2 give B first, then A and C. A
    // group comes into being with its first beast, so front() below has an element.
    for (auto& row : beasts) groups[row->getTypeOrder()].push_back(std::move(row));
    for (const auto& entry : groups) {
        const auto& group = entry.second;
        if (engine::Widget* header = placeRow(headerShape))
            fill(header, {Fill::key("Label_top", group.front()->getTypeName())});
        placeCellRows(rowShape, group.size(), [this, &group](engine::Widget* cell, size_t index) {
            const auto& beast = group[index];
            // The tag carries the beast's id to onClick, which has no other link from a cell to
            // its beast.
            cell->setTag(beast->getId());
            cells.push_back(cell);
            fill(cell, {Fill::key("Label_name", beast->getName())});
            ImageDownloaderNode::downloadImage(cell, "Image_icon", beast->getIcon(), kArchiveStandBy);
            const auto held =
                BuildingDataManager::getInstance()->getBeastiaryData(game::beast::recordKey(beast->getId()));
            fill(cell, {Fill::shown("Image_lock", held == nullptr)});
            cell->setDataId(held ? "unlock" : "lock");
            // The level is shown for super beasts that the player holds, since it comes from the
            // held record.
            if (held && beast->getBeastType() == game::beast::kSuperBeastKind) {
                fill(cell, {Fill::shown("Panel_39")});
                fill(ui_get_child_widget(cell, "Panel_39"),
                     {Fill::text("Label_s_0", std::to_string(held->getLevel()))});
            }
        });
    }
    resize();
}

// Locked beasts open their details too, as the lock state is not checked. A touch that hits no
// cell returns false and is left to others.
bool BeastArchiveTabListLayer::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : cells) {
        if (!ui_is_clicked(cell, touch)) continue;
        BeastInfoDialog::showWindow(cell->getTag());
        return true;
    }
    return false;
}
