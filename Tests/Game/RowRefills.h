#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace test {

/// For every table on show under the root, and every list that keeps its rows outside a table and fills them again:
/// each row in view filled again with the record of another row, compared with a new row filled with that record
/// alone, as a list that recycles its rows fills them when it scrolls, reloads or refreshes. One sentence for each row
/// that shows otherwise, naming the two records and what differs; the list is left showing what it showed. And every
/// window or card on show that fills itself again in place, as it shows after what filled it before, compared with a
/// new one filled with what it shows: one sentence for each that shows otherwise.
std::vector<std::string> rowsFilledAgain(engine::Node& root);

}  // namespace test
