/*
 * Runs a fixed list of loaders that fill the configuration tables, and passes lookups on to those
 * tables. `init` builds the list and has to come before `loadConfig`, which empties the renewed
 * tables, runs the loaders in order and then posts how it went. The rows live in the tables of
 * their own classes; this object keeps only the map settings, the mail favorites and the progress
 * count, and reaches the first two through the guard once loading has begun.
 */
#include "Classes/Config/ConfigManager.h"

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/RateEquipmentConfig.h"
#include "Classes/Config/Hero/SkillDesc.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Item/ItemTabConfig.h"
#include "Classes/Config/MailDesc.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Config/Quest/QuestDetail.h"
#include "Classes/Config/RankDesc.h"
#include "Classes/Config/Science/ScienceConfig.h"
#include "Classes/Config/Science/ScienceDesc.h"
#include "Classes/Config/Shop/AuctionConfig.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Config/SoundDesc.h"
#include "Classes/Config/Troop/ArmDesc.h"
#include "Classes/Config/World/KingdomMap.h"
#include "Classes/Config/World/SearchConfig.h"
#include "Classes/Config/World/TMXConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Notify.h"
#include "Engine/Core/Log.h"

namespace {

// Mail id 0 stands for no mail, and a position outside the kingdom's map is refused, so neither
// gets into the saved favorites.
bool canBeFavorite(int32_t mailId, int32_t x, int32_t y) { return mailId != 0 && kingdom_map::contains(x, y); }

}  // namespace

void ConfigManager::init() {
    engine::log("loadConfig-init-start");
    // Gives `getTMXConfig` an object to return even before the first loading run.
    tmxConfig_ = std::make_shared<TMXConfig>();
    // The order counts: `loadConfig` treats the first entry apart from the rest. A lambda here
    // captures nothing, since `Loader` is a plain function pointer; what it needs of this object
    // it takes from its parameter.
    loaders_ = {
        // The others read what this one installs.
        [](auto&) { ConfigController::getInstance()->loadConfig(); },
        [](auto& manager) { manager.tmxConfig_->loadTMXConfig(); },
        [](auto&) { NewTutorialConfig::loadNewTutorialConfig(); },
        [](auto&) { EquipmentConfig::loadEquipmentConfig(); },
        [](auto&) { QuestDetail::loadQuestDetail(); },
        [](auto&) { GemConfig::loadGemConfig(); },
        [](auto&) { MaterialDesc::loadMaterialDesc(); },
        [](auto&) { RateEquipmentConfig::loadRateEquipmentConfig(); },
        [](auto&) { ItemConfig::loadItemConfig(); },
        [](auto&) { ItemTabConfig::loadConfigs(); },
        [](auto&) { BlackMarketConfig::loadConfigs(); },
        [](auto&) { AuctionConfig::loadConfigs(); },
        [](auto&) { ItemDesc::loadItemDesc(); },
        [](auto&) { SkillDesc::loadSkillDesc(); },
        [](auto&) { ScienceDesc::loadScienceDesc(); },
        [](auto&) { ScienceConfig::loadScienceConfig(); },
        [](auto& manager) { MailAttachmentFavorites::loadMailAttachmentFavorites(manager.favorites_); },
        [](auto&) { MailDesc::loadMailDesc(); },
        [](auto&) { RankDesc::loadRankDesc(); },
        [](auto&) { SoundDesc::loadSoundDesc(); },
        [](auto&) { WorldConfigManager::getInstance()->loadMonsterDescs(); },
        [](auto&) { SearchConfig::loadSearchConfig(); },
    };
    engine::log("loadConfig-init-end");
}

void ConfigManager::loadConfig() {
    // Comes before the first loader, so that the count starts at 0 and the loaders do not add to
    // the rows of an earlier run.
    guard_([this] { resetTables(); });
    engine::log("loadConfig-start");
    engine::log("loadConfig-ing");
    // Only this result picks the notification. It is true as well when there is no archive on
    // disk, because the controller then returns without throwing and keeps what it has.
    const bool hasDatabase = run(loaders_.front());
    // The results are not looked at: a loader that fails leaves its own table short but does not
    // stop those after it, and shows only in the count.
    for (size_t index = 1; index < loaders_.size(); ++index) run(loaders_[index]);
    engine::log("config-count=%d", getCount());
    // Posted after the last loader, so a listener that reads the tables on kLoadingFinished finds
    // the run complete.
    notifyLater(hasDatabase ? kLoadingFinished : kLoadingFailed);
    engine::log("loadConfig-end");
}

void ConfigManager::resetTables() {
    engine::log("loadConfig-reset-start");
    // ArmDesc has no loader in `init`. Its rows come back one by one through `findOrRead` in
    // `getArmDesc`.
    ArmDesc::table().reset();
    SkillDesc::table().reset();
    ScienceConfig::table().reset();
    ScienceDesc::table().reset();
    // A new object instead of an emptied one: whoever still holds the earlier pointer keeps its
    // content unchanged.
    tmxConfig_ = std::make_shared<TMXConfig>();
    MailDesc::table().reset();
    RankDesc::table().reset();
    SoundDesc::table().reset();
    count_ = 0;
    engine::log("loadConfig-reset-end");
}

