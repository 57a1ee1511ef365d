// Effects on city tiles, the teleport of a moved city, and the battles that the server pushes.

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/MarchDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/World/WorldMapAnimationLayer.h"
#include "Classes/View/World/WorldMapAnimationLayerSupport.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Text/Label.h"

using namespace world_animation;

namespace {

// Added to a tile's view position for fires, attacks, fireworks and teleports. Smoke stands on the
// view position itself.
constexpr engine::Vec2 kEffectOffset{0, -64};
// Orders within the sprite container, higher ones in front: smoke covers attacks and fireworks,
// these cover teleports, and pushed battles lie below them all.
constexpr int32_t kEffectZOrder = 1003;
constexpr int32_t kSmokeZOrder = 1004;
constexpr int32_t kTeleportZOrder = 1000;
constexpr int32_t kAttackCityZOrder = 300;
constexpr int32_t kAttackMonsterZOrder = 400;
constexpr const char* kDamageFont = "fonts/Arial_Bold_Border.fnt";

// The digit belongs to the sheet and not to the name: "attack_build" gives
// "ui/new/attack_build0.png", and a name ending in _1 gives a file ending in _10.
std::string sheetPicture(const std::string& name) { return string_printf("ui/new/%s0.png", name); }
std::string sheetPlist(const std::string& name) { return string_printf("ui/new/%s0.plist", name); }

/// The avatar-hall row of a look id; none below 1.
AvatarHallConfig::Ptr lookOf(int32_t id) { return id >= 1 ? AvatarHallConfig::getAvatarHallConfig(id) : nullptr; }

/// The look's show time in milliseconds, or `otherwise` without a row.
int64_t showTimeOf(int32_t look, int64_t otherwise) {
    // Rows give seconds and the layer counts in milliseconds: a show time of 30 becomes 30000. The
    // fallback must already be in milliseconds.
    const auto row = lookOf(look);
    return row ? row->getShowTime() * 1000 : otherwise;
}

// The common precondition of the four tile effects: a city tile without an occupier shows none of
// them.
bool isOccupiedCity(const TileData& tile) { return tile.getType() == TileData::kCity && !tile.getOccupied().empty(); }

/// The two integers of "x;y"; (0, 0) unless there are exactly two.
engine::Vec2 offsetFromText(const std::string& text) {
    const auto parts = string_split(text, ";");
    // "10;20" gives (10, 20), while an empty text, "10" or "10;20;30" gives no offset, so a
    // drawing without a usable setting stays where it is.
    if (parts.size() != 2) return {};
    return engine::Vec2(string_to_long(parts[0]), string_to_long(parts[1]));
}

/// The integer inside a bracketed list such as "[12]"; `otherwise` for an empty one.
int32_t bracketedInt(std::string text, int32_t otherwise) {
    // Works on its own copy of the text. "[12]" and "12" both give 12, and "[]" gives the
    // fallback.
    if (const size_t open = text.find('['); open != std::string::npos) text.erase(open, 1);
    if (const size_t close = text.find(']'); close != std::string::npos) text.erase(close, 1);
    return text.empty() ? otherwise : string_to_long(text);
}

/// A node that fades in over a second, stays `seconds` in all, fades out over a second and then removes itself.
void runBattle(engine::Node* node, double seconds, std::function<void()> ended) {
    // Without cascading, the fades would change only the container, which draws nothing itself,
    // and not the figures inside it.
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(0);
    // The two fades take a second each and the delay takes the rest: 5 seconds become 1 + 3 + 1.
    // Below 2 the delay is held at 0, so a battle lasts at least 2 seconds. The callback runs
    // before the node removes itself: it leads the layer to give up its reference, and the node's
    // parent still holds the node at that moment.
    node->runAction(engine::sequence(engine::fadeIn(1), engine::delay(static_cast<float>(std::max(seconds - 2, 0.0))),
                                     engine::fadeOut(1), engine::call(std::move(ended)), engine::removeSelf()));
}

}  // namespace

// Tile effects

