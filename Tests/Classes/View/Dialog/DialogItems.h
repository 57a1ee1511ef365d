#pragma once

#include <cstdint>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Plugin/Value.h"

namespace test {

/// An item of the tables that the dialogs read: its configuration row of these columns, and a description that names
/// it "item_x" with the gold icon.
inline void addItem(int32_t id, ValueMap columns) {
    columns["id"] = id;
    ItemConfig::table().add(columns);
    ItemDesc::table().add({{"id", id}, {"name", "item_x"}, {"description", "item_x_des"}, {"icon_bg", "gold_icon"}});
}

}  // namespace test
