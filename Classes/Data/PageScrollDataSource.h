#pragma once

#include <cstdint>

/// The counters of a list that the server sends a page at a time, as the page scroll layer reads them to size its
/// content and to know when to ask for another page. It counts total / per-page pages, a remainder making one more.
class PageScrollDataSource {
public:
    virtual ~PageScrollDataSource() = default;
    virtual int32_t getPerPageCount() const = 0;
    virtual int32_t getTotalCount() const = 0;
    virtual int32_t getCurrentPage() const = 0;
    virtual void setPerPageCount(int32_t count) = 0;
    virtual void setTotalCount(int32_t count) = 0;
    virtual void setCurrentPage(int32_t page) = 0;
};
