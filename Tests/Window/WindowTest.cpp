/*
 * Drives the desktop program from outside, as a user would: child processes run a virtual X server
 * and the sampler, xdotool sends mouse and keyboard input, and the tests check what the sampler
 * prints and what the server's screen file shows. The fixture shares the display and the window's
 * geometry between its helpers. So display must be set before xdotool is called, and readGeometry
 * must run before a game point is turned into a pixel, and again after a resize.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "Engine/Render/Image.h"
#include "Tests/Support/SceneTest.h"

namespace test {
namespace {

using engine::Color;
using engine::Image;

constexpr auto kPatience = std::chrono::seconds(60);
/// The middle of the theme's green gradient, and how far its shades stray from that.
constexpr Color kGreen = Color::hex(0x55A040);
constexpr int kShades = 16;

/// A child process whose output, of both kinds, can be awaited. It does not outlive the test.
class Process {
public:
    explicit Process(std::vector<std::string> command) {
        std::vector<char*> arguments;
        for (std::string& word : command) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        int ends[2] = {};
        // Both ends close at exec, while the copies that dup2 makes stay open, so the child holds
        // the pipe only as its stdout and stderr.
        if (pipe2(ends, O_CLOEXEC) != 0 || (id_ = fork()) < 0) throw std::runtime_error("cannot start " + command[0]);
        if (id_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execvp(arguments[0], arguments.data());
            // Reached only if execvp fails; unlike exit, it does not run the exit handlers copied
            // from the test.
            _exit(127);
        }
        // With this end open the pipe would never report its end, and finish would wait until the
        // deadline.
        close(ends[1]);
        pipe_ = ends[0];
    }

    ~Process() {
        if (id_ > 0) stop();
        close(pipe_);
    }

    // Searches all output since the start, so text printed earlier succeeds at once and each
    // awaited event needs text of its own.
    testing::AssertionResult prints(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (output.find(text) == std::string::npos) {
            if (!readMore(deadline)) return testing::AssertionFailure() << "no \"" << text << "\" in:\n" << output;
        }
        return testing::AssertionSuccess();
    }

    /// Waits for its end and gives its exit code; -1 if it had to be killed.
    int finish() {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (readMore(deadline)) continue;
        if (std::chrono::steady_clock::now() >= deadline) kill(id_, SIGKILL);
        int status = 0;
        // Clearing the id keeps the destructor from signalling a child that has already been
        // reaped.
        waitpid(std::exchange(id_, 0), &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int stop() {
        kill(id_, SIGTERM);
        return finish();
    }

    std::string output;

private:
    bool readMore(std::chrono::steady_clock::time_point deadline) {
        // Rounded up, so that a last 0.4 ms becomes a wait of 1 ms and not 0, which would count as
        // expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{pipe_, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
        char bytes[4096];
        const ssize_t count = read(pipe_, bytes, sizeof(bytes));
        if (count > 0) output.append(bytes, count);
        // A count of zero means that every writer has closed the pipe, which ends the loops in
        // prints and finish.
        return count > 0;
    }

    pid_t id_ = 0;
    int pipe_ = -1;
};

/// Reads the file in which Xvfb keeps its screen: a big-endian header, a colour table, and rows of blue, green, red.
Image readScreen(const std::filesystem::path& file) {
    const std::string bytes = readFile(file);
    // Unsigned, since a char such as 0xA0 may be negative and would set the upper bits of the
    // number; at throws if the file is too short.
    const auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes.at(at)); };
    const auto field = [&](size_t index) {
        return byte(4 * index) << 24 | byte(4 * index + 1) << 16 | byte(4 * index + 2) << 8 | byte(4 * index + 3);
    };
    // Pixels follow the header and 12 bytes for each colour: a header of 160 bytes and 256 colours
    // give 160 + 3072 = 3232.
    const int32_t width = field(4), height = field(5), rowBytes = field(12), start = field(0) + 12 * field(19);
    Image image(width, height);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const size_t at = start + row * rowBytes + 4 * column;
            image.setPixel(column, row, {byte(at + 2), byte(at + 1), byte(at)});
        }
    }
    return image;
}

class WindowTest : public EngineTest {
protected:
    static constexpr int kScreenWidth = 1000, kScreenHeight = 800;

    /// Runs xdotool with the words of `command`.
    std::string xdotool(const std::string& command) {
        std::vector<std::string> words{"env", display, "xdotool"};
        std::istringstream stream(command);
        for (std::string word; stream >> word;) words.push_back(word);
        Process process(words);
        EXPECT_EQ(process.finish(), 0) << command << ": " << process.output;
        return process.output;
    }

    void readGeometry() {
        const std::string text = xdotool("search --sync --onlyvisible --name ^VOZ$ getwindowgeometry --shell");
        ASSERT_EQ(
            std::sscanf(text.c_str(), "WINDOW=%ld X=%d Y=%d WIDTH=%d HEIGHT=%d", &window, &left, &top, &width, &height),
            5)
            << text;
    }

    /// The screen's pixel for a point of the game.
    std::pair<int, int> pixelOf(int x, int y) const {
        // The game's 640 by 1136 area is fitted whole and centred, with y counted upwards. In a
        // 600 by 400 window the scale is min(0.9375, 0.352), so the point (60, 1010) lies at about
        // (208, 44) from the window's corner.
        const double scale = std::min(width / 640.0, height / 1136.0);
        return {left + std::lround(width / 2.0 + (x - 320) * scale),
                top + std::lround(height / 2.0 - (y - 568) * scale)};
    }

    std::string moveTo(int x, int y) const {
        const auto [column, row] = pixelOf(x, y);
        return fmt::format(" mousemove {} {} ", column, row);
    }

    /// Takes pictures of the screen until a point of the game has a colour.
    Image awaitColor(int x, int y, Color color) {
        const auto [column, row] = pixelOf(x, y);
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        Image screen;
        do {
            screen = readScreen(folder.path() / "Xvfb_screen0");
        } while (!looksLike(color, kShades).Matches(screen.getPixel(column, row)) &&
                 std::chrono::steady_clock::now() < deadline);
        EXPECT_THAT(screen.getPixel(column, row), looksLike(color, kShades));
        return screen;
    }

    /// The desktop program with the widget sampler in the game's place.
    const std::string program = programFolder() / "voz-window-sampler";
    std::string display;
    long window = 0;
    int left = 0, top = 0, width = 0, height = 0;
};

TEST_F(WindowTest, WithoutADisplayTheProgramSaysSoAndEnds) {
    Process game({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "SDL_AUDIODRIVER=dummy",
                  "ASAN_OPTIONS=detect_leaks=0", program, "--profile", folder.path() / "profile"});
    EXPECT_TRUE(game.prints("there is no display to show the window on"));
    EXPECT_EQ(game.finish(), EXIT_FAILURE);
}

TEST_F(WindowTest, TakesAClickADragAndTypedText) {
    // The shell's $0 and $1 are the two words after the script. Descriptor 3 becomes the pipe and
    // stderr is dropped, so the display number can be read from the output; exec lets SIGTERM
    // reach Xvfb itself.
    Process server({"sh", "-c", R"(exec Xvfb -displayfd 3 -screen 0 "$0" -fbdir "$1" -noreset 3>&1 2>/dev/null)",
                    fmt::format("{}x{}x24", kScreenWidth, kScreenHeight), folder.path()});
    // The newline shows that the number is complete, so stoi cannot read just the 1 of 12.
    ASSERT_TRUE(server.prints("\n"));
    display = fmt::format("DISPLAY=:{}", std::stoi(server.output));
    // The graphics driver keeps memory to the end, which the leak check would blame on the program.
    Process game({"env", display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0",
                  program, "--profile", folder.path() / "profile"});
    ASSERT_TRUE(game.prints("sampler: ready SamplerCity"));
    ASSERT_NO_FATAL_FAILURE(readGeometry());
    EXPECT_LT(width, height);
    EXPECT_TRUE(top >= 0 && top + height <= kScreenHeight) << top << " + " << height;

    xdotool(fmt::format("windowfocus --sync {}", window));
    xdotool(moveTo(320, 680) + "click 1");
    ASSERT_TRUE(game.prints("sampler: ready SamplerHeadquarters"));
    xdotool(moveTo(586, 60) + "click 1");
    ASSERT_TRUE(game.prints("sampler: ready SamplerWidgets"));

    xdotool(moveTo(165, 1010) + "click 1");
    ASSERT_TRUE(game.prints("sampler: click 1"));

    xdotool(moveTo(320, 798) + "click 1");
    ASSERT_TRUE(game.prints("sampler: text \"\""));
    xdotool("type Hello,42");
    ASSERT_TRUE(game.prints("sampler: text \"Hello,42\""));

    xdotool(moveTo(238, 926) + "mousedown 1" + moveTo(300, 926) + moveTo(620, 926) + "mouseup 1");
    ASSERT_TRUE(game.prints("sampler: slider 100"));
    const Image screen = awaitColor(550, 880, kGreen);
    std::filesystem::create_directories(sourceFolder() / "build/pictures");
    EXPECT_TRUE(screen.savePng(sourceFolder() / "build/pictures/window.png"));

    xdotool(fmt::format("windowsize --sync {} 600 400", window));
    ASSERT_NO_FATAL_FAILURE(readGeometry());
    // The green at its new place shows that the resized layout has been drawn; a click sent
    // earlier could meet the old one.
    awaitColor(60, 1010, kGreen);
    xdotool(moveTo(60, 1010) + "click 1");
    ASSERT_TRUE(game.prints("sampler: click 2"));

    // Zero means that the program handled SIGTERM and exited by itself; death by the signal would
    // give -1.
    EXPECT_EQ(game.stop(), 0) << game.output;
}

TEST_F(WindowTest, RefusesAMalformedServer) {
    // The first has no port, and the second has one above 65535.
    for (const char* server : {"localhost", "localhost:70000"}) {
        Process game({programFolder() / "voz", "--server", server});
        EXPECT_TRUE(game.prints("expected HOST:PORT"));
        EXPECT_GT(game.finish(), 0);
    }
}

}  // namespace
}  // namespace test
