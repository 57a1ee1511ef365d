// The main pictures, level badges, name labels, occupy marks, shields and capture marks of the world's tiles.

#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Background/WorldMapCarmackLayer.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using Kind = WorldMapDataAreaLayer::Kind;
using engine::Vec2;
using engine::Vec3;

// The ".png" stays in this name because it is used as a frame name as it stands, both for the
// cache test and for the sprite.
constexpr char kShieldFrame[] = "map_city_a_0.png";
constexpr char kLabelFont[] = "宋体";
constexpr float kLabelFontSize = 20;
/// The name label's background leaves this much room either side of the name.
constexpr float kLabelMargin = 15;
// Serves as both the tag and the z-order of the small badges in a capture mark: badge 0 gets 2729,
// badge 1 gets 2730.
constexpr int32_t kExtraIconTag = 2729;

// World z-order bases of the kinds.
constexpr int32_t kLevelBase = 10000;
// The label's background takes this base and its text one more, so a name is drawn over its own
// background.
constexpr int32_t kLabelBase = 12000;
constexpr int32_t kWonderShieldBase = 12999;

/// A point of the tile's kingdom, offset in tiles, with its fraction.
Vec3 tilesOffset(const TileData& tile, float dx, float dy) {
    // Only x and y move; z is carried through unchanged, so the shifted point stays in the same
    // kingdom.
    const Vec3 position = tile.getVec3();
    return Vec3(position.x + dx, position.y + dy, position.z);
}

// Pair this with zAt on the same offset: a node's place on screen and its depth should come from
// one and the same point.
Vec2 viewAt(const TileData& tile, float dx, float dy) { return MapViewArea::getViewPos(tilesOffset(tile, dx, dy)); }

int32_t zAt(int32_t base, const TileData& tile, float dx, float dy) {
    return getWorldZOrder(base, tilesOffset(tile, dx, dy));
}

/// The name without its first ".png".
std::string baseName(std::string name) {
    // Four characters go from the first match on, so "a.png" gives "a" and "a.png.png" gives
    // "a.png". A name without the extension comes back as it was.
    if (const size_t dot = name.find(".png"); dot != std::string::npos) name.erase(dot, 4);
    return name;
}

std::string pictureFile(const std::string& base) { return "image/" + base + ".png"; }

bool worldMapDataAreaTilesHasFrame(const std::string& frame) {
    // Looks in the frame cache alone. A picture that lies on disk as a downloaded file but was
    // never added as a frame gives false.
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame) != nullptr;
}

/// Where a tile's main picture stands: on the lower tip of the diamond above it, a wonder of odd size a row lower.
Vec2 picturePosition(const TileData& tile) {
    Vec2 position = viewAt(tile, 0, 1);
    // A wonder of size 3 is moved down by one kTileWidth; a wonder of size 2, or a tile of another
    // type, keeps the plain position.
    if (tile.getType() == TileData::kWonder && tile.getTileSize() % 2 != 0) position.y -= MapViewArea::kTileWidth;
    return position;
}

/// An image widget with one image view, "image", that shows the picture.
engine::Widget* createIcon(const std::string& picture) {
    auto* holder = engine::Widget::create();
    auto* image = engine::ImageView::create();
    // The name must match the one given to ui_set_image below, which finds the view inside the
    // holder by it.
    image->setName("image");
    holder->addChild(image);
    ui_set_image(holder, "image", picture);
    return holder;
}

/// Fades in and out for ever, after `wait` seconds each round.
engine::Action* fadeCycle(float wait) {
    // The wait is part of the repeated sequence, so a round lasts wait + 3 seconds: 3 seconds for
    // a wait of 0, 6 seconds for a wait of 3. The node should start at opacity 0, or it would be
    // visible during its first wait.
    return engine::repeatForever(
        engine::sequence(engine::delay(wait), engine::fadeIn(1), engine::delay(1), engine::fadeOut(1)));
}

/// A level badge and its digits.
struct BadgeStyle {
    const char* frame;
    // The digit and ".png" are appended to this, so "city_lv_" with 7 loads "city_lv_7.png".
    const char* digitPrefix;
    float digitScale;
    /// Where digit i of n stands, for a digit sprite of this size.
    Vec2 (*digitPosition)(size_t index, size_t count, engine::Size digit);
};

