// Monsters with their widgets and movements, and the targets of lord quests.

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Lord/LordQuest.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ArmatureDownloadController.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Quest/QuestData.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Lord/Quest/LordQuestRewardDetailLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/Data/WorldMapDataAreaLayer.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Armature.h"
#include "Engine/Core/Random.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Widget.h"

namespace {

using Kind = WorldMapDataAreaLayer::Kind;
using engine::Vec2;
using engine::Vec3;

constexpr char kPlaceholderArmature[] = "monster_0000";
constexpr char kBuffEffect[] = "world_map_01ui";
constexpr char kQuestFlagLayout[] = "new/lord_quest_flag_1";
/// The four parts of a monster widget that a type-13 monster leaves to its level badge.
constexpr const char* kClassicParts[] = {"Label_lv", "Panel_1", "ProgressBar_100", "Image_bg"};

// Moves a position by fractions of a tile, in tile units rather than pixels; z, the server id,
// stays the same.
Vec3 offset(const TileData& tile, float dx, float dy) {
    const Vec3 position = tile.getVec3();
    return Vec3(position.x + dx, position.y + dy, position.z);
}

/// "bossmonster_..." names a boss; one of exactly three parts snaps in and out of its attack.
std::vector<std::string> nameParts(const std::string& image) { return string_split(image, "_"); }
// The first part need only begin with "bossmonster". "bossmonster_a" is a boss with two parts and
// still fades around its attack, "bossmonster_a_b" has three and snaps, and "monster_a_b" is no
// boss at all.
bool isBoss(const std::string& image) {
    const auto parts = nameParts(image);
    return !parts.empty() && parts.front().starts_with("bossmonster");
}
bool snapsIntoAttack(const std::string& image) { return nameParts(image).size() == 3 && isBoss(image); }

/// The monster's own armature once its sheet is there, else the placeholder that downloads it.
ArmatureWidget* createMonsterArmature(const std::string& image, int32_t sheets) {
    // The first sheet carries a 0 after the image name, so "monster_0012" is looked for as
    // "ui/new/monster_00120.png". Only this first sheet is checked.
    const std::string picture = "ui/new/" + image + "0.png";
    if (ZEMFileUtil::isFileExist(picture)) {
        return ArmatureWidget::create(picture, "ui/new/" + image + "0.plist", image, image, sheets);
    }
    return ArmatureWidget::create("ui/new/monster_00000.png", "ui/new/monster_00000.plist", kPlaceholderArmature, image,
                                  sheets);
}

// Returns 0 when the payload names no tile; doPlayMonsterAnimation treats 0 as nothing to do.
int64_t tileIdOf(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    return params.contains("id") ? try_get_longlong_value(params, "id") : 0;
}

/// Health in percent of the maximum; none without a maximum.
float healthPercent(const TileData& tile) {
    const int64_t most = tile.getMonsterHealthMax();
    if (most <= 0) return 0;
    // Worked out in floating point, so a large health times 100 cannot overflow and the fraction
    // is not cut off: 1 of 8 gives 12.5.
    return static_cast<float>(static_cast<double>(tile.getMonsterHealth()) * 100.0 / static_cast<double>(most));
}

}  // namespace

// --- Monsters.

bool WorldMapDataAreaLayer::canShowMonster(const TileData& tile) const {
    // A monster without health is not drawn anew and takes no touch, though the armature of its
    // death may still be on the map.
    return tile.isMonster() && tile.getMonsterHealth() > 0;
}

// Drops what belongs to an earlier state of the tile, then draws armature and widget. Status 0
// means nothing is playing, 1 idle, 2 attack and 3 death; during 2 and 3 the old armature stays
// even if the tile has changed, so the movement can finish.
void WorldMapDataAreaLayer::doUpdateMonsterSpriteAndWidget(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    const int32_t status = animationStatus(id);
    const bool playing = status == 2 || status == 3;
    if (!playing && !hasSameSignature(Kind::MonsterArmature, id, tile)) {
        // The armature is removed because a different monster needs a different one, while the
        // widget fits any monster and returns to its pool.
        removeSprite(Kind::MonsterArmature, id);
        recycleSprite(Kind::MonsterWidget, id);
        setAnimationStatus(id, 0);
    }
    // Comes after the clean-up, so a tile whose monster is gone loses its old drawings here and
    // gets no new ones.
    if (!canShowMonster(tile)) return;
    initMonsterSprite(tile, force);
    initMonsterWidget(tile, force);
    // An attack or death in progress keeps its status; writing 1 here would let the next redraw
    // remove the armature in the middle of it.
    if (!playing) setAnimationStatus(id, 1);
}

