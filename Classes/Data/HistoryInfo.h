#pragma once

#include <cstdint>
#include <map>
#include <string>

/// The pages of a history that the server sends a page at a time: its counters, and the records received by id, a
/// record of a known id replacing the earlier one.
class HistoryInfo {
public:
    struct HistoryListInfo {
        int64_t id = 0;
        std::string title;
        std::string content;
        int64_t time = 0;
    };

    int32_t getPerPageLimit() const { return perPageLimit_; }
    void setPerPageLimit(int32_t limit) { perPageLimit_ = limit; }
    int32_t getItemCount() const { return itemCount_; }
    void setItemCount(int32_t count) { itemCount_ = count; }
    int32_t getPage() const { return page_; }
    void setPage(int32_t page) { page_ = page; }

    void addHistoryListInfo(int64_t id, const std::string& title, const std::string& content, int64_t time) {
        list_[id] = {id, title, content, time};
    }
    const std::map<int64_t, HistoryListInfo>& getHistoryListInfos() const { return list_; }
    void clear() { list_.clear(); }

private:
    int32_t perPageLimit_ = 0;
    int32_t itemCount_ = 0;
    int32_t page_ = 0;
    std::map<int64_t, HistoryListInfo> list_;
};
