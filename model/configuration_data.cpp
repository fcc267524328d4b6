#include "model/configuration_data.h"

namespace corvane {

ConfigurationData& Configuration() {
    static ConfigurationData data;
    return data;
}

}  // namespace corvane
