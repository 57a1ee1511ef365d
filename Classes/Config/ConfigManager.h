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

class ArmDesc;
class DataConfig;
class MailDesc;
class RankDesc;
class ScienceConfig;
class ScienceDesc;
class SkillDesc;
class SoundDesc;
class TMXConfig;

/// Loads the configuration in the background, and is the way to the tables that every load renews.
class ConfigManager : public engine::Singleton<ConfigManager> {
public:
    /// A loading run posts one of these two. After a failure the earlier database, if any, is still in use.
    static constexpr const char* kLoadingFinished = "ui_config_loading_finished";
    static constexpr const char* kLoadingFailed = "ui_config_loading_failed";

    template <class Row>
    using Rows = std::map<int32_t, std::shared_ptr<Row>>;

    void init();
    /// One loading run, on the calling thread.
    void loadConfig();
    /// How many of the loaders have succeeded in this run, for the loading bar.
    int32_t getCount() const { return count_; }
    int32_t getTotal() const { return static_cast<int32_t>(loaders_.size()); }

    // Each lookup gives null for a row that is missing.

    std::shared_ptr<DataConfig> getDataConfig(const std::string& id);
    std::shared_ptr<MailDesc> getMailDesc(int32_t id);
    std::shared_ptr<SoundDesc> getSoundDesc(int32_t id);
    const Rows<SoundDesc>& getSoundDescs();
    std::shared_ptr<RankDesc> getRankDesc(int32_t id);
    /// The released leaderboards, in their order.
    std::vector<std::shared_ptr<RankDesc>> getRankDescs();
    std::shared_ptr<ArmDesc> getArmDesc(int32_t id);
    void addArmDesc(const ValueMap& row, bool replace);
    std::shared_ptr<SkillDesc> getSkillDesc(int32_t id);
    const Rows<SkillDesc>& getSkillDescs();
    Rows<SkillDesc> getActiveSkillDescs(int32_t heroId);
    void addSkillDesc(const ValueVector& rows);
    std::shared_ptr<ScienceConfig> getScienceConfig(int32_t id);
    std::shared_ptr<ScienceDesc> getScienceDesc(int32_t id);
    const Rows<ScienceDesc>& getScienceDescs();
    void addScienceConfig(const ValueVector& rows);
    void addScienceDesc(const ValueVector& rows);
    std::shared_ptr<TMXConfig> getTMXConfig();

    void addMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y);
    bool isHaveMailAttachmentFavorites(int32_t mailId, int32_t x, int32_t y) const;
    void resetMailAttachmentFavorites();

    // Read these back through ReleasedIds.
    void setHeroReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Hero, ids); }
    void setHeroBoostReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::HeroBoost, ids); }
    void setCityBoostReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::CityBoost, ids); }
    void setArmDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ArmDesc, ids); }
    void setTempleReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Temple, ids); }
    void setGearSetReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GearSet, ids); }
    void setBuildingSheetReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BuildingSheet, ids); }
    void setAvatarHallReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AvatarHall, ids); }
    void setScienceDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ScienceDesc, ids); }
    void setScienceConfigReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::ScienceConfig, ids); }
    void setVipDescReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::VipDesc, ids); }
    void setQuestDetailReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::QuestDetail, ids); }
    void setPlayerStatsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::PlayerStats, ids); }
    void setAllianceStatsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceStats, ids); }
    void setAllianceManageReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceManage, ids); }
    void setAllianceRankReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::AllianceRank, ids); }
    void setMoreReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::More, ids); }
    void setLeaderboardReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Leaderboard, ids); }
    void setNoticeReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Notice, ids); }
    void setGcmPushReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GcmPush, ids); }
    void setTmxReleaseIdReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Tmx, ids); }
    void setBlackMarketReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BlackMarket, ids); }
    void setAuctionReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Auction, ids); }
    void setGroupVsReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::GroupVs, ids); }
    void setSuperBeastReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::SuperBeast, ids); }
    void setSuperBeastLvReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::SuperBeastLv, ids); }
    void setCheckinReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::Checkin, ids); }
    void setBpShopReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BpShop, ids); }
    void setBpLeaderboardReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::BpLeaderboard, ids); }
    void setMagicFormulaReleaseIds(const ValueVector& ids) { ReleasedIds::set(Released::MagicFormula, ids); }

private:
    using Loader = void (*)(ConfigManager& manager);

    void resetTables();
    bool run(Loader loader);

    Guard guard_{"ConfigManager"};
    std::vector<Loader> loaders_;
    std::atomic<int32_t> count_ = 0;
    MailAttachmentFavorites::Map favorites_;
    std::shared_ptr<TMXConfig> tmxConfig_;
};
