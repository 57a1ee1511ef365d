#include "Engine/Render/Program.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>
#include <cstring>
#include <memory>
#include <mutex>

#include "Engine/Core/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Surface.h"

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

/// Linked programs kept in the writable folder, so that a later start loads what the driver made of the sources
/// instead of compiling them: compiling brings the driver's whole shader compiler into memory, for as long as the
/// context lives. Each file holds its sources and the driver's name beside the binary, and is used only for exactly
/// those; one that the driver refuses is compiled afresh and written again.
namespace binaries {

constexpr std::string_view kMagic = "VOZP";
constexpr const char* kFolder = "programs/";

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

/// Program binaries are core from OpenGL ES 3.0 on, and the driver must offer a format.
bool areOffered() {
    if (!glText(GL_VERSION).starts_with("OpenGL ES 3")) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}

/// What a binary was made from: the driver, the sources and where the attributes were bound.
std::string keyOf(const std::string& vertexSource, const std::string& fragmentSource) {
    return fmt::format("{}\n{}\na_position={} a_texCoord={} a_color={}\n{}\n{}", glText(GL_RENDERER),
                       glText(GL_VERSION), uint32_t(Program::kPosition), uint32_t(Program::kTexCoord),
                       uint32_t(Program::kColor), vertexSource, fragmentSource);
}

/// Empty if nothing is written.
std::string pathOf(const std::string& key) {
    const std::string folder = FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? "" : fmt::format("{}{}{:016x}.bin", folder, kFolder, std::hash<std::string>()(key));
}

/// The file: the magic, the binary's format, the key's length and the key, then the binary.
struct Header {
    uint32_t format = 0;
    uint32_t keyLength = 0;
};

bool load(GLuint program, const std::string& key) {
    const std::string path = pathOf(key);
    if (path.empty() || !areOffered()) return false;
    const std::optional<std::string> file = readWholeFile(path);
    const size_t start = kMagic.size() + sizeof(Header);
    if (!file || file->size() < start || !file->starts_with(kMagic)) return false;
    Header header;
    std::memcpy(&header, file->data() + kMagic.size(), sizeof header);
    if (file->size() - start < header.keyLength || file->compare(start, header.keyLength, key) != 0) return false;
    const std::string_view binary = std::string_view(*file).substr(start + header.keyLength);
    glProgramBinary(program, header.format, binary.data(), GLsizei(binary.size()));
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    return status == GL_TRUE;
}

void store(GLuint program, const std::string& key) {
    const std::string path = pathOf(key);
    GLint length = 0;
    if (path.empty() || !areOffered()) return;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    Header header{0, uint32_t(key.size())};
    std::string binary(size_t(length), '\0');
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &header.format, binary.data());
    if (written <= 0) return;
    binary.resize(size_t(written));
    std::string file(kMagic);
    file.append(reinterpret_cast<const char*>(&header), sizeof header).append(key).append(binary);
    // A first start links its programs in its first frames, which would otherwise wait for each file to reach the disk.
    if (FileUtils::getInstance()->createDirectory(kFolder)) writeFileBeside(path, std::move(file));
}

}  // namespace binaries

/// Linked programs that their objects left behind, by what they were linked from, and the surface whose context they
/// live in: a surface has one context at a time, and those of a context that went read as 0. Never destroyed: what it
/// holds ends with its context, which outlives the process's last game.
struct KeptPrograms {
    struct Kept {
        const Surface* surface = nullptr;
        GlName program{GlName::Kind::Program};
    };

    std::mutex mutex;
    bool keeping = false;
    std::unordered_multimap<std::string, std::unique_ptr<Kept>> programs;

    static KeptPrograms& get() {
        static auto* const kept = new KeptPrograms();
        return *kept;
    }

    /// Moves a kept program of the key and the surface's context into `program`; false if there is none.
    bool take(const std::string& key, const Surface* surface, GlName& program) {
        std::lock_guard lock(mutex);
        std::erase_if(programs, [](const auto& entry) { return !entry.second->program.get(); });
        const auto [first, last] = programs.equal_range(key);
        const auto found = std::find_if(first, last, [&](auto& entry) { return entry.second->surface == surface; });
        if (found == last) return false;
        program.takeFrom(found->second->program);
        programs.erase(found);
        return true;
    }

