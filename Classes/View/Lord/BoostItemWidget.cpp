/*
 * Fills one reusable list row from a record: the static makers build the records, and updateInfo
 * turns a record into widgets. It keeps only the panel slot that the record's type needs, removes
 * the panels in the other slots, and loads a layout only where that slot is empty. Several types
 * share a slot, so a panel can outlive a change of type. Rows with pictures go on to showPictured,
 * which looks their icons and texts up in the configuration and works on `shown`, so updateInfo
 * has to set that pointer first.
 */
#include "Classes/View/Lord/BoostItemWidget.h"

#include <cstdlib>
#include <utility>

#include "Classes/Config/BpBoardConfig.h"
#include "Classes/Config/Event/EventCampConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Text.h"

namespace {

using BoostType = BoostItemWidget::Type;
using Fill = game::ui::Fill;

constexpr char kBoostTipLayout[] = "new/font_new_06_1";
constexpr char kBoostTitleLayout[] = "new/details_new_02_1";
constexpr char kBoostItemLayout[] = "new/league_main_09_administrate12_1";
constexpr char kBoostPicturedLayout[] = "new/king_war_5_1";
constexpr char kBoostPowerLayout[] = "new/lords_new_70_1";
constexpr char kBoostHeroTitleLayout[] = "new/lords_new_71_1";
constexpr char kBoostHeroInfoLayout[] = "new/lords_new_72_1";
constexpr char kBoostPowerKey[] = "161100";
constexpr char kBoostKingdomTitleKey[] = "160017";
constexpr char kBoostUnnamedKingdomKey[] = "302600";
// Compared with the title of a HeroBoostTitle record, which carries the row's open state instead
// of a text to display.
constexpr char kBoostExpanded[] = "show";
/// A title description taller than this is written smaller.
constexpr float kBoostTallDescription = 60;
constexpr float kBoostSmallFont = 15;

// Indexed by the numeric value of the type, so the entries must keep the order of the enum: value
// 0 gives 52, value 4 gives 115, and values 6 to 8 give 0. A new type needs its entry here at the
// same position.
constexpr float kBoostHeights[] = {52, 40, 35, 35, 115, 115, 0, 0, 0, 115, 115};

// Guards both the index into kBoostHeights and the slot lookup in updateInfo. BpBoardTitle is the
// upper bound, so a type placed after it counts as unknown until this bound moves along with the
// table.
bool knownType(BoostType type) { return int32_t(type) >= 0 && int32_t(type) <= int32_t(BoostType::BpBoardTitle); }

// The default serves the four types with pictures, so a type without a case of its own also gets
// the pictured layout. Types that share a slot in slotOf must get the same layout here, since a
// filled slot is not loaded again.
const char* layoutOf(BoostType type) {
    switch (type) {
        case BoostType::Tip: return kBoostTipLayout;
        case BoostType::Title: return kBoostTitleLayout;
        case BoostType::Item:
        case BoostType::ItemWithValue: return kBoostItemLayout;
        case BoostType::HeroBoostTip: return kBoostPowerLayout;
        case BoostType::HeroBoostTitle: return kBoostHeroTitleLayout;
        case BoostType::HeroBoostInfo: return kBoostHeroInfoLayout;
        default: return kBoostPicturedLayout;
    }
}

/// Shows the named part and hides its siblings of the list.
void showOnePanel(engine::Widget* layout, std::initializer_list<const char*> panels, const std::string& shownName) {
    // Hiding comes first because the shown panel is normally in the list as well: the other way
    // round, the loop would hide it again.
    for (const char* panel : panels) game::ui::fill(layout, {Fill::shown(panel, false)});
    game::ui::fill(layout, {Fill::shown(shownName)});
}

/// The pictured layout as it was loaded: no texts, no pictures, the description at its own font size.
void clearPictured(engine::Widget* layout, float fontSize) {
    game::ui::fill(layout, {Fill::text("Label_name", ""), Fill::text("Label_text", ""), Fill::hidden("Image_l"),
                            Fill::hidden("Image_r")});
    // The size has to go back because showPicturedTexts may have shrunk the label for an earlier
    // record, and the reused panel would keep the small font.
    if (auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(layout, "Label_text")))
        text->setFontSize(fontSize);
}

