#pragma once

#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

class AllianceData;
class AllianceHeadlineWidget;

namespace engine {
class Text;
class Widget;
}  // namespace engine

/// The body of the profile page that scrolls: the alliance's annual ranking titles, one row each, and under them its
/// description.
class AllianceProfileDescriptionScrollLayer : public ScrollLayer {
public:
    static constexpr char kTitleLayout[] = "new/king_war_5_1";
    static constexpr char kDescriptionLayout[] = "new/league_main_09_administrate09_1";
    /// The room between the last title and the description.
    static constexpr float kDescriptionGap = 60;

    static AllianceProfileDescriptionScrollLayer* create() {
        return createScreen<AllianceProfileDescriptionScrollLayer>();
    }
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Lays the titles and the text out in the room left between the two offsets.
    void updateLayer(const std::string& text, float topOffset, float bottomOffset);

    engine::Widget* getDescriptionPanel() const { return descriptionPanel; }
    const std::vector<engine::Widget*>& getTitleRows() const { return titleRows; }

private:
    float topOffset = 0;
    float bottomOffset = 0;
    engine::Widget* descriptionPanel = nullptr;
    std::vector<engine::Widget*> titleRows;
};

/// One alliance as any lord sees it: flag, name, headline, power, leader, members, gift level, language, its ranking
/// titles and description, and the ways to its board, its members, its statistics, its leader's mail and into it.
class AllianceManageProfileLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kPanelLayout[] = "new/league_main_09_administrate07_1";
    /// The panel's height under the top bar; the body starts under it.
    static constexpr float kPanelHeight = 275;
    static constexpr float kBodyBottom = 85;

    static AllianceManageProfileLayer* create() { return createScreen<AllianceManageProfileLayer>(); }
    ~AllianceManageProfileLayer() override;
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Asks for the alliance and shows it when it comes; nothing, not even the id kept, while a request waits.
    void updateAllianceProfile(const std::string& allianceId);
    /// Opened from the join window, which comes back when the page goes.
    void setFromJoinAlliance(bool fromJoin) { fromJoinAlliance = fromJoin; }

    const std::string& getAllianceId() const { return allianceId; }
    engine::Widget* getPanel() const { return panel; }
    engine::Widget* getJoinButton() const { return joinButton; }
    AllianceProfileDescriptionScrollLayer* getDescription() const { return description; }
    AllianceHeadlineWidget* getHeadline() const { return headline; }

private:
    std::shared_ptr<AllianceData> shownAlliance() const;
    void onAllianceInfoUpdated(engine::Payload payload);
    void onJoinUpdated(engine::Payload payload);
    void onJoinStatusUpdated(engine::Payload payload);
    void doUpdateProfile();
    void replaceHeadline(const std::string& slogan);
    void openMembers();
    void mailLeader();
    void joinOrApply();

    engine::Widget* background = nullptr;
    engine::Widget* panel = nullptr;
    AllianceProfileDescriptionScrollLayer* description = nullptr;
    engine::Widget* joinButton = nullptr;
    AllianceHeadlineWidget* headline = nullptr;
    std::string allianceId;
    bool fromJoinAlliance = false;
};