void WorldMapDataAreaLayer::initMonsterSprite(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    // An unchanged tile keeps its armature as it is. `force` goes on regardless and updates the
    // existing armature in place.
    if (!canShowMonster(tile) || (!force && hasSameSignature(Kind::MonsterArmature, id, tile))) return;
    const auto desc = tile.getMonsterDesc();
    if (!desc || desc->getImage().empty()) return;
    const std::string& image = desc->getImage();
    const int32_t sheets = desc->getImageNum();
    const bool downloaded = sheets >= 1 && ArmatureDownloadController::isArmatureDownloaded(image, sheets);

    auto* armature = static_cast<ArmatureWidget*>(drawnNode(Kind::MonsterArmature, id));
    // True only for an armature that stood here before this call, not for one created below.
    const bool built = armature && sheets >= 1;
    if (!armature) {
        armature = createMonsterArmature(image, sheets);
        if (!armature) return;
        // Registered by hand, since armatures do not go through obtain and its pool. The registry
        // entry lets later redraws and the movement messages find it.
        kind(Kind::MonsterArmature).registry[id] = armature;
        if (engine::Node* container = kind(Kind::MonsterArmature).container) {
            // The monster's type serves as its z-order, which getMonsterTileAt reads back to tell
            // which of two figures lies in front.
            container->addChild(armature, desc->getTypeMonster());
        }
    }
    // An armature that already stood here with its sheets downloaded goes on moving undisturbed. A
    // new one, or one whose sheets are not there yet, starts its idle movement, but never over an
    // attack or death.
    if (!(built && downloaded) && animationStatus(id) < 2) {
        armature->play("idle", engine::ArmatureAnimation::kAsInData, 1);
        if (engine::ArmatureAnimation* animation = armature->getAnimation()) {
            // Neighbours do not move in step.
            const int32_t frames = animation->getFrameCount("idle");
            // With 40 frames the start lies between 0 and 39. An empty movement is left out, as
            // the range would then end below its start.
            if (frames > 0) animation->gotoAndPlay(engine::Random::integer(0, frames - 1));
        }
    }
    armature->setPosition(MapViewArea::getViewPos(tile.getVec3()));
    // doPlayMonsterAnimation reads the monster's id back from this tag to find its description.
    armature->setTag(tile.getMonsterId());
    // The signature marks which state of the tile this drawing shows; hasSameSignature compares it
    // at the next redraw.
    armature->setDataId(tile.getClientSignature());
    armature->setVisible(true);
    addQuestFlag(armature, tile, Vec2(50, -30));
    replaceTerrain(tile);
}

