#include "Engine/Files/FileUtils.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

#include "Engine/Core/Log.h"

namespace engine {
namespace {

/// Closes a file descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    operator int() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

bool isAbsolute(std::string_view name) { return name.starts_with('/'); }

/// The system would cut a path at its first NUL, and so open another file.
bool holdsNul(std::string_view path) { return path.find('\0') != std::string_view::npos; }

bool hasType(const std::string& path, mode_t type) {
    struct stat status {};
    return !holdsNul(path) && stat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

std::string asFolder(const std::string& path) {
    std::error_code ignored;
    std::string folder = std::filesystem::absolute(path, ignored).string();
    return folder.ends_with('/') ? folder : folder + '/';
}

/// The index of the first folder that holds the name as a file or folder (`type`), or the number of folders.
size_t locate(const std::vector<std::string>& folders, const std::string& name, mode_t type) {
    size_t index = 0;
    while (index < folders.size() && !hasType(folders[index] + name, type)) ++index;
    return index;
}

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return true;
}

}  // namespace

bool isSafeRelativeName(std::string_view name) {
    if (name.empty() || isAbsolute(name) || holdsNul(name) || name.find('\\') != std::string_view::npos) return false;
    return ('/' + std::string(name) + '/').find("/../") == std::string::npos;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    if (holdsNul(path)) return std::nullopt;
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (file < 0 || fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    std::string bytes(static_cast<size_t>(status.st_size), '\0');
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t count = read(file, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return std::nullopt;
        done += static_cast<size_t>(count);
    }
    return bytes;
}

namespace {

/// Who hears of the writes that fail.
struct WriteTroubles : Singleton<WriteTroubles> {
    std::mutex mutex;
    WriteTroubleListener listener;
};

/// The failure that tests give the writes. The device's, not a game's: it outlives the games that a test starts on it,
/// as a full disk stays full when the app starts again.
std::atomic<int>& failingWrites() {
    static std::atomic<int> error = 0;
    return error;
}

/// The writes of the game's files that went through, which tell that a trouble before them is over.
std::atomic<uint64_t>& writesThatWent() {
    static std::atomic<uint64_t> count = 0;
    return count;
}

bool isInWritableFolder(const std::string& path) {
    const FileUtils* files = FileUtils::findInstance();
    const std::string folder = files ? files->getWritablePath() : "";
    return !folder.empty() && path.starts_with(folder);
}

/// Six letters or digits, as mkostemp() fills in.
bool isTemporarySuffix(std::string_view suffix) {
    return suffix.size() == 6 && std::ranges::all_of(suffix, [](char c) { return std::isalnum(uint8_t(c)) != 0; });
}

bool isUnfinishedWrite(std::string_view name) {
    if (name.size() < 7 || !isTemporarySuffix(name.substr(name.size() - 6))) return false;
    const std::string_view before = name.substr(0, name.size() - 6);
    if (before.ends_with(kUnfinishedWrite)) return true;
    // The earlier form: the file's own name, which has an ending of its own, a dot and the six.
    if (!before.ends_with('.')) return false;
    const std::string_view file = before.substr(0, before.size() - 1);
    const size_t ending = file.rfind('.');
    return ending != std::string_view::npos && ending > 0 && ending + 1 < file.size();
}

/// Writes as writeFileAtomically() does. A copy written beside (`tells` false) is made again by a later start: the
/// player needs to hear nothing of its failure. Its thread may outlive the singletons, which it never touches.
bool writeWhole(const std::string& path, std::string_view bytes, bool tells) {
    if (path.empty() || holdsNul(path)) return false;
    const auto failed = [&](int error) {
        if (tells) reportWriteFailure(path, bytes.size(), error);
        errno = error;
        return false;
    };
    if (const int error = tells ? failedWriteError(path) : 0) return failed(error);
    std::string temporary = path + std::string(kUnfinishedWrite) + "XXXXXX";
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file < 0) return failed(errno);
    if (!writeAll(file, bytes) || fdatasync(file) != 0 || rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        return failed(error);
    }
    // The new name is an entry of the folder, which must reach the disk too, or a crash of the machine could bring
    // back the old file after the game had gone on from the new one.
    const std::string folder = std::filesystem::path(path).parent_path();
    const Descriptor directory(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory >= 0) fsync(directory);
    if (tells && isInWritableFolder(path)) ++writesThatWent();
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes) { return writeWhole(path, bytes, true); }

int32_t removeUnfinishedWrites(const std::string& folder, const std::string& except) {
    namespace fs = std::filesystem;
    std::error_code failed;
    int32_t removed = 0;
    for (fs::recursive_directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        std::error_code ignored;
        if (!except.empty() && entry->is_directory(ignored) && fs::equivalent(entry->path(), except, ignored)) {
            entry.disable_recursion_pending();
        } else if (entry->is_regular_file(ignored) && isUnfinishedWrite(entry->path().filename().string()) &&
                   fs::remove(entry->path(), ignored)) {
            ++removed;
        }
    }
    return removed;
}

WriteTrouble writeTroubleOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        // A file that may grow no further, by the file system's or the process's limit, finds no room either.
        case EFBIG: return WriteTrouble::NoRoom;
        case EROFS:
        case EACCES:
        case EPERM: return WriteTrouble::ReadOnly;
        default: return WriteTrouble::Other;
    }
}

