/*
 * Makes, hands over and deletes OpenGL objects by kind. Each way of replacing a name goes through
 * reset(), so the object held before is deleted rather than leaked.
 */
#include "Engine/Render/GlName.h"

#include <GLES2/gl2.h>

#include <utility>

namespace engine {

uint32_t GlName::create(Lifeline context) {
    reset();
    context_ = std::move(context);
    switch (kind_) {
        case Kind::Texture: glGenTextures(1, &name_); break;
        case Kind::Buffer: glGenBuffers(1, &name_); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &name_); break;
        case Kind::Program: name_ = glCreateProgram(); break;
    }
    return name_;
}

void GlName::takeFrom(GlName& other) {
    if (&other == this) return;
    reset();
    // The kind does not move along, so both must be of the same kind for reset() to call the right
    // delete function later.
    name_ = std::exchange(other.name_, 0);
    context_ = std::exchange(other.context_, {});
}

void GlName::reset() {
    // Reads 0 once the context has gone, which skips the delete call: its objects went with it.
    const GLuint name = get();
    name_ = 0;
    if (!name) return;
    switch (kind_) {
        case Kind::Texture: glDeleteTextures(1, &name); break;
        case Kind::Buffer: glDeleteBuffers(1, &name); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
        case Kind::Program: glDeleteProgram(name); break;
    }
}

}  // namespace engine
