/*
 * Builds the city's map in a zoomable scroll view and keeps it in step with the building records,
 * the tutorial's camera and the player's idleness. On start the ground comes first, because the
 * tiles give the map's size and with it the smallest scale; layers, plots and buildings follow,
 * then observers and timers. After that notifications drive it: building changes rebuild the
 * sprites from the records, and camera requests move and scale the view. Each frame, shared flags
 * decide whether the map may be dragged, and the moving figures, countdowns and idle check
 * advance. Rebuilding discards the building sprites, so code that waits must find them again by
 * id.
 */
#include "Classes/View/Main/VillageLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/Building/BuildingConfigManager.h"
#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChapterNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Controller/BuildingController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/View/Dialog/City/FacebookFeedDialog.h"
#include "Classes/View/Guide/NewTutorialLayer.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/Main/VillageGuideAnimationLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Classes/View/Widget/Village/BuildingLevel.h"
#include "Classes/View/Widget/Village/BuildingPositionSprite.h"
#include "Classes/View/Widget/Village/BuildingShapeSprite.h"
#include "Classes/View/Widget/Village/BuildingSprite.h"
#include "Classes/View/Widget/Village/VillageScrollView.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/ParallaxNode.h"
#include "Engine/Widgets/ImageView.h"

using engine::Vec2;

namespace {

// Initialized before the scene is used, this registers the layer as the one for the city map; the
// value itself is never read.
[[maybe_unused]] const bool kVillageRegistered = SceneLayerFactory<SceneCityMap>::use<VillageLayer>();

constexpr float kMinScaleFloor = 0.6f;
constexpr float kVivuzMinScaleFloor = 0.4f;
constexpr float kMenuBottomHeight = 150;
// Two square pictures of this side stand next to each other, at x 0 and x 2044, and so cover a
// width of 4088.
constexpr float kMountainSide = 2044;

/// A node with the map's size, anchored bottom-left at the origin.
engine::Node* mapNode(engine::Size size) {
    auto* node = engine::Node::create();
    node->setContentSize(size);
    node->setAnchorPoint(engine::anchors::kBottomLeft);
    node->setPosition({0, 0});
    return node;
}

float payloadFloat(const ValueMap& map, const char* key) { return static_cast<float>(try_get_double_value(map, key)); }

// Camera handlers use this to drop a payload that lacks a value, rather than move the view by a
// default.
bool hasKeys(const ValueMap& map, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(), [&](const char* key) { return containsKey(map, key); });
}

}  // namespace

std::string VillageLayer::backgroundTileName(const std::string& format, int32_t tile) {
    // The name comes with the downloaded configuration: only its one number is filled in, never as a format.
    std::string name = format;
    // Only the first mark is replaced: "city_%d" with tile 3 becomes "city_3". A name without the
    // mark comes back unchanged, so every tile then has the same picture.
    const size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(tile));
    return name;
}

// The order matters: the margins decide the view's height, the ground gives mapSize, both give the
// smallest scale, and the layers and sprites need the scroll view and the map's size.
bool VillageLayer::init() {
    initMargins();
    initBackgroundSprite();
    // The scale at which the map just covers the view in both directions. A view of 1000 by 1500
    // between the borders and a map of 3000 by 2000 give 0.33 and 0.75; the larger, 0.75, leaves
    // no empty edge.
    const float filling = std::max(viewWidth / mapSize.width, (viewHeight - topBorder - bottomBorder) / mapSize.height);
    const float floor =
        GlobalData::getInstance()->stringFromKey("game_ui_flag") == "vivuz" ? kVivuzMinScaleFloor : kMinScaleFloor;
    // A large map would otherwise allow a very small scale; the floor keeps the buildings from
    // shrinking below 0.6, or 0.4 for the one interface variant.
    minScale = std::max(filling, floor);
    maxScale = 1.0f;
    initZoomScrollLayer();
    scrollView->setZoomScale(minScale);
    scrollView->setDelegate(this);
    scrollView->setScaleOffsets(0.1f, 0.2f);
    // Dragging starts switched off; update decides on it in every frame once the layer is in the
    // main scene.
    scrollView->setTouchEnabled(false);

    initBackground();
    initPosition();
    showBuildings();
    scheduleOnce(&VillageLayer::delayShowAni, 0.5f);
    initChapterCountdown();

    // Used when the configuration has no row for the city's starting point.
    Vec2 start{500, 500};
    if (const auto row = ConfigManager::getInstance()->getDataConfig("city_map")) {
        start = {static_cast<float>(row->getValue(0)), static_cast<float>(row->getValue(1))};
    }
    centerMoveTo(start, GameUser::getInstance()->getWorldServerId(), false);
    observeAll();
    // Collects the ids of the tutorial steps that are limited to the city.
    for (const auto& [id, step] : NewTutorialConfig::getNewTutorialConfigs()) {
        if (step && step->isCityLimit()) guideStepIds_.push_back(id);
    }
    if (NewTutorialLayer::isNewIdleGuide()) {
        if (const auto row = ConfigManager::getInstance()->getDataConfig("max_num_2")) {
            // The threshold is in seconds, a base plus a share for each stronghold level: with 30
            // and 5 at level 4 it is 50. Left at zero or below, updateIdleGuide does nothing.
            idleGuideThreshold = static_cast<int32_t>(
                row->getValue(8) + row->getValue(9) * BuildingController::getInstance()->getStrongholdLevel());
            idleGuideLastActivity = client_timestamp();
        }
    }
    scheduleUpdate();
    // The tame monster's regular check needs no frame accuracy and runs every four seconds.
    schedule(&VillageLayer::updatePer4SecondForTameBullOX, 4.0f);
    return true;
}

