// Reaching the plug-in SDK, "qvsdk.dll". Without that library everything here is null or skipped.
#pragma once

#include "client/api/plugin_sdk.h"

QVSDK::Ptr<QVSDK::IAppRoot> GetAppRoot();
QVSDK::Ptr<QVSDK::IPublisher> GetSdkPublisher();
QVSDK::Ptr<QVSDK::IEvents> GetSdkEvents();

/// Publishes an event without parameters.
void PublishSdkEvent(const std::wstring& name);