void listenToWriteTroubles(WriteTroubleListener listener) {
    WriteTroubles& troubles = *WriteTroubles::getInstance();
    std::lock_guard lock(troubles.mutex);
    troubles.listener = std::move(listener);
}

void reportWriteFailure(const std::string& path, size_t bytes, int error) {
    const WriteTrouble trouble = writeTroubleOf(error);
    WriteTroubles* troubles = WriteTroubles::findInstance();
    if (trouble == WriteTrouble::Other || !troubles || !isInWritableFolder(path)) return;
    WriteTroubleListener listener;
    {
        std::lock_guard lock(troubles->mutex);
        listener = troubles->listener;
    }
    if (listener) listener(trouble, path, bytes);
}

void failWritesWith(int error) { failingWrites() = error; }

uint64_t countWritesThatWent() { return writesThatWent().load(); }

int failedWriteError(const std::string& path) {
    const int error = failingWrites().load();
    return error != 0 && isInWritableFolder(path) ? error : 0;
}

namespace {

/// The copies are for the next start: the frames of this one, and the driver's threads that draw them, come first.
constexpr int kWriterNiceness = 19;

/// The files waiting to be written beside, which one thread writes in turn while there are any: a start that makes
/// several copies takes one processor for them, not one for each. Never destroyed, as the thread may outlive the
/// process's end.
struct WritesBeside {
    std::mutex mutex;
    std::condition_variable done;
    std::deque<std::pair<std::string, std::function<std::string()>>> files;
    /// The files waiting or being written.
    int32_t count = 0;
};

WritesBeside& writesBeside() {
    static WritesBeside& writes = *new WritesBeside;
    return writes;
}

}  // namespace

void writeFileBeside(std::string path, std::string bytes) {
    writeFileBeside(std::move(path), [bytes = std::move(bytes)]() mutable { return std::move(bytes); });
}

void writeFileBeside(std::string path, std::function<std::string()> make) {
    WritesBeside& writes = writesBeside();
    std::lock_guard lock(writes.mutex);
    writes.files.emplace_back(std::move(path), std::move(make));
    if (writes.count++ > 0) return;
    std::thread([&writes] {
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kWriterNiceness);
        std::unique_lock lock(writes.mutex);
        while (!writes.files.empty()) {
            const auto [path, make] = std::move(writes.files.front());
            writes.files.pop_front();
            lock.unlock();
            writeWhole(path, make(), false);
            lock.lock();
            --writes.count;
        }
        writes.done.notify_all();
    }).detach();
}

void awaitFilesWrittenBeside() {
    WritesBeside& writes = writesBeside();
    std::unique_lock lock(writes.mutex);
    writes.done.wait(lock, [&] { return writes.count == 0; });
}

