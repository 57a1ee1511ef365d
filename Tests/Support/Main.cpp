#include <gmock/gmock.h>

#include <cstdlib>

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", true);  // tests make no noise
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