struct WorldMapAnimationLayer::TileEffect {
    // Pointers to members, so that showTileEffect() and updateTileEffect() can each serve all four
    // effects. The first reads the condition and the drawing function, the second the registry and
    // the condition.
    TileArmatures WorldMapAnimationLayer::*registry;
    TileTasks WorldMapAnimationLayer::*tasks;
    bool (WorldMapAnimationLayer::*condition)(const TileData&) const;
    /// Draws the effect on a tile whose condition holds.
    void (*draw)(WorldMapAnimationLayer&, const TileData&);
};

namespace {

using AnimationLayer = WorldMapAnimationLayer;

// Node and entry go together: the registry does not own the node, so an entry left behind would
// point to a node that may be gone. An id without an entry is ignored.
void drop(AnimationLayer::TileArmatures& registry, int64_t id) {
    if (const auto found = registry.find(id); found != registry.end()) {
        dropNode(found->second);
        registry.erase(found);
    }
}

}  // namespace

bool WorldMapAnimationLayer::canShowFireAnimation(const TileData& tile) const {
    // Status 2 stands for fire and status 1 for smoke, so a tile never qualifies for both at once.
    if (!isOccupiedCity(tile) || tile.getAttackedStatus() != 2) return false;
    const auto duration = static_cast<int64_t>(WorldController::getInstance()->getFireAndSmokeDuration());
    // The look's own show time wins over the general duration. A city attacked at 100000 with a
    // show time of 30 seconds burns while the clock is below 130000.
    return now() - showTimeOf(tile.getBeAttackAni(), duration) < tile.getAttackedTime();
}

bool WorldMapAnimationLayer::canShowSmokeAnimation(const TileData& tile) const {
    if (!isOccupiedCity(tile) || tile.getAttackedStatus() != 1) return false;
    // Unlike fire, smoke takes no account of the look: it lasts for the general duration.
    return static_cast<double>(now()) - WorldController::getInstance()->getFireAndSmokeDuration() <
           static_cast<double>(tile.getAttackedTime());
}

bool WorldMapAnimationLayer::canShowAttackAnimation(const TileData& tile) const {
    if (!isOccupiedCity(tile)) return false;
    const int64_t show = showTimeOf(tile.getAttackAni(), 0);
    // The avatar attack time is in seconds and the attack time in milliseconds, hence the factor.
    // The attack shows only if it is later than the avatar attack: with an attack at 100000 and a
    // show time of 5 seconds, an avatar time of 90 lets it show until 105000, while one of 100
    // suppresses it.
    return tile.getAvatarAttackTime() * 1000 < tile.getAttackTime() && now() - show < tile.getAttackTime();
}

bool WorldMapAnimationLayer::canShowSpecialType11Animation(const TileData& tile) const {
    if (!isOccupiedCity(tile) || tile.getAvatarAttackAni() == 0) return false;
    const auto row = AvatarHallConfig::getAvatarHallConfig(tile.getAvatarAttackAni());
    // Counts from the avatar attack time, turned into milliseconds: a time of 90 with a show time
    // of 10 seconds lasts until 100000. Without a row no show time is added.
    return now() < tile.getAvatarAttackTime() * 1000 + (row ? row->getShowTime() * 1000 : 0);
}

namespace {

/// A fire of the tile's look; an old fire of another look makes way, and so does smoke.
void drawFire(const TileData& tile, AnimationLayer::TileArmatures& fires, AnimationLayer::TileArmatures& smokes,
              engine::Node* container) {
    const int32_t look = tile.getBeAttackAni();
    if (const auto old = fires.find(tile.getId()); old != fires.end()) {
        // The fire already has this look, so it is left burning. Map updates queue the same tile
        // again and again, and a rebuild would restart its animation each time.
        if (old->second->getDataIndex() == look) return;
        drop(fires, tile.getId());
    }
    // The look changes only the last name passed to the widget; the sheet is the same for all
    // fires. Without a row the standard name is used.
    const auto row = lookOf(look);
    auto* fire = ArmatureWidget::create("ui/new/world_fire_ani_10.png", "ui/new/world_fire_ani_10.plist",
                                        "world_fire_ani_1", row ? row->getJson() : "world_fire_ani_1", 0);
    fire->setPosition(MapViewArea::getViewPos(tile.getVec3()) + kEffectOffset);
    // Holds the look and not the tile id as in the other effects, because the check above compares
    // it on the next draw.
    fire->setDataIndex(look);
    fire->play("world_fire_ani");
    container->addChild(fire, look);
    fires[tile.getId()] = fire;
    // Fire takes the place of smoke as soon as it is registered, and showSmokeAnimation() does the
    // reverse, so a tile has one or the other.
    drop(smokes, tile.getId());
}

}  // namespace

