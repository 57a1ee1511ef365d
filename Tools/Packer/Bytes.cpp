/*
 * Reads and replaces whole files, and holds the small text helpers. File contents pass through as
 * raw bytes, with no newline translation. The functions share no state, so they need no order of
 * calls.
 */
#include "Tools/Packer/Bytes.h"

// Must precede the include: the header declares the `Weak` namespace only when this is set.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>
#include <unistd.h>

#include <fstream>

#include "Tools/Packer/Error.h"

namespace packer {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // A file that shrank since its size was taken fails here; an empty one yields an empty string,
    // not nullopt.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The draft lies beside its target, so the rename stays within one file system; the thread id
    // keeps concurrent writers of one path apart.
    const fs::path draft = fmt::format("{}.{}.draft", path.string(), gettid());
    std::ofstream stream(draft, std::ios::binary);
    stream << bytes;
    // Closing flushes, so a full disk shows up before the rename replaces the old file.
    stream.close();
    if (!stream) fail({path}, "cannot be written");
    fs::rename(draft, path);
}

std::string md5(std::string_view bytes) {
    std::array<CryptoPP::byte, CryptoPP::Weak::MD5::DIGESTSIZE> digest{};
    CryptoPP::Weak::MD5().CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(bytes.data()),
                                          bytes.size());
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string_view trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    // "a,,b" gives "a", "" and "b"; empty text gives one empty piece.
    for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string escapeXml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace packer
