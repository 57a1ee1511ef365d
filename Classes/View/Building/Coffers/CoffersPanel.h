#pragma once

#include <vector>

#include "Classes/View/Building/BuildingPanelRows.h"
#include "Engine/Core/NotificationCenter.h"

/// What the coffers' two panels share: a row for each plan, laid again whenever the bank's state or a deposit changes.
class CoffersPanel : public BankPanel {
public:
    ~CoffersPanel() override;

    virtual void updateGoldStore() = 0;

    const std::vector<engine::Widget*>& getDepositRows() const { return depositRows; }

protected:
    /// Lays the plans again on each change of the bank's state or of a deposit.
    void followDeposits();
    /// Stops following them, before the panel tells others of a change of its own.
    void stopFollowingDeposits();
    /// Takes the plans' rows away, for them to be laid again from the top.
    void clearPlanRows();

    std::vector<engine::Widget*> depositRows;
    engine::Widget* firstRow = nullptr;

private:
    void onDepositChanged(engine::Payload /*payload*/) { updateGoldStore(); }
};
