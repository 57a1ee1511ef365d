#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Alliance/Member/AllianceMemberRows.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceHeadlineWidget;
class AsyncImageLoader;

namespace engine {
class ColorLayer;
}

/// A row of another alliance's member list: a rank's title, or one member with head, name, headline, power and
/// kills, whose head opens the lord's profile and whose mail sign writes to him.
class AllianceManageMemberWidget : public UIWidget {
public:
    static constexpr char kTitleLayout[] = "new/league_main_09_administrate15_1";
    static constexpr char kMemberLayout[] = "new/league_new_league11_1";
    static constexpr float kTitleHeight = 65;
    static constexpr float kMemberHeight = 135;

    using Info = AllianceMemberTableInfo;
    enum InfoType : int32_t { kTitle = AllianceMemberTableInfo::kHeader, kMember = AllianceMemberTableInfo::kMember };
    using MailCallback = std::function<void(const std::string& memberId, const std::string& nickname)>;
    using HeadCallback = std::function<void(const std::string& memberId)>;

    static AllianceManageMemberWidget* create() { return createScreen<AllianceManageMemberWidget>(); }
    ~AllianceManageMemberWidget() override;
    bool init();
    void onExit() override;
    /// Only a member's head and mail sign act.
    bool onClick(engine::Touch* touch);

    void updateMember(const Info& row);
    /// A title 65 high, a member 135, anything else nothing.
    static float getHeight(const Info& row);

    const Info& getInfo() const { return info; }
    engine::Widget* getTitleLayout() const { return titleLayout; }
    engine::Widget* getMemberLayout() const { return memberLayout; }

    MailCallback mailCallback = [](const std::string&, const std::string&) {};
    HeadCallback headCallback = [](const std::string&) {};

private:
    void updateTitleWidget();
    void updateMemberWidget();
    void removeHeadline();

    Info info;
    engine::Widget* titleLayout = nullptr;
    engine::Widget* memberLayout = nullptr;
    AllianceHeadlineWidget* headline = nullptr;
};

/// The list of another alliance's members, by rank from the leader down, each rank's strongest first.
class AllianceManageMemberTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomBorder = 150;

    static AllianceManageMemberTableViewLayer* create() { return createScreen<AllianceManageMemberTableViewLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The rows of the members that the alliance has now.
    void updateMembers(const std::string& allianceId);
    const std::vector<AllianceManageMemberWidget::Info>& getRows() const { return rows; }

private:
    void onMailClicked(const std::string& memberId, const std::string& nickname);
    void onUserHeadClicked(const std::string& memberId);

    std::vector<AllianceManageMemberWidget::Info> rows;
    std::vector<float> rowHeights;
};

/// The members of an alliance other than the player's own, read-only.
class AllianceManageMemberLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kListPriority = 400;

    static AllianceManageMemberLayer* create() { return createScreen<AllianceManageMemberLayer>(); }
    ~AllianceManageMemberLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the alliance's members once the list's pictures are loaded; nothing while a request waits.
    void updateMembers(const std::string& allianceId);

    AllianceManageMemberTableViewLayer* getList() const { return list; }
    const std::string& getAllianceId() const { return allianceId; }

private:
    void doUpdateMembers();
    void onMembersListUpdated(engine::Payload payload);

    AllianceManageMemberTableViewLayer* list = nullptr;
    engine::Widget* background = nullptr;
    engine::ColorLayer* mask = nullptr;
    std::string allianceId;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    bool sheetLoaded = false;
};
