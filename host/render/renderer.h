// Rendering a document's camera view into a bitmap with one worker per render thread.
#pragma once

#include <cstdint>
#include <string>

#include "model/bitmap.h"
#include "model/document.h"
#include "render/progress.h"

namespace minihost {

struct RenderOptions {
  int32_t threads = 0;  // render threads; 0: the document's render settings
  ProgressDisplay progress = ProgressDisplay::kWhenTerminal;
};

// Renders the view of the document's scene camera into bitmap, whose size is the image's
// (the horizontal field of view spans its width; square pixels).
//
// Before sampling, every plug-in material of the document is asked for its RenderInfo and
// then given BeginRender with a render-level sample record and the document; a BeginRender
// that does not answer INITRENDERRESULT_OK stops the render with an error naming the
// material and the code. Then each worker takes rows from a shared counter and traces one
// ray through the centre of each pixel (TraceCameraRay); each pixel depends on nothing but
// the scene, so the image is the same for every thread count. Finally every material whose
// BeginRender succeeded gets EndRender. Answers false with a one-line reason on failure.
bool RenderDocument(HostDocument& document, HostBitmap& bitmap, const RenderOptions& options,
                    std::string& error);

}  // namespace minihost
