/*
 * Builds the scrolling panel of a building's effects and soldiers, either those at home or the
 * injured, and handles clicks on it. refreshView does the drawing: it removes what the last
 * refresh made, then lays effect rows, a count row and a grid of cards from the top down. It draws
 * nothing while sheetLoading is set; loadingResourceFinished clears that flag and draws.
 * updateBuilding keeps only the building's id, and the notification handlers look the building up
 * by it again. soldierWidgets and cardSoldiers are filled in step, because onClick uses one index
 * for both.
 */
#include "Classes/View/Building/Layers/NewBuildingAttributeLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Battle/BarrackData.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/Barrack/SoldierDismissLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

// The item id that selects the soldiers at home. The code treats any other item id as the building
// of the injured.
constexpr int32_t kAtHome = 100500;
constexpr int32_t kBarracks = BuildingType::kBarracks;
constexpr float kAttributeHeaderHeight = 45;
constexpr float kBuildingAttributeDescriptionPadding = 10;
constexpr float kDescriptionGap = 20;
constexpr float kCardHeight = 240;
constexpr float kCardLeft = 20;
// Distance between the left edges of two columns: with kCardLeft the four columns start at 20,
// 172, 324 and 476.
constexpr float kCardStep = 152;
constexpr int32_t kCardsPerRow = 4;
// Added once to the height of the injured grid: five cards take two rows, so 2 * 240 + 43 = 523
// plus the borders.
constexpr float kInjuredExtraHeight = 43;
constexpr float kBarracksTitleSize = 21;

/// What differs between the two soldier buildings.
struct SoldierBuilding {
    // The effect shown in the first two rows, once with this level's value under levelKey and once
    // with the player's total under totalKey.
    int32_t keyEffectId;
    const char* levelKey;
    const char* totalKey;
    const char* countKey;
    // Cast to DismissType when a card is clicked, so it must stay a valid value of that enum.
    int32_t dismissType;
};
constexpr SoldierBuilding kAtHomeBuilding{3010, "140913", "140914", "140915", 0};
constexpr SoldierBuilding kInjuredBuilding{2061, "140916", "140917", "140918", 2};

const SoldierBuilding& soldierBuildingOf(int32_t type) { return type == kAtHome ? kAtHomeBuilding : kInjuredBuilding; }

/// The level's "effects": entries split at "|", each an effect id and a value split at "," or ";".
std::map<int32_t, float> parseLevelEffects(const BuildingConfig& config) {
    // "3010,5|2061;7" gives {3010: 5, 2061: 7}. An entry with fewer than two fields is skipped,
    // and when an id occurs twice the later entry wins.
    std::map<int32_t, float> effects;
    for (const std::string& entry : string_split(config.getEffects(), "|")) {
        const std::vector<std::string> fields = splitAtAny(entry, ",;");
        if (fields.size() < 2) continue;
        effects[static_cast<int32_t>(std::strtof(fields[0].c_str(), nullptr))] =
            std::strtof(fields[1].c_str(), nullptr);
    }
    return effects;
}

// Reads an absent id as 0 and, unlike operator[], does not insert it, so it also works on a const
// map.
float effectValueOf(const std::map<int32_t, float>& effects, int32_t id) {
    const auto found = effects.find(id);
    return found == effects.end() ? 0 : found->second;
}

}  // namespace

NewBuildingAttributeLayer* NewBuildingAttributeLayer::create() { return createScreen<NewBuildingAttributeLayer>(); }

NewBuildingAttributeLayer::~NewBuildingAttributeLayer() = default;

// The last digit is weighted by 10000 and so outranks the rest as long as soldierId / 10 stays
// below 10000. Id 21 gives 2 + 10000 = 10002 and id 12 gives 1 + 20000 = 20001, so 21 comes before
// 12.
int64_t NewBuildingAttributeLayer::soldierOrderKey(int32_t soldierId) {
    return soldierId / 10 + static_cast<int64_t>(soldierId % 10) * 10000;
}

