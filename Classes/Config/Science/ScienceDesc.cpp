/*
 * Parses the entries of the research tree and builds the lines that join them. A line needs the
 * positions of other sciences, so lines are built in a second pass, resetLine, once the rows are
 * in the table.
 */
#include "Classes/Config/Science/ScienceDesc.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"

template class Table<ScienceDesc>;

namespace {

engine::Vec2 pointOf(const ScienceDesc& science) {
    return {static_cast<float>(science.getX()), static_cast<float>(science.getY())};
}

TreeLineInfo lineFrom(const ScienceDesc& start) {
    TreeLineInfo line;
    line.key = fmt::format("{}_{}", start.getId(), start.getRelation());
    line.startIds = {start.getId()};
    line.startPoints = {pointOf(start)};
    for (const auto& [id, direction] : TreeLineDirection::getTreeLineDirections(start.getRelation())) {
        const auto end = ScienceDesc::table().find(id);
        // An end without a row is skipped before anything is pushed, which keeps the three lists
        // aligned index by index.
        if (!end) continue;
        line.directions.push_back(direction);
        line.endIds.push_back(id);
        line.endPoints.push_back(pointOf(*end));
    }
    return line;
}

}  // namespace

void ScienceDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    auto position = getIntVectorFromString(Position_, ";");
    // Fewer than two numbers puts the science at 0, 0; "30;45" gives X 30 and Y 45.
    if (position.size() < 2) position = {0, 0};
    X_ = position[0];
    Y_ = position[1];
    AwardInfos_ = AwardInfo::parseList(InfUpgrade_);
    infoTable_ = InfoTable::parse(InfMore_);
}

void ScienceDesc::loadScienceDesc() {
    table().load();
    resetLine();
}

void ScienceDesc::addScienceDesc(const ValueVector& rows) {
    forEachValueMapVector(rows, Table<ScienceDesc>::add);
    resetLine();
}

void ScienceDesc::resetLine() {
    for (const Ptr& science : table().list()) {
        // Clearing first keeps repeated calls from doubling the lines.
        science->Lines_.clear();
        if (!science->Relation_.empty()) science->Lines_.push_back(lineFrom(*science));
    }
}
