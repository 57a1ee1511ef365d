/*
 * Reads the command line and passes the paths to run(), whose result becomes the exit code.
 */
#include <CLI/CLI.hpp>

#include "Tools/Packer/Run.h"

int main(int argc, char** argv) {
    std::string content, output, icons, cache, preview;
    CLI::App app("Turns the content sources into the files that the game loads.");
    app.add_option("content", content, "The folder of sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The folder to bring up to date")->required();
    app.add_option("--icons", icons, "The icon set's JSON file");
    app.add_option("--cache", cache, "A folder that keeps rendered pictures between builds");
    app.add_option("--preview", preview, "Draws the pictures whose name or file contains this into preview.png");
    // Returns from main() by itself on a bad command line or a request for help, so run() gets
    // only options that passed the checks.
    CLI11_PARSE(app, argc, argv);
    return packer::run({content, output, icons, cache, preview}) ? EXIT_SUCCESS : EXIT_FAILURE;
}