bool NewBuildingAttributeLayer::init() {
    if (!ScrollLayer::init()) return false;
    observe(this, note::kUiHospitalDataUpdated, &NewBuildingAttributeLayer::onSoldierDataUpdated);
    observe(this, note::kUiSoldierDataUpdated, &NewBuildingAttributeLayer::onSoldierDataUpdated);
    initPanelGeometry();
    addPoolWidget(container, &poolWidgets_, headerWidget, "new/build_new_03_1",
                  {0, getBuildingChildLayerHeight() - kAttributeHeaderHeight});
    actualHeight += kAttributeHeaderHeight;
    resize();
    tryLoadingPlist();
    return true;
}

// Until the sheet's callback arrives, the raised flag makes refreshView return at once, so an
// updateBuilding in the meantime only leaves its id behind for loadingResourceFinished to use.
void NewBuildingAttributeLayer::tryLoadingPlist() {
    if (!sheetLoader) {
        sheetLoader =
            std::make_shared<AsyncImageLoader>("plist/arm-0.pvr.ccz", "plist/arm-0.plist",
                                               [this](engine::Texture* texture) { loadingResourceFinished(texture); });
    }
    sheetLoading = true;
}

void NewBuildingAttributeLayer::loadingResourceFinished(engine::Texture* /*texture*/) {
    // Must be cleared before the call below, which would otherwise return without drawing.
    sheetLoading = false;
    refreshView(BuildingDataManager::getInstance()->getBuilding(buildingId));
}

void NewBuildingAttributeLayer::onSoldierDataUpdated(engine::Payload /*payload*/) {
    refreshView(BuildingDataManager::getInstance()->getBuilding(buildingId));
}

void NewBuildingAttributeLayer::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    buildingId = building->getId();
    // The soldiers at home are read from local data, so this building can be drawn at once. The
    // other one waits for the hospital data.
    if (building->getItemId() == kAtHome) {
        refreshView(building);
        return;
    }
    // The same notification that init observes: when it arrives, onSoldierDataUpdated does the
    // refresh that is not done here.
    showBusy(this, note::kUiHospitalDataUpdated);
    BuildingManager::getInstance()->doGetHospitalData();
}