bool ConfigManager::run(Loader loader) {
    return guard_([&] {
        loader(*this);
        // Reached only if the loader did not throw, so a failed one is not counted.
        ++count_;
        return true;
    });
}

std::shared_ptr<DataConfig> ConfigManager::getDataConfig(const std::string& id) {
    return DataConfig::table().findOrRead(id);
}

std::shared_ptr<ArmDesc> ConfigManager::getArmDesc(int32_t id) { return ArmDesc::table().findOrRead(id); }

void ConfigManager::addArmDesc(const ValueMap& row, bool replace) {
    ArmDesc::table().put(makeRecord<ArmDesc>(row), replace);
}

std::shared_ptr<ScienceConfig> ConfigManager::getScienceConfig(int32_t id) { return ScienceConfig::table().find(id); }

std::shared_ptr<ScienceDesc> ConfigManager::getScienceDesc(int32_t id) { return ScienceDesc::table().find(id); }

const ConfigManager::TableRows<ScienceDesc>& ConfigManager::getScienceDescs() { return ScienceDesc::table().all(); }

void ConfigManager::addScienceConfig(const ValueVector& rows) { ScienceConfig::addScienceConfig(rows); }

void ConfigManager::addScienceDesc(const ValueVector& rows) { ScienceDesc::addScienceDesc(rows); }

std::shared_ptr<MailDesc> ConfigManager::getMailDesc(int32_t id) { return MailDesc::table().find(id); }

std::shared_ptr<SoundDesc> ConfigManager::getSoundDesc(int32_t id) { return SoundDesc::table().find(id); }

const ConfigManager::TableRows<SoundDesc>& ConfigManager::getSoundDescs() { return SoundDesc::table().all(); }

std::shared_ptr<RankDesc> ConfigManager::getRankDesc(int32_t id) { return RankDesc::table().find(id); }

std::vector<std::shared_ptr<RankDesc>> ConfigManager::getRankDescs() {
    // The table gives the rows released under `Released::Leaderboard`, and they are then sorted by
    // their order column, not by id.
    return sortedBy(RankDesc::table().released(Released::Leaderboard), &RankDesc::getOrder);
}

std::shared_ptr<SkillDesc> ConfigManager::getSkillDesc(int32_t id) { return SkillDesc::table().find(id); }

const ConfigManager::TableRows<SkillDesc>& ConfigManager::getSkillDescs() { return SkillDesc::table().all(); }

// Goes through the whole skill table and compares the hero's id, nothing else. A hero without
// skills gets an empty map.
ConfigManager::Rows<SkillDesc> ConfigManager::getActiveSkillDescs(int32_t heroId) {
    Rows<SkillDesc> skills;
    for (const auto& [id, skill] : getSkillDescs()) {
        // The hint saves the search while ids arrive in ascending order; the map comes out the
        // same in any order.
        if (skill->getHeroId() == heroId) skills.emplace_hint(skills.end(), id, skill);
    }
    return skills;
}

void ConfigManager::addSkillDesc(const ValueVector& rows) { SkillDesc::modifySkillDesc(rows); }

std::shared_ptr<TMXConfig> ConfigManager::getTMXConfig() {
    // The pointer is copied inside the guard because `resetTables` replaces it there, perhaps on
    // the loading thread.
    return guard_([this] { return tmxConfig_; });
}

void ConfigManager::addMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y) {
    if (!canBeFavorite(mailId, x, y)) return;
    guard_([&] {
        // `try_emplace` makes an entry only for a mail that has none yet; either way `first` leads
        // to the mail's entry, which takes the new position beside its earlier ones.
        favorites_.try_emplace(mailId, mailId).first->second.addPos(x, y);
        // The whole map is written after each change, still inside the guard, so that no other
        // change falls between the two steps.
        MailAttachmentFavorites::saveMailAttachmentFavorites(favorites_);
    });
}

bool ConfigManager::isHaveMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y) const {
    if (!canBeFavorite(mailId, x, y)) return false;
    // `contains` has to come first, as `at` throws for a mail without favorites.
    return guard_([&] { return favorites_.contains(mailId) && favorites_.at(mailId).isHavePos(x, y); });
}

void ConfigManager::resetMailAttachmentFavorites() {
    guard_([this] {
        favorites_.clear();
        // The empty map is saved too; otherwise the loader for favorites could bring the old ones
        // back in the next run.
        MailAttachmentFavorites::saveMailAttachmentFavorites(favorites_);
    });
}

ConfigManager::ConfigManager() = default;
ConfigManager::~ConfigManager() = default;