// The order matters: setBadgeDigits and drawLevelBadge take entry 1 for monsters and entry 0 for
// the rest.
constexpr BadgeStyle kBadges[] = {
    {"worldmap_lv.png", "city_lv_", 0.7f,
     [](size_t index, size_t count, engine::Size) {
         if (count == 1) return Vec2(46, 21);
         // The two digits climb to the right: the first stands at (40, 18), the second at (50,
         // 24).
         if (count == 2) return Vec2(40 + 10.0f * index, 18 + 6.0f * index);
         return Vec2();
     }},
    {"world_monster_lv.png", "world_monster_lv_", 1.0f,
     [](size_t index, size_t count, engine::Size digit) {
         // Placed by the digit's own size: a digit 10 wide and 14 high stands at (22, 9).
         if (count == 1) return Vec2(42 - 2 * digit.width, 2 + digit.height / 2);
         // Digits stand side by side on one line: with a size of 10 by 14, at (7, 9) and (17, 9).
         if (count == 2) return Vec2(7 + digit.width * index, 2 + digit.height / 2);
         return Vec2();
     }},
};

}  // namespace

// --- The main picture.

void WorldMapDataAreaLayer::initDataSprite(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    // `force` lifts only the signature test, which spares an unchanged tile from being drawn
    // again. The other conditions hold even for a forced call.
    if (tile.isMonster() || tile.isNewLordQuestType() || animationStatus(id) != 0 || tile.isKingdomCity() ||
        (!force && hasSameSignature(Kind::MainPicture, id, tile)) || tile.isSubsidiary()) {
        return;
    }
    std::string frame = tile.getIconPath();
    const std::string base = baseName(frame);
    // Three outcomes: a cached frame is drawn here, a downloaded file is handed to
    // initDownloadSprite, and a picture that is in neither place is requested while the
    // placeholder stands in for it.
    if (!worldMapDataAreaTilesHasFrame(frame)) {
        if (ImageDownloadController::isImageDownloaded(base, false)) {
            initDownloadSprite(tile, force, "");
            return;
        }
        ImageDownloadController::downloadImage(base, note::kUiTileResourceUpdated, "");
        // The queue keeps the tile's position, not the tile object, so that the place can be found
        // again once the picture has arrived.
        pictureWaitQueue_.push_back(MapViewArea::getAllServerTileFromTile(tile.getVec3()));
        frame = kPlaceholderFrame;
    }
    auto* sprite = obtain<engine::Sprite>(Kind::MainPicture, id, [&] {
        // Frames are looked up by their full name, so an icon path without the extension gets it
        // here.
        return engine::Sprite::createWithSpriteFrameName(frame.find(".png") == std::string::npos ? frame + ".png"
                                                                                                 : frame);
    });
    if (!sprite) return;
    // Anchored at the middle of its lower edge, so pictures of different heights stand on the same
    // point and grow upwards.
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(picturePosition(tile));
    sprite->setLocalZOrder(zAt(kPictureBase, tile, 0, 1));
    place(Kind::MainPicture, id, sprite, &tile);
    // obtain runs the lambda only when it needs a new sprite. A reused one may still show an
    // earlier picture, such as the placeholder, and is switched here.
    sprite->setPicture(frame);
    replaceTerrain(tile);
}

void WorldMapDataAreaLayer::initDownloadSprite(TileData& tile, bool force, const std::string& pictureName) {
    const int64_t id = tile.getId();
    // Tiles of the new lord quest type pass here, though initDataSprite turns them away; this is
    // where their picture is drawn.
    if (tile.isMonster() || animationStatus(id) != 0 || tile.isKingdomCity() ||
        (!force && hasSameSignature(Kind::DownloadedPicture, id, tile))) {
        return;
    }
    std::string base = baseName(tile.getIconPath());
    // The caller's picture name counts for new lord quest tiles alone. For other tiles, or when
    // the name is empty, the tile's icon path decides.
    if (tile.isNewLordQuestType() && !pictureName.empty()) base = pictureName;
    const std::string file = pictureFile(base);
    // While the file is still to come, the method leaves before touching the main picture, so a
    // placeholder drawn earlier stays on the map.
    if (!ImageDownloadController::isImageDownloaded(base, false)) {
        ImageDownloadController::downloadImage(base, note::kUiTileResourceUpdated, "");
        pictureWaitQueue_.push_back(MapViewArea::getAllServerTileFromTile(tile.getVec3()));
        return;
    }
    if (engine::Node* picture = drawnNode(Kind::MainPicture, id)) {
        picture->removeFromParent();
        // The registry entry goes together with the node; otherwise a later lookup for this id
        // would still find the removed picture.
        kind(Kind::MainPicture).registry.erase(id);
    }
    // The file helper takes the name within the downloads' folder, and gives the full path that the sprite loads.
    if (!ZEMFileUtil::isFileExist(file)) return;
    const std::string path = ZEMFileUtil::fullPathForFilename(file);
    auto* sprite = obtain<engine::Sprite>(Kind::DownloadedPicture, id, [&] { return engine::Sprite::create(path); });
    if (!sprite) return;
    if (tile.isNewLordQuestType()) addQuestFlag(sprite, tile, Vec2(180, 50));
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(picturePosition(tile));
    sprite->setLocalZOrder(zAt(kPictureBase, tile, 0, 1));
    sprite->setDataIndex(tile.getType());
    place(Kind::DownloadedPicture, id, sprite, &tile);
    // Needed for a reused sprite, whose file may differ from the one wanted now; a new one was
    // already created from this path.
    sprite->setPicture(path);
    replaceTerrain(tile);
}

