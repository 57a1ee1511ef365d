/*
 * Draws the map of kingdoms and moves it to the one that is asked for or tapped. A show goes from
 * updateServerMap, which loads the sheet once, to showServerMap, which draws from the server data
 * at hand and also requests a fresh list; when that arrives, the same drawing steps run again.
 * showBackground must come first in each pass, since it fills the list of server ids, the map's
 * centre and the origin cell that the icons, the cards and getViewPos rely on, and it clears what
 * the last pass drew. Server 1 lies at the centre and the others are placed by their column and
 * row relative to it.
 */
#include "Classes/View/ServerMap/ServerMapLayer.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Dialog/World/BattleServerGateDialog.h"
#include "Classes/View/Shader/ShaderEffect.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/HighLightActions.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

using engine::Vec2;

namespace {

// Initialising this constant registers ServerMapLayer as the implementation of SceneServerMap.
// Nothing here reads the value, hence maybe_unused.
[[maybe_unused]] const bool kServerMapRegistered = SceneLayerFactory<SceneServerMap>::use<ServerMapLayer>();

/// Posted with the server list that the map asked for, whenever it comes.
constexpr char kServerListArrived[] = "server_map_list_arrived";
constexpr char kSheetTexture[] = "plist/server-map-0.pvr.ccz";
constexpr char kSheetPlist[] = "plist/server-map-0.plist";
constexpr char kBackgroundFrame[] = "server_bg.png";
constexpr char kCardLayout[] = "ui/new/world_map_35_1.csb";
constexpr char kFont[] = "Thonburi";
// The three layers stack in this order: background, then icons, then cards, so a card covers any
// icon it overlaps.
constexpr int32_t kServerMapBackgroundZOrder = 400;
constexpr int32_t kServerZOrder = 401;
constexpr int32_t kServerMapWidgetZOrder = 402;
// Added to a kingdom's point to place its card: 65 to the right of the icon's centre and 170 below
// it.
constexpr Vec2 kCardOffset{65, -170};
constexpr float kKingLineFontSize = 17;
constexpr float kRedSeconds = 1.0f;
// Tiles count from 0, so the last one is the width or height less one. showBackground uses both to
// reach the far corners of a kingdom.
constexpr float kServerMapLastTileX = kingdom_map::kWidth - 1;
constexpr float kServerMapLastTileY = kingdom_map::kHeight - 1;
constexpr float kServerMapKingdomCityX = kingdom_map::kCityX;
constexpr float kServerMapKingdomCityY = kingdom_map::kCityY;
constexpr int64_t kDaySeconds = 86400;
// Ages are counted in months of 30 days and years of 12 such months, 360 days, not in calendar
// units. The split in kingdomAgeText depends on a year being a whole number of these months.
constexpr int64_t kMonthSeconds = 30 * kDaySeconds;
constexpr int64_t kYearSeconds = 360 * kDaySeconds;
// The key under which onClick schedules the pause and updatePerSecond cancels it; both must use
// the same one.
constexpr char kUpdatePerSecond[] = "server_map_per_second";

/// The labels of a card, all drawn in the system font.
constexpr const char* kCardLabels[] = {"Label_s1",   "Label_s2",   "Label_tips1", "Label_le",
                                       "Label_name", "Label_time", "Label_people"};

/// What a kingdom needs to be drawn: its server data and its configuration row.
struct Kingdom {
    std::shared_ptr<WorldServerData> data;
    BattleServerConfig::Ptr config;