void WorldMapAnimationLayer::showFireAnimation(int64_t tileId) {
    // The lambda captures nothing, so it can be stored as a plain function pointer. Being written
    // inside a member function, it may reach the private registries and pass them to drawFire(),
    // which could not reach them itself.
    static constexpr TileEffect kFire{&AnimationLayer::fires_, &AnimationLayer::fireTileTasks_,
                                      &AnimationLayer::canShowFireAnimation,
                                      [](AnimationLayer& layer, const TileData& tile) {
                                          drawFire(tile, layer.fires_, layer.smokes_, layer.spriteBatchNode_);
                                      }};
    showTileEffect(tileId, kFire);
}

void WorldMapAnimationLayer::showSmokeAnimation(int64_t tileId) {
    static constexpr TileEffect kSmoke{&AnimationLayer::smokes_, &AnimationLayer::smokeTileTasks_,
                                       &AnimationLayer::canShowSmokeAnimation,
                                       [](AnimationLayer& layer, const TileData& tile) {
                                           // A tile that already smokes is left alone, so that
                                           // repeated tasks do not restart the animation.
                                           if (layer.smokes_.contains(tile.getId())) return;
                                           auto* smoke = ArmatureWidget::create("world_smoke_ani_1");
                                           smoke->play("world_smoke_ani");
                                           layer.spriteBatchNode_->addChild(smoke);
                                           smoke->setPosition(MapViewArea::getViewPos(tile.getVec3()));
                                           smoke->setLocalZOrder(kSmokeZOrder);
                                           smoke->setVisible(true);
                                           smoke->setDataIndex(tile.getId());
                                           layer.smokes_[tile.getId()] = smoke;
                                           // Ends a fire that is still registered when the tile's
                                           // status has gone over to smoke.
                                           drop(layer.fires_, tile.getId());
                                       }};
    showTileEffect(tileId, kSmoke);
}

void WorldMapAnimationLayer::showAttackAnimation(int64_t tileId) {
    static constexpr TileEffect kAttack{
        &AnimationLayer::attacks_, &AnimationLayer::attackTileTasks_, &AnimationLayer::canShowAttackAnimation,
        [](AnimationLayer& layer, const TileData& tile) {
            // Tests only for the tile, not for the look: a running attack stays as it is, even if
            // the tile's attack look has changed since.
            if (layer.attacks_.contains(tile.getId())) return;
            const auto row = lookOf(tile.getAttackAni());
            auto* attack = ArmatureWidget::create("ui/new/world_attack_ani_10.png", "ui/new/world_attack_ani_10.plist",
                                                  "world_attack_ani_1", row ? row->getJson() : "world_attack_ani_1", 0);
            attack->setPosition(MapViewArea::getViewPos(tile.getVec3()) + kEffectOffset);
            attack->setDataIndex(tile.getId());
            attack->play("world_attack_ani");
            layer.spriteBatchNode_->addChild(attack, kEffectZOrder);
            layer.attacks_[tile.getId()] = attack;
        }};
    showTileEffect(tileId, kAttack);
}

