/*
 * Compiles a vertex and a fragment shader and links them into a program that the object owns.
 * Build reports failure through its false result and a labelled driver log, and replaces _id only
 * after a successful link, so a failed rebuild leaves the earlier program in place. Building, and
 * destroying an object that holds a program, need a current GL context.
 */
#include "platform/desktop/scene3d/GlProgram.h"

#include <vector>

namespace Fenwold {

namespace {

GLuint Compile(GLenum kind, const char* source, const std::string& label, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A reported length of 0 still gives one zero byte, so log.data() is a valid empty string.
        std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        error = label + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlProgram::~GlProgram() {
    if (_id != 0) {
        glDeleteProgram(_id);
    }
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, const std::string& label,
                      std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, label, error);
    if (vs == 0) {
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, label, error);
    if (fs == 0) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
        error = label + " program: " + log.data();
        glDeleteProgram(program);
        return false;
    }
    if (_id != 0) {
        // Uniform locations belong to the old program, so callers must look them up again after a
        // rebuild.
        glDeleteProgram(_id);
    }
    _id = program;
    return true;
}

} // namespace Fenwold
