#pragma once

#include <array>
#include <climits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/Data/Mail/BaseExtendMail.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Report/BattleSectionWidgets.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Mail/Report/ReportRowWidgets.h"
#include "Classes/View/Widget/ScrollLayer.h"

class MailCommandWidget;
class MonsterDesc;
class ScoutReport;
class ErrorScoutReport;
class ErrorAttackMonsterReport;
class ErrorNoFightReport;
class ErrorResourceHelpReport;
class ErrorReinforce;

// What a scout report shows of a tile of type `t` at scout level `L`.
bool canShowScoutLevelTip(int32_t t, int32_t L);
bool canShowScoutResource(int32_t t);
bool canShowScoutHero(int32_t L);
bool canShowScoutTroop(int32_t t);
bool canShowScoutTrap(int32_t t);
bool canShowScoutReinforceUsers(int32_t t, int32_t L);
bool canShowScoutReinforce(int32_t t, int32_t L);
bool canShowScoutRally(int32_t t, int32_t L);
bool canShowScoutBuilding(int32_t t, int32_t L);
bool canShowScoutCityBuff(int32_t t, int32_t L);
/// The key of a scouted lord's status: away or captured; empty for any other.
std::string getHeroStatusText(int32_t status);

/// The scrolling body of a report: its picture, the sections that its kind calls for, and the command bar under
/// them. Battle reports draw both sides in two columns, over the button of their detail.
class NewMailReportInfoLayer : public ScrollLayer {
public:
    struct PictureInfo {
        std::string caption;
        std::string image;
    };
    using ReportResource = NewMailReportResourceWidget::ReportResource;
    using Titles = std::pair<std::string, std::string>;

    /// The room that the detail button takes under the battle columns.
    static constexpr float kDetailStripRoom = 90;

    static NewMailReportInfoLayer* create() { return createScreen<NewMailReportInfoLayer>(); }
    ~NewMailReportInfoLayer() override;

    bool init();
    /// Draws the report anew; a shared report (`external`) keeps its command bar's room but hides it.
    void updateMail(const MailData::Ptr& mail, MailType type, MailDataPlace place, bool external);
    bool onClick(engine::Touch* touch) override;
    bool touchesBegan(const engine::Touches& touches, engine::Event* event) override;
    bool touchesMoved(const engine::Touches& touches, engine::Event* event) override;
    void onMailReportBattleDetailWindowClosed();

    static PictureInfo getReportPictureInfo(const MailData::Ptr& mail);
    static ValueMap getSoldier(const std::string& icon, const std::string& name, const std::string& info);
    static ValueMap getGeneral(const std::string& icon, const std::string& name);

    /// The rows of resources and items, each amount behind `prefix`. The loot form leaves out the resources that
    /// have no room in the warehouse unless `includeAll`.
    static std::vector<ReportResource> getLootRows(const ResourceInfo& info, const std::string& prefix,
                                                   bool includeAll);
    static std::vector<ReportResource> getHelpRows(const ResourceInfo& info, const std::string& prefix);
    static void addItemRows(std::vector<ReportResource>& rows, const ValueMap& items, const std::string& prefix);
    static void addLoyaltyRow(std::vector<ReportResource>& rows, const ResourceInfo& info);

