/*
 * Decides how other players and their marches are presented on the world map, what the player may
 * do with a tile, and which windows open for it. Portraits, borders and stronghold images share
 * one rule in doGetInvaderImage(), fed by Owner records built from tiles, mails, messages,
 * comments and lords; names follow a similar rule in doGetInvaderNickname(). Title actions depend
 * on the kingdom war data that isKing() reads. Most tile checks work on cached tiles and quietly
 * give a negative answer when the tile is absent. The window methods fill a window first and then
 * pass it to WindowController.
 */
#include <algorithm>
#include <cctype>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceId.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Config/World/MonsterDesc.h"
#include "Classes/Config/World/WorldCityConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/HeroController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldControllerSupport.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Chat/MessageData.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/Mail/MailData.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Item/Purchase/ItemPurchaseLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/World/Background/WorldMapBackgroundLayer.h"
#include "Classes/View/World/Battle/MarchQuestionWindows.h"
#include "Classes/View/World/Bookmark/WorldBookmarkWindow.h"
#include "Classes/View/World/KingdomCity/WorldGrantKingdomTitleWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityLayer.h"
#include "Classes/View/World/KingdomCity/WorldKingdomCityWindow.h"
#include "Classes/View/World/KingdomCity/WorldKingdomTitleLayer.h"
#include "Classes/View/World/Window/WorldWarZoneWindows.h"
#include "Classes/View/World/Window/WorldWindowLayer.h"
#include "Classes/View/World/WorldMapLayer.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"

using namespace world_support;

namespace {

constexpr int32_t kRecruitPrivilege = 1600;
constexpr char kInvaderPicture[] = "player_invader";
constexpr int32_t kDefaultHead = 1;
constexpr int32_t kDefaultBorder = 1000;

/// What the invader rule needs to know of a player record.
struct Owner {
    std::string id;
    // Keyed by buff type, because homeKingdomOf() looks buffs up by type.
    WorldController::CityBuffs buffs;
    int32_t kingdom = 0;
    std::string allianceId;
    int32_t head = 0;
};

// Rekeys a record's buffs by their type and skips null entries. If two buffs share a type, the
// first one met is kept, since emplace() does not overwrite.
template <class Map>
WorldController::CityBuffs byType(const Map& buffs) {
    WorldController::CityBuffs found;
    for (const auto& [key, buff] : buffs) {
        if (buff) found.emplace(buff->getType(), buff);
    }
    return found;
}

int32_t currentKingdom() { return GameUser::getInstance()->getWorldServerId(); }

Owner ownerOf(TileData& tile) {
    return {tile.getOccupied(), tile.getBuffs(), tile.getOriginalWorldServerId(), tile.getOccupiedAlliance(),
            tile.getHead()};
}
Owner ownerOf(const MailData& mail) {
    return {mail.getOwnerId(), byType(mail.getBuffs()), mail.getOwnerServerId(), mail.getOwnerAllianceId(),
            mail.getOwnerHead()};
}
// The owner's kingdom is taken to be the player's current one here, as it is for alliance
// comments; the other overloads read it from the record.
Owner ownerOf(const MessageData& message) {
    return {message.getUID(), byType(message.getBuffs()), currentKingdom(), message.getAllianceId(), message.getHead()};
}
Owner ownerOf(const UserComment& comment) {
    return {comment.getSenderId(), byType(comment.getBuffs()), comment.getSenderServerId(),
            comment.getSenderAllianceId(), comment.getSenderHead()};
}
Owner ownerOf(LordInfo& lord) {
    return {lord.getTargetId(), byType(lord.getBuffs()), lord.getWorldServerId(), lord.getAllianceId(), lord.getHead()};
}
Owner ownerOf(const AllianceComment& comment) {
    return {comment.getUserId(), byType(comment.getBuffs()), currentKingdom(), comment.getAllianceId(),
            comment.getHead()};
}

/// The home kingdom that a running cross-kingdom buff names, else `kingdom`.
int32_t homeKingdomOf(const WorldController::CityBuffs& buffs, int32_t kingdom) {
    // The loop does not stop at the first hit. If both buffs run and each names a home, the return
    // buff is read last and its home is the result.
    for (const int32_t status : {CityBuffDesc::kCrossKingdom, CityBuffDesc::kKingdomReturn}) {
        if (!EffectDataManager::hasStatus(buffs, status)) continue;
        // at() throws on a missing key, so the hasStatus() check has to come before it.
        const int32_t home = buffs.at(status)->getOriginalWorldServerId();
        if (home > 0) kingdom = home;
    }
    return kingdom;
}

/// The kingdom whose number an invader's name carries: the home that a running cross-kingdom buff names, else the
/// one that a return buff names, else the tile's own.
int32_t shownKingdomOf(TileData& tile) {
    const WorldController::CityBuffs buffs = tile.getBuffs();
    for (const int32_t status : {CityBuffDesc::kCrossKingdom, CityBuffDesc::kKingdomReturn}) {
        if (!EffectDataManager::hasStatus(buffs, status)) continue;
        if (const int32_t home = buffs.at(status)->getOriginalWorldServerId(); home > 0) return home;
    }
    return tile.getServerId();
}

enum class Picture { Icon, Border };

// Applies the invader rule to a portrait or its border. Both pickers receive the head number, but
// an invader gets one fixed picture whichever of the two is asked for.
std::string pictureOf(const Owner& owner, Picture picture) {
    const auto normal = [picture](int32_t head, int32_t) {
        return picture == Picture::Icon ? LordInfo::getLordIcon(head) : LordInfo::getLordBorder(head);
    };
    const auto invader = [](int32_t, int32_t) { return std::string(kInvaderPicture); };
    return WorldController::getInstance()->doGetInvaderImage(owner.id, owner.buffs, owner.kingdom, owner.allianceId,
                                                             owner.head, 0, normal, invader);
}

// Adapts any record with an ownerOf() overload. A null record gets the default head or border and
// skips the invader rule, so callers may pass the raw pointer of an empty shared_ptr.
template <class Record>
std::string pictureOf(Record* record, Picture picture) {
    if (!record)
        return picture == Picture::Icon ? LordInfo::getLordIcon(kDefaultHead) : LordInfo::getLordBorder(kDefaultBorder);
    return pictureOf(ownerOf(*record), picture);
}

bool isOnBattleMap() { return WorldCrossServerController::getInstance()->isOnBattleMap(); }

/// Whether the tile's owner is shown as the player's own kind: the player, an ally, or from the player's kingdom.
bool isFamiliar(TileData& tile) {
    return tile.isSelf() || isSameAlliance(tile.getOccupiedAlliance()) ||
           tile.getOriginalWorldServerId() == GameUser::getInstance()->getOriginalWorldServerId();
}

}  // namespace