void WorldMapDataAreaLayer::initMonsterWidget(TileData& tile, bool force) {
    const int64_t id = tile.getId();
    if (!canShowMonster(tile) || (!force && hasSameSignature(Kind::MonsterWidget, id, tile))) return;
    const auto desc = tile.getMonsterDesc();
    if (!desc) return;
    // A widget from the pool still carries the texts, actions and visibility of its last monster,
    // so everything that differs between monsters is set again below.
    auto* widget = obtain<engine::Widget>(Kind::MonsterWidget, id, [this]() -> engine::Widget* {
        return monsterWidgetTemplate_ ? monsterWidgetTemplate_->clone() : nullptr;
    });
    if (!widget) return;
    kind(Kind::MonsterWidget).registry[id] = widget;

    const int64_t updateTime = tile.getMonsterUpdateTime();
    // While the update time lies ahead, the health bar and the time label take turns in the same
    // place; afterwards only the bar shows.
    const bool waiting = updateTime > server_timestamp();
    if (engine::LoadingBar* bar = ui_get_child_loadingbar(widget, "ProgressBar_100")) {
        bar->setVisible(true);
        bar->setPercent(healthPercent(tile));
        // A reused bar may still run its endless fading, and a second sequence on top would fight
        // with it over the opacity.
        bar->stopAllActions();
        if (waiting) {
            // One round lasts 12 seconds and mirrors the one on Label_time: in the first second
            // the bar fades out while the time fades in, the time stays for 5, in the seventh
            // second they swap, and the bar stays for 5.
            bar->runAction(engine::repeatForever(
                engine::sequence(engine::fadeOut(1), engine::delay(5), engine::fadeIn(1), engine::delay(5))));
        } else {
            // The stopped sequence may have left the bar half or fully transparent, so it is faded
            // back in.
            bar->runAction(engine::fadeIn(1));
        }
    }
    game::ui::setText(widget, "Label_time", getTimestampDeviationString(updateTime, true));
    game::ui::setText(widget, "Label_lv", tile.getLevel());
    if (engine::Widget* time = ui_get_child_widget(widget, "Label_time")) {
        time->stopAllActions();
        time->setVisible(waiting);
        if (waiting) {
            time->runAction(engine::repeatForever(
                engine::sequence(engine::fadeIn(1), engine::delay(5), engine::fadeOut(1), engine::delay(5))));
        }
    }
    // A boss carries its widget 2.2 tiles along y from its own tile instead of 1, so its larger
    // offset also enters the z-order below.
    const Vec3 at = isBoss(desc->getImage()) ? offset(tile, -0.75f, 2.2f) : offset(tile, -0.75f, 1);
    widget->setAnchorPoint({0, 0});
    widget->setPosition(MapViewArea::getViewPos(at));
    widget->setLocalZOrder(getWorldZOrder(kPictureBase, at));
    place(Kind::MonsterWidget, id, widget, &tile);
    const bool classic = tile.getType() == TileData::kOldMonster;
    for (const char* part : kClassicParts) {
        // Set on each drawing and in both directions, because the same pooled widget may serve an
        // old monster now and another type next.
        if (engine::Widget* child = ui_get_child_widget(widget, part)) child->setVisible(classic);
    }
}

// Tests the touch against the drawn armatures rather than the tile grid. It walks the registry,
// which has no useful order, and keeps the frontmost hit so far.
std::optional<Vec3> WorldMapDataAreaLayer::getMonsterTileAt(const engine::Touch* touch) const {
    if (!touch) return std::nullopt;
    // Of two figures under the finger the one drawn later lies in front: the higher order, else the later child.
    const auto drawnAfter = [](const engine::Node* figure, const engine::Node* other) {
        if (figure->getLocalZOrder() != other->getLocalZOrder())
            return figure->getLocalZOrder() > other->getLocalZOrder();
        // Positions among the children can be compared only under one parent; the caller checks
        // the parents before it calls this.
        const auto& children = figure->getParent()->getChildren();
        return std::find(children.begin(), children.end(), figure) > std::find(children.begin(), children.end(), other);
    };
    const ArmatureWidget* front = nullptr;
    std::shared_ptr<TileData> frontTile;
    for (const auto& [id, node] : drawings(Kind::MonsterArmature).registry) {
        const auto* figure = dynamic_cast<const ArmatureWidget*>(node.get());
        if (!figure || !figure->isVisible() || !figure->getParent()) continue;
        const engine::Armature* armature = figure->getArmature();
        // The figure is tested before the tile's data is looked up, so the lookup is made only for
        // figures under the finger.
        if (!armature || !armature->containsWorldPoint(touch->getLocation())) continue;
        const auto tile = WorldDataManager::getInstance()->getTileData(id);
        // A monster that is playing its death has no health left, and the touch passes through to
        // what lies behind it.
        if (!tile || !canShowMonster(*tile)) continue;
        // The first hit is taken as it is; a later one replaces it only under the same parent and
        // when drawn after it.
        if (front && (front->getParent() != figure->getParent() || !drawnAfter(figure, front))) continue;
        front = figure;
        frontTile = tile;
    }
    if (!frontTile) return std::nullopt;
    return frontTile->getVec3();
}

