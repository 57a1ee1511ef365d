/*
 * Reads the pushed feature switches and answers whether a feature is open.
 */
#include "Classes/Config/FunctionDesc.h"

#include "Classes/Config/TableDefinition.h"

template class Table<FunctionDesc>;

void FunctionDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    ServerIds_ = toIntVector(row, "param1");
}

bool FunctionDesc::isOpen(const std::string& name) {
    const Ptr feature = getFunctionDesc(name);
    // An unknown name counts as closed, and any nonzero value as open.
    return feature && feature->getOpen() != 0;
}
