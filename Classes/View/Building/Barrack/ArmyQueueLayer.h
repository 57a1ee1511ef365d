#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/Building/BuildingPanelRows.h"

class AsyncImagesLoader;

namespace engine {
class Widget;
}  // namespace engine
class ArmyQueue;
class IQueue;

/// What sets the army's timed jobs apart in their bands: the kind and title of their boost list, the question before
/// a cancellation, the notification that brings the job's new state, and the analytics of the two buttons.
struct ArmyQueueKind {
    int32_t boostType = 0;
    const char* boostTitle = "";
    const char* cancelQuestion = "";
    const char* dataNote = "";
    const char* cancelEvent = "";
    const char* boostEvent = "";
};

namespace army_queue {
/// Troops in training, traps under construction and wounded being healed.
extern const ArmyQueueKind kTraining;
extern const ArmyQueueKind kTraps;
extern const ArmyQueueKind kHealing;

/// Whether the job has started and its end lies ahead on the server's clock.
bool isRunning(const IQueue* queue);
/// The time left as the bands show it: "00:00:00" once past.
std::string timeLeft(const IQueue& queue);
/// Opens the boost list of a job of that kind, as the speed-up buttons and the full-queue offers do.
void showBoost(const std::shared_ptr<IQueue>& queue, const ArmyQueueKind& kind);
/// The main scene's bottom menu, shown with its touches or hidden, as a quantity panel opens and closes; whether the
/// scene has the menu.
bool setBottomMenuShown(bool shown);
}  // namespace army_queue

/// The base of the army buildings' windows whose top band shows the batch in work: what it is, its countdown and bar,
/// a speed-up and a cancel button. The band finishes the batch once its time is over and waits, with the busy mark,
/// for the job's new state.
class ArmyQueueLayer : public BuildingScrollPanel {
public:
    static constexpr float kHeaderHeight = 60;
    static constexpr char kHeaderLayout[] = "new/army_build_new_4_1";

    ~ArmyQueueLayer() override;

    /// The batch that the band shows, busy or not.
    virtual std::shared_ptr<ArmyQueue> defaultQueue() const = 0;
    /// While a finish or cancel of the batch waits for its answer.
    bool isWaiting() const;
    engine::Widget* getHeaderWidget() const { return headerWidget; }

    /// Loads the sheets of the army's pictures, once; the window refreshes when they are in, and not before.
    void tryLoadingPlist();
    void loadingResourceFinished();
    virtual void refreshUI() = 0;

protected:
    explicit ArmyQueueLayer(const ArmyQueueKind& kind);

    /// The band's line: what the batch makes and how many.
    virtual std::string batchText(const ArmyQueue& queue) const = 0;
    virtual void sendComplete(int32_t queueId) = 0;
    virtual void sendCancel(int32_t queueId) = 0;

    /// The band at the top of the window, hidden; false when its layout lacks the bar.
    bool initHeader();
    bool isQueueRunning() const;
    /// Shows the band while the batch runs and takes its height from the top border; hides it otherwise.
    void refreshHeader();
    /// The countdown and the bar; sends the finish once the time is over.
    void updateProgressBar();
    /// The band's two buttons; whether the touch was one of them.
    bool onHeaderClick(engine::Touch* touch);
    void cancelQueue();
    void speedUpQueue();

    engine::Widget* headerWidget = nullptr;
    bool loading = false;

private:
    std::unique_ptr<AsyncImagesLoader> sheetLoader;
    const ArmyQueueKind* kind_ = nullptr;
    /// The end of the batch whose finish was sent: each expiry is asked for once.
    int64_t completionAskedFor_ = 0;
};
