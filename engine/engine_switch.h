// The result of choosing an engine, in the toolbar's list or on the settings sheet.
#pragma once

enum class EngineSwitch { Unchanged, Started, Refused };
