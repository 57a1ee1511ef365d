/*
 * Builds the list of beasts for a march and keeps the player's choice in selectedBeastIds.
 * showList clones one row per beast from a hidden template and covers a row with the first reason
 * that bars it. From then on the row widgets hold the state: onClick changes their ticks and
 * rebuilds selectedBeastIds from them. setBeast and getBeastFromMaxBtn choose beasts in code, both
 * through eligibleBeasts. initScrollView has to run before showList, because it sets the height
 * from which rows are laid out and loads the template.
 */
#include "Classes/View/World/Battle/MarchBeastScrollView.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"

#include <algorithm>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/World/Battle/WorldBattleLayer.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kBeastRowLayout[] = "new/league_main_04_wars08_1";
constexpr int32_t kBeastHouse = 103100;
constexpr int32_t kBeastsPerMarch = 2210;
constexpr int32_t kBeastMarches = 2211;
constexpr int32_t kBeastOut = 1;
constexpr int32_t kBeastBusy = 2;
// Comes to 637, taken off the visible height in initScrollView together with the resource menu
// and, when presets are open, their strip.
constexpr float kBeastListReserved = 325 + 150 + 98 + 64;

/// An effect of the player, 0 when the player has none.
int32_t beastEffect(int32_t id) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(id);
    return effect ? effect->getEffectValue() : 0;
}

// The flag tells a missing building from one at level 0, since the returned level is 0 in both
// cases.
int32_t beastHouseLevel(bool* exists) {
    const auto house = BuildingDataManager::getInstance()->getBuildingByType(kBeastHouse);
    *exists = house != nullptr;
    return house ? house->getLevel() : 0;
}

// The row depends on the beast's quality as well as its id, and may be null, so callers check it
// before use.
std::shared_ptr<BaseBeastConfig> beastRow(const BeastiaryData& beast) {
    return BaseBeastConfig::getBaseBeastConfig(beast.getBeastId(), beast.getQuality());
}

/// By the march order of their rows, highest first; a beast without a row keeps its place.
void sortBeasts(std::vector<std::shared_ptr<BeastiaryData>>& beasts) {
    std::stable_sort(beasts.begin(), beasts.end(), [](const auto& a, const auto& b) {
        const auto left = beastRow(*a);
        const auto right = beastRow(*b);
        return left && right && left->getMarchOrder() > right->getMarchOrder();
    });
}

/// The player's marches that carry beasts; with `out`, only those whose first beast is out with them.
int32_t beastMarches(bool out) {
    // Only the first beast's status is read for a march, so a march with three beasts still adds
    // one. With the flag set, a march whose first beast has no data is not counted.
    int32_t count = 0;
    for (const auto& [id, march] : GameUser::getInstance()->getMarchQueues()) {
        if (!march || march->beasts.empty()) continue;
        if (!out) {
            ++count;
            continue;
        }
        const auto first = BuildingDataManager::getInstance()->getBeastiaryData(march->beasts.front());
        if (first && first->getStatus() == kBeastOut) ++count;
    }
    return count;
}

std::vector<std::shared_ptr<BeastiaryData>> allBeasts() {
    std::vector<std::shared_ptr<BeastiaryData>> beasts;
    for (const auto& [id, beast] : BuildingDataManager::getInstance()->getBeastiaryDatas()) {
        if (beast) beasts.push_back(beast);
    }
    sortBeasts(beasts);
    return beasts;
}

// Changes only the widgets. Whether the cover may be lifted again is recorded separately in the
// row's data index, which the caller sets to kFullCover where that applies.
void coverBeast(engine::Widget* row, const std::string& text) {
    game::ui::fill(row, {game::ui::Fill::shown("Image_black"), game::ui::Fill::text("Label_tips", text)});
}

}  // namespace

MarchBeastScrollView* MarchBeastScrollView::create() { return createScreen<MarchBeastScrollView>(); }

// Null when the list has no parent or its parent is another kind of node; onClick checks for that.
WorldBattleLayer* MarchBeastScrollView::getBattleLayer() const { return dynamic_cast<WorldBattleLayer*>(getParent()); }