    // The sections, each stacked under the cursor, which moves down by its height.
    void showPictureWidget(float* y, const PictureInfo& picture);
    void showTipInfoWidget(float* y, const std::string& text);
    void showResourceWidget(float* y, const Titles& titles, const std::vector<ReportResource>& rows);
    void showInfosWidget(float* y, const std::string& title, const std::vector<std::string>& lines);
    void showLordInfoWidget(float* y, const std::string& icon, const std::string& name, const std::string& message,
                            const std::string& border, int32_t headId, const std::string& customHead);
    void showRowsTextNumWidget(float* y, const std::string& title,
                               const std::vector<MailReportRowTextNumWidget::CountRow>& rows);
    void showRowsTextNumWidget(float* y, const std::string& title, const std::string& total,
                               const std::vector<MailReportRowTextNumWidget::CountRow>& rows);
    void showRowsTextNumWidget(float* y, const std::string& title, const std::string& total,
                               const std::vector<MailReportRowTextNumWidget::TextRow>& rows);
    void showRowsTextLevelWidget(float* y, const std::string& title,
                                 const std::vector<MailReportRowTextNumWidget::LevelRow>& rows);
    void showRowsTextLevelWidget(float* y, const std::string& title, const std::string& total,
                                 const std::vector<MailReportRowTextNumWidget::LevelRow>& rows);
    void showRowTitleWidget(float* y, const std::string& title, const std::string& value);
    void showRowsTextTimeWidget(float* y, const std::string& title,
                                const std::vector<std::pair<std::string, int32_t>>& rows);
    void showRowsTextTextWidget(float* y, const std::string& title,
                                const std::vector<std::pair<std::string, std::string>>& rows);
    void showTroopsWidget(float* y, const Titles& titles, const ValueVector& troops);
    void showHeroVsMonsterWidget(float* y, const MailReportHeroVsMonsterWidget::HeroInfo& hero,
                                 const std::shared_ptr<MonsterDesc>& monster,
                                 const MailReportHeroVsMonsterWidget::MonsterInfo& info);
    void showComboAttackWidget(float* y, const MailReportComboAttackWidget::ComboAttackInfo& info);
    void showSkillsWidget(float* y, const std::string& title,
                          const std::vector<MailReportSkillsWidget::SkillInfo>& skills);
    int32_t showBattleGeneralWidget(float* y, bool left, const std::string& title, int32_t headId, int32_t borderId,
                                    const std::string& name, int32_t serverId, engine::Vec2 position,
                                    const std::string& power, const std::string& customHead, const MailData::Ptr& mail);
    int32_t showBattleLossesWidget(float* y, bool left, const std::string& title, const std::string& value);
    int32_t showBattleTroopsWidget(float* y, bool left, const std::string& title,
                                   const NewMailReportBattleTroopsWidget::BattleResult& result,
                                   const BattlePlayerInfo& info);
    /// The same for a monster-attack report's side, with its hero only when `showHero`.
    int32_t showBattleTroopsWidget(float* y, bool left, const std::string& title,
                                   const NewMailReportBattleTroopsWidget::BattleResult& result,
                                   const BattlePlayerInfo& info, bool showHero);

