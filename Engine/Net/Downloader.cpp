#include "Engine/Net/Downloader.h"

#include "Engine/Core/Scheduler.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Net/HttpClient.h"

namespace engine {
namespace {

/// Returns what went wrong, if anything.
std::string problemOf(const HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    if (!response.isSucceeded()) return "HTTP status " + std::to_string(response.status);
    return response.written ? "" : "the file cannot be written";
}

}  // namespace

void Downloader::download(const std::string& url, const std::string& fileName, Callback callback) {
    const auto report = [fileName, callback = std::move(callback)](const std::string& error) {
        if (callback) callback(fileName, error);
    };
    if (!isSafeRelativeName(fileName)) {
        return Scheduler::getInstance()->runOnMainThread(this, [report] { report("unsafe file name"); });
    }
    // The client writes the file on its own thread; the names are looked for again once it is there.
    HttpClient::getInstance()->send({.url = url, .fileTo = FileUtils::getInstance()->pathForWriting(fileName)}, this,
                                    [=](const HttpResponse& response) {
                                        if (response.written) FileUtils::getInstance()->forgetFoundPaths();
                                        report(problemOf(response));
                                    });
}

}  // namespace engine
