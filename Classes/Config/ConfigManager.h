/*
 * Declares the single object that runs the configuration loaders and fronts the tables they fill.
 * Call `init` once, then `loadConfig` for each run; other threads can follow the run through the
 * count and wait for one of the two notifications. Lookups hand out shared pointers, so a row in a
 * caller's hands outlives the reset at the start of the next run. The lists of released ids are a
 * separate matter: they are kept by `ReleasedIds`, and the methods here only choose the key.
 */
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Config/MailAttachmentFavorites.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Constants/Guard.h"
#include "Engine/Core/Singleton.h"

// Declared without their headers, since shared pointers and references need no more. Code that
// uses a row's members has to include the header of its class.
class ArmDesc;
class DataConfig;
class MailDesc;
class RankDesc;
class ScienceConfig;
class ScienceDesc;
class SkillDesc;
class SoundDesc;
class TMXConfig;
namespace tables {
// Named here only for the alias `TableRows`, which is returned by reference. The template
// parameters have to match those of the real definition.
template <class Row, class Key>
class Rows;
}

/// Loads the configuration in the background, and is the way to the tables that every load renews.
class ConfigManager : public engine::Singleton<ConfigManager> {
public:
    ConfigManager();
    ~ConfigManager();
    /// A loading run posts one of these two. After a failure the earlier database, if any, is still in use.
    static constexpr const char* kLoadingFinished = "ui_config_loading_finished";
    // Posted only when the first loader, the one that installs the database, fails. If another
    // fails, the run still ends with kLoadingFinished, and `getCount` stays below `getTotal`.
    static constexpr const char* kLoadingFailed = "ui_config_loading_failed";

    template <class Row>
    using Rows = std::map<int32_t, std::shared_ptr<Row>>;
    /// What the table of the row class holds.
    template <class Row>
    using TableRows = tables::Rows<Row, int32_t>;

    // Fills the list of loaders without running them. `loadConfig` takes the first element of that
    // list unchecked, so it must not be called before this.
    void init();
    /// One loading run, on the calling thread.
    void loadConfig();
    /// How many of the loaders have succeeded in this run, for the loading bar.
    int32_t getCount() const { return count_; }
    // 0 until `init` has run, so a progress computed as count / total has to allow for that. With
    // 22 loaders, a count of 11 is half the bar.
    int32_t getTotal() const { return static_cast<int32_t>(loaders_.size()); }

    // Each lookup gives null for a row that is missing.

    std::shared_ptr<DataConfig> getDataConfig(const std::string& id);
    // The result stays valid after a later run, but then shows the row as it was; look it up again
    // after kLoadingFinished to get the new one.
    std::shared_ptr<MailDesc> getMailDesc(int32_t id);
    std::shared_ptr<SoundDesc> getSoundDesc(int32_t id);
    // A reference to the table's own rows, not a copy. The next run resets that table, so do not
    // keep the reference or an iterator across runs.
    const TableRows<SoundDesc>& getSoundDescs();
    std::shared_ptr<RankDesc> getRankDesc(int32_t id);
    /// The released leaderboards, in their order.
    std::vector<std::shared_ptr<RankDesc>> getRankDescs();
    // Uses `findOrRead` where most lookups here use `find`, because no loader fills this table in
    // advance.
    std::shared_ptr<ArmDesc> getArmDesc(int32_t id);
    // Puts one row into the table at run time. It lasts until the next run, whose reset empties
    // the table.
    void addArmDesc(const ValueMap& row, bool replace);
    std::shared_ptr<SkillDesc> getSkillDesc(int32_t id);
    // The table's own rows, with the same limits as `getSoundDescs`.
    const TableRows<SkillDesc>& getSkillDescs();
    // A map of its own, by skill id, that shares the rows with the table. Unlike `getSkillDescs`
    // it can be kept across a loading run.
    Rows<SkillDesc> getActiveSkillDescs(int32_t heroId);
    // Like the two science methods below, this passes the rows on to the row class, which decides
    // how they are merged. The next run resets the table and loads it from the database again.
    void addSkillDesc(const ValueVector& rows);
    std::shared_ptr<ScienceConfig> getScienceConfig(int32_t id);
    std::shared_ptr<ScienceDesc> getScienceDesc(int32_t id);
    const TableRows<ScienceDesc>& getScienceDescs();
    void addScienceConfig(const ValueVector& rows);
    void addScienceDesc(const ValueVector& rows);
    // Null before `init`. Each run puts a new object in place, so ask again after a run instead of
    // keeping the pointer.
    std::shared_ptr<TMXConfig> getTMXConfig();