    // Both halves are needed: a server with data but no configuration row, or the reverse, is
    // skipped by the callers.
    explicit operator bool() const { return data && config; }
};

Kingdom kingdomOf(int32_t serverId) {
    return {WorldDataManager::getInstance()->getWorldServerData(serverId),
            BattleServerConfig::getBattleServerConfig(serverId)};
}

/// The kingdom's place: the kingdom city of the server that its configuration names.
engine::Vec3 placeOf(const BattleServerConfig& config) {
    // The third component is a server id, not a height: getViewPos turns it back into an integer
    // and looks up that server's cell. It need not equal the id of the kingdom being drawn.
    return {kServerMapKingdomCityX, kServerMapKingdomCityY, static_cast<float>(config.getPositionY())};
}

engine::Text* cardLabel(engine::Widget* card, const char* name) { return ui_get_child_text(card, name); }

void setLabel(engine::Widget* card, const char* name, const std::string& text) {
    // A label that the card lacks is passed over, so one missing name in the layout does not stop
    // the rest of the card from being filled.
    if (engine::Text* label = cardLabel(card, name)) game::ui::writeText(label, text);
}

void setShown(engine::Widget* card, const char* name, bool visible) {
    if (engine::Widget* widget = ui_get_child_widget(card, name)) widget->setVisible(visible);
}

/// A king line, cut to the label's first line.
void setKingLine(engine::Widget* card, const char* name, const std::string& text) {
    engine::Text* label = cardLabel(card, name);
    if (!label) return;
    // Wrapping is set and the font chosen before the text is cut, because the label itself does
    // the cutting, to its own width and at the king line's font size.
    label->setLineBreakWithoutSpace(false);
    label->setFontName(kFont);
    game::ui::writeText(label,
                        label->getFirstLineWithEllipsis(text, label->getContentSize().width, "...", kKingLineFontSize));
}

// Gives the text key for a population level from 0 to 2. For any other level it gives null, and
// the caller then leaves the label as the layout has it.
const char* populationKey(int32_t population) {
    switch (population) {
        case 0: return "302608";
        case 1: return "302607";
        case 2: return "302606";
        default: return nullptr;
    }
}

}  // namespace

bool ServerMapLayer::init() {
    // The plain server list reply is not among these. Only its relay is, which showServerMap sets
    // up, so a list that another screen asked for does not redraw the map.
    initOverviewMap(this, {kTileWidth, kTileHeight},
                    {{kServerListArrived, &ServerMapLayer::onServerListUpdate},
                     {note::kUiServerMapMoveToSelf, &ServerMapLayer::onServerMapMoveToSelf},
                     {note::kUiServerMapGoTo, &ServerMapLayer::onServerMapGoTo},
                     {note::kUiGetBattleServerListOk, &ServerMapLayer::onBattleServerListUpdate}});
    return true;
}

void ServerMapLayer::updateServerMap() {
    // The loader doubles as the mark that loading has begun. The first call only starts it and the
    // drawing follows from the callback; later calls draw straight away.
    if (atlasLoader) {
        showServerMap();
        return;
    }
    atlasLoader = std::make_shared<AsyncImageLoader>(kSheetTexture, kSheetPlist,
                                                     [this](engine::Texture* texture) { onResourceLoaded(texture); });
}

void ServerMapLayer::onResourceLoaded(engine::Texture*) { showServerMap(); }

void ServerMapLayer::showServerMap() {
    // The map's own list: a refused or unanswered one lets the next show ask again, and a reply that still comes
    // draws the map if it is shown.
    if (isListPending()) return;
    initServerMap();
    showBackground();
    // The wait is set up before the request goes out, so that even a quick reply finds it and is
    // relayed to onServerListUpdate.
    showBusy(this, BusyNotifications{.reply = note::kUiGetServerListOk,
                                     .okRelay = kServerListArrived,
                                     .errorRelay = note::kUiGetServerListExpire,
                                     .timeoutRelay = note::kUiGetServerListExpire});
    WorldManager::getInstance()->doGetServerList();
    // Drawn at once from the data already held, without waiting for the reply. Both calls need the
    // ids and the centre that showBackground has just worked out.
    showServers();
    showServerWidgets();
    moveToSelf();
}