void showPicture(engine::Widget* layout, const std::string& icon) {
    game::ui::fill(layout, {Fill::image("Image_l", icon), Fill::image("Image_r", icon)});
}

/// The pictured row's name and its description, wrapped; `small` writes a tall description smaller.
void showPicturedTexts(engine::Widget* layout, const std::string& name, const std::string& description,
                       bool small = false) {
    game::ui::fill(layout, {Fill::text("Label_name", name)});
    auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(layout, "Label_text"));
    if (!VERIFY(text)) return;
    // The text is set before its height is read, as the height depends on the wrapped text. A
    // height of exactly 60 keeps the font size; anything above it drops to 15.
    game::ui::setMultiLineText(text, description, {.raw = true});
    if (small && text->getContentSize().height > kBoostTallDescription) text->setFontSize(kBoostSmallFont);
}

}  // namespace

// The records.

BoostItemWidget::Info BoostItemWidget::makeTip(const std::string& tip) {
    // The makers store strings as they are given. Translation happens when updateInfo shows the
    // row, so tips, titles and names are passed as language keys.
    Info info;
    info.type = BoostType::Tip;
    info.tip = tip;
    return info;
}

// `panel` is the name of a child of the title layout, Panel_1 or Panel_2; it decides which one is
// visible, gets the text and gives the row its size.
BoostItemWidget::Info BoostItemWidget::makeTitle(const std::string& title, const std::string& panel) {
    Info info;
    info.type = BoostType::Title;
    info.title = title;
    info.panel = panel;
    return info;
}

BoostItemWidget::Info BoostItemWidget::makeItem(const std::string& name, const std::string& panel, bool alternate) {
    Info info;
    info.type = BoostType::Item;
    info.name = name;
    info.panel = panel;
    info.alternate = alternate;
    return info;
}

// Builds on the shorter maker and then changes the type, without which updateInfo would not write
// the value. The value is shown as it is, not translated.
BoostItemWidget::Info BoostItemWidget::makeItem(const std::string& name, const std::string& value,
                                                const std::string& panel, bool alternate) {
    Info info = makeItem(name, panel, alternate);
    info.type = BoostType::ItemWithValue;
    info.value = value;
    return info;
}

BoostItemWidget::Info BoostItemWidget::makeHeroBoostTip() {
    Info info;
    info.type = BoostType::HeroBoostTip;
    return info;
}

// `title` is not displayed: "show" gives the arrow down, and every other string, the empty one
// included, the arrow right. The visible text is `name`.
BoostItemWidget::Info BoostItemWidget::makeHeroBoostTitle(const std::string& title, const std::string& name) {
    Info info;
    info.type = BoostType::HeroBoostTitle;
    info.title = title;
    info.name = name;
    return info;
}

// Unlike the value of an ItemWithValue record, this value goes through tr when it is shown.
BoostItemWidget::Info BoostItemWidget::makeHeroBoostInfo(const std::string& name, const std::string& value,
                                                         bool alternate) {
    Info info;
    info.type = BoostType::HeroBoostInfo;
    info.name = name;
    info.value = value;
    info.alternate = alternate;
    return info;
}

// The row.

float BoostItemWidget::getHeight(Type type) { return knownType(type) ? kBoostHeights[int32_t(type)] : 0; }

// The anchor at the origin keeps the row's corner in place when updateInfo changes its size later.
bool BoostItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

// Takes the address of the member so that it can reset it. `shown` is cleared before the widget
// leaves its parent, as that may destroy it and the pointer would dangle. An empty slot is left
// alone.
void BoostItemWidget::removeWidget(engine::Widget** slot) {
    if (!slot || !*slot) return;
    if (shown == *slot) shown = nullptr;
    (*slot)->removeFromParent();
    *slot = nullptr;
}

