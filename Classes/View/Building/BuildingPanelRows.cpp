/*
 * Holds what the building window's scrolling panels share: description and resource rows, click
 * reports, the scroll geometry and the start of a bank panel's refresh. The geometry comes from
 * the window's borders, which initPanelGeometry() stores before it sizes anything.
 */
#include "Classes/View/Building/BuildingPanelRows.h"

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/ScreenHelpers.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

float fillDescription(engine::Widget* panel, const std::string& key, float padding) {
    engine::Text* label = ui_get_child_text(panel, "Label_3");
    if (!label) return 0;
    // The width is fixed before the text is set, so that the wrapped height can be read back
    // afterwards. A text 80 high with a padding of 20 makes the image 120 - 20 = 100 high.
    label->setContentSize({kDescriptionWidth, label->getContentSize().height});
    game::ui::setMultiLineText(label, key);
    const float textHeight = label->getContentSize().height;
    if (engine::Widget* image = ui_get_child_widget(panel, "Image_2")) {
        image->setContentSize({image->getContentSize().width, textHeight + padding});
    }
    return textHeight;
}

void logBuildingClick(const engine::Node& reporter, const std::string& action, ValueMap details) {
    // Keys "0" to "2" are overwritten here, so a caller's own details must use other keys.
    details["0"] = "click";
    details["1"] = runtimeTypeName(typeid(reporter));
    details["2"] = action;
    VAZIZO::getInstance()->logEventByWebsocket(details);
}

void fillResourceName(engine::Widget* row, const ResourceTierConfig& tier) {
    game::ui::setImage(row, "Image_icon", tier.getIcon());
    game::ui::setText(row, "Label_font1", tr(tier.getName()));
}

void BuildingScrollPanel::initPanelGeometry() {
    topBorder = getBuildingChildLayerTopBorder();
    bottomBorder = kBottomBorder;
    setContentSize({width, height - topBorder - bottomBorder});
    // Needs bottomBorder already set, as the area starts there. With a height of 1000 and a top
    // border of 200, the area is 1000 - 200 - 150 = 650 high and actualHeight starts at 350.
    setScrollArea(height - topBorder - bottomBorder);
    actualHeight = topBorder + bottomBorder;
}

void BuildingScrollPanel::setScrollArea(float areaHeight) {
    // The base's name is qualified because the one-argument overload hides it in this class.
    ScrollLayer::setScrollArea({width, areaHeight}, {0, bottomBorder});
}

void BankPanel::updateBuilding(std::shared_ptr<Building> building) {
    if (!building) return;
    const auto config = building->getBuildingConfig();
    const auto desc = building->getBuildingDesc();
    // All checks come before the first assignment, so an incomplete record leaves the previous ids
    // untouched and sends no request.
    if (!config || !desc) return;
    buildingId = building->getId();
    configId = config->getId();
    descId = desc->getId();
    buildingType = config->getType();
    // The busy mark goes up before the request, so it is already in place whenever the answer
    // arrives.
    showBusy(this, note::kUiGoldStoreDataUpdated);
    UserManager::getInstance()->doGetBankInfo();
}
