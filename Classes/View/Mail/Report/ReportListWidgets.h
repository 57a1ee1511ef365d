#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Classes/Plugin/Value.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/Widget/UIWidget.h"

// The simple sections of a report: its picture with a caption, a list of resources or items, a list of troops.

namespace game::mail {
/// A section's root or row as reports hang them: by the lower left corner at z-order 500, shown, leaving taps to the
/// report.
void prepareReportNode(engine::Widget* node, engine::Vec2 position = {});
}  // namespace game::mail

/// A report's picture under its caption.
class NewMailReportPictureWidget : public UIWidget {
public:
    static NewMailReportPictureWidget* create() { return createScreen<NewMailReportPictureWidget>(); }
    bool init();
    void updatePicture(const std::string& captionKey, const std::string& picture);

private:
    engine::Widget* root = nullptr;
};

/// The rows that a list section stacks under its two titles, the first on top and the last 17 points above its
/// bottom.
class ReportListSection : public UIWidget {
public:
    static constexpr float kWidth = 640;
    static constexpr float kOneRowHeight = 120;
    static constexpr float kLowestRowY = 17;
    static constexpr char kListLayoutName[] = "new/mail_battlereport_view_01_1";

    void onExit() override;

protected:
    /// Loads the section's layout as its root; `sized` gives root and widget the height of one row.
    bool initSection(const std::string& layoutName = kListLayoutName, bool sized = true);
    /// Drops the rows of an earlier fill and writes the titles.
    void startRows(const std::pair<std::string, std::string>& titles);
    /// A row of the layout at its place among `count` rows `step` apart; null if it cannot be read.
    engine::Widget* addRow(const std::string& layoutName, size_t index, size_t count, float step);
    /// Root and widget as high as `count` rows `step` apart.
    void fitRows(size_t count, float step);
    void removeRows();

    engine::Widget* root = nullptr;
    std::vector<engine::Widget*> rows;
    /// The height of a section of one row, and where its last row stands.
    float oneRowHeight = kOneRowHeight;
    float lowestRowY = kLowestRowY;
};

/// A titled list of resources or items: icon, name, amount and, for items, the frame of their quality.
class NewMailReportResourceWidget : public ReportListSection {
public:
    static constexpr float kRowStep = 45;
    static constexpr float kIconWidth = 35;

    struct ReportResource {
        std::string icon;
        std::string name;
        std::string amount;
        std::string cornerText;
        /// Below 0: no frame and no numbered name.
        int32_t level = -1;
        int32_t quality = 0;
    };

    static NewMailReportResourceWidget* create() { return createScreen<NewMailReportResourceWidget>(); }
    bool init() { return initSection(); }
    void updateResource(const std::pair<std::string, std::string>& titles, const std::vector<ReportResource>& entries);
    /// One row of the layout "new/mail_battlereport_view_07_1": the icon at 35 points with its badge, the name (with
    /// the quality for an entry of a level) and the amount.
    static void updateRow(engine::Widget* row, const ReportResource& entry);
    static constexpr char kRowLayout[] = "new/mail_battlereport_view_07_1";
};

/// A titled list of troops: a name and an info text a row.
class NewMailReportTroopsWidget : public ReportListSection {
public:
    static constexpr float kRowStep = 60;

    struct SoldierInfo {
        std::string name;
        std::string info;
    };

    static NewMailReportTroopsWidget* create() { return createScreen<NewMailReportTroopsWidget>(); }
    bool init() { return initSection(); }
    /// Each row holds "name" (a key or a plain name) and "info" (shown as it stands).
    void updateTroops(const std::pair<std::string, std::string>& titles, const ValueVector& troops);
    void updateItem(engine::Widget* row, const ValueMap& troop);
    static SoldierInfo getSoldierInfo(const ValueMap& troop);
};
