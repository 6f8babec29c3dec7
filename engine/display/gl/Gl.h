#pragma once
// OpenGL 3.3 core entry points. Linked directly against the system's GL library (every core
// function is exported there on Linux), so no loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
