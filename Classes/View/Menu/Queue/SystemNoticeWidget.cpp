/*
 * Scrolls server notices through a clipped panel. Every tenth frame update takes the due notices
 * from the controller and either plays them or puts them in pendingNotices. doPlayNotice runs one
 * scroll as an action sequence whose last step sends kEnded; the widget listens for that itself
 * and starts the next waiting notice. Without the label from the layout noticeText stays null, and
 * the playing methods do nothing.
 */
#include "Classes/View/Menu/Queue/SystemNoticeWidget.h"
#include "Classes/Constants/Time.h"

#include "Classes/Config/Notice/SystemNoticeConfigManager.h"
#include "Classes/Config/Notice/SystemNoticeDesc.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/SystemNoticeController.h"
#include "Classes/View/Dialog/Prize/RewardInfoDialogs.h"
#include "Classes/View/Menu/Queue/QueueRows.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kNoticeLayout[] = "new/more_bbs_1";
constexpr char kEnded[] = "system_notice_playing_ended";
constexpr char kInterimPicture[] = "world_map_new_013.png";
constexpr int32_t kMaintenance = 0;
/// Notices are looked for on every tenth frame.
constexpr int32_t kCheckFrames = 10;

}  // namespace

bool SystemNoticeWidget::init() {
    if (!engine::Widget::init()) return false;
    addWidget(this, layoutRoot, kNoticeLayout);
    setAnchorPoint(engine::anchors::kBottomLeft);
    if (layoutRoot) setContentSize(layoutRoot->getContentSize());
    setVisible(false);

    engine::Widget* panel = layoutRoot ? layoutRoot->findWidget("Panel_1") : nullptr;
    if (VERIFY(panel)) {
        // The text scrolls inside this node, so whatever lies outside the panel is cut off.
        auto* clip = engine::ClippingRectNode::create();
        clip->setAnchorPoint(engine::anchors::kBottomLeft);
        clip->setPosition({});
        const engine::Size size = panel->getContentSize();
        clip->setClippingRegion({0, 0, size.width, size.height});
        panel->addChild(clip);
        auto* label = layoutRoot->findWidget<engine::Text>("Label_1");
        if (VERIFY(label)) {
            label->setVisible(false);
            // A clone goes into the clip node while the layout's own label stays hidden; it takes
            // over the label's anchor and position.
            noticeText = dynamic_cast<engine::Text*>(label->clone());
            noticeText->setFontName(game::ui::kSystemFont);
            noticeText->setAnchorPoint(label->getAnchorPoint());
            noticeText->setPosition(label->getPosition());
            noticeText->setVisible(false);
            clip->addChild(noticeText);
            // The x is the panel's width, which puts the start at the right edge. doPlayNotice
            // derives the distance and the end from it.
            startPosition = {size.width, noticeText->getPositionY()};
        }
    }
    observe(this, kEnded, &SystemNoticeWidget::onNoticePlayingEnded);
    scheduleUpdate();
    return true;
}

void SystemNoticeWidget::update(float) {
    if (!noticeText) return;
    // The counter is raised after the test, so the checks fall on frames 0, 10, 20 and so on.
    if (frameCount++ % kCheckFrames != 0) return;
    setVisible(playing || noticeText->isVisible() || noticeText->getNumberOfRunningActions() > 0);

    auto* controller = SystemNoticeController::getInstance();
    const auto notices = controller->getSystemNotices();
    if (notices.empty()) return;
    const int64_t now = server_timestamp();
    for (const auto& notice : notices) {
        // A notice whose time has not come is passed over and looked at again on a later check.
        if (!notice || notice->showTime > now) continue;
        const auto desc = SystemNoticeConfigManager::getInstance()->getSystemNoticeDesc(notice->id);
        if (!desc) continue;
        // An overlay of 1 or more cuts off the running notice; otherwise a notice waits while the
        // text is still moving.
        if (noticeText->getNumberOfRunningActions() == 0 || desc->getOverlay() >= 1) {
            doPlayNotice(notice->getNotice(), notice->repeat, desc->getType(), desc->getIcon());
        } else {
            pendingNotices.push_back({notice->getNotice(), notice->repeat, desc->getType(), desc->getIcon()});
        }
    }
    controller->removeExpiredSystemNotices(now);
}

void SystemNoticeWidget::doPlayNotice(const std::string& text, int32_t repeatCount, int32_t noticeType,
                                      const std::string& picture) {
    if (!noticeText || text.empty()) return;
    playing = true;
    // Also drops the old sequence's last step, so a notice that is cut off sends no kEnded.
    noticeText->stopAllActions();
    noticeText->setPosition(startPosition);
    noticeText->setVisible(false);
    noticeText->setString(text);
    ImageDownloaderNode::downloadImage(layoutRoot, "Image_bg", picture, kInterimPicture, true);

    // The text travels from +x to -x, twice the width: 600 wide at speed 75 takes 16 seconds.
    const double seconds = 2.0 * static_cast<double>(startPosition.x) / static_cast<double>(scrollSpeed);
    const engine::Vec2 end(-startPosition.x, startPosition.y);
    // A negative count is raised to 0 first, because the unsigned cast would turn it into a huge
    // number of rounds.
    noticeText->runAction(engine::sequence(
        engine::show(),
        engine::repeat(engine::sequence(engine::place(startPosition), engine::moveTo(static_cast<float>(seconds), end)),
                       static_cast<uint64_t>(std::max(repeatCount, 0))),
        engine::hide(), engine::call([] { notify(kEnded); })));
    // Happens when the notice starts to play, so a queued one opens its dialog only on its turn.
    if (noticeType == kMaintenance) {
        notify(note::kUiRechargeWindowOpened);
        MaintainceInfoDialog::showWindow();
    }
}

void SystemNoticeWidget::onNoticePlayingEnded(engine::Payload) {
    if (!noticeText) return;
    playing = false;
    if (pendingNotices.empty()) return;
    // Copied, because pop_front destroys the element.
    const SystemNoticeQueueItem next = pendingNotices.front();
    pendingNotices.pop_front();
    doPlayNotice(next.text, next.repeatCount, next.noticeType, next.picture);
}
