#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Classes/View/ServerMap/ServerMapGoInputWidget.h"
#include "Engine/Core/Geometry.h"

/// One field of the go-to dialog: the kingdom, the x or the y of the tile.
class WorldMapGoInputWidget : public ServerMapGoInputWidget {
public:
    enum Mode : int32_t { kKingdomField = 1, kXField = 2, kYField = 3 };

    static WorldMapGoInputWidget* create(engine::Widget* container, const std::string& textFieldName);

    void setMode(int32_t mode) { this->mode = mode; }
    int32_t getMode() const { return mode; }
    void updateSize() {}

    /// What the field hands on when its text is sent; nothing unless a caller sets it.
    std::function<void(WorldMapGoInputWidget*, const std::string&)> onSendClicked = [](WorldMapGoInputWidget*,
                                                                                       const std::string&) {};

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    WorldMapGoInputWidget() = default;

    int32_t mode = kXField;
};

/// Jumps the world map to a typed tile: a kingdom number (while kingdoms can be searched) and the x and y of the tile,
/// which must pass the rules of crossing kingdoms. A refused tile shows why and keeps the dialog open.
class WorldMapGoDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/world_map_12_1";
    static constexpr double kHeightShare = 0.55;

    static WorldMapGoDialog* create() { return createScreen<WorldMapGoDialog>(); }

    /// Nothing without a main scene, a lord or a city.
    static void show();
    static WorldMapGoDialog* getPopupLayer();
    static void closeLayer();

    bool init();
    bool onClick(engine::Touch* touch) override;

    void initWindow();
    void showWindow();
    void showOrHideZPart();

    /// The tile that the fields name: x, y and the kingdom's id (a show number is turned into its kingdom).
    engine::Vec3 typedTarget() const;

    WorldMapGoInputWidget* getKingdomField() const { return kingdomField; }
    WorldMapGoInputWidget* getXField() const { return xField; }
    WorldMapGoInputWidget* getYField() const { return yField; }

private:
    void goToTarget();
    void logButton(const std::string& action, const std::string& detail = "") const;
    WorldMapGoInputWidget* addField(const std::string& textFieldName, int32_t mode, const std::string& text);

    WorldMapGoInputWidget* kingdomField = nullptr;
    WorldMapGoInputWidget* xField = nullptr;
    WorldMapGoInputWidget* yField = nullptr;
    int32_t startX = 0;
    int32_t startY = 0;
};
