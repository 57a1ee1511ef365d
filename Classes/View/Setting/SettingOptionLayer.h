#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// One switch of a group of options: its text and how it reads and writes the option.
struct SettingOptionLineInfo {
    SettingOptionLineInfo(std::string text, std::function<bool()> isOn, std::function<void(bool)> setOn)
        : text(std::move(text)), isOn(std::move(isOn)), setOn(std::move(setOn)) {}

    std::string text;
    engine::Widget* widget = nullptr;
    std::function<bool()> isOn;
    std::function<void(bool)> setOn;
};

/// One choice of a group that holds one value among several.
struct SettingMultiOptionLineInfo {
    SettingMultiOptionLineInfo(std::string text, int32_t value) : text(std::move(text)), value(value) {}

    std::string text;
    engine::Widget* widget = nullptr;
    int32_t value = 0;
};

/// A titled group of options: switches, or the choices of one value.
struct SettingOptionInfo {
    using Lines = std::vector<std::shared_ptr<SettingOptionLineInfo>>;
    using Choices = std::vector<std::shared_ptr<SettingMultiOptionLineInfo>>;

    SettingOptionInfo(std::string title, Lines lines) : title(std::move(title)), lines(std::move(lines)) {}
    SettingOptionInfo(std::string title, Choices choices, std::function<int32_t()> getValue,
                      std::function<void(int32_t)> setValue)
        : title(std::move(title)),
          isMulti(true),
          multiLines(std::move(choices)),
          getValue(std::move(getValue)),
          setValue(std::move(setValue)) {}

    std::string title;
    engine::Widget* widget = nullptr;
    Lines lines;
    bool isMulti = false;
    Choices multiLines;
    std::function<int32_t()> getValue;
    std::function<void(int32_t)> setValue;
};

/// The game's options on this device, in titled groups, with the server's time over them. Each change is stored and
/// applied at once.
class SettingOptionLayer : public ScrollLayer {
public:
    /// What a list of options shows: every group under the server's time, in the options' own frame and title; or the
    /// sound group alone, as the list of the sound page, which gives the frame and the title.
    enum class Shows { Everything, Sound };

    static constexpr char kTitleKey[] = "N600413";
    static constexpr char kHeaderLayout[] = "more_007_1";
    static constexpr char kGroupLayout[] = "more_002_1";
    static constexpr char kLineLayout[] = "more_005_1";
    static constexpr float kBottomRoom = 150;
    static constexpr float kGroupGap = 5;
    static constexpr float kLinesBottom = 10;

    static SettingOptionLayer* create(Shows shows = Shows::Everything) {
        return createScreen<SettingOptionLayer>(shows);
    }
    explicit SettingOptionLayer(Shows shows = Shows::Everything) : shows(shows) {}

    bool init();
    bool onClick(engine::Touch* touch) override;
    /// Marks each row as the store holds it now: another screen may have changed an option meanwhile.
    void onShow() override;
    void updateOptions();
    void updateOptionWidget(engine::Widget* groupWidget, const std::shared_ptr<SettingOptionInfo>& info);
    void updatePerSecond(float delta);

    /// The server's time in UTC, as the header shows it: "12/31/2026 23:59:59".
    static std::string serverTimeText(int64_t seconds);

    const std::vector<std::shared_ptr<SettingOptionInfo>>& getOptionInfos() const { return optionInfos; }

private:
    /// The groups of the options that this game offers now, in their order.
    static std::vector<std::shared_ptr<SettingOptionInfo>> makeOptionInfos();
    /// The music and the sound effects.
    static std::shared_ptr<SettingOptionInfo> makeSoundInfo();
    /// Whether the touch lies on the row's box or on its visible check mark.
    static bool onBox(engine::Widget* row, engine::Touch* touch);

    engine::Widget* backgroundWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    std::vector<engine::Widget*> groupWidgets;
    std::vector<std::shared_ptr<SettingOptionInfo>> optionInfos;
    Shows shows = Shows::Everything;
};

/// The sound page: the switches of the music and the sound effects, the same rows as the options show them, under
/// the page's own title.
class SettingSoundLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kTitleKey[] = "202500";

    static SettingSoundLayer* create() { return createScreen<SettingSoundLayer>(); }

    bool init();
    bool onClick(engine::Touch*) override { return false; }

    SettingOptionLayer* getListLayer() const { return listLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    SettingOptionLayer* listLayer = nullptr;
};
