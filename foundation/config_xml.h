// config.xml: the settings object on disk.
#pragma once

#include <filesystem>
#include <string>

#include "setup_manager.h"

// Fills the settings from the file; fields that the file does not hold keep their
// values. 0 done (also when sections are missing); -70 empty path; -10 the file cannot
// be read or parsed; -700 no `config` element; -1000 its `id` is not "config".
int LoadConfigXml(const std::filesystem::path& path, CSetupManagerEx& setup);

// Writes the settings: 0 saved; -1000 the built text does not parse (nothing written);
// -13 the file cannot be written. The old file is replaced only by a complete new one.
int SaveConfigXml(const std::filesystem::path& path, const CSetupManagerEx& setup);

// The same on the settings of the run; -110 when there are none.
int LoadConfigXml(const std::filesystem::path& path);
int SaveConfigXml(const std::filesystem::path& path);

// The whole file as text, before TinyXML reprints it.
std::string BuildConfigXml(const CSetupManagerEx& setup);
