#include <fmt/format.h>
#include <malloc.h>

#include "Classes/Config/ConfigController.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Tests/Bench/Bench.h"

namespace {

std::string documentOf(int rowCount) {
    std::string xml = "<table name='resources_tier'>";
    for (int row = 0; row < rowCount; ++row) {
        xml += fmt::format(
            "<row id='{0}' type='3' tier='1' name='resource_name_{0}' icon='resource_icon_{0}' order='{1}' load='1.5' "
            "effect_production_base='1001|1002' effect_production_add='1011' effect_storage='1021'/>",
            600000 + row, row);
    }
    return xml + "</table>";
}

/// From the document's text to typed rows. The memory then goes back to the system, so that every round starts like the
/// game does; otherwise only the small rounds would find their pages ready.
void load(const std::string& xml) {
    ConfigController::getInstance()->loadDocument(xml);
    ResourceTierConfig::loadResourceTierConfig();
    engine::destroySingletons();
    malloc_trim(0);
}

}  // namespace

BENCH(databaseLoadsInLinearTime) {
    const std::string small = documentOf(5'000);
    const std::string large = documentOf(50'000);
    const double ratio = bench::timeRatio([&] { load(large); }, [&] { load(small); }, 10);
    bench::expectAtMost("loading ten times the database rows, in times as long", ratio, 12);
}
