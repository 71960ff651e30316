// The rendered glyphs every live font face keeps. Forgetting them puts text
// drawing back on its cold path, which the benchmarks measure.
#pragma once

namespace tess::platform {

void drop_rendered_glyphs();

}  // namespace tess::platform
