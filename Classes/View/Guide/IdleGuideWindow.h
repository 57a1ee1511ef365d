#pragma once

#include "Classes/Config/IdleGuideDesc.h"
#include "Classes/View/Window/AbstractWindowWidget.h"

class AllianceNewsAnnouncementScrollLayer;

/// The hint that the tutorial's character gives an idle player: a story line, or a reward with its first item.
class IdleGuideWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/Popup_window_new_11_1";

    CREATE_WITH_INIT(IdleGuideWindow)
    ~IdleGuideWindow() override;
    bool init();

    void updateIdleGuide(IdleGuideDesc::Ptr row);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

    IdleGuideDesc::Ptr getIdleGuide() const { return row_; }

private:
    void doUpdateIdleGuide();
    void initWindow();
    void updateDialogue();
    void updateDialogueText(float dt);
    void showDialogueText();
    void updateReward();

    IdleGuideDesc::Ptr row_;
    /// The scrolling box that holds the whole story.
    AllianceNewsAnnouncementScrollLayer* story_ = nullptr;
    bool textShown_ = false;
};
