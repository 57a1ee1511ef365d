#pragma once

#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

/// Opens the academy's research page on a given tab, or says that the city has no academy.
class ResearchController : public engine::Object, public engine::Singleton<ResearchController> {
public:
    void init();

    void onShowScoutResearch(engine::Payload) { showScoutResearch(); }
    void showScoutResearch();
    void showMonsterResearch();
    void doShowResearch(int32_t tab);
};
