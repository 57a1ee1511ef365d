#include <gmock/gmock.h>

#include <cstdlib>

#include "Engine/Render/Image.h"
#include "Tests/Support/Folders.h"

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", true);  // tests make no noise
    engine::Image::keepDecodedFiles(test::kDecodedPictureBudget);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
