#pragma once

#include <memory>
#include <string>

#include "Classes/View/Window/AbstractWindowWidget.h"

class AllianceData;

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The small window over the main menu that offers a lord without an alliance one alliance: the server's
/// recommendation, or one whose member sent an invitation. It opens the alliance screens, joins or applies.
class NewAllianceRecommendWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/league_main_Popup_window_11_1";
    /// The name under which the window waits for its leader's picture.
    static constexpr char kDownloadName[] = "NewAllianceRecommendWindow";

    static NewAllianceRecommendWindow* create(const std::shared_ptr<AllianceData>& alliance);
    ~NewAllianceRecommendWindow() override;
    bool init(const std::shared_ptr<AllianceData>& alliance);

    void setInviteUid(const std::string& uid) { inviteUid = uid; }
    const std::string& getInviteUid() const { return inviteUid; }
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    engine::Widget* getPanel() const { return ui_; }
    engine::Widget* getJoinButton() const { return joinButton; }
    engine::Widget* getApplyButton() const { return applyButton; }

private:
    void setLeaderHead();
    void join();

    engine::Widget* leftButton = nullptr;
    engine::Widget* joinButton = nullptr;
    engine::Widget* applyButton = nullptr;
    std::string inviteUid;
    std::shared_ptr<AllianceData> alliance;
};
