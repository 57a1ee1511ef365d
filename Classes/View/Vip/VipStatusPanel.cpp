/*
 * Builds and fills a column of rows with a header on top, standing on a fixed bottom margin.
 * buildStatusPanel hands the widgets back through its reference parameters, and the fill functions
 * take the same rows later. They rely on one row order: the captions, the values in
 * fillStatusPanel and row 0 in fillStatusTime have to agree.
 */
#include "Classes/View/Vip/VipStatusPanel.h"

#include <cmath>
#include <string>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserRecords.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Engine/Widgets/Widget.h"

namespace game::vip {
namespace {

constexpr char kStatusRowLayout[] = "vip_new_04_1";
constexpr char kStatusHeaderLayout[] = "vip_new_03_1";
constexpr const char* kStatusCaptions[kStatusRows] = {"200105", "200107", "200108", "200109", "200110"};

std::string statusTimeText(const VipData& vip) {
    // The comparison is strict, so an end time equal to the current second still goes through
    // timeLeftText.
    return vip.getEndTime() < server_timestamp() ? tr("200106") : timeLeftText(vip.getEndTime());
}

}  // namespace

void buildStatusPanel(engine::Node* parent, std::vector<engine::Widget*>& rows, engine::Widget*& header) {
    if (!rows.empty() || header) return;
    float rowHeight = 0;
    for (int32_t i = 0; i < kStatusRows; ++i) {
        engine::Widget* row = game::ui::createWidget(parent, kStatusRowLayout, engine::Vec2{0, 0});
        if (!VERIFY(row)) return;
        rowHeight = std::trunc(row->getContentSize().height);
        // Row 0 stands highest. A height of 60.5 is cut to 60, which puts the rows at 390, 330,
        // 270, 210 and 150.
        row->setPosition({0, rowHeight * static_cast<float>(kStatusRows - 1 - i) + kStatusBottom});
        game::ui::fill(row, {ui::Fill::key("Label_5", kStatusCaptions[i])});
        rows.push_back(row);
    }
    // One row height above row 0: with rows of 60 the header stands at 450.
    header = game::ui::createWidget(parent, kStatusHeaderLayout, engine::Vec2{0, rows[0]->getPositionY() + rowHeight});
    if (header) game::ui::fill(header, {ui::Fill::key("Label_10", "200104"), ui::Fill::image("Image_8", "vip_icon")});
}

std::string timeLeftText(int64_t endTime) { return getTimestampDeviationString(endTime, true); }

void fillStatusPanel(const std::vector<engine::Widget*>& rows) {
    const auto vip = GameUser::getInstance()->getVipData();
    if (rows.size() < static_cast<size_t>(kStatusRows) || !vip) return;
    // In the order of kStatusCaptions; a value moved here needs its caption moved too.
    const std::string values[kStatusRows] = {
        statusTimeText(*vip), toThousandSeparatorString(vip->getLevel()), toThousandSeparatorString(vip->getPoints()),
        toThousandSeparatorString(vip->getNextLoginPoints()), tr("200111", vip->getLoginDays())};
    for (int32_t i = 0; i < kStatusRows; ++i) game::ui::fill(rows[i], {ui::Fill::text("Label_6", values[i])});
}

void fillStatusTime(const std::vector<engine::Widget*>& rows) {
    const auto vip = GameUser::getInstance()->getVipData();
    if (rows.empty() || !vip) return;
    game::ui::fill(rows[0], {ui::Fill::text("Label_6", statusTimeText(*vip))});
}

float statusTop(const engine::Widget* header) {
    // A header at 450 that is 40 high gives 490; without a header the result is 150.
    return header ? header->getPositionY() + header->getContentSize().height : kStatusBottom;
}

}  // namespace game::vip
