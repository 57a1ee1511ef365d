#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "Classes/Constants/ShownText.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Data/Comment/UserComment.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Lord/Comment/WriteUserCommentLayer.h"
#include "Classes/View/MainScene.h"
#include "Engine/Render/Surface.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Sandbox/Json.h"
#include "Sandbox/Server.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Bench/DevelopedCity.h"
#include "Tests/Game/RequestCases.h"

namespace {

constexpr double kBoardBytesPerMegabyte = 1 << 20;
/// The most that the server takes of a comment, and a page of its board.
constexpr size_t kLongestComment = 500;
constexpr int32_t kCommentsPerPage = 20;
/// The longest thread that the bench hands the game: far more than its rows keep (100).
constexpr int32_t kThreadComments = 200;
/// A comment of far more than any lord can write, as a server without limits would hand it on: within what the game
/// takes of one message (8 MB).
constexpr size_t kHugeCommentBytes = 7 << 20;
/// What the board may keep of the heap once it shows the page or the thread of megabytes: a comment held whole kept
/// 15 MB, and the room of the socket's buffer that the message took 8 MB more.
constexpr double kMostBoardMegabytes = 4;
/// What the process may grow by while it opens it, the peak of the reply's parse among it: the pages that the heap
/// freed but kept count too, and how many depends on what else the computer runs, so this only bounds the peak.
constexpr double kMostBoardResidentMegabytes = 96;

/// What the game's heap holds once it has nothing on its way; the sandbox in this process forgets the frames that it
/// sent, which it keeps for tests, so that its copy of a page of megabytes does not count as the game's.
double boardHeapMegabytes(bench::DevelopedCity& city) {
    city.settle();
    city.server().clearRequests();
    engine::Director::getInstance()->getSurface()->present();
    engine::Texture::awaitKeptFiles();
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / kBoardBytesPerMegabyte;
}

double boardResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / kBoardBytesPerMegabyte;
}

/// A page of the board, or a thread (`command` "egucs"), as the server sends it: so many comments, each of `bytes`
/// words, the first of `firstBytes`.
std::string boardPage(const std::string& owner, const std::string& writer, size_t bytes, size_t firstBytes,
                      const char* command = "egucl", int32_t count = kCommentsPerPage) {
    sandbox::Json list = sandbox::Json::array();
    const auto words = [](size_t size) {
        std::string text;
        while (text.size() < size) text += "Well met, neighbour! ";
        text.resize(size);
        return text;
    };
    for (int32_t id = 1; id <= count; ++id) {
        list.push({{"id", id},
                   {"server_id", 1},
                   {"sender_uid", writer},
                   {"sender_server_id", 1},
                   {"nickname", "Verbose"},
                   {"head", 1},
                   {"content", words(id == 1 ? firstBytes : bytes)},
                   {"language", "en"},
                   {"comment_time", 1000 + id}});
    }
    const sandbox::Json params{{"cmd", command}, {"response_status", 200}, {"target_uid", owner}, {"list", list}};
    return sandbox::Json{{"cmd", command}, {"params", params}}.dump();
}

/// A second of the game's frames, and ten drawn and shown, as the game's window shows them.
void showFrames(bench::DevelopedCity& city) {
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);
    for (int32_t frame = 0; frame < 10; ++frame) {
        city.step();
        engine::Director::getInstance()->drawScene();
        engine::Director::getInstance()->getSurface()->present();
    }
}

/// Opens the player's own board, which the server answers with `page`, and shows it.
bool openBoard(bench::DevelopedCity& city, const std::string& owner, const std::string& page) {
    city.server().replaceNextSent("egucl", page);
    showUserCommentBoard(owner);
    city.stepUntil(
        [&] {
            const auto board = GameUser::getInstance()->getUserCommentList(owner);
            return board && board->getSize() >= kCommentsPerPage;
        },
        bench::kFramesPerSecond * 10);
    showFrames(city);
    return city.getMainScene() && city.getMainScene()->find(ScreenId::UserCommentLayer);
}

