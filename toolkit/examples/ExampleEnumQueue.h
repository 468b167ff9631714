/*
 * Gives the queue of EExampleEnum values a named class, which TAVU_SHOWCASE_SEQUENCE reaches by
 * pasting ExampleEnum and Queue.
 */
#pragma once
#include "toolkit/collections/SerializableQueue.h"
#include "toolkit/examples/EExampleEnum.h"

namespace TavuEngine::Examples {

class ExampleEnumQueue final : public Collections::Generic::SerializableQueue<EExampleEnum> {
 public:
  ExampleEnumQueue() = default;
};

}  // namespace TavuEngine::Examples

TAVU_TYPE_NAME(TavuEngine::Examples::ExampleEnumQueue, "TavuEngine.Examples", "ExampleEnumQueue")