void ServerMapLayer::initServerMap() {
    // The background node stands for all three: they are created together, once, and reused by
    // later shows.
    if (backgroundNode) return;
    // The nodes share one origin, anchor and size, so a point from getViewPos means the same place
    // in each of them.
    const auto plainNode = [this](int32_t zOrder) {
        auto* node = engine::Node::create();
        node->setContentSize({kTileWidth, kTileHeight});
        node->setAnchorPoint(engine::anchors::kBottomLeft);
        node->setPosition({0, 0});
        scrollView->addChild(node, zOrder);
        return node;
    };
    backgroundNode = plainNode(kServerMapBackgroundZOrder);
    serverNode = plainNode(kServerZOrder);
    widgetNode = plainNode(kServerMapWidgetZOrder);
    // This first tile is not kept in a member. showBackground finds it among the children and
    // takes it into its pool.
    if (engine::Sprite* tile = engine::Sprite::create(kBackgroundFrame)) {
        tile->setAnchorPoint(engine::anchors::kBottomLeft);
        tile->setPosition({0, 0});
        tile->setContentSize({kTileWidth, kTileHeight});
        backgroundNode->addChild(tile);
    }
}

void ServerMapLayer::showBackground() {
    if (!backgroundNode) return;
    backgroundPool.clear();
    // The tiles of the last pass are gathered for reuse. They are collected first and removed only
    // at the end, so the list of children does not change while it is being walked.
    for (engine::Node* child : backgroundNode->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) backgroundPool.push_back(sprite);
    }

    serverIds.clear();
    for (const auto& [id, data] : WorldDataManager::getInstance()->getWorldServerDatas()) {
        // The id comes from the data itself, and entries without data are left out.
        // onServerMapGoTo later accepts only ids from this list.
        if (data) serverIds.push_back(data->getServerId());
    }
    // Icons and cards are then added in ascending order of id, whatever order the data is stored
    // in.
    std::ranges::sort(serverIds);

    WorldCrossServerController* cross = WorldCrossServerController::getInstance();
    for (int32_t id : serverIds) {
        const BattleServerConfig::Ptr config = BattleServerConfig::getBattleServerConfig(id);
        if (!config) continue;
        const auto server = static_cast<float>(config->getPositionY());
        // All four corners of a kingdom are converted to the shared plane, so the code need not
        // assume which of them ends up outermost there. The bounds are members, so a later pass
        // starts from the earlier extent.
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{0, kServerMapLastTileY}, Vec2{kServerMapLastTileX, 0},
                                  Vec2{kServerMapLastTileX, kServerMapLastTileY}}) {
            const Vec2 tile = cross->getAllServerTile({corner.x, corner.y, server});
            minX = std::min(minX, tile.x);
            maxX = std::max(maxX, tile.x);
            minY = std::min(minY, tile.y);
            maxY = std::max(maxY, tile.y);
        }
    }
    // The kingdom city of server 1 is the reference that the extent is measured from, and that
    // server's cell is the origin for getViewPos. If the cell is not found, the origin keeps its
    // earlier value, 0 at first.
    referenceTile = cross->getAllServerTile({kServerMapKingdomCityX, kServerMapKingdomCityY, 1});
    if (const auto origin = cross->getServerColRow(1)) {
        originColumn = origin->col;
        originRow = origin->row;
    }

    // The larger distance to either side counts, because the reference sits in the middle of the
    // map. With a reference x of 1000 and bounds from 600 to 1700 the larger one is 700, and 700 /
    // 256 rounds up to 3.
    const float halfW = std::ceil(std::max(maxX - referenceTile.x, referenceTile.x - minX) / 256.0f);
    const float halfH = std::ceil(std::max(maxY - referenceTile.y, referenceTile.y - minY) / 512.0f);
    // Turns an extent into a number of tiles: 3 * 500 / 640 is 2.34, so 3 columns. A result of 1
    // is raised to 2, as for an extent of 1 (0.78, rounded up to 1), and a negative one gives no
    // tiles.
    const auto count = [](float half, float share, float side) {
        const auto tiles = static_cast<int32_t>(std::ceil(half * share / side));
        return tiles == 1 ? 2 : std::max(tiles, 0);
    };
    const int32_t columns = count(halfW, kKingdomSpacing, kTileWidth);
    const int32_t rows = count(halfH, 625, kTileHeight);

    // The size is a whole number of tiles: 3 columns and 2 rows make 1920 by 2272, with the centre
    // at 960, 1136. The layer, the scroll view and the three nodes must all get the same size.
    mapSize = {columns * kTileWidth, rows * kTileHeight};
    setContentSize(mapSize);
    scrollView->setContentSize(mapSize);
    for (engine::Node* node : {backgroundNode, serverNode, widgetNode}) node->setContentSize(mapSize);
    contentCenter = {mapSize.width / 2, mapSize.height / 2};

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The smaller ratio limits zooming out and the larger one zooming in. For a visible size of
    // 750 by 1334 the minimum is 1334 / 1875, about 0.71, and the maximum is 1334 / 1250, about
    // 1.07.
    minScale = std::min(visible.width / 1050, visible.height / 1875);
    maxScale = std::max(visible.width / 750, visible.height / 1250);
    scrollView->setMinScale(minScale);
    scrollView->setMaxScale(maxScale);
    // Each pass returns the map to its smallest scale, also when it is redrawn for a list that has
    // just arrived.
    scrollView->setZoomScale(minScale);

    for (int32_t column = 0; column < columns; ++column) {
        for (int32_t row = 0; row < rows; ++row) {
            engine::Sprite* tile = nullptr;
            // Old tiles are used up before new ones are created. A reused tile is already a child
            // of the background node, so only a new one is added.
            if (!backgroundPool.empty()) {
                tile = backgroundPool.front();
                backgroundPool.pop_front();
            } else if ((tile = engine::Sprite::create(kBackgroundFrame))) {
                backgroundNode->addChild(tile);
            }
            if (!tile) continue;
            tile->setAnchorPoint(engine::anchors::kBottomLeft);
            tile->setPosition({column * kTileWidth, row * kTileHeight});
            tile->setContentSize({kTileWidth, kTileHeight});
        }
    }
    // Whatever is left in the pool is surplus from a larger grid.
    for (engine::Sprite* tile : backgroundPool) tile->removeFromParent();
    backgroundPool.clear();
    // Icons and cards are not reused. The deques hold bare pointers, so each is emptied in the
    // same step as its nodes leave the tree, and showServers and showServerWidgets then start from
    // nothing.
    for (engine::Sprite* icon : serverIcons) icon->removeFromParent();
    serverIcons.clear();
    for (engine::Widget* card : serverWidgets) card->removeFromParent();
    serverWidgets.clear();
}

