#pragma once

#include <epoxy/gl.h>

#include <string>

namespace Fenwold {

// One linked GLSL program, deleted with the object. Needs a current GL context for its
// whole life.
//
//   GlProgram program;
//   if (!program.Build(vertexSource, fragmentSource, "mesh", error)) return false;
//   glUseProgram(program.id());
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure `error` names the program (`label`) and holds the
    // driver's log.
    bool Build(const char* vertexSource, const char* fragmentSource, const std::string& label,
               std::string& error);
    GLuint id() const { return _id; }
    // -1 when the program has no such uniform (the driver dropped an unused one).
    GLint Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

private:
    GLuint _id = 0;
};

} // namespace Fenwold
