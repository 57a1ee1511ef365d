#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The list of the hero's boosts: a header with the lord's power, then one collapsible section per group of the
/// boost table, each line with its name and value.
class HeroBoostsScrollView : public ScrollLayer {
public:
    /// The kind and state of a placed widget, in its tag.
    static constexpr int32_t kTitleExpanded = 111;
    static constexpr int32_t kTitleCollapsed = 222;
    static constexpr int32_t kItemShown = 333;
    static constexpr int32_t kItemHidden = 444;

    /// One line of the list as a list builds it: its section, its place in it, its name key and its value text. A line
    /// without a widget still takes its room in its section's frame.
    struct Line {
        std::string section;
        int32_t order = 0;
        std::string name;
        std::string value;
        bool made = true;
    };

    static HeroBoostsScrollView* create() { return createScreen<HeroBoostsScrollView>(); }
    ~HeroBoostsScrollView() override = default;

    bool init() { return true; }
    /// The list's visible size, in which initScrollView lays it out.
    void setViewSize(engine::Size size) {
        setContentSize(size);
        width = size.width;
        height = size.height;
    }
    /// Lays the view out between the borders and builds the header anew.
    void initScrollView(float top, float bottom);
    /// Builds every section anew, all expanded.
    void refreshView();
    /// Lays the rows out again after the clicked section was collapsed or expanded.
    void refreshView2();
    bool onClick(engine::Touch* touch) override;
    void recycleCopiedItems();
    void update(float) override {}

    std::string getEffectValue(const std::vector<int32_t>& ids) const;
    std::string getEffectPercent(const std::vector<int32_t>& ids) const;
    std::string getEffectTimeDeviation(const std::vector<int32_t>& ids) const;

    const std::vector<engine::Widget*>& getRows() const { return rows; }
    engine::Widget* getHeader() const { return header; }

protected:
    /// The lines that the list shows, in any order; the hero's boosts by default.
    virtual std::vector<Line> collectLines();
    /// Builds the header at the cursor; the lord's power by default.
    virtual void addHeader();
    /// Puts a widget's top at the cursor and lowers the cursor by its height.
    void place(engine::Widget* widget, float extraGap = 0);

    engine::Widget* header = nullptr;
    float cursor = 0;

private:
    /// Removes the header and the templates of an earlier build.
    void removeBuilt();

    engine::Widget* titleTemplate = nullptr;
    engine::Widget* itemTemplate = nullptr;
    std::vector<engine::Widget*> rows;
    std::string clickedSection;
    float savedCursor = 0;
    float savedHeight = 0;
};

/// The full-screen page of the hero's boosts, which the hero page opens.
class HeroBoostsLayer : public TouchChainMiddleLayer {
public:
    static HeroBoostsLayer* create() { return createScreen<HeroBoostsLayer>(); }

    bool init() { return initPage("161102"); }
    /// Builds the list anew from the current totals.
    void updateBoosts();
    bool onClick(engine::Touch*) override { return false; }

    HeroBoostsScrollView* getScrollView() const { return scrollView; }

protected:
    /// The page under its title, without a list yet.
    bool initPage(const std::string& titleKey);
    /// The list of the page; the hero's by default.
    virtual HeroBoostsScrollView* makeScrollView() { return HeroBoostsScrollView::create(); }

private:
    engine::Widget* background = nullptr;
    HeroBoostsScrollView* scrollView = nullptr;
};
