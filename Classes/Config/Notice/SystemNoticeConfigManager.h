#pragma once

#include "Classes/Config/Notice/SystemNoticeDesc.h"
#include "Classes/Constants/Guard.h"
#include "Engine/Core/Singleton.h"

/// The way to the system notices that the server has released.
class SystemNoticeConfigManager : public engine::Singleton<SystemNoticeConfigManager> {
public:
    /// Drops the rows that are there.
    void loadSystemNoticeDescs();
    void addSystemNoticeDescs(const ValueMap& row, bool update);
    /// Null unless the id is released.
    SystemNoticeDesc::Ptr getSystemNoticeDesc(int32_t id) const;

private:
    Guard guard_{"SystemNoticeConfigManager"};
};
