#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Data/Mail/MailListData.h"
#include "Classes/Logic/Mail/MailManager.h"
#include "Classes/View/Mail/Reader/MailCommands.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/HostedScreens.h"
#include "Engine/Render/Surface.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Sandbox/Json.h"
#include "Sandbox/Server.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"
#include "Tests/Game/RequestCases.h"

namespace {

constexpr size_t kLetterBytes = 4 << 20;
constexpr double kLetterBytesPerMegabyte = 1 << 20;
constexpr int32_t kDrawnFrames = 10;
/// What the reader may keep of the heap once it shows the letter: a letter laid out whole took gigabytes.
constexpr double kMostMegabytes = 16;
/// What the process may grow by while it opens it: the pages that the heap freed but kept count too, and how many
/// depends on what else the computer runs, so this only bounds the layout's peak.
constexpr double kMostResidentMegabytes = 64;

/// What the heap holds once the game has nothing on its way: the sandbox's answers handled, the frames drawn shown (the
/// driver keeps what it has still to draw), and the pictures that the reader prepared written to the writable folder,
/// whose copies wait in the heap, on a thread of low priority, for as long as a busy computer keeps it from the disk.
double settledInUseMegabytes(bench::DevelopedCity& city) {
    city.settle();
    engine::Director::getInstance()->getSurface()->present();
    engine::Texture::awaitKeptFiles();
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / kLetterBytesPerMegabyte;
}

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / kLetterBytesPerMegabyte;
}

/// A letter of far more than any lord can write, as a server without limits would hand it on, in the inbox: a
/// neighbour writes two short letters, and the push of the second is one of megabytes, shaped as the first's was.
MailData::Ptr receiveHugeLetter(bench::DevelopedCity& city) {
    MailManager::getInstance()->doGetMailByType(MailType::kInbox, 0);
    city.settle();
    sandbox::Server& server = city.server();
    const std::string writer = test::unplayedLords(server).front();
    const sandbox::Json letter{{"user_id", test::playerOf(server)}, {"topic", "Well met"}, {"message", "A word."}};
    server.askAs(writer, "wlbu", letter);
    city.settle();
    sandbox::Json pushed;
    for (const std::string& frame : server.getFrames()) {
        sandbox::Json parsed = sandbox::Json::parse(frame).value_or(sandbox::Json());
        if (parsed["cmd"].asString() == "pl") pushed = std::move(parsed);
    }
    if (pushed.isNull()) return nullptr;
    std::string text;
    while (text.size() < kLetterBytes) text += "A lord's letter that never ends. ";
    sandbox::Json& item = pushed["params"]["letter_item"];
    item["id"] = item["id"].asInt() + 1;
    item["ownername"] = "Verbose";
    // The body holds the megabytes; the frame stays within what the game takes of one message.
    item["topic"] = "A lord's letter that never ends";
    item["message"] = text;
    server.replaceNextSent("pl", pushed.dump());
    server.askAs(writer, "wlbu", letter);
    MailData::Ptr found;
    city.stepUntil(
        [&] {
            const auto inbox = MailDataManager::getInstance()->getMailListData(MailType::kInbox);
            for (const MailData::Ptr& mail : inbox ? inbox->getMails() : std::vector<MailData::Ptr>{}) {
                if (mail->getOwnerName() == "Verbose") found = mail;
            }
            return found != nullptr;
        },
        bench::kFramesPerSecond * 5);
    return found;
}

}  // namespace

/// A letter of megabytes opens in its reader in memory that the text shown takes, not the whole letter's layout.
COUNT(countingLetterMemory) {
    bench::DevelopedCity city;
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->getSurface()->present();
    const double before = residentMegabytes();
    const MailData::Ptr letter = receiveHugeLetter(city);
    if (!letter) return bench::expectAtMost("a letter of 4 MB arrives in the inbox", 1, 0);
    // The sandbox in this process keeps the frame that brought the letter, which was parsed whole.
    const double received = residentMegabytes();
    const double receivedInUse = settledInUseMegabytes(city);
    bench::report("receiving a letter of 4 MB, with the sandbox's copies: MB more resident", received - before);
    MailCommands::openMailCommands.at(letter->getSubType())(letter, MailType::kInbox, MailDataPlace::kList);
    // The reader's opening plays on the wall clock as well as the game's: a second of both passes, as a player's would.
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);
    for (int32_t frame = 0; frame < kDrawnFrames; ++frame) {
        city.step();
        engine::Director* director = engine::Director::getInstance();
        director->drawScene();
        // Each frame is shown, as the game's window shows it: frames drawn and never shown pile up in the driver,
        // whose heap then grows with every frame by as much as the drawing lags behind.
        director->getSurface()->present();
    }
    const bool shown = city.getMainScene() && city.getMainScene()->find(ScreenId::MailDetailLayer);
    bench::expectAtMost("a letter of 4 MB opens in its reader", shown ? 0 : 1, 0);
    bench::expectAtMost("opening a letter of 4 MB in its reader: MB more of the heap in use",
                        settledInUseMegabytes(city) - receivedInUse, kMostMegabytes);
    bench::expectAtMost("opening a letter of 4 MB in its reader: MB more resident", residentMegabytes() - received,
                        kMostResidentMegabytes);
}