// Brings the drawn widgets up to date without redrawing them: it hides those of dead monsters,
// adds or removes the buff effect and moves the countdown on.
void WorldMapDataAreaLayer::refreshMonsterWidgets() {
    const int64_t now = server_timestamp();
    for (const auto& [id, node] : drawings(Kind::MonsterWidget).registry) {
        const auto tile = WorldDataManager::getInstance()->getTileData(id);
        auto* widget = static_cast<engine::Widget*>(node.get());
        if (!tile || !widget) continue;
        if (tile->getMonsterHealth() < 1) {
            // Hidden but still registered; the widget goes back to the pool when the tile's
            // drawings are dropped.
            widget->setVisible(false);
            continue;
        }
        if (engine::Widget* panel = ui_get_child_widget(widget, "Panel_1")) {
            const int64_t buffEnd = tile->getMonsterBuffEndTime();
            // The end itself still counts as buffed: with an end at 1000 the effect is there at
            // 1000 and goes at 1001. An end of 0 means no buff.
            const bool buffed = buffEnd >= 1 && buffEnd >= now;
            // The tag finds an effect added on an earlier pass, so a running buff does not gather
            // a new armature each time.
            engine::Node* effect = panel->getChildByTag(kBuffEffectTag);
            if (buffed && !effect) {
                auto* armature = ArmatureWidget::create(kBuffEffect);
                armature->setAnchorPoint({0.5f, 0.5f});
                const engine::Size size = panel->getContentSize();
                armature->setPosition(size.width / 2 - 3, size.height / 2 + 3);
                armature->setVisible(true);
                armature->setTag(kBuffEffectTag);
                panel->addChild(armature);
                armature->play(kBuffEffect, engine::ArmatureAnimation::kAsInData, 1);
            } else if (!buffed && effect) {
                // Only once the buff has ended: a running buff keeps its effect.
                effect->removeFromParent();
            }
        }
        if (tile->getMonsterUpdateTime() >= now) {
            // Only the text moves on here; initMonsterWidget decides whether the label is visible.
            // Past the update time the text stays as it was.
            game::ui::setText(widget, "Label_time", getTimestampDeviationString(tile->getMonsterUpdateTime(), true));
        }
    }
}

// Plays a movement in one of three ways. With `loopFlag` and a follow-up message it runs for the
// length of a battle and then posts the message; with `loopFlag` alone it runs on; without it the
// movement plays once, the figure fades and the end of the death is posted.
void WorldMapDataAreaLayer::doPlayMonsterAnimation(engine::Payload payload, const std::string& movement, int32_t status,
                                                   bool loopFlag, const std::string& nextNotification) {
    const int64_t id = tileIdOf(payload);
    if (id == 0) return;
    auto* armature = static_cast<ArmatureWidget*>(drawnNode(Kind::MonsterArmature, id));
    // A tile without a drawn monster keeps its status, and no follow-up message is posted for it.
    if (!armature || !armature->getAnimation()) return;
    // Looked up by the armature's tag, so it works even when the tile's data has changed or gone
    // since the drawing.
    const auto desc = WorldConfigManager::getInstance()->getMonsterDesc(armature->getTag());
    const std::string image = desc ? desc->getImage() : std::string();
    if (loopFlag && !nextNotification.empty()) {
        armature->play(movement, engine::ArmatureAnimation::kAsInData, 1);
        const auto battle = ConfigManager::getInstance()->getDataConfig("base_battle");
        const float seconds = battle ? static_cast<float>(battle->getValue(2)) : 2.0f;
        const float fade = snapsIntoAttack(image) ? 0.0f : 1.0f;
        // The delay leaves room for two fades of one second. A configured 5 gives 1 + 3 + 1 = 5
        // seconds, a value of 1 still gives 2, and a figure that snaps skips both fades and takes
        // 3 seconds for 5.
        armature->runAction(engine::sequence(engine::fadeIn(fade), engine::delay(std::max(0.0f, seconds - 2)),
                                             engine::fadeOut(fade), engine::call([nextNotification, id] {
                                                 notify(nextNotification, ValueMap{{"id", id}});
                                             })));
    } else if (loopFlag) {
        // An attack ends with a fade to nothing; without this the monster would go on idling
        // unseen.
        armature->setOpacity(255);
        armature->play(movement);
    } else {
        armature->play(movement, engine::ArmatureAnimation::kAsInData, 0);
        armature->getAnimation()->setMovementEventCallFunc(
            [armature, movement, id](engine::Armature*, engine::MovementEvent event, const std::string& name) {
                // Other events, and the end of another movement, do not start the fading.
                if (event != engine::MovementEvent::Complete || name != movement) return;
                // The message follows 1.7 seconds after the movement ends: 0.7 for the fade and 1
                // of waiting.
                armature->runAction(engine::sequence(engine::fadeOut(0.7f), engine::delay(1), engine::call([id] {
                                                         notify(note::kUiMonsterDidPlayDead, ValueMap{{"id", id}});
                                                     })));
            });
    }
    // Status 2 or 3 protects the armature from being dropped by a redraw; the return to idle sets
    // 1 and lifts that protection.
    setAnimationStatus(id, status);
}

