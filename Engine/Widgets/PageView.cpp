/*
 * Lays pages side by side in the inner container and moves that container so that the current page
 * fills the view. doLayout() sizes the pages and keeps the index valid, and onRelease() decides
 * whether a drag turns the page. Both jumps and turns go through glideTo(), and a turn is reported
 * from onArrival().
 */
#include "Engine/Widgets/PageView.h"

namespace engine {
namespace {

constexpr float kFlickSpeed = 500;  // points a second

bool showsWidgetAt(const Node& parent, Vec2 worldPoint) {
    if (parent.clipsAway(worldPoint)) return false;
    return std::ranges::any_of(parent.getChildren(), [&](const Node* child) {
        const auto* widget = dynamic_cast<const Widget*>(child);
        return child->isVisible() && ((widget && widget->hitTest(worldPoint)) || showsWidgetAt(*child, worldPoint));
    });
}

}  // namespace

PageView::PageView() {
    setDirection(Direction::Horizontal);
    setBounceEnabled(true);
}

std::vector<Widget*> PageView::getPages() const {
    std::vector<Widget*> pages;
    for (Node* child : getChildren()) {
        if (auto* page = dynamic_cast<Widget*>(child)) pages.push_back(page);
    }
    return pages;
}

Widget* PageView::getPage(int32_t index) const {
    return index >= 0 && index < getPageCount() ? getPages()[index] : nullptr;
}

void PageView::setCurrentPageIndex(int32_t index) {
    // With no pages the index becomes 0, never -1.
    current_ = nearestPage(index);
    glideTo(getRestingPosition(), 0);
}

void PageView::scrollToPage(int32_t index) {
    current_ = nearestPage(index);
    // Never at once: the turn is reported in a later frame.
    glideTo(getRestingPosition(), std::max(duration_, std::numeric_limits<float>::epsilon()));
}

bool PageView::hitTest(Vec2 worldPoint) const {
    // The second case looks through the children at all depths, skipping hidden ones and whatever
    // is clipped away at that point.
    return getContentSize().height > 0 ? ScrollView::hitTest(worldPoint) : showsWidgetAt(*this, worldPoint);
}

void PageView::doLayout() {
    const Size size = getContentSize();
    const Size before = getInnerContainerSize();
    float x = 0;
    for (Widget* page : getPages()) {
        page->setContentSize(size);
        page->setPosition(Vec2(x, 0) + page->getAnchorPointInPoints());
        x += size.width;
    }
    setInnerContainerSize({x, size.height});
    current_ = nearestPage(current_);
    // A layout that leaves the inner size as it was must not disturb the position, nor may one
    // pull the pages from under a finger. Otherwise a glide under way is aimed anew, and a view at
    // rest jumps to its page.
    if (getInnerContainerSize() == before || isDragged()) return;
    isGliding() ? scrollToPage(current_) : setCurrentPageIndex(current_);
}

void PageView::attachChild(Node* child) {
    ScrollView::attachChild(child);
    doLayout();
}

void PageView::onRelease(Vec2 velocity) {
    // Negative when the pages were pulled left. With a width of 600, page 2 rests at -1200;
    // released at -1350 it was pulled by -150, which reaches the default threshold of 600 / 4 and
    // turns to page 3.
    const float pulled = getInnerContainerPosition().x - getRestingPosition().x;
    // A flick counts only if it goes the same way as the pull, so flinging the page back towards
    // its rest does not turn it.
    const bool flicked = std::abs(velocity.x) >= kFlickSpeed && velocity.x * pulled > 0;
    const bool turns = flicked || std::abs(pulled) >= threshold_.value_or(getContentSize().width / 4);
    scrollToPage(!turns ? current_ : pulled < 0 ? current_ + 1 : current_ - 1);
}

void PageView::onArrival() {
    // Calls a copy, so the callback may replace or clear callback_ while it runs.
    if (EventCallback callback = callback_) callback(this, EventType::Turning);
}

void PageView::copyPropertiesFrom(const Widget& source) {
    ScrollView::copyPropertiesFrom(source);
    const auto& other = static_cast<const PageView&>(source);
    duration_ = other.duration_;
    threshold_ = other.threshold_;
}

void PageView::copyTiesFrom(const Widget& source) {
    ScrollView::copyTiesFrom(source);
    callback_ = static_cast<const PageView&>(source).callback_;
}

}  // namespace engine