void WorldMapAnimationLayer::showSpecialType11Animation(int64_t tileId) {
    static constexpr TileEffect kFireworks{
        &AnimationLayer::fireworks_, &AnimationLayer::fireworksTileTasks_,
        &AnimationLayer::canShowSpecialType11Animation, [](AnimationLayer& layer, const TileData& tile) {
            // Other than the attack, fireworks are always rebuilt: the old ones go first, and each
            // task starts the animation from the beginning.
            drop(layer.fireworks_, tile.getId());
            const auto row = lookOf(tile.getAvatarAttackAni());
            // Here the row's icon names both the sheet and the armature, and its json names the
            // movement to play, whereas for fires and attacks the json is passed when the widget
            // is created.
            const std::string armature = row ? row->getIcon() : "fireworks_event_1";
            const std::string movement = row ? row->getJson() : "fireworks_ani_1";
            auto* fireworks =
                ArmatureWidget::create(sheetPicture(armature), sheetPlist(armature), armature, armature, 0);
            // If the armature could not be loaded, the widget is neither added to the container
            // nor registered, so the per-frame pass has nothing to clean up.
            if (!fireworks->getArmature()) return;
            fireworks->setPosition(MapViewArea::getViewPos(tile.getVec3()) + kEffectOffset);
            fireworks->setDataIndex(tile.getId());
            fireworks->play(movement);
            layer.spriteBatchNode_->addChild(fireworks, kEffectZOrder);
            layer.fireworks_[tile.getId()] = fireworks;
        }};
    showTileEffect(tileId, kFireworks);
}

// Repeats the test made when the tile was queued, since time has passed and the data may have
// changed. The pump removes the id either way, so a tile that fails is not tried again until it is
// queued anew. The container is checked here so that the drawing functions can rely on it.
void WorldMapAnimationLayer::showTileEffect(int64_t tileId, const TileEffect& effect) {
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    if (!tile || !spriteBatchNode_ || !(this->*effect.condition)(*tile)) return;
    effect.draw(*this, *tile);
}

// Takes away effects whose time has run out or whose tile data is gone. The area plays no part: an
// effect outside the screen stays until its own condition fails.
void WorldMapAnimationLayer::updateTileEffect(const TileEffect& effect) {
    auto& registry = this->*effect.registry;
    // Collected first, because erasing from the map inside the loop would invalidate the iterator
    // it stands on.
    std::vector<int64_t> gone;
    for (const auto& [id, widget] : registry) {
        const auto tile = WorldDataManager::getInstance()->getTileData(id);
        if (tile && (this->*effect.condition)(*tile)) continue;
        dropNode(widget);
        gone.push_back(id);
    }
    for (const int64_t id : gone) registry.erase(id);
}

namespace {

/// The registries, queues and tests of the four effects, for removal and queueing.
constexpr AnimationLayer::TileEffect effectTable(AnimationLayer::TileArmatures AnimationLayer::*registry,
                                                 AnimationLayer::TileTasks AnimationLayer::*tasks,
                                                 bool (AnimationLayer::*condition)(const TileData&) const) {
    // The drawing function is null, so such an entry is good for updateTileEffect() only.
    // showTileEffect() would call it and needs the full entries built in the show methods.
    return {registry, tasks, condition, nullptr};
}

}  // namespace

void WorldMapAnimationLayer::updateAttackAni() {
    updateTileEffect(effectTable(&AnimationLayer::attacks_, &AnimationLayer::attackTileTasks_,
                                 &AnimationLayer::canShowAttackAnimation));
}
void WorldMapAnimationLayer::updateSpecialType11Ani() {
    updateTileEffect(effectTable(&AnimationLayer::fireworks_, &AnimationLayer::fireworksTileTasks_,
                                 &AnimationLayer::canShowSpecialType11Animation));
}
void WorldMapAnimationLayer::updateFire() {
    updateTileEffect(
        effectTable(&AnimationLayer::fires_, &AnimationLayer::fireTileTasks_, &AnimationLayer::canShowFireAnimation));
}
void WorldMapAnimationLayer::updateSmoke() {
    updateTileEffect(effectTable(&AnimationLayer::smokes_, &AnimationLayer::smokeTileTasks_,
                                 &AnimationLayer::canShowSmokeAnimation));
}

// Only the id is queued, so the tile passed in need not live on; the tile is looked up again when
// its turn comes.
void WorldMapAnimationLayer::addFireAnimationTask(const TileData& tile) { fireTileTasks_.insert(tile.getId()); }
void WorldMapAnimationLayer::addSmokeAnimationTask(const TileData& tile) { smokeTileTasks_.insert(tile.getId()); }
void WorldMapAnimationLayer::addAttackAnimationTask(const TileData& tile) { attackTileTasks_.insert(tile.getId()); }
void WorldMapAnimationLayer::addSpecialType11AnimationTask(const TileData& tile) {
    fireworksTileTasks_.insert(tile.getId());
}

