#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

/// The heroes that a lord holds in the prison, newest capture first, with who took them: the list of the captured
/// heroes' window that a city on the world map opens.
class WorldCaptruedHeroWindowScrollLayer : public ScrollLayer {
public:
    static constexpr float kRowHeight = 32;

    CREATE_WITH_INIT(WorldCaptruedHeroWindowScrollLayer)
    bool init();
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    /// Asks for the prison of the lord of that kingdom, once at a time; the rows come with the reply.
    void showHeroList(int32_t serverId, const std::string& userId);
    void onCaptureListUpdated(engine::Payload payload);
    /// Builds the rows once.
    void refreshUI();

    const std::vector<engine::Widget*>& getRows() const { return rows_; }

private:
    std::vector<engine::Widget*> rows_;
    PoolList pooledRows_;
};
