// The glTF library's own code, compiled once.

#define TINYGLTF_IMPLEMENTATION
#include "Engine/Scene/TinyGltf.h"
