/*
 * Zips small XML tables into a scratch folder and opens them through `Tables`, checking that equal
 * archives give equal rows and versions, that a rewritten one is read anew, and that a damaged one
 * yields an empty table and a fault.
 */
#include <zip.h>

#include "Sandbox/Tables.h"
#include "Tests/Support/EngineTest.h"

namespace test {
namespace {

using sandbox::Tables;

class TablesTest : public EngineTest {
protected:
    /// Writes an archive whose tables are `xml`, over any that was there.
    std::string archive(const std::string& xml) {
        const std::string path = folder.path() / "database.pd";
        zip_t* file = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        // The zero leaves the buffer with the caller, and libzip reads it only in `zip_close`, so
        // `xml` must live until then.
        zip_file_add(file, "database.xml", zip_source_buffer(file, xml.data(), xml.size(), 0), ZIP_FL_OVERWRITE);
        zip_close(file);
        return path;
    }
};

TEST_F(TablesTest, EverySandboxReadsTheArchiveAsItIsAndKeepsWhatItRead) {
    const std::string path = archive(R"(<t name="city"><r id="1" name="Ur"/></t>)");
    Tables first(path);
    const sandbox::Table& cities = first.get("city");
    ASSERT_EQ(cities.size(), 1u);
    Tables second(path);
    EXPECT_EQ(second.get("city")["1"], cities["1"]);
    EXPECT_EQ(second.getVersion(), first.getVersion());

    // The path stays the same, so `third` must notice the new content while `first` still holds Ur
    // alone.
    archive(R"(<t name="city"><r id="1" name="Uruk"/><r id="2" name="Kish"/></t>)");
    Tables third(path);
    EXPECT_NE(third.getVersion(), first.getVersion());
    EXPECT_EQ(third.get("city").size(), 2u);
    EXPECT_EQ(third.get("city")["1"]["name"], "Uruk");
    EXPECT_EQ(third.getIds("city"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(cities["1"]["name"], "Ur");
    EXPECT_EQ(first.get("city").size(), 1u);
}

TEST_F(TablesTest, EverySandboxReportsADamagedArchive) {
    const std::string path = archive("<t name=\"city\"><r id=\"1\"");
    // The second round opens the same damaged file again, and must report the fault again.
    for (int round = 0; round < 2; ++round) {
        Tables tables(path);
        EXPECT_EQ(tables.get("city").size(), 0u);
        expectFault("Damaged tables");
    }
}

}  // namespace
}  // namespace test