// Only z, the server id, affects the result. Columns grow to the right and rows grow downwards,
// hence the swapped subtraction: with the origin at column 2, row 2, a server at column 4, row 1
// lies 1000 right of the centre and 500 above it. A server without a cell is put at the centre.
Vec2 ServerMapLayer::getViewPos(engine::Vec3 position) const {
    const auto cell = WorldCrossServerController::getInstance()->getServerColRow(static_cast<int32_t>(position.z));
    if (!cell) return contentCenter;
    return {contentCenter.x + static_cast<float>(cell->col - originColumn) * kKingdomSpacing,
            contentCenter.y + static_cast<float>(originRow - cell->row) * kKingdomSpacing};
}

// Adds one icon for each id with data and a configuration row. It appends without clearing, so
// running it again without showBackground in between would double the icons.
void ServerMapLayer::showServers() {
    if (!serverNode) return;
    for (int32_t id : serverIds) {
        const Kingdom kingdom = kingdomOf(id);
        if (!kingdom) continue;
        const std::string iconName =
            kingdom.data->isEnemy() ? kingdom.config->getIconInvasion() : kingdom.config->getIcon();
        engine::Sprite* icon = engine::Sprite::create();
        // A packaged icon shows at once; another comes from the content server.
        if (!ImageDownloaderNode::doSetImage(icon, iconName))
            ImageDownloaderNode::downloadImage(icon, iconName, iconName);
        serverNode->addChild(icon);
        serverIcons.push_back(icon);
        icon->setAnchorPoint(engine::anchors::kMiddle);
        icon->setPosition(getViewPos(placeOf(*kingdom.config)));
        // The tag carries the server id to onClick, which has only the touched node to go by.
        icon->setTag(id);
        icon->setName("server_" + std::to_string(id));
        icon->removeChildByTag(kRedHighlightTag);

        const int32_t battleStatus = kingdom.data->getBattleServerStatus();
        // A battle kingdom counts as at war in status 2 or 3 only. With status 1 it gets a red
        // highlight only if it is hostile.
        const bool atWar = kingdom.config->getIsBattle() != 0 && (battleStatus == 2 || battleStatus == 3);
        if (!kingdom.data->isEnemy() && !atWar) continue;
        ServerMapRedSprite* red = ServerMapRedSprite::createWithSpriteFrame(icon->getSpriteFrame());
        if (!red) continue;
        red->setTag(kRedHighlightTag);
        icon->addChild(red);
        // The highlight is a copy of the icon's frame, centred on the icon and of the same size,
        // so that it covers it exactly.
        red->setAnchorPoint(engine::anchors::kMiddle);
        red->setPosition({icon->getContentSize().width / 2, icon->getContentSize().height / 2});
        red->setContentSize(icon->getContentSize());
        red->setVisible(true);
        // One pulse lasts two seconds, one for each direction, and repeats for as long as the
        // highlight exists.
        red->runAction(engine::repeatForever(
            engine::sequence(RedHighLightTo::create(kRedSeconds, true), RedHighLightTo::create(kRedSeconds, false))));
    }
}

