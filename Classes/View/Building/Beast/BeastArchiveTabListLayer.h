#pragma once

#include <memory>
#include <vector>

#include "Classes/View/Building/Beast/BeastLists.h"

class BaseBeastConfig;

/// Every beast that the game offers, ordinary and legendary, in groups of their kinds, five to a row, with the ones the
/// player has marked; a tap opens the beast's information.
class BeastArchiveTabListLayer : public BeastListLayer {
public:
    static BeastArchiveTabListLayer* create();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void onBeastListUpdated(engine::Payload payload);
    /// Asks for the egg packs of the kinds whose pack the store does not know.
    void getGiftBag();
    void refreshView();

    /// The released ordinary beasts, then the active legendary ones.
    static std::vector<std::shared_ptr<BaseBeastConfig>> listedBeasts();

    const std::vector<engine::Widget*>& getCells() const { return cells; }

private:
    static void readIconsAhead(const std::vector<std::shared_ptr<BaseBeastConfig>>& beasts);

    engine::Widget* headerShape = nullptr;
    engine::Widget* rowShape = nullptr;
    std::vector<engine::Widget*> cells;
};
