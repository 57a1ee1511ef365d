#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Button;
class Touch;
}  // namespace engine

class MarchQueue;

/// One button of a march row.
struct MarchQueueButtonInfo {
    enum class ButtonType : int32_t { Fallback = 0, GoTo = 1, ShowBoost = 2, GoHome = 3, Cancel = 4, Info = 5 };

    ButtonType type = ButtonType::Fallback;
    /// Language key of the button's title.
    std::string caption;
    /// The layout button that shows it in the row's current state; null when the state does not show it.
    engine::Button* button = nullptr;
    std::function<void(int32_t)> callback;
};

/// One row of the march list: the march's state, target, troops, time left and the buttons of its state.
class MarchQueueItemWidget : public UIWidget {
public:
    using ButtonType = MarchQueueButtonInfo::ButtonType;
    /// The button types of a state by their position, 1 to 4.
    using ButtonPlaces = std::map<ButtonType, int32_t>;
    /// The row's height in the list.
    static constexpr float kRowHeight = 245;

    static MarchQueueItemWidget* create();
    bool init();
    void update(float delta) override;

    void updateMarchQueue(MarchQueue* march);
    void updateProgress(MarchQueue* march);
    void addButtonInfo(ButtonType type, const std::string& caption, std::function<void(int32_t)> callback);
    void initButtons(const ButtonPlaces& places);
    /// Whether a button took the tap.
    bool onClick(engine::Touch* touch);

    // The row's states, each of which changes the row only when the march is in it.
    void updateScout(MarchQueue* march);
    void updateScoutReturning(MarchQueue* march);
    void udpateGather(MarchQueue* march);
    void updateCollecting(MarchQueue* march);
    void updateGatherReturning(MarchQueue* march);
    void updateCamp(MarchQueue* march);
    void updateCamping(MarchQueue* march);
    void updateCampReturing(MarchQueue* march);
    void updateAttack(MarchQueue* march);
    void updateAttackReturning(MarchQueue* march);
    void updateTrade(MarchQueue* march);
    void updateTradeReturning(MarchQueue* march);
    void updateReinfore(MarchQueue* march);
    void updateReinforing(MarchQueue* march);
    void updateReinforeReturning(MarchQueue* march);
    void updateHeroReleaseReturning(MarchQueue* march);
    void updateTeamRalliedLeader(MarchQueue* march);
    void updateTeamRalliedMember(MarchQueue* march);
    void updateTeamRallyMember(MarchQueue* march);
    void updateTeamAttack(MarchQueue* march);
    void updateTeamAttackReturning(MarchQueue* march);
    void updateMarchErrorReturning(MarchQueue* march);

    int32_t getMarchId() const { return marchId; }

    std::function<void(int32_t)> fallbackCallback;
    std::function<void(int32_t)> goToCallback;
    std::function<void(int32_t)> showBoostCallback;
    std::function<void(int32_t)> goHomeCallback;
    std::function<void(int32_t)> cancelCallback;
    std::function<void(int32_t)> infoCallback;

    /// One state of a row, as the state table describes it.
    struct RowState;

private:
    void applyState(MarchQueue* march, const RowState& state);

    engine::Widget* rootWidget = nullptr;
    int32_t marchId = 0;
    std::map<ButtonType, MarchQueueButtonInfo> buttonInfos;
};
