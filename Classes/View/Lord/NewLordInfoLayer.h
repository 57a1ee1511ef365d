#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Forward.h"

class AllianceHeadlineWidget;
class AsyncImageLoader;
class HeadLineTextInputWidget;
class LordInfo;
class LordInfoTableViewLayer;

/// One player's profile, the player's own or another's: the head and its frame, the name with the alliance tag, the
/// rank or the alliance name, power, kills, VIP rank, loyalty and the headline, the buttons that lead on to the
/// player's graveyard, hero, mail, comments, management, boosts and alliance, and under them the information list.
/// On the own page the head leads to the heads and frames, and the headline can be edited.
class NewLordInfoLayer : public TouchChainMiddleLayer {
public:
    /// The buttons of the page, in the order in which a tap looks for them.
    enum class ButtonType : int32_t {
        Graveyard = 0,
        Hero = 1,
        Mail = 2,
        Comments = 3,
        Manage = 4,
        Boosts = 5,
        Alliance = 6,
        OtherAlliance = 7,
        AllianceGift = 8,
    };
    /// A headline holds at most this many characters.
    static constexpr int32_t kHeadlineMaxLength = 50;

    static NewLordInfoLayer* create() { return createScreen<NewLordInfoLayer>(); }
    ~NewLordInfoLayer() override;

    bool init();
    /// Asks for the player's profile and shows the wait; nothing while an earlier request still waits.
    void updateLordInfo(const std::string& uid);
    bool onClick(engine::Touch* touch) override;
    bool isSelfRequesting() override;

    void onLordInfoUpdated(engine::Payload);
    void loadingResourceFinished(engine::Texture*);
    void initProfile();
    void doUpdateLordInfo();
    void doUpdateHeadline();
    void onCompleteEdit(const std::string& text);
    void onChangeHeadlineSuccess(engine::Payload);
    void updateGiftMode(float);

    const std::string& getUid() const { return uid; }
    engine::Widget* getProfileWidget() const { return profileWidget; }
    LordInfoTableViewLayer* getTableLayer() const { return tableLayer; }
    HeadLineTextInputWidget* getHeadlineEditor() const { return headlineEditor; }
    const std::map<ButtonType, engine::Widget*>& getButtons() const { return buttons; }

private:
    bool isOwnPage() const;
    void fillHead(const LordInfo& lord);
    void fillFigures(const LordInfo& lord, bool inAlliance);
    /// Hides the loyalty figure where the feature is closed; the panels move up on the first fill only.
    void applyLoyaltySwitch();
    void fillButtons(const LordInfo& lord, bool inAlliance);
    void fillTable();

    bool clickHead();
    bool clickHeadline();
    bool clickHeadPreview();
    void runButton(ButtonType type);
    void openGraveyard();
    void openMail();
    void openOtherAlliance();
    void openGiftMode();

    LordInfoTableViewLayer* tableLayer = nullptr;
    engine::Widget* pageWidget = nullptr;
    engine::Widget* profileWidget = nullptr;
    engine::Widget* headlineArea = nullptr;
    HeadLineTextInputWidget* headlineEditor = nullptr;
    engine::Widget* headImage = nullptr;
    engine::ColorLayer* dimLayer = nullptr;
    std::map<ButtonType, engine::Widget*> buttons;
    std::shared_ptr<AsyncImageLoader> imageLoader;
    bool resourcesLoaded = false;
    std::string uid;
    AllianceHeadlineWidget* headlineWidget = nullptr;
    bool giftModeOpen = false;
    int32_t graveyardLevel = 0;
    bool firstLayout = true;
    bool giftModeWatched = false;
};