void WorldMapDataAreaLayer::onMonsterWillPlayAttack(engine::Payload payload) {
    doPlayMonsterAnimation(payload, "attack", 2, true, note::kUiMonsterDidPlayAttack);
}
void WorldMapDataAreaLayer::onMonsterWillPlayDead(engine::Payload payload) {
    doPlayMonsterAnimation(payload, "dead", 3, false, note::kUiMonsterDidPlayDead);
}
void WorldMapDataAreaLayer::onMonsterWillPlayIdle(engine::Payload payload) {
    doPlayMonsterAnimation(payload, "idle", 1, true, "");
}
void WorldMapDataAreaLayer::onMonsterDidPlayAttack(engine::Payload payload) {
    // Restores the opacity that the attack's closing fade took away, and sets the status back to
    // 1.
    doPlayMonsterAnimation(payload, "idle", 1, true, "");
}

void WorldMapDataAreaLayer::onMonsterDidPlayDead(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("id")) return;
    const int64_t id = try_get_longlong_value(params, "id");
    // Reset before the update is posted: with status 3 still set, the redraw would keep the dead
    // monster's armature.
    setAnimationStatus(id, 0);
    if (const auto tile = WorldDataManager::getInstance()->getTileData(id); tile && tile->isOldMonsterType10()) {
        // The data goes before the message too, so whoever handles the update no longer finds this
        // monster on the tile.
        WorldDataManager::getInstance()->removeTileData(id);
    }
    notify(note::kWorldMapTileUpdate, ValueMap{{"tile_id", id}});
}

// --- Lord-quest targets.

void WorldMapDataAreaLayer::addQuestFlag(engine::Node* node, const TileData& tile, Vec2 position) {
    if (tile.getLordQuestId() < 1) {
        node->removeChildByTag(kQuestFlagTag);
        return;
    }
    bool finished = false;
    // Without quest data, or when the quest is not in the group, it counts as unfinished and the
    // flag is shown.
    if (const auto group = QuestDataManager::getInstance()->lordQuestInfoGroupData) {
        for (const auto& quest : group->getLordQuestVecs()) {
            if (quest && quest->getLordQuestId() == tile.getLordQuestId()) finished = quest->getStatus() >= 1;
        }
    }
    if (finished) {
        node->removeChildByTag(kQuestFlagTag);
        return;
    }
    // One flag per drawing: a redraw of the same node finds it by its tag and leaves it alone.
    if (node->getChildByTag(kQuestFlagTag)) return;
    const auto desc = LordQuest::getLordQuestDescByLordQuestId(tile.getLordQuestId());
    engine::Widget* flag = nullptr;
    createWidget(flag, kQuestFlagLayout);
    if (!flag) return;
    flag->setAnchorPoint({0, 0});
    flag->setTag(kQuestFlagTag);
    flag->setScale(1.4f);
    flag->setPosition(position);
    node->addChild(flag);
    ImageDownloaderNode::downloadImage(flag, "Image_1", desc ? desc->getLQ_Icon() : "", "lord_quest_7", false);
}

