/*
 * Unpacks zip entries, and packs and unpacks zlib streams, wholly in memory. Both unpackers work
 * alike: they fill a fixed chunk, check it against what is left of `maxBytes` and append it, so
 * the result grows only by bytes that really came out. They fail differently: damage to an archive
 * raises a fault with its path, while a bad zlib stream just gives nothing. ZLIB_CONST must be
 * defined before zlib.h is included, which then declares `next_in` as a pointer to const.
 */
#define ZLIB_CONST
#include <zip.h>
#include <zlib.h>

#include <array>
#include <climits>
#include <memory>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"

namespace engine {
namespace {

using Chunk = std::array<char, 64 * 1024>;

// Gives back nullopt so that a caller can report and give up in one return statement.
std::nullopt_t reportDamage(const std::string& path, const char* reason) {
    fault("Damaged archive %s: %s", path.c_str(), reason);
    return std::nullopt;
}

std::nullopt_t reportOpenError(const std::string& path, int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to `error`, so it is used before zip_error_fini() frees it.
    reportDamage(path, zip_error_strerror(&error));
    zip_error_fini(&error);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readZipEntry(const std::string& path, const std::string& entry, size_t maxBytes) {
    if (path.empty()) return std::nullopt;
    int code = ZIP_ER_OK;
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &code),
                                                                 zip_discard);
    if (!archive) return code == ZIP_ER_NOENT ? std::nullopt : reportOpenError(path, code);

    const zip_int64_t index = zip_name_locate(archive.get(), entry.c_str(), 0);
    if (index < 0) return std::nullopt;
    // Declared after the archive, so it is closed before the archive it reads from is discarded.
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0), zip_fclose);
    if (!file) return reportDamage(path, zip_strerror(archive.get()));

    // The size that the archive claims is not trusted, and only reading to the end verifies the checksum.
    std::string bytes;
    Chunk chunk;
    // A count of 0 is the end of the entry; an error is -1, which keeps the loop going into the
    // check below.
    while (const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size())) {
        if (count < 0) return reportDamage(path, zip_file_strerror(file.get()));
        // `bytes` never outgrows `maxBytes`, so the subtraction cannot wrap. With a limit of
        // 100000, a first chunk of 65536 leaves 34464, and a second of 40000 is refused.
        if (static_cast<size_t>(count) > maxBytes - bytes.size()) return reportDamage(path, "an entry is too large");
        bytes.append(chunk.data(), static_cast<size_t>(count));
    }
    return bytes;
}

std::string zlibCompress(std::string_view bytes, int level) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), level);
    // `size` went in as the room and came back as the length used. Even empty input packs to a few
    // bytes, so an empty result means failure, as for level 10.
    packed.resize(result == Z_OK ? size : 0);
    return packed;
}

std::optional<std::string> zlibUncompress(std::string_view packed, size_t maxBytes) {
    // 15 + 32 = 47 makes zlib tell the two formats apart by their header.
    constexpr int kZlibOrGzip = MAX_WBITS + 32;
    z_stream stream{};
    // `avail_in` is an unsigned int, so a longer input could not be handed over whole.
    if (packed.size() > UINT_MAX || inflateInit2(&stream, kZlibOrGzip) != Z_OK) return std::nullopt;
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> ender(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<const Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());

    std::string bytes;
    Chunk chunk;
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = chunk.size();
        // When the input ends early, inflate() can get no further and returns Z_BUF_ERROR, which
        // is refused below; so the loop ends for a cut stream too.
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t count = chunk.size() - stream.avail_out;
        if ((result != Z_OK && result != Z_STREAM_END) || count > maxBytes - bytes.size()) return std::nullopt;
        bytes.append(chunk.data(), count);
    }
    return bytes;
}

}  // namespace engine