// Empty ids never match, so two players who both lack an alliance do not count as allies.
bool isSameAlliance(const std::string& allianceId) {
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    const std::string own = member ? member->getAllianceId() : "";
    return !own.empty() && !allianceId.empty() && own == allianceId;
}

// The numbers `a` and `b` are only passed on to the chosen picker, so each caller gives them its
// own meaning. The tests go from the map to the owner: a battle map shows everyone normally, then
// the player and allies are let through, then owners from the player's home kingdom. Of those
// left, only owners whose home is an event kingdom get the invader picture.
std::string WorldController::doGetInvaderImage(const std::string& ownerId, const CityBuffs& buffs, int32_t ownerKingdom,
                                               const std::string& allianceId, int32_t a, int32_t b,
                                               const ImagePicker& normal, const ImagePicker& invader) {
    const auto row = BattleServerConfig::getBattleServerConfig(WorldDataManager::getInstance()->currentMapServerId);
    if (row && row->getIsBattle() != 0) return normal(a, b);
    if (ownerId == GameUser::getInstance()->getId() || isSameAlliance(allianceId)) return normal(a, b);
    // A buff can name another home than the record does, so the kingdom is resolved before it is
    // compared.
    const int32_t kingdom = homeKingdomOf(buffs, ownerKingdom);
    if (kingdom == GameUser::getInstance()->getOriginalWorldServerId()) return normal(a, b);
    return isEventKingdom(kingdom) ? invader(a, b) : normal(a, b);
}

// Here the two numbers are the stronghold's level and its city image. The invader version depends
// on the level alone and ignores the image.
std::string WorldController::getStrongholdImage(TileData& tile) {
    const Owner owner = ownerOf(tile);
    return doGetInvaderImage(
        owner.id, owner.buffs, owner.kingdom, owner.allianceId, tile.getLevel(), tile.getCityImage(),
        [this](int32_t level, int32_t image) { return getStrongholdImage(level, image, false); },
        [](int32_t level, int32_t) { return WorldCityConfig::getCityIcon(level, true); });
}

