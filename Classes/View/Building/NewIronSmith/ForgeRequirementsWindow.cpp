/*
 * Shows what one forge recipe needs and leads the player onward from there. `showWindow` stores
 * the equipment id and a copy of the conditions handed to it, picks which of two buttons is
 * visible and rebuilds the rows from that copy. A tap on the blue button hands the stored id to
 * the forge layer. A tap on the green one searches the stored conditions for the first missing one
 * and opens the screen where it can be had. Both taps rely on what the last `showWindow` stored.
 */
#include "Classes/View/Building/NewIronSmith/ForgeRequirementsWindow.h"

#include <algorithm>

#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Building/NewIronSmith/NewEquipmentForgeLayer.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"

namespace {

constexpr char kRequirementsLayout[] = "forge_new_36_1";
constexpr char kRequirementRowLayout[] = "forge_new_06_1";
/// The resource whose items make up missing gold.
constexpr int32_t kRequiredGold = 600004;

using RecipeRequirement = RecipeItemWidget::Requirement;

// Only these three types have a branch in `obtainFirstMissing`; an unmet condition of another type
// still gets its row and its mark, but is passed over when the green button looks for a
// destination.
bool isObtainable(const RecipeRequirement& requirement) {
    return requirement.type == RecipeRequirement::kLordLevel || requirement.type == RecipeRequirement::kGold ||
           requirement.type == RecipeRequirement::kMaterial;
}

/// The first condition that is missing and that a button can lead to; null when there is none.
const RecipeRequirement* firstMissing(const std::vector<RecipeRequirement>& requirements) {
    // The order of the list decides: with the level met and both gold and a material short, the
    // one listed earlier wins. The pointer returned points into the caller's vector, so it must
    // not outlive a change to it.
    const auto found = std::ranges::find_if(
        requirements, [](const RecipeRequirement& each) { return !each.meetRequirement() && isObtainable(each); });
    return found == requirements.end() ? nullptr : &*found;
}

/// The caption of the way to a missing condition.
const char* obtainCaption(const RecipeRequirement* missing) {
    // Null shares the last caption with materials, so the green button has a text even when
    // nothing obtainable is missing.
    if (missing && missing->type == RecipeRequirement::kLordLevel) return "B100289";
    if (missing && missing->type == RecipeRequirement::kGold) return "B100186";
    return "B100208";
}

}  // namespace

