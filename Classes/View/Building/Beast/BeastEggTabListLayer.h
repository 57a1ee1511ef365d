#pragma once

#include <cstdint>
#include <vector>

#include "Classes/View/Building/Beast/BeastLists.h"

/// The player's beast eggs, five to a row with their counts; a tap on one opens its hatching. Without eggs a panel
/// sells more.
class BeastEggTabListLayer : public BeastListLayer {
public:
    static BeastEggTabListLayer* create();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void onBeastListUpdated(engine::Payload payload);
    void refreshView();

    const std::vector<int32_t>& getEggIds() const { return eggIds; }
    engine::Widget* getMoreEggsPanel() const { return moreEggs; }
    const std::vector<engine::Widget*>& getRows() const { return placedRows; }

private:
    void openEgg(int32_t eggId);

    std::vector<int32_t> eggIds;
    engine::Widget* moreEggs = nullptr;
    engine::Widget* rowShape = nullptr;
};
