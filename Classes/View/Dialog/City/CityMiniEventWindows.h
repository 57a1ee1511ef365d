#pragma once

#include <cstdint>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Core/NotificationCenter.h"

// The windows of a city errand, offered by a character who walks in the city: the offer with its price and time, and
// the description that sends the character on its way. Both close when the heroes' data has been updated.

/// What the two errand windows share.
class CityMiniEventWindowBase : public DialogFrame {
public:
    static constexpr double kHeightShare = 0.6;
    /// The width that the description wraps at.
    static constexpr float kTextWidth = 595;

    bool init();
    void onHatchOK(engine::Payload payload);
    int32_t getEventId() const { return eventId; }

protected:
    virtual void close() = 0;
    /// Wraps the description; a text taller than `height` grows the frame and moves `panel` down by the rest.
    void showDescription(const std::string& key, float height, engine::Widget* panel);

    int32_t eventId = 0;
};

/// One errand window: its row of the main scene, and the calls that show and close it.
template <class Self, ScreenId Screen>
class CityMiniEventWindowOf : public CityMiniEventWindowBase {
public:
    static Self* create() { return createScreen<Self>(); }
    static void showWindow(int32_t eventId) {
        if (Self* window = getPopupLayer()) window->showBuffWindow(eventId);
    }
    static Self* getPopupLayer() { return popupOf<Self>(Screen); }
    static void closeLayer() { closeInScene(Screen); }

    void initWindow() { loadWindow(Self::kLayout, kHeightShare); }

protected:
    void close() override { closeLayer(); }
};

/// Offers the errand: what it costs, how long it takes, and its accept.
class CityMiniEventComfirmWindow
    : public CityMiniEventWindowOf<CityMiniEventComfirmWindow, ScreenId::CityMiniEventComfirmWindow> {
public:
    static constexpr char kLayout[] = "new/guide_005_1";
    /// The price and time lines are centred on this width.
    static constexpr int32_t kPriceLineWidth = 150;

    void showBuffWindow(int32_t eventId);
    bool onClick(engine::Touch* touch) override;

private:
    void accept();
};

/// Tells of the errand and sends its character on its way, unless another errand is under way.
class CityMiniEventInfoWindow
    : public CityMiniEventWindowOf<CityMiniEventInfoWindow, ScreenId::CityMiniEventInfoWindow> {
public:
    static constexpr char kLayout[] = "new/guide_004_1";

    void showBuffWindow(int32_t eventId);
    bool onClick(engine::Touch* touch) override;

private:
    /// False when there is no city to send the character through.
    bool startEvent();
};
