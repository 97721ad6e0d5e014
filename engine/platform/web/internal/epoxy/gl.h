#pragma once
// The browser build's stand-in for the desktop GL loader: WebGL 2 is GLES 3.0, whose functions
// emscripten links directly, so the renderer's GL calls need only the GLES 3 declarations.
#include <GLES3/gl3.h>
