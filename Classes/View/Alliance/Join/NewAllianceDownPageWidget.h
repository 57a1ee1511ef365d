#pragma once

#include <cstdint>
#include <functional>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Widgets/EditBox.h"

namespace engine {
class Payload;
class Widget;
}  // namespace engine

/// The page bar under the paged alliance lists: first, previous, next and last page, and a box for a page's number.
/// It reports every request to its owner, which loads the page and answers with setPageNum.
class NewAllianceDownPageWidget : public TouchChainMiddleLayer, public engine::EditBoxDelegate {
public:
    enum Action : int32_t { kFirst = 0, kPrevious = 1, kNext = 2, kLast = 3, kTyped = 4 };
    using PageCallback = std::function<void(int32_t action, int32_t page)>;

    static NewAllianceDownPageWidget* create() { return createScreen<NewAllianceDownPageWidget>(); }
    bool init();

    void setPageCallFunc(PageCallback callback) { pageCallback = std::move(callback); }
    void setPageNum(int32_t page, int32_t pageCount);
    void openEditBox();
    void closeEditBox();
    bool onClick(engine::Touch* touch) override;
    void editBoxReturn(engine::EditBox* box) override;
    void onExit() override;

    /// Where the owner placed the bar, to which it returns when the keyboard goes.
    float restingY = 0;

    int32_t getPage() const { return page_; }
    int32_t getPageCount() const { return pageCount_; }
    engine::EditBox* getEditBox() const { return editBox; }
    engine::Widget* getBar() const { return bar; }

private:
    void showPage();
    void backToRest();

    engine::Widget* bar = nullptr;
    engine::EditBox* editBox = nullptr;
    PageCallback pageCallback = [](int32_t, int32_t) {};
    int32_t page_ = 1;
    int32_t pageCount_ = 1;
};
