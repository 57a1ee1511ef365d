/*
 * Steps the nodes' actions and keeps the same runs in two places: runs_ in order of adding, for
 * update(), and byTarget_ for lookups by node. Removing an action marks its run as ended but
 * leaves it listed; update() takes such runs out after its loop, which keeps the loop's indices
 * valid. Queries and removals therefore pass over runs that are listed but no longer active.
 */
#include "Engine/Animation/ActionManager.h"

#include <algorithm>

#include "Engine/Core/Log.h"
#include "Engine/Scene/Node.h"

namespace engine {

// One action on one node. `target` may dangle once the node has died, and a new node may even get
// the same address, so `lifeline` decides whether the run still counts.
struct ActionManager::Run {
    Ref<Action> action;
    Node* target = nullptr;
    Lifeline lifeline;
    bool paused = false;
    bool stepping = false;
    bool ended = false;

    bool isActive() const { return !ended && lifeline.isAlive(); }
};

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // A target here means that the action is in the middle of a run, whose clock and start values
    // a second start() would overwrite.
    if (action->getTarget()) {
        Action* copy = action->clone();
        if (!copy) return fault("An action that is running and cannot be copied was run again");
        action = copy->setTag(action->getTag());
    }
    auto run = std::make_shared<Run>(Run{action, target, target->lifeline(), paused});
    runs_.push_back(run);
    byTarget_[target].push_back(run);
    // Comes after the listing, so that a start() which removes its own action finds the run.
    action->start(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that is not running has no target, and null has no runs, so nothing happens.
    for (const auto& run : runsOf(action->getTarget())) {
        if (run->action == action) end(*run);
    }
}

void ActionManager::removeActionByTag(int32_t tag, const Node* target) { removeAction(getActionByTag(tag, target)); }

void ActionManager::removeAllActionsByTag(int32_t tag, const Node* target) {
    for (const auto& run : runsOf(target)) {
        if (run->action->getTag() == tag) end(*run);
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (const auto& run : runsOf(target)) end(*run);
}

const ActionManager::Runs* ActionManager::allRunsOf(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : &found->second;
}

Action* ActionManager::getActionByTag(int32_t tag, const Node* target) const {
    // Read in place: a tag is only looked at.
    if (const Runs* runs = allRunsOf(target)) {
        for (const auto& run : *runs) {
            if (run->isActive() && run->action->getTag() == tag) return run->action;
        }
    }
    return nullptr;
}

size_t ActionManager::getRunningActionCount(const Node* target) const {
    const Runs* runs = allRunsOf(target);
    return runs ? std::count_if(runs->begin(), runs->end(), [](const auto& run) { return run->isActive(); }) : 0;
}

size_t ActionManager::getRunningActionCount() const {
    return std::count_if(runs_.begin(), runs_.end(), [](const auto& run) { return run->isActive(); });
}

void ActionManager::update(float seconds) {
    // By index, because a step may add runs; those wait for the next update.
    for (size_t index = 0, count = runs_.size(); index < count; ++index) {
        Run& run = *runs_[index];
        if (run.isActive() && !run.paused) step(run, seconds);
    }
    removeEnded();
}

ActionManager::Runs ActionManager::runsOf(const Node* target) const {
    Runs active;
    if (auto found = byTarget_.find(target); found != byTarget_.end()) {
        std::copy_if(found->second.begin(), found->second.end(), std::back_inserter(active),
                     [](const auto& run) { return run->isActive(); });
    }
    return active;
}

void ActionManager::setPaused(const Node* target, bool paused) {
    for (const auto& run : runsOf(target)) run->paused = paused;
}

void ActionManager::step(Run& run, float seconds) {
    // The step may take the node out of its parent; this reference keeps it alive until stop() has
    // run.
    const Ref<Node> keepAlive = run.target;
    Action& action = *run.action;
    const double time = action.getElapsed() + seconds;
    run.stepping = true;
    try {
        // Lands exactly on the duration, because isDone() compares without tolerance: of 1 second,
        // 0.999995 already counts as the end.
        action.advanceTo(time + Action::kTimeTolerance >= action.getDuration() ? action.getDuration() : time);
    } catch (const std::exception& error) {
        fault("An action threw: %s", error.what());
        run.ended = true;
    }
    run.stepping = false;
    if (!run.ended && !action.isDone()) return;
    // Set before stop(), so that a removal which stop() brings about returns early from end()
    // instead of stopping twice.
    run.ended = true;
    action.stop();
}

void ActionManager::end(Run& run) {
    if (std::exchange(run.ended, true)) return;
    // Inside its own step the action is only interrupted; step() then sees `ended` and calls
    // stop() itself.
    if (run.stepping) {
        run.action->interrupt();
    } else {
        run.action->stop();
    }
}

void ActionManager::removeEnded() {
    // Released last: an action's callback may own nodes, whose destructors come back here.
    Runs ended;
    std::erase_if(runs_, [&](const auto& run) {
        if (run->isActive()) return false;
        ended.push_back(run);
        return true;
    });
    for (const auto& run : ended) {
        Runs& siblings = byTarget_[run->target];
        std::erase(siblings, run);
        if (siblings.empty()) byTarget_.erase(run->target);
    }
}

}  // namespace engine
