#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class ListView;
}  // namespace engine

/// The treasure's list dialog: the grand chest's prizes with the chance of each, or the luck log of everybody's latest
/// wins, which it asks the server for.
class TreasureInfoDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/treasure_chest_ui_4_1";
    static constexpr double kHeightShare = 0.6;

    enum Kind : int32_t { kPrizeChances = 0, kLuckLog = 1 };

    static TreasureInfoDialog* create() { return createScreen<TreasureInfoDialog>(); }

    /// Nothing without a main scene.
    static void showWindow(int32_t kind);
    static TreasureInfoDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showBuffWindow(int32_t kind);
    void onLogUpdated(engine::Payload payload);

    engine::ListView* getListView() const { return listView; }
    int32_t getKind() const { return kind; }

private:
    void showPrizeChances();

    engine::ListView* listView = nullptr;
    int32_t kind = kPrizeChances;
};
