/*
 * Shows the attack and defence tabs from one table, kWarTabs, so that captions, pictures and
 * counts are filled by the same loops. init loads the layout and takes its size; showTab switches
 * the chosen look and updateTab refreshes the numbers, neither doing the other's work. A tap goes
 * through onClick, which finds the tab, shows it as chosen and then calls onTabClicked.
 */
#include "Classes/View/Alliance/War/AllianceWarTabWidget.h"

#include "Classes/Constants/Numbers.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace {

/// A tab of the bar: its panel, its caption and text, and its badge with the count.
struct WarTabParts {
    WarTag tag;
    const char* panel;
    const char* caption;
    const char* captionKey;
    const char* badge;
    const char* count;
};
// The badge and count names differ between the rows, but both panels hold an Image_5 and an
// Image_6, so those two are looked up from the tab's own panel and not from the layout.
constexpr WarTabParts kWarTabs[] = {{WarTag::kAttack, "Panel_10", "Label_14", "135163", "Image_13", "Label_15"},
                                    {WarTag::kDefense, "Panel_11", "Label_16", "135164", "Image_15", "Label_17"}};

/// The defence wars not yet over.
int32_t runningDefenceWars() {
    const auto wars = AllianceDataManager::getInstance()->getAllianceWarDatas(WarTag::kDefense);
    if (!wars) return 0;
    const int64_t now = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    int32_t count = 0;
    for (const auto& [id, war] : *wars) {
        // A war whose end time equals now counts as over, and an entry without data is skipped.
        if (war && war->getEndTime() > now) ++count;
    }
    return count;
}

// The attack count comes from the user's data. The defence count does too while he has an
// alliance; without one, the wars held locally are counted.
int32_t warTabCount(WarTag tag) {
    const GameUser* user = GameUser::getInstance();
    if (tag == WarTag::kAttack) return user->getAllianceWarAttackCount();
    return AllianceDataManager::getInstance()->hasAlliance() ? user->getAllianceWarDefenseCount()
                                                             : runningDefenceWars();
}

}  // namespace

bool AllianceWarTabWidget::init() {
    if (!engine::Widget::init()) return false;
    addCacheWidget(this, layout, kLayout);
    if (!layout) return false;
    for (const WarTabParts& tab : kWarTabs) fill(layout, {Fill::key(tab.caption, tab.captionKey)});
    setAnchorPoint({0, 0});
    setContentSize(layout->getContentSize());
    return true;
}

void AllianceWarTabWidget::showTab(WarTag tag) {
    for (const WarTabParts& tab : kWarTabs) {
        // Image_5 is the chosen look and Image_6 the other; just one of the two is shown in each
        // panel.
        fill(ui_get_child_widget(layout, tab.panel),
             {Fill::shown("Image_5", tag == tab.tag), Fill::shown("Image_6", tag != tab.tag)});
    }
}

void AllianceWarTabWidget::updateTab() {
    for (const WarTabParts& tab : kWarTabs) {
        const int32_t count = warTabCount(tab.tag);
        fill(ui_get_child_widget(layout, tab.panel),
             {Fill::text(tab.count, num_to_text(static_cast<int64_t>(count))), Fill::shown(tab.badge, count > 0),
              Fill::shown(tab.count, count > 0)});
    }
}

// Either picture takes the tap, since showTab decides which one is on show. The panel name repeats
// the attack row of kWarTabs, so the two must change together.
bool AllianceWarTabWidget::isAttackTabClicked(engine::Touch* touch) const {
    engine::Widget* panel = ui_get_child_widget(layout, "Panel_10");
    return ui_child_is_clicked(panel, "Image_5", touch) || ui_child_is_clicked(panel, "Image_6", touch);
}

bool AllianceWarTabWidget::isDefenseTabClicked(engine::Touch* touch) const {
    engine::Widget* panel = ui_get_child_widget(layout, "Panel_11");
    return ui_child_is_clicked(panel, "Image_5", touch) || ui_child_is_clicked(panel, "Image_6", touch);
}

bool AllianceWarTabWidget::onClick(engine::Touch* touch) {
    WarTag tag;
    if (isAttackTabClicked(touch)) {
        tag = WarTag::kAttack;
    } else if (isDefenseTabClicked(touch)) {
        tag = WarTag::kDefense;
    } else {
        return false;
    }
    // The tab is switched before the owner hears of it, and a tap on the tab already chosen is
    // reported again.
    showTab(tag);
    if (onTabClicked) onTabClicked(tag);
    return true;
}
