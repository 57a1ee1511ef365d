/*
 * Posts queued notifications in the order they were added, from a tick that the first addTask()
 * starts and that keeps running while the queue is empty.
 */
#include "Classes/Plugin/Extension/EngineTaskController.h"

#include "Classes/Constants/Notify.h"
#include "Engine/Core/Scheduler.h"

void EngineTaskController::addTask(std::string name, ValueMap params) {
    constexpr float kTickSeconds = 0.1f;
    auto* scheduler = engine::Scheduler::getInstance();
    if (!scheduler->isScheduled(this, &EngineTaskController::updateTask)) {
        scheduler->schedule(this, &EngineTaskController::updateTask, kTickSeconds);
    }
    tasks_.push_back({std::move(name), std::move(params)});
}

void EngineTaskController::updateTask(float) {
    if (tasks_.empty()) return;
    // Taken off the queue before it is posted, as an observer may add tasks.
    const EngineTask task = std::move(tasks_.front());
    tasks_.pop_front();
    notify(task.name, task.params);
}
