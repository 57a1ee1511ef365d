#include "Classes/Data/Chat/ContactData.h"

#include <cstdlib>

void ContactPageData::fromValueMap(const ValueMap& map) {
    readFields(map);
    std::erase_if(pages_, [&](const auto& page) {
        return std::abs(int64_t{page.first} - CurrentPage_) > kPagesKept || page.first == CurrentPage_;
    });
    if (!isValueVector(map, "list")) return;
    Page& page = pages_[CurrentPage_];
    forEachValueMapVector(map, "list", [&](const ValueMap& contact) {
        page.push_back(makeRecord<ContactData>(contact));
        page.back()->setType(Type_);
    });
}

const ContactPageData::Page& ContactPageData::getPage(int32_t page) const {
    static const Page kNone;
    const auto found = pages_.find(page);
    return found == pages_.end() ? kNone : found->second;
}
