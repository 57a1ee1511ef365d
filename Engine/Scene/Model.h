#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/Action.h"
#include "Engine/Core/Color.h"
#include "Engine/Scene/Node.h"

namespace engine {

struct ModelData;
class Texture;

/// A skinned 3D model read from a glTF 2.0 file (text or binary, under any name), with the pictures that its materials
/// name beside it. It is drawn with the target's depth buffer, which it clears, and without the faces turned away from
/// the camera; it is lit, vertex by vertex, by the lights of its scene that its light mask takes in, or from above in
/// front where there are none. Its animation is shown at the time set by setAnimationTime().
class Model : public Node {
public:
    /// create(file); a missing or damaged file, or a picture of it that is missing or damaged, is a fault and null.
    CREATE_WITH_INIT(Model)
    Model();
    ~Model() override;
    bool init(const std::string& file);

    /// Poses the skeleton at `seconds` into the file's animation of that name ("" for the first).
    void setAnimationTime(const std::string& animation, double seconds);
    size_t getTriangleCount() const;
    /// The box of the posed model in its own plane.
    Rect getModelBox() const;
    /// The pictures that it draws, by the files' full paths, each once.
    std::vector<std::string> getTextureFiles() const;
    /// The lights whose light flag it has light it.
    uint32_t getLightMask() const { return lightMask_; }
    void setLightMask(uint32_t mask) { lightMask_ = mask; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    std::shared_ptr<const ModelData> data_;
    /// The local matrices of the file's nodes in the current pose, column-major 4x4.
    std::vector<std::array<float, 16>> pose_;
    /// The picture of each primitive; white_ for one of plain colour.
    RefVector<Texture> textures_;
    Ref<Texture> white_;
    uint32_t lightMask_ = 1;
};

/// One animation of a model file: its length and the file's data.
class ModelAnimation : public Object {
public:
    /// create(file, name); "" takes the first. A missing file or animation is a fault and null.
    CREATE_WITH_INIT(ModelAnimation)
    bool init(const std::string& file, const std::string& name = "");

    const std::string& getName() const { return name_; }
    double getDuration() const { return duration_; }

private:
    std::shared_ptr<const ModelData> data_;
    std::string name_;
    double duration_ = 0;
};

/// Plays a range of a model's animation on a Model, from `from` for `duration` seconds.
class AnimateModel : public IntervalAction {
public:
    static AnimateModel* create(ModelAnimation* animation, double from, double duration);
    /// Frames `first` to `last` at `framesPerSecond`.
    static AnimateModel* createWithFrames(ModelAnimation* animation, int32_t first, int32_t last,
                                          double framesPerSecond = 30);

    void update(float progress) override;
    Action* clone() const override { return create(animation_.get(), from_, getDuration()); }
    double getFrom() const { return from_; }

    AnimateModel(ModelAnimation* animation, double from, double duration);

private:
    Ref<ModelAnimation> animation_;
    double from_ = 0;
};

}  // namespace engine
