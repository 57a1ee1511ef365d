#include "Classes/View/Loading/LoadingBaseLayer.h"

#include <gmock/gmock.h>

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Classes/View/Widget/GameViewTest.h"

namespace {

constexpr const char* kLoadingSheet = "plist/loading-0.plist";
constexpr const char* kLoadingPicture = "plist/loading-0.pvr.ccz";
/// One of the pictures that the loading scene reads ahead for the city.
constexpr const char* kCityPicture = "ui/new/city_3.png";

class LoadingBaseLayerTest : public test::GameViewTest {
protected:
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache* sheets = engine::SpriteFrameCache::getInstance();
};

TEST_F(LoadingBaseLayerTest, ItsSheetsAndWhatNothingDrawsLeaveTheCachesAFrameAfterTheLayer) {
    engine::Ref<LoadingBaseLayer> layer = engine::makeRef<LoadingBaseLayer>();
    layer->loadResources();
    ASSERT_TRUE(sheets->isSpriteFramesWithFileLoaded(kLoadingSheet));
    ASSERT_NE(textures->getTextureForKey(kLoadingPicture), nullptr);
    // The next scene draws one of the pictures read ahead.
    engine::Sprite* city = add(engine::Sprite::create(kCityPicture));
    ASSERT_EQ(city->getTexture(), textures->getTextureForKey(kCityPicture));

    layer = nullptr;
    EXPECT_TRUE(sheets->isSpriteFramesWithFileLoaded(kLoadingSheet));
    frames();
    EXPECT_FALSE(sheets->isSpriteFramesWithFileLoaded(kLoadingSheet));
    EXPECT_EQ(textures->getTextureForKey(kLoadingPicture), nullptr);
    EXPECT_EQ(textures->getTextureForKey(kCityPicture), city->getTexture());
    // Asked for again, a frame of the sheet comes back through the index.
    EXPECT_NE(sheets->getSpriteFrameByName("loading_renwu01.png"), nullptr);
}

}  // namespace