// The teleport of a moved city

void WorldMapAnimationLayer::onOtherMoveCityUpdated(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // All four coordinates are required; without any one of them the notification is ignored. The
    // servers may be left out and then default to the player's current world server.
    for (const char* key : {"fromX", "fromY", "toX", "toY"}) {
        if (!containsKey(params, key)) return;
    }
    const int32_t server = GameUser::getInstance()->getWorldServerId();
    showMoveCity(engine::Vec3(try_get_int_value(params, "fromX"), try_get_int_value(params, "fromY"),
                              try_get_int_value(params, "fromServer", server)),
                 engine::Vec3(try_get_int_value(params, "toX"), try_get_int_value(params, "toY"),
                              try_get_int_value(params, "toServer", server)));
}

void WorldMapAnimationLayer::showMoveCity(engine::Vec3 from, engine::Vec3 to) {
    if (!spriteBatchNode_) return;
    // Plays one teleport at the new place and one at the old.
    for (const engine::Vec3 tile : {to, from}) {
        auto* teleport = ArmatureWidget::create("teleport");
        teleport->setName(kTeleportName);
        teleport->setLocalZOrder(kTeleportZOrder);
        teleport->setPosition(MapViewArea::getViewPos(tile) + kEffectOffset);
        teleport->setDataIndex(TileData::generateId(tile));
        teleport->play("teleport");
        spriteBatchNode_->addChild(teleport, kTeleportZOrder);
        if (engine::ArmatureAnimation* animation = teleport->getAnimation()) {
            // Teleports are kept in no registry, so no per-frame pass takes them away. Each
            // removes itself at the first movement event other than the start.
            animation->setMovementEventCallFunc(
                [teleport](engine::Armature*, engine::MovementEvent event, const std::string&) {
                    if (event != engine::MovementEvent::Start) teleport->removeFromParent();
                });
        }
    }
    // The old tile is reset before the notification goes out, so that listeners who read it no
    // longer find the city there.
    WorldDataManager::getInstance()->resetTileData(from);
    notify(note::kWorldMapTileUpdate, ValueMap{{"tile_id", TileData::generateId(from)}});
}

// Pushed battles

void WorldMapAnimationLayer::onBattleAnimationPushed(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    const std::string globalId =
        MarchQueue::getMarchQueueGlobalId(try_get_string_value(params, "uid"), try_get_int_value(params, "queue_id"));
    const int32_t marchType = try_get_int_value(params, "march_type");
    const engine::Vec3 target(try_get_int_value(params, "x"), try_get_int_value(params, "y"),
                              try_get_int_value(params, "to_server", GameUser::getInstance()->getWorldServerId()));
    const int32_t image = try_get_int_value(params, "march_image");
    // March types 60 and 24 are battles with monsters; all other types are played as attacks on a
    // building.
    if (marchType == 60 || marchType == 24) {
        const auto tile = WorldDataManager::getInstance()->getTileData(target);
        if (tile && tile->getType() == TileData::kMonster && containsKey(params, "monster_health")) {
            // The pushed health is written into the tile before the battle is played, but only
            // where the tile is known to hold a monster and the push contains a value.
            const int64_t health = try_get_longlong_value(params, "monster_health");
            if (health != tile->getMonsterHealth()) tile->setMonsterHealth(health);
        }
        playAttackMonsterAnimation(globalId, target, try_get_double_value(params, "damage_percent"),
                                   try_get_bool_value(params, "monster_dead"),
                                   try_get_int_value(params, "hero_head") % 2 == 1, image);
        return;
    }
    // A missing or empty beast gives 0, which playAttackAnimation() takes as no beast. The quality
    // falls back to -1.
    playAttackAnimation(globalId, marchType, target, bracketedInt(try_get_string_value(params, "beast", "0"), 0),
                        bracketedInt(try_get_string_value(params, "beast_qua", "-1"), -1), image);
}

