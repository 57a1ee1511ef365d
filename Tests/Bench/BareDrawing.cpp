/*
 * Turns quads into a flat triangle list and draws it straight from the caller's memory, setting up
 * blending, program and attributes itself.
 */
#include "Tests/Bench/BareDrawing.h"

#include <GLES2/gl2.h>

#include "Engine/Render/Projection.h"

namespace bench {

using namespace engine;

void addQuad(std::vector<Vertex>& vertices, const Quad& q) {
    // No index buffer is used, so the corners on the shared diagonal are stored twice: two quads
    // make 12 vertices.
    vertices.insert(vertices.end(), {q.bottomLeft, q.bottomRight, q.topLeft, q.topLeft, q.bottomRight, q.topRight});
}

void drawBare(Program& program, Texture& texture, std::span<const Vertex> vertices, Size screen) {
    // With no buffer bound, the attribute pointers below count as addresses in client memory, not
    // as offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.use();
    glUniformMatrix4fv(program.getUniformLocation("u_projection"), 1, false, orthographicProjection(screen).data());
    texture.bind();
    for (const GLuint attribute : {Program::kPosition, Program::kTexCoord, Program::kColor}) {
        glEnableVertexAttribArray(attribute);
    }
    // Needs at least one vertex, as the first is addressed.
    glVertexAttribPointer(Program::kPosition, 2, GL_FLOAT, false, sizeof(Vertex), &vertices[0].position);
    glVertexAttribPointer(Program::kTexCoord, 2, GL_FLOAT, false, sizeof(Vertex), &vertices[0].uv);
    glVertexAttribPointer(Program::kColor, 4, GL_UNSIGNED_BYTE, true, sizeof(Vertex), &vertices[0].color);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices.size()));
    // Left enabled, the attributes would still point into `vertices` once the caller frees it.
    for (const GLuint attribute : {Program::kPosition, Program::kTexCoord, Program::kColor}) {
        glDisableVertexAttribArray(attribute);
    }
    glFinish();
}

}  // namespace bench
