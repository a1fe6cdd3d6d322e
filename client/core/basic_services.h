// The services that the core brings itself.
#pragma once

#include <memory>

#include "client/api/core.h"
#include "client/api/settings.h"
#include "client/api/ui_framework.h"
#include "client/core/settings.h"

namespace client {

/// Throws `std::runtime_error` when the file cannot be read.
CComPtr<ITextTable> LoadTextTable(const std::string& nativePath);

CComPtr<IConfigService> CreateConfigService(std::shared_ptr<Settings> settings);
CComPtr<IParamService> CreateParamService(std::shared_ptr<Settings> settings);
/// Keeps each count as the setting "count." followed by its key.
CComPtr<IUserActionCounter> CreateUserActionCounter(std::shared_ptr<Settings> settings);
CComPtr<IUIService> CreateUIService();

}  // namespace client
