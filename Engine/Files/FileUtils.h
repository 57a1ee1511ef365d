#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Singleton.h"

namespace engine {

/// Finds, reads and writes files, from any thread. A relative name is looked up in the search paths, in their order;
/// an absolute path stands for itself. Bytes travel in strings. Where a relative name was found is remembered until the
/// search paths change or a file or folder is written or removed here: the search paths hold the app's own files,
/// which nothing else takes away while it runs. A name that was not found is looked for again each time.
class FileUtils : public Singleton<FileUtils> {
public:
    void setSearchPaths(std::vector<std::string> folders);
    void addSearchPath(const std::string& folder, bool inFront = false);
    /// Each is absolute and ends in "/".
    std::vector<std::string> getSearchPaths() const;

    /// Sets, and creates, the folder in which the app keeps what it writes. It is not searched. What writes that a
    /// killed process cut short left in it is removed (removeUnfinishedWrites()).
    void setWritablePath(const std::string& folder);
    /// Absolute and ending in "/"; empty until it is set.
    std::string getWritablePath() const;

    /// An absolute path is returned unchanged, whether it exists or not. A name that is not found gives "".
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& name) const;
    /// Forgets where names were found, for files that came or went in a search path other than through this class.
    void forgetFoundPaths();

    /// The bytes of a file that may well be missing.
    std::optional<std::string> read(const std::string& name) const;
    /// The bytes of a file that must be there: otherwise a fault names it.
    std::optional<std::string> readRequired(const std::string& name) const;
    /// One entry of an archive: see readZipEntry().
    std::optional<std::string> readFromZip(const std::string& archiveName, const std::string& entry) const;

    // These take an absolute path, or a safe name relative to the writable folder.

    /// See writeFileAtomically().
    bool write(const std::string& name, std::string_view bytes) const;
    /// Creates any folders on the way too. True if the folder exists afterwards.
    bool createDirectory(const std::string& name) const;
    /// True if a file was removed.
    bool removeFile(const std::string& name) const;
    /// Where write() puts the file of the name; empty where it may not go.
    std::string pathForWriting(const std::string& name) const;

private:
    /// The path of the file or folder (`type`) that the name stands for, "" if there is none.
    std::string located(const std::string& name, unsigned type) const;
    /// Forgets where names were found. Called with the mutex held.
    void forgetLocated() const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    /// The search path in which each relative name was found, by the type it was looked for as, and how often that was
    /// forgotten.
    mutable std::unordered_map<std::string, uint32_t> files_, folders_;
    mutable uint64_t forgotten_ = 0;
};

/// No file of ours unpacks to more; a larger claim is damage.
constexpr size_t kMaxUnpackedBytes = size_t{256} << 20;

/// Whether `name`, joined to a folder, stays inside it: not empty, not absolute, and without "..", "\" or NUL.
bool isSafeRelativeName(std::string_view name);

/// The bytes of the regular file at `path`.
std::optional<std::string> readWholeFile(const std::string& path);

/// Replaces the file at `path` as a whole, or leaves it alone and returns false. Its folder must exist. A new file is
/// readable by its owner only. The bytes go to a file beside it first, whose name ends in kUnfinishedWrite and six
/// letters or digits, and which is renamed into place once whole. A write that fails for lack of room or of the right
/// to write in the writable folder is told to the listener of listenToWriteTroubles().
bool writeFileAtomically(const std::string& path, std::string_view bytes);

/// What marks the file of a write that has not ended.
constexpr std::string_view kUnfinishedWrite = ".unfinished-";

/// Removes, under the folder and its folders, the files of writes that never ended: those that writeFileAtomically()
/// names so, and those of its earlier form, the name of a file with an ending (as "a.bin") and six letters or digits
/// after a further dot. A folder under it named `except` (one whose leftovers went already) is left out, with all that
/// it holds. Returns how many it removed.
int32_t removeUnfinishedWrites(const std::string& folder, const std::string& except = "");

/// What a player can do about a write that failed: free room on the device (`NoRoom`), or nothing on it, where the
/// folder cannot be written (`ReadOnly`). `Other` is any other cause, such as a name that may not be written.
enum class WriteTrouble { Other, NoRoom, ReadOnly };
WriteTrouble writeTroubleOf(int error);

/// The one listener of the writes in the writable folder that fail for lack of room or of the right to write: it
/// hears the trouble, the path and how many bytes the write wanted, on the thread that wrote. Empty: nobody hears.
using WriteTroubleListener = std::function<void(WriteTrouble, const std::string& path, size_t bytes)>;
void listenToWriteTroubles(WriteTroubleListener listener);
/// Tells the listener of a write at `path` that failed with the system's `error`, for writes that go through other
/// libraries, as the preferences' database does. Nothing if the path lies outside the writable folder, or the error
/// is neither trouble.
void reportWriteFailure(const std::string& path, size_t bytes, int error);
/// How many writes of writeFileAtomically() in the writable folder have gone through since the start: a trouble told
/// before the latest of them is over.
uint64_t countWritesThatWent();

/// For tests, a disk that is full or read-only: from now on each write of a file or folder in the writable folder
/// fails with the system's `error` (ENOSPC, EROFS); 0 lets them go again. It outlives the singletons, as the device
/// outlives the app.
void failWritesWith(int error);
/// The error that failWritesWith() gives a write at `path`: 0 where it may go.
int failedWriteError(const std::string& path);

/// Writes the file at `path` as writeFileAtomically() does, but beside what goes on: for copies that only a later start
/// reads, which the game would otherwise wait for to reach the disk. One thread writes them in turn, at the lowest
/// priority, while there are any. One that the end of the process cuts short is never renamed into place.
void writeFileBeside(std::string path, std::string bytes);
/// The same, with the bytes made on that thread too: for a file whose making is itself work that the game would wait
/// for, such as a check over megabytes of pixels.
void writeFileBeside(std::string path, std::function<std::string()> make);

/// Waits until every file given to writeFileBeside() is written, or has failed.
void awaitFilesWrittenBeside();

/// One entry of the zip archive at `path`. A missing archive or entry quietly gives nothing; a damaged one gives a
/// fault that names the archive.
std::optional<std::string> readZipEntry(const std::string& path, const std::string& entry,
                                        size_t maxBytes = kMaxUnpackedBytes);

/// A zlib stream of `bytes`. The level runs from 1 (fastest) to 9 (smallest).
std::string zlibCompress(std::string_view bytes, int level = 6);

/// Unpacks a zlib or gzip stream. Nothing if it is damaged, cut short or longer than `maxBytes`.
std::optional<std::string> zlibUncompress(std::string_view packed, size_t maxBytes = kMaxUnpackedBytes);

}  // namespace engine
