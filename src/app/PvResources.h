#pragma once

namespace Pv {

// Registers the compiled-in resources (patterns, textures, icons). The program's code is a
// static library, so the resource initialisers must be referenced once by whoever links it.
void registerResources();

} // namespace Pv
