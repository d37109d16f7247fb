/*
 * Keeps the OpenGL functions the renderer calls as a table of pointers, so nothing here has to be
 * linked against a GL library by name. One list, RS_GL_FUNCTIONS, drives everything: expanded in
 * the struct it declares the pointers, and expanded in Load it fills them, so the two cannot drift
 * apart. A table is made empty and must be loaded while a GL context is current before anything is
 * called through it. The pointer types come from SDL's extension header, or from gl1 where that
 * has none.
 */
#pragma once

#include <SDL_opengl.h>

namespace engine::desktop {

// OpenGL 1.x calls have no pointer types in the extension header.
namespace gl1 {
using Viewport = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei);
using ClearColor = void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
using Clear = void(APIENTRY*)(GLbitfield);
using Cap = void(APIENTRY*)(GLenum);
using BlendFunc = void(APIENTRY*)(GLenum, GLenum);
using DepthMask = void(APIENTRY*)(GLboolean);
using GetError = GLenum(APIENTRY*)();
using GetString = const GLubyte*(APIENTRY*)(GLenum);
using GetIntegerv = void(APIENTRY*)(GLenum, GLint*);
using PixelStorei = void(APIENTRY*)(GLenum, GLint);
using ReadPixels = void(APIENTRY*)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
using Finish = void(APIENTRY*)();
using DrawArrays = void(APIENTRY*)(GLenum, GLint, GLsizei);
using DrawElements = void(APIENTRY*)(GLenum, GLsizei, GLenum, const void*);
using GenTextures = void(APIENTRY*)(GLsizei, GLuint*);
using DeleteTextures = void(APIENTRY*)(GLsizei, const GLuint*);
using BindTexture = void(APIENTRY*)(GLenum, GLuint);
using TexParameteri = void(APIENTRY*)(GLenum, GLenum, GLint);
using TexImage2D = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                   const void*);
}  // namespace gl1

// The OpenGL entry points the renderer uses, loaded from the current context through SDL. Only
// calls that OpenGL ES 3.0 also has, so the renderer ports to phones unchanged.
struct GlFunctions {
// Each row is the pointer type, the member's name and the GL symbol to look up, and X decides what
// a row turns into. To add a function, add a row; its member and its loading follow. The type must
// match the real signature, because Load casts the address and the compiler cannot notice a
// mistake. Functions of the same shape share a type: gl1::Cap serves any that takes one GLenum and
// returns nothing, such as glEnable and glDepthFunc. Every row but the last needs its closing
// backslash, or the list ends early.
#define RS_GL_FUNCTIONS(X)                                                       \
    X(gl1::Viewport, Viewport, "glViewport")                                 \
    X(gl1::ClearColor, ClearColor, "glClearColor")                           \
    X(gl1::Clear, Clear, "glClear")                                          \
    X(gl1::Cap, Enable, "glEnable")                                       \
    X(gl1::Cap, Disable, "glDisable")                                    \
    X(gl1::BlendFunc, BlendFunc, "glBlendFunc")                              \
    X(gl1::Cap, DepthFunc, "glDepthFunc")                              \
    X(gl1::DepthMask, DepthMask, "glDepthMask")                              \
    X(gl1::Cap, CullFace, "glCullFace")                                 \
    X(gl1::GetError, GetError, "glGetError")                                 \
    X(gl1::GetString, GetString, "glGetString")                              \
    X(gl1::GetIntegerv, GetIntegerv, "glGetIntegerv")                        \
    X(gl1::PixelStorei, PixelStorei, "glPixelStorei")                        \
    X(gl1::ReadPixels, ReadPixels, "glReadPixels")                           \
    X(gl1::Cap, ReadBuffer, "glReadBuffer")                           \
    X(gl1::Finish, Finish, "glFinish")                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, "glGenVertexArrays")            \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, "glBindVertexArray")            \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, "glDeleteVertexArrays")   \
    X(PFNGLGENBUFFERSPROC, GenBuffers, "glGenBuffers")                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer, "glBindBuffer")                           \
    X(PFNGLBUFFERDATAPROC, BufferData, "glBufferData")                           \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData, "glBufferSubData")                  \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, "glDeleteBuffers")                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, "glVertexAttribPointer") \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray,                 \
      "glEnableVertexAttribArray")                                               \
    X(gl1::DrawArrays, DrawArrays, "glDrawArrays")                           \
    X(gl1::DrawElements, DrawElements, "glDrawElements")                     \
    X(PFNGLCREATESHADERPROC, CreateShader, "glCreateShader")                     \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, "glShaderSource")                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader, "glCompileShader")                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, "glGetShaderiv")                        \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, "glGetShaderInfoLog")         \
    X(PFNGLDELETESHADERPROC, DeleteShader, "glDeleteShader")                     \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, "glCreateProgram")                  \
    X(PFNGLATTACHSHADERPROC, AttachShader, "glAttachShader")                     \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, "glBindAttribLocation")   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, "glLinkProgram")                        \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, "glGetProgramiv")                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, "glGetProgramInfoLog")      \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, "glDeleteProgram")                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram, "glUseProgram")                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, "glGetUniformLocation")   \
    X(PFNGLUNIFORM1FPROC, Uniform1f, "glUniform1f")                              \
    X(PFNGLUNIFORM2FPROC, Uniform2f, "glUniform2f")                              \
    X(PFNGLUNIFORM3FPROC, Uniform3f, "glUniform3f")                              \
    X(PFNGLUNIFORM4FPROC, Uniform4f, "glUniform4f")                              \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, "glUniformMatrix4fv")       \
    X(gl1::GenTextures, GenTextures, "glGenTextures")                            \
    X(gl1::DeleteTextures, DeleteTextures, "glDeleteTextures")                   \
    X(gl1::BindTexture, BindTexture, "glBindTexture")                            \
    X(gl1::TexParameteri, TexParameteri, "glTexParameteri")                      \
    X(gl1::TexImage2D, TexImage2D, "glTexImage2D")

// Turns a row into a member; the first becomes "gl1::Viewport Viewport = nullptr;". The types sit
// in the namespace gl1 so that a member can have the same name as its type. This helper is
// undefined right after use, while the list itself stays defined because Load expands it again in
// another file.
#define RS_GL_MEMBER(type, name, symbol) type name = nullptr;
    // The members are null until Load has run, and a call through a null pointer is undefined
    // behaviour. The order of the rows is the order of loading too, so it decides which name is
    // reported when several are missing.
    RS_GL_FUNCTIONS(RS_GL_MEMBER)
#undef RS_GL_MEMBER

    // Loads every entry point from the current context. False with the name of the first one
    // missing in `missing`; the table is then unusable.
    bool Load(const char** missing);
};

}  // namespace engine::desktop
