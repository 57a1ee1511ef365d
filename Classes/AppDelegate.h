#pragma once

#include "Engine/Scene/Application.h"

/// What the game does when the app starts, leaves the foreground, comes back and ends.
class AppDelegate : public engine::Application {
public:
    ~AppDelegate() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
