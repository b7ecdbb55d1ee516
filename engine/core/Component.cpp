/*
 * Keeps a component's own state and passes what needs ordering (enabling, disabling, sequences) to
 * the runtime.
 */
#include "Component.h"
#include "Runtime.h"
#include "SceneObject.h"
#include <cxxabi.h>
#include <typeinfo>

Component::~Component() {
    // Each Ref to this component reads as null from here on.
    token_->alive = false;
}

void Component::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (e)
        Runtime::instance().enableComponent(this);
    else
        Runtime::instance().disableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    // enabledState_ is set just before onEnable, so this is still false during onCreate and
    // already false in onDisable.
    return enabled_ && enabledState_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangled buffer comes from malloc; freeing null is harmless.
    std::free(demangled);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

void Component::startSequence(Sequence s) {
    Runtime::instance().startSequence(this, std::move(s));
}

void Component::stopAllSequences() {
    Runtime::instance().stopSequences(this);
}
