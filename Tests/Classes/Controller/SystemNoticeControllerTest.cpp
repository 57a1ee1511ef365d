/*
 * Checks the list of timed system notices that a controller builds from pushes: which notices a
 * push makes, when each is due, how due ones leave the list and what text they show. A test posts
 * a push, then reads the list back as offsets from a single time taken when the fixture is built.
 * The expected texts are made from the same config rows that the notices use, so the tests hold in
 * whichever language is loaded. Countdown pushes replace the countdown that was queued before, so
 * the order of pushes within a test matters.
 */
#include "Classes/Controller/SystemNoticeController.h"

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Notice/SystemNoticeConfigManager.h"
#include "Classes/Config/Notice/SystemNoticeDesc.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Config/World/KingdomWarTitleDesc.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/View/Toolkit/Text.h"
#include "Tests/Game/GameTest.h"

namespace {

// Notice 1 counts down 1800, 600, 300 and 60 seconds before its event; 2 is one plain text; 31205 names a title.
constexpr int32_t kCountdown = 1;
constexpr int32_t kPlain = 2;
constexpr int32_t kKingdomTitle = 31205;
constexpr int64_t kMinuteMs = 60'000;

class SystemNoticeControllerTest : public test::GameTest {
protected:
    // The members below are initialised before this body runs, so the controller already exists
    // when the ids are released.
    SystemNoticeControllerTest() { ReleasedIds::set(Released::Notice, {kCountdown, kPlain, kKingdomTitle}); }

    void push(const ValueMap& notice) { notify("ui_system_notice_updated", notice); }
    std::vector<int64_t> dueTimes() {
        std::vector<int64_t> times;
        // An empty entry gives -1, so the result has as many elements as the list and shows where
        // the gap is.
        for (const auto& notice : notices->getSystemNotices()) times.push_back(notice ? notice->showTime - now : -1);
        return times;
    }
    static std::string textOf(int32_t id) {
        return tr(SystemNoticeConfigManager::getInstance()->getSystemNoticeDesc(id)->getContent());
    }