// Sets the strips above and below the map that the menus take. It must come before the scroll view
// and the smallest scale, which are both computed from what remains of the height.
void VillageLayer::initMargins() {
    if (FunctionDesc::isOpen("city_ui_type")) {
        const auto row = FunctionDesc::getFunctionDesc("city_ui_type");
        const std::vector<int32_t> ids = row ? row->getServerIds() : std::vector<int32_t>{};
        // The row's list is read as top and bottom. A missing top counts as 0 and a missing bottom
        // as 1, so a list of just 120 gives 120 and 1.
        topBorder = ids.empty() ? 0.0f : static_cast<float>(ids[0]);
        bottomBorder = ids.size() < 2 ? 1.0f : static_cast<float>(ids[1]);
    } else {
        topBorder = static_cast<float>(BuildingController::getInstance()->getMainMenuTopHeight());
        bottomBorder = kMenuBottomHeight;
    }
}

engine::PanZoomView* VillageLayer::createScrollView() {
    // The view is only as high as the space between the borders, in line with the height used for
    // minScale.
    return VillageScrollView::create(engine::Size(viewWidth, viewHeight - topBorder - bottomBorder));
}

// Tiles without a file are left out of the result, so the reader asks only for existing files,
// while initBackgroundSprite still makes an image for each number.
std::map<int32_t, std::string> VillageLayer::findGroundTiles() {
    const std::string format = BuildingConfigManager::getInstance()->getCityBackgroundImage();
    std::map<int32_t, std::string> paths;
    for (int32_t tile = kFirstTile; tile <= kLastTile; ++tile) {
        std::string path = "ui/new/" + backgroundTileName(format, tile) + ".png";
        if (engine::FileUtils::getInstance()->isFileExist(path)) paths.emplace(tile, std::move(path));
    }
    return paths;
}

namespace {

/// The ground is opaque and soft. Its files hold it in blocks that the card keeps at four bits a pixel; where the
/// context cannot read those, 16 bits, dithered, hold it at half the memory.
constexpr engine::PixelFormat kGroundFormat = engine::PixelFormat::Rgb565;

/// A tile is wider than the screen, and the city at rest shows a strip of the tiles at its sides: the card keeps each
/// in quarters, of which only those in view stay there: in halves, the city at rest kept some 2 MB more of it there.
constexpr int32_t kGroundBands = 4;

/// The tiles' files, whose textures are kept in bands.
std::vector<std::string> filesOf(const std::map<int32_t, std::string>& tiles) {
    std::vector<std::string> files;
    for (const auto& [tile, path] : tiles) {
        // The bands are set before the path is handed to any loader, as they concern how the
        // texture is kept once read.
        engine::TextureCache::setColumnBandsOfFiles(engine::cacheKeyOf(path), kGroundBands);
        files.push_back(path);
    }
    return files;
}

}  // namespace

void VillageLayer::readGroundInBackground() {
    // Never used by name again: it is held until the function ends so that the reads are started
    // with the ground's pixel format as the default.
    const engine::DefaultPixelFormat ground(kGroundFormat);
    engine::TextureCache::getInstance()->addImagesAsync(filesOf(findGroundTiles()),
                                                        engine::TextureCache::OnceRead::Upload);
}

// Lays the tiles out from the bottom row up and takes the map's size from them. It runs before the
// scroll view exists, so the images are kept in backgroundTiles until initBackground gives them a
// parent.
void VillageLayer::initBackgroundSprite() {
    const engine::DefaultPixelFormat ground(kGroundFormat);
    const std::map<int32_t, std::string> paths = findGroundTiles();
    // The tiles are large, and the city's first frame needs them all: they are decoded side by side, unless the
    // start-up has read them already, and those whose pixels went since are read again so.
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    cache->addImages(filesOf(paths));
    std::vector<engine::Texture*> read;
    for (const auto& [tile, path] : paths) {
        if (engine::Texture* texture = cache->getTextureForKey(path)) read.push_back(texture);
    }
    engine::Texture::readAgain(read);
    float rowWidth = 0;
    float height = 0;
    for (int32_t tile = kFirstTile; tile <= kLastTile; ++tile) {
        auto* image = engine::ImageView::create();
        // A tile without a file stays an image with no picture and is placed by whatever size it
        // has.
        if (paths.contains(tile)) image->loadTexture(paths.at(tile));
        image->setAnchorPoint(engine::anchors::kBottomLeft);
        image->setVisible(true);
        image->setLocalZOrder(kTileZOrder);
        // The image has no parent yet, so this reference keeps it alive; initBackground releases
        // it after adding it.
        image->retain();
        const engine::Size size = image->getContentSize();
        // The first and the fourth tile start a row. With tiles of 1000 by 800 the first three
        // stand at x 0, 1000 and 2000 with y 0, and the fourth at (0, 800).
        if (tile == kFirstTile || tile == kFirstTile + 3) {
            rowWidth = 0;
            height += size.height;
        }
        rowWidth += size.width;
        image->setPosition({rowWidth - size.width, height - size.height});
        backgroundTiles[tile] = image;
    }
    // The width is that of the last row, so the rows have to be equally wide.
    mapSize = {rowWidth, height};
}

void VillageLayer::readGroundAhead() {
    // The far tiles let their pixels go while the city rests; read in the middle of a frame, they would stall it.
    for (const auto& [tile, image] : backgroundTiles) {
        const engine::SpriteFrame* frame = image->getSpriteFrame();
        // An image without a picture has no texture to read again and is passed over.
        if (frame && frame->getTexture())
            engine::TextureCache::getInstance()->readAgainAsync(frame->getTexture()->getFile());
    }
}

