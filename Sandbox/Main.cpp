/*
 * Fills the options from the command line, keeps a server alive until a signal to end arrives, and
 * reports an exception as exit code 1.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>

#include "Sandbox/Server.h"

int main(int count, char** arguments) {
    sandbox::Options options{.recordRequests = false};
    CLI::App app("The local game, content and web server of VOZ");
    app.add_option("--content", options.contentFolder, "The packed content")->required()->check(CLI::ExistingDirectory);
    app.add_option("--state", options.stateFolder, "Where players are kept; without it they are forgotten at exit");
    app.add_option("--data", options.dataFolder, "The canned replies")->check(CLI::ExistingDirectory);
    app.add_option("--port", options.port, "The loopback port; 0 picks a free one");
    app.add_flag("--developed", options.developedCities, "New players start with a developed city");
    // Returns from main itself on a bad argument or --help, before a server exists.
    CLI11_PARSE(app, count, arguments);

    // Blocked before the server's thread starts, so that only sigwait() sees them.
    sigset_t endings;
    sigemptyset(&endings);
    for (int ending : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, ending);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    try {
        const sandbox::Server server(options);
        std::printf("listening on 127.0.0.1:%d\n", server.getPort());
        // Into a pipe the line would stay in the buffer while main blocks below, hiding the port
        // picked for --port 0.
        std::fflush(stdout);
        int received = 0;
        // Takes the signal instead of dying of it, so main goes on and the server's destructor
        // runs.
        sigwait(&endings, &received);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "voz-sandbox: %s\n", error.what());
        return 1;
    }
}