/// Opens the thread of the player's own board, which the server answers with `thread`, and shows it.
bool openThread(bench::DevelopedCity& city, const std::string& owner, const std::string& thread) {
    city.server().replaceNextSent("egucs", thread);
    MainScene* scene = city.getMainScene();
    if (!scene) return false;
    scene->showWriteUserCommentLayer();
    if (WriteUserCommentLayer* layer = scene->getWriteUserCommentLayer())
        layer->updateComments(owner, GameUser::getInstance()->getServerId());
    city.stepUntil(
        [&] {
            const auto comments = GameUser::getInstance()->getUserCommentSession(owner);
            return comments && comments->getSize() > 0;
        },
        bench::kFramesPerSecond * 10);
    showFrames(city);
    return scene->find(ScreenId::WriteUserCommentLayer) != nullptr;
}

}  // namespace

/// The largest board that the server can send, a page of comments of the longest it takes, opens; and one whose
/// comment is of megabytes opens in the memory of what its rows show, not of the whole comment's layout.
COUNT(countingBoardMemory) {
    bench::DevelopedCity city;
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);
    engine::Director::getInstance()->drawScene();
    engine::Director::getInstance()->getSurface()->present();
    sandbox::Server& server = city.server();
    const std::string owner = test::playerOf(server);
    const std::string writer = test::unplayedLords(server).front();
    const double before = boardResidentMegabytes();
    const double beforeInUse = boardHeapMegabytes(city);

    const bool longest = openBoard(city, owner, boardPage(owner, writer, kLongestComment, kLongestComment));
    bench::expectAtMost("a board page of 20 comments of 500 characters opens", longest ? 0 : 1, 0);
    const double longestInUse = boardHeapMegabytes(city);
    // The city's start lets go of what it no longer shows meanwhile: the heap is weighed again once the board is shut.
    bench::report("opening a board page of 20 comments of 500 characters: MB more of the heap in use",
                  longestInUse - beforeInUse);
    city.getMainScene()->closeUILayers();
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);

    const double closed = boardResidentMegabytes();
    const double closedInUse = boardHeapMegabytes(city);
    bench::report("the page of 20 comments of 500 characters: MB of the heap that it held while open",
                  longestInUse - closedInUse);
    const bool huge = openBoard(city, owner, boardPage(owner, writer, kLongestComment, kHugeCommentBytes));
    bench::expectAtMost("a board page with a comment of 7 MB opens", huge ? 0 : 1, 0);
    const auto board = GameUser::getInstance()->getUserCommentList(owner);
    const auto first = board ? board->getComment(1) : nullptr;
    bench::expectAtMost("the comment of 7 MB is held as it is shown: characters",
                        first ? double(string_character_count(first->getContent())) : 1e9,
                        double(kMostShownCommentCharacters + 1));
    bench::expectAtMost("opening a board page with a comment of 7 MB: MB more of the heap in use",
                        boardHeapMegabytes(city) - closedInUse, kMostBoardMegabytes);
    bench::expectAtMost("opening a board page with a comment of 7 MB: MB more resident",
                        boardResidentMegabytes() - closed, kMostBoardResidentMegabytes);
    city.getMainScene()->closeUILayers();
    city.stepUntil([] { return false; }, bench::kFramesPerSecond);

    const double beforeThread = boardHeapMegabytes(city);
    const bool thread =
        openThread(city, owner, boardPage(owner, writer, kLongestComment, kHugeCommentBytes, "egucs", kThreadComments));
    bench::expectAtMost("a thread of 200 comments of 500 characters, one of 7 MB, opens", thread ? 0 : 1, 0);
    bench::expectAtMost("opening a thread of 200 comments, one of 7 MB: MB more of the heap in use",
                        boardHeapMegabytes(city) - beforeThread, kMostBoardMegabytes);
    bench::report("the game's resident memory before the boards, MB", before);
    bench::report("the game's resident memory after them, MB", boardResidentMegabytes());
}
