#include "tables.h"

// The rules tables are built before any test sets up a position.
static const bool tablesReady = (InitBitTables(), InitMoveTables(), true);
