/*
 * Runs loading, adding and finding of system notices through one shared guard.
 */
#include "Classes/Config/Notice/SystemNoticeConfigManager.h"

#include "Classes/Config/TableDefinition.h"

template class Table<SystemNoticeDesc>;

void SystemNoticeConfigManager::loadSystemNoticeDescs() {
    guard_([] {
        // Reset and load share one guarded call; without the reset, rows from an earlier load
        // could remain.
        SystemNoticeDesc::table().reset();
        SystemNoticeDesc::table().load();
    });
}

void SystemNoticeConfigManager::addSystemNoticeDescs(const ValueMap& row, bool update) {
    guard_([&] { SystemNoticeDesc::table().addOrRefill(row, update); });
}

SystemNoticeDesc::Ptr SystemNoticeConfigManager::getSystemNoticeDesc(int32_t id) const {
    return guard_([&] { return SystemNoticeDesc::table().findReleased(id, Released::Notice); });
}