bool ForgeRequirementsWindow::init() {
    loadLayout(this, kRequirementsLayout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    return true;
}

// May be called again on an open window. An id without a configuration row returns before anything
// is stored, so the former equipment, rows and buttons stay as they were.
void ForgeRequirementsWindow::showWindow(int32_t id, const std::vector<RecipeRequirement>& shown) {
    const auto equipment = EquipmentConfig::getEquipmentConfig(id);
    if (!equipment || !ui_) return;
    equipmentId = id;
    requirements = shown;
    // The buttons follow a fresh check of the recipe by its id, while the rows below follow the
    // list handed in by the caller.
    const bool met = RecipeItemWidget::meetRecipeRequirements(id);
    fill({Fill::key("Label_top", equipment->getName()), Fill::shown("Button_blue", met),
          Fill::shown("Button_green", !met)});
    if (met) {
        fill({Fill::key("Button_blue", "B100025")});
    } else {
        fill({Fill::key("Button_green", obtainCaption(firstMissing(requirements)))});
    }

    // The vector holds plain pointers to child widgets, so it is emptied together with their
    // removal; a pointer left behind would refer to a row that is no longer in the window.
    for (engine::Widget* row : requirementRows) row->removeFromParent();
    requirementRows.clear();
    const float rowHeight = getForgeNew06Height();
    const float count = static_cast<float>(requirements.size());
    // Rows are laid from the top down, each stepping down by its height before it is placed. With
    // three rows of 50, `y` starts at 250 and the rows land at 200, 150 and 100, so the last one
    // stands on `kRowsTop`.
    float y = rowHeight * count + kRowsTop;
    for (const RecipeRequirement& requirement : requirements) {
        engine::Widget* row = nullptr;
        addWidget(this, row, kRequirementRowLayout, {0, 0});
        // A row that could not be made takes no step in `y`, so the next one moves up into its
        // place.
        if (!row) continue;
        updateRequirementWidget(row, requirement);
        y -= rowHeight;
        row->setPositionY(y);
        requirementRows.push_back(row);
        game::ui::fill(row, {Fill::shown("Image_bg"), Fill::hidden("Image_bg1")});
    }
    // The layout already has room for `kRowsShare` of rows, and only the excess counts: three rows
    // of 50 give 110, while a single row of 30 would give -10 and is held at 0.
    const float growth = std::max(rowHeight * count - kRowsShare, 0.0F);
    const engine::Size size{ui_->getContentSize().width, ui_->getContentSize().height + growth};
    ui_->setContentSize(size);
    setContentSize(size);
}

// Fills one row by the type of its condition. Materials are drawn in `Panel_8` and the other two
// types in `Image_3`, so each case hides the one it does not use.
void ForgeRequirementsWindow::updateRequirementWidget(engine::Widget* row, const RecipeRequirement& requirement) {
    if (!row) return;
    switch (requirement.type) {
        case RecipeRequirement::kLordLevel:
            game::ui::fill(row, {Fill::hidden("Panel_8"), Fill::image("Image_3", "hero_icon"),
                                 Fill::text("Label_name", tr("142101", requirement.level)),
                                 Fill::text("Label_s", requirement.getNumText())});
            break;
        case RecipeRequirement::kGold: {
            // The row is named by its resource, as the others are; its count says how much is held and needed.
            const auto tier = ResourceTierConfig::getResourceTierConfig(kRequiredGold);
            // Without a tier row for the gold resource the name is left empty, and the count is
            // still written.
            game::ui::fill(row, {Fill::hidden("Panel_8"), Fill::image("Image_3", "silver_icon"),
                                 Fill::text("Label_name", tier ? tr(tier->getName()) : ""),
                                 Fill::text("Label_s", requirement.getNumText())});
            break;
        }
        case RecipeRequirement::kMaterial: {
            const auto [icon, name] = requirement.getMateiralIconAndName();
            const auto matched = MaterialDesc::getMaterialDesc(requirement.materialId);
            game::ui::fill(row, {Fill::shown("Panel_8"), Fill::hidden("Image_3"), Fill::image("Image_icon", icon),
                                 Fill::text("Label_s", requirement.getNumText())});
            // A material's name may come with the downloadable texts only.
            LanguageDownloaderNode::setText(row, "Label_name", name);
            engine::Widget* panel = ui_get_child_widget(row, "Panel_8");
            // The quality background depends on the material's own configuration row; when that is
            // absent the background is hidden rather than left with the picture of the layout.
            game::ui::fill(panel, {Fill::shown("Image_bg1", matched != nullptr)});
            if (matched) {
                game::ui::fill(
                    panel, {Fill::image("Image_bg1", ResourceController::getQualityBackground(matched->getColor()))});
            }
            break;
        }
        default: break;
    }
    // Set after the switch so that every type gets its mark, including those without a case above.
    // Exactly one of the two images is visible.
    const bool met = requirement.meetRequirement();
    game::ui::fill(row, {Fill::shown("Image_1", met), Fill::shown("Image_2", !met)});
}

bool ForgeRequirementsWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close"},
                            {"Button_blue", "", [this] { openForge(); }},
                            {"Button_green", "", [this] { obtainFirstMissing(); }}});
}

bool ForgeRequirementsWindow::onClickAndStay(engine::Touch* touch) { return ui_ && ui_is_clicked(ui_, touch); }

void ForgeRequirementsWindow::openForge() const {
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!scene) return;
    // The layer receives the equipment before it is shown, so it does not appear with the contents
    // of an earlier visit.
    if (NewEquipmentForgeLayer* forge = scene->getNewEquipmentForgeLayer()) forge->updateForge(equipmentId);
    scene->showNewEquipmentForgeLayer();
}

// Runs the same search that chose the button's caption, over the same stored list, so caption and
// destination follow one rule. With nothing obtainable missing, the tap opens nothing.
void ForgeRequirementsWindow::obtainFirstMissing() const {
    const RecipeRequirement* missing = firstMissing(requirements);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    if (!missing || !scene) return;
    switch (missing->type) {
        case RecipeRequirement::kMaterial:
            if (ItemPurchaseLayer* shop = scene->getItemPurchaseLayer()) {
                shop->updatePurchaseItems(ItemPurchaseLayer::kForgeMaterials, -1, -1, -1);
                scene->showItemPurchaseLayer();
            }
            break;
        case RecipeRequirement::kGold: scene->showItemUseResourceLayer(kRequiredGold, -1); break;
        case RecipeRequirement::kLordLevel: {
            const auto lord = GameUser::getInstance()->getGeneral();
            const auto hero = lord ? HeroConfig::getHeroConfig(lord->getHeroId()) : nullptr;
            // Each step depends on the one before: no lord gives no hero, and no hero gives no
            // shop. Any gap ends the case before a screen opens or the click is logged.
            ItemPurchaseLayer* shop = hero ? scene->getItemPurchaseLayer() : nullptr;
            if (!shop) break;
            shop->updatePurchaseItems(ItemPurchaseLayer::kHeroExperience, hero->getViewType1(), -1, -1);
            scene->showItemPurchaseLayer();
            logClick("xpBtn_click", {"PurchasedItem", "0"});
            break;
        }
        // Not reached through `firstMissing`, which returns only the three types handled above.
        default: break;
    }
}
