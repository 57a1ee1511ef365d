/*
 * Hosts the research window of one category: a background, the title in the top bar and a child
 * layer that draws the tree. updateResearch() stores the category and technology and starts
 * loading the research sheet; the loader's callback then creates the tree and hands it the stored
 * values. Technology updates and tutorial lookups are passed on to the tree and have no effect
 * while it is null.
 */
#include "Classes/View/Building/Research/BuildingResearchLayer.h"

#include "Classes/Config/Building/BuildingSheetConfig.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Building/Research/BuildingResearchTreeLayer.h"
#include "Classes/View/Building/Research/ResearchSheets.h"
#include "Classes/View/Guide/GuideButtons.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Widgets/Widget.h"

namespace {

constexpr char kBackgroundLayout[] = "new/general_4_1";
constexpr char kTreeButtonRecord[] = "button_science";
constexpr char kWindowButtonRecord[] = "button_science_pop_research";

}  // namespace

BuildingResearchLayer::~BuildingResearchLayer() { stopObserving(this, note::kUiTechUpdated); }

bool BuildingResearchLayer::init() {
    observe(this, note::kUiTechUpdated, &BuildingResearchLayer::onTechDataUpdated);
    addUIMenu("");
    addWidget(this, backgroundWidget, kBackgroundLayout);
    // The background is only a backdrop, so it is disabled and takes no touches.
    if (VERIFY(backgroundWidget)) {
        backgroundWidget->setAnchorPoint(engine::anchors::kBottomLeft);
        backgroundWidget->setPosition({0, 0});
        backgroundWidget->setContentSize(visibleSize_);
        backgroundWidget->setLocalZOrder(1);
        backgroundWidget->setVisible(true);
        backgroundWidget->setEnabled(false);
        backgroundWidget->setTouchEnabled(false);
    }
    return true;
}

void BuildingResearchLayer::updateResearch(int32_t category, std::shared_ptr<ScienceDesc> desc) {
    std::vector<int32_t> sheets;
    BuildingSheetConfig::getAllBuildingSheetConfigsByBuildingId(BuildingType::kAcademy, sheets);
    // The first sheet of this category gives the title; without a match the previous title stays.
    for (const int32_t id : sheets) {
        const auto sheet = BuildingSheetConfig::getBuildingSheetConfig(id);
        if (sheet && sheet->getType() == category) {
            title = sheet->getName();
            break;
        }
    }
    setUIMenu(title);
    selectedDesc = std::move(desc);
    tab = category;
    // The loader stays in the vector, so later calls stop here. Their tab and technology wait in
    // the fields until refreshTreeLayer() reads them.
    if (!imageLoaders.empty()) return;
    imageLoaders.push_back(
        std::make_shared<AsyncImageLoader>(game::research::kSheetTexture, game::research::kSheetPlist,
                                           [this](engine::Texture* texture) { loadingResourceFinished(texture); }));
}

void BuildingResearchLayer::gotoSpecialTech(int32_t category, int32_t techId, std::shared_ptr<ScienceDesc> desc) {
    // Stored before the load starts, because the load's callback reads it and then resets it to 0.
    specialTechId = techId;
    updateResearch(category, std::move(desc));
}

void BuildingResearchLayer::loadingResourceFinished(engine::Texture*) {
    // The count starts at 0, so the first finished load already goes on: 0 < 0 is false, and the
    // count becomes 1.
    if (loadCount++ < 0) return;
    initTreeLayer();
    if (treeLayer) treeLayer->updateResearchTree(tab, selectedDesc, specialTechId);
    specialTechId = 0;
}

void BuildingResearchLayer::initTreeLayer() {
    if (treeLayer) return;
    treeLayer = BuildingResearchTreeLayer::create();
    if (!VERIFY(treeLayer)) return;
    treeLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    treeLayer->setPosition({0, 0});
    treeLayer->setContentSize({visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
    game::ui::hangInChain(this, treeLayer, kTreePriority);
}

void BuildingResearchLayer::refreshTreeLayer() {
    if (treeLayer) {
        // The touch chain drops the tree by the priority that initTreeLayer() hung it with, before
        // the layer leaves its parent. The pointer must then be null, or initTreeLayer() would
        // return early and build nothing.
        removeTouchChainNode(kTreePriority);
        treeLayer->removeFromParent();
        treeLayer = nullptr;
    }
    initTreeLayer();
    if (treeLayer) treeLayer->updateResearchTree(tab, selectedDesc, specialTechId);
    specialTechId = 0;
}

void BuildingResearchLayer::onTechDataUpdated(engine::Payload payload) {
    if (treeLayer) treeLayer->onTechDataUpdated(payload);
}

MainScene* BuildingResearchLayer::getMainScene() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    if (!scene) engine::log("BuildingResearchLayer: its parent is not the main scene");
    return scene;
}

engine::Widget* BuildingResearchLayer::getUIButton(int32_t* index) {
    const NewTutorialConfig::TutorialUIButtonInfo* info = uiLimitedGuideButton(*this, nullptr);
    if (!info || !treeLayer) return nullptr;
    if (info->key == kTreeButtonRecord) return treeLayer->getUIButton(index);
    // This button is null until the technology window has been opened once, as the tree builds
    // that window on demand.
    if (info->key == kWindowButtonRecord) return treeLayer->getWindowUIButton();
    return nullptr;
}
