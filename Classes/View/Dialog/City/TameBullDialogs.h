#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"

class TameBullOXData;

namespace engine {
class Event;
class ScrollView;
class TouchListener;
}  // namespace engine

// The bull's small windows: spending a training means on it, the guide to the training item, and its history. Each
// hears its touches through a swallowing listener of its own and acts when a touch ends; the touch chain's click never
// reaches them.

/// What the three bull windows share: their own touch listener, the window over the mask, and no top bar.
class TameBullDialogFrame : public DialogFrame {
public:
    /// Where each window's middle stands, as a share of the screen's height.
    static constexpr double kHeightShare = 0.55;

    bool init();
    void update(float seconds) override;
    bool onClick(engine::Touch* touch) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) = 0;

private:
    engine::TouchListener* listener = nullptr;
};

/// Spends waiting time (type 1), gems (type 2) or an item (type 3) on the bull's training.
class TameBullTrainingItemWindow : public TameBullDialogFrame {
public:
    static constexpr char kLayout[] = "new/window_tamebull_submit_1";
    static constexpr char kCaptionLayout[] = "new/window_tamebull_detail_title_1";
    enum Type : int32_t { kNone = 0, kTime = 1, kGems = 2, kItem = 3 };

    static TameBullTrainingItemWindow* create() { return createScreen<TameBullTrainingItemWindow>(); }

    static void showUseItemTrainingWindow(int32_t type, int32_t value);
    static TameBullTrainingItemWindow* getPopupLayer();
    static void closeLayer();
    /// The research state of a science at a level: 0 out of reach, 1 open to research, 2 done to its last level.
    static int32_t getTreeItemStatusByTechIdLevel(int32_t techId, int32_t level);

    void showBaseUIInit(int32_t type, int32_t value);
    void initWindow(int32_t type, int32_t value);
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int32_t getType() const { return type; }
    int32_t getGuideStep() const { return guideStep; }

private:
    void addCaption();
    void readBull();
    void showMeans(engine::Widget* panel);
    void showAction(engine::Widget* panel);
    void showProgress(engine::Widget* panel);
    void train();
    void startScienceGuide();
    void openGuide();

    std::shared_ptr<TameBullOXData> bull;
    int32_t status = -1;
    int32_t producedResources = -1;
    int32_t trainingPoints = 0;
    int64_t trainingCountdown = 0;
    int64_t waitMinutes = 0;
    int32_t pointsTarget = 0;
    int32_t gemCost = 0;
    int32_t type = kNone;
    int32_t value = -1;
    int32_t guideStep = 0;
};

/// How the bull is trained, and where to find its training item when the player has none.
class TameBullTrainingGuideWindow : public TameBullDialogFrame {
public:
    static constexpr char kLayout[] = "new/window_tamebull_detail_mainbg_1";
    static constexpr char kCaptionLayout[] = "new/window_tamebull_detail_title_1";
    static constexpr char kRowLayout[] = "new/window_tamebull_detail_item1_1";
    /// The data index of each row.
    static constexpr int64_t kAcademyRow = 1;
    static constexpr int64_t kScienceRow = 2;
    /// The academy is missing or below level 1; the science is short of its last level; the science is done.
    enum Step : int32_t { kBuildAcademy = 0, kResearchScience = 1, kScienceDone = 2 };

    static TameBullTrainingGuideWindow* create() { return createScreen<TameBullTrainingGuideWindow>(); }

    static void showTameBullTrainingGuideWindow(int32_t type, int32_t step);
    static TameBullTrainingGuideWindow* getPopupLayer();
    static void closeLayer();

    void showBaseUIInit(int32_t type, int32_t step);
    void initWindow(int32_t type, int32_t step);
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    int32_t getType() const { return type; }
    int32_t getStep() const { return step; }
    const std::vector<engine::Widget*>& getRows() const { return rows; }

private:
    void addTargetRows();
    engine::Widget* addRow(const std::string& name, const std::string& icon, int64_t index, float y);
    void onRowPressed(int64_t index);

    std::vector<engine::Widget*> rows;
    int32_t type = 0;
    int32_t step = 0;
};

/// Three paragraphs about the bull, in a list that scrolls.
class TameBullHistoryDescLayer : public TameBullDialogFrame {
public:
    static constexpr char kLayout[] = "new/window_tamebull_history_mainbg_1";
    static constexpr char kItemLayout[] = "new/window_tamebull_history_item_1";
    /// A paragraph's item is never lower than this.
    static constexpr float kMinItemHeight = 35;

    static TameBullHistoryDescLayer* create() { return createScreen<TameBullHistoryDescLayer>(); }

    static void showHistoryDescWindow();
    static TameBullHistoryDescLayer* getPopupLayer();
    static void closeLayer();

    void showBaseUIInit();
    void initWindow();
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    engine::ScrollView* getScrollView() const { return scrollView; }

private:
    engine::ScrollView* scrollView = nullptr;
};
