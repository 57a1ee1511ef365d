#pragma once

// The engine's classes that game headers name by pointer or reference only, declared once so that a header need not
// include their definitions.
namespace engine {
class Button;
class ColorLayer;
class EditBox;
class EditBoxDelegate;
class Node;
class Payload;
class Sprite;
class Texture;
class Touch;
class Widget;
}  // namespace engine
