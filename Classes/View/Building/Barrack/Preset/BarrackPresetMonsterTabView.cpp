/*
 * Lists the player's beasts and lets them be chosen for the edited preset, up to a limit set by a
 * player effect. Creation asks for the beast data, and the list is built when the answer is
 * announced. From then on the visible selection marks on the cells are the working state: a touch
 * flips a mark, and the chosen ids are gathered from the marks into the shared working copy. A
 * cover blocks a cell either because the beast house is too low or because the preset is full, and
 * the cell's data index tells the two apart.
 */
#include <algorithm>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Data/Battle/MarchPresetDataManager.h"
#include "Classes/Data/Building/BeastiaryData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/View/Building/Barrack/Preset/BarrackPresetTabs.h"
#include "Classes/View/Building/Beast/BeastInfoDialog.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"

namespace {

constexpr char kPresetBeastLayout[] = "new/league_main_04_wars08_1";
constexpr char kPresetBeastInterim[] = "icon_material_0000";
constexpr int32_t kPresetBeastHouse = 103100;
/// The player's effect whose value is the most beasts that one preset takes.
constexpr int32_t kPresetBeastsEffect = 2210;

using game::ui::Fill;

MarchPresetDataManager::Ptr beastsCopy() { return MarchPresetDataManager::getInstance()->getFakeData(-1); }

bool holdsBeast(const MarchPresetData& copy, int32_t beastId) {
    const auto& beasts = copy.getMonster();
    return std::ranges::find(beasts, beastId) != beasts.end();
}

// The row depends on the beast's quality as well as its id. It can be null, and callers check for
// that.
std::shared_ptr<BaseBeastConfig> presetBeastRow(const BeastiaryData& beast) {
    return BaseBeastConfig::getBaseBeastConfig(beast.getBeastId(), beast.getQuality());
}

// Without the effect the limit is 0, which covers every beast not already chosen.
int32_t presetBeastLimit() {
    const auto effect = EffectDataManager::getInstance()->getEffectData(kPresetBeastsEffect);
    return effect ? effect->getEffectValue() : 0;
}

void coverPresetBeast(engine::Widget* cell, const std::string& text) {
    game::ui::fill(cell, {Fill::shown("Image_black"), Fill::text("Label_tips", text)});
}

/// Covered because the preset holds its most beasts; such a cell still takes part when the count changes.
void markPresetBeastFull(engine::Widget* cell) {
    coverPresetBeast(cell, tr("301121"));
    cell->setDataIndex(BarrackPresetMonsterTabView::kFullMark);
}

}  // namespace

BarrackPresetMonsterTabView* BarrackPresetMonsterTabView::create(int32_t topBorder) {
    return createNoThrow<BarrackPresetMonsterTabView>(topBorder);
}

BarrackPresetMonsterTabView::~BarrackPresetMonsterTabView() = default;

bool BarrackPresetMonsterTabView::init(int32_t border) {
    if (!ScrollLayer::init()) return false;
    bottomBorder = kPresetBottomBorder;
    topBorder = static_cast<float>(border);
    // Needs topBorder to be set, since the header hangs below it and then adds its own height. The
    // list area is measured later from the result.
    addMarchHeader();
    // Observed before the request is made, so the answer cannot slip past.
    observe(this, note::kUiGetBeastListInfoOk, &BarrackPresetMonsterTabView::onBeastListUpdated);
    BuildingManager::getInstance()->doGetBeastiaryInfo();
    return true;
}

void BarrackPresetMonsterTabView::onBeastListUpdated(engine::Payload /*payload*/) {
    // Builds the list once. A first attempt that produced no cells is repeated at the next
    // announcement, while later ones leave the existing cells and their marks alone.
    if (cells.empty()) buildList();
}