// The quest's art decides the kind of drawing: a name with ".png" in it is a still picture, any
// other is an armature. Tiles of other types, and those without a quest or art, are left alone.
void WorldMapDataAreaLayer::doUpdateNewTypeRescueMiniSpriteAndArmature(TileData& tile, bool force) {
    if (!tile.isNewLordQuestType() || tile.getLordQuestId() < 1) return;
    const auto desc = LordQuest::getLordQuestDescByLordQuestId(tile.getLordQuestId());
    if (!desc || desc->getLQ_ObjectArt().empty()) return;
    const std::string& art = desc->getLQ_ObjectArt();
    if (art.find(".png") == std::string::npos) {
        initNewTypeRescueMiniAni(tile, force, art);
        const int32_t status = animationStatus(tile.getId());
        // As with monsters, an attack or death in progress keeps its status.
        if (status != 2 && status != 3) setAnimationStatus(tile.getId(), 1);
        return;
    }
    const auto parts = string_split(art, ".");
    // The part before the first dot is the picture's name, so "abc.png" is passed on as "abc" and
    // the callee adds the ending again for the frame.
    if (parts.size() >= 2) initNewTypeRescueMiniStaticSprites(tile, force, parts.front());
}

void WorldMapDataAreaLayer::initNewTypeRescueMiniStaticSprites(TileData& tile, bool force, const std::string& name) {
    const int64_t id = tile.getId();
    // A tile with a movement status other than 0 belongs to an armature and gets no still picture.
    if (name.empty() || !tile.isNewLordQuestType() || animationStatus(id) != 0 ||
        (!force && hasSameSignature(Kind::RescuePicture, id, tile)) || tile.isSubsidiary()) {
        return;
    }
    std::string frame = name + ".png";
    // The picture is looked for in three steps: a frame already in the cache, then a downloaded
    // file, which is drawn as its own kind, and last a download with the placeholder standing in
    // meanwhile.
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
        if (ImageDownloadController::isImageDownloaded(name, false)) {
            initDownloadSprite(tile, force, name);
            return;
        }
        ImageDownloadController::downloadImage(name, note::kUiTileResourceUpdated, "");
        // The tile's point waits here while the download is under way; the download has been told
        // to post kUiTileResourceUpdated.
        pictureWaitQueue_.push_back(MapViewArea::getAllServerTileFromTile(tile.getVec3()));
        frame = kPlaceholderFrame;
    }
    auto* sprite = obtain<engine::Sprite>(Kind::RescuePicture, id,
                                          [&] { return engine::Sprite::createWithSpriteFrameName(frame); });
    if (!sprite) return;
    addQuestFlag(sprite, tile, Vec2(50, -30));
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(MapViewArea::getViewPos(offset(tile, 0, 1)) + Vec2(0, 96));
    sprite->setLocalZOrder(getWorldZOrder(kMarkBase, offset(tile, 0, 1)));
    // checkResetTileDataLordQuestUI compares this type with the tile's current one to find
    // drawings that no longer fit.
    sprite->setDataIndex(tile.getType());
    place(Kind::RescuePicture, id, sprite, &tile);
    // The lambda above sets the frame only for a new sprite; one from the registry or the pool may
    // still show another picture, such as the placeholder.
    sprite->setPicture(frame);
    replaceTerrain(tile);
}

