/*
 * Forwards checks to the stored checker; Call throws std::bad_variant_access where a value is
 * expected.
 */
#include "platform/scene/operation.h"

#include "platform/scene/component.h"

namespace meteors {

bool Operation::Accepts(const Argument& argument) const { return accepts_(argument); }

void Operation::Call(Component& self) const { Invoke(self, Argument{}); }

}  // namespace meteors