void WorldMapAnimationLayer::playAttackAnimation(const std::string& globalId, int32_t marchType, engine::Vec3 tile,
                                                 int32_t beastId, int32_t beastQuality, int32_t marchImage) {
    // One battle per march: a second push for the same id is ignored while the first is still
    // registered.
    if (attackCityAnimations_.contains(globalId) || !spriteBatchNode_) return;
    std::string standIn;
    std::string name;
    MarchDesc::RowMap descs;
    WorldConfigManager::getInstance()->getMarchDescs(descs);
    for (const auto& [id, desc] : descs) {
        // The first row of the march's type supplies the animation name for the given march image;
        // later rows of the same type are not looked at.
        if (desc->getType() != marchType) continue;
        name = desc->getAttackAnimatinName(false, marchImage);
        standIn = "attack_build";
        break;
    }
    auto* main = ArmatureWidget::create(sheetPicture(standIn), sheetPlist(standIn), standIn, name, 0);

    if (beastId >= 1) {
        const auto row = BaseBeastConfig::getBaseBeastConfig(beastId, beastQuality);
        const std::string wanted = row ? row->getMAttack() : "";
        const std::string colour = row ? row->getColor() : "";
        // The beast becomes a child of the main figure, so this offset counts from that figure and
        // not from the tile.
        const engine::Vec2 offset = row ? offsetFromText(row->getMAttackXy()) : engine::Vec2();
        constexpr const char* kBeast = "attack_build_monster_1";
        auto* beast = ArmatureWidget::create(sheetPicture(kBeast), sheetPlist(kBeast), kBeast, wanted, 0);
        if (!colour.empty()) {
            beast->setCascadeColorEnabled(true);
            beast->setCascadeOpacityEnabled(false);
            // Only this one bone is tinted. At 202 of 255 it is about 79% opaque. If the armature
            // or the bone is missing, the beast is still shown, without the tint.
            if (engine::Bone* bone = beast->getArmature() ? beast->getArmature()->getBone("Layer3") : nullptr) {
                bone->setColor(colorFromText(colour));
                bone->setOpacity(202);
            }
        }
        beast->setPosition(offset);
        main->addChild(beast);
        beast->play("attack_build", "attack_build", -1, -1, colour, 0);
    }
    main->play("attack_build");

    // The wrapping node takes the position, the ids and the fades, so that the main figure and its
    // beast are handled as one battle.
    auto* container = engine::Node::create();
    container->addChild(main);
    container->setPosition(MapViewArea::getViewPos(tile));
    container->setDataId(globalId);
    container->setDataIndex(MarchQueue::getIdFromGlobalId(globalId));
    // Dividing by 1000.0 keeps fractions: 2500 gives 2.5 seconds, where an integer division would
    // give 2. The callback runs long after this method has returned, so it holds its own copy of
    // the id, and it reports through a notification instead of touching the layer.
    runBattle(container, battleDelays().tile / 1000.0, [globalId] {
        notify(note::kUiWorldAttackCityAnimationRemoved, ValueMap{{"id", globalId}});
    });
    spriteBatchNode_->addChild(container, kAttackCityZOrder);
    // This registry holds a reference, unlike those of the tile effects. The entry stays until
    // onAttackCityAnimationRemoved() erases it, and until then it blocks another battle of the
    // same march.
    attackCityAnimations_[globalId] = container;
}