void WorldMapDataAreaLayer::initNewTypeRescueMiniAni(TileData& tile, bool force, const std::string& armatureName) {
    if (armatureName.empty()) return;
    const int64_t id = tile.getId();
    const int32_t status = animationStatus(id);
    // Unlike a monster's, this armature is dropped here rather than by the caller. A playing
    // attack or death keeps it, and it is then signed again below for the tile's new state.
    if (status != 2 && status != 3 && !hasSameSignature(Kind::RescueArmature, id, tile)) {
        removeSprite(Kind::RescueArmature, id);
        setAnimationStatus(id, 0);
    }
    if (!force && hasSameSignature(Kind::RescueArmature, id, tile)) return;
    auto* armature = static_cast<ArmatureWidget*>(drawnNode(Kind::RescueArmature, id));
    if (!armature) {
        // The same loader as for monsters, with a sheet count of 0, so it too stands in with the
        // placeholder while the file is missing.
        armature = createMonsterArmature(armatureName, 0);
        if (!armature) return;
        kind(Kind::RescueArmature).registry[id] = armature;
        if (engine::Node* container = kind(Kind::RescueArmature).container) container->addChild(armature);
    }
    // A forced redraw starts the idle movement again, but leaves an attack or death running.
    if (animationStatus(id) < 2) armature->play("idle", engine::ArmatureAnimation::kAsInData, 1);
    armature->setPosition(MapViewArea::getViewPos(tile.getVec3()));
    armature->setDataId(tile.getClientSignature());
    armature->setDataIndex(tile.getType());
    armature->setVisible(true);
    addQuestFlag(armature, tile, Vec2(50, -30));
    replaceTerrain(tile);
}

// Removes quest drawings whose tile has changed its type since they were drawn. A drawing whose
// tile has no data at the moment is kept.
void WorldMapDataAreaLayer::checkResetTileDataLordQuestUI() {
    for (Kind which : {Kind::RescueArmature, Kind::RescuePicture, Kind::DownloadedPicture}) {
        // Collected first and removed afterwards, because erasing an entry inside the loop would
        // invalidate the iterator that walks the registry.
        std::vector<int64_t> changed;
        for (const auto& [id, node] : drawings(which).registry) {
            if (id <= 0 || !node) continue;
            const auto tile = WorldDataManager::getInstance()->getTileData(id);
            if (tile && tile->getType() != node->getDataIndex()) changed.push_back(id);
        }
        for (const int64_t id : changed) {
            auto& registry = kind(which).registry;
            const auto found = registry.find(id);
            if (found == registry.end()) continue;
            setAnimationStatus(id, 0);
            found->second->stopAllActions();
            // The registry's reference keeps the node alive until the entry is erased. The node is
            // not returned to a pool, not even a picture.
            found->second->removeFromParent();
            registry.erase(found);
        }
    }
}

void WorldMapDataAreaLayer::doNewTypeRescueAndMiniMarchCompleted(engine::Payload payload) {
    // Cleared before any of the checks, so the march counts as over even when the payload names no
    // quest.
    UserDataManager::getInstance()->lordQuestMonsterMarching = false;
    const ValueMap& params = paramsOf(payload);
    if (!params.contains("lord_quest_id")) return;
    const auto desc = LordQuest::getLordQuestDescByLordQuestId(try_get_int_value(params, "lord_quest_id"));
    if (!desc) return;
    if (desc->getLQ_Complete() != 0) {
        // -1 stands for a payload without a map; the mini-game is still started.
        const int32_t mapId = params.contains("map_id") ? try_get_int_value(params, "map_id") : -1;
        if (desc->getLQ_ObjectType() != 17) return;
        // A text that does not begin with a number gives 0, and the check below then ends the
        // method without leaving the map.
        const int32_t game = static_cast<int32_t>(std::strtol(desc->getLQ_ObjectRes().c_str(), nullptr, 10));
        MainScene* scene = UIManager::getInstance()->getMainScene();
        if (game <= 0 || !scene) return;
        UserDataManager* user = UserDataManager::getInstance();
        // Stored before the switch, so the pending game is already there when the city comes up.
        user->miniGamePending = true;
        user->pendingMiniGame = {game, mapId};
        scene->switchToCityMode();
        return;
    }
    // Reached only by quests whose completion value is 0: they show the march's reward, and an
    // empty one opens nothing.
    const ValueMap& reward = try_get_value_map(params, "march_reward_content");
    if (reward.empty()) return;
    const auto content = RewardContent::getRewardContent(reward);
    if (!content) return;
    LordQuestRewardDetailLayer::showRewardDetailInfo(content->getRewardInfos());
}
