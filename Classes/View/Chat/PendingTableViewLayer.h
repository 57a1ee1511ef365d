#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}

/// The chat window's panel of pending contact invitations: those other lords sent the player, to accept or refuse, and
/// those the player sent, to withdraw. A tap on the head of a received one opens that lord's profile.
class PendingTableViewLayer : public ScrollLayer {
public:
    static constexpr int32_t kReceivedHeaderTag = 1000;
    static constexpr int32_t kSentHeaderTag = 2000;
    static constexpr int32_t kSentTag = 10000;
    static constexpr float kTopBorder = 110;
    static constexpr float kRowStep = 88;

    static PendingTableViewLayer* create() { return createScreen<PendingTableViewLayer>(); }
    ~PendingTableViewLayer() override;
    bool init();
    void onUserListUpdate(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    int32_t getPendingNum() const { return pendingNum; }
    void resetTableViewLayer();
    /// A row of the last list by its tag; null if there is none.
    engine::Widget* getRow(int32_t tag) const;
    engine::Widget* getSentHeader() const { return sentHeader; }

private:
    engine::Widget* makeRow(const ValueMap& invitation);
    void clickRow(engine::Widget* row, engine::Touch* touch);

    engine::Widget* receivedHeader = nullptr;
    engine::Widget* sentHeader = nullptr;
    int32_t pendingNum = 0;
    std::unordered_map<int32_t, std::string> receivedUids;
    std::unordered_map<int32_t, std::string> sentUids;
    engine::Widget* touchedChild = nullptr;
    int32_t lastOperation = 0;
};
