#pragma once

#include <string>

#include "Engine/Scene/Sprite.h"

/// A sprite of one of the pictures in the app's folder "image".
inline engine::Sprite* sprite_create_image(const std::string& name) {
    return engine::Sprite::create("image/" + name + ".epng");
}