    SystemNoticeController* notices = SystemNoticeController::getInstance();
    // Read once, so that all offsets have the same base. The exact 0 expected for an immediate
    // notice needs the server's time to stand still until the push.
    int64_t now = server_timestamp();
};

TEST_F(SystemNoticeControllerTest, ACountdownShowsNowOnceAndThenAtEachLaterOffset) {
    // The start is 1200 s away, between the offsets 1800 and 600, so exactly one offset has
    // passed.
    const int64_t start = now + 20 * kMinuteMs;
    const int64_t end = start + 30 * kMinuteMs;
    push({{"notice_id", kCountdown},
          {"notice_status", 1},
          {"notice_params", ValueVector{std::to_string(start), std::to_string(end)}}});
    // 1800 s has passed already and is shown now; 600, 300 and 60 s before the start follow.
    EXPECT_EQ(dueTimes(), (std::vector<int64_t>{0, 10 * kMinuteMs, 15 * kMinuteMs, 19 * kMinuteMs}));
    // The push and the due times are in milliseconds, the two ends of the countdown in seconds.
    EXPECT_EQ(notices->countdownStart, start / 1000);
    EXPECT_EQ(notices->countdownEnd, end / 1000);
    // This refers to an entry of the list itself, so it must not be used once entries are removed
    // or another push arrives.
    const auto& first = notices->getSystemNotices().front();
    // The immediate notice names the time that is really left, 20 minutes, and not the 1800 s of
    // the offset that triggered it.
    EXPECT_EQ(first->getNotice(),
              game::ui::getText(SystemNoticeConfigManager::getInstance()->getSystemNoticeDesc(kCountdown)->getContent(),
                                "%s", getTimeDiffDeviationString(20 * 60).c_str()));
    EXPECT_EQ(notices->getSystemNotices().back()->getNotice().find(getTimeDiffDeviationString(60)) != std::string::npos,
              true);

    // The ticker drops what is due, the notice of this moment included.
    notices->removeExpiredSystemNotices(now);
    EXPECT_EQ(dueTimes(), (std::vector<int64_t>{10 * kMinuteMs, 15 * kMinuteMs, 19 * kMinuteMs}));

    // A status below 1 cancels the countdown.
    push({{"notice_id", kCountdown}, {"notice_status", 0}, {"notice_params", ValueVector{std::to_string(start)}}});
    EXPECT_TRUE(notices->getSystemNotices().empty());
}

TEST_F(SystemNoticeControllerTest, ACountdownWithOneParameterClosesItsWindowAtItsStart) {
    const int64_t start = now + 5 * kMinuteMs;
    push({{"notice_id", kCountdown}, {"notice_status", 1}, {"notice_params", ValueVector{std::to_string(start)}}});
    // With 300 s left, the offsets 1800, 600 and 300 are all reached, yet they make one immediate
    // notice and not three. The 60 s notice follows after 300 - 60 = 240 s.
    EXPECT_EQ(dueTimes(), (std::vector<int64_t>{0, 4 * kMinuteMs}));
    // Without a second parameter the end is the start, so the countdown's window has no length.
    EXPECT_EQ(notices->countdownEnd, notices->countdownStart);
    // A start that has passed makes nothing.
    push({{"notice_id", kCountdown}, {"notice_status", 1}, {"notice_params", ValueVector{std::to_string(now - 1)}}});
    // The two notices of the previous push are gone too: the new push clears them even though it
    // adds none.
    EXPECT_TRUE(notices->getSystemNotices().empty());
}

TEST_F(SystemNoticeControllerTest, APlainNoticeFillsItsPlaceholdersAndEmptyEntriesSortLast) {
    // An empty entry in the list never comes before a notice.
    notices->getSystemNotices().push_back(nullptr);
    push({{"notice_id", kPlain}, {"notice_params", ValueVector{"hello", "unused"}}});
    ASSERT_EQ(notices->getSystemNotices().size(), 2U);
    ASSERT_TRUE(notices->getSystemNotices().front());
    EXPECT_FALSE(notices->getSystemNotices().back());
    // The text has one placeholder, so the second parameter is ignored.
    EXPECT_EQ(notices->getSystemNotices().front()->getNotice(), "hello");
    // Null entries stay when the due ones go.
    notices->removeExpiredSystemNotices(now);
    EXPECT_EQ(notices->getSystemNotices().size(), 1U);

    // Thirteen digits are a time, twelve are not.
    SystemNotice timed;
    // Built without the controller, so only the filling in of the text is tested.
    timed.content = SystemNoticeConfigManager::getInstance()->getSystemNoticeDesc(kPlain)->getContent();
    timed.params = {std::to_string(now + kMinuteMs)};
    EXPECT_EQ(timed.getNotice(), getTimestampDeviationString(now + kMinuteMs, true));
    timed.params = {"123456789012"};
    EXPECT_EQ(timed.getNotice(), "123456789012");

    // Unknown ids and pushes without an id are dropped.
    push({{"notice_id", 424242}});
    push({{"notice_params", ValueVector{"x"}}});
    // The one entry left is still the empty one from the start of the test.
    EXPECT_EQ(notices->getSystemNotices().size(), 1U);
}

TEST_F(SystemNoticeControllerTest, TheKingdomTitleNoticeNamesTheTitle) {
    const auto& titles = KingdomWarTitleDesc::table().all();
    ASSERT_FALSE(titles.empty());
    // Any title will do; the first of the table is taken so that the test depends on no particular
    // id.
    const auto& [titleId, title] = *titles.begin();
    push({{"notice_id", kKingdomTitle}, {"notice_params", ValueVector{"Anna", std::to_string(titleId)}}});
    ASSERT_EQ(notices->getSystemNotices().size(), 1U);
    const auto notice = notices->getSystemNotices().front();
    EXPECT_TRUE(std::dynamic_pointer_cast<KingdomTitleNotice>(notice));
    // The second parameter arrives as an id and is shown as the title's translated name.
    EXPECT_EQ(notice->getNotice(), game::ui::getText(notice->content, "%s|%s", "Anna", tr(title->getName()).c_str()));
    // The pointer shares the entry with the list, so this changes the queued notice itself. With
    // the title missing, the text is returned with its placeholders unfilled.
    notice->params = {"Anna"};
    EXPECT_EQ(notice->getNotice(), tr(notice->content));
}

}  // namespace
