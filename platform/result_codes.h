// The result codes of the program's operations: 0 for success, a negative number for a
// failure. Callers rely on the numbers, so they never change. A few numbers carry two
// names, one for each thing they report.
#pragma once

inline constexpr int RC_OK = 0;

// An empty input where the layer below would give RC_EMPTY_ARGUMENT.
inline constexpr int RC_EMPTY_INPUT = -1;
// A file of a kind that no game reader takes.
inline constexpr int RC_UNKNOWN_FILE_KIND = -1;
// A game library that is no library of ours, runs short, or lacks the game asked for.
inline constexpr int RC_BAD_LIBRARY = -1;
// A file that cannot be opened, loaded or read in full, or that gives no text.
inline constexpr int RC_FILE_NOT_READ = -10;
inline constexpr int RC_NOT_SAVED = -13;
// An empty path, name or text where one is needed.
inline constexpr int RC_EMPTY_ARGUMENT = -70;
// Not one move can be played: no legal move in a position, none of a game's moves.
inline constexpr int RC_NO_LEGAL_MOVE = -75;
// A text conversion or an archive failed.
inline constexpr int RC_CONVERSION_FAILED = -80;
inline constexpr int RC_NOT_FOUND = -100;
// The engine asked for runs already.
inline constexpr int RC_ENGINE_ALREADY_RUNNING = -105;
// No object to work on: no settings, no game, no book reader.
inline constexpr int RC_MISSING_OBJECT = -110;
inline constexpr int RC_ENGINE_NOT_STARTED = -150;
inline constexpr int RC_NO_MEMORY = -220;
// The book file cannot be opened, or the book in use is one whose opening failed.
inline constexpr int RC_BOOK_OPEN_FAILED = -230;
// Another program holds the book locked for longer than the busy wait.
inline constexpr int RC_BOOK_BUSY = -231;
// A book lookup ran out of time: the book answers too slowly, as a large one without its key
// index does.
inline constexpr int RC_BOOK_SLOW = -232;
// A book reader's call while it has no open book.
inline constexpr int RC_BOOK_CLOSED = -300;
// A document without its root element.
inline constexpr int RC_NO_ROOT_ELEMENT = -700;
// A wrong or missing element of a document or record (a bad attribute, position, tag or
// length), a text that does not parse, or a file too short for its header.
inline constexpr int RC_BAD_ELEMENT = -1000;
// A system call failed or was refused.
inline constexpr int RC_SYSTEM_CALL_FAILED = -10000;
// Nothing to work on: a text without one line, a game file without a game, a game without
// its start position.
inline constexpr int RC_NO_CONTENT = -10000;
