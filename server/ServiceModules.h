#pragma once
// The list of the services' modules.
#include <memory>
#include <vector>

#include "server/ServiceModule.h"

namespace services {

/// Every module of the services, in the order their routes are added.
std::vector<std::unique_ptr<ServiceModule>> MakeServiceModules(ServiceContext& context);

}  // namespace services
