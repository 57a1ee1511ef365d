#pragma once

#include "Classes/Config/Table.h"

/// A kind of push notification. The player switches them by category, which is `Type1`.
class NotificationDesc : public TableRow<NotificationDesc> {
public:
    static constexpr TableSource kTable{.name = "gcm_push"};

    RECORD(NotificationDesc);
    FIELD(int32_t, Id, "id");
    FIELD(std::string, Type1Name, "type1_name");
    FIELD(std::string, Type1Des, "type1_des");
    FIELD(int32_t, Type2, "type2");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Sound, "sound");
    FIELD(std::string, Uri, "go_to");
    FIELD(int32_t, Receive, "receive");
    FIELD(int32_t, Type1Order, "type1_order");
    FIELD(int32_t, OrderDes, "order_des");
    FIELD(int32_t, Mail, "mail");
    FIELD(int32_t, Active, "active");
    FIELD(int32_t, Type1, "type1", -1);

    static void loadNotificationDesc() { table().load(); }
    static void addNotificationDesc(const ValueMap& row) { table().add(row); }
    static Ptr getNotificationDesc(int32_t id) { return table().find(id); }
    /// Replaces `out` by the released kinds, in their order.
    static void getNotificationDescs(List& out);
    /// Adds a list for each category with its released, active kinds.
    static void getNotificationDescs(std::vector<List>& out);
};
