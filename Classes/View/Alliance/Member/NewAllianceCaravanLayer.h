#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"
#include "Engine/Widgets/EditBox.h"

class NewAllianceCaravanLayer;
class NumTextInputWidget;

namespace engine {
class ColorLayer;
class Payload;
class Slider;
class Widget;
}  // namespace engine

/// What the caravan may carry, from the player's effects.
struct CaravanCapacity {
    /// The gross load that may leave: the smallest whose after-tax part reaches the base capacity. 0 when the tax
    /// takes everything.
    static int64_t gross(double base, double taxRate, double raisedPercent, bool raised);
    /// What may arrive: the base capacity, raised by its percent.
    static int32_t net(double base, double raisedPercent, bool raised);
    /// The base capacity, the tax rate (a fraction) and the raise of the player's effects.
    static double base();
    static double taxRate();
    static bool hasRaise();
    static double raisePercent();
    /// "5.00%" for 0.05.
    static std::string taxRateText(double taxRate);
    /// What arrives of a gross load.
    static int64_t arriving(int64_t load, double taxRate, int32_t net);
};

/// The player's resources, a row each with a slider and an amount field, kept within the caravan's capacity.
class NewAllianceCaravanListLayer : public ScrollLayer, public engine::EditBoxDelegate {
public:
    static constexpr char kRowLayout[] = "new/build_100200_1_1";
    static constexpr float kRowHeight = 105;
    static constexpr float kTopRoom = 70;
    static constexpr float kBottomRoom = 425;
    /// How often a moving slider is applied, in milliseconds.
    static constexpr int64_t kSliderIntervalMs = 10;

    static NewAllianceCaravanListLayer* create() { return createScreen<NewAllianceCaravanListLayer>(); }
    bool init();
    void update(float seconds) override;
    void onExit() override;
    bool onClick(engine::Touch* touch) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    virtual int64_t getCaravanLoad() { return grossCapacity; }

    static int64_t convertResourceToLoad(int32_t resourceId, int64_t amount);
    static int64_t convertLoadToResource(int32_t resourceId, int64_t load);
    /// The loaded resources, as amounts: what the transport sends.
    std::map<int32_t, int64_t> getResources() const;
    const std::map<int32_t, int64_t>& getLoads() const { return loads; }
    NewAllianceCaravanLayer* getAllianceCaravanLayer() const;
    int64_t getTotalCurrentLoad() const;
    void updateSlider(engine::Slider* slider);
    void updateResources(int32_t resourceId);
    void adjustResourceLoads(int32_t resourceId);

    engine::Widget* getRow(int32_t resourceId) const;
    engine::EditBox* getEditBox(int32_t resourceId) const;
    engine::Slider* getSlider(int32_t resourceId) const;

private:
    void addRow(int32_t resourceId, float top);
    void onSliderPercentChanged(engine::Slider* slider);
    /// The load of the player's whole amount, or the capacity when that is less.
    int64_t limitOf(int32_t resourceId) const;
    int32_t convertLoadToPercent(int32_t resourceId) const;
    void showLoad(int32_t resourceId);

    std::map<int32_t, int64_t> loads;
    std::map<int32_t, engine::Widget*> rows;
    std::map<int32_t, engine::Slider*> sliders;
    std::map<int32_t, engine::EditBox*> editBoxes;
    std::vector<engine::EditBox*> allEditBoxes;
    int64_t grossCapacity = 0;
    float taxRate = 0;
    bool sliderMoved = false;
    engine::Slider* movedSlider = nullptr;
    int64_t lastSliderTime = 0;
};

/// Sends resources to another member's city: the rows of the player's resources, the load against the caravan, the
/// tax, the march time and the send button.
class NewAllianceCaravanLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTipsLayout[] = "new/league_main_03_Resource_help06_1";
    static constexpr float kTipsY = 150;
    static constexpr float kTipsRoom = 275;
    /// The march type of a caravan.
    static constexpr int32_t kTradeMarch = 22;

    static NewAllianceCaravanLayer* create() { return createScreen<NewAllianceCaravanLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    virtual int32_t getCaravanLoad() { return caravanLoad; }
    virtual int32_t getCurrentLoad() { return currentLoad; }
    virtual void setCurrentLoad(int32_t load) { currentLoad = load; }
    virtual double getTaxRate() { return taxRate; }

    /// Starts the screen for the member of this id: asks for the lord's place.
    void updateLordInfo(const std::string& lordId);
    void updateLoadInfo();
    void openTextInput(int32_t current, int32_t max);

    NewAllianceCaravanListLayer* getList() const { return list; }
    engine::Widget* getTipsPanel() const { return tipsPanel; }
    engine::Widget* getSendButton() const { return sendButton; }
    bool isSending() { return isBusy(sendButton); }

private:
    void onLordInfoUpdated(engine::Payload payload);
    void onResourceHelpOk(engine::Payload payload);
    void onResourceHelpWillStart(engine::Payload payload);
    void onMarchDebuff(engine::Payload payload);
    void confirmSend();
    engine::Vec3 from() const;
    engine::Vec3 to() const;
    bool hasPlaces() const;

    NewAllianceCaravanListLayer* list = nullptr;
    engine::Widget* root = nullptr;
    engine::Widget* tipsPanel = nullptr;
    engine::Widget* sendButton = nullptr;
    engine::ColorLayer* overlay = nullptr;
    NumTextInputWidget* numInput = nullptr;
    std::string lordId;
    int32_t caravanLoad = 0;
    int32_t currentLoad = 0;
    double taxRate = 0;
    int32_t marchQueueId = 0;
    float marchAdjustment = 0;
    bool hasMarchTime = false;
};
