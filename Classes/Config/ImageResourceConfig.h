/*
 * Keeps the images that are pushed as rows and not loaded from a table by this class; the presence
 * of a row is itself the sign that an image is open.
 */
#pragma once

#include "Classes/Config/Table.h"

/// A head picture or similar image that can be released, locked or bought with an item.
class ImageResourceConfig : public TableRow<ImageResourceConfig> {
public:
    static constexpr TableSource kTable = kPushedTable;

    RECORD(ImageResourceConfig);
    // Id and IconId read the same column, so after reading a row they are equal.
    FIELD(int32_t, Id, "icon_id");
    FIELD(int32_t, IconId, "icon_id");
    FIELD(std::string, Name, "name");
    FIELD(std::string, Icon, "icon");
    FIELD(std::string, Description, "description");
    FIELD(std::string, Json, "json");
    FIELD(int32_t, Type, "type");
    FIELD(int32_t, Order, "order");
    FIELD(int64_t, ReleaseTime, "release");
    FIELD(int32_t, Lock, "lock");
    FIELD(int32_t, Itemid, "item");

    static void addImageResourceConfig(const ValueMap& row) { table().add(row); }
    static Ptr getImageResourceConfig(int32_t id) { return table().find(id); }
    static const Rows& getImageResourceConfigs() { return table().all(); }
    // Neither Lock nor ReleaseTime is looked at: an image that is locked still counts as open
    // here.
    static bool isOpen(int32_t id) { return table().contains(id); }
};