// Returns the address of the member, so updateInfo can compare slots, load into one and read it
// back. Item and ItemWithValue share a panel, as do KingdomWarTitle and BpBoardTitle, so switching
// within a pair loads nothing.
engine::Widget** BoostItemWidget::slotOf(Type type) {
    switch (type) {
        case BoostType::Tip: return &tipPanel;
        case BoostType::Title: return &titlePanel;
        case BoostType::Item:
        case BoostType::ItemWithValue: return &itemPanel;
        case BoostType::YearRank: return &yearRankPanel;
        case BoostType::KingdomWarTitle:
        case BoostType::BpBoardTitle: return &kingdomTitlePanel;
        case BoostType::HeroBoostTip: return &heroPowerPanel;
        case BoostType::HeroBoostTitle: return &heroTitlePanel;
        case BoostType::HeroBoostInfo: return &heroInfoPanel;
        case BoostType::EventCamp: return &eventCampPanel;
    }
    // Reached only by a value outside the enum; updateInfo turns those away with knownType before
    // it dereferences the result.
    return nullptr;
}

// A record of unknown type changes nothing: the row keeps its former panel and size.
void BoostItemWidget::updateInfo(const Info& info) {
    if (!knownType(info.type)) return;
    engine::Widget** own = slotOf(info.type);
    // Each panel slot must be in this list, or its old panel would stay on the row together with
    // the new one. Slots are compared by address, since the widgets in empty ones are all null.
    for (engine::Widget** slot : {&tipPanel, &titlePanel, &itemPanel, &yearRankPanel, &kingdomTitlePanel,
                                  &heroPowerPanel, &heroTitlePanel, &heroInfoPanel, &eventCampPanel}) {
        if (slot != own) removeWidget(slot);
    }
    if (!*own) addWidget(this, *own, layoutOf(info.type));
    shown = *own;
    engine::Widget* layout = *own;
    if (!VERIFY(layout)) return;

    switch (info.type) {
        case BoostType::Tip: fill(layout, {Fill::text("Label_name", tr(info.tip))}); break;
        case BoostType::Title:
            showOnePanel(layout, {"Panel_1", "Panel_2"}, info.panel);
            // The label is looked up inside the chosen panel, because its hidden sibling is filled
            // through the same label name.
            fill(ui_get_child_widget(layout, info.panel), {Fill::text("Label_name", tr(info.title))});
            break;
        case BoostType::Item:
        case BoostType::ItemWithValue: {
            showOnePanel(layout, {"Panel_1", "Panel_2", "Panel_3", "Panel_4"}, info.panel);
            engine::Widget* panel = ui_get_child_widget(layout, info.panel);
            fill(panel, {Fill::shown("Image_1", !info.alternate), Fill::shown("Image_2", info.alternate),
                         Fill::text("Label_7", tr(info.name))});
            if (info.type == BoostType::ItemWithValue) fill(panel, {Fill::text("Label_8", info.value)});
            break;
        }
        case BoostType::HeroBoostTip: {
            const auto lord = GameUser::getInstance()->getGeneral();
            // Without a lord the row still appears, with a power of 0.
            const double power = lord ? static_cast<double>(lord->getPower()) : 0;
            fill(layout, {Fill::text("Label_3", tr(kBoostPowerKey, num_to_english_text(power)))});
            break;
        }
        case BoostType::HeroBoostTitle: {
            const bool expanded = info.title == kBoostExpanded;
            fill(layout, {Fill::shown("Image_right", !expanded), Fill::shown("Image_down", expanded),
                          Fill::text("Label_t", tr(info.name))});
            break;
        }
        case BoostType::HeroBoostInfo:
            fill(layout, {Fill::text("Label_left", tr(info.name)), Fill::text("Label_right", tr(info.value))});
            break;
        default: showPictured(info); break;
    }
    // Relies on the enum order: the text rows come first, up to ItemWithValue, and take the size
    // of their panel.
    if (int32_t(info.type) <= int32_t(BoostType::ItemWithValue)) {
        // A tip names no panel, so it takes the size of the whole layout. Where a named panel is
        // not found, the size stays as it was.
        if (engine::Widget* panel = info.panel.empty() ? layout : ui_get_child_widget(layout, info.panel))
            setContentSize(panel->getContentSize());
    } else {
        // The other rows take no size of their panel: a recycled one drops what a text row gave it, as a new row has
        // none.
        setContentSize({});
    }
}