std::string ServerMapLayer::kingLineText(const std::string& key, const std::string& shortName,
                                         const std::string& name) {
    // Only the name decides whether the line is blank. With short name "ABC" and name "Lion" the
    // argument is "(ABC)Lion".
    return tr(key, name.empty() ? std::string(" ") : "(" + shortName + ")" + name);
}

// Picks the largest unit that is exceeded, not merely reached: exactly 30 days still reads as 30
// days. An age of 400 days gives 1 year, 1 month and 10 days.
std::string ServerMapLayer::kingdomAgeText(int64_t now, int64_t activateTime) {
    const int64_t seconds = (now - activateTime) / kMsPerSecond;
    // A day that has begun counts in full: one second gives 1 and zero gives 0. So 45 days and one
    // second read as 1 month and 16 days.
    const auto ceilDays = [](int64_t rest) { return (rest + kDaySeconds - 1) / kDaySeconds; };
    const auto text = [](int64_t value) { return std::to_string(value); };
    if (seconds > kYearSeconds) {
        const int64_t years = seconds / kYearSeconds;
        const int64_t months = seconds % kYearSeconds / kMonthSeconds;
        const int64_t days = ceilDays(seconds % kYearSeconds % kMonthSeconds);
        return tr("302614", text(years), text(months), text(days));
    }
    if (seconds > kMonthSeconds) {
        return tr("302613", text(seconds / kMonthSeconds), text(ceilDays(seconds % kMonthSeconds)));
    }
    // An activation time that still lies ahead gives a negative age, which is shown as 0 days.
    return tr("302612", text(ceilDays(std::max<int64_t>(seconds, 0))));
}