std::string WorldController::getPlayerIcon(TileData& tile) { return pictureOf(&tile, Picture::Icon); }
std::string WorldController::getPlayerIcon(const std::shared_ptr<MailData>& mail) {
    return pictureOf(mail.get(), Picture::Icon);
}
std::string WorldController::getPlayerIcon(const std::shared_ptr<MessageData>& message) {
    return pictureOf(message.get(), Picture::Icon);
}
std::string WorldController::getPlayerIcon(const std::shared_ptr<UserComment>& comment) {
    // A present comment goes through the reference overload; only a null one reaches pictureOf()
    // directly, which supplies the default head.
    return comment ? getPlayerIcon(*comment) : pictureOf(comment.get(), Picture::Icon);
}
std::string WorldController::getPlayerIcon(UserComment& comment) { return pictureOf(&comment, Picture::Icon); }
std::string WorldController::getPlayerIcon(const std::shared_ptr<LordInfo>& lord) {
    return pictureOf(lord.get(), Picture::Icon);
}
std::string WorldController::getPlayerIcon(AllianceComment& comment) { return pictureOf(&comment, Picture::Icon); }

std::string WorldController::getPlayerBorder(TileData& tile) { return pictureOf(&tile, Picture::Border); }
std::string WorldController::getPlayerBorder(const std::shared_ptr<MailData>& mail) {
    return pictureOf(mail.get(), Picture::Border);
}
std::string WorldController::getPlayerBorder(const std::shared_ptr<MessageData>& message) {
    return pictureOf(message.get(), Picture::Border);
}
std::string WorldController::getPlayerBorder(const std::shared_ptr<UserComment>& comment) {
    return comment ? getPlayerBorder(*comment) : pictureOf(comment.get(), Picture::Border);
}
std::string WorldController::getPlayerBorder(UserComment& comment) { return pictureOf(&comment, Picture::Border); }
std::string WorldController::getPlayerBorder(const std::shared_ptr<LordInfo>& lord) {
    return pictureOf(lord.get(), Picture::Border);
}
std::string WorldController::getPlayerBorder(AllianceComment& comment) { return pictureOf(&comment, Picture::Border); }

// Monsters show their translated type name. A player in an alliance appears as "(ABC)Name", and an
// invader with shown server number 12 as "#12 (ABC)Name".
std::string WorldController::getNickname(TileData& tile) {
    const auto normalName = [](TileData& owner) -> std::string {
        if (owner.isMonster()) return tr(owner.getTypeName());
        const std::string& shortName = owner.getOccupiedAllianceName();
        return shortName.empty() ? owner.getOccupiedName()
                                 : string_printf("(%s)%s", shortName, owner.getOccupiedName());
    };
    const auto invaderName = [normalName](TileData& owner) -> std::string {
        if (owner.isMonster()) return normalName(owner);
        // The number shown is the one the kingdom's row supplies, not the kingdom id itself. It is
        // 0 when there is no row.
        const auto row = BattleServerConfig::getBattleServerConfig(shownKingdomOf(owner));
        return string_printf("#%d %s", row ? row->getShowServerId() : 0, normalName(owner));
    };
    return doGetInvaderNickname(tile, normalName, invaderName);
}

// Unlike doGetInvaderImage(), this reads the tile's original kingdom directly, without looking at
// buffs, and does not ask whether the map is a battle map.
std::string WorldController::doGetInvaderNickname(TileData& tile, const NamePicker& normal, const NamePicker& invader) {
    if (isFamiliar(tile)) return normal(tile);
    return isEventKingdom(tile.getOriginalWorldServerId()) ? invader(tile) : normal(tile);
}

// Runs exactly one of the two callbacks. Both should be set, because calling an empty
// std::function throws.
void WorldController::doInvaderFunc(TileData& tile, const std::function<void()>& normal,
                                    const std::function<void()>& invader) {
    if (isOnBattleMap() || isFamiliar(tile) || !isEventKingdom(tile.getOriginalWorldServerId())) {
        normal();
    } else {
        invader();
    }
}

std::string WorldController::getOccupiedAllianceFullName(TileData& tile) {
    const std::string& full = tile.getOccupiedAllianceFullName();
    const std::string& shortName = tile.getOccupiedAllianceName();
    if (full.empty()) return tr("143012");
    return taggedName(shortName, full);
}

bool WorldController::isKing() { return isKing(currentKingdom()); }