// Stacks the map's layers in the scroll view, each with the map's size and origin, so that one set
// of map coordinates holds in all of them. With mountains, the ground goes into a parallax node;
// without, straight into the scroll view.
void VillageLayer::initBackground() {
    if (GlobalData::getInstance()->booleanFromKey("city_moutain")) {
        mountainParallax = engine::ParallaxNode::create();
        mountainParallax->setContentSize(mapSize);
        mountainParallax->setAnchorPoint(engine::anchors::kBottomLeft);
        mountainParallax->setPosition({0, 0});
        scrollView->addChild(mountainParallax, kBackgroundZOrder);
        backgroundNode = mapNode(mapSize);
        backgroundNode->setLocalZOrder(kBackgroundZOrder);
        mountainParallax->addChild(backgroundNode, 1, {1, 1}, {0, 0});
        mountainNode = mapNode(mapSize);
        mountainNode->setLocalZOrder(kMountainZOrder);
        // The ratio of 0.5 makes the mountains move half as far sideways as the ground: dragging
        // by 100 shifts them by 50. Up and down they move with it.
        mountainParallax->addChild(mountainNode, -1, {0.5f, 1}, {0, 0});
        for (const float x : {0.0f, kMountainSide}) {
            auto* mountain = engine::ImageView::create();
            mountain->loadTexture("ui/new/city_3.png");
            // The picture's own size would override the one set next, and the two squares would no
            // longer meet.
            mountain->setAutoSize(false);
            mountain->setContentSize({kMountainSide, kMountainSide});
            mountain->setAnchorPoint(engine::anchors::kTopLeft);
            mountain->setPosition({x, kMountainSide});
            mountainNode->addChild(mountain, 0);
        }
    } else {
        backgroundNode = mapNode(mapSize);
        scrollView->addChild(backgroundNode, kBackgroundZOrder);
    }
    // Each entry pairs a member to be filled with its drawing order. The loop creates the node and
    // stores it through the pointer, so a new layer needs only another entry.
    const std::pair<engine::Node**, int32_t> layers[] = {{&lowerAnimationNode, kLowerAnimationZOrder},
                                                         {&middleAnimationNode, kMiddleAnimationZOrder},
                                                         {&buildingNode, kBuildingZOrder},
                                                         {&upperAnimationNode, kUpperAnimationZOrder},
                                                         {&topNode, kTopZOrder}};
    for (const auto& [node, order] : layers) {
        *node = mapNode(mapSize);
        scrollView->addChild(*node, order);
    }
    for (const auto& [tile, image] : backgroundTiles) {
        backgroundNode->addChild(image, kTileZOrder);
        // Drops the reference taken in initBackgroundSprite; from now on the ground's node owns
        // the image.
        image->release();
    }
    initGuideAnimationLayer();
}

void VillageLayer::initPosition() {
    const BuildingPosition::Rows& plots = BuildingConfigManager::getInstance()->getBuildingPositions();
    // Asks for the gift bags tied to the unlocking of these three places before the plots are
    // made.
    UserManager::getInstance()->doGetSpecialGiftbag({"unlock_pound", "unlock_showroom", "unlock_temple"});
    for (const auto& [id, plot] : plots) {
        if (!plot) continue;
        BuildingPositionSprite* sprite = BuildingPositionSprite::create(*plot);
        if (!sprite) continue;
        // A plot lower on the map has a smaller y and so a higher order, which draws it in front
        // of the ones behind it.
        buildingNode->addChild(sprite, kDepthBase - plot->getY());
        plotSprites[id] = sprite;
        // A plot reports taps in two ways, with the building that stands on it or with the plot
        // itself, and each opens its own reaction in this layer.
        sprite->setBuildingCallback([this](std::shared_ptr<Building> building) { showBuilding(building); });
        sprite->setPlotCallback([this](BuildingPositionSprite* plotSprite) { showBuildingPositionSprite(plotSprite); });
    }
    // Figures still walking from an earlier setup are taken off before the tame monster's widget
    // is made again.
    for (auto& [id, walking] : ambience->oxMoving) {
        if (walking.widget) walking.widget->removeFromParent();
    }
    ambience->oxMoving.clear();
    initTameBeastWidget();
}

// Shows the tame monster at its cage when the player's data allow it. The feature must be open,
// its data present, the guide permitted and the stored hold position below 3.
void VillageLayer::initTameBeastWidget() {
    UserDataManager* user = UserDataManager::getInstance();
    tameBullSwitchOpen = user->isTameBullOXTriggerSwitchOpen();
    const auto& data = user->tameBullOXData;
    if (!tameBullSwitchOpen || !data || !user->isCanShowTameBullOXGuide() ||
        string_to_long(user->getTameBullOXHoldPos()) >= 3) {
        return;
    }
    const int64_t end = data->getOX_pro_end_time();
    const bool producing = data->getOX_status() == TameBullOXData::kProducing;
    // While production is running and its end lies in the future, the widget is made and the
    // harvest mark read. Production that has ended and any later status leave without a widget;
    // earlier statuses go on below.
    if (producing && end > 0 && end > server_timestamp()) {
        tameBullHarvestMark = LocalDataManager::getInstance()->isUserMarkTameBullCanHarvest();
        user->tameBullHarvestMark = tameBullHarvestMark;
    } else if (data->getOX_status() > TameBullOXData::kProducing || producing) {
        return;
    }
    // The old widget is removed both through the pointer and by its tag, so that one the pointer
    // no longer knows does not remain beside the new one.
    if (tameBeastWidget) tameBeastWidget->removeFromParent();
    buildingNode->removeChildByTag(kTameBeastTag);
    tameBeastWidget = nullptr;
    if (createTameBeastWidget()) {
        tameBeastWidget->setVisible(user->isBullOXShowProducting() || user->isBullOXShowTaming());
    }
}

