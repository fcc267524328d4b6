#include "model/configuration_data.h"

#include <array>
#include <cstddef>
#include <new>
#include <type_traits>

namespace corvane {

// The records are plain bytes whose zero state is the empty state, so the
// process-wide instance lives in zero-filled static storage and is not
// value-initialized: writing zeros over the whole object would make every
// page of it private memory, while pages that nothing writes (the stored
// profiles beyond the keyboard's, empty macros and slots) stay shared zero
// pages that cost nothing.
static_assert(std::is_aggregate_v<ConfigurationData> && std::is_trivially_destructible_v<ConfigurationData>,
              "an implicit-lifetime type, so zero-filled storage holds one");

ConfigurationData& Configuration() {
    alignas(ConfigurationData) static constinit std::array<std::byte, sizeof(ConfigurationData)> storage{};
    static ConfigurationData* const data = [] {
        auto* fresh = std::launder(reinterpret_cast<ConfigurationData*>(storage.data()));
        fresh->keyTable = ShippedKeyTable();
        return fresh;
    }();
    return *data;
}

}  // namespace corvane
