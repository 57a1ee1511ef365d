/*
 * Reads the cost entries of a temple and compares them with what the player holds. A malformed
 * entry adds to the total but never to the held count, so such a temple never counts as fully
 * covered.
 */
#include "Classes/View/Building/Temple/TempleCosts.h"

#include <charconv>

#include "Classes/Config/Columns.h"
#include "Classes/Config/Shop/TempleConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"

namespace game::temple {
namespace {

std::optional<int32_t> wholeNumber(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end is compared
    // too: "12a" is refused, not read as 12. A number too large for int32_t comes back as an
    // error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Offering> readOffering(std::string_view entry) {
    const std::vector<std::string> parts = splitColumn(entry, ";");
    if (parts.size() != 2) return std::nullopt;
    const auto id = wholeNumber(parts[0]);
    const auto count = wholeNumber(parts[1]);
    if (!id || !count) return std::nullopt;
    return Offering{*id, *count};
}

int32_t heldCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

OfferingCount countOfferings(const TempleConfig& temple) {
    OfferingCount counted;
    for (const std::string& entry : temple.costList) {
        ++counted.total;
        const auto offering = readOffering(entry);
        if (offering && heldCount(offering->itemId) >= offering->count) ++counted.held;
    }
    return counted;
}

}  // namespace game::temple