    /// False, leaving it, if programs are not kept.
    bool keep(const std::string& key, const Surface* surface, GlName& program) {
        std::lock_guard lock(mutex);
        if (!keeping || !surface) return false;
        auto kept = std::make_unique<Kept>();
        kept->surface = surface;
        kept->program.takeFrom(program);
        programs.emplace(key, std::move(kept));
        return true;
    }
};

/// Sets every active uniform of the current program to zero, as linking leaves it.
void zeroUniforms(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint index = 0; index < count; ++index) {
        char name[256] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(index), sizeof name, nullptr, &size, &type, name);
        const GLint location = glGetUniformLocation(program, name);
        // Enough for `size` elements of the largest type, a 4 x 4 matrix.
        const std::vector<GLfloat> floats(size_t(size) * 16, 0.0f);
        const std::vector<GLint> ints(size_t(size) * 4, 0);
        switch (type) {
            case GL_FLOAT: glUniform1fv(location, size, floats.data()); break;
            case GL_FLOAT_VEC2: glUniform2fv(location, size, floats.data()); break;
            case GL_FLOAT_VEC3: glUniform3fv(location, size, floats.data()); break;
            case GL_FLOAT_VEC4: glUniform4fv(location, size, floats.data()); break;
            case GL_FLOAT_MAT2: glUniformMatrix2fv(location, size, GL_FALSE, floats.data()); break;
            case GL_FLOAT_MAT3: glUniformMatrix3fv(location, size, GL_FALSE, floats.data()); break;
            case GL_FLOAT_MAT4: glUniformMatrix4fv(location, size, GL_FALSE, floats.data()); break;
            case GL_INT_VEC2:
            case GL_BOOL_VEC2: glUniform2iv(location, size, ints.data()); break;
            case GL_INT_VEC3:
            case GL_BOOL_VEC3: glUniform3iv(location, size, ints.data()); break;
            case GL_INT_VEC4:
            case GL_BOOL_VEC4: glUniform4iv(location, size, ints.data()); break;
            // Ints, bools and samplers.
            default: glUniform1iv(location, size, ints.data()); break;
        }
    }
}

struct GrayProgram {
    Ref<ProgramState> state = makeRef<ProgramState>(makeRef<Program>(shaders::kWorldVertex, shaders::kGrayFragment));
};

}  // namespace

Program::Program(std::string vertexSource, std::string fragmentSource, std::string name)
    : vertexSource_(std::move(vertexSource)), fragmentSource_(std::move(fragmentSource)), name_(std::move(name)) {}

Program::~Program() { letGo(); }

void Program::keepLinkedPrograms() {
    KeptPrograms& kept = KeptPrograms::get();
    std::lock_guard lock(kept.mutex);
    kept.keeping = true;
}

void Program::letGo() {
    if (!linked_ || !program_.get() || !KeptPrograms::get().keep(key_, surface_, program_)) program_.reset();
    linked_ = false;
}

Program* Program::create(std::string vertexSource, std::string fragmentSource, std::string name) {
    return make<Program>(std::move(vertexSource), std::move(fragmentSource), std::move(name));
}

void Program::setSources(std::string vertexSource, std::string fragmentSource) {
    vertexSource_ = std::move(vertexSource);
    fragmentSource_ = std::move(fragmentSource);
    letGo();
}

bool Program::use() {
    if (!program_.get()) link();
    if (linked_) glUseProgram(program_.get());
    return linked_;
}

void Program::link() {
    const Lifeline context = Renderer::getInstance()->getContextLifeline();
    uniformLocations_.clear();
    zeroValues_.clear();
    const std::string fragmentSource = kFragmentPreamble + fragmentSource_;
    const std::string& key = key_ = binaries::keyOf(vertexSource_, fragmentSource);
    surface_ = Renderer::getInstance()->getSurface();
    if (KeptPrograms::get().take(key, surface_, program_)) {
        glUseProgram(program_.get());
        zeroUniforms(program_.get());
        linked_ = true;
        return;
    }
    linked_ = binaries::load(program_.create(context), key);
    if (linked_) return;
    program_.reset();  // a refused binary may leave its mark on the program
    const GLuint program = program_.create(context);
    std::string complaints = compileInto(program, GL_VERTEX_SHADER, vertexSource_);
    complaints += compileInto(program, GL_FRAGMENT_SHADER, fragmentSource);
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    GLint status = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &status);
    linked_ = status == GL_TRUE;
    if (linked_) return binaries::store(program, key);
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
