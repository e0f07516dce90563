#pragma once
#include "engine/run_options.h"
#include "platform/bitmap.h"

// Rotates by the angle in degrees (only 1..359 rotate). Simple rotation grows the canvas to hold
// the whole image, the uncovered corners in the back colour; advanced rotation turns
// about the centre and keeps the size, the corners black. Bitmaps of other depths than 24 and 32
// bits are rotated as 24-bit.
Bitmap RotationStage(Bitmap bitmap, const RotationOptions& rotation);
