#pragma once

#include <string>

#include "Classes/View/Screens/HostedScreens.h"
#include "Classes/View/TouchChainOwner.h"

namespace engine {
class ColorLayer;
class Widget;
}  // namespace engine

/// What every modal dialog over the main scene shares: a full-screen leaf of the touch chain that dims what lies under
/// it with its mask and shows one window, loaded once from its layout and centred at a fixed share of the screen's
/// height. A tap outside the window is swallowed and never closes it; the dialog closes through its main scene's close,
/// which removes it on the next pass, so the next show makes it anew.
class DialogFrame : public TouchChainNodeLayer {
public:
    /// The window's own z-order, over the mask's.
    static constexpr int32_t kWindowZOrder = 9999;
    /// A list's z-order over the other children of its part of the window.
    static constexpr int32_t kWindowListZOrder = 1;

    bool isWindowShowing() override;

    engine::Widget* getWindow() const { return ui_; }
    /// The window as a node, for what walks the scene's nodes.
    engine::Node* getWindowNode() const;
    engine::ColorLayer* getMask() const { return mask_; }

protected:
    /// The start of every dialog's init(): the visible size, anchored at the lower left, shown, with its hidden mask.
    bool initFrame();
    /// Loads the layout into the window once, anchors it in its middle at `heightShare` of the screen's height over
    /// the mask, and shows it (unless `shown` is false) and the mask. False when the layout could not be loaded.
    bool loadWindow(const std::string& layout, double heightShare, bool shown = true);

    /// The dialog of that row in the main scene, made if need be, shown and taking touches; null without a main scene.
    template <class Dialog>
    static Dialog* popupOf(ScreenId id) {
        return dynamic_cast<Dialog*>(showInScene(id));
    }
    /// Puts a list made for the window into one of its parts: anchored at the part's lower left, of that size, over
    /// the part's own children; then shown, taking touches and told that it shows. Returns the list (null stays null).
    template <class List>
    static List* addWindowList(engine::Node* part, List* list, engine::Size size) {
        if (!list || !part) return list;
        list->setAnchorPoint({0, 0});
        list->setPosition({0, 0});
        list->setContentSize(size);
        list->setLocalZOrder(kWindowListZOrder);
        list->setVisible(false);
        part->addChild(list);
        list->setVisible(true);
        list->setTouchChainEnabled(true);
        list->onShow();
        return list;
    }

    /// Asks the main scene to close the dialog of that row; nothing without a main scene.
    static void closeInScene(ScreenId id);

    engine::ColorLayer* mask_ = nullptr;

private:
    static TouchChainNode* showInScene(ScreenId id);
};
