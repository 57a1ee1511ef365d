#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Widgets/Widget.h"

/// One tab of a tab bar: its caption and the tabs of the second row that it shows when chosen.
class TabButtonInfo : public engine::Object {
public:
    TabButtonInfo(std::string textKey = {}, engine::RefVector<TabButtonInfo> subTabs = {})
        : textKey_(std::move(textKey)), subTabs_(std::move(subTabs)) {}
    static TabButtonInfo* create(std::string textKey, engine::RefVector<TabButtonInfo> subTabs = {}) {
        return engine::make<TabButtonInfo>(std::move(textKey), std::move(subTabs));
    }

    const std::string& getTextKey() const { return textKey_; }
    const engine::RefVector<TabButtonInfo>& getSubTabs() const { return subTabs_; }

private:
    std::string textKey_;
    engine::RefVector<TabButtonInfo> subTabs_;
};

/// A bar of two to six tabs, with an optional second row of two to six sub-tabs under the chosen one.
class TabButtonWidget : public engine::Widget {
public:
    static constexpr float kTabRowHeight = 64;
    static constexpr float kSubTabRowHeight = 46;

    CREATE_WITH_INIT(TabButtonWidget)
    bool init();

    /// Whether a tab was touched; it is chosen with its first sub-tab. A sub-tab is chosen too, but not reported.
    virtual bool onClick(engine::Touch* touch);

    /// Takes effect with the next choice.
    void setTabButtons(engine::RefVector<TabButtonInfo> tabs) { tabs_ = std::move(tabs); }
    /// Both 1-based; reported to onTableButtonSelected unless nothing changes.
    void setTableButtonSelect(int32_t tab, int32_t subTab);
    void hideAllBtns();
    float getTotalH() const { return kTabRowHeight + kSubTabRowHeight; }
    /// The height of the rows on show.
    float getShowPartTotalH() const;
    int32_t getSelectedTab() const { return selectedTab_; }

    /// (tab, sub-tab), both 1-based.
    std::function<void(int32_t, int32_t)> onTableButtonSelected = [](int32_t, int32_t) {};

private:
    /// The record of a 1-based tab, or null.
    const TabButtonInfo* tabAt(int32_t tab) const;
    void showTabs(int32_t count);
    void showSubTabs(const TabButtonInfo& tab);

    engine::RefVector<TabButtonInfo> tabs_;
    engine::Widget* layout_ = nullptr;
    engine::Widget* subTabPanel_ = nullptr;
    engine::Widget* tabPanel_ = nullptr;
    int32_t selectedTab_ = -1;
    int32_t selectedSubTab_ = -1;
};
