/*
 * Builds the list of what a locked avatar costs and keeps the verdict on whether it can be
 * composed. showReward makes the rows anew from the avatar's config and on the way sets levelOk,
 * materialsOk and missingRows, which canActive and onClick read afterwards. A pushed item list
 * runs the same path for the remembered avatarId, then calls onRewardsChanged so that the owner
 * can redraw from the new verdict.
 */
#include "Classes/View/Building/AvatarHall/AvatarHallScrollView.h"

#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/View/Building/Layers/NeedRows.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr const char* kScrollViewWaitingIcon = "icon_material_0000";

}  // namespace

AvatarHallScrollView* AvatarHallScrollView::create() {
    auto* view = new AvatarHallScrollView();
    if (!view->init()) {
        // A view whose init fails is released here because nothing else holds it yet.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

AvatarHallScrollView::~AvatarHallScrollView() = default;

bool AvatarHallScrollView::init() {
    observe(this, note::kUiPushItemList, &AvatarHallScrollView::onItemListUpdated);
    return true;
}

void AvatarHallScrollView::addHeading(const std::string& key) {
    if (engine::Widget* row = addRow()) game::building::fillNeedHeading(row, key);
}

void AvatarHallScrollView::showReward(int32_t id) {
    // missingRows points at rows of the list, so it is emptied together with them; otherwise a tap
    // could be tested against a row already taken out.
    missingRows.clear();
    clearRows();
    // The level has to be proved and the materials are lost at the first shortage, so an unknown
    // id leaves canActive false and an avatar without costs depends on the level alone.
    levelOk = false;
    materialsOk = true;
    const auto config = AvatarHallConfig::getAvatarHallConfig(id);
    if (!config) return;
    avatarId = id;

    addHeading("144801");
    if (const auto hall = BuildingConfigManager::getInstance()->getBuildingDesc(BuildingType::kAvatarHall)) {
        if (engine::Widget* row = addRow()) {
            game::building::showNeedPart(row);
            ImageDownloaderNode::downloadImage(row, "Image_icon", hall->getIcon(), kScrollViewWaitingIcon);
            game::ui::setMultiLineText(row, "Label_left", tr("144802", config->getBuildingLv()), {.raw = true});
            if (const auto building =
                    BuildingDataManager::getInstance()->getBuildingByType(BuildingType::kAvatarHall)) {
                // Level 3 against a needed 5 gives "0/1", level 5 gives "1/1"; with no hall found
                // levelOk stays false.
                levelOk = building->getLevel() >= config->getBuildingLv();
                fill(row, {Fill::text("Label_right", levelOk ? "1/1" : "0/1")});
                game::building::markNeedMet(row, levelOk);
            }
        }
    }
    addHeading("144803");
    for (const std::string& entry : config->costList) {
        // An entry that does not split into exactly two parts at the semicolon gets no row.
        if (splitColumn(entry, ";").size() != 2) continue;
        const auto [itemId, count] = readIdAndCount(entry);
        engine::Widget* row = addRow();
        if (!row) break;
        if (game::building::fillItemNeedRow(row, itemId, count)) continue;
        materialsOk = false;
        missingRows.push_back(row);
    }
    resize();
}

void AvatarHallScrollView::onItemListUpdated(engine::Payload /*payload*/) {
    restartRows();
    showReward(avatarId);
    // This comes last because canActive is up to date only after showReward.
    onRewardsChanged();
}

bool AvatarHallScrollView::onClick(engine::Touch* touch) { return game::building::buyTappedNeed(missingRows, touch); }
