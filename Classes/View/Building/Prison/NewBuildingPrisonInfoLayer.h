#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Classes/View/TouchChainOwner.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class HeroImageWidget;
class PrisonData;
namespace engine {
class ModelAnimation;
class Node;
class Texture;
class Widget;
}  // namespace engine

/// The page of one lord held in the prison: his figure behind bars, who he is and whose, the countdown to his
/// execution or release, and the commands that reach his skills, his profile and his owner, set him free, execute
/// him or rename him.
class NewBuildingPrisonInfoLayer : public TouchChainMiddleLayer {
public:
    static constexpr int32_t kRenameItem = 1000045;
    /// The figure's models stand apart from the interface on this camera.
    static constexpr uint16_t kModelCameraMask = 8;

    static NewBuildingPrisonInfoLayer* create();
    ~NewBuildingPrisonInfoLayer() override;

    bool init();
    void setDataAndUpdate(const PrisonData& captive);
    void refreshView();
    void updatePerSecond();
    void updateProgress();
    void updateLordInfo(int32_t head);
    void showHeroSprite();
    void tryLoadingPlist();
    void loadingResourceFinished(engine::Texture* texture);
    void drawJail();
    void onCaptureReleased(engine::Payload payload);
    void onCaptureExeuted(engine::Payload payload);
    void onCaptureNameChanged(engine::Payload payload);
    void onNewBuildingSpine3dDownloaded(engine::Payload payload);
    bool onClick(engine::Touch* touch) override;
    void update(float delta) override;

    const std::string& getCaptureUid() const { return captureUid; }
    HeroImageWidget* getPortrait() const { return portrait; }
    engine::Widget* getProgressPanel() const { return progressPanel; }
    engine::Widget* getCommandPanel() const { return commandPanel; }
    engine::Widget* getNamePanel() const { return namePanel; }
    bool isResourcesLoading() const { return resourcesLoading; }

private:
    std::shared_ptr<PrisonData> captive() const;
    void close();
    void releaseCaptive();
    void executeCaptive();
    void rename();
    void writeToOwner();

    HeroImageWidget* portrait = nullptr;
    engine::Widget* progressPanel = nullptr;
    engine::Widget* commandPanel = nullptr;
    engine::Widget* namePanel = nullptr;
    bool jailDrawn = false;
    bool resourcesLoading = false;
    int32_t frameCount = 0;
    float secondsSinceUpdate = 0;
    int32_t captureId = 0;
    std::string captureUid;
    std::string nickname;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    int32_t modelId = 0;
    engine::Node* modelNode = nullptr;
    engine::Node* modelLayer = nullptr;
    engine::ModelAnimation* animation = nullptr;
    /// Set once a model could not be made though its files were all there, so that it is not tried again.
    bool modelFailed = false;
    /// Set once the model's files have been fetched.
    bool modelFetched = false;
};
