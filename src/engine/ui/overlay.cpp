/*
 * Each time an overlay is enabled, it passes itself to the engine.
 */
#include "engine/ui/overlay.h"

#include "engine/engine.h"

namespace sb {

void Overlay::OnEnable() {
    Engine::Get().Interrupt(*this);
}

}  // namespace sb
