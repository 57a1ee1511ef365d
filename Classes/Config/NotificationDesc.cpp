/*
 * Lists the released notification kinds, either flat or as one list per category.
 */
#include "Classes/Config/NotificationDesc.h"

#include "Classes/Config/TableDefinition.h"

template class Table<NotificationDesc>;

void NotificationDesc::getNotificationDescs(List& out) {
    out = sortedBy(table().released(Released::GcmPush),
                   [](const NotificationDesc& kind) { return std::pair(kind.Type1Order_, kind.OrderDes_); });
}

void NotificationDesc::getNotificationDescs(std::vector<List>& out) {
    List kinds;
    getNotificationDescs(kinds);
    // Type1 defaults to -1, so a kind without a category is dropped here.
    std::erase_if(kinds, [](const Ptr& kind) { return kind->Type1_ < 0 || kind->Active_ == 0; });
    for (List& category : groupedBy(kinds, &NotificationDesc::getType1)) out.push_back(std::move(category));

    const auto orderOf = [](const List& category) { return category.empty() ? INT32_MAX : category[0]->Type1Order_; };
    // Sorts the whole of `out`, including lists the caller had already put in.
    std::stable_sort(out.begin(), out.end(), [&](const List& a, const List& b) { return orderOf(a) < orderOf(b); });
}
