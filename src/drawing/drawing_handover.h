#pragma once
// Drawings reach FreeImage as PNG data in memory.
#include "drawing/canvas.h"
#include "platform/bitmap.h"

// The canvas as a 32-bit FreeImage bitmap with alpha, or null when it cannot be handed over.
Bitmap CanvasToBitmap(const Canvas& canvas);
