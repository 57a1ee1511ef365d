#include "Engine/Net/Downloader.h"

#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"

namespace engine {
namespace {

/// Returns what went wrong, if anything.
std::string save(const HttpResponse& response, const std::string& fileName) {
    if (!response.error.empty()) return response.error;
    if (!response.isSucceeded()) return "HTTP status " + std::to_string(response.status);
    const FileUtils* files = FileUtils::getInstance();
    if (const size_t slash = fileName.rfind('/'); slash != std::string::npos) {
        files->createDirectory(fileName.substr(0, slash));
    }
    return files->write(fileName, response.body) ? "" : "the file cannot be written";
}

}  // namespace

void Downloader::download(const std::string& url, const std::string& fileName, Callback callback) {
    const auto report = [fileName, callback = std::move(callback)](const std::string& error) {
        if (callback) callback(fileName, error);
    };
    if (!isSafeRelativeName(fileName)) {
        return Scheduler::getInstance()->runOnMainThread(this, [report] { report("unsafe file name"); });
    }
    HttpClient::getInstance()->send({.url = url}, this,
                                    [=](const HttpResponse& response) { report(save(response, fileName)); });
}

}  // namespace engine
