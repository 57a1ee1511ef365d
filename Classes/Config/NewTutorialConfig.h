#pragma once

#include <span>

#include "Classes/Config/Table.h"

/// One step of the tutorial: a dialogue, a camera move, a button to press, or a hint that a trigger starts.
class NewTutorialConfig : public TableRow<NewTutorialConfig> {
public:
    /// Whether a button's height on the screen is scaled from the bottom edge, or keeps its distance from the top.
    enum class UIButtonAlign : int32_t { Bottom = 0, Top = 1 };

    /// Where a screen finds the button that a step names.
    struct TutorialUIButtonInfo {
        std::string_view key;
        std::string_view screenClass;
        /// The screen's name for the widget that holds the button.
        std::string_view widgetKey;
        /// A child of that widget to search in; may be empty.
        std::string_view child;
        std::string_view button;
        UIButtonAlign align = UIButtonAlign::Bottom;
    };

    static constexpr TableSource kTable{.name = "tutorialx", .loading = Loading::Preloaded};

    RECORD(NewTutorialConfig);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Next, "next");
    FIELD(int32_t, Type, "type");
    FIELD(std::string, Camera, "camera");
    FIELD(std::string, Move, "move");
    FIELD(std::string, Cartoon, "cartoon");
    FIELD(std::string, TipsContent, "tips_content");
    FIELD(std::string, TipsXY, "tips_xy");
    FIELD(std::string, PlotContent, "plot_content");
    FIELD(std::string, PlotImage, "plot_image");
    FIELD(std::string, PlotXY, "plot_xy");
    FIELD(std::string, Arrow, "arrow");
    FIELD(std::string, ZoomArea, "zoom_area");
    FIELD(std::string, Circle, "cycle");
    FIELD(std::string, AniCircle, "ani_circle");
    FIELD(int32_t, TypeArea, "type_area");
    FIELD(std::string, Area, "area");
    FIELD(int32_t, Lag, "lag");
    FIELD(std::string, Response, "response");
    FIELD(float, Shade, "shade");
    FIELD(int32_t, Force, "force");
    FIELD(int32_t, Key, "key");
    FIELD(int32_t, Mark, "mark");
    FIELD(std::string, Precondition, "precondition");
    FIELD(int32_t, JumpIfTrue, "jump_t");
    FIELD(int32_t, JumpIfFalse, "jump_f");
    FIELD(int32_t, AutoClick, "auto_click");
    FIELD(std::string, Trigger, "trigger");
    FIELD(std::string, Command, "command");
    FIELD(int32_t, Active, "active");
    FIELD(std::string, PlotSpine, "plot_spine");
    FIELD(std::string, PlotName, "plot_name");
    FIELD(std::string, PlotDes, "plot_des");
    FIELD(int32_t, RedAlert, "red_alert");

    bool isNewUser() const { return Type_ == kNewUserStep || Type_ == kOtherNewUserStep; }
    bool isTrigger() const { return Type_ == kTriggerStep; }
    bool isGoTo() const { return Type_ == kGoToStep; }
    /// Whether the new-user tutorial ends here.
    bool isEnd() const { return Command_ == "newend"; }
    bool isForce() const { return Force_ == 1; }
    bool isAutoClick() const { return AutoClick_ == 1; }
    bool isMark() const { return Mark_ == 1; }
    bool isRedAlert() const { return RedAlert_ == 1; }
    bool isCamera() const { return !Camera_.empty(); }
    bool isCartoon() const { return !Cartoon_.empty(); }
    bool isTip() const { return !TipsContent_.empty() && !TipsXY_.empty(); }
    bool isShade() const { return Shade_ > 0; }
    bool isLag() const { return Lag_ >= 1 || !Response_.empty(); }
    bool isLimit() const { return !Area_.empty() && Area_ != "anywhere"; }
    bool isUILimit() const { return isLimit() && TypeArea_ == kButtonArea; }
    bool isCityLimit() const { return isLimit() && TypeArea_ == kCityArea; }
    bool isWorldLimit() const { return isLimit() && TypeArea_ == kWorldArea; }
    bool isViewAreaLimit() const { return isLimit() && TypeArea_ == kViewArea; }
    bool isUseNewVerDaligue() const { return !PlotSpine_.empty(); }
    bool isDialogue() const {
        return isUseNewVerDaligue() ? !PlotDes_.empty() : !PlotContent_.empty() && !PlotXY_.empty();
    }
    /// The button that this step points at, or null.
    const TutorialUIButtonInfo* getUIButtonInfo() const;

    static void loadNewTutorialConfig() { doLoadNewTutorialConfig(kTable.name); }
    static void doLoadNewTutorialConfig(const char* tableName) { table().load(tableName); }
    /// A step that is added this way has no circles.
    static void addTutorialConfig(ValueMap row);
    static Ptr getNewTutorialConfig(int32_t id) { return table().find(id); }
    static const Rows& getNewTutorialConfigs() { return table().all(); }
    /// The whole text must match, with its "|" and number if it has them.
    static Ptr getNewTutorialConfigByTrigger(const std::string& trigger);

    /// The step that the player is at; null once the new-user tutorial is over.
    static Ptr getCurrentNewUserTutorial();
    /// The step after the one that was saved on the server, or for 0 the first step of that test group.
    static Ptr getNewUserTutorialAfter(int32_t savedStep, const std::string& abPlan);
    static bool isInNewUserTutorial();
    static bool isInEnforcedTutorial();
    static bool isUseNewForceGuide();
    static int32_t getNewForceStartGuideId();

    /// How often the server says that the trigger has run.
    static int32_t getTriggerCompleteTimesByTrigger(const std::string& trigger);
    /// How often the trigger may run: the number after its "|".
    static int32_t getTriggerTotalTimesByTrigger(const std::string& trigger);
    static int32_t getTriggerTotalTimesByConfig(const Ptr& step);
    /// True if the trigger has not run yet, neither on the server's count nor on this device's.
    static bool checkServerAndLocalIsMarkTrigger(const std::string& trigger);

    static std::span<const TutorialUIButtonInfo> tutorialUIButtonInfos();

private:
    enum StepType : int32_t { kNewUserStep = 0, kTriggerStep = 1, kGoToStep = 2, kOtherNewUserStep = 3 };
    enum AreaType : int32_t { kButtonArea = 0, kCityArea = 1, kWorldArea = 2, kViewArea = 3 };
};