// The rows with a picture on both sides. A row whose configuration is gone shows the bare layout, not what the
// cell showed before.
void BoostItemWidget::showPictured(const Info& info) {
    // Shared by all rows and read once, from the first pictured layout, before any text in it has
    // been shrunk. One value is enough because all the pictured types load the same layout.
    static float loadedFontSize = 0;
    engine::Widget* layout = shown;
    if (loadedFontSize == 0) {
        if (auto* text = dynamic_cast<engine::Text*>(ui_get_child_widget(layout, "Label_text")))
            loadedFontSize = text->getFontSize();
    }
    clearPictured(layout, loadedFontSize);
    // Means something else for each type: an image id for YearRank, a kingdom for KingdomWarTitle,
    // a camp id for EventCamp. BpBoardTitle uses boardId instead. Empty or non-numeric text gives
    // 0.
    const int32_t number = std::atoi(info.value.c_str());

    switch (info.type) {
        case BoostType::YearRank:
            // The loop does not stop at a match, so with several entries for one image the last
            // one that has a configuration is what the row shows.
            for (const YearUserRank& entry : GameUser::getInstance()->getYearUserRanks()) {
                if (entry.getImageResourceId() != number) continue;
                const auto avatar = AvatarHallConfig::getAvatarHallConfig(number);
                if (!avatar) continue;
                showPicture(layout, avatar->getIcon());
                showPicturedTexts(layout, tr(avatar->getName()),
                                  tr(avatar->getTips(), std::to_string(entry.getRank())));
            }
            break;
        case BoostType::KingdomWarTitle: {
            // This record carries two numbers as text: the title's id in `title` and the kingdom
            // in `value`.
            const auto title = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(std::atoi(info.title.c_str()));
            if (!title) break;
            showPicture(layout, title->getIcon());
            // A kingdom without a name (or a record) goes by its shown number, or its own id without a row for it.
            const std::string kingdom = game::ui::kingdomName(number, kBoostUnnamedKingdomKey);
            // The title's name is translated first and then put into the kingdom text. This is the
            // only type that asks for a tall description to be written smaller.
            showPicturedTexts(layout, tr(kBoostKingdomTitleKey, kingdom, tr(title->getName())),
                              tr(title->getDescription()), true);
            break;
        }
        case BoostType::BpBoardTitle: {
            const auto board = BpBoardConfig::getBpBoardConfig(info.boardId);
            // Goes from the board to its avatar; a missing board and a missing avatar both end as
            // null and leave the cleared layout.
            const auto avatar = board ? AvatarHallConfig::getAvatarHallConfig(board->getAvatarhallId()) : nullptr;
            if (!avatar) break;
            showPicture(layout, avatar->getIcon());
            showPicturedTexts(layout, tr(avatar->getName()), tr(avatar->getTips()));
            break;
        }
        case BoostType::EventCamp: {
            const auto camp = EventCampConfig::getEventCampConfig(number);
            if (!camp) break;
            showPicture(layout, camp->getIcon());
            // The camp's name is used twice, as the row's name and as the argument of its
            // description.
            showPicturedTexts(layout, tr(camp->getName()), tr(camp->getTips(), tr(camp->getName())));
            break;
        }
        default: break;
    }
}
