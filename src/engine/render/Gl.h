// The OpenGL entry points the renderer uses: 3.3 core, called straight through glvnd's libOpenGL
// so that the same code draws into the SDL window and into the offscreen EGL context.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
