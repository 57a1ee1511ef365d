#pragma once

#include "Classes/Config/Table.h"

/// An announcement that the notice bar can play.
class SystemNoticeDesc : public TableRow<SystemNoticeDesc> {
public:
    static constexpr TableSource kTable{.name = "notice"};

    RECORD(SystemNoticeDesc);
    FIELD(int32_t, Id, "id");
    FIELD(int32_t, Type, "type_des");
    FIELD(std::string, Content, "content");
    FIELD(std::string, Icon, "icon");
    FIELD(int32_t, Num1, "num1");
    FIELD(int32_t, Num2, "num2");
    FIELD(std::string, Distance, "distance");
    /// From 1, the notice cuts into one that is playing; at 0 it waits its turn.
    FIELD(int32_t, Overlay, "overlay");
};