    // The scout report's sections; nothing for a null cursor or report.
    using ScoutThresholds = std::array<int32_t, 5>;
    void doShowUnScout(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutLevelTip(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutResource(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutHero(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutMonster(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutTroop(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutTrap(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutHospital(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutReinforceUsers(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutReinforce(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutRally(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutBuilding(float* y, const std::shared_ptr<ScoutReport>& report);
    void doShowScoutCityBuff(float* y, const std::shared_ptr<ScoutReport>& report);
    /// A table of troops that shows more the higher the level climbs over its five thresholds.
    void doShowScoutTroop(float* y, const std::string& titleKey, const ScoutThresholds& thresholds, int32_t level,
                          const CountMap& troops);

    MailCommandWidget* getCommandBar() const { return commandBar; }
    engine::Widget* getDetailStrip() const { return detailStrip; }
    engine::Widget* getHeroPopup() const { return heroPopup; }
    const std::vector<engine::Widget*>& getSectionWidgets() const { return sectionWidgets; }

private:
    /// A section made, added under the cursor and filled: `fillSection` gets the widget.
    template <class Section, class FillSection>
    Section* addSection(float* y, const char* builder, FillSection fillSection);
    template <class Section, class FillSection>
    int32_t addBattleBlock(float* y, bool left, const char* builder, FillSection fillSection);
    void updateReport(engine::Widget* widget, float* y);
    int32_t doAlignBattleWidget(engine::Widget* widget, float* y, bool left);

    void updateBattleReport(const MailData::Ptr& mail, float* y);
    void updateScoutReport(const MailData::Ptr& mail, float* y);
    // The smaller kinds: each draws nothing, not even its picture, for a mail whose view cannot be made.
    void updateResourceHelpReport(const MailData::Ptr& mail, float* y);
    void updateAssistReport(const MailData::Ptr& mail, float* y);
    void updateOccupiedCampReport(const MailData::Ptr& mail, float* y);
    void updateMarchErrorReport(const MailData::Ptr& mail, float* y);
    void updateInjuredReport(const MailData::Ptr& mail, float* y);
    void updatePeaceShieldReport(const MailData::Ptr& mail, float* y);
    void updateScoutErrorReport(const MailData::Ptr& mail, float* y);
    void updateMonsterAttackErrorReport(const MailData::Ptr& mail, float* y);
    void updateAttackErrorReport(const MailData::Ptr& mail, float* y);
    void updateResourceHelpErrorReport(const MailData::Ptr& mail, float* y);
    void updateAssistErrorReport(const MailData::Ptr& mail, float* y);
    template <class View>
    void doShowErrorTip(float* y, const std::shared_ptr<View>& view);
    void doShowErrorScout(float* y, const std::shared_ptr<ErrorScoutReport>& view) { doShowErrorTip(y, view); }
    void doShowErrorAttackMonster(float* y, const std::shared_ptr<ErrorAttackMonsterReport>& view) {
        doShowErrorTip(y, view);
    }
    void doShowErrorNoFight(float* y, const std::shared_ptr<ErrorNoFightReport>& view) { doShowErrorTip(y, view); }
    void doShowResourceHelpErrorReport(float* y, const std::shared_ptr<ErrorResourceHelpReport>& view) {
        doShowErrorTip(y, view);
    }
    void doShowAssistErrorReport(float* y, const std::shared_ptr<ErrorReinforce>& view) { doShowErrorTip(y, view); }
    // The blocks of a battle column under its header and losses; each gives its height.
    int32_t doShowBattleTroops(float* y, bool left, const BattlePlayerInfo& info, bool monsterReport);
    int32_t doShowBattleSkill(float* y, bool left, const BattlePlayerInfo& info);
    int32_t doShowBattleResearch(float* y, bool left, const BattlePlayerInfo& info);
    int32_t doShowBattleBeastEffect(float* y, bool left, const BattlePlayerInfo& info);
    /// One troop row a type that the table knows, with its count as `countText` writes it.
    static ValueVector troopRows(const CountMap& troops, std::string (*countText)(int64_t), int64_t* total = nullptr);
    /// The system's lord card with a message: the injury and shield reports.
    void showSystemLord(float* y, const std::string& message);
    void updateBeScoutReport(const MailData::Ptr& mail, float* y);
    void updateAttackMonsterReport(const MailData::Ptr& mail, float* y);
    void updateNewDraAttackMonsterReport(const MailData::Ptr& mail, float* y);
    /// One column of a battle: header, losses, troops and the side's skills; returns its height.
    int32_t showBattleColumn(float* y, bool left, const std::string& title, const BattlePlayerInfo& info,
                             int32_t serverId, const MailData::Ptr& mail, bool monsterReport);
    void showBattleSkillBlocks(float* y, bool left, const BattlePlayerInfo& info, bool withSkills, bool withResearch,
                               int32_t& height);
    /// Closes two columns that started at `top`: the cursor goes under the longer one and the detail button.
    void closeBattleColumns(float* y, float left, float right, int32_t leftHeight, int32_t rightHeight);
    void showRewardRows(float* y, const ResourceInfo& reward);
    bool showHeroPopup(engine::Touch* touch);

    std::vector<engine::Widget*> sectionWidgets;
    MailCommandWidget* commandBar = nullptr;
    engine::Widget* detailStrip = nullptr;
    int32_t mailId = INT_MAX;
    MailData::Ptr mail;
    engine::Widget* heroPopup = nullptr;
    MailReportHeroVsMonsterWidget* monsterHeroWidget = nullptr;
    NewMailReportBattleTroopsWidget* ownTroopsWidget = nullptr;
    NewMailReportBattleTroopsWidget* otherTroopsWidget = nullptr;
};
