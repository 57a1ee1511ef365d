#pragma once

#include "Engine/Widgets/ScrollView.h"

namespace engine {

/// A row of pages, its child widgets, each as large as the view, that a swipe turns one at a time.
class PageView : public ScrollView {
public:
    enum class EventType { Turning };
    using EventCallback = std::function<void(PageView* sender, EventType type)>;

    PageView();
    CREATE_WITH_INIT(PageView)

    void addPage(Widget* page) { addChild(page); }
    void removeAllPages() { removeAllChildren(); }
    std::vector<Widget*> getPages() const;
    int32_t getPageCount() const { return static_cast<int32_t>(getPages().size()); }
    /// Null if there is no such page.
    Widget* getPage(int32_t index) const;

    /// The page shown, or the one being scrolled to.
    int32_t getCurrentPageIndex() const { return current_; }
    /// Jumps, and reports nothing. Both this and scrollToPage() take the nearest page that exists.
    void setCurrentPageIndex(int32_t index);
    /// Reports a turn on arrival, also if the page was the current one.
    void scrollToPage(int32_t index);
    void setScrollDuration(float seconds) { duration_ = seconds; }
    /// The drag that turns a page whatever its speed; a quarter of the width unless it is set.
    void setCustomScrollThreshold(float points) { threshold_ = points; }
    void setEventCallback(EventCallback callback) { callback_ = std::move(callback); }

    /// A view without height is hit wherever a widget on its pages is.
    bool hitTest(Vec2 worldPoint) const override;
    void doLayout() override;

protected:
    Widget* makeBlank() const override { return create(); }
    void copyPropertiesFrom(const Widget& source) override;
    void copyTiesFrom(const Widget& source) override;
    void attachChild(Node* child) override;
    void onChildChanged() override { requestDoLayout(); }
    void onSizeChanged() override { doLayout(); }
    void onRelease(Vec2 velocity) override;
    void onArrival() override;

private:
    int32_t nearestPage(int32_t index) const { return std::max(std::min(index, getPageCount() - 1), 0); }
    Vec2 getRestingPosition() const { return {-current_ * getContentSize().width, 0}; }

    int32_t current_ = 0;
    float duration_ = 0.3f;
    std::optional<float> threshold_;
    EventCallback callback_;
};

}  // namespace engine