void NewBuildingAttributeLayer::refreshView(std::shared_ptr<Building> building) {
    if (sheetLoading || !building) return;
    // actualHeight and contentTop move against each other from here on: whatever is laid lowers
    // contentTop and adds the same amount to actualHeight, which resize() needs at the end.
    actualHeight = topBorder + bottomBorder;
    contentTop = height - topBorder - bottomBorder;
    if (headerWidget) {
        headerWidget->setAnchorPoint({0, 1});
        headerWidget->setPosition({0, contentTop});
    }
    const auto desc = building->getBuildingDesc();
    const auto config = building->getBuildingConfig();
    if (!desc || !config) return;

    // The rows of the last refresh go before this one lays its own.
    for (engine::Widget* widget : soldierWidgets) widget->removeFromParent();
    soldierWidgets.clear();
    // Cleared together with soldierWidgets, since a click on card i reads entry i of this list.
    cardSoldiers.clear();
    for (engine::Widget* row : effectRows) row->removeFromParent();
    effectRows.clear();
    // Loops over the addresses of the members, so that the members themselves become null and not
    // just copies of them.
    for (engine::Widget** row : {&countRow, &barracksPanel}) {
        if (*row) (*row)->removeFromParent();
        *row = nullptr;
    }
    // The button belongs to the barracksPanel removed above. Null also tells onClick that there is
    // no button to test.
    barracksButton = nullptr;
    levelEffects = parseLevelEffects(*config);

    float textHeight = 0;
    if (desc->getDescFunction().empty()) {
        if (headerWidget) headerWidget->setVisible(false);
    } else if (headerWidget) {
        headerWidget->setVisible(true);
        descriptionText = ui_get_child_text(headerWidget, "Label_3");
        textHeight = fillDescription(headerWidget, desc->getDescFunction(), kBuildingAttributeDescriptionPadding);
    }
    // Padding and gap are taken even without a description: an empty text moves the rows down by 0
    // + 10 + 20 = 30, a text 60 high by 90.
    contentTop -= textHeight + kBuildingAttributeDescriptionPadding + kDescriptionGap;
    actualHeight += textHeight + kBuildingAttributeDescriptionPadding + kDescriptionGap;

    // Lowers contentTop by the row's height first and then uses it as the row's y: a row 100 high
    // placed at contentTop 800 gets y 700, and the next one continues from there. Returns null
    // when the widget could not be made, and then takes no space.
    const auto placeRow = [this](const std::string& name) {
        engine::Widget* row = nullptr;
        addWidget(container, row, name);
        if (!row) return row;
        const float rowHeight = row->getContentSize().height;
        contentTop -= rowHeight;
        actualHeight += rowHeight;
        row->setPositionY(contentTop);
        return row;
    };
    const auto addEffectRow = [&](const EffectDesc& effect, const std::string& left, double value) {
        engine::Widget* row = placeRow("new/build_new_71_1");
        if (!row) return;
        effectRows.push_back(row);
        fill(row, {Fill::image("Image_icon", effect.getIcon()), Fill::text("Label_left", left),
                   Fill::text("Label_right", tr(effect.getEffectTextByValue(value)))});
    };

    const int32_t type = building->getItemId();
    const SoldierBuilding& kind = soldierBuildingOf(type);
    keyEffectId = kind.keyEffectId;
    if (levelEffects.contains(keyEffectId)) {
        if (const auto effect = EffectDesc::getEffectDesc(keyEffectId)) {
            const auto total = EffectDataManager::getInstance()->getEffectData(keyEffectId);
            addEffectRow(*effect, tr(kind.levelKey), levelEffects[keyEffectId]);
            // A player without data for this effect gets a total of 0 rather than a missing row.
            addEffectRow(*effect, tr(kind.totalKey), total ? total->getEffectValue() : 0);
        }
    }

    const int32_t viewEffect = desc->getViewEffect();
    // Ids below 1 mean that there is no effect to display, and a level that lacks the effect or
    // has it at 0 gets no rows for it either.
    if (viewEffect >= 1 && effectValueOf(levelEffects, viewEffect) > 0) {
        if (const auto effect = EffectDesc::getEffectDesc(viewEffect)) {
            // Adds up the effect over the list from getBuildings, reading each building's own
            // level: values of 5 and 7 show 5 in the row of the first building and 12 in the sum
            // row.
            double sum = 0;
            for (const auto& own : Building::getBuildings(type)) {
                if (const auto ownConfig = own->getBuildingConfig()) {
                    sum += effectValueOf(parseLevelEffects(*ownConfig), viewEffect);
                }
            }
            const std::string name = tr(effect->getName());
            addEffectRow(*effect, tr("140908", name), levelEffects[viewEffect]);
            addEffectRow(*effect, tr("140909", name), sum);
        }
    }

    int32_t count = 0;
    const auto hospital = GameUser::getInstance()->getHospitalData();
    if (type == kAtHome) {
        count = BarrackData::getAvailableCount(-1);
    } else if (hospital) {
        count = hospital->getInjuredCount();
    } else {
        return;
    }
    countRow = placeRow("new/build_new_73_1");
    game::ui::setText(countRow, "Label_text", tr(kind.countKey, toThousandSeparatorString(count)));
    game::ui::hide(countRow, "Button_yes");
    if (count < 1) {
        if (type == kAtHome) {
            addWidget(container, barracksPanel, "new/build_show_3_1");
            barracksButton = ui_get_child_button(barracksPanel, "Button_1");
            if (barracksButton) {
                game::ui::setButtonText(barracksButton, tr("B100023"));
                barracksButton->setTitleFontSize(kBarracksTitleSize);
            }
        } else if (countRow) {
            // Hidden only after placeRow has counted it, so its height remains part of
            // actualHeight.
            countRow->setVisible(false);
        }
        resize();
        return;
    }

    soldiers.clear();
    if (type == kAtHome) {
        for (const auto& [id, troop] : GameUser::getInstance()->getBarrackDatas()) {
            // Types with no soldiers left would give empty cards. The injured list below is taken
            // over unfiltered.
            if (troop->getSoldierNums() >= 1) soldiers.push_back(troop);
        }
    } else {
        for (const auto& [id, troop] : hospital->getInjuredSoldiers()) soldiers.push_back(troop);
    }
    // Stable, so types with equal keys keep the order in which they were collected.
    std::ranges::stable_sort(soldiers, {}, [](const auto& troop) { return soldierOrderKey(troop->getSoldierId()); });

    // Fixed top of the grid for the injured branch, which works out y from the index and leaves
    // contentTop alone.
    const float gridTop = contentTop;
    for (size_t i = 0; i < soldiers.size(); ++i) {
        const auto& troop = soldiers[i];
        const auto column = static_cast<float>(i % kCardsPerRow);
        float y = 0;
        if (type == kAtHome) {
            // Only the first card of each row moves contentTop: cards 0 to 3 share one y, and card
            // 4 drops the next row by another 240.
            if (i % kCardsPerRow == 0) {
                contentTop -= kCardHeight;
                actualHeight += kCardHeight;
            }
            y = contentTop;
        } else {
            // The integer division gives the row before the cast: card 5 is in row 5 / 4 = 1, so
            // its y is gridTop - 480.
            y = gridTop - (static_cast<float>(i / kCardsPerRow) * kCardHeight + kCardHeight);
        }
        const auto arm = ConfigManager::getInstance()->getArmDesc(troop->getSoldierId());
        // A skipped type still uses up its index, so its place in the grid stays empty and later
        // cards do not move up.
        if (!arm) continue;
        engine::Widget* card = nullptr;
        addPoolWidget(container, &poolWidgets_, card, "new/army_build_new_3_1", {kCardLeft + column * kCardStep, y});
        if (!card) continue;
        soldierWidgets.push_back(card);
        cardSoldiers.push_back(troop);
        fill(ui_get_child_widget(card, "Panel_10"), {Fill::image("Image_3", arm->getIcon())});
        fill(card,
             {Fill::key("Label_4", arm->getName()),
              Fill::text("Label_8", type == kAtHome ? toThousandSeparatorString(troop->getSoldierNums())
                                                    : num_to_text(static_cast<int64_t>(troop->getSoldierNums()))),
              Fill::hidden("Image_6"), Fill::hidden("Image_9"), Fill::hidden("Image_12"), Fill::hidden("Label_13")});
    }
    if (type != kAtHome) {
        // Rounds up to whole rows: 4 soldiers give 3 / 4 + 1 = 1 row, 5 give 4 / 4 + 1 = 2. Empty
        // is handled apart because size() - 1 is unsigned and would wrap around.
        const auto rows = static_cast<float>(soldiers.empty() ? 0 : (soldiers.size() - 1) / kCardsPerRow + 1);
        actualHeight = rows * kCardHeight + topBorder + bottomBorder + kInjuredExtraHeight;
    }
    resize();
}