// Without war data for the kingdom nobody counts as its king, so the answer is false until that
// data exists.
bool WorldController::isKing(int32_t kingdom) {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    return war && war->getKingUserId() == GameUser::getInstance()->getId();
}

bool WorldController::isFriendOfKing(int32_t kingdom) {
    if (isKing()) return false;
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    // Friendship with the king comes from sharing his alliance, and needs the war data to know
    // which alliance that is.
    return war && isSameAlliance(war->getKingAllianceId());
}

// Weighs the player's titles and the assigned kingdoms of the tile's kingdom against the tile
// owner's origin and titles. The assignments map a kingdom to a type, and without any the answer
// is false. The checks run in stages: whether the player is related to the assignments at all,
// then a comparison of title ranks, and last a match by origin.
bool WorldController::isCrossKing(TileData& tile) {
    const int32_t kingdom = tile.getServerId();
    const int32_t origin = tile.getOriginalWorldServerId();
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(kingdom);
    if (!war || war->getTitleAssignList().empty()) return false;
    const auto& assigned = war->getTitleAssignList();
    const auto& mine = war->getMyTitles();
    const auto ownHasKingdom = [&](int32_t k) {
        return std::ranges::any_of(mine, [&](const auto& title) { return title.serverId == k; });
    };
    // Related means that the tile's kingdom is itself assigned, or that the player holds a title
    // in a kingdom assigned with type 1.
    const bool related = assigned.contains(kingdom) || std::ranges::any_of(assigned, [&](const auto& entry) {
                             return entry.second == 1 && ownHasKingdom(entry.first);
                         });
    const int32_t home = GameUser::getInstance()->getOriginalWorldServerId();
    // An unrelated player still qualifies if the tile's owner comes from the player's home kingdom
    // and that kingdom is assigned.
    if (!related) return origin == home && assigned.contains(home);
    auto* titles = WorldConfigManager::getInstance();
    const auto descOf = [&](int32_t id) { return titles->getKingdomWarTitleDesc(id); };
    const auto& tileTitles = tile.getKingdomTitles();
    // One title of a type below 2 is enough to have the matter settled by rank alone; the origin
    // checks further down are then never reached.
    const bool ranked = std::ranges::any_of(tileTitles, [&](const TileDataKingdomTitle& title) {
        const auto desc = descOf(title.title);
        return desc && desc->getType() < 2;
    });
    if (ranked) {
        for (const auto& own : mine) {
            const auto ownDesc = descOf(own.title);
            for (const auto& title : tileTitles) {
                const auto desc = descOf(title.title);
                // Titles are comparable only within the same kingdom, and the player's controller
                // value must be strictly higher. With a title of 3 in kingdom 7 against the
                // owner's 1 in kingdom 7 the result is true; with 3 against 3 it is false.
                if (desc && desc->getType() != 2 && own.serverId == title.serverId && ownDesc &&
                    ownDesc->getController() > desc->getController()) {
                    return true;
                }
            }
        }
        return false;
    }
    const auto village = GameUser::getInstance()->getVillage();
    if (village && origin == village->getOriginalWorldServerId()) return true;
    // An owner without a ranked title matches by coming from a kingdom assigned with type 1, or by
    // holding a title whose kingdom and type both equal an assignment. With kingdom 9 assigned as
    // type 2, an origin of 9 is not enough, but a type 2 title from kingdom 9 is.
    for (const auto& [assignedKingdom, type] : assigned) {
        if (type == 1 && assignedKingdom == origin) return true;
        for (const auto& title : tileTitles) {
            const auto desc = descOf(title.title);
            if (desc && assignedKingdom == title.serverId && type == desc->getType()) return true;
        }
    }
    return false;
}

// The same point as the centre of the war zone circle, with the kingdom in z.
engine::Vec3 WorldController::getKingdomCityTile(int32_t kingdom) const {
    return {256, 512, static_cast<double>(kingdom)};
}

namespace {

/// Whether some troop entry of the kingdom city or wonder at the position passes `test`.
bool anyKingdomTroop(engine::Vec3 position, const std::function<bool(const ValueMap&)>& test) {
    const auto tile = cachedTile(position);
    if (!tile || (tile->getType() != TileData::kKingdomCity && tile->getType() != TileData::kWonder)) return false;
    return std::ranges::any_of(tile->getKingdomTroops(),
                               [&](const Value& entry) { return entry.isMap() && test(entry.asValueMap()); });
}

}  // namespace