// Adds a card for each open kingdom; one that is not open keeps its icon but gets no card. Like
// showServers, it relies on showBackground having removed the previous cards.
void ServerMapLayer::showServerWidgets() {
    if (!widgetNode) return;
    const int32_t ownServer = GameUser::getInstance()->getWorldServerId();
    // The client clock is corrected by the user's time difference, so ages do not depend on how
    // the device's clock is set.
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    for (int32_t id : serverIds) {
        const Kingdom kingdom = kingdomOf(id);
        if (!kingdom || !kingdom.data->isOpened()) continue;
        engine::Widget* card = engine::LayoutReader::getInstance()->read(kCardLayout);
        if (!VERIFY(card)) continue;
        widgetNode->addChild(card);
        serverWidgets.push_back(card);
        card->setAnchorPoint(engine::anchors::kMiddle);
        card->setPosition(getViewPos(placeOf(*kingdom.config)) + kCardOffset);
        for (const char* name : kCardLabels) {
            if (engine::Text* label = cardLabel(card, name)) label->setFontName(kFont);
        }
        setShown(card, "Label_s1", false);

        const WorldServerData& data = *kingdom.data;
        // A battle kingdom uses the same layout for other facts: its status goes in the tips
        // label, and Label_le tells whether its ticket value is other than zero. The continue
        // keeps the lines about king, age and population from being written.
        if (kingdom.config->getIsBattle() != 0) {
            setLabel(card, "Label_s2", data.getServerName());
            // Statuses 0 and 1 get the first text; any other value, a negative one included, gets
            // the second.
            setLabel(card, "Label_tips1",
                     tr(data.getBattleServerStatus() <= 1 && data.getBattleServerStatus() >= 0 ? "303003" : "303004"));
            setLabel(card, "Label_le", tr(data.getBattleServerTicket() != 0 ? "303005" : "303006"));
            setShown(card, "Image_icon", false);
            continue;
        }
        // A kingdom without a name of its own is labelled with its display number instead.
        setLabel(card, "Label_s2",
                 !data.getServerName().empty() ? data.getServerName()
                                               : tr("302600", std::to_string(kingdom.config->getShowServerId())));
        setLabel(card, "Label_tips1", tr(data.isEnemy() ? "302602" : "302601"));
        setKingLine(card, "Label_le",
                    kingLineText("302603", data.getKingAllianceShortName(), data.getKingAllianceName()));
        setKingLine(card, "Label_name",
                    kingLineText("302604", data.getKingAllianceShortName(), data.getKingUserNickname()));
        setLabel(card, "Label_time", tr("302605", kingdomAgeText(now, data.getActivateTime())));
        if (const char* key = populationKey(data.getPopulation())) setLabel(card, "Label_people", tr(key));
        const bool own = id == ownServer;
        setShown(card, "Image_icon", own);
        setShown(card, "Label_you", own);
        if (own) setLabel(card, "Label_you", tr("302609"));
    }
}

// Two ids are passed since they can differ: the first decides where the map goes, the second is
// the kingdom handed on to centerMoveTo. The scroll view must exist, which both callers check.
void ServerMapLayer::centreOn(int32_t positionServerId, int32_t serverId) {
    // Stops the glide left over from a swipe, which would otherwise go on shifting the map during
    // the move.
    scrollView->unscheduleDeaccelerateScrolling();
    centerMoveTo(getViewPos({kServerMapKingdomCityX, kServerMapKingdomCityY, static_cast<float>(positionServerId)}),
                 serverId, false);
}

void ServerMapLayer::moveToSelf() {
    if (!scrollView) return;
    const int32_t ownServer = GameUser::getInstance()->getWorldServerId();
    const BattleServerConfig::Ptr config = BattleServerConfig::getBattleServerConfig(ownServer);
    // Without its row the own kingdom has no place on the map.
    if (!config) return;
    centreOn(config->getPositionY(), config->getIsBattle() == 1 ? config->getId() : ownServer);
}

// The cast is there because isBusy takes a non-const layer.
bool ServerMapLayer::isListPending() const { return isBusy(const_cast<ServerMapLayer*>(this)); }

