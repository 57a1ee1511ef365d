#pragma once

#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "Classes/Constants/Record.h"
#include "Classes/Data/PageScrollDataSource.h"

/// The fields of a page list that has none besides its counters.
struct NoPageFields {};

/// The pages of a list that the player has scrolled through, by page number. A reply replaces the page it
/// carries and keeps the others within five pages of it; the records of two replies never share a page. `Fields` is
/// a record of what else the replies carry, read with each of them.
template <class Record, class Fields = NoPageFields>
class PagedList : public PageScrollDataSource, public Fields {
public:
    using Page = std::vector<std::shared_ptr<Record>>;
    using Pages = std::map<int32_t, Page>;

    /// The pages held on either side of the latest one.
    static constexpr int32_t kPagesAround = 5;

    explicit PagedList(const char* listKey) : listKey_(listKey) {}

    int32_t getPerPageCount() const override { return perPage_; }
    int32_t getTotalCount() const override { return total_; }
    int32_t getCurrentPage() const override { return current_; }
    void setPerPageCount(int32_t count) override { perPage_ = count; }
    void setTotalCount(int32_t count) override { total_ = count; }
    void setCurrentPage(int32_t page) override { current_ = page; }

    /// Reads one page reply: the counters, then the page under the list key, which a reply without it removes.
    void fromValueMap(const ValueMap& reply) {
        if constexpr (!std::is_same_v<Fields, NoPageFields>) Fields::readFields(reply);
        readPage(reply);
    }
    ValueMap toValueMap() const { return {}; }

    const Pages& getPages() const { return pages_; }
    /// An empty page, always the same, when the page is not held.
    const Page& getPage(int32_t page) const {
        static const Page kNoPage;
        const auto found = pages_.find(page);
        return found == pages_.end() ? kNoPage : found->second;
    }
    bool hasPage(int32_t page) const { return pages_.contains(page); }

    /// The first record that matches, pages in ascending order; null when none does.
    template <class Matches>
    std::shared_ptr<Record> findFirst(Matches matches) const {
        for (const auto& [number, page] : pages_) {
            for (const auto& record : page) {
                if (record && matches(*record)) return record;
            }
        }
        return nullptr;
    }

protected:
    void clearPages() { pages_.clear(); }

    void readPage(const ValueMap& reply) {
        setPerPageCount(try_get_int_value(reply, "per_page_limit"));
        setTotalCount(try_get_int_value(reply, "item_count"));
        setCurrentPage(try_get_int_value(reply, "page"));
        std::erase_if(pages_, [&](const auto& entry) {
            return entry.first < int64_t{current_} - kPagesAround || entry.first > int64_t{current_} + kPagesAround;
        });
        pages_.erase(current_);
        if (isValueVector(reply, listKey_))
            pages_[current_] = makeRecords<Record>(try_get_value_vector(reply, listKey_));
    }

    /// Erases the first record that matches from its page; the counters stay as the server sent them.
    template <class Matches>
    void eraseFirst(Matches matches) {
        for (auto& [number, page] : pages_) {
            const auto found =
                std::find_if(page.begin(), page.end(), [&](const auto& record) { return record && matches(*record); });
            if (found == page.end()) continue;
            page.erase(found);
            return;
        }
    }

private:
    const char* listKey_ = "list";
    int32_t perPage_ = 0;
    int32_t total_ = 0;
    int32_t current_ = 0;
    Pages pages_;
};
