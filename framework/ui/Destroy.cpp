/*
 * Starts a timed sequence whose last step hands this component to the runtime for destruction.
 */
#include "framework/ui/Destroy.h"
#include "engine/core/Runtime.h"

void Destroy::onStart() {
    startSequence(destroy());
}

Sequence Destroy::destroy() {
    co_await waitSeconds(seconds);
    Runtime::instance().destroy(this);
}
