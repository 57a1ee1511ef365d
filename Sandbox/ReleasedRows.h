#pragma once

namespace sandbox {

class Json;
class Tables;

/// Gives the configuration push every "<table>_release_id" list that it lacks, with the ids of all that table's rows,
/// packed or pushed, but those held for another screen. The client hides a row that is not released.
void releaseAllRows(Tables& tables, Json& config);

}  // namespace sandbox