    // Does nothing for mail id 0 or a position outside the kingdom's map. Otherwise the change is
    // saved at once.
    void addMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y);
    // False as well for an id or position that could not have been added.
    bool isHaveMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y) const;
    // Forgets the favorites of all mails, in memory and in what is saved.
    void resetMailAttachmentFavorites();

    // The ids that the server has released, table by table.
    void setHeroReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Hero, ids); }
    // This getter and those below return a vector of the caller's own, which a later setter call
    // does not change.
    std::vector<int32_t> getHeroReleaseIds() const { return ReleasedIds::get(Released::Hero); }
    // Each setter and the getter after it use the same key. Keep the two in step when adding a
    // pair, or the getter will answer with another table's list.
    void setHeroBoostReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::HeroBoost, ids); }
    std::vector<int32_t> getHeroBoostReleaseIds() const { return ReleasedIds::get(Released::HeroBoost); }
    void setCityBoostReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::CityBoost, ids); }
    std::vector<int32_t> getCityBoostReleaseIds() const { return ReleasedIds::get(Released::CityBoost); }
    // `getArmDesc` looks its row up by id alone and passes no such key, so a caller that cares
    // about release has to compare with this list.
    void setArmDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ArmDesc, ids); }
    std::vector<int32_t> getArmDescReleaseIds() const { return ReleasedIds::get(Released::ArmDesc); }
    void setTempleReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Temple, ids); }
    std::vector<int32_t> getTempleReleaseIds() const { return ReleasedIds::get(Released::Temple); }
    void setGearSetReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GearSet, ids); }
    std::vector<int32_t> getGearSetReleaseIds() const { return ReleasedIds::get(Released::GearSet); }
    void setBuildingSheetReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BuildingSheet, ids); }
    std::vector<int32_t> getBuildingSheetReleaseIds() const { return ReleasedIds::get(Released::BuildingSheet); }
    void setAvatarHallReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AvatarHall, ids); }
    std::vector<int32_t> getAvatarHallReleaseIds() const { return ReleasedIds::get(Released::AvatarHall); }
    void setScienceDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ScienceDesc, ids); }
    std::vector<int32_t> getScienceDescReleaseIds() const { return ReleasedIds::get(Released::ScienceDesc); }
    // Kept apart from the list for `Released::ScienceDesc`: setting one leaves the other as it
    // was.
    void setScienceConfigReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ScienceConfig, ids); }
    std::vector<int32_t> getScienceConfigReleaseIds() const { return ReleasedIds::get(Released::ScienceConfig); }
    void setVipDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::VipDesc, ids); }
    std::vector<int32_t> getVipDescReleaseIds() const { return ReleasedIds::get(Released::VipDesc); }
    void setQuestDetailReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::QuestDetail, ids); }
    std::vector<int32_t> getQuestDetailReleaseIds() const { return ReleasedIds::get(Released::QuestDetail); }
    void setPlayerStatsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::PlayerStats, ids); }
    std::vector<int32_t> getPlayerStatsReleaseIds() const { return ReleasedIds::get(Released::PlayerStats); }
    void setAllianceStatsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceStats, ids); }
    std::vector<int32_t> getAllianceStatsReleaseIds() const { return ReleasedIds::get(Released::AllianceStats); }
    void setAllianceManageReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceManage, ids); }
    std::vector<int32_t> getAllianceManageReleaseIds() const { return ReleasedIds::get(Released::AllianceManage); }
    // Not the list behind `getRankDescs`, which goes by `Released::Leaderboard`.
    void setAllianceRankReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceRank, ids); }
    std::vector<int32_t> getAllianceRankReleaseIds() const { return ReleasedIds::get(Released::AllianceRank); }
    void setMoreReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::More, ids); }
    std::vector<int32_t> getMoreReleaseIds() const { return ReleasedIds::get(Released::More); }
    // Decides which rows `getRankDescs` returns. That method asks the table anew on each call, so
    // a new list needs no loading run.
    void setLeaderboardReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Leaderboard, ids); }
    std::vector<int32_t> getLeaderboardReleaseIds() const { return ReleasedIds::get(Released::Leaderboard); }
    void setNoticeReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Notice, ids); }
    std::vector<int32_t> getNoticeReleaseIds() const { return ReleasedIds::get(Released::Notice); }
    void setGcmPushReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GcmPush, ids); }
    std::vector<int32_t> getGcmPushReleaseIds() const { return ReleasedIds::get(Released::GcmPush); }
    // The doubled words in the name carry no meaning of their own; the key is `Released::Tmx`, as
    // in the getter.
    void setTmxReleaseIdReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Tmx, ids); }
    std::vector<int32_t> getTmxReleaseIdReleaseIds() const { return ReleasedIds::get(Released::Tmx); }
    void setBlackMarketReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BlackMarket, ids); }
    std::vector<int32_t> getBlackMarketReleaseIds() const { return ReleasedIds::get(Released::BlackMarket); }
    void setAuctionReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Auction, ids); }
    std::vector<int32_t> getAuctionReleaseIds() const { return ReleasedIds::get(Released::Auction); }
    void setGroupVsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GroupVs, ids); }
    std::vector<int32_t> getGroupVsReleaseIds() const { return ReleasedIds::get(Released::GroupVs); }
    void setSuperBeastReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::SuperBeast, ids); }
    std::vector<int32_t> getSuperBeastReleaseIds() const { return ReleasedIds::get(Released::SuperBeast); }
    void setSuperBeastLvReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::SuperBeastLv, ids); }
    std::vector<int32_t> getSuperBeastLvReleaseIds() const { return ReleasedIds::get(Released::SuperBeastLv); }
    // `CheckinConfig::getCheckinConfig` goes by this list, while `getCheckinConfigs` gives the
    // rows whatever it says.
    void setCheckinReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Checkin, ids); }
    std::vector<int32_t> getCheckinReleaseIds() const { return ReleasedIds::get(Released::Checkin); }
    void setBpShopReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BpShop, ids); }
    std::vector<int32_t> getBpShopReleaseIds() const { return ReleasedIds::get(Released::BpShop); }
    void setBpLeaderboardReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BpLeaderboard, ids); }
    std::vector<int32_t> getBpLeaderboardReleaseIds() const { return ReleasedIds::get(Released::BpLeaderboard); }
    void setMagicFormulaReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::MagicFormula, ids); }
    std::vector<int32_t> getMagicFormulaReleaseIds() const { return ReleasedIds::get(Released::MagicFormula); }

private:
    using Loader = void (*)(ConfigManager& manager);

    // Called inside the guard. It leaves the favorites and the lists of released ids alone, so
    // both last from one run to the next.
    void resetTables();
    // True if the loader came to its end. Each loader gets a guarded call of its own, so lookups
    // that need the guard can get in between two loaders.
    bool run(Loader loader);

    // Surrounds the loaders, the reset and the access to favorites and map settings after `init`.
    // Lookups in the row tables do not go through it.
    Guard guard_{"ConfigManager"};
    // Written by `init` alone and only read afterwards, which is why `getTotal` reads it without
    // the guard.
    std::vector<Loader> loaders_;
    // Atomic because `getCount` reads it without the guard while a run is still adding to it.
    std::atomic<int32_t> count_ = 0;
    // By mail id, one entry with all positions of that mail. Filled by a loader and written out
    // whole on every change.
    MailAttachmentFavorites::Map favorites_;
    // Replaced, not emptied, at the start of a run and then filled by the second loader.
    std::shared_ptr<TMXConfig> tmxConfig_;
};
