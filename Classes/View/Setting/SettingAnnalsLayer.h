#pragma once

#include <string>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Setting/SettingScrollLayer.h"
#include "Engine/Core/NotificationCenter.h"

namespace engine {
class Widget;
}

/// The history of the player's server, as the server tells it each time the screen opens: a column of records, each a
/// title, a picture if it has one, a text and a separator.
class SettingAnnalsLayer : public SettingScrollLayer {
public:
    static constexpr char kTitleKey[] = "N600429";
    static constexpr char kRecordsLayout[] = "new/more_022_1";
    static constexpr char kBannerPicture[] = "ui/new/more_news.png";
    static constexpr float kTitleGap = 5;
    static constexpr float kTextWidth = 600;
    static constexpr float kTextFontSize = 24;

    static SettingAnnalsLayer* create() { return createScreen<SettingAnnalsLayer>(); }
    ~SettingAnnalsLayer() override;

    bool init();
    /// Asks for the records, unless a request is out.
    void openAnnalsLayer();
    bool onClick(engine::Touch*) override { return false; }
    void onGetReward(engine::Payload payload);

    /// The key's text with the arguments' texts in its placeholders "{0}", "{1}"... in turn, up to the first
    /// placeholder that the text lacks.
    static std::string substitute(const std::string& key, const std::vector<std::string>& arguments);

private:
    engine::Widget* records = nullptr;
    engine::Widget* titleTemplate = nullptr;
    engine::Widget* imageTemplate = nullptr;
    engine::Widget* textTemplate = nullptr;
    engine::Widget* separatorTemplate = nullptr;
};
