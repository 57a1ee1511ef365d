#pragma once

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Opens the quest hub, or refreshes it when it is open already, and names the icons of quest types.
class TaskController : public engine::Object, public engine::Singleton<TaskController> {
public:
    TaskController();
    ~TaskController() override;
    void init() {}

    static std::string getTaskTypeIcon(int32_t type);
    void openTaskEntranceLayer();
    /// The hub sets it while it exists.
    bool isTaskEntranceOpened() const { return taskEntranceOpened_; }
    void setTaskEntranceOpened(bool opened) { taskEntranceOpened_ = opened; }

private:
    bool taskEntranceOpened_ = false;
};
