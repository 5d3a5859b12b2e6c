// config.xml: the settings object on disk.
#pragma once

#include <filesystem>
#include <string>

#include "result_codes.h"
#include "setup_manager.h"

// Fills the settings from the file; fields that the file does not hold keep their
// values. 0 done (also when sections are missing); RC_EMPTY_ARGUMENT empty path;
// RC_FILE_NOT_READ the file cannot be read or parsed; RC_NO_ROOT_ELEMENT no `config`
// element; RC_BAD_ELEMENT its `id` is not "config".
int LoadConfigXml(const std::filesystem::path& path, CSetupManagerEx& setup);

// Writes the settings: 0 saved; RC_BAD_ELEMENT the built text does not parse (nothing
// written); RC_NOT_SAVED the file cannot be written or would not read again. The old file is
// replaced only by a complete new one.
int SaveConfigXml(const std::filesystem::path& path, const CSetupManagerEx& setup);

// The same on the settings of the run; RC_MISSING_OBJECT when there are none.
int LoadConfigXml(const std::filesystem::path& path);
int SaveConfigXml(const std::filesystem::path& path);

// The whole file as text, before TinyXML reprints it.
std::string BuildConfigXml(const CSetupManagerEx& setup);