void WorldMapAnimationLayer::playAttackMonsterAnimation(const std::string& globalId, engine::Vec3 tile, double damage,
                                                        bool monsterDead, bool male, int32_t marchImage) {
    if (attackMonsterAnimations_.contains(globalId)) return;
    const int64_t tileId = TileData::generateId(tile);
    // Tells listeners that the monster on this tile is about to fight. The matching message, dead
    // or idle, follows from onAttackMonsterAnimationRemoved() once the battle is over.
    notify(note::kUiMonsterWillPlayAttack, ValueMap{{"id", tileId}});

    engine::Vec2 offset;
    const auto data = WorldDataManager::getInstance()->getTileData(tile);
    // Only a monster tile with a description can shift the battle; in every other case the offset
    // stays at zero.
    if (data && (data->getType() == TileData::kOldMonster || data->getType() == TileData::kMonster) &&
        data->getMonsterDesc())
        offset = offsetFromText(data->getMonsterDesc()->getBattleXy());

    std::string name;
    MarchDesc::RowMap descs;
    WorldConfigManager::getInstance()->getMarchDescs(descs);
    for (const auto& [id, desc] : descs) {
        // The march type is not passed in, so the first row of either monster type supplies the
        // name.
        if (desc->getType() != 24 && desc->getType() != 60) continue;
        name = desc->getAttackAnimatinName(male, marchImage);
        break;
    }
    if (name.empty() || !spriteBatchNode_) return;

    auto* hero = ArmatureWidget::create(sheetPicture(""), sheetPlist(""), "", name, 0);
    hero->play("attack");
    auto* container = engine::Node::create();
    container->addChild(hero);
    container->setPosition(MapViewArea::getViewPos(tile) + offset);
    container->setDataId(globalId);
    container->setDataIndex(MarchQueue::getIdFromGlobalId(globalId));
    // Tile id and outcome travel with the callback, because the handler at the end of the battle
    // needs them to choose the monster's next animation.
    runBattle(container, battleDelays().monster / 1000.0, [globalId, tileId, monsterDead] {
        notify(note::kUiWorldAttackMonsterAnimationRemoved,
               ValueMap{{"id", globalId}, {"tile_id", tileId}, {"is_dead", monsterDead}});
    });
    spriteBatchNode_->addChild(container, kAttackMonsterZOrder);
    attackMonsterAnimations_[globalId] = container;

    // Without a label container the battle still plays, only without the damage figure.
    if (!labelBatchNode_) return;
    // The damage is a fraction: 0.1234 is shown as "-12.34%".
    auto* figure = engine::Label::createWithBitmapFont(kDamageFont, string_printf("-%.2f%%", damage * 100));
    figure->setTextColor(engine::colors::kRed);
    figure->setPosition(MapViewArea::getViewPos(tile) + engine::Vec2(0, 50));
    figure->setOpacity(0);
    // Runs for 4 seconds in all: 1.5 of waiting unseen, 1 fading in, 0.5 moving from 50 to 150
    // above the tile's view position, and 1 fading out. It does not depend on the battle's length.
    figure->runAction(engine::sequence(engine::delay(1.5F), engine::fadeIn(1), engine::moveBy(0.5F, {0, 100}),
                                       engine::fadeOut(1), engine::removeSelf()));
    labelBatchNode_->addChild(figure);
}

void WorldMapAnimationLayer::onAttackCityAnimationRemoved(engine::Payload payload) {
    const std::string globalId = try_get_string_value(paramsOf(payload), "id");
    // The notification carries only the id and not whose march it is, so the id goes into both
    // queues, and the march is drawn anew now that its battle is over.
    myAnimationTasks_.insert(globalId);
    otherAnimationTasks_.insert(globalId);
    attackCityAnimations_.erase(globalId);
}

void WorldMapAnimationLayer::onAttackMonsterAnimationRemoved(engine::Payload payload) {
    const ValueMap& params = paramsOf(payload);
    // All three values are needed; if one is missing, nothing is queued and the registry entry
    // stays.
    for (const char* key : {"id", "tile_id", "is_dead"}) {
        if (!containsKey(params, key)) return;
    }
    const std::string globalId = try_get_string_value(params, "id");
    myAnimationTasks_.insert(globalId);
    otherAnimationTasks_.insert(globalId);
    // Erased before the next notification goes out, so that listeners already find the battle
    // gone.
    attackMonsterAnimations_.erase(globalId);
    // From here on "id" means the tile, as in the message sent when the battle began, and no
    // longer the march.
    const ValueMap tile{{"id", try_get_longlong_value(params, "tile_id")}};
    notify(try_get_bool_value(params, "is_dead") ? note::kUiMonsterWillPlayDead : note::kUiMonsterWillPlayIdle, tile);
}
