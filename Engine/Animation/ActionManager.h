#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Animation/Action.h"
#include "Engine/Core/Singleton.h"

namespace engine {

/// Runs the nodes' actions on the main thread, in the order in which they were added. It owns the actions but not the
/// nodes: a node's actions end when it dies, without being told.
class ActionManager : public Singleton<ActionManager> {
public:
    /// Starts an action, which first moves in the next update. Null is ignored; of one that is running already, a
    /// copy is started.
    void addAction(Action* action, Node* target, bool paused);

    /// Removing an action stops it. One that is removed from inside its own step finishes that step first, so the
    /// calls that directly follow a removeSelf() in a sequence are still made.
    void removeAction(Action* action);
    /// Removes the first action with this tag.
    void removeActionByTag(int32_t tag, const Node* target);
    void removeAllActionsByTag(int32_t tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);

    /// Holds or resumes the actions that the node has now.
    void pauseTarget(const Node* target) { setPaused(target, true); }
    void resumeTarget(const Node* target) { setPaused(target, false); }

    Action* getActionByTag(int32_t tag, const Node* target) const;
    size_t getRunningActionCount(const Node* target) const;
    size_t getRunningActionCount() const;

    void update(float seconds);

private:
    struct Run;
    using Runs = std::vector<std::shared_ptr<Run>>;

    /// The node's runs that are active, as a list of their own that an action's stop cannot change under a loop.
    Runs runsOf(const Node* target) const;
    /// All of the node's runs, ended ones too; null if it has none.
    const Runs* allRunsOf(const Node* target) const;
    void setPaused(const Node* target, bool paused);
    void step(Run& run, float seconds);
    void end(Run& run);
    void removeEnded();

    Runs runs_;
    std::unordered_map<const Node*, Runs> byTarget_;
};

}  // namespace engine