// The presence of the key is enough here, whereas hasAnyBeastInKingdomCity() wants a value that is
// not empty.
bool WorldController::hasAnyHeroInKingdomCity(engine::Vec3 position) {
    return anyKingdomTroop(position, [](const ValueMap& troop) { return containsKey(troop, "hero_name"); });
}

bool WorldController::hasAnyBeastInKingdomCity(engine::Vec3 position) {
    return anyKingdomTroop(position,
                           [](const ValueMap& troop) { return !try_get_string_value(troop, "beast").empty(); });
}

void WorldController::showGrantOrRevokeTitle(int64_t tileId) {
    // Only the king bestows titles; the server refuses anyone else as well.
    const auto tile = cachedTile(tileId);
    if (!tile || !isKing()) return;
    // A snapshot of the title and its present holder, copied from the cached tile so that the
    // layer does not depend on the tile afterwards.
    KingdomCityTitleInfo info;
    info.titleId = tile->getKingdomTitle();
    info.serverId = tile->getServerId();
    info.holderUid = tile->getOccupied();
    info.holderNickname = tile->getOccupiedName();
    info.holderAllianceId = tile->getOccupiedAlliance();
    info.holderAllianceShortName = tile->getOccupiedAllianceName();
    info.holderOriginalServerId = tile->getOriginalWorldServerId();
    if (MainScene* scene = mainScene()) {
        if (WorldKingdomTitleLayer* titles = scene->getWorldKingdomTitleLayer()) {
            // The titles are refreshed before the layer is shown, so it opens with the current
            // holder.
            titles->updateTitles(info.serverId, info);
        }
        scene->showWorldKingdomTitleLayer();
    }
}

// `current` describes the present holder and `chosen` the player picked for the title. Picking the
// one who already holds it is treated as taking it away, which leads to the revoke window instead.
void WorldController::showGrantTitleWindow(KingdomCityTitleInfo current, KingdomCityTitleInfo chosen) {
    if (!isKing()) return;
    if (current.holderUid == chosen.holderUid) {
        showRevokeTitleWindow(current);
        return;
    }
    if (auto* window = WorldGrantKingdomTitleWindow::create()) {
        window->showWindow(current, chosen);
        window->setMaskOpacity(0);
        WindowController::getInstance()->showWindow(window);
    }
}

void WorldController::showRevokeTitleWindow(KingdomCityTitleInfo info) {
    if (!isKing()) return;
    if (auto* window = WorldRevokeKingdomTitleWindow::create()) {
        window->showWindow(info);
        window->setMaskOpacity(0);
        WindowController::getInstance()->showWindow(window);
    }
}

// Groups march types into battle kinds; for example 10 gives 1, 20 gives 0 and 60 gives 3. Every
// type not listed gives 5.
int32_t WorldController::dealBattleTypeByType(int32_t type) const {
    switch (type) {
        case 3:
        case 5:
        case 10:
        case 29: return 1;
        case 4:
        case 7:
        case 20: return 0;
        case 24:
        case 25:
        case 60: return 3;
        default: return 5;
    }
}

// Only a monster tile with a description has a grade of its own, namely the description's type.
// Everything else, an uncached tile included, gets 1.
double WorldController::dealMapDataTypeGrade(int64_t tileId, const std::shared_ptr<AllianceWarData>& /*war*/) {
    const auto tile = cachedTile(tileId);
    if (tile && tile->getType() == TileData::kMonster && tile->getMonsterDesc())
        return tile->getMonsterDesc()->getType();
    return 1.0;
}

// Returns true if the player may go ahead; otherwise it has already shown an alert with the
// reason. The level is checked before the energy, so at most one alert appears.
bool WorldController::checkAndShowMonsterAlertByLevel(int32_t level, int32_t energy, int64_t tileId) {
    const auto village = GameUser::getInstance()->getVillage();
    const int32_t killed = village ? village->getKilledMonsterLevel() : 0;
    auto* windows = WindowController::getInstance();
    // Having killed up to `level` is enough: a best kill of 4 fails against 5, while 5 passes.
    // Without a village the best kill counts as 0, so any level above that is refused.
    if (killed < level) {
        windows->showAlertWindow("W10011", "N421037");
        return false;
    }
    const int32_t current = HeroController::getInstance()->getRealtimePhysical();
    if (current >= energy) return true;
    // The callback leads from the energy alert to the purchase layer. It keeps only the tile id
    // and looks up the scene and hero again when it runs, since either may have changed by then.
    windows->showAlertWindow("W10011", "N421038", callLater([tileId] {
                                 MainScene* scene = mainScene();
                                 const auto general = GameUser::getInstance()->getGeneral();
                                 const auto hero = general ? HeroConfig::getHeroConfig(general->getHeroId()) : nullptr;
                                 if (!scene || !hero) return;
                                 if (auto* itemPurchaseLayer = scene->getItemPurchaseLayer())
                                     itemPurchaseLayer->updatePurchaseItems(ItemPurchaseLayer::kHeroEnergy,
                                                                            hero->getViewType2(), -1, tileId);
                                 scene->showItemPurchaseLayer();
                             }));
    return false;
}

