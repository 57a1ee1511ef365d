#pragma once

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Mail/Report/ReportListWidgets.h"
#include "Classes/View/Widget/UIWidget.h"

class MonsterDesc;

// The small rows that a report stacks: each loads one layout, shows one kind of line, and leaves its own size equal
// to the height that it takes.

/// A row with one layout as its root.
class ReportRowWidget : public UIWidget {
protected:
    /// How the root is hung: `plain` leaves its anchor, enabled and touch flags as the layout has them.
    enum class RootForm { kRead, kPlain, kPooled };
    bool initRow(const char* layoutName, RootForm form);

    engine::Widget* root = nullptr;
};

/// A tip of one text.
class MailReportTipWidget : public ReportRowWidget {
public:
    static MailReportTipWidget* create() { return createScreen<MailReportTipWidget>(); }
    bool init() { return UIWidget::init() && initRow("new/mail_battlereport_view_02_1", RootForm::kRead); }
    void updateWidget(const std::string& key);
};

/// A title on the left and one on the right.
class MailReportRowTitleWidget : public ReportRowWidget {
public:
    static MailReportRowTitleWidget* create() { return createScreen<MailReportRowTitleWidget>(); }
    bool init();
    void updateWidget(const std::string& left, const std::string& right);
};

/// The troops that a side lost.
class MailReportBattleTroopLossWidget : public ReportRowWidget {
public:
    static MailReportBattleTroopLossWidget* create() { return createScreen<MailReportBattleTroopLossWidget>(); }
    bool init() { return UIWidget::init() && initRow("new/mail_battlereport_view_05_1", RootForm::kRead); }
    void updateLoss(const std::string& title, const std::string& value);
};

/// A title over one or two lines.
class MailReportInfosWidget : public ReportRowWidget {
public:
    static MailReportInfosWidget* create() { return createScreen<MailReportInfosWidget>(); }
    bool init() { return UIWidget::init() && initRow("new/mail_battlereport_view_09_1", RootForm::kRead); }
    void updateInfos(const std::string& title, const std::vector<std::string>& lines);
};

/// A lord's card: portrait, frame, name and a text that may take several lines.
class MailReportLordInfoWidget : public ReportRowWidget {
public:
    static constexpr float kLeastHeight = 170;

    static MailReportLordInfoWidget* create() { return createScreen<MailReportLordInfoWidget>(); }
    ~MailReportLordInfoWidget() override;
    bool init() { return UIWidget::init() && initRow("new/mail_system_detail_05_1", RootForm::kPlain); }
    /// `headId` -1: `head` and `border` are pictures.
    void updateWidget(const std::string& head, const std::string& name, const std::string& content,
                      const std::string& border, int32_t headId, const std::string& customHead);
};

/// A titled list of names and numbers over a total: the most used row of reports.
class MailReportRowTextNumWidget : public ReportListSection {
public:
    using TextRow = std::pair<std::string, std::string>;
    /// Name, count and whether the count is an estimate.
    using CountRow = std::tuple<std::string, int32_t, bool>;
    using LevelRow = std::pair<std::string, int32_t>;

    static MailReportRowTextNumWidget* create() { return createScreen<MailReportRowTextNumWidget>(); }
    bool init() { return initSection(); }
    /// Each fill replaces the rows of the one before.
    void updateWidget(const std::string& title, const std::string& total, const std::vector<TextRow>& rows);
    /// The total is the sum of the counts.
    void updateWidget(const std::string& title, const std::vector<CountRow>& rows);
    void updateWidget(const std::string& title, const std::string& total, const std::vector<CountRow>& rows);
    /// Every level shown, 0 too; the total is the level text of their sum.
    void updateWidgetLevel(const std::string& title, const std::vector<LevelRow>& rows);
    /// Levels below 1 shown empty.
    void updateWidgetLevel(const std::string& title, const std::string& total, const std::vector<LevelRow>& rows);
};

/// A titled list of names and values without a total; each fill adds its rows.
class MailReportRowTextTimeWidget : public ReportListSection {
public:
    static MailReportRowTextTimeWidget* create() { return createScreen<MailReportRowTextTimeWidget>(); }
    bool init() { return initSection("new/mail_battlereport_view_08_1", false); }
    void updateWidget(const std::string& title, const std::vector<std::pair<std::string, int32_t>>& rows);
    void updateWidget(const std::string& title, const std::vector<std::pair<std::string, std::string>>& rows);

private:
    void addRows(const std::string& title, const std::vector<std::pair<std::string, std::string>>& rows);
};

/// The streak of a hunt's attacks and what it added.
class MailReportComboAttackWidget : public ReportRowWidget {
public:
    struct ComboAttackInfo {
        int32_t attackStreak = 0;
        /// A percentage.
        float attackEffect = 0;
    };

    static MailReportComboAttackWidget* create() { return createScreen<MailReportComboAttackWidget>(); }
    bool init() { return UIWidget::init() && initRow("new/mail_attack_view_02_1", RootForm::kPooled); }
    void updateComboAttackInfo(const ComboAttackInfo& info);
};

/// The player's hero against a monster: the hero's experience and hits, the monster's damage and health.
class MailReportHeroVsMonsterWidget : public ReportRowWidget {
public:
    static constexpr float kCriticalRowHeight = 30;

    struct HeroInfo {
        std::string name;
        int32_t head = 0;
        int32_t experience = 0;
        int32_t attackCount = 0;
        int32_t criticalHits = 0;
        double experiencePercent = 0;
        std::string ownerId;
    };
    struct MonsterInfo {
        int32_t monsterId = 0;
        float damagePercent = 0;
        float healthPercent = 0;
    };

    static MailReportHeroVsMonsterWidget* create() { return createScreen<MailReportHeroVsMonsterWidget>(); }
    bool init() { return UIWidget::init() && initRow("new/mail_attack_view_01_1", RootForm::kPooled); }
    void updateInfo(const HeroInfo& hero, const std::shared_ptr<MonsterDesc>& monster, const MonsterInfo& info);
    /// Whether the touch is on the experience.
    bool toucheBegan(engine::Touch* touch, engine::Event* event);

    int32_t getExperience() const { return experience; }
    double getExperiencePercent() const { return experiencePercent; }
    const std::string& getOwnerId() const { return ownerId; }

private:
    void updateHero(const HeroInfo& hero);
    void updateMonster(const std::shared_ptr<MonsterDesc>& monster, const MonsterInfo& info);

    int32_t experience = 0;
    double experiencePercent = 0;
    std::string ownerId;
};

/// A titled list of the skills that a hunt used.
class MailReportSkillsWidget : public ReportRowWidget {
public:
    struct SkillInfo {
        std::string name;
    };

    static MailReportSkillsWidget* create() { return createScreen<MailReportSkillsWidget>(); }
    bool init();
    /// With no skill, only the title is written and the widget keeps no size.
    void updateSkills(const std::string& title, const std::vector<SkillInfo>& skills);

private:
    std::vector<engine::Widget*> rows;
};
