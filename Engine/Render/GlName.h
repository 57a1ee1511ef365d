#pragma once

#include <cstdint>

#include "Engine/Core/Lifeline.h"

namespace engine {

/// Owns one OpenGL object. It reads as 0 before the object is made and after its context has gone.
class GlName {
public:
    enum class Kind { Texture, Buffer, Framebuffer, Renderbuffer, Program };

    explicit GlName(Kind kind) : kind_(kind) {}
    ~GlName() { reset(); }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    uint32_t get() const { return context_.isAlive() ? name_ : 0; }
    /// Makes a new object in the current context, which lives as long as `context`.
    uint32_t create(Lifeline context);
    /// Takes the object of `other`, which is left empty, in place of its own.
    void takeFrom(GlName& other);
    void reset();

private:
    Kind kind_ = Kind::Texture;
    uint32_t name_ = 0;
    Lifeline context_;
};

}  // namespace engine
