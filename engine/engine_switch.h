// The result of choosing an engine, in the toolbar's list or on the settings sheet.
#pragma once

// Starting: the chosen engine starts beside the running one, and is taken or refused later.
enum class EngineSwitch { Unchanged, Starting, Refused };