// Checks against the monster's former creature level, not a level of its own. A tile without a
// monster description gives false with no alert, so false alone does not mean that the player has
// seen a message.
bool WorldController::checkAndShowMonsterAlert(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    const auto monster = tile ? tile->getMonsterDesc() : nullptr;
    if (!monster) return false;
    return checkAndShowMonsterAlertByLevel(monster->getFormerCreatureLevel(), monster->getEnergy(), tileId);
}

// Uses find() so that asking about an unknown tile gives 0 without adding an entry.
int32_t WorldController::getTileAnimationStatus(int64_t tileId) const {
    const auto found = tileAnimationStatus_.find(tileId);
    return found == tileAnimationStatus_.end() ? 0 : found->second;
}

namespace {

// Ties a test on MarchQueue to the text id and icon for marches that pass it.
struct MarchKind {
    bool (MarchQueue::*is)() const;
    const char* text;
    const char* icon;
};

// The order matters, since kindOf() takes the first entry whose test passes. A march that
// satisfies several tests gets the text and icon of the earliest.
constexpr MarchKind kMarchKinds[] = {
    {&MarchQueue::isScouting, "143002", "wt_scout_icon"},
    {&MarchQueue::isPersonalAttack, "143003", "wt_attack_icon"},
    {&MarchQueue::isTeamAttack, "143004", "wt_war_icon"},
    {&MarchQueue::isHelping, "143005", "wt_reinforce_icon"},
    {&MarchQueue::isResourceHelping, "143006", "wt_trade_icon"},
    {&MarchQueue::isTeamRallyByMember, "143007", "wt_reinforce_rally_icon"},
};

// The result points into the constant table, so it stays valid and must not be freed. It is null
// for a null march or one that passes no test.
const MarchKind* kindOf(const std::shared_ptr<MarchQueue>& march) {
    if (!march) return nullptr;
    for (const auto& kind : kMarchKinds) {
        if (((*march).*kind.is)()) return &kind;
    }
    return nullptr;
}

}  // namespace

// Returns the text id as it stands in the table, not translated, and an empty string when no kind
// fits.
std::string WorldController::getMarchTypeDesc(const std::shared_ptr<MarchQueue>& march) const {
    const MarchKind* kind = kindOf(march);
    return kind ? kind->text : "";
}

// Unlike the description this always has a result, as the attack icon stands in when no kind fits.
std::string WorldController::getMarchTypeIcon(const std::shared_ptr<MarchQueue>& march) const {
    const MarchKind* kind = kindOf(march);
    return kind ? kind->icon : "wt_attack_icon";
}

// The target has to be a foreign city whose owner has no alliance, and the player must be in an
// alliance and hold the recruiting privilege there.
bool WorldController::canRecruit(TileData& tile) {
    if (tile.getType() != TileData::kCity || tile.isSelf() || tile.isFriend()) return false;
    auto* alliances = AllianceDataManager::getInstance();
    const auto member = alliances->getMemberInfo();
    return alliances->hasAlliance() && member && member->hasPrivilege(kRecruitPrivilege) &&
           tile.getOccupiedAlliance().empty();
}

// Covers both directions: a privileged member can recruit an owner without an alliance, and a
// player without one can join the owner's. The two cases cannot hold together, because they need
// opposite answers to hasAlliance().
bool WorldController::canRecruitOrJoin(TileData& tile) {
    if (tile.getType() != TileData::kCity || tile.isSelf() || tile.isFriend()) return false;
    return canRecruit(tile) ||
           (!AllianceDataManager::getInstance()->hasAlliance() && !tile.getOccupiedAlliance().empty());
}

