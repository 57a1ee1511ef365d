#pragma once

#include <functional>
#include <string>

#include "Engine/Animation/Armature.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Scene/Node.h"

/// Shows one armature of the layout editor, found by name. Widgets of the same single-sheet armature share its files,
/// which the last of them to go unloads. When the content server holds a newer version, the widget shows the shipped
/// one while it downloads that, then rebuilds itself from the download and plays again what it was last asked to.
class ArmatureWidget : public engine::Node {
public:
    /// The notification that ends the download of an armature is this followed by its name on the server.
    static constexpr const char* kDownloadEventPrefix = "armatrure_download_event_prefix_";
    /// The shipped glow that turns behind a reward won or a stage passed.
    static constexpr char kRewardGlow[] = "ui_guangxiao_01";

    /// The sheet "ui/new/NAME0.png" and "ui/new/NAME0.plist"; the server knows the armature by the same name.
    static ArmatureWidget* create(const std::string& name);
    static ArmatureWidget* create(const std::string& name, const std::string& downloadName);
    /// A sheet count of 2 or more takes the sheets "ui/new/NAMEi.png" and ".plist", which are never unloaded.
    static ArmatureWidget* create(const std::string& picture, const std::string& plist, const std::string& name,
                                  const std::string& downloadName, int32_t sheetCount);
    ~ArmatureWidget() override;

    /// Whether the app ships the armature: its layout "ui/new/NAME.csb" and its one sheet "ui/new/NAME0.png" and
    /// ".plist".
    static bool isShipped(const std::string& name);
    /// Runs `then` once the shipped sheet of the armature NAME is cached: at once if it is, or if the armature is
    /// not shipped as one sheet; otherwise in a later frame, after the sheet has been read on the helper threads, and
    /// not at all if `owner` has died by then. An armature created from `then` finds its sheet ready, so a window
    /// that opens with a large armature does not read its sheet in its first frame.
    static void whenSheetRead(const std::string& name, const engine::Tracked* owner, std::function<void()> then);

    bool init(const std::string& picture, const std::string& plist, const std::string& name,
              const std::string& downloadName, int32_t sheetCount);

    /// Plays the movement, or remembers it until the armature exists. `durationTo` and `loop` are the engine's.
    void play(const std::string& movement, int32_t durationTo = engine::ArmatureAnimation::kAsInData,
              int32_t loop = engine::ArmatureAnimation::kAsInData);
    /// A downloaded armature plays `downloadMovement`, tinted by `tint` ("r|g|b") on its bone "Layer3".
    void play(const std::string& movement, const std::string& downloadMovement, int32_t durationTo, int32_t loop,
              const std::string& tint, int32_t playTag);
    /// Back to the first frame, paused.
    void stop();
    /// Null until the armature exists.
    engine::ArmatureAnimation* getAnimation() const;
    engine::Armature* getArmature() const { return armature_; }
    bool isReady() const { return ready_; }
    bool isUsingDownload() const { return usingDownload_; }
    bool isClick(const engine::Touch* touch) const;

    /// The armature's anchor, now and after every rebuild; the widget's own stays.
    void setAnchorPoint(engine::Vec2 anchor) override;

    virtual void resetArmature();
    /// Releases the files, rebuilds from the download and plays the last movement again.
    virtual void dowhenAllResourceDownload();
    void onArmatureDownload(engine::Payload payload);

private:
    /// By value: the widget's own paths are cleared on the way.
    void removeCacheResource(std::string name, std::string plist, std::string picture);
    /// Registers the sheets of a multi-sheet armature that are there, unless it is loaded already.
    void addSheets(const std::string& name, int32_t sheets, bool needAll) const;
    bool buildFromDownload();
    bool buildSingleSheet(const std::string& name);
    void createArmature(const std::string& name);

    engine::Ref<engine::Armature> armature_;
    std::string pngFile_;
    std::string plistFile_;
    std::string armatureName_;
    std::string downloadName_;
    std::string downloadEvent_;
    bool needsDownload_ = false;
    bool ready_ = false;
    bool usingDownload_ = false;
    std::string movementName_;
    std::string downloadMovementName_;
    std::string cachedPlistPath_;
    std::string cachedPngPath_;
    int32_t sheetCount_ = 0;
    int32_t durationTo_ = engine::ArmatureAnimation::kAsInData;
    int32_t loop_ = engine::ArmatureAnimation::kAsInData;
    std::string tint_;
    int32_t playTag_ = 0;
    engine::Vec2 anchor_;
    bool anchorSet_ = false;
};
