/*
 * Runs the tests, with the audio driver and the caches set before any starts.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "Tests/Support/Folders.h"

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", true);  // tests make no noise
    test::keepDecodedPictures();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
