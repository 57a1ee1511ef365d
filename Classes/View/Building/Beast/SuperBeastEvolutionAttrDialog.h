#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/ScrollLayer.h"

/// The attribute ranges of every quality of one super beast, from the highest that concerns it down to 0: per
/// quality a heading, a column header and a row per attribute.
class SuperBeastEvolutionAttrScrollLayer : public ScrollLayer {
public:
    static SuperBeastEvolutionAttrScrollLayer* create();
    bool init();
    /// Builds the list in a scroll area of that height.
    void setMonsterId(int32_t monsterId, int32_t areaHeight);
    bool onClick(engine::Touch* /*touch*/) override { return false; }

    /// The qualities that have a section, in the order shown.
    const std::vector<int32_t>& getQualities() const { return qualities; }

private:
    std::vector<int32_t> qualities;
};

/// The modal window over the attribute list, opened from the evolution and property tabs.
class SuperBeastEvolutionAttrDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/super_monster_12_1";

    static SuperBeastEvolutionAttrDialog* create() { return createScreen<SuperBeastEvolutionAttrDialog>(); }
    static void showWindow(int32_t monsterId);
    static SuperBeastEvolutionAttrDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    void showBuffWindow(int32_t monsterId);
    void initWindow();
    bool onClick(engine::Touch* touch) override;

    SuperBeastEvolutionAttrScrollLayer* getList() const { return list; }

private:
    int32_t monsterId = 0;
    SuperBeastEvolutionAttrScrollLayer* list = nullptr;
};
