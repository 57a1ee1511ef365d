#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Text;
}

/// A notice that waits for the banner.
struct SystemNoticeQueueItem {
    std::string text;
    int32_t repeatCount = 0;
    /// 0 is a maintenance notice.
    int32_t noticeType = 0;
    std::string picture;
};

/// The HUD's banner across which the server's notices scroll, one at a time.
class SystemNoticeWidget : public UIWidget {
public:
    static constexpr float kScrollSpeed = 75;

    CREATE_WITH_INIT(SystemNoticeWidget)

    bool init();
    void update(float delta) override;
    /// Plays one notice at once, cutting off whatever plays.
    void doPlayNotice(const std::string& text, int32_t repeatCount, int32_t noticeType, const std::string& picture);
    void onNoticePlayingEnded(engine::Payload sender);

    bool isPlaying() const { return playing; }
    const std::deque<SystemNoticeQueueItem>& getPendingNotices() const { return pendingNotices; }
    engine::Text* getNoticeText() const { return noticeText; }

private:
    SystemNoticeWidget() = default;

    engine::Widget* layoutRoot = nullptr;
    engine::Text* noticeText = nullptr;
    engine::Vec2 startPosition;
    float scrollSpeed = kScrollSpeed;
    int32_t frameCount = 0;
    std::deque<SystemNoticeQueueItem> pendingNotices;
    bool playing = false;
};
