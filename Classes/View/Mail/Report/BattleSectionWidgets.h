#pragma once

#include <functional>
#include <string>

#include "Classes/Data/Mail/BattleReport.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

// The sections of one side of a battle: its header, its troops with the traps and the hero under them, and its
// skills, researches and beast effects. Battle and monster-attack reports share the side's record.

/// A side's header: portrait, name, place and the power that it lost.
class NewMailReportBattleGeneralWidget : public UIWidget {
public:
    static constexpr char kOwnerName[] = "NewMailReportBattleGeneralWidget";
    /// The head and border of a monster, whose picture is its icon.
    static constexpr int32_t kMonsterHead = 20211107;

    static NewMailReportBattleGeneralWidget* create() { return createScreen<NewMailReportBattleGeneralWidget>(); }
    ~NewMailReportBattleGeneralWidget() override;
    bool init();
    void updateGeneral(const std::string& titleKey, int32_t headId, int32_t borderId, const std::string& name,
                       int32_t serverId, engine::Vec2 position, const std::string& powerText,
                       const std::string& customHead, const MailData::Ptr& mail);

private:
    engine::Widget* root = nullptr;
};

/// The traps of a side.
class NewMailReportBattleTrapsWidget : public UIWidget {
public:
    struct BattleResult {
        std::string total;
        std::string lost;
        std::string survived;
    };

    static NewMailReportBattleTrapsWidget* create() { return createScreen<NewMailReportBattleTrapsWidget>(); }
    bool init();
    void updateBattleTraps(const std::string& titleKey, const BattleResult& result);

private:
    engine::Widget* root = nullptr;
};

/// A side's hero: name, level and the experience gained, which the player's own hero shows as a link.
class NewMailReportBattleHeroWidget : public UIWidget {
public:
    /// Reports from before this time carry no experience.
    static constexpr int32_t kExperienceSince = 1537920000;

    static NewMailReportBattleHeroWidget* create() { return createScreen<NewMailReportBattleHeroWidget>(); }
    bool init();
    void updateBattleHero(const BattlePlayerInfo& info);
    void updateAttackMonsterBattleHero(const BattlePlayerInfo& info, bool unused);
    /// Whether the touch is on the experience of a hero that has one.
    bool toucheBegan(engine::Touch* touch);

    int32_t getHeroExp() const { return heroExp; }
    double getHeroExpPercent() const { return heroExpPercent; }
    const std::string& getUid() const { return uid; }

private:
    int32_t heroExp = -1;
    double heroExpPercent = 0;
    std::string uid;
    engine::Widget* root = nullptr;
};

/// A side's troops in a table, with its traps and its hero stacked under it.
class NewMailReportBattleTroopsWidget : public UIWidget {
public:
    struct BattleResult {
        std::string total;
        std::string wounded;
        std::string losses;
        std::string survivors;
    };

    static NewMailReportBattleTroopsWidget* create() { return createScreen<NewMailReportBattleTroopsWidget>(); }
    bool init();
    /// A battle report's side: always with its hero.
    void updateBattleTroops(const std::string& titleKey, const BattleResult& result, const BattlePlayerInfo& info);
    /// A monster-attack report's side: with its hero only when `showHero`.
    void updateBattleTroops(const std::string& titleKey, const BattleResult& result, const BattlePlayerInfo& info,
                            bool showHero);
    void doShowBattleTraps(const BattlePlayerInfo& info);
    void doShowBattleHero(const BattlePlayerInfo& info);
    /// Adds a section at the bottom, raising those above it.
    void doAlignWidgets(engine::Widget* section);
    bool toucheBegan(engine::Touch* touch, engine::Event* event);

    NewMailReportBattleHeroWidget* getHeroWidget() const { return heroWidget; }

private:
    void fillTable(const std::string& titleKey, const BattleResult& result, const BattlePlayerInfo& info);

    NewMailReportBattleHeroWidget* heroWidget = nullptr;
    engine::Widget* root = nullptr;
    bool showHero = false;
    std::vector<engine::Widget*> sections;
};

/// A side's skills, researches or beast effects, the strongest marked.
class NewMailReportBattleSkillWidget : public UIWidget {
public:
    using NameOf = std::function<std::string(int32_t)>;

    static NewMailReportBattleSkillWidget* create() { return createScreen<NewMailReportBattleSkillWidget>(); }
    bool init() { return UIWidget::init(); }
    void updateBattleSkill(const BattlePlayerInfo& info);
    void updateBattleResearch(const BattlePlayerInfo& info);
    void updateBattleBeastEffect(const BattlePlayerInfo& info);
    void doUpdateWidget(const std::string& titleKey, const CountMap& entries, const NameOf& nameOf, bool isBeast);

private:
    void initWidget();
    void initTitle();

    engine::Widget* root = nullptr;
};
