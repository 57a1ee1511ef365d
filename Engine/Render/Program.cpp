#include "Engine/Render/Program.h"

#include <GLES2/gl2.h>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"

namespace engine {

#define VERTEX_SHADER(matrix)                                                       \
    "attribute vec4 a_position; attribute vec2 a_texCoord; attribute vec4 a_color;" \
    "varying vec4 v_color; varying vec2 v_texCoord; varying vec2 v_position;"       \
    "uniform mat4 " matrix                                                          \
    ";"                                                                             \
    "void main() {"                                                                 \
    "    v_color = a_color; v_texCoord = a_texCoord; v_position = a_position.xy;"   \
    "    gl_Position = " matrix                                                     \
    " * a_position;"                                                                \
    "}"

const char* const shaders::kWorldVertex = VERTEX_SHADER("u_projection");
const char* const shaders::kMvpVertex = VERTEX_SHADER("u_mvp");

const char* const shaders::kTextureFragment = R"(
    varying vec4 v_color;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    void main() { gl_FragColor = v_color * texture2D(u_texture, v_texCoord); })";

const char* const shaders::kGrayFragment = R"(
    varying vec4 v_color;
    varying vec2 v_texCoord;
    uniform sampler2D u_texture;
    void main() {
        vec4 color = v_color * texture2D(u_texture, v_texCoord);
        gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.2126, 0.7152, 0.0722))), color.a);
    })";

namespace {

constexpr const char* kFragmentPreamble = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#line 1
)";

/// Returns the compiler's complaints.
std::string compileInto(GLuint program, GLenum kind, const std::string& source) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    char complaints[512] = "";
    glGetShaderInfoLog(shader, sizeof complaints, nullptr, complaints);
    glAttachShader(program, shader);
    glDeleteShader(shader);
    return complaints;
}

/// Sends one value of any type to the current program.
struct UniformSender {
    GLint location = -1;
    GLint& nextTextureUnit;

    void operator()(int32_t value) const { glUniform1i(location, value); }
    void operator()(float value) const { glUniform1f(location, value); }
    void operator()(Vec2 value) const { glUniform2f(location, value.x, value.y); }
    void operator()(Vec3 value) const { glUniform3f(location, value.x, value.y, value.z); }
    void operator()(Vec4 value) const { glUniform4f(location, value.x, value.y, value.z, value.w); }
    void operator()(const Ref<Texture>& texture) const {
        if (!texture) return;
        glActiveTexture(GL_TEXTURE0 + nextTextureUnit);
        texture->bind();
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(location, nextTextureUnit++);
    }
};

struct GrayProgram {
    Ref<ProgramState> state = makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, shaders::kGrayFragment));
};

}  // namespace

Program::Program(std::string vertexSource, std::string fragmentSource, std::string name)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)), name_(std::move(name)) {}

Program* Program::create(std::string vertexSource, std::string fragmentSource, std::string name) {
    return make<Program>(std::move(vertexSource), std::move(fragmentSource), std::move(name));
}

void Program::setSources(std::string vertexSource, std::string fragmentSource) {
    vertexSource_ = std::move(vertexSource);
    fragmentSource_ = std::move(fragmentSource);
    program_.reset();
}

bool Program::use() {
    if (!program_.get()) link();
    if (linked_) glUseProgram(program_.get());
    return linked_;
}

void Program::link() {
    const GLuint program = program_.create(Renderer::getInstance()->getContextLifeline());
    uniformLocations_.clear();
    zeroValues_.clear();
    std::string complaints = compileInto(program, GL_VERTEX_SHADER, vertexSource_);
    complaints += compileInto(program, GL_FRAGMENT_SHADER, kFragmentPreamble + fragmentSource_);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    linked_ = status == GL_TRUE;
    if (linked_) return;
    char linkerComplaints[512] = "";
    glGetProgramInfoLog(program, sizeof linkerComplaints, nullptr, linkerComplaints);
    fault("cannot build the shader %s: %s%s", name_.c_str(), complaints.c_str(), linkerComplaints);
}

int32_t Program::getUniformLocation(const std::string& name) {
    const auto [entry, isNew] = uniformLocations_.try_emplace(name, -1);
    if (isNew) entry->second = glGetUniformLocation(program_.get(), name.c_str());
    return entry->second;
}

int32_t Program::getAttributeLocation(const std::string& name) const {
    return glGetAttribLocation(program_.get(), name.c_str());
}

ProgramState* ProgramState::getGray() { return processState<GrayProgram>().state; }

void ProgramState::set(const std::string& name, Uniform value) {
    for (auto& [known, old] : uniforms_) {
        if (known != name) continue;
        old = std::move(value);
        return;
    }
    uniforms_.emplace_back(name, std::move(value));
}

const Uniform* ProgramState::getUniform(const std::string& name) const {
    const auto found =
        std::find_if(uniforms_.begin(), uniforms_.end(), [&](auto& entry) { return entry.first == name; });
    return found == uniforms_.end() ? nullptr : &found->second;
}

bool ProgramState::apply() {
    if (!program_ || !program_->use()) return false;
    // OpenGL keeps values in the program, where those of another state would show through.
    for (const auto& [location, zero] : program_->zeroValues_) {
        GLint unit = 1;
        std::visit(UniformSender{location, unit}, zero);
    }
    program_->zeroValues_.clear();
    GLint nextTextureUnit = 1;
    for (const auto& [name, value] : uniforms_) {
        const GLint location = program_->getUniformLocation(name);
        std::visit(UniformSender{location, nextTextureUnit}, value);
        const auto zeroOf = []<class T>(const T&) { return Uniform(T()); };
        program_->zeroValues_.emplace_back(location, std::visit(zeroOf, value));
    }
    return true;
}

}  // namespace engine
