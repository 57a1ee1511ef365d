/*
 * Builds the skills and the lines that join them in a tree. Each row is parsed on its own first;
 * only when the table is filled can connectSkills run, because a line needs the rows at both of
 * its ends. Loading and modifying therefore both end with that step. Skills whose release lies
 * ahead are kept out of the table on both paths.
 */
#include "Classes/Config/Hero/SkillDesc.h"

#include "Classes/Config/TableDefinition.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"

template class Table<SkillDesc>;

namespace {

// Conditions whose id has no row are skipped, and a skill named twice is listed once, so its point
// is not entered twice.
SkillDesc::List requiredBy(const SkillDesc& skill) {
    SkillDesc::List required;
    for (const TreeLineCondition& condition : skill.getSkillConditions()) {
        const auto row = SkillDesc::table().find(condition.id);
        if (row && std::ranges::find(required, row) == required.end()) required.push_back(row);
    }
    return required;
}

// Adds to both lists in step: the same index means the same skill.
void listByY(const SkillDesc::List& skills, std::vector<int32_t>& ids, std::vector<engine::Vec2>& points) {
    for (const auto& skill : sortedBy(skills, &SkillDesc::getY)) {
        ids.push_back(skill->getId());
        points.emplace_back(skill->getX(), skill->getY());
    }
}

/// One line for each distinct condition text, from the skills that it names to those that have it.
void connectSkills() {
    const SkillDesc::List skills = SkillDesc::table().list();
    std::map<int32_t, std::vector<TreeLineInfo>> linesByStart;
    for (const SkillDesc::List& ends : groupedBy(skills, &SkillDesc::getCondition)) {
        TreeLineInfo line;
        line.key = ends.front()->getCondition();
        listByY(requiredBy(*ends.front()), line.startIds, line.startPoints);
        listByY(ends, line.endIds, line.endPoints);
        // The line is stored under each skill that the condition names: with skills 3 and 4
        // required, both get a copy that holds all the starts and ends.
        for (const auto& condition : ends.front()->getSkillConditions()) linesByStart[condition.id].push_back(line);
    }
    // For a skill that starts no line, operator[] makes an empty list, which also clears the lines
    // of an earlier run.
    for (const auto& skill : skills) skill->setLines(std::move(linesByStart[skill->getId()]));
}

}  // namespace

void SkillDesc::loadSkillDesc() {
    table().load();
    connectSkills();
}

void SkillDesc::modifySkillDesc(const ValueVector& rows) {
    for (const Ptr& skill : makeRecords<SkillDesc>(rows)) {
        table().erase(skill->getId());
        if (skill->isReleased()) table().put(skill);
    }
    // A changed row can alter lines that start at other skills, so all of them are built anew.
    connectSkills();
}

void SkillDesc::prepareRows(List& rows) {
    std::erase_if(rows, [](const Ptr& skill) { return !skill->isReleased(); });
}

void SkillDesc::fromValueMap(const ValueMap& row) {
    readFields(row);
    release_ = release_date_to_timestamp(try_get_string_value(row, "release"));
    // "3;7" gives X 3 and Y 7; a text with fewer than two numbers puts the skill at 0, 0.
    const auto position = getIntVectorFromString(Position_, ";");
    X_ = position.size() >= 2 ? position[0] : 0;
    Y_ = position.size() >= 2 ? position[1] : 0;
    SkillConditions_ = TreeLineCondition::getTreeLineConditions(Condition_);
    // An empty column gives no values at all, however the splitter treats empty text.
    Values_ = Value_.empty() ? std::vector<std::string>() : getStringVectorFromString(Value_, "|");
}

bool SkillDesc::isReleased() const { return release_ <= client_timestamp(); }