// Gives false when the configuration has no plot for the beast's building; tameBeastWidget is then
// still null and must not be used.
bool VillageLayer::createTameBeastWidget() {
    const auto cage = BuildingConfigManager::getInstance()->getBuildingPositionByBuildingId(BuildingType::kBeastiary);
    if (!cage) return false;
    tameBeastWidget = TameBeastWidget::create();
    tameBeastWidget->setDataIndex(kTameBeastTag);
    tameBeastWidget->setTag(kTameBeastTag);
    tameBeastWidget->setAnchorPoint(engine::anchors::kMiddleBottom);
    tameBeastWidget->setVisible(false);
    // The monster stands 30 below the plot's point, in front of the cage.
    tameBullPosition = {static_cast<float>(cage->getX()), static_cast<float>(cage->getY() - 30)};
    // For a hold position above 2 the widget is not placed here, though the cage's point is
    // remembered either way.
    if (string_to_long(UserDataManager::getInstance()->getTameBullOXHoldPos()) <= 2) {
        tameBeastWidget->setPosition(tameBullPosition);
    }
    buildingNode->addChild(tameBeastWidget, kTameBeastDepthBase - cage->getY());
    return true;
}

void VillageLayer::showBuildings() {
    // Only the first call builds; later changes arrive through updateBuildings directly.
    if (buildingsShown) return;
    buildingsShown = true;
    updateBuildings();
}

// Rebuilds every building and wall piece from the records instead of changing single sprites. All
// pointers to the old sprites are invalid afterwards, which is why callbacks that wait look them
// up again by id.
void VillageLayer::updateBuildings() {
    // The sprites leave their parent before the containers are emptied; the other way round they
    // would stay on the map with nobody knowing them.
    for (auto& [id, sprite] : buildingSprites) sprite->removeFromParent();
    buildingSprites.clear();
    for (BuildingShapeSprite* piece : wallSprites) piece->removeFromParent();
    wallSprites.clear();

    // The records are kept by id, so the walk is in ascending building id.
    for (const auto& [id, building] : BuildingDataManager::getInstance()->getBuildings()) {
        // Records with status -1 are not drawn.
        if (!building || building->getStatus() == -1) continue;
        const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(building->getPos());
        if (building->getItemId() != BuildingType::kWall) {
            // A building whose picture is not among the frames is left out rather than drawn
            // empty.
            if (!villageFrame(BuildingController::getBuildingImage(*building) + ".png")) continue;
            if (!building->getBuildingDesc() || !building->getBuildingConfig() || !plot) continue;
            BuildingSprite* sprite = BuildingSprite::create(*building, topNode);
            if (!sprite) continue;
            // A plot can set its own order; -1 means that its y is used. With y 300 the depth is
            // kDepthBase - 300, with an order of 50 it is kDepthBase - 50 whatever the y.
            const int32_t depth = kDepthBase - (plot->getZorder() != -1 ? plot->getZorder() : plot->getY());
            buildingNode->addChild(sprite, depth);
            buildingSprites[building->getId()] = sprite;
            sprite->setCallback([this](BuildingSprite* tapped) { showBuildingSprite(tapped); });
            // The rebuild can happen while the player is rearranging the city, and a new sprite
            // knows nothing of that mode.
            if (mode == Edit || mode == Swap) sprite->enterEditMode();
            continue;
        }
        // The wall is drawn in pieces that its configuration lists for the level, and a plot is
        // not needed for them.
        const auto config = BuildingConfig::getBuildingConfig(BuildingType::kWall, building->getLevel());
        if (!config) continue;
        // The text holds pieces separated by bars, each a name and two numbers:
        // "a;100;200|b;300;400" gives two pieces. An entry with fewer than three fields is skipped
        // and the rest still appear.
        for (const std::string& item : string_split(config->getShape(), "|")) {
            const std::vector<std::string> parts = string_split(item, ";");
            if (parts.size() < 3) continue;
            const BuildingShapeIconInfo info{parts[0], string_to_long(parts[1]), string_to_long(parts[2])};
            BuildingShapeSprite* piece = BuildingShapeSprite::create(info, topNode);
            if (!piece) continue;
            buildingNode->addChild(piece, kDepthBase - info.y);
            wallSprites.push_back(piece);
            // All pieces share the one wall record; the name lets each decide what it shows of the
            // level and the upgrade.
            piece->showBuildingLevel(building, info.name);
            piece->showUpgradeArmature(building, info.name);
            piece->setCallback([this](BuildingShapeSprite* tapped) { showBuildingShapeSprite(tapped); });
        }
    }
}

void VillageLayer::initBuildingAnimation() {
    for (const auto& [id, sprite] : buildingSprites) {
        // The sprites are kept by id and hold no claim on the record, which may have gone since
        // they were made.
        if (const auto building = BuildingDataManager::getInstance()->getBuilding(id))
            sprite->showUpgradeArmature(*building);
    }
}

MainScene* VillageLayer::getMainScene() {
    // For use once the layer is in the main scene. Code that can run before that, such as the
    // frame update, does the cast itself and accepts null.
    auto* scene = dynamic_cast<MainScene*>(getParent());
    VERIFY(scene);
    return scene;
}

// Queries

BuildingSprite* VillageLayer::getHighestLevelBuildingSprite(int32_t type) {
    const auto building = Building::getHighestLevelBuilding(type);
    if (!building) return nullptr;
    // The record can exist without a sprite, since updateBuildings skips buildings without a
    // picture, description, configuration or plot.
    const auto found = buildingSprites.find(building->getId());
    return found == buildingSprites.end() ? nullptr : found->second;
}

BuildingShapeSprite* VillageLayer::getHighestLevelShapeSprite(int32_t type) {
    const std::string name = "building_" + std::to_string(type);
    for (BuildingShapeSprite* piece : wallSprites) {
        // The type is looked for within the piece's data id, and the first match in the order of
        // wallSprites is returned.
        if (piece->getDataId().find(name) != std::string::npos) return piece;
    }
    return nullptr;
}

