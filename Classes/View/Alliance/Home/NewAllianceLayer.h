#pragma once

#include <memory>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"

class RechargeBannerWidget;

class AllianceData;
class AllianceHeadlineWidget;
class AsyncImageLoader;
class HeadLineTextInputWidget;
class NewAllianceListLayer;

namespace engine {
class ColorLayer;
class Payload;
class Texture;
class Widget;
}  // namespace engine

/// The home of the player's alliance: under the resource bar the leader, power, members and flag; the name, slogan,
/// language and gift level; the mail and applications buttons; and below them the list of the alliance's features.
/// A member with the right edits the slogan in place. Each opening asks for a fresh profile.
class NewAllianceLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kSloganMaxLength = 20;
    /// The privileges that the buttons ask for.
    static constexpr int32_t kMailPrivilege = 0;
    static constexpr int32_t kApplicantsPrivilege = 1601;
    static constexpr int32_t kSloganPrivilege = 1614;
    static constexpr int32_t kGiftPrivilege = 1615;
    static constexpr int32_t kCardItemId = 1000081;

    static NewAllianceLayer* create() { return createScreen<NewAllianceLayer>(); }
    ~NewAllianceLayer() override;
    bool init();

    /// The first call loads the alliance's pictures and then asks for the profile; later calls do nothing.
    void updateAllianceInfo();
    /// Shows the alliance at once, as a join hands it over.
    void updateAllianceInfo(std::shared_ptr<AllianceData> data);
    void onResourceLoaded(engine::Texture* texture);
    void doRefresh();
    void doInit();
    void doUpdateAllianceInfo();
    void doUpdateAllianceInfo(std::shared_ptr<AllianceData> data);
    void doUpdateAllianceList();
    void onCompleteEdit(const std::string& text);

    bool onClick(engine::Touch* touch) override;
    bool getUIButtonInfo(engine::Vec2* position, engine::Size* size, int32_t* index) override;
    void onExit() override;

    engine::Widget* getInfoView() const { return infoView; }
    engine::Widget* getHeadlineView() const { return headlineView; }
    engine::Widget* getCommandView() const { return commandView; }
    NewAllianceListLayer* getListLayer() const { return listLayer; }
    AllianceHeadlineWidget* getHeadline() const { return headline; }
    HeadLineTextInputWidget* getSloganInput() const { return sloganInput; }
    engine::ColorLayer* getMask() const { return mask; }
    /// Whether the profile, or the slogan change, is awaited.
    bool isProfilePending();
    bool isSloganPending();

private:
    void onAllianceInfoUpdated(engine::Payload payload);
    void onMainUIUpdated(engine::Payload payload);
    void onSloganChanged(engine::Payload payload);
    void onAllianceInfoRefresh(engine::Payload payload);
    void addHeadline();
    void refuse(const char* message, const char* event) const;
    void openSloganInput();
    void writeToAlliance();
    void openApplicants();
    void useAllianceCard();

    NewAllianceListLayer* listLayer = nullptr;
    engine::Widget* background = nullptr;
    engine::Widget* infoView = nullptr;
    engine::Widget* headlineView = nullptr;
    engine::Widget* commandView = nullptr;
    engine::Widget* sloganPanel = nullptr;
    engine::Widget* giftButton = nullptr;
    engine::Widget* mailButton = nullptr;
    engine::Widget* applicationsButton = nullptr;
    AllianceHeadlineWidget* headline = nullptr;
    HeadLineTextInputWidget* sloganInput = nullptr;
    engine::ColorLayer* mask = nullptr;
    /// What the busy marks of the profile and of the slogan hang on.
    engine::Node* profileWait = nullptr;
    engine::Node* sloganWait = nullptr;
    /// The slogan that the last change sent.
    std::string sentSlogan;
    /// The store banner would stand here; without one the views start under the resource bar.
    float bannerHeight = 0;
    RechargeBannerWidget* banner = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
};
