#include "platform/windows_registry.h"

namespace vsk::platform {

namespace {

RegistryApi* installed = nullptr;

}  // namespace

RegistryApi& registry()
{
    return installed ? *installed : systemRegistry();
}

void setRegistry(RegistryApi* api)
{
    installed = api;
}

}  // namespace vsk::platform