Vec2 VillageLayer::getScreenCenterOffset(Vec2 mapPoint) {
    // The view lies between unequal borders, so its middle is not the screen's: a top of 100 and a
    // bottom of 150 shift the point up by 25.
    return getRealCenterOffset(mapPoint) + Vec2(0, (bottomBorder - topBorder) * 0.5f);
}

void VillageLayer::getSeenPartInfo(Vec2& position, engine::Size& size, const engine::Sprite& sprite) {
    // What a player sees of the figure: its picture without the transparent margins around it, so that the guide's
    // hole, frame and arrow lie on the building and not on the empty air or ground beside it.
    const engine::Size own = sprite.getContentSize();
    const engine::SpriteFrame* frame = sprite.getSpriteFrame();
    // The trimmed rectangle is measured in the frame's original size, so it is used only while the
    // sprite has that very size; otherwise the whole sprite counts as seen.
    const engine::Rect seen =
        frame && frame->getOriginalSize() == own ? frame->getTrimmedRect() : engine::Rect{{0, 0}, own};
    // The sprite's bottom-left corner on the map. At (1000, 500), 200 by 100 and anchored at its
    // bottom middle, it is (900, 500); a seen part of 100 by 60 starting at (20, 10) then has its
    // middle at (970, 540).
    const Vec2 corner(sprite.getPositionX() - own.width * sprite.getAnchorPoint().x,
                      sprite.getPositionY() - own.height * sprite.getAnchorPoint().y);
    // The size is given as on the screen, hence the scale. The position goes through
    // getScreenCenterOffset in map units.
    size = {seen.size.width * getRealScale(), seen.size.height * getRealScale()};
    position = getScreenCenterOffset(
        {corner.x + seen.origin.x + seen.size.width / 2, corner.y + seen.origin.y + seen.size.height / 2});
}

void VillageLayer::getBuildingPositionInfo(Vec2& position, engine::Size& size, int32_t positionId) {
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(positionId);
    const auto sprite = plotSprites.find(positionId);
    // An unknown plot leaves both results as the caller set them, so the caller has to start them
    // with usable values.
    if (!plot || sprite == plotSprites.end()) return;
    getSeenPartInfo(position, size, *sprite->second);
}

void VillageLayer::getBuildingInfo(Vec2& position, engine::Size& size, int32_t type) {
    // The wall has no building sprite, only its pieces; a piece of the type wins where there is one.
    if (BuildingSprite* sprite = getHighestLevelBuildingSprite(type)) getSeenPartInfo(position, size, *sprite);
    if (BuildingShapeSprite* piece = getHighestLevelShapeSprite(type)) getSeenPartInfo(position, size, *piece);
}

bool VillageLayer::hasEffect() {
    for (const auto& [id, sprite] : buildingSprites)
        if (sprite->getChildByTag(kHighlightTag)) return true;
    for (const auto& [id, sprite] : plotSprites)
        if (sprite->getChildByTag(kHighlightTag)) return true;
    // For the wall one piece stands for all, so the highlight must be on the first piece for this
    // to see it.
    return !wallSprites.empty() && wallSprites.front()->getChildByTag(kHighlightTag);
}

// Lays a highlighted copy of the sprite's own frame over it and returns it, or null when it cannot
// be made. The tag is what hasEffect looks for.
ShaderShadeHighLight* VillageLayer::getHighLightEffect(engine::Sprite* sprite) {
    auto* copy = ShaderShadeHighLight::createWithSpriteFrame(sprite->getSpriteFrame());
    if (!copy) return nullptr;
    copy->setTag(kHighlightTag);
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setContentSize(sprite->getContentSize());
    // A child is placed from its parent's bottom-left corner, so half the width at height 0 covers
    // a sprite that is anchored at its bottom middle.
    copy->setPosition({copy->getContentSize().width / 2, 0});
    copy->setDataIndex(sprite->getDataIndex());
    copy->setVisible(true);
    sprite->addChild(copy, 10);
    return copy;
}

// Reactions

void VillageLayer::observeAll() {
    // These notifications all change what stands on the map, and each is answered by the same full
    // rebuild.
    for (const char* name : {note::kBuildingUpdated, note::kUiBuildingQueuesUpdated, note::kUiGoldStoreDataUpdated,
                             note::kUiGoldStoreDepositUpdated, note::kUiGoldStoreDepositCanceled}) {
        observe(this, name, &VillageLayer::onBuildingUpdated);
    }
    observe(this, note::kUiGoldStoreDepositCompleted, &VillageLayer::onGoldStoreDepositCompleted);
    observe(this, note::kUnlockBeastiaryOk, &VillageLayer::onBeastCageUnlockOkRefreshUI);
    observe(this, note::kBuildingUpdatedAnimation, &VillageLayer::onBuildingLevelUp);
    observe(this, note::kGuideCameraPosition, &VillageLayer::onGuideCameraPosition);
    observe(this, note::kGuideCameraBuilding, &VillageLayer::onGuideCameraBuilding);
    observe(this, note::kGuideCameraBuildingPosition, &VillageLayer::onGuideCameraBuildingPosition);
    observe(this, note::kUiEnterBuildingEditMode, &VillageLayer::onEnterBuildingEditMode);
    observe(this, note::kUiExitBuildingEditMode, &VillageLayer::onExitBuildingEditMode);
    observe(this, "building_ui_exchange_position_ok", &VillageLayer::onBuildingPosExchanged);
    observe(this, note::kAppDidEnterForeground, &VillageLayer::onAppDidEnterForeground);
    observe(this, note::kAppWillAutoRetry, &VillageLayer::onReconnect);
    observe(this, note::kUiIdleGuideUserTouchEvent, &VillageLayer::onIdleGuideUserTouchEvent);
    observe(this, note::kGuideUiBuildingOperateHideOrShow, &VillageLayer::onHideOrShowBuildOperateLayerCallback);
    observe(this, note::kCityMiniEventStatusUpdated, &VillageLayer::onCityMiniEventDataUpdated);
    observe(this, note::kUiChapterRewardGetRefreshBtn, &VillageLayer::onChapterRewardGet);
    observe(this, note::kGuideCartoonPlay, &VillageLayer::onGuideCartoonPlay);
    observe(this, note::kGuidePlayShakeScreenStart, &VillageLayer::onPlayShakeScreenActionCallback);
    observe(this, note::kGuidePlayShakeScreenFinished, &VillageLayer::onPlayShakeScreenActionCallback);
    observe(this, note::kUiGetTameBulloxDataOk, &VillageLayer::onRefreshTameBullOXData);
    observe(this, note::kGuideUiVillageguideanimationLayerHideOrShow,
            &VillageLayer::onHideOrShowGuideAnimationLayerCallback);
    observe(this, note::kUiGetTameBulloxHarvestOk, &VillageLayer::onTameBullOXHarvestProductRewardCallback);
    observe(this, "guide_ui_bullox_hideorshow_cityanis", &VillageLayer::onTameBullOXHideOrShowCityAnisCallback);
}

