// The GL entry points the renderer uses, fetched through SDL once a context is
// current. Going through a table (rather than linking the functions) lets the
// same renderer run on a GL ES 3 context and on a desktop GL 3.3 core context.
// Engine-private: only engine/render and engine/app include it.
#pragma once

#include <GLES3/gl3.h>

namespace eng::gl {

// The one list of GL calls, written so that a macro passed as X is applied to each row. A row
// gives the return type, the name without its gl prefix, and the parameter list. The list keeps
// its own parentheses so that its commas stay inside one macro argument; a function without
// parameters passes (void). Load fails when the context lacks an entry, so a row added here must
// exist both in GL ES 3 and in desktop GL 3.3 core. Every row but the last ends in a backslash; a
// line comment placed between rows would swallow the rest of the list.
#define CRUSHLINE_GL_FUNCTIONS(X)                                                                     \
    X(const GLubyte*, GetString, (GLenum name))                                                       \
    X(GLenum, GetError, (void))                                                                       \
    X(void, GetIntegerv, (GLenum pname, GLint * data))                                                \
    X(void, Enable, (GLenum cap))                                                                     \
    X(void, Disable, (GLenum cap))                                                                    \
    X(void, Viewport, (GLint x, GLint y, GLsizei w, GLsizei h))                                       \
    X(void, Scissor, (GLint x, GLint y, GLsizei w, GLsizei h))                                        \
    X(void, ClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a))                                 \
    X(void, Clear, (GLbitfield mask))                                                                 \
    X(void, DepthMask, (GLboolean flag))                                                              \
    X(void, DepthFunc, (GLenum func))                                                                 \
    X(void, ColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a))                          \
    X(void, BlendFuncSeparate, (GLenum sc, GLenum dc, GLenum sa, GLenum da))                          \
    X(void, CullFace, (GLenum mode))                                                                  \
    X(void, FrontFace, (GLenum mode))                                                                 \
    X(GLuint, CreateShader, (GLenum type))                                                            \
    X(void, ShaderSource, (GLuint s, GLsizei n, const GLchar* const* src, const GLint* len))          \
    X(void, CompileShader, (GLuint s))                                                                \
    X(void, GetShaderiv, (GLuint s, GLenum pname, GLint * v))                                         \
    X(void, GetShaderInfoLog, (GLuint s, GLsizei max, GLsizei * len, GLchar * log))                   \
    X(void, DeleteShader, (GLuint s))                                                                 \
    X(GLuint, CreateProgram, (void))                                                                  \
    X(void, AttachShader, (GLuint p, GLuint s))                                                       \
    X(void, BindAttribLocation, (GLuint p, GLuint index, const GLchar* name))                         \
    X(void, LinkProgram, (GLuint p))                                                                  \
    X(void, GetProgramiv, (GLuint p, GLenum pname, GLint * v))                                        \
    X(void, GetProgramInfoLog, (GLuint p, GLsizei max, GLsizei * len, GLchar * log))                  \
    X(void, UseProgram, (GLuint p))                                                                   \
    X(void, DeleteProgram, (GLuint p))                                                                \
    X(GLint, GetUniformLocation, (GLuint p, const GLchar* name))                                      \
    X(void, Uniform1i, (GLint loc, GLint v))                                                          \
    X(void, Uniform1f, (GLint loc, GLfloat v))                                                        \
    X(void, Uniform3f, (GLint loc, GLfloat x, GLfloat y, GLfloat z))                                  \
    X(void, Uniform4f, (GLint loc, GLfloat x, GLfloat y, GLfloat z, GLfloat w))                       \
    X(void, UniformMatrix3fv, (GLint loc, GLsizei n, GLboolean t, const GLfloat* v))                  \
    X(void, UniformMatrix4fv, (GLint loc, GLsizei n, GLboolean t, const GLfloat* v))                  \
    X(void, GenVertexArrays, (GLsizei n, GLuint * a))                                                 \
    X(void, BindVertexArray, (GLuint a))                                                              \
    X(void, DeleteVertexArrays, (GLsizei n, const GLuint* a))                                         \
    X(void, GenBuffers, (GLsizei n, GLuint * b))                                                      \
    X(void, BindBuffer, (GLenum target, GLuint b))                                                    \
    X(void, BufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))             \
    X(void, BufferSubData, (GLenum target, GLintptr off, GLsizeiptr size, const void* data))          \
    X(void, DeleteBuffers, (GLsizei n, const GLuint* b))                                              \
    X(void, EnableVertexAttribArray, (GLuint index))                                                  \
    X(void, VertexAttribPointer, (GLuint i, GLint n, GLenum t, GLboolean norm, GLsizei stride, const void* p)) \
    X(void, DrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices))              \
    X(void, GenTextures, (GLsizei n, GLuint * t))                                                     \
    X(void, BindTexture, (GLenum target, GLuint t))                                                   \
    X(void, ActiveTexture, (GLenum unit))                                                             \
    X(void, TexImage2D, (GLenum t, GLint lvl, GLint ifmt, GLsizei w, GLsizei h, GLint b, GLenum fmt, GLenum type, const void* px)) \
    X(void, TexParameteri, (GLenum t, GLenum pname, GLint v))                                         \
    X(void, DeleteTextures, (GLsizei n, const GLuint* t))                                             \
    X(void, PixelStorei, (GLenum pname, GLint v))                                                     \
    X(void, ReadPixels, (GLint x, GLint y, GLsizei w, GLsizei h, GLenum fmt, GLenum type, void* px))   \
    X(void, Finish, (void))

// The table itself: one function pointer per row of the list, in list order, so a new row becomes
// a new field without an edit here. The fields start out null and Load fills them from the current
// context, so it must succeed before the first call through the table; calling a null entry is
// undefined behaviour. GpuResources keeps a reference to its table rather than a copy, so the
// table has to outlive it and stay where it is.
struct Api {
// Turns a row into a field: the row void, Clear, (GLbitfield mask) becomes void(GL_APIENTRY*
// Clear)(GLbitfield mask) = nullptr. The args already bring their parentheses, so none are added
// here. GL_APIENTRY carries the platform's calling convention for GL functions; without it, a call
// through the pointer could disagree with the driver about the stack where that convention differs
// from the compiler's default.
#define CRUSHLINE_GL_DECLARE(ret, name, args) ret(GL_APIENTRY* name) args = nullptr;
    // Hands the declaring macro to the list by name, which writes out all the fields at this one
    // place. The helper is undefined right after, while the list stays defined, so a source that
    // includes this header can walk the same rows with another macro and needs no second list to
    // keep in step.
    CRUSHLINE_GL_FUNCTIONS(CRUSHLINE_GL_DECLARE)
#undef CRUSHLINE_GL_DECLARE
};

// Fills the table from the current context. False (and the name of the first
// missing function in `missing`) when the context lacks one.
bool Load(Api& api, const char** missing);

}  // namespace eng::gl