// Gives 1 whenever the map layer, its window layer or its background is absent, so callers can use
// the scale without checking that the map is open.
float WorldController::getWorldMapScale() {
    MainScene* scene = mainScene();
    auto* map = scene ? dynamic_cast<WorldMapLayer*>(scene->getWorldMapLayer()) : nullptr;
    if (!map || !map->getWindowLayer() || !map->getBackgroundLayer()) return 1.0F;
    return map->getBackgroundLayer()->getRealScale();
}

// Reads coordinates in any order, with spaces ignored. "K:12 X:256 Y:512" becomes "K:12X:256Y:512"
// and gives x 256, y 512 and kingdom 12 in z. If one of the three marks is absent, a default Vec3
// comes back.
engine::Vec3 WorldController::getCoordinate(const std::string& text) const {
    std::string compact;
    std::ranges::copy_if(text, std::back_inserter(compact), [](char c) { return c != ' '; });
    size_t kingdom = compact.find("K:");
    // "S:" is tried only if there is no "K:", so text carrying both uses the latter.
    if (kingdom == std::string::npos) kingdom = compact.find("S:");
    const size_t x = compact.find("X:");
    const size_t y = compact.find("Y:");
    if (kingdom == std::string::npos || x == std::string::npos || y == std::string::npos) return {};
    // Two characters are skipped, the letter and its colon, to reach the digits.
    const auto number = [&](size_t at) { return getNumInStr(compact.c_str(), static_cast<int32_t>(at + 2)); };
    return {static_cast<double>(number(x)), static_cast<double>(number(y)), static_cast<double>(number(kingdom))};
}

int32_t WorldController::getOldTileId(int32_t x, int32_t y) const { return TileData::generateOldId(x, y); }

// Old ids hold y * 2000 + x: id 1024256 splits into x = 256 here and y = 512 in getOldYById().
int32_t WorldController::getOldXById(int32_t id) const { return id % 2000; }

int32_t WorldController::getOldYById(int32_t id) const { return id / 2000; }

// A positive item id wins over the kind. Otherwise kinds 4 to 9 map to resource ids, and any other
// kind gives -1.
int32_t WorldController::getWorldRssId(int32_t kind, int32_t itemId) const {
    if (itemId > 0) return itemId;
    switch (kind) {
        case 4: return ResourceId::kWood;
        case 5: return ResourceId::kIron;
        case 6: return ResourceId::kFood;
        case 7: return ResourceId::kGold;
        case 8: return ResourceId::kDiamond;
        case 9: return ResourceId::kStone;
        default: return -1;
    }
}

// Moves the map to a position chosen in some other layer and closes the UI layers. The steps are
// deferred, so each one fetches the main scene again instead of keeping the pointer tested here.
void WorldController::goToWorldMapFromUI(engine::Vec3 position) {
    MainScene* scene = mainScene();
    if (!scene) return;
    if (scene->getSceneMode() == MainScene::kWorldMapMode) {
        later([position] {
            if (MainScene* main = mainScene(); main && main->getWorldMapLayer()) {
                main->getWorldMapLayer()->goTo(position, false, false);
            }
        });
    } else {
        later([position] {
            if (MainScene* main = mainScene()) {
                // From another scene mode the switch waits 0.1 seconds. The world map layer is
                // fetched only after switchToWorldMode(), and goTo() is then called on the layer
                // found at that point.
                main->runAction(engine::sequence(engine::delay(0.1F), engine::call([position] {
                                                     MainScene* now = mainScene();
                                                     if (!now) return;
                                                     now->switchToWorldMode(position);
                                                     if (SceneWorldMap* map = now->getWorldMapLayer()) {
                                                         map->goTo(position, false, false);
                                                     }
                                                 })));
            }
        });
    }
    later([] {
        if (MainScene* main = mainScene()) main->closeUILayers();
    });
}

// The configured number is multiplied by 1000, so 30 comes back as 30000.
double WorldController::getFireAndSmokeDuration() { return dataConfigValue("max_num_5", 6, 0) * 1000; }

void WorldController::showSelfMarchAvatarSelectWindow(MarchQueue& march, const std::vector<int32_t>& avatarIds) {
    if (windowLayer_) windowLayer_->showSelfMarchAvatarSelectWindow(march, avatarIds);
}