void VillageLayer::onBuildingUpdated(engine::Payload) {
    // Outside the main scene the rebuild is skipped.
    if (dynamic_cast<MainScene*>(getParent())) updateBuildings();
}

void VillageLayer::onGoldStoreDepositCompleted(engine::Payload payload) {
    // The rebuild comes first, so that the diamonds fly from the new sprite and not from one just
    // removed.
    onBuildingUpdated(payload);
    const auto diamonds = static_cast<int32_t>(try_get_double_value(paramsOf(payload), "diamond"));
    if (diamonds <= 0) return;
    MainScene* scene = getMainScene();
    PopupLayer* popup = scene ? scene->getPopupLayer() : nullptr;
    for (const auto& [id, sprite] : buildingSprites) {
        // Only the first gold store found sends the diamonds, and the return below ends the search
        // there.
        if (sprite->getBuildingType() != BuildingType::kGoldStore || !popup) continue;
        popup->flyDiamond(sprite, diamonds, {0, sprite->getContentSize().height}, ResourceId::kDiamond);
        return;
    }
}

// Rebuilds the city after the beast's building is unlocked and, when the unlock came from
// elsewhere, plays its animation once and then opens the building's window.
void VillageLayer::onBeastCageUnlockOkRefreshUI(engine::Payload payload) {
    onBuildingUpdated(payload);
    const ValueMap& params = paramsOf(payload);
    // The answer to the plot's own unlock, in time or late, plays nothing; another screen's unlock plays the animation.
    BuildingPositionSprite* cage = beastCagePlotSprite();
    // Has to be read before the request's sprite is removed, as it is what tells whether this plot
    // had asked.
    const bool own = RequestingSprite::awaitsReply(cage);
    if (own) RequestingSprite::removeRequestingSprite(cage);
    // The block is called on the spot; its early returns leave out only the animation, with the
    // rebuild and the reply already dealt with.
    [&] {
        if (!FunctionDesc::isOpen("unlcok_beastiary") || !isValueMap(params, "building")) return false;
        const ValueMap building = try_get_value_map(params, "building");
        if (!BuildingConfigManager::getInstance()->getBuildingPosition(try_get_int_value(building, "pos")))
            return false;
        const auto record = BuildingDataManager::getInstance()->getBuilding(try_get_int_value(building, "id"));
        if (!record || record->getItemId() != BuildingType::kBeastiary || !record->getBuildingConfig()) return false;
        const auto found = buildingSprites.find(record->getId());
        if (found == buildingSprites.end()) return false;
        // Besides the plot's own request, an animation seen before or one still running stops a
        // new one. The ready flag is false from the start of the animation to its end.
        if (own || LocalDataManager::getInstance()->isFinishPlayUnlockBeastCageAni() || !beastCageUnlockReady ||
            !buildingNode)
            return false;
        BuildingSprite* sprite = found->second;
        sprite->removeChildByTag(kUnlockAnimationTag);
        notify(note::kUiBeastFinishPlayAniHide);
        auto* unlock = ArmatureWidget::create("build_unlock_ani01");
        unlock->setAnchorPoint(engine::anchors::kMiddle);
        unlock->setPosition({25 + sprite->getContentSize().width / 2, 85 + sprite->getContentSize().height / 2});
        unlock->setTag(kUnlockAnimationTag);
        sprite->addChild(unlock, 500);
        unlock->play("build_unlock_ani01", engine::ArmatureAnimation::kAsInData, 0);
        beastCageUnlockReady = false;
        // The callback keeps the id and not the sprite, because updateBuildings may replace the
        // sprite while the animation plays.
        const int32_t id = record->getId();
        if (engine::ArmatureAnimation* animation = unlock->getAnimation()) {
            animation->setMovementEventCallFunc(
                [this, id](engine::Armature*, engine::MovementEvent event, const std::string&) {
                    if (event != engine::MovementEvent::Complete) return;
                    const auto sprite = buildingSprites.find(id);
                    if (sprite == buildingSprites.end()) return;
                    engine::Node* played = sprite->second->getChildByTag(kUnlockAnimationTag);
                    if (played) {
                        played->stopAllActions();
                        played->setVisible(false);
                    }
                    if (const auto building = BuildingDataManager::getInstance()->getBuilding(id)) {
                        openBuildingWindow(building);
                    }
                    // The flag is set before the removal, which may destroy the armature together
                    // with this very callback; nothing should follow it.
                    beastCageUnlockReady = true;
                    sprite->second->removeChildByTag(kUnlockAnimationTag);
                });
        }
        return true;
    }();
}

BuildingPositionSprite* VillageLayer::beastCagePlotSprite() const {
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPositionByBuildingId(BuildingType::kBeastiary);
    // Without a configured plot the search counts as failed, so both cases end in null.
    const auto sprite = plot ? plotSprites.find(plot->getId()) : plotSprites.end();
    return sprite == plotSprites.end() ? nullptr : sprite->second;
}