void ServerMapLayer::onServerListUpdate(engine::Payload) {
    if (!isVisible()) return;
    // Repeats the drawing steps rather than calling showServerMap, which would send another
    // request for the list.
    showBackground();
    showServers();
    showServerWidgets();
    moveToSelf();
}

void ServerMapLayer::onHide() {
    ZoomScrollLayer::onHide();
    // The reply that is still out will find the map hidden and draw nothing: the next show asks again.
    RequestingSprite::removeRequestingSprite(this, nullptr);
}

void ServerMapLayer::onServerMapMoveToSelf(engine::Payload) {
    if (isVisible()) moveToSelf();
}

void ServerMapLayer::onServerMapGoTo(engine::Payload payload) {
    const int32_t id = try_get_int_value(paramsOf(payload), "id");
    // The id must be in the list from the last showBackground, so a request that comes before the
    // map has been drawn is ignored, as is one for a kingdom that is not open.
    if (std::ranges::find(serverIds, id) == serverIds.end() || !scrollView) return;
    const Kingdom kingdom = kingdomOf(id);
    if (!kingdom || !kingdom.data->isOpened()) return;
    centreOn(kingdom.config->getPositionY(), kingdom.config->getId());
}

void ServerMapLayer::onBattleServerListUpdate(engine::Payload) {
    if (!isVisible()) return;
    BattleServerGateDialog::showWindow();
    // The map is held still while the dialog is up. It stays so until setScrollCan is called.
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::None);
}

void ServerMapLayer::setScrollCan() {
    if (scrollView) scrollView->setDirection(engine::ScrollDirection::Both);
}

// While the map moves or changes scale, each update tells listeners to hide what a tap on a
// kingdom brought up.
void ServerMapLayer::update(float) {
    if (isScaling() || isMoving()) notify(note::kUiEnterServerMapHide);
}

// Runs once, a second after a tap: it turns the updates back on and cancels its own schedule.
void ServerMapLayer::updatePerSecond(float) {
    scheduleUpdate();
    unschedule(kUpdatePerSecond);
}

bool ServerMapLayer::onClick(engine::Touch* touch) {
    if (!serverNode) return false;
    // The first visible icon under the touch that has a configuration row takes the tap, and no
    // further icon is tried.
    for (engine::Node* child : serverNode->getChildren()) {
        if (!child->isVisible() || !ui_get_rect(child).contains(child->convertTouchToNodeSpaceAR(touch))) continue;
        const int32_t id = child->getTag();
        const BattleServerConfig::Ptr config = BattleServerConfig::getBattleServerConfig(id);
        if (!config) continue;
        WorldManager::getInstance()->doGetScoreClickServerMapServer(id);
        // A battle kingdom does not move the map. If the feature is open its server list is
        // requested, and the dialog opens in onBattleServerListUpdate; otherwise an alert is
        // shown.
        if (config->getIsBattle() == 1) {
            if (FunctionDesc::isOpen("battle_server")) {
                WorldManager::getInstance()->doGetBattleServerList(id);
            } else {
                WindowController::getInstance()->showAlertWindow("W10006", "W40004");
            }
        } else if (WorldDataManager::getInstance()->getWorldServerData(id) && scrollView) {
            // Both a leftover glide and actions still running on the scroll view are stopped, so
            // that they do not compete with the zoom and move that follow.
            scrollView->unscheduleDeaccelerateScrolling();
            scrollView->stopAllActions();
            changeScaleTo(maxScale, false);
            centerMoveTo(getViewPos(placeOf(*config)), config->getId(), false);
            notify(note::kUiEnterServerMapShow, {{"id", id}});
            // The tap's own zoom and move would count as motion in update and hide what was just
            // shown, so updates pause for one second.
            unscheduleUpdate();
            schedule(kUpdatePerSecond, engine::Timing(1.0f), [this](float seconds) { updatePerSecond(seconds); });
        }
        // The tap counts as handled even if the kingdom has no server data and the map did not
        // move.
        return true;
    }
    return false;
}