bool NewBuildingAttributeLayer::onClick(engine::Touch* touch) {
    if (barracksButton && ui_button_is_clicked(barracksButton, touch)) {
        const auto barracks = Building::getHighestLevelBuilding(kBarracks);
        MainScene* scene = UIManager::getInstance()->getMainScene();
        // Without a barracks or a main scene the click is left unhandled, and nothing is closed.
        if (!barracks || !scene) return false;
        scene->closeUILayers();
        scene->showNewBuildingLayer(barracks, false);
        return true;
    }
    const auto building = BuildingDataManager::getInstance()->getBuilding(buildingId);
    // A building that can no longer be found is treated like the one at home, which gives dismiss
    // type 0.
    const int32_t dismissType = soldierBuildingOf(building ? building->getItemId() : kAtHome).dismissType;
    for (size_t i = 0; i < soldierWidgets.size(); ++i) {
        if (!ui_is_clicked(soldierWidgets[i], touch)) continue;
        // Reads cardSoldiers and not soldiers: once a type has been skipped for lack of a
        // description, the indexes of soldiers no longer match the cards.
        SoldierDismissLayer::showDismissLayer(cardSoldiers[i]->getSoldierId(), cardSoldiers[i]->getSoldierNums(),
                                              static_cast<DismissType>(dismissType));
        return true;
    }
    return false;
}
