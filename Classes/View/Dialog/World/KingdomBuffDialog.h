#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/Widget/RefilledWindow.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Text;
}  // namespace engine
class KingdomBuffData;

/// The kingdom's buffs that are active, grouped by type under a general explanation: per type a heading and its
/// explanation, then a row per buff with its time left, which counts down every second.
class KingdomBuffScrollView : public ScrollLayer {
public:
    static constexpr float kListWidth = 550;
    static constexpr float kListHeight = 620;

    static KingdomBuffScrollView* create();
    bool init();

    void showReward();
    void updatePerSecond(float seconds);
    /// The text wraps at the list's width and grows downwards.
    static void initFormat(engine::Text* text);
    bool onClick(engine::Touch* /*touch*/) override { return true; }

    const std::vector<int32_t>& getTypes() const { return types_; }
    const std::vector<std::shared_ptr<KingdomBuffData>>& getRowBuffs() const { return rowBuffs_; }
    const std::vector<engine::Widget*>& getRows() const { return rows_; }

private:
    /// A block of that layout in the content, its top at the cursor, which goes down by its height.
    engine::Widget* addBlock(const std::string& layout);
    /// A text block whose height is that of its text, plus `extra`.
    void addTextBlock(const std::string& text, float extra);
    static void showTimeLeft(engine::Widget* row, const KingdomBuffData& buff);

    float cursor_ = 0;
    std::vector<int32_t> types_;
    std::vector<engine::Widget*> rows_;
    std::vector<std::shared_ptr<KingdomBuffData>> rowBuffs_;
    std::vector<engine::Widget*> blocks_;
};

/// Lists the kingdom's active buffs; the main menu's kingdom-buff button opens it.
class KingdomBuffDialog : public DialogFrame, public game::ui::RefilledWindow {
public:
    static constexpr char kLayout[] = "new/interface_buff_1_1";
    static constexpr double kHeightShare = 0.5;

    static KingdomBuffDialog* create() { return createScreen<KingdomBuffDialog>(); }

    /// Nothing without a main scene.
    static void showWindow();
    static KingdomBuffDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showBuffWindow();

    engine::Node* filledPart() override { return getWindowNode(); }
    /// A new window of the kingdom's effects as they stand.
    engine::Node* newFilled() override;

    KingdomBuffScrollView* getList() const { return list_; }

private:
    KingdomBuffScrollView* list_ = nullptr;
};