void WorldMapDataAreaLayer::replaceTerrain(const TileData& tile) {
    const auto tmx = ConfigManager::getInstance()->getTMXConfig();
    if (!tmx) return;
    // The configuration is asked by server and coordinates, and an empty answer means that the
    // terrain stays as it is. The name comes without an extension, which is added below.
    const std::string replacement = tmx->getTMXReplace(tile.getServerId(), tile.getX(), tile.getY());
    if (replacement.empty() || !backgroundLayer_) return;
    if (WorldMapCarmackLayer* terrain = backgroundLayer_->getCarmackLayer()) {
        terrain->showReplaceTile(tile.getVec3(), replacement + ".png");
    }
}

// --- Level badges, name labels and occupy marks.

bool WorldMapDataAreaLayer::canShowLevel(const TileData& tile) const {
    // The listed types show no badge whatever their level. Both level methods start with this
    // test, so a type added here loses its badge in both.
    switch (tile.getType()) {
        case TileData::kCamp:
        case TileData::kOldMonster:
        case TileData::kKingdomCity:
        case TileData::kWonder:
        case TileData::kLordQuest:
        case TileData::kLordQuestBoss: return false;
        // Level 0 or below counts as having no level to show.
        default: return tile.getLevel() > 0;
    }
}

bool WorldMapDataAreaLayer::canShowLabel(const TileData& tile) const {
    // Both the occupier and the occupier's name must be present, since the label has nothing to
    // write without a name.
    return tile.isCity() && !tile.getOccupied().empty() && !tile.getOccupiedName().empty();
}

bool WorldMapDataAreaLayer::canShowOccupy(const TileData& tile) const {
    return !tile.getOccupied().empty() && (tile.isResource() || tile.isMonsterResource());
}

void WorldMapDataAreaLayer::setBadgeDigits(engine::Sprite* badge, int32_t level, bool monster) {
    // Only adds digits and never removes any, so the caller must clear a reused badge first. The
    // tags set here are how drawLevelBadge later learns what a badge shows.
    const BadgeStyle& style = kBadges[monster ? 1 : 0];
    const std::string digits = std::to_string(level);
    for (size_t index = 0; index < digits.size(); ++index) {
        // Turns the character into its number: '7' gives 7, used for both the file name and the
        // tag.
        const int32_t digit = digits[index] - '0';
        auto* sprite = engine::Sprite::create(style.digitPrefix + std::to_string(digit) + ".png");
        // A digit whose picture cannot be created is left out; the others keep their places,
        // because positions follow the index.
        if (!sprite) continue;
        sprite->setScale(style.digitScale);
        sprite->setAnchorPoint({0, 0});
        sprite->setTag(digit);
        sprite->setPosition(style.digitPosition(index, digits.size(), sprite->getContentSize()));
        badge->addChild(sprite);
    }
    // The badge's tag records the level it shows, and is compared with the tile's level on the
    // next drawing.
    badge->setTag(level);
}

