#pragma once

#include <span>
#include <vector>

#include "Engine/Render/Program.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/Vertex.h"

namespace bench {

/// Adds the two triangles of a quad.
void addQuad(std::vector<engine::Vertex>& vertices, const engine::Quad& quad);

/// Draws triangles of one texture, blended over what the bound framebuffer holds, with plain OpenGL and none of the
/// engine's work, and waits until they are drawn.
void drawBare(engine::Program& program, engine::Texture& texture, std::span<const engine::Vertex> vertices,
              engine::Size screen);

}  // namespace bench
