#pragma once

#include <memory>
#include <string>
#include <vector>

class ResearchQueue;

namespace engine {
class Touch;
class Widget;
}  // namespace engine

/// The rows of the running researches that the academy and the research tree show above their content, each with its
/// technology, the time left, a bar, and the buttons that ask the alliance for help, speed it up or cancel it.
namespace game::research {

/// The row of a running research, as the pooled loaders name it and as the loader of "ui/new/" does.
inline constexpr char kQueueRowLayout[] = "new/science_new_04_1";
inline constexpr char kQueueRowName[] = "science_new_04_1";

/// The research queues that run, in the order of their ids.
std::vector<std::shared_ptr<ResearchQueue>> busyResearchQueues();
/// The queue of a row, by the row's tag; null when it has gone.
std::shared_ptr<ResearchQueue> queueOfRow(const engine::Widget* row);

/// Names the row after the queue: its tag, the help caption and the technology; then its progress.
void fillQueueRow(engine::Widget* row, const ResearchQueue* queue);
/// The time left, the help or the speed-up button with the bar that goes with it, and the bar's fill. Texts are
/// written only when they change.
void refreshQueueRow(engine::Widget* row, const ResearchQueue* queue);

/// The analytics names of a row's help and speed-up buttons, which differ between the screens.
struct QueueRowEvents {
    const char* help;
    const char* speedUp;
};

/// A tap on one of the row's buttons: the call for the alliance's help, the speed-ups of the queue, or the question
/// before the research is cancelled, each told to analytics under the screen's class. Whether a button acted.
bool clickQueueRowButton(const std::string& screenClass, engine::Widget* row,
                         const std::shared_ptr<ResearchQueue>& queue, engine::Touch* touch, QueueRowEvents events);

}  // namespace game::research
