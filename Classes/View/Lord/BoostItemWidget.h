#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

/// One row of the boost lists and of the lord's information list. The record's type picks the layout; a recycled row
/// switches layouts when it gets a record of another type.
class BoostItemWidget : public UIWidget {
public:
    enum class Type : int32_t {
        Tip = 0,
        Title = 1,
        Item = 2,
        ItemWithValue = 3,
        YearRank = 4,
        KingdomWarTitle = 5,
        HeroBoostTip = 6,
        HeroBoostTitle = 7,
        HeroBoostInfo = 8,
        EventCamp = 9,
        BpBoardTitle = 10,
    };

    /// What one row shows.
    struct Info {
        Type type = Type::ItemWithValue;
        /// The key of a tip.
        std::string tip;
        /// The key of a title; the expand state of a hero boost title ("show"); the title id of a kingdom title.
        std::string title;
        /// The key of the left text.
        std::string name;
        /// The right text as it stands; the avatar, camp or kingdom id of the pictured rows.
        std::string value;
        /// The part of the layout that a title or an item shows: "Panel_1", "Panel_2" ...
        std::string panel;
        int32_t boardId = 0;
        /// Which of the two backgrounds an item shows, for the stripes of a list.
        bool alternate = false;
    };

    static Info makeTip(const std::string& tip);
    static Info makeTitle(const std::string& title, const std::string& panel);
    static Info makeItem(const std::string& name, const std::string& panel, bool alternate);
    static Info makeItem(const std::string& name, const std::string& value, const std::string& panel, bool alternate);
    static Info makeHeroBoostTip();
    static Info makeHeroBoostTitle(const std::string& title, const std::string& name);
    static Info makeHeroBoostInfo(const std::string& name, const std::string& value, bool alternate);

    static BoostItemWidget* create() { return createScreen<BoostItemWidget>(); }
    /// The height of a row of the type; 0 for the hero boost rows, which their screen lays out itself.
    static float getHeight(Type type);

    bool init();
    void updateInfo(const Info& info);
    /// Takes the panel in the slot off the row and empties the slot.
    void removeWidget(engine::Widget** slot);

    /// The panel that the row shows now; null before the first record.
    engine::Widget* getShownPanel() const { return shown; }

private:
    /// The slot of the layout that rows of the type show.
    engine::Widget** slotOf(Type type);
    void showPictured(const Info& info);

    engine::Widget* tipPanel = nullptr;
    engine::Widget* titlePanel = nullptr;
    engine::Widget* itemPanel = nullptr;
    engine::Widget* yearRankPanel = nullptr;
    engine::Widget* kingdomTitlePanel = nullptr;
    engine::Widget* heroPowerPanel = nullptr;
    engine::Widget* heroTitlePanel = nullptr;
    engine::Widget* heroInfoPanel = nullptr;
    engine::Widget* eventCampPanel = nullptr;
    engine::Widget* shown = nullptr;
};
