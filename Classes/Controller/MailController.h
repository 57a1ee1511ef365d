#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

class BattleReport;
class MailData;

/// The title key and picture of a battle report, so that every mail row and report header names a battle alike.
class MailController : public engine::Object, public engine::Singleton<MailController> {
public:
    void init() {}

    /// The title of `first`, else of `second`, else the default.
    static std::string getBattleReportTitle(int32_t first, int32_t second);
    /// By the sub-status, else by the status.
    static std::string getBattleReportTitle(const std::shared_ptr<BattleReport>& report);
    static std::string getBattleReportImage(const std::shared_ptr<BattleReport>& report);
    /// Opens a report that another player shared, which the mailbox does not hold, in the report reader.
    static void showSharedReport(const std::shared_ptr<MailData>& mail);
};
