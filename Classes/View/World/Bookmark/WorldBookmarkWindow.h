#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"

class TileMapBookmark;

namespace engine {
class TextField;
}

/// Adds a bookmark for a world tile, or edits one: its name, one of three kinds and a copy of its coordinates. It
/// stands on the window stack, or inside the window layer or the bookmark list, which handle its close themselves.
class WorldBookmarkWindow : public AbstractWindowWidget {
public:
    static constexpr char kLayout[] = "new/world_map_01_1";
    static constexpr int32_t kNameLength = 40;
    /// The item that raises the number of bookmarks a player may keep.
    static constexpr int32_t kMoreBookmarksItem = 1000110;
    enum Mode : int32_t { kAdding = 0, kEditing = 1 };

    static WorldBookmarkWindow* create() { return createScreen<WorldBookmarkWindow>(); }
    ~WorldBookmarkWindow() override;

    bool init();
    /// Adding a bookmark for the tile at (x, y, server id).
    void showWindow(engine::Vec3 position);
    /// Editing a bookmark that the player keeps.
    void showBookmark(const TileMapBookmark& bookmark);
    /// The most bookmarks that anybody may keep, from the configuration; 0 without its row.
    static int32_t getBookmarkMaxNum();

    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    /// The taps of the window inside a host: true when the host is to hide it.
    bool onClick(engine::Touch* touch);
    void onFavoriteMaxUpdated(engine::Payload) {}
    /// What the buy window of the item that makes room runs once the player confirms.
    static void buyMoreBookmarks();

    int32_t getSelectedKind() const { return selectedKind; }
    int32_t getMode() const { return mode; }
    int64_t getTileId() const { return tileId; }
    engine::TextField* getNameField() const { return nameField; }
    engine::Widget* getRoot() const { return ui_; }

private:
    struct KindPanel {
        std::string panel;
        std::string caption;
        int32_t kind = 0;
    };

    void fillKinds();
    void chooseKind(engine::Touch* touch);
    std::string coordinateText() const;
    std::string defaultName(engine::Vec3 position) const;
    /// The copy and the confirmation, as both handlers share them; `ending` closes the copied text.
    bool onButtons(engine::Touch* touch, const std::string& ending);
    void copyCoordinates(const std::string& ending);
    void confirm();
    void addBookmark();

    engine::TextField* nameField = nullptr;
    std::vector<KindPanel> kindPanels;
    int32_t selectedKind = 0;
    int64_t tileId = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t serverId = 0;
    int32_t mode = kEditing;
};
