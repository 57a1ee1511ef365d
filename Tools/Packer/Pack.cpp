/*
 * Finds the sources and collects the outputs, each with a fingerprint of its inputs and a function
 * that returns its bytes. write() and make() both end in add(), which checks the path; the bytes
 * of make() are not produced until that function is called. The stamps and inParallel() serve the
 * code that brings files up to date.
 */
#include "Tools/Packer/Pack.h"

#include <sys/stat.h>

#include "Tools/Packer/Bytes.h"

namespace packer {

namespace fs = std::filesystem;

std::vector<Source> Pack::sources(std::string_view folder, std::string_view extension) const {
    const fs::path root = options_.content / folder;
    std::vector<Source> sources;
    if (!fs::is_directory(root)) return sources;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.filename().native().starts_with('.') ||
            !path.native().ends_with(extension))
            continue;
        sources.push_back({path, path.lexically_relative(root).replace_extension()});
    }
    // A folder is listed in no fixed order, so sorting gives every run the same sequence.
    std::sort(sources.begin(), sources.end(),
              [](const Source& a, const Source& b) { return a.path.native() < b.path.native(); });
    return sources;
}

void Pack::write(const std::string& path, std::string bytes, const Position& at) {
    // Must come before the lambda, which moves the bytes away.
    std::string digest = md5(bytes);
    add(path, {at, std::move(digest), [bytes = std::move(bytes)] { return bytes; }});
}

void Pack::make(const std::string& path, std::string_view inputs, std::function<std::string()> produce,
                const Position& at) {
    // With the packer's own stamp mixed in, a rebuilt packer makes these outputs again. write()
    // has no need of it, since its digest is of the finished bytes.
    add(path, {at, md5(md5(inputs) + packerStamp()), std::move(produce)});
}

void Pack::add(const std::string& path, Output output) {
    const bool inside =
        (path.starts_with("app/") || path.starts_with("server/")) && path.find("/../") == std::string::npos;
    if (!inside) fail(output.at, "'{}' is neither under app/ nor under server/", path);
    if (const auto first = outputs_.find(path); first != outputs_.end()) {
        fail(output.at, "duplicate file '{}' (first from {})", path, first->second.at.text());
    }
    outputs_.emplace(path, std::move(output));
}

std::string fileStamp(const fs::path& path) {
    struct stat status {};
    // A missing file gives an empty stamp, which no existing file has.
    if (stat(path.c_str(), &status) != 0) return {};
    return fmt::format("{}:{}.{}", status.st_size, status.st_mtim.tv_sec, status.st_mtim.tv_nsec);
}

const std::string& packerStamp() {
    static const std::string stamp = fileStamp("/proc/self/exe");
    return stamp;
}

void inParallel(size_t count, const std::function<void(size_t)>& work) {
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next = 0;
    const auto drain = [&] {
        for (size_t index = 0; (index = next++) < count;) {
            try {
                work(index);
            } catch (...) {
                // An exception that left a thread would end the program. Each index has its own
                // slot, so no lock is needed.
                failures[index] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread works too: 3 items on 8 cores start 2 threads. If the number of cores is
    // unknown (0), it does everything alone.
    while (threads.size() + 1 < std::min<size_t>(count, std::thread::hardware_concurrency()))
        threads.emplace_back(drain);
    drain();
    for (std::thread& thread : threads) thread.join();
    // All items have been tried by now. The failure with the lowest index is reported, whichever
    // thread met one first.
    for (const auto& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}

}  // namespace packer