void FileUtils::setSearchPaths(std::vector<std::string> folders) {
    std::transform(folders.begin(), folders.end(), folders.begin(), asFolder);
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(folders);
    forgetLocated();
}

void FileUtils::addSearchPath(const std::string& folder, bool inFront) {
    const std::string path = asFolder(folder);
    std::lock_guard lock(mutex_);
    std::erase(searchPaths_, path);
    searchPaths_.insert(inFront ? searchPaths_.begin() : searchPaths_.end(), path);
    forgetLocated();
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setWritablePath(const std::string& folder) {
    const std::string path = asFolder(folder);
    if (!createDirectory(path)) fault("The writable folder %s cannot be created", path.c_str());
    if (const int32_t removed = removeUnfinishedWrites(path)) {
        log("removed %d unfinished writes from %s", removed, path.c_str());
    }
    std::lock_guard lock(mutex_);
    writablePath_ = path;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    return writablePath_;
}

std::string FileUtils::located(const std::string& name, unsigned type) const {
    if (isAbsolute(name)) return hasType(name, type) ? name : "";
    if (name.empty()) return "";
    std::unique_lock lock(mutex_);
    auto& found = type == S_IFDIR ? folders_ : files_;
    if (const auto known = found.find(name); known != found.end()) return searchPaths_[known->second] + name;
    const std::vector<std::string> folders = searchPaths_;
    const uint64_t forgotten = forgotten_;
    lock.unlock();
    const size_t folder = locate(folders, name, type);
    if (folder == folders.size()) return "";
    lock.lock();
    // A name that is missing is looked for again next time, as a file may come. What was written or removed meanwhile
    // may have changed the answer: it is kept only where nothing was.
    if (forgotten == forgotten_) found.emplace(name, static_cast<uint32_t>(folder));
    return folders[folder] + name;
}

void FileUtils::forgetLocated() const {
    files_.clear();
    folders_.clear();
    ++forgotten_;
}

void FileUtils::forgetFoundPaths() {
    std::lock_guard lock(mutex_);
    forgetLocated();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    return isAbsolute(name) ? name : located(name, S_IFREG);
}

bool FileUtils::isFileExist(const std::string& name) const { return !located(name, S_IFREG).empty(); }

bool FileUtils::isDirectoryExist(const std::string& name) const { return !located(name, S_IFDIR).empty(); }

std::optional<std::string> FileUtils::read(const std::string& name) const {
    return readWholeFile(fullPathForFilename(name));
}

std::optional<std::string> FileUtils::readRequired(const std::string& name) const {
    std::optional<std::string> bytes = read(name);
    if (!bytes) fault("Missing file %s", name.c_str());
    return bytes;
}

std::optional<std::string> FileUtils::readFromZip(const std::string& archiveName, const std::string& entry) const {
    return readZipEntry(fullPathForFilename(archiveName), entry);
}

bool FileUtils::write(const std::string& name, std::string_view bytes) const {
    const bool written = writeFileAtomically(pathForWriting(name), bytes);
    std::lock_guard lock(mutex_);
    forgetLocated();
    return written;
}

bool FileUtils::createDirectory(const std::string& name) const {
    const std::string path = pathForWriting(name);
    std::error_code failed;
    if (const int error = failedWriteError(path); error != 0 && !hasType(path, S_IFDIR)) {
        failed.assign(error, std::generic_category());
    } else {
        std::filesystem::create_directories(path, failed);
    }
    if (failed) reportWriteFailure(path, 0, failed.value());
    std::lock_guard lock(mutex_);
    forgetLocated();
    return hasType(path, S_IFDIR);
}

bool FileUtils::removeFile(const std::string& name) const {
    const bool removed = unlink(pathForWriting(name).c_str()) == 0;
    std::lock_guard lock(mutex_);
    forgetLocated();
    return removed;
}

std::string FileUtils::pathForWriting(const std::string& name) const {
    if (isAbsolute(name) && !holdsNul(name)) return name;
    const std::string folder = getWritablePath();
    return !folder.empty() && isSafeRelativeName(name) ? folder + name : "";
}

}  // namespace engine