void WorldMapDataAreaLayer::drawLevelBadge(Kind which, TileData& tile, Vec2 planeOffset, bool monster) {
    const int64_t id = tile.getId();
    const int32_t level = tile.getLevel();
    auto* badge = obtain<engine::Sprite>(which, id, [&]() -> engine::Sprite* {
        auto* made = engine::Sprite::create(kBadges[monster ? 1 : 0].frame);
        if (made) setBadgeDigits(made, level, monster);
        return made;
    });
    if (!badge) return;
    // A new badge already carries the level as its tag and skips this. For a reused badge going
    // from 11 to 12, the first '1' removes both old sprites, the second finds none, and then 1 and
    // 2 are added.
    if (badge->getTag() != level) {
        // A reused badge: its old digits go, the level's come.
        for (const char digit : std::to_string(badge->getTag())) {
            while (engine::Node* old = badge->getChildByTag(digit - '0')) old->removeFromParent();
        }
        setBadgeDigits(badge, level, monster);
    }
    // Anchored at the middle of its right edge, so the badge extends to the left of its point.
    badge->setAnchorPoint({1, 0.5f});
    badge->setPosition(viewAt(tile, planeOffset.x, planeOffset.y));
    badge->setLocalZOrder(zAt(kLevelBase, tile, planeOffset.x, planeOffset.y));
    place(which, id, badge, &tile);
}

void WorldMapDataAreaLayer::initLevel(TileData& tile, bool force) {
    if (!canShowLevel(tile) || tile.isMonster() || animationStatus(tile.getId()) != 0 ||
        (!force && hasSameSignature(Kind::LevelBadge, tile.getId(), tile))) {
        return;
    }
    // The offset grows with the tile: (0.6, 0.3) for size 1, (1.2, 0.6) for size 2.
    const auto size = static_cast<float>(tile.getTileSize());
    drawLevelBadge(Kind::LevelBadge, tile, Vec2(0.6f * size, 0.3f * size), false);
}

void WorldMapDataAreaLayer::initNewTypeMonsterLevel(TileData& tile, bool force) {
    // Unlike initLevel, this does not ask for the animation status, so an animated monster can
    // carry a badge too.
    if (!canShowLevel(tile) || tile.getType() != TileData::kMonster ||
        (!force && hasSameSignature(Kind::MonsterLevelBadge, tile.getId(), tile))) {
        return;
    }
    drawLevelBadge(Kind::MonsterLevelBadge, tile, Vec2(0.15f, 1.2f), true);
}

void WorldMapDataAreaLayer::initLabel(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    if (!canShowLabel(tile)) return;
    // Background and text are drawn together, so a matching signature on either one is enough to
    // skip both.
    if (!force && (hasSameSignature(Kind::LabelBackground, id, tile) || hasSameSignature(Kind::LabelText, id, tile))) {
        return;
    }
    auto* background =
        obtain<engine::Sprite>(Kind::LabelBackground, id, [] { return engine::Sprite::create("world_label_bg.png"); });
    if (!background) return;
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(viewAt(tile, 0, 0.8f));
    const int32_t z = zAt(kLabelBase, tile, 0, 0.8f);
    background->setLocalZOrder(z);
    place(Kind::LabelBackground, id, background, &tile);

    WorldController* world = WorldController::getInstance();
    const std::string name = world->getNickname(tile);
    // Set inside the lambda, so it tells a new label, which already has its text, from a reused
    // one that needs the current name.
    bool made = false;
    auto* label = obtain<engine::Label>(Kind::LabelText, id, [&] {
        made = true;
        return engine::Label::create(name, kLabelFont, kLabelFontSize);
    });
    if (!label) return;
    if (!made) label->setString(name);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(background->getPosition());
    label->setLocalZOrder(z + 1);
    // Two ways of colouring go in: the first chooses by relation, light blue for the player, green
    // for a friend and orange for others; the second paints the name red.
    world->doInvaderFunc(
        tile,
        [&] {
            // The player's own city before the alliance's.
            if (tile.isSelf()) {
                label->setTextColor({100, 220, 255, 255});
            } else if (tile.isFriend()) {
                label->setTextColor({120, 250, 170, 255});
            } else {
                label->setTextColor({250, 160, 100, 255});
            }
        },
        [&] {
            label->setTextColor({255, 0, 0, 255});
        });
    place(Kind::LabelText, id, label, nullptr);
    // Measured after the text is set, since the label's size depends on it. A name 90 wide on a
    // background 60 wide gives (90 + 30) / 60 = 2. The test for width avoids dividing by zero, and
    // the height is not scaled.
    const float width = background->getContentSize().width;
    if (width > 0) background->setScaleX((label->getContentSize().width + 2 * kLabelMargin) / width);
}

