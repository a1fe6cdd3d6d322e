#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/cstring.h"

using Properties = std::map<CString, CString>;

/// Reads a UTF-8 file of "name=value" lines; a value runs to the end of its line as it stands.
/// Lines that begin with '#', or have no '=', are skipped. Nothing when the file cannot be read.
std::optional<Properties> ReadProperties(const std::string& nativePath);

/// Replaces the file, whole or not at all. False also for a name or value that would not read back.
bool WriteProperties(const std::string& nativePath, const Properties& properties);