// Plays the upgrade effect and a rising badge with the new level above the building's plot. The
// plot must be known, while a missing building record only costs the effect and counts as type 0.
void VillageLayer::onBuildingLevelUp(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!isValueMap(params, "building")) return;
    const ValueMap info = try_get_value_map(params, "building");
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(try_get_int_value(info, "pos"));
    if (!plot) return;
    const auto building = BuildingDataManager::getInstance()->getBuilding(try_get_int_value(info, "id"));
    const int32_t type = building ? building->getItemId() : 0;
    const int32_t level = try_get_int_value(info, "level");
    const bool headquarters = type == BuildingType::kHeadquarters;
    const auto config = building ? building->getBuildingConfig() : nullptr;

    // The holder belongs to topNode and not to the building's sprite, so a rebuild of the
    // buildings during the animation does not cut it off.
    auto* holder = engine::Sprite::create();
    holder->setPosition({static_cast<float>(plot->getX()), static_cast<float>(plot->getY())});
    topNode->addChild(holder, kLevelUpZOrder);
    if (config && !config->getAniUpgrade().empty()) {
        auto* effect = ArmatureWidget::create(config->getAniUpgrade());
        effect->setPosition({0, 0});
        holder->addChild(effect);
        effect->play(config->getAniUpgrade(), -1, 0);
    }
    engine::Sprite* badge = frameSprite("build_lv.png");
    badge->setAnchorPoint(engine::anchors::kMiddleRight);
    // A number with two digits moves the badge 5 to the left to make room, and the headquarters,
    // being larger, has it twice as high.
    badge->setPosition({level < 10 ? 25.0f : 20.0f, headquarters ? 200.0f : 100.0f});
    badge->setScale(headquarters ? 1.7f : 0.85f);
    badge->setCascadeOpacityEnabled(true);
    badge->setOpacity(0);
    holder->addChild(badge);
    const std::vector<engine::Sprite*> digits = digitSprites(badge, level, "build_lv_");
    // One or two digits are set side by side: at a width of 20 they stand at x 65 and 85. Longer
    // numbers keep the places digitSprites gave them.
    if (digits.size() <= 2) {
        for (size_t i = 0; i < digits.size(); ++i) {
            digits[i]->setPosition({45 + static_cast<float>(i + 1) * digits[i]->getContentSize().width, 0});
        }
    }
    const float rise = headquarters ? 160.0f : 80.0f;
    // After half a second the badge fades in while rising, rests for a second and fades out while
    // rising again, 3.5 seconds in all. It climbs 160, or 320 for the headquarters, and the holder
    // is then removed with everything on it.
    badge->runAction(engine::sequence(
        engine::delay(0.5f), engine::spawn(engine::fadeIn(1), engine::easeInOut(engine::moveBy(1, {0, rise}), 1)),
        engine::delay(1), engine::spawn(engine::moveBy(1, {0, rise}), engine::fadeOut(1)),
        engine::call([holder] { holder->removeFromParent(); })));
    if (level == 2 && headquarters)
        notify(guide::trigger::kNotification, {{"id", guide::trigger::kFirstBuild100000_2}});
}

float VillageLayer::guideScale(const ValueMap& payload) {
    // The tutorial's scale is relative to the smallest one, so it looks alike on different
    // screens: 1.5 with a smallest scale of 0.6 asks for 0.9, which is then clamped to the allowed
    // range.
    return getRealClampedScale(payloadFloat(payload, "scale") * minScale);
}

void VillageLayer::onGuideCameraPosition(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!hasKeys(params, {"x", "y", "time", "scale"})) return;
    const Vec2 point{payloadFloat(params, "x"), payloadFloat(params, "y")};
    const float time = payloadFloat(params, "time");
    // No time means a jump, made as two separate steps. Otherwise moving and scaling run together
    // over the given seconds.
    if (time <= 0) {
        centerMoveTo(point, GameUser::getInstance()->getWorldServerId(), false);
        changeScaleTo(guideScale(params), false);
    } else {
        centerMoveToAndChangeScaleInDuration(point, guideScale(params), time);
    }
}

void VillageLayer::onGuideCameraBuilding(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!hasKeys(params, {"id", "time", "scale"})) return;
    // Optional, unlike the three keys checked above. A value of 1 or more overrides both the
    // payload's id and the quest's type.
    guideBuildingItemId = try_get_int_value(params, "buildingItemId");
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isCamera()) return;
    int32_t type = try_get_int_value(params, "id");
    type = goToQuestBuildingType(*step, step->getCamera(), type);
    if (guideBuildingItemId >= 1) type = guideBuildingItemId;
    engine::Sprite* target = getHighestLevelBuildingSprite(type);
    // The wall has no building sprite, so one of its pieces serves as the target.
    if (!target) target = getHighestLevelShapeSprite(type);
    if (!target) return;
    // Aims at half the figure's height above its position, so that the building and not its foot
    // is in the middle.
    const Vec2 point{target->getPositionX(), target->getPositionY() + target->getContentSize().height / 2};
    centerMoveToAndChangeScaleInDuration(point, guideScale(params), payloadFloat(params, "time"));
}

// For steps that lead to a quest's goal, the building type can come from the quest: if the
// setting's second item is "para1", the quest's first parameter replaces the given type. In every
// other case, and for an unknown quest, the type is returned as it came.
int32_t VillageLayer::goToQuestBuildingType(const NewTutorialConfig& step, const std::string& setting, int32_t type) {
    if (!step.isGoTo()) return type;
    const std::vector<std::string> parts = getStringVectorFromRegex(setting);
    if (parts.size() < 2 || parts[1] != "para1") return type;
    const auto quest = QuestDetail::getQuestDetail(TutorialUIManager::getInstance()->getGoToQuestId());
    return quest ? std::atoi(quest->getPara1().c_str()) : type;
}