void BarrackPresetMonsterTabView::buildList() {
    initPresetScroll();
    engine::Widget* cellTemplate = nullptr;
    createWidget(cellTemplate, kPresetBeastLayout);
    // The template is not added to any parent, so this reference keeps it alive while it is being
    // cloned.
    engine::Ref<engine::Widget> keep(cellTemplate);
    const auto house = BuildingDataManager::getInstance()->getBuildingByType(kPresetBeastHouse);
    const auto copy = beastsCopy();
    // Even without a list the scroll view gets its size from the borders set above.
    if (!cellTemplate || !house || !copy) return resize();
    std::vector<std::shared_ptr<BeastiaryData>> beasts;
    for (const auto& [id, beast] : BuildingDataManager::getInstance()->getBeastiaryDatas()) {
        if (beast) beasts.push_back(beast);
    }
    // Higher march orders come first, and the stable sort leaves beasts of equal order as the data
    // listed them.
    std::ranges::stable_sort(beasts, [](const auto& a, const auto& b) {
        const auto left = presetBeastRow(*a);
        const auto right = presetBeastRow(*b);
        return left && right && left->getMarchOrder() > right->getMarchOrder();
    });
    const int32_t limit = presetBeastLimit();
    // Counted once from the copy, because nothing is selected while the list is being built.
    const auto chosen = static_cast<int32_t>(copy->getMonster().size());
    for (const auto& beast : beasts) {
        const auto config = presetBeastRow(*beast);
        if (!config) continue;
        engine::Widget* cell = cellTemplate->clone();
        if (!cell) continue;
        container->addChild(cell);
        cell->setVisible(true);
        // The beast's id travels in the tag; onClick and refreshUI use it to find the beast again.
        cell->setTag(beast->getBeastId());
        cell->setName("Beast_" + std::to_string(beast->getBeastId()));
        // Zero means not covered for being full. A cell covered below for the house level keeps
        // this value, and onClick relies on that.
        cell->setDataIndex(0);
        const float cellHeight = cell->getContentSize().height;
        // Lowered first, because the cell is placed by its lower edge: in an area of 550, cells of
        // 120 stand at 430 and 310.
        cursor -= cellHeight;
        cell->setPosition({0, cursor});
        actualHeight += static_cast<float>(static_cast<int32_t>(cellHeight));
        const bool held = holdsBeast(*copy, beast->getBeastId());
        game::ui::fill(cell,
                       {Fill::key("Label_name", config->getName()), Fill::key("Label_text", config->getDescription()),
                        Fill::shown("Image_kuang1", held), Fill::hidden("Label_tips")});
        ImageDownloaderNode::downloadImage(cell, "Image_icon", config->getIcon(), kPresetBeastInterim);
        if (house->getLevel() >= config->getBuilding()) {
            // With a limit of 2 and two beasts chosen, the others are covered, while the chosen
            // two stay open so that they can be given up again.
            if (chosen >= limit && !held) {
                markPresetBeastFull(cell);
            } else {
                game::ui::fill(cell, {Fill::hidden("Image_black")});
            }
        } else {
            // The cover names the house level that the beast needs.
            coverPresetBeast(
                cell, game::ui::getText("301118", std::vector<std::string>{std::to_string(config->getBuilding())}));
        }
        cells.push_back(cell);
    }
    resize();
}

// Works in two passes: the first finds what was touched and flips at most the touched mark, the
// second rebuilds the chosen ids and the covers from all the marks. The second pass needs the
// finished count, so the two cannot be merged.
bool BarrackPresetMonsterTabView::onClick(engine::Touch* touch) {
    int32_t selected = 0;
    for (engine::Widget* cell : cells) selected += ui_is_visible(cell, "Image_kuang1") ? 1 : 0;
    for (engine::Widget* cell : cells) {
        // Checked before the cover, so a beast's details open even while it cannot be chosen.
        if (ui_child_is_clicked(cell, "Button_11", touch)) {
            const auto beast = BuildingDataManager::getInstance()->getBeastiaryData(cell->getTag());
            const auto config = beast ? presetBeastRow(*beast) : nullptr;
            if (BeastInfoDialog* dialog = config ? BeastInfoDialog::showWindow(config->getId()) : nullptr)
                dialog->hideAllBtn();
            return true;
        }
        // Must stand before the selection check: a covered cell swallows the touch, and its mark
        // beneath stays as it is.
        if (ui_is_visible(cell, "Image_black") && ui_child_is_clicked(cell, "Image_black", touch)) return true;
        if (ui_child_is_clicked(cell, "Image_kuang", touch)) {
            const bool now = !ui_is_visible(cell, "Image_kuang1");
            game::ui::setVisible(cell, "Image_kuang1", now);
            // Keeps the count in step with the mark just flipped, so the marks need no second
            // count.
            selected += now ? 1 : -1;
        }
    }
    const auto copy = beastsCopy();
    if (!copy) return true;
    const int32_t limit = presetBeastLimit();
    std::vector<int32_t> beasts;
    for (engine::Widget* cell : cells) {
        // A cell covered for the house level is left alone, because a change in the number of
        // chosen beasts cannot open it.
        if (ui_is_visible(cell, "Image_black") && cell->getDataIndex() != kFullMark) continue;
        if (ui_is_visible(cell, "Image_kuang1")) {
            beasts.push_back(cell->getTag());
            copy->setMonster(beasts);
            // The copy is updated before the editor is told, since the editor compares that copy
            // with the stored preset.
            onChange();
        } else if (selected != limit) {
            game::ui::fill(cell, {Fill::hidden("Image_black"), Fill::hidden("Label_tips")});
            cell->setDataIndex(0);
        } else {
            markPresetBeastFull(cell);
        }
    }
    copy->setMonster(std::move(beasts));
    return true;
}

void BarrackPresetMonsterTabView::refreshUI() {
    BarrackPresetTroopsTabView::updateMarchInfo(header);
    const auto copy = beastsCopy();
    if (!copy) return;
    // The editor may have replaced the working copy, so the marks are read from it anew instead of
    // being kept from the last touches.
    for (engine::Widget* cell : cells) game::ui::setVisible(cell, "Image_kuang1", holdsBeast(*copy, cell->getTag()));
}

void BarrackPresetMonsterTabView::setVisible(bool visible) {
    BarrackPresetTabView::setVisible(visible);
    // Troops may have been edited on another tab while this one was hidden, so the header is
    // brought up to date each time the tab is shown.
    if (visible) BarrackPresetTroopsTabView::updateMarchInfo(header);
}
