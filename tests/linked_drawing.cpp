// Linked into the test programs that call the drawing code itself: the pipeline draws with that code
// too, so that a font the tests load is the one the watermark draws with.
#include "drawing/drawing_interface.h"
#include "engine/drawing_module.h"

extern "C" const DrawingInterface* vantorel_drawing_interface();

namespace {

const bool handedOver = (UseLinkedDrawing(*vantorel_drawing_interface()), true);

}  // namespace