void VillageLayer::onGuideCameraBuildingPosition(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!hasKeys(params, {"id", "time", "scale"})) return;
    const auto step = TutorialUIManager::getInstance()->getNewTutorialConfig();
    if (!step || !step->isCamera()) return;
    const std::vector<int32_t> numbers = getIntVectorFromRegex(step->getCamera());
    if (numbers.empty()) return;
    int32_t positionId = try_get_int_value(params, "id");
    // With three or more numbers, those after the first are plots to choose from, and the first
    // empty one wins. For 5, 12 and 14 with plot 12 occupied, the camera goes to 14. If none is
    // empty, the payload's id stays.
    if (numbers.size() >= 3) {
        for (size_t n = 1; n < numbers.size(); ++n) {
            const auto sprite = plotSprites.find(numbers[n]);
            if (BuildingConfigManager::getInstance()->getBuildingPosition(numbers[n]) && sprite != plotSprites.end() &&
                sprite->second->isEmpty()) {
                positionId = numbers[n];
                break;
            }
        }
    }
    const auto plot = BuildingConfigManager::getInstance()->getBuildingPosition(positionId);
    const auto sprite = plotSprites.find(positionId);
    if (!plot || sprite == plotSprites.end()) return;
    // The point comes from the configuration and the height from the sprite, which again aims at
    // the middle of the figure.
    const Vec2 point{static_cast<float>(plot->getX()), plot->getY() + sprite->second->getContentSize().height / 2};
    centerMoveToAndChangeScaleInDuration(point, guideScale(params), payloadFloat(params, "time"));
}

void VillageLayer::onIdleGuideUserTouchEvent(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!containsKey(params, "mode") || try_get_int_value(params, "mode") != 0) return;
    auto* scene = dynamic_cast<MainScene*>(getParent());
    // Touches count as activity only while the city is the scene's current mode.
    if (scene && scene->getSceneMode() == MainScene::kCityMode) idleGuideLastActivity = client_timestamp();
}

// Every frame

bool VillageLayer::isIdleBlocked() {
    auto* scene = dynamic_cast<MainScene*>(getParent());
    // Any one of these means the player is occupied or cannot see the city, so the time does not
    // count as idle.
    return NewTutorialConfig::isInNewUserTutorial() || isMoving() || isScaling() || !isVisible() ||
           (scene && scene->hasUILayers());
}

void VillageLayer::updateIdleGuide() {
    if (!FunctionDesc::isOpen("idle_guide") || idleGuideThreshold <= 0 || !dynamic_cast<MainScene*>(getParent()))
        return;
    const int64_t now = client_timestamp();
    if (isIdleBlocked()) {
        // The clock is pushed forward as long as something blocks, so the full waiting time starts
        // only when the block ends.
        idleGuideLastActivity = now;
    } else if (now - idleGuideLastActivity > static_cast<int64_t>(idleGuideThreshold) * 1000) {
        idleGuideLastActivity = now;
        notify(note::kUiIdleGuideIdle, {{"type", 0}});
    }
}

// Does the frame's work in a fixed order, beginning with the right to drag the map. Each part
// checks its own conditions, and the layer may not yet be in the main scene when this runs.
void VillageLayer::update(float dt) {
    if (auto* scene = dynamic_cast<MainScene*>(getParent()); scene && scrollView) {
        // While the monster's cartoon plays the view is pinned: touches are off and the center is
        // set again in every frame, so no other movement can carry it away.
        if (UserDataManager::getInstance()->bullGuideCartoonPlaying) {
            scrollView->setTouchEnabled(false);
            centerMoveToByAnimated({2538.5f, 391}, false);
        } else {
            // Computed anew each frame, so dragging returns by itself once the enforced tutorial
            // step or the child window is over.
            scrollView->setTouchEnabled(!NewTutorialConfig::isInEnforcedTutorial() && !scene->isChildWindowShowing() &&
                                        bgMoveFlag);
        }
    }
    checkTouchHoldLogic();
    placeChapterCountdown();
    completeMiniEvent();
    updateChapterCountdown();
    // On devices with little memory the static animations exist only while the city is in front
    // and are taken away in any other mode. Other devices do not go through this switch.
    if (auto* scene = dynamic_cast<MainScene*>(getParent()); scene && DeviceUtil::getInstance()->isSmallMem()) {
        if (scene->getSceneMode() == MainScene::kCityMode) {
            initStaticAnimation();
        } else {
            removeStaticAnimation();
        }
    }
    updateNpcMovingAnimation(dt);
    updateMovingAnimation(dt);
    updateEagleAnimation(dt);
    updateRandomMovingAnimation(dt);
    updateOperateLayerScale();
    updateIdleGuide();
    updateSeasonalAnimations();
    // A pending dialog waits until the player has left the new user tutorial and the map is at
    // rest, visible and not covered by other layers. Clearing the flag afterwards makes it appear
    // once.
    if (auto* scene = dynamic_cast<MainScene*>(getParent()); feedDialogPending && scene &&
                                                             !NewTutorialConfig::isInNewUserTutorial() && !isMoving() &&
                                                             !isScaling() && isVisible() && !scene->hasUILayers()) {
        FacebookFeedDialog::showFBFeedDialog();
        feedDialogPending = false;
    }
    updateTameBullOXStatus();
    updateTameBullOXMovingAnimation(dt);
    updateTameBullOXStaticImage();
    resetTameBullOXAnisRes();
    // The same handler also answers a notification; here it is called with an empty payload to
    // apply the current state in every frame.
    onTameBullOXHideOrShowCityAnisCallback(nullptr);
    updateCheckBullOXDisapearTrigger();
    updateLordQuestFlagStatus();
}
