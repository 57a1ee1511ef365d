#pragma once

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/ReleasedIds.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/EngineTest.h"

namespace test {

/// No server and no content: each test writes the rows that it needs.
class ConfigTest : public EngineTest {
protected:
    ConfigTest() { engine::FileUtils::getInstance()->setWritablePath(folder.path()); }

    /// Replaces the database by one table. Each row is given as its attributes.
    static void setTable(const std::string& name, const std::vector<std::string>& rows) {
        std::string xml = "<table name='" + name + "'>";
        for (const std::string& row : rows) xml += "<row " + row + "/>";
        ConfigController::getInstance()->loadDocument(xml + "</table>");
    }

    static ValueMap json(const std::string& text) { return RapidJSONUtil::getValueFromJsonString(text).asValueMap(); }

    template <class Rows>
    static std::vector<int32_t> idsOf(const Rows& rows) {
        std::vector<int32_t> ids;
        for (const auto& row : rows) ids.push_back(row->getId());
        return ids;
    }
};

}  // namespace test
