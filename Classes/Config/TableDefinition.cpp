#include "Classes/Config/TableDefinition.h"

#include "Classes/Constants/Strings.h"
#include "Engine/Core/Log.h"

bool hasRequiredColumns(const TableSource& source, const ValueMap& columns) {
    for (const std::string& column : splitAtAny(source.required, " ")) {
        if (columns.contains(column)) continue;
        engine::log("Table %s: row \"%s\" has no \"%s\" and is left out", source.name,
                    try_get_string_value(columns, "id").c_str(), column.c_str());
        return false;
    }
    return true;
}
