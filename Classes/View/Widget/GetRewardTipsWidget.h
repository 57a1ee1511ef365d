#pragma once

#include <cstdint>

#include "Classes/View/Widget/UIWidget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

/// A small "+N" with a resource's icon that rises and then fades, one after another.
class GetRewardTipsWidget : public UIWidget {
public:
    enum Step : int32_t { kNew = 0, kRising = 1, kFading = 2, kFinished = 3 };
    static constexpr const char* kFont = "宋体";
    static constexpr float kFontSize = 20;
    static constexpr float kIconScale = 0.4f;

    CREATE_WITH_INIT(GetRewardTipsWidget)
    bool init();

    /// The resource's icon and "+" with the amount.
    void setData(int32_t resourceId, int32_t amount);
    Step getStep() const { return step_; }
    bool getMoving() const { return moving_; }
    /// Actions that have not finished yet.
    int32_t getRunningMoves() const { return runningMoves_; }
    /// Shows it and moves it up 30 points in 0.2 s and 15 more in 0.1 s; nothing while a rise runs.
    void runMoveAction();
    /// Only when nothing runs: after 0.3 s the text fades out over 0.3 s, and the tip hides.
    void runDispearAction();
    engine::Label* getLabel() const { return label_; }

private:
    engine::Sprite* icon_ = nullptr;
    engine::Label* label_ = nullptr;
    Step step_ = kNew;
    bool moving_ = false;
    int32_t runningMoves_ = 0;
};
