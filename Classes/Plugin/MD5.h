#pragma once

#include <string>
#include <string_view>

/// The RFC 1321 digest of some bytes, as request signatures and the lists of downloaded content use it.
class MD5 {
public:
    explicit MD5(std::string_view bytes);

    /// 32 lower-case hexadecimal digits.
    std::string md5() const { return digits_; }

private:
    std::string digits_;
};