void WorldMapDataAreaLayer::initOccupy(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    if (!canShowOccupy(tile) || tile.isMonster() || animationStatus(id) != 0 ||
        (!force && hasSameSignature(Kind::OccupyMark, id, tile))) {
        return;
    }
    // The player's own tile is tested first, so it gets its own mark even if isFriend would be
    // true as well.
    const char* frame = tile.isSelf() ? "occupy_05.png" : tile.isFriend() ? "occupy_04.png" : "occupy_03.png";
    auto* mark = obtain<engine::Sprite>(Kind::OccupyMark, id, [&] { return engine::Sprite::create(frame); });
    if (!mark) return;
    mark->setAnchorPoint({0.5f, 0});
    // The mark floats 96 view units above the tile's lower tip, while its depth below is still
    // that of the tip.
    mark->setPosition(viewAt(tile, 0, 1) + Vec2(0, 96));
    mark->setLocalZOrder(zAt(kMarkBase, tile, 0, 1));
    place(Kind::OccupyMark, id, mark, &tile);
    // The occupier can change between drawings, so a reused mark has to take the frame for the
    // present one.
    mark->setPicture(frame);
}

// --- Shields and capture marks.

void WorldMapDataAreaLayer::initProtect(TileData& tile, bool) {
    const int64_t id = tile.getId();
    // No signature is compared here, so each call that passes these tests places the shield
    // afresh.
    if (tile.getIsGuard() < 1 || tile.isMonster() || animationStatus(id) != 0 ||
        !worldMapDataAreaTilesHasFrame(kShieldFrame))
        return;
    auto* shield = obtain<engine::Sprite>(Kind::Shield, id, [] { return engine::Sprite::create(kShieldFrame); });
    if (!shield) return;
    shield->setAnchorPoint({0.5f, 0.5f});
    shield->setPosition(viewAt(tile, 0, -1));
    // From the tile's own coordinates, not its plane point: a shield sits just over its city's level badge.
    const float x = static_cast<float>(tile.getX());
    const float y = static_cast<float>(tile.getY());
    // One tile further in x adds 2048 and one in y adds 3072. For x = 10, y = 20: 10000 + 19 *
    // 1024 + 56 * 1024 + 1 = 86801.
    shield->setLocalZOrder(static_cast<int32_t>(kLevelBase + (2 * x - 1) * 1024 + (3 * (y - 1) - 1) * 1024) + 1);
    place(Kind::Shield, id, shield, nullptr);
    shield->setPicture(kShieldFrame);
}

void WorldMapDataAreaLayer::initWonderProtect(TileData& tile, bool) {
    // A wonder in status 3, or one with no battle configuration, gets no shield drawn here.
    if (tile.getWonderStatus() == 3) return;
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(tile.getSOPId());
    if (!wonder) return;
    const std::string name = wonder->getImagePs().empty() ? "map_city_a_0" : wonder->getImagePs();
    const int64_t id = tile.getId();
    // Uses the same kind and id as initProtect, so both work on one shield entry per tile. The new
    // sprite starts empty and takes the frame at once if it is cached, without waiting for the
    // downloader.
    auto* shield = obtain<engine::Sprite>(Kind::Shield, id, [&] {
        auto* made = engine::Sprite::create();
        if (worldMapDataAreaTilesHasFrame(name + ".png")) made->setPicture(name + ".png");
        return made;
    });
    if (!shield) return;
    // Called for new and reused shields alike, so a reused one also gets the picture its
    // configuration names now.
    ImageDownloaderNode::downloadImage(shield, name, name);
    shield->setAnchorPoint({0.5f, 0.5f});
    shield->setPosition(viewAt(tile, 0, -1));
    shield->setLocalZOrder(zAt(kWonderShieldBase, tile, 0, -1));
    place(Kind::Shield, id, shield, nullptr);
}

bool WorldMapDataAreaLayer::canShowCapture(const TileData& tile) const {
    // Any one of the three is enough: a kingdom title, a captured hero or a camp. Whether there is
    // really an icon to draw is settled in initCapture.
    return !tile.getKingdomTitles().empty() || tile.getHasCapture() || !tile.getUserCampIds().empty();
}