void MarchBeastScrollView::initScrollView() {
    topBorder = 1;
    bottomBorder = 1;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // With a visible height of 1200, a menu of 100 and no preset strip, 737 is reserved and the
    // list is 463 high.
    const float reserved = getUIResourceMenuHeight() + kBeastListReserved +
                           (FunctionDesc::isOpen("march_preset") ? WorldBattleLayer::kStripHeight : 0);
    width = visible.width;
    height = visible.height - reserved;
    setContentSize({width, height});
    setScrollArea({width, height}, {0, bottomBorder});
    // The template is loaded once, so a later call only renews the sizes. It stays a hidden child
    // of this layer, outside the container, and is not itself a row.
    if (!rowTemplate) {
        createWidget(rowTemplate, kBeastRowLayout);
        if (rowTemplate) {
            rowTemplate->setVisible(false);
            addChild(rowTemplate);
        }
    }
}

// Rebuilds the list from the current data. The ticks come from selectedBeastIds, so a caller that
// changes the choice must do so before calling this.
void MarchBeastScrollView::showList() {
    for (engine::Widget* row : rows) {
        if (row->getParent()) row->removeFromParent();
    }
    // The vector holds plain pointers, so it is emptied as soon as the widgets have left their
    // parent, before anything can read them again.
    rows.clear();
    // Rows are laid downwards from the top: with a height of 400 the first row stands at 290 and
    // the second at 180, while actualHeight grows from 2 by 110 for each.
    nextRowY = height;
    actualHeight = topBorder + bottomBorder;
    bool house = false;
    const int32_t houseLevel = beastHouseLevel(&house);
    // Without the building or the template the list stays empty, but resize still has to take in
    // the reset height.
    if (!house || !rowTemplate) return resize();
    const int32_t marches = beastMarches(true);
    const int32_t perMarch = beastEffect(kBeastsPerMarch);
    // The check for more than zero matters when the effect is missing: 0 marches against a limit
    // of 0 would otherwise count as used up.
    const bool marchesUsed = marches == beastEffect(kBeastMarches) && marches > 0;
    const auto selected = static_cast<int32_t>(selectedBeastIds.size());
    for (const auto& beast : allBeasts()) {
        const auto config = beastRow(*beast);
        // A beast without a config row is skipped before the height grows, so it leaves no gap.
        if (!config) continue;
        actualHeight += kRowHeight;
        nextRowY -= kRowHeight;
        engine::Widget* row = rowTemplate->clone();
        // The tag is how onClick and getBeastFromMaxBtn find the beast that belongs to a row.
        row->setTag(beast->getBeastId());
        row->setDataIndex(0);
        container->addChild(row);
        row->setVisible(true);
        row->setPosition({0, nextRowY});
        const bool ticked = std::ranges::find(selectedBeastIds, beast->getBeastId()) != selectedBeastIds.end();
        game::ui::fill(row, {game::ui::Fill::key("Label_name", config->getName()),
                             game::ui::Fill::key("Label_text", config->getDescription()),
                             game::ui::Fill::shown("Image_kuang1", ticked), game::ui::Fill::hidden("Label_tips"),
                             game::ui::Fill::hidden("Image_black")});
        ImageDownloaderNode::downloadImage(row, "Image_icon", config->getIcon(), "icon_material_0000");
        // The order decides which reason is shown: building level, then the beast's status, then
        // the marches, then a full choice. Only the last depends on the ticks, so only it is
        // marked kFullCover for onClick to lift; the others stay until the list is rebuilt.
        if (houseLevel < config->getBuilding()) {
            coverBeast(row,
                       game::ui::getText("301118", std::vector<std::string>{std::to_string(config->getBuilding())}));
        } else if (beast->getStatus() > 0) {
            coverBeast(row, tr(beast->getStatus() == kBeastBusy ? "301124" : "301120"));
        } else if (marchesUsed) {
            coverBeast(row, tr("301119"));
        } else if (selected == perMarch && !ticked) {
            coverBeast(row, tr("301121"));
            row->setDataIndex(kFullCover);
        }
        rows.push_back(row);
    }
    resize();
}

