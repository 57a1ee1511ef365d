#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Data/Mail/MailData.h"
#include "Classes/View/Widget/UIWidget.h"

/// The bar under a mail list in check mode: check-all with its count, and the folder's commands on what is checked.
class MailOverviewCommandWidget : public UIWidget {
public:
    /// The commands, by the order in which a tap tries them.
    enum class ButtonType : int32_t { kDelete = 0, kNone = 1, kMarkAsRead = 2, kWrite = 3, kGetRewards = 4 };

    using CheckAllCallback = std::function<void(bool all)>;
    using IdsCallback = std::function<void(const std::vector<int32_t>& ids)>;
    using WriteCallback = std::function<void()>;

    CREATE_WITH_INIT(MailOverviewCommandWidget)
    bool init();

    /// Shows the panel of the folder, clears what was checked and takes the folder's total.
    void updateCommand(MailType type);
    bool onClick(engine::Touch* touch);

    void addCheckedMailId(int32_t id);
    void addCheckedMailIds(const std::vector<int32_t>& ids);
    void removeCheckedMailId(int32_t id);
    void clearCheckedMailIds();

    void setCheckAllCallback(CheckAllCallback callback) { checkAllCallback = std::move(callback); }
    void setDeleteCallback(IdsCallback callback) { deleteCallback = std::move(callback); }
    void setMarkAsReadCallback(IdsCallback callback) { markAsReadCallback = std::move(callback); }
    void setGetRewardsCallback(IdsCallback callback) { getRewardsCallback = std::move(callback); }
    void setWriteCallback(WriteCallback callback) { writeCallback = std::move(callback); }

    const std::vector<int32_t>& getCheckedMailIds() const { return checkedMailIds; }
    bool isAllChecked() const { return allChecked; }
    const std::string& getPanelName() const { return panelName; }

private:
    void updateCheckStatus();
    engine::Widget* panel() const;

    CheckAllCallback checkAllCallback;
    IdsCallback deleteCallback;
    IdsCallback markAsReadCallback;
    IdsCallback getRewardsCallback;
    WriteCallback writeCallback;
    engine::Widget* layout = nullptr;
    std::vector<int32_t> checkedMailIds;
    std::string panelName;
    bool allChecked = false;
    int32_t totalCount = 0;
};