void WorldMapDataAreaLayer::initCapture(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    if (!canShowCapture(tile) || tile.isMonster() || animationStatus(id) != 0 ||
        (!force && hasSameSignature(Kind::CaptureMark, id, tile))) {
        return;
    }
    const std::vector<int32_t> camps = tile.getUserCampIds();
    const std::vector<TileDataKingdomTitle> titles = tile.getKingdomTitles();
    // Only the first title competes for the main icon. A title without a description gives null,
    // and the mark then falls back to camps or the hero icon.
    const auto title =
        titles.empty() ? nullptr : WorldConfigManager::getInstance()->getKingdomWarTitleDesc(titles.front().title);
    const bool hasTitle = title != nullptr;
    // Icons take part in fading only when there are at least two: a title with one camp, or two
    // camps. A title alone or a single camp stands still.
    const bool cycling = (hasTitle && !camps.empty()) || camps.size() >= 2;
    const std::string heroIcon = tile.getBounty() > 0 ? "world_hero_bounty" : "world_hero_cap_icon";
    auto campIcon = [](int32_t campId) {
        const auto camp = EventCampConfig::getEventCampConfig(campId);
        // An unknown camp gives an empty icon name instead of a null access.
        return camp ? camp->getIcon() : std::string();
    };

    std::string firstIcon;
    float rise = 223;
    if (hasTitle) {
        firstIcon = title->getIcon();
    } else if (camps.empty() && !tile.getHasCapture()) {
        // Reached when the tile has titles but the first has no description, and there is neither
        // camp nor capture: canShowCapture passed, yet no main icon exists.
        return;
    } else {
        firstIcon = camps.empty() ? heroIcon : campIcon(camps.front());
        // The hero icon standing alone sits lower, at 196; a title or camp icon sits at 223.
        rise = tile.getHasCapture() && camps.empty() ? 196 : 223;
    }

    auto* holder = obtain<engine::Sprite>(Kind::CaptureMark, id, [] { return engine::Sprite::create(); });
    if (!holder) return;
    // The icons are rebuilt on each drawing. Without this, a reused holder would keep the old ones
    // beneath the new.
    holder->removeAllChildren();
    holder->setAnchorPoint({0.5f, 0});
    holder->setPosition(viewAt(tile, 0, 1) + Vec2(0, rise));
    holder->setLocalZOrder(zAt(kMarkBase, tile, 0, 1));
    place(Kind::CaptureMark, id, holder, &tile);

    auto addCycling = [&](const std::string& icon, float wait) {
        engine::Widget* widget = createIcon(icon);
        widget->setAnchorPoint({0.5f, 0.5f});
        // The picture is a child of the widget, so the widget's opacity must cascade for the fade
        // to reach it.
        widget->setCascadeOpacityEnabled(true);
        widget->setOpacity(0);
        holder->addChild(widget);
        widget->runAction(fadeCycle(wait));
    };
    if (cycling) {
        addCycling(firstIcon, 0);
        // With a title as first icon, all camps are still to be added. Without one, camp 0 is
        // already the first icon and is skipped, so it does not appear twice.
        const size_t from = hasTitle ? 0 : 1;
        for (size_t index = from, k = 1; index < camps.size(); ++index, ++k) {
            // The waits grow by 3 seconds an icon. A title with camps A and B gets 0, 3 and 6;
            // camps A, B and C without a title get 0, 3 and 6 too.
            addCycling(campIcon(camps[index]), 3.0f * static_cast<float>(k));
        }
    } else {
        holder->addChild(createIcon(firstIcon));
    }

    const float right = 44 + holder->getContentSize().width / 2;
    auto addBadge = [&](const std::string& icon, float scale, int32_t index) {
        engine::Widget* widget = createIcon(icon);
        widget->setScale(scale);
        widget->setAnchorPoint({0.5f, 0});
        // Badges stack downwards on the right side: index 0 at height 36, index 1 at 0, index 2 at
        // -36.
        widget->setPosition(right, 36 - 36.0f * static_cast<float>(index));
        widget->setVisible(true);
        holder->addChild(widget, kExtraIconTag + index, kExtraIconTag + index);
        if (cycling) {
            widget->setCascadeOpacityEnabled(true);
            widget->runAction(fadeCycle(0));
        }
    };
    // Counts the badges really added, so a title without a description leaves no gap in the column
    // and the hero badge follows directly below the last one.
    int32_t further = 0;
    for (size_t index = 1; index < titles.size(); ++index) {
        const auto extra = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(titles[index].title);
        if (extra) addBadge(extra->getIcon(), 0.33f, further++);
    }
    // With neither title nor camp, the hero icon is already the main picture, so the badge is
    // added only when something else took that place.
    if (tile.getHasCapture() && (hasTitle || !camps.empty())) addBadge(heroIcon, 0.47f, further);
}
