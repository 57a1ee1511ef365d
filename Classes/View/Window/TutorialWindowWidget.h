#pragma once

#include <string>
#include <vector>

#include "Classes/View/Window/AbstractWindowWidget.h"

/// The picture guide of the world map: six pages in a ring, paged with the left and right buttons.
class TutorialWindowWidget : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/world_map_31_1";

    /// One page: its title and text keys and its picture.
    struct Info {
        std::string titleKey;
        std::string textKey;
        std::string image;
    };

    CREATE_WITH_INIT(TutorialWindowWidget)
    bool init();

    /// Shows the page of that index, taken round the ring.
    void showPage(int32_t index);
    int32_t nextPageIndex();
    int32_t prevPageIndex();
    int32_t getCurrentPage() const { return currentPage_; }

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;

private:
    std::vector<Info> pages_;
    int32_t currentPage_ = 0;
};