namespace {

/// The gathering tip of a gold or trophy tile, hung from the top of the screen over the march setup.
void showGatherTip(int32_t type) {
    constexpr float kGatherTipOpacity = 200;
    constexpr float kGatherTipDrop = 254 - 8;
    GatherGoldTipWindow* tip = GatherGoldTipWindow::create();
    if (!tip) return;
    tip->setType(type);
    tip->setMaskOpacity(kGatherTipOpacity);
    WindowController::getInstance()->showWindow(tip);
    // Anchored at its top left corner and placed 246 below the top edge: on a visible height of
    // 960 the tip's upper edge sits at 714. This follows showWindow(), so it replaces any
    // placement made there.
    tip->setAnchorPoint({0, 1});
    tip->setPosition({0, engine::Director::getInstance()->getVisibleSize().height - kGatherTipDrop});
}

}  // namespace

void WorldController::showTakeHeroWindow() { WindowController::getInstance()->showWindow(TakeHeroWindow::create()); }

// Appears only on a kDiamond tile in the cache, and only while the local settings still ask for
// this tip.
void WorldController::showGatherGoldTipWindow(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile || tile->getType() != TileData::kDiamond ||
        !LocalDataManager::getInstance()->userShouldShowGatherGoldTips())
        return;
    showGatherTip(tile->getType());
}

void WorldController::showGatherTrophyTipWindow(int64_t tileId) {
    const auto tile = cachedTile(tileId);
    if (!tile || tile->getType() != TileData::kTrophy ||
        !LocalDataManager::getInstance()->userShouldShowGatherTrophyTips())
        return;
    showGatherTip(tile->getType());
}

// The tile id is generated from the same position that the window receives, so the two always
// describe one tile.
void WorldController::showWarZoneWindow(engine::Vec3 position) {
    WorldWarZoneWindow* window = WorldWarZoneWindow::create();
    if (!window) return;
    window->setTileId(TileData::generateId(position));
    window->setVec3(position);
    window->setMaskOpacity(0);
    WindowController::getInstance()->showWindow(window);
}

void WorldController::showBookmarkWindow(engine::Vec3 position) {
    WorldBookmarkWindow* window = WorldBookmarkWindow::create();
    if (!window) return;
    window->showWindow(position);
    window->setMaskOpacity(0);
    WindowController::getInstance()->showWindow(window);
}

void WorldController::showWarZoneInfoWindow() {
    WorldWarZoneInfoWindow* window = WorldWarZoneInfoWindow::create();
    if (!window) return;
    window->setMaskOpacity(0);
    WindowController::getInstance()->showWindow(window);
}

// Opens only while the kingdom is at peace or at war; without war data, or in another phase,
// nothing happens.
void WorldController::showKingdomCityWindow(engine::Vec3 position) {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(floorInt(position.z));
    if (!war || !(war->isPeace() || war->isWar())) return;
    const auto tile = cachedTile(position);
    if (isInKingdomCitySpriteZone(position) && tile) {
        // Records the city's march type as the original tile type, so this shared state is set
        // even if the window cannot be created.
        WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(*tile));
        if (auto* window = WorldKingdomCityWindow::create()) {
            window->setTileId(TileData::generateId(position));
            window->setVec3(position);
            window->setMaskOpacity(0);
            window->updateInfo(floorInt(position.z));
            WindowController::getInstance()->showWindow(window);
        }
        return;
    }
    // The position is not a cached kingdom city. During war the player gets an alert about it,
    // while in peace the call ends silently.
    if (war->isWar()) WindowController::getInstance()->showAlertWindow("W10000", "W40011");
}

void WorldController::showKingdomCityInfoWindow() {
    if (auto* window = WorldKingdomCityInfoWindow::create()) {
        window->setMaskOpacity(0);
        WindowController::getInstance()->showWindow(window);
    }
}

void WorldController::showKingdomCityDetailInfoWindow() {
    auto* window = WorldKingdomCityDetailInfoWindow::create();
    if (!window) return;
    // In the middle of the screen, as tall as its texts need or as the screen allows.
    WindowController::getInstance()->showWindowInMiddle(window);
    window->setEnabled(true);
    window->setTouchEnabled(true);
    window->setSwallowTouches(false);
}

// Takes only the tile id and derives the position from it, the reverse of showWarZoneWindow().
void WorldController::showTeamRallyWindow(int64_t tileId) {
    WorldTeamRallyWindow* window = WorldTeamRallyWindow::create();
    if (!window) return;
    window->setTileId(tileId);
    window->setVec3(TileData::getTileById(tileId));
    window->setMaskOpacity(0);
    WindowController::getInstance()->showWindow(window);
}
