#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Lord/General.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Lord/HeroBoostValues.h"
#include "Classes/View/Lord/HeroPortrait.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImagesLoader;
class RewardContent;

namespace engine {
class ColorLayer;
class Event;
class Touch;
class Widget;
}  // namespace engine

/// The page of one player's hero: its portrait, name, level and experience, and its seven equipment positions. The
/// player's own hero adds its energy, the buttons of its boosts, skills and experience, the change of hero, and the
/// boosts that an equipment change moved, floating over the page.
class HeroInfoLayer : public TouchChainMiddleLayer {
public:
    /// An equipment position and the slot widget that shows it.
    struct EquipmentSlot {
        int32_t pos = 0;
        engine::Widget* widget = nullptr;
    };
    /// The tag of a slot while it shows the "new" badge.
    static constexpr int32_t kNewBadgeTag = 222;

    static HeroInfoLayer* create() { return createScreen<HeroInfoLayer>(); }
    ~HeroInfoLayer() override;

    bool init();
    /// Starts showing the hero of that player.
    void updateHero(const std::string& uid);
    void onHeroUpdated(engine::Payload);
    void loadingResourceFinished();
    void initWidgets();
    void doUpdateHero();
    void updateHeroEnergy();
    void recoverEnergy(float dt);
    void updatePerSecond(float dt);
    void update(float dt) override;
    bool onClick(engine::Touch* touch) override;
    /// The tip over the page takes the taps, and the back key closes it alone.
    bool isSelfWindowShowing() override;
    bool closeOnBackKey() override;
    void showTipWindow(const std::string& title, const std::string& text);
    void hideTipWindow();
    void onTipWindowClicked(engine::Touch* touch);
    void initPreSetListView();
    bool isSelfHero() const;
    /// Whether the player may hold a second hero.
    bool showBuildingLayer() const;
    engine::Widget* getUIButton(int32_t* flag) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);

    // The equipment positions.
    EquipmentSlot* getEquipmentSlot(int32_t pos);
    int32_t getEquipmentCount(int32_t pos) const;
    General::EquipmentInfo getEquipmentInfo(int32_t pos) const;
    void updateEquipmentSlot(EquipmentSlot& slot, const General::EquipmentInfo& info);
    bool isEffectOpen(int32_t type, int32_t typeCore) const;
    void onBeginEquipOrUnequip(engine::Payload payload);
    void onEquipmentDecomposed(engine::Payload payload);

    // The portrait.
    void showHeroSprite() { portrait.showHeroSprite(); }
    void showHeroSpine() { portrait.showHeroSpine(); }
    void playHeroSpriteAni() { portrait.playHeroSpriteAni(); }
    void onSpineHeroDownloadOk(engine::Payload) { portrait.onSpineDownloaded(); }
    void onSpine3dHeroDownloadOk(engine::Payload) { portrait.onSprite3dDownloaded(); }

    // The boosts that an equipment change moved.
    void getHeroBoostDataSnapShot(heroboost::Snapshot& map) const;
    std::string getEffectValue(const std::vector<int32_t>& ids) const;
    std::string getEffectPercent(const std::vector<int32_t>& ids) const;
    std::string getEffectTimeDeviation(const std::vector<int32_t>& ids) const;

    const std::string& getHeroUid() const { return heroUid; }
    const std::vector<EquipmentSlot>& getSlots() const { return slots; }
    engine::Widget* getMainPanel() const { return mainPanel; }
    engine::Widget* getEnergyPanel() const { return energyPanel; }
    engine::Widget* getEquipmentPanel() const { return equipmentPanel; }
    engine::Widget* getTipWindow() const { return tipWindow; }
    engine::Widget* getLockedSlot() const { return lockedSlot; }
    engine::Widget* getXpButton() const { return xpButton; }
    const HeroPortrait& getPortrait() const { return portrait; }
    const std::vector<std::pair<int32_t, int32_t>>& getTimedSlots() const { return timedSlots; }
    const std::map<std::string, std::string>& getBoostTexts() const { return boostTexts; }
    const std::map<std::string, int32_t>& getBoostDirections() const { return boostDirections; }
    /// The groups of floating lines now over the page.
    std::vector<engine::Node*> getFloatingGroups() const;
    float getEnergyTotal() const { return energyTotal; }

private:
    bool isSelf(const std::string& uid) const;
    /// Fills the page body's name, level and experience.
    void fillLevelAndExperience(const General& hero);
    void refreshSlots(const General& hero);
    void refreshCountdowns();
    /// The time left on a piece, in the words of the texts.
    std::string timeLeftText(int64_t expiry) const;
    void clickSlot(const EquipmentSlot& slot);
    void clearNewBadges(const EquipmentSlot& slot);
    /// Whether a put-on or take-off still waits for its reply, and its end.
    bool isSlotWaiting() const;
    void endSlotWait();
    /// The changes between the last snapshot and now float over the page.
    void showBoostChanges();
    void floatBoostChanges();
    void openExperienceItems();
    void openEnergyItems();
    void showHeroTips();
    void openPresetList();
    /// The glass behind the presets' list, as tall as the rows that the list shows, hanging from where it hangs.
    void fitPresetFrame();
    void closePresetList();
    void openBoosts();
    void openSkills();
    void changeHero();
    HeroPortrait::Style portraitStyle();
    /// The seven slots of the equipment panel, and the tutorial's name for the first.
    void buildSlots();
    bool presetButtonsShown() const;
    uint16_t cameraMask() const;

    engine::Widget* presetOpenButton = nullptr;
    engine::Widget* presetCloseButton = nullptr;
    engine::Widget* presetEditButton = nullptr;
    engine::Widget* backgroundPanel = nullptr;
    engine::Widget* energyPanel = nullptr;
    engine::Widget* energyButton = nullptr;
    engine::Widget* equipmentPanel = nullptr;
    engine::Widget* lockedSlot = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::Widget* mainPanel = nullptr;
    engine::Widget* xpButton = nullptr;
    engine::Widget* boostsButton = nullptr;
    engine::Widget* skillButton = nullptr;
    engine::Widget* tipWindow = nullptr;
    engine::Widget* changeHeroButton = nullptr;
    engine::ColorLayer* waitMask = nullptr;
    std::vector<EquipmentSlot> slots;
    /// The slot whose piece is being put on or taken off, wearing the busy mark: one at a time on the page, until the
    /// page's next hero or gem reply.
    engine::Weak<engine::Widget> slotWaiting;
    std::shared_ptr<AsyncImagesLoader> imagesLoader;
    /// The preset list, once the preset screens exist.
    engine::Node* presetList = nullptr;
    std::string heroUid;
    float energyTotal = 0;
    float energyElapsed = 0;
    bool widgetsReady = false;
    /// Owned piece ids with the position of the slot that counts its expiry down, one entry a slot.
    std::vector<std::pair<int32_t, int32_t>> timedSlots;
    std::shared_ptr<RewardContent> decomposeReward;
    int32_t upgradeItemId = 0;
    int32_t upgradeItemCount = 0;
    int32_t upgradeLevel = 0;
    heroboost::Snapshot oldBoosts;
    heroboost::Snapshot newBoosts;
    std::map<std::string, std::string> boostTexts;
    std::map<std::string, int32_t> boostDirections;
    float lastTouchX = 0;
    float secondsSinceTick = 0;
    HeroPortrait portrait{this, portraitStyle()};
};