// Works in two passes: the first finds what was hit and flips a tick, the second derives
// selectedBeastIds and the covers from the ticks. The click is reported as taken in every case.
bool MarchBeastScrollView::onClick(engine::Touch* touch) {
    int32_t ticks = 0;
    for (engine::Widget* row : rows) ticks += ui_is_visible(row, "Image_kuang1") ? 1 : 0;
    const int32_t perMarch = beastEffect(kBeastsPerMarch);
    for (engine::Widget* row : rows) {
        // Tested before the cover, so the information button also works on a covered row.
        if (ui_child_is_clicked(row, "Button_11", touch)) {
            const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(row->getTag());
            const auto config = beast ? beastRow(*beast) : nullptr;
            if (config) {
                if (BeastInfoDialog* dialog = BeastInfoDialog::showWindow(config->getId())) dialog->hideAllBtn();
            }
            return true;
        }
        // A covered row swallows the tap before its tick box is looked at, so it cannot be ticked.
        if (ui_is_visible(row, "Image_black") && ui_child_is_clicked(row, "Image_black", touch)) return true;
        if (ui_child_is_clicked(row, "Image_kuang", touch)) {
            const bool now = !ui_is_visible(row, "Image_kuang1");
            game::ui::setVisible(row, "Image_kuang1", now);
            // Keeps the count in step with the flipped tick, because the second pass compares it
            // with the limit.
            ticks += now ? 1 : -1;
        }
    }
    selectedBeastIds.clear();
    for (engine::Widget* row : rows) {
        // Covers for reasons other than a full choice are left as they are, and such rows stay out
        // of the choice.
        if (ui_is_visible(row, "Image_black") && row->getDataIndex() != kFullCover) continue;
        if (ui_is_visible(row, "Image_kuang1")) {
            selectedBeastIds.push_back(row->getTag());
        } else if (ticks == perMarch) {
            coverBeast(row, tr("301121"));
            row->setDataIndex(kFullCover);
        } else {
            game::ui::fill(row, {game::ui::Fill::hidden("Image_black"), game::ui::Fill::hidden("Label_tips")});
            if (row->getDataIndex() == kFullCover) row->setDataIndex(0);
        }
    }
    // Comes after the choice has been rebuilt, so that the screen can read the new one.
    if (WorldBattleLayer* screen = getBattleLayer()) screen->updateSoldiers();
    return true;
}

// Applies the building level, status and march limit to the candidates and returns those that
// pass, sorted by march order. Ids without beast data are dropped, and without the building the
// result is empty.
std::vector<int32_t> MarchBeastScrollView::eligibleBeasts(const std::vector<int32_t>& candidates) const {
    std::vector<int32_t> chosen;
    bool house = false;
    const int32_t houseLevel = beastHouseLevel(&house);
    if (!house) return chosen;
    std::vector<std::shared_ptr<BeastiaryData>> beasts;
    for (const int32_t id : candidates) {
        if (auto beast = BuildingDataManager::getInstance()->getBeastiaryData(id)) beasts.push_back(std::move(beast));
    }
    sortBeasts(beasts);
    const int32_t marches = beastMarches(false);
    // Does not change inside the loop, so once the marches are used up no candidate passes.
    const bool marchesUsed = marches > 0 && marches == beastEffect(kBeastMarches);
    for (const auto& beast : beasts) {
        const auto config = beastRow(*beast);
        if (config && houseLevel >= config->getBuilding() && beast->getStatus() <= 0 && !marchesUsed) {
            chosen.push_back(beast->getBeastId());
        }
    }
    return chosen;
}

void MarchBeastScrollView::setBeast(const std::vector<int32_t>& beastIds) {
    selectedBeastIds.clear();
    bool house = false;
    beastHouseLevel(&house);
    if (!house) return;
    selectedBeastIds = eligibleBeasts(beastIds);
    // A march carries no more beasts than it may, the first in beast order.
    const auto perMarch = static_cast<size_t>(std::max(beastEffect(kBeastsPerMarch), 0));
    if (selectedBeastIds.size() > perMarch) selectedBeastIds.resize(perMarch);
    // Read before showList replaces the rows and put back afterwards, so the list stays where the
    // player had scrolled it.
    const engine::Vec2 position = scrollView->getInnerContainerPosition();
    showList();
    scrollView->setInnerContainerPosition(position);
}

// Adds one beast at most, and only when none is chosen, so a choice the player has made is kept.
void MarchBeastScrollView::getBeastFromMaxBtn() {
    if (!selectedBeastIds.empty()) return;
    std::vector<int32_t> owned;
    for (const auto& [id, beast] : BuildingDataManager::getInstance()->getBeastiaryDatas()) {
        if (beast) owned.push_back(beast->getBeastId());
    }
    const std::vector<int32_t> chosen = eligibleBeasts(owned);
    if (chosen.empty() || beastEffect(kBeastsPerMarch) < 1) return;
    // eligibleBeasts sorts its result, so the front is the beast with the highest march order. Its
    // row is then ticked in place, without rebuilding the list.
    selectedBeastIds.push_back(chosen.front());
    for (engine::Widget* row : rows) {
        if (row->getTag() != chosen.front()) continue;
        game::ui::show(row, "Image_kuang1");
        break;
    }
}
