#pragma once

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Render/Texture.h"

// Shaders are GLSL ES 1.00; a default float precision is put in front of fragment shaders. The engine supplies:
//   attribute vec4 a_position;  attribute vec2 a_texCoord;  attribute vec4 a_color (premultiplied)
//   uniform mat4 u_projection   world to clip space
//   uniform mat4 u_mvp          a_position to clip space; batched vertices are in world space already
//   uniform sampler2D u_texture premultiplied, as the fragment's colour must be
//   uniform float u_time        seconds since the director started
//   uniform vec4 u_viewport     x, y, width and height in pixels, to relate gl_FragCoord to
// The built-in vertex shaders hand on: varying vec4 v_color; varying vec2 v_texCoord; varying vec2 v_position.

namespace engine {

class Surface;

namespace shaders {
/// Applies only u_projection.
extern const char* const kWorldVertex;
/// Applies u_mvp.
extern const char* const kMvpVertex;
extern const char* const kTextureFragment;
extern const char* const kGrayFragment;
}  // namespace shaders

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    bool operator==(const Vec4&) const = default;
};

using Uniform = std::variant<int32_t, float, Vec2, Vec3, Vec4, Ref<Texture>>;

/// A shader program. It is compiled when first drawn with, and again after the context was lost.
class Program : public Object {
public:
    enum Attribute : uint32_t { kPosition, kTexCoord, kColor };

    /// `name` appears in the fault if the sources do not compile; nothing is drawn with such a program.
    Program(std::string vertexSource, std::string fragmentSource, std::string name = {});
    ~Program() override;
    static Program* create(std::string vertexSource, std::string fragmentSource, std::string name = {});

    /// For programs that start many games on one context, such as the test runners: from now on a program that goes
    /// leaves what the driver linked to the next one of the same sources in that context, which takes it with every
    /// uniform back at the zero that linking gives, as a program linked afresh has it. The game itself lets its
    /// programs go with the objects that use them.
    static void keepLinkedPrograms();

    void setSources(std::string vertexSource, std::string fragmentSource);
    /// Makes it current; false if it does not compile.
    bool use();
    /// Of the current program; -1 if it has none of this name.
    int32_t getUniformLocation(const std::string& name);
    int32_t getAttributeLocation(const std::string& name) const;

private:
    friend class ProgramState;

    void link();
    /// Lets the linked program go, or keeps it for the next of the same sources.
    void letGo();

    std::string vertexSource_;
    std::string fragmentSource_;
    std::string name_;
    GlName program_{GlName::Kind::Program};
    bool linked_ = false;
    /// What the program was linked from, with the driver's name, and the surface whose context it was linked in: what
    /// a kept program is found by.
    std::string key_;
    const Surface* surface_ = nullptr;
    std::unordered_map<std::string, int32_t> uniformLocations_;
    /// By location: what undoes the values of the state that was applied last.
    std::vector<std::pair<int32_t, Uniform>> zeroValues_;
};

/// A program with one set of uniform values. Nodes that share a state share the values, and batch together.
class ProgramState : public Object {
public:
    explicit ProgramState(Program* program) : program_(program) {}
    static ProgramState* create(Program* program) { return make<ProgramState>(program); }
    ProgramState* clone() const { return make<ProgramState>(*this); }
    /// The shared state that draws in shades of gray.
    static ProgramState* getGray();

    Program* getProgram() const { return program_; }
    void setUniformInt(const std::string& name, int32_t value) { set(name, value); }
    void setUniformFloat(const std::string& name, float value) { set(name, value); }
    void setUniformVec2(const std::string& name, Vec2 value) { set(name, value); }
    void setUniformVec3(const std::string& name, Vec3 value) { set(name, value); }
    void setUniformVec4(const std::string& name, Vec4 value) { set(name, value); }
    void setUniformTexture(const std::string& name, Texture* texture) { set(name, Ref<Texture>(texture)); }
    /// Null if it was never set.
    const Uniform* getUniform(const std::string& name) const;

    /// Makes the program current with these values; false if it does not compile. Textures take the units from 1 up.
    bool apply();

private:
    void set(const std::string& name, Uniform value);

    Ref<Program> program_;
    std::vector<std::pair<std::string, Uniform>> uniforms_;
};

}  // namespace engine
